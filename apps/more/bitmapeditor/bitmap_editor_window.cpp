// The bitmap editor's view: settings, coordinates, zoom and position, modes
// and redraws. The drawing primitives are in bitmap_editor_primitives.cpp.
#include "apps/more/bitmapeditor/bitmap_editor_window.h"

#include <algorithm>

#include "apps/more/bitmapeditor/bitmap_editor_mode.h"
#include "apps/more/bitmapeditor/bitmap_editor_options.h"
#include "apps/more/bitmapeditor/bitmap_editor_select_mode.h"
#include "apps/more/bitmapeditor/bitmap_undo_thing.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"

namespace {

// Levels 1, 2 and 3 give the factors 1, 2 and 4.
constexpr int32_t kMaxZoomLevel = 3;
// Resize and CheckAutoScroll can call each other; at this depth the scroll bars are no longer
// consulted, which ends the recursion.
constexpr int32_t kResizeFeedbackLimit = 10;
constexpr uint16_t kViewStyle = 1;  // no frame


// Null without a parent, and also when the parent is not a window.
PegWindow* ParentWindow(PegThing* thing) { return dynamic_cast<PegWindow*>(thing->parent); }

// The scroll bar of the kind (6 horizontal, 7 vertical) nearest to the
// input focus: the first object on the way up from it that is one or has
// one as a direct child.
PegThing* FindScrollBar(uint8_t kind) {
  PegPresentationManager* manager = PegGetPresentationManager();
  for (PegThing* t = manager != nullptr ? manager->GetFocus() : nullptr; t != nullptr; t = t->parent) {
    if (t->type_code == kind) return t;
    for (PegThing* c = t->first_child; c != nullptr; c = c->next) {
      if (c->type_code == kind) return c;
    }
  }
  return nullptr;
}

}  // namespace

// The picture is kept by pointer and not owned. It has to outlive the view, whose destructor may
// still drop a floating selection into it.
BitmapEditorWindow::BitmapEditorWindow(const PegRect& rect, QVBitmap* picture, BitmapEditorOptions* options)
    : TZWindowWithPMode(rect, 0, kTZColourDefault, 1), picture_(picture) {
  style = static_cast<uint16_t>((style & ~kFrameMask) | kViewStyle);
  reserved_ = options != nullptr ? options->reserved : 0;
  SetMode(new BitmapEditorPencilMode(this, reserved_));
}

// The modes are released here and not left to the base class, because their destructors call back
// into the view and use preview_, which is gone by the time the base is destroyed.
BitmapEditorWindow::~BitmapEditorWindow() {
  EndModeEdit();
  preview_.Clear();
  pendingMode.Release();
  currentMode.Release();
}

int32_t BitmapEditorWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgShow) {
    TZWindowWithPMode::HandleMessage(message);
    // The constructor has no parent to fit into, so the size is settled when the view is shown.
    Relayout();
    return 0;
  }
  return TZWindowWithPMode::HandleMessage(message);
}

void BitmapEditorWindow::Draw() {
  DrawWithFeedback();
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  // A preview with pixels hides the picture. Code that changes the picture directly has to free or
  // refill the preview for the change to be seen.
  const QVBitmap* shown = !preview_.IsEmpty() ? &preview_ : picture_;
  if (shown != nullptr && shown->Record() != nullptr) {
    const QVPoint corner(client.left, client.top);
    if (zoomFactor_ == 1) {
      screen->Bitmap(this, PegPoint{corner.x, corner.y}, shown->Record(), false, kRopCopy);
    } else {
      DrawZoomed(corner, shown->Record());
    }
  }
  screen->EndDraw();
}

void BitmapEditorWindow::Resize(const PegRect& rect) {
  // Counts Resize calls that are still running, including those made from inside the base class or
  // CheckAutoScroll; each one takes its count back at the end.
  ++resizeNesting_;
  TZWindowWithPMode::Resize(rect);
  if (PegWindow* window = ParentWindow(this); window != nullptr && resizeNesting_ < kResizeFeedbackLimit) {
    // A scroll bar that came or went changes the client area: once more.
    if (window->CheckAutoScroll() != 0) TZWindowWithPMode::Resize(outer);
  }
  --resizeNesting_;
}

