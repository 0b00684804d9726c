// Folder matheditor/keyboards: the soft keypad under the LCD. Soft keys and
// the keyboard windows that hold them, key grids, the grid and text
// keyboards, the keypad notebook and the user's Shift-key assignments. They
// call the GUI kit, the framework (clipboards, layouts, notebooks) and the
// math editor (template commands reach its windows as signals).
//
// The keyboard windows: QVKeyboard, the window every soft keyboard is, and
// ShiftKeyboard, which holds the shift, caps-lock and line-input states that
// its keys and key grids read. Nothing placed on a keyboard takes the input
// focus, so the window being edited keeps it while the user types.
#pragma once

#include <cstdint>

#include "guikit/core/peg_window.h"

// Style bit of a key or keyboard that is not shown: it is not drawn, ignores
// every message, and the keyboard's outline pass skips it.
constexpr uint16_t kKeyHidden = 0x4000;

class QVKeyboard : public PegWindow {
 public:
  QVKeyboard(const PegRect& rect, uint16_t style);
  ~QVKeyboard() override = default;

  void Draw() override;
  // Both take the focus flag off the child and keep it in front of ordinary
  // siblings before the kit's own work.
  void AddChild(PegThing* child, bool redraw = true) override;
  void AddChildToEnd(PegThing* child, bool redraw = true) override;
};

class ShiftKeyboard : public QVKeyboard {
 public:
  explicit ShiftKeyboard(const PegRect& rect);
  ~ShiftKeyboard() override = default;

  // Hiding the keyboard ends a one-shot shift.
  int32_t HandleMessage(const PegMessage& message) override;
  // Ends a one-shot shift: clears Shift and refreshes when it was set.
  virtual void ReleaseShift();

  // Adds the outer rectangle to the invalid area and redraws the keyboard.
  void Refresh();
  // Turns the line-input mode shared by all keyboards over, then refreshes.
  void ToggleLineMode();

  uint8_t Shift = 0;        // the next key is shifted
  uint8_t CapsLock = 0;
  uint8_t LineCapable = 0;  // the keyboard follows the line-input mode
};

// The line-input mode shared by all keyboards; the keypad clears it when it
// is built.
extern uint32_t LineModeFlag;

// LineModeFlag for a line-capable keyboard, else false (also for null).
bool IsLineMode(const ShiftKeyboard* keyboard);
