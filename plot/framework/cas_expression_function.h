// CASExpressionFunction: an expression of the algebra kernel in one
// variable as a TZFunction; evaluating it at x binds the variable to x and
// evaluates the expression numerically.
#pragma once

#include <cstdint>

#include "algebra/core/entries/qv_fuzzy_expression.h"
#include "plot/framework/tz_function.h"

class CASExpressionFunction : public TZFunction {
 public:
  // With prepare set, the expression is simplified once before its first
  // evaluation; alwaysUndefined makes every evaluation undefined.
  CASExpressionFunction(const QVExpression& e, const QVExpression& var, bool prepare, int32_t alwaysUndefined);
  OBCD Evaluate(OBCD x) override;
  TZFunction* Clone() const override;

  QVFuzzyExpression expression;
  QVExpression variable;
  QVExpression source;
  int32_t alwaysUndefined = 0;
};
