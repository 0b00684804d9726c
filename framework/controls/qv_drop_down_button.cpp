/*
 * Draws and drives a button of two parts, a face that repeats the shown item's command and an
 * arrow that opens a pop-up grid of the items. The button captures the pointer and passes its
 * events to the part under it, or to the open grid. Parts and grid answer with click signals,
 * which the button turns into a choice and a signal to its parent. The grid hangs under the
 * presentation manager, yet the button deletes it on focus loss, hiding or destruction. Item lists
 * are kept by pointer; the first entry without a bitmap ends them.
 */
#include "framework/controls/qv_drop_down_button.h"

#include <algorithm>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/artwork/widget_artwork.h"

namespace {


constexpr uint16_t kMsgDropDownTouch = 3855;

// Draws a one-bit icon at (x, y): normal with a light shadow 2 pixels below
// in 0xE71C and then in 0x5ACB, highlighted once in black.
void DrawIcon(PegThing* thing, PegBitmap* icon, int x, int y, bool highlighted) {
  // The colour is written into the bitmap itself and stays there, and the face and the grid share
  // an item's bitmap, so each draw sets it anew. The shadow goes first, so that the darker copy
  // lies over it.
  if (icon == nullptr) return;
  if (!highlighted) {
    icon->transparent = 0xE71C;
    thing->Bitmap(PegPoint{I16(x), I16(y + 2)}, icon, false, kRopCopy);
    icon->transparent = 0x5ACB;
  } else {
    icon->transparent = 0x0000;
  }
  thing->Bitmap(PegPoint{I16(x), I16(y)}, icon, false, kRopCopy);
}

}  // namespace

// ---- rollover parts ---------------------------------------------------------------------------

QVRolloverButton::QVRolloverButton(const PegRect& rect, PegBitmap* bitmap, uint16_t part_id)
    : PegBitmapButton(rect, bitmap, part_id, 0x4001, kTypeRolloverButton, false) {
  status &= static_cast<uint16_t>(~(kStatusAcceptsFocus | kStatusSelectable));
}

void QVRolloverButton::SetSeparator(bool on) {
  rollover_flags_ = static_cast<uint8_t>(on ? rollover_flags_ | 2 : rollover_flags_ & ~2);
}

void QVRolloverButton::SetHighlighted(bool on) {
  // A latched part stays lit whatever is asked: when the pointer leaves it, effective is still
  // true, equal to was, and nothing is redrawn. The old look is read before style changes.
  const bool effective = on || IsRolloverLatched();
  const bool was = IsHighlightedLook();
  if (effective) {
    style |= kButtonPressed;
  } else {
    style &= static_cast<uint16_t>(~kButtonPressed);
  }
  if (was == effective || !IsVisible()) return;
  Invalidate();
  Draw();
}

void QVRolloverButton::SetRolloverLatched(bool on) {
  // The flag changes before SetHighlighted reads it; the other way round, releasing the latch
  // would leave the part lit.
  rollover_flags_ = static_cast<uint8_t>(on ? rollover_flags_ | 1 : rollover_flags_ & ~1);
  SetHighlighted(on);
}

int32_t QVRolloverButton::HandleMessage(const PegMessage& message) {
  if (IsVisible()) {
    switch (message.type) {
      case kMsgPointerMove:
      case kMsgPointerDown:
      case kMsgPointerEnter:
        SetHighlighted(true);
        return 0;
      case kMsgPointerUp:
        SetHighlighted(false);
        // No position is checked here: RoutePointer hands the release only to the part it finds
        // under the pointer, so one that was slid off gets no click.
        CheckSendSignal(kSignalClicked);
        return 0;
      case kMsgPointerLeave:
        SetHighlighted(false);
        return 0;
      default:
        break;
    }
  }
  return PegButton::HandleMessage(message);
}

void QVRolloverButton::DrawPart(const PegBitmap* background, int16_t lift) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  const PegRect saved = clip;
  clip = saved & client;
  Bitmap(PegPoint{client.left, client.top}, background, false, kRopCopy);
  if (bitmap_ != nullptr) {
    const int x = client.left + (client.Width() - bitmap_->width) / 2;
    const int y = client.top + (client.Height() - bitmap_->height) / 2 - lift;
    DrawIcon(this, bitmap_, x, y, IsHighlightedLook());
  }
  clip = saved;
  screen->EndDraw();
}

