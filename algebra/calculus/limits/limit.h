// Limits: the lim command, the internal entry other kernel parts use, the
// one-sided and two-sided evaluators and the methods they try (series,
// quotient rule, structure, special functions), with the rewrites applied
// before any method.
//
// Conventions of every routine here: the expression is consumed, the
// variable and the point are only read; a direction is 0 (two-sided), 1
// (from the right, from above) or -1 (from the left). No limit found by a
// method is the failure node (opcode kOpMarker without arguments, see
// CasSeriesFailure), after which the next method is tried. Depth counters
// start at 0 and are compared with the limit depth bound.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The limit depth bound: 12 under the lim command, 7 inside other kernel
// parts. The bound of 12 also switches on the quotient rule's cycle check.
inline constexpr int32_t kLimCommandBound = 12;
inline constexpr int32_t kLimInternalBound = 7;
int32_t CasLimDepthBound();

// Sets the depth bound for its lifetime and gives the earlier one back when
// it ends, also when a raise unwinds through it.
class CasLimBoundScope {
 public:
  explicit CasLimBoundScope(int32_t bound);
  ~CasLimBoundScope();
  CasLimBoundScope(const CasLimBoundScope&) = delete;
  CasLimBoundScope& operator=(const CasLimBoundScope&) = delete;

 private:
  int32_t saved_;
};

// The work of one limit command (CasLimCommand, CasLimInternal): the
// sub-limits its methods have computed from inside other methods (depth 1
// and more: after a differentiation of the quotient rule, a rewrite of a
// sum, the exp-ln form of a variable exponent, the alternative attempt).
// The depth bound limits how deep these nest, not how many there are: the
// quotient rule on a product of several factors whose quotients are such
// products again makes their number grow exponentially with the depth. The
// sub-limits of the expression's own terms and factors (depth 0) are not
// counted, nor a sub-limit answered by the memo. Past kCasLimitWork such
// computations every further one gives up with the failure node, and the
// command answers itself unevaluated: a method may read a failure as a
// bounded unknown factor (Undefined), so nothing found after the work ran
// out is given. Solved limits compute at most about 20; scopes nest, each
// command with its own count; outside a command nothing is counted.
inline constexpr uint32_t kCasLimitWork = 64;
class CasLimWorkScope {
 public:
  CasLimWorkScope();
  ~CasLimWorkScope();
  CasLimWorkScope(const CasLimWorkScope&) = delete;
  CasLimWorkScope& operator=(const CasLimWorkScope&) = delete;

 private:
  uint32_t saved_;
  bool savedOpen_;
};
// Counts one computed sub-limit at the depth; false once the command's work
// is spent.
bool CasLimTakeWork(int32_t depth);
// Whether the running command's work is spent.
bool CasLimWorkSpent();

// Sets the kernel's complex-mode word for its lifetime.
class CasComplexModeScope {
 public:
  explicit CasComplexModeScope(uint32_t on);
  ~CasComplexModeScope();
  CasComplexModeScope(const CasComplexModeScope&) = delete;
  CasComplexModeScope& operator=(const CasComplexModeScope&) = delete;

 private:
  uint32_t saved_;
};

// The handler of lim (opcode 36): bound 12, then CasLimNode.
CasNode* CasLimCommand(CasNode* node);
// The same with the bound 7, for other kernel parts: they build a lim node
// (expression, variable, point, direction) and read a value, Undefined or
// the lim node returned unevaluated.
CasNode* CasLimInternal(CasNode* node);
// The command body; consumes node.
CasNode* CasLimNode(CasNode* node);

// In real mode, Undefined when the approach leaves the real domain;
// otherwise CasLimitSided.
CasNode* CasLimitWithDomainTest(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction,
                                int32_t depth);
// The limit from one side (or at an infinite point), or two-sided as the
// agreement of both sides; the failure node when none is found.
CasNode* CasLimitSided(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth = 0);
// The central evaluator: the methods in their order. Mode 0 is the first
// attempt, mode 1 the alternative one after a failure.
CasNode* CasLimitOf(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                    int32_t mode);
// The tree with oscillation markers kept, large powers kept, otherwise
// simplified (atan, atanh without variables) or evaluated.
CasNode* CasLimFinish(CasNode* f);
// Continuous in x by structure: sums, products, sin, cos, sinh, cosh and
// powers of known positive base or non-negative integer exponent.
int CasIsContinuousIn(const CasNode* f, const CasNode* x);

// The series method: the leading term of the expansion at the point.
CasNode* CasLimitBySeries(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction);
int CasLimTwoSidedImpossible(const CasNode* f, const CasNode* x, const CasNode* a);
// The quotient rule on a product: the result, the failure node, or the
// result word 249 when the loop ends without a result.
CasNode* CasLimitByQuotientRule(CasNode* product, const CasNode* x, const CasNode* a, int32_t direction,
                                int32_t depth, int32_t mode);
// The derivative for the quotient rule, with the complex-mode word 0 while
// abs is present and 1 otherwise.
CasNode* CasLimDifferentiate(CasNode* f, const CasNode* x);

// The predicate of CasSplitConstantFactor: 1 when the tree depends on x.
using CasLimPredicate = int (*)(const CasNode* tree, const CasNode* x);
int CasDependsOn(const CasNode* tree, const CasNode* x);
// f = *constant · *rest, *constant the factor for which the predicate fails.
// Consumes f.
void CasSplitConstantFactor(CasNode* f, const CasNode* x, CasNode** constant, CasNode** rest,
                            CasLimPredicate predicate);
