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

 private:
  bool portrait_;
};
