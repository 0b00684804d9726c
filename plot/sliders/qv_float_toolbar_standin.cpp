// Stands in for the plot framework's floating tool bar until it is built: a
// plain grid of the items' pictures without the grip title bar, dragging or
// latched highlight. A tap on a cell selects it and, on lifting the pen,
// reports it to the owner as the full palette will.
#include "plot/sliders/qv_float_toolbar.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"

namespace {


}  // namespace

// rect arrives as the box of one cell and leaves as the box of the whole grid: the cell size is
// taken from it before it is widened, and since it is a reference the caller sees the enlarged box
// too.
QVFloatToolbar::QVFloatToolbar(PegRect& rect, PegThing* owner, const QVDropDownItem* items, uint8_t count,
                               uint8_t countGivesColumns, uint16_t style)
    : PegWindow(rect, style), items_(items), owner_(owner) {
  // A tap on the palette leaves the focus where it is; the palette stays in
  // front of the windows.
  RemoveStatus(kStatusAcceptsFocus);
  AddStatus(kStatusPressKeepsFocus | kStatusStaysInFront);
  cellWidth_ = I16(rect.right - rect.left);
  cellHeight_ = I16(rect.bottom - rect.top + 1);
  last_ = QVItemLastIndex(items);
  const uint8_t n = count == 0 ? 1 : count;
  // The other dimension is the number of lines needed for the items, rounded up. With last_ 5 (six
  // items) and count 3 it is 5 / 3 + 1 = 2; a seventh item makes it 3. An empty list still gives
  // one line, and a count of 0 is taken as 1 so the division holds.
  const uint8_t other = static_cast<uint8_t>((last_ < 0 ? 0 : last_) / n + 1);
  columns_ = countGivesColumns != 0 ? n : other;
  rows_ = countGivesColumns != 0 ? other : n;
  rect.right = I16(rect.left + cellWidth_ * columns_ + 1);
  rect.bottom = I16(rect.top + cellHeight_ * rows_ + 1);
  Resize(rect);
}

QVFloatToolbar::~QVFloatToolbar() {
  // A palette deleted from elsewhere unhooks itself from its holder, which would otherwise delete
  // it a second time.
  if (holder_ != nullptr) {
    holder_->toolbar_ = nullptr;
    holder_->shown_ = 0;
  }
}

// Cells run row by row inside the one-pixel frame. With 3 columns, index 4 lands in row 1, column
// 1.
PegRect QVFloatToolbar::CellRect(int32_t index) const {
  const int32_t row = index / columns_;
  const int32_t column = index % columns_;
  const int32_t left = outer.left + 1 + column * cellWidth_;
  const int32_t top = outer.top + 1 + row * cellHeight_;
  return PegRect::Make(left, top, left + cellWidth_ - 1, top + cellHeight_ - 1);
}

int32_t QVFloatToolbar::CellAtPoint(int16_t x, int16_t y) const {
  for (int32_t i = 0; i <= last_; ++i) {
    // Only cells that hold an item are tried, so a tap on the unused end of the last row gives -1,
    // like a tap outside.
    if (CellRect(i).ContainsXY(x, y)) return i;
  }
  return -1;
}

void QVFloatToolbar::SelectItemById(uint16_t id) {
  const int32_t index = QVItemIndexOfId(items_, id);
  if (index >= 0) selected_ = index;
}

int32_t QVFloatToolbar::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerDown: {
      const PegPoint p = PegUnpackPoint(message.Point());
      const int32_t cell = CellAtPoint(p.x, p.y);
      if (cell >= 0) selected_ = cell;
      return 0;
    }
    case kMsgPointerUp: {
      const PegPoint p = PegUnpackPoint(message.Point());
      const int32_t cell = CellAtPoint(p.x, p.y);
      // The pen must lift on the selected cell; sliding off to another one before lifting reports
      // nothing.
      if (cell < 0 || cell != selected_ || owner_ == nullptr) return 0;
      // The entry after the last item may carry an id of its own. If it is not 0, every cell
      // signals with that id and the owner tells the cells apart by iData; if it is 0, each cell
      // signals with its own id.
      const uint16_t own = items_[last_ + 1].id;
      const uint16_t signal = own != 0 ? own : items_[cell].id;
      if (PegMessageQueue* queue = PegGetMessageQueue()) {
        PegMessage picked(PegSignalType(signal, kSignalClicked), owner_, this);
        picked.iData = items_[cell].id;
        queue->Push(picked);
      }
      return 0;
    }
    default:
      return PegWindow::HandleMessage(message);
  }
}

void QVFloatToolbar::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  PegColor frame;
  frame.fore = 0x0000;
  frame.back = 0xFFFF;
  frame.flags = kColorFill;
  screen->Rectangle(this, outer, frame, 1);
  for (int32_t i = 0; i <= last_; ++i) {
    const PegRect cell = CellRect(i);
    PegColor outline = frame;
    outline.flags = 0;
    screen->Rectangle(this, cell, outline, i == selected_ ? 2 : 1);
    if (const PegBitmap* picture = items_[i].bitmap) {
      screen->Bitmap(this,
                     PegPoint{I16(cell.left + (cell.Width() - picture->width) / 2),
                              I16(cell.top + (cell.Height() - picture->height) / 2)},
                     picture, false, 0);
    }
  }
  screen->EndDraw();
}

PQVFloatToolbar::~PQVFloatToolbar() {
  // The order matters: hiding still needs toolbar_, clearing holder_ keeps the palette's
  // destructor from writing back into this object, and queued messages for the palette must go
  // before its memory does.
  SetShown(false);
  if (toolbar_ != nullptr) {
    toolbar_->holder_ = nullptr;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(toolbar_);
    delete toolbar_;
  }
}

// The holder owns the palette from here on and deletes it in its destructor. Null is accepted and
// makes SetShown do nothing.
void PQVFloatToolbar::Set(QVFloatToolbar* toolbar) {
  toolbar_ = toolbar;
  if (toolbar_ != nullptr) toolbar_->holder_ = this;
  shown_ = 0;
}

void PQVFloatToolbar::SetShown(bool on) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (toolbar_ == nullptr || manager == nullptr || (shown_ != 0) == on) return;
  if (!on) {
    if (toolbar_->parent != nullptr) toolbar_->parent->RemoveChild(toolbar_, true);
    shown_ = 0;
    return;
  }
  // Nothing is shown over a modal window; shown_ stays 0, so a later call can try again.
  if (manager->ModalDepth() != 0) return;
  PegThing* focus = manager->GetFocus();
  manager->AddChild(toolbar_, true);
  // The focus noted before AddChild is put back, so that opening the palette does not take it from
  // the window in use.
  if (focus != nullptr && focus != toolbar_) manager->SetFocus(focus);
  shown_ = 1;
}
