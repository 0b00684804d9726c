// Limits of powers and of abs: 0⁰, 0^∞, 1^∞ and ∞⁰ through e^(v·ln u),
// 0 to a negative power by the side of approach, bases of modulus below or
// above 1 to infinite powers, and powers of oscillation markers.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"

namespace {

// Finds the limit of u^v from the separate limits U and V, and falls back on the functions u and v
// themselves when U and V do not decide it. Indeterminate pairs are rewritten through the
// logarithm, and a zero base under a negative exponent is settled by the slope of u or by a nearby
// value. The remaining pairs are read from the modulus of U or handed to the power evaluation. Abs
// follows the same pattern, asking for the two one-sided limits when the two-sided one is
// undefined. Trees passed without const are consumed, so each exit must free what it does not
// return.
CasNode* Fail(CasNode* f) {
  if (f != nullptr) CasFreeTree(f);
  return CasSeriesFailure();
}

// Undefined comes in two forms, a node of its own and a result word with that code, and both must
// be caught.
bool IsUndefined(const CasNode* v) {
  return v->opcode == kOpUndefined || (v->opcode == kOpResultWord && CasResultWordHasCode(v, kCasResultUndefined));
}

// True for exponents such as 3/4, where a negative base has no real power; 2/3 fails here.
bool IsEvenDenominatorFraction(const CasNode* e) {
  return e->opcode == kOpFraction && CasLimIsEvenInteger(CasCellItem(CasRestCells(e)));
}

// True for exponents such as 2/3, whose real power cannot be negative.
bool IsEvenNumeratorFraction(const CasNode* e) {
  return e->opcode == kOpFraction && CasLimIsEvenInteger(CasFirstArg(e));
}

// |v| as a decimal compared with 1 (-1 below, 0 equal, 1 above), or 2 when
// it does not approximate to a real or the comparison is undecided.
int CompareModulusWithOne(const CasNode* v) {
  CasNode* d = CasApproximateTree(CasCopyTree(v));
  int r = 2;
  if (CasIsRealNumber(d)) {
    // The sign is dropped before comparing, so −0.5 is compared as 0.5, gets order 2 and returns
    // −1.
    if (CasNumberSign(d) < 0) d = CasNegateNumber(d);
    CasNode* one = CasIntOne();
    // The comparison answers 0 equal, 1 greater, 2 less, 3 undecided.
    const int order = CasCompareValues(d, one);
    // Undecided becomes 2 so that callers testing for below, equal or above 1 match none of them.
    r = order == 2 ? -1 : order == 3 ? 2 : order;
    CasFreeTree(one);
  }
  CasFreeTree(d);
  return r;
}

// e^(lim v·ln u), log written ln/ln 10; u and v consumed.
CasNode* ExpLnRewrite(CasNode* u, CasNode* v, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                      int32_t mode) {
  CasNode* ln = CasLogToLn(CasEvaluate(CasNewUnary(kOpLn, u)));
  CasNode* L = CasLimitOf(CasMul(v, ln), x, a, direction, depth, mode);
  // Without a definite exponent, e^L has no value, so these cases fail. This comes before the
  // result word test, which would otherwise pass an undefined word on.
  if (CasLimIsFailure(L) || IsUndefined(L) || CasIsUnsignedInfinity(L)) return Fail(L);
  if (L->opcode == kOpResultWord) return L;
  // e to an infinite power: the power evaluation decides only for numbers.
  if (CasIsPlusInfinity(L)) return L;
  // e^(−∞) is 0; L is freed because the result does not use it.
  if (CasIsMinusInfinity(L)) {
    CasFreeTree(L);
    return CasIntZero();
  }
  return CasLimFinish(CasPow(CasEuler(), L));
}

// u^v with u tending to 0 and v to a negative number.
CasNode* VariableExponent(CasNode* u, CasNode* v, const CasNode* V, const CasNode* x, const CasNode* a,
                          int32_t direction, int32_t depth, int32_t mode) {
  // Near a, u behaves like D·(x − a), so its sign on the side of approach is that of D·direction.
  // For (x − 2)^(−1) from the left at 2, D = 1 and the product is −1, which gives minus infinity.
  // V is read here but stays with the caller.
  CasNode* D = CasLimitOf(CasLimDifferentiate(CasCopyTree(u), x), x, a, direction, depth + 1, mode);
  if (!CasLimIsFailure(D) && !CasIsZero(D) && !CasTreeHasOpcode2(D, kOpVariable, kOpResultWord)) {
    CasNode* s = CasMul(D, CasNewIntegerFromInt32(direction));
    const bool negative = CasIsNegative(s) != 0;
    CasFreeTree(u);
    CasFreeTree(v);
    // In real mode an exponent such as −1/2 has no value on a side where u is negative.
    if (CasComplexModeFlag() == 0 && IsEvenDenominatorFraction(V) && negative) {
      CasFreeTree(s);
      return CasNewResultWord(kCasResultUndefined);
    }
    return CasMul(CasPlusInfinity(), CasLimSignum(s));
  }
  const bool zero = D != nullptr && CasIsZero(D);
  if (D != nullptr) CasFreeTree(D);
  if (zero) {
    // A zero slope does not tell the sign of u, so u is examined at a point moved off a. This
    // needs an a that approximates to a decimal.
    CasNode* approx = CasApproximateTree(CasCopyTree(a));
    const bool decimal = approx->opcode == kOpReal;
    CasFreeTree(approx);
    if (decimal) {
      CasNode* moved = CasLimMovedPoint(a, direction, true);
      CasNode* w = CasLimitOf(CasCopyTree(u), x, moved, direction, depth + 1, mode);
      CasFreeTree(moved);
      if (!CasLimIsFailure(w) && !CasIsZero(w) && CasIsNumber(w)) {
        CasFreeTree(u);
        CasFreeTree(v);
        return CasMul(CasPlusInfinity(), CasMul(w, CasNewIntegerFromInt32(direction)));
      }
      if (w != nullptr) CasFreeTree(w);
    }
  }
  // The scope keeps complex mode on until the return, so that ln u may be taken where u is
  // negative.
  CasComplexModeScope complex(1);
  return ExpLnRewrite(u, v, x, a, direction, depth, mode);
}

// abs of a limit value, finished; numbers and infinities are read at once.
CasNode* AbsOfLimit(CasNode* L) {
  if (CasIsRealNumber(L)) {
    if (CasNumberSign(L) < 0) L = CasNegateNumber(L);
    return L;
  }
  // Either sign of infinity has the modulus plus infinity. Undefined values and unsigned infinity
  // go on to the evaluation below, and the caller tests what comes back.
  if (CasIsSignedInfinity(L)) {
    CasFreeTree(L);
    return CasPlusInfinity();
  }
  return CasLimFinish(CasNewUnary(kOpAbs, L));
}

}  // namespace

