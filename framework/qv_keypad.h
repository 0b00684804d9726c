// QVKeypad: the soft keypad window that the keyboard owner shows (id 2000
// for the portrait keypad, 2001 for the landscape one). Its status bit
// 0x4000 is set and cleared by the framework's keypad functions.
#pragma once

#include "guikit/core/peg_window.h"

class QVKeypad : public PegWindow {
 public:
  QVKeypad(const PegRect& rect, bool portrait);
  ~QVKeypad() override;
  void Draw() override;
  bool IsPortrait() const { return portrait_; }
  // The key page on show, and turning to another page (the dialogs keep the
  // page a dialog found and turn back to it when the dialog ends).
  uint8_t CurrentPage() const { return page_; }
  void ShowPage(uint8_t page);

 private:
  bool portrait_;
  uint8_t page_ = 0;
};
