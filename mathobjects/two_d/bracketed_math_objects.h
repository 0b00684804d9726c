// The bracketed forms of the kernel's aggregate inputs: a matrix (a grid in
// square brackets, written [[..],[..]]), a list (any child in braces), a
// piecewise form (an opening brace over a two-column grid of value and
// condition, written as nested piecewise commands) and a system of
// equations (a brace over a one-column grid of equations, a bar, and the
// variables, written as a solve command). DrawBrace draws the brace they
// share.
#pragma once

#include <cstdint>

#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/two_d/math_input_array.h"

enum : uint8_t {
  kLmoKindMatrix = 18,
  kLmoKindList = 19,
  kLmoKindSimEq = 20,
  kLmoKindPieceWise = 36,
};

class MatrixMathObject : public ParenthesesMathObject {
 public:
  explicit MatrixMathObject(const LMORef& grid) : ParenthesesMathObject(grid) {}
  uint8_t GetKind() const override { return kLmoKindMatrix; }
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;
  void WriteLinearText(MathTextStream& stream, const MathRange* selection) override;
  MatrixMathObject* Clone() const override { return new MatrixMathObject(LMORef(Child->Clone())); }
  // The grid held (none when the child is not a grid).
  LinearMathObject* GetArray() override { return Child->GetArray(); }
  int EnterFromOutside(MathPosition& pos, int direction) override;
  void GetMargins(int16_t& l, int16_t& r, int16_t& t, int16_t& b) const override { l = 10, r = 10, t = 1, b = 1; }

 protected:
  // The grid when the child is one itself (none otherwise: a grid further
  // down is not this object's own).
  MathInputArray* Grid() const {
    return Child->GetArray() == Child.Get() ? static_cast<MathInputArray*>(Child.Get()) : nullptr;
  }
};

class ListMathObject : public ParenthesesMathObject {
 public:
  QV_LMO_CHILD_KIND(ListMathObject, ParenthesesMathObject, kLmoKindList)
  void GetMargins(int16_t& l, int16_t& r, int16_t& t, int16_t& b) const override { l = 10, r = 10, t = 0, b = 0; }
};

class PieceWiseMathObject : public MatrixMathObject {
 public:
  QV_LMO_CHILD_KIND(PieceWiseMathObject, MatrixMathObject, kLmoKindPieceWise)
  int MoveCursor(MathPosition& pos, int direction, bool enterChildren) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;
  int EnterFromOutside(MathPosition& pos, int direction) override;

  uint16_t Reserved = 0;
};

class SimEqMathObject : public BinaryMathObject {
 public:
  SimEqMathObject(const LMORef& equations, const LMORef& variables) : BinaryMathObject(equations, variables) {}
  uint8_t GetKind() const override { return kLmoKindSimEq; }
  uint16_t GetBaseline() const override { return Baseline; }
  QV_LMO_DRAWING_OVERRIDES
  SimEqMathObject* Clone() const override;
  // The equations grid (none when First is not a grid).
  LinearMathObject* GetArray() override { return First->GetArray(); }
  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;
  int EnterFromOutside(MathPosition& pos, int direction) override;
  int LeaveChild(MathPosition& pos, int direction, int firstStatus, int secondStatus) override;

  uint16_t Baseline = 0;
};

// A brace in the rectangle: direction +1 opens from the left edge, -1 closes
// from the right edge; below 13 rows it has no tip.
void DrawBrace(TZWindow* canvas, const QVRect& rect, int direction);
void DrawBraceColoured(TZWindow* canvas, const QVRect& rect, int direction, uint16_t colour);
