// The entry of the system back-end: solving one unknown at a time by
// substitution, substituting away unknowns that occur linearly, the order of
// the unknowns by their degrees, and the elimination runs (a second one in
// the reversed order when a solution still holds a free unknown).
#include <algorithm>
#include <vector>

#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/equation_commands.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/systems/linear_systems.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/solve/solutions.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/gcd/square_free.h"
#include "algebra/polynomial/systems/systems.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// The cast lets read-only callers use CasGetArg. The node returned is still part of n, so callers
// copy it before storing it elsewhere and do not free it.
CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

// Copies the unknowns that occur anywhere in e, in the order of the list; the caller frees the
// result. SolveByOneUnknown branches on its count, since a count of 1 means e can be solved
// directly for that unknown.
CasNode* UnknownsIn(const CasNode* e, const CasNode* unknowns) {
  CasNode* out = NewList();
  for (const CasNode* u : CasArgVector(unknowns))
    if (CasTreeContains(u, e)) CasAppendArg(out, Copy(u));
  return out;
}

bool IsEquationFor(const CasNode* e, const CasNode* u) {
  return e->opcode == kOpEqual && e->count == 2 && CasTreesEqual(CasFirstArg(e), u);
}

// Only the exact form u = u counts as free; x = y is a dependency between two unknowns.
bool IsFree(const CasNode* e) {
  return e->opcode == kOpEqual && e->count == 2 && CasTreesEqual(CasFirstArg(e), Arg(e, 1));
}

// The solutions of e = 0 for u when they are usable: a non-empty list of
// u = value with values free of u. Null otherwise.
CasNode* UsableSolutions(const CasNode* e, const CasNode* u) {
  int status = 0;
  // e is copied because the callers still own it and free it themselves.
  CasNode* r = CasSolveForElimination(Copy(e), u, 2, &status);
  if (r->opcode != kOpList || r->count == 0) {
    CasFreeTree(r);
    return nullptr;
  }
  // One member of another shape, or one value that still holds u, discards the whole list, because
  // going on with only the remaining solutions would lose roots.
  for (const CasNode* s : CasArgVector(r))
    if (!IsEquationFor(s, u) || CasTreeContains(u, Arg(s, 1))) {
      CasFreeTree(r);
      return nullptr;
    }
  return r;
}

// Every solution followed by every vector (one vector per solution when
// there are none yet).
CasNode* CrossSolutions(const CasNode* solutions, CasNode* vectors) {
  // The solutions are only read, the vectors are consumed. Solutions [x = 1, x = 2] and vectors
  // [[y = 3], [y = 4]] give four vectors, the first being [x = 1, y = 3]. The new equation goes in
  // front, so a vector need not follow the caller's order of unknowns; InCallerOrder restores that
  // later.
  CasNode* out = NewList();
  for (const CasNode* s : CasArgVector(solutions)) {
    if (vectors->count == 0) {
      CasNode* v = NewList();
      CasAppendArg(v, Copy(s));
      CasAppendArg(out, v);
      continue;
    }
    for (const CasNode* v : CasArgVector(vectors)) {
      CasNode* w = Copy(v);
      CasPrependArg(w, Copy(s));
      CasAppendArg(out, w);
    }
  }
  CasFreeTree(vectors);
  return out;
}

