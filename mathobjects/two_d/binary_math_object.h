// The 2D objects with two child boxes: BinaryMathObject, the body they
// share (cursor through both children, selection, editing passed down),
// and its four plain kinds: the fraction, the n-th root, the derivative
// d/dx (expression) and the logarithm to a base. Up and down move between
// a fraction's numerator and denominator at the caret's x.
#pragma once

#include <cstdint>

#include "mathobjects/two_d/unary_math_object.h"

enum : uint8_t {
  kLmoKindDivide = 3,
  kLmoKindBinary = 12,
  kLmoKindRoot = 13,
  kLmoKindDerivative = 14,
  kLmoKindLog = 21,
};

class BinaryMathObject : public TwoDMathObject {
 public:
  BinaryMathObject(const LMORef& first, const LMORef& second) : First(first), Second(second) {}
  ~BinaryMathObject() override;

  uint8_t GetKind() const override { return kLmoKindBinary; }
  BinaryMathObject* Clone() const override = 0;
  QV_LMO_EDITING_OVERRIDES
  void WriteBody(QVWriteFile& file) override;

  void PlaceChildren(const QVPoint& /*topLeft*/) override {}
  bool HasChild(const LMORef& ref) override { return ref.Raw() == First.Raw() || ref.Raw() == Second.Raw(); }
  // Slot 45: moves pos out of the child at whose edge it stands (0), or
  // hands the step to the parent (1).
  virtual int LeaveChild(MathPosition& /*pos*/, int /*direction*/, int /*firstStatus*/, int /*secondStatus*/) {
    return kAtEdge;
  }

  LMORef First;
  LMORef Second;

 protected:
  // Stores the style and passes it to first and second.
  void StyleChildren(uint16_t colour, const QVString& label, uint32_t suffixWidth, LinearMathObject* first,
                     LinearMathObject* second);
  // Left and right through the boxes Second (left on screen) and First.
  int LeaveSideBySide(MathPosition& pos, int direction, int firstStatus, int secondStatus);
  int EnterSideBySide(MathPosition& pos, int direction);
};

class DivideMathObject : public BinaryMathObject {
 public:
  using BinaryMathObject::BinaryMathObject;
  uint8_t GetKind() const override { return kLmoKindDivide; }
  uint16_t GetBaseline() const override;
  QV_LMO_DRAWING_OVERRIDES
  DivideMathObject* Clone() const override;
  LMORef ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos, int* status) override;
  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;
  int EnterFromOutside(MathPosition& pos, int direction) override;
  int LeaveChild(MathPosition& pos, int direction, int firstStatus, int secondStatus) override;
};

class RootMathObject : public BinaryMathObject {
 public:
  using BinaryMathObject::BinaryMathObject;
  uint8_t GetKind() const override { return kLmoKindRoot; }
  uint16_t GetBaseline() const override;
  QV_LMO_DRAWING_OVERRIDES
  RootMathObject* Clone() const override;
  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;
  int EnterFromOutside(MathPosition& pos, int direction) override { return EnterSideBySide(pos, direction); }
  int LeaveChild(MathPosition& pos, int direction, int s1, int s2) override { return LeaveSideBySide(pos, direction, s1, s2); }

 private:
  struct Geometry {
    QVPoint radicand, index;
    QVRect rect;
  };
  Geometry Measure() const;
};

class DerivativeMathObject : public BinaryMathObject {
 public:
  DerivativeMathObject(const LMORef& expression, const LMORef& variable);
  ~DerivativeMathObject() override;
  uint8_t GetKind() const override { return kLmoKindDerivative; }
  uint16_t GetBaseline() const override { return Baseline; }
  QV_LMO_DRAWING_OVERRIDES
  DerivativeMathObject* Clone() const override;
  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;
  int EnterFromOutside(MathPosition& pos, int direction) override { return EnterSideBySide(pos, direction); }
  int LeaveChild(MathPosition& pos, int direction, int s1, int s2) override { return LeaveSideBySide(pos, direction, s1, s2); }
  // The expression in parentheses, made again when First was replaced.
  LMORef& GetParenthesizedExpression();

  uint16_t Baseline = 0;
  LMORef ParenthesizedExpression;

 private:
  struct Geometry {
    QVRectWithBaseline rect;
    QVPoint expression, variable, upperD, lowerD;
  };
  Geometry Measure();
};

class LogMathObject : public BinaryMathObject {
 public:
  LogMathObject(const LMORef& argument, const LMORef& base);
  ~LogMathObject() override;
  uint8_t GetKind() const override { return kLmoKindLog; }
  uint16_t GetBaseline() const override { return Baseline; }
  QV_LMO_DRAWING_OVERRIDES
  LogMathObject* Clone() const override;
  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;
  int EnterFromOutside(MathPosition& pos, int direction) override { return EnterSideBySide(pos, direction); }
  int LeaveChild(MathPosition& pos, int direction, int s1, int s2) override { return LeaveSideBySide(pos, direction, s1, s2); }
  // The argument in parentheses, made again when First was replaced.
  LMORef& GetParenthesizedArgument();

  uint16_t Baseline = 0;
  QVPoint LogTextOrigin;
  LMORef ParenthesizedArgument;

 private:
  struct Geometry {
    QVRectWithBaseline rect;
    QVPoint word, argument, base;
  };
  Geometry Measure();
};
