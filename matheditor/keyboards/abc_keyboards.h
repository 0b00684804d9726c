// The text keyboards of the abc page: the alphabet (AbcKeyboard) in the
// layout chosen in the setup (QWERTY, AZERTY, QWERTZ or alphabetical) with
// its shift and caps-lock keys, and the paged keyboards of ten characters a
// row (AbcCharKeyboard): accented and Greek letters (AbcAbrKeyboard),
// mathematical characters (AbcMathKeyboard) and symbols (AbcSymbolKeyboard).
#pragma once

#include <cstdint>

#include "framework/controls/qv_layout.h"
#include "matheditor/keyboards/generated/abc_keyboard_tables.h"
#include "matheditor/keyboards/soft_keyboard.h"

class QVKey;
class QVKeyGrid;
class QVCapsLockKey;

// The alphabet keyboard's layout for a setting: 2 AZERTY, 3 QWERTZ,
// 4 alphabetical, any other value QWERTY.
const AbcLayoutTable& AbcLayoutFor(uint32_t setting);

class AbcKeyboard : public ShiftKeyboard {
 public:
  // Reads the layout setting (GetSoftKeyboardLayout) when built.
  AbcKeyboard(const PegRect& rect, bool portrait);

  // Moves the keys of a layout not yet placed, then the kit's resize.
  void Resize(const PegRect& rect) override;

  QVKeyGrid* Row(int row) const { return row >= 0 && row < 4 ? rows_[row] : nullptr; }

 private:
  void BuildKeys();

  uint32_t portrait_;
  QVLayout key_layout_;  // the keys, until placed on the keyboard
  QVKeyGrid* rows_[4] = {};
};

class AbcCharKeyboard : public ShiftKeyboard {
 public:
  // The page keys turn the pages; hiding ends a one-shot shift.
  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  int16_t CurrentPage() const { return current_page_; }
  int16_t PageCount() const { return page_count_; }
  QVKeyGrid* Row(int row) const { return row >= 0 && row < 4 ? rows_[row] : nullptr; }
  QVKey* PageUpKey() const { return page_up_; }
  QVKey* PageDownKey() const { return page_down_; }
  QVCapsLockKey* CapsKey() const { return caps_; }

 protected:
  AbcCharKeyboard(const PegRect& rect, bool portrait);
  // Sets the page table, shows page 0 and places the keys.
  void Finish(const AbcCharPage* pages, int16_t count);

 private:
  void BuildKeys();
  void ShowPage();
  void UpdatePageKeys();
  void TurnTo(int16_t page);

  uint32_t portrait_;
  const AbcCharPage* pages_ = nullptr;
  QVLayout key_layout_;  // the keys, until placed on the keyboard
  QVKeyGrid* rows_[4] = {};
  QVKey* page_down_ = nullptr;
  QVKey* page_up_ = nullptr;
  QVCapsLockKey* caps_ = nullptr;
  int16_t current_page_ = 0;
  int16_t page_count_ = 0;
};

class AbcAbrKeyboard : public AbcCharKeyboard {
 public:
  AbcAbrKeyboard(const PegRect& rect, bool portrait);
};

class AbcMathKeyboard : public AbcCharKeyboard {
 public:
  AbcMathKeyboard(const PegRect& rect, bool portrait);
};

class AbcSymbolKeyboard : public AbcCharKeyboard {
 public:
  AbcSymbolKeyboard(const PegRect& rect, bool portrait);
};