void QVRolloverIconButton::Draw() { DrawPart(DropDownBackground(DropDownPart::kIcon, IsHighlightedLook()), 1); }

void QVRolloverArrowButton::Draw() { DrawPart(DropDownBackground(DropDownPart::kArrow, IsHighlightedLook()), 0); }

// ---- drop-down button -------------------------------------------------------------------------

QVDropDownButton::QVDropDownButton(PegRect& rect, const QVDropDownItem* items, uint8_t columns, int32_t,
                                   uint8_t orientation, uint16_t button_style)
    : PegBitmapButton(rect, items != nullptr ? items[0].bitmap : nullptr, items != nullptr ? items[0].id : 0,
                      button_style, kTypeDropDownButton, false),
      items_(items),
      columns_(std::max<uint8_t>(columns, 1)),
      orientation_(orientation) {
  // Only the left and top of the caller's rectangle count, and it is resized too. With left 100,
  // right becomes 163; the face spans 100 to 139 and the arrow 139 to 163.
  rect.right = I16(rect.left + 63);
  rect.bottom = I16(rect.top + 36);
  outer = client = clip = rect;
  status |= kStatusPopup | kStatusAcceptsFocus;
  icon_ = new QVRolloverIconButton(PegRect::Make(rect.left, rect.top, rect.right - 24, rect.bottom),
                                   items != nullptr ? items[0].bitmap : nullptr, kDropDownIconId);
  icon_->SetSeparator(false);
  arrow_ = new QVRolloverArrowButton(PegRect::Make(rect.right - 24, rect.top, rect.right, rect.bottom),
                                     DropDownArrowImage(), kDropDownArrowId);
  icon_->signal_mask = arrow_->signal_mask = 1 << kSignalClicked;
  AddChild(icon_, false);
  AddChild(arrow_, false);
}

QVDropDownButton::~QVDropDownButton() {
  // The manager is the grid's parent, so deleting this button's children would not reach the grid.
  // The pointer is cleared before the delete because the grid's destructor calls back through
  // ForgetGrid.
  if (grid_ != nullptr) {
    if (PegPresentationManager* manager = PegGetPresentationManager(); manager != nullptr && grid_->parent == manager) {
      manager->RemoveChild(grid_, false);
    }
    QVButtonGrid* grid = grid_;
    grid_ = nullptr;
    delete grid;
  }
  KillTimer1();
}

int32_t QVItemLastIndex(const QVDropDownItem* items) {
  if (items == nullptr || items[0].bitmap == nullptr) return -1;
  // Counts up to the entry without a bitmap: three pictures give 2, an empty list gives -1. The
  // cap at 255 keeps the index within a uint8_t.
  int n = 0;
  while (n < 256 && items[n].bitmap != nullptr) ++n;
  return std::min(n - 1, 255);
}

int32_t QVItemIndexOfId(const QVDropDownItem* items, uint16_t command_id) {
  if (items == nullptr) return -1;
  for (int i = 0; i < 256 && items[i].bitmap != nullptr; ++i) {
    if (items[i].id == command_id) return i;
  }
  return -1;
}

int32_t QVDropDownButton::LastIndex() const { return QVItemLastIndex(items_); }

int32_t QVDropDownButton::IndexOfId(uint16_t command_id) const { return QVItemIndexOfId(items_, command_id); }

uint16_t QVDropDownButton::CurrentId() const { return current_ <= LastIndex() ? items_[current_].id : 0; }

void QVDropDownButton::SelectItem(int32_t index) {
  // An index off the list changes nothing, so callers can pass a negative one for no cell. No
  // signal goes out from here; a caller that needs one sends it afterwards.
  if (index < 0 || index > LastIndex()) return;
  current_ = static_cast<uint8_t>(index);
  icon_->SetBitmap(items_[index].bitmap);
  if (IsVisible()) {
    Invalidate();
    Draw();
  }
}

