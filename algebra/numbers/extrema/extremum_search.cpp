// The analytic extremum search of fMin and fMax: argument checks, the
// absolute-value form, poles, breakpoints, the derivative's zeros and the
// comparison of the values at the candidates, with the numeric search as the
// fallback of every step that cannot be decided.
#include "algebra/numbers/extrema/extremum_search.h"

#include <vector>

#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/extrema/extremum_candidates.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// The precision of the numeric search when the analytic one gives up.
constexpr int32_t kFallbackPrecision = 4;
// Indices of arbitrary integer constants run from 1 to 256.
constexpr int32_t kConstnRange = 256;

bool Has(const CasNode* t, uint8_t op) { return CasTreeHasOpcode(t, op) != 0; }

// The three ways a solve ends for the search.
enum class Solved { kYes, kFailed, kUnsolved };

// The filtered solutions of e = 0 (e consumed); No Solution is the empty list.
Solved SolveFiltered(CasNode* e, const CasNode* var, CasNode** out) {
  *out = nullptr;
  CasNode* answer = CasSolveForExtremum(e, var);
  // The order of the tests matters: No Solution and can't-solve are result words too, so they must
  // be picked out before the general result-word test turns the rest into kFailed. *out stays null
  // unless kYes is returned.
  if (CasResultWordHasCode(answer, kCasResultNoSolution)) {
    CasFreeTree(answer);
    *out = CasNewNode(kOpList, 0);
    return Solved::kYes;
  }
  if (CasIsUnsolved(answer)) {
    CasFreeTree(answer);
    return Solved::kUnsolved;
  }
  if (Op(answer) == kOpResultWord) {
    CasFreeTree(answer);
    return Solved::kFailed;
  }
  CasFilterSolutions(&answer, var);
  *out = answer;
  return Solved::kYes;
}

// 0 equal, 1 a greater, 2 a less, 3 undecided: exactly, then by the
// approximated difference.
int CompareValues(const CasNode* a, const CasNode* b) {
  int order = CasCompareValues(a, b);
  // The approximate comparison consumes its arguments, hence the copies. It runs only when the
  // exact one is undecided, and may itself leave the order at 3.
  if (order == 3) order = CasCompareApprox(CasCopyTree(a), CasCopyTree(b), 0);
  return order;
}

// A polynomial in var: sums and products of var, of subtrees without var,
// and of powers of those with non-negative integer exponents. Such an
// expression has no poles and no breakpoints.
bool IsPolynomial(const CasNode* e, const CasNode* var) {
  CasDepthGuard guard;
  // A subtree without var counts as a coefficient whatever it holds, so sin(a)*x^2 + 3 passes.
  // x^(-1) fails on the sign of its exponent, and 2^x fails because its exponent is not an
  // integer.
  if (!CasTreeContains(var, e)) return true;
  if (CasTreesEqual(e, var)) return true;
  switch (Op(e)) {
    case kOpSum:
    case kOpProduct:
      for (uint16_t i = 0; i < e->count; ++i)
        if (!IsPolynomial(CasGetArg(const_cast<CasNode*>(e), i), var)) return false;
      return true;
    case kOpPower:
      return Op(CasLastArg(e)) == kOpInteger && CasSign(CasLastArg(e)) != 2 &&
             IsPolynomial(CasFirstArg(e), var);
    default: return false;
  }
}

// Restores the constant counter to its value at the start of the search on
// every way out, unless the result assembly numbered new constants.
class ConstnCounterRestore {
 public:
  // The solver may number new arbitrary constants during the search. Remembering the counter here
  // lets intermediate solves leave no gap in the numbering.
  ConstnCounterRestore() : start_(CasState().constnCounter) {}
  ~ConstnCounterRestore() {
    if (!kept_) CasState().constnCounter = start_;
  }
  ConstnCounterRestore(const ConstnCounterRestore&) = delete;
  ConstnCounterRestore& operator=(const ConstnCounterRestore&) = delete;
  uint32_t start() const { return start_; }
  // Once this is called the destructor leaves the counter alone, so the constants named in the
  // answer are not handed out again by the next solve.
  void Keep(uint32_t value) {
    CasState().constnCounter = value;
    kept_ = true;
  }

 private:
  uint32_t start_;
  bool kept_ = false;
};

