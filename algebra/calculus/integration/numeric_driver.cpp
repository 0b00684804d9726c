// The numeric integration driver: the constant factor split off, integrands
// with other symbols or with delta zeros inside refused, a logarithmic
// singularity at a bound answered with ±∞, the interval split at the jump
// points, and each piece handed to the statistics engine, whose status is
// turned into a value, Undefined, an error word, or no value.
#include <utility>
#include <vector>

#include "algebra/calculus/integration/definite_bounds.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/integration/numeric_driver.h"
#include "algebra/calculus/integration/statistics_services.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/entries/variable_names.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_lock_scope.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/expr_image_buffer.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_lists.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Values for the angle and domain arguments of NumIntegrate; complex mode selects the principal
// domain, otherwise the real one is used.
constexpr uint32_t kRadians = 1;
constexpr uint32_t kRealDomain = 1;
constexpr uint32_t kPrincipalDomain = 2;

uint32_t g_numericEvaluation = 0;


// The numeric-evaluation mark set for the driver's run and restored on
// every way out.
class NumericEvaluationScope {
 public:
  // The old value is saved rather than assumed 0: if a driver run starts inside another, the inner
  // scope puts back 1 and the outer run keeps its mark.
  NumericEvaluationScope() : saved_(g_numericEvaluation) { g_numericEvaluation = 1; }
  ~NumericEvaluationScope() { g_numericEvaluation = saved_; }
  NumericEvaluationScope(const NumericEvaluationScope&) = delete;
  NumericEvaluationScope& operator=(const NumericEvaluationScope&) = delete;

 private:
  uint32_t saved_;
};

// A copy of the node with integrand g (a copy) and, when keepTolerance is
// false, without the tolerance.
CasNode* WithIntegrand(const CasNode* node, const CasNode* g, bool keepTolerance) {
  // Arguments 1 to 3 are x and the bounds, and argument 4 is the tolerance, so a count of 4 stops
  // just before it. The node itself is only read.
  CasNode* copy = CasNewNode(kOpIntegral, 0);
  CasAppendArg(copy, CasCopyTree(g));
  const uint32_t count = keepTolerance ? node->count : 4;
  for (uint32_t i = 1; i < count; ++i) CasAppendArg(copy, CasCopyTree(CasArgOf(node, i)));
  return copy;
}

// Takes ownership of a and b. The old bounds are fetched before they are overwritten, because
// afterwards the node no longer leads to them.
void SetBounds(CasNode* node, CasNode* a, CasNode* b) {
  CasNode* oldA = CasGetArg(node, 2);
  CasNode* oldB = CasGetArg(node, 3);
  CasSetArg(node, 2, a);
  CasSetArg(node, 3, b);
  CasFreeTree(oldA);
  CasFreeTree(oldB);
}

bool HoldsSymbol(const CasNode* t) { return CasTreeHasOpcode3(t, kOpVariable, kOpConst, kOpConstn) != 0; }

// g holds a symbol other than x: one left after x = 0, or a free variable
// anywhere (a product with sin(x) hides its other factors at x = 0); the
// dummy of a sum, product or inner integral is bound, not free.
bool HoldsOtherSymbol(const CasNode* g, const CasNode* x) {
  CasNode* atZero = CasSubstituteValue(CasCopyTree(g), x, CasIntZero());
  bool symbols = HoldsSymbol(atZero);
  CasFreeTree(atZero);
  if (symbols) return true;
  CasNode* free = CasCollectFreeVariables(g);
  for (uint32_t i = 0; i < free->count && !symbols; ++i) symbols = !CasTreesEqual(CasArgOf(free, i), x);
  CasFreeTree(free);
  return symbols;
}

// An approximated bound as a decimal; false unless a decimal real or an
// infinity.
bool BoundDecimal(const CasNode* r, OBCD* out) {
  if (CasIsPlusInfinity(r)) {
    BcdSetPlusInfinity(out);
    return true;
  }
  if (CasIsMinusInfinity(r)) {
    BcdSetMinusInfinity(out);
    return true;
  }
  // A bound that is still symbolic or otherwise not a decimal after approximation ends here as
  // false, which makes the interval unusable for the engine.
  return (Op(r) == kOpReal || Op(r) == kOpInteger) && CasNodeToObcd(r, out) != 0;
}

