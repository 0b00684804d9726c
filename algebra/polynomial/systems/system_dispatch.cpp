// The systems branch of solve: trivial systems, screening of the equations,
// the choice between the linear solver and the elimination back-end, the
// unknowns that no equation holds, and the check of every candidate set
// against the denominators and the equations.
#include <vector>

#include "algebra/core/evaluation/equation_commands.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/layer_nesting.h"
#include "algebra/core/runtime/result_codes.h"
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
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/relations/logical_operators.h"
#include "algebra/polynomial/factor/factor_polynomial.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/systems/linear_systems.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/solve/solutions.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_command.h"
#include "algebra/polynomial/systems/systems.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

bool Holds(const CasNode* list, const CasNode* item) {
  for (const CasNode* a : CasArgVector(list))
    if (CasTreesEqual(a, item)) return true;
  return false;
}

// u = u is the form that marks a free unknown in a solution set; Solves accepts it like any other
// equation for u.
CasNode* FreeEquation(const CasNode* u) { return CasNewBinaryRaw(kOpEqual, Copy(u), Copy(u)); }

// 1 when the set has an equation with u as its left side.
bool Solves(const CasNode* set, const CasNode* u) {
  for (const CasNode* e : CasArgVector(set))
    if (e->opcode == kOpEqual && CasTreesEqual(CasFirstArg(e), u)) return true;
  return false;
}

// The dimension rule of the solve command.
bool DimensionOk(uint32_t nv, uint32_t ne) { return (nv <= 4 && ne <= 3) || nv == ne || nv == 2 || nv == 3; }

// solve(equation, unknown) through the command.
CasNode* SolveOne(const CasNode* equation, const CasNode* unknown) {
  // The command gets copies, so the equation and the unknown remain the caller's.
  CasNode* node = CasNewNode(kOpSolve, 0);
  CasAppendArg(node, Copy(equation));
  CasAppendArg(node, Copy(unknown));
  int mode = 1;
  return CasSolveCommand(node, &mode);
}

// 1 when q (consumed) is a non-zero real or a complex number once brought
// over a common denominator and approximated.
bool IsConstantMultiple(CasNode* q) {
  // Used on quotients of two numerators: (2·x·y - 2)/(x·y - 1) reduces to 2 and counts as a
  // multiple, while a quotient that still holds a variable does not become a number. A zero
  // quotient is refused, so a zero equation does not count as a multiple of another one.
  if (!CasTreeHasOpcode(q, kOpEuler)) q = CasToCommonDenominator(q);
  q = CasApproximate(q, nullptr, 1);
  const bool multiple = (q->opcode == kOpReal && !CasIsZero(q)) || q->opcode == kOpComplex ||
                        (q->opcode == kOpInteger && !CasIsZero(q));
  CasFreeTree(q);
  return multiple;
}

// Every set of the list (sets or a single set) gets u = u for each u of
// extra that it does not solve yet.
CasNode* AddFreeUnknowns(CasNode* sets, const CasNode* extra) {
  if (sets->opcode != kOpList) return sets;
  for (CasNode* s : CasArgVector(sets)) {
    if (s->opcode != kOpList) continue;
    for (const CasNode* u : CasArgVector(extra))
      if (!Solves(s, u)) CasAppendArg(s, FreeEquation(u));
  }
  return sets;
}

// Turns [[x = 1, y = 2]] into [x = 1, y = 2]. Several sets, an empty list and a result word are
// returned unchanged.
CasNode* Unwrapped(CasNode* sets) {
  if (sets->opcode == kOpList && sets->count == 1 && CasFirstArg(sets)->opcode == kOpList) {
    CasNode* only = CasPopFirstArg(sets);
    CasFreeTree(sets);
    return only;
  }
  return sets;
}

// An equation may carry a condition joined by and; its first argument is followed down to the
// equation. The pointer returned is borrowed from e, and null means that no plain equation was
// found.
const CasNode* LeftOf(const CasNode* e) {
  if (e->opcode == kOpAnd && e->count) return LeftOf(CasFirstArg(e));
  return e->opcode == kOpEqual && e->count == 2 ? CasFirstArg(e) : nullptr;
}

