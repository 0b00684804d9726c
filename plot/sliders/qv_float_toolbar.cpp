// The floating tool bar: its grid under the grip title bar, drawing, the
// selection, the pen (picking a cell, dragging the palette), keeping it on
// screen, the signal to the owner, and its holder.
#include "plot/sliders/qv_float_toolbar.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/windows/title_bar.h"

namespace {

// Four grip characters.
constexpr const char* kGripText = "\xEE\xAD\xEE\xAD\xEE\xAD\xEE\xAD";
// The palette's own pointer mode for a drag of the whole window.
constexpr uint16_t kMoveWholeWindow = 128;
// The lowest pixels of the parent kept free of the palette.
constexpr int kFreeBottom = 32;
// The most buttons whose index the selection can hold.
constexpr int32_t kMostButtons = 127;

const PegColor kBlackOnWhite{0x0000, 0xFFFF, kColorFill};

}  // namespace

// Works out the grid from the button table, then grows rect from one cell to the whole palette. A
// rect 20 across and 20 down, as differences of its edges, gives cellWidth_ 20 and cellHeight_ 21;
// with three columns and three rows the palette's right edge is left + 61.
QVFloatToolbar::QVFloatToolbar(PegRect& rect, PegThing* owner, const QVDropDownItem* items, uint8_t count,
                               uint8_t countGivesColumns, uint16_t styleValue)
    : PegWindow(rect, styleValue), items_(items), owner_(owner) {
  // The cell is the given rectangle with its top one pixel higher.
  cellWidth_ = I16(rect.right - rect.left);
  cellHeight_ = I16(rect.bottom - rect.top + 1);
  status = static_cast<uint16_t>((status | 0x5030) & ~kStatusAcceptsFocus);
  // The mask keeps bit 0x0100 of the caller's style, which Latched() tests later.
  SetStyle(static_cast<uint16_t>((styleValue & 0xFFE2) | 2));
  title_ = new PegTitle(kGripText, static_cast<uint16_t>((styleValue & kTitleCloseButton) | 0x2080));
  title_->status = kStatusPressKeepsFocus;
  AddChild(title_, false);
  titleHeight_ = I16(title_->outer.bottom - title_->outer.top + 3);
  // Without a valid last index, rows_ and columns_ stay 0 and last_ stays -1. Usable() is then
  // false, which keeps CellRect and CellAtPoint from dividing by zero.
  const int32_t last = items != nullptr ? QVItemLastIndex(items) : -1;
  // No buttons, or more than the selection can hold: an empty palette.
  if (last >= 0 && last < kMostButtons && cellWidth_ > 0 && cellHeight_ > 0) {
    last_ = last;
    const int32_t n = count == 0 ? 1 : count;
    // Rounds the number of buttons up to full lines of n. Seven buttons (last_ 6) in lines of
    // three give 6 / 3 + 1 = 3, while six buttons give 5 / 3 + 1 = 2. With last_ at most 126 the
    // result fits in the byte.
    const uint8_t other = static_cast<uint8_t>(last_ / n + 1);
    columns_ = countGivesColumns != 0 ? static_cast<uint8_t>(n) : other;
    rows_ = countGivesColumns != 0 ? other : static_cast<uint8_t>(n);
  }
  rect.bottom = I16(rect.top + cellHeight_ * rows_ + titleHeight_ + 1);
  rect.right = I16(rect.left + cellWidth_ * columns_ + 1);
  // Past the screen's right edge it moves left to end there.
  PegPresentationManager* manager = PegGetPresentationManager();
  const int screenWidth = manager != nullptr ? manager->outer.right + 1 : 320;
  if (rect.right >= screenWidth - 2) rect.Shift(I16(screenWidth - rect.right), 0);
  Resize(rect);
  title_->FitToParent();
}

QVFloatToolbar::~QVFloatToolbar() {
  // Clearing the holder's pointer keeps its DeleteToolbar from deleting this palette a second
  // time.
  if (holder_ != nullptr) {
    holder_->toolbar_ = nullptr;
    holder_->shown_ = 0;
  }
}

