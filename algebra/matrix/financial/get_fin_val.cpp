/*
 * Evaluates a node that reads one financial format setting or, with a second argument, changes it
 * and returns the previous value. All checks run before the node is freed, since the failure path
 * still needs it, and the arguments are copied to plain integers first because they are part of
 * the freed tree.
 */
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/matrix/financial/fin_calc_command.h"
#include "algebra/matrix/financial/financial_format.h"
#include "algebra/numbers/expressions/expression_sign.h"

namespace {

constexpr uint16_t kDomain = 16;
constexpr uint16_t kWrongType = 43;
constexpr uint16_t kArgumentCount = 45;

// Any index other than 0 yields the second argument, so this serves only nodes of one or two
// arguments.
CasNode* Arg(const CasNode* node, int index) {
  if (index == 0) return CasFirstArg(node);
  return CasCellItem(CasRestCells(node));
}

}  // namespace

CasNode* CasEvalGetFinVal(CasNode* node) {
  if (node->count != 1 && node->count != 2) return CasFailWith(node, kArgumentCount);
  for (int k = 0; k < node->count; ++k) {
    if (Arg(node, k)->opcode != kOpInteger) return CasFailWith(node, kWrongType);
  }
  const int16_t index = CasNodeToInt16Domain(Arg(node, 0));
  // Index 8, the application flag, exists in the record but is not reachable here.
  if (index < 0 || index > 7) return CasFailWith(node, kDomain);
  if (node->count == 1) {
    CasFreeTree(node);
    return CasNewIntegerFromInt32(FinancialFormatGet(index));
  }
  const int16_t value = CasNodeToInt16Domain(Arg(node, 1));
  if (value < 0 || value > (index == 7 ? 2 : 1)) return CasFailWith(node, kDomain);
  CasFreeTree(node);
  // The old value must be read before the set, which overwrites the stored item.
  const int old = FinancialFormatGet(index);
  FinancialFormatSet(index, static_cast<uint8_t>(value));
  return CasNewIntegerFromInt32(old);
}