class Search {
 public:
  Search(const CasNode* expr, const CasNode* var, const CasNode* lower, const CasNode* upper, int isMin,
         ConstnCounterRestore* counter)
      : expr_(expr), var_(var), lower_(lower), upper_(upper), isMin_(isMin), counter_(counter) {}
  // The object owns the candidates and the working copy e_. The expression, variable and bounds
  // are borrowed from CasExtremum and must outlive it.
  ~Search() {
    for (CasNode* c : candidates_) CasFreeTree(c);
    CasFreeTree(e_);
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  CasNode* Run();

 private:
  // Steps answer a result, or null to go on; numeric_ set means step L.
  CasNode* AbsoluteValueForm();
  CasNode* Poles();
  CasNode* BreakpointsStep();
  CasNode* Derivative();
  CasNode* CriticalPoints(CasNode* d);
  CasNode* EndsOnly();
  CasNode* PiecewiseNumeric();
  CasNode* CompareCandidates();
  CasNode* Assemble(CasNode* best, std::vector<CasNode*> locations);
  // The null returned here looks like "go on", but the flag makes Run skip the remaining steps and
  // go to the numeric search. Steps can therefore end with return Numeric().
  CasNode* Numeric() {
    numeric_ = true;
    return nullptr;
  }
  CasNode* Failed() { return CasNewResultWord(kCasErrBreak); }
  // Takes over points: a list is emptied into candidates_ and its shell freed, while a single
  // point or an unexpanded family is stored as one candidate.
  void AddPoints(CasNode* points) {
    if (Op(points) == kOpList) {
      while (points->count > 0) candidates_.push_back(CasPopFirstArg(points));
      CasFreeTree(points);
    } else if (points != nullptr) {
      candidates_.push_back(points);
    }
  }
  // Evaluates a copy of the original expression rather than e_, so the reported value does not
  // come from the tangent rewrite made in Run. The result may be a result word, which callers test
  // for.
  CasNode* ValueAt(const CasNode* point) {
    CasNode* v = CasCopyTree(expr_);
    CasValueAtPoint(&v, var_, point, CasGetKernelComplexFlag(), isMin_);
    return v;
  }
  CasNode* Answer(CasNode* value, const std::vector<const CasNode*>& locations) const;

  const CasNode* expr_;
  const CasNode* var_;
  const CasNode* lower_;
  const CasNode* upper_;
  int isMin_;
  ConstnCounterRestore* counter_;
  // Working copy used for poles, breakpoints and the derivative; it stays null while
  // AbsoluteValueForm runs.
  CasNode* e_ = nullptr;
  // Breakpoints are added first and zeros of the derivative later. CompareCandidates moves them
  // out, and whatever is left is freed by the destructor.
  std::vector<CasNode*> candidates_;
  bool numeric_ = false;
  // Set by Poles when a pole cannot be classified, and read by EndsOnly, where comparing just the
  // two bounds would overlook the behaviour at that pole.
  bool poleUndecided_ = false;
  bool unresolved_ = false;
};

// The value simplified unless it holds an inverse tangent.
CasNode* FinishValue(CasNode* v) {
  if (Op(v) == kOpResultWord || Has(v, kOpArcTan) || Has(v, kOpArcTanh)) return v;
  return CasSimplify(v);
}

CasNode* Search::Answer(CasNode* value, const std::vector<const CasNode*>& locations) const {
  // value moves into the result, while the locations are copied and stay with the caller. The list
  // holds the value equation first, then one var = location equation per location.
  CasNode* result = CasNewUnary(kOpList, CasNewBinary(kOpEqual, CasExtremumValueName(isMin_), value));
  for (const CasNode* l : locations) CasAppendArg(result, CasNewBinary(kOpEqual, CasCopyTree(var_), CasCopyTree(l)));
  return result;
}

// c*|g| reaches 0 exactly where g is 0, which is the minimum for c > 0 and the maximum for c < 0.
// So 3*|x-2| has its minimum 0 at x = 2, and -3*|x-2| has its maximum there. A null result without
// the numeric flag means the general steps take over.
CasNode* Search::AbsoluteValueForm() {
  CasNode* g = nullptr;
  CasNode* c = CasIntOne();
  bool form = Op(expr_) == kOpAbs;
  if (form) {
    g = CasCopyTree(CasFirstArg(expr_));
  } else if (Op(expr_) == kOpProduct) {
    form = true;
    for (uint16_t i = 0; form && i < expr_->count; ++i) {
      const CasNode* f = CasGetArg(const_cast<CasNode*>(expr_), i);
      if (Op(f) == kOpAbs) {
        // The arguments of several absolute values are multiplied, since the product is zero where
        // one of them is: |x|*|x-1| leads to x*(x-1) = 0.
        g = g == nullptr ? CasCopyTree(CasFirstArg(f)) : CasMul(g, CasCopyTree(CasFirstArg(f)));
      } else if (!Has(f, kOpVariable) && (CasSign(f) == 1 || CasSign(f) == 2)) {
        c = CasMul(c, CasCopyTree(f));
      } else {
        form = false;
      }
    }
    form = form && g != nullptr;
  }
  int sign = form ? CasSign(c) : 3;
  CasFreeTree(c);
  // The sign must match the direction sought. A failed form has sign 3 and matches neither, and a
  // bare absolute value has c = 1 and therefore qualifies only for the minimum.
  if (!(isMin_ ? sign == 1 : sign == 2)) {
    CasFreeTree(g);
    return nullptr;
  }
  CasNode* solutions = nullptr;
  Solved solved = SolveFiltered(g, var_, &solutions);
  if (solved == Solved::kFailed) return Failed();
  // An unsolved g is no reason for the numeric search yet; null lets the general steps try.
  if (solved == Solved::kUnsolved) return nullptr;
  int32_t status = 0;
  CasNode* values = CasCollectSolutionValues(solutions, var_, &status);
  if (status != 0) return values != nullptr ? values : Numeric();
  std::vector<CasNode*> found;
  CasNode* answer = nullptr;
  bool abandoned = false;
  for (uint16_t i = 0; i < values->count && answer == nullptr && !abandoned; ++i) {
    CasBreakCheck();
    // The closed interval is used because a zero lying on a bound attains the extremum as well.
    CasNode* points = CasPointsInClosedInterval(CasCopyTree(CasGetArg(values, i)), lower_, upper_, &status);
    if (status == -2) answer = Failed();
    // With one undecided zero the list of locations could be incomplete, so the shortcut is given
    // up and the general steps start afresh.
    if (status == -1) abandoned = true;
    if (status != 1) continue;
    if (Op(points) == kOpList) {
      while (points->count > 0) found.push_back(CasPopFirstArg(points));
      CasFreeTree(points);
    } else {
      found.push_back(points);
    }
  }
  CasFreeTree(values);
  // If no zero lies in the interval the value 0 is not attained there, and null sends the search
  // on.
  if (answer == nullptr && !abandoned && !found.empty())
    answer = Answer(CasIntZero(), std::vector<const CasNode*>(found.begin(), found.end()));
  for (CasNode* f : found) CasFreeTree(f);
  return answer;
}

CasNode* Search::Poles() {
  if (IsPolynomial(e_, var_)) return nullptr;
  CasNode* solutions = nullptr;
  // Poles are sought as the zeros of the reciprocal: for 1/(x-2) the equation is x-2 = 0, giving x
  // = 2.
  Solved solved = SolveFiltered(CasPow(CasCopyTree(e_), CasIntMinusOne()), var_, &solutions);
  if (solved == Solved::kFailed) return Failed();
  // A pole that cannot be located might make the expression unbounded, so the analytic comparison
  // of values is not attempted.
  if (solved == Solved::kUnsolved) return Numeric();
  if (solutions->count == 0) {
    CasFreeTree(solutions);
    return nullptr;
  }
  int32_t status = 0;
  CasNode* values = CasCollectSolutionValues(solutions, var_, &status);
  if (status != 0) return values != nullptr ? values : Numeric();
  std::vector<CasNode*> unbounded;
  CasNode* answer = nullptr;
  for (uint16_t i = 0; i < values->count && answer == nullptr; ++i) {
    CasBreakCheck();
    CasNode* p = CasCopyTree(CasGetArg(values, i));
    // The pole is passed by address, so it can come back as a list of points. Kind 0 ends the
    // search with a failure, kind 1 marks places where the wanted infinity is reached, and kind 2
    // only notes the doubt in poleUndecided_.
    int kind = CasClassifyPole(e_, var_, &p, lower_, upper_, isMin_);
    if (kind == 0) answer = Failed();
    if (kind == 2) poleUndecided_ = true;
    if (kind == 1 && Op(p) == kOpList) {
      while (p->count > 0) unbounded.push_back(CasPopFirstArg(p));
    } else if (kind == 1) {
      unbounded.push_back(p);
      // Ownership has moved to unbounded, so p is cleared before the common free below. A list is
      // handled differently: its points are moved and the empty shell is freed.
      p = nullptr;
    }
    CasFreeTree(p);
  }
  CasFreeTree(values);
  // One such pole settles the whole search, since no finite value can beat the infinity. Every
  // pole of this kind is listed as a location.
  if (answer == nullptr && !unbounded.empty())
    answer = Answer(isMin_ ? CasMinusInfinity() : CasPlusInfinity(),
                    std::vector<const CasNode*>(unbounded.begin(), unbounded.end()));
  for (CasNode* u : unbounded) CasFreeTree(u);
  return answer;
}

// Each collected entry is an expression whose zeros are breakpoints. Those in the interval become
// candidates because an extremum may sit there without the derivative being zero, as for |x| at 0.
// The normal result is null, so the derivative step follows.
CasNode* Search::BreakpointsStep() {
  CasNode* list = CasNewNode(kOpList, 0);
  if (CasCollectBreakpoints(e_, var_, lower_, CasGetKernelComplexFlag(), &list) != 0) {
    CasFreeTree(list);
    return Numeric();
  }
  CasNode* answer = nullptr;
  for (uint16_t i = 0; i < list->count && answer == nullptr && !numeric_; ++i) {
    CasBreakCheck();
    CasNode* solutions = nullptr;
    Solved solved = SolveFiltered(CasCopyTree(CasGetArg(list, i)), var_, &solutions);
    if (solved == Solved::kFailed) answer = Failed();
    if (solved == Solved::kUnsolved) Numeric();
    if (solved != Solved::kYes) break;
    for (uint16_t j = 0; j < solutions->count && answer == nullptr && !numeric_; ++j) {
      const CasNode* s = CasGetArg(solutions, j);
      // Breakpoints are needed as explicit values; a solution left in another form cannot be
      // placed in the interval and forces the numeric search.
      if (!CasTreesEqual(CasFirstArg(s), var_)) {
        Numeric();
        break;
      }
      if (CasIsNonReal(CasLastArg(s))) continue;
      int32_t status = 0;
      // The bounds are admitted here, so a bound can occur again among the candidates. Assemble
      // later removes equal locations.
      CasNode* points = CasPointsInClosedInterval(CasCopyTree(CasLastArg(s)), lower_, upper_, &status);
      if (status == -2) answer = Failed();
      if (status == -1) Numeric();
      if (status == 1) AddPoints(points);
    }
    CasFreeTree(solutions);
  }
  CasFreeTree(list);
  return answer;
}

CasNode* Search::Derivative() {
  CasNode* d = CasToCommonDenominator(CasDerivative(CasCopyTree(e_), var_));
  // A node without arguments or a derivative left unevaluated gives nothing to solve, so the
  // numeric search takes over.
  if ((Op(d) >= kOpFraction && d->count == 0) || Has(d, kOpDiff)) {
    CasFreeTree(d);
    return Numeric();
  }
  // CriticalPoints takes over d. The rest of this method deals with a derivative free of var.
  if (CasTreeContains(var_, d)) return CriticalPoints(d);
  int s = CasSign(d);
  CasFreeTree(d);
  if (s == 3) return Numeric();
  const CasNode* end = upper_;
  // A constant slope puts the extremum at a bound. For 3 - 2*x the derivative is -2 (sign 2), so
  // the maximum is at lower and the minimum at upper.
  if (s == 1) end = isMin_ ? lower_ : upper_;
  if (s == 2) end = isMin_ ? upper_ : lower_;
  CasNode* value = ValueAt(end);
  if (Op(value) == kOpResultWord) {
    CasFreeTree(value);
    return CasNewUnary(kOpList, CasCopyTree(expr_));
  }
  // With slope 0 the value is the same everywhere. It was taken at upper merely to obtain it, and
  // the location is given as var = var.
  if (s == 0) value = FinishValue(value);
  return Answer(value, {s == 0 ? var_ : end});
}

// Without zeros of the derivative and without other candidates, only the bounds remain. For x^3 +
// x on 0 to 2 the values are 0 and 10, so the order is 2 and the minimum is at 0, the maximum at
// 2.
CasNode* Search::EndsOnly() {
  if (poleUndecided_) return Numeric();
  CasNode* low = ValueAt(lower_);
  CasNode* high = ValueAt(upper_);
  CasNode* answer = nullptr;
  if (Op(low) != kOpResultWord && Op(high) != kOpResultWord) {
    int order = CompareValues(low, high);
    // Order 2 means low is less than high. Order 3 sets neither flag, leaves answer null and ends
    // in the numeric search.
    bool lowWins = isMin_ ? order == 2 : order == 1;
    bool highWins = isMin_ ? order == 1 : order == 2;
    // The winner is copied because low and high are both freed below, whichever case applied.
    if (order == 0) answer = Answer(FinishValue(CasCopyTree(low)), {lower_, upper_});
    if (lowWins) answer = Answer(FinishValue(CasCopyTree(low)), {lower_});
    if (highWins) answer = Answer(FinishValue(CasCopyTree(high)), {upper_});
  }
  CasFreeTree(low);
  CasFreeTree(high);
  return answer != nullptr ? answer : Numeric();
}

CasNode* Search::CriticalPoints(CasNode* d) {
  CasNode* solutions = nullptr;
  Solved solved = SolveFiltered(d, var_, &solutions);
  if (solved == Solved::kFailed) return Failed();
  if (solved == Solved::kUnsolved) return Numeric();
  if (solutions->count == 0) {
    CasFreeTree(solutions);
    // Breakpoints found earlier still have to be compared with the bounds, even when the
    // derivative has no zeros.
    return candidates_.empty() ? EndsOnly() : CompareCandidates();
  }
  int32_t status = 0;
  CasNode* values = CasCollectSolutionValues(solutions, var_, &status);
  if (status != 0) {
    if (values != nullptr) return values;
    // A candidate holding an arbitrary constant is no single point and cannot serve as the end of
    // a piece, so the interval is then searched as a whole.
    for (const CasNode* c : candidates_)
      if (Has(c, kOpConstn)) return Numeric();
    return PiecewiseNumeric();
  }
  for (uint16_t i = 0; i < values->count; ++i) {
    CasBreakCheck();
    CasNode* points = CasPointsInOpenInterval(CasCopyTree(CasGetArg(values, i)), lower_, upper_, &status);
    if (status == -2 || status == -1) {
      // The collected values must be freed before this early return. Candidates already added stay
      // in candidates_ for the destructor.
      CasFreeTree(values);
      return status == -2 ? Failed() : Numeric();
    }
    if (status == 1) AddPoints(points);
  }
  CasFreeTree(values);
  return CompareCandidates();
}

CasNode* Search::PiecewiseNumeric() {
  // The solves so far may have advanced the counter; their constants are not used in this result,
  // so numbering starts again from the original value.
  CasState().constnCounter = counter_->start();
  // The candidates cut the interval into pieces, two of them giving three pieces. ends only
  // borrows the trees, which remain owned by the search and its caller.
  std::vector<const CasNode*> ends{lower_};
  for (const CasNode* c : candidates_) ends.push_back(c);
  ends.push_back(upper_);
  std::vector<CasNode*> kept;
  for (size_t i = 0; i + 1 < ends.size(); ++i) {
    CasBreakCheck();
    CasNode* r = CasExtremumNumeric(expr_, var_, ends[i], ends[i + 1], kFallbackPrecision, isMin_);
    CasNode* name = CasExtremumValueName(isMin_);
    // A piece counts only if its result has exactly the form value equation plus one location.
    // Anything else is discarded, as is a result equal to one already kept.
    bool fits = Op(r) == kOpList && r->count == 2 && Op(CasFirstArg(r)) == kOpEqual &&
                CasTreesEqual(CasFirstArg(CasFirstArg(r)), name);
    CasFreeTree(name);
    for (CasNode* k : kept) fits = fits && !CasTreesEqual(k, r);
    if (fits)
      kept.push_back(r);
    else
      CasFreeTree(r);
  }
  if (kept.empty()) return CasNewUnary(kOpList, CasCopyTree(expr_));
  size_t best = 0;
  for (size_t i = 1; i < kept.size(); ++i) {
    // CasCompareTrees answers with a negative, zero or positive order, unlike the 0 to 3 codes of
    // CompareValues. On a tie the later piece is chosen.
    int order = CasCompareTrees(CasLastArg(CasFirstArg(kept[i])), CasLastArg(CasFirstArg(kept[best])));
    if (order == 0 || (isMin_ ? order < 0 : order > 0)) best = i;
  }
  CasNode* result = kept[best];
  for (size_t i = 0; i < kept.size(); ++i)
    if (i != best) CasFreeTree(kept[i]);
  return result;
}

CasNode* Search::CompareCandidates() {
  std::vector<CasNode*> points{CasCopyTree(lower_)};
  // Ownership moves to points, and the pointers are cleared so that the destructor cannot free the
  // same trees. From here on candidates_ is empty.
  for (CasNode*& c : candidates_) {
    points.push_back(c);
    c = nullptr;
  }
  candidates_.clear();
  points.push_back(CasCopyTree(upper_));
  CasNode* best = isMin_ ? CasPlusInfinity() : CasMinusInfinity();
  std::vector<CasNode*> where;
  bool undecided = false;
  for (size_t i = 0; i < points.size() && !undecided; ++i) {
    CasBreakCheck();
    CasNode* value = CasCopyTree(expr_);
    // The point is passed by address and may be changed by the evaluation, so the location stored
    // later is the one left after this call. A nonzero return makes the comparison undecided.
    if (CasCandidateValue(&value, var_, &points[i], isMin_, 1) != 0) {
      CasFreeTree(value);
      undecided = true;
      break;
    }
    // Non-real values, points whose list was emptied and values that ended as result words drop
    // out of the contest without making it undecided.
    bool skip = CasIsNonReal(value) || (Op(points[i]) == kOpList && points[i]->count == 0) ||
                Op(value) == kOpResultWord;
    // The first value met is the best so far: a comparison with the
    // infinite start would be undecided for a value that stays symbolic
    // (sin(-25*pi/9) at a bound) and throw the search to its numeric form.
    int order = skip ? 1 : where.empty() ? 2 : CompareValues(value, best);
    // For a maximum the codes 1 and 2 are exchanged, so 2 means "better than best" in both
    // directions. For x^2 at -1, 0 and 2 the maximum sees 1 first, rejects 0, and then 4 against 1
    // turns from 1 into 2 and wins at x = 2.
    if (!isMin_ && !skip && !where.empty()) order = order == 1 ? 2 : order == 2 ? 1 : order;
    if (order == 3) undecided = true;
    if (!skip && order == 2) {
      CasFreeTree(best);
      best = value;
      // A strictly better value makes the earlier locations void. They are freed, and the new
      // point moves into where, its slot in points being cleared.
      for (CasNode* w : where) CasFreeTree(w);
      where.assign(1, points[i]);
      points[i] = nullptr;
      continue;
    }
    // An equal value adds a further location, and only the duplicate value itself is freed.
    if (!skip && order == 0 && !where.empty()) {
      where.push_back(points[i]);
      points[i] = nullptr;
    }
    CasFreeTree(value);
  }
  for (CasNode* p : points) CasFreeTree(p);
  // A best value equal to the infinite start says nothing better was found, so it is treated like
  // an undecided comparison and left to the numeric search.
  bool sentinel = isMin_ ? CasIsPlusInfinity(best) : CasIsMinusInfinity(best);
  if (undecided || where.empty() || sentinel) {
    CasFreeTree(best);
    for (CasNode* w : where) CasFreeTree(w);
    return Numeric();
  }
  return Assemble(best, std::move(where));
}

// Drops repeats (in place).
void Unique(std::vector<CasNode*>* v) {
  // The first of several equal trees is kept in its place and the later ones are freed, so v must
  // own its elements.
  std::vector<CasNode*> out;
  for (CasNode* n : *v) {
    bool seen = false;
    for (CasNode* o : out) seen = seen || CasTreesEqual(o, n);
    if (seen)
      CasFreeTree(n);
    else
      out.push_back(n);
  }
  *v = std::move(out);
}

// The indices of the distinct constn nodes under t, in the order met.
void ConstnIndices(const CasNode* t, std::vector<CasNode*>* seen) {
  CasDepthGuard guard;
  if (t == nullptr) return;
  if (t->opcode == kOpConstn) {
    for (CasNode* s : *seen)
      if (CasTreesEqual(s, t)) return;
    // Copies are stored, because the families are rewritten in Assemble while these constants are
    // still needed for matching.
    seen->push_back(CasCopyTree(t));
    return;
  }
  // Opcodes below kOpFraction are treated as leaves, so their fields are not walked as arguments.
  if (t->opcode < kOpFraction) return;
  for (uint16_t i = 0; i < t->count; ++i) ConstnIndices(CasGetArg(const_cast<CasNode*>(t), i), seen);
}

int32_t IndexOf(const CasNode* constn) {
  const CasNode* k = CasFirstArg(constn);
  return Op(k) == kOpInteger ? BigIntToInt32(CasIntegerValue(k)) : 0;
}

CasNode* Search::Assemble(CasNode* best, std::vector<CasNode*> locations) {
  std::vector<CasNode*> symbolic;
  std::vector<CasNode*> families;
  std::vector<CasNode*> plain;
  for (CasNode* l : locations) {
    // The test for a variable comes first, so a location holding both a variable and a constn is
    // grouped as symbolic and its constants are not renumbered.
    if (Has(l, kOpVariable))
      symbolic.push_back(l);
    else if (Has(l, kOpConstn))
      families.push_back(l);
    else
      plain.push_back(l);
  }
  Unique(&symbolic);
  Unique(&families);
  Unique(&plain);
  bool failed = false;
  // A plain location already covered by the first family is dropped. For the family 2*pi*k the
  // point 4*pi gives k = 2, an integer, and is removed; pi gives k = 1/2 and stays. This needs a
  // family with a single constant, since var_ stands in for it.
  if (!families.empty() && CasHasSingleConstn(families[0])) {
    std::vector<CasNode*> kept;
    for (CasNode* p : plain) {
      CasNode* f = CasCopyTree(families[0]);
      while (CasReplaceFirstConstn(&f, var_)) CasBreakCheck();
      CasNode* solutions = nullptr;
      Solved solved = SolveFiltered(CasSub(f, CasCopyTree(p)), var_, &solutions);
      if (solved == Solved::kFailed) failed = true;
      bool instance = false;
      for (uint16_t i = 0; solved == Solved::kYes && i < solutions->count; ++i) {
        const CasNode* s = CasGetArg(solutions, i);
        instance = instance || (CasTreesEqual(CasFirstArg(s), var_) && Op(CasLastArg(s)) == kOpInteger);
      }
      CasFreeTree(solutions);
      if (instance)
        CasFreeTree(p);
      else
        kept.push_back(p);
    }
    plain = std::move(kept);
  }
  // Ascending order of the plain locations (stable).
  for (size_t i = 1; i < plain.size(); ++i)
    for (size_t j = i; j > 0 && CompareValues(plain[j - 1], plain[j]) == 1; --j) std::swap(plain[j - 1], plain[j]);
  // The families' constants renumbered from the counter's start.
  int32_t start = static_cast<int32_t>(counter_->start());
  if (!families.empty()) {
    std::vector<CasNode*> constants;
    for (CasNode* f : families) ConstnIndices(f, &constants);
    // Indices run in a circle of 256, so one below the start was issued after the wrap. With start
    // 250 the indices 254 and 3 get the keys 254 and 259 and keep the order in which they were
    // numbered.
    auto key = [&](const CasNode* c) { return IndexOf(c) < start ? IndexOf(c) + kConstnRange : IndexOf(c); };
    for (size_t i = 1; i < constants.size(); ++i)
      for (size_t j = i; j > 0 && key(constants[j - 1]) > key(constants[j]); --j)
        std::swap(constants[j - 1], constants[j]);
    std::vector<CasNode*> marks;
    for (size_t i = 0; i < constants.size(); ++i) {
      // The array is zero-filled beyond its three leading characters, so the name stays terminated
      // after three digits are written: i = 12 ends in 012. The digits keep the marker names
      // distinct.
      char name[9] = "\x01" "cn";
      name[3] = static_cast<char>('0' + i / 100 % 10);
      name[4] = static_cast<char>('0' + i / 10 % 10);
      name[5] = static_cast<char>('0' + i % 10);
      marks.push_back(CasNewVariable(name));
    }
    // Renumbering takes two passes, constants to markers and then markers to the new constants. A
    // freshly assigned index can therefore not be mistaken for an old one still waiting to be
    // replaced.
    for (CasNode*& f : families)
      for (size_t i = 0; i < constants.size(); ++i) CasReplaceSubtree(&f, constants[i], marks[i]);
    for (size_t i = 0; i < constants.size(); ++i) {
      int32_t index = start + static_cast<int32_t>(i);
      // Indices wrap past 256: with start 255 and three constants they become 255, 256 and 1, and
      // the counter is left at 2.
      if (index > kConstnRange) index -= kConstnRange;
      CasNode* renamed = CasNewUnary(kOpConstn, CasNewIntegerFromInt32(index));
      renamed->flags |= kCasFinal;
      for (CasNode*& f : families) CasReplaceSubtree(&f, marks[i], renamed);
      CasFreeTree(renamed);
    }
    for (CasNode* c : constants) CasFreeTree(c);
    for (CasNode* m : marks) CasFreeTree(m);
    int32_t next = start + static_cast<int32_t>(constants.size());
    if (next > kConstnRange) next -= kConstnRange;
    counter_->Keep(static_cast<uint32_t>(next));
  }
  // The answer lists plain points first, then families, then symbolic locations. The vector only
  // borrows the trees, which are freed after Answer has copied them.
  std::vector<const CasNode*> all(plain.begin(), plain.end());
  all.insert(all.end(), families.begin(), families.end());
  all.insert(all.end(), symbolic.begin(), symbolic.end());
  CasNode* answer = failed ? Failed() : Answer(FinishValue(best), all);
  // FinishValue consumes best on the normal path, so it is freed separately only when the answer
  // is a failure.
  if (failed) CasFreeTree(best);
  for (CasNode* l : plain) CasFreeTree(l);
  for (CasNode* l : families) CasFreeTree(l);
  for (CasNode* l : symbolic) CasFreeTree(l);
  return answer;
}

CasNode* Search::Run() {
  // The steps run in a fixed order, each one only while there is no answer and no request for the
  // numeric search. The absolute-value form comes first because it needs neither poles nor
  // derivatives.
  CasNode* answer = AbsoluteValueForm();
  if (answer == nullptr && !numeric_) {
    e_ = CasCopyTree(expr_);
    if (Has(e_, kOpPiecewise)) Numeric();
    // Tangents are rewritten in e_ as quotients, so that their poles show up as zeros of a
    // denominator. expr_ keeps its form for the values and the numeric search.
    if (!numeric_ && (Has(e_, kOpTan) || Has(e_, kOpTanh))) e_ = CasTanToSinCos(e_);
  }
  if (answer == nullptr && !numeric_) answer = Poles();
  if (answer == nullptr && !numeric_) answer = BreakpointsStep();
  if (answer == nullptr && !numeric_) answer = Derivative();
  if (answer != nullptr) return answer;
  // Constants numbered by abandoned steps are given back before the numeric search starts.
  CasState().constnCounter = counter_->start();
  CasNode* r = CasExtremumNumeric(expr_, var_, lower_, upper_, kFallbackPrecision, isMin_);
  // If the numeric search cannot solve it either, the answer is a list holding just the
  // expression.
  if (!CasResultWordHasCode(r, kCasErrCantSolve)) return r;
  CasFreeTree(r);
  return CasNewUnary(kOpList, CasCopyTree(expr_));
}

bool IsListOrMatrix(const CasNode* n) { return Op(n) == kOpList || Op(n) == kOpMatrix; }

// Bounds: no relation, no variable, real, lower below upper.
bool FitBounds(const CasNode* lower, const CasNode* upper) {
  for (const CasNode* b : {lower, upper})
    if (CasIsRelation(b) || Has(b, kOpVariable) || CasIsNonReal(b)) return false;
  // The order must be proved: equal bounds (0) and undecided ones (3) are refused along with
  // reversed ones.
  return CasCompareValues(lower, upper) == 2;
}

}  // namespace

