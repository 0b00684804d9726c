// QVFuzzyExpression: an expression that keeps beside its exact tree an
// approximated copy, prepared once, for fast evaluation at many points.
// Trees that depend on the angle unit, and bodies whose fast route failed,
// are evaluated through the exact tree.
#pragma once

#include "algebra/core/entries/expressions/qv_expression.h"

class QVFuzzyExpression : public QVExpression {
 public:
  QVFuzzyExpression() = default;
  // Shares the exact body and computes the approximate form.
  explicit QVFuzzyExpression(const QVExpression& exact);
  // Shares both bodies.
  QVFuzzyExpression(const QVFuzzyExpression& other);
  QVFuzzyExpression& operator=(const QVExpression& exact);
  QVFuzzyExpression& operator=(const QVFuzzyExpression& other);
  ~QVFuzzyExpression() override;

  // Sets the exact tree and recomputes the approximate form.
  void SetTree(CasAppNode* tree) override;
  // The tree the point evaluation uses.
  CasAppNode* GetTree() const override;
  const QVExpression& ApproximateForm() const { return approximate_; }

 private:
  void ComputeApproximateForm();
  QVExpression approximate_;
};
