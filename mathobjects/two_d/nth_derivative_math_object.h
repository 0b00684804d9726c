// The n-th derivative in Leibniz form: a fraction with "d" and the raised
// order above the bar and "d", the variable and the same raised order below
// it, then the expression in parentheses. One order object serves both
// places: it rests at the upper place (where the caret and taps find it)
// and is moved to the lower place only to be drawn there.
#pragma once

#include <cstdint>

#include "mathobjects/two_d/two_d_math_object.h"

enum : uint8_t {
  kLmoKindNthDerivative = 33,
};

class NthDerivativeMathObject : public TwoDMathObject {
 public:
  NthDerivativeMathObject(const LMORef& expression, const LMORef& variable, const LMORef& order);
  ~NthDerivativeMathObject() override;

  uint8_t GetKind() const override { return kLmoKindNthDerivative; }
  uint16_t GetBaseline() const override { return Baseline; }
  QV_LMO_DRAWING_OVERRIDES
  NthDerivativeMathObject* Clone() const override;
  QV_LMO_EDITING_OVERRIDES
  // Expression, variable, order.
  void WriteBody(QVWriteFile& file) override;

  QV_LMO_LAYOUT_OVERRIDES
  // The expression in parentheses, made again when Expression was replaced.
  LMORef& GetParenthesizedExpression();

  LMORef Expression;
  LMORef Variable;
  LMORef Order;
  LMORef LowerOrder;
  uint16_t Baseline = 0;
  LMORef ParenthesizedExpression;

 private:
  struct Geometry {
    QVPoint upperD, upperOrder, lowerD, variable, lowerOrder, expression;
    QVRectWithBaseline rect;
  };
  Geometry ComputeGeometry();
};