// ---- coordinates -------------------------------------------------------------------------

QVPoint BitmapEditorWindow::ScreenToPicture(const QVPoint& screen) const {
  // Division cuts towards zero: at factor 4 the offsets 4 to 7 all give picture pixel 1, and
  // offsets -3 to -1 still give 0.
  return QVPoint(I16((screen.x - client.left) / zoomFactor_), I16((screen.y - client.top) / zoomFactor_));
}

// Gives the top-left screen pixel of the block: point 5 at factor 4 with the client at 10 gives
// 30.
QVPoint BitmapEditorWindow::PictureToScreen(const QVPoint& point) const {
  return QVPoint(I16(point.x * zoomFactor_ + client.left), I16(point.y * zoomFactor_ + client.top));
}

// Both edges of the rectangle count as inside: columns 2 to 3 at factor 4 cover the screen offsets
// 8 to 15.
void BitmapEditorWindow::InvalidatePictureRect(const PegRect& rect) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  // The far edge's pixel covers factor screen pixels.
  screen->Invalidate(PegRect::Make(rect.left * zoomFactor_ + client.left, rect.top * zoomFactor_ + client.top,
                                   (rect.right + 1) * zoomFactor_ - 1 + client.left,
                                   (rect.bottom + 1) * zoomFactor_ - 1 + client.top));
}

// ---- zoom and position -------------------------------------------------------------------

void BitmapEditorWindow::SetZoomLevel(int32_t level) {
  PegThing* owner = parent;
  if (owner == nullptr) return;
  // The centre of the visible part is worked out in picture coordinates while the old factor still
  // holds; after the change the same screen points would give other pixels.
  const QVPoint a = ScreenToPicture(QVPoint(owner->client.left, owner->client.top));
  const QVPoint b = ScreenToPicture(QVPoint(owner->client.right, owner->client.bottom));
  const PegPoint centre = PegRect::Make(a.x, a.y, b.x, b.y).Center();
  zoomLevel_ = level;
  // Level must be at least 1, or the shift count is negative. ZoomIn and ZoomOut keep within 1 to
  // 3.
  zoomFactor_ = 1 << (level - 1);
  Relayout();
  // ScrollToPoint takes an offset inside the zoomed view, so picture column 50 at factor 4 is
  // passed as 200.
  ScrollToPoint(QVPoint(I16(centre.x * zoomFactor_), I16(centre.y * zoomFactor_)));
  owner->PostRedraw();
}

void BitmapEditorWindow::ZoomIn() {
  if (zoomLevel_ + 1 <= kMaxZoomLevel) SetZoomLevel(zoomLevel_ + 1);
}

void BitmapEditorWindow::ZoomOut() {
  if (zoomLevel_ - 1 >= 1) SetZoomLevel(zoomLevel_ - 1);
}

void BitmapEditorWindow::Relayout() {
  if (parent != nullptr && picture_ != nullptr && !picture_->IsEmpty()) {
    const PegRect& area = parent->client;
    const PegRect fitted = PegRect::Make(area.left, area.top, area.left + picture_->Width() * zoomFactor_ - 1,
                                         area.top + picture_->Height() * zoomFactor_ - 1);
    // Resizing moves the view back to the parent's top-left corner, so it is done for a changed
    // size only and the scroll position otherwise survives.
    if (fitted.Width() != outer.Width() || fitted.Height() != outer.Height()) Resize(fitted);
  }
  // Runs even when the size stays, so every layout, zooming included, drops a floating selection.
  EndModeEdit();
}

void BitmapEditorWindow::ScrollToPoint(const QVPoint& point) {
  if (parent == nullptr) return;
  const PegRect& area = parent->client;
  const PegPoint centre = area.Center();
  PegRect r = outer;
  // Brings the wanted point to the centre of the parent; the steps below then pull the view back
  // where that would show a gap beside it.
  r.Shift(I16(centre.x - (r.left + point.x)), I16(centre.y - (r.top + point.y)));
  const int16_t width = I16(r.Width());
  const int16_t height = I16(r.Height());
  // Right edge first, left edge second, so the left one wins when the view is narrower than the
  // area. With an area of 0 to 99 and a width of 60, left becomes 40 and then 0. The vertical pair
  // works alike.
  if (r.right < area.right) r.left = I16(area.right - (width - 1));
  if (r.left > area.left) r.left = area.left;
  if (r.bottom < area.bottom) r.top = I16(area.bottom - (height - 1));
  if (r.top > area.top) r.top = area.top;
  // Only left and top were corrected, so the far edges are rebuilt from the saved size.
  r.right = I16(r.left + width - 1);
  r.bottom = I16(r.top + height - 1);
  Resize(r);
}

