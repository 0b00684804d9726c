// PicturePlotGeomWindow: Picture Plot's limits on the view, the drawing
// bracket, zooming, panning and the keys.
#include "apps/pictureplot/window/picture_plot_geom_window.h"

#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"

namespace {

// Holds Picture Plot's drawing area: new views come in from keys, zooming or panning and are
// turned into the graph's x and y ranges. Zooming goes through SetWorldRect, which refuses a
// frozen window or a rectangle outside the limits, while PanByPixels checks only the frozen state.
// Both end in FitAspect and then DrawNow, so equal scales are restored before anything is painted.
// A colour scope and HandPicture come first on each of these paths, because drawing reads the
// colour settings and the graph's background.
constexpr int32_t kAxesColourSetting = 5;
constexpr int32_t kAngleColourSetting = 3;
constexpr uint32_t kAngleUnitSetupByte = 2;
constexpr uint16_t kMsgSwallowed = 34;
constexpr uint16_t kKeyZoomIn = 43;
constexpr uint16_t kKeyZoomOut = 45;
constexpr uint16_t kKeyUp = 606;
constexpr uint16_t kKeyRight = 609;

// Besides 13, these are the keys SliderCharacterKey accepts in the graph analysis. HandleMessage
// passes them to the parent and then ends, so the base class does not see them.
bool KeyForGraphWindow(uint16_t key) {
  switch (key) {
    case 13:
    case 40:
    case 41:
    case 44:
    case 61:
    case 120:
    case 0xEDB8: return true;
    default: return false;
  }
}

}  // namespace

// The old settings are read in the initialiser list, before the body overwrites them. Scopes may
// nest: an inner one saves the outer one's values and puts those back.
PicturePlotColourScope::PicturePlotColourScope(uint32_t axesSetting)
    : saved5_(shell::GetColorSetting(kAxesColourSetting)), saved3_(shell::GetColorSetting(kAngleColourSetting)) {
  shell::SetColorSetting(kAxesColourSetting, axesSetting == 3 ? 1 : axesSetting == 4 ? 3 : 2);
  const uint8_t unit = shell::GetSetupFlag(kAngleUnitSetupByte);
  shell::SetColorSetting(kAngleColourSetting, unit == 0 ? 2 : unit == 2 ? 3 : 1);
}

PicturePlotColourScope::~PicturePlotColourScope() {
  shell::SetColorSetting(kAxesColourSetting, saved5_);
  shell::SetColorSetting(kAngleColourSetting, saved3_);
}

PicturePlotGeomWindow::PicturePlotGeomWindow(const PegRect& rect) : GeomWindow(rect, false, 1) {}

void PicturePlotGeomWindow::HandPicture() {
  if (parent == nullptr || graph == nullptr) return;
  // Any view kind but 0 leaves window null, which clears the background instead of keeping an
  // earlier one.
  auto* window = viewKind == 0 ? dynamic_cast<PicturePlotGraphModuleWindow*>(parent) : nullptr;
  graph->backgroundBitmap = window != nullptr ? window->BackgroundBitmap() : nullptr;
}

void PicturePlotGeomWindow::DrawNow() {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  Redraw();
  if (screen != nullptr) screen->EndDraw();
}

void PicturePlotGeomWindow::Draw() {
  PicturePlotColourScope colours(axesSetting);
  HandPicture();
  GeomWindow::Draw();
}

bool PicturePlotGeomWindow::SetViewRect(const OBCDRect& r) { return SetWorldRect(r); }

bool PicturePlotGeomWindow::SetWorldRect(const OBCDRect& r) {
  if (frozen != 0) return false;
  PicturePlotColourScope colours(axesSetting);
  HandPicture();
  // The limits are tested before the graph is touched, so a refusal leaves both ranges as they
  // were.
  if (!PicturePlotWorldRectAllowed(r, IsTallPicturePlotWindow(outer.Height()))) return false;
  if (graph != nullptr) {
    graph->xRange = OBCDRange(r.xmin, r.xmax);
    graph->UpdateScale();
    graph->yRange = OBCDRange(r.ymin, r.ymax);
    graph->UpdateScale();
  }
  FitAspect(false);
  DrawNow();
  return true;
}

