// QVKeypad: the soft keypad that the keyboard owner shows (id 2000 for the
// portrait keypad, 2001 for the landscape one), a keypad notebook of nine
// keyboard pages. Its status bit 0x4000 is set and cleared by the
// framework's keypad functions.
//
// The keyboards live above the framework: the constructor hands the new
// notebook to the installed page builder, which fills its pages and labels
// its tabs. Without one the pages stay blank (the notebook still turns and
// keeps its page, which is all the framework's own users need).
#pragma once

#include <cstdint>

#include "framework/controls/qv_notebooks.h"

class QVKeypad : public QVKeyboardManager {
 public:
  QVKeypad(const PegRect& rect, bool portrait);
  ~QVKeypad() override;

  bool IsPortrait() const { return Portrait != 0; }

  uint32_t Portrait = 0;
};

// Builds the pages of a keypad whose notebook is set up (Portrait stored,
// tabs laid out); null restores the blank pages.
using KeypadPageBuilder = void (*)(QVKeypad& keypad);
void InstallKeypadPageBuilder(KeypadPageBuilder builder);