void QVDropDownButton::SelectItemById(uint16_t command_id, bool latch) {
  if (latch) icon_->SetRolloverLatched(false);
  const int32_t index = IndexOfId(command_id);
  if (index < 0) return;
  SelectItem(index);
  if (latch) icon_->SetRolloverLatched(true);
}

void QVDropDownButton::SetShownItemLatched(bool on) {
  if (icon_ != nullptr) icon_->SetRolloverLatched(on);
}

bool QVDropDownButton::SetItems(const QVDropDownItem* items, uint8_t columns, uint8_t orientation) {
  // The shown id is read before the list is replaced, so the same command stays shown at its new
  // place. If it is gone, the first item is chosen and the answer is true.
  const uint16_t old_id = CurrentId();
  items_ = items;
  columns_ = std::max<uint8_t>(columns, 1);
  orientation_ = orientation;
  pointer_child_ = nullptr;
  const int32_t index = IndexOfId(old_id);
  SelectItem(index >= 0 ? index : 0);
  return index < 0;
}

bool QVDropDownButton::SetHidden(bool hidden, bool redraw_parent) {
  const bool previous = hidden_ != 0;
  // hidden_ must change first, because the kMsgShow handler drops the message while it is set.
  // When hiding, kStatusVisible is cleared only after kMsgHide, so CloseGrid still finds the
  // button visible and invalidates its area.
  hidden_ = hidden ? 1 : 0;
  if (parent != nullptr && IsVisible() == hidden) {
    if (hidden) {
      HandleMessage(PegMessage(kMsgHide, this));
      status &= static_cast<uint16_t>(~kStatusVisible);
    } else {
      status |= kStatusVisible;
      HandleMessage(PegMessage(kMsgShow, this));
    }
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
    if (redraw_parent) parent->Draw();
  }
  return previous;
}

PegMessage* QVDropDownButton::SendSignal(uint8_t signal) {
  if (parent == nullptr) return nullptr;
  const int32_t last = LastIndex();
  // The entry that ends the list may carry a group id. If it is 500 and item 101 is shown, the
  // signal is built from 500 with 101 in iData; if it is 0, from 101 itself. In an empty list this
  // is entry 0.
  const uint16_t group = items_ != nullptr ? items_[last + 1].id : 0;
  PegMessage message(PegSignalType(group != 0 ? group : CurrentId(), signal), parent, this);
  message.iData = CurrentId();
  PegMessageQueue* queue = PegGetMessageQueue();
  return queue != nullptr ? queue->Push(message) : nullptr;
}

void QVDropDownButton::KillTimer1() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, 1);
}

void QVDropDownButton::ForgetPointerChild() { pointer_child_ = nullptr; }

void QVDropDownButton::RestoreFocus() {
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->RestoreSavedFocus();
  // The focus loss closes the grid; when the button did not hold the focus
  // (nothing was saved for it) the grid is closed here.
  CloseGrid();
}

void QVDropDownButton::OpenGrid() {
  if (grid_ != nullptr) return;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  // The part under the pointer is told to leave and forgotten, so it does not stay lit and the
  // next routed event sends kMsgPointerEnter to the grid.
  if (pointer_child_ != nullptr) pointer_child_->HandleMessage(PegMessage(kMsgPointerLeave, pointer_child_));
  pointer_child_ = nullptr;
  grid_ = new QVButtonGrid(this, PegRect::Make(0, 0, 45, 39), kDropDownGridId, 0);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->AddChild(grid_, true);
  grid_->SetHighlight(current_);
  arrow_->SetHighlighted(true);
  KillTimer1();
  if (screen != nullptr) screen->EndDraw();
}

void QVDropDownButton::CloseGrid() {
  if (grid_ == nullptr) return;
  PegScreen* screen = PegGetScreen();
  const bool shown = IsVisible() && screen != nullptr;
  if (shown) {
    screen->BeginDraw(this);
    screen->Invalidate(client);
  }
  // grid_ is cleared before the grid is taken down, so a call that comes back here meanwhile
  // returns at once instead of deleting it a second time.
  QVButtonGrid* grid = grid_;
  grid_ = nullptr;
  if (PegPresentationManager* manager = PegGetPresentationManager(); manager != nullptr && grid->parent == manager) {
    manager->RemoveChild(grid, true);
  }
  delete grid;
  arrow_->SetHighlighted(false);
  pointer_child_ = nullptr;
  if (shown) screen->EndDraw();
}

