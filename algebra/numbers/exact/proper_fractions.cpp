// propFrac: each of the real and imaginary parts written as its integer part
// plus a proper fraction, held as a sum so that later evaluation leaves it.
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/rounding_commands.h"
#include "algebra/polynomial/terms/core_service_names.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Strings count as variables here, so a tree that holds only a string also takes the symbolic
// route in CasProperFraction.
bool HasVariable(const CasNode* t) { return CasTreeHasOpcode2(t, kOpVariable, kOpString) != 0; }
bool IsZero(const CasNode* n) { return CasIsNumber(n) && CasSign(n) == 0; }

CasNode* Held(CasNode* n) {
  n->flags |= kCasHold;
  return n;
}

CasNode* Negated(CasNode* x) { return CasMul(CasIntMinusOne(), x); }

// Walks down through nested sums and rewrites only products; numbers, other operators and products
// without a symbolic denominator come back as they are. For x/y + 3 the sum is mapped, x/y is
// collected over y, and 3 is returned untouched.
CasNode* CollectTerm(CasNode* term) {
  CasDepthGuard guard;
  if (Op(term) < kOpFraction) return term;
  if (Op(term) == kOpSum) return CasMapArgs(&term, CollectTerm);
  if (Op(term) != kOpProduct) return term;
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  // The split consumes its argument, so it gets a copy: term is still needed for both the early
  // return and the collect call. Only the denominator matters here.
  CasSplitFraction(CasCopyTree(term), &numerator, &denominator);
  CasFreeTree(numerator);
  uint8_t op = Op(denominator);
  if (op == kOpInteger || op == kOpReal || op == kOpString) {
    CasFreeTree(denominator);
    return term;
  }
  CasNode* collected = CasApplyOperator(CasNewBinary(kOpCollect, term, denominator));
  // The hold flag has to go before CasEvaluate, or the node would be left as it stands.
  collected->flags &= static_cast<uint8_t>(~kCasHold);
  return CasEvaluate(collected);
}

}  // namespace

CasNode* CasCollectOverDenominators(CasNode* x) { return CollectTerm(x); }

// The sign is taken off first so that both parts end up with the sign of x. For -7/2 the split
// runs on 7/2, giving 3 and 1/2, and both are negated afterwards to give -3 + -1/2.
CasNode* CasProperFraction(CasNode* x) {
  x = CasRealsToFractions(x);
  // An integer is already proper and returns at once.
  if (Op(x) != kOpFraction) return HasVariable(x) ? CasEvaluateExpanded(CasCollectOverDenominators(x)) : x;
  bool negative = CasSign(x) == 2;
  if (negative) x = Negated(x);
  // Works on a copy because the fractional part on the next line consumes x itself.
  CasNode* whole = CasApplyOperator(CasNewUnary(kOpInt, CasCopyTree(x)));
  CasNode* rest = CasApplyOperator(CasNewUnary(kOpFrac, x));
  if (negative) {
    whole = Negated(whole);
    rest = Negated(rest);
  }
  // A fraction below 1 in magnitude has no integer part: 2/3 returns as 2/3 alone, without a
  // leading zero term.
  if (IsZero(whole)) {
    CasFreeTree(whole);
    return rest;
  }
  // The integer part first, whatever the signs: no sorting pass.
  CasNode* sum = CasNewUnary(kOpHeld, CasNewBinaryRaw(kOpSum, whole, rest));
  return Held(CasDisplayFormLight(sum));
}

CasNode* CasEvalPropFrac(CasNode* node) {
  if (node->count != 1) return node;
  if (CasScreenUnaryAllRelations(&node)) return node;
  CasNode* x = CasUnwrapFirstArg(node);
  if (CasTreeHasOpcode(x, kOpInfinity)) return x;
  bool approximate = false;
  // Decimals are split exactly as fractions, and the flag remembers to turn the result back into
  // decimals at each exit below, unless the decimal mode is 1.
  if (CasTreeHasOpcode(x, kOpReal)) {
    x = CasRealsToFractions(x);
    approximate = CasGetDecimalMode() != 1;
  }
  x = CasCombineNormalize(CasEvaluateExpanded(x));
  // The real part is taken from a copy, since the imaginary part consumes x.
  CasNode* r = CasProperFraction(CasRealPart(CasCopyTree(x)));
  CasNode* s = CasProperFraction(CasImagPart(x));
  CasNode* result;
  CasNode* imaginary;
  if (Op(s) == kOpInteger || Op(s) == kOpReal) {
    if (IsZero(s)) {
      CasFreeTree(s);
      result = r;
      return approximate ? CasApproximateTree(result) : result;
    }
    imaginary = CasMul(s, CasImaginaryUnit());
  } else {
    // s may be a held sum here, so it is joined to i as a raw product node rather than multiplied
    // through CasMul.
    imaginary = CasNewBinaryRaw(kOpProduct, s, CasImaginaryUnit());
    if (IsZero(r)) {
      CasFreeTree(r);
      result = Held(CasDisplayFormLight(CasSortForDisplay(imaginary)));
      return approximate ? CasApproximateTree(result) : result;
    }
  }
  if (IsZero(r)) {
    CasFreeTree(r);
    result = imaginary;
  } else {
    result = Held(CasNewBinaryRaw(kOpSum, r, imaginary));  // the real part first
  }
  return approximate ? CasApproximateTree(result) : result;
}
