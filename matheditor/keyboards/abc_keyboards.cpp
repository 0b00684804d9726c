/*
 * Builds the text keyboards from grids of character keys whose strings come from generated tables.
 * Keys are collected in a layout and placed once their sizes are final. The alphabet cuts one long
 * string per shift level into four rows. The paged keyboards share a base class whose constructor
 * only creates the keys: each derived constructor first adjusts the side keys and then calls
 * Finish, which sets the page table and places everything. From then on, page-key clicks go
 * through HandleMessage to TurnTo.
 */
#include "matheditor/keyboards/abc_keyboards.h"

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "matheditor/keyboards/key_grid.h"
#include "matheditor/keyboards/soft_keys.h"
#include "matheditor/keyboards/text_keyboard_pictures.h"
#include "storage/objects/calc_text.h"
#include "system/system_settings.h"

namespace {

constexpr uint16_t kAbcKeyId = 3000;
constexpr int kRowHeight = 33;

// The text from the n-th character on (two-byte characters count once).
const char* FromChar(const char* text, int n) {
  // Stepping stops at the terminating zero, so a string that is too short gives an empty row
  // instead of a read past its end.
  if (text == nullptr) return nullptr;
  while (n-- > 0 && *text != 0) TextNextChar(&text);
  return text;
}

int AbcCellWidth(uint32_t portrait) { return portrait ? 28 : 30; }

}  // namespace

const AbcLayoutTable& AbcLayoutFor(uint32_t setting) {
  switch (setting) {
    case 2:
    case 3:
    case 4:
      // The table counts from 0, so setting 3 takes entry 2; a setting such as 0 or 9 falls back
      // to entry 0.
      return kAbcLayouts[setting - 1];
    default:
      return kAbcLayouts[0];
  }
}

// ---- the alphabet -----------------------------------------------------------------------------

AbcKeyboard::AbcKeyboard(const PegRect& rect, bool portrait)
    : ShiftKeyboard(rect), portrait_(portrait ? 1 : 0), key_layout_(this) {
  BuildKeys();
  key_layout_.Place(false, false);
}

void AbcKeyboard::Resize(const PegRect& rect) {
  // The offset is measured from the old outer rectangle, so it has to be taken before the base
  // class moves the keyboard.
  key_layout_.Shift(static_cast<int16_t>(rect.left - outer.left), static_cast<int16_t>(rect.top - outer.top));
  ShiftKeyboard::Resize(rect);
}

void AbcKeyboard::BuildKeys() {
  Shift = 0;
  CapsLock = 0;
  static constexpr int kCells[4] = {11, 11, 11, 9};
  const int w = AbcCellWidth(portrait_);
  const int x0 = client.left, y0 = client.top;
  for (int r = 0; r < 4; ++r) {
    const int y = y0 + kRowHeight * r;
    // The last row starts one cell in, leaving its first cell to shift; caps lock follows the nine
    // characters. 1 + 9 + 1 makes 11 cells, as wide as the rows above.
    const int x = r == 3 ? x0 + w : x0;
    rows_[r] = new QVKeyGrid(this, PegPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)},
                             static_cast<uint16_t>(kCells[r]), 1, static_cast<uint16_t>(w), kRowHeight, QVKeyGrid::kGridStyle);
    key_layout_.Add(rows_[r]);
  }
  const int y3 = y0 + 3 * kRowHeight;
  key_layout_.Add(new QVShiftKey(this, PegRect::Make(x0, y3, x0 + w, y3 + kRowHeight), kAbcKeyId, kKeyStyle));
  const int caps_left = x0 + w + kCells[3] * w;
  key_layout_.Add(
      new QVCapsLockKey(this, PegRect::Make(caps_left, y3, caps_left + w, y3 + kRowHeight), kAbcKeyId, kKeyStyle));

  // Each row's grid takes every level's string from the row's first character.
  const AbcLayoutTable& layout = AbcLayoutFor(shell::GetSoftKeyboardLayout());
  // The rows start at characters 0, 11, 22 and 33 of every level, so the four level strings must
  // list the keys in the same order.
  int start = 0;
  for (int r = 0; r < 4; ++r) {
    for (int level = 0; level < 4; ++level)
      rows_[r]->SetCharContents(FromChar(layout.levels[level], start), level);
    start += kCells[r];
  }
}

// ---- the paged character keyboards ------------------------------------------------------------

AbcCharKeyboard::AbcCharKeyboard(const PegRect& rect, bool portrait)
    : ShiftKeyboard(rect), portrait_(portrait ? 1 : 0), key_layout_(this) {
  BuildKeys();
}

