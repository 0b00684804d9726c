/*
 * Builds a two-field dialog from the caller's start and width and writes the typed numbers back
 * through the same two pointers, so both must outlive the dialog. The constructor fills the
 * fields, passing the start through AlignedBinStart first. ValidateAll reads the fields into
 * locals and leaves the caller's values alone; HandleMessage stores them when the OK click
 * arrives. Both read through FieldValue, which fails for a missing field or text that does not
 * evaluate.
 */
#include "apps/spreadsheet/charts/bin_width_dialog.h"

#include "framework/dialogs/input_text_evaluation.h"
#include "framework/dialogs/qv_positioning_window.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "storage/messages/message_box.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kMsgBinWidth = 1635;
constexpr uint32_t kMsgBinStart = 1637;
constexpr uint32_t kMsgErrorBoxTitle = 340;
constexpr uint32_t kMsgDomain = 349;

OBCD Tolerance() {
  OBCD v{};
  BcdFromText("1E-10", &v);
  return v;
}

QVOBCDEdit* AddField(QVAutoFitDialog* dialog, uint32_t prompt, const OBCD& value) {
  char text[kObcdTextSize] = {};
  ObcdFormat(value, text);
  auto* edit = new QVOBCDEdit(kBinFieldWidth, text, 0);
  dialog->Positioning()->AddPromptRow(prompt, edit, kRowFixedControl);
  return edit;
}

bool FieldValue(QVOBCDEdit* edit, OBCD* out) {
  return edit != nullptr && EvaluateInputText(edit->DataGet(), out, 1) == 0;
}

}  // namespace

OBCD AlignedBinStart(const OBCD& start, const OBCD& width, const OBCD& dataMin) {
  const OBCD tolerance = Tolerance();
  // Besides leaving a start that is not above the data, this keeps a zero, negative or tiny width
  // from reaching the division below.
  if (ObcdLess(dataMin, ObcdMinus(start, tolerance)) == 0 || ObcdLess(tolerance, width) == 0) return start;
  const OBCD bins = ObcdFloorValue(ObcdDivide(ObcdMinus(start, dataMin), width));
  return ObcdMinus(start, ObcdTimes(bins, width));
}

BinWidthDialog::BinWidthDialog(OBCD* start, OBCD* width, const OBCD& dataMin, const OBCD& /*dataMax*/)
    : QVAutoFitDialog(QVDialogSize{0, 0}, shell::MessageTextOr(kMsgBinWidth, "Bin Width"), 0),
      start_(start),
      width_(width) {
  QVPositioningWindow* rows = Positioning();
  startEdit_ = AddField(this, kMsgBinStart, AlignedBinStart(*start, *width, dataMin));
  widthEdit_ = AddField(this, kMsgBinWidth, *width);
  rows->ResetLayout();
  rows->FitSize(true);
  rows->AddOkCancel();
  rows->PlaceDialog();
}

int32_t BinWidthDialog::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kButtonOk, kSignalClicked)) {
    FieldValue(startEdit_, start_);
    FieldValue(widthEdit_, width_);
  }
  return QVAutoFitDialog::HandleMessage(message);
}

uint32_t BinWidthDialog::ValidateAll() {
  if (const uint32_t fields = QVValidatingThing::ValidateAll(); fields != 0) return fields;
  OBCD start{}, width{};
  // The comparison is strict, so a width of 0 is refused. A result of 0 means valid; any other
  // value is the number of the message shown.
  if (FieldValue(startEdit_, &start) && FieldValue(widthEdit_, &width) && ObcdLess(0, width) != 0) return 0;
  RunMessageBox(shell::MessageTextOr(kMsgErrorBoxTitle, "ERROR!"), shell::MessageTextOr(kMsgDomain, "Domain"), 0);
  return kMsgDomain;
}
