// Limits of functions whose value jumps or is undefined at points: abs and
// signum, int, intg and frac, gamma, heaviside, delta and piecewise. The
// side from which an argument reaches a critical value is the sign of its
// derivative at the point times the direction.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

// Takes limits of functions that jump, have poles or switch branches, by finding the limit or
// value of the argument and, where that value is critical, the side from which it is reached. The
// abs, signum and integer-part walks rewrite a tree from the leaves up and keep what they can't
// decide; gamma, heaviside, delta and piecewise give a finished result or a failure node. Inner
// limits go back through CasLimitOf, often with a raised depth. Functions that take f as a
// non-const pointer consume it, while x and a stay the caller's. Because the argument u usually
// points into f, f must outlive the last use of u.
CasNode* Fail(CasNode* f) {
  if (f != nullptr) CasFreeTree(f);
  return CasSeriesFailure();
}

// Signed infinities are not caught here, so callers that must also exclude them add a
// CasHasInfinity test.
bool IsUndefinedValue(const CasNode* v) {
  return v->opcode == kOpUndefined || v->opcode == kOpResultWord || CasIsUnsignedInfinity(v);
}

// The value of u at the point; the limit when substitution gives a result
// word.
CasNode* ValueOf(const CasNode* u, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  CasNode* v = CasSubstituteValue(CasCopyTree(u), x, CasCopyTree(a));
  if (v->opcode != kOpResultWord) return v;
  CasFreeTree(v);
  // This limit may be null or a failure node. SignOfValue turns both into 2, and the caller checks
  // for null before freeing.
  return CasLimitOf(CasCopyTree(u), x, a, direction, depth + 1, 0);
}

// 1 positive (plus infinity, a marker of sign 1), -1 negative, 0 zero,
// 2 unknown.
int32_t SignOfValue(const CasNode* v) {
  // The failure test has to come first, since v may be null and the tests after it read the node.
  if (CasLimIsFailure(v) || v->opcode == kOpResultWord) return 2;
  if (CasIsZero(v)) return 0;
  if (CasIsPlusInfinity(v) || (CasLimIsMarker(v) && CasLimMarkerSign(v) == 1)) return 1;
  // A marker's sign code 2 means negative and becomes -1; it is not the 2 that this function
  // returns for unknown.
  if (CasIsMinusInfinity(v) || (CasLimIsMarker(v) && CasLimMarkerSign(v) == 2)) return -1;
  if (CasIsRealNumber(v)) return CasNumberSign(v);
  if (CasIsPositive(v)) return 1;
  if (CasIsNegative(v)) return -1;
  return 2;
}

// abs(u) or signum(u) decided by the sign of u near the point.
CasNode* DecideAbsSignum(CasNode* n, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                         int32_t mode) {
  const CasNode* u = CasFirstArg(n);
  // Returning n itself is the signal for "undecided": the caller compares pointers, so a decided
  // result must be a different node.
  if (!CasIsContinuousIn(u, x) || !CasTreeContains(x, u)) return n;
  CasNode* v = ValueOf(u, x, a, direction, depth);
  int32_t s = SignOfValue(v);
  if (v != nullptr) CasFreeTree(v);
  // A zero value has no sign of its own. Mode 0 takes the side of approach instead; other modes
  // leave the node undecided. For abs(x - 3) at 3 from the left, the derivative 1 times direction
  // -1 gives -1, so the result is -1·(x - 3), and signum(x - 3) gives -1.
  if (s == 0) s = mode == 0 ? CasLimSideOfApproach(u, x, a, direction) : 2;
  if (s != 1 && s != -1) return n;
  // The opcode must be read before the unwrapping below, which uses up n.
  const bool abs = n->opcode == kOpAbs;
  CasNode* arg = CasUnwrapFirstArg(n);
  if (!abs) {
    CasFreeTree(arg);
    return CasNewIntegerFromInt32(s);
  }
  return s > 0 ? arg : CasMul(CasIntMinusOne(), arg);
}

// True for ln or log of abs(u) when u is 0 at the point. In real mode WalkAbsSignum keeps such a
// node whole, because LimitOfLogarithm answers minus infinity at once when it still sees the abs,
// without working out a side.
bool IsLogOfAbsAtZero(const CasNode* n, const CasNode* x, const CasNode* a) {
  if ((n->opcode != kOpLn && n->opcode != kOpLog) || CasFirstArg(n)->opcode != kOpAbs) return false;
  CasNode* w = CasSubstituteValue(CasCopyTree(CasFirstArg(CasFirstArg(n))), x, CasCopyTree(a));
  const bool zero = CasIsZero(w) != 0;
  CasFreeTree(w);
  return zero;
}

