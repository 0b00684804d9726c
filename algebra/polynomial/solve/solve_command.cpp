// The solve command (opcode 66): argument forms and their errors, the
// choice between the numeric and the symbolic form, the dispatch of one
// equation (equation, not-equal, inequality, and / or), and the assembly of
// the result from the candidates with the user's conditions and the numeric
// fall-back.
#include <vector>

#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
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
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/solve/solutions.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_command.h"
#include "algebra/core/with_operator/active_conditions.h"
#include "algebra/polynomial/solve/solve_lists.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/polynomial/systems/systems.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// The ordering relations are tested as an opcode range, here and in SymbolicForm, CasSolveDispatch
// and CasEvalSolve, so their opcodes must stay contiguous from kOpLess to kOpGreaterEqual.
int IsRelationOp(uint8_t op) {
  return op == kOpEqual || op == kOpNotEqual || (op >= kOpLess && op <= kOpGreaterEqual);
}

// left − right of a relation, evaluated; anything else itself. Consumes.
CasNode* DifferenceForm(CasNode* e) {
  if (!IsRelationOp(e->opcode) || e->count != 2) return e;
  // The first pop makes the right side the new first argument, so the second pop fetches it: x² =
  // 4 becomes x² − 4. The emptied relation node is then freed on its own.
  CasNode* left = CasPopFirstArg(e);
  CasNode* right = CasPopFirstArg(e);
  CasFreeTree(e);
  return CasSub(left, right);
}

CasNode* Relation(uint8_t op, CasNode* a, CasNode* b) { return CasNewBinaryRaw(op, a, b); }

int IsTruthNode(const CasNode* n) {
  return n->opcode == kOpTrue || n->opcode == kOpFalse || CasResultWordHasCode(n, kCasResultTrue) ||
         CasResultWordHasCode(n, kCasResultFalse);
}

// The truth test comes before the opcode cut-off, so a truth node is found whatever its opcode is;
// nodes below kOpFraction are then taken as leaves and not searched.
int ContainsTruthValue(const CasNode* tree) {
  CasDepthGuard guard;
  if (IsTruthNode(tree)) return 1;
  if (tree->opcode < kOpFraction) return 0;
  for (const CasNode* a : CasArgVector(tree))
    if (ContainsTruthValue(a)) return 1;
  return 0;
}

// A result word, an Undefined node or an infinity of sign 0.
int ContainsUndefined(const CasNode* tree) {
  return CasTreeHasOpcode(tree, kOpResultWord) || CasTreeHasOpcode(tree, kOpUndefined);
}

// x = 3 and 3 = x both count as finished, x² = 4 does not. The side opposite the variable is not
// inspected, so the identity x = x counts too.
int IsFinished(const CasNode* s, const CasNode* v) {
  if (!IsRelationOp(s->opcode) || s->count != 2) return 0;
  return CasTreesEqual(CasGetArg(const_cast<CasNode*>(s), 0), v) ||
         CasTreesEqual(CasGetArg(const_cast<CasNode*>(s), 1), v);
}

// Solutions of a not-equal relation are conditions that must all hold: a
// list {x≠a, x≠b} would read as alternatives (every x), so two or more are
// joined by and into a single condition, {x≠a and x≠b}.
CasNode* ConjoinNotEqualList(CasNode* list) {
  if (list->opcode != kOpList || list->count < 2) return list;
  for (const CasNode* s : CasArgVector(list))
    if (s->opcode != kOpNotEqual) return list;
  // The conjunction nests to the left: three entries give (x≠a and x≠b) and x≠c. The emptied list
  // is reused as the container, so callers still get a list, now with one entry.
  CasNode* all = CasPopFirstArg(list);
  while (list->count) all = CasNewBinary(kOpAnd, all, CasPopFirstArg(list));
  CasAppendArg(list, CasEvaluate(all));
  return list;
}

