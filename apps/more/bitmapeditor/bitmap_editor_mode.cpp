// The drawing modes' base with its two-point placement, and the Pencil,
// Eraser, Line, Vector, horizontal/vertical line and Pan modes.
#include "apps/more/bitmapeditor/bitmap_editor_mode.h"

#include "apps/more/bitmapeditor/bitmap_editor_select_mode.h"

#include <algorithm>
#include <cstdlib>

#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_window.h"
#include "guikit/screen/peg_screen.h"

namespace {

constexpr int16_t kGrabReach = 4;    // a handle's square reaches this far from its point
constexpr int32_t kHandleRadius = 2;
constexpr uint16_t kMsgFrameUndoRedo = 3846;


// True within a square of 9 x 9 picture pixels: for a centre at x = 10, x from 6 to 14 hits. The
// points are in picture pixels, so on the screen the reach grows with the zoom.
bool Near(const QVPoint& p, const QVPoint& centre) {
  return std::abs(p.x - centre.x) <= kGrabReach && std::abs(p.y - centre.y) <= kGrabReach;
}

}  // namespace

BitmapEditorMode::BitmapEditorMode(BitmapEditorWindow* view) : TZWMode(view), view_(view) {
  if (view != nullptr) p1 = p2 = QVPoint(view->outer.left, view->outer.top);
}

// Virtual calls made here no longer reach a derived class. The Line and Vector modes therefore
// commit in their own destructors, while their DrawFeedback still answers; placed is then 0 and
// this call does nothing.
BitmapEditorMode::~BitmapEditorMode() { CommitShape(); }

// Turns the event's point into picture pixels: at zoom 4, (41,22) becomes (10,5). The division
// truncates towards zero, so -3 also gives 0.
QVPoint BitmapEditorMode::PicturePoint(const TZEvent* event) const {
  const int32_t f = view_ != nullptr ? view_->ZoomFactor() : 1;
  return QVPoint(I16(event->point.x / f), I16(event->point.y / f));
}

void BitmapEditorMode::Capture() {
  // Captures only when the view does not hold the pointer yet; Release tests the same status bit,
  // so either may be called twice.
  if (view_ != nullptr && (view_->status & kStatusHasCapture) == 0) view_->CapturePointer();
}

void BitmapEditorMode::Release() {
  if (view_ != nullptr && (view_->status & kStatusHasCapture) != 0) view_->ReleasePointer();
}

// Makes a pending shape part of the picture. With fewer than two points there is no shape and
// nothing happens. The handles are switched off before the last drawing, or they would be
// committed along with it; placed = 0 turns a repeated call into a no-op.
void BitmapEditorMode::CommitShape() {
  if (placed <= 1 || view_ == nullptr) return;
  handles = 0;
  DrawShape(1, true);
  view_->CommitPreview();
  placed = 0;
}

// Adds the client corner, so the point does not depend on where the view lies. Pan needs this
// because it moves the view under the pen.
QVPoint BitmapEditorMode::SetPointScreen(TZEvent* event) {
  const QVPoint p(I16(event->point.x + view_->client.left), I16(event->point.y + view_->client.top));
  (grabFirst != 0 ? p1 : p2) = p;
  return p;
}

// Stores the point in the end being moved: p1 when grabFirst is set, else p2. Callers that need
// the other end's old value must read it first.
QVPoint BitmapEditorMode::SetPoint(TZEvent* event) {
  const QVPoint p = PicturePoint(event);
  (grabFirst != 0 ? p1 : p2) = p;
  return p;
}

PegColor BitmapEditorMode::Colours() { return view_->Colours(); }
int32_t BitmapEditorMode::LineWidth() { return view_->PenWidth(); }
int32_t BitmapEditorMode::Pattern() { return view_->Pattern(); }
uint16_t BitmapEditorMode::ColourId() { return view_->ColourId(); }
uint8_t BitmapEditorMode::RasterOp() { return view_->EffectiveRasterOp(); }

PegRect BitmapEditorMode::Bounds() {
  return PegRect::Make(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y));
}

