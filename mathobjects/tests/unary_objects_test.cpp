/*
 * Checks the one-child objects of the formula tree (absolute value, square root, parentheses and
 * power) for size, child placement, cursor steps, taps, selection, editing, cloning and drawing.
 * The trees are built on MakeBox, a child with a given width, height and baseline, or on MakeRun,
 * a text child, and the results are compared with sums worked out from margins. Position 0 on such
 * an object stands before it and 1 after it, while a position inside names the child. Drawing is
 * checked twice: through the call list in canvas_, which grows until a test clears it, and through
 * pixels read by InkAt.
 */
#include <gtest/gtest.h>

#include "mathobjects/tests/math_test_helpers.h"
#include "mathobjects/two_d/unary_math_object.h"

namespace {

using mathtest::MakeBox;
using mathtest::MakeRun;

class UnaryObjectTest : public mathtest::MathObjectTest {
 protected:
  // Measured at run time, so the minimum-height check below follows the metrics of the font in
  // use.
  static int DHeight() { return WordSize("d").height; }
};

TEST_F(UnaryObjectTest, MarginsSizeTheBoxAndPlaceTheChild) {
  struct Case {
    LMORef object;
    int left, right, top, bottom;
  };
  // A fresh child per object: Place moves the child along with its parent, so a shared one would
  // carry the position of another case.
  auto child = [] { return MakeBox(20, 30, 5); };
  const Case cases[] = {{LMORef(new AbsMathObject(child())), 5, 5, 1, 1},
                        {LMORef(new SquareRootMathObject(child())), 12, 1, 3, 0},
                        {LMORef(new ParenthesesMathObject(child())), 10, 10, 0, 0}};
  for (const Case& k : cases) {
    Place(k.object, 40, 50);
    auto* u = static_cast<UnaryMathObject*>(k.object.Get());
    // The final 2 is one pixel at each side, outside the margins. For the square root: 20 + 12 + 1
    // + 2 = 35 wide, with the child starting at 40 + 1 + 12 = 53.
    EXPECT_EQ(u->Width(), 20 + k.left + k.right + 2) << int(u->GetKind());
    EXPECT_EQ(u->Height(), 30 + k.top + k.bottom);
    EXPECT_EQ(u->Child->Box.left, 40 + 1 + k.left);
    EXPECT_EQ(u->Child->Box.top, 50 + k.top);
    // The baseline is counted up from the bottom edge, so a bottom margin adds to the child's own
    // 5 and a top margin does not: 6 for the absolute value, 5 for the other two.
    EXPECT_EQ(u->GetBaseline(), 5 + k.bottom);
  }
}

TEST_F(UnaryObjectTest, ShortChildrenAndTenPixelChildren) {
  LMORef flat(new AbsMathObject(MakeBox(30, 4, 0)));
  Place(flat);
  // A child only 4 high does not shrink the bars: the height of "d" plus 5 stands in for the
  // child's height, and the margins of 1 above and 1 below give the last 2.
  EXPECT_EQ(flat->Height(), DHeight() + 5 + 2);
  LMORef ten(new AbsMathObject(MakeBox(10, 20, 5)));
  ten->Layout(nullptr);
  // Layout gives this 10-pixel child one pixel more than its margins ask for, 23 in total;
  // LayoutQuick leaves that pixel out and gives 22. The two calls are therefore not
  // interchangeable where widths are compared.
  EXPECT_EQ(ten->Width(), 10 + 1 + 10 + 2);
  ten->LayoutQuick(nullptr);
  EXPECT_EQ(ten->Width(), 10 + 10 + 2);
}

// The raise is the base's height above its baseline less 13: 30 - 5 - 13 = 12 for the tall base,
// 10 - 0 - 13 = -3 for the low one. The 8-pixel left margin is there only when no base stands to
// the left, to make room for the placeholder.
TEST_F(UnaryObjectTest, PowerMarginsFollowItsBase) {
  struct Case {
    int baseHeight, baseBaseline;
    bool hasBase;
    int raise, leftMargin, bottomMargin, baseline;
  };
  // No base; a base exactly 13 above its baseline (raise 0, yet a base);
  // a lower base (raise -3); a taller one (raise 12).
  const Case cases[] = {{0, 0, false, 0, 8, 3, 4},
                        {18, 5, true, 0, 0, 3, 4},
                        {10, 0, true, -3, 0, 3, 5},
                        {30, 5, true, 12, 0, 6, 5}};
  for (const Case& k : cases) {
    LMORef power(new PowerMathObject(MakeBox(10, 16, 4)));
    // A power finds its base through the row it stands in, so the case without one lays out the
    // power as the whole tree.
    LMORef tree = k.hasBase ? JoinMathObjects(MakeBox(12, k.baseHeight, k.baseBaseline), power, nullptr) : power;
    Place(tree, 0, 0);
    auto* p = static_cast<PowerMathObject*>(power.Get());
    // Checked apart from Raise, because the first two cases both have raise 0 and differ only in
    // this flag.
    EXPECT_EQ(p->HasBase, k.hasBase) << k.baseHeight;
    EXPECT_EQ(p->Raise, k.raise) << k.baseHeight;
    EXPECT_EQ(p->GetBaseline(), k.baseline) << k.baseHeight;
    EXPECT_EQ(p->Child->Box.left - p->Box.left, 1 + k.leftMargin) << k.baseHeight;
    // For the tall base: 16 for the child + 6 + 5 = 27.
    EXPECT_EQ(p->Height(), 16 + k.bottomMargin + k.baseline) << k.baseHeight;
    // The canvas is shared by the cases, so the list is emptied to count the frames of this draw
    // alone.
    canvas_->calls.clear();
    tree->Draw(canvas_, 0);
    // Only a power without a base shows the placeholder box.
    EXPECT_EQ(canvas_->Of("frame").size(), k.hasBase ? 0u : 1u) << k.baseHeight;
  }
}

// HasBase and Raise belong to the latest layout, not to the tree: laying out the power by itself
// resets both, even though it still stands in the row behind its base. Whoever needs them must lay
// out the row again.
TEST_F(UnaryObjectTest, ADirectLayoutForgetsTheBase) {
  LMORef power(new PowerMathObject(MakeRun("2")));
  LMORef row = JoinMathObjects(MakeBox(12, 40, 5), power, nullptr);
  Place(row);
  EXPECT_TRUE(static_cast<PowerMathObject*>(power.Get())->HasBase);
  power->Layout(nullptr);
  EXPECT_FALSE(static_cast<PowerMathObject*>(power.Get())->HasBase);
  EXPECT_EQ(static_cast<PowerMathObject*>(power.Get())->Raise, 0);
}

// With the last argument true a step goes into the child and out again at its near end; with false
// it jumps from one side to the other. kAtEdge hands the step to the parent and kNotHere says that
// the position lies outside this object.
TEST_F(UnaryObjectTest, CursorEntersLeavesAndJumps) {
  LMORef x = MakeRun("xy");
  LMORef abs(new AbsMathObject(x));
  MathPosition pos(abs, 0);
  EXPECT_EQ(abs->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(x, 0));
  pos = MathPosition(x, 2);
  EXPECT_EQ(abs->MoveCursor(pos, kMoveRight, true), kMoved);
  // Leaving at the child's end, index 2 of "xy", lands after the object; leaving at index 0 lands
  // before it.
  EXPECT_EQ(pos, MathPosition(abs, 1));
  EXPECT_EQ(abs->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos, MathPosition(x, 2));
  pos = MathPosition(x, 0);
  EXPECT_EQ(abs->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos, MathPosition(abs, 0));
  EXPECT_EQ(abs->MoveCursor(pos, kMoveRight, false), kMoved);
  EXPECT_EQ(pos, MathPosition(abs, 1));
  EXPECT_EQ(abs->MoveCursor(pos, kMoveRight, false), kAtEdge);
  MathPosition elsewhere(MakeRun("q"), 0);
  EXPECT_EQ(abs->MoveCursor(elsewhere, kMoveRight, true), kNotHere);
}

// The parentheses are 10 pixels wide at each side, so a tap 4 pixels inside an edge still hits a
// margin and sets the cursor beside the object rather than in the child.
TEST_F(UnaryObjectTest, TapsBesideTheMarginsLeaveTheObject) {
  LMORef x = MakeRun("x");
  LMORef paren(new ParenthesesMathObject(x));
  Place(paren, 10, 0);
  const QVRect r = static_cast<TwoDMathObject*>(paren.Get())->GetDrawRect();
  const int16_t y = 10;
  MathPosition out;
  paren->PositionAtPoint(out, QVPoint(static_cast<int16_t>(r.left + 4), y));
  EXPECT_EQ(out, MathPosition(paren, 0));
  paren->PositionAtPoint(out, QVPoint(static_cast<int16_t>(r.right - 4), y));
  EXPECT_EQ(out, MathPosition(paren, 1));
  paren->PositionAtPoint(out, QVPoint(static_cast<int16_t>(x->Box.left + 1), y));
  EXPECT_EQ(out.object.Raw(), x.Raw());
  // A tap past the right edge is taken as one on the right margin.
  paren->PositionAtPoint(out, QVPoint(static_cast<int16_t>(r.right + 1), y));
  EXPECT_EQ(out, MathPosition(paren, 1));
}

TEST_F(UnaryObjectTest, SelectionLeavingTheObjectTakesItWhole) {
  LMORef x = MakeRun("xyz");
  LMORef root(new SquareRootMathObject(x));
  // Row indexes: 0 before "a", 1 before the root, 2 after the root, 3 after "b".
  LMORef row = JoinMathObjects(JoinMathObjects(MakeRun("a"), root, nullptr), MakeRun("b"), nullptr);
  MathPosition anchor(x, 1), active(row, 3);
  MathRange range;
  // A result of 3 means that both ends were found. The anchor lies inside the root, so it is
  // pulled back to index 1 in the row and the range takes in the root whole.
  EXPECT_EQ(row->SelectRange(anchor, active, range), 3);
  EXPECT_EQ(range.object.Raw(), row.Raw());
  EXPECT_EQ(range.from, 1);
  EXPECT_EQ(range.to, 3);
  // The active end inside, the anchor before it: the range reaches after the root.
  MathPosition anchor2(row, 0), active2(x, 2);
  EXPECT_EQ(row->SelectRange(anchor2, active2, range), 3);
  EXPECT_EQ(range.from, 0);
  EXPECT_EQ(range.to, 2);
  // With both ends in the same child the range stays in that child and is not widened.
  MathPosition inner1(x, 0), inner2(x, 2);
  EXPECT_EQ(row->SelectRange(inner1, inner2, range), 3);
  EXPECT_EQ(range.object.Raw(), x.Raw());
}

TEST_F(UnaryObjectTest, EditingSpansAndInsertingBeside) {
  LMORef abs(new AbsMathObject(MakeRun("x")));
  // Deleting the object's one step yields an empty string rather than a null reference. The object
  // itself is left as it was, which is why it can be used again below.
  EXPECT_EQ(abs->DeleteSpan(MathSpan(0, 1))->GetKind(), kLmoKindString);
  EXPECT_EQ(abs->DeleteSpan(MathSpan(0, 1))->Length, 0);
  // An empty span deletes nothing and gives the same object back, not a copy.
  EXPECT_EQ(abs->DeleteSpan(MathSpan(1, 1)).Raw(), abs.Raw());
  EXPECT_EQ(abs->CopySpan(MathSpan(0, 1)).Raw(), abs.Raw());
  MathPosition pos;
  LMORef before = abs->InsertTextAt("ab", 0, pos);
  EXPECT_EQ(mathtest::Linear(before), "ab abs(x)");
  // The caret ends behind the typed text: index 2 lies between "ab" and the absolute value.
  EXPECT_EQ(pos, MathPosition(before, 2));
  LMORef after = abs->InsertTextAt("c", 1, pos);
  EXPECT_EQ(mathtest::Linear(after), " abs(x)c");
  EXPECT_EQ(pos, MathPosition(after, after->Length));
  // Text typed inside goes to the child.
  LMORef y = MakeRun("y");
  LMORef sq(new SquareRootMathObject(y));
  MathPosition in(y, 1);
  EXPECT_EQ(sq->InsertText(in, "+1").Raw(), sq.Raw());
  EXPECT_EQ(mathtest::Linear(sq), "\xEE\x50(y+1)");
}

TEST_F(UnaryObjectTest, AStyledCloneIsUnstyledAndDeep) {
  LMORef x = MakeRun("x");
  LMORef abs(new AbsMathObject(x));
  abs->SetStyle(0xF800, QVString("Length"), 7);
  // Styling the parent reaches the child, so the checks on the copy below would notice a style
  // carried over at either level.
  EXPECT_EQ(x->Styled, 1);
  LMORef copy(abs->Clone());
  auto* c = static_cast<AbsMathObject*>(copy.Get());
  EXPECT_EQ(c->Styled, 0);
  EXPECT_EQ(c->StyleColor, 0);
  EXPECT_NE(c->Child.Raw(), x.Raw());
  EXPECT_EQ(c->Child->Styled, 0);
  EXPECT_EQ(mathtest::Linear(copy), " abs(x)");
  MathObjectCounts counts;
  copy->CountObjects(counts);
  // The absolute value and its text run, one each.
  EXPECT_EQ(counts.objects, 2u);
}

TEST_F(UnaryObjectTest, AbsoluteBarsAndTheRootSignOnTheFrameBuffer) {
  LMORef abs(new AbsMathObject(MakeBox(20, 30, 5)));
  Place(abs, 20, 20);
  abs->Draw(canvas_, 0);
  const QVRect r = static_cast<TwoDMathObject*>(abs.Get())->GetDrawRect();
  const int mid = (r.top + r.bottom) / 2;
  EXPECT_TRUE(InkAt(r.left + 2, mid));
  EXPECT_TRUE(InkAt(r.right - 2, mid));
  // The bar starts 5 rows below the top edge, stops short of 5 rows above the bottom and is one
  // pixel wide, hence the blank pixels tested next.
  EXPECT_TRUE(InkAt(r.left + 2, r.top + 5));
  EXPECT_FALSE(InkAt(r.left + 2, r.top + 4));
  EXPECT_FALSE(InkAt(r.left + 2, r.bottom - 5));
  EXPECT_FALSE(InkAt(r.left + 3, mid));
  // Drawn from a later index: nothing.
  canvas_->calls.clear();
  abs->Draw(canvas_, 1);
  EXPECT_TRUE(canvas_->calls.empty());

  LMORef root(new SquareRootMathObject(MakeBox(20, 20, 5)));
  // Emptying the call list does not wipe pixels. The absolute value is 32 wide from x 20, so at x
  // 100 the root is drawn on untouched ground.
  Place(root, 100, 20);
  canvas_->calls.clear();
  root->Draw(canvas_, 0);
  const QVRect s = static_cast<TwoDMathObject*>(root.Get())->GetDrawRect();
  const int top = s.top + 5, bottom = s.bottom - 6;
  const std::vector<mathtest::DrawCall> points = canvas_->Of("point");
  // ASSERT rather than EXPECT, since the following lines index into the list.
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].a, s.left);
  EXPECT_EQ(points[0].b, bottom - 10);
  const std::vector<mathtest::DrawCall> lines = canvas_->Of("segment");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].count, 2);  // the hook at pen width 2
  EXPECT_EQ(lines[2].count, 1);
  // The bar from the apex (left + 9) to the right edge, on the top row.
  EXPECT_EQ(lines[5].a, s.left + 9);
  EXPECT_EQ(lines[5].b, top);
  EXPECT_EQ(lines[5].c, s.right);
  EXPECT_EQ(lines[5].d, top);
  EXPECT_TRUE(InkAt(s.right, top));
  EXPECT_FALSE(InkAt(s.right + 1, top));
  // The pen must be back at 1 after the thick hook, or the next object drawn would inherit it.
  EXPECT_EQ(canvas_->LineWidth, 1);
}

