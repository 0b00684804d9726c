/*
 * Turns an opcode and a raw argument list into a checked command node. ExprBuildCommand relabels
 * the list node in place, tests its count against a bit mask and hands it to Complete, which
 * appends defaults, checks argument types and binds variables. A failure comes back as a result
 * word instead of the node, so callers must use the returned pointer. Scoped binding wraps the
 * command and its first argument with variable lists, and happens in parse mode 0 alone; global
 * binding acts on a variable that is still unbound and leaves the tree's shape as it is.
 */
#include "algebra/core/input/default_arguments.h"

#include <initializer_list>

#include "algebra/core/angles/angle_marks.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/input/parse_tree_builder.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/integers/bigint.h"

namespace {

constexpr uint32_t kAny = 0xFFFFFFFFu;  // every count

// Counts as a bit set (bit n: n arguments allowed; bit 31 also stands for
// every count above 30).
constexpr uint32_t Counts(std::initializer_list<int> counts) {
  uint32_t mask = 0;
  for (int c : counts) mask |= 1u << c;
  return mask;
}
// The shift leaves bit 31 set, so AtLeast(2), 0xFFFFFFFC, also admits counts of 32 and more.
constexpr uint32_t AtLeast(int n) { return kAny << n; }

// The clamp also keeps the shift below the width of the mask; a shift by 32 would be undefined.
bool CountAllowed(uint32_t mask, uint32_t count) { return (mask >> (count > 31 ? 31 : count)) & 1u; }

// The allowed counts of op; 0 for the default rule.
uint32_t AllowedCounts(uint8_t op) {
  switch (op) {
    case kOpLog: case kOpMax: case kOpMean: case kOpMedian: case kOpMin: case kOpListSum: case kOpListProd: case kOpRotate: case kOpShift: case kOpPolyEval:
    case kOpStdDev: case kOpVariance: case kOpQ1: case kOpQ3: case kOpMode: case kOpPolar: case kOpToCyl: case kOpToPol: case kOpToRect: case kOpToSph:
    case kOpGetFinVal:
      return Counts({1, 2});
    case kOpDiff: return Counts({1, 2, 3, 4});
    case kOpIntegral: return Counts({1, 2, 3, 4, 5});
    case kOpLim: case kOpTaylor: return Counts({3, 4});
    case kOpArcLen: case kOpProductSign: return Counts({4});
    case kOpSumSign: return Counts({4, 5});
    case kOpSequence: case kOpSumSeq: return Counts({1, 2, 3});
    case kOpAndConnect: case kOpGcd: case kOpLcm: return Counts({2});
    case kOpEliminate: case kOpTanLine: case kOpNormal: return Counts({3});
    case kOpEquationScope: return AtLeast(2);
    case kOpCollect: case kOpExpand: return Counts({1, 2});
    // The mask is 2 + 4 + 8 + 32 = 46, so a call with four arguments is refused.
    case kOpSolve: return Counts({1, 2, 3, 5});
    case kOpWith: return AtLeast(2);
    case kOpDSolve: return Counts({3, 4, 5, 6, 7, 9});
    case kOpNCr: case kOpNPr: case kOpAugment: case kOpMatToList: case kOpCrossP: case kOpDotP: case kOpAngle: case kOpFactorOut: case kOpFRound: case kOpSRound:
    case kOpPlotTest: case kOpPxlTest: case kOpMove: case kOpIFunc:
      return Counts({2});
    case kOpSeq: return Counts({4, 5});
    case kOpInvert: return Counts({1, 3});
    case kOpMod: return Counts({2});
    case kOpFill: case kOpPercentile: return Counts({2, 3});
    case kOpListToMat: case kOpApply: return AtLeast(1);
    // Count 0 gives mask 1, not 0, which keeps this command apart from those under the default
    // rule.
    case kOpEmptyListCommand: return Counts({0});
    case kOpSwap: case kOpMRow: case kOpRowAdd: case kOpRangeAppoint: case kOpInsert: return Counts({3});
    case kOpMRowAdd: return Counts({4});
    case kOpSubMat: return Counts({1, 2, 3, 4, 5});
    case kOpLU: case kOpQR: return Counts({3});
    case kOpSubList: return Counts({1, 2, 3});
    case kOpElement: return Counts({2, 3});
    case kOpConicsForm: return Counts({2});
    case kOpSelect: return Counts({1});
    case kOpDms: return Counts({1, 2, 3});
    case kOpRSolve: return Counts({2, 3});
    case kOpFMin: case kOpFMax: return Counts({1, 2, 4, 5});
    // finCalc is counted after its arguments were repacked: group, code and a list make three, and
    // a cash-flow call may add a fourth.
    case kOpPiecewise: case kOpFinCalc: return Counts({3, 4});
    case kOpRand: return Counts({0, 2});
    case kOpCursor: return kAny;
    case kOpCompleteSqr: return Counts({1, 2});
    case kOpLaplace: return Counts({3, 4});
    case kOpRandList: return Counts({1, 3});
    case kOpInvLaplace: return Counts({3});
    case kOpFFT: case kOpIFFT: case kOpDelta: return Counts({1, 2});
    case kOpFourier: case kOpInvFourier: return Counts({3, 4});
    case kOpStore: return Counts({2});
    case kOpImpDiff: return Counts({1, 2, 3});
    case kOpUserFunction: return Counts({2});
    default: return 0;
  }
}

// A missing argument comes back as null, which the predicates below accept and answer with false.
CasNode* Arg(CasNode* n, uint32_t i) { return i < n->count ? CasGetArg(n, i) : nullptr; }
bool IsVariable(const CasNode* n) { return n != nullptr && n->opcode == kOpVariable; }
bool IsListOrMatrix(const CasNode* n) { return n != nullptr && (n->opcode == kOpList || n->opcode == kOpMatrix); }
bool IsEquation(const CasNode* n) { return n != nullptr && n->opcode == kOpEqual; }

bool AllArgs(const CasNode* n, bool (*pred)(const CasNode*)) {
  // An empty node passes, so a caller that needs at least one element must test the count itself.
  if (n->count == 0) return true;
  if (!pred(CasFirstArg(n))) return false;
  for (const CasArgCell* c = n->count > 1 ? CasRestCells(n) : nullptr; c != nullptr; c = CasCellNext(c))
    if (!pred(CasCellItem(c))) return false;
  return true;
}

// Arguments first..last (those present) are not lists or matrices.
bool NoListsFrom(CasNode* n, uint32_t first, uint32_t last) {
  for (uint32_t i = first; i <= last && i < n->count; ++i)
    if (IsListOrMatrix(Arg(n, i))) return false;
  return true;
}

// Scoped binding of a copy of the variable(s), parse mode 0 only.
CasNode* Scoped(CasNode* node, const CasNode* vars) {
  if (CasGetParseMode() != 0 || vars == nullptr) return node;
  // The variable still belongs to node, so the binding gets a copy that it can own.
  return ExprBindWithVariables(node, CasCopyTree(vars));
}

// Global binding of a variable not yet bound; an error answer replaces node.
bool BindGlobal(CasNode** node, const CasNode* var) {
  // A non-variable or an already bound variable counts as success. On failure the whole node is
  // freed, and var often lies inside it, so pointers taken into the node earlier must not be used
  // after a false answer.
  if (!IsVariable(var) || !CasIsVariableUnbound(var)) return true;
  if (CasNode* word = CasBindVariable(var)) {
    CasFreeTree(*node);
    *node = word;
    return false;
  }
  return true;
}

CasNode* AppendY(CasNode* n) { return CasAppendArg(n, CasNewVariableY()); }

// The first argument with the scope of bound variables taken off: for
// 117(C, V) the command C, for 116(A, V) the expression A.
const CasNode* Unscoped(const CasNode* n) {
  if (n != nullptr && (n->opcode == kOpReleaseScope || n->opcode == kOpBindScope) && n->count > 0)
    return CasFirstArg(n);
  return n;
}

// diff(scoped indefinite integral in v, v, 1) -> a copy of the integrand, or null.
CasNode* DiffOfIntegral(CasNode* diff) {
  // Recognises 117(integral(116(A, v), v), v) under a first derivative in the same v and answers a
  // copy of A. A second derivative fails the order test.
  if (diff->count != 3) return nullptr;
  const CasNode* scope = Arg(diff, 0);
  const CasNode* order = Arg(diff, 2);
  if (scope->opcode != kOpReleaseScope || order->opcode != kOpInteger ||
      BigIntCompareInt16(CasIntegerValue(order), 1) != 0)
    return nullptr;
  const CasNode* integral = CasFirstArg(scope);
  // Exactly two arguments means no bounds; an integral with limits is left to be differentiated
  // normally.
  if (integral == nullptr || integral->opcode != kOpIntegral || integral->count != 2 ||
      !CasTreesEqual(CasGetArg(const_cast<CasNode*>(integral), 1), Arg(diff, 1)))
    return nullptr;
  return CasCopyTree(Unscoped(CasFirstArg(integral)));
}

// mod: the base of every power reached through sums and products is held.
void HoldPowerBases(CasNode* n) {
  CasDepthGuard guard;
  if (n->opcode == kOpPower && n->count == 2) {
    // Works through sums and products: 2^10 + 3 becomes held(2)^10 + 3. The walk stops at a power,
    // so powers inside its base or exponent stay untouched.
    CasSetFirstArg(n, CasNewUnary(kOpHeld, CasFirstArg(n)));
    return;
  }
  if (n->opcode != kOpSum && n->opcode != kOpProduct) return;
  for (uint32_t i = 0; i < n->count; ++i) HoldPowerBases(CasGetArg(n, i));
}

// Marks final the transform nodes of opcode `transform` found through sums,
// products, scopes and literal subtractions whose two variables are those of
// the inverse (either order) and, when param is given, whose fourth argument
// equals it.
void MarkTransforms(CasNode* n, uint8_t transform, const CasNode* v1, const CasNode* v2, const CasNode* param) {
  CasDepthGuard guard;
  if (n->opcode == transform && n->count >= 3) {
    // The inner transform is left for the inverse when its variables are
    // variables and its transform variable is the inverse's first variable.
    const CasNode* a = CasGetArg(n, 1);
    const CasNode* b = CasGetArg(n, 2);
    // For invLaplace(laplace(f, t, s), s, t), b is s and v1 is s, so the inner node is marked.
    // With another third argument it stays unmarked.
    bool match = IsVariable(a) && IsVariable(b) && CasTreesEqual(b, v1);
    if (match && param != nullptr) match = n->count >= 4 && CasTreesEqual(CasGetArg(n, 3), param);
    if (match) n->flags |= kCasFinal;
    // The walk does not enter a transform's own arguments, whether it matched or not.
    return;
  }
  if (n->opcode == kOpSum || n->opcode == kOpProduct || n->opcode == kOpBindScope ||
      n->opcode == kOpReleaseScope || n->opcode == kOpSubtraction)
    for (uint32_t i = 0; i < n->count; ++i) MarkTransforms(CasGetArg(n, i), transform, v1, v2, param);
}

CasNode* Fail(CasNode* node, uint16_t code) { return CasFailWith(node, code); }

CasNode* BuildDsolve(CasNode* n) {
  // The count has been checked, so arguments 0 to 2 exist: the equation or list of equations, the
  // independent variable, and the dependent variable or variables.
  if (!IsVariable(Arg(n, 1))) return Fail(n, kCasErrWrongArgumentType);
  CasNode* first = Arg(n, 0);
  CasNode* dependent = Arg(n, 2);
  if (first->opcode == kOpList) {
    // A one-element list may hold an expression e, which dSolve reads as e = 0.
    if (first->count < 1 || first->count > 2 || (first->count == 2 && !AllArgs(first, IsEquation)))
      return Fail(n, kCasErrWrongArgumentType);
    // Each equation needs its own dependent variable: {e1, e2} goes with {y, z}, and {e1} with
    // {y}.
    if (dependent->opcode != kOpList || dependent->count != first->count || !AllArgs(dependent, IsVariable))
      return Fail(n, kCasErrWrongArgumentType);
    bool conditionsAreEquations = true;
    for (uint32_t i = 3; i < n->count; ++i) conditionsAreEquations = conditionsAreEquations && IsEquation(Arg(n, i));
    // Conditions are reordered just for a two-equation system whose conditions are all equations;
    // otherwise they stay as written.
    if (first->count == 2 && n->count > 3 && conditionsAreEquations) {
      n = ExprOrderSystemConditions(n);
      if (n->opcode == kOpResultWord) return n;
    }
  } else if (!IsVariable(dependent)) {
    return Fail(n, kCasErrWrongArgumentType);
  }
  if (!BindGlobal(&n, Arg(n, 1))) return n;
  // Read again from n, because reordering the conditions may have handed back another node.
  dependent = Arg(n, 2);
  if (dependent->opcode == kOpList) {
    for (uint32_t i = 0; i < dependent->count; ++i)
      if (!BindGlobal(&n, CasGetArg(Arg(n, 2), i))) return n;
    return n;
  }
  // The answer can be ignored here, since on failure n already holds the result word.
  BindGlobal(&n, dependent);
  return n;
}

bool IsEquationPair(const CasNode* n) { return n->opcode == kOpList && n->count == 2 && AllArgs(n, IsEquation); }

// The rules of each command after its count has been checked.
CasNode* Complete(uint8_t op, CasNode* n) {
  // The count as typed. Appended defaults change n->count, so tests that must see the defaults
  // read n->count instead.
  const uint32_t count = n->count;
  switch (op) {
    case kOpArg: case kOpRe: case kOpIm:
      // The effect is a global flag; the node itself is unchanged.
      CasSetPolarResultFlag(2);
      return n;
    case kOpDiff: {
      // diff(f) becomes diff(f, x, 1). The order is filled in before the type check and before the
      // test for a cancelling integral, which needs three arguments.
      if (count == 1) ExprAppendX(n);
      if (n->count == 2) CasAppendArg(n, CasIntOne());
      if (!IsVariable(Arg(n, 1)) || !NoListsFrom(n, 2, 3)) return Fail(n, kCasErrWrongArgumentType);
      // This must come before Scoped, which would wrap the first argument in a binding and hide
      // the integral's own scope node. The integrand is a copy, so n can be freed whole.
      if (CasNode* integrand = DiffOfIntegral(n)) {
        CasFreeTree(n);
        return integrand;
      }
      return Scoped(n, Arg(n, 1));
    }
    case kOpIntegral:
      if (count == 1) ExprAppendX(n);
      // With bounds, arguments 2 and 3 must not be lists or matrices. A fifth argument is not
      // tested.
      if (!IsVariable(Arg(n, 1)) || !NoListsFrom(n, 2, 3)) return Fail(n, kCasErrWrongArgumentType);
      return Scoped(n, Arg(n, 1));
    case kOpLim: case kOpTaylor: case kOpArcLen: case kOpSumSign: case kOpProductSign:
      // Three arguments get 0 as the fourth, so e, x, 3 becomes e, x, 3, 0.
      if (op == kOpTaylor && count == 3) CasAppendArg(n, CasIntZero());
      if (!IsVariable(Arg(n, 1)) || !NoListsFrom(n, 2, 3)) return Fail(n, kCasErrWrongArgumentType);
      return Scoped(n, Arg(n, 1));
    case kOpSequence: case kOpSumSeq:
      if (count == 1) ExprAppendX(n);
      if (n->count == 3) {
        if (!IsVariable(Arg(n, 2))) return Fail(n, kCasErrWrongArgumentType);
        return Scoped(n, Arg(n, 2));
      }
      // The variable is argument 1 or, failing that, an appended x: (a, n) binds n, while (a, 5)
      // becomes (a, 5, x) and binds x at index 2.
      if (!IsVariable(Arg(n, 1))) ExprAppendX(n);
      return Scoped(n, n->count == 3 ? Arg(n, 2) : Arg(n, 1));
    case kOpEliminate: case kOpTanLine: case kOpNormal:
      // The third argument of eliminate may be a list; for the other two commands it may not.
      if (!IsVariable(Arg(n, 1)) || (op != kOpEliminate && !NoListsFrom(n, 2, 2))) return Fail(n, kCasErrWrongArgumentType);
      return Scoped(n, Arg(n, 1));
    case kOpEquationScope: {
      CasNode* vars = CasNewNode(kOpList, 0);
      // Collects the variables that arguments 1 and up contribute into one list. The list belongs
      // to this case until ExprBindWithVariables takes it over or it is freed.
      for (uint32_t i = 1; i < count; ++i) vars = CasConcatArgs(vars, ExprWithBoundVariables(Arg(n, i)));
      if (CasGetParseMode() != 0) {
        CasFreeTree(vars);
        return n;
      }
      return ExprBindWithVariables(n, vars);
    }
    case kOpCollect:
      if (count == 1) ExprAppendX(n);
      if (!NoListsFrom(n, 1, 1)) return Fail(n, kCasErrWrongArgumentType);
      return n;
    case kOpExpand:
      if (count == 2) {
        if (!IsVariable(Arg(n, 1))) return Fail(n, kCasErrWrongArgumentType);
        return Scoped(n, Arg(n, 1));
      }
      return n;
    case kOpFactor: {
      CasNode* inner = Arg(n, 0);
      // factor(expand(a)) becomes factor(a) by relabelling the inner node. Just the outer shell is
      // freed, because its argument lives on as the result.
      if (inner->opcode == kOpExpand) {
        inner->opcode = kOpFactor;
        CasFreeNodeShell(n);
        return CasUpdateConstantFlag(inner);
      }
      return n;
    }
    case kOpSolve: {
      if (count == 1) ExprAppendX(n);
      CasNode* second = Arg(n, 1);
      if (n->count == 2) {
        // A list of variables is accepted when it is the last of two arguments. The count test is
        // needed because AllArgs would pass an empty list.
        const bool list = second->opcode == kOpList && second->count > 0 && AllArgs(second, IsVariable);
        if (!IsVariable(second) && !list) return Fail(n, kCasErrWrongArgumentType);
      } else if (!IsVariable(second)) {
        return Fail(n, kCasErrWrongArgumentType);
      }
      if (second->opcode == kOpList) {
        // Binding stops at the first failure, where n has become the result word and second is
        // already freed.
        for (uint32_t i = 0; i < second->count; ++i)
          if (!BindGlobal(&n, CasGetArg(Arg(n, 1), i))) return n;
        return n;
      }
      BindGlobal(&n, second);
      return n;
    }
    case kOpWith: {
      // Taking out the first argument leaves the conditions in n. With one condition the empty
      // shell is freed; with several, n itself becomes their list, so (e, c1, c2) reads as e with
      // {c1, c2}.
      CasNode* first = CasPopFirstArg(n);
      if (n->count == 1) {
        CasNode* cond = CasPopFirstArg(n);
        CasFreeNodeShell(n);
        return ExprWith(first, cond);
      }
      n->opcode = kOpList;
      return ExprWith(first, CasUpdateConstantFlag(n));
    }
    case kOpDSolve:
      return BuildDsolve(n);
    case kOpSeq:
      if (!IsVariable(Arg(n, 1))) return Fail(n, kCasErrWrongArgumentType);
      return Scoped(n, Arg(n, 1));
    case kOpInvert: {
      // invert(f) becomes invert(f, x, y). Counts 1 and 3 are the allowed ones, so both variables
      // exist after this step.
      if (count == 1) {
        ExprAppendX(n);
        AppendY(n);
      }
      if (!IsVariable(Arg(n, 1)) || !IsVariable(Arg(n, 2))) return Fail(n, kCasErrWrongArgumentType);
      if (CasGetParseMode() != 0) return n;
      CasNode* vars = CasNewBinary(kOpList, CasCopyTree(Arg(n, 1)), CasCopyTree(Arg(n, 2)));
      return ExprBindWithVariables(n, vars);
    }
    case kOpMod:
      // Bases are held for a first argument without variables, as in mod(2^10 + 3, 7); mod(x^2, 7)
      // keeps its power as it is.
      if (CasGetParseMode() == 0 && !CasTreeHasOpcode(Arg(n, 0), kOpVariable)) HoldPowerBases(Arg(n, 0));
      return n;
    case kOpLU: case kOpQR:
      if (!IsVariable(Arg(n, 1)) || !IsVariable(Arg(n, 2))) return Fail(n, kCasErrWrongArgumentType);
      // The second binding runs just when the first succeeded. After a failure n is a result word,
      // and its arguments are no longer those of the command.
      if (BindGlobal(&n, Arg(n, 1))) BindGlobal(&n, Arg(n, 2));
      return n;
    case kOpElement: {
      CasNode* first = Arg(n, 0);
      // A first argument that is a literal list or another expression is accepted and simply not
      // bound.
      if (IsVariable(first)) BindGlobal(&n, first);
      return n;
    }
    case kOpConicsForm: {
      // Two arguments are required, so x and y land at indices 2 and 3, where the bindings below
      // read them.
      ExprAppendX(n);
      AppendY(n);
      if (BindGlobal(&n, Arg(n, 2))) BindGlobal(&n, Arg(n, 3));
      return n;
    }
    case kOpRSolve: {
      bool ok;
      if (count == 2) {
        // Two arguments are either an equation with one condition or a pair of equations with a
        // pair of conditions; mixing the two forms is refused.
        ok = (IsEquation(Arg(n, 0)) && IsEquation(Arg(n, 1))) || (IsEquationPair(Arg(n, 0)) && IsEquationPair(Arg(n, 1)));
      } else {
        ok = IsEquation(Arg(n, 0)) && IsEquation(Arg(n, 1)) && IsEquation(Arg(n, 2));
      }
      if (!ok) return Fail(n, kCasErrWrongArgumentType);
      CasSetRecurrenceFlag(1);
      // BindGlobal does not take over var, so this temporary is freed whether or not the binding
      // worked.
      CasNode* var = CasNewVariable("n");
      BindGlobal(&n, var);
      CasFreeTree(var);
      return n;
    }
    case kOpFMin: case kOpFMax:
      if (count == 1) ExprAppendX(n);
      // Arguments 2 to 4, where present, must not be lists or matrices.
      if (!IsVariable(Arg(n, 1)) || !NoListsFrom(n, 2, 4)) return Fail(n, kCasErrWrongArgumentType);
      BindGlobal(&n, Arg(n, 1));
      return n;
    case kOpCompleteSqr:
      if (count == 1) ExprAppendX(n);
      // A second argument that is no variable passes here unbound.
      if (IsVariable(Arg(n, 1))) BindGlobal(&n, Arg(n, 1));
      return n;
    case kOpLaplace:
      return Scoped(n, Arg(n, 1));
    case kOpInvLaplace:
      // Marks matching inner transforms while argument 0 is still the plain first argument; Scoped
      // returns a wrapper with a different first argument.
      MarkTransforms(Arg(n, 0), kOpLaplace, Arg(n, 1), Arg(n, 2), nullptr);
      return Scoped(n, Arg(n, 1));
    case kOpFourier: case kOpInvFourier:
      // A missing fourth argument comes from setup flag 35, cut to 0 to 127. It must be in place
      // before the marking, which compares it with the inner transform's fourth argument.
      if (count == 3) CasAppendArg(n, CasIntSmall(static_cast<uint8_t>(CasShellGetSetupFlag(35) & 0x7F)));
      if (op == kOpInvFourier) MarkTransforms(Arg(n, 0), kOpFourier, Arg(n, 1), Arg(n, 2), Arg(n, 3));
      return Scoped(n, Arg(n, 1));
    case kOpStore: {
      CasNode* target = Arg(n, 1);
      // The target may be a variable or an element. Just the target is marked final, not the value
      // being stored.
      if (!IsVariable(target) && target->opcode != kOpElement) return Fail(n, kCasErrWrongArgumentType);
      target->flags |= kCasFinal;
      return n;
    }
    case kOpImpDiff:
      // impDiff(e) becomes (e, x, y), and (e, t) becomes (e, t, y).
      if (count == 1) ExprAppendX(n);
      if (n->count == 2) AppendY(n);
      if (!IsVariable(Arg(n, 1)) || !IsVariable(Arg(n, 2))) return Fail(n, kCasErrWrongArgumentType);
      if (BindGlobal(&n, Arg(n, 1))) BindGlobal(&n, Arg(n, 2));
      return n;
    case kOpUserFunction:
      // The function's name is marked final, while its argument list is left as it is.
      Arg(n, 0)->flags |= kCasFinal;
      return n;
    default:
      return n;
  }
}

}  // namespace

