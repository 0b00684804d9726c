// The n-th derivative in Leibniz form: a fraction with "d" and the raised
// order above the bar and "d", the variable and the same raised order below
// it, then the expression in parentheses. One order object serves both
// places: it rests at the upper place (where the caret and taps find it)
// and is moved to the lower place only to be drawn there.
#pragma once

#include <cstdint>

#include "mathobjects/two_d_math_object.h"

enum : uint8_t {
  kLmoKindNthDerivative = 33,
};

class NthDerivativeMathObject : public TwoDMathObject {
 public:
  NthDerivativeMathObject(const LMORef& expression, const LMORef& variable, const LMORef& order);
  ~NthDerivativeMathObject() override;

  uint8_t GetKind() const override { return kLmoKindNthDerivative; }
  uint16_t GetBaseline() const override { return Baseline; }
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;
  void SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) override;
  void WriteLinearText(MathTextStream& stream, const MathRange* selection) override;
  NthDerivativeMathObject* Clone() const override;
  int MoveCursor(MathPosition& pos, int direction, bool enterChildren) override;
  int SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) override;
  LMORef ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos, int* status) override;
  LMORef DeleteSelection(const MathRange& range, MathPosition& caret) override;
  LMORef InsertObject(MathPosition& pos, LMORef object) override;
  LMORef InsertText(MathPosition& pos, const char* text) override;
  void Accept(LMOFunctional& functional) override;
  void CountObjects(MathObjectCounts& c) override;
  // Expression, variable, order.
  void WriteBody(QVWriteFile& file) override;

  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;
  int EnterFromOutside(MathPosition& pos, int direction) override;
  bool HasChild(const LMORef& ref) override;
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
