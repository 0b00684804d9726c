// gamma: integers through the factorial, half-integers as rational multiples
// of sqrt(π), fractions below 1/2 by the reflection formula and above 1 by
// the downward recurrence, decimals by the six-term Lanczos series (g = 5)
// and, for negative real parts, the reflection formula.
#include "algebra/matrix/special_functions/gamma_function.h"

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "numbers/obcd_text.h"

namespace {

// Half-integers n + 1/2 are exact while 2·abs(n) − 1 stays below this.
constexpr int32_t kHalfIntegerBound = 533;
// The downward recurrence multiplies at most this many factors; beyond it
// the exact product would overflow a big integer anyway.
constexpr int32_t kDownwardSteps = 600;

// Entry 0 is the constant term of the series and entry i is divided by x + i in GammaLanczos, so
// the order of the entries matters. They are kept as text and become decimal reals through
// Decimal.
const char* const kLanczos[] = {"1.00000000019001",  "76.1800917294714",      "-86.5053203294167",
                                "24.0140982408309",  "-1.23173957245015",     "0.00120865097386617",
                                "-0.000005395239384953"};
const char* const kSqrtTwoPi = "2.506628274631";

CasNode* Decimal(const char* text) {
  OBCD v{};
  BcdFromText(text, &v);
  return CasNewReal(v);
}

// Takes over x. The constant flag is cleared so that the remaining gamma is not taken for an
// evaluated constant by code that reads the flag.
CasNode* Unevaluated(CasNode* x) {
  CasNode* g = CasNewUnary(kOpGamma, x);
  g->flags &= static_cast<uint8_t>(~kCasConstant);
  return g;
}

// Tells a computed number from a tree that stayed symbolic, such as an unevaluated sin or power.
bool IsNumeric(const CasNode* v) {
  return v->opcode == kOpInteger || v->opcode == kOpReal || v->opcode == kOpFraction || v->opcode == kOpComplex;
}

CasNode* SqrtPi() { return CasPow(CasPi(), CasHalf()); }

// gamma(n) for an integer n: (n − 1)!, Undefined for n ≤ 0.
CasNode* GammaOfInteger(CasNode* n) {
  // Zero and the negative integers are poles of gamma.
  if (CasSign(n) != 1) {
    CasFreeTree(n);
    return CasNewResultWord(kCasResultUndefined);
  }
  // gamma(5) becomes 4! = 24. When a factorial node survives, the value was not computed, and
  // gamma(n) is kept instead of a half-converted form.
  CasNode* f = CasApplyUnary(kOpFactorial, CasSub(CasCopyTree(n), CasIntOne()));
  if (!CasTreeHasOpcode(f, kOpFactorial)) {
    CasFreeTree(n);
    return f;
  }
  CasFreeTree(f);
  return Unevaluated(n);
}

// gamma(n + 1/2) with n = (2x − 1)/2 an integer.
CasNode* GammaHalfInteger(CasNode* x, const CasNode* twice) {
  // Checked on the big integer first, so the conversion to 16 bits below sees at most 1066 in
  // absolute value.
  if (BigIntCompareInt16(CasIntegerValue(twice), 2 * kHalfIntegerBound) == 1 ||
      BigIntCompareInt16(CasIntegerValue(twice), -2 * kHalfIntegerBound) == -1) {
    return Unevaluated(x);
  }
  int32_t n2 = BigIntToInt16(CasIntegerValue(twice));
  // twice is odd, because x is a fraction and not an integer, so the division is exact for
  // negative values too: −3 gives n = −2.
  int32_t n = (n2 - 1) / 2;
  int32_t absN = n < 0 ? -n : n;
  int32_t m = 2 * absN - 1;
  if (m >= kHalfIntegerBound) return Unevaluated(x);
  CasFreeTree(x);
  CasNode* df = CasDoubleFactorial(m);
  CasNode* twoPow = CasPow(CasIntTwo(), CasNewIntegerFromInt32(absN));
  // For 7/2, n = 3 and m = 5, giving 15/8·sqrt(π). For −3/2, n = −2 and m = 3, giving
  // 4·1/3·sqrt(π) = 4/3·sqrt(π). At 1/2, m = −1 and the double factorial is 1, leaving sqrt(π).
  if (n >= 0) return CasMul(CasDiv(df, twoPow), SqrtPi());
  CasNode* sign = (absN % 2) != 0 ? CasIntMinusOne() : CasIntOne();
  return CasMul(CasDiv(CasMul(twoPow, sign), df), SqrtPi());
}

// x below 1/2: π/sin(π·x) · gamma(1 − x)^(−1); otherwise gamma(x).
CasNode* GammaSmallFraction(CasNode* x) {
  CasNode* half = CasHalf();
  int below = CasCompareExpressions(x, half);
  CasFreeTree(half);
  // Fractions above 1/2 stay as gamma(x): reflecting 2/3 would lead to 1/3, which reflects back to
  // 2/3 without end.
  if (below != 2) return Unevaluated(x);
  CasNode* s = CasApplyUnary(kOpSin, CasMul(CasPi(), CasCopyTree(x)));
  // Without a closed form for the sine there is no gain in reflecting, and x is still intact for
  // the unevaluated node.
  if (CasTreeHasOpcode(s, kOpSin)) {
    CasFreeTree(s);
    return Unevaluated(x);
  }
  CasNode* y = CasSub(CasIntOne(), x);
  CasNode* quotient = CasDiv(CasPi(), s);
  CasNode* half2 = CasHalf();
  CasNode* one = CasIntOne();
  // With 1 − x between 1/2 and 1 the gamma is kept as a power −1: gamma(1/3) becomes
  // π/sin(π/3)·gamma(2/3)^(−1). A negative x such as −1/3 gives 4/3 instead, which CasEvalGamma
  // can reduce further.
  bool held = CasCompareExpressions(y, half2) != 2 && CasCompareExpressions(y, one) != 1;
  CasFreeTree(half2);
  CasFreeTree(one);
  if (held) return CasMul(quotient, CasNewBinaryRaw(kOpPower, Unevaluated(y), CasIntMinusOne()));
  return CasDiv(quotient, CasEvalGamma(CasNewUnary(kOpGamma, y)));
}

// x above 1: (x − 1)(x − 2)…(f) · gamma(f) with f the fractional part.
CasNode* GammaDownward(CasNode* x) {
  CasNode* f = CasApplyUnary(kOpFrac, CasCopyTree(x));
  CasNode* y = CasSub(CasCopyTree(x), CasIntOne());
  CasNode* p = CasIntOne();
  int32_t steps = 0;
  // The factor f itself belongs to the product, so the loop ends only once y is below f. For 10/3
  // the factors are 7/3, 4/3 and 1/3, giving 28/27·gamma(1/3).
  while (CasCompareExpressions(y, f) != 2) {
    if (++steps > kDownwardSteps || !CasIsRational(p)) {
      CasFreeTree(f);
      CasFreeTree(y);
      CasFreeTree(p);
      return Unevaluated(x);
    }
    CasBreakCheck();
    p = CasMul(CasCopyTree(y), p);
    y = CasSub(y, CasIntOne());
  }
  CasFreeTree(y);
  CasFreeTree(x);
  return CasMul(p, GammaSmallFraction(f));
}

CasNode* GammaOfFraction(CasNode* x) {
  // Half-integers are taken first, since they have a closed form on both sides of zero; the other
  // fractions are then split at 1.
  CasNode* twice = CasMul(CasIntTwo(), CasCopyTree(x));
  if (twice->opcode == kOpInteger) {
    CasNode* r = GammaHalfInteger(x, twice);
    CasFreeTree(twice);
    return r;
  }
  CasFreeTree(twice);
  CasNode* one = CasIntOne();
  int above = CasCompareExpressions(x, one);
  CasFreeTree(one);
  if (above == 1) return GammaDownward(x);
  return GammaSmallFraction(x);
}

// Computes ln gamma(x) = ln(sqrt(2π)·s/x) − (t − (x + 1/2)·ln t) with t = x + 11/2 and
// exponentiates at the end, which keeps the large power of t out of the intermediate values.
CasNode* GammaLanczos(CasNode* x) {
  CasNode* s = Decimal(kLanczos[0]);
  for (uint8_t i = 1; i <= 6; ++i) {
    s = CasAdd(s, CasDiv(Decimal(kLanczos[i]), CasAdd(CasCopyTree(x), CasIntSmall(i))));
  }
  CasNode* t = CasAdd(CasCopyTree(x), CasNewRational(11, 2));
  CasNode* lead = CasApplyUnary(kOpLn, CasDiv(CasMul(Decimal(kSqrtTwoPi), s), CasCopyTree(x)));
  // The logarithm below consumes t. The copy is made in its own statement because C++ does not fix
  // the order in which call arguments are evaluated.
  CasNode* tCopy = CasCopyTree(t);
  CasNode* tail = CasSub(tCopy, CasMul(CasAdd(CasCopyTree(x), CasHalf()), CasApplyUnary(kOpLn, t)));
  CasNode* v = CasPow(CasEuler(), CasSub(lead, tail));
  if (!IsNumeric(v)) {
    CasFreeTree(v);
    return Unevaluated(x);
  }
  CasFreeTree(x);
  return v;
}

// The upward recurrence gamma(x) = gamma(x + m)/(x·(x + 1)·…·(x + m − 1))
// with x + m in [0, 1): the value of the reflection formula while sin of a
// decimal does not evaluate to a number.
CasNode* GammaUpward(CasNode* x) {
  CasNode* divisor = CasIntOne();
  CasNode* y = CasCopyTree(x);
  // For −1.5 the divisor collects −1.5·(−0.5) = 0.75 and y ends at 0.5, so the result is
  // gamma(0.5)/0.75. A y still negative after the step limit, or exactly zero, leaves gamma(x)
  // unevaluated.
  for (int32_t steps = 0; CasSign(y) == 2 && steps < kDownwardSteps; ++steps) {
    CasBreakCheck();
    divisor = CasMul(divisor, CasCopyTree(y));
    y = CasAdd(y, CasIntOne());
  }
  if (CasSign(y) == 2 || CasIsZero(y)) {
    CasFreeTree(y);
    CasFreeTree(divisor);
    return Unevaluated(x);
  }
  CasFreeTree(x);
  return CasDiv(GammaLanczos(y), divisor);
}

CasNode* GammaReflect(CasNode* x) {
  CasNode* s = CasApplyUnary(kOpSin, CasMul(CasPi(), CasCopyTree(x)));
  if (!IsNumeric(s)) {
    CasFreeTree(s);
    return GammaUpward(x);
  }
  // x has a negative real part here, so 1 − x has one above 1 and the nested call does not come
  // back to this function.
  CasNode* g = CasEvalGamma(CasNewUnary(kOpGamma, CasSub(CasIntOne(), x)));
  return CasDiv(CasPi(), CasMul(s, g));
}

}  // namespace

