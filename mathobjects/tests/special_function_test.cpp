#include <gtest/gtest.h>

#include <string>

#include "mathobjects/two_d/special_function_math_objects.h"
#include "mathobjects/tests/math_test_helpers.h"

namespace {

using mathtest::Linear;
using mathtest::MakeRun;

class SpecialFunctionTest : public mathtest::MathObjectTest {};

TEST_F(SpecialFunctionTest, LinearTexts) {
  struct Case {
    LMORef object;
    const char* text;
  };
  const Case cases[] = {
      {LMORef(new HeavisideMathObject(MakeRun("x"))), " heaviside(x)"},
      {LMORef(new GammaMathObject(MakeRun("x"))), " gamma(x)"},
      {LMORef(new DeltaMathObject(MakeRun("x"))), " delta(x)"},
      {LMORef(new DeltaDerivMathObject(MakeRun("x"), MakeRun("2"))), " delta(x,2)"},
      {LMORef(new DeltaDerivMathObject(MakeRun("x"), MakeRun(""))), " delta(x)"},
  };
  for (const Case& k : cases) EXPECT_EQ(Linear(k.object), k.text);
}

TEST_F(SpecialFunctionTest, SymbolBeforeTheParenthesizedArgument) {
  LMORef h(new HeavisideMathObject(MakeRun("x")));
  Place(h, 10, 20);
  auto* o = static_cast<HeavisideMathObject*>(h.Get());
  const LMORef& shown = o->GetParenthesizedArgument();
  // No gap, and no extra pixels at the right.
  EXPECT_EQ(o->SymbolOrigin.x, 10);
  EXPECT_EQ(shown->Box.left, 10 + 13);
  EXPECT_EQ(h->Box.right, shown->Box.right);
  // The symbol box stands on the common baseline.
  EXPECT_EQ(o->SymbolOrigin.y + 17, h->Box.bottom - h->GetBaseline());
  // A tap on the symbol goes into the argument.
  MathPosition at;
  h->PositionAtPoint(at, QVPoint(o->SymbolOrigin.x + 4, o->SymbolOrigin.y + 8));
  EXPECT_EQ(at.object.Raw(), o->Child.Raw());
  // The symbol is drawn in the canvas colour even when styled.
  h->SetStyle(0x1234, QVString(), 0);
  canvas_->calls.clear();
  h->Draw(canvas_, 0);
  const auto segments = canvas_->Of("segment");
  EXPECT_FALSE(segments.empty());
  for (const auto& c : segments) EXPECT_NE(c.colour, 0x1234);
}

TEST_F(SpecialFunctionTest, DeltaDerivativeRaisesItsOrder) {
  LMORef d(new DeltaDerivMathObject(MakeRun("x"), MakeRun("2")));
  Place(d);
  auto* o = static_cast<DeltaDerivMathObject*>(d.Get());
  const int baselineY = d->Box.bottom - d->GetBaseline();
  EXPECT_EQ(o->GetParenthesizedOrder()->Box.bottom, baselineY - 5);
  EXPECT_EQ(o->SymbolOrigin.y + 17, baselineY);
  EXPECT_LT(o->GetParenthesizedOrder()->Box.right, o->GetParenthesizedArgument()->Box.left + 1);
  // Entered from the left at the order, from the right at the end of the argument.
  MathPosition in(d, 0);
  d->MoveCursor(in, kMoveRight, true);
  EXPECT_EQ(in.object.Raw(), o->Second.Raw());
  MathPosition back(d, 1);
  d->MoveCursor(back, kMoveLeft, true);
  EXPECT_EQ(back.object.Raw(), o->First.Raw());
}

}  // namespace