// ln(u) or log(u) of the integrand's denominator that vanishes at a bound:
// +1 at a, -1 at b, 0 otherwise.
int LogZeroAtBound(const CasNode* g, const CasNode* x, const CasNode* a, const CasNode* b, CasNode** k) {
  // Matches g = k/ln(u) or k/log(u) with k free of x, and tests the logarithm for zero by
  // substituting each bound. For 1/(2·ln(x)) from 1 to 3 the logarithm is 0 at a, so the result is
  // 1 with *k = 1/2. The test at a comes first and wins if both vanish.
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  CasSplitNumDen(CasCopyTree(g), &numerator, &denominator);
  int side = 0;
  if (!CasHoldsVar(numerator, x)) {
    CasNode* factor = nullptr;
    CasNode* r = nullptr;
    CasSplitConstantFactor(denominator, x, &factor, &r, CasDependsOn);
    // The split has consumed the denominator; the null keeps the clean-up at the end from freeing
    // it again.
    denominator = nullptr;
    if ((Op(r) == kOpLn || Op(r) == kOpLog) && r->count == 1) {
      CasNode* atA = CasSubstituteValue(CasCopyTree(r), x, CasCopyTree(a));
      CasNode* atB = CasSubstituteValue(CasCopyTree(r), x, CasCopyTree(b));
      side = CasIsZero(atA) ? 1 : CasIsZero(atB) ? -1 : 0;
      CasFreeTree(atA);
      CasFreeTree(atB);
    }
    // On a match the numerator and the constant factor move into *k, which the caller then owns.
    // Without one, *k is not written and both are freed here.
    if (side != 0) {
      *k = CasDiv(numerator, factor);
      numerator = nullptr;
    } else {
      CasFreeTree(factor);
    }
    CasFreeTree(r);
  }
  if (numerator != nullptr) CasFreeTree(numerator);
  if (denominator != nullptr) CasFreeTree(denominator);
  return side;
}

}  // namespace

uint32_t CasNumericEvaluationMark() { return g_numericEvaluation; }

// Checks the delta and financial arguments before it looks for jumps. A null result with *refuse 0
// lets CasIntegrateNumeric go on without split points, while a result word is meant to be passed
// on as the answer.
CasNode* CasNumericSplitPoints(const CasNode* node, int* refuse) {
  *refuse = 0;
  const CasNode* f = CasArgOf(node, 0);
  const CasNode* x = CasArgOf(node, 1);
  const CasNode* a = CasArgOf(node, 2);
  const CasNode* b = CasArgOf(node, 3);
  // Just the local pointers are swapped, so that the range test runs upward; the node keeps its
  // own order of bounds.
  if (CasCompareExpressions(a, b) == 1) std::swap(a, b);
  CasNode* ra = nullptr;
  CasNode* rb = nullptr;
  CasBoundsToReals(a, b, &ra, &rb);
  const bool usable = Op(ra) == kOpReal && Op(rb) == kOpReal && CasCompareNumbers(ra, rb) != 0;
  CasFreeTree(ra);
  CasFreeTree(rb);
  if (!usable) return nullptr;
  // The collectors start from 1, so if they add nothing that holds x, the solver is not called.
  CasNode* d = CasIntOne();
  CasCollectDeltaArguments(f, &d);
  CasCollectFinCalcArguments(f, &d);
  if (CasHoldsVar(d, x)) {
    // CasSolve consumes d; the null keeps it from being freed again below.
    CasNode* inside = CasSolutionsInRange(CasSolve(d, x), a, b, 0, nullptr);
    d = nullptr;
    if (Op(inside) == kOpResultWord) return inside;
    if (inside != nullptr) {
      CasFreeTree(inside);
      *refuse = 1;
      return nullptr;
    }
  }
  if (d != nullptr) CasFreeTree(d);
  int undecided = 0;
  CasNode* points = CasFindJumpPoints(node, nullptr, &undecided);
  // Points from an undecided search are dropped rather than used in part. A result word is kept,
  // since it has to reach the caller.
  if (undecided != 0 && points != nullptr && Op(points) != kOpResultWord) {
    CasFreeTree(points);
    return nullptr;
  }
  return points;
}

