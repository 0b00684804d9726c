// The elimination back-end for polynomial systems: the equations go into
// one bucket per unknown (under the first unknown they hold), pairs in a
// bucket are eliminated against each other with resultants until the
// buckets are triangular, and the buckets are then solved from the last
// unknown back to the first, substituting the values found so far.
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/equation_commands.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/layer_nesting.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/systems/resultants.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/solve/solutions.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/polynomial/systems/systems.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

// The index of the first unknown the polynomial holds, -1 for none.
int32_t LeadingUnknownIndex(const CasNode* p, const CasNode* unknowns) {
  for (uint32_t i = 0; i < unknowns->count; ++i)
    if (CasTreeContains(Arg(unknowns, i), p)) return static_cast<int32_t>(i);
  return -1;
}

// 1 when a and b differ by a factor free of variables.
bool ConstantMultiple(const CasNode* a, const CasNode* b) {
  CasNode* q = CasToCommonDenominator(CasDiv(Copy(a), Copy(b)));
  const bool constant = !CasTreeHasOpcode(q, kOpVariable) && q->opcode != kOpResultWord;
  CasFreeTree(q);
  return constant;
}

int IsCoprimeToAll(const CasNode* p, const CasNode* list) {
  for (const CasNode* m : CasArgVector(list)) {
    CasNode* g = CasReleaseHeldAtoms(
        CasGcd(CasHoldNonPolynomialPartsEx(Copy(p)), CasHoldNonPolynomialPartsEx(Copy(m))));
    const bool divides = g->opcode != kOpResultWord && (ConstantMultiple(g, p) || ConstantMultiple(g, m));
    CasFreeTree(g);
    if (divides) return 0;
  }
  return 1;
}

void AddToBucket(CasNode* p, const CasNode* u, CasNode* bucket, CasNode* pairs) {
  CasNode* content = nullptr;
  CasNode* primitive = CasPrimitivePartIn(Copy(p), u, &content, 0);
  if (primitive != nullptr && primitive->opcode != kOpResultWord && content != nullptr &&
      !CasTreeHasOpcode(content, kOpVariable)) {
    CasFreeTree(p);
    p = primitive;
    primitive = nullptr;
  }
  if (primitive != nullptr) CasFreeTree(primitive);
  if (content != nullptr) CasFreeTree(content);
  if (!IsCoprimeToAll(p, bucket)) {
    CasFreeTree(p);
    return;
  }
  for (const CasNode* m : CasArgVector(bucket)) {
    CasNode* pair = NewList();
    CasAppendArg(pair, Copy(m));
    CasAppendArg(pair, Copy(p));
    CasAppendArg(pairs, pair);
  }
  CasAppendArg(bucket, p);
}

void BucketPolynomial(CasNode* p, const CasNode* unknowns, CasNode** buckets, CasNode** pairs, int32_t after = 0) {
  int32_t i = LeadingUnknownIndex(p, unknowns);
  if (i < 0) {
    CasFreeTree(p);
    return;
  }
  const int32_t last = static_cast<int32_t>(unknowns->count) - 1;
  i = i + after > last ? last : i + after;
  AddToBucket(p, Arg(unknowns, static_cast<uint32_t>(i)), buckets[i], pairs[i]);
}

int32_t FullestPairBucket(CasNode** pairs, uint32_t n) {
  int32_t best = -1;
  for (uint32_t i = 0; i < n; ++i)
    if (pairs[i]->count && (best < 0 || pairs[i]->count >= pairs[best]->count)) best = static_cast<int32_t>(i);
  return best;
}

// The candidates that p (read) does not rule out: p at the solution is
// numerically zero or still holds a variable.
CasNode* FilterBySolutions(CasNode* solutions, const CasNode* p) {
  CasNode* out = NewList();
  while (solutions->count) {
    CasNode* s = CasPopFirstArg(solutions);
    CasNode* v = CasCombine(CasEvaluateExpanded(CasSubstituteEquations(Copy(p), s)));
    const bool keep = CasTreeHasOpcode(v, kOpVariable) || CasApproximatesToZero(v);
    CasFreeTree(v);
    if (keep) CasAppendArg(out, s);
    else CasFreeTree(s);
  }
  CasFreeTree(solutions);
  return out;
}

