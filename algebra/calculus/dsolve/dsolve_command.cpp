// The dSolve command: argument forms, the order of the equation, isolation
// of the highest derivative, the method chain of each order, constant
// tidying, conditions and the assembly of the result.

#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/solve/finish_solutions.h"
#include "algebra/polynomial/solve/solve.h"

using dsolve::Arg;
using dsolve::Has;
using dsolve::Is;

namespace {

// What one call owns while it runs; freed on every exit.
struct Work {
  CasNode* x = nullptr;
  CasNode* y = nullptr;
  CasNode* slots[6] = {};
  Work() = default;
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;
  ~Work() {
    CasFreeTree(x);
    CasFreeTree(y);
    for (CasNode*& s : slots) CasFreeTree(s);
  }
};

bool IsExplicit(const CasNode* e, const CasNode* y) {
  return Is(e, kOpEqual) && e->count == 2 && CasTreesEqual(Arg(e, 0), y) && !Has(Arg(e, 1), y);
}

// The solutions of e for y when they are explicit (a non-empty list whose
// first element has y on its left), else null.
CasNode* ExplicitSolutions(const CasNode* e, const CasNode* y) {
  CasNode* t = dsolve::Solved(CasEquationToDifference(CasCopyTree(e)), y);
  if (Is(t, kOpList) && t->count > 0 && Is(Arg(t, 0), kOpEqual) && CasTreesEqual(Arg(Arg(t, 0), 0), y)) return t;
  CasFreeTree(t);
  return nullptr;
}

CasNode* HighestDerivative(int order, const CasNode* y) {
  return order == 3 ? CasMakeThirdDerivative(y) : order == 2 ? CasMakeSecondDerivative(y) : CasMakeFirstDerivative(y);
}

// A solved first-order branch appended to L: unchanged with conditions,
// with an integral, or explicit already; otherwise made explicit where the
// solver can.
void AppendFirstOrder(CasNode* L, CasNode* r, const Work& w, CasDSolveModeScope* mode) {
  if (Is(r, kOpList)) {
    for (CasNode* e : dsolve::TakeArgs(r)) AppendFirstOrder(L, e, w, mode);
    return;
  }
  if (w.slots[0] != nullptr || CasTreeHasOpcode(r, kOpIntegral) || IsExplicit(r, w.y)) {
    CasAppendArg(L, r);
    return;
  }
  mode->UserSetting();
  CasNode* t = ExplicitSolutions(r, w.y);
  if (t == nullptr) {
    CasAppendArg(L, r);
    return;
  }
  CasFreeTree(r);
  for (CasNode* s : dsolve::TakeArgs(t)) CasAppendArg(L, s);
}

void MoveElements(CasNode* L, CasNode* r) {
  if (!Is(r, kOpList)) r = CasNewUnary(kOpList, r);
  for (CasNode* e : dsolve::TakeArgs(r)) CasAppendArg(L, e);
}

// After the conditions of a first-order equation: implicit solutions
// replaced by those of their explicit branches that the first pair of
// conditions allows.
CasNode* KeepAllowedBranches(CasNode* L2, const Work& w, CasDSolveModeScope* mode) {
  CasNode* kept = dsolve::EmptyList();
  for (CasNode* e : dsolve::TakeArgs(L2)) {
    if (Is(e, kOpResultWord)) {
      CasFreeTree(e);
      continue;
    }
    if (IsExplicit(e, w.y)) {
      CasAppendArg(kept, e);
      continue;
    }
    mode->UserSetting();
    CasNode* t = ExplicitSolutions(e, w.y);
    if (t == nullptr) {
      CasAppendArg(kept, e);
      continue;
    }
    CasFreeTree(e);
    for (CasNode* s : dsolve::TakeArgs(t))
      if (CasNode* held = CasDSolveConditionHolds(s, w.slots[0], w.slots[1])) CasAppendArg(kept, held);
  }
  return kept;
}

bool IsNonRealSolution(const CasNode* e) {
  if (Is(e, kOpEqual) && e->count == 2) return CasIsNonReal(Arg(e, 0)) || CasIsNonReal(Arg(e, 1));
  return CasIsNonReal(e) != 0;
}

// A list whose every element is a result word gives way to the first one.
CasNode* FirstWordIfOnlyWords(CasNode* list) {
  if (!Is(list, kOpList) || list->count == 0) return list;
  for (uint32_t i = 0; i < list->count; ++i)
    if (!Is(Arg(list, i), kOpResultWord)) return list;
  CasNode* word = CasPopFirstArg(list);
  CasFreeTree(list);
  return word;
}

// One equation in its normalised node (equation, x, y, condition pairs):
// the conditions read, the order found and the highest derivative isolated,
// each branch solved by the methods of its order, the constants tidied, the
// conditions applied, and non-real solutions dropped where the solve forced
// complex numbers.
CasNode* SolveSingle(CasNode* node) {
  if (CasTreesEqual(Arg(node, 1), Arg(node, 2))) return CasFailWith(node, kCasErrWrongArgumentType);
  dsolve::CounterScope counter;
  CasDSolveModeScope mode;
  Work w;
  w.y = CasCopyTree(Arg(node, 2));
  w.x = CasCopyTree(Arg(node, 1));
  CasNode* equation = CasCopyTree(Arg(node, 0));
  const uint32_t n = node->count;
  for (uint32_t i = 3; i < n && i < 9; ++i) {
    uint32_t slot = i - 3;
    if (slot % 2 == 1 || i + 1 < n) w.slots[slot] = CasCopyTree(Arg(node, i));
  }
  // An unpaired last argument is not read.
  if (w.slots[0] != nullptr && w.slots[1] == nullptr) {
    CasFreeTree(w.slots[0]);
    w.slots[0] = nullptr;
  }
  for (int p = 1; p < 3; ++p) {
    if (w.slots[2 * p + 1] == nullptr) {
      CasFreeTree(w.slots[2 * p]);
      w.slots[2 * p] = nullptr;
    }
  }
  if (w.slots[0] != nullptr) CasDSolveCheckConditions(w.slots, w.x, w.y);
  CasFreeTree(node);

  CasNode* d = CasEquationToDifference(equation);
  int order = CasTreeHasOpcode(d, kOpPrime3) ? 3 : CasTreeHasOpcode(d, kOpPrime2) ? 2 : CasTreeHasOpcode(d, kOpPrime1) ? 1 : 0;
  if (order == 0) return CasFreeAndResultWord(d, kCasErrWrongArgumentType);
  if ((order == 2 && w.slots[4] != nullptr) || (order == 1 && w.slots[2] != nullptr))
    return CasFreeAndResultWord(d, kCasErrArgumentCount);
  if (order == 1 && w.slots[0] != nullptr &&
      (CasTreeHasOpcode(w.slots[0], kOpPrime1) || CasTreeHasOpcode(w.slots[1], kOpPrime1)))
    return CasFreeAndResultWord(d, kCasErrDomain);
  {
    CasNode* probe = CasCopyTree(d);
    for (int k = order; k >= 1; --k) {
      CasNode* D = HighestDerivative(k, w.y);
      CasNode* zero = CasIntZero();
      CasReplaceSubtree(&probe, D, zero);
      CasFreeTree(zero);
      CasFreeTree(D);
    }
    bool foreign = dsolve::HasPrime(probe);
    CasFreeTree(probe);
    if (foreign) return CasFreeAndResultWord(d, kCasErrWrongArgumentType);
  }
  CasNode* D = HighestDerivative(order, w.y);
  CasNode* S = dsolve::Solved(d, D);
  CasFreeTree(D);
  if (Is(S, kOpResultWord)) return S;
  if (!Is(S, kOpList) || S->count == 0) {
    CasFreeTree(S);
    return CasNewResultWord(order == 1 ? kCasResultNoSolution : kCasErrDependentValue);
  }

  CasNode* L = dsolve::EmptyList();
  uint8_t found = 0;
  for (CasNode* s : dsolve::TakeArgs(S)) {
    CasNode* sd = CasEquationToDifference(s);
    CasNode* r = nullptr;
    if (order == 1) {
      r = CasDSolveFirstOrder(sd, w.x, w.y, &found);
      if (found == 0) r = CasDSolveIntegralSubstitution(r, w.x, w.y, &found);
      if (found == 0) r = CasDSolveExact(r, w.x, w.y, &found);
      if (found == 0) CasAppendArg(L, CasDSolveUnsolvedForms(r, w.y, 0));
      else AppendFirstOrder(L, r, w, &mode);
    } else if (order == 2) {
      r = CasDSolveSecondOrder(sd, w.x, w.y, &found);
      if (found == 0) r = CasDSolveRemoveFirstDerivative(r, w.x, w.y, &found);
      if (found == 0) r = CasDSolveUnsolvedForms(r, w.y, 1);
      MoveElements(L, r);
    } else {
      MoveElements(L, CasDSolveThirdOrder(sd, w.x, w.y, &found));
    }
  }
  int orderFlag = 0;
  if (found != 0) {
    L = CasDSolveTidyConstants(L, order);
    orderFlag = order;
  }

  if (w.slots[0] != nullptr && orderFlag != 0) {
    CasNode* L2 = dsolve::EmptyList();
    for (CasNode* e : dsolve::TakeArgs(L)) CasAppendArg(L2, CasDSolveApplyConditions(e, w.slots, w.x, w.y));
    if (orderFlag > 0) CasAdvanceConstantCounter(static_cast<uint16_t>(orderFlag));
    L2 = CasExpandSumTerms(L2);
    if (orderFlag == 1) {
      L2 = KeepAllowedBranches(L2, w, &mode);
      if (L2->count == 0) return CasFreeAndResultWord(L2, kCasResultNoSolution);
    }
    return FirstWordIfOnlyWords(CasFinishSolutions(L2));
  }
  if (orderFlag > 0) CasAdvanceConstantCounter(static_cast<uint16_t>(orderFlag));
  if (orderFlag != 0) L = CasExpandSumTerms(L);
  bool forced = CasDSolveForcedComplex() != 0;
  mode.UserSetting();
  if (forced && orderFlag != 0 && Is(L, kOpList)) {
    CasNode* real = dsolve::EmptyList();
    for (CasNode* e : dsolve::TakeArgs(L)) {
      if (IsNonRealSolution(e)) CasFreeTree(e);
      else CasAppendArg(real, e);
    }
    if (real->count == 0) return CasFreeAndResultWord(real, kCasErrNonRealInCalc);
    L = real;
  }
  return L;
}

}  // namespace