// The arguments of the sum or product *node free of x moved out into the
// returned node (0 or 1 when none); *node keeps the others.
CasNode* CasSplitTermsByVariable(CasNode** node, const CasNode* x, uint8_t opcode);

// The rewrites before the methods; each consumes its expression.
CasNode* CasLimDivideDominantPower(CasNode* f, const CasNode* x);
CasNode* CasLimMinusOnePower(CasNode* f, const CasNode* x);
CasNode* CasLimStirling(CasNode* f, const CasNode* x);
CasNode* CasLimFactorialQuotient(CasNode* f, const CasNode* x);
// The limit of n/(n!)^(1/n)-like quotients at plus infinity, or null.
CasNode* CasLimFactorialRoot(const CasNode* f, const CasNode* x, const CasNode* a, const CasNode* c,
                             const CasNode* k);
// ln terms of a sum that tend to a positive value gathered into one ln.
CasNode* CasLimLnSplit(CasNode* sum, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth);
// At an infinite point of the real variable x: every ln(u^v) whose base
// tends to a positive number or to +infinity and whose base and exponent
// are real there becomes v·ln(u), as it is for real x near the point (in
// Complex mode the kernel keeps the logarithm of a power whole).
CasNode* CasLimLnOfRealPowers(CasNode* f, const CasNode* x, const CasNode* a);

// The structural method and its parts.
CasNode* CasLimitByStructure(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                             int32_t mode);

// Special functions (rewrites of the expression, or limits).
CasNode* CasLimOfAbsSignum(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                           int32_t mode);
CasNode* CasLimAbsAtZero(const CasNode* f, const CasNode* x, const CasNode* a, int32_t depth, int32_t mode);
CasNode* CasLimOfIntegerPart(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth);
CasNode* CasLimOfGamma(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth);
CasNode* CasLimOfHeaviside(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth);
CasNode* CasLimOfDelta(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth);
CasNode* CasLimOfPiecewise(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth);
// 1 when, in real mode, the approach leaves the real domain.
int CasLimitLeavesDomain(const CasNode* f, const CasNode* x, const CasNode* a, int32_t direction);

// The side from which u approaches its value at a: the sign of u'(a) times
// the direction (0 when unknown).
int32_t CasLimSideOfApproach(const CasNode* u, const CasNode* x, const CasNode* a, int32_t direction);

// Small shared tests.
int CasLimIsFailure(const CasNode* r);  // null or the failure node
int CasHasOscillation(const CasNode* tree);  // sin or cos of plus or minus infinity somewhere
int CasHasInfinity(const CasNode* tree);

// The oscillation marker: sin or cos of plus infinity, a bounded value that
// keeps oscillating; the high nibble of its flags holds its sign (0 changing,
// 1 staying positive, 2 staying negative).
int CasLimIsMarker(const CasNode* n);
int CasLimMarkerSign(const CasNode* marker);
void CasLimSetMarkerSign(CasNode* marker, int sign);
// A power of a marker (sin or cos of plus or minus infinity) as its base.
int CasLimIsMarkerPower(const CasNode* n);
// A power with an even integer exponent.
int CasLimIsEvenPower(const CasNode* n);
int CasLimIsEvenInteger(const CasNode* n);
// The limit times the constant (both consumed): failure nodes and result
// words pass, 1 is dropped, a negative constant flips a marker's sign.
CasNode* CasLimTimesConstant(CasNode* constant, CasNode* limit);
CasNode* CasLimNegateMarker(CasNode* limit);
// Bounded near the point: sums and products of bounded parts, sin, cos,
// atan, tanh and signum (for a real point and direction), powers of them.
int CasLimIsBounded(const CasNode* f, const CasNode* x, const CasNode* a, int32_t direction);

// The parts of the structural method; each calls CasLimitOf for the parts.
CasNode* CasLimOfProductSplit(CasNode* product, const CasNode* x, const CasNode* a, int32_t direction,
                              int32_t depth, int32_t mode);
CasNode* CasLimOfProduct(CasNode* product, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                         int32_t mode);
CasNode* CasLimOfSum(CasNode* sum, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                     int32_t mode);
CasNode* CasLimOfPower(CasNode* power, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                       int32_t mode);
CasNode* CasLimOfAbs(CasNode* abs, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                     int32_t mode);
// 1 when f is a tower p^q: base and exponent both depending on x.
int CasLimIsTower(const CasNode* f, const CasNode* x);
// A tower whose base tends to a positive number or to plus infinity, as the
// exponent of e it stands for: q·ln p. Null for any other tree.
CasNode* CasLimTowerExponent(const CasNode* tower, const CasNode* x, const CasNode* a, int32_t direction,
                             int32_t depth, int32_t mode);
// A point moved toward the direction: by the offset 1e-10 (relative 0),
// or relatively by |a|·1e-6 (1e-6 at 0).
CasNode* CasLimMovedPoint(const CasNode* a, int32_t direction, bool relative);
// signum of a limit value (consumed): the sign of an infinity, numbers and
// values of known sign by the signum handler; else a signum node.
CasNode* CasLimSignum(CasNode* v);
// The sign of v − k when v approximates to a real; 0 otherwise.
int CasLimCompareWith(const CasNode* v, int32_t k);
