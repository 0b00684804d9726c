// The 2D objects with three child boxes side by side: the limit ("lim" over
// a row of variable, arrow and point, the expression in parentheses to the
// right; a "+" or "-" typed last in the point makes it one-sided) and the
// angle in degrees, minutes and seconds (three fields, each with its mark).
// Both share one body for the cursor and editing over three children in
// the roles A, B, C, which the cursor walks from left to right.
#pragma once

#include <cstdint>

#include "mathobjects/two_d/big_operator_math_objects.h"

enum : uint8_t {
  kLmoKindDms = 37,
};

class ThreeChildMathObject : public TwoDMathObject {
 public:
  // The children in field order; roles lists the field of role A, B and C.
  ThreeChildMathObject(const LMORef& first, const LMORef& second, const LMORef& third, const int (&roles)[3]);

  QV_LMO_EDITING_OVERRIDES
  // The three children in field order.
  void WriteBody(QVWriteFile& file) override;
  int EnterFromOutside(MathPosition& pos, int direction) override;
  bool HasChild(const LMORef& ref) override;

  LMORef& Role(int role) { return Fields[Roles[role]]; }

  LMORef Fields[3];

 protected:
  // The children of the roles in the order given ("CAB": C, then A, then B).
  void InRoleOrder(const char* order, LMORef* out[3]);
  int Roles[3];
};

class LimitMathObject : public ThreeChildMathObject {
 public:
  LimitMathObject(const LMORef& body, const LMORef& variable, const LMORef& point);

  uint8_t GetKind() const override { return kLmoKindLimit; }
  uint16_t GetBaseline() const override { return Baseline; }
  QV_LMO_DRAWING_OVERRIDES
  LimitMathObject* Clone() const override;
  LMORef InsertObject(MathPosition& pos, LMORef object) override;
  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;

  LMORef& Body() { return Fields[0]; }
  LMORef& Variable() { return Fields[1]; }
  LMORef& Point() { return Fields[2]; }
  // The body in parentheses, made again when Body was replaced.
  LMORef& GetParenthesizedBody();
  // The arrow: 3/2 of the width and 2/3 of the height of "d".
  static void GetArrowSize(int32_t& width, int32_t& height);

  QVPoint LabelOrigin;
  QVPoint ArrowOrigin;
  uint16_t Baseline = 0;
  LMORef ParenthesizedBody;

 private:
  struct Geometry {
    QVPoint variable, point, arrow, label, body;
    QVRect rect;
    int32_t baseline = 0;
  };
  Geometry ComputeGeometry();
};

class DMSMathObject : public ThreeChildMathObject {
 public:
  DMSMathObject(const LMORef& degrees, const LMORef& minutes, const LMORef& seconds);

  uint8_t GetKind() const override { return kLmoKindDms; }
  uint16_t GetBaseline() const override { return Baseline; }
  QV_LMO_DRAWING_OVERRIDES
  DMSMathObject* Clone() const override;
  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;

  LMORef& Degrees() { return Fields[0]; }
  LMORef& Minutes() { return Fields[1]; }
  LMORef& Seconds() { return Fields[2]; }

  QVPoint MarkOrigin;
  uint16_t Baseline = 0;

 private:
  struct Geometry {
    QVPoint degrees, minutes, seconds, marks;
    QVRect rect;
    int32_t baseline = 0;
  };
  Geometry ComputeGeometry();
};

// +1 for "+", 0xECEA and 0xEDFA; -1 for "-", 0xECEB and 0xEDFB; else 0.
int32_t LimitDirectionOfChar(uint16_t character);
