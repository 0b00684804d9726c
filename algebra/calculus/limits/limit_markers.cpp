// The oscillation marker of limits and the small tests around it: its sign
// nibble, powers of it, boundedness near a point, multiplication of a limit
// by a constant, and points moved off a boundary.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

// Represents an oscillating limit as sin or cos of a signed infinity, with what is known of its
// sign kept in the node's own flags: 1 positive, 2 negative. The negation and the product with a
// constant go through this nibble, so that the sign survives without evaluating the marker. The
// boundedness test walks a function's tree recursively, while the moved point and the numeric
// comparison work on decimal approximations of copies.
constexpr uint8_t kSignShift = 4;
constexpr uint8_t kLowNibble = 0x0F;

bool IsPower(const CasNode* f) { return f->opcode == kOpPower && f->count == 2; }
const CasNode* Exponent(const CasNode* p) { return CasCellItem(CasRestCells(p)); }

bool IsSinOrCos(const CasNode* n) { return (n->opcode == kOpSin || n->opcode == kOpCos) && n->count == 1; }

// The order matters: anything free of x counts as constant near the point before its opcode is
// looked at, and x itself is refused. The listed functions are bounded for real arguments, but not
// along complex ones, hence the test of the point a.
bool IsBoundedAtom(const CasNode* f, const CasNode* x, const CasNode* a) {
  if (f->opcode == kOpResultWord) return false;
  if (!CasTreeContains(x, f)) return true;
  if (CasTreesEqual(f, x)) return false;
  switch (f->opcode) {
    case kOpSin: case kOpCos: case kOpArcTan: case kOpTanh: case kOpSignum:
      return !CasTreeHasOpcode(a, kOpComplex);
    default: return false;
  }
}

}  // namespace

int CasLimIsMarker(const CasNode* n) {
  return IsSinOrCos(n) && CasIsSignedInfinity(CasFirstArg(n)) ? 1 : 0;
}

int CasLimMarkerSign(const CasNode* marker) { return (marker->flags >> kSignShift) & kLowNibble; }

// Replaces the high nibble and keeps the low one: flags 0x03 with sign 2 become 0x23, which reads
// back as 0x23 >> 4 = 2.
void CasLimSetMarkerSign(CasNode* marker, int sign) {
  marker->flags = static_cast<uint8_t>((marker->flags & kLowNibble) | ((sign & kLowNibble) << kSignShift));
}

int CasLimIsMarkerPower(const CasNode* n) { return IsPower(n) && CasLimIsMarker(CasFirstArg(n)) ? 1 : 0; }

// Halves a copy and looks whether the product is still an integer: 6 gives 3 and is even, 7 gives
// 7/2 and is not.
int CasLimIsEvenInteger(const CasNode* n) {
  if (n->opcode != kOpInteger) return 0;
  CasNode* half = CasMul(CasCopyTree(n), CasHalf());
  const int even = half->opcode == kOpInteger ? 1 : 0;
  CasFreeTree(half);
  return even;
}

int CasLimIsEvenPower(const CasNode* n) { return IsPower(n) && CasLimIsEvenInteger(Exponent(n)) ? 1 : 0; }

// Consumes the limit. A marker, or the marker under a power, is changed in place by swapping signs
// 1 and 2, any other sign staying as it is; everything else is multiplied by −1.
CasNode* CasLimNegateMarker(CasNode* limit) {
  CasNode* m = CasLimIsMarker(limit) ? limit : CasLimIsMarkerPower(limit) ? CasFirstArg(limit) : nullptr;
  if (m == nullptr) return CasMul(CasIntMinusOne(), limit);
  const int sign = CasLimMarkerSign(m);
  CasLimSetMarkerSign(m, sign == 1 ? 2 : sign == 2 ? 1 : sign);
  return limit;
}

