/*
 * Shows a program's message, formula and input dialogs modally and turns the way each one closed
 * into a status for the caller. ProgMessageDialog handles OK, Cancel and close for all of them,
 * and a negative result from Accept keeps the dialog open. Statuses travel through the modal run
 * with 100 added, and RunProgramDialog takes the 100 off again.
 */
#include "apps/program/prog_message_dialogs.h"

#include "apps/program/interpreter/commands/prog_input_store.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/text/text_box.h"
#include "matheditor/math_line_containers.h"
#include "matheditor/math_window.h"
#include "mathml/unicode_converter.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "platform/host_display.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

enum : int32_t {
  kMsgOkText = 93,
  kMsgCancelText = 94,
};

constexpr uint16_t kIdDialogCancel = 1;
constexpr uint16_t kDialogButtonStyle = 0x8080;
constexpr uint16_t kDialogTextStyle = 0x401;
constexpr uint16_t kInputLineStyle = 0xA102;
constexpr uint16_t kInputLineLength = 1365;
constexpr uint16_t kDialogTextLength = 500;
constexpr uint16_t kResultClosed = 1000;
constexpr uint16_t kCloseResult = 234;
constexpr uint16_t kCancelResult = 101;

PegRect DialogRect() {
  const int16_t x0 = ProgMessageDialog::Left();
  return PegRect::Make(x0, 30, x0 + 300, 270);
}

// A modal run of a program dialog: the run is not busy meanwhile, so that
// the host feeds the dialog its input.
uint16_t RunProgramDialog(ProgMessageDialog* dialog) {
  const bool busy = shell::ShellBusyFlag() != 0;
  // The busy state is ended and restored only if it was set, so a dialog shown outside a run does
  // not leave the shell busy.
  if (busy) shell::IdleNotify();
  ModalRunner runner;
  runner.Attach(dialog);
  const uint16_t r = runner.Run();
  runner.Dispose();
  if (busy) shell::BusyBegin();
  // Results from 100 to 999 carry a status: Cancel's 101 becomes 1 and kCloseResult 234 becomes
  // 134. Anything outside that range counts as a closed dialog.
  if (r == kResultClosed || r < 100 || r >= kResultClosed) return prog::kProgDialogClosed;
  return static_cast<uint16_t>(r - 100);
}

}  // namespace

// Centres a 320-wide area and indents it by 5: an LCD 320 wide gives 5, one 640 wide gives 165.
int16_t ProgMessageDialog::Left() { return static_cast<int16_t>((platform::LcdWidth() - 320) / 2 + 5); }

// Null strings become empty ones, and the members keep copies, so the derived dialogs can use
// text_ without a null test.
ProgMessageDialog::ProgMessageDialog(const char* title, const char* text)
    : QVDialog(DialogRect(), title != nullptr ? title : "", nullptr, kFrameThin, 0),
      title_(title != nullptr ? title : ""),
      text_(text != nullptr ? text : "") {}

// okFirst changes only the order in which the buttons are added; OK stands on the left in either
// case.
void ProgMessageDialog::AddButtons(bool okFirst) {
  auto at = [](int x, int y) { return PegRect::Make(x, y, x + 97, y + 34); };
  auto* ok = new PegTextButton(at(outer.left + 5, outer.bottom - 40), shell::MessageTextOr(kMsgOkText, "OK"),
                               kButtonOk, kDialogButtonStyle, 0x633F);
  auto* cancel = new PegTextButton(at(outer.right - 100, outer.bottom - 40),
                                   shell::MessageTextOr(kMsgCancelText, "Cancel"), kIdDialogCancel,
                                   kDialogButtonStyle, 0x633F);
  AddChild(okFirst ? ok : cancel, false);
  AddChild(okFirst ? cancel : ok, false);
}

// The result comes in as an argument, so nothing is read from the dialog after Destroy.
int32_t ProgMessageDialog::Finish(int32_t result) {
  Destroy(this);
  return result;
}

int32_t ProgMessageDialog::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == PegSignalType(kButtonOk, kSignalClicked)) {
    const int32_t result = Accept();
    // Returning 0 lets the modal run go on, so the user can correct the input and press OK again.
    return result < 0 ? 0 : Finish(result);
  }
  if (type == PegSignalType(kIdDialogCancel, kSignalClicked)) return Finish(kCancelResult);
  if (type == kMsgClose) return Finish(kCloseResult);
  return QVDialog::HandleMessage(message);
}

MsgOUT::MsgOUT(const char* title, const char* text) : ProgMessageDialog(title, text) {
  AddButtons(false);
  const int16_t x0 = Left();
  textBox_ = new PegTextBox(PegRect::Make(x0 + 10, 66, x0 + 284, 208), 0, kDialogTextStyle, text_.c_str(),
                            kDialogTextLength);
  textBox_->SetFont(PegGetDefaultFont());
  AddChild(textBox_, false);
}