CasNode* WalkAbsSignum(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                       int32_t mode) {
  CasDepthGuard guard;
  if (!CasHasArgs(f) || f->opcode == kOpResultWord || !CasTreeContains(x, f)) return f;
  if (CasComplexModeFlag() == 0 && IsLogOfAbsAtZero(f, x, a)) return f;
  // Arguments are rewritten before the node itself, so in abs(signum(u)) the outer function is
  // judged on an argument whose signum may already be a number.
  for (uint32_t i = 0; i < f->count; ++i)
    CasSetArg(f, i, WalkAbsSignum(CasGetArg(f, i), x, a, direction, depth, mode));
  // A replaced argument may no longer contain x, so the constant flag has to be recomputed before
  // the node is used further.
  f = CasUpdateConstantFlag(f);
  if ((f->opcode == kOpAbs || f->opcode == kOpSignum) && f->count == 1) {
    CasNode* r = DecideAbsSignum(f, x, a, direction, depth, mode);
    if (r != f) return r;
  }
  return CasLimFinish(f);
}

// int, intg or frac of u whose value at the point is v; null when
// undecided.
CasNode* IntegerPartAt(uint8_t op, const CasNode* v, int32_t side) {
  // At an integer the result depends on the side. Above -2, intg gives -2, int gives -2 + 1 = -1
  // and frac gives -1. Below 2, intg and int give 2 - 1 = 1 and frac gives 1. The caller keeps v;
  // the result is a new tree.
  if (v->opcode == kOpInteger) {
    const int sign = CasNumberSign(v);
    // Around 0, int and frac tend to 0 from both sides, so no side is needed; intg still differs
    // (0 from above, -1 from below) and goes on.
    if (op != kOpIntg && sign == 0) return CasIntZero();
    if (side > 0) {
      if (op == kOpIntg) return CasCopyTree(v);
      if (op == kOpInt) return sign >= 0 ? CasCopyTree(v) : CasAdd(CasCopyTree(v), CasIntOne());
      return sign >= 0 ? CasIntZero() : CasIntMinusOne();
    }
    if (side < 0) {
      if (op == kOpIntg) return CasSub(CasCopyTree(v), CasIntOne());
      if (op == kOpInt) return sign > 0 ? CasSub(CasCopyTree(v), CasIntOne()) : CasCopyTree(v);
      return sign > 0 ? CasIntOne() : CasIntZero();
    }
    // On an integer with no known side, nothing can be chosen, and the caller keeps the function
    // as it stands.
    return nullptr;
  }
  if (CasIsRealNumber(v)) return CasEvaluate(CasNewUnary(op, CasCopyTree(v)));
  if ((v->flags & kCasConstant) != 0 && !CasHasInfinity(v) && !CasTreeHasOpcode2(v, kOpConst, kOpConstn) &&
      !CasTreeHasOpcode(v, kOpComplex)) {
    // A constant such as √2 is tested through the approximation of its fractional part. About
    // 0.414 is a nonzero real, so the exact function is evaluated; a zero could mean an integer in
    // another form, where the side would matter, so that case stays undecided.
    CasNode* frac = CasApproximateTree(CasNewUnary(kOpFrac, CasCopyTree(v)));
    frac = CasEvaluate(frac);
    const bool zero = CasIsZero(frac) != 0;
    const bool real = CasIsRealNumber(frac) != 0;
    CasFreeTree(frac);
    if (real && !zero) return CasEvaluate(CasNewUnary(op, CasCopyTree(v)));
  }
  return nullptr;
}

