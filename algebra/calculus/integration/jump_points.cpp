// The interior points of an interval where an integrand or its
// antiderivative may jump: the collectors of critical factors (cosines under
// tangents, piecewise conditions, step-function and abs arguments, negative
// powers, delta and financial arguments), the solutions of the critical
// expression that lie strictly inside, and the instances of periodic
// solution families within the interval.
#include <algorithm>
#include <vector>

#include "algebra/calculus/integration/definite_bounds.h"
#include "algebra/calculus/limits/singularities.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/solve/solve.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "algebra/calculus/integration/engine_mode_one.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Used when the caller passes a limit of 0.
constexpr int32_t kDefaultFamilyLimit = 1000;
// Outside instances tolerated in one direction of a one-bound walk; the eleventh ends it.
constexpr int32_t kAllowedMisses = 10;


// The solving context of the jump search: complex intermediate values
// allowed and kernel flag 37 set, both restored on every way out.
class SolvingContext {
 public:
  // Both old values are read in the initialiser list, before either flag is set, so the destructor
  // can put back exactly what was there.
  SolvingContext() : complex_(CasGetKernelComplexFlag()), flag37_(CasGetKernelFlag37()) {
    CasSetKernelComplexFlag(1);
    CasSetKernelFlag37(1);
  }
  ~SolvingContext() {
    CasSetKernelFlag37(flag37_);
    CasSetKernelComplexFlag(complex_);
  }
  // A copy would restore the flags a second time, possibly after other code had changed them.
  SolvingContext(const SolvingContext&) = delete;
  SolvingContext& operator=(const SolvingContext&) = delete;

 private:
  uint32_t complex_;
  uint32_t flag37_;
};

// ±9·10^999, the largest decimal of either sign.
CasNode* LargestDecimal(bool negative) {
  OBCD d;
  BcdFromDigit(9, &d);
  BcdScalePow10(&d, 999);
  if (negative) {
    OBCD zero;
    BcdSetZero(&zero);
    BcdSubtract(&zero, &d);
    d = zero;
  }
  return CasNewReal(d);
}

// Infinite bounds become the largest decimals, so the later number comparisons need no case for
// infinity. A symbolic bound can come back as something other than a decimal real, which is why
// the callers test the opcode before comparing.
CasNode* BoundToReal(const CasNode* bound) {
  if (CasIsPlusInfinity(bound)) return LargestDecimal(false);
  if (CasIsMinusInfinity(bound)) return LargestDecimal(true);
  return CasApproximateTree(CasCopyTree(bound));
}

// Multiplies a factor into the accumulator: appended to a product, else by
// the kernel's multiplication.
void MultiplyIn(CasNode** product, CasNode* factor) {
  // Takes ownership of factor. Appending to an existing product leaves the factors apart, which
  // lets CasFindJumpPoints solve them one by one. The accumulator must already hold a tree on
  // entry; CasFindJumpPoints starts it at 1.
  if (Op(*product) == kOpProduct) {
    CasAppendArg(*product, factor);
  } else {
    *product = CasMul(*product, factor);
  }
}

// The numerator and the denominator of e (consumed) multiplied in.
void MultiplyNumDen(CasNode** product, CasNode* e) {
  // Both parts count because an argument can change sign at a zero or at a pole: signum(x/(x − 1))
  // contributes x and x − 1.
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  CasSplitFraction(CasToCommonDenominator(e), &numerator, &denominator);
  MultiplyIn(product, numerator);
  if (denominator != nullptr && !CasIsOne(denominator)) {
    // A denominator of 1 has no zeros, so it is freed instead of being added as a factor.
    MultiplyIn(product, denominator);
  } else if (denominator != nullptr) {
    CasFreeTree(denominator);
  }
}

// l − r of a relation, a copy.
CasNode* Difference(const CasNode* relation) {
  return CasSub(CasCopyTree(CasArgOf(relation, 0)), CasCopyTree(CasArgOf(relation, 1)));
}

// Exactly two sides are required because Difference reads arguments 0 and 1 only.
bool IsRelationPair(const CasNode* n) { return CasIsRelation(n) && n->count == 2; }

// Visits the node before its arguments, from left to right. The visitor is passed by value at each
// level, so anything it accumulates must be captured by reference.
template <typename Visit>
void Walk(const CasNode* tree, Visit visit) {
  CasDepthGuard guard;
  visit(tree);
  // Nodes below the first operator opcode are leaves here: they are visited, but their arguments
  // are not read.
  if (tree->opcode < kCasFirstOperator) return;
  for (uint32_t i = 0; i < tree->count; ++i) Walk(CasArgOf(tree, i), visit);
}