// Draws the shape into the preview (1) or straight into the picture (0). The same choice has to
// reach BeginDrawTo and EndDrawTo. DrawFeedback supplies the shape, so a derived mode normally has
// only that to add.
void BitmapEditorMode::DrawShape(int32_t into, bool invalidate) {
  target = into;
  view_->BeginDrawTo(into == 1);
  const PegRect bounds = Bounds();
  if (invalidate) view_->InvalidatePictureRect(bounds);
  DrawFeedback();
  if (HandlesFlag()) {
    view_->DrawHandle(p1, kHandleRadius);
    view_->DrawHandle(p2, kHandleRadius);
  }
  view_->EndDrawTo(into == 1);
}

// The first tap sets placed to 1 with both points there, the second sets p2 and placed to 2. After
// that a tap near an end grabs it for moving, while a tap elsewhere commits the shape and starts
// the next one with placed = 1.
void BitmapEditorMode::OnPointerDown(TZEvent* event) {
  grabFirst = 0;
  const QVPoint p = PicturePoint(event);
  bool grabbed = false;
  if (placed > 0 && Near(p, p1)) {
    if (placed == 1) {
      placed = 0;  // the shape starts anew at the tap
    } else {
      grabFirst = 1;
      grabbed = true;
    }
  }
  if (!grabbed && placed == 2 && Near(p, p2)) grabbed = true;
  if (!grabbed) {
    CommitShape();
    view_->FreePreview();
    view_->RedrawNow();
    const QVPoint at = SetPoint(event);
    ++placed;
    if (placed == 1) p1 = at;
    handles = 1;
    // Taken after the commit above, so the record already holds the earlier shape and undo takes
    // back only the new one.
    view_->MakeUndoRecord();
    view_->CopyPictureToPreview();
  }
  Capture();
  // Must be set before the call below, which returns at once when no drag is on. That call draws
  // the new point even if the pen never moves.
  dragging = 1;
  OnPointerMove(event);
}

// placed and the points stay, so the shape remains pending and its ends can still be grabbed.
void BitmapEditorMode::OnPointerUp(TZEvent*) {
  dragging = 0;
  Release();
  view_->RedrawNow();
}

void BitmapEditorMode::OnPointerMove(TZEvent* event) {
  if (dragging == 0) return;
  const QVPoint p = SetPoint(event);
  // While only one point is placed the drag carries both ends along; it does not pull out a line.
  if (placed == 1) p1 = p;
  DrawShape(1, true);
  view_->RedrawNow();
}

// Returns 1 for a code it has used and 0 for one left to others.
int32_t BitmapEditorMode::HandleCode(TZEvent* event) {
  switch (event->data) {
    case '+':
      view_->ZoomIn();
      return 1;
    case '-':
      view_->ZoomOut();
      return 1;
    case kBitmapCodeUp:
      view_->ScrollStep(0, -1);
      return 1;
    case kBitmapCodeDown:
      view_->ScrollStep(0, 1);
      return 1;
    case kBitmapCodeLeft:
      view_->ScrollStep(-1, 0);
      return 1;
    case kBitmapCodeRight:
      view_->ScrollStep(1, 0);
      return 1;
    case kBitmapCodeUndo:
      // The pending shape is committed; then Undo/Redo exchanges the picture
      // with the undo record (the Clear key does the same).
      BitmapEditorMode::EndAction();
      if (QVMainFrame* frame = GetMainFrame()) {
        // Queued rather than handled here, so the exchange runs after the commit above is
        // complete.
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgFrameUndoRedo, frame));
      }
      return 1;
    default:
      return 0;
  }
}

void BitmapEditorMode::EndAction() {
  CommitShape();
  view_->FreePreview();
  view_->RedrawNow();
}

// Redraws the preview only for a shape with two points.
void BitmapEditorMode::Refresh() {
  if (placed > 1) DrawShape(1, true);
  view_->RedrawNow();
}

// ---- Pencil and Eraser --------------------------------------------------------------------

BitmapEditorPencilMode::BitmapEditorPencilMode(BitmapEditorWindow* view, uint8_t f) : BitmapEditorMode(view), flag(f) {
  target = 0;
}