void QVDropDownButton::RoutePointer(const PegMessage& message) {
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  const uint32_t point = message.Point();
  PegThing* target = nullptr;
  // An open grid takes the events wherever they fall. Otherwise the arrow is tested first, and
  // with a wider area while lit, so a small drift over the border does not switch parts.
  if (grid_ != nullptr) {
    target = grid_;
  } else {
    PegRect arrow_area = arrow_->outer;
    if (arrow_->IsHighlightedLook()) arrow_area.Expand(4);
    if (arrow_area.ContainsPoint(point)) {
      target = arrow_;
    } else if (icon_->outer.ContainsPoint(point)) {
      target = icon_;
    }
  }
  if (target != pointer_child_) {
    if (pointer_child_ != nullptr) pointer_child_->HandleMessage(PegMessage(kMsgPointerLeave, pointer_child_));
    if (target != nullptr) target->HandleMessage(PegMessage(kMsgPointerEnter, target));
    pointer_child_ = target;
  }
  if (target != nullptr) {
    PegMessage copy = message;
    copy.target = target;
    target->HandleMessage(copy);
  }
  if (screen != nullptr) screen->EndDraw();
}

int32_t QVDropDownButton::HandleMessage(const PegMessage& message) {
  const bool capturing = (status & kStatusHasCapture) != 0;
  switch (message.type) {
    case kMsgHide:
      // The grid is not a child of the button, so hiding the button alone would leave it on the
      // screen.
      CloseGrid();
      KillTimer1();
      return PegThing::HandleMessage(message);
    case kMsgShow:
      if (hidden_ & 1) return 0;
      return PegButton::HandleMessage(message);
    case kMsgPointerMove:
      if (capturing) RoutePointer(message);
      return 0;
    case kMsgPointerDown:
      if (grid_ != nullptr) {
        RestoreFocus();
      } else if (IsVisible()) {
        CapturePointer();
        RoutePointer(message);
      }
      return 0;
    case kMsgPointerUp:
      if (capturing) {
        KillTimer1();
        RoutePointer(message);
        // Released off its arrow and face with no grid open: nothing was
        // chosen, and the focus the press took goes back to the field it
        // came from (the button would keep the keys and drop them).
        const bool missed = grid_ == nullptr && pointer_child_ == nullptr;
        ReleasePointer();
        pointer_child_ = nullptr;
        if (missed) RestoreFocus();
      }
      return 0;
    case kMsgLoseFocus:
      CloseGrid();
      return PegButton::HandleMessage(message);
    case kMsgPointerLeave:
      KillTimer1();
      if (pointer_child_ != nullptr) pointer_child_->HandleMessage(message);
      pointer_child_ = nullptr;
      return 0;
    case kMsgTimer:
      OpenGrid();
      return 0;
    case kMsgKey:
      if (grid_ == nullptr) return 0;
      // Key 13 takes the highlighted cell and key 27 closes without choosing. The highlight must
      // be read before RestoreFocus, which deletes the grid. With no cell highlighted the shown
      // item stays, and the signal is still sent for it.
      if (message.iData == 13) {
        SelectItem(grid_->Highlight() == QVButtonGrid::kNone ? -1 : grid_->Highlight());
        SendSignal(kSignalClicked);
        RestoreFocus();
      } else if (message.iData == 27) {
        RestoreFocus();
      } else {
        grid_->HandleMessage(message);
      }
      return 0;
    case kMsgDropDownTouch:
      if (PegScreen* screen = PegGetScreen()) {
        screen->Invalidate(client);
        screen->BeginDraw(this);
        screen->PutPixel(this, icon_->client.right, I16(icon_->client.top + 1), 0xFFFF);
        screen->EndDraw();
      }
      return PegButton::HandleMessage(message);
    default:
      break;
  }
  if (message.type == PegSignalType(kDropDownArrowId, kSignalClicked)) {
    if (grid_ == nullptr) {
      OpenGrid();
    } else {
      RestoreFocus();
    }
    return 0;
  }
  if (message.type == PegSignalType(kDropDownGridId, kSignalClicked)) {
    // The cast makes values from 0x8000 up negative. For those the grid closes, the shown item
    // stays and the parent hears nothing.
    const auto index = static_cast<int16_t>(message.iData);
    SelectItem(index);
    RestoreFocus();
    if (index >= 0) SendSignal(kSignalClicked);
    return 0;
  }
  if (message.type == PegSignalType(kDropDownIconId, kSignalClicked)) {
    RestoreFocus();
    SendSignal(kSignalClicked);
    return 0;
  }
  return PegButton::HandleMessage(message);
}