// True when a variable or an arbitrary constant is left, that is, when the value is not yet a
// plain number.
bool HoldsSymbol(const CasNode* t) { return CasTreeHasOpcode3(t, kOpVariable, kOpConst, kOpConstn) != 0; }

// The first constn node of a tree, or null.
const CasNode* FindConstn(const CasNode* tree) {
  // The result points into the tree and is not a copy. A caller that needs it beyond the life of
  // the tree must copy it.
  CasDepthGuard guard;
  if (tree->opcode == kOpConstn) return tree;
  if (tree->opcode < kCasFirstOperator) return nullptr;
  for (uint32_t i = 0; i < tree->count; ++i)
    if (const CasNode* c = FindConstn(CasArgOf(tree, i))) return c;
  return nullptr;
}

// The solutions of a solve answer: the equations in the list.
uint32_t CountEquations(const CasNode* s) {
  // Any answer other than a list counts as no solutions, error words included.
  if (Op(s) != kOpList) return 0;
  uint32_t n = 0;
  for (uint32_t i = 0; i < s->count; ++i)
    if (Op(CasArgOf(s, i)) == kOpEqual) ++n;
  return n;
}

// The value is borrowed from s. Null means no equation was found, so callers check the count
// before they use it.
const CasNode* FirstSolutionValue(const CasNode* s) {
  for (uint32_t i = 0; i < s->count; ++i)
    if (Op(CasArgOf(s, i)) == kOpEqual) return CasArgOf(CasArgOf(s, i), 1);
  return nullptr;
}

// The integer start of a walk from the solution value s: floor of s after
// the shift for its side. False when s is not a decimal real in range.
bool StartFrom(const CasNode* s, int side, int32_t* start) {
  // With side 0 the value is cut toward zero, so that the integer stays between the ends: 3.18
  // gives 3, and −3.18 gives −2.180001 and then floor −3. With side −1 a negative value is raised
  // by 1 first (−2.5 gives −2), and with side 1 a positive value is lowered by 1 (2.5 gives 1).
  CasNode* r;
  {
    EngineModeOne mode;
    r = CasApproximateTree(CasCopyTree(s));
  }
  OBCD d;
  const bool ok = Op(r) == kOpReal && CasNodeToObcd(r, &d) != 0;
  CasFreeTree(r);
  if (!ok) return false;
  OBCD zero;
  BcdSetZero(&zero);
  OBCD probe = d;
  // The comparison result is read as bits: 2 for less, 4 for greater.
  const bool negative = (BcdCompare(&probe, &zero) & 2) != 0;
  probe = d;
  const bool positive = (BcdCompare(&probe, &zero) & 4) != 0;
  OBCD one;
  BcdFromDigit(1, &one);
  if (side == 0 && negative) {
    // The millionth keeps exact negative integers in place: −2 becomes −1.000001 and floors back
    // to −2, where adding 1 alone would give −1.
    OBCD tiny;
    BcdFromDigit(1, &tiny);
    BcdScalePow10(&tiny, -6);
    BcdAdd(&d, &one);
    BcdSubtract(&d, &tiny);
  } else if (side < 0 && negative) {
    BcdAdd(&d, &one);
  } else if (side > 0 && positive) {
    BcdSubtract(&d, &one);
  }
  OBCD whole = d;
  // Taking the integer part cuts toward zero, so −1.5 becomes −1; the correction below turns that
  // into the floor −2.
  BcdIntPart(&whole);
  OBCD check = whole;
  const bool below = (BcdCompare(&check, &d) & 4) != 0;  // truncation went up (negative d)
  if (below) BcdSubtract(&whole, &one);
  int32_t m = 0;
  // A whole part that does not fit 32 bits is refused, and the enumeration then gives up.
  if (BcdToInt32(&whole, &m) != 0) return false;
  *start = m;
  return true;
}

// v with the constant n replaced by the integer k, evaluated.
CasNode* Instance(const CasNode* v, const CasNode* n, int32_t k) {
  // v and n stay with the caller; the result is a new tree.
  return CasSubstituteValue(CasCopyTree(v), n, CasNewIntegerFromInt32(k));
}

// The approximation of an instance with tiny reals cleared, and whether it
// is a decimal real within [lo, hi].
bool WithinClosed(const CasNode* instance, const CasNode* lo, const CasNode* hi) {
  // Both ends belong to the range. The comparison codes are 0 for equal, 1 for greater and 2 for
  // less, so the value must not be less than lo nor greater than hi.
  CasNode* r;
  {
    EngineModeOne mode;
    r = CasZeroTinyReals(CasApproximateTree(CasCopyTree(instance)));
  }
  bool in = false;
  if (Op(r) == kOpReal || Op(r) == kOpInteger) {
    const int below = CasCompareNumbers(r, lo);
    const int above = CasCompareNumbers(r, hi);
    in = (below == 0 || below == 1) && (above == 0 || above == 2);
  }
  CasFreeTree(r);
  return in;
}