ProgDispNatural::ProgDispNatural(const char* title, const char* text) : ProgMessageDialog(title, text) {
  AddButtons(false);
  const int16_t x0 = Left();
  mathWindow_ = new ScrollableMathWindowQV(PegPackPoint(x0 + 2, 59), PegPackPoint(x0 + 298, 226),
                                           kIdProgNaturalWindow, kFrameThin, 0, 0);
  if (MathWindowQV* inner = mathWindow_->GetMathWindow()) {
    LMORef formula;
    LinearTextToMathObject(formula, QVString(text_.c_str()), 0, 0, 1, nullptr, nullptr);
    inner->SetMathObject(formula);
    inner->SetReadOnly(true);
    // The formula is only shown: the dialog keeps the focus, so that its
    // buttons' signals reach it rather than the formula's window.
    inner->status = static_cast<uint16_t>(inner->status & ~kStatusAcceptsFocus);
  }
  mathWindow_->status = static_cast<uint16_t>(mathWindow_->status & ~kStatusAcceptsFocus);
  AddChild(mathWindow_, false);
}

int32_t ProgDispNatural::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kIdProgNaturalWindow, kSignalClicked)) {
    // A click in the formula hands the focus back to the dialog, and the message still goes on to
    // the base class.
    FocusItself();
  }
  return ProgMessageDialog::HandleMessage(message);
}

// The target and the function record are copied, so the caller's objects are not needed after
// construction. Either may be null; kind decides which copy Accept uses.
MsgIN::MsgIN(const char* title, const char* prompt, const prog::VarRef* target,
             const prog::ProgFunctionRecord* function, uint32_t kind)
    : ProgMessageDialog(title, prompt), kind_(kind) {
  if (target != nullptr) target_ = *target;
  if (function != nullptr) function_ = *function;
  AddButtons(true);
  const int16_t x0 = Left();
  inputLine_ = new PegString(PegRect::Make(x0 + 20, 132, x0 + 274, 158), "", kIdProgInputLine, kInputLineStyle,
                             kInputLineLength);
  AddChild(inputLine_, false);
  auto* box = new PegTextBox(PegRect::Make(x0 + 10, 76, x0 + 284, 128), 0, kDialogTextStyle, text_.c_str(),
                             kDialogTextLength);
  box->SetFont(PegGetDefaultFont());
  AddChild(box, false);
}

int32_t MsgIN::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kIdProgInputLine, 13)) {
    // Enter in the input line confirms the value, as OK does.
    FocusItself();
    // Goes by way of the OK button, so Enter gets the same checks in Accept.
    PressAcceptButton();
    return 0;
  }
  return ProgMessageDialog::HandleMessage(message);
}

int32_t MsgIN::Accept() {
  // A missing input line or null data is stored as empty text.
  inputText_ = inputLine_ != nullptr && inputLine_->DataGet() != nullptr ? inputLine_->DataGet() : "";
  const prog::ProgInputOutcome outcome = kind_ == 4 ? prog::StoreInputFunction(inputText_.c_str(), &function_)
                                                    : prog::StoreInputText(inputText_.c_str(), &target_, kind_);
  if (outcome.action == prog::kInputStayOpen) return -1;
  // After the error box the focus returns to the input line, or to the dialog if there is none,
  // and the text stays for correction.
  if (outcome.action == prog::kInputShowError) {
    shell::ShowErrorBox(outcome.code, 0);
    if (PegPresentationManager* manager = PegGetPresentationManager())
      manager->SetFocus(inputLine_ != nullptr ? static_cast<PegThing*>(inputLine_) : this);
    return -1;
  }
  // The added 100 puts the code in the range RunProgramDialog accepts: code 0 leaves as 100 and
  // comes back as 0.
  return 100 + outcome.code;
}

uint16_t RunMsgOUT(const char* title, const char* text) { return RunProgramDialog(new MsgOUT(title, text)); }

uint16_t RunProgDispNatural(const char* title, const char* text) {
  return RunProgramDialog(new ProgDispNatural(title, text));
}

uint16_t RunMsgIN(const char* title, const char* prompt, const prog::VarRef* target, uint32_t kind) {
  return RunProgramDialog(new MsgIN(title, prompt, target, nullptr, kind));
}

uint16_t RunMsgINFunction(const char* title, const char* prompt, const prog::ProgFunctionRecord* record) {
  // Kind 4 is what makes Accept store through the function record; the target stays unset.
  return RunProgramDialog(new MsgIN(title, prompt, nullptr, record, 4));
}

// The cast also covers a null dialog: for that, and for dialogs of other types, nothing is written
// and the result is false.
bool DumpProgNaturalFormula(std::FILE* out, const PegThing* dialog) {
  const auto* natural = dynamic_cast<const ProgDispNatural*>(dialog);
  if (natural == nullptr) return false;
  std::fprintf(out, "math %s\n", Utf8FromCalcText(natural->Text().c_str()).c_str());
  return true;
}
