// The abc page of the keypad (QVSoftKeyboad_window): a small notebook of the
// four text keyboards (alphabet, accented and Greek letters, mathematical
// characters, symbols) and the fixed keys delete, space and EXE, with a key
// that leaves the page. A reduced page (the storage manager's own) has only
// the alphabet and no leave key.
#pragma once

#include <cstdint>

#include "matheditor/keyboards/soft_keyboard.h"

class PegNotebook;
class QVCKey;
class QVTextKey;

// Id of the leave key; its signal goes on to the keypad.
constexpr uint16_t kAbcLeaveKeyId = 777;

class QVSoftKeyboad_window : public QVKeyboard {
 public:
  QVSoftKeyboad_window(const PegRect& rect, bool portrait, bool reduced);

  // Passes the leave key's signal on to the parent (the keypad).
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  // Moves the page; its client rectangle keeps its insets (the portrait
  // page's narrower client area stays).
  void Resize(const PegRect& rect) override;

  PegNotebook* Notebook() const { return notebook_; }
  QVCKey* LeaveKey() const { return leave_; }
  QVTextKey* DeleteKey() const { return delete_; }
  QVTextKey* SpaceKey() const { return space_; }
  QVTextKey* ExeKey() const { return exe_; }

 private:
  PegNotebook* notebook_ = nullptr;
  QVCKey* leave_ = nullptr;
  QVTextKey* delete_ = nullptr;
  QVTextKey* space_ = nullptr;
  QVTextKey* exe_ = nullptr;
};

// One page of the abc notebook: kind 1 the accented and Greek letters,
// 2 the mathematical characters, 3 the symbols, any other the alphabet.
class QVAbcSoftKeyboad_tabwindow : public QVKeyboard {
 public:
  QVAbcSoftKeyboad_tabwindow(const PegRect& rect, int kind, bool portrait, uint16_t style);

  void DrawFrame(bool fill) override;

  ShiftKeyboard* Keyboard() const { return keyboard_; }

 private:
  ShiftKeyboard* keyboard_ = nullptr;
};