// Starts at 1 or 2 by the parity of m, so 7 gives 1·3·5·7 = 105. The loop does not run for m ≤ 0,
// which yields 1.
CasNode* CasDoubleFactorial(int32_t m) {
  CasNode* r = CasIntOne();
  for (int32_t k = (m % 2 == 0) ? 2 : 1; k <= m; k += 2) r = CasMul(r, CasNewIntegerFromInt32(k));
  return r;
}

CasNode* CasEvalGamma(CasNode* node) {
  if (node->count != 1) return node;
  if (CasCheckUnaryArg(&node) != 0) return node;
  CasNode* x = CasUpdateConstantFlag(CasPopFirstArg(node));
  CasFreeTree(node);
  // Decimals become fractions before the dispatch, so 0.5 takes the exact half-integer path unless
  // the calculation approximates. Integers use the factorial in both modes.
  if (x->opcode == kOpReal) x = CasRealsToFractions(x);
  if (x->opcode == kOpInfinity) {
    bool plus = CasIsPlusInfinity(x) != 0;
    CasFreeTree(x);
    return plus ? CasPlusInfinity() : CasNewResultWord(kCasResultUndefined);
  }
  if (x->opcode == kOpFraction && CasIsApproximating() == 0) return GammaOfFraction(x);
  if (x->opcode == kOpInteger) return GammaOfInteger(x);
  if (CasIsApproximating() != 0 && (x->flags & kCasConstant) != 0) {
    CasNode* re = CasApplyUnary(kOpRe, CasCopyTree(x));
    // Sign 2 is a negative real part, where the series does not apply directly. An undecided sign
    // falls through to the unevaluated node.
    int s = CasSign(re);
    CasFreeTree(re);
    if (s == 0 || s == 1) return GammaLanczos(x);
    if (s == 2) return GammaReflect(x);
  }
  return Unevaluated(x);
}