// The set ordered like the user's unknowns; *incomplete when some unknown
// has no equation (the set is then left as it was).
CasNode* InUserOrder(CasNode* set, const CasNode* unknowns, int* incomplete) {
  bool ordered = true;
  for (uint32_t i = 0; i < set->count && i < unknowns->count && ordered; ++i) {
    const CasNode* left = LeftOf(Arg(set, i));
    if (left == nullptr || !CasTreesEqual(left, Arg(unknowns, i))) ordered = false;
  }
  if (ordered) return set;
  // Rebuilds the set by taking the first equation found for each unknown. Equations for other
  // names are left out, and if an unknown has none the partial copy is freed and the original set
  // goes back to the caller.
  CasNode* out = NewList();
  for (const CasNode* u : CasArgVector(unknowns)) {
    const CasNode* found = nullptr;
    for (const CasNode* e : CasArgVector(set)) {
      const CasNode* left = LeftOf(e);
      if (left != nullptr && CasTreesEqual(left, u)) {
        found = e;
        break;
      }
    }
    if (found == nullptr) {
      CasFreeTree(out);
      *incomplete = 1;
      return set;
    }
    CasAppendArg(out, Copy(found));
  }
  CasFreeTree(set);
  return out;
}

// Takes ownership of all five trees. Unsolved, inconsistent or fully filtered systems end as the
// empty list.
CasNode* LinearBranch(CasNode* node, CasNode* equations, CasNode* numerators, CasNode* denominators, CasNode* unknowns,
                      int* cannotSolve) {
  // Solving the numerators alone can admit values at which a denominator vanishes, so a variable
  // in any denominator makes the filter against the original equations necessary.
  bool variableDenominator = false;
  for (const CasNode* d : CasArgVector(denominators))
    if (CasTreeHasOpcode(d, kOpVariable)) variableDenominator = true;
  CasFreeTree(denominators);
  // The ordering works on a copy, because the user's own order is needed again for InUserOrder.
  CasNode* working = Copy(unknowns);
  CasNode* aside = CasOrderSystemEquations(&working, numerators, 0);
  int status = 0;
  CasNode* s = CasSolveLinearSystem(numerators, working, &status);
  CasNode* result = nullptr;
  if ((status == kCasLinearSolved || status == kCasLinearFree) && s->count) {
    // A free unknown also sends the result through the filter, even when the denominators are
    // constant.
    if (status == kCasLinearFree) variableDenominator = true;
    if (variableDenominator) {
      // The filter receives the parameters, not the unknowns, as its last argument: a residual
      // that still holds exactly one parameter may then be solved for it.
      CasNode* parameters = NewList();
      CasNode* vars = CasCollectVariables(equations);
      for (const CasNode* v : CasArgVector(vars))
        if (!Holds(unknowns, v)) CasAppendArg(parameters, Copy(v));
      CasFreeTree(vars);
      CasNode* candidates = NewList();
      CasAppendArg(candidates, s);
      s = CasFilterSystemSolutions(candidates, Copy(equations), 1, parameters);
      CasFreeTree(parameters);
    }
    if (s->opcode == kOpList && s->count) {
      // Without the filter s is one bare set. It is wrapped here so that both routes continue with
      // a list of sets.
      if (CasFirstArg(s)->opcode != kOpList) {
        CasNode* sets = NewList();
        CasAppendArg(sets, s);
        s = sets;
      }
      s = AddFreeUnknowns(s, aside);
      CasNode* set = CasPopFirstArg(s);
      set = InUserOrder(set, unknowns, cannotSolve);
      // A set with one member is returned as the bare equation, without a list around it.
      if (set->count == 1) {
        CasNode* only = CasPopFirstArg(set);
        CasFreeTree(set);
        set = only;
      }
      result = set;
    }
  }
  CasFreeTree(s);
  CasFreeTree(aside);
  CasFreeTree(unknowns);
  CasFreeTree(equations);
  CasFreeTree(node);
  return result != nullptr ? result : NewList();
}

bool HoldsAnyOf(const CasNode* e, const CasNode* list) {
  for (const CasNode* u : CasArgVector(list))
    if (CasTreeContains(u, e)) return true;
  return false;
}

