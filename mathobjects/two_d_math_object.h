// The base of every two-dimensional construction (fractions, roots, powers,
// big operators, limits, matrices, transforms): the five slots 40 to 44 that
// all 2D families share. A 2D object's Length is always 1. The families and
// the shared bodies come with the objects themselves.
#pragma once

#include "mathobjects/linear_math_object.h"

class TwoDMathObject : public LinearMathObject {
 public:
  TwoDMathObject() { Length = 1; }
  // Slot 40: moves each child box into place inside this box.
  virtual void PlaceChildren(const QVPoint& topLeft) = 0;
  // Slot 41: lays out the children; the box from their sizes and the margins.
  virtual void ComputeLayoutRect(QVRect& out, MathWindowQV* window) = 0;
  // Slot 42: inside a child's extent that child's PositionAtPoint; else 0 or 1 here.
  virtual void PositionAtPointIn(MathPosition& out, const QVPoint& p) = 0;
  // Slot 43: steps from outside into the first or last child; 0 moved, 1 not.
  virtual int EnterFromOutside(MathPosition& pos, int direction) = 0;
  // Slot 44: true when ref is one of this object's child links.
  virtual bool HasChild(const LMORef& ref) = 0;
};
