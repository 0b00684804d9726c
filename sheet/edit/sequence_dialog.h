// The Fill Sequence dialog: the expression, the variable, low, high and
// step of a seq and the cell the list starts at. Confirming it checks each
// field (a formula expression that is no list, matrix, relation or truth
// word; a variable that is no cell name; a step that is not 0), then
// evaluates the list under the kernel's guard, ending it at row 999.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "sheet/edit/formula_edits.h"
#include "sheet/edit/reference_edits.h"
#include "sheet/edit/sheet_dialog.h"

struct SheetSequenceChoices {
  CellAddress start{};
  QVExpression sequence;
};

class SheetSequenceDialog : public SheetDialog {
 public:
  SheetSequenceDialog(CellAddress start, SheetSequenceChoices* result);
  uint32_t ValidateAll() override;

  QVFormulaExpression* expression = nullptr;
  QVExpressionEdit* variable = nullptr;
  QVExpressionEdit* low = nullptr;
  QVExpressionEdit* high = nullptr;
  QVExpressionEdit* step = nullptr;
  QVReferenceEdit* start = nullptr;
  // The evaluated list.
  QVExpression sequence;

 private:
  SheetSequenceChoices* result_;
};

// start: the current cell; on OK the start and the evaluated list.
bool RunSequenceDialog(CellAddress* start, QVExpression* sequence);