// Compares height over width in pixels and in world units. On a 300 by 150 canvas (0.5) a 10 by 10
// view (1) has its y range scaled by 0.5 to 5; with growOnly its x range is scaled by 2 to 20
// instead, so neither range shrinks. Zero sizes return early because they would be divisors.
void PicturePlotGeomWindow::FitAspect(bool growOnly) {
  if (graph == nullptr || (graph->flags & kGraphEqualScales) == 0 || worldWindow == nullptr) return;
  const PegRect& c = worldWindow->canvas != nullptr ? worldWindow->canvas->client : client;
  const OBCD pw = ObcdFromInt(c.right - c.left), ph = ObcdFromInt(c.bottom - c.top);
  const OBCD gw = graph->xRange.Width(), gh = graph->yRange.Width();
  if (ObcdIsZero(pw) || ObcdIsZero(gw) || ObcdIsZero(gh)) return;
  const OBCD pixel = ObcdDivide(ph, pw), world = ObcdDivide(gh, gw);
  if (ObcdIsZero(pixel)) return;
  if (growOnly && ObcdLess(pixel, world))
    graph->xRange.ScaleAboutCentre(&graph->xRange, ObcdDivide(world, pixel));
  else
    graph->yRange.ScaleAboutCentre(&graph->yRange, ObcdDivide(pixel, world));
  graph->UpdateScale();
}

void PicturePlotGeomWindow::PanByPixels(const QVPoint& d) {
  if (frozen != 0) return;
  PicturePlotColourScope colours(axesSetting);
  HandPicture();
  if (graph != nullptr && worldWindow != nullptr) {
    const PegRect& c = worldWindow->canvas != nullptr ? worldWindow->canvas->client : client;
    QVRect moved(c.left, c.top, c.right, c.bottom);
    moved.Offset(d.Packed());
    // The shifted canvas is converted once, before either range changes, so all four edges come
    // from the old scale.
    const OBCDRect r = worldWindow->ScreenRectToWorld(moved);
    graph->xRange = OBCDRange(r.xmin, r.xmax);
    graph->UpdateScale();
    graph->yRange = OBCDRange(r.ymin, r.ymax);
    graph->UpdateScale();
  }
  FitAspect(false);
  DrawNow();
}

void PicturePlotGeomWindow::Zoom(int32_t direction) {
  if (direction < 0) ZoomIn();
  else ZoomOut();
}

void PicturePlotGeomWindow::ZoomIn() { ZoomBy(false); }

void PicturePlotGeomWindow::ZoomOut() { ZoomBy(true); }

// Moves each edge by a part of the width or height. A range of 0 to 8 becomes 2 to 6 when zooming
// in (0.25 inwards) and -4 to 12 when zooming out (0.5 outwards, by the negated step).
void PicturePlotGeomWindow::ZoomBy(bool out) {
  if (graph == nullptr || worldWindow == nullptr) return;
  const OBCDRect v = worldWindow->worldRect;
  const OBCD dx = ObcdMinus(v.xmax, v.xmin), dy = ObcdMinus(v.ymax, v.ymin);
  const OBCD part = PlotDecimal(out ? "0.5" : "0.25");
  OBCD sx = ObcdMultiply(dx, part), sy = ObcdMultiply(dy, part);
  if (out) {
    sx = ObcdNegate(sx);
    sy = ObcdNegate(sy);
  }
  const OBCDPoint p1(ObcdPlus(v.xmin, sx), ObcdPlus(v.ymin, sy)), p2(ObcdMinus(v.xmax, sx), ObcdMinus(v.ymax, sy));
  SetWorldRect(OBCDRect(p1, p2));
}

OBCDRect PicturePlotGeomWindow::View() const {
  return worldWindow != nullptr ? worldWindow->worldRect : OBCDRect();
}

int32_t PicturePlotGeomWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgSwallowed) return 0;
  if (message.type != kMsgKey) return GeomWindow::HandleMessage(message);
  const uint16_t key = message.iData;
  auto* window = dynamic_cast<PicturePlotGraphModuleWindow*>(parent);
  if (KeyForGraphWindow(key)) {
    if (parent != nullptr) parent->HandleMessage(message);
    return 0;
  }
  if (key == kKeyZoomIn || key == kKeyZoomOut) {
    // The cursor is removed while the old view still stands; the View Window record is
    // synchronised after the zoom, when the new ranges are known.
    if (viewKind == 0 && window != nullptr) window->RemoveCursor();
    if (key == kKeyZoomIn) ZoomIn();
    else ZoomOut();
    if (viewKind == 0 && window != nullptr) window->SyncViewWindow();
    return 0;
  }
  if (key >= kKeyUp && key <= kKeyRight) {
    if (traceWindow != nullptr) {
      // The trace cursor follows the curves.
      TZEvent event;
      event.kind = kTZKey;
      event.data = key;
      traceWindow->OnKeyEvent(&event);
      return 0;
    }
    // The parent has first claim on a cursor key. Only when it returns 0 does the base class act
    // on the key, and the parent is then told that the view changed.
    if (parent != nullptr && parent->HandleMessage(message) != 0) return 0;
    GeomWindow::HandleMessage(message);
    if (parent != nullptr) parent->HandleMessage(PegMessage(kMsgViewChanged, parent));
    return 0;
  }
  return GeomWindow::HandleMessage(message);
}
