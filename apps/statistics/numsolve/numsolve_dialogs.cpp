/*
 * Builds the solver's two modal boxes and turns their answers into plain results for the window.
 * The two Run functions own the dialogs: each creates one on the heap, runs it through RunKept,
 * which leaves the object alive after its loop, and then deletes it. The criterion dialog has to
 * be read before that delete, because the typed text lives in its field. Errors in the typed
 * exponent are shown here, so callers see just accepted or not.
 */
#include "apps/statistics/numsolve/numsolve_dialogs.h"

#include <string>

#include "apps/statistics/numsolve/numsolve_records.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/text/text_box.h"
#include "platform/host_display.h"
#include "statistics/app/parse_integer.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kOkId = 1002;
constexpr uint16_t kCancelId = 1003;
constexpr uint16_t kCloseId = 1021;
constexpr uint16_t kButtonStyle = 0x8080;
constexpr uint16_t kButtonColour = 0x633F;
constexpr uint16_t kDomainError = 16;

// The two buttons share a row 34 high that ends 6 above the bottom of c. Both are 97 wide, the
// left one starting 5 inside the left edge and the right one ending 3 inside the right edge (right
// - 100 + 97).
void AddButtonPair(PegThing* dialog, const PegRect& c, int32_t left, uint16_t leftId, int32_t right,
                   uint16_t rightId) {
  dialog->AddChild(new PegTextButton(PegRect::Make(c.left + 5, c.bottom - 40, c.left + 5 + 97, c.bottom - 6),
                                     shell::MessageTextOr(left), leftId, kButtonStyle, kButtonColour),
                   false);
  dialog->AddChild(new PegTextButton(PegRect::Make(c.right - 100, c.bottom - 40, c.right - 100 + 97, c.bottom - 6),
                                     shell::MessageTextOr(right), rightId, kButtonStyle, kButtonColour),
                   false);
}

// Centres a 320-wide frame on the display and takes a 298-wide box from it. On a 396-wide display
// cx is 38, so the box runs from 48 to 346.
PegRect PopupRect() {
  const int16_t cx = static_cast<int16_t>((platform::LcdWidth() - 320) / 2);
  return PegRect::Make(cx + 10, 0, cx + 308, 140);
}

// Runs a dialog modally, kept past its loop for the caller's reading.
template <typename Dialog>
uint16_t RunKept(Dialog* dialog) {
  // Without a presentation manager there is no loop to run, and the answer counts as Cancel: the
  // criterion stays as it was and the continue question is not answered Yes.
  if (PegGetPresentationManager() == nullptr) return kCancelId;
  return dialog->ExecuteModal(true, false);
}

}  // namespace

NumsolvePopup::NumsolvePopup(OBCD convergence) : QVDialog(PopupRect(), shell::MessageTextOr(1545), nullptr, 0x21, 0) {
  const int16_t cx = static_cast<int16_t>((platform::LcdWidth() - 320) / 2);
  AddChild(new PegPrompt(PegRect::Make(cx + 16, 36, cx + 298, 60), shell::MessageTextOr(1546), 0, 0x2041), false);
  // A criterion that is not 1E-1 to 1E-13 gives 0 and leaves the field empty. OK on the empty
  // field then keeps that criterion.
  const int32_t n = ExponentOfConvergence(convergence);
  const std::string text = n != 0 ? std::to_string(n) : std::string();
  field_ = new PegString(PegRect::Make(cx + 16, 66, cx + 298, 90), text.c_str(), kConvergenceFieldId, 0x102, 1365);
  // HandleMessage waits for signal 13 of this field, so its bit has to be set in the mask.
  field_->signal_mask = static_cast<uint16_t>(field_->signal_mask | (1u << 13));
  AddChild(field_, false);
  AddButtonPair(this, client, 93, kOkId, 94, kCancelId);
  SetFocusTarget(field_);
}

int32_t NumsolvePopup::HandleMessage(const PegMessage& message) {
  // Signal 13 from the field is passed on as a click on OK. Type and iData are both rewritten, so
  // the base class gets the same values as for the button.
  if (message.type == PegSignalType(kConvergenceFieldId, 13)) {
    PegMessage ok = message;
    ok.type = PegSignalType(kOkId, kSignalClicked);
    ok.iData = kOkId;
    return QVDialog::HandleMessage(ok);
  }
  if (message.type == PegSignalType(kCloseId, kSignalClicked)) {
    PegMessage cancel = message;
    cancel.type = PegSignalType(kCancelId, kSignalClicked);
    cancel.iData = kCancelId;
    return QVDialog::HandleMessage(cancel);
  }
  return QVDialog::HandleMessage(message);
}

int32_t NumsolvePopup::ReadConvergence(OBCD* out) {
  const char* text = field_->DataGet();
  if (text == nullptr || text[0] == '\0') return 0;
  uint32_t error = 0;
  const int32_t n = ParseInteger(text, &error);
  if (error != 0) return static_cast<int32_t>(error);
  // "10" passes and becomes 1E-10, while "0" and "14" end here with 16 and leave *out alone.
  if (n < 1 || n > 13) return kDomainError;
  *out = ConvergenceOfExponent(n);
  return 0;
}

NumSolvePopup1::NumSolvePopup1(const char* title, const char* line1, const char* line2, const char* question)
    : QVDialog(QVDialogSize{1, 0}, title, nullptr, 0x21, 0) {
  // The rows are placed from the client area: the two result lines at 10 and 30 below its top,
  // then the question from 54 down to 44 above the bottom, which clears the buttons that start 40
  // above it.
  const PegRect& c = client;
  AddChild(new PegPrompt(PegRect::Make(c.left + 10, c.top + 10, c.right - 10, c.top + 29), line1, 0, 0x2041), false);
  AddChild(new PegPrompt(PegRect::Make(c.left + 10, c.top + 30, c.right - 10, c.top + 49), line2, 0, 0x2041), false);
  auto* box = new PegTextBox(PegRect::Make(c.left + 10, c.top + 54, c.right - 10, c.bottom - 44), 0, 0x401,
                             question, 1000);
  box->MakeOwnCopy();
  AddChild(box, false);
  AddButtonPair(this, c, 98, kContinueYesId, 99, kContinueNoId);
}

bool RunConvergenceDialog(OBCD* criterion) {
  for (;;) {
    auto* dialog = new NumsolvePopup(*criterion);
    const uint16_t answer = RunKept(dialog);
    // Starts as a copy, so that OK on an empty field, which reads as code 0 without writing,
    // returns true with the criterion unchanged.
    OBCD value = *criterion;
    const int32_t code = answer == kOkId ? dialog->ReadConvergence(&value) : 0;
    delete dialog;
    if (answer != kOkId) return false;
    if (code == 0) {
      *criterion = value;
      return true;
    }
    // *criterion is untouched at this point, so the next pass opens with the old exponent and not
    // with the rejected text.
    shell::ShowErrorBox(code, 0);
  }
}

bool RunContinueDialog(const char* title, const char* line1, const char* line2) {
  auto* dialog = new NumSolvePopup1(title, line1, line2, shell::MessageTextOr(872));
  const uint16_t answer = RunKept(dialog);
  delete dialog;
  return answer == kContinueYesId;
}
