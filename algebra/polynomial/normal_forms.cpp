// The quotient normal form: the expression over a common denominator, its
// numerator and denominator each written as content times square-free
// factors. Common factors are not cancelled.
#include "algebra/polynomial/normal_forms.h"

#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/polynomial/fractions.h"
#include "algebra/polynomial/square_free.h"

CasNode* CasNormalizeQuotient(CasNode* node) {
  if (node == nullptr) return node;
  if (!CasIsExpanded(node)) node = CasToCommonDenominator(node);
  if (node->opcode == kOpResultWord) return node;
  CasNode* n = nullptr;
  CasNode* d = nullptr;
  CasSplitFraction(node, &n, &d);
  if (CasGetExpansionMode() != 0) {
    // Restored on every way out, errors included.
    struct ModeOff {
      ModeOff() { CasSetExpansionMode(0); }
      ~ModeOff() { CasSetExpansionMode(1); }
    } off;
    n = CasSquareFreeNormalize(n);
    d = CasSquareFreeNormalize(d);
  } else {
    n = CasSquareFreeNormalize(n);
    d = CasSquareFreeNormalize(d);
  }
  return CasDiv(n, d);
}
