/*
 * Checks limits and degree-minute-second angles: their linear text, cursor path, insertion, layout
 * and cloning. A limit is built as body, variable, point and is written in that order, but the
 * cursor walks variable, point, body as they stand on the screen. The body is also reachable
 * through a bracketing wrapper, and layout and cloning must keep the two in step. Cursor and
 * layout tests place the object first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mathobjects/two_d/limit_angle_math_objects.h"
#include "mathobjects/tests/math_test_helpers.h"
#include "mathobjects/two_d/unary_math_object.h"

namespace {

using mathtest::Linear;
using mathtest::MakeRun;

class LimitAngleTest : public mathtest::MathObjectTest {};

LMORef Limit(const char* body, const char* variable, const char* point) {
  return LMORef(new LimitMathObject(MakeRun(body), MakeRun(variable), MakeRun(point)));
}
LMORef Angle(const char* d, const char* m, const char* s) {
  return LMORef(new DMSMathObject(MakeRun(d), MakeRun(m), MakeRun(s)));
}

TEST_F(LimitAngleTest, LinearTexts) {
  struct Case {
    LMORef object;
    const char* text;
  };
  // A direction sign at the end of the point is taken off and written as a fourth argument: "0+"
  // becomes 0,+1. A lone "+" leaves the point empty but keeps the direction, and a point without a
  // sign gets no fourth argument. Empty angle fields are written as 0, whereas an empty limit
  // point stays empty.
  const Case cases[] = {
      {Limit("f", "x", "0+"), " lim(f,x,0,+1)"},
      {Limit("f", "x", "0-"), " lim(f,x,0,-1)"},
      {Limit("f", "x", "0\xED\xFA"), " lim(f,x,0,+1)"},
      {Limit("f", "x", "0\xED\xFB"), " lim(f,x,0,-1)"},
      {Limit("f", "x", "+"), " lim(f,x,,+1)"},
      {Limit("f", "x", ""), " lim(f,x,)"},
      {Limit("f", "x", "2"), " lim(f,x,2)"},
      {Angle("30", "15", ""), " dms(30,15,0)"},
      {Angle("", "", ""), " dms(0,0,0)"},
  };
  for (const Case& k : cases) EXPECT_EQ(Linear(k.object), k.text);
  EXPECT_EQ(LimitDirectionOfChar('+'), 1);
  EXPECT_EQ(LimitDirectionOfChar(0xECEB), -1);
  EXPECT_EQ(LimitDirectionOfChar('2'), 0);
}

TEST_F(LimitAngleTest, CursorWalksVariablePointBody) {
  LMORef limit = Limit("f", "x", "0");
  Place(limit);
  auto* l = static_cast<LimitMathObject*>(limit.Get());
  MathPosition pos(limit, 0);
  std::vector<std::string> visited;
  // Compares object identity, not text, so a wrong object with the same content would be named
  // "other".
  auto name = [&](const MathPosition& p) {
    if (p.object.Raw() == l->Variable().Raw()) return "variable";
    if (p.object.Raw() == l->Point().Raw()) return "point";
    if (p.object.Raw() == l->Body().Raw()) return "body";
    return p.object.Raw() == limit.Raw() ? "limit" : "other";
  };
  // Each field holds one character and so has two caret places: three fields take six moves, and
  // the seventh leaves the limit at its right side.
  for (int i = 0; i < 7; ++i) {
    ASSERT_EQ(limit->MoveCursor(pos, kMoveRight, true), kMoved);
    visited.push_back(std::string(name(pos)) + std::to_string(pos.index));
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"variable0", "variable1", "point0", "point1", "body0", "body1",
                                               "limit1"}));
  // Seven moves back must end in front of the limit, so the path has the same number of stops both
  // ways.
  for (int i = 0; i < 7; ++i) ASSERT_EQ(limit->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(std::string(name(pos)) + std::to_string(pos.index), "limit0");
  // The angle: entered at the start of the degrees and the end of the seconds.
  LMORef angle = Angle("1", "2", "3");
  auto* a = static_cast<DMSMathObject*>(angle.Get());
  MathPosition in(angle, 0);
  angle->MoveCursor(in, kMoveRight, true);
  EXPECT_EQ(in.object.Raw(), a->Degrees().Raw());
  MathPosition back(angle, 1);
  angle->MoveCursor(back, kMoveLeft, true);
  EXPECT_EQ(back.object.Raw(), a->Seconds().Raw());
  EXPECT_EQ(back.index, 1);
}

TEST_F(LimitAngleTest, BigOperatorTypedIntoTheVariableGoesToTheBody) {
  LMORef limit = Limit("f", "x", "0");
  auto* l = static_cast<LimitMathObject*>(limit.Get());
  MathPosition pos(l->Variable(), 1);
  // The caret stands in the variable, but the sum is put at the start of the body, in front of
  // "f", and the variable keeps its "x".
  limit->InsertObject(pos, LMORef(new SumMathObject(MakeRun("k"), MakeRun("k"), MakeRun("1"), MakeRun("n"))));
  EXPECT_EQ(Linear(l->Variable()), "x");
  EXPECT_EQ(Linear(limit), " lim(\xEE\x51(k,k,1,n)f,x,0)");
}

TEST_F(LimitAngleTest, LayoutPutsTheBodyBaselineOnTheWord) {
  LMORef limit = Limit("f", "x", "0");
  Place(limit, 10, 20);
  auto* l = static_cast<LimitMathObject*>(limit.Get());
  // Measured with the same call for the same word, so the check follows the font instead of fixing
  // a number.
  const int hL = WordSize("lim").height;
  // The body's baseline (the object's) lies on the bottom edge of the word.
  const LMORef& body = l->GetParenthesizedBody();
  // Bottom minus baseline gives the row on which an object's baseline lies, which lets boxes of
  // different heights be compared.
  EXPECT_EQ(body->Box.bottom - body->GetBaseline(), l->LabelOrigin.y + hL);
  EXPECT_EQ(limit->Box.bottom - limit->GetBaseline(), l->LabelOrigin.y + hL);
  // The variable and the point share a baseline.
  EXPECT_EQ(l->Variable()->Box.bottom - l->Variable()->GetBaseline(), l->Point()->Box.bottom - l->Point()->GetBaseline());
  EXPECT_GT(l->Point()->Box.left, l->Variable()->Box.right);
  EXPECT_GT(body->Box.left, l->Point()->Box.right);
  // A click left of the body and right of the arrow's middle goes to the point.
  MathPosition at;
  limit->PositionAtPoint(at, QVPoint(l->Point()->Box.left, l->Point()->Box.top));
  EXPECT_EQ(at.object.Raw(), l->Point().Raw());
  // The angle's fields share a baseline, marks after each field.
  LMORef angle = Angle("30", "15", "2");
  Place(angle);
  auto* a = static_cast<DMSMathObject*>(angle.Get());
  // The minutes start after the width of the degree mark plus 2 pixels, so the mark has its own
  // room between the two fields.
  EXPECT_EQ(a->Minutes()->Box.left, a->Degrees()->Box.right + WordSize("\xEE\x06").width + 2);
  EXPECT_GT(a->Seconds()->Box.left, a->Minutes()->Box.right);
  EXPECT_EQ(angle->Box.bottom - angle->GetBaseline(), a->Degrees()->Box.bottom - a->Degrees()->GetBaseline());
}

TEST_F(LimitAngleTest, CloneIsDeepAndUnstyled) {
  LMORef limit = Limit("f", "x", "0");
  // Styled first, so that the zero below shows the style was left behind and not merely never set.
  limit->SetStyle(5, QVString(), 0);
  LMORef copy(limit->Clone());
  auto* c = static_cast<LimitMathObject*>(copy.Get());
  EXPECT_EQ(c->Styled, 0);
  EXPECT_NE(c->Body().Raw(), static_cast<LimitMathObject*>(limit.Get())->Body().Raw());
  EXPECT_EQ(Linear(copy), Linear(limit));
  // The copied wrapper must hold the copied body. If it still held the original's, or a second
  // copy, edits to the body and the layout of the wrapper would work on different objects.
  EXPECT_TRUE(static_cast<UnaryMathObject*>(c->GetParenthesizedBody().Get())->HasChild(c->Body()));
}

}  // namespace
