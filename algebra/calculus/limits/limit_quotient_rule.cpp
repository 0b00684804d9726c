// The quotient rule of limits: a product written as a quotient N/D whose
// numerator and denominator are differentiated until the quotient's limit is
// found, within the depth bound, a size bound, a bound on the degree the
// quotient grows to and (under the command) a check for quotients that
// repeat; exponentials against polynomials at
// infinity are decided before any differentiation.
#include <cstdint>

#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/terms/polynomial_terms.h"

namespace {

constexpr int32_t kQuotientNodes = 200;
// How far a quotient's degree (DegreeWeight) may pass its product's. The
// node count misses what x^-301 costs: the series at infinity and the common
// denominators of the quotient's limit work on polynomials of that degree.
// In Complex mode a power of a product with x^100 stays whole, and each
// differentiation of (2^x·x^100)^(3/2) multiplies in a sum of degree 100:
// the degree went 150 -> 350 -> 450 -> 600 over nested quotient rules, each
// limit of a quotient 20-80 ms, all failing. Solved limits stay far below.
constexpr double kQuotientDegreeGrowth = 150;

int IsTrigFamilyNode(const CasNode* n) {
  switch (n->opcode) {
    case kOpSin: case kOpCos: case kOpArcSin: case kOpArcCos: case kOpArcTan: case kOpArcSinh: case kOpArcCosh:
      return 1;
    default: return 0;
  }
}

bool HasTrigFamily(const CasNode* f) { return CasTreeAny(f, IsTrigFamilyNode) != 0; }

bool IsPower(const CasNode* f) { return f->opcode == kOpPower && f->count == 2; }
const CasNode* Exponent(const CasNode* p) { return CasCellItem(CasRestCells(p)); }

bool IsSmallPower(const CasNode* f) { return IsPower(f) && !CasHasLeadingMinus(Exponent(f)); }

bool IsExponential(const CasNode* f) { return IsPower(f) && CasFirstArg(f)->opcode == kOpEuler; }

// A polynomial in x (with coefficients free of x) of degree other than 1.
bool IsPolynomialNotLinear(const CasNode* f, const CasNode* x) {
  return CasIsPolynomialIn(f, x) && CasTreeContains(x, f) && CasDegree(f, x) != 1;
}

// G·F^-1 or F·G^-1 chosen as N·D^-1; F and G consumed.
void ChooseQuotient(CasNode* F, CasNode* G, const CasNode* x, CasNode** N, CasNode** D) {
  CasNode* Fi = CasPow(CasCopyTree(F), CasIntMinusOne());
  CasNode* Gi = CasPow(CasCopyTree(G), CasIntMinusOne());
  const int32_t sF = CasTreeSize(F), sG = CasTreeSize(G), sFi = CasTreeSize(Fi), sGi = CasTreeSize(Gi);
  bool numeratorF;
  if (sFi < sF || IsSmallPower(Fi)) {
    numeratorF = sGi <= sG && (HasTrigFamily(Gi) || IsPolynomialNotLinear(Gi, x));
  } else if (sGi < sG || IsSmallPower(Gi)) {
    numeratorF = true;
  } else {
    const bool fPower = IsPower(F);
    const bool gFirst =
        (fPower && ((IsExponential(G) && !IsExponential(F)) || CasTreeContains(G, Exponent(F)))) ||
        CasTreesEqual(F, x) ||
        (CasTreeHasOpcode2(G, kOpLn, kOpLog) && !HasTrigFamily(F) && F->opcode != kOpSin) ||
        (IsPolynomialNotLinear(G, x) && !HasTrigFamily(F)) || (HasTrigFamily(G) && !HasTrigFamily(F));
    numeratorF = !gFirst;
  }
  if (numeratorF) {
    *N = F;
    *D = Gi;
    CasFreeTree(G);
    CasFreeTree(Fi);
  } else {
    *N = G;
    *D = Fi;
    CasFreeTree(F);
    CasFreeTree(Gi);
  }
}

// |n| for an integer or fraction node n, saturated at kDegreeCap; -1 for
// any other node.
constexpr double kDegreeCap = 32767;
double NumberMagnitude(const CasNode* n) {
  auto integer = [](const CasNode* i) {
    const BigInt* b = CasIntegerValue(i);
    if (BigIntCompareInt16(b, 32767) == 1 || BigIntCompareInt16(b, -32767) == -1) return kDegreeCap;
    const int32_t v = BigIntToInt32(b);
    return static_cast<double>(v < 0 ? -v : v);
  };
  if (n->opcode == kOpInteger) return integer(n);
  if (n->opcode == kOpFraction && n->count == 2) {
    const CasNode* num = CasFirstArg(n);
    const CasNode* den = CasCellItem(CasRestCells(n));
    if (num->opcode != kOpInteger || den->opcode != kOpInteger) return -1;
    const double d = integer(den);
    return d == 0 ? -1 : integer(num) / d;
  }
  return -1;
}

// The degree in x of the polynomial a tree amounts to for the common
// denominators and series its limit goes through: x counts 1, u^r with a
// rational r counts |r| times u, a product the sum of its factors, u^v with
// v not a number (2^x) the sum of both, a sum or any other node the largest
// of its arguments (so 0 for a tree without x).
double DegreeWeight(const CasNode* t, const CasNode* x) {
  if (CasTreesEqual(t, x)) return 1;
  if (!CasHasArgs(t)) return 0;
  CasDepthGuard guard;
  if (IsPower(t)) {
    const double base = DegreeWeight(CasFirstArg(t), x);
    const double r = NumberMagnitude(Exponent(t));
    const double d = r >= 0 ? base * r : base + DegreeWeight(Exponent(t), x);
    return d < kDegreeCap ? d : kDegreeCap;
  }
  double d = 0;
  for (uint32_t i = 0; i < t->count; ++i) {
    const double a = DegreeWeight(CasGetArg(const_cast<CasNode*>(t), i), x);
    d = t->opcode == kOpProduct ? d + a : (a > d ? a : d);
  }
  return d < kDegreeCap ? d : kDegreeCap;
}

bool HoldsDiff(const CasNode* f) { return CasTreeHasOpcode(f, kOpDiff) != 0; }

// The history of quotients for the cycle check.
bool SeenBefore(const CasNode* history, const CasNode* q) {
  for (uint32_t i = 0; i < history->count; ++i)
    if (CasTreesEqual(CasGetArg(const_cast<CasNode*>(history), i), q)) return true;
  return false;
}

// What decides f against a polynomial at an infinite point: for a power of
// e, e^h, its exponent h; for a tower p^q (CasLimTowerExponent), h/ln|x|
// with h = q·ln p, since p^q = |x|^(h/ln|x|) outgrows (or dies faster than)
// every power of x only when that quotient tends to an infinity (h tending
// to one is not enough: (1+1/x)^(-x·ln(x)) decays only like 1/x). Null
// otherwise. Differentiating a tower repeats it in every term, so the
// quotient rule never decides it against a polynomial, while this does.
CasNode* GrowthExponent(const CasNode* f, const CasNode* x, const CasNode* point, int32_t direction, int32_t depth,
                        int32_t mode) {
  if (IsExponential(f)) return CasCopyTree(Exponent(f));
  CasNode* h = CasLimTowerExponent(f, x, point, direction, depth, mode);
  if (h == nullptr) return nullptr;
  CasNode* magnitude = CasIsPlusInfinity(point) ? CasCopyTree(x) : CasMul(CasIntMinusOne(), CasCopyTree(x));
  CasNode* log = CasEvaluate(CasNewUnary(kOpLn, magnitude));
  return CasMul(h, CasPow(log, CasIntMinusOne()));
}

// The limit of a·b^-1 at an infinite point when one is an exponential (or
// a tower, see GrowthExponent) and the other a polynomial; null when the
// rule does not apply.
CasNode* ExpAtInfinity(const CasNode* a, const CasNode* b, const CasNode* x, const CasNode* point,
                       int32_t direction, int32_t depth, int32_t mode) {
  if (point->opcode != kOpInfinity) return nullptr;
  const bool first = CasIsPolynomialIn(b, x) && (IsExponential(a) || CasLimIsTower(a, x));
  const bool second = !first && CasIsPolynomialIn(a, x) && (IsExponential(b) || CasLimIsTower(b, x));
  if (!first && !second) return nullptr;
  CasNode* exponent = GrowthExponent(first ? a : b, x, point, direction, depth, mode);
  if (exponent == nullptr) return nullptr;
  CasNode* L = CasLimitOf(exponent, x, point, direction, depth, mode);
  CasNode* r = nullptr;
  if (CasIsPlusInfinity(L)) {
    r = first ? CasMul(CasLeadingCoefficientAnyExponent(b, x), CasPlusInfinity()) : CasIntZero();
  } else if (CasIsMinusInfinity(L)) {
    // a·e^(-h) with h tending to minus infinity grows like the polynomial's
    // leading coefficient times plus infinity.
    r = first ? CasIntZero() : CasMul(CasLeadingCoefficientAnyExponent(a, x), CasPlusInfinity());
  }
  if (L != nullptr) CasFreeTree(L);
  return r;
}

}  // namespace