// Neighbouring cells share their border line, since one cell's right edge is the next one's left.
// With three columns, index 4 is row 1, column 1. The index is not checked against last_, because
// DrawChildren also asks for the empty cells after the last button.
bool QVFloatToolbar::CellRect(int32_t index, PegRect& out) const {
  if (index < 0 || !Usable()) return false;
  const int32_t row = index / columns_;
  const int32_t column = index % columns_;
  const int32_t left = outer.left + column * cellWidth_;
  const int32_t top = outer.top + titleHeight_ + row * cellHeight_;
  out = PegRect::Make(left, top, left + cellWidth_, top + cellHeight_);
  return true;
}

// The inverse of CellRect for the pen. With cells 20 wide, x = left + 18 gives across 19 and
// column 0, while left + 19 gives 20 and column 1. The result may be an empty cell past last_, so
// callers compare it with last_ before they use it.
int32_t QVFloatToolbar::CellAtPoint(int16_t x, int16_t y) const {
  if (!Usable() || x < outer.left || x > outer.right || y < outer.top || y > outer.bottom) return -1;
  const int32_t down = y - titleHeight_ - outer.top + 1;
  const int32_t across = x - outer.left + 1;
  if (down < 0 || across < 0) return -1;
  const int32_t row = down / cellHeight_, column = across / cellWidth_;
  // The frame reaches beyond the grid on the right and at the bottom, so a point inside outer can
  // still yield a row or column too many.
  if (row >= rows_ || column >= columns_) return -1;
  return columns_ * row + column;
}

void QVFloatToolbar::DrawCell(const PegRect& cell, const PegBitmap* bitmap, bool highlighted) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  const PegRect savedClip = clip;
  // Narrows the window's clip to the cell for this drawing only; the saved clip has to be put back
  // at the end, or later drawing would stay confined to this cell.
  clip = PegRect::Make(std::max(cell.left, clip.left), std::max(cell.top, clip.top), std::min(cell.right, clip.right),
                       std::min(cell.bottom, clip.bottom));
  screen->Invalidate(clip);
  screen->BeginDraw(this);
  screen->Rectangle(this, cell, kBlackOnWhite, 1);
  if (bitmap != nullptr) {
    // Centres the bitmap: a 16 pixel wide one in a cell from 20 to 40 starts at 20 + (20 - 16) / 2
    // + 1 = 23.
    const PegPoint at{I16(cell.left + (cell.right - cell.left - bitmap->width) / 2 + 1),
                      I16(cell.top + (cell.bottom - cell.top - bitmap->height) / 2 + 1)};
    screen->Bitmap(this, at, bitmap, false, kRopCopy);
  }
  if (highlighted) {
    const PegRect inner = PegRect::Make(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1);
    screen->Rectangle(this, inner, PegColor{0x0000, 0xFFFF, 0}, 1);
  }
  screen->EndDraw();
  clip = savedClip;
}

void QVFloatToolbar::DrawCellAt(int32_t index, bool highlighted) {
  PegRect cell;
  // CellRect refuses negative indexes, so callers may pass a selected_ of -1 and nothing is drawn.
  // Both tests must come before items_ is indexed.
  if (index > last_ || !CellRect(index, cell)) return;
  DrawCell(cell, items_[index].bitmap, highlighted);
}

void QVFloatToolbar::DrawFrame(bool fill) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  if (fill) {
    screen->Rectangle(this, outer, kBlackOnWhite, 1);
    const PegRect inner = PegRect::Make(outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1);
    screen->Rectangle(this, inner, PegColor{0x8410, 0xFFFF, 0}, 1);
  }
  if (!Usable()) return;
  const PegColor black{0x0000, 0x0000, 0};
  const int top = outer.top + titleHeight_;
  // Both loops include the end value, as n cells need n + 1 lines.
  for (int r = 0; r <= rows_; ++r)
    screen->Line(this, outer.left, I16(top + r * cellHeight_), outer.right, I16(top + r * cellHeight_), black);
  for (int c = 0; c <= columns_; ++c)
    screen->Line(this, I16(outer.left + c * cellWidth_), I16(top), I16(outer.left + c * cellWidth_), outer.bottom,
                 black);
}