CasNode* CasExtremum(CasNode* node, int isMin) {
  // A with-condition on the first argument is worked into the node before the checks, so that they
  // see the resulting arguments.
  if (node->count >= 1 && Op(CasFirstArg(node)) == kOpWith) node = CasApplyExtremumCondition(node);
  if (CasRejectBadArgs(&node) || CasPropagateError(&node)) return node;
  // A relation anywhere in the arguments is a type error, except when the node holds a piecewise
  // expression, where conditions are expected.
  bool relation = CasTreeAny(node, CasIsRelation) && !Has(node, kOpPiecewise);
  for (uint16_t i = 0; i < node->count; ++i) relation = relation || IsListOrMatrix(CasGetArg(node, i));
  if (relation) return CasFailWith(node, kCasErrWrongArgumentType);
  const CasNode* expr = CasFirstArg(node);
  if (node->count >= 1 && CasIsNonReal(expr))
    return CasFailWith(node, CasGetKernelComplexFlag() ? kCasErrWrongArgumentType : kCasErrNonRealInCalc);
  // Two arguments are the expression and the variable, four add the bounds, and five add a
  // precision. Three would leave one bound missing and are refused.
  if (node->count != 2 && node->count != 4 && node->count != 5) return CasFailWith(node, kCasErrArgumentCount);
  const CasNode* var = CasGetArg(node, 1);
  if (Op(var) != kOpVariable) return CasFailWith(node, kCasErrWrongArgumentType);
  CasNode* lower = node->count == 2 ? CasMinusInfinity() : CasCopyTree(CasGetArg(node, 2));
  CasNode* upper = node->count == 2 ? CasPlusInfinity() : CasCopyTree(CasGetArg(node, 3));
  CasNode* answer = nullptr;
  if (node->count >= 4 && !FitBounds(lower, upper)) answer = CasNewResultWord(kCasErrWrongArgumentType);
  if (answer == nullptr && node->count == 5) {
    // The conversion may replace the argument inside node, so n is fetched only afterwards.
    CasElementToInteger(node, 4);
    const CasNode* n = CasGetArg(node, 4);
    // Codes 2 and 1 mean less and greater, so the test admits precisions from 1 to 9 inclusive.
    // Giving a precision goes straight to the numeric search and skips the analytic steps.
    bool fit = Op(n) == kOpInteger && BigIntCompareInt32(CasIntegerValue(n), 1) != 2 &&
               BigIntCompareInt32(CasIntegerValue(n), 9) != 1;
    if (!fit) {
      answer = CasNewResultWord(kCasErrWrongArgumentType);
    } else {
      answer = CasExtremumNumeric(expr, var, lower, upper, BigIntToInt32(CasIntegerValue(n)), isMin);
      if (CasResultWordHasCode(answer, kCasErrCantSolve)) {
        CasFreeTree(answer);
        answer = CasNewUnary(kOpList, CasCopyTree(expr));
      }
    }
  }
  // An expression without the variable has the same value everywhere: 5 in x gives the value 5 and
  // the location x = x.
  if (answer == nullptr && !CasTreeContains(var, expr)) {
    answer = CasNewUnary(kOpList, CasNewBinary(kOpEqual, CasExtremumValueName(isMin), FinishValue(CasCopyTree(expr))));
    CasAppendArg(answer, CasNewBinary(kOpEqual, CasCopyTree(var), CasCopyTree(var)));
  }
  if (answer == nullptr) {
    // counter is declared before search, so it outlives the object that points to it. The block
    // ends both before the bounds and node are freed, since the search borrows trees from them.
    ConstnCounterRestore counter;
    Search search(expr, var, lower, upper, isMin, &counter);
    answer = search.Run();
  }
  CasFreeTree(lower);
  CasFreeTree(upper);
  CasFreeTree(node);
  return answer;
}

CasNode* CasEvalFMin(CasNode* node) { return CasExtremum(node, 1); }
CasNode* CasEvalFMax(CasNode* node) { return CasExtremum(node, 0); }