// Consumes power. Both limits are taken on copies, because the rewrites below still need u and v
// as functions of x.
CasNode* CasLimOfPower(CasNode* power, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                       int32_t mode) {
  CasNode* u = nullptr;
  CasNode* v = nullptr;
  CasSplitBinary(power, &u, &v);
  if (u->opcode == kOpPower) u = CasLimFinish(u);
  CasNode* V = CasLimitOf(CasCopyTree(v), x, a, direction, depth, mode);
  if (CasLimIsFailure(V)) {
    CasFreeTree(u);
    CasFreeTree(v);
    return Fail(V);
  }
  CasNode* U = CasLimitOf(CasCopyTree(u), x, a, direction, depth, mode);
  if (CasLimIsFailure(U)) {
    CasFreeTree(u);
    CasFreeTree(v);
    CasFreeTree(V);
    return Fail(U);
  }
  // These flags are taken now since U and V may be freed before the last use of the case they
  // select.
  const bool uZero = CasIsZero(U) != 0;
  const bool vZero = CasIsZero(V) != 0;
  const bool vInfinite = V->opcode == kOpInfinity;
  const bool uInfinite = U->opcode == kOpInfinity;
  CasNode* r = nullptr;
  // The forms 0⁰, 0^(±∞), 1^(±∞) and ∞⁰ depend on how fast u and v approach their limits, so U and
  // V are dropped and the functions rewritten.
  if ((uZero && (vZero || vInfinite)) || (CasIsOne(U) && vInfinite) ||
      ((uInfinite || IsUndefined(U)) && vZero && u->opcode != kOpLn && u->opcode != kOpLog)) {
    CasFreeTree(U);
    CasFreeTree(V);
    return ExpLnRewrite(u, v, x, a, direction, depth, mode);
  }
  // This has to run before u and v are freed below. V is freed only after the call, which reads
  // its denominator.
  if (uZero && CasIsNumber(V) && CasIsNegative(V)) {
    CasFreeTree(U);
    r = VariableExponent(u, v, V, x, a, direction, depth, mode);
    CasFreeTree(V);
    return r;
  }
  CasFreeTree(u);
  CasFreeTree(v);
  if (vInfinite) {
    const int modulus = CompareModulusWithOne(U);
    const bool plus = CasIsPlusInfinity(V) != 0;
    const bool minus = CasIsMinusInfinity(V) != 0;
    if (U->opcode == kOpComplex && modulus == 0) return CasNewBinaryRaw(kOpPower, U, V);
    // e and π are symbols and not numbers to CasIsNumber, so they are named here to let e^(−∞)
    // reach 0.
    const bool bigConstant = U->opcode == kOpEuler || U->opcode == kOpPi;
    // Examples are (1/2)^∞ and 3^(−∞). The modulus is enough, since a negative base changes the
    // sign of the powers but not their limit 0.
    if ((modulus < 0 && plus) || (minus && (bigConstant || (modulus == 1 && CasIsNumber(U))))) {
      CasFreeTree(U);
      CasFreeTree(V);
      return CasIntZero();
    }
    // A constant above 1 (e, π, 2 + √2 ...) to plus infinity: the power
    // evaluation decides only for numbers.
    if (plus && modulus == 1 && !CasTreeHasOpcode(U, kOpVariable) && CasLimCompareWith(U, 1) > 0) {
      CasFreeTree(U);
      CasFreeTree(V);
      return CasPlusInfinity();
    }
    // Powers of −1 stay between −1 and 1 without settling, so they become an oscillation marker
    // over V.
    if (CasIsMinusOne(U)) {
      CasFreeTree(U);
      return CasNewUnary(kOpSin, V);
    }
  }
  const bool marker = CasLimIsMarker(U) || CasLimIsMarkerPower(U);
  // Even exponents and even numerators go to the power evaluation, since sin(∞)^2 cannot be
  // negative and must not be replaced by the bare marker.
  if (!CasIsPositive(V) || !marker || CasLimIsEvenInteger(V) || IsEvenNumeratorFraction(V))
    return CasPow(U, V);
  if (CasComplexModeFlag() == 0 && IsEvenDenominatorFraction(V)) {
    // The sign sits on the marker, which is the base when U is a power. An even root is real only
    // for a marker known to be positive, so for any other sign the power is kept unevaluated.
    const CasNode* m = CasLimIsMarker(U) ? U : CasFirstArg(U);
    if (CasLimMarkerSign(m) != 1) return CasNewBinaryRaw(kOpPower, U, V);
  }
  // What is left is a positive power that keeps the sign, such as 3 or 1/3: the oscillation stays
  // between the same bounds, so U itself is the answer.
  CasFreeTree(V);
  return U;
}

