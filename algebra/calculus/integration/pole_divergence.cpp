// Divergence of a definite integral at a pole of its integrand: the zeros
// of the denominator in the closed interval, each expanded by the Taylor
// engine; a leading term c·(x − p)^(−k) decides plus or minus infinity by
// the sign of c and the parity of k (an odd pole strictly inside decides
// nothing).
#include "algebra/calculus/integration/definite_bounds.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/calculus/integration/engine_mode_one.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Accepts single nodes; a composite constant such as 2·π is a product and is refused, both as a
// bound and as a pole.
bool IsRealConstantLeaf(const CasNode* n) {
  const uint8_t op = Op(n);
  return op == kOpInteger || op == kOpFraction || op == kOpReal || op == kOpPi || op == kOpEuler;
}

// 1 when p lies in [a, b] by the decimal approximations of engine mode 1.
bool InClosedInterval(const CasNode* p, const CasNode* a, const CasNode* b) {
  CasNode* rp;
  CasNode* ra;
  CasNode* rb;
  {
    EngineModeOne mode;
    rp = CasApproximateTree(CasCopyTree(p));
    ra = CasApproximateTree(CasCopyTree(a));
    rb = CasApproximateTree(CasCopyTree(b));
  }
  // CasCompareNumbers gives 1 for greater and 2 for less, so a pole equal to a bound counts as
  // inside.
  const bool in = CasCompareNumbers(rp, ra) != 2 && CasCompareNumbers(rp, rb) != 1;
  CasFreeTree(rp);
  CasFreeTree(ra);
  CasFreeTree(rb);
  return in;
}

}  // namespace

// Returns 1 for plus infinity, −1 for minus infinity and 0 for undecided. It needs a solution of
// the form x = p and reads the first term of the series at p as the pair (exponent, coefficient).
int32_t CasPoleDivergenceAt(const CasNode* node, const CasNode* solution) {
  const CasNode* x = CasArgOf(node, 1);
  const CasNode* a = CasArgOf(node, 2);
  const CasNode* b = CasArgOf(node, 3);
  if (Op(solution) != kOpEqual || solution->count != 2 || !CasTreesEqual(CasArgOf(solution, 0), x)) return 0;
  const CasNode* p = CasArgOf(solution, 1);
  if (!IsRealConstantLeaf(p) || !InClosedInterval(p, a, b)) return 0;
  uint8_t flag = 0;
  CasNode* series =
      CasSeriesTerms(CasNewSeriesRecord(CasCopyTree(x), CasCopyTree(p), CasCopyTree(CasArgOf(node, 0)), 0), 0, &flag);
  int32_t answer = 0;
  if (!CasIsSeriesFailure(series) && Op(series) == kOpTaylor && series->count > kSeriesTermList) {
    const CasNode* terms = CasArgOf(series, kSeriesTermList);
    const CasNode* first = Op(terms) == kOpList && terms->count > 0 ? CasArgOf(terms, 0) : nullptr;
    if (Op(first) == kOpList && first->count == 2) {
      const CasNode* exponent = CasArgOf(first, 0);
      const CasNode* c = CasArgOf(first, 1);
      // A first exponent of zero or above means there is no pole at p, and a coefficient that is
      // not a real number has no usable sign.
      if (Op(exponent) == kOpInteger && CasSign(exponent) == 2 && CasIsRealNumber(c)) {
        CasNode* half = CasEvaluate(CasDiv(CasCopyTree(exponent), CasIntTwo()));
        // The parity is read from the halved exponent: −3/2 stays a fraction, so −3 is odd, while
        // −4/2 is the integer −2.
        const bool odd = Op(half) != kOpInteger;
        CasFreeTree(half);
        const bool negative = CasSign(c) == 2;
        // At the upper bound the interval lies left of p, where an odd power of x − p is negative,
        // so the sign of c is reversed: 1/(x − 3) from 1 to 3 gives −1.
        if (odd && CasTreesEqual(p, b)) {
          answer = negative ? 1 : -1;
        } else if (odd && !CasTreesEqual(p, a)) {
          answer = 0;
        } else {
          // An even pole, or an odd one at the lower bound, takes the sign of c: 1/(x − 2)^2 from
          // 2 to 5 gives 1.
          answer = negative ? -1 : 1;
        }
      }
    }
  }
  CasFreeTree(series);
  return answer;
}

// Returns the sign of the infinity or 0. The code 2 means that *slot now holds the solver's result
// word and the node is gone; 17 means that the solver met a non-real result and the node is
// untouched.
int32_t CasPoleDivergence(CasNode** slot) {
  CasNode* node = *slot;
  if (node->count < 4 || !IsRealConstantLeaf(CasArgOf(node, 2)) || !IsRealConstantLeaf(CasArgOf(node, 3))) return 0;
  const CasNode* x = CasArgOf(node, 1);
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  CasSplitFraction(CasToCommonDenominator(CasCopyTree(CasArgOf(node, 0))), &numerator, &denominator);
  CasFreeTree(numerator);
  if (!CasHoldsVar(denominator, x)) {
    CasFreeTree(denominator);
    return 0;
  }
  // The solver consumes the denominator, so the paths below have only s to free.
  CasNode* s = CasSolve(denominator, x);
  if (Op(s) == kOpResultWord) {
    if (CasResultWordHasCode(s, kCasErrNonRealInCalc)) {
      CasFreeTree(s);
      return 17;
    }
    CasFreeTree(node);
    *slot = s;
    return 2;
  }
  int32_t p = 0;
  if (Op(s) == kOpList && s->count > 0) {
    p = CasPoleDivergenceAt(node, CasArgOf(s, 0));
    for (uint32_t i = 1; p != 0 && i < s->count; ++i) {
      CasBreakCheck();
      const int32_t q = CasPoleDivergenceAt(node, CasArgOf(s, i));
      // A later pole that decides nothing changes nothing, but opposite infinities cancel the
      // answer and end the loop: −1/x + 1/(1 − x) from 0 to 1 gives −1 at 0 and 1 at 1, hence 0.
      if (q != 0 && q != p) p = 0;
    }
  }
  CasFreeTree(s);
  return p;
}
