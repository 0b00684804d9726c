/*
 * Shows the caller's three or four numbers as editable fields and writes the typed ones back
 * through the caller's pointers when OK arrives. Those pointers are kept for the dialog's whole
 * life, so the numbers must outlive it. ValidateAll evaluates the field texts into local values
 * and refuses a bad range without touching the targets; the OK branch of HandleMessage evaluates
 * the same texts again, this time into the targets, and relies on that check having passed.
 * Whether the fourth field exists decides, in both methods, if the third is a lower end or a
 * centre. The Default button only refills the fields.
 */
#include "plot/framework/geometry_view_window_dialog.h"

#include "framework/dialogs/input_text_evaluation.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/kit_globals.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "storage/messages/message_box.h"
#include "system/messages.h"

namespace {

constexpr int16_t kFieldWidth = 140;
constexpr int32_t kShownDigits = 4;
constexpr int32_t kRangeLimit = 1000000;

// A field showing the value rounded to 4 digits, under its prompt.
QVOBCDEdit* AddField(QVAutoFitDialog* dialog, uint32_t prompt, const OBCD* value) {
  char text[kObcdTextSize] = {};
  // A null value leaves the field empty. The field holds only this rounded text, so OK on an
  // untouched field returns the rounded number, not the caller's original digits.
  if (value != nullptr) ObcdFormatRounded(*value, text, kShownDigits);
  auto* edit = new QVOBCDEdit(kFieldWidth, text, 0);
  dialog->Positioning()->AddPromptRow(prompt, edit, kRowFixedControl);
  return edit;
}

void SetField(QVOBCDEdit* edit, int32_t value) {
  if (edit == nullptr) return;
  edit->ShowValue(ObcdFromInt(value), true);
}

}  // namespace

GeometryViewWindowDialog::GeometryViewWindowDialog(uint32_t headerMessage, OBCD* xmin, OBCD* xmax, OBCD* third,
                                                   OBCD* ymax)
    : QVAutoFitDialog(QVDialogSize{1, 0}, shell::MessageTextOr(155, "View Window"), 0),
      targetXMin_(xmin),
      targetXMax_(xmax),
      targetThird_(third),
      targetYMax_(ymax) {
  QVPositioningWindow* rows = Positioning();
  if (headerMessage != 0) rows->AddPromptRow(headerMessage, nullptr, kRowFixedControl);
  editXMin_ = AddField(this, 1387, xmin);
  editXMax_ = AddField(this, 1388, xmax);
  if (ymax != nullptr) {
    editThird_ = AddField(this, 1488, third);
    editYMax_ = AddField(this, 1489, ymax);
  } else {
    editThird_ = AddField(this, 1389, third);
    // Only this form limits its fields to the range of ±1000000; the four-field form relies on the
    // checks in ValidateAll.
    for (QVOBCDEdit* edit : {editXMin_, editXMax_, editThird_}) edit->SetIntRange(-kRangeLimit, kRangeLimit);
  }
  rows->ResetLayout();
  rows->FitSize(true);
  rows->AddOkCancelDefault();
  rows->PlaceDialog();
}

// A null fourth leaves out the last field; editYMax_ then stays null, so Default sets the third
// field to 0 and ValidateAll does not compare it with anything.
GeometryViewWindowDialog::GeometryViewWindowDialog(uint32_t headerMessage, const uint32_t (&prompts)[4], OBCD* first,
                                                   OBCD* second, OBCD* third, OBCD* fourth)
    : QVAutoFitDialog(QVDialogSize{1, 0}, shell::MessageTextOr(155, "View Window"), 0),
      targetXMin_(first),
      targetXMax_(second),
      targetThird_(third),
      targetYMax_(fourth) {
  QVPositioningWindow* rows = Positioning();
  if (headerMessage != 0) rows->AddPromptRow(headerMessage, nullptr, kRowFixedControl);
  editXMin_ = AddField(this, prompts[0], first);
  editXMax_ = AddField(this, prompts[1], second);
  editThird_ = AddField(this, prompts[2], third);
  if (fourth != nullptr) editYMax_ = AddField(this, prompts[3], fourth);
  rows->ResetLayout();
  rows->FitSize(true);
  rows->AddOkCancelDefault();
  rows->PlaceDialog();
}

