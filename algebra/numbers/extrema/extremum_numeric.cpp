// The parts of fMin and fMax around the analytic search: the numeric search
// of the statistics engine, the bounds taken from a condition form, and the
// breakpoints of an expression (where it is not smooth or leaves its domain).
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/statistics_engine.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_lock_scope.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/expr_image_buffer.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/extrema/extremum_search.h"
#include "numbers/obcd.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// The statistics engine's direction, angle unit and domain words.
constexpr uint32_t kRadian = 1;
constexpr uint32_t kRealDomain = 1;
constexpr uint32_t kComplexDomain = 2;
constexpr uint16_t kClassError = 240;


// {expr}: the answer when no extremum can be given.
CasNode* Unanswered(const CasNode* expr) { return CasNewUnary(kOpList, CasCopyTree(expr)); }

// A bound as a decimal (an infinity as the infinite decimal); false when it
// is neither a real number nor an infinity.
bool BoundToObcd(const CasNode* bound, OBCD* out) {
  // The bound is only read; the approximation works on a copy, so that a bound such as a fraction
  // or a root can become a plain number.
  CasNode* a = CasApproximateTree(CasCopyTree(bound));
  bool ok = true;
  if (CasIsPlusInfinity(a))
    BcdSetPlusInfinity(out);
  else if (CasIsMinusInfinity(a))
    BcdSetMinusInfinity(out);
  else
    ok = Op(a) == kOpReal || Op(a) == kOpInteger ? CasNodeToObcd(a, out) != 0 : false;
  CasFreeTree(a);
  return ok;
}

// Comparison that orders numbers and infinities.
int CompareBounds(const CasNode* a, const CasNode* b) { return CasCompareValues(a, b); }

void SetUpper(const CasNode* c, CasNode** upper) {
  // Only a proved "less" replaces the bound. An undecided comparison (3) leaves the old one, so a
  // condition can narrow the range but not widen it. The copy keeps the condition tree independent
  // of the bound.
  if (CompareBounds(c, *upper) == 2) {
    CasFreeTree(*upper);
    *upper = CasCopyTree(c);
  }
}
void SetLower(const CasNode* c, CasNode** lower) {
  if (CompareBounds(c, *lower) == 1) {
    CasFreeTree(*lower);
    *lower = CasCopyTree(c);
  }
}

// Collects bounds from a condition by descending through "and". Strict and non-strict relations
// give the same bound, and parts of another form are passed over without a report.
void WalkCondition(const CasNode* cond, const CasNode* var, CasNode** lower, CasNode** upper) {
  CasDepthGuard guard;
  if (Op(cond) == kOpAnd) {
    WalkCondition(CasFirstArg(cond), var, lower, upper);
    WalkCondition(CasLastArg(cond), var, lower, upper);
    return;
  }
  if (!CasIsInequalityOpcode(Op(cond)) || cond->count != 2) return;
  const CasNode* left = CasFirstArg(cond);
  const CasNode* right = CasLastArg(cond);
  bool less = Op(cond) == kOpLess || Op(cond) == kOpLessEqual;
  if (CasTreesEqual(left, var) && !CasTreeContains(var, right)) {
    less ? SetUpper(right, upper) : SetLower(right, lower);
  } else if (CasTreesEqual(right, var) && !CasTreeContains(var, left)) {
    // With var on the right the roles are exchanged: 3 < x sets the lower bound to 3, while x < 3
    // sets the upper one.
    less ? SetLower(left, lower) : SetUpper(left, upper);
  }
}