CasNode* CasLimDifferentiate(CasNode* f, const CasNode* x) {
  CasComplexModeScope mode(CasTreeHasOpcode(f, kOpAbs) ? 0 : 1);
  return CasDerivativeForLimit(f, x);
}

CasNode* CasLimitByQuotientRule(CasNode* product, const CasNode* x, const CasNode* a, int32_t direction,
                                int32_t depth, int32_t mode) {
  CasNode* F;
  CasNode* G;
  if (product->opcode == kOpProduct && product->count >= 2) {
    F = CasPopFirstArg(product);
    G = product->count == 1 ? CasUnwrapFirstArg(product) : CasEvaluate(CasUpdateConstantFlag(product));
  } else {
    F = product;
    G = CasIntOne();
  }
  {
    CasNode* Fi = CasPow(CasCopyTree(F), CasIntMinusOne());
    CasNode* r = ExpAtInfinity(G, Fi, x, a, direction, depth, mode);
    CasFreeTree(Fi);
    if (r == nullptr) {
      CasNode* Gi = CasPow(CasCopyTree(G), CasIntMinusOne());
      r = ExpAtInfinity(F, Gi, x, a, direction, depth, mode);
      CasFreeTree(Gi);
    }
    if (r != nullptr) {
      CasFreeTree(F);
      CasFreeTree(G);
      return r;
    }
  }
  const double startDegree = DegreeWeight(F, x) + DegreeWeight(G, x);
  CasNode* N = nullptr;
  CasNode* D = nullptr;
  ChooseQuotient(F, G, x, &N, &D);
  const bool cycleCheck = CasLimDepthBound() == kLimCommandBound;
  CasNode* history = CasNewNode(kOpList, 0);
  CasNode* result = nullptr;
  for (;;) {
    CasBreakCheck();
    ++depth;
    if (depth >= CasLimDepthBound()) break;
    N = CasLimDifferentiate(N, x);
    D = CasLimDifferentiate(D, x);
    if (HoldsDiff(N) || HoldsDiff(D) || CasIsZero(N) || CasIsZero(D) ||
        int64_t{CasTreeSize(N)} + CasTreeSize(D) > kQuotientNodes)
      break;
    CasNode* q = CasDiv(CasCopyTree(N), CasCopyTree(D));
    if (DegreeWeight(q, x) > startDegree + kQuotientDegreeGrowth) {
      CasFreeTree(q);
      break;
    }
    if (cycleCheck) {
      if (SeenBefore(history, q)) {
        CasFreeTree(q);
        break;
      }
      CasAppendArg(history, CasCopyTree(q));
    }
    CasNode* r = CasLimitOf(q, x, a, direction, depth, mode);
    if (!CasLimIsFailure(r)) {
      result = r;
      break;
    }
    if (r != nullptr) CasFreeTree(r);
  }
  CasFreeTree(history);
  CasFreeTree(N);
  CasFreeTree(D);
  return result != nullptr ? result : CasNewResultWord(kCasErrLimitDepth);
}
