// The integral transforms in natural display: a script F (Fourier) or L
// (Laplace), with a minus-one mark for the inverse transforms, the
// variable as its subscript, the expression in parentheses and the result
// variable in square brackets. The cursor walks variable, expression and
// result variable from left to right (the three-child body of the limit).
#pragma once

#include <cstdint>

#include "mathobjects/two_d/limit_angle_math_objects.h"

enum : uint8_t {
  kLmoKindFourier = 29,
  kLmoKindInvFourier = 30,
  kLmoKindLaplace = 31,
  kLmoKindInvLaplace = 32,
};

class FourierMathObject : public ThreeChildMathObject {
 public:
  FourierMathObject(const LMORef& expression, const LMORef& variable, const LMORef& resultVariable);

  uint8_t GetKind() const override { return kLmoKindFourier; }
  uint16_t GetBaseline() const override { return Baseline; }
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;
  void WriteLinearText(MathTextStream& stream, const MathRange* selection) override;
  FourierMathObject* Clone() const override;
  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;
  virtual const char* GetCommandName() const { return "fourier"; }
  virtual int GetSymbolCode() const { return 33; }

  LMORef& Expression() { return Fields[0]; }
  LMORef& Variable() { return Fields[1]; }
  LMORef& ResultVariable() { return Fields[2]; }
  // The expression in parentheses and the result variable in square
  // brackets, made again when their child was replaced.
  LMORef& GetParenthesizedExpression();
  LMORef& GetBracketedResultVariable();

  QVPoint GlyphOrigin;
  uint16_t Baseline = 0;
  LMORef ParenthesizedExpression;
  LMORef BracketedResultVariable;

 protected:
  // The three children cloned (result variable, variable, expression).
  struct Clones {
    LMORef expression, variable, result;
  };
  Clones CloneChildren() const;

 private:
  struct Geometry {
    QVPoint glyph, variable, expression, result;
    QVRectWithBaseline rect;
  };
  Geometry ComputeGeometry();
};

class InvFourierMathObject : public FourierMathObject {
 public:
  using FourierMathObject::FourierMathObject;
  uint8_t GetKind() const override { return kLmoKindInvFourier; }
  InvFourierMathObject* Clone() const override;
  const char* GetCommandName() const override { return "invfourier"; }
  int GetSymbolCode() const override { return 34; }
};

class LaplaceMathObject : public FourierMathObject {
 public:
  using FourierMathObject::FourierMathObject;
  uint8_t GetKind() const override { return kLmoKindLaplace; }
  LaplaceMathObject* Clone() const override;
  const char* GetCommandName() const override { return "laplace"; }
  int GetSymbolCode() const override { return 35; }
};

class InvLaplaceMathObject : public FourierMathObject {
 public:
  using FourierMathObject::FourierMathObject;
  uint8_t GetKind() const override { return kLmoKindInvLaplace; }
  InvLaplaceMathObject* Clone() const override;
  const char* GetCommandName() const override { return "invlaplace"; }
  int GetSymbolCode() const override { return 36; }
};