// ---- button grid ------------------------------------------------------------------------------

QVButtonGrid::QVButtonGrid(QVDropDownButton* owner, const PegRect& cell, uint16_t grid_id, uint16_t grid_style)
    : PegThing(owner->outer, grid_id, grid_style), owner_(owner), cell_(cell) {
  type_code = kTypeButtonGrid;
  status |= 0x8038 | 0x6000;
  status &= static_cast<uint16_t>(~kStatusAcceptsFocus);
  // Value 1 of flags_ keeps the orientation; value 2 is set while a press is held in the grid.
  flags_ = static_cast<uint8_t>(owner->Orientation() & 1);
  last_ = static_cast<uint8_t>(std::max(0, owner->LastIndex()));
  const int n = std::max<int>(owner->Columns(), 1);
  // Columns() is the number of cells across when value 1 is set, else the number down. With 8
  // items and n = 4 that gives 4 columns by 2 rows, or 2 columns by 4 rows. Either way the cells
  // are filled row by row.
  if (flags_ & 1) {
    columns_ = static_cast<uint8_t>(n);
    rows_ = static_cast<uint8_t>(last_ / n + 1);
  } else {
    columns_ = static_cast<uint8_t>(last_ / n + 1);
    rows_ = static_cast<uint8_t>(n);
  }
  const int cw = cell_.right - cell_.left;
  const int ch = cell_.bottom - cell_.top;
  int32_t lcd_width = 320, lcd_height = 528;
  PegGetLcdSize(lcd_width, lcd_height);
  // A grid that would run off the bottom of the LCD (landscape) takes more
  // columns and fewer rows, so every entry shows.
  const int top = owner->outer.bottom - 1;
  // Take 8 items in 2 columns by 4 rows, top 149, on a 528 by 320 LCD: 149 + 156 + 16 = 321 is too
  // low, so the grid becomes 3 by 3 and needs 282. Widening stops at one row or at the LCD's
  // width.
  while (rows_ > 1 && top + rows_ * ch + 16 > lcd_height && (columns_ + 1) * cw + 10 <= lcd_width) {
    ++columns_;
    rows_ = static_cast<uint8_t>(last_ / columns_ + 1);
  }
  PegRect r = PegRect::Make(owner->outer.left, top, owner->outer.left + columns_ * cw + 10 - 1, top + rows_ * ch + 16 - 1);
  if (r.right > lcd_width - 1) r.Shift(I16(lcd_width - 1 - r.right), 0);
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    const int edge = manager->clip.right;
    if (r.right >= edge - 2) r.Shift(I16(edge - r.right), 0);
  }
  outer = clip = r;
  // Edges are inclusive: 3 columns give r.right = r.left + 144, and the client from +4 to +138 is
  // 135 pixels, just three cells of 45. The frame takes the rest.
  client = PegRect::Make(r.left + 4, r.top + 7, r.right - 6, r.bottom - 9);
}

QVButtonGrid::~QVButtonGrid() {
  if (owner_ != nullptr) owner_->ForgetGrid(this);
}

