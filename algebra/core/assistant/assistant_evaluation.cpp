// The light evaluation of Assistant mode: the walk, the per-opcode rule
// table, the function and logic rules, the Assistant screens and the
// matrix shape of an expression.
#include "algebra/core/assistant/assistant_evaluation.h"

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/assistant/assistant_rules.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/equation_commands.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/polynomial/simplify/simplify.h"

namespace {

// Evaluates a tree from the leaves up: CasEvaluateAssistant has the arguments evaluated, lightly
// or fully depending on the opcode, and CasTidyNode then picks the rule for the node itself. Rules
// either keep the typed form, map over lists and relations, or hand the node to the full evaluator
// and normalise its result for display. The shape functions compute the size of a matrix
// expression without evaluating it and raise errors on a mismatch. The final flag stops repeated
// work, and the approximate-display setting in the kernel state is shared by the rules, so the
// order in which it is written matters.
CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

bool IsRelationNode(const CasNode* n) { return CasIsRelation(n) != 0; }

// The display normalisation of a fully evaluated result.
CasNode* Normalize(CasNode* n, uint32_t approximate) {
  // The setting is stored before CasDisplayForm runs. Result words skip the display form and come
  // back as they are.
  CasState().assistApproxDisplay = approximate;
  if (n->opcode == kOpResultWord) return n;
  return CasDisplayForm(n, 0);
}

CasNode* FullEvaluation(CasNode* n) {
  // The final flag marks a node as finished, and the evaluators here return such a node at once,
  // so it is cleared before a full evaluation is asked for.
  n->flags &= static_cast<uint8_t>(~kCasFinal);
  return CasEvaluate(n);
}

// Arguments evaluated fully for these opcodes.
bool EvaluatesArgumentsFully(uint8_t op) {
  switch (op) {
    case kOpNumerator:
    case kOpDenominator:
    case kOpRewrite:
    case kOpEliminate:
    case kOpApprox:
    case kOpCollect:
    case kOpCollectForm2:
    case kOpGcd:
    case kOpCombine:
    case kOpFactor:
    case kOpSimplify:
    case kOpRFactor:
    case kOpLcm:
    // CasEvaluateAssistant tests for this opcode earlier, because its arguments also need the
    // solve context.
    case kOpSolve:
      return true;
    default:
      return false;
  }
}

CasNode* EvaluateFully(CasNode* n) { return CasEvaluate(n); }

// Every argument after the first evaluated fully, then the handler.
CasNode* LaterArgsFully(CasNode* n) {
  // Starts at 1: the first argument stays as the light walk left it.
  for (uint32_t i = 1; i < n->count; ++i) CasSetArg(n, i, CasEvaluate(Arg(n, i)));
  return CasApplyOperator(n);
}

CasNode* FunctionRule(CasNode* n) {
  uint32_t rows = 0, columns = 0;
  // With a matrix anywhere inside, relations are refused at any depth. The shape call is made for
  // the errors it raises; the sizes are not used.
  if (CasTreeHasOpcode(n, kOpMatrix)) {
    if (CasTreeAny(n, [](const CasNode* x) { return CasIsRelation(x); }))
      return CasFailWith(n, kCasErrWrongArgumentType);
    CasMatrixShape(n, &rows, &columns);
  }
  for (uint32_t i = 0; i < n->count; ++i)
    if (CasIsInequalityOpcode(Arg(n, i)->opcode)) return CasFailWith(n, kCasErrWrongArgumentType);
  // For these functions different arguments can give equal values, so a!=b says nothing about the
  // results: cosh(1)=cosh(-1), and 0! equals 1!.
  bool notEqualRefused = n->opcode == kOpSin || n->opcode == kOpCos || n->opcode == kOpTan ||
                         n->opcode == kOpCosh || n->opcode == kOpFactorial;
  if (notEqualRefused && CasHasArgWithOpcode(n, kOpNotEqual)) return CasFailWith(n, kCasErrWrongArgumentType);
  if (n->count == 1) {
    // The screen maps the function over a list or relation and stores the outcome in n, so both
    // paths return n.
    if (CasAssistScreen(&n) != 0) return n;
    return n;
  }
  if (n->opcode != kOpLog || n->count != 2) return CasUpdateConstantFlag(n);
  CasNode* base = Arg(n, 0);
  CasNode* x = Arg(n, 1);
  // Two unequal pairs can still give the same logarithm: base 2 of 4 and base 3 of 9 are both 2.
  if (base->opcode == kOpNotEqual && x->opcode == kOpNotEqual) return CasFailWith(n, kCasErrWrongArgumentType);
  // Base 10 and base e are rewritten to the one-argument log and ln and sent through the rule
  // again. The argument is popped before n is freed so that it survives.
  if (CasIsIntegerEqual(base, 10)) {
    CasNode* argument = CasPopLastArg(n);
    CasFreeTree(n);
    return FunctionRule(CasNewUnary(kOpLog, argument));
  }
  if (base->opcode == kOpEuler) {
    CasNode* argument = CasPopLastArg(n);
    CasFreeTree(n);
    return FunctionRule(CasNewUnary(kOpLn, argument));
  }
  bool relation = IsRelationNode(base) || IsRelationNode(x);
  if (!relation) {
    if (CasHasTruthValue(n) || CasIsLogicOpcode(base) || CasIsLogicOpcode(x))
      return CasFailWith(n, kCasErrInvalidSyntax);
    if (CasPropagateError(&n) != 0) return n;
    if (base->opcode == kOpList || x->opcode == kOpList) return CasAssistMapBinary(n, kOpList);
    return CasUpdateConstantFlag(n);
  }
  // Inequalities were refused above, so without a not-equal the relation is mapped as an equation:
  // log(a=b,x) becomes log(a,x)=log(b,x).
  if (base->opcode != kOpNotEqual && x->opcode != kOpNotEqual) return CasAssistMapBinary(n, kOpEqual);
  // An equation beside a not-equal is relabelled, because CasAssistMapBinary pairs sides just for
  // operands with the opcode it is given. log(a=b,c!=d) thus becomes log(a,c)!=log(b,d) instead of
  // repeating a=b on both sides.
  if (base->opcode == kOpEqual) base->opcode = kOpNotEqual;
  if (x->opcode == kOpEqual) x->opcode = kOpNotEqual;
  return CasAssistMapBinary(n, kOpNotEqual);
}

CasNode* LogicRule(CasNode* n) {
  if (CasTreeHasOpcode2(n, kOpString, kOpMatrix)) CasRaiseError(kCasErrWrongArgumentType);
  // A logic node is not marked constant, even when its operands are.
  n->flags &= static_cast<uint8_t>(~kCasConstant);
  if (n->opcode == kOpNot) {
    if (n->count == 1 && Arg(n, 0)->opcode == kOpList) return CasAssistMapUnary(n);
    return n;
  }
  if (CasHasArgWithOpcode(n, kOpList)) return CasAssistDistribute(n, kOpList);
  return n;
}

CasNode* ExpandRule(CasNode* n) {
  // The light expansion is for one argument outside in-app evaluation; other cases go to the full
  // evaluator.
  if (n->count != 1 || CasInAppEvaluation() != 0) return FullEvaluation(n);
  if (CasAssistScreenPropagate(&n) != 0) return n;
  CasNode* x = Arg(n, 0);
  uint32_t rows = 0, columns = 0;
  // An expression that has a matrix shape but is no literal matrix, such as a sum of two matrices,
  // is evaluated first. If that yields a matrix, the screen maps the expansion over it; otherwise
  // the argument is refused.
  if (x->opcode != kOpMatrix && CasMatrixShape(x, &rows, &columns) != 0) {
    CasSetArg(n, 0, CasEvaluate(x));
    if (CasAssistScreenMatrix(&n) != 0) return n;
    return CasFailWith(n, kCasErrWrongArgumentType);
  }
  return CasAssistExpand(CasUnwrapFirstArg(n));
}

// tCollect, tExpand, expToTrig and trigToExp.
CasNode* TrigRewriteRule(CasNode* n) {
  if (n->count >= 1) {
    // A copy is evaluated to find errors, and a result word becomes the answer. The operator still
    // gets the argument in its unevaluated form.
    CasNode* probe = CasEvaluate(CasCopyTree(Arg(n, 0)));
    if (probe->opcode == kOpResultWord) {
      CasFreeTree(n);
      return probe;
    }
    CasFreeTree(probe);
  }
  return Normalize(CasApplyOperator(n), 0);
}

CasNode* SimplifyRule(CasNode* n) {
  CasNode* answer = nullptr;
  {
    // The guard covers the evaluation and the simplification and ends with this block, so the
    // display form is made in the caller's mode.
    CasAssistantModeOff off;
    if (n->count >= 1) CasSetArg(n, 0, CasEvaluate(Arg(n, 0)));
    answer = CasApplyOperator(n);
    // If the operator hands back a simplify node, its argument is taken out and simplified
    // directly.
    if (answer->opcode != kOpResultWord && answer->opcode == kOpSimplify) answer = CasSimplify(CasUnwrapFirstArg(answer));
  }
  return Normalize(answer, 0);
}

CasNode* SubstitutionRule(CasNode* n) {
  if (CasScreenArgs(&n) != 0) return n;
  if (n->count < 2) return n;
  // The first argument is the expression; what stays in n is relabelled as a list and serves as
  // the set of equations. That list is freed here after the call, while the expression is handed
  // over.
  CasNode* expr = CasPopFirstArg(n);
  n->opcode = kOpList;
  CasNode* answer = CasSubstituteEquations(expr, n);
  CasFreeTree(n);
  return answer;
}

CasNode* PiecewiseRule(CasNode* n) {
  // Outside in-app evaluation the first argument is evaluated fully before the handler sees it.
  if (CasInAppEvaluation() == 0 && n->count >= 1) CasSetArg(n, 0, CasEvaluate(Arg(n, 0)));
  return CasEvalPiecewise(n);
}

CasNode* ApproxRule(CasNode* n) {
  CasNode* value = CasApproximateTree(FullEvaluation(n));
  // The 1 asks for approximate display; the other callers of Normalize pass 0.
  return Normalize(value, 1);
}

CasNode* SquareRootRule(CasNode* n) {
  if (n->count != 1) return n;
  // A square root becomes a power of one half, so the power rules cover lists and relations: the
  // root of {4,9} turns into {4^(1/2),9^(1/2)}.
  return CasAssistPower(CasMakePowerRaw(CasUnwrapFirstArg(n), CasHalf()), 0);
}

CasNode* ExpRule(CasNode* n) {
  if (n->count != 1) return n;
  return CasAssistPower(CasMakePowerRaw(CasEuler(), CasUnwrapFirstArg(n)), 0);
}

CasNode* AbsRule(CasNode* n) {
  if (n->count != 1 || CasScreenUnaryEq(&n) != 0) return n;
  // An argument with a variable or string keeps its typed bars, while a numeric one is worked out:
  // |-3| gives 3.
  if (CasTreeHasOpcode2(Arg(n, 0), kOpVariable, kOpString)) return n;
  return FullEvaluation(n);
}

// Declared ahead because the sum and product helpers call it for their arguments. It returns 1 and
// fills in the sizes for a matrix-valued node, and 0 otherwise.
uint32_t ShapeOf(const CasNode* n, uint32_t* rows, uint32_t* columns);

// Every argument of a sum-like node: all matrix-valued with one shape, or none.
uint32_t SumShape(const CasNode* n, uint32_t* rows, uint32_t* columns) {
  uint32_t matrices = 0;
  for (uint32_t i = 0; i < n->count; ++i) {
    uint32_t r = 0, c = 0;
    if (ShapeOf(Arg(n, i), &r, &c) == 0) continue;
    if (matrices > 0 && (r != *rows || c != *columns)) CasRaiseError(kCasErrInvalidDimension);
    *rows = r;
    *columns = c;
    ++matrices;
  }
  // A sum may not mix matrices with other terms: two matrices and a number give matrices=2 against
  // count=3, which is an error.
  if (matrices != 0 && matrices != n->count) CasRaiseError(kCasErrWrongArgumentType);
  return matrices != 0 ? 1 : 0;
}

uint32_t ProductShape(const CasNode* n, uint32_t* rows, uint32_t* columns) {
  bool any = false;
  for (uint32_t i = 0; i < n->count; ++i) {
    uint32_t r = 0, c = 0;
    if (ShapeOf(Arg(n, i), &r, &c) == 0) continue;
    if (any) {
      // Plain factors are skipped, and each matrix must have as many rows as the product so far
      // has columns. 2x3 times 3x4 keeps rows=2 and takes columns=4.
      if (r != *columns) CasRaiseError(kCasErrInvalidDimension);
      *columns = c;
    } else {
      *rows = r;
      *columns = c;
      any = true;
    }
  }
  if (any && ((*rows == 0) != (*columns == 0))) CasRaiseError(kCasErrInvalidDimension);
  return any ? 1 : 0;
}

uint32_t ShapeOf(const CasNode* n, uint32_t* rows, uint32_t* columns) {
  *rows = 0;
  *columns = 0;
  if (n == nullptr) return 0;
  CasDepthGuard guard;
  switch (n->opcode) {
    case kOpMatrix: {
      // A literal matrix is a matrix node whose children are rows of the same opcode. The column
      // count is read from the first row.
      if (n->count == 0 || Arg(n, 0)->opcode != kOpMatrix) CasRaiseError(kCasErrWrongArgumentType);
      *rows = n->count;
      *columns = Arg(n, 0)->count;
      return 1;
    }
    case kOpSum:
    case kOpSubtraction: return SumShape(n, rows, columns);
    case kOpProduct: return ProductShape(n, rows, columns);
    case kOpDivision: {
      uint32_t r = 0, c = 0;
      // Dividing by a matrix means multiplying by its inverse, so the divisor must be square; the
      // size then follows the product rule. 2x3 divided by 3x3 stays 2x3.
      if (n->count == 2 && ShapeOf(Arg(n, 1), &r, &c) != 0 && r != c) CasRaiseError(kCasErrInvalidDimension);
      return ProductShape(n, rows, columns);
    }
    case kOpPower: {
      if (n->count != 2) return 0;
      uint32_t r = 0, c = 0, r2 = 0, c2 = 0;
      uint32_t baseMatrix = ShapeOf(Arg(n, 0), &r, &c);
      uint32_t exponentMatrix = ShapeOf(Arg(n, 1), &r2, &c2);
      // Either the base or the exponent may be a matrix, but not both, and it must be square. The
      // power has the size of that matrix.
      if (baseMatrix != 0) {
        if (exponentMatrix != 0) CasRaiseError(kCasErrWrongArgumentType);
        if (r != c) CasRaiseError(kCasErrInvalidDimension);
        *rows = r;
        *columns = c;
        return 1;
      }
      if (exponentMatrix != 0) {
        if (r2 != c2) CasRaiseError(kCasErrInvalidDimension);
        *rows = r2;
        *columns = c2;
        return 1;
      }
      return 0;
    }
    case kOpNegation: return n->count == 1 ? ShapeOf(Arg(n, 0), rows, columns) : 0;
    case kOpFactorial: {
      uint32_t r = 0, c = 0;
      if (n->count == 1 && ShapeOf(Arg(n, 0), &r, &c) != 0) CasRaiseError(kCasErrWrongArgumentType);
      return 0;
    }
    case kOpLog:
      if (n->count == 2) {
        uint32_t r = 0, c = 0, r2 = 0, c2 = 0;
        uint32_t a = ShapeOf(Arg(n, 0), &r, &c);
        uint32_t b = ShapeOf(Arg(n, 1), &r2, &c2);
        // Matrix operands must be square, and two of them must have the same size; the result has
        // that size.
        if ((a != 0 && r != c) || (b != 0 && r2 != c2) || (a != 0 && b != 0 && r != r2))
          CasRaiseError(kCasErrInvalidDimension);
        if (a == 0 && b == 0) return 0;
        *rows = a != 0 ? r : r2;
        *columns = *rows;
        return 1;
      }
      // The one-argument logarithm goes on to the default branch, which is why its test names
      // kOpLog.
      [[fallthrough]];
    default:
      // These functions need a square matrix and keep its size. The range test depends on the
      // order of the opcodes from kOpSin to kOpArcTanh.
      if ((n->opcode == kOpLn || n->opcode == kOpLog || (n->opcode >= kOpSin && n->opcode <= kOpArcTanh)) &&
          n->count == 1) {
        uint32_t r = 0, c = 0;
        if (ShapeOf(Arg(n, 0), &r, &c) == 0) return 0;
        if (r != c) CasRaiseError(kCasErrInvalidDimension);
        *rows = r;
        *columns = c;
        return 1;
      }
      return 0;
  }
}

}  // namespace