// Breakpoints of a power base^q with var in the base only.
int32_t PowerBreakpoints(const CasNode* base, const CasNode* q, uint32_t complexFlag, CasNode* list) {
  // The result 1 means that the breakpoints cannot be given; Breakpoints hands it up unchanged.
  if (CasIsNonReal(q)) return 1;
  bool integer = Op(q) == kOpInteger;
  bool fraction = Op(q) == kOpFraction;
  bool oddDenominator = false;
  bool evenNumerator = false;
  if (fraction) {
    CasNode* two = CasIntTwo();
    CasNode* d = CasApplyOperator(CasNewBinary(kOpMod, CasCopyTree(CasLastArg(q)), CasCopyTree(two)));
    // The parities decide how the power behaves at a zero of its base. This call consumes two
    // itself, where the one before took a copy, so two must not be freed afterwards.
    CasNode* n = CasApplyOperator(CasNewBinary(kOpMod, CasCopyTree(CasFirstArg(q)), two));
    oddDenominator = CasIsOne(d) != 0;
    evenNumerator = CasIsZero(n) != 0;
    CasFreeTree(d);
    CasFreeTree(n);
  }
  // Exponents that are neither integers nor fractions with an odd denominator make the zeros of
  // the base breakpoints, as in x^(1/2), whose real domain ends at 0.
  if (!integer && !(fraction && oddDenominator)) CasAppendArg(list, CasCopyTree(base));
  // In real mode x^(2/3) has a cusp at 0 and is listed, while x^(1/3) is not; in complex mode any
  // odd denominator lists the base.
  if (complexFlag ? (fraction && oddDenominator) : (fraction && evenNumerator)) CasAppendArg(list, CasCopyTree(base));
  // A negative exponent puts a pole at the zeros of the base. This test is independent of the ones
  // above, so x^(-2/3) in real mode enters its base twice.
  if (CasSign(q) == 2) CasAppendArg(list, CasCopyTree(base));
  return 0;
}

// Appends expressions whose zeros are the breakpoints, not the points themselves; the caller still
// has to solve them. Returns 1 as soon as one part of e cannot be handled, and list may then
// already hold entries.
int32_t Breakpoints(const CasNode* e, const CasNode* var, const CasNode* lower, uint32_t complexFlag, CasNode* list) {
  CasDepthGuard guard;
  if (e == nullptr || !CasTreeContains(var, e) || Op(e) < kOpFraction) return 0;
  if (Op(e) == kOpPower && e->count == 2) {
    const CasNode* base = CasFirstArg(e);
    const CasNode* q = CasLastArg(e);
    bool inBase = CasTreeContains(var, base) != 0;
    bool inExponent = CasTreeContains(var, q) != 0;
    if (inBase && !inExponent) {
      if (PowerBreakpoints(base, q, complexFlag, list)) return 1;
    } else if (!inBase && inExponent) {
      // A power such as a^x needs a base proved positive; an undecided sign is refused like a
      // negative one.
      if (CasSign(base) != 1) return 1;
    } else if (!CasTreesEqual(base, var) || !(CasIsMinusInfinity(lower) == 0 && CasIsNonNegative(lower))) {
      // With var in both base and exponent only x^(...) with the bare variable as base is
      // accepted, and only when the lower bound is not -infinity and is known to be non-negative.
      return 1;
    }
  }
  const CasNode* u = e->count > 0 ? CasFirstArg(e) : nullptr;
  switch (Op(e)) {
    case kOpLn:
    case kOpLog: CasAppendArg(list, CasCopyTree(u)); break;
    case kOpArcSin:
    case kOpArcCos:
    case kOpArcTanh:
      // The inner function reaches -1 and 1 where u + 1 and u - 1 vanish, and these are the edges
      // of the real domain.
      CasAppendArg(list, CasAdd(CasCopyTree(u), CasIntOne()));
      CasAppendArg(list, CasSub(CasCopyTree(u), CasIntOne()));
      break;
    case kOpArcCosh: CasAppendArg(list, CasSub(CasCopyTree(u), CasIntOne())); break;
    default: break;
  }
  // Arguments are searched even after the node itself added entries, so ln(x^(1/2)) lists both
  // x^(1/2) and x.
  for (uint16_t i = 0; i < e->count; ++i)
    if (Breakpoints(CasGetArg(const_cast<CasNode*>(e), i), var, lower, complexFlag, list)) return 1;
  return 0;
}

}  // namespace

CasNode* CasExtremumValueName(int isMin) { return CasNewVariable(isMin ? "MinValue" : "MaxValue"); }

void CasBoundsFromCondition(CasNode* cond, const CasNode* var, CasNode** lower, CasNode** upper) {
  WalkCondition(cond, var, lower, upper);
  CasFreeTree(cond);
}