// The pencil draws directly into the picture and never raises placed, so there is no shape to
// commit later. The undo record is made before the first dot, which makes the whole stroke one
// undo step.
void BitmapEditorPencilMode::OnPointerDown(TZEvent* event) {
  BitmapEditorWindow* view = View();
  view->MakeUndoRecord();
  target = 0;
  view->BeginDrawTo(false);
  // Both points start at the tap, so the first move draws its line from this dot.
  p1 = p2 = SetPoint(event);
  view->DrawDot(p1, Colours().fore, LineWidth());
  dragging = 1;
  Capture();
  view->EndDrawTo(false);
  view->RedrawNow();
}

void BitmapEditorPencilMode::OnPointerMove(TZEvent* event) {
  if (dragging == 0 || drawOnDrag == 0) return;
  BitmapEditorWindow* view = View();
  // Read before SetPoint, which overwrites p2 with the new point.
  const QVPoint old = p2;
  view->BeginDrawTo(false);
  const QVPoint now = SetPoint(event);
  // When zoomed in, several pen moves can fall on the same picture pixel; those draw nothing.
  if (now.x != old.x || now.y != old.y) {
    // Strokes replace pixels whatever the Draw Opaque option says.
    const uint8_t saved = view->RasterOp();
    view->SetRasterOp(kBitmapRopReplace);
    view->DrawLine(old, now, Colours(), LineWidth());
    view->SetRasterOp(saved);
  }
  view->EndDrawTo(false);
  view->RedrawNow();
}

void BitmapEditorPencilMode::OnPointerUp(TZEvent*) {
  dragging = 0;
  Release();
}

// White in both colours, whatever colour the view has chosen; the pencil's drawing code asks here
// and for the doubled width below.
PegColor BitmapEditorEraserMode::Colours() {
  PegColor c;
  c.fore = kBitmapWhite;
  c.back = kBitmapWhite;
  c.flags = kColorFill;
  return c;
}

int32_t BitmapEditorEraserMode::LineWidth() { return 2 * View()->PenWidth(); }

// ---- Line, Vector, horizontal/vertical line ------------------------------------------------

BitmapEditorLineMode::~BitmapEditorLineMode() { CommitShape(); }

void BitmapEditorLineMode::DrawFeedback() {
  // Nothing is drawn while the ends coincide, as after the first tap.
  if (placed > 0 && (p1.x != p2.x || p1.y != p2.y)) View()->DrawLine(p1, p2, Colours(), LineWidth());
}

BitmapEditorVectorMode::~BitmapEditorVectorMode() { CommitShape(); }

void BitmapEditorVectorMode::DrawFeedback() {
  if (placed > 0 && (p1.x != p2.x || p1.y != p2.y)) View()->DrawVector(p1, p2, Colours(), LineWidth());
}

// Moves m so that the line from f is horizontal, vertical or diagonal. With f = (10,10), m =
// (20,18) gives s = 125 and the diagonal point (18,18); m = (20,13) gives s = 333 and (20,10); m =
// (12,20) gives s = 20 and (10,20).
QVPoint ConstrainHVLine(const QVPoint& f, const QVPoint& m) {
  const int16_t dx = I16(f.x - m.x);
  const int16_t dy = I16(f.y - m.y);
  // A level line has no slope to divide by; 99999 lies beyond the diagonal range, so it falls
  // through to the tests below.
  const int32_t s = dy == 0 ? 99999 : 100 * dx / dy;
  QVPoint out = m;
  const int32_t a = std::abs(s) - 42;
  // Diagonal for |s| from 42 to 241. The y of m is kept and x is set as far from f as y is, the
  // sign of s choosing the side.
  if (a >= 0 && a <= 199) {
    out.x = I16(s < 0 ? f.x + dy : f.x - dy);
  } else if (std::abs(dx) <= std::abs(dy)) {
    out.x = f.x;
  } else {
    out.y = f.y;
  }
  return out;
}