uint32_t CasMatrixShape(const CasNode* node, uint32_t* rows, uint32_t* columns) { return ShapeOf(node, rows, columns); }

// Checks without computing: relations at any depth are refused, size conflicts raise an error, and
// otherwise the node comes back as it was.
CasNode* CasMatrixShapeCheck(CasNode* node) {
  if (CasTreeAny(node, [](const CasNode* x) { return CasIsRelation(x); }))
    return CasFailWith(node, kCasErrWrongArgumentType);
  uint32_t rows = 0, columns = 0;
  CasMatrixShape(node, &rows, &columns);
  return node;
}

namespace {

// Returns 1 when slot holds the finished answer and 0 when the caller should go on. A list or
// relation argument is mapped, and each element then runs through the rule for the same opcode.
int AssistScreenWith(CasNode** slot, int (*first)(CasNode**), bool matrices) {
  if (first(slot) != 0) return 1;
  // The first screen may have replaced the node, so it is read from slot after that call.
  CasNode* n = *slot;
  if (n->count >= 1) {
    CasNode* a = Arg(n, 0);
    if (a->opcode == kOpList || IsRelationNode(a)) {
      *slot = CasAssistMapUnary(n);
      return 1;
    }
    if (matrices && a->opcode == kOpMatrix) {
      *slot = CasMapUnaryOverMatrix(n);
      return 1;
    }
    // The node is constant exactly when its first argument is; its old flag is dropped.
    n->flags = static_cast<uint8_t>((n->flags & ~kCasConstant) | (a->flags & kCasConstant));
  }
  return 0;
}

}  // namespace