// The solution sets of a system's result r (consumed) as a list of sets:
// empty for No Solution, null when the system stayed unsolved.
CasNode* SetsOf(CasNode* r) {
  CasNode* sets = NewList();
  if (r->opcode == kOpList && r->count && CasFirstArg(r)->opcode == kOpList) {
    while (r->count) {
      CasNode* m = CasPopFirstArg(r);
      if (m->opcode == kOpList) CasAppendArg(sets, m);
      else CasFreeTree(m);
    }
  } else if (r->opcode == kOpList && r->count && CasFirstArg(r)->opcode == kOpEqual) {
    CasAppendArg(sets, r);
    // r itself is now owned by sets, so this path must leave before the free below.
    return sets;
  } else if (!(r->opcode == kOpList && r->count == 0) &&
             !(r->opcode == kOpResultWord && CasResultWordCode(r) == kCasResultNoSolution)) {
    CasFreeTree(sets);
    sets = nullptr;
  }
  CasFreeTree(r);
  return sets;
}

// The back-end reads the unknowns set aside as parameters, so a factor of an
// equation that holds none of the unknowns it solves for, but a set-aside
// unknown o, hides solutions: where the factor vanishes the equation holds
// whatever the others are (x·y = 0 solved for y, with x set aside, gives
// only y = 0). For every value o = v of such a factor the numerators are
// solved again with o replaced by v, and each of those sets gets o = v.
CasNode* VanishingFactorSets(const CasNode* numerators, const CasNode* working, const CasNode* aside,
                             const CasNode* unknowns) {
  CasNode* sets = NewList();
  // Of the names set aside, those the user asked for are the ones tried; auxiliary names are
  // skipped.
  CasNode* listed = NewList();
  for (const CasNode* o : CasArgVector(aside))
    if (Holds(unknowns, o)) CasAppendArg(listed, Copy(o));
  CasNode* tried = NewList();
  for (const CasNode* n : CasArgVector(numerators)) {
    if (!HoldsAnyOf(n, listed)) continue;
    CasNode* f = CasFactorPolynomial(Copy(n));
    // The entries point into f or its arguments, so f must stay alive until the loop over them is
    // done.
    std::vector<const CasNode*> factors;
    if (f->opcode == kOpProduct) {
      for (const CasNode* a : CasArgVector(f)) factors.push_back(a);
    } else {
      factors.push_back(f);
    }
    // A power is replaced by its base, which is enough to find where it vanishes: x² is treated as
    // x. The reference in the loop makes this change the vector entry itself.
    for (const CasNode*& g : factors)
      if (g->opcode == kOpPower && g->count == 2) g = CasFirstArg(g);
    for (size_t i = 0; i < factors.size() && factors.size() >= 2; ++i) {
      const CasNode* g = factors[i];
      // A factor that holds an unknown being solved for is left to the main run. What remains are
      // factors that the back-end would read as constants.
      if (HoldsAnyOf(g, working)) continue;
      for (const CasNode* o : CasArgVector(listed)) {
        if (!CasTreeContains(o, g)) continue;
        CasNode* r = CasSolve(Copy(g), o);
        for (uint32_t k = 0; r->opcode == kOpList && k < r->count; ++k) {
          // Accepts explicit values o = v with v free of o. The tried list keeps the same value,
          // found through several equations or factors, from being solved twice.
          const CasNode* value = Arg(r, k);
          if (value->opcode != kOpEqual || value->count != 2 || !CasTreesEqual(CasFirstArg(value), o) ||
              CasTreeContains(o, Arg(value, 1)) || Holds(tried, value))
            continue;
          CasAppendArg(tried, Copy(value));
          CasNode* rest = NewList();
          // The value fixes o, so the inner system has one unknown fewer than this one. That
          // bounds the recursion back into CasSolveSystemBranch.
          for (const CasNode* u : CasArgVector(unknowns))
            if (!CasTreesEqual(u, o)) CasAppendArg(rest, Copy(u));
          CasNode* node = CasNewNode(kOpSolve, 0);
          CasAppendArg(node, CasEvaluate(CasSubstituteEquations(Copy(numerators), value)));
          CasAppendArg(node, rest);
          // The inner run has its own status: when it can't solve its system, the value adds no
          // set and the outer system is not marked as unsolved.
          int cannot = 0;
          CasNode* found = SetsOf(CasSolveSystemBranch(node, &cannot));
          if (found == nullptr) continue;
          while (found->count) {
            CasNode* set = CasPopFirstArg(found);
            CasAppendArg(set, Copy(value));
            CasAppendArg(sets, set);
          }
          CasFreeTree(found);
        }
        CasFreeTree(r);
      }
    }
    CasFreeTree(f);
  }
  CasFreeTree(tried);
  CasFreeTree(listed);
  return sets;
}