// Extends the vectors by the solutions of one equation (consumed).
CasNode* SolveByOneUnknown(CasNode* e, CasNode* vectors, const CasNode* unknowns) {
  // Two cases can make progress. Either e holds one unknown and its solutions are crossed with the
  // vectors, or e holds several and each existing vector is substituted to see whether a single
  // unknown is left. Otherwise the vectors come back unchanged, which CasSolveTriangular reads as
  // no progress.
  CasNode* held = UnknownsIn(e, unknowns);
  if (held->count == 1) {
    const CasNode* u = CasFirstArg(held);
    bool known = false;
    for (const CasNode* v : CasArgVector(vectors))
      if (v->count && IsEquationFor(CasFirstArg(v), u)) known = true;
    if (!known)
      if (CasNode* s = UsableSolutions(e, u)) {
        vectors = CrossSolutions(s, vectors);
        CasFreeTree(s);
      }
  } else if (held->count > 1 && vectors->count) {
    CasNode* out = NewList();
    while (vectors->count) {
      CasNode* v = CasPopFirstArg(vectors);
      // For v = [x = 1] and e = x + y - 3 this leaves y - 2, so y is the one unknown left and v
      // grows into [x = 1, y = 2].
      CasNode* ev = CasEvaluate(CasSubstituteEquations(Copy(e), v));
      CasNode* left = UnknownsIn(ev, unknowns);
      CasNode* s = left->count == 1 ? UsableSolutions(ev, CasFirstArg(left)) : nullptr;
      if (s != nullptr) {
        // Each solution extends its own copy of v, so two roots turn one vector into two.
        for (const CasNode* sol : CasArgVector(s)) {
          CasNode* w = Copy(v);
          CasAppendArg(w, Copy(sol));
          CasAppendArg(out, w);
        }
        CasFreeTree(s);
        CasFreeTree(v);
      } else {
        // A vector that leaves no unknown, several unknowns or no usable solution is carried over
        // as it is. Ownership moves to out, so v is not freed here.
        CasAppendArg(out, v);
      }
      CasFreeTree(left);
      CasFreeTree(ev);
    }
    CasFreeTree(vectors);
    vectors = NewList();
    // Only vectors with one equation per unknown survive this branch. With three unknowns [x = 1,
    // y = 2] is dropped, and if no vector is left at the end, CasSolveTriangular returns a copy of
    // the equations and elimination takes over.
    while (out->count) {
      CasNode* v = CasPopFirstArg(out);
      if (v->count == unknowns->count) CasAppendArg(vectors, v);
      else CasFreeTree(v);
    }
    CasFreeTree(out);
  }
  CasFreeTree(held);
  CasFreeTree(e);
  return vectors;
}

// Degree of e in u, 0 when e is not a polynomial in u.
int32_t DegreeOrZero(const CasNode* e, const CasNode* u) {
  // The polynomial test comes before the degree is asked for. A negative degree counts as 0, so no
  // equation can lower the sum built in OrderUnknowns.
  if (!CasIsPolynomialIn(e, u)) return 0;
  const int32_t d = CasDegree(e, u);
  return d < 0 ? 0 : d;
}

// The unknowns ordered by the sum of their degrees, ascending; equal sums
// keep the caller's order; an unknown met in a non-polynomial way goes last.
std::vector<uint32_t> OrderUnknowns(const CasNode* equations, const CasNode* unknowns) {
  const uint32_t n = unknowns->count;
  std::vector<int32_t> score(n);
  std::vector<uint32_t> order(n);
  for (uint32_t i = 0; i < n; ++i) {
    // order holds positions in the caller's list: order[j] is the caller's index of the unknown
    // worked on at place j. Permuted and UnpermuteSolutions both rely on this direction.
    order[i] = i;
    const CasNode* u = Arg(unknowns, i);
    int32_t sum = 0;
    bool mark = false;
    for (const CasNode* e : CasArgVector(equations)) {
      sum += DegreeOrZero(e, u);
      if (CasTreeContains(u, e) && !CasIsPolynomialIn(e, u)) mark = true;
    }
    // A marked unknown with degree sum 3 scores 1097 and one with sum 5 scores 1095. Both land
    // behind unmarked unknowns with ordinary sums, and among marked ones the larger sum comes
    // first.
    score[i] = mark ? 1000 - sum + 100 : sum;
  }
  // For x^2 + y and x*y the sums are 3 for x and 2 for y, so order becomes {1, 0}. The sort has to
  // be stable, or equal sums could swap.
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return score[a] < score[b]; });
  return order;
}

CasNode* Permuted(const CasNode* list, const std::vector<uint32_t>& order) {
  CasNode* out = NewList();
  for (uint32_t i : order) CasAppendArg(out, Copy(Arg(list, i)));
  return out;
}

bool HasFreeUnknown(const CasNode* vectors) {
  for (const CasNode* v : CasArgVector(vectors))
    if (v->opcode == kOpList)
      for (const CasNode* e : CasArgVector(v))
        if (IsFree(e)) return true;
  return false;
}

// Equations linear in all unknowns first, the others after.
CasNode* LinearFirst(CasNode* equations, const CasNode* unknowns) {
  CasNode* linear = NewList();
  CasNode* other = NewList();
  // Taking from the front and appending keeps the relative order inside both groups.
  while (equations->count) {
    CasNode* e = CasPopFirstArg(equations);
    CasAppendArg(CasIsLinearInAll(e, unknowns) ? linear : other, e);
  }
  CasFreeTree(equations);
  return CasConcatArgs(linear, other);
}