// Moves a condition from the expression into the bounds: fMin(x^2 | x > 1 and x < 5, x) becomes
// fMin(x^2, x, 1, 5). The loop repeats for nested conditions; after the first pass has appended
// bounds, the next one finds four arguments and narrows those.
CasNode* CasApplyExtremumCondition(CasNode* node) {
  while (Op(CasFirstArg(node)) == kOpWith && node->count >= 2) {
    CasNode* with = CasFirstArg(node);
    const CasNode* var = CasGetArg(node, 1);
    bool bounds = node->count >= 4;
    CasNode* lower = bounds ? CasCopyTree(CasGetArg(node, 2)) : CasMinusInfinity();
    CasNode* upper = bounds ? CasCopyTree(CasGetArg(node, 3)) : CasPlusInfinity();
    // The expression belongs to the with node, so it has to be copied before that node is freed.
    CasNode* expr = CasCopyTree(CasFirstArg(with));
    CasBoundsFromCondition(CasCopyTree(CasLastArg(with)), var, &lower, &upper);
    CasFreeTree(with);
    CasSetFirstArg(node, expr);
    if (bounds) {
      CasFreeTree(CasGetArg(node, 2));
      CasFreeTree(CasGetArg(node, 3));
      CasSetArg(node, 2, lower);
      CasSetArg(node, 3, upper);
    } else if (node->count == 2) {
      CasAppendArg(node, lower);
      CasAppendArg(node, upper);
    } else {
      CasFreeTree(lower);
      CasFreeTree(upper);
      break;
    }
  }
  return node;
}

int32_t CasCollectBreakpoints(const CasNode* expr, const CasNode* var, const CasNode* lower, uint32_t complexFlag,
                              CasNode** list) {
  return Breakpoints(expr, var, lower, complexFlag, *list);
}

// Runs the engine's numeric search and builds {MinValue = v, var = location}, or the same with
// MaxValue. The trees passed in are only read. Input that the engine cannot take gives {expr}
// instead of an error.
CasNode* CasExtremumNumeric(const CasNode* expr, const CasNode* var, const CasNode* lower, const CasNode* upper,
                            int32_t n, int isMin) {
  CasNode* zero = CasIntZero();
  CasNode* at = CasSubstituteExact(CasCopyTree(expr), var, zero);
  CasFreeTree(zero);
  // Anything symbolic left once var is replaced by 0 has no numeric value: x + a leaves a, and the
  // search is not started.
  bool symbols = CasTreeHasOpcode3(at, kOpVariable, kOpConst, kOpConstn) != 0;
  CasFreeTree(at);
  if (symbols) return Unanswered(expr);
  OBCD lo;
  OBCD hi;
  OBCD precision;
  if (!BoundToObcd(lower, &lo) || !BoundToObcd(upper, &hi)) return Unanswered(expr);
  BcdFromInt32(n, &precision);
  std::vector<uint8_t> exprImage;
  std::vector<uint8_t> varImage;
  // The engine takes the expression and variable as encoded byte images, not as nodes; both
  // vectors have to live until the call has returned.
  if (!ExprEncodeCopy(expr, &exprImage) || !ExprEncodeCopy(var, &varImage)) return Unanswered(expr);
  OBCD location;
  OBCD value;
  uint32_t domain = CasGetKernelComplexFlag() ? kComplexDomain : kRealDomain;
  uint32_t status = 0;
  {
    // The search evaluates the expression through the kernel's entries; their
    // clean-up must not reset the heap of the calculation that runs it.
    CasHeapLockScope lock;
    status = StatEngine().numericExtremum(isMin ? 0 : 1, exprImage.data(), varImage.data(), &lo, &hi, &precision,
                                          kRadian, domain, &location, &value);
  }
  CasBindVariable(var);
  switch (status) {
    case 0:
      // Even with status 0 the location can carry an error class; its code is then returned as a
      // result word and no list is built.
      if (BcdClassify(&location) == kClassError) return CasNewResultWord(BcdErrorCode(&location));
      {
        CasNode* result = CasNewNode(kOpList, 0);
        CasAppendArg(result, CasNewBinary(kOpEqual, CasExtremumValueName(isMin), CasNewReal(value)));
        CasAppendArg(result, CasNewBinary(kOpEqual, CasCopyTree(var), CasNewReal(location)));
        return result;
      }
    // These codes count as "no extremum found" and return the expression unanswered, whereas other
    // codes, apart from the memory error, reach the user as result words.
    case 3:
    case 14:
    case 18:
    case 27:
    case 29:
    case 65: return Unanswered(expr);
    // Lack of memory is raised as a kernel error instead of being returned as a value.
    case kCasErrInsufficientMemory: CasRaiseError(kCasErrInsufficientMemory);
    default: return CasNewResultWord(static_cast<uint16_t>(status));
  }
}