// Turns bounds and tolerance into decimals, encodes f and x as byte images, runs the engine on
// them and translates its status. The caller tells a missing value by the kOpIntegral node that
// comes back.
CasNode* CasIntegrateNumericInterval(CasNode* node) {
  const CasNode* x = CasArgOf(node, 1);
  CasNode* ra = CasApproximateTree(CasCopyTree(CasArgOf(node, 2)));
  CasNode* rb = CasApproximateTree(CasCopyTree(CasArgOf(node, 3)));
  CasNode* rt = CasApproximateTree(CasCopyTree(CasArgOf(node, 4)));
  OBCD a;
  OBCD b;
  OBCD t;
  const bool usable = BoundDecimal(ra, &a) && BoundDecimal(rb, &b) && (Op(rt) == kOpReal || Op(rt) == kOpInteger) &&
                      CasNodeToObcd(rt, &t) != 0;
  CasFreeTree(ra);
  CasFreeTree(rb);
  CasFreeTree(rt);
  if (!usable) return node;
  std::vector<uint8_t> fImage;
  std::vector<uint8_t> xImage;
  if (!ExprEncodeCopy(CasArgOf(node, 0), &fImage) || !ExprEncodeCopy(x, &xImage)) return node;
  const uint32_t trigonometric = CasTreeHasOpcode3(CasArgOf(node, 0), kOpSin, kOpCos, kOpTan) ? 1 : 0;
  const uint32_t domain = CasComplexModeFlag() != 0 ? kPrincipalDomain : kRealDomain;
  OBCD result[2] = {};
  uint16_t status;
  {
    // The numeric-service mark: the engine evaluates f through the kernel's
    // entries, whose clean-up must leave this calculation's trees alone.
    CasHeapLockScope mark;
    status = NumIntegrate(fImage.data(), xImage.data(), &a, &b, &t, kRadians, domain, result, trigonometric);
  }
  // x stays symbolic for the rest of the calculation; it is entered once, so
  // that many integrals in one calculation do not fill its count.
  if (CasIsVariableUnbound(x)) {
    // A tree handed back by CasBindVariable is simply freed; it does not affect the value already
    // computed.
    if (CasNode* refused = CasBindVariable(x)) CasFreeTree(refused);
  }
  switch (status) {
    case 0: {
      // Status 0 can still come with an error decimal, which is turned into the matching result
      // word instead of a number.
      if (BcdClassify(&result[0]) == kBcdClassError) {
        CasFreeTree(node);
        return CasNewResultWord(BcdErrorCode(&result[0]));
      }
      CasNode* re = CasNewReal(result[0]);
      CasFreeTree(node);
      if (Op(re) != kOpReal) return re;
      CasNode* im = CasNewReal(result[1]);
      // result[0] is the real part and result[1] the imaginary part. (2, 0) is returned as the
      // real 2, while (2, 3) goes on to become the complex number 2 + 3·i.
      if (Op(im) != kOpReal || CasIsZero(im)) {
        CasFreeTree(im);
        return re;
      }
      CasFreeTree(re);
      CasFreeTree(im);
      return CasEvaluate(CasNewComplexReal(result[0], result[1]));
    }
    // These four statuses mean no value: the node goes back unfreed so that the integral can stay
    // unevaluated. The default case below passes an unlisted status on as a result word.
    case 3:
    case 18:
    case kCasErrCantSolve:
    case kCasErrTimedOut: return node;
    case kCasErrInsufficientMemory: CasRaiseError(kCasErrInsufficientMemory);
    case 14: CasFreeTree(node); return CasNewResultWord(kCasResultUndefined);
    default: CasFreeTree(node); return CasNewResultWord(status);
  }
}