int CasAssistScreen(CasNode** slot) { return AssistScreenWith(slot, CasRejectBadArgs, false); }
int CasAssistScreenPropagate(CasNode** slot) { return AssistScreenWith(slot, CasPropagateOrReject, false); }
int CasAssistScreenMatrix(CasNode** slot) { return AssistScreenWith(slot, CasRejectBadArgs, true); }

// Applies the rule for this one node and does not itself walk the arguments, so they should
// already be evaluated. Finished nodes and opcodes below kOpFraction are returned untouched.
CasNode* CasTidyNode(CasNode* n) {
  if (n == nullptr || n->opcode < kOpFraction || (n->flags & kCasFinal) != 0) return n;
  n->flags &= static_cast<uint8_t>(~kCasReplaced);
  // Reset for each node that gets this far, so an approximation inside a larger expression does
  // not leave approximate display on for the outer node.
  CasState().assistApproxDisplay = 0;
  switch (n->opcode) {
    case kOpList: n->flags &= static_cast<uint8_t>(~kCasConstant); return n;
    case kOpFraction:
    case kOpComplex: n->flags |= kCasConstant; return n;
    case kOpProduct: return CasAssistProduct(n);
    case kOpSum: return CasAssistSum(n);
    case kOpPower: return CasAssistPower(n, 0);
    case kOpAbs: return AbsRule(n);
    case kOpExp: return ExpRule(n);
    case kOpAns: return CasEvalAns(n);
    case kOpExchange:
    case kOpGetLeft:
    case kOpGetRight:
    case kOpEqual:
    case kOpLess:
    case kOpGreater:
    case kOpLessEqual:
    case kOpGreaterEqual:
    case kOpWith:
    case kOpHeld:
    case kOpGrouping:
    case kOpHeldProduct:
    case kOpInvert:
    case kOpBindScope:
    case kOpReleaseScope:
    case kOpNotEqual: return CasApplyOperator(n);
    case kOpAbsExpand: return CasEvalAbsExpand(n);
    case kOpAndConnect: return CasEvalAndConnect(n);
    case kOpReplace: return CasEvalReplace(n);
    case kOpArrange:
    case kOpTrn:
    case kOpAugment:
    case kOpListToMat:
    case kOpDiag: return Normalize(CasApplyOperator(n), 0);
    case kOpEquationScope: return SubstitutionRule(n);
    case kOpApprox: return ApproxRule(n);
    case kOpExpand: return ExpandRule(n);
    case kOpTCollect:
    case kOpTExpand:
    case kOpExpToTrig:
    case kOpTrigToExp: return TrigRewriteRule(n);
    case kOpSimplify: return SimplifyRule(n);
    case kOpAnd:
    case kOpOr:
    case kOpNot:
    case kOpXor: return LogicRule(n);
    case kOpNegation: return CasAssistNegation(n);
    case kOpSubtraction: return CasAssistSubtract(n);
    case kOpDivision: return CasAssistDivide(n);
    case kOpUnnamed123:
      if (CasScreenUnary(&n) != 0) return n;
      return CasUpdateConstantFlag(n);
    case kOpMatrix: return CasApplyOperator(n);
    case kOpFill:
    case kOpMatToList:
    case kOpSwap:
    case kOpRotate:
    case kOpShift:
    case kOpSubMat:
    case kOpSubList: return LaterArgsFully(n);
    case kOpSquareRoot: return SquareRootRule(n);
    case kOpPercentSign:
      if (CasAssistScreen(&n) != 0) return n;
      return n;
    case kOpPiecewise: return PiecewiseRule(n);
    case kOpInsert:
      // Just the second argument is evaluated fully; the others stay as the light walk left them.
      if (n->count >= 2) CasSetArg(n, 1, CasEvaluate(Arg(n, 1)));
      return CasApplyOperator(n);
    case kOpUserFunction: return n;
    default:
      // A range test on opcode order, reached after the named cases have been taken out. What
      // remains goes to the full evaluator.
      if (n->opcode >= kOpLn && n->opcode <= kOpFactorial) return FunctionRule(n);
      return Normalize(FullEvaluation(n), 0);
  }
}