// One point found inside: its decimal value and its exact value.
struct Point {
  // The decimal serves for ordering and range tests, the exact value is what the caller finally
  // gets. A Point owns both trees but has no destructor, so each one must end in FreePoints,
  // DropRepeats or PointList.
  CasNode* approx;
  CasNode* exact;
};

// The vector is emptied as well, so that a second call cannot free the same trees again.
void FreePoints(std::vector<Point>* points) {
  for (Point& p : *points) {
    CasFreeTree(p.approx);
    CasFreeTree(p.exact);
  }
  points->clear();
}

void SortPoints(std::vector<Point>* points) {
  // A stable sort keeps equal decimals in the order they were found, which decides the exact form
  // that DropRepeats retains.
  std::stable_sort(points->begin(), points->end(),
                   [](const Point& a, const Point& b) { return CasCompareNumbers(a.approx, b.approx) == 2; });
}

// Points whose decimal values agree collapse to the first.
void DropRepeats(std::vector<Point>* points) {
  // Each point is compared with the last one kept only, so the points must be sorted beforehand.
  std::vector<Point> kept;
  for (Point& p : *points) {
    if (!kept.empty() && CasCompareNumbers(kept.back().approx, p.approx) == 0) {
      CasFreeTree(p.approx);
      CasFreeTree(p.exact);
    } else {
      kept.push_back(p);
    }
  }
  *points = kept;
}

// The exact trees move into the list and the decimals are freed. No points gives null rather than
// an empty list.
CasNode* PointList(std::vector<Point>* points) {
  if (points->empty()) return nullptr;
  CasNode* list = CasNewNode(kOpList, 0);
  for (Point& p : *points) {
    CasFreeTree(p.approx);
    CasAppendArg(list, p.exact);
  }
  points->clear();
  return list;
}

// The bounds as decimals, lower first; false unless both are decimal reals.
struct Interval {
  // The interval owns both decimals and frees them at the end of its scope, so it is handed on by
  // reference.
  CasNode* lo = nullptr;
  CasNode* hi = nullptr;
  bool swapped = false;
  ~Interval() {
    if (lo != nullptr) CasFreeTree(lo);
    if (hi != nullptr) CasFreeTree(hi);
  }
};

// The ends are put in order only when both are decimal reals; otherwise they stay as they came and
// the caller must check the opcodes. The swapped flag records that lo came from b.
void MakeInterval(const CasNode* a, const CasNode* b, Interval* in) {
  CasBoundsToReals(a, b, &in->lo, &in->hi);
  if (Op(in->lo) == kOpReal && Op(in->hi) == kOpReal && CasCompareNumbers(in->lo, in->hi) == 1) {
    std::swap(in->lo, in->hi);
    in->swapped = true;
  }
}

// The range test's last check: a value r (decimal) strictly inside, or a zero
// at a bound that the printed sign of the bound places inside.
bool Accepts(const CasNode* r, const Interval& in, const CasNode* a, const CasNode* b) {
  if (Op(r) != kOpReal && Op(r) != kOpInteger) return false;
  if (Op(in.lo) != kOpReal || Op(in.hi) != kOpReal) return false;
  // Code 2 means less, so both comparisons are strict and a nonzero value equal to a bound is
  // refused.
  if (CasCompareNumbers(in.lo, r) == 2 && CasCompareNumbers(r, in.hi) == 2) return true;
  if (!CasIsZero(r)) return false;
  const bool loZero = CasIsZero(in.lo) && CasCompareNumbers(r, in.lo) == 0;
  const bool hiZero = CasIsZero(in.hi) && CasCompareNumbers(r, in.hi) == 0;
  const bool aMinus = CasHasLeadingMinus(a) != 0;
  const bool bMinus = CasHasLeadingMinus(b) != 0;
  // With a = −1 and b = 0 a root at 0 is let through, because b has no leading minus;
  // CasFindJumpPoints removes it later as an endpoint. With a = 0 and b = 1 it is refused here.
  if (!in.swapped) return (loZero && aMinus) || (hiZero && !bMinus);
  return (loZero && !aMinus) || (hiZero && bMinus);
}