void BitmapEditorWindow::ScrollIntoView(const PegRect& rect) {
  if (parent == nullptr) return;
  const PegRect& area = parent->client;
  int16_t dx = 0, dy = 0;
  // An edge that lies outside the view itself asks for no scrolling, since there is nothing there
  // to show. Otherwise the shift is just the overhang: bottom 210 in an area ending at 199 gives
  // dy -11.
  if (rect.top < area.top && rect.top >= outer.top) {
    dy = I16(area.top - rect.top);
  } else if (rect.bottom > area.bottom && rect.bottom <= outer.bottom) {
    dy = I16(area.bottom - rect.bottom);
  }
  if (rect.left < area.left && rect.left >= outer.left) {
    dx = I16(area.left - rect.left);
  } else if (rect.right > area.right && rect.right <= outer.right) {
    dx = I16(area.right - rect.right);
  }
  if (dx == 0 && dy == 0) return;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(parent);
  PegRect moved = outer;
  moved.Shift(dx, dy);
  Resize(moved);
  Invalidate();
  // Called after the move, so that the scroll bars follow the new position.
  if (PegWindow* window = ParentWindow(this)) window->CheckAutoScroll();
  parent->Draw();
  if (screen != nullptr) screen->EndDraw();
}

// Plays a click on a scroll bar's button, one for each axis with a value other than 0. The sign
// picks the button and the size does not count; an axis without a bar is skipped.
void BitmapEditorWindow::ScrollStep(int32_t dx, int32_t dy) {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  auto press = [](uint8_t kind, uint16_t button) {
    PegThing* bar = FindScrollBar(kind);
    if (bar == nullptr) return;
    PegMessage click(PegSignalType(button, kSignalClicked), bar);
    click.iData = button;
    bar->HandleMessage(click);
  };
  if (dx != 0) press(kTypeHScroll, dx < 0 ? 902 : 903);
  if (dy != 0) press(kTypeVScroll, dy < 0 ? 900 : 901);
  if (screen != nullptr) screen->EndDraw();
}

// ---- settings ----------------------------------------------------------------------------

void BitmapEditorWindow::SetColourById(uint16_t id) { colour_ = id == kBitmapColourBlack ? kBitmapBlack : kBitmapWhite; }

uint16_t BitmapEditorWindow::ColourId() const {
  return colour_ < kBitmapWhite ? kBitmapColourBlack : kBitmapColourWhite;
}

void BitmapEditorWindow::SetLineWidthById(uint16_t id) {
  // Ids outside the four widths are ignored and the old width stays; 2269 gives 3.
  if (id >= kBitmapLineWidth1 && id <= kBitmapLineWidth4) lineWidth_ = static_cast<uint16_t>(id - kBitmapLineWidthButton);
}

uint16_t BitmapEditorWindow::LineWidthId() const {
  // 0 means that no width button matches.
  return lineWidth_ >= 1 && lineWidth_ <= 4 ? static_cast<uint16_t>(kBitmapLineWidthButton + lineWidth_) : 0;
}

// Expects an id from 2275 to 2284, as it is not checked. 2277 gives pattern 2 in black with the
// fill on; 2284 gives pattern 9 in white with the fill off. FillId reverses the subtraction.
void BitmapEditorWindow::SetFillById(uint16_t id) {
  fillFlag_ = id == kBitmapFillOutline ? 0 : 1;
  pattern_ = static_cast<uint16_t>(id - kBitmapFillWhite);
  fillColour_ = id == kBitmapFillWhite || id == kBitmapFillOutline ? kBitmapWhite : kBitmapBlack;
}

uint16_t BitmapEditorWindow::FillId() const { return static_cast<uint16_t>(kBitmapFillWhite + pattern_); }

