// The pages of the soft keypad: each keypad page is a QVSoftKeyboad_tabwindow
// holding one grid keyboard or the catalog, with the edit-key row under it
// on the portrait keypad; the abc page is the abc notebook window. The page
// builder fills a QVKeypad in the order of its form (portrait or landscape)
// and labels the tabs.
#pragma once

#include <cstdint>

#include "matheditor/keyboards/soft_keyboard.h"

class QVKeypad;

class QVSoftKeyboad_tabwindow : public QVKeyboard {
 public:
  // kind: 1 Math2, 2 Math3, 3 Trig, 4 Var, 6 catalog, 7 Advance, 8 Number,
  // any other Math1.
  QVSoftKeyboad_tabwindow(const PegRect& rect, uint8_t kind, bool portrait, uint16_t style);

  // White over the outer rectangle, grey along the top, right and bottom
  // edges (the tabs are at the left).
  void DrawFrame(bool fill) override;

  QVKeyboard* PageKeyboard = nullptr;  // owned as a child
};

// One keypad page: its keyboard kind and the message of its tab text.
struct KeypadPageEntry {
  uint8_t kind;
  uint32_t message;
  const char* english;
};
constexpr int kKeypadPageCount = 9;
// The page order of the portrait or the landscape keypad.
const KeypadPageEntry* KeypadPageTable(bool portrait);

// Clears the line-input mode and builds every page of the keypad; the
// notebook starts on page 0.
void BuildKeypadPages(QVKeypad& keypad);
// Makes the framework's keypads use BuildKeypadPages.
void InstallKeypadPages();
