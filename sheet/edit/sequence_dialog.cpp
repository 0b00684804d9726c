// The Fill Sequence dialog.
#include "sheet/edit/sequence_dialog.h"

#include <string>

#include "system/busy_state.h"
#include "sheet/model/recalculation/sequence_evaluation.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"

namespace {

enum : int32_t {
  kTitleFillSequence = 1417, kPromptExpr = 1439, kPromptVar = 1440, kPromptLow = 1441, kPromptHigh = 1442,
  kPromptStep = 1443, kPromptStart = 1444,
};
constexpr int16_t kFieldWidth = 180;

QVExpression Parsed(const char* text) {
  QVExpression e;
  e.SetText(text, 0, nullptr, 0);
  return e;
}

// A refusal: the code's message shown, the focus put in the field.
uint32_t RefuseSequence(int32_t code, PegThing* field) {
  // The box comes first, then the focus is set through the field's parent. A null field, or one
  // without a parent, leaves the focus where it was, which suits errors that belong to no single
  // field.
  shell::ShowErrorBox(code, 0);
  if (field != nullptr && field->parent != nullptr) field->parent->SetFocusTarget(field);
  return kValidateRefused;
}

}  // namespace

// The variable starts as x and the step as 1, the start field shows the given cell, and the other
// three fields start empty. The result pointer is kept for the life of the dialog and written when
// validation succeeds, so the record behind it must outlive the modal run.
SheetSequenceDialog::SheetSequenceDialog(CellAddress at, SheetSequenceChoices* result)
    : SheetDialog(QVDialogSize{1, 1}, SheetText(kTitleFillSequence, "Fill Sequence"), 0), result_(result) {
  expression = new QVFormulaExpression(kFieldWidth, QVExpression(), 1);
  variable = new QVExpressionEdit(kFieldWidth, Parsed("x"), 2);
  low = new QVExpressionEdit(kFieldWidth, QVExpression(), 3);
  high = new QVExpressionEdit(kFieldWidth, QVExpression(), 4);
  step = new QVExpressionEdit(kFieldWidth, Parsed("1"), 5);
  start = new QVReferenceEdit(kFieldWidth, at, 6);
  Positioning()->AddRow(SheetText(kPromptExpr, "Expr."), expression, 0);
  Positioning()->AddRow(SheetText(kPromptVar, "Var."), variable, 0);
  Positioning()->AddRow(SheetText(kPromptLow, "Low"), low, 0);
  Positioning()->AddRow(SheetText(kPromptHigh, "High"), high, 0);
  Positioning()->AddRow(SheetText(kPromptStep, "Step"), step, 0);
  Positioning()->AddRow(SheetText(kPromptStart, "Start"), start, 0);
  Positioning()->Fit();
}

// The base class checks first, then the five expression fields, then the evaluation of the whole
// list. Each stage returns at its first failure, and the caller's record is written after the last
// one, so a refused OK leaves it unchanged.
uint32_t SheetSequenceDialog::ValidateAll() {
  if (const uint32_t code = SheetDialog::ValidateAll()) return code;
  const struct {
    SequenceField field;
    const QVExpression& value;
    PegThing* control;
    const char* text;
  } checks[] = {
      {kSequenceExpr, expression->Formula(), expression, expression->DataGet()},
      {kSequenceVar, variable->Expression(), variable, variable->DataGet()},
      {kSequenceLow, low->Expression(), low, low->DataGet()},
      {kSequenceHigh, high->Expression(), high, high->DataGet()},
      {kSequenceStep, step->Expression(), step, step->DataGet()},
  };
  // The table's order decides which error is shown: with both Low and Step wrong, Low is reported
  // and takes the focus.
  for (const auto& check : checks)
    if (const int32_t code = CheckSequenceField(check.field, check.value, check.text))
      return RefuseSequence(code, check.control);
  shell::BusyBegin();
  // Just the row of the start cell goes into the evaluation, as the list runs down the column and
  // its room depends on the row.
  const int32_t code = EvaluateSheetSequence(expression->Formula(), variable->Expression(), low->Expression(),
                                             high->Expression(), &step->Expression(), start->Address().row, &sequence);
  shell::IdleNotify();
  if (code == kSequenceUndefined) {
    // The Undefined result's own text, in an "ERROR!" box.
    QVString text;
    // The text has to be taken out before the next line empties the member that holds the result.
    sequence.GetText(&text, nullptr);
    sequence = QVExpression();
    ShowSheetFieldError(text.Text());
    return kValidateRefused;
  }
  if (code != 0) return RefuseSequence(code, nullptr);
  // The values are copied out here because the dialog and its fields are gone once the modal run
  // returns.
  result_->start = start->Address();
  result_->sequence = sequence;
  return 0;
}

bool RunSequenceDialog(CellAddress* start, QVExpression* sequence) {
  // This record on the stack receives the dialog's result. On cancel the function returns before
  // the two copies, so the caller's start and sequence keep their values.
  SheetSequenceChoices chosen{*start, QVExpression()};
  if (!RunSheetDialogModal(new SheetSequenceDialog(*start, &chosen))) return false;
  *start = chosen.start;
  *sequence = chosen.sequence;
  return true;
}