// 1 when at most one equation has total degree above 1.
bool AtMostOneNonlinear(const CasNode* equations, const CasNode* unknowns) {
  // CasSolveSystem passes the negated result as the filter argument of its elimination runs.
  int count = 0;
  for (const CasNode* e : CasArgVector(equations))
    if (CasTotalDegreeIn(e, unknowns) > 1) ++count;
  return count <= 1;
}

// One elimination run in the given order; *status as CasEliminateSystem.
CasNode* EliminationRun(const CasNode* equations, const CasNode* ordered, bool filter, int* status) {
  const uint32_t n = ordered->count;
  // Pointers need their own alignment, which the kernel heap's 4-byte
  // blocks do not give.
  std::vector<CasNode*> buckets(n + 1, nullptr);
  // The equations are copied because CasEliminateSystem consumes them, while CasSolveSystem may
  // need them again for the run in reversed order.
  CasEliminateSystem(Copy(equations), ordered, buckets.data(), status);
  CasNode* s = nullptr;
  if (*status == 0) {
    s = CasBackSubstitute(buckets.data(), ordered, filter);
  } else {
    // Back-substitution normally frees the buckets. It is not called on a nonzero status, so they
    // are freed here and the result stays null; callers must test *status before using it.
    for (uint32_t i = 0; i < n; ++i) CasFreeTree(buckets[i]);
  }
  return s;
}

// Each vector of the working order put back in the caller's order: entry j
// belongs to the caller's unknown order[j]. Result words, vectors of
// another length and single unknowns are left alone; reversed also reverses
// the order of the vectors.
CasNode* UnpermuteSolutions(CasNode* vectors, const std::vector<uint32_t>& order, bool reversed) {
  const uint32_t n = static_cast<uint32_t>(order.size());
  if (vectors == nullptr || vectors->opcode != kOpList) return vectors;
  CasNode* out = NewList();
  while (vectors->count) {
    CasNode* v = CasPopFirstArg(vectors);
    if (n >= 2 && v->opcode == kOpList && v->count == n) {
      CasNode* w = NewList();
      // This inverts the permutation by search. With order {2, 0, 1} a working vector holds the
      // equations for z, x, y; k = 0 finds j = 1 (x), k = 1 finds j = 2 (y) and k = 2 finds j = 0
      // (z).
      for (uint32_t k = 0; k < n; ++k)
        for (uint32_t j = 0; j < n; ++j)
          if (order[j] == k) CasAppendArg(w, Copy(Arg(v, j)));
      CasFreeTree(v);
      v = w;
    }
    if (reversed) CasPrependArg(out, v);
    else CasAppendArg(out, v);
  }
  CasFreeTree(vectors);
  return out;
}

// Each vector with its equations for the unknowns in the caller's order;
// other entries follow in their order.
CasNode* InCallerOrder(CasNode* vectors, const CasNode* unknowns) {
  for (uint32_t i = 0; i < vectors->count; ++i) {
    CasNode* v = Arg(vectors, i);
    if (v->opcode != kOpList) continue;
    CasNode* w = NewList();
    // An equation placed for an unknown is marked here, so the loop over the leftovers does not
    // copy it a second time.
    std::vector<bool> taken(v->count, false);
    for (const CasNode* u : CasArgVector(unknowns))
      for (uint32_t j = 0; j < v->count; ++j)
        if (!taken[j] && IsEquationFor(Arg(v, j), u)) {
          taken[j] = true;
          CasAppendArg(w, Copy(Arg(v, j)));
        }
    for (uint32_t j = 0; j < v->count; ++j)
      if (!taken[j]) CasAppendArg(w, Copy(Arg(v, j)));
    CasSetArg(vectors, i, w);
  }
  return vectors;
}

// Each vector ordered by its left sides.
CasNode* SortVectors(CasNode* vectors) {
  // CasSortEquations empties and refills the list it is given, so a copy is sorted and then set in
  // place of the original.
  for (uint32_t i = 0; i < vectors->count; ++i)
    if (Arg(vectors, i)->opcode == kOpList) CasSetArg(vectors, i, CasSortEquations(Copy(Arg(vectors, i))));
  return vectors;
}