CasNode* WalkIntegerPart(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  CasDepthGuard guard;
  if (!CasHasArgs(f) || f->opcode == kOpResultWord || !CasTreeContains(x, f)) return f;
  for (uint32_t i = 0; i < f->count; ++i) CasSetArg(f, i, WalkIntegerPart(CasGetArg(f, i), x, a, direction, depth));
  f = CasUpdateConstantFlag(f);
  const bool integerPart = f->opcode == kOpInt || f->opcode == kOpIntg || f->opcode == kOpFrac;
  if (!integerPart || f->count != 1) return f;
  const CasNode* u = CasFirstArg(f);
  if (!CasIsContinuousIn(u, x) || !CasTreeContains(x, u)) return f;
  CasNode* v = CasSubstituteValue(CasCopyTree(u), x, CasCopyTree(a));
  // The side is worked out only for an integer value, as IntegerPartAt reads it in that branch
  // alone. For intg(x) at 3 from the left, v is 3 and the side -1, which gives 2.
  const int32_t side = v->opcode == kOpInteger ? CasLimSideOfApproach(u, x, a, direction) : 0;
  CasNode* r = v->opcode == kOpResultWord ? nullptr : IntegerPartAt(f->opcode, v, side);
  CasFreeTree(v);
  // An undecided function stays in the tree, with the rewrites already made in its argument.
  if (r == nullptr) return f;
  CasFreeTree(f);
  return r;
}

// The sign of u' near the point: its limit, else its limit at the point
// moved by the relative offset, else the sign of the limit of u''.
int32_t DerivativeSign(const CasNode* u, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  CasNode* du = CasLimDifferentiate(CasCopyTree(u), x);
  CasNode* d = CasLimitOf(CasCopyTree(du), x, a, direction, depth + 1, 0);
  int32_t s = SignOfValue(d);
  if (d != nullptr) CasFreeTree(d);
  // Both 0 and unknown lead to the next attempt, so the moved point and then the second derivative
  // are tried only while no sign has been found.
  if (s == 0 || s == 2) {
    CasNode* moved = CasLimMovedPoint(a, direction, true);
    d = CasLimitOf(CasCopyTree(du), x, moved, direction, depth + 1, 0);
    CasFreeTree(moved);
    s = SignOfValue(d);
    if (d != nullptr) CasFreeTree(d);
  }
  if (s == 0 || s == 2) {
    CasNode* second = CasLimDifferentiate(CasCopyTree(du), x);
    d = CasLimitOf(second, x, a, direction, depth + 1, 0);
    s = SignOfValue(d);
    if (d != nullptr) CasFreeTree(d);
  }
  CasFreeTree(du);
  // Unknown is folded into 0, which CasLimOfGamma treats like a rising argument because it tests d
  // >= 0.
  return s == 2 ? 0 : s;
}

// The function of the limit retaken, for values that are not plain.
CasNode* OfRetakenLimit(uint8_t op, const CasNode* u, const CasNode* x, const CasNode* a, int32_t direction,
                        int32_t depth) {
  CasNode* L = CasLimitOf(CasCopyTree(u), x, a, direction, depth + 1, 0);
  // A null limit is replaced by the failure node, while an existing failure node is passed on as
  // it is.
  if (CasLimIsFailure(L)) return L == nullptr ? CasSeriesFailure() : L;
  return CasLimFinish(CasNewUnary(op, L));
}

// heaviside of a signed infinity: its value on that side.
CasNode* HeavisideOf(CasNode* L) {
  if (CasIsPlusInfinity(L) || CasIsMinusInfinity(L)) {
    // The sign is noted before L is freed, since the result depends on it.
    const bool plus = CasIsPlusInfinity(L) != 0;
    CasFreeTree(L);
    return plus ? CasIntOne() : CasIntZero();
  }
  return CasLimFinish(CasNewUnary(kOpHeaviside, L));
}

// The boundary of a condition as an expression that is 0 on it: a relation
// as left − right, two joined relations as the product of their boundaries.
CasNode* BoundaryOf(const CasNode* c) {
  if (CasIsRelation(c) && c->count == 2)
    return CasSub(CasCopyTree(CasFirstArg(c)), CasCopyTree(CasCellItem(CasRestCells(c))));
  // For x < 2 and x > -1 the product is (x - 2)·(x + 1), which is 0 at 2 and at -1, so one zero
  // test covers both boundaries.
  if ((c->opcode == kOpAnd || c->opcode == kOpOr) && c->count == 2)
    return CasMul(BoundaryOf(CasFirstArg(c)), BoundaryOf(CasCellItem(CasRestCells(c))));
  // Any other condition gets the constant 1, which is never 0, so the piecewise limit then tests
  // it at the point itself.
  return CasIntOne();
}

}  // namespace

CasNode* CasLimOfAbsSignum(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                           int32_t mode) {
  return WalkAbsSignum(f, x, a, direction, depth, mode);
}