CasNode* NonlinearBranch(CasNode* node, CasNode* equations, CasNode* numerators, CasNode* denominators,
                         CasNode* unknowns, int* cannotSolve) {
  // Frees the three trees that no exit returns. It captures by reference, so it also works after
  // unknowns has been replaced by the shorter list. equations and node are handled at each exit,
  // because some exits return one of them.
  auto finish = [&](CasNode* r) {
    CasFreeTree(numerators);
    CasFreeTree(denominators);
    CasFreeTree(unknowns);
    return r;
  };
  // Unequal counts of equations and unknowns are accepted for two or three unknowns; otherwise
  // they must match.
  if (numerators->count != unknowns->count && unknowns->count != 2 && unknowns->count != 3) {
    CasFreeTree(equations);
    CasFreeTree(node);
    return finish(CasNewResultWord(kCasErrInvalidDimension));
  }
  if (!CasKernelsFreeOf(numerators, unknowns)) {
    *cannotSolve = 1;
    CasFreeTree(node);
    return finish(equations);
  }
  // Redundant equations: a numerator that is a constant multiple of a later
  // one, or zero, is dropped.
  CasNode* kept = NewList();
  bool dropped = false;
  for (uint32_t i = 0; i < numerators->count; ++i) {
    const CasNode* n = Arg(numerators, i);
    bool drop = false;
    // Comparing with later entries keeps the last of a group of multiples: of x·y - 1 and 2·x·y -
    // 2 the first is dropped. Comparing both ways would lose the whole group.
    for (uint32_t j = i + 1; j < numerators->count && !drop; ++j)
      drop = IsConstantMultiple(CasDiv(Copy(Arg(numerators, j)), Copy(n)));
    if (!drop) drop = CasIsZero(n) != 0;
    if (drop) dropped = true;
    else CasAppendArg(kept, Copy(n));
  }
  CasNode* freed = NewList();
  if (dropped) {
    CasNode* stay = NewList();
    // Fewer equations can fix fewer unknowns. Names that no kept equation holds, and those beyond
    // the number of kept equations, become free. With x·y - 1 left for [x, y], x stays and y is
    // freed.
    for (const CasNode* u : CasArgVector(unknowns)) {
      if (!CasTreeContains(u, kept) || stay->count >= kept->count) CasAppendArg(freed, Copy(u));
      else CasAppendArg(stay, Copy(u));
    }
    CasFreeTree(unknowns);
    unknowns = stay;
  }
  CasNode* s = nullptr;
  int status = 0;
  if (kept->count == 1 && unknowns->count == 1) {
    s = SolveOne(CasFirstArg(kept), CasFirstArg(unknowns));
    CasFreeTree(kept);
    // Each solution of the single equation becomes a set of its own, completed by the freed
    // unknowns: x = 1/y gives [x = 1/y, y = y].
    if (freed->count && s->opcode == kOpList) {
      CasNode* sets = NewList();
      for (const CasNode* sol : CasArgVector(s)) {
        CasNode* set = NewList();
        CasAppendArg(set, Copy(sol));
        for (const CasNode* u : CasArgVector(freed)) CasAppendArg(set, FreeEquation(u));
        CasAppendArg(sets, set);
      }
      CasFreeTree(s);
      s = Unwrapped(sets);
    }
    CasFreeTree(freed);
    CasFreeTree(equations);
    CasFreeTree(node);
    return finish(s);
  }
  CasNode* working = Copy(unknowns);
  CasNode* aside = CasOrderSystemEquations(&working, kept, 1);
  // This must run before the general solver, which takes over kept.
  CasNode* vanishing = VanishingFactorSets(kept, working, aside, unknowns);
  s = CasSolveSystem(kept, working, &status);
  // An inconsistent system is a definite answer, the empty list. The status is looked at again
  // after the denominator filter, so that this empty list is not mistaken for a failure.
  if (status == kCasSystemInconsistent) {
    CasFreeTree(s);
    s = NewList();
  } else if (s->opcode != kOpList ||
             (s->count && CasFirstArg(s)->opcode != kOpList && CasFirstArg(s)->opcode != kOpResultWord)) {
    // The back-end gave the system back: it stays unsolved.
    CasFreeTree(s);
    CasFreeTree(aside);
    CasFreeTree(freed);
    CasFreeTree(equations);
    CasFreeTree(vanishing);
    *cannotSolve = 1;
    return finish(node);
  } else {
    s = AddFreeUnknowns(s, aside);
  }
  CasFreeTree(aside);
  if (vanishing->count) {
    // Result words of the generic run give way to the sets found there.
    CasNode* sets = NewList();
    while (s->count) {
      CasNode* m = CasPopFirstArg(s);
      if (m->opcode == kOpList) CasAppendArg(sets, m);
      else CasFreeTree(m);
    }
    CasFreeTree(s);
    s = CasConcatArgs(sets, vanishing);
  } else {
    CasFreeTree(vanishing);
  }
  if (freed->count) s = AddFreeUnknowns(s, freed);
  CasFreeTree(freed);
  // Mode 0 removes candidates that make a denominator zero. This comes before the test for an
  // empty list, so losing the last candidate here counts as unsolved.
  s = CasFilterSystemSolutions(s, Copy(denominators), 0, nullptr);
  if (s->opcode == kOpList && s->count == 0 && status != kCasSystemInconsistent) {
    CasFreeTree(s);
    CasFreeTree(equations);
    CasSetNumericSolutionFlag(0);
    *cannotSolve = 1;
    return finish(node);
  }
  CasFreeTree(node);
  node = nullptr;
  if (s->opcode == kOpList) {
    // Values are rounded and tidied before they are put into the original equations, so the check
    // judges them in the form that may be returned.
    s = CasTidySolutions(CasRoundTo11Digits(s));
    s = CasFilterSystemSolutions(s, Copy(equations), 1, unknowns);
  }
  if (s->opcode == kOpList) {
    // The check can rewrite a set by solving for a remaining unknown, so rounding and tidying are
    // repeated, and sets that have become equal are merged after that. Auxiliary equations go last
    // because the check substitutes them as well.
    s = CasTidySolutions(CasRoundTo11Digits(s));
    s = CasDedupSystemSolutions(s);
    s = CasTidySolutions(CasDropAuxiliaryEquations(s, unknowns));
  }
  CasFreeTree(equations);
  if (s->opcode == kOpResultWord) {
    CasSetNumericSolutionFlag(0);
    return finish(s);
  }
  return finish(Unwrapped(s));
}

