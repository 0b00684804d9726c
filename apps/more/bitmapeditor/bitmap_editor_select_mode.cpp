/*
 * Lifts a rectangle of the picture out as floating pixels, moves them about and draws them back.
 * Pen down starts a band or takes hold of the selection, pen move stretches the one or shifts the
 * other, and pen up turns a finished band into a selection by copying its pixels and clearing
 * their place. Whether selection holds pixels is the state that tells the two cases apart. The
 * preview is refilled from the picture at pen down, and again after a drop, so that feedback
 * starts from the current pixels.
 */
#include "apps/more/bitmapeditor/bitmap_editor_select_mode.h"

#include <algorithm>

namespace {


}  // namespace

BitmapEditorSelectMode::BitmapEditorSelectMode(BitmapEditorWindow* view) : BitmapEditorRectMode(view) {
  if (view != nullptr) view->CopyPictureToPreview();
}

BitmapEditorSelectMode::BitmapEditorSelectMode(const BitmapEditorSelectMode& other)
    : BitmapEditorRectMode(other), selection(other.selection), dragStart_(other.dragStart_) {
  selection.SetRect(other.selection.Rect());
}

BitmapEditorSelectMode::~BitmapEditorSelectMode() {
  BitmapEditorWindow* view = View();
  if (view == nullptr) return;
  if (Floats()) {
    // The record has to be made before the drop, so that it holds the picture without the floating
    // pixels.
    view->MakeUndoRecord();
    if (Floats()) DrawShape(0, true);
    selection.Clear();
  }
  view->FreePreview();
  view->RedrawNow();
}

PegRect BitmapEditorSelectMode::Bounds() {
  return Floats() ? selection.Rect() : BitmapEditorMode::Bounds();
}

void BitmapEditorSelectMode::OnPointerDown(TZEvent* event) {
  BitmapEditorWindow* view = View();
  p1 = p2 = SetPoint(event);
  dragging = 1;
  dragStart_ = selection.Rect();
  if (!Floats()) {
    view->CopyPictureToPreview();
    selection.Clear();
  } else if (!selection.Rect().ContainsXY(p1.x, p1.y)) {
    // A tap outside drops the selection and starts a band there.
    EndAction();
    // Copied after EndAction, so that the preview includes the pixels just dropped.
    view->CopyPictureToPreview();
  } else {
    view->CopyPictureToPreview();
    DrawShape(1, true);
  }
  Capture();
}

void BitmapEditorSelectMode::OnPointerMove(TZEvent* event) {
  if (dragging == 0) return;
  BitmapEditorWindow* view = View();
  if (Floats()) {
    const QVPoint p = SetPoint(event);
    view->InvalidatePictureRect(selection.Rect());
    PegRect moved = selection.Rect();
    // Measured from the pen-down state, not from the last move, so rounding and lost events do not
    // add up: left 10, pen down at x 15 and now at 22 gives left 17.
    moved.MoveTo(I16(dragStart_.left + (p.x - p1.x)), I16(dragStart_.top + (p.y - p1.y)));
    selection.SetRect(moved);
  } else {
    p2 = SetPoint(event);
  }
  DrawShape(1, true);
  view->RedrawNow();
}

void BitmapEditorSelectMode::OnPointerUp(TZEvent* event) {
  Release();
  if (dragging != 0) {
    SetPoint(event);
    dragging = 0;
  }
  if (Floats()) return;
  BitmapEditorWindow* view = View();
  // A band that the pen dragged past the picture's edges lifts what lies on
  // the picture only.
  PegRect band = Bounds();
  // Edges are inclusive, hence the - 1: a band from 90 to 120 on a picture 100 wide becomes 90 to
  // 99.
  if (QVBitmap* picture = view->Picture())
    band = band & PegRect::Make(0, 0, picture->Width() - 1, picture->Height() - 1);
  // A band one pixel wide or high lifts nothing, so a plain tap makes neither a selection nor an
  // undo record.
  if (band.IsEmpty() || band.left == band.right || band.top == band.bottom) return;
  view->MakeUndoRecord();
  // The area is white in the picture whether or not its copy could be made.
  if (QVBitmap* picture = view->Picture()) selection.CopyRect(*picture, band);
  // Must follow the copy, which needs the pixels still in place.
  view->ClearRect(band);
  DrawShape(1, true);
}

void BitmapEditorSelectMode::DrawFeedback() {
  BitmapEditorWindow* view = View();
  if (Floats()) view->DrawRecord(selection.Position(), selection.Record(), view->RasterOp());
  const PegRect bounds = Bounds();
  if (target == 1 && bounds.Width() > 1 && bounds.Height() > 1) view->DrawDottedFrame(bounds);
}

void BitmapEditorSelectMode::EndAction() {
  if (!Floats()) return;
  DrawShape(0, true);
  // Cleared after drawing, since DrawFeedback reads the selection. A second EndAction then returns
  // at once.
  selection.Clear();
}

void BitmapEditorSelectMode::Refresh() {
  if (Floats()) DrawShape(1, true);
  View()->RedrawNow();
}

void BitmapEditorSelectMode::Delete() {
  BitmapEditorWindow* view = View();
  view->CopyPictureToPreview();
  selection.Clear();
  view->InvalidatePictureRect(Bounds());
  view->RedrawNow();
  // Collapses the band to a point, so that DrawFeedback has no frame left to draw.
  p2 = p1;
}

int32_t BitmapEditorSelectMode::HandleCode(TZEvent* event) {
  switch (event->data) {
    case kBitmapCodeUndo:
    case kBitmapCodeDelete:
      Delete();
      return 1;
    case kBitmapCodeUp:
    case kBitmapCodeDown:
    case kBitmapCodeLeft:
    case kBitmapCodeRight:
      // Without a selection the cursor keys go on to the base class.
      if (!Floats()) break;
      MoveSelection(event->data == kBitmapCodeLeft ? -1 : event->data == kBitmapCodeRight ? 1 : 0,
                    event->data == kBitmapCodeUp ? -1 : event->data == kBitmapCodeDown ? 1 : 0);
      return 1;
    default:
      break;
  }
  return BitmapEditorMode::HandleCode(event);
}

void BitmapEditorSelectMode::MoveSelection(int32_t dx, int32_t dy) {
  if (!Floats()) return;
  BitmapEditorWindow* view = View();
  view->InvalidatePictureRect(selection.Rect());
  PegRect moved = selection.Rect();
  moved.Shift(I16(dx), I16(dy));
  selection.SetRect(moved);
  DrawShape(1, true);
  // ScrollIntoView compares with window areas, so the corners are converted to screen coordinates
  // first.
  const QVPoint a = view->PictureToScreen(QVPoint(moved.left, moved.top));
  const QVPoint b = view->PictureToScreen(QVPoint(moved.right, moved.bottom));
  view->ScrollIntoView(PegRect::Make(a.x, a.y, b.x, b.y));
  view->RedrawNow();
}

void BitmapEditorSelectMode::Float(const QVBitmap& pixels, const QVPoint& corner) {
  selection.CopyFrom(pixels);
  // Uses the size of the copy just made; the far edges are inclusive, so 20 pixels from x 5 end at
  // 24. Nothing is drawn here.
  selection.SetRect(PegRect::Make(corner.x, corner.y, corner.x + selection.Width() - 1, corner.y + selection.Height() - 1));
}
