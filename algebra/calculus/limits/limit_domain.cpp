// The real-domain test of limits (in real mode an approach that leaves the
// domain of a root, a logarithm or an inverse function is Undefined) and the
// side from which an argument reaches its value at the point.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

// The bounds of a domain: lower and upper, each finite (value) or infinite.
struct Domain {
  int32_t lower;
  int32_t upper;
  bool lowerInfinite;
  bool upperInfinite;
};

constexpr Domain kNonNegative = {0, 0, false, true};
constexpr Domain kUnitInterval = {-1, 1, false, false};
constexpr Domain kFromOne = {1, 0, false, true};

// The sign of a value of known sign (a number read directly); 0 otherwise.
int32_t KnownSign(const CasNode* v) {
  if (CasIsRealNumber(v)) return CasNumberSign(v);
  if (v->opcode == kOpResultWord) return 0;
  if (CasIsPositive(v) && !CasIsZero(v)) return 1;
  if (CasIsNegative(v)) return -1;
  return 0;
}

// side -1 for the lower bound, +1 for the upper: whether the argument moves
// past the bound on the side of approach.
bool MovesPast(const CasNode* u, const CasNode* x, const CasNode* a, int32_t direction, int32_t side) {
  return CasLimSideOfApproach(u, x, a, direction) * side > 0;
}

bool Outside(const CasNode* u, const CasNode* x, const CasNode* a, int32_t direction, const Domain& d) {
  CasNode* v = CasSubstituteValue(CasCopyTree(u), x, CasCopyTree(a));
  bool outside = false;
  if (CasIsSignedInfinity(v)) {
    const bool plus = CasIsPlusInfinity(v) != 0;
    outside = plus ? !d.upperInfinite : !d.lowerInfinite;
  } else {
    CasNode* approx = CasApproximateTree(CasCopyTree(v));
    if (CasIsRealNumber(approx)) {
      const int32_t belowLower = d.lowerInfinite ? 1 : CasLimCompareWith(approx, d.lower);
      const int32_t aboveUpper = d.upperInfinite ? -1 : CasLimCompareWith(approx, d.upper);
      if (belowLower < 0 || aboveUpper > 0) {
        outside = true;
      } else if (belowLower == 0 || aboveUpper == 0) {
        outside = direction == 0 || MovesPast(u, x, a, direction, belowLower == 0 ? -1 : 1);
      }
    }
    CasFreeTree(approx);
  }
  CasFreeTree(v);
  return outside;
}

bool IsEvenDenominatorFraction(const CasNode* e) {
  return e->opcode == kOpFraction && CasLimIsEvenInteger(CasCellItem(CasRestCells(e)));
}

bool Leaves(const CasNode* f, const CasNode* x, const CasNode* a, int32_t direction) {
  CasDepthGuard guard;
  if (!CasHasArgs(f) || f->opcode == kOpResultWord || f->opcode == kOpPiecewise || !CasTreeContains(x, f))
    return false;
  for (uint32_t i = 0; i < f->count; ++i)
    if (Leaves(CasGetArg(const_cast<CasNode*>(f), i), x, a, direction)) return true;
  const CasNode* u = CasFirstArg(f);
  switch (f->opcode) {
    case kOpPower:
      return f->count == 2 && IsEvenDenominatorFraction(CasCellItem(CasRestCells(f))) &&
             Outside(u, x, a, direction, kNonNegative);
    case kOpLn: case kOpLog:
      if (direction != 0) return Outside(u, x, a, direction, kNonNegative);
      return Outside(u, x, a, 1, kNonNegative) || Outside(u, x, a, -1, kNonNegative);
    case kOpArcSin: case kOpArcCos: case kOpArcTanh: return Outside(u, x, a, direction, kUnitInterval);
    case kOpArcCosh: return Outside(u, x, a, direction, kFromOne);
    default: return false;
  }
}

}  // namespace

int32_t CasLimSideOfApproach(const CasNode* u, const CasNode* x, const CasNode* a, int32_t direction) {
  CasNode* d = CasDerivativeForLimit(CasCopyTree(u), x);
  d = CasSubstituteValue(d, x, CasCopyTree(a));
  const int32_t s = KnownSign(d);
  CasFreeTree(d);
  return s * (direction > 0 ? 1 : direction < 0 ? -1 : 0);
}

int CasLimitLeavesDomain(const CasNode* f, const CasNode* x, const CasNode* a, int32_t direction) {
  return Leaves(f, x, a, direction) ? 1 : 0;
}
