// The cursor modes' pen, keys, steps and status line.
#include "plot/fieldgraph/field_cursor_modes.h"

#include <cstring>
#include <string>

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/initial_conditions.h"
#include "plot/fieldgraph/graph_cursor.h"
#include "plot/framework/tz_world_window.h"
#include "storage/memory/item_services.h"
#include "system/picture_plot_windows.h"

namespace {


// Gives (0, 0) for a null window because the delegating constructors call this before any null
// check of their own.
QVPoint CentreOf(const VFieldGraphWindow* w) {
  if (w == nullptr) return QVPoint(0, 0);
  const PegPoint c = w->outer.Center();
  return QVPoint(c.x, c.y);
}

// Picture Plot's plot mode (0 elsewhere or when it cannot be read); the
// item holds its 4 bytes most significant first.
int32_t PicturePlotMode() {
  if (!shell::PicturePlotWindowActive(shell::PicturePlotWindow::kGraph)) return 0;
  uint32_t raw = 0;
  if (McsReadIntegerVariable("@APLWORK", "@PPMODE", &raw) != 0) return 0;
  uint8_t b[4];
  std::memcpy(b, &raw, 4);
  // Assembling the value from single bytes gives the same result on any host byte order: 00 00 00
  // 02 reads as 2.
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
                              static_cast<uint32_t>(b[2]) << 8 | b[3]);
}

}  // namespace

std::string FieldCoordinateText(const OBCD& v) {
  char text[48];
  ObcdFormatRounded(v, text, 4);
  return text;
}

VFieldCursorMode::VFieldCursorMode(VFieldGraphWindow* window) : VFieldCursorMode(window, CentreOf(window)) {}

VFieldCursorMode::VFieldCursorMode(VFieldGraphWindow* window, const QVPoint& at) : VFieldMode(window) {
  pixel = at;
  if (window == nullptr) return;
  // world is set before UpdateStatusText, which prints it.
  if (TZWorldWindow* view = window->World()) world = view->ScreenToWorld(pixel);
  cursor = new VGraphCursor(pixel.x, pixel.y);
  window->AddChild(cursor, true);
  UpdateStatusText(false);
}

VFieldCursorMode::~VFieldCursorMode() { DropCursor(); }

// A cursor with a parent is unlinked and then destroyed by that parent; one without is deleted
// here. Clearing the pointer makes a second call harmless and switches MoveBy to scrolling.
void VFieldCursorMode::DropCursor() {
  if (cursor == nullptr) return;
  cursor->Hide();
  if (PegThing* owner = cursor->parent) {
    owner->RemoveChild(cursor, false);
    owner->Destroy(cursor);
  } else {
    delete cursor;
  }
  cursor = nullptr;
}

void VFieldCursorMode::MoveCursor() {
  if (cursor == nullptr) return;
  cursor->MoveTo(pixel);
  UpdateStatusText(false);
}

void VFieldCursorMode::UpdateFromPixel() {
  VFieldGraphWindow* w = FieldWindow();
  if (w != nullptr && w->World() != nullptr) world = w->World()->ScreenToWorld(pixel);
}

void VFieldCursorMode::OnPointerDown(TZEvent* event) {
  VFieldGraphWindow* w = FieldWindow();
  if (w == nullptr) return;
  // Set before OnPointerMove, which ignores moves while nothing is pressed; the press itself thus
  // already moves the cursor.
  pressed = 1;
  if ((w->status & kStatusHasCapture) == 0) w->CapturePointer();
  OnPointerMove(event);
}

void VFieldCursorMode::OnPointerMove(TZEvent* event) {
  VFieldGraphWindow* w = FieldWindow();
  if (pressed == 0 || w == nullptr) return;
  // Event points count from the client area's corner: with client.left at 10, an event x of 25 is
  // pixel 35. The sum is clamped to fit 16 bits.
  pixel = QVPoint(QVClamp16(event->point.x + w->client.left), QVClamp16(event->point.y + w->client.top));
  UpdateFromPixel();
  MoveCursor();
}

void VFieldCursorMode::OnPointerUp(TZEvent*) {
  if (pressed == 0) return;
  if (VFieldGraphWindow* w = FieldWindow()) w->ReleasePointer();
  pressed = 0;
}

void VFieldCursorMode::HideCursor() {
  if (cursor != nullptr) cursor->Hide();
}

// Here world is the reference and pixel is derived from it, so the cursor keeps its place in the
// plane after the view has changed. It ends up hidden, with position and status text current.
void VFieldCursorMode::RefreshCursor() {
  VFieldGraphWindow* w = FieldWindow();
  if (cursor == nullptr || w == nullptr || w->World() == nullptr) return;
  pixel = w->World()->WorldToScreen(world);
  UpdateFromPixel();
  MoveCursor();
  HideCursor();
}