// The solutions of s (consumed) inside the interval appended to points. A
// Break error word is returned; null otherwise.
CasNode* AppendInRange(CasNode* s, const CasNode* x, const CasNode* a, const CasNode* b, int32_t limit, int* cut,
                       std::vector<Point>* points, bool* unsolved) {
  // A null x skips the test of the left side, and a null unsolved means that the caller does not
  // ask about unknown points. CasSolutionsInRange passes null for both.
  Interval in;
  MakeInterval(a, b, &in);
  CasNode* answer = nullptr;
  for (uint32_t i = 0; i < s->count && answer == nullptr; ++i) {
    CasBreakCheck();
    const CasNode* e = CasArgOf(s, i);
    // Entries that are not two-sided equations carry no value for x and are passed over.
    if (Op(e) != kOpEqual || e->count != 2) continue;
    // An equation for something other than x says nothing about where x jumps, so it makes the
    // result uncertain instead of being dropped silently.
    if (x != nullptr && !CasTreesEqual(CasArgOf(e, 0), x)) {
      if (unsolved != nullptr) *unsolved = true;
      continue;
    }
    if (unsolved != nullptr && HoldsSymbol(CasArgOf(e, 1)) && FindConstn(CasArgOf(e, 1)) == nullptr) {
      // x = x or an equation left unsolved: the points are not known.
      *unsolved = true;
      continue;
    }
    CasNode* v = CasCopyTree(CasArgOf(e, 1));
    // A periodic family is replaced by its list of instances. When the family cannot be
    // enumerated, v comes back as a copy with its constn, is not accepted as a number, and reaches
    // the unsolved test at the end of the loop.
    if (CasTreeHasOpcode(v, kOpConstn)) {
      CasNode* instances = CasEnumeratePeriodicSolutions(v, a, b, nullptr, limit, cut);
      CasFreeTree(v);
      v = instances;
    }
    CasNode* r;
    {
      EngineModeOne mode;
      r = CasApproximateTree(CasCopyTree(v));
    }
    // Break leaves the loop by way of answer, so that s is still freed below; the caller must free
    // the points gathered so far.
    if (CasResultWordHasCode(r, kCasErrBreak)) {
      CasFreeTree(v);
      answer = r;
      break;
    }
    // The decimals and the exact values are matched by position, hence the test for equal counts.
    if (Op(r) == kOpList && Op(v) == kOpList && r->count == v->count) {
      for (uint32_t k = 0; k < r->count; ++k) {
        // Rounding residue is cleared first, so that an instance meant to be 0 compares as 0 with
        // the bounds.
        CasNode* rk = CasZeroTinyReals(CasCopyTree(CasGetArg(r, k)));
        if (Accepts(rk, in, a, b)) {
          points->push_back({rk, CasCopyTree(CasGetArg(v, k))});
        } else {
          CasFreeTree(rk);
        }
      }
      CasFreeTree(r);
      CasFreeTree(v);
    } else if (Accepts(r, in, a, b)) {
      // Both trees now belong to the point; the other branches have to free them.
      points->push_back({r, v});
    } else {
      // A solution with an imaginary part (2 + cos(x) = 0 at 2·n·π + π ± cos⁻¹(2))
      // is off the real interval whatever its integer n: not an unknown point.
      const bool offTheLine = CasTreeHasOpcode(r, kOpComplex) != 0 && Op(r) != kOpList;
      // A number outside the interval is just dropped. A value that still holds a symbol may lie
      // inside, so it is reported as unsolved.
      if (unsolved != nullptr && HoldsSymbol(r) && !offTheLine) *unsolved = true;
      CasFreeTree(r);
      CasFreeTree(v);
    }
  }
  CasFreeTree(s);
  return answer;
}

// The numeric solver asked for a root of critical inside (lo, hi): 1 when it
// finds one.
bool NumericRootInside(const CasNode* critical, const CasNode* x, const Interval& in) {
  // The solve call carries the two interval ends as its last arguments, so the search is confined
  // to them. An answer that is not a list, or has no entry of the form x = number, counts as no
  // root.
  CasNode* solve = CasNewNode(kOpSolve, 0);
  CasAppendArg(solve, CasCopyTree(critical));
  CasAppendArg(solve, CasCopyTree(x));
  CasAppendArg(solve, CasIntZero());
  CasAppendArg(solve, CasCopyTree(in.lo));
  CasAppendArg(solve, CasCopyTree(in.hi));
  CasNode* r = CasEvaluate(solve);
  bool found = false;
  for (uint32_t i = 0; Op(r) == kOpList && i < r->count && !found; ++i) {
    const CasNode* e = CasArgOf(r, i);
    found = Op(e) == kOpEqual && e->count == 2 && CasTreesEqual(CasArgOf(e, 0), x) && CasIsNumber(CasArgOf(e, 1));
  }
  CasFreeTree(r);
  return found;
}

}  // namespace