CasNode* CasLimAbsAtZero(const CasNode* f, const CasNode* x, const CasNode* a, int32_t depth, int32_t mode) {
  // Works on copies and leaves f to the caller. The common value is returned only if both sides
  // succeed and agree; abs(x)/x at 0 has 1 on the right and -1 on the left, so the answer is null.
  CasNode* right = CasLimitOf(CasCopyTree(f), x, a, 1, depth + 1, mode);
  CasNode* left = CasLimitOf(CasCopyTree(f), x, a, -1, depth + 2, mode);
  CasNode* r = nullptr;
  if (!CasLimIsFailure(right) && !CasLimIsFailure(left) && right->opcode != kOpResultWord &&
      CasTreesEqual(right, left)) {
    r = right;
    // Clearing the pointer hands the tree over to r and keeps the cleanup below from freeing it.
    right = nullptr;
  }
  if (right != nullptr) CasFreeTree(right);
  if (left != nullptr) CasFreeTree(left);
  return r;
}

CasNode* CasLimOfIntegerPart(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  return WalkIntegerPart(f, x, a, direction, depth);
}

CasNode* CasLimOfGamma(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  const CasNode* u = CasFirstArg(f);
  CasNode* L = CasLimitOf(CasCopyTree(u), x, a, direction, depth, 0);
  if (CasLimIsFailure(L) || CasIsMinusInfinity(L)) {
    if (L != nullptr) CasFreeTree(L);
    return Fail(f);
  }
  if (CasIsPlusInfinity(L)) {
    // gamma's value at plus infinity.
    CasFreeTree(f);
    return L;
  }
  const bool negativeInteger = L->opcode == kOpInteger && CasNumberSign(L) < 0;
  // These are the poles of gamma, where the sign of the infinity depends on the side. Zero is
  // handled here only with a direction given, and an argument containing signum goes on to the
  // general cases.
  if (((CasIsZero(L) && direction != 0) || negativeInteger) && !CasTreeHasOpcode(u, kOpSignum)) {
    const bool even = CasIsZero(L) || CasLimIsEvenInteger(L);
    CasFreeTree(L);
    // The derivative sign is taken before f is freed, because u is part of f.
    const int32_t d = DerivativeSign(u, x, a, direction, depth);
    CasFreeTree(f);
    // At 0 and at even negative integers gamma goes to plus infinity from the right, at odd ones
    // to minus infinity; a falling argument swaps this. With u = x at -1 from the right, d is 1
    // and even is false, so the result is minus infinity, and from the left plus infinity.
    const bool plusFromRight = (d >= 0 && even) || (d < 0 && !even);
    const bool fromRight = direction >= 0;
    return plusFromRight == fromRight ? CasPlusInfinity() : CasMinusInfinity();
  }
  if (IsUndefinedValue(L) || CasHasInfinity(L)) {
    CasFreeTree(L);
    // The retaken limit still reads u, so f may be freed only after it.
    CasNode* r = OfRetakenLimit(kOpGamma, u, x, a, direction, depth);
    CasFreeTree(f);
    return r;
  }
  CasFreeTree(f);
  return CasLimFinish(CasNewUnary(kOpGamma, L));
}

CasNode* CasLimOfHeaviside(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  const CasNode* u = CasFirstArg(f);
  CasNode* L = CasLimitOf(CasCopyTree(u), x, a, direction, depth, 0);
  if (CasLimIsFailure(L)) {
    if (L != nullptr) CasFreeTree(L);
    return Fail(f);
  }
  CasNode* r;
  // Only a zero argument reached from a given side needs the side test; otherwise the limit of the
  // argument is put straight into heaviside.
  if (direction == 0 || !CasIsZero(L)) {
    r = HeavisideOf(L);
  } else {
    CasFreeTree(L);
    CasNode* moved = CasLimMovedPoint(a, direction, false);
    // The side is found by the numeric value of u at a point moved along the direction. A value
    // that is not a real number counts as not positive.
    CasNode* v = CasApproximateTree(CasSubstituteValue(CasCopyTree(u), x, moved));
    const bool positive = CasIsRealNumber(v) && CasNumberSign(v) > 0;
    CasFreeTree(v);
    // When the step inversion word is 1 the two answers are exchanged: a positive value then gives
    // 0 and any other gives 1.
    const bool one = positive != (CasStepInversionWord() == 1);
    r = one ? CasIntOne() : CasIntZero();
  }
  if (!CasLimIsFailure(r) && (IsUndefinedValue(r) || CasHasInfinity(r))) {
    CasFreeTree(r);
    CasNode* retaken = CasLimitOf(CasCopyTree(u), x, a, direction, depth + 1, 0);
    r = CasLimIsFailure(retaken) ? (retaken == nullptr ? CasSeriesFailure() : retaken) : HeavisideOf(retaken);
  }
  CasFreeTree(f);
  return r;
}