// Positive dy means up, whereas pixel rows grow downward, hence the minus sign. Without a cursor
// the step scrolls the view by 20 pixels per unit: MoveBy(0, 1) scrolls by (0, -20).
bool VFieldCursorMode::MoveBy(int32_t dx, int32_t dy) {
  VFieldGraphWindow* w = FieldWindow();
  if (w == nullptr || w->World() == nullptr) return true;
  HideCursor();
  w->RememberPreviousView();
  if (cursor == nullptr) {
    w->ScrollBy(QVPoint(QVClamp16(20 * dx), QVClamp16(-20 * dy)));
    pixel = w->World()->WorldToScreen(world);
    return true;
  }
  // Each Step leaves world on its target: a cell centre, a curve point or
  // the pixel's world point.
  Step(dx, dy);
  if (w->ScrollToShow(world)) {
    // Scrolling moved the view under the cursor, so the old pixel no longer matches world and is
    // computed again.
    pixel = w->World()->WorldToScreen(world);
    UpdateFromPixel();
  }
  MoveCursor();
  return true;
}

// Sets an empty text when asked to clear or when a coordinate is not finite.
void VFieldCursorMode::UpdateStatusText(bool clear) {
  VFieldGraphWindow* w = FieldWindow();
  VFieldGraph* g = w != nullptr ? w->FieldGraph() : nullptr;
  if (g == nullptr) return;
  std::string text;
  if (!clear && FieldIsFinite(world.x) && FieldIsFinite(world.y)) {
    const int32_t ppMode = PicturePlotMode();
    text = ppMode == 1 ? "t,x:" : ppMode == 2 ? "t,y:" : "x,y:";
    text += "(" + FieldCoordinateText(world.x) + "," + FieldCoordinateText(world.y) + ")";
  }
  g->SetGraphStatusText(text.c_str());
}

VFieldValueMode::VFieldValueMode(VFieldGraphWindow* window) : VFieldValueMode(window, CentreOf(window)) {}

VFieldValueMode::VFieldValueMode(VFieldGraphWindow* window, const QVPoint& at) : VFieldCursorMode(window, at) {
  if (window == nullptr) return;
  // The base constructor placed the cursor on the raw pixel; snapping changes pixel and world, so
  // the cursor and status text must be moved along.
  window->SnapToField(pixel, world, value);
  MoveCursor();
}

void VFieldValueMode::Step(int32_t dx, int32_t dy) {
  VFieldGraphWindow* w = FieldWindow();
  if (w == nullptr) return;
  // The step changes only pixel; the snap after it brings world and value into line with the new
  // place.
  w->StepOnField(pixel, dx, dy);
  w->SnapToField(pixel, world, value);
}

void VFieldValueMode::UpdateFromPixel() {
  if (VFieldGraphWindow* w = FieldWindow()) w->SnapToField(pixel, world, value);
}

void VFieldPointMode::Step(int32_t dx, int32_t dy) {
  pixel = QVPoint(QVClamp16(pixel.x + dx), QVClamp16(pixel.y - dy));
  UpdateFromPixel();
}

VFieldTraceMode::VFieldTraceMode(VFieldGraphWindow* window) : VFieldCursorMode(window) {
  if (window == nullptr) return;
  window->SnapToCurves(pixel, world, curve, point);
  MoveCursor();
}

// Tries the solution curves first: curve and point are advanced, then read back into pixel and
// world. StepOnCurves takes the vertical step before the horizontal one.
void VFieldTraceMode::Step(int32_t dx, int32_t dy) {
  VFieldGraphWindow* w = FieldWindow();
  if (w == nullptr) return;
  if (w->CurvePoint(pixel, world, curve, point)) {
    w->StepOnCurves(curve, point, dy, dx);
    w->CurvePoint(pixel, world, curve, point);
    return;
  }
  // On a function graph (no solution-curve point under the cursor) a
  // horizontal step moves the cursor to the nearest traced point of the
  // pixel dx columns on; where that snaps back (a flat or a steep stretch),
  // the reach doubles, up to 64 columns, until the point moves that way.
  if (dx == 0) return;
  // A dx of 1 tries 1, 2, 4 and so on to 64; a dx of -3 tries -3, -6, -12, -24 and -48, then
  // stops. If no reach leads onward, the cursor stays where it is.
  for (int32_t reach = dx; reach >= -64 && reach <= 64; reach *= 2) {
    QVPoint to(QVClamp16(pixel.x + reach), pixel.y);
    // Each try works on copies, so a snap that fails or goes the wrong way leaves the current
    // position intact.
    OBCDPoint at = world;
    int32_t c = curve, p = point;
    if (!w->SnapToCurves(to, at, c, p)) return;
    const bool onward = dx > 0 ? ObcdGreater(at.x, world.x) != 0 : ObcdLess(at.x, world.x) != 0;
    if (!onward) continue;
    pixel = to;
    world = at;
    curve = c;
    point = p;
    return;
  }
}

void VFieldTraceMode::UpdateFromPixel() {
  if (VFieldGraphWindow* w = FieldWindow()) w->SnapToCurves(pixel, world, curve, point);
}