// The solutions u = value of p = 0 for the unknown, values free of it;
// *unsolved becomes 1 when the solver left part of p unsolved.
CasNode* SolveFor(const CasNode* p, const CasNode* u, bool* unsolved) {
  int status = 0;
  CasNode* r = CasSolveForElimination(Copy(p), u, 2, &status);
  CasNode* out = NewList();
  if (r->opcode == kOpList) {
    for (const CasNode* s : CasArgVector(r)) {
      if (s->opcode == kOpEqual && s->count == 2 && CasTreesEqual(CasFirstArg(s), u) &&
          !CasTreeContains(u, Arg(s, 1)))
        CasAppendArg(out, Copy(s));
      else
        *unsolved = true;
    }
  } else {
    *unsolved = true;
  }
  CasFreeTree(r);
  return out;
}

// p (degree 1 in u) gives u's value; q with u replaced by it goes to the
// bucket of its first unknown. For p = c1·u alone the value is 0 and c1 is
// filed as well. Both consumed.
void SubstituteLinear(CasNode* p, CasNode* q, const CasNode* u, const CasNode* unknowns, CasNode** buckets,
                      CasNode** pairs) {
  CasNode* terms = CasPolynomialTerms(p, u);
  CasNode* value = nullptr;
  if (terms->opcode == kOpList && terms->count == 2) {
    value = CasEvaluate(CasDiv(CasMul(CasIntMinusOne(), CasPolyCoefficient(terms, 0)), CasPolyCoefficient(terms, 1)));
  } else if (terms->opcode == kOpList && terms->count == 1) {
    value = CasIntZero();
    BucketPolynomial(CasPolyCoefficient(terms, 1), unknowns, buckets, pairs);
  }
  CasFreeTree(terms);
  if (value == nullptr) {
    CasFreeTree(q);
    return;
  }
  CasReplaceSubtree(&q, u, value);
  CasFreeTree(value);
  // The value may hold a denominator: q's numerator is filed.
  CasNode* c = CasCombine(CasEvaluateExpanded(q));
  if (c->opcode == kOpResultWord) {
    CasFreeTree(c);
    return;
  }
  CasNode* numerator = nullptr;
  CasNode* denominator = nullptr;
  CasSplitFraction(c, &numerator, &denominator);
  CasFreeTree(denominator);
  BucketPolynomial(CasEvaluateExpanded(numerator), unknowns, buckets, pairs);
}

// Degree buckets of the univariate solver: polynomials (as expressions)
// filed under their degree in the unknown, lowest degree first.
using DegreeBuckets = std::map<int32_t, std::vector<CasNode*>>;

int32_t DegreeOfMember(const CasNode* p, const CasNode* u) {
  if (!CasIsPolynomialIn(p, u)) return 0;
  const int32_t d = CasDegree(p, u);
  return d < 0 ? 0 : d;
}

void InsertIntoDegreeBucket(DegreeBuckets& buckets, CasNode* p, const CasNode* u) {
  buckets[DegreeOfMember(p, u)].push_back(p);
}

// lc(p)·q − lc(q)·p of two polynomials of one degree in u (read): the
// leading terms cancel.
CasNode* CancelLeadingTerms(const CasNode* p, const CasNode* q, const CasNode* u) {
  CasNode* tp = CasPolynomialTerms(Copy(p), u);
  CasNode* tq = CasPolynomialTerms(Copy(q), u);
  if (tp->opcode != kOpList || tq->opcode != kOpList || tp->count == 0 || tq->count == 0) {
    CasFreeTree(tp);
    CasFreeTree(tq);
    return nullptr;
  }
  CasNode* lp = CasTermsLeadingCoefficient(tp);
  CasNode* lq = CasTermsLeadingCoefficient(tq);
  CasNode* diff = CasTermsSubtract(CasTermsScale(tq, lp), CasTermsScale(tp, lq));
  return CasEvaluateExpanded(CasPolynomialFromTerms(diff, Copy(u)));
}