bool HasNonReal(const CasNode* set) { return CasIsNonReal(set) != 0; }

// '=' read as left − right, the sides evaluated after the plain
// replacement.
CasNode* AsDifference(CasNode* d) {
  // Consumes d. Anything other than a two-sided equation is already a residual and is just
  // evaluated.
  if (d->opcode != kOpEqual || d->count != 2) return CasEvaluate(d);
  CasNode* left = CasEvaluate(CasPopFirstArg(d));
  CasNode* right = CasEvaluate(CasPopFirstArg(d));
  CasFreeTree(d);
  return CasSub(left, right);
}

// Tiny reals are flushed after the approximation so that rounding residue can be recognised as
// zero.
CasNode* Approximated(CasNode* t) { return CasEvaluate(CasFlushTinyReals(CasApproximate(t, nullptr, 1))); }

bool IsConstantValue(const CasNode* a) { return !CasTreeHasOpcode(a, kOpVariable) && !CasTreeHasOpcode(a, kOpConstn); }

}  // namespace

// Consumes node and works on copies of its two arguments, so that node itself can still be
// returned when the system stays unsolved.
CasNode* CasSolveSystemBranch(CasNode* node, int* cannotSolve) {
  CasLayerNesting nesting;  // systems reach solve, simplify and factor, which may come back here
  CasNode* equations = Copy(Arg(node, 0));
  CasNode* unknowns = Copy(Arg(node, 1));
  if (unknowns->opcode != kOpList) {
    CasNode* list = NewList();
    CasAppendArg(list, unknowns);
    unknowns = list;
  }
  auto give = [&](CasNode* r) {
    CasFreeTree(equations);
    CasFreeTree(unknowns);
    CasFreeTree(node);
    return r;
  };
  if (equations->count == 1 && unknowns->count == 1) return give(SolveOne(CasFirstArg(equations), CasFirstArg(unknowns)));
  // For example, 4 unknowns with 3 equations pass, as do 5 with 5, and 2 or 3 unknowns with any
  // number of equations; 5 unknowns with 4 equations are refused.
  if (!DimensionOk(unknowns->count, equations->count)) return give(CasNewResultWord(kCasErrWrongArgumentType));
  if (CasTreeHasOpcode(equations, kOpNotEqual)) {
    // Puts an empty list in place of equations, so that give can free its captures while the
    // original list is returned.
    CasNode* r = equations;
    equations = NewList();
    return give(r);
  }
  CasNode* differences = CasEquationToDifference(Copy(equations));
  if (CasTreeHasOpcode(differences, kOpResultWord) && CasFirstErrorCode(differences) == kCasResultNoSolution) {
    CasFreeTree(differences);
    return give(CasNewResultWord(kCasResultNoSolution));
  }
  // A repeated unknown is refused before the numerators are formed.
  for (uint32_t i = 0; i < unknowns->count; ++i)
    for (uint32_t j = i + 1; j < unknowns->count; ++j)
      if (CasTreesEqual(Arg(unknowns, i), Arg(unknowns, j))) {
        CasFreeTree(differences);
        return give(CasNewResultWord(kCasErrIncorrectArgument));
      }
  CasNode* denominators = nullptr;
  CasNode* numerators = CasNumeratorsOf(differences, &denominators);
  // Linearity is judged on the numerators: x/(y - 1) = 2 gives x - 2·y + 2, which is linear, while
  // y - 1 stays in the denominators. The chosen branch takes over all trees, so give must not be
  // used from here on.
  if (CasIsLinearSystem(numerators, unknowns))
    return LinearBranch(node, equations, numerators, denominators, unknowns, cannotSolve);
  return NonlinearBranch(node, equations, numerators, denominators, unknowns, cannotSolve);
}

