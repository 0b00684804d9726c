// The polygon and text modes.
#include <algorithm>
#include <cstdlib>

#include "apps/more/bitmapeditor/bitmap_editor_mode.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "system/input_popup.h"
#include "system/messages.h"

namespace {

constexpr int16_t kVertexReach = 6;  // a vertex's square reaches this far from it
constexpr int32_t kHandleRadius = 2;
constexpr int16_t kTextMargin = 3;
constexpr uint16_t kPopupCancelled = 1021;


}  // namespace

// ---- Polygon ------------------------------------------------------------------------------------

BitmapEditorPolyLineMode::~BitmapEditorPolyLineMode() {
  // Leaving the mode with two or more vertices still puts the polygon into the picture; a single
  // vertex is dropped.
  if (vertices.size() >= 2 && View() != nullptr) Close();
}

// The box spans the vertices themselves and leaves the line width out. With no vertices it is the
// single pixel 0, 0, not an empty rectangle.
PegRect BitmapEditorPolyLineMode::Bounds() {
  if (vertices.empty()) return PegRect::Make(0, 0, 0, 0);
  PegRect r = PegRect::Make(vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y);
  for (const QVPoint& v : vertices) r.Union(PegRect::Make(v.x, v.y, v.x, v.y));
  return r;
}

void BitmapEditorPolyLineMode::DrawFeedback() {
  if (!vertices.empty()) View()->DrawPolygon(vertices.data(), static_cast<int32_t>(vertices.size()), Colours(), LineWidth());
}

// 1 draws into the preview, 0 into the picture. BeginDrawTo copies the picture over an existing
// preview first, so the outline of the previous call disappears and the whole polygon is drawn
// again. EndDrawTo has to get the same choice.
void BitmapEditorPolyLineMode::DrawShape(int32_t into, bool invalidate) {
  target = into;
  BitmapEditorWindow* view = View();
  view->BeginDrawTo(into == 1);
  if (invalidate) view->InvalidatePictureRect(Bounds());
  DrawFeedback();
  if (HandlesFlag()) {
    for (const QVPoint& v : vertices) view->DrawHandle(v, kHandleRadius);
  }
  view->EndDrawTo(into == 1);
}

void BitmapEditorPolyLineMode::OnPointerDown(TZEvent* event) {
  grabFirst = 0;
  BitmapEditorWindow* view = View();
  const QVPoint p = PicturePoint(event);
  // The first press of a polygon takes the undo record and the preview, before anything is drawn;
  // later vertices share them, so one undo covers the whole polygon.
  if (vertices.empty()) {
    view->MakeUndoRecord();
    view->CopyPictureToPreview();
  }
  grabbed = -1;
  // The earliest vertex in reach wins. With a reach of 6, a vertex at 20, 20 is grabbed by a press
  // at 26, 14 but not by one at 27, 20.
  for (size_t i = 0; i < vertices.size(); ++i) {
    if (std::abs(p.x - vertices[i].x) <= kVertexReach && std::abs(p.y - vertices[i].y) <= kVertexReach) {
      grabbed = static_cast<int32_t>(i);
      break;
    }
  }
  // A press away from the vertices adds one and grabs it at once, so the same drag can still move
  // it.
  if (grabbed < 0) {
    vertices.push_back(SetPoint(event));
    placed = static_cast<int32_t>(vertices.size());
    handles = 1;
    grabbed = placed - 1;
  }
  // A press on the first vertex ends the polygon. A vertex that has just been added as the first
  // also has index 0, but then the size is 1 and the drag starts as usual.
  if (grabbed == 0 && vertices.size() >= 2) {
    EndAction();
    return;
  }
  Capture();
  dragging = 1;
}

void BitmapEditorPolyLineMode::OnPointerMove(TZEvent* event) {
  if (dragging == 0) return;
  const QVPoint p = SetPoint(event);
  if (grabbed >= 0 && static_cast<size_t>(grabbed) < vertices.size()) vertices[static_cast<size_t>(grabbed)] = p;
  DrawShape(1, true);
  View()->RedrawNow();
}

void BitmapEditorPolyLineMode::OnPointerUp(TZEvent*) {
  dragging = 0;
  grabbed = -1;
  Release();
  View()->RedrawNow();
}

// Repeating the first vertex closes the outline: A, B, C is drawn as A, B, C, A. The list must not
// be empty here; both callers ask for at least two vertices.
void BitmapEditorPolyLineMode::Close() {
  vertices.push_back(vertices.front());
  // The handles go off before the last drawing, so that the preview is committed without them.
  handles = 0;
  DrawShape(1, true);
  View()->CommitPreview();
  vertices.clear();
  placed = 0;
}

void BitmapEditorPolyLineMode::EndAction() {
  BitmapEditorWindow* view = View();
  if (vertices.size() >= 2) Close();
  // A lone vertex places nothing; its handle goes with the preview.
  vertices.clear();
  placed = 0;
  handles = 0;
  grabbed = -1;
  view->FreePreview();
  view->RedrawNow();
}