// One reduction pass: in every bucket of degree 1 or more that holds two or
// more polynomials, the first two are replaced by one of them and the
// combination in which their leading terms cancel (filed under its own
// degree). A combination that is a non-zero number makes *status 4.
void ReduceDegreeBuckets(DegreeBuckets& buckets, const CasNode* u, int* status) {
  std::vector<int32_t> degrees;
  for (const auto& [degree, members] : buckets)
    if (degree > 0 && members.size() >= 2) degrees.push_back(degree);
  for (int32_t degree : degrees) {
    CasBreakCheck();
    std::vector<CasNode*>& members = buckets[degree];
    CasNode* p = members[0];
    CasNode* q = members[1];
    CasNode* diff = CancelLeadingTerms(p, q, u);
    if (diff == nullptr || diff->opcode == kOpResultWord) {
      if (diff != nullptr) CasFreeTree(diff);
      continue;
    }
    members.erase(members.begin(), members.begin() + 2);
    // p is kept unless it holds parameters and q does not.
    const bool keepQ = CasTreeHasOpcode(p, kOpVariable) && !CasTreeHasOpcode(q, kOpVariable);
    // (the kept one goes back in front of the bucket)
    members.insert(members.begin(), keepQ ? q : p);
    CasFreeTree(keepQ ? p : q);
    if (!CasTreeContains(u, diff) && !CasTreeHasOpcode(diff, kOpVariable)) {
      if (!CasApproximatesToZero(diff)) *status = kCasSystemInconsistent;
      CasFreeTree(diff);
      continue;
    }
    if (CasApproximatesToZero(diff)) {
      CasFreeTree(diff);
      continue;
    }
    InsertIntoDegreeBucket(buckets, diff, u);
  }
  for (auto it = buckets.begin(); it != buckets.end();) it = it->second.empty() ? buckets.erase(it) : std::next(it);
}

// The solutions from the buckets: the first polynomial of the lowest degree
// (degree 0 last) is solved; the first polynomial of every further bucket
// filters the solutions when filter is set.
CasNode* SolveFromDegreeBuckets(DegreeBuckets& buckets, const CasNode* u, int* status, bool filter) {
  std::vector<const CasNode*> firsts;
  for (const auto& [degree, members] : buckets)
    if (degree > 0) firsts.push_back(members.front());
  if (buckets.count(0)) firsts.push_back(buckets[0].front());
  const CasNode* chosen = firsts.front();
  bool unsolved = false;
  CasNode* solutions = NewList();
  if (CasTreeContains(u, chosen)) {
    // c·u^d with a coefficient holding variables also vanishes where c does.
    CasNode* terms = CasIsPolynomialIn(chosen, u) ? CasPolynomialTerms(Copy(chosen), u) : nullptr;
    if (terms != nullptr && terms->opcode == kOpList && terms->count == 1 && CasTermsDegree(terms) > 0) {
      CasNode* c = CasTermsLeadingCoefficient(terms);
      CasNode* vars = CasCollectVariables(c);
      if (vars->count) {
        int st = 0;
        CasNode* r = CasSolveForElimination(Copy(c), CasFirstArg(vars), 2, &st);
        if (r->opcode == kOpList)
          for (const CasNode* s : CasArgVector(r))
            if (s->opcode == kOpEqual && s->count == 2 && CasTreesEqual(CasFirstArg(s), CasFirstArg(vars)))
              CasAppendArg(solutions, Copy(s));
        CasFreeTree(r);
      }
      CasFreeTree(vars);
      CasFreeTree(c);
    }
    if (terms != nullptr) CasFreeTree(terms);
    CasNode* own = SolveFor(chosen, u, &unsolved);
    solutions = CasConcatArgs(solutions, own);
  }
  // A polynomial the solver could not finish: the set is not known to be
  // empty.
  if (unsolved && *status == 0) *status = kCasSystemGaveUp;
  if (filter)
    for (size_t i = 1; i < firsts.size(); ++i) solutions = FilterBySolutions(solutions, firsts[i]);
  return solutions;
}

}  // namespace

int CasApproximatesToZero(const CasNode* tree) {
  CasNode* a = CasFlushTinyReals(CasApproximate(Copy(tree), nullptr, 1));
  const int zero = CasIsZero(a);
  CasFreeTree(a);
  return zero;
}

int CasIsUnsolvableOrOne(const CasNode* expression, const CasNode* unknown) {
  if (CasTreeContains(unknown, expression)) {
    CasNode* r = CasSolve(Copy(expression), unknown);
    const int none = r->opcode == kOpResultWord || (r->opcode == kOpList && r->count == 0);
    CasFreeTree(r);
    return none;
  }
  CasNode* a = CasFlushTinyReals(Copy(expression));
  const int one = CasIsOne(a);
  CasFreeTree(a);
  return one;
}

