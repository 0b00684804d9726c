// The big operators of the formula tree: the sum (Σ), the product (Π) and
// the integral (∫). Each is one 2D step in its row with four child boxes:
// the body (summand or integrand), the lower and upper bounds and the
// variable. Sum and product show their body in parentheses to the right
// of a column of upper bound, sign and "variable = lower bound"; the
// integral shows its bounds beside a tall sign, the bare integrand, a "d"
// and the variable.
#pragma once

#include <cstdint>

#include "mathobjects/two_d/two_d_math_object.h"

enum : uint8_t {
  kLmoKindSum = 9,
  kLmoKindProduct = 10,
  kLmoKindLimit = 11,
  kLmoKindIntegral = 15,
};

class SumMathObject : public TwoDMathObject {
 public:
  SumMathObject(const LMORef& body, const LMORef& variable, const LMORef& lower, const LMORef& upper);
  ~SumMathObject() override;

  uint8_t GetKind() const override { return kLmoKindSum; }
  uint16_t GetBaseline() const override { return BaselineOffset; }
  QV_LMO_DRAWING_OVERRIDES
  SumMathObject* Clone() const override;
  QV_LMO_EDITING_OVERRIDES
  // Body, lower bound, upper bound, variable.
  void WriteBody(QVWriteFile& file) override;

  QV_LMO_LAYOUT_OVERRIDES
  // What is shown in the body's place: the body in parentheses (made again
  // when the body was replaced by an edit); the integral shows it bare.
  virtual LMORef& GetDisplayedBody();
  // The operator sign with its top-left corner at SignOrigin.
  virtual void DrawSign(TZWindow* canvas);
  // The operator's calculator character in linear text.
  virtual QVString GetSignText() const { return QVString("\xEE\x51"); }

  LMORef Body;
  LMORef LowerBound;
  LMORef UpperBound;
  LMORef Variable;
  QVPoint SignOrigin;
  QVPoint EqualsOrigin;
  uint16_t BaselineOffset = 0;
  LMORef ParenthesizedBody;

 protected:
  // Moves pos on from the edge of the child at which it stands (the
  // child's MoveCursor gave 1); 1 when the step goes to the parent.
  virtual int LeaveChild(MathPosition& pos, int direction, const LMORef& from);

 private:
  struct Parts {
    QVPoint body, lower, upper, variable, sign, equals;
    QVRect box;
    int32_t baseline = 0;
  };
  Parts ComputeSumParts();
};

class ProductMathObject : public SumMathObject {
 public:
  using SumMathObject::SumMathObject;
  uint8_t GetKind() const override { return kLmoKindProduct; }
  ProductMathObject* Clone() const override;
  void DrawSign(TZWindow* canvas) override;
  QVString GetSignText() const override { return QVString("\xEE\x52"); }
};

class IntegralMathObject : public SumMathObject {
 public:
  IntegralMathObject(const LMORef& integrand, const LMORef& lower, const LMORef& upper, const LMORef& variable);

  uint8_t GetKind() const override { return kLmoKindIntegral; }
  QV_LMO_DRAWING_OVERRIDES
  IntegralMathObject* Clone() const override;
  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;
  int EnterFromOutside(MathPosition& pos, int direction) override;
  LMORef& GetDisplayedBody() override { return Body; }
  void DrawSign(TZWindow* canvas) override;

  QVPoint DOrigin;

 protected:
  int LeaveChild(MathPosition& pos, int direction, const LMORef& from) override;

 private:
  struct Parts {
    QVPoint body, lower, upper, variable, sign, d;
    QVRect box;
    int32_t baseline = 0;
  };
  Parts ComputeIntegralParts();
  // The lower bound when it is wider than the upper one, else the upper.
  const LMORef& WiderBound() const;
};
