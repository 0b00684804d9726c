// Soft keys: buttons on the LCD that act like keys of the calculator. A key
// shows itself pressed while the pen is on it and fires when the pen is
// lifted over it. A plain key sends a signal, a text key sends a text (one
// character as a kit key message, so that applications cannot tell it from
// a hardware key; a longer text as a paste through a temporary keyboard
// clipboard), and the toggle keys switch the shift, caps-lock or line-input
// state of their keyboard. Keys never take the input focus.
#pragma once

#include <cstdint>

#include "guikit/widgets/buttons/text_button.h"
#include "matheditor/keyboards/soft_keyboard.h"
#include "storage/objects/qv_string.h"

struct PegBitmap;

// Style of single keys: accepts the pointer, holds its own text copy.
constexpr uint16_t kKeyStyle = 0xA000;
// KeyFlags bit 0: FitWidthToLabel leaves a margin of 6 instead of 7.
constexpr uint16_t kKeyNarrowMargin = 0x0001;
// The calculator's negation sign, sent as key code 45 with modifier bits 3.
constexpr uint16_t kNegationChar = 0xEE32;

class QVKey : public PegTextButton {
 public:
  // The client rectangle is the whole key; a null label hides the key.
  QVKey(const PegRect& rect, const char* label, uint16_t id, uint16_t style);
  ~QVKey() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  PegMessage* SendSignal(uint8_t signal) override;

  // The caption drawn on the key.
  virtual const char* GetLabel() { return Label; }
  // A latched key stays drawn pressed.
  virtual bool IsLatched() { return false; }
  // Builds a kit key message of the code and delivers it.
  virtual void SendKey(int16_t code);
  // Delivers a text to the input focus: one character as a key, more as a paste.
  virtual void SendText(const QVString& text);
  // Pushes a copy of the message onto the kit's queue.
  virtual void PostKeyMessage(const PegMessage& message);

  // Stores the picture drawn instead of the label (not owned); hides the key
  // when it has neither label nor picture. Does not redraw.
  void SetBitmap(const PegBitmap* bitmap);
  // Makes the key as wide as its label plus the margin; the new rectangle.
  PegRect FitWidthToLabel();

  char* Label = nullptr;               // owned copy, or null
  const PegBitmap* Bitmap = nullptr;   // not owned
  uint16_t KeyFlags = 0;
  uint8_t PostToFocus = 1;             // send to the input focus, else to the parent
  uint8_t Pressed = 0;
  uint32_t Greyed = 0;                 // drawn greyed; it still fires

 protected:
  // Pen input shared by the keys; own_signal chooses the key's SendSignal
  // (else the kit's, straight to the parent) when the key fires.
  int32_t HandlePen(const PegMessage& message, bool own_signal);
  // Draws the key released (unless latched) and clears Pressed.
  void ReleaseKey();
  // Invalidates the client rectangle and draws face and label, pressed or not.
  void DrawPressedState(bool pressed);
  // Face and label over the client rectangle; the caller holds a bracket.
  void DrawFaceAndLabel(bool pressed);
  // Replaces an owned text with a copy of text (null clears it).
  static void ReplaceText(char*& field, const char* text);
  // A message to the focus (posted) or to the parent (handed over at once).
  void Deliver(const PegMessage& message);
  // The input focus, or null without a presentation manager.
  static PegThing* InputFocus();
};

// A key that always signals its parent, whatever PostToFocus says.
class QVCKey : public QVKey {
 public:
  using QVKey::QVKey;
  int32_t HandleMessage(const PegMessage& message) override;
};

class QVTextKey : public QVKey {
 public:
  // text null: the key sends its label.
  QVTextKey(const PegRect& rect, const char* label, const char* text, uint16_t id, uint16_t style);
  ~QVTextKey() override;

  // Sends GetInsertText (the signal number is ignored).
  PegMessage* SendSignal(uint8_t signal) override;
  virtual const char* GetInsertText() { return InsertText != nullptr ? InsertText : Label; }
  void SetInsertText(const char* text) { ReplaceText(InsertText, text); }

  char* InsertText = nullptr;  // owned copy, or null
};

// A text key bound to a ShiftKeyboard: while its Shift is set it shows and
// sends its shifted texts; sending a text ends the one-shot shift.
class QVShiftTextKey : public QVTextKey {
 public:
  QVShiftTextKey(ShiftKeyboard* keyboard, const PegRect& rect, const char* label, uint16_t id, uint16_t style);
  ~QVShiftTextKey() override;

  const char* GetLabel() override;
  const char* GetInsertText() override;
  void SendText(const QVString& text) override;
  // Replaces Label and ShiftedLabel with copies (null clears).
  void SetLabels(const char* label, const char* shifted);

  ShiftKeyboard* Keyboard = nullptr;  // not owned
  char* ShiftedLabel = nullptr;
  char* ShiftedText = nullptr;
};

// Toggles its keyboard's Shift.
class QVShiftKey : public QVShiftTextKey {
 public:
  QVShiftKey(ShiftKeyboard* keyboard, const PegRect& rect, uint16_t id, uint16_t style);
  bool IsLatched() override;
  PegMessage* SendSignal(uint8_t signal) override;
};

// Toggles its keyboard's CapsLock.
class QVCapsLockKey : public QVShiftKey {
 public:
  QVCapsLockKey(ShiftKeyboard* keyboard, const PegRect& rect, uint16_t id, uint16_t style);
  bool IsLatched() override;
  PegMessage* SendSignal(uint8_t signal) override;
};

// Toggles the line-input mode shared by all keyboards.
class QVLineKey : public QVShiftKey {
 public:
  QVLineKey(ShiftKeyboard* keyboard, const PegRect& rect, uint16_t id, uint16_t style);
  bool IsLatched() override;
  PegMessage* SendSignal(uint8_t signal) override;
};

// Makes a QVKeyboardClipboard holding text the kit's clipboard for the time
// of one call of the focus's HandleMessage with message (a paste), then puts
// the user's clipboard back. The keys and the Shift-key assignments paste
// their texts this way.
int32_t PasteThroughKeyboardClipboard(PegThing* focus, const char* text, const PegMessage& message);

// Whether the focus takes template commands: the math editor windows and
// their line containers, and the math input windows of the applications (a
// template sent anywhere else goes as its text).
bool TakesTemplateCommands(const PegThing* focus);