// ---- Text ---------------------------------------------------------------------------------------

BitmapEditorTextMode::BitmapEditorTextMode(BitmapEditorWindow* view) : BitmapEditorRectMode(view) {
  if (view != nullptr) view->CopyPictureToPreview();
}

BitmapEditorTextMode::~BitmapEditorTextMode() {
  BitmapEditorWindow* view = View();
  if (view == nullptr) return;
  // Text that is still floating is put into the picture before the preview is given up.
  if (HasText()) DrawShape(0, true);
  text.Assign("");
  view->FreePreview();
  view->RedrawNow();
}

PegRect BitmapEditorTextMode::Bounds() {
  if (!HasText()) return BitmapEditorMode::Bounds();
  PegScreen* screen = PegGetScreen();
  const int16_t w = screen != nullptr ? screen->TextWidth(text.Text(), nullptr) : 0;
  const int16_t h = screen != nullptr ? screen->TextHeight(text.Text(), nullptr) : 0;
  // The edges are inclusive, hence the - 1. Text of 40 by 12 pixels at 10, 20 covers 10 to 49 and
  // 20 to 31, and with the margin 7 to 52 and 17 to 34.
  PegRect r = PegRect::Make(textRect.left, textRect.top, textRect.left + w - 1, textRect.top + h - 1);
  r.Expand(kTextMargin);
  return r;
}

void BitmapEditorTextMode::DrawFeedback() {
  if (!HasText()) return;
  const PegRect bounds = Bounds();
  // Bounds already includes the margin, so adding it back gives the corner of textRect.
  View()->DrawTextAt(QVPoint(I16(bounds.left + kTextMargin), I16(bounds.top + kTextMargin)), text.Text(),
                     Colours().fore);
  View()->InvalidatePictureRect(bounds);
  // The frame belongs to the preview; text put down with DrawShape(0, ...) goes into the picture
  // without it.
  if (target == 1) View()->DrawDottedFrame(bounds);
}

void BitmapEditorTextMode::EndAction() {
  if (HasText()) DrawShape(0, true);
  // Emptying the text marks it as put down, so a later release or the destructor does not draw it
  // again.
  text.Assign("");
}

void BitmapEditorTextMode::OnPointerDown(TZEvent* event) {
  const QVPoint p = PicturePoint(event);
  // A press inside the text starts moving it. A press elsewhere puts it down, and since no text is
  // left then, the release that follows asks for new text.
  if (HasText() && Bounds().ContainsXY(p.x, p.y)) {
    p1 = SetPoint(event);
    DrawShape(1, true);
    Capture();
    dragging = 1;
    return;
  }
  EndAction();
  View()->RedrawNow();
}

void BitmapEditorTextMode::OnPointerMove(TZEvent* event) {
  if (dragging == 0) return;
  if (!HasText()) {
    BitmapEditorMode::OnPointerMove(event);
    return;
  }
  // The text moves by the step since the previous point, so p2 is read before SetPoint is called.
  // From 30, 30 to 34, 27 the rectangle shifts by 4, -3.
  const QVPoint before = p2;
  const QVPoint now = SetPoint(event);
  textRect.Shift(I16(now.x - before.x), I16(now.y - before.y));
  DrawShape(1, true);
  View()->RedrawNow();
}

void BitmapEditorTextMode::Place(const char* entered, const QVPoint& point) {
  BitmapEditorWindow* view = View();
  view->MakeUndoRecord();
  view->CopyPictureToPreview();
  text.Assign(entered);
  // The typed text keeps its first 39 characters.
  if (text.CharCount() > kBitmapTextLimit) text = text.LeftChars(kBitmapTextLimit);
  p1 = p2 = point;
  // Bounds measures from the corner of textRect, so the rectangle is first set to the point alone
  // and then replaced by the measured one. For the point 50, 40 its corner becomes 47, 37, and the
  // text is drawn from there.
  textRect = PegRect::Make(point.x, point.y, point.x, point.y);
  textRect = Bounds();
  DrawShape(1, true);
}

void BitmapEditorTextMode::OnPointerUp(TZEvent* event) {
  // The capture is given up first, so that it is not held while the input popup runs.
  Release();
  if (dragging != 0) {
    SetPoint(event);
    dragging = 0;
  }
  BitmapEditorWindow* view = View();
  if (!HasText()) {
    EndAction();
    const QVPoint at = SetPoint(event);
    p1 = at;
    text.Assign("");
    // One byte more than the limit leaves room for the ending zero, and the cleared buffer reads
    // as empty if nothing is entered.
    char buffer[kBitmapTextLimit + 1] = {};
    const char* title = shell::GetMessageText(static_cast<int32_t>(kBitmapMessageInputText));
    const uint16_t result = shell::RunInputPopup(title != nullptr ? title : "", "", buffer, kBitmapTextLimit, 1);
    // Cancelling or entering nothing skips Place, and with it the undo record.
    if (result != kPopupCancelled && buffer[0] != 0) Place(buffer, at);
  }
  view->RedrawNow();
}