// v = v is how "every value solves it" is expressed. Both sides are copies, so the caller still
// owns v and has to free it.
CasNode* IdentityList(const CasNode* v) {
  CasNode* list = NewList();
  CasAppendArg(list, Relation(kOpEqual, Copy(v), Copy(v)));
  return list;
}

// Builds the same five arguments that NumericForm receives from the user, with start 0 and the
// whole real line as range. d is taken over, v is copied.
CasNode* NumericNode(CasNode* d, const CasNode* v) {
  CasNode* node = CasNewNode(kOpSolve, 0);
  CasAppendArg(node, d);
  CasAppendArg(node, Copy(v));
  CasAppendArg(node, CasIntZero());
  CasAppendArg(node, CasMinusInfinity());
  CasAppendArg(node, CasPlusInfinity());
  return node;
}

// Only = and ≠ are overwritten; ordering relations and any other entries keep their opcode.
void SetRelations(CasNode* list, uint8_t op) {
  for (CasNode* s : CasArgVector(list))
    if (s->opcode == kOpEqual || s->opcode == kOpNotEqual) s->opcode = op;
}

// The numeric form: solve(eq, x, start, low, high).
CasNode* NumericForm(CasNode* node, CasNode* conditions, int* cannotSolve, uint8_t kind) {
  // Arguments 2, 3 and 4 are start, low and high. CasSolveCommand calls this form only with
  // exactly five arguments, so the fixed indices exist.
  for (uint32_t i = 2; i < 5; ++i)
    if (CasIsNonReal(CasGetArg(node, i))) {
      CasFreeTree(conditions);
      return CasFailWith(node, kCasErrDomain);
    }
  if (kind != kOpEqual && kind != kOpNotEqual) {
    CasFreeTree(conditions);
    return CasFailWith(node, kCasErrInvalidSyntax);
  }
  CasNode* v = CasGetArg(node, 1);
  CasNode* d = CasEvaluate(DifferenceForm(Copy(CasGetArg(node, 0))));
  if (CasHasOtherVariables(d, v)) {
    CasFreeTree(d);
    CasFreeTree(conditions);
    return CasFailWith(node, kCasErrWrongArgumentType);
  }
  // Without the variable in d there is nothing to search, and the relation is true for every value
  // or for none.
  if (!CasTreeContains(v, d)) {
    const int zero = CasIsZero(d);
    CasFreeTree(d);
    CasFreeTree(conditions);
    CasNode* identity = IdentityList(v);
    CasFreeTree(node);
    // True when the constant relation holds. For x − x = 1, d is −1, so zero is 0 and the equation
    // has no solution, while x − x ≠ 1 compares false with false and gives the identity.
    if ((kind == kOpEqual) == (zero != 0)) return identity;
    CasFreeTree(identity);
    return CasNewResultWord(kCasResultNoSolution);
  }
  // d itself moves into the solver's node below, so the relation to hand back when the search
  // fails is built from a copy first.
  CasNode* unsolved = Relation(kind, Copy(d), CasIntZero());
  CasNode* arg = conditions ? CasNewBinaryRaw(kOpWith, d, conditions) : d;
  CasSetArg(node, 0, arg);
  CasNode* r = CasSolveNumeric(node);
  if (r->opcode == kOpList) {
    if (r->count == 0) {
      CasFreeTree(r);
      if (kind == kOpNotEqual) {
        CasNode* identity = IdentityList(CasGetArg(unsolved, 0));
        CasFreeTree(unsolved);
        return identity;
      }
      CasFreeTree(unsolved);
      return CasNewResultWord(kCasResultNoSolution);
    }
    CasFreeTree(unsolved);
    // The relations are set before joining because ConjoinNotEqualList acts only on a list made
    // wholly of ≠ entries. For x² ≠ 4, found points {x=−2, x=2} become x≠−2 and x≠2.
    SetRelations(r, kind);
    r = CasTidySolutions(r);
    return kind == kOpNotEqual ? ConjoinNotEqualList(r) : r;
  }
  // Being unable to solve is not returned as an error here: the caller gets the relation d = 0 or
  // d ≠ 0 back in a list, with the flag raised. Other result words go back unchanged.
  if (CasResultWordHasCode(r, kCasErrCantSolve)) {
    CasFreeTree(r);
    *cannotSolve = 1;
    CasNode* list = NewList();
    CasAppendArg(list, unsolved);
    return list;
  }
  CasFreeTree(unsolved);
  return r;
}