// Consumes both arguments. The failure test must come first, because the tests after it read the
// limit's opcode.
CasNode* CasLimTimesConstant(CasNode* constant, CasNode* limit) {
  if (CasLimIsFailure(limit) || limit->opcode == kOpResultWord || CasIsOne(constant)) {
    CasFreeTree(constant);
    return limit;
  }
  // The minus goes into the marker and the magnitude stays in front: −3 times a marker of sign 1
  // becomes 3 times a marker of sign 2, and −1 leaves the marker alone.
  if ((CasLimIsMarker(limit) || CasLimIsMarkerPower(limit)) && CasIsNegative(constant)) {
    limit = CasLimNegateMarker(limit);
    CasNode* magnitude = CasMul(CasIntMinusOne(), constant);
    if (CasIsOne(magnitude)) {
      CasFreeTree(magnitude);
      return limit;
    }
    return CasNewBinaryRaw(kOpProduct, magnitude, limit);
  }
  if (CasHasOscillation(limit)) return CasUpdateConstantFlag(CasNewBinaryRaw(kOpProduct, constant, limit));
  return CasMul(constant, limit);
}

// A sufficient test by structure: 0 means that no bound was found. Sums and products need every
// argument bounded.
int CasLimIsBounded(const CasNode* f, const CasNode* x, const CasNode* a, int32_t direction) {
  CasDepthGuard guard;
  if (f->opcode == kOpInfinity) return 0;
  if (f->opcode == kOpSum || f->opcode == kOpProduct) {
    for (uint32_t i = 0; i < f->count; ++i)
      if (!CasLimIsBounded(CasGetArg(const_cast<CasNode*>(f), i), x, a, direction)) return 0;
    return 1;
  }
  if (IsPower(f)) {
    const CasNode* b = CasFirstArg(f);
    const CasNode* e = Exponent(f);
    if (IsSinOrCos(b) && CasIsRealNumber(e)) return CasNumberSign(e) >= 0 ? 1 : 0;
    if (!CasLimIsBounded(b, x, a, direction)) return 0;
    // A bounded base may come near 0, so an exponent must be a real number of sign 0 or more once
    // x occurs: sin(x)^2 passes, sin(x)^(−1) and 2^x do not.
    return !CasTreeContains(x, f) || (CasIsRealNumber(e) && CasNumberSign(e) >= 0) ? 1 : 0;
  }
  return IsBoundedAtom(f, x, a) ? 1 : 0;
}

CasNode* CasLimMovedPoint(const CasNode* a, int32_t direction, bool relative) {
  CasNode* step;
  if (relative) {
    CasNode* magnitude = CasApproximateTree(CasCopyTree(a));
    if (CasIsRealNumber(magnitude) && CasNumberSign(magnitude) < 0) magnitude = CasNegateNumber(magnitude);
    // At a = 0 a relative step would be 0 and the point would not move, so the magnitude 1 stands
    // in.
    if (CasIsZero(magnitude)) {
      CasFreeTree(magnitude);
      magnitude = CasIntOne();
    }
    step = CasMul(magnitude, CasRealMicro());
  } else {
    // The absolute step is 10^(−10): a = 3 from the left gives 2.9999999999.
    step = CasApproximateTree(CasPow(CasIntTen(), CasNewInteger(-10)));
  }
  if (direction < 0) step = CasMul(CasIntMinusOne(), step);
  if (direction == 0) {
    CasFreeTree(step);
    return CasCopyTree(a);
  }
  return CasApproximateTree(CasAdd(CasCopyTree(a), step));
}

// Consumes v. A signed infinity holds its sign as a real argument, so that argument is evaluated
// in place of the infinity.
CasNode* CasLimSignum(CasNode* v) {
  if (v->opcode == kOpInfinity && v->count == 1 && CasIsRealNumber(CasFirstArg(v))) {
    CasNode* s = CasUnwrapFirstArg(v);
    return CasEvalSignum(CasNewUnary(kOpSignum, s));
  }
  return CasEvalSignum(CasNewUnary(kOpSignum, v));
}

// Gives the sign of v − k without consuming v. The answer 0 also covers a difference that is not a
// real number, so it does not prove equality.
int CasLimCompareWith(const CasNode* v, int32_t k) {
  CasNode* d = CasApproximateTree(CasSub(CasCopyTree(v), CasNewIntegerFromInt32(k)));
  const int s = CasIsRealNumber(d) ? CasNumberSign(d) : 0;
  CasFreeTree(d);
  return s;
}