CasNode* CasLimOfAbs(CasNode* abs, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                     int32_t mode) {
  CasNode* u = CasUnwrapFirstArg(abs);
  CasNode* L = CasLimitOf(CasCopyTree(u), x, a, direction, depth, mode);
  if (CasLimIsFailure(L)) {
    CasFreeTree(u);
    return L != nullptr ? L : CasSeriesFailure();
  }
  CasNode* R = AbsOfLimit(L);
  // A one-sided request has no further sides to try, so an undefined or unsigned result fails at
  // once.
  if ((!IsUndefined(R) && !CasIsUnsignedInfinity(R)) || direction != 0) {
    CasFreeTree(u);
    if (IsUndefined(R) || CasIsUnsignedInfinity(R)) return Fail(R);
    return R;
  }
  CasFreeTree(R);
  // The sides may differ in sign yet agree in modulus: 1/x at 0 gives ∞ and −∞, and both become ∞.
  // The second call takes u itself, so the copy must go to the first.
  CasNode* right = CasLimitOf(CasCopyTree(u), x, a, 1, depth, mode);
  CasNode* left = CasLimitOf(u, x, a, -1, depth, mode);
  CasNode* r = nullptr;
  if (!CasLimIsFailure(right) && !CasLimIsFailure(left)) {
    right = AbsOfLimit(right);
    left = AbsOfLimit(left);
    if (CasTreesEqual(right, left) && !IsUndefined(right) && !CasIsUnsignedInfinity(right)) {
      r = right;
      // Clearing the pointer keeps the cleanup below from freeing the tree that is returned.
      right = nullptr;
    }
  }
  if (right != nullptr) CasFreeTree(right);
  if (left != nullptr) CasFreeTree(left);
  return r != nullptr ? r : CasSeriesFailure();
}

// x^x qualifies, while x^2 and 2^x do not, as both base and exponent must contain x.
int CasLimIsTower(const CasNode* f, const CasNode* x) {
  return f->opcode == kOpPower && f->count == 2 && CasTreeContains(x, CasFirstArg(f)) &&
                 CasTreeContains(x, CasCellItem(CasRestCells(f)))
             ? 1
             : 0;
}

// Gives v·ln u for a tower u^v as a new tree, or null, and leaves the tower untouched. The base
// must tend to a positive number or plus infinity, so that ln u is real near the point; a base
// tending to 0 is refused.
CasNode* CasLimTowerExponent(const CasNode* tower, const CasNode* x, const CasNode* a, int32_t direction,
                             int32_t depth, int32_t mode) {
  if (!CasLimIsTower(tower, x)) return nullptr;
  CasNode* L = CasLimitOf(CasCopyTree(CasFirstArg(tower)), x, a, direction, depth, mode);
  const bool positiveBase =
      !CasLimIsFailure(L) && (CasIsPlusInfinity(L) || (CasIsRealNumber(L) && CasLimCompareWith(L, 0) > 0));
  if (L != nullptr) CasFreeTree(L);
  if (!positiveBase) return nullptr;
  return CasMul(CasCopyTree(CasCellItem(CasRestCells(tower))),
                CasEvaluate(CasNewUnary(kOpLn, CasCopyTree(CasFirstArg(tower)))));
}