CasNode* ExprAppendX(CasNode* list) { return CasAppendArg(list, CasNewVariableX()); }

CasNode* ExprBindWithVariables(CasNode* cmd, CasNode* vars) {
  // Takes ownership of vars, so outside parse mode 0 the list has to be freed here.
  if (CasGetParseMode() != 0) {
    CasFreeTree(vars);
    return cmd;
  }
  vars->flags |= kCasFinal;
  CasNode* copy = CasCopyTree(vars);
  // A command f(a, b) comes out as 117(f(116(a, vars), b), copy). The inner and outer scopes own
  // separate lists, so freeing the tree frees each one once. Without arguments there is nothing to
  // wrap and vars is freed.
  if (cmd->count > 0) CasSetFirstArg(cmd, CasNewBinary(kOpBindScope, CasFirstArg(cmd), vars));
  else CasFreeTree(vars);
  return CasNewBinary(kOpReleaseScope, CasUpdateConstantFlag(cmd), copy);
}

CasNode* ExprOrderSystemConditions(CasNode* cmd) {
  CasNode* x = Arg(cmd, 1);
  switch (cmd->count) {
    case 6: {
      int which = -1;
      // With three conditions, looks for the one that gives x, trying the left sides before the
      // right sides. If x appears on neither side, the command is returned unchanged.
      for (uint32_t i = 3; i < 6 && which < 0; ++i)
        if (CasTreesEqual(CasFirstArg(Arg(cmd, i)), x)) which = static_cast<int>(i);
      for (uint32_t i = 3; i < 6 && which < 0; ++i)
        if (CasTreesEqual(CasGetArg(Arg(cmd, i), 1), x)) which = static_cast<int>(i);
      if (which == 3 || which == 4) {
        // The condition on x is repeated at the end so both functions can have one: y=1, x=0, z=2
        // becomes y=1, x=0, z=2, x=0.
        CasAppendArg(cmd, CasCopyTree(Arg(cmd, static_cast<uint32_t>(which))));
      } else if (which == 5) {
        // With x last, y=1, z=2, x=0 becomes y=1, x=0, x=0, z=2. The old condition c2 is appended
        // again, so CasSetArg must not free the node it replaces.
        CasNode* c2 = Arg(cmd, 4);
        CasSetArg(cmd, 4, CasCopyTree(Arg(cmd, 5)));
        CasAppendArg(cmd, c2);
      }
      return cmd;
    }
    case 5: {
      CasNode* c[2] = {Arg(cmd, 3), Arg(cmd, 4)};
      // Two conditions are rewritten when both left sides are function calls such as y(0);
      // otherwise they are returned as written.
      if (CasFirstArg(c[0])->opcode != kOpUserFunction || CasFirstArg(c[1])->opcode != kOpUserFunction) return cmd;
      const CasNode* functions = Arg(cmd, 2);
      for (CasNode* condition : c) {
        const CasNode* name = CasFirstArg(CasFirstArg(condition));
        bool known = false;
        for (uint32_t i = 0; i < functions->count; ++i)
          known = known || CasTreesEqual(CasGetArg(const_cast<CasNode*>(functions), i), name);
        if (!known) return CasFailWith(cmd, kCasErrWrongArgumentType);
      }
      // The name and argument checks both finish before anything is popped, while a failure can
      // still free the whole command with its conditions.
      for (CasNode* condition : c)
        if (CasGetArg(CasFirstArg(condition), 1)->count != 1) return CasFailWith(cmd, kCasErrWrongArgumentType);
      CasPopLastArg(cmd);  // the conditions are rewritten below and freed then
      CasPopLastArg(cmd);
      // y(0)=1, z(0)=2 becomes y=1, x=0, z=2, x=0, bringing the command to seven arguments. Each
      // part is copied before its condition is freed.
      for (CasNode* condition : c) {
        CasNode* call = CasFirstArg(condition);
        CasNode* h = CasCopyTree(CasFirstArg(call));
        CasNode* a = CasCopyTree(CasFirstArg(CasGetArg(call, 1)));
        CasNode* b = CasCopyTree(CasGetArg(condition, 1));
        CasAppendArg(cmd, CasNewBinary(kOpEqual, h, b));
        CasAppendArg(cmd, CasNewBinary(kOpEqual, CasCopyTree(x), a));
        CasFreeTree(condition);
      }
      return CasUpdateConstantFlag(cmd);
    }
    // Four conditions are taken as already paired.
    case 7:
      return cmd;
    default:
      // Reached, for example, by a system with a single condition, which makes four arguments.
      return CasFailWith(cmd, kCasErrArgumentCount);
  }
}

CasNode* ExprBuildCommand(uint8_t op, CasNode* args, uint8_t checkCount) {
  // The argument list itself becomes the command node, so the caller must not use args as a list
  // afterwards.
  args->opcode = op;
  CasUpdateConstantFlag(args);
  uint32_t allowed = AllowedCounts(op);
  // checkCount matters just for opcodes without a mask: nonzero demands exactly one argument and
  // zero admits any number. Opcodes with a mask are checked either way.
  if (allowed == 0) allowed = checkCount != 0 ? Counts({1}) : kAny;
  if (!CountAllowed(allowed, args->count)) return CasFailWith(args, kCasErrArgumentCount);
  CasNode* node = Complete(op, args);
  // Complete may answer another node, such as a bare integrand or a result word, so the constant
  // flag is refreshed just for operator nodes.
  return node->opcode >= kCasFirstOperator && node->opcode != kOpResultWord ? CasUpdateConstantFlag(node) : node;
}