// The caller owns both results. They are neither ordered nor guaranteed to be decimal reals.
void CasBoundsToReals(const CasNode* a, const CasNode* b, CasNode** ra, CasNode** rb) {
  EngineModeOne mode;
  *ra = BoundToReal(a);
  *rb = BoundToReal(b);
}

// Solves v = a and v = b for the integer constant and takes the integers between the two answers.
// For v = n·π on 0 to 10 the answers are 0 and about 3.18, so n runs from 0 to 3 and the list is
// 0, π, 2·π, 3·π. The result belongs to the caller and is a list, an error word, or a plain copy
// of v when the family cannot be enumerated.
CasNode* CasEnumeratePeriodicSolutions(const CasNode* v, const CasNode* a, const CasNode* b, CasNode** parallel,
                                       int32_t limit, int* cut) {
  // The sign of limit is ignored here, and 0 stands for the default.
  const int32_t steps = limit == 0 ? kDefaultFamilyLimit : (limit < 0 ? -limit : limit);
  const CasNode* found = FindConstn(v);
  if (found == nullptr) return CasCopyTree(v);
  // Copied because it is used throughout, in the solving and in each substitution, independently
  // of the tree v.
  CasNode* n = CasCopyTree(found);
  {
    // Setting n to 0 shows whether a second integer constant remains. Such a value has no single
    // sequence to walk, so it is returned as it is.
    CasNode* zero = CasSubstituteValue(CasCopyTree(v), n, CasIntZero());
    const bool still = CasTreeHasOpcode(zero, kOpConstn) != 0;
    CasFreeTree(zero);
    if (still) {
      CasFreeTree(n);
      return CasCopyTree(v);
    }
  }
  CasNode* sa = CasSolve(CasSub(CasCopyTree(v), CasCopyTree(a)), n);
  // An error word for the first bound is passed on to the caller, whereas one for the second bound
  // is counted as 2 solutions below and leads to giveUp.
  if (Op(sa) == kOpResultWord) {
    CasFreeTree(n);
    return sa;
  }
  CasNode* sb = CasSolve(CasSub(CasCopyTree(v), CasCopyTree(b)), n);
  const uint32_t ca = CountEquations(sa);
  const uint32_t cb = Op(sb) == kOpResultWord ? 2 : CountEquations(sb);
  auto giveUp = [&]() {
    CasFreeTree(sa);
    CasFreeTree(sb);
    CasFreeTree(n);
    return CasCopyTree(v);
  };
  // The walk needs a bound that fixes n uniquely. Several solutions at one bound, or none at both,
  // leave no definite place to start.
  if ((ca == 0 && cb == 0) || ca > 1 || cb > 1) return giveUp();
  CasNode* lo = nullptr;
  CasNode* hi = nullptr;
  CasBoundsToReals(a, b, &lo, &hi);
  // WithinClosed expects the lower end first, while a and b may come in either order.
  if (Op(lo) == kOpReal && Op(hi) == kOpReal && CasCompareNumbers(lo, hi) == 1) std::swap(lo, hi);
  CasNode* list = CasNewNode(kOpList, 0);
  // The second list is built only when the caller supplies an expression. It gets an instance for
  // the same k at each append, so the two lists match by position.
  CasNode* plist = parallel != nullptr && *parallel != nullptr ? CasNewNode(kOpList, 0) : nullptr;
  auto add = [&](int32_t k) {
    CasAppendArg(list, Instance(v, n, k));
    if (plist != nullptr) CasAppendArg(plist, Instance(*parallel, n, k));
  };
  bool ok = true;
  if (ca == 1 && cb == 1) {
    int32_t ma = 0;
    int32_t mb = 0;
    ok = StartFrom(FirstSolutionValue(sa), 0, &ma) && StartFrom(FirstSolutionValue(sb), 0, &mb);
    if (ok) {
      // n falls as the value grows when its coefficient is negative, so the two integers may come
      // in reverse order.
      const int32_t from = std::min(ma, mb);
      const int32_t to = std::max(ma, mb);
      // The instance is not tested against the bounds: n·π on 1 to 2 gives about 0.32 and 0.64,
      // both cut to 0, and adds 0 although it lies outside. AppendInRange sorts such values out
      // with Accepts.
      if (from == to) {
        add(from);
      } else {
        // The first and last instances, and at most steps interior ones.
        add(from);
        int32_t k = from + 1;
        for (int32_t taken = 0; k < to && taken < steps; ++k, ++taken) {
          CasBreakCheck();
          add(k);
        }
        // k short of to means that interior instances were left out. The last instance is still
        // added, so the list has at most steps + 2 entries.
        if (k < to && cut != nullptr) *cut = 1;
        add(to);
      }
    }
  } else {
    // Only one bound fixes n, so the walk starts there and tests every instance against the
    // interval.
    const bool fromA = ca == 1;
    int32_t m = 0;
    ok = StartFrom(FirstSolutionValue(fromA ? sa : sb), fromA ? -1 : 1, &m);
    for (int direction = 1; ok && direction >= -1; direction -= 2) {
      // The downward pass starts one below m, so that m itself is not listed twice.
      int32_t k = direction == 1 ? m : m - 1;
      int32_t misses = 0;
      int32_t taken = 0;
      // Each direction has its own allowance of steps, and hits and misses both use it up.
      for (; taken < steps; ++taken, k += direction) {
        CasBreakCheck();
        CasNode* inst = Instance(v, n, k);
        if (WithinClosed(inst, lo, hi)) {
          CasAppendArg(list, inst);
          if (plist != nullptr) CasAppendArg(plist, Instance(*parallel, n, k));
        } else {
          CasFreeTree(inst);
          // Misses are counted in total, not in a row. The first few are tolerated because the
          // start may lie a little outside the interval.
          if (++misses > kAllowedMisses) break;
        }
      }
      // Ending by misses leaves taken below steps, so cut is set only when the allowance ran out.
      if (taken >= steps && cut != nullptr) *cut = 1;
    }
  }
  CasFreeTree(lo);
  CasFreeTree(hi);
  // The start was not a decimal real or did not fit 32 bits. The caller's parallel expression has
  // not been touched at this point.
  if (!ok) {
    CasFreeTree(list);
    if (plist != nullptr) CasFreeTree(plist);
    return giveUp();
  }
  CasFreeTree(sa);
  CasFreeTree(sb);
  CasFreeTree(n);
  // On success the caller's parallel expression is freed and replaced by the list of its
  // instances.
  if (plist != nullptr) {
    CasFreeTree(*parallel);
    *parallel = plist;
  }
  return list;
}