// Consumes candidates and checks, reads unknowns, and keeps the sets that pass all checks.
// Candidates that are not a list are returned untouched.
CasNode* CasFilterSystemSolutions(CasNode* candidates, CasNode* checks, int mode, const CasNode* unknowns) {
  CasNode* out = NewList();
  bool nonRealDropped = false;
  if (candidates->opcode != kOpList) {
    CasFreeTree(checks);
    return candidates;
  }
  while (candidates->count) {
    CasNode* s = CasPopFirstArg(candidates);
    // Members that are not sets, such as result words, pass through without a check.
    if (s->opcode != kOpList) {
      CasAppendArg(out, CasSortEquations(s));
      continue;
    }
    bool drop = false;
    for (uint32_t i = 0; i < checks->count && !drop; ++i) {
      // The check may replace s by a rewritten set, so later checks and the output must use the
      // updated pointer.
      drop = CasCheckSystemSolution(&s, Arg(checks, i), mode, unknowns) != 0;
      // Outside complex mode a non-real set is dropped. The test follows the first check, which
      // may have filled in a value, and is not repeated for the others.
      if (i == 0 && !drop && !CasGetKernelComplexFlag() && HasNonReal(s)) {
        drop = true;
        nonRealDropped = true;
      }
    }
    // With no checks the loop body does not run, so the same test is made here.
    if (checks->count == 0 && !CasGetKernelComplexFlag() && HasNonReal(s)) {
      drop = true;
      nonRealDropped = true;
    }
    if (drop) CasFreeTree(s);
    else CasAppendArg(out, CasSortEquations(s));
  }
  CasFreeTree(candidates);
  CasFreeTree(checks);
  // When nothing is left and a non-real set was among those dropped, the list holds the No
  // Solution word. NonlinearBranch therefore sees a non-empty list and does not report the system
  // as unsolved.
  if (out->count == 0 && nonRealDropped) CasAppendArg(out, CasNewResultWord(kCasResultNoSolution));
  return out;
}