// The degree of e in u when e is a polynomial in it, else -1.
int32_t DegreeIn(const CasNode* e, const CasNode* u) { return CasIsPolynomialIn(e, u) ? CasDegree(e, u) : -1; }

bool HoldsAnyOf(const CasNode* e, const CasNode* unknowns) {
  for (const CasNode* u : CasArgVector(unknowns))
    if (CasTreeContains(u, e)) return true;
  return false;
}

}  // namespace

// One elimination step on the leading terms. For a = x^2 + y^2 - 5 and b = x^2 + y^2 - 2x - 1,
// both of total degree 2, v is x, both leading coefficients are 1, and b - a = -2x + 4 has degree
// 1 and replaces b. Whenever no such step works, b is returned as it came.
CasNode* CasReduceEquationPair(CasNode* a, CasNode* b, const CasNode* unknowns) {
  const int32_t d = CasTotalDegreeIn(a, unknowns);
  if (d < 2 || CasTotalDegreeIn(b, unknowns) != d) {
    CasFreeTree(a);
    return b;
  }
  // The first unknown of degree d in both, else the first of the largest
  // degree the two share.
  const CasNode* v = nullptr;
  int32_t shared = 0;
  for (const CasNode* u : CasArgVector(unknowns)) {
    const int32_t da = DegreeIn(a, u);
    // DegreeIn gives -1 for a non-polynomial, so this skips such unknowns as well as absent ones.
    // The degrees must match, or the leading terms could not cancel.
    if (da <= 0 || da != DegreeIn(b, u)) continue;
    if (da == d) {
      v = u;
      break;
    }
    if (da > shared) {
      v = u;
      shared = da;
    }
  }
  if (v == nullptr) {
    CasFreeTree(a);
    return b;
  }
  // a is given up here, but b is copied because it is still the result when the combination turns
  // out no better.
  CasNode* ta = CasPolynomialTerms(a, v);
  CasNode* tb = CasPolynomialTerms(Copy(b), v);
  CasNode* c = nullptr;
  if (ta->opcode == kOpList && tb->opcode == kOpList && ta->count && tb->count) {
    CasNode* la = CasTermsLeadingCoefficient(ta);
    CasNode* lb = CasTermsLeadingCoefficient(tb);
    // Multiplying by a leading coefficient that holds an unknown could raise the degree in that
    // unknown, so such pairs are left alone.
    if (!HoldsAnyOf(la, unknowns) && !HoldsAnyOf(lb, unknowns)) {
      // Scaling each side by the other's leading coefficient makes both leading terms la*lb times
      // the same power of v, so the subtraction removes them. With la = 1 and lb = 2 this is b -
      // 2a.
      CasNode* diff = CasTermsSubtract(CasTermsScale(Copy(tb), Copy(la)), CasTermsScale(Copy(ta), Copy(lb)));
      c = CasPolynomialFromTerms(diff, Copy(v));
    }
    CasFreeTree(la);
    CasFreeTree(lb);
  }
  CasFreeTree(ta);
  CasFreeTree(tb);
  // Only a strictly lower total degree is accepted, so replacing b never makes an equation of the
  // system more complex in that measure.
  if (c != nullptr && c->opcode != kOpResultWord && CasTotalDegreeIn(c, unknowns) < d) {
    CasFreeTree(b);
    return c;
  }
  if (c != nullptr) CasFreeTree(c);
  return b;
}

CasNode* CasSolveTriangular(const CasNode* equations, const CasNode* unknowns) {
  const uint32_t n = unknowns->count;
  CasNode* pending = Copy(equations);
  std::vector<bool> used(pending->count, false);
  CasNode* vectors = NewList();
  uint32_t usedCount = 0;
  // Equations may be given in any order, hence several passes. For x + y - 3 and x - 1 the first
  // pass skips the sum, as no vector exists yet, and finds [x = 1]; the second pass reaches [x =
  // 1, y = 2].
  for (uint32_t pass = 0; pass < n && usedCount < n; ++pass) {
    uint32_t now = 0;
    for (uint32_t i = 0; i < pending->count; ++i) {
      if (used[i]) continue;
      // SolveByOneUnknown does not report success, so a snapshot taken before the call is compared
      // with the result to tell whether the equation was used.
      CasNode* before = Copy(vectors);
      vectors = SolveByOneUnknown(Copy(Arg(pending, i)), vectors, unknowns);
      if (!CasTreesEqual(before, vectors)) {
        used[i] = true;
        ++now;
        ++usedCount;
      }
      CasFreeTree(before);
    }
    // Without a change in this pass the next one would start from the same state and find nothing
    // either.
    if (now == 0) break;
  }
  CasFreeTree(pending);
  // All or nothing: an empty list or a single incomplete vector rejects the triangular solution.
  bool accepted = vectors->count != 0;
  for (const CasNode* v : CasArgVector(vectors))
    if (v->count != n) accepted = false;
  if (accepted) return vectors;
  CasFreeTree(vectors);
  return Copy(equations);
}

