/*
 * Checks the derivative of higher order, a two-dimensional object with an expression, a variable
 * and an order. The order is one child shown at two places, and much here follows from that: a
 * visitor meets it twice, the cursor passes through it once, and drawing moves its single box and
 * has to put it back. Children are told apart by comparing raw pointers, and the linear text shows
 * where typed input went.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/lmo_functionals.h"
#include "mathobjects/two_d/nth_derivative_math_object.h"
#include "mathobjects/tests/math_test_helpers.h"

namespace {

using mathtest::Linear;
using mathtest::MakeRun;

class NthDerivativeTest : public mathtest::MathObjectTest {};

// The arguments follow the order of the linear text diff(e,v,n), not the order in which the cursor
// walks.
LMORef Make(const char* e, const char* v, const char* n) {
  return LMORef(new NthDerivativeMathObject(MakeRun(e), MakeRun(v), MakeRun(n)));
}

// Keeps repeated objects, which is what reveals a shared child. The pointers are borrowed and
// valid only while the visited tree lives.
class CountingVisit : public LMOFunctional {
 public:
  void Apply(LinearMathObject* obj) override { seen.push_back(obj); }
  void Visit(LinearMathObject* /*obj*/) override {}
  std::vector<LinearMathObject*> seen;
};

TEST_F(NthDerivativeTest, LinearTextsAndTheOrderSharedTwice) {
  EXPECT_EQ(Linear(Make("f", "x", "2")), "diff(f,x,2)");
  // Only an empty order gets a default in the text, 1; an empty expression or variable stays
  // empty.
  EXPECT_EQ(Linear(Make("f", "x", "")), "diff(f,x,1)");
  EXPECT_EQ(Linear(Make("", "", "")), "diff(,,1)");
  LMORef d = Make("f", "x", "2");
  auto* o = static_cast<NthDerivativeMathObject*>(d.Get());
  CountingVisit visit;
  d->Accept(visit);
  ASSERT_EQ(visit.seen.size(), 4u);
  // The last two of the four calls receive the same order object, so a functional that adds up or
  // changes objects has to expect it twice.
  EXPECT_EQ(visit.seen[2], visit.seen[3]);
  EXPECT_EQ(visit.seen[2], o->Order.Raw());
}

TEST_F(NthDerivativeTest, CursorWalksVariableOrderExpression) {
  LMORef d = Make("f", "x", "2");
  Place(d);
  auto* o = static_cast<NthDerivativeMathObject*>(d.Get());
  // Turns a position into a readable word and index. Whatever is none of the three children, such
  // as the derivative itself, reads as "object".
  auto name = [&](const MathPosition& p) -> std::string {
    if (p.object.Raw() == o->Variable.Raw()) return "variable" + std::to_string(p.index);
    if (p.object.Raw() == o->Order.Raw()) return "order" + std::to_string(p.index);
    if (p.object.Raw() == o->Expression.Raw()) return "expression" + std::to_string(p.index);
    return "object" + std::to_string(p.index);
  };
  MathPosition pos(d, 0);
  std::vector<std::string> right;
  // Seven steps: two positions in each of the three one-character children, then one step out to
  // the position behind the object. The walk to the left starts from there.
  for (int i = 0; i < 7; ++i) {
    ASSERT_EQ(d->MoveCursor(pos, kMoveRight, true), kMoved);
    right.push_back(name(pos));
  }
  EXPECT_EQ(right, (std::vector<std::string>{"variable0", "variable1", "order0", "order1", "expression0",
                                             "expression1", "object1"}));
  std::vector<std::string> left;
  for (int i = 0; i < 7; ++i) {
    ASSERT_EQ(d->MoveCursor(pos, kMoveLeft, true), kMoved);
    left.push_back(name(pos));
  }
  EXPECT_EQ(left, (std::vector<std::string>{"expression1", "expression0", "order1", "order0", "variable1",
                                            "variable0", "object0"}));
  // Up from the variable to the end of the order, down back to the variable's end.
  MathPosition v(o->Variable, 0);
  ASSERT_EQ(d->MoveCursor(v, kMoveUp, true), kMoved);
  EXPECT_EQ(name(v), "order1");
  ASSERT_EQ(d->MoveCursor(v, kMoveDown, true), kMoved);
  EXPECT_EQ(name(v), "variable1");
}

TEST_F(NthDerivativeTest, FractionTypedInTheVariableGoesToTheExpression) {
  LMORef d = Make("f", "x", "2");
  auto* o = static_cast<NthDerivativeMathObject*>(d.Get());
  MathPosition pos(o->Variable, 1);
  // The caret stands behind "x" in the variable, yet the fraction goes to the front of the
  // expression, before "f". Plain text typed at the same place stays in the variable and gives
  // "xy".
  d->InsertObject(pos, LMORef(new DivideMathObject(MakeRun("1"), MakeRun("2"))));
  EXPECT_EQ(Linear(d), "diff(((1)/(2))f,x,2)");
  MathPosition typed(o->Variable, 1);
  d->InsertText(typed, "y");
  EXPECT_EQ(Linear(d), "diff(((1)/(2))f,xy,2)");
}

TEST_F(NthDerivativeTest, OrdersAboveAndBelowTheBar) {
  LMORef d = Make("f", "x", "2");
  Place(d, 5, 5);
  auto* o = static_cast<NthDerivativeMathObject*>(d.Get());
  // The order rests at the upper place, above the variable.
  EXPECT_LT(o->Order->Box.bottom, o->Variable->Box.top);
  // The parentheses around the expression start to the right of the variable, so the two do not
  // overlap.
  EXPECT_GT(o->GetParenthesizedExpression()->Box.left, o->Variable->Box.right);
  // Drawing puts it at the lower place for a moment and back again.
  const QVCompactRect before = o->Order->Box;
  // Earlier recordings are dropped so that the segments examined below come from this one drawing.
  canvas_->calls.clear();
  d->Draw(canvas_, 0);
  EXPECT_EQ(o->Order->Box.top, before.top);
  EXPECT_EQ(o->Order->Box.left, before.left);
  // The bar runs from 2 pixels inside the box to 2 pixels before the parentheses.
  bool bar = false;
  // Other segments may be drawn too, so one horizontal segment with the right ends is enough; its
  // height is not checked.
  for (const auto& c : canvas_->Of("segment"))
    bar = bar || (c.a == d->Box.left + 2 && c.c == o->GetParenthesizedExpression()->Box.left - 2 && c.b == c.d);
  EXPECT_TRUE(bar);
}

}  // namespace