void QVFloatToolbar::DrawChildren() {
  if (title_ != nullptr) title_->Draw();
  // The grid can hold more cells than buttons: seven buttons in three by three leave cells 7 and 8
  // empty.
  const int32_t cells = rows_ * columns_;
  for (int32_t i = 0; i < cells; ++i) {
    PegRect cell;
    if (!CellRect(i, cell)) continue;
    // Past the last button: an empty white cell.
    DrawCell(cell, i <= last_ ? items_[i].bitmap : nullptr, false);
  }
  // Comes after the loop, which paints each cell without a highlight.
  if (Latched()) DrawCellAt(selected_, true);
}

void QVFloatToolbar::Draw() {
  if (!IsVisible()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  DrawFrame(true);
  DrawChildren();
  screen->EndDraw();
}

// Does nothing on a hidden palette or for the index already selected, so a caller that needs that
// cell highlighted again must draw it itself, as the pointer-down case does.
void QVFloatToolbar::SetSelected(int16_t index, bool redraw) {
  if (!IsVisible() || index == selected_) return;
  if (index > last_ || index < 0) {
    selected_ = -1;
    return;
  }
  if (redraw) {
    if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(this);
    DrawCellAt(selected_, false);
    DrawCellAt(index, true);
    if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  }
  selected_ = index;
}

// Unlike SetSelected this also works while the palette is hidden, so a selection can be prepared
// before it is shown.
void QVFloatToolbar::SelectById(uint16_t id) {
  if (items_ == nullptr) return;
  const int32_t index = QVItemIndexOfId(items_, id);
  if (index < 0 || index > last_) return;
  // The old highlight has to go while selected_ still names the old cell.
  if (Latched() && IsVisible()) DrawCellAt(selected_, false);
  selected_ = static_cast<int16_t>(index);
  if (Latched() && IsVisible()) DrawCellAt(selected_, true);
}

PegMessage* QVFloatToolbar::SendSignal(uint8_t signal) {
  if (selected_ < 0 || selected_ > last_ || owner_ == nullptr) return nullptr;
  // The table entry after the last button holds the palette's own id. If that is 40 and button 7
  // is picked, the signal is built from 40 and iData is 7; if it is 0, the signal is built from 7
  // as well.
  const uint16_t own = items_[last_ + 1].id;
  const uint16_t id = own != 0 ? own : items_[selected_].id;
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return nullptr;
  PegMessage picked(PegSignalType(id, signal), owner_, this);
  picked.iData = items_[selected_].id;
  return queue->Push(picked);
}

// May be called with no press in progress; the pointer is released only if a press on a cell
// captured it.
void QVFloatToolbar::EndTracking() {
  if (tracking_ != 0) ReleasePointer();
  tracking_ = 0;
}

void QVFloatToolbar::KeepOnScreen(PegRect& r) const {
  if (parent == nullptr) return;
  // With a client area ending at 239 the limit is 207, so a palette whose bottom is at 220 moves
  // up by 13. Its size never changes.
  const PegRect& area = parent->client;
  const int bottom = area.bottom - kFreeBottom;
  // Right and bottom first, then left and top, which win.
  if (r.right > area.right) r.Shift(I16(area.right - r.right), 0);
  if (r.bottom > bottom) r.Shift(0, I16(bottom - r.bottom));
  if (r.left < area.left) r.Shift(I16(area.left - r.left), 0);
  if (r.top < area.top) r.Shift(0, I16(area.top - r.top));
}

int32_t QVFloatToolbar::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerDown: {
      if (!Usable()) return 0;
      const PegPoint p = PegUnpackPoint(message.Point());
      const int32_t cell = CellAtPoint(p.x, p.y);
      if (cell >= 0 && cell <= last_) {
        // Outside latched mode the selected cell carries no highlight between presses, and
        // SetSelected ignores an unchanged index, so a second press on the same cell is drawn
        // here.
        if (!Latched() && cell == selected_) DrawCellAt(cell, true);
        SetSelected(static_cast<int16_t>(cell), true);
        CapturePointer();
        tracking_ = 1;
        return 0;
      }
      // Off the cells: the palette is dragged.
      PegMessage move(kMsgStartMoveResize, this);
      // The press is turned into a move request that the base class handles at once, without
      // passing through the queue.
      move.iData = kMoveWholeWindow;
      move.SetPoint(message.Point());
      return PegWindow::HandleMessage(move);
    }
    case kMsgPointerMove: {
      // With no cell press in progress, moves go to the base class, which carries out the drag of
      // the window.
      if (tracking_ == 0) return Usable() ? PegWindow::HandleMessage(message) : 0;
      const PegPoint p = PegUnpackPoint(message.Point());
      const int32_t cell = CellAtPoint(p.x, p.y);
      // Sliding off the buttons keeps the last one selected, so lifting the pen there still
      // reports it.
      if (cell >= 0 && cell <= last_) SetSelected(static_cast<int16_t>(cell), true);
      return 0;
    }
    case kMsgPointerUp:
      if (tracking_ == 0) return Usable() ? PegWindow::HandleMessage(message) : 0;
      // Takes away the highlight of the press; in latched mode it stays.
      if (!Latched()) DrawCellAt(selected_, false);
      EndTracking();
      SendSignal(kSignalClicked);
      return 0;
    case kMsgHide:
    case kMsgLoseFocus:
      // Ends the press without a signal, so the owner hears nothing of a pick cut short by hiding
      // or loss of focus.
      EndTracking();
      return PegWindow::HandleMessage(message);
    case kMsgResize: {
      PegMessage kept = message;
      PegRect r = message.Rect();
      KeepOnScreen(r);
      kept.SetRect(r);
      const int32_t result = PegWindow::HandleMessage(kept);
      if (title_ != nullptr) title_->FitToParent();
      return result;
    }
    case kMsgShow:
    case kMsgParentResized: {
      // A show message must go through the base class before the position is corrected; a parent's
      // resize is answered by the correction alone.
      const int32_t result = message.type == kMsgShow ? PegWindow::HandleMessage(message) : 0;
      PegRect r = outer;
      KeepOnScreen(r);
      if (r.left != outer.left || r.top != outer.top) Resize(r);
      if (title_ != nullptr) title_->FitToParent();
      return result;
    }
    case kMsgClose:
      // The holder keeps its pointer and only its shown flag is cleared, so SetShown(true) can add
      // the closed palette again.
      if (holder_ != nullptr) holder_->shown_ = 0;
      if (parent != nullptr) parent->RemoveChild(this, true);
      if (owner_ != nullptr)
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgFloatToolbarClosed, owner_, this));
      return 0;
    case kMsgPointerLeave:
      return 0;
    default:
      return PegWindow::HandleMessage(message);
  }
}

