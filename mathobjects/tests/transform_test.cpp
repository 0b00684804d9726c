/*
 * Fourier and Laplace objects and their inverses are checked for linear text, placement of the
 * transform letter, cursor movement and copying. Each object has three children, an expression, a
 * variable and a result variable, and must be placed before its boxes or cursor stops are used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mathobjects/two_d/transform_math_objects.h"
#include "mathobjects/two_d/unary_math_object.h"
#include "mathobjects/tests/math_test_helpers.h"

namespace {

using mathtest::Linear;
using mathtest::MakeRun;

class TransformTest : public mathtest::MathObjectTest {};

// The arguments are the expression, the variable and the result variable, in the order in which
// the linear text writes them.
template <class T>
LMORef MakeTransform(const char* e, const char* v, const char* r) {
  return LMORef(new T(MakeRun(e), MakeRun(v), MakeRun(r)));
}

TEST_F(TransformTest, LinearTextsAndLetterBoxes) {
  struct Case {
    LMORef object;
    const char* text;
    int letterWidth;
  };
  const Case cases[] = {
      {MakeTransform<FourierMathObject>("f", "t", ""), " fourier(f,t,)", 16},
      {MakeTransform<InvFourierMathObject>("f", "t", "w"), " invfourier(f,t,w)", 20},
      {MakeTransform<LaplaceMathObject>("f", "t", "s"), " laplace(f,t,s)", 17},
      {MakeTransform<InvLaplaceMathObject>("f", "t", "s"), " invlaplace(f,t,s)", 17},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Linear(k.object), k.text);
    Place(k.object, 10, 0);
    // All four kinds are read through FourierMathObject, whose accessors they share.
    auto* t = static_cast<FourierMathObject*>(k.object.Get());
    // The variable starts one pixel inside the letter's box.
    EXPECT_EQ(t->Variable()->Box.left, 10 + k.letterWidth - 1) << k.text;
    // The letter stands on the baseline.
    EXPECT_EQ(t->GlyphOrigin.y + 18, k.object->Box.bottom - k.object->GetBaseline()) << k.text;
  }
}

TEST_F(TransformTest, CursorWalksVariableExpressionResult) {
  LMORef t = MakeTransform<LaplaceMathObject>("f", "t", "s");
  Place(t);
  auto* o = static_cast<FourierMathObject*>(t.Get());
  auto name = [&](const MathPosition& p) -> std::string {
    if (p.object.Raw() == o->Variable().Raw()) return "variable" + std::to_string(p.index);
    if (p.object.Raw() == o->Expression().Raw()) return "expression" + std::to_string(p.index);
    if (p.object.Raw() == o->ResultVariable().Raw()) return "result" + std::to_string(p.index);
    return "object" + std::to_string(p.index);
  };
  MathPosition pos(t, 0);
  std::vector<std::string> right;
  // Three children of one character have two stops each, and one more move leaves the object: 3 *
  // 2 + 1 = 7.
  for (int i = 0; i < 7; ++i) {
    ASSERT_EQ(t->MoveCursor(pos, kMoveRight, true), kMoved);
    right.push_back(name(pos));
  }
  EXPECT_EQ(right, (std::vector<std::string>{"variable0", "variable1", "expression0", "expression1", "result0",
                                             "result1", "object1"}));
  for (int i = 0; i < 7; ++i) ASSERT_EQ(t->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(name(pos), "object0");
  // Up and down are left to the enclosing object.
  MathPosition in(o->Expression(), 0);
  EXPECT_EQ(t->MoveCursor(in, kMoveUp, true), kAtEdge);
}

TEST_F(TransformTest, StyleIsNotPassedOnAndCachesFollowEdits) {
  LMORef t = MakeTransform<FourierMathObject>("f", "t", "w");
  t->SetStyle(0x1234, QVString(), 0);
  auto* o = static_cast<FourierMathObject*>(t.Get());
  EXPECT_EQ(o->Expression()->Styled, 0);
  // The accessor returns a reference, so a child can be replaced directly. The parenthesized form
  // must wrap the new child after the next placement, and not keep the old "f".
  o->Expression() = MakeRun("g");
  Place(t);
  EXPECT_EQ(static_cast<UnaryMathObject*>(o->GetParenthesizedExpression().Get())->Child.Raw(), o->Expression().Raw());
  EXPECT_EQ(Linear(LMORef(t->Clone())), " fourier(g,t,w)");
}

}  // namespace
