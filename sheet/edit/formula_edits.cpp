// The formula fields.
#include "sheet/edit/formula_edits.h"

#include <string>

#include "sheet/edit/reference_edits.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/sheet_data_cell.h"

uint32_t QVFormulaEdit::Validate() {
  if (const uint32_t code = QVValidateString::Validate()) return code;
  uint32_t position = 0;
  int32_t kind = 0;
  QVExpression holder;
  const int32_t code = ClassifyInput(DataGet(), &position, &kind, &holder, false);
  const CasAppNode* tree = holder.GetTree();
  if (code == 0 && kind == kCellExpression && tree != nullptr && (tree->flags & kFormulaHasReferences) != 0)
    return kInvalidVariableReference;
  return code == 0 || code == static_cast<int32_t>(kFieldRefused) ? 0 : static_cast<uint32_t>(code);
}

uint32_t QVFormulaExpression::Validate() {
  formula_ = QVExpression();
  if (const uint32_t code = QVValidateString::Validate()) return code;
  const std::string typed = DataGet() != nullptr ? DataGet() : "";
  const std::string text = !typed.empty() && typed[0] == '=' ? typed : "=" + typed;
  uint32_t position = 0;
  int32_t kind = 0;
  const int32_t code = ClassifyInput(text.c_str(), &position, &kind, &formula_, false);
  return code == 0 || code == static_cast<int32_t>(kFieldRefused) ? 0 : static_cast<uint32_t>(code);
}