// The numeric fall-back for an unfinished equation s of one variable.
struct Assembly {
  // Accepted solutions, kept tidy as they are added.
  CasNode* results;
  // Unsolved candidates set aside; SymbolicForm returns them only when results ends up empty.
  CasNode* side;
  int* cannotSolve;
};

// s and e are only read; the caller frees them. Solutions go into a->results, unsolved equations
// into a->side. Setting *commandResult ends the whole command, overriding everything gathered so
// far.
void NumericFallBack(const CasNode* s, const CasNode* e, const CasNode* v, const CasNode* conditions, bool lastCandidate,
                     Assembly* a, CasNode** commandResult) {
  // A numeric search needs a single unknown, so a candidate such as x² = sin(x) + a is set aside
  // unsolved.
  if (CasHasOtherVariables(s, v)) {
    CasAppendArg(a->side, Copy(s));
    *a->cannotSolve = 1;
    return;
  }
  CasNode* d = DifferenceForm(Copy(s));
  if (conditions) d = CasNewBinaryRaw(kOpWith, d, Copy(conditions));
  CasNode* r = CasSolvePolynomialNumeric(NumericNode(d, v));
  if (r->opcode == kOpList) {
    // s is only a candidate derived from the equation, so its numeric roots are tested against the
    // original e unless e is a polynomial in v. A check that returns something other than a list
    // counts as no roots.
    if (!CasIsPolynomialIn(e, v)) r = CasCheckSolutions(Copy(e), v, r, NewList(), 1);
    if (r->opcode != kOpList) {
      CasFreeTree(r);
      r = NewList();
    }
    SetRelations(r, s->opcode);
    a->results = CasTidySolutions(CasConcatArgs(a->results, r));
    // Only after the last candidate is it known that none of them gave a solution; then the
    // original equation e is searched directly, as a last attempt.
    if (a->results->count == 0 && lastCandidate) {
      CasNode* retry = CasSolvePolynomialNumeric(NumericNode(Copy(e), v));
      if (retry->opcode == kOpList) {
        a->results = CasTidySolutions(CasConcatArgs(a->results, retry));
      } else if (!CasResultWordHasCode(retry, kCasErrCantSolve)) {
        *commandResult = retry;
        return;
      } else {
        CasFreeTree(retry);
        *a->cannotSolve = 1;
        CasAppendArg(a->results, CasUnsolvedEquation(Copy(e)));
      }
    }
    if (a->results->count == 0) CasSetNumericSolutionFlag(0);
    return;
  }
  if (!CasResultWordHasCode(r, kCasErrCantSolve)) {
    *commandResult = r;
    return;
  }
  CasFreeTree(r);
  *a->cannotSolve = 1;
  // The whole equation is reported as unsolved only if nothing else was found by the end; earlier
  // on, just this candidate is set aside, since a later one may still succeed.
  if (lastCandidate && a->results->count == 0)
    CasAppendArg(a->results, CasUnsolvedEquation(Copy(e)));
  else
    CasAppendArg(a->side, Copy(s));
}

