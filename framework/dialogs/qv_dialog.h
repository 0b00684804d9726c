// Folder framework/dialogs: the dialogs of the applications — the dialog
// base, auto-fit dialogs with their positioning window and layout engine,
// validation and the validating edits with the evaluation of typed numbers,
// the error box of a calculator code, the CSV format, graph style dialogs
// with their samples, the exit-save warning and the Files screen hook. It
// calls the GUI kit, the controls (line fields), the frame and its soft
// keypad, the kernel's evaluation, the numbers and the message texts.
//
// QVDialog: the base of the applications' dialogs on the kit's dialog. It
// gives a dialog a standard size and place from a size class, keeps the soft
// keypad in a sensible state while dialogs are open (opens it for a dialog
// that wants typing, moves the dialog above it, turns it to the right page,
// and puts everything back when the dialog ends, also through nested
// dialogs), and while it runs modally lets pointer input reach only the
// dialog and the soft keypad.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "guikit/widgets/windows/peg_dialog.h"

// Size class and variant of a sized dialog (see QVDialog::SizedRect).
struct QVDialogSize {
  uint32_t size_class = 0;
  uint32_t variant = 0;
};

// The keypad requests a dialog answers: toggle the keypad (46) and the
// clicked signal of the keypad command's button (id 46).
constexpr uint16_t kMsgKeypadRequest = 46;
constexpr uint16_t kMsgKeypadButtonClicked = PegSignalType(46, kSignalClicked);

class QVDialog : public PegDialog {
 public:
  // Keyboard modes: 0 leaves the keypad alone; 1 opens it on its current
  // page and keeps the dialog clear of it; 2 keeps the dialog clear of it and
  // takes its front status without opening it; 3 and more open it on page
  // mode - 3.
  QVDialog(const PegRect& rect, const char* title, PegThing* owner, uint16_t style, int32_t keyboard_mode);
  QVDialog(const char* title, PegThing* owner, uint16_t style, int32_t keyboard_mode);
  // The rectangle of the size class (SizedRect) is applied before the keypad
  // state is saved.
  QVDialog(QVDialogSize size, const char* title, PegThing* owner, uint16_t style, int32_t keyboard_mode);
  ~QVDialog() override;

  int32_t HandleMessage(const PegMessage& message) override;
  int32_t DispatchModalMessage(const PegMessage& message) override;
  // Enter in a field that ends its edit with it (signal 13) confirms the
  // dialog: the accept button is pressed as the Enter key presses it.
  void PressAcceptButton();
  // The cancel button pressed as the Esc key presses it.
  void PressCancelButton();
  // True when the point lies in the dialog, a pointer capture is active, or
  // the point is on the shown soft keypad.
  virtual bool AcceptsPointerAt(QVPoint point);
  bool TakesModalPointerAt(uint32_t point) override { return AcceptsPointerAt(QVPoint::FromPacked(point)); }

  void SaveKeyboardState();
  void RestoreKeyboardState();
  // Removes the close button from the dialog's title bar.
  void RemoveCloseButton();

  // The rectangle of a size class and variant on the present LCD: classes 0
  // to 5 have heights 131, 283, 383, 499, 175, 313; variant 0 is at the top,
  // variant 1 at the class's own top, variant 2 ends 29 pixels above the
  // LCD's bottom. A class above 5 takes `style` as its height and a variant
  // above 2 takes it as its top. Every sized dialog is 314 pixels wide.
  static PegRect SizedRect(uint32_t size_class, uint32_t variant, uint16_t style);

  // The nesting level (0 with no dialog) and the keypad state entry of the
  // current level: byte 0 opened-by-dialog (2), byte 1 was-shown, byte 2
  // was-in-front. Levels 5 and deeper keep no state: reads give 0 and
  // writes are skipped.
  static int32_t NestingLevel();
  static void IncrementNestingLevel();
  static void DecrementNestingLevel();
  static uint32_t StateEntry();
  static void SetStateEntry(uint32_t entry);
  static uint8_t StateByte(int index);
  // Setting byte 0 also sets this dialog's opened-keypad flag.
  void SetStateByte(int index, uint8_t value);

  int32_t KeyboardMode() const { return keyboard_mode_; }
  uint8_t SavedKeypadPage() const { return saved_page_; }
  bool OpenedKeypad() const { return opened_keypad_ != 0; }
  void SetKeypadRequestsEnabled(bool on) { keypad_requests_ = on ? 1 : 0; }
  // Derived dialogs that have no application frame toggle the keypad
  // themselves on a keypad request.
  void SetOwnToggle(bool on) { own_toggle_ = on ? 1 : 0; }

 private:
  void Init(int32_t keyboard_mode);
  int32_t HandleKeypadRequest(const PegMessage& message);
  int32_t DispatchKeypadRequest(const PegMessage& message);
  void DropPointerObjectOutside(uint32_t point);
  // Keeps a dialog being shown clear of the shown keypad: lifts it above a
  // keypad that stays in front of it when it fits there, else takes the
  // keypad off the screen while the dialog is open (RestoreKeyboardState
  // shows it again).
  void StepKeypadAside();

  uint8_t keypad_requests_ = 1;
  uint8_t saved_page_ = 0;
  uint8_t opened_keypad_ = 0;
  int32_t keyboard_mode_ = 0;
  uint8_t own_toggle_ = 0;
  uint8_t keypad_aside_ = 0;
};

// Keeps a window being shown over the shown soft keypad clear of it: lifts
// it to end above a keypad that stays in front of it, by at most its own
// top; when it is too tall for that, or when it leaves the keypad alone
// and the keypad would show below it, the keypad leaves the screen and the
// answer is 1. Dialogs and the kit's message boxes (through the kit hook)
// use it.
uint8_t KeepWindowClearOfKeypad(PegThing* window, bool leaves_keypad_alone);
// Shows the keypad that KeepWindowClearOfKeypad took off the screen again.
void ReturnSteppedAsideKeypad();