CasNode* CasLimOfDelta(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  const CasNode* u = CasFirstArg(f);
  CasNode* L = CasLimitOf(CasCopyTree(u), x, a, direction, depth, 0);
  if (CasLimIsFailure(L)) {
    if (L != nullptr) CasFreeTree(L);
    return Fail(f);
  }
  CasNode* r;
  if (!CasIsZero(L)) {
    if (CasIsSignedInfinity(L)) {
      CasFreeTree(L);
      r = CasIntZero();
    } else if (IsUndefinedValue(L) || CasHasInfinity(L)) {
      CasFreeTree(L);
      r = OfRetakenLimit(kOpDelta, u, x, a, direction, depth);
    } else {
      r = CasLimFinish(CasNewUnary(kOpDelta, L));
    }
  } else {
    CasFreeTree(L);
    // With a zero argument the limit is 0, unless the point is decimal and the limit of u at the
    // moved point is 0 as well. Then u does not just cross 0 at the point, and the result is
    // delta(0).
    CasNode* approx = CasApproximateTree(CasCopyTree(a));
    const bool decimal = approx->opcode == kOpReal;
    CasFreeTree(approx);
    r = CasIntZero();
    if (decimal) {
      CasNode* moved = CasRealsToFractions(CasLimMovedPoint(a, direction, true));
      CasNode* v = CasLimitOf(CasCopyTree(u), x, moved, direction, depth + 1, 0);
      CasFreeTree(moved);
      if (!CasLimIsFailure(v) && CasIsZero(v)) {
        CasFreeTree(r);
        r = CasLimFinish(CasNewUnary(kOpDelta, CasIntZero()));
      }
      if (v != nullptr) CasFreeTree(v);
    }
  }
  CasFreeTree(f);
  return r;
}

CasNode* CasLimOfPiecewise(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  // Argument 0 is the condition, so the branches start at 1. Each is replaced by its limit before
  // the condition is looked at, so one failing branch fails the whole piecewise, even if it would
  // not be picked.
  for (uint32_t i = 1; i < f->count; ++i) {
    CasNode* L = CasLimitOf(CasCopyTree(CasGetArg(f, i)), x, a, direction, depth, 0);
    if (CasLimIsFailure(L)) {
      if (L != nullptr) CasFreeTree(L);
      return Fail(f);
    }
    CasFreeTree(CasGetArg(f, i));
    CasSetArg(f, i, L);
  }
  // The condition at the point; on its boundary, at the point moved toward
  // the direction.
  CasNode* condition = CasPopFirstArg(f);
  CasNode* onBoundary = CasEvaluate(CasSubstituteValue(BoundaryOf(condition), x, CasCopyTree(a)));
  // For x < 2 at 2 from the right, the boundary 2 - 2 is 0, so the condition is tested slightly
  // above 2, is false, and the second branch is taken.
  CasNode* point = CasIsZero(onBoundary) ? CasLimMovedPoint(a, direction, false) : CasCopyTree(a);
  CasFreeTree(onBoundary);
  CasNode* at = CasEvaluate(CasSubstituteValue(condition, x, point));
  // A decided condition picks its branch, as the evaluation of piecewise does.
  if ((at->opcode == kOpTrue && f->count >= 1) || (at->opcode == kOpFalse && f->count >= 2)) {
    CasNode* branch = CasCopyTree(CasGetArg(f, at->opcode == kOpTrue ? 0 : 1));
    CasFreeTree(at);
    CasFreeTree(f);
    return CasLimFinish(branch);
  }
  // The undecided condition goes back in front to restore the argument order of piecewise. The
  // final mark is cleared because the arguments have changed.
  CasPrependArg(f, at);
  f->flags &= static_cast<uint8_t>(~kCasFinal);
  CasSetResultModeFlag(0);
  CasNode* r = CasLimFinish(CasUpdateConstantFlag(f));
  // The flag is set to 1 here whatever it was before, so the two calls must enclose the
  // evaluation.
  CasSetResultModeFlag(1);
  return r;
}