int CasCountConstantEquations(const CasNode* equations, const CasNode* unknowns) {
  int count = 0;
  for (const CasNode* e : CasArgVector(equations)) {
    bool holds = false;
    for (const CasNode* u : CasArgVector(unknowns))
      if (CasTreeContains(u, e)) holds = true;
    if (!holds && !CasTreeHasOpcode(e, kOpVariable) && !CasIsZero(e)) ++count;
  }
  return count;
}

void CasEliminateSystem(CasNode* equations, const CasNode* unknowns, CasNode** buckets, int* status) {
  CasLayerNesting nesting;  // the resultants and solves below call back into solve
  const uint32_t n = unknowns->count;
  CasSetEliminationSizeLimit(1);
  const uint32_t complex = CasGetKernelComplexFlag();
  if (!complex) CasSetKernelComplexFlag(1);
  std::vector<CasNode*> pairs(n);
  for (uint32_t i = 0; i < n; ++i) {
    buckets[i] = NewList();
    pairs[i] = NewList();
  }
  *status = 0;
  while (equations->count) BucketPolynomial(CasPopFirstArg(equations), unknowns, buckets, pairs.data());
  CasFreeTree(equations);
  uint32_t steps = 0;
  for (;;) {
    const int32_t i = FullestPairBucket(pairs.data(), n);
    if (i < 0) break;
    if (++steps > kCasEliminationLimit) {
      *status = kCasSystemGaveUp;
      break;
    }
    CasBreakCheck();
    CasNode* pair = CasPopFirstArg(pairs[i]);
    CasNode* p = CasPopFirstArg(pair);
    CasNode* q = CasPopFirstArg(pair);
    CasFreeTree(pair);
    const CasNode* u = Arg(unknowns, static_cast<uint32_t>(i));
    if (CasIsPolynomialIn(p, u) && CasIsPolynomialIn(q, u)) {
      CasNode* r = CasEvaluate(CasResultantSimple(p, q, Copy(u)));
      if (CasApproximatesToZero(r)) {
        CasFreeTree(r);
      } else if (CasIsUnsolvableOrOne(r, u)) {
        CasFreeTree(r);
        *status = kCasSystemInconsistent;
        break;
      } else {
        BucketPolynomial(r, unknowns, buckets, pairs.data());
      }
      continue;
    }
    // One of the two linear in u: u's value from it is put into the other.
    const bool pLinear = CasIsPolynomialIn(p, u) && CasDegree(p, u) == 1;
    if (pLinear || (CasIsPolynomialIn(q, u) && CasDegree(q, u) == 1)) {
      if (!pLinear) std::swap(p, q);
      SubstituteLinear(p, q, u, unknowns, buckets, pairs.data());
      continue;
    }
    uint8_t flag = 0;
    CasNode* r = CasEvaluate(CasResultant(Copy(p), Copy(q), Copy(u), &flag));
    if (CasApproximatesToZero(r)) {
      CasFreeTree(r);
      CasFreeTree(p);
      CasFreeTree(q);
    } else if (CasIsUnsolvableOrOne(r, u)) {
      CasFreeTree(r);
      BucketPolynomial(p, unknowns, buckets, pairs.data());
      BucketPolynomial(q, unknowns, buckets, pairs.data(), 1);
    } else {
      BucketPolynomial(r, unknowns, buckets, pairs.data(), 1);
      CasFreeTree(p);
      CasFreeTree(q);
    }
  }
  for (CasNode* list : pairs) CasFreeTree(list);
  CasSetEliminationSizeLimit(0);
  CasSetKernelComplexFlag(complex);
}