// The symbolic form: dispatch, then the candidates one by one.
CasNode* SymbolicForm(CasNode* node, CasNode* conditions, int* cannotSolve, uint8_t kind, uint32_t mode, bool system) {
  // v is copied because node is freed long before the last use of v.
  CasNode* v = Copy(CasGetArg(node, 1));
  if (conditions) CasSetSolveConditionsFlag(1);
  CasNode* r = nullptr;
  {
    // The block ends the scope object's life right after the dispatch, so the conditions are
    // active only while the solver runs.
    CasActiveConditionsScope region(conditions);
    r = CasSolveDispatch(Copy(node), cannotSolve);
  }
  CasSetSolveConditionsFlag(0);
  // The original equation as one expression, against which later candidates are checked. A system
  // is a list, not a relation, so DifferenceForm passes it through.
  CasNode* e = CasEvaluate(DifferenceForm(Copy(CasGetArg(node, 0))));
  CasFreeTree(node);
  CasNode* result = nullptr;
  if (r->opcode == kOpResultWord) {
    result = r;
  } else if (r->opcode == kOpSolve) {
    // A returned solve node means the solver left the problem open. A system gives its equations
    // back as the answer; a single equation becomes a candidate, so it can still reach the numeric
    // fall-back below.
    if (system) {
      *cannotSolve = 1;
      result = CasPopFirstArg(r);
      CasFreeTree(r);
    } else {
      CasNode* list = NewList();
      CasAppendArg(list, CasPopFirstArg(r));
      CasFreeTree(r);
      r = list;
    }
  }
  if (result) {
    CasFreeTree(v);
    CasFreeTree(e);
    CasFreeTree(conditions);
    return result;
  }
  if (r->opcode != kOpList) {
    CasNode* list = NewList();
    CasAppendArg(list, r);
    r = list;
  }
  // A single solution of a system, {x=1, y=2}, is wrapped to {{x=1, y=2}}, so the loop sees one
  // candidate rather than two separate equations. The extra list is taken off again at the end.
  if (system && r->count && CasFirstArg(r)->opcode != kOpList) {
    CasNode* list = NewList();
    CasAppendArg(list, r);
    r = list;
  }
  Assembly a{NewList(), NewList(), cannotSolve};
  CasNode* commandResult = nullptr;
  // The candidates are detached first so that the loop knows which is the last; from then on each
  // pass must either store its candidate or free it.
  std::vector<CasNode*> candidates;
  while (r->count) candidates.push_back(CasPopFirstArg(r));
  CasFreeTree(r);
  for (size_t i = 0; i < candidates.size(); ++i) {
    CasNode* s = candidates[i];
    candidates[i] = nullptr;
    const bool last = i + 1 == candidates.size();
    if (commandResult) {
      CasFreeTree(s);
      continue;
    }
    // This has to precede the next test, which discards every candidate holding a result word and
    // would drop No Solution as well.
    if (kind == kOpNotEqual && CasResultWordHasCode(s, kCasResultNoSolution)) {
      commandResult = s;
      continue;
    }
    // Non-real candidates are dropped only outside complex mode; undefined ones are dropped in
    // both modes.
    if (ContainsUndefined(s) || (CasIsNonReal(s) && !CasGetKernelComplexFlag())) {
      CasFreeTree(s);
      continue;
    }
    if (IsFinished(s, v)) {
      if (!conditions) {
        CasAppendArg(a.results, s);
        if (s->opcode == kOpEqual) a.results = CasTidySolutions(a.results);
        continue;
      }
      // The outcome of applying the conditions decides: false or an error for non-real values
      // drops s, true keeps s itself, a list is checked against e again, and anything else
      // replaces s in the results.
      CasNode* t = CasApplyOperator(CasNewBinaryRaw(kOpWith, Copy(s), Copy(conditions)));
      if (CasResultWordHasCode(t, kCasResultFalse) || CasResultWordHasCode(t, kCasResultNoSolution) ||
          CasResultWordHasCode(t, kCasErrNonRealInCalc) || t->opcode == kOpFalse) {
        CasFreeTree(t);
        CasFreeTree(s);
        continue;
      }
      CasNode* vars = CasCollectVariables(t);
      // A value with no variables and no kOpConstn or kOpConst node leaves no condition to state,
      // so the plain solution s is kept instead of t.
      const bool free = vars->count == 0 && !CasTreeHasOpcode(t, kOpConstn) && !CasTreeHasOpcode(t, kOpConst);
      CasFreeTree(vars);
      if (CasResultWordHasCode(t, kCasResultTrue) || t->opcode == kOpTrue || free) {
        CasFreeTree(t);
        CasAppendArg(a.results, s);
      } else if (t->opcode == kOpList) {
        CasFreeTree(s);
        CasNode* checked = CasCheckSolutions(Copy(e), v, t, NewList(), 1);
        if (checked->opcode == kOpList)
          a.results = CasConcatArgs(a.results, checked);
        else
          CasFreeTree(checked);
      } else {
        CasFreeTree(s);
        CasAppendArg(a.results, t);
      }
      a.results = CasTidySolutions(a.results);
      continue;
    }
    // Candidates of a system, and all candidates when the caller passed mode 0, are kept
    // unfinished without a numeric attempt.
    if (system || mode == 0) {
      CasAppendArg(a.results, s);
      continue;
    }
    if (s->opcode == kOpEqual || s->opcode == kOpNotEqual) {
      NumericFallBack(s, e, v, conditions, last, &a, &commandResult);
      CasFreeTree(s);
      continue;
    }
    // An unfinished inequality is solved once more in approximate mode. If that mode is already
    // on, a retry would change nothing, so s is kept as it is; the same test makes resetting the
    // flag to 0 correct.
    if (s->opcode >= kOpLess && s->opcode <= kOpGreaterEqual && !CasGetApproxFlag()) {
      CasSetApproxFlag(1);
      CasNode* re = CasNewNode(kOpSolve, 0);
      CasAppendArg(re, Copy(s));
      CasAppendArg(re, Copy(v));
      CasNode* t = CasSolveDispatch(re, cannotSolve);
      CasSetApproxFlag(0);
      if (t->opcode == kOpList) {
        CasFreeTree(s);
        // Set only now because CasSolveDispatch clears this flag on entry; it is on just while the
        // inequality solutions are tidied.
        CasSetSolveInequalityFlag(1);
        a.results = CasTidySolutions(CasConcatArgs(a.results, t));
        CasSetSolveInequalityFlag(0);
      } else {
        CasFreeTree(t);
        *cannotSolve = 1;
        CasAppendArg(a.results, s);
      }
      continue;
    }
    CasAppendArg(a.results, s);
  }
  CasFreeTree(e);
  CasFreeTree(conditions);
  // A command result outranks any solutions collected before it.
  if (commandResult) {
    CasFreeTree(a.results);
    CasFreeTree(a.side);
    CasFreeTree(v);
    return commandResult;
  }
  if (a.results->count == 0 && a.side->count) {
    CasFreeTree(a.results);
    // Ownership of the list moves to results, so side is cleared to keep the free below from
    // releasing it.
    a.results = a.side;
    a.side = nullptr;
  }
  CasFreeTree(a.side);
  if (a.results->count) {
    CasFreeTree(v);
    if (system && a.results->count == 1 && CasFirstArg(a.results)->opcode == kOpList) {
      CasNode* only = CasPopFirstArg(a.results);
      CasFreeTree(a.results);
      return only;
    }
    return a.results;
  }
  CasFreeTree(a.results);
  // Tested before the two answers below: with an unsolved candidate, an empty list does not prove
  // that there are no solutions.
  if (*cannotSolve) {
    CasFreeTree(v);
    return CasNewResultWord(kCasErrCantSolve);
  }
  // No value was excluded, so ≠ holds everywhere and the identity is returned, where an equation
  // would give No Solution.
  if (kind == kOpNotEqual) {
    CasNode* identity = IdentityList(v);
    CasFreeTree(v);
    return identity;
  }
  CasFreeTree(v);
  return CasNewResultWord(kCasResultNoSolution);
}