CasNode* CasEliminateLinearUnknowns(CasNode* equations, const CasNode* unknowns) {
  // Each equation is used to lower the later ones. Equation i itself stays, so the pair still
  // describes the same system.
  for (uint32_t i = 0; i < equations->count; ++i)
    for (uint32_t j = i + 1; j < equations->count; ++j)
      CasSetArg(equations, j,
                CasReduceEquationPair(Copy(Arg(equations, i)), Copy(Arg(equations, j)), unknowns));
  for (const CasNode* u : CasArgVector(unknowns)) {
    // The unknown must have degree exactly 1 in every equation; one equation without it is enough
    // to skip it.
    bool allLinear = equations->count != 0;
    for (const CasNode* e : CasArgVector(equations))
      if (!CasIsPolynomialIn(e, u) || CasDegree(e, u) != 1) allLinear = false;
    if (!allLinear) continue;
    // The first equation whose coefficients in u hold no variable, else the
    // first one.
    uint32_t chosen = 0;
    for (uint32_t i = 0; i < equations->count; ++i) {
      // The constant term is tested along with the coefficient of u, so x - 3 is preferred to x +
      // y - 3. Substituting a number keeps the other equations small.
      CasNode* terms = CasPolynomialTerms(Copy(Arg(equations, i)), u);
      const bool numeric = !CasTreeHasOpcode(terms, kOpVariable);
      CasFreeTree(terms);
      if (numeric) {
        chosen = i;
        break;
      }
    }
    CasNode* terms = CasPolynomialTerms(Copy(Arg(equations, chosen)), u);
    // Exactly the terms of degree 1 and 0 are expected. An equation such as 2x has one term only,
    // and u is then left for the elimination.
    if (terms->opcode != kOpList || terms->count != 2 || CasTermsDegree(terms) != 1) {
      CasFreeTree(terms);
      continue;
    }
    CasNode* c1 = CasPolyCoefficient(terms, 1);
    CasNode* c0 = CasPolyCoefficient(terms, 0);
    CasFreeTree(terms);
    // The coefficient of u must not vanish for any value of its kernels.
    bool vanishes = false;
    CasNode* kernels = CasCollectKernels(c1);
    for (const CasNode* k : CasArgVector(kernels)) {
      // For the coefficient y - 2, solving for y gives y = 2. Dividing by it would lose the
      // solutions with y = 2, so u is not substituted away.
      CasNode* s = CasSolve(Copy(c1), k);
      if (s->opcode == kOpList && (s->count > 1 || (s->count == 1 && CasFirstArg(s)->opcode == kOpEqual &&
                                                    CasTreesEqual(CasFirstArg(CasFirstArg(s)), k))))
        vanishes = true;
      CasFreeTree(s);
    }
    CasFreeTree(kernels);
    if (vanishes || CasIsZero(c1)) {
      CasFreeTree(c1);
      CasFreeTree(c0);
      continue;
    }
    CasNode* c = CasSimplify(CasDiv(c0, c1));
    // For 2x + y - 4, c is (y - 4)/2. This equation becomes x + (y - 4)/2, which keeps x
    // recoverable, and the other equations get -(y - 4)/2 in place of x.
    CasSetArg(equations, chosen, CasAdd(Copy(u), Copy(c)));
    CasNode* minus = CasMul(CasIntMinusOne(), c);
    for (uint32_t i = 0; i < equations->count; ++i) {
      if (i == chosen) continue;
      CasNode* e = Copy(Arg(equations, i));
      CasReplaceSubtree(&e, u, minus);
      CasSetArg(equations, i, CasSimplifyLight(CasEvaluateExpanded(e)));
    }
    CasFreeTree(minus);
  }
  return equations;
}