QVPoint BitmapEditorHVLineMode::SetPoint(TZEvent* event) {
  const QVPoint p = BitmapEditorMode::SetPoint(event);
  // Only the second point of a line is constrained, and only during a drag; the first may go
  // anywhere.
  if (dragging == 0 || placed != 2) return p;
  // The end that is not being dragged stays put and serves as the origin.
  const QVPoint fixed = grabFirst != 0 ? p2 : p1;
  const QVPoint constrained = ConstrainHVLine(fixed, p);
  (grabFirst != 0 ? p1 : p2) = constrained;
  return constrained;
}

// ---- Pan ------------------------------------------------------------------------------------

void BitmapEditorPanMode::OnPointerDown(TZEvent* event) {
  // The view's rectangle for this pan; each move shifts it on, so it always matches the last
  // Resize.
  start = View()->outer;
  p1 = SetPointScreen(event);
  dragging = 1;
}

void BitmapEditorPanMode::OnPointerMove(TZEvent* event) {
  if (dragging == 0) return;
  BitmapEditorWindow* view = View();
  PegThing* owner = view->parent;
  if (owner == nullptr) return;
  const QVPoint p = SetPointScreen(event);
  const PegRect& area = owner->client;
  const int32_t width = start.Width();
  const int32_t height = start.Height();
  // Not past the parent's right (bottom) edge, then not past its left (top).
  int32_t left = start.left + (p.x - p1.x);
  // For a width of 300 in an area from 0 to 99 this allows left from -200 to 0. The order matters
  // for a view narrower than the area: at width 50 this line gives at least 50, and the next pulls
  // it back to 0, the left edge.
  left = std::max<int32_t>(left, area.right - (width - 1));
  left = std::min<int32_t>(left, area.left);
  int32_t top = start.top + (p.y - p1.y);
  top = std::max<int32_t>(top, area.bottom - (height - 1));
  top = std::min<int32_t>(top, area.top);
  start.MoveTo(I16(left), I16(top));
  // The pen moves on from here.
  p1 = p;
  PegScreen* screen = PegGetScreen();
  // The bracket makes the move, the scroll check and the redraw of the parent one drawing pass.
  if (screen != nullptr) screen->BeginDraw(owner);
  view->Resize(start);
  if (auto* window = dynamic_cast<PegWindow*>(owner)) window->CheckAutoScroll();
  owner->Invalidate();
  owner->Draw();
  if (screen != nullptr) screen->EndDraw();
}

void BitmapEditorPanMode::OnPointerUp(TZEvent* event) {
  // An up without a pan in progress is ignored, so the stored points stay as they were.
  if (dragging == 0) return;
  SetPointScreen(event);
  dragging = 0;
}

// ---- the factory ------------------------------------------------------------------------------

BitmapEditorMode* NewBitmapEditorMode(BitmapEditorWindow* view, int32_t id) {
  // Each call makes a new mode object, which the caller takes over. An id without a case gets the
  // pencil.
  switch (id) {
    case kBitmapModeSelect:
      return new BitmapEditorSelectMode(view);
    case kBitmapModePan:
      return new BitmapEditorPanMode(view);
    case kBitmapModeEraser:
      return new BitmapEditorEraserMode(view);
    case kBitmapModeLine:
      return new BitmapEditorLineMode(view);
    case kBitmapModeVector:
      return new BitmapEditorVectorMode(view);
    case kBitmapModeHVLine:
      return new BitmapEditorHVLineMode(view);
    case kBitmapModePolygon:
      return new BitmapEditorPolyLineMode(view);
    case kBitmapModeText:
      return new BitmapEditorTextMode(view);
    case kBitmapModeRectangle:
      return new BitmapEditorRectMode(view);
    case kBitmapModeSquare:
      return new BitmapEditorSquareMode(view);
    case kBitmapModeEllipse:
      return new BitmapEditorEllipseMode(view);
    case kBitmapModeCircle:
      return new BitmapEditorCircleMode(view);
    default:
      return new BitmapEditorPencilMode(view, view != nullptr ? view->ReservedFlag() : 0);
  }
}