bool IsSolutionSet(const CasNode* n) { return n->opcode == kOpList || CasResultWordHasCode(n, kCasResultNoSolution); }

// The solution sets of the two sides of an and / or joined as sets, when both
// are lists or No Solution (joining the lists themselves by the logical
// operator would pair them element by element): or gives every solution of
// either side once; and gives the conjunctions of every pair that are not
// false. Any other pair is joined by the solver's condition join.
CasNode* JoinSolutionSets(uint8_t op, CasNode* a, CasNode* b) {
  if (!IsSolutionSet(a) || !IsSolutionSet(b)) {
    return CasApplyOperator(op == kOpAnd ? CasSolveConditionsAnd(a, b) : CasSolveConditionsOr(a, b));
  }
  // No Solution becomes an empty vector. Joining {x=1} with it therefore gives {x=1} for or, and
  // No Solution for and, as no pairs are formed.
  std::vector<CasNode*> as = a->opcode == kOpList ? CasArgVector(a) : std::vector<CasNode*>{};
  std::vector<CasNode*> bs = b->opcode == kOpList ? CasArgVector(b) : std::vector<CasNode*>{};
  CasNode* joined = NewList();
  // Takes over s: it is appended, or freed when an equal tree is already in the list. The callers
  // pass copies because a and b are freed whole at the end.
  auto add = [joined](CasNode* s) {
    for (uint32_t i = 0; i < joined->count; ++i) {
      if (CasTreesEqual(CasGetArg(joined, i), s)) {
        CasFreeTree(s);
        return;
      }
    }
    CasAppendArg(joined, s);
  };
  if (op == kOpOr) {
    for (CasNode* s : as) add(Copy(s));
    for (CasNode* s : bs) add(Copy(s));
  } else {
    for (CasNode* s : as) {
      for (CasNode* t : bs) {
        CasNode* both = CasSolveConditionsAnd(Copy(s), Copy(t));
        if (CasResultWordHasCode(both, kCasResultFalse)) CasFreeTree(both);
        else add(both);
      }
    }
  }
  CasFreeTree(a);
  CasFreeTree(b);
  if (joined->count == 0) return CasFreeAndResultWord(joined, kCasResultNoSolution);
  return joined;
}