int32_t QVButtonGrid::HitTest(uint32_t point) const {
  if (!client.ContainsPoint(point)) return -1;
  const PegPoint p = PegUnpackPoint(point);
  const int cw = cell_.right - cell_.left;
  const int ch = cell_.bottom - cell_.top;
  if (cw <= 0 || ch <= 0) return -1;
  // The added 1 moves the border by a pixel: with 45-pixel cells, offset 43 is column 0 and offset
  // 44 already column 1. The result may be a blank cell past last_, which SetHighlight turns into
  // kNone.
  const int row = (p.y - client.top + 1) / ch;
  const int column = (p.x - client.left + 1) / cw;
  if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return -1;
  return columns_ * row + column;
}

PegRect QVButtonGrid::CellRect(uint16_t index) const {
  if (index == kNone) return PegRect{};
  const int cw = cell_.right - cell_.left;
  const int ch = cell_.bottom - cell_.top;
  const int left = client.left + (index % columns_) * cw;
  const int top = client.top + (index / columns_) * ch;
  return PegRect::Make(left, top, left + cw, top + ch);
}

void QVButtonGrid::SetHighlight(uint16_t index) {
  // Only the cell losing the highlight and the one gaining it are repainted, which is why
  // highlight_ is assigned last. While the grid is not visible the value is just stored, and
  // DrawChildren paints it later.
  const uint16_t next = index > last_ ? kNone : index;
  if (IsVisible() && next != highlight_) {
    if (PegScreen* screen = PegGetScreen()) {
      screen->BeginDraw(this);
      screen->Invalidate(client);
      const QVDropDownItem* items = owner_->Items();
      if (highlight_ != kNone) DrawCell(CellRect(highlight_), items[highlight_].bitmap, false);
      if (next != kNone) DrawCell(CellRect(next), items[next].bitmap, true);
      screen->EndDraw();
    }
  }
  highlight_ = next;
}

PegMessage* QVButtonGrid::SendSignal(uint8_t signal) {
  PegMessage message(PegSignalType(kDropDownGridId, signal), owner_, this);
  message.iData = highlight_;
  PegMessageQueue* queue = PegGetMessageQueue();
  return queue != nullptr ? queue->Push(message) : nullptr;
}

void QVDrawPopupFrame(PegThing* thing, const PegRect& rect, bool fill_body) {
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  const auto line = [&](int x1, int y1, int x2, int y2, uint16_t colour, int width = 1) {
    thing->Line(I16(x1), I16(y1), I16(x2), I16(y2), PegColor{colour, colour, 0}, I16(width));
  };
  const uint16_t shadow[4] = {0x7BCF, 0x9CD3, 0xCE79, 0xEF7D};
  for (int i = 0; i < 4; ++i) line(L + 1 + i, B - 3 + i, R, B - 3 + i, shadow[i]);
  line(R - 1, T + 1, R - 1, B - 1, 0xCE79);
  line(R, T + 2, R, B, 0xEF7D);
  // The body stops 2 pixels short of the right edge and 4 short of the bottom, leaving the shadow
  // visible. It must come before the top band, which its fill would cover.
  if (PegScreen* screen = PegGetScreen()) {
    screen->Rectangle(thing, PegRect::Make(L, T, R - 2, B - 4),
                      PegColor{0x7BEF, 0xFFFF, static_cast<uint8_t>(fill_body ? 1 : 0)}, 1);
  }
  line(L + 1, T + 1, R - 3, T + 1, 0xE71C, 3);
  line(L + 4, T + 2, R - 6, T + 2, 0xFFFF);
  line(L + 3, T + 3, R - 5, T + 3, 0xF79E);
  line(L + 1, T + 4, R - 3, T + 4, 0xEF7D);
  line(L + 1, T + 5, R - 3, T + 5, 0xF7BE);
}

void QVButtonGrid::DrawCell(const PegRect& cell, const PegBitmap* icon, bool highlighted) {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  screen->Invalidate(cell);
  const PegRect saved = clip;
  clip = saved & cell;
  const PegPoint corner{I16(cell.left + 2), I16(cell.top + 2)};
  Bitmap(corner, DropDownBackground(DropDownPart::kCell, highlighted && icon != nullptr), false, kRopCopy);
  clip.ShrinkByOne();
  if (icon != nullptr) {
    // DrawIcon writes its colour into the bitmap, hence the cast; item bitmaps must therefore not
    // lie in read-only storage.
    auto* ink = const_cast<PegBitmap*>(icon);
    DrawIcon(this, ink, corner.x + (42 - icon->width) / 2, corner.y + (36 - icon->height) / 2, highlighted);
  }
  clip = saved;
  screen->EndDraw();
}