// Consumes solutions and returns the exact values in ascending order, null when none lies inside,
// or the Break word. Values that agree are not merged here, unlike in CasFindJumpPoints.
CasNode* CasSolutionsInRange(CasNode* solutions, const CasNode* a, const CasNode* b, int8_t limit, int* cut) {
  if (Op(solutions) != kOpList) {
    CasFreeTree(solutions);
    return nullptr;
  }
  std::vector<Point> points;
  if (CasNode* word = AppendInRange(solutions, nullptr, a, b, limit, cut, &points, nullptr)) {
    FreePoints(&points);
    return word;
  }
  SortPoints(&points);
  return PointList(&points);
}

// tan(u) has its poles where cos(u) is zero, so tan(2·x) contributes cos(2·x). Solving that factor
// later yields the poles.
void CasCollectTanPoles(const CasNode* tree, CasNode** product) {
  Walk(tree, [&](const CasNode* n) {
    if (n->opcode == kOpTan && n->count == 1) MultiplyIn(product, CasNewUnary(kOpCos, CasCopyTree(CasArgOf(n, 0))));
  });
}

// A branch can change where the two sides of its condition meet, so x < 3 contributes x − 3.
// Conjunctions are searched two levels deep; other kinds of condition contribute nothing. A
// piecewise nested in a branch is reached by the walk itself.
void CasCollectPiecewiseBoundaries(const CasNode* tree, CasNode** product) {
  Walk(tree, [&](const CasNode* n) {
    if (n->opcode != kOpPiecewise || n->count == 0) return;
    const CasNode* c = CasArgOf(n, 0);
    if (IsRelationPair(c)) {
      MultiplyIn(product, CasEvaluate(Difference(c)));
    } else if (c->opcode == kOpAnd) {
      for (uint32_t i = 0; i < c->count; ++i) {
        const CasNode* part = CasArgOf(c, i);
        if (IsRelationPair(part)) {
          MultiplyIn(product, CasEvaluate(Difference(part)));
        } else if (part->opcode == kOpAnd) {
          for (uint32_t k = 0; k < part->count; ++k)
            if (IsRelationPair(CasArgOf(part, k))) MultiplyIn(product, CasEvaluate(Difference(CasArgOf(part, k))));
        }
      }
    }
  });
}