// With a child 40 high instead of 20 the apex stands at left + 11 instead of left + 9, and the bar
// ends 2 pixels before the right edge. The bar is the last segment drawn, hence back().
TEST_F(UnaryObjectTest, TallRootsMoveTheApexAndShortenTheBar) {
  LMORef root(new SquareRootMathObject(MakeBox(20, 40, 5)));
  Place(root, 10, 10);
  root->Draw(canvas_, 0);
  const QVRect s = static_cast<TwoDMathObject*>(root.Get())->GetDrawRect();
  const mathtest::DrawCall bar = canvas_->Of("segment").back();
  EXPECT_EQ(bar.a, s.left + 11);
  EXPECT_EQ(bar.c, s.right - 2);
}

TEST_F(UnaryObjectTest, ParenthesesHaveDottedEndsAndAWideStem) {
  LMORef paren(new ParenthesesMathObject(MakeBox(20, 60, 5)));
  Place(paren, 10, 10);
  paren->Draw(canvas_, 0);
  const QVRect r = static_cast<TwoDMathObject*>(paren.Get())->GetDrawRect();
  const int h = (r.bottom - 6) - (r.top + 5) + 1;
  // Three steps of h/50 + 1, h/25 + 1 and h/20 + 2 dots, four pixels each, a side.
  const size_t dots = static_cast<size_t>(4 * ((h / 50 + 1) + (h / 25 + 1) + (h / 20 + 2)));
  EXPECT_EQ(canvas_->Of("point").size(), 2 * dots);
  const std::vector<mathtest::DrawCall> stems = canvas_->Of("segment");
  ASSERT_EQ(stems.size(), 2u);
  EXPECT_EQ(stems[0].count, 2);
  EXPECT_EQ(stems[0].a, r.left + 3);
  // The right stem mirrors the left one; the extra 1 allows for its 2-pixel pen.
  EXPECT_EQ(stems[1].a, r.right - 1 - 3);
  const int mid = (r.top + r.bottom) / 2;
  EXPECT_TRUE(InkAt(r.left + 3, mid));
  EXPECT_FALSE(InkAt(r.left + 7, mid));
  EXPECT_EQ(canvas_->LineWidth, 1);
}

}  // namespace
