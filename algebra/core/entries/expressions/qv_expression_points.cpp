// QVExpression's comparisons (three-valued) and its evaluation at values of
// one or two variables through the route memo: the decimal library's tree
// evaluator first, the kernel route when that cannot handle the tree.
#include <cstring>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/entries/points/point_values.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/numbers/expressions/direct_evaluation.h"
#include "numbers/obcd.h"

namespace {

constexpr uint16_t kClassError = 240;
constexpr uint16_t kBreakCode = 1;

bool IsErrorValue(const OBCD& x) { return BcdClassify(&x) == kClassError; }

// The answers of Compare mapped for each operator: equal, greater, less.
QVFuzzyBool Map(int32_t order, int32_t equal, int32_t greater, int32_t less) {
  // For >= the row is T, T, F, so order 1 gives true and order 2 false. Order 3 stays undecided
  // for every operator, != included.
  switch (order) {
    case 0: return {equal};
    case 1: return {greater};
    case 2: return {less};
    default: return {QVFuzzyBool::kUndecided};
  }
}

constexpr int32_t F = QVFuzzyBool::kFalse;
constexpr int32_t T = QVFuzzyBool::kTrue;

// The 8 name bytes of a variable expression (empty for anything else).
void VariableName(const QVExpression& variable, char name[9]) {
  // The ninth byte stays zero and ends a name that fills all 8 bytes.
  std::memset(name, 0, 9);
  // The qualified call reads the exact tree even when the variable is a QVFuzzyExpression.
  const CasAppNode* t = variable.QVExpression::GetTree();
  if (t != nullptr && t->opcode == kOpVariable) std::memcpy(name, t->value, 8);
}

}  // namespace

int32_t QVExpression::Compare(const QVExpression& other) const {
  // The base GetTree is named on both sides, so a QVFuzzyExpression is compared by its exact tree,
  // not by its approximate form.
  const CasAppNode* a = QVExpression::GetTree();
  const CasAppNode* b = other.QVExpression::GetTree();
  if (a == nullptr || b == nullptr) return 3;
  CasAppNode* evaluatedA = nullptr;
  CasAppNode* evaluatedB = nullptr;
  CasEnterAppEvaluation();
  // This switch is shared kernel state: the old value is put back after both evaluations and
  // before the comparison.
  uint8_t internal = CasGetInternalEvaluation();
  CasSetInternalEvaluation(1);
  // Result flag 0 marks a tree that is not evaluated yet. The new tree is also kept in a pointer
  // of its own, because only that one may be freed below; otherwise a still points to the handle's
  // tree.
  if (GetResultFlag() == 0) a = evaluatedA = CasEvaluateGuarded(a, CasAppHeapAlloc);
  if (other.GetResultFlag() == 0) b = evaluatedB = CasEvaluateGuarded(b, CasAppHeapAlloc);
  CasSetInternalEvaluation(internal);
  CasLeaveAppEvaluation();
  int32_t order = 3;
  // A null or a result word leaves the order at 3, so two failed evaluations do not compare as
  // equal.
  if (a != nullptr && b != nullptr && a->opcode != kOpResultWord && b->opcode != kOpResultWord)
    order = CasCompareGuarded(a, b);
  FreeExprTreeWith(evaluatedA, CasAppHeapRelease);
  FreeExprTreeWith(evaluatedB, CasAppHeapRelease);
  return order;
}

QVFuzzyBool QVExpression::operator!=(const QVExpression& o) const { return Map(Compare(o), F, T, T); }
QVFuzzyBool QVExpression::operator==(const QVExpression& o) const { return Map(Compare(o), T, F, F); }
QVFuzzyBool QVExpression::operator>=(const QVExpression& o) const { return Map(Compare(o), T, T, F); }
QVFuzzyBool QVExpression::operator>(const QVExpression& o) const { return Map(Compare(o), F, T, F); }
QVFuzzyBool QVExpression::operator<=(const QVExpression& o) const { return Map(Compare(o), T, F, T); }
QVFuzzyBool QVExpression::operator<(const QVExpression& o) const { return Map(Compare(o), F, F, T); }
// The number becomes a temporary expression with result flag 1, so Compare does not evaluate that
// side again.
QVFuzzyBool QVExpression::operator!=(int32_t o) const { return *this != QVExpression(o); }
QVFuzzyBool QVExpression::operator==(int32_t o) const { return *this == QVExpression(o); }
QVFuzzyBool QVExpression::operator>=(int32_t o) const { return *this >= QVExpression(o); }
QVFuzzyBool QVExpression::operator>(int32_t o) const { return *this > QVExpression(o); }
QVFuzzyBool QVExpression::operator<=(int32_t o) const { return *this <= QVExpression(o); }
QVFuzzyBool QVExpression::operator<(int32_t o) const { return *this < QVExpression(o); }
// With classify false the value is compared as a real node, whatever its class.
QVFuzzyBool QVExpression::operator!=(const OBCD& o) const { return *this != QVExpression(o, false); }
QVFuzzyBool QVExpression::operator==(const OBCD& o) const { return *this == QVExpression(o, false); }
QVFuzzyBool QVExpression::operator>=(const OBCD& o) const { return *this >= QVExpression(o, false); }
QVFuzzyBool QVExpression::operator>(const OBCD& o) const { return *this > QVExpression(o, false); }
QVFuzzyBool QVExpression::operator<=(const OBCD& o) const { return *this <= QVExpression(o, false); }
QVFuzzyBool QVExpression::operator<(const OBCD& o) const { return *this < QVExpression(o, false); }

