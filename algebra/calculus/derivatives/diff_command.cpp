// The diff command: argument checks, mapping over lists and one-row
// matrices, the order bound, the test of the point, and the derivative
// taken order times and evaluated at the point.
#include "algebra/core/tree/opcodes.h"
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/derivatives/derivative_marks.h"
#include "algebra/calculus/derivatives/derivative_rules.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"


namespace {

constexpr int32_t kMaxOrder = 100;
// Results with more tree nodes than this are not brought over a common denominator.
constexpr int32_t kCommonDenominatorNodes = 80;

bool HasArgWithOpcode(CasNode* n, uint8_t opcode) {
  for (uint32_t i = 0; i < n->count; ++i)
    if (CasGetArg(n, i)->opcode == opcode) return true;
  return false;
}

}  // namespace

CasNode* CasDiffCommand(CasNode* node) { return CasDiffNode(node); }

CasNode* CasDiffNode(CasNode* n) {
  // An explicit diff does not inherit the mark of CasDerivativeForLimit, so the limit mark no
  // longer forces abs to signum here.
  CasSetDerivativeMark(CasDerivativeMark::kLimit, 0);
  if (n->count == 2) CasAppendArg(n, CasIntOne());
  if (n->count < 3) return CasFailWith(n, 45);
  if (CasRejectBadArgs(&n) != 0) return n;
  CasNode* expression = CasGetArg(n, 0);
  // One-row matrices are mapped before the general matrix test, which rejects the rest with an
  // error.
  if (expression->opcode == kOpMatrix && expression->count == 1) return CasMapOverMatrixRow(n);
  if (HasArgWithOpcode(n, kOpList)) return CasMapOverListArgs(n, kOpList);
  if (HasArgWithOpcode(n, kOpMatrix)) return CasFailWith(n, 43);
  CasElementToInteger(n, 2);
  const CasNode* order = CasGetArg(n, 2);
  if (order->opcode != kOpInteger || CasSign(order) == 2) return CasFailWith(n, 16);
  // An order of 101 or more leaves the diff unevaluated. The bound also makes the later cast to 16
  // bits lossless.
  if (BigIntCompareInt16(CasIntegerValue(order), kMaxOrder) == 1) return n;
  const CasNode* point = n->count == 4 ? CasGetArg(n, 3) : nullptr;
  if (point != nullptr) {
    if (CasIsRelation(point)) return CasFailWith(n, 43);
    // A trial value of the expression at the point comes before any differentiation. If it is an
    // error, or not real in real mode, that error is the answer; otherwise the value is thrown
    // away.
    CasNode* value = CasSubstituteValue(CasCopyTree(CasGetArg(n, 0)), CasGetArg(n, 1), CasCopyTree(point));
    if (CasComplexModeFlag() == 0 && CasIsNonReal(value)) {
      CasFreeTree(value);
      value = CasNewResultWord(17);
    }
    if (CasPropagateError(&value)) {
      CasFreeTree(n);
      return value;
    }
    CasFreeTree(value);
  }
  return CasDiffApply(n, point, static_cast<int16_t>(BigIntToInt32(CasIntegerValue(order))));
}

CasNode* CasDiffApply(CasNode* n, const CasNode* point, int16_t order) {
  // Held derivatives carry the final flag and stop here, which keeps them from being expanded
  // without end.
  if ((n->flags & kCasFinal) != 0) return n;
  const CasNode* x = CasGetArg(n, 1);
  CasNode* result;
  {
    CasMarkScope atZero(CasDerivativeMark::kAtZero, point != nullptr && order == 1 && CasIsZero(point) ? 1 : 0);
    result = CasGetArg(n, 0);
    // The expression is detached by putting 0 in its slot. The rules may then consume it while n
    // keeps x and the point alive.
    CasSetArg(n, 0, CasIntZero());
    const bool held = result->opcode == kOpDiff;
    for (int16_t i = 0; i < order; ++i) {
      CasBreakCheck();
      // A held diff goes straight to the outer rule, which raises its order. CasChainRule would
      // first compute an inner derivative and then discard it. The opcode is tested each time
      // because the result may have become 0.
      result = held && result->opcode == kOpDiff ? CasOuterDerivative(result, x) : CasDerivative(result, x);
    }
  }
  if (CasTreeSize(result) <= kCommonDenominatorNodes) result = CasCommonDenominatorTree(result);
  if (point != nullptr) {
    {
      CasMarkScope atPoint(CasDerivativeMark::kAtPoint, 1);
      // With the at-point mark set, signum(0) stays unevaluated during the substitution. Signums
      // are evaluated afterwards, when the scope has restored the mark.
      result = CasSubstituteValue(result, x, CasCopyTree(point));
    }
    if (CasTreeHasOpcode(result, kOpSignum)) result = CasEvaluateSignums(result);
  }
  // x and the point are children of n, so n must outlive the substitution.
  CasFreeTree(n);
  return result;
}