// The residual w (consumed) of the candidate still holds the one unknown y:
// w = 0 is solved for y and the last value put into the candidate. 1 when
// the candidate must be dropped.
static int SolveForRemainingUnknown(CasNode** set, CasNode* w, const CasNode* y, const CasNode* unknowns) {
  // A residual with reals came from approximate values, so its roots are brought to approximate
  // form too. This must be read before CasSolve consumes w.
  const bool real = CasTreeHasOpcode(w, kOpReal) != 0;
  CasNode* r = CasSolve(w, y);
  if (real) r = CasFlushTinyReals(CasApproximate(r, nullptr, 1));
  if ((r->opcode == kOpList && r->count == 0) ||
      (r->opcode == kOpResultWord && CasResultWordCode(r) == kCasResultNoSolution)) {
    CasFreeTree(r);
    return 1;
  }
  // If the last entry is not an explicit y = value, the candidate is kept unchanged.
  const CasNode* last = r->opcode == kOpList ? Arg(r, r->count - 1) : r;
  if (last->opcode != kOpEqual || last->count != 2 || !CasTreesEqual(CasFirstArg(last), y) ||
      CasTreeContains(y, Arg(last, 1))) {
    CasFreeTree(r);
    return 0;
  }
  bool wasFree = false;
  CasNode* next = NewList();
  // Builds the new set from copies. With last y = 3, [x = 2·y, y = y] becomes [x = 6, y = 3]: the
  // equation for y is replaced, and y is substituted in the other members.
  for (const CasNode* m : CasArgVector(*set)) {
    const bool forY = m->count == 2 && CasTreesEqual(CasFirstArg(m), y);
    if (forY && m->opcode == kOpEqual) {
      if (CasTreesEqual(Arg(m, 1), y)) wasFree = true;
      CasAppendArg(next, Copy(last));
    } else if (forY) {
      // Another relation on y is joined with the new value. If the conjunction collapses to the
      // equation, the equation takes its place; otherwise the relation stays.
      CasNode* both = CasLogicalAnd(Copy(m), Copy(last));
      CasAppendArg(next, Copy(CasTreesEqual(both, last) ? last : m));
      CasFreeTree(both);
    } else {
      CasNode* e = Copy(m);
      CasReplaceAndReevaluate(&e, y, Arg(last, 1));
      CasAppendArg(next, e);
    }
  }
  CasFreeTree(r);
  // Once a free y has a value, a set longer than the list of unknowns is trimmed to equations for
  // listed names; members that are not equations stay. Without this trimming, a result word
  // produced by the substitution drops the candidate.
  if (wasFree && unknowns != nullptr && next->count > unknowns->count) {
    CasNode* kept = NewList();
    while (next->count) {
      CasNode* m = CasPopFirstArg(next);
      bool listed = m->opcode != kOpEqual || m->count != 2;
      for (const CasNode* u : CasArgVector(unknowns))
        if (!listed && CasTreesEqual(CasFirstArg(m), u)) listed = true;
      if (listed) CasAppendArg(kept, m);
      else CasFreeTree(m);
    }
    CasFreeTree(next);
    next = kept;
  } else if (CasTreeHasOpcode(next, kOpResultWord)) {
    CasFreeTree(next);
    return 1;
  }
  // The old set is freed here, so a caller must go on through *set and not through an earlier copy
  // of the pointer.
  CasFreeTree(*set);
  *set = next;
  return 0;
}