template <class Kernel>
OBCD& QVExpression::EvaluateRouted(OBCD& out, Kernel&& kernel, int slots, const QVExpression* variables[2],
                                   const OBCD* values[2]) const {
  // The memo sits in the shared body, so what one handle learns about the tree also steers its
  // copies. A handle without a body goes straight to the kernel.
  QVExpressionBody* body = body_;
  if (body != nullptr && body->routeMemo == 0) {
    // Values from an earlier point are cleared, then slot i takes the name and value of variable
    // i. An expression that is no variable binds an empty name.
    ObcdBindingsReset();
    for (int i = 0; i < slots; ++i) {
      char name[9];
      VariableName(*variables[i], name);
      ObcdBindingSet(static_cast<uint32_t>(i), name, *values[i]);
    }
    // The virtual call matters: at memo 0 a QVFuzzyExpression hands out its approximate tree,
    // unless the exact one depends on the angle unit.
    const CasAppNode* fast = GetTree();
    OBCD r;
    if (fast != nullptr)
      r = ObcdEvaluateTree(fast);
    else
      BcdSetError(4, &r);
    // A Break is returned as the answer: it must neither count against the fast route nor start
    // the kernel.
    if (!IsErrorValue(r) || BcdErrorCode(&r) == kBreakCode) {
      out = r;
      return out;
    }
    // Set before the kernel call, because GetTree reads the memo: at 1 a QVFuzzyExpression hands
    // out its exact tree. If the kernel succeeds, 2 skips the fast route from then on; if it fails
    // too, 1 remains.
    body->routeMemo = 1;
    kernel(GetTree());
    if (!IsErrorValue(out)) body->routeMemo = 2;
    // A Break says nothing about the tree: the memo stays as it was.
    if (CasLastPointEvaluationFailure() == kBreakCode) body->routeMemo = 0;
    return out;
  }
  kernel(GetTree());
  // After a point where both routes failed, one kernel success sets the memo back to 0. So if both
  // fail at x = 0 and the kernel answers at x = 1, x = 2 starts with the fast route again.
  if (body != nullptr && body->routeMemo == 1 && !IsErrorValue(out)) body->routeMemo = 0;
  return out;
}

OBCD& QVExpression::EvaluateAt(OBCD& out, const QVExpression& variable, const OBCD& value, uint8_t realOnly) const {
  const QVExpression* variables[2] = {&variable, nullptr};
  // The array has two entries to match EvaluateRouted; with one slot the null is not read.
  const OBCD* values[2] = {&value, nullptr};
  // The kernel route writes its result into out itself, which is why EvaluateRouted inspects out
  // after calling it.
  auto kernel = [&](const CasAppNode* tree) {
    CasEvaluateAtPointSafe(&out, tree, variable.QVExpression::GetTree(), value, realOnly);
  };
  return EvaluateRouted(out, kernel, 1, variables, values);
}

OBCD& QVExpression::EvaluateAtWithStatus(OBCD& out, const QVExpression& variable, const OBCD& value,
                                         uint8_t realOnly, int32_t* status) const {
  // Only the kernel route is given status, so it stays 0 when the fast evaluator answers.
  if (status != nullptr) *status = 0;
  const QVExpression* variables[2] = {&variable, nullptr};
  const OBCD* values[2] = {&value, nullptr};
  auto kernel = [&](const CasAppNode* tree) {
    CasEvaluateAtPointStatusSafe(&out, tree, variable.QVExpression::GetTree(), value, realOnly, status);
  };
  return EvaluateRouted(out, kernel, 1, variables, values);
}

OBCD& QVExpression::EvaluateAt2(OBCD& out, const QVExpression& variable1, const OBCD& value1,
                                const QVExpression& variable2, const OBCD& value2, uint8_t realOnly,
                                int32_t* status) const {
  if (status != nullptr) *status = 0;
  const QVExpression* variables[2] = {&variable1, &variable2};
  const OBCD* values[2] = {&value1, &value2};
  auto kernel = [&](const CasAppNode* tree) {
    CasEvaluateAtTwoPoints(&out, tree, variable1.QVExpression::GetTree(), &value1, variable2.QVExpression::GetTree(),
                           &value2, realOnly, status);
  };
  return EvaluateRouted(out, kernel, 2, variables, values);
}