PQVFloatToolbar::~PQVFloatToolbar() { DeleteToolbar(); }

// The order matters: the palette leaves the screen, loses its link to the holder so that its
// destructor leaves the holder alone, and has its pending messages purged before its memory is
// freed.
void PQVFloatToolbar::DeleteToolbar() {
  SetShown(false);
  if (toolbar_ != nullptr) {
    toolbar_->holder_ = nullptr;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(toolbar_);
    delete toolbar_;
    toolbar_ = nullptr;
  }
}

void PQVFloatToolbar::Attach(QVFloatToolbar* toolbar) {
  // Attaching the palette already held must skip the deletion, or the pointer stored next would be
  // to freed memory.
  if (toolbar != toolbar_) DeleteToolbar();
  toolbar_ = toolbar;
  if (toolbar_ != nullptr) toolbar_->holder_ = this;
  shown_ = 0;
}

void PQVFloatToolbar::SetShown(bool on) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (toolbar_ == nullptr || manager == nullptr || (shown_ != 0) == on) return;
  if (!on) {
    // The parent is null if the palette has already been taken off the screen by other means.
    if (toolbar_->parent != nullptr) toolbar_->parent->RemoveChild(toolbar_, true);
    shown_ = 0;
    return;
  }
  // A refused request leaves shown_ at 0 and is not remembered, so the caller has to ask again
  // once the modal window has ended.
  if (manager->ModalDepth() != 0) return;
  // Read before AddChild, which may move the focus to the palette.
  PegThing* focus = manager->GetFocus();
  manager->AddChild(toolbar_, true);
  // Shown before the focus goes back: an owner that shows its tool bar
  // whenever it gains the focus must find it shown, or it would add it
  // again without end.
  shown_ = 1;
  if (focus != nullptr && focus != toolbar_) manager->SetFocus(focus);
}