// EvaluateInputText reports success as 0; a missing field counts as a failure.
bool GeometryViewWindowDialog::FieldValue(QVOBCDEdit* edit, OBCD* out) {
  return edit != nullptr && EvaluateInputText(edit->DataGet(), out, 1) == 0;
}

int32_t GeometryViewWindowDialog::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kButtonOk, kSignalClicked)) {
    // The checks have passed: the typed numbers go to the caller.
    FieldValue(editXMin_, targetXMin_);
    FieldValue(editXMax_, targetXMax_);
    FieldValue(editThird_, targetThird_);
    // The three-field form has no fourth target to write to.
    if (targetYMax_ != nullptr) FieldValue(editYMax_, targetYMax_);
  } else if (message.type == PegSignalType(kButtonDefault, kSignalClicked)) {
    SetField(editXMin_, -5);
    SetField(editXMax_, 5);
    // With four fields both axes get -5 to 5; with three, x gets -5 to 5 and the centre 0.
    if (editYMax_ != nullptr) {
      SetField(editThird_, -5);
      SetField(editYMax_, 5);
    } else {
      SetField(editThird_, 0);
    }
    // Default ends here and does not reach the base class, while OK goes on to it after the
    // targets are written.
    return 0;
  }
  return QVAutoFitDialog::HandleMessage(message);
}

uint32_t GeometryViewWindowDialog::ValidateAll() {
  // A refusal by the fields' own checks is passed on as it is, before any range is compared.
  if (const uint32_t fields = QVValidatingThing::ValidateAll(); fields != 0) return fields;
  OBCD xmin{}, xmax{}, third{}, ymax{};
  const bool read = FieldValue(editXMin_, &xmin) && FieldValue(editXMax_, &xmax) && FieldValue(editThird_, &third) &&
                    (editYMax_ == nullptr || FieldValue(editYMax_, &ymax));
  // A text that cannot be evaluated is refused without a message box from here.
  if (!read) return kValidateRefused;
  uint32_t refusal = 0;
  // Equal ends are refused too: 5 to 5 fails just as 5 to 4 does.
  if (ObcdLessOrEqual(xmax, xmin) != 0 || (editYMax_ != nullptr && ObcdLessOrEqual(ymax, third) != 0)) {
    refusal = kViewRangeOrderMessage;
  } else if (ObcdLess(ObcdMinus(xmax, xmin), ObcdDivideByInt(ObcdFromInt(1), 10000)) != 0) {
    // The limit is 1/10000 and applies to the x width: 1 to 1.00005 is refused, 1 to 1.0001
    // passes.
    refusal = kViewRangeWidthMessage;
  }
  if (refusal == kViewRangeOrderMessage)
    RunMessageBox(shell::MessageTextOr(340, "ERROR!"),
                  shell::MessageTextOr(407, "Maximum value needs to be larger than minimum."), 0);
  else if (refusal == kViewRangeWidthMessage)
    RunMessageBox(shell::MessageTextOr(340, "ERROR!"), shell::MessageTextOr(410, "View Window value is out of range."),
                  0);
  return refusal;
}

uint16_t RunViewWindowDialog(uint32_t headerMessage, OBCD* xmin, OBCD* xmax, OBCD* third, OBCD* ymax) {
  PegPresentationManager* manager = PegGetPresentationManager();
  // Reported as a cancel, so the caller takes its numbers as unchanged, which they are.
  if (manager == nullptr) return kButtonCancel;
  auto* dialog = new GeometryViewWindowDialog(headerMessage, xmin, xmax, third, ymax);
  return dialog->ExecuteModal(false, true);
}