void QVButtonGrid::DrawChildren() {
  const int cw = cell_.right - cell_.left;
  const int ch = cell_.bottom - cell_.top;
  const QVDropDownItem* items = owner_->Items();
  int k = 0;
  for (int top = client.top; top < client.bottom - 1 && ch > 0; top += ch) {
    for (int left = client.left; left < client.right - 1 && cw > 0; left += cw, ++k) {
      const PegBitmap* icon = k <= last_ && items != nullptr ? items[k].bitmap : nullptr;
      DrawCell(PegRect::Make(left, top, left + cw, top + ch), icon, false);
    }
  }
  // Drawn again at the end because neighbouring cells share their edges and have painted over this
  // one's.
  if (highlight_ != kNone && items != nullptr) DrawCell(CellRect(highlight_), items[highlight_].bitmap, true);
}

void QVButtonGrid::Draw() {
  if (!IsVisible()) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  const PegRect saved = clip;
  clip = outer;
  QVDrawPopupFrame(this, outer, true);
  DrawChildren();
  clip = saved;
  screen->EndDraw();
}

void QVButtonGrid::MoveHighlight(int drow, int dcolumn) {
  if (highlight_ == kNone) return;
  int row = highlight_ / columns_ + 1;
  int column = highlight_ % columns_ + 1;
  // Steps on past blank cells and wraps at the edges. With 8 items in 3 by 3, moving down from
  // index 5 meets index 8, which is blank, wraps to the first row and stops at index 2. guard
  // bounds the search.
  for (int guard = 0; guard < 512; ++guard) {
    row += drow;
    column += dcolumn;
    if (row < 1) row = rows_;
    if (row > rows_) row = 1;
    if (column < 1) column = columns_;
    if (column > columns_) column = 1;
    const int index = columns_ * (row - 1) + column - 1;
    if (index <= last_) {
      SetHighlight(static_cast<uint16_t>(index));
      return;
    }
  }
}

int32_t QVButtonGrid::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgHide:
    case kMsgLoseFocus:
      ReleasePointer();
      // A press cut off by hiding or focus loss must still close the grid. The owner is told
      // through the queue, not by a direct call, since closing deletes this grid while its handler
      // is running.
      if (flags_ & 2) {
        SetHighlight(kNone);
        flags_ &= static_cast<uint8_t>(~2);
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgLoseFocus, owner_, this));
      }
      return PegThing::HandleMessage(message);
    case kMsgPointerMove: {
      const int32_t hit = HitTest(message.Point());
      SetHighlight(hit < 0 ? kNone : static_cast<uint16_t>(hit));
      return 0;
    }
    case kMsgPointerDown: {
      CapturePointer();
      const int32_t hit = HitTest(message.Point());
      SetHighlight(hit < 0 ? kNone : static_cast<uint16_t>(hit));
      flags_ |= 2;
      return 0;
    }
    case kMsgPointerUp:
      ReleasePointer();
      // The signal copies highlight_ before the next line clears it. It is queued, so the owner
      // deletes the grid only after this handler has returned.
      SendSignal(kSignalClicked);
      SetHighlight(kNone);
      flags_ &= static_cast<uint8_t>(~2);
      return 0;
    case kMsgPointerLeave:
      SetHighlight(kNone);
      return 0;
    case kMsgKey:
      // Keys move the highlight only while no press is held, so they do not compete with the
      // pointer.
      if ((flags_ & 2) == 0) {
        switch (message.iData) {
          case 606: MoveHighlight(-1, 0); break;
          case 607: MoveHighlight(1, 0); break;
          case 608: MoveHighlight(0, -1); break;
          case 609: MoveHighlight(0, 1); break;
          default: break;
        }
      }
      return PegThing::HandleMessage(message);
    default:
      return PegThing::HandleMessage(message);
  }
}
