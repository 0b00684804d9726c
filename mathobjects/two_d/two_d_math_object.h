// The base of every two-dimensional construction (fractions, roots, powers,
// big operators, limits, matrices, transforms) and the bodies all 2D
// families share: a 2D object is one cursor step in its row (Length 1),
// leaves one free pixel column on each side of its content, is hit-tested
// against its draw rectangle, is entered and left through its child boxes
// (StepOver) and becomes a row when something is inserted beside it
// (InsertBeside).
#pragma once

#include "mathobjects/linear_math_object.h"
#include "mathobjects/math_measure.h"

// The override lists the 2D kinds share, declared once: a kind names the
// lists it overrides, one line each.
// Drawing and linear text.
#define QV_LMO_DRAWING_OVERRIDES                                                \
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;                     \
  void SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) override; \
  void WriteLinearText(MathTextStream& stream, const MathRange* selection) override;
// Cursor, selection, editing and the walks over the children.
#define QV_LMO_EDITING_OVERRIDES                                                \
  int MoveCursor(MathPosition& pos, int direction, bool enterChildren) override; \
  int SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) override; \
  LMORef ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos, int* status) override; \
  LMORef DeleteSelection(const MathRange& range, MathPosition& caret) override; \
  LMORef InsertObject(MathPosition& pos, LMORef object) override;              \
  LMORef InsertText(MathPosition& pos, const char* text) override;             \
  void Accept(LMOFunctional& functional) override;                              \
  void CountObjects(MathObjectCounts& c) override;
// The 2D layout slots of TwoDMathObject.
#define QV_LMO_LAYOUT_OVERRIDES                                                 \
  void PlaceChildren(const QVPoint& topLeft) override;                          \
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;           \
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;         \
  int EnterFromOutside(MathPosition& pos, int direction) override;              \
  bool HasChild(const LMORef& ref) override;
// A kind over one child that only draws and writes itself differently from
// its base: the base's constructors, its kind, and a clone of the child.
#define QV_LMO_CHILD_KIND(Class, Base, Kind)                                    \
  using Base::Base;                                                             \
  uint8_t GetKind() const override { return Kind; }                            \
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;                     \
  void WriteLinearText(MathTextStream& stream, const MathRange* selection) override; \
  Class* Clone() const override { return new Class(LMORef(Child->Clone())); }

class TwoDMathObject : public LinearMathObject {
 public:
  TwoDMathObject() { Length = 1; }

  void MoveTo(const QVPoint& topLeft) override;
  void Layout(MathWindowQV* window) override;
  void LayoutQuick(MathWindowQV* window) override;
  void WriteLinearTextRange(MathTextStream& stream, uint16_t from, uint16_t to) override;
  void GetCursorPoint(QVPoint& out, uint16_t index) override;
  void GetCaretLine(QVSegment& out, uint16_t index) override;
  void GetSelectionRect(QVRect& out, uint16_t from, uint16_t to) override;
  int16_t IndexNearestPoint(const QVPoint& p) override;
  int16_t IndexOfCharAtPoint(const QVPoint& p) override;
  int16_t IndexAfterCharAtPoint(const QVPoint& p) override;
  void PositionAtPoint(MathPosition& out, const QVPoint& p) override;
  LMORef CopySpan(uint32_t span) override;
  LMORef DeleteSpan(uint32_t span) override;
  LMORef InsertObjectAt(LMORef object, uint16_t index, MathPosition& pos) override;
  LMORef InsertTextAt(const char* text, uint16_t index, MathPosition& pos) override;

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

  // The box less one pixel column on each side; a styled object that shows
  // a unit suffix keeps room for it on the right.
  QVRect GetDrawRect() const;
  // The first step of every 2D cursor move: over the object, or into it
  // through EnterFromOutside; 2 when pos is not on this object.
  int StepOver(MathPosition& pos, int direction, bool enterChildren);
  // A row [object, this] (index 0) or [this, object]; the caret after object.
  LMORef InsertBeside(LMORef object, uint16_t index, MathPosition& pos);
  // The entry from outside that most families share: moving left from after
  // the object to the end of last, right from before it to the start of first.
  static int EnterThrough(MathPosition& pos, int direction, const LMORef& last, const LMORef& first);

 protected:
  // The drawing primitives in StyleColor when styled, else in the canvas's colour.
  void Plot(TZWindow* canvas, int32_t x, int32_t y) const;
  void Segment(TZWindow* canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  // A word in kit font 18 with its top-left corner one pixel right of p.
  void Word(TZWindow* canvas, int32_t x, int32_t y, const char* text) const;
  // A selection whose object is this one writes only the selected
  // positions; true when it did.
  bool WriteSelectionOnly(MathTextStream& stream, const MathRange* selection);
  // The end of SelectRange for an object with children: any holds the
  // or-ed answers of the object and its children (1 anchor inside, 2 active
  // end inside); an end inside moves to the object's own edge, so the
  // selection takes the whole object. Answers 0 to 3 as SelectRange does.
  int WidenSelectionOverSelf(int any, MathPosition& anchor, MathPosition& active, MathRange& out);
  // Writes text as one unit for the position (object, index).
  static void Piece(MathTextStream& stream, LinearMathObject* object, uint16_t index, const char* text);
  // The radical sign of square and n-th roots: its hook from x = left, its
  // apex and bar on row top (bottom the lowest row it reaches, the two
  // taken in order); the bar ends at barRight, or 2 pixels short of it when
  // the sign is taller than 30 pixels.
  void DrawRadicalSign(TZWindow* canvas, int32_t left, int32_t top, int32_t barRight, int32_t bottom) const;
};

// The size of a word in kit font 18, in which 2D objects draw and measure
// their words and marks ("d", "log", ","); the letter "d" for a null text.
MathTextSize WordSize(const char* text);