// nv is the number of unknowns, ne of equations. 4 unknowns with 3 equations pass, as do 5 with 5;
// 5 with 4 fail. Two or three unknowns accept any number of equations.
uint32_t DimensionOk(uint32_t nv, uint32_t ne) { return (nv <= 4 && ne <= 3) || nv == ne || nv == 2 || nv == 3; }

}  // namespace

// Consumes node, whose first two arguments must be the equation and the variable. *cannotSolve is
// handed on to the system branch and to both sides of an and / or.
CasNode* CasSolveDispatch(CasNode* node, int* cannotSolve) {
  CasSetSolveInequalityFlag(0);
  CasNode* eq = CasGetArg(node, 0);
  CasNode* v = CasGetArg(node, 1);
  // Systems leave before the check that the second argument is a variable, since theirs may be a
  // list of unknowns.
  if (eq->opcode == kOpList) return CasSolveSystemBranch(node, cannotSolve);
  const uint8_t op = eq->opcode;
  if (op == kOpAnd || op == kOpOr) {
    CasNode* other = Copy(node);
    CasSetArg(node, 0, Copy(CasGetArg(eq, 0)));
    CasSetArg(other, 0, Copy(CasGetArg(eq, 1)));
    CasFreeTree(eq);
    // Each side is solved by a full recursive dispatch, so nested and / or and sides of different
    // kinds, such as an equation and an inequality, work alike.
    CasNode* a = CasSolveDispatch(node, cannotSolve);
    CasNode* b = CasSolveDispatch(other, cannotSolve);
    return JoinSolutionSets(op, a, b);
  }
  if (v->opcode != kOpVariable) return CasFailWith(node, kCasErrWrongArgumentType);
  if (op >= kOpLess && op <= kOpGreaterEqual) {
    CasNode* rel = CasPopFirstArg(node);
    CasNode* var = CasPopFirstArg(node);
    CasFreeTree(node);
    CasNode* r = CasSolveInequality(rel, var);
    CasFreeTree(var);
    return r;
  }
  CasNode* rel = CasPopFirstArg(node);
  CasNode* var = CasPopFirstArg(node);
  CasFreeTree(node);
  CasNode* d = CasEvaluate(DifferenceForm(rel));
  CasNode* r = nullptr;
  // ≠ is solved as the equation and the solutions are negated: roots −2 and 2 of x² − 4 become
  // x≠−2 and x≠2. An equation without roots excludes nothing, hence the identity.
  if (op == kOpNotEqual) {
    r = CasSolve(d, var);
    if (r->opcode == kOpList && r->count == 0) {
      CasFreeTree(r);
      r = IdentityList(var);
    } else {
      r = CasEvaluate(r);
      CasNegateEquations(&r);
      r = ConjoinNotEqualList(r);
    }
    CasFreeTree(var);
    return r;
  }
  CasNode* lead = CasLeadingCoefficientAnyExponent(d, var);
  CasNode* sign = CasApplyOperator(CasNewUnary(kOpSignum, lead));
  // The second test covers a sign that stays symbolic: for a leading coefficient like −a it may be
  // a product whose first factor is negative.
  const int negative = CasSign(sign) == 2 ||
                       (sign->opcode == kOpProduct && sign->count && CasSign(CasFirstArg(sign)) == 2);
  CasFreeTree(sign);
  // Multiplying by −1 leaves the zeros unchanged and makes the leading coefficient positive: 4 −
  // x² is solved as x² − 4.
  if (negative) d = CasExpandProduct(CasIntMinusOne(), d);
  // An expression holding an infinity has no finite zeros to look for, except in a piecewise,
  // where the infinity may belong to one branch or its bounds.
  if (CasTreeHasOpcode(d, kOpInfinity) && !CasTreeHasOpcode(d, kOpPiecewise)) {
    CasFreeTree(d);
    CasFreeTree(var);
    return CasNewResultWord(kCasResultNoSolution);
  }
  r = CasEvaluate(CasSolve(d, var));
  CasFreeTree(var);
  return r;
}

