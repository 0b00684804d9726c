/*
 * Shows two text fields for the histogram start and step, evaluates what they hold and writes the
 * results to the HStart and HStep variables. The constructor fills the fields from the current
 * variables. HandleMessage then moves the focus between them and, on OK, validates the start and
 * then the step before the base class gets the click. ExecuteSetInterval owns the dialog and
 * passes on its modal result.
 */
#include "apps/statistics/graphs/set_interval_dialog.h"

#include "apps/statistics/graphs/histogram_interval.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/stat_variables.h"
#include "system/messages.h"
#include "guikit/core/kit_globals.h"

namespace {

constexpr int32_t kStatGraphSettingError = 51;

// The edit text the list editor shows for a real number.
std::string EditTextOf(const OBCD& value) {
  ListCellValue cell;
  cell.SetReal(value);
  const char* text = cell.EditText();
  return text != nullptr ? text : "";
}

PegPrompt* Prompt(const PegRect& c, int32_t top, int32_t bottom, int32_t message) {
  auto* prompt = new PegPrompt(PegRect::Make(c.left + 2, c.top + top, c.left + 118, c.top + bottom),
                               shell::MessageTextOr(message), 0, 0x4041);
  return prompt;
}

}  // namespace

SetInterval::SetInterval(bool closeAborts)
    : QVDialog(QVDialogSize{0, 1}, shell::MessageTextOr(653), nullptr, 0x21, 0), closeAborts_(closeAborts ? 1 : 0) {
  const PegRect& c = client;
  OBCD start, step;
  // Xmin is read only when HStart cannot be read, and zero is used when both fail. The step falls
  // back to 1, which passes the check for a positive step.
  if (!StatVarRead(kHStartToken, &start) && !StatVarRead(kViewXminToken, &start)) start = ObcdZero();
  if (!StatVarRead(kHStepToken, &step)) step = ObcdFromInt(1);
  AddChild(Prompt(c, 5, 23, 654), false);
  AddChild(Prompt(c, 32, 50, 655), false);
  start_ = new PegString(PegRect::Make(c.left + 118, c.top + 2, c.left + 304, c.top + 27), EditTextOf(start).c_str(),
                         kIntervalStartFieldId, 0x8108, 1365);
  step_ = new PegString(PegRect::Make(c.left + 118, c.top + 29, c.left + 304, c.top + 54), EditTextOf(step).c_str(),
                        kIntervalStepFieldId, 0x8108, 1365);
  AddChild(new PegTextButton(PegRect::Make(c.left + 5, c.bottom - 40, c.left + 102, c.bottom - 6),
                             shell::MessageTextOr(93), kIntervalOkId, 0x8080, 0xFFFF),
           false);
  AddChild(new PegTextButton(PegRect::Make(c.right - 100, c.bottom - 40, c.right - 3, c.bottom - 6),
                             shell::MessageTextOr(94), kIntervalCancelId, 0x8080, 0xFFFF),
           false);
  AddChild(step_, false);
  AddChild(start_, false);
  SetFocusTarget(start_);
}

void SetInterval::FocusField(PegString* field) {
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(field);
  field->SelectAll();
}

void SetInterval::SetFieldTexts(const char* start, const char* step) {
  start_->SetText(start);
  step_->SetText(step);
}

// Returns 0 when the field passes, 2 when there is no text, the evaluator's own code when
// evaluation fails, 51 for a value out of range and 4 when the variable cannot be written.
int32_t SetInterval::CheckAndStoreField(int32_t field) {
  PegString* edit = field == 1 ? start_ : step_;
  const char* text = edit != nullptr ? edit->DataGet() : nullptr;
  if (text == nullptr) return 2;
  OBCD value;
  const int32_t code = EvaluateInputText(text, &value, 0);
  if (code != 0) return code;
  // An evaluation that gives an error value passes without storing.
  if (ObcdKindClass(value) != 4 && !ObcdIsInfinite(value)) return 0;
  // The test above lets infinity through on purpose of this one, which reports it as 51 instead of
  // passing it silently.
  if (CheckViewValueExponent(value) != 0 || ObcdIsInfinite(value)) return kStatGraphSettingError;
  // A step must be above zero, so 0 and -1 give 51; the start may have either sign.
  if (field == 2 && !ObcdGreater(value, 0)) return kStatGraphSettingError;
  return StatVarWrite(field == 1 ? kHStartToken : kHStepToken, value) ? 0 : 4;
}

// The error box comes first and the focus change after it, so the user returns to the rejected
// field with its text selected, ready to be typed over.
int32_t SetInterval::ValidateField(int32_t field) {
  const int32_t code = CheckAndStoreField(field);
  if (code != 0) {
    shell::ShowErrorBox(code, 0);
    FocusField(field == 1 ? start_ : step_);
  }
  return code;
}

int32_t SetInterval::HandleMessage(const PegMessage& message) {
  const auto is = [&](uint16_t id, uint8_t signal) { return message.type == PegSignalType(id, signal); };
  // The start text is selected only at the first focus gain; the flag is cleared so that later
  // gains leave the user's selection alone.
  if (message.type == kMsgGainFocus && firstFocus_ != 0) {
    firstFocus_ = 0;
    start_->SelectAll();
    return QVDialog::HandleMessage(message);
  }
  if (is(kIntervalStartFieldId, 11) || is(kIntervalStartFieldId, 12) || is(kIntervalStartFieldId, 13)) {
    FocusField(step_);
    return 0;
  }
  if (is(kIntervalStepFieldId, 11) || is(kIntervalStepFieldId, 12)) {
    FocusField(start_);
    return 0;
  }
  // From the step field this signal hands the focus to the dialog itself, but only when the field
  // has text; an empty field keeps the focus.
  if (is(kIntervalStepFieldId, 13)) {
    const char* text = step_->DataGet();
    if (text != nullptr && text[0] != 0) {
      FocusItself();
    }
    return 0;
  }
  if (message.type == kMsgClose && closeAborts_ != 0) return static_cast<int32_t>(kIntervalClosedAbort);
  if (is(kIntervalOkId, kSignalClicked)) {
    // The step is not checked when the start fails. With start 0 and step 0, HStart is stored, the
    // step gives 51, and returning 0 keeps the click from the base class.
    if (ValidateField(1) != 0 || ValidateField(2) != 0) {
      default_buttons_.Reset();
      return 0;
    }
  }
  return QVDialog::HandleMessage(message);
}

uint32_t ExecuteSetInterval(bool closeAborts) {
  // Without a presentation manager no dialog can run, and the caller gets the same answer as for
  // Cancel.
  if (PegGetPresentationManager() == nullptr) return kIntervalCancelId;
  auto* dialog = new SetInterval(closeAborts);
  const uint16_t result = dialog->ExecuteModal(true, false);
  delete dialog;
  return result;
}
