// completeSqr: the evaluated a·(x + h)² + k in Algebra mode; in Assistant
// mode the same built from unevaluated nodes and kept in that form.
#include "algebra/polynomial/rearranging/complete_square.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/rearranging/term_selection.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


CasNode* Second(const CasNode* n) { return n->count >= 2 ? CasCellItem(CasRestCells(n)) : nullptr; }

// A [degree, coefficient] pair's parts.
const CasNode* Degree(const CasNode* pair) { return CasFirstArg(pair); }
const CasNode* Coefficient(const CasNode* pair) { return Second(pair); }

}  // namespace

// Consumes the node. For x^2 + 6·x + 5 the coefficients 1, 6, 5 give h = 3 and k = (20 - 36)/4 =
// -4, hence (x + 3)^2 - 4.
CasNode* CasCompleteSquare(CasNode* node) {
  if (node->count != 2) return CasFailWith(node, kCasErrArgumentCount);
  const CasNode* expression = CasFirstArg(node);
  const CasNode* x = Second(node);
  if (CasIsNonAlgebraic(expression) || Op(x) != kOpVariable) return CasFailWith(node, kCasErrWrongArgumentType);
  // A copy is evaluated because the ways out below return the original expression, untouched, when
  // there is no square to complete.
  CasNode* e = CasEvaluate(CasCopyTree(expression));
  if (!CasTreeContains(x, e) || !CasIsPolynomialIn(e, x)) {
    CasFreeTree(e);
    return CasUnwrapFirstArg(node);
  }
  CasNode* terms = CasPolynomialTerms(e, x);
  // Degrees are in decreasing order, so the first pair decides: x^3 + x is returned as given, and
  // a leading 2 leaves room for degrees 1 and 0.
  if (Op(terms) != kOpList || terms->count == 0 || terms->count > 3 || !CasIsIntegerEqual(Degree(CasFirstArg(terms)), 2)) {
    CasFreeTree(terms);
    return CasUnwrapFirstArg(node);
  }
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  CasNode* c = nullptr;
  int index = 0;
  const CasArgCell* cell = CasRestCells(terms);
  for (const CasNode* pair = CasFirstArg(terms); pair != nullptr; ++index) {
    CasNode* coefficient = CasCopyTree(Coefficient(pair));
    if (index == 0) a = coefficient;
    else if (CasIsIntegerEqual(Degree(pair), 1)) b = coefficient;
    else c = coefficient;
    pair = cell != nullptr ? CasCellItem(cell) : nullptr;
    cell = cell != nullptr ? CasCellNext(cell) : nullptr;
  }
  CasFreeTree(terms);
  if (b == nullptr) b = CasNewInteger(0);
  if (c == nullptr) c = CasNewInteger(0);
  // x still points into the node, so it must be copied before the node is freed.
  CasNode* variable = CasCopyTree(x);
  CasFreeTree(node);

  // h = (b/2)/a, k = (4·a·c − b²)/(4·a).
  CasNode* h = CasDiv(CasDiv(CasCopyTree(b), CasNewInteger(2)), CasCopyTree(a));
  // 4·a serves twice, as a copy in the numerator and itself as the denominator. This step uses up
  // b and c, which is why h was computed first from copies; a is still needed below.
  CasNode* fourA = CasMul(CasNewInteger(4), CasCopyTree(a));
  CasNode* k = CasDiv(CasSub(CasMul(CasCopyTree(fourA), c), CasPow(b, CasNewInteger(2))), fourA);

  if (CasGetAssistantMode() == 0) {
    CasNode* square = CasPow(CasAdd(variable, h), CasNewInteger(2));
    return CasAdd(CasMul(a, square), k);
  }
  CasNode* y = variable;
  // Unevaluated nodes do not simplify themselves, so a zero shift is left out by hand: x^2 + 5
  // must not become (x + 0)^2 + 5.
  if (CasIsZero(h)) CasFreeTree(h);
  else y = CasNewBinary(kOpSum, y, h);
  CasNode* s = CasMakePower(y, CasNewInteger(2));
  // For the same reason a factor of -1 is written as a negation and a factor of 1 is dropped.
  if (CasIsMinusOne(a)) {
    CasFreeTree(a);
    s = CasNewUnary(kOpNegation, s);
  } else if (CasIsOne(a)) {
    CasFreeTree(a);
  } else {
    s = CasNewBinary(kOpProduct, a, s);
  }
  CasNode* result = s;
  // A perfect square has k = 0, so x^2 + 2·x + 1 ends as (x + 1)^2 with no trailing term.
  if (CasIsZero(k)) CasFreeTree(k);
  else result = CasNewBinary(kOpSum, s, k);
  // The flag goes on the outermost node, so it is set after k has been attached.
  result->flags |= kCasHold;
  return result;
}
