// CASExpressionFunction: an expression of the algebra kernel in one
// variable as a TZFunction. Evaluating it at x binds the variable to x and
// evaluates the expression numerically, in the angle unit of the
// application's settings for that call only (the kernel's own unit is put
// back on every way out). Before the first evaluation the expression may be
// simplified once symbolically, with the variable replaced by a placeholder
// that no stored variable can shadow; an expression that can never be
// evaluated (no usable tree, or an integral in it) is undefined everywhere.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/qv_fuzzy_expression.h"
#include "plot/framework/functions/tz_function.h"

class CASExpressionFunction : public TZFunction {
 public:
  // With prepare set, the expression is simplified once before its first
  // evaluation; alwaysUndefined makes every evaluation undefined.
  CASExpressionFunction(const QVExpression& e, const QVExpression& var, bool prepare, int32_t alwaysUndefined);
  OBCD Evaluate(OBCD x) override;
  // The same handles and flag; nothing is prepared again.
  TZFunction* Clone() const override;

  // No usable tree, or one that holds an integral.
  static bool CannotEvaluate(const QVFuzzyExpression& e);

  QVFuzzyExpression expression;
  QVExpression variable;
  QVExpression source;
  int32_t alwaysUndefined = 0;

 private:
  CASExpressionFunction(const CASExpressionFunction& other) = default;
  void Prepare();
};

// The expression of the bare variable t, for the coordinate functions of
// parametric curves.
QVExpression MakeParameterVariable();

// The name the variable is replaced by while the expression is simplified.
inline constexpr const char* kCasPlaceholderName = "A_B_C";