void AbcCharKeyboard::BuildKeys() {
  const int w = AbcCellWidth(portrait_);
  const int x0 = client.left, y0 = client.top;
  for (int r = 0; r < 4; ++r) {
    rows_[r] = new QVKeyGrid(this, PegPoint{static_cast<int16_t>(x0), static_cast<int16_t>(y0 + kRowHeight * r)}, 10,
                             1, static_cast<uint16_t>(w), kRowHeight, QVKeyGrid::kGridStyle);
    key_layout_.Add(rows_[r]);
  }
  const int x = x0 + 10 * w;
  page_up_ = new QVKey(PegRect::Make(x, y0, x + w, y0 + 66), "", kAbcKeyId, kKeyStyle);
  page_down_ = new QVKey(PegRect::Make(x, y0 + 66, x + w, y0 + 132), "", kAbcKeyId, kKeyStyle);
  // Overlaps the lower half of the page-down key (66 to 132). A derived constructor settles this
  // before Finish, by hiding this key or by shortening the page keys.
  caps_ = new QVCapsLockKey(this, PegRect::Make(x, y0 + 99, x + w, y0 + 132), kAbcKeyId, kKeyStyle);
  page_up_->SetBitmap(PageUpPicture());
  page_down_->SetBitmap(PageDownPicture());
  page_up_->PostToFocus = 0;
  page_down_->PostToFocus = 0;
  key_layout_.Add(page_up_);
  key_layout_.Add(page_down_);
  key_layout_.Add(caps_);
}

void AbcCharKeyboard::Finish(const AbcCharPage* pages, int16_t count) {
  // Until this is set pages_ is null, and ShowPage would read through it.
  pages_ = pages;
  page_count_ = count;
  current_page_ = 0;
  ShowPage();
  UpdatePageKeys();
  key_layout_.Place(false, false);
}

void AbcCharKeyboard::ShowPage() {
  for (int r = 0; r < 4; ++r) rows_[r]->SetCharContents(pages_[current_page_].rows[r], 0);
}

void AbcCharKeyboard::UpdatePageKeys() {
  page_up_->Greyed = current_page_ == 0;
  // With 5 pages, index 4 greys page down because 4 + 1 >= 5; a single page greys both keys.
  page_down_->Greyed = current_page_ + 1 >= page_count_;
}

void AbcCharKeyboard::TurnTo(int16_t page) {
  // HandleMessage asks for the neighbouring page without checking bounds, so -1 and page_count_
  // are turned away here.
  if (page < 0 || page >= page_count_ || page == current_page_) return;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->Invalidate(client);
  if (screen != nullptr) screen->BeginDraw(this);
  current_page_ = page;
  ShowPage();
  UpdatePageKeys();
  Draw();
  if (screen != nullptr) screen->EndDraw();
}

int32_t AbcCharKeyboard::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kAbcKeyId, kSignalClicked)) {
    // The side keys share one id, so only the source tells them apart.
    if (message.source == page_up_)
      TurnTo(static_cast<int16_t>(current_page_ - 1));
    else if (message.source == page_down_)
      TurnTo(static_cast<int16_t>(current_page_ + 1));
  }
  return ShiftKeyboard::HandleMessage(message);
}

void AbcCharKeyboard::Resize(const PegRect& rect) {
  key_layout_.Shift(static_cast<int16_t>(rect.left - outer.left), static_cast<int16_t>(rect.top - outer.top));
  ShiftKeyboard::Resize(rect);
}

AbcAbrKeyboard::AbcAbrKeyboard(const PegRect& rect, bool portrait) : AbcCharKeyboard(rect, portrait) {
  // The caps key stays: it turns the accented letters into their capitals.
  PegRect up = PageUpKey()->outer;
  up.bottom = static_cast<int16_t>(up.top + 50);
  PageUpKey()->Resize(up);
  PegRect down = PageDownKey()->outer;
  // Page up now covers 0 to 50 and page down 50 to 99, which leaves 99 to 132 to caps lock.
  down.top = static_cast<int16_t>(client.top + 50);
  down.bottom = static_cast<int16_t>(client.top + 99);
  PageDownKey()->Resize(down);
  Finish(kAbcAbrPages, 5);
}

AbcMathKeyboard::AbcMathKeyboard(const PegRect& rect, bool portrait) : AbcCharKeyboard(rect, portrait) {
  CapsKey()->style |= kKeyHidden;
  Finish(kAbcMathPages, 4);
}

AbcSymbolKeyboard::AbcSymbolKeyboard(const PegRect& rect, bool portrait) : AbcCharKeyboard(rect, portrait) {
  CapsKey()->style |= kKeyHidden;
  Finish(kAbcSymbolPages, 3);
}
