// Special functions in natural display: the Heaviside step, the delta and
// the gamma function (a drawn symbol before the argument in parentheses),
// and the delta derivative (the delta symbol, its order raised in
// parentheses, then the argument in parentheses). The symbols are drawn
// stroke by stroke in a 13 x 17 box standing on the baseline.
#pragma once

#include <cstdint>

#include "mathobjects/two_d/binary_math_object.h"

enum : uint8_t {
  kLmoKindDelta = 25,
  kLmoKindDeltaDeriv = 26,
  kLmoKindGamma = 27,
  kLmoKindHeaviside = 28,
};

class HeavisideMathObject : public UnaryMathObject {
 public:
  explicit HeavisideMathObject(const LMORef& argument);
  ~HeavisideMathObject() override;

  uint8_t GetKind() const override { return kLmoKindHeaviside; }
  uint16_t GetBaseline() const override { return Baseline; }
  void Layout(MathWindowQV* window) override;
  void LayoutAfter(MathWindowQV* window, LMORef& previous) override;
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;
  void WriteLinearText(MathTextStream& stream, const MathRange* selection) override;
  HeavisideMathObject* Clone() const override { return new HeavisideMathObject(LMORef(Child->Clone())); }
  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void GetMargins(int16_t& l, int16_t& r, int16_t& t, int16_t& b) const override { l = r = t = b = 0; }
  virtual const char* GetCommandName() const { return "heaviside"; }
  virtual int GetSymbolCode() const { return 37; }
  // The argument in parentheses, made again when Child was replaced.
  LMORef& GetParenthesizedArgument();

  LMORef ParenthesizedArgument;
  QVPoint SymbolOrigin;
  uint16_t Baseline = 0;

 private:
  struct Geometry {
    QVPoint symbol, argument;
    QVRectWithBaseline rect;
  };
  Geometry ComputeGeometry();
};

class GammaMathObject : public HeavisideMathObject {
 public:
  using HeavisideMathObject::HeavisideMathObject;
  uint8_t GetKind() const override { return kLmoKindGamma; }
  GammaMathObject* Clone() const override { return new GammaMathObject(LMORef(Child->Clone())); }
  const char* GetCommandName() const override { return "gamma"; }
  int GetSymbolCode() const override { return 38; }
};

class DeltaMathObject : public HeavisideMathObject {
 public:
  using HeavisideMathObject::HeavisideMathObject;
  uint8_t GetKind() const override { return kLmoKindDelta; }
  DeltaMathObject* Clone() const override { return new DeltaMathObject(LMORef(Child->Clone())); }
  const char* GetCommandName() const override { return "delta"; }
  int GetSymbolCode() const override { return 39; }
};

class DeltaDerivMathObject : public BinaryMathObject {
 public:
  DeltaDerivMathObject(const LMORef& argument, const LMORef& order);
  ~DeltaDerivMathObject() override;

  uint8_t GetKind() const override { return kLmoKindDeltaDeriv; }
  uint16_t GetBaseline() const override { return Baseline; }
  void Draw(TZWindow* canvas, uint16_t fromIndex) override;
  void WriteLinearText(MathTextStream& stream, const MathRange* selection) override;
  DeltaDerivMathObject* Clone() const override;
  void PlaceChildren(const QVPoint& topLeft) override;
  void ComputeLayoutRect(QVRect& out, MathWindowQV* window) override;
  void PositionAtPointIn(MathPosition& out, const QVPoint& p) override;
  int EnterFromOutside(MathPosition& pos, int direction) override { return EnterSideBySide(pos, direction); }
  int LeaveChild(MathPosition& pos, int direction, int s1, int s2) override { return LeaveSideBySide(pos, direction, s1, s2); }
  LMORef& GetParenthesizedArgument();
  LMORef& GetParenthesizedOrder();

  uint16_t Baseline = 0;
  QVPoint SymbolOrigin;
  LMORef ParenthesizedArgument;
  LMORef ParenthesizedOrder;

 private:
  struct Geometry {
    QVPoint symbol, order, argument;
    QVRectWithBaseline rect;
  };
  Geometry ComputeGeometry();
};

// Draws symbol 33 (script F), 34 (script F with a minus-one mark), 35
// (script L), 36 (script L with the mark), 37 (italic H), 38 (capital Gamma)
// or 39 (small delta) from (x, y) in the canvas's colour; the line width is
// left at 1.
void DrawFunctionSymbol(TZWindow* canvas, int code, int32_t x, int32_t y);