CasNode* CasSolveUnivariateSet(CasNode* polynomials, const CasNode* unknown, int* status, bool filter) {
  CasDepthGuard guard;
  // The term lists filed under their leading degree, lowest first;
  // expressions that are not polynomials in the unknown go under degree 0
  // as they stand.
  DegreeBuckets buckets;
  bool had = false;
  while (polynomials->count) {
    CasNode* p = CasPopFirstArg(polynomials);
    if (p->opcode == kOpResultWord || CasApproximatesToZero(p)) {
      CasFreeTree(p);
      continue;
    }
    had = true;
    // A constant free of the unknown: a non-zero number rules the set out.
    if (!CasTreeContains(unknown, p) && !CasTreeHasOpcode(p, kOpVariable)) *status = kCasSystemInconsistent;
    InsertIntoDegreeBucket(buckets, p, unknown);
  }
  CasFreeTree(polynomials);
  if (*status != kCasSystemInconsistent) ReduceDegreeBuckets(buckets, unknown, status);
  CasNode* solutions = NewList();
  if (*status == kCasSystemInconsistent || buckets.empty()) {
    if (*status != kCasSystemInconsistent && !had)
      CasAppendArg(solutions, CasNewBinaryRaw(kOpEqual, Copy(unknown), Copy(unknown)));
  } else {
    CasFreeTree(solutions);
    solutions = SolveFromDegreeBuckets(buckets, unknown, status, filter);
  }
  for (auto& [degree, members] : buckets)
    for (CasNode* m : members) CasFreeTree(m);
  return solutions;
}

CasNode* CasBackSubstitute(CasNode** buckets, const CasNode* unknowns, bool filter) {
  CasLayerNesting nesting;
  const uint32_t n = unknowns->count;
  int status = 0;
  CasNode* last = CasSolveUnivariateSet(Copy(buckets[n - 1]), Arg(unknowns, n - 1), &status, filter);
  bool found = last->count != 0;
  bool unsolved = status == kCasSystemGaveUp;
  bool inexact = CasTreeHasOpcode(last, kOpReal) != 0;
  if (unsolved) status = 0;
  if (!found && !unsolved && !CasGetKernelComplexFlag()) {
    // Without real solutions, a polynomial of degree 1 to 4 (which the
    // closed forms solve completely) still has complex ones: the system has
    // solutions, none of them real. Of a higher degree nothing is known.
    for (const CasNode* p : CasArgVector(buckets[n - 1])) {
      const int32_t d = CasDegree(p, Arg(unknowns, n - 1));
      if (d > 0 && d <= 4) found = true;
    }
  }
  CasNode* vectors = NewList();
  while (last->count) {
    CasNode* v = NewList();
    CasAppendArg(v, CasPopFirstArg(last));
    CasAppendArg(vectors, v);
  }
  CasFreeTree(last);
  for (uint32_t k = n - 1; k-- > 0 && status == 0;) {
    const CasNode* u = Arg(unknowns, k);
    CasNode* next = NewList();
    while (vectors->count) {
      CasBreakCheck();
      CasNode* v = CasPopFirstArg(vectors);
      CasNode* polys = NewList();
      for (const CasNode* p : CasArgVector(buckets[k])) {
        CasNode* e = CasSimplifyLight(CasEvaluateExpanded(CasSubstituteEquations(Copy(p), v)));
        if (CasTreeHasOpcode(buckets[k], kOpReal)) e = CasApproximate(e, nullptr, 1);
        CasAppendArg(polys, e);
      }
      int st = 0;
      CasNode* sols = CasSolveUnivariateSet(polys, u, &st, filter);
      for (const CasNode* s : CasArgVector(sols)) {
        CasNode* w = Copy(v);
        // A value found now is put into the entries that still hold the
        // unknown (free unknowns of later positions).
        if (!CasTreesEqual(CasFirstArg(s), Arg(s, 1)))
          for (uint32_t j = 0; j < w->count; ++j)
            CasSetArg(w, j, CasEvaluate(CasSubstituteEquations(Copy(Arg(w, j)), s)));
        CasPrependArg(w, Copy(s));
        CasAppendArg(next, w);
      }
      if (sols->count) found = true;
      if (CasTreeHasOpcode(sols, kOpReal)) inexact = true;
      if (st == kCasSystemGaveUp) unsolved = true;
      CasFreeTree(sols);
      CasFreeTree(v);
    }
    CasFreeTree(vectors);
    vectors = next;
  }
  for (uint32_t i = 0; i < n; ++i) CasFreeTree(buckets[i]);
  // Polynomials left unsolved: the system is given back, not declared
  // without solutions. Approximate values that no later polynomial accepted do not prove
  // that there is no solution either.
  if ((unsolved || inexact) && vectors->count == 0) return vectors;
  if (status == kCasSystemInconsistent || (vectors->count == 0 && found)) {
    CasFreeTree(vectors);
    CasNode* none = NewList();
    CasAppendArg(none, CasNewResultWord(kCasResultNoSolution));
    return none;
  }
  return vectors;
}