// Follows the same contract as CasIntegrateNumericInterval: node comes back when there is no value
// and is freed otherwise. The constant factor c is taken out first, so a·sin(x) is integrated as
// sin(x) and symbols in c do not block the engine; c is multiplied back in at the end.
CasNode* CasIntegrateNumeric(CasNode* node) {
  NumericEvaluationScope evaluation;
  const CasNode* x = CasArgOf(node, 1);
  const CasNode* a = CasArgOf(node, 2);
  const CasNode* b = CasArgOf(node, 3);
  CasNode* c = nullptr;
  CasNode* g = nullptr;
  CasSplitConstantFactor(CasCopyTree(CasArgOf(node, 0)), x, &c, &g, CasDependsOn);
  // Frees the two split parts and returns node. Two exits below call it just for the clean-up and
  // then free node themselves.
  auto noValue = [&]() {
    CasFreeTree(c);
    CasFreeTree(g);
    return node;
  };
  if (HoldsOtherSymbol(g, x)) return noValue();
  if (CasIsNonReal(a) || CasIsNonReal(b)) return noValue();
  if (CasTreeHasOpcode2(g, kOpLn, kOpLog)) {
    CasNode* k = nullptr;
    const int side = LogZeroAtBound(g, x, a, b, &k);
    if (side != 0) {
      // The sign of c·k carries through the product: 1/ln(x) gives ∞ from 1 to 2, where the zero
      // is at a, and −∞ from 0 to 1, where it is at b.
      CasNode* value = CasMul(CasMul(CasCopyTree(c), k), side > 0 ? CasPlusInfinity() : CasMinusInfinity());
      noValue();
      CasFreeTree(node);
      return value;
    }
  }
  int refuse = 0;
  CasNode* points;
  {
    CasNode* four = WithIntegrand(node, g, false);
    points = CasNumericSplitPoints(four, &refuse);
    CasFreeTree(four);
  }
  if (Op(points) == kOpResultWord) {
    noValue();
    CasFreeTree(node);
    return points;
  }
  if (refuse != 0) return noValue();
  if (points != nullptr) points = CasApproximateTree(points);
  // Without jump points the whole real line is cut at 10^(−5), which leaves two pieces with one
  // infinite end each.
  if (points == nullptr && CasIsMinusInfinity(a) && CasIsPlusInfinity(b)) {
    OBCD split;
    BcdFromDigit(1, &split);
    BcdScalePow10(&split, -5);
    points = CasNewUnary(kOpList, CasNewReal(split));
  }
  if (Op(points) != kOpList) {
    if (points != nullptr) CasFreeTree(points);
    CasNode* piece = WithIntegrand(node, g, true);
    CasNode* v = CasIntegrateNumericInterval(piece);
    // The piece came back unevaluated. It is freed and the original node returned, because the
    // piece holds g without the factor c.
    if (Op(v) == kOpIntegral) {
      CasFreeTree(v);
      return noValue();
    }
    CasFreeTree(g);
    CasFreeTree(node);
    return CasMul(c, v);
  }
  // The list runs from a over the split points to b, and neighbours form the pieces: bounds 0 and
  // 5 with points 2 and 3 give 0 to 2, 2 to 3 and 3 to 5.
  CasNode* ends = CasNewNode(kOpList, 0);
  CasAppendArg(ends, CasCopyTree(a));
  while (points->count > 0) CasAppendArg(ends, CasPopFirstArg(points));
  CasFreeTree(points);
  CasAppendArg(ends, CasCopyTree(b));
  CasNode* s = CasIntZero();
  for (uint32_t i = 0; i + 1 < ends->count; ++i) {
    CasBreakCheck();
    CasNode* piece = WithIntegrand(node, g, true);
    SetBounds(piece, CasCopyTree(CasGetArg(ends, i)), CasCopyTree(CasGetArg(ends, i + 1)));
    s = CasAdd(s, CasIntegrateNumericInterval(piece));
    // A result word or an unevaluated piece settles the outcome, so the remaining pieces are not
    // computed. With an unevaluated piece the partial sum is discarded below.
    if (Op(s) == kOpResultWord || CasTreeHasOpcode(s, kOpIntegral)) break;
  }
  CasFreeTree(ends);
  if (CasTreeHasOpcode(s, kOpIntegral)) {
    CasFreeTree(s);
    return noValue();
  }
  CasFreeTree(g);
  CasFreeTree(node);
  return CasMul(c, s);
}