CasNode* CasEvaluateAssistant(CasNode* n) {
  if (n == nullptr) return nullptr;
  if ((n->flags & kCasFinal) != 0) {
    n->flags &= static_cast<uint8_t>(~kCasReplaced);
    return n;
  }
  // Variables are replaced just while lookup is switched on, and this comes ahead of the leaf test
  // that returns nodes unchanged.
  if (CasState().variableLookup != 0 && n->opcode == kOpVariable) return CasVariableValue(n);
  if (n->opcode < kOpFraction || CasIsLeafOpcode(n->opcode)) return n;
  CasDepthGuard guard;
  if (n->count > 0) {
    if (n->opcode == kOpSolve) {
      // The solve context covers the evaluation of the arguments and is cleared before the rule
      // for the node runs.
      CasSetEvaluationContext(kCasSolveContext, 1);
      n = CasMapArgs(&n, EvaluateFully);
      CasClearSolveContext();
    } else if (EvaluatesArgumentsFully(n->opcode)) {
      n = CasMapArgs(&n, EvaluateFully);
    } else {
      n = CasMapArgs(&n, CasEvaluateAssistant);
    }
    // Mapping the arguments can turn the whole node into a result word, which is passed up without
    // applying a rule.
    if (n->opcode == kOpResultWord) return n;
  }
  return CasTidyNode(n);
}