// Returns 1 to drop the candidate and 0 to keep it. Mode 0 tests a denominator; mode 1 tests an
// equation and may rewrite *set.
int CasCheckSystemSolution(CasNode** set, const CasNode* check, int mode, const CasNode* unknowns) {
  CasNode* s = *set;
  CasNode* d = Copy(check);
  bool all = true;
  for (const CasNode* e : CasArgVector(s)) {
    if (e->opcode != kOpEqual || e->count != 2 || CasFirstArg(e)->opcode != kOpVariable) {
      all = false;
      continue;
    }
    // Mode 1 replaces without evaluating, so an equation keeps its two sides for the ratio test
    // below. Mode 0 evaluates after each replacement, so a vanishing denominator shows at once.
    if (mode == 1) CasReplaceSubtree(&d, CasFirstArg(e), Arg(e, 1));
    else CasReplaceAndReevaluate(&d, CasFirstArg(e), Arg(e, 1));
  }
  // A denominator that became zero or a result word drops the candidate. Sets with a member other
  // than variable = value also end here, in either mode, because they can't be substituted
  // completely.
  if (mode == 0 || !all) {
    const bool drop = d->opcode == kOpResultWord || CasIsZero(d);
    CasFreeTree(d);
    return drop;
  }
  const uint32_t inexact = CasGetInexactRootsMark();
  CasNode* t = CasEvaluate(AsDifference(Copy(d)));
  // Variables may cancel only after expansion. Simplification is limited to trees smaller than 100
  // to bound the work.
  if (CasTreeHasOpcode(t, kOpVariable)) {
    t = CasEvaluateExpanded(t);
    if (CasTreeSize(t) < 100) t = CasSimplify(t);
  }
  CasSampleIntegerParameter(&t, nullptr, 1);
  CasNode* a = Approximated(t);
  if (IsConstantValue(a)) {
    if (a->opcode == kOpResultWord) {
      CasFreeTree(a);
      CasFreeTree(d);
      return 1;
    }
    CasNode* magnitude = CasEvaluate(CasNewUnary(kOpAbs, Copy(a)));
    const int cmp = CasCompareExpressions(magnitude, CasIntOne());
    CasFreeTree(magnitude);
    const bool big = cmp == 0 || cmp == 1 || cmp == 3;
    const bool zero = CasIsZero(a) != 0;
    const bool one = CasIsOne(a) != 0;
    CasFreeTree(a);
    // With the inexact mark set, a large residual is not enough to drop the candidate, but a
    // residual of exactly one is. Without it, a non-zero residual classed as big drops it. Other
    // non-zero residuals go on to the ratio test.
    if ((one && inexact) || (!inexact && big && !zero)) {
      CasFreeTree(d);
      return 1;
    }
    if (zero) {
      CasFreeTree(d);
      return 0;
    }
  } else {
    CasFreeTree(a);
  }
  // Compares the sides by ratio, since a small difference says little when both sides are small:
  // 0.001 and 0.002 differ by 0.001, but the ratio less one is -0.5 and the candidate is dropped.
  // Literal zero sides are left out because of the division.
  if (d->opcode == kOpEqual && d->count == 2 && !CasIsZero(CasFirstArg(d)) && !CasIsZero(Arg(d, 1))) {
    CasNode* left = CasEvaluate(CasPopFirstArg(d));
    CasNode* right = CasEvaluate(CasPopFirstArg(d));
    CasFreeTree(d);
    d = Approximated(CasSub(CasDiv(left, right), CasIntOne()));
    // If a variable remains, nothing is decided here, and the ratio less one is carried on as the
    // residual.
    if (!CasTreeHasOpcode(d, kOpVariable)) {
      const bool keep = CasIsZero(d) || CasTreeHasOpcode(d, kOpConstn);
      CasFreeTree(d);
      return keep ? 0 : 1;
    }
  }
  CasNode* w = CasEvaluateExpanded(AsDifference(d));
  int held = 0;
  const CasNode* y = nullptr;
  if (unknowns != nullptr)
    for (const CasNode* u : CasArgVector(unknowns))
      if (CasTreeContains(u, w)) {
        ++held;
        y = u;
      }
  int drop = 0;
  // A residual without any of the unknowns must be zero or hold a kOpConstn node; under the
  // inexact mark it is let through.
  if (held == 0 && !inexact) drop = !(CasIsZero(w) || CasTreeHasOpcode(w, kOpConstn));
  // Exactly one unknown left means the residual can fix its value; the call consumes w. With two
  // or more left the candidate is kept as it is.
  if (held == 1 && !inexact && CasTreeSize(w) < 100) return SolveForRemainingUnknown(set, w, y, unknowns);
  CasFreeTree(w);
  return drop;
}
