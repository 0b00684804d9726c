/*
 * The linear text of unary and binary objects is checked in both directions: what an object
 * writes, and which place in the tree an index of that text stands for. A selection range passed
 * to the writer adds a marker around the selected part of a child.
 */
#include <gtest/gtest.h>

#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/tests/math_test_helpers.h"

namespace {

using mathtest::MakeRun;

TEST(TwoDTextTest, LinearTextsOfTheUnaryAndBinaryObjects) {
  struct Case {
    LMORef object;
    const char* text;
  };
  // Empty operands follow different rules: a root without an index writes 1/2, a derivative drops
  // the comma with its variable, and a logarithm keeps the comma. The logarithm is built from
  // argument and base but writes the base first.
  const Case cases[] = {
      {LMORef(new AbsMathObject(MakeRun("x"))), " abs(x)"},
      {LMORef(new SquareRootMathObject(MakeRun("x"))), "\xEE\x50(x)"},
      {LMORef(new ParenthesesMathObject(MakeRun("x+1"))), "(x+1)"},
      {JoinMathObjects(MakeRun("x"), LMORef(new PowerMathObject(MakeRun("2"))), nullptr), "x^(2)"},
      {LMORef(new DivideMathObject(MakeRun("a"), MakeRun("b"))), "((a)/(b))"},
      {LMORef(new RootMathObject(MakeRun("x"), MakeRun("3"))), "((x)^(1/(3)))"},
      {LMORef(new RootMathObject(MakeRun("x"), MakeRun(""))), "((x)^(1/2))"},
      {LMORef(new DerivativeMathObject(MakeRun("f"), MakeRun("x"))), " diff(f,x)"},
      {LMORef(new DerivativeMathObject(MakeRun("f"), MakeRun(""))), " diff(f)"},
      {LMORef(new DerivativeMathObject(MakeRun(""), MakeRun(""))), " diff()"},
      {LMORef(new DerivativeMathObject(MakeRun(""), MakeRun("x"))), " diff(,x)"},
      {LMORef(new LogMathObject(MakeRun("x"), MakeRun("b"))), " log(b,x)"},
      {LMORef(new LogMathObject(MakeRun("x"), MakeRun(""))), " log(,x)"},
  };
  for (const Case& k : cases) EXPECT_EQ(mathtest::Linear(k.object), k.text);
}

TEST(TwoDTextTest, PiecesStandForTheirPositions) {
  LMORef a = MakeRun("a"), b = MakeRun("bc");
  LMORef frac(new DivideMathObject(a, b));
  // "((a)/(bc))": 0 and 1 the fraction, 2 the "a", 3 and 4 after it, 5 before "bc".
  struct Case {
    int16_t index;
    LinearMathObject* object;
    uint16_t at;
  };
  // Brackets map to a neighbouring position. Index 5 is the bracket before "bc" and already gives
  // its start, 7 falls between "b" and "c", and 8 is the end.
  for (const Case& k : {Case{0, frac.Get(), 0}, Case{2, a.Get(), 0}, Case{3, a.Get(), 1}, Case{5, b.Get(), 0},
                        Case{7, b.Get(), 1}, Case{8, b.Get(), 2}}) {
    MathPosition pos;
    PositionOfTextIndex(frac, pos, k.index, false);
    EXPECT_EQ(pos.object.Raw(), k.object) << k.index;
    EXPECT_EQ(pos.index, k.at) << k.index;
  }
}

TEST(TwoDTextTest, ASelectionOnTheObjectWritesItWholeAndInsideItMarksTheChild) {
  LMORef x = MakeRun("xyz");
  LMORef abs(new AbsMathObject(x));
  // A range on the object itself adds no marker, whereas 1 to 2 within "xyz" marks the "y".
  const MathRange whole(abs, 0, 1);
  EXPECT_EQ(mathtest::Linear(abs, &whole), " abs(xyz)");
  const MathRange inside(x, 1, 2);
  EXPECT_EQ(mathtest::Linear(abs, &inside), " abs(xselect(y)z)");
}

}  // namespace
