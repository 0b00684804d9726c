// The 2D objects with one child box: UnaryMathObject, the body they share
// (margins around the child, cursor through the child, editing passed to
// the child), and its four plain kinds: absolute value (vertical bars),
// square root (radical sign), parentheses and power (a raised exponent that
// sits on the object laid out before it in its row).
#pragma once

#include <cstdint>

#include "mathobjects/two_d/two_d_math_object.h"

enum : uint8_t {
  kLmoKindSquareRoot = 4,
  kLmoKindUnary = 5,
  kLmoKindParentheses = 6,
  kLmoKindAbs = 7,
  kLmoKindPower = 8,
};

class UnaryMathObject : public TwoDMathObject {
 public:
  explicit UnaryMathObject(const LMORef& child) : Child(child) {}

  uint8_t GetKind() const override { return kLmoKindUnary; }
  uint16_t GetBaseline() const override;
  void ComputeQuickRect(QVRect& out, MathWindowQV* window) override;
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;
  void SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) override;
  UnaryMathObject* Clone() const override = 0;
  QV_LMO_EDITING_OVERRIDES
  void WriteBody(QVWriteFile& file) override;

  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;
  int EnterFromOutside(MathPosition& pos, int direction) override;
  bool HasChild(const LMORef& ref) override { return ref.Raw() == Child.Raw(); }
  // Slot 45: the space between this box and the child's on each side.
  virtual void GetMargins(int16_t& left, int16_t& right, int16_t& top, int16_t& bottom) const = 0;

  LMORef Child;

 protected:
  // The box around the child's present box (quick: without the one pixel
  // that a child exactly 10 wide adds).
  void RectAroundChild(QVRect& out, bool quick) const;
  // opening (this, 0), the child, ")" at (Child, its Length); a selection on
  // this object writes only the selected positions.
  void WriteAround(MathTextStream& stream, const MathRange* selection, const char* opening);
};

class AbsMathObject : public UnaryMathObject {
 public:
  QV_LMO_CHILD_KIND(AbsMathObject, UnaryMathObject, kLmoKindAbs)
  void GetMargins(int16_t& l, int16_t& r, int16_t& t, int16_t& b) const override { l = 5, r = 5, t = 1, b = 1; }
};

class SquareRootMathObject : public UnaryMathObject {
 public:
  QV_LMO_CHILD_KIND(SquareRootMathObject, UnaryMathObject, kLmoKindSquareRoot)
  void GetMargins(int16_t& l, int16_t& r, int16_t& t, int16_t& b) const override { l = 12, r = 1, t = 3, b = 0; }
};

class ParenthesesMathObject : public UnaryMathObject {
 public:
  QV_LMO_CHILD_KIND(ParenthesesMathObject, UnaryMathObject, kLmoKindParentheses)
  void GetMargins(int16_t& l, int16_t& r, int16_t& t, int16_t& b) const override { l = 10, r = 10, t = 0, b = 0; }

 protected:
  // One round bracket between the rows of top and bottom, width pixels wide;
  // side -1 opens (left), +1 closes (right).
  void DrawBracket(TZWindow* canvas, QVPoint top, QVPoint bottom, int32_t width, int32_t side) const;
};

class PowerMathObject : public UnaryMathObject {
 public:
  using UnaryMathObject::UnaryMathObject;
  uint8_t GetKind() const override { return kLmoKindPower; }
  uint16_t GetBaseline() const override { return Raise != 0 ? 5 : 4; }
  void Layout(MathWindowQV* window) override;
  void LayoutAfter(MathWindowQV* window, LMORef& previous) override;
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;
  void WriteLinearText(MathTextStream& stream, const MathRange* selection) override;
  PowerMathObject* Clone() const override { return new PowerMathObject(LMORef(Child->Clone())); }
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void GetMargins(int16_t& l, int16_t& r, int16_t& t, int16_t& b) const override;

  // How far the base reaches above 13 pixels over its baseline (0 without
  // a base, which HasBase tells apart from a base of exactly that height).
  int16_t Raise = 0;
  // Set when the last layout found a base before the power: no left margin
  // and no placeholder then.
  bool HasBase = false;
};