// var matters only for powers; for the other functions an argument without the variable is also
// collected, and CasFindJumpPoints discards it when it picks the factors.
void CasCollectStepArguments(const CasNode* tree, const CasNode* var, CasNode** product) {
  Walk(tree, [&](const CasNode* n) {
    switch (n->opcode) {
      case kOpDelta:
      case kOpHeaviside:
      case kOpSignum:
        if (n->count >= 1) MultiplyNumDen(product, CasCopyTree(CasArgOf(n, 0)));
        break;
      // The abs goes in whole; CasFindJumpPoints strips it before solving.
      case kOpAbs: MultiplyNumDen(product, CasCopyTree(n)); break;
      case kOpPower:
        // Sign code 2 is negative, so (x − 1)^(−2) contributes its base x − 1, where the power has
        // a pole.
        if (n->count == 2 && CasIsNumber(CasArgOf(n, 1)) && CasSign(CasArgOf(n, 1)) == 2 &&
            CasHoldsVar(CasArgOf(n, 0), var))
          MultiplyNumDen(product, CasCopyTree(CasArgOf(n, 0)));
        break;
      default: break;
    }
  });
}

void CasCollectDeltaArguments(const CasNode* tree, CasNode** product) {
  Walk(tree, [&](const CasNode* n) {
    if (n->opcode == kOpDelta && n->count >= 1) MultiplyNumDen(product, CasCopyTree(CasArgOf(n, 0)));
  });
}

// Argument 0 selects the function and argument 2 holds its values; which value is collected
// depends on the function number and, for 5, on argument 1 as well. Missing list elements and
// other function numbers contribute nothing.
void CasCollectFinCalcArguments(const CasNode* tree, CasNode** product) {
  Walk(tree, [&](const CasNode* n) {
    if (n->opcode != kOpFinCalc || n->count < 3) return;
    const CasNode* fn = CasArgOf(n, 0);
    const CasNode* values = CasArgOf(n, 2);
    if (fn->opcode != kOpInteger || values->opcode != kOpList) return;
    auto element = [&](uint32_t i) { return i < values->count ? CasArgOf(values, i) : nullptr; };
    CasNode* collected = nullptr;
    if (CasIsIntegerEqual(fn, 4) && element(0) != nullptr) {
      collected = CasCopyTree(element(0));
    } else if (CasIsIntegerEqual(fn, 5) && CasIsIntegerEqual(CasArgOf(n, 1), 1) && element(2) != nullptr) {
      collected = CasSub(CasCopyTree(element(2)), CasNewIntegerFromInt32(100));
    } else if (CasIsIntegerEqual(fn, 5) && CasIsIntegerEqual(CasArgOf(n, 1), 2) && element(1) != nullptr) {
      collected = CasCopyTree(element(1));
    }
    if (collected == nullptr) return;
    // A collected value without a variable cannot give a point to solve for, so it is freed.
    if (CasTreeHasOpcode(collected, kOpVariable)) {
      MultiplyIn(product, collected);
    } else {
      CasFreeTree(collected);
    }
  });
}

