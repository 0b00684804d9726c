// QVFuzzyExpression: the approximate form and the choice of the tree that
// the point evaluation uses.
#include "algebra/core/entries/expressions/qv_fuzzy_expression.h"

#include "algebra/core/tree/opcodes.h"
#include "algebra/numbers/exact/approximate_form.h"

namespace {

// Trees nested deeper than this are taken as depending on the angle unit,
// which only sends them to the exact tree.
constexpr int kDepthBound = 1500;

// 1 when the tree holds an angle-unit mark or a trigonometric function.
bool DependsOnAngleUnit(const CasAppNode* t, int depth) {
  if (t == nullptr) return false;
  if (depth > kDepthBound) return true;
  uint8_t op = t->opcode;
  if (op == kOpDegreeMark || op == kOpRadianMark || (op >= kOpSin && op <= kOpArcTan)) return true;
  if (op < kOpFraction || t->count == 0) return false;
  if (DependsOnAngleUnit(static_cast<const CasAppNode*>(t->payload), depth + 1)) return true;
  for (const CasAppCell* c = t->rest; c != nullptr; c = c->next)
    if (DependsOnAngleUnit(c->item, depth + 1)) return true;
  return false;
}

}  // namespace

QVFuzzyExpression::QVFuzzyExpression(const QVExpression& exact) : QVExpression(exact) { ComputeApproximateForm(); }

QVFuzzyExpression::QVFuzzyExpression(const QVFuzzyExpression& other)
    : QVExpression(other), approximate_(other.approximate_) {}

QVFuzzyExpression& QVFuzzyExpression::operator=(const QVExpression& exact) {
  QVExpression::operator=(exact);
  ComputeApproximateForm();
  return *this;
}

QVFuzzyExpression& QVFuzzyExpression::operator=(const QVFuzzyExpression& other) {
  QVExpression::operator=(other);
  approximate_ = other.approximate_;
  return *this;
}

QVFuzzyExpression::~QVFuzzyExpression() { approximate_ = QVExpression(); }

void QVFuzzyExpression::SetTree(CasAppNode* tree) {
  QVExpression::SetTree(tree);
  ComputeApproximateForm();
}

void QVFuzzyExpression::ComputeApproximateForm() {
  const CasAppNode* exact = QVExpression::GetTree();
  approximate_ = QVExpression();
  if (exact != nullptr) approximate_.SetTree(ExprApproximateForm(exact));
}

CasAppNode* QVFuzzyExpression::GetTree() const {
  CasAppNode* exact = QVExpression::GetTree();
  if (exact == nullptr || DependsOnAngleUnit(exact, 0)) return exact;
  if (RouteMemo() == 0) return approximate_.QVExpression::GetTree();
  return exact;
}