CasNode* CasSolveCommand(CasNode* node, int* mode) {
  CasNode* conditions = nullptr;
  CasNode* condList = NewList();
  // Nested conditions are peeled from the outside in, so (eq with a) with b collects b, then a.
  // One condition stays bare; several are passed on as a list.
  while (node->count && CasGetArg(node, 0)->opcode == kOpWith) {
    CasNode* with = CasGetArg(node, 0);
    CasAppendArg(condList, Copy(CasGetArg(with, 1)));
    CasSetArg(node, 0, Copy(CasGetArg(with, 0)));
    CasFreeTree(with);
  }
  if (condList->count == 1) {
    conditions = CasPopFirstArg(condList);
    CasFreeTree(condList);
  } else if (condList->count > 1) {
    conditions = condList;
  } else {
    CasFreeTree(condList);
  }
  auto fail = [&](uint16_t code) {
    CasFreeTree(conditions);
    return CasFailWith(node, code);
  };
  if (node->count == 0) return fail(kCasErrInvalidSyntax);
  CasNode* eq = CasGetArg(node, 0);
  // A one-column matrix of two or three rows is read as a system, one equation per row. Other
  // matrices stay as they are and are rejected further down.
  if (eq->opcode == kOpMatrix && (eq->count == 2 || eq->count == 3) && CasFirstArg(eq)->count == 1) {
    CasNode* list = NewList();
    for (CasNode* row : CasArgVector(eq)) CasAppendArg(list, Copy(CasFirstArg(row)));
    CasSetArg(node, 0, list);
    CasFreeTree(eq);
    eq = list;
  }
  if (node->count > 1 && CasGetArg(node, 1)->opcode == kOpList) {
    if (eq->opcode != kOpList) return fail(kCasErrWrongArgumentType);
    if (!DimensionOk(CasGetArg(node, 1)->count, eq->count)) return fail(kCasErrInvalidDimension);
  }
  // These expressions go to the numeric form: the added start value 0 makes three arguments, and
  // the next step completes them to five with an infinite range.
  if (node->count == 2 && (CasTreeHasOpcode(eq, kOpFinCalc) || CasTreeHasOpcode(eq, kOpPiecewise)))
    CasAppendArg(node, CasIntZero());
  if (node->count == 3) {
    CasAppendArg(node, CasMinusInfinity());
    CasAppendArg(node, CasPlusInfinity());
  }
  // A start and a lower limit without an upper one make four arguments, which is an error.
  if (node->count != 2 && node->count != 5) return fail(kCasErrInvalidSyntax);
  // An equation that has already evaluated to true or false leaves nothing to solve, so the first
  // argument is returned as the answer.
  if (ContainsTruthValue(node)) {
    CasFreeTree(conditions);
    CasNode* e = CasPopFirstArg(node);
    CasFreeTree(node);
    return e;
  }
  if (CasTreeHasOpcode(node, kOpString)) return fail(kCasErrWrongArgumentType);
  for (const CasNode* arg : CasArgVector(node))
    if (arg->opcode == kOpResultWord) {
      CasFreeTree(conditions);
      CasPropagateError(&node);
      return node;
    }
  eq = CasGetArg(node, 0);
  const bool system = eq->opcode == kOpList;
  if (system) {
    const CasNode* vars = CasGetArg(node, 1);
    // A variable argument that is not a list counts as 0 unknowns, which DimensionOk accepts for
    // up to three equations.
    const uint32_t nv = vars->opcode == kOpList ? vars->count : 0;
    if (eq->count == 0 || !DimensionOk(nv, eq->count) || node->count == 5 || CasIsNestedAggregate(eq) ||
        CasIsNestedAggregate(vars))
      return fail(kCasErrInvalidSyntax);
  }
  if (eq->opcode == kOpMatrix) return fail(kCasErrInvalidSyntax);
  // *mode serves two purposes: on entry it permits the numeric fall-back, and after this reset it
  // is the cannot-solve flag that the solving functions raise to 1. The incoming value must
  // therefore be saved first.
  const uint32_t callMode = *mode;
  *mode = 0;
  // A bare expression is solved as expression = 0, so it counts as an equation.
  const uint8_t kind = IsRelationOp(eq->opcode) ? eq->opcode : kOpEqual;
  if (node->count == 5) return NumericForm(node, conditions, mode, kind);
  return SymbolicForm(node, conditions, mode, kind, callMode, system);
}

CasNode* CasEvalSolve(CasNode* node) {
  CasNode* eq = node->count ? CasGetArg(node, 0) : nullptr;
  // A system holding an ordering relation, a ≠ or a nested list is not solved; its equations come
  // back unchanged. A list with a single entry skips this test.
  if (eq && eq->opcode == kOpList && eq->count > 1) {
    for (const CasNode* item : CasArgVector(eq)) {
      if (item->opcode == kOpList || (item->opcode >= kOpLess && item->opcode <= kOpGreaterEqual) ||
          item->opcode == kOpNotEqual) {
        CasNode* e = CasPopFirstArg(node);
        CasFreeTree(node);
        return e;
      }
    }
  }
  // Recorded now because CasSolveCommand consumes node. A kOpReal number anywhere in the input
  // makes the final result approximate.
  const int holdsReal = CasTreeHasOpcode(node, kOpReal);
  int mode = 1;
  CasSetSolveCommandFlag(1);
  CasNode* r = CasSolveCommand(node, &mode);
  CasSetSolveCommandFlag(0);
  if (holdsReal) r = CasApproximateTree(r);
  return r;
}
