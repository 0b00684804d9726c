// Stands in for the algebra-expression functions of the plot framework
// (the preparation with its placeholder variable, the angle unit of the
// application's settings, the test for expressions that can never be
// evaluated): the preparation here is one guarded symbolic evaluation, and
// Evaluate is the fuzzy expression's point value in the kernel's current
// angle unit.
#include "plot/framework/cas_expression_function.h"

#include "numbers/obcd_values.h"

CASExpressionFunction::CASExpressionFunction(const QVExpression& e, const QVExpression& var, bool prepare,
                                             int32_t undefinedEverywhere)
    : variable(var), source(e), alwaysUndefined(undefinedEverywhere) {
  QVExpression prepared(e);
  if (prepare) prepared.Evaluate();
  expression = prepared;
  if (expression.IsEmpty()) alwaysUndefined = 1;
}

OBCD CASExpressionFunction::Evaluate(OBCD x) {
  if (alwaysUndefined != 0) return ObcdFromClass(0);
  OBCD out{};
  expression.EvaluateAt(out, variable, x, 1);
  return out;
}

TZFunction* CASExpressionFunction::Clone() const {
  auto* copy = new CASExpressionFunction(source, variable, false, alwaysUndefined);
  copy->expression = expression;
  return copy;
}