// Builds a product of all factors whose zeros may be jumps, solves each factor for x and keeps the
// solutions inside: 1/(x − 1) from 0 to 3 gives the list {1}. Null with undecided 0 means that no
// points were found, null with undecided 1 that they could not be determined. A Break word is
// returned as it is.
CasNode* CasFindJumpPoints(const CasNode* node, const CasNode* antiderivative, int* undecided) {
  *undecided = 0;
  const CasNode* f = CasArgOf(node, 0);
  const CasNode* x = CasArgOf(node, 1);
  const CasNode* a = CasArgOf(node, 2);
  const CasNode* b = CasArgOf(node, 3);
  // Only the local pointers are swapped, not the node. The endpoint tests at the end rely on a
  // being the lower bound.
  if (CasCompareExpressions(a, b) == 1) std::swap(a, b);
  Interval in;
  MakeInterval(a, b, &in);
  if (Op(in.lo) != kOpReal || Op(in.hi) != kOpReal || CasCompareNumbers(in.lo, in.hi) == 0) return nullptr;

  CasNode* numerator = nullptr;
  CasNode* critical = nullptr;
  // Zeros of the denominator are possible poles, so the numerator is not needed.
  CasSplitFraction(CasToCommonDenominator(CasCopyTree(f)), &numerator, &critical);
  CasFreeTree(numerator);
  if (antiderivative != nullptr) {
    CasNode* fDen = nullptr;
    CasSplitFraction(CasToCommonDenominator(CasCopyTree(antiderivative)), &numerator, &fDen);
    CasFreeTree(numerator);
    critical = CasMul(critical, fDen);
  }
  CasNode* acc = CasIntOne();
  {
    CasNode* sf = CasSimplestForm(CasCopyTree(f));
    CasCollectTanPoles(sf, &acc);
    CasCollectPiecewiseBoundaries(sf, &acc);
    // When an antiderivative is given, the step arguments are taken from it instead, in the block
    // below.
    if (antiderivative == nullptr) CasCollectStepArguments(sf, x, &acc);
    CasFreeTree(sf);
  }
  if (antiderivative != nullptr) {
    CasNode* sF = CasSimplestForm(CasCopyTree(antiderivative));
    CasCollectTanPoles(sF, &acc);
    CasCollectPiecewiseBoundaries(sF, &acc);
    CasCollectStepArguments(sF, x, &acc);
    CasFreeTree(sF);
  }
  critical = CasMul(critical, acc);
  // Nested products are merged so that the loop below sees each factor on its own.
  if (Op(critical) == kOpProduct) critical = CasFlattenProduct(critical);

  int cut = 0;
  bool unsolved = false;
  std::vector<Point> points;
  CasNode* answer = nullptr;
  {
    SolvingContext context;
    // These pointers refer into critical, which therefore has to outlive the loop.
    std::vector<const CasNode*> factors;
    if (Op(critical) == kOpProduct) {
      for (uint32_t i = 0; i < critical->count; ++i)
        if (CasHoldsVar(CasArgOf(critical, i), x)) factors.push_back(CasArgOf(critical, i));
    } else if (CasHoldsVar(critical, x)) {
      factors.push_back(critical);
    }
    for (const CasNode* factor : factors) {
      CasBreakCheck();
      // c^u with c a positive constant never vanishes and never jumps.
      if (Op(factor) == kOpPower && factor->count == 2 && !CasHoldsVar(CasArgOf(factor, 0), x) &&
          CasIsPositive(CasArgOf(factor, 0)))
        continue;
      // abs(u) vanishes where u does; the solver is given u.
      const CasNode* solved = factor;
      while (Op(solved) == kOpAbs && solved->count == 1) solved = CasArgOf(solved, 0);
      CasNode* s = CasSolve(CasCopyTree(solved), x);
      if (Op(s) == kOpResultWord) {
        // An error word from the solver: Break ends the search, any other
        // leaves the points unknown.
        if (CasResultWordHasCode(s, kCasErrBreak)) {
          answer = s;
          break;
        }
        // No solution is a definite answer: this factor adds no points and the search goes on.
        if (CasResultWordHasCode(s, kCasResultNoSolution)) {
          CasFreeTree(s);
          continue;
        }
        CasFreeTree(s);
        *undecided = 1;
        break;
      }
      if (Op(s) == kOpList && CountEquations(s) > 0) {
        // The limit 0 selects the default of 1000 steps for periodic families.
        answer = AppendInRange(s, x, a, b, 0, &cut, &points, &unsolved);
        if (answer != nullptr) break;
      } else {
        CasFreeTree(s);
        // The solver gave no equations, so a numeric search checks whether a root exists after
        // all. A hit only marks the result as undecided; its value is not used as a point.
        if (NumericRootInside(factor, x, in)) *undecided = 1;
      }
    }
  }
  CasFreeTree(critical);
  if (answer != nullptr) {
    FreePoints(&points);
    return answer;
  }
  // A shortened family or an unsolved equation makes the set incomplete, and the points already
  // found are then discarded rather than returned as a partial list.
  if (cut != 0 || unsolved) *undecided = 1;
  if (*undecided != 0) {
    FreePoints(&points);
    return nullptr;
  }
  // Sorting comes first because DropRepeats compares neighbours and the endpoint tests look only
  // at the first and last point.
  SortPoints(&points);
  DropRepeats(&points);
  // Endpoints are not interior points.
  if (!points.empty() && CasCompareExpressions(points.front().exact, a) == 0) {
    CasFreeTree(points.front().approx);
    CasFreeTree(points.front().exact);
    points.erase(points.begin());
  }
  // For 1/x from −1 to 0 the root 0 passed Accepts and is dropped here, which leaves no interior
  // point.
  if (!points.empty() && CasCompareExpressions(points.back().exact, b) == 0) {
    CasFreeTree(points.back().approx);
    CasFreeTree(points.back().exact);
    points.pop_back();
  }
  return PointList(&points);
}

// A plain copy of value means that nothing was enumerated and becomes null. Shortening by the
// limit is not reported, since no cut flag is passed on.
CasNode* CasEnumerateConstantInRange(const CasNode* value, const CasNode* low, const CasNode* high, uint8_t limit) {
  CasNode* r = CasEnumeratePeriodicSolutions(value, low, high, nullptr, limit, nullptr);
  if (Op(r) == kOpList || Op(r) == kOpResultWord) return r;
  CasFreeTree(r);
  return nullptr;
}