CasNode* CasDSolve(CasNode* node) {
  if (node->count < 3) return CasFailWith(node, kCasErrArgumentCount);
  CasNode* first = CasGetArg(node, 0);
  if (Is(first, kOpList)) {
    CasNode* third = CasGetArg(node, 2);
    if (first->count == 1) {
      if (!Is(third, kOpList)) return CasFailWith(node, kCasErrWrongArgumentType);
      if (third->count != 1) return CasFailWith(node, kCasErrArgumentCount);
      CasNode* e = CasPopFirstArg(first);
      if (!Is(e, kOpEqual)) e = dsolve::Equation(e, CasIntZero());
      CasNode* v = CasPopFirstArg(third);
      CasSetArg(node, 0, e);
      CasSetArg(node, 2, v);
      CasFreeTree(first);
      CasFreeTree(third);
    } else if (first->count == 2) {
      if (!Is(third, kOpList)) return CasFailWith(node, kCasErrWrongArgumentType);
      if (third->count != 2) return CasFailWith(node, kCasErrArgumentCount);
      if (!Is(Arg(first, 0), kOpEqual) || !Is(Arg(first, 1), kOpEqual))
        return CasFailWith(node, kCasErrWrongArgumentType);
      CasDSolveModeScope mode;
      return CasDSolveSystem(node);
    } else {
      return CasFailWith(node, kCasErrArgumentCount);
    }
  } else if (!Is(first, kOpEqual)) {
    return CasFailWith(node, kCasErrWrongArgumentType);
  }
  node = CasDSolveNormalizeArgs(node);
  if (Is(node, kOpResultWord)) return node;
  return SolveSingle(node);
}