CasNode* CasSolveSystem(CasNode* equations, CasNode* unknowns, int* status) {
  *status = 0;
  const uint32_t n = unknowns->count;
  // Captures by reference, so it returns whatever equations points to at the time of the call.
  auto giveBack = [&](int code) {
    *status = code;
    CasFreeTree(unknowns);
    return equations;
  };
  if (n > equations->count) return giveBack(kCasSystemTooManyUnknowns);
  if (equations->count == 0 || CasCountConstantEquations(equations, unknowns) > 0)
    return giveBack(kCasSystemInconsistent);
  CasNode* tri = CasSolveTriangular(equations, unknowns);
  // The triangular pass returns either vectors, whose members are lists, or a copy of the
  // equations. Both tests together tell the two apart.
  if (tri->count && CasFirstArg(tri)->opcode == kOpList && !CasTreesEqual(tri, equations)) {
    tri = InCallerOrder(tri, unknowns);
    CasFreeTree(equations);
    CasFreeTree(unknowns);
    return tri;
  }
  CasFreeTree(tri);
  // The reduction works on a copy, so the original equations can still be handed back if
  // elimination fails.
  CasNode* e = LinearFirst(CasEliminateLinearUnknowns(Copy(equations), unknowns), unknowns);
  // A member without variables that is not zero, such as 5, states 5 = 0, so the system has no
  // solution.
  for (const CasNode* x : CasArgVector(e))
    if (!CasTreeHasOpcode(x, kOpVariable) && !CasIsZero(x)) {
      CasFreeTree(equations);
      equations = e;
      return giveBack(kCasSystemInconsistent);
    }
  const bool single = AtMostOneNonlinear(e, unknowns);
  std::vector<uint32_t> order = OrderUnknowns(e, unknowns);
  CasNode* ordered = Permuted(unknowns, order);
  CasNode* s = EliminationRun(e, ordered, !single, status);
  if (*status == 0) s = UnpermuteSolutions(s, order, false);
  // s is null on this path and needs no freeing; the caller gets its original equations, not the
  // reduced ones.
  if (*status != 0) {
    CasFreeTree(ordered);
    CasFreeTree(e);
    CasNode* r = equations;
    CasFreeTree(unknowns);
    return r;
  }
  // With the order reversed, a free unknown may be expressed differently, for example y through x
  // and not x through y. A single unknown has no other order to try.
  if (HasFreeUnknown(s) && n > 1) {
    std::reverse(order.begin(), order.end());
    CasNode* reversed = Permuted(unknowns, order);
    int second = 0;
    CasNode* s2 = EliminationRun(e, reversed, !single, &second);
    if (second != 0) {
      *status = second;
    } else {
      s2 = UnpermuteSolutions(s2, order, true);
      CasNode* all = NewList();
      for (const CasNode* v : CasArgVector(s))
        if (v->opcode != kOpResultWord) CasAppendArg(all, Copy(v));
      for (const CasNode* v : CasArgVector(s2)) CasAppendArg(all, Copy(v));
      CasFreeTree(s);
      CasFreeTree(s2);
      // Sorting by left sides lines up the sets of both runs entry by entry, which is how
      // CasMergeSolutionVector compares them.
      s = SortVectors(all);
    }
    CasFreeTree(reversed);
  }
  if (s->count && CasFirstArg(s)->opcode == kOpList) {
    const CasNode* first = CasFirstArg(s);
    for (const CasNode* u : CasArgVector(ordered)) {
      // Unknowns the runs left out become free. If the first vector is [x = 1, y = 2] and z has no
      // equation in it, z = z is appended to each vector without z on a left side.
      bool solved = false;
      for (const CasNode* x : CasArgVector(first))
        if (x->count && CasTreesEqual(CasFirstArg(x), u)) solved = true;
      if (solved) continue;
      for (CasNode* v : CasArgVector(s)) {
        bool holds = false;
        for (const CasNode* x : CasArgVector(v))
          if (x->count && CasTreeContains(u, CasFirstArg(x))) holds = true;
        if (!holds && v->opcode == kOpList) CasAppendArg(v, CasNewBinaryRaw(kOpEqual, Copy(u), Copy(u)));
      }
    }
  }
  CasFreeTree(ordered);
  CasFreeTree(e);
  CasFreeTree(equations);
  CasFreeTree(unknowns);
  return s;
}