uint8_t BitmapEditorWindow::EffectiveRasterOp() const {
  // With OR, white adds no ink and a white pen would leave no mark, so it replaces instead.
  return rasterOp_ == kBitmapRopOr && colour_ == kBitmapWhite ? kBitmapRopReplace : rasterOp_;
}

PegColor BitmapEditorWindow::Colours() const {
  PegColor c;
  c.fore = colour_;
  c.back = fillColour_;
  c.flags = fillFlag_ != 0 ? kColorFill : 0;
  return c;
}

// ---- preview, modes, redraws -------------------------------------------------------------

void BitmapEditorWindow::CopyPictureToPreview() {
  if (picture_ != nullptr) preview_.CopyFrom(*picture_);
}

void BitmapEditorWindow::FreePreview() { preview_.Clear(); }

void BitmapEditorWindow::CommitPreview() {
  // An empty preview leaves the picture as it is. A filled one stays filled after the copy.
  if (picture_ != nullptr && !preview_.IsEmpty()) picture_->CopyFrom(preview_);
}

void BitmapEditorWindow::MakeUndoRecord() {
  // The frame keeps the one record; without a frame there is no undo.
  if (GetMainFrame() == nullptr) return;
  (new BitmapUndoThing(this, picture_))->MakeCurrent();
}

QVBitmapSelection* BitmapEditorWindow::CurrentSelection() {
  auto* select = dynamic_cast<BitmapEditorSelectMode*>(currentMode.Get());
  // The pointer leads into the current mode object, so it must not be kept across a mode change.
  return select != nullptr && select->Kind() == kBitmapModeSelect ? &select->selection : nullptr;
}

BitmapEditorMode* BitmapEditorWindow::CurrentMode() { return dynamic_cast<BitmapEditorMode*>(currentMode.Get()); }

int32_t BitmapEditorWindow::CurrentModeId() {
  TZWMode* mode = currentMode.Get();
  return mode != nullptr ? mode->Kind() : 0;
}

void BitmapEditorWindow::EndModeEdit() {
  if (BitmapEditorMode* mode = CurrentMode()) mode->EndAction();
}

void BitmapEditorWindow::SetModeById(int32_t id) {
  EndModeEdit();
  // The old mode goes before the new one is built: a Select mode fills the preview in its
  // constructor and frees it in its destructor, so the other order could empty the new mode's
  // preview.
  currentMode.Release();
  SetMode(NewBitmapEditorMode(this, id));
}

void BitmapEditorWindow::RedrawNow() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  Invalidate();
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->Draw();
  screen->EndDraw();
}

// Lets the mode bring its feedback up to date, then queues the redraw, where RedrawNow draws
// before it returns.
void BitmapEditorWindow::RequestRedraw() {
  if (BitmapEditorMode* mode = CurrentMode()) mode->Refresh();
  PegPresentationManager* manager = PegGetPresentationManager();
  PegMessageQueue* queue = PegGetMessageQueue();
  if (manager != nullptr && queue != nullptr) queue->PushReplacing(PegMessage(kMsgRedraw, manager));
}

void BitmapEditorWindow::ClearAll() {
  Invalidate();
  SetModeById(kBitmapModeSelect);
  // Entering Select has just filled the preview, and the primitives draw into a filled preview.
  // Without this the clearing would miss the picture.
  FreePreview();
  if (picture_ != nullptr && !picture_->IsEmpty()) {
    MakeUndoRecord();
    ClearRect(PegRect::Make(0, 0, picture_->Width(), picture_->Height()));
  }
  RedrawNow();
}

void BitmapEditorWindow::SelectAll() {
  Invalidate();
  SetModeById(kBitmapModeSelect);
  // The events below would draw with whatever other mode is current, so they are sent to Select
  // alone.
  if (CurrentModeId() != kBitmapModeSelect) return;
  TZEvent down{kTZPointerDown, 0, QVPoint(0, 0)};
  // A pen stroke from corner to corner takes the normal way through the Select mode, which clips
  // the band to the picture and makes the undo record.
  TZEvent up{kTZPointerUp, 0, QVPoint(I16(outer.Width() - 1), I16(outer.Height() - 1))};
  HandleEvent(&down);
  HandleEvent(&up);
}
