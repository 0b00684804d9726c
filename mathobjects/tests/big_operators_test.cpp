/*
 * Checks sums, products and integrals by their linear text, box geometry, recorded canvas calls,
 * cursor steps, taps and edits. Most tests keep their own references to the child runs, so they
 * can compare a child's box or identity with what the operator reports. Tests that read positions
 * call Place first, because boxes and sign origins are results of layout. Many expected
 * coordinates are relative to SignOrigin or to a child's box and so hold wherever the object
 * stands.
 */
#include <gtest/gtest.h>

#include <string>

#include "mathobjects/two_d/big_operator_math_objects.h"
#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/tests/math_test_helpers.h"
#include "mathobjects/two_d/unary_math_object.h"

namespace {

using mathtest::Linear;
using mathtest::MakeBox;
using mathtest::MakeRun;

class BigOperatorTest : public mathtest::MathObjectTest {};

// The cast is unchecked, so the caller must know the kind. It serves sums and a product here; the
// integral is cast to IntegralMathObject instead.
SumMathObject* AsBigOperator(const LMORef& r) { return static_cast<SumMathObject*>(r.Get()); }

// The sum writes four fields even when they are empty, giving (,,,). The integral drops trailing
// empty ones: f alone gives (f), but f with only an upper bound of 1 keeps the commas before it,
// giving (f,,,1).
TEST_F(BigOperatorTest, LinearTextsOfTheThreeOperators) {
  struct Case {
    const char *body, *variable, *lower, *upper;
    int kind;  // 0 sum, 1 product, 2 integral
    std::string text;
  };
  // A hex escape swallows every hex digit that follows it, so the text after one must not start
  // with 0-9 or a-f. Here a backslash or a parenthesis ends it.
  const Case cases[] = {
      {"k", "k", "1", "n", 0, "\xEE\x51(k,k,1,n)"},
      {"k", "k", "1", "n", 1, "\xEE\x52(k,k,1,n)"},
      {"", "", "", "", 0, "\xEE\x51(,,,)"},
      {"f", "", "", "", 2, "\xEE\x53(f)"},
      {"f", "x", "", "", 2, "\xEE\x53(f,x)"},
      {"f", "x", "0", "1", 2, "\xEE\x53(f,x,0,1)"},
      {"f", "", "", "1", 2, "\xEE\x53(f,,,1)"},
      {"", "", "", "", 2, "\xEE\x53()"},
  };
  for (const Case& c : cases) {
    LMORef body = MakeRun(c.body), var = MakeRun(c.variable), lo = MakeRun(c.lower), up = MakeRun(c.upper);
    LMORef op;
    if (c.kind == 0) op = LMORef(new SumMathObject(body, var, lo, up));
    if (c.kind == 1) op = LMORef(new ProductMathObject(body, var, lo, up));
    // The integral takes its bounds before its variable, unlike the two above, yet its text puts
    // the variable second. Swapped arguments would still compile, as all four are LMORef.
    if (c.kind == 2) op = LMORef(new IntegralMathObject(body, lo, up, var));
    EXPECT_EQ(Linear(op), c.text) << c.text;
    LMORef copy(op->Clone());
    EXPECT_EQ(copy->GetKind(), op->GetKind());
    EXPECT_EQ(Linear(copy), c.text);
  }
}

TEST_F(BigOperatorTest, TheSumBodysBaselineLiesOnTheSignBoxBottom) {
  // A low body (the upper bound reaches higher) and a tall body (a
  // fraction-like ascent of 60 moves the operator column down).
  for (const int ascent : {10, 60}) {
    // The height is ascent + 5 and the baseline lies 5 above the bottom, so the box is 15 high for
    // ascent 10 and 65 for 60.
    LMORef body = MakeBox(20, ascent + 5, 5), var = MakeBox(8, 16, 4), lo = MakeBox(10, 16, 4), up = MakeBox(10, 16, 4);
    LMORef sum(new SumMathObject(body, var, lo, up));
    Place(sum, 10, 20);
    auto* s = AsBigOperator(sum);
    const LMORef& shown = s->GetDisplayedBody();
    const int bodyBaselineY = shown->Box.bottom - shown->GetBaseline();
    // The baseline is 20 below the sign's origin and the upper bound ends 5 below it, so the two
    // stay 15 apart for both ascents.
    EXPECT_EQ(bodyBaselineY, s->SignOrigin.y + 20) << ascent;
    // The bounds sit centred over and under the sign.
    EXPECT_EQ(up->Box.bottom, s->SignOrigin.y + 5);
    // A limit, not an exact row: the lower bound may rise up to 8 rows into the 20-row sign box.
    EXPECT_GE(lo->Box.top, s->SignOrigin.y + 20 - 8);
    EXPECT_LT(var->Box.right, lo->Box.left);
    EXPECT_EQ(s->EqualsOrigin.x, var->Box.right);
    // The object's baseline is the body's.
    EXPECT_EQ(sum->Box.bottom - sum->GetBaseline(), bodyBaselineY);
    EXPECT_EQ(sum->Box.right, shown->Box.right + 2);
    // Which part touches the object's top, 20, depends on the ascent: the body with 60, the upper
    // bound with 10.
    if (ascent == 60) {
      EXPECT_EQ(shown->Box.top, 20);  // moved down 5 from box top - 5
    } else {
      EXPECT_EQ(up->Box.top, 20);
    }
  }
}

TEST_F(BigOperatorTest, SignsAreDrawnAtTheirOrigins) {
  LMORef sum(new SumMathObject(MakeRun("k"), MakeRun("k"), MakeRun("1"), MakeRun("n")));
  Place(sum, 5, 5);
  sum->Draw(canvas_, 0);
  const QVPoint o = AsBigOperator(sum)->SignOrigin;
  std::vector<mathtest::DrawCall> segs = canvas_->Of("segment");
  ASSERT_FALSE(segs.empty());
  // The first stroke of Σ and its heavy bottom bar, and the "=".
  EXPECT_EQ(segs[0].a, o.x + 13);
  EXPECT_EQ(segs[0].b, o.y + 3);
  bool bar = false;
  // The bar is searched for, not indexed, so other strokes may come before or after it.
  for (const auto& c : segs) bar = bar || (c.a == o.x && c.b == o.y + 19 && c.c == o.x + 13 && c.count == 2);
  EXPECT_TRUE(bar);
  bool equals = false;
  for (const auto& c : canvas_->Of("text")) equals = equals || c.text == "=";
  EXPECT_TRUE(equals);
  EXPECT_TRUE(InkAt(o.x + 13, o.y + 2));

  // Of filters the whole call log, so without this the product's list would begin with the sum's
  // strokes.
  canvas_->calls.clear();
  LMORef product(new ProductMathObject(MakeRun("k"), MakeRun("k"), MakeRun("1"), MakeRun("n")));
  Place(product, 100, 5);
  product->Draw(canvas_, 0);
  const QVPoint p = AsBigOperator(product)->SignOrigin;
  int reach = 0;
  const std::vector<mathtest::DrawCall> psegs = canvas_->Of("segment");
  ASSERT_GE(psegs.size(), 5u);  // the sign's five strokes come first
  for (size_t i = 0; i < 5; ++i) reach = std::max({reach, psegs[i].a - p.x, psegs[i].c - p.x});
  EXPECT_EQ(reach, 14);  // one column beyond the 13-pixel sign box
  EXPECT_TRUE(InkAt(p.x + 14, p.y + 1));
  // The pen must be back at 1, or later drawing on this canvas would inherit the heavy stroke.
  EXPECT_EQ(canvas_->LineWidth, 1);

  canvas_->calls.clear();
  LMORef integral(new IntegralMathObject(MakeRun("f"), MakeRun("0"), MakeRun("1"), MakeRun("x")));
  Place(integral, 200, 5);
  integral->Draw(canvas_, 0);
  auto* in = static_cast<IntegralMathObject*>(integral.Get());
  const std::vector<mathtest::DrawCall> isegs = canvas_->Of("segment");
  // The count is exact, so no other part of this integral may add a segment.
  ASSERT_EQ(isegs.size(), 8u);
  EXPECT_EQ(isegs.back().c, in->SignOrigin.x + 3);
  EXPECT_EQ(isegs.back().d, in->SignOrigin.y + 35);
  bool d = false;
  for (const auto& c : canvas_->Of("text")) d = d || (c.text == "d" && c.b == in->DOrigin.y + 5);
  EXPECT_TRUE(d);
  // Bounds beside the sign, the lower one under the upper one.
  EXPECT_EQ(in->UpperBound->Box.left, in->SignOrigin.x + 11);
  EXPECT_GT(in->LowerBound->Box.top, in->UpperBound->Box.top);
  EXPECT_LT(in->Body->Box.right, in->Variable->Box.left);
}

// Index 0 on the sum is before it, 1 after it. Moving right passes variable, lower bound and body.
// The upper bound is off this chain: Up reaches it, and Left from its start leaves the sum.
TEST_F(BigOperatorTest, CursorPathThroughASum) {
  LMORef body = MakeRun("kk"), var = MakeRun("k"), lo = MakeRun("1"), up = MakeRun("n");
  LMORef sum(new SumMathObject(body, var, lo, up));
  Place(sum, 0, 0);
  struct Step {
    MathPosition from;
    int direction;
    MathPosition to;
  };
  const Step steps[] = {
      {{sum, 0}, kMoveRight, {var, 0}},   {{var, 1}, kMoveRight, {lo, 0}},  {{body, 2}, kMoveRight, {sum, 1}},
      {{sum, 1}, kMoveLeft, {body, 2}},   {{body, 0}, kMoveLeft, {lo, 1}},  {{lo, 0}, kMoveLeft, {var, 1}},
      {{var, 0}, kMoveLeft, {sum, 0}},    {{up, 0}, kMoveLeft, {sum, 0}},
  };
  for (const Step& s : steps) {
    MathPosition pos = s.from;
    EXPECT_EQ(sum->MoveCursor(pos, s.direction, true), kMoved);
    EXPECT_EQ(pos, s.to) << s.from.index << " " << s.direction;
  }
  // Right from the end of a bound and up from the variable go by point.
  MathPosition pos(lo, 1);
  EXPECT_EQ(sum->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos.object.Raw(), body.Raw());
  pos = MathPosition(var, 0);
  EXPECT_EQ(sum->MoveCursor(pos, kMoveUp, false), kMoved);
  EXPECT_EQ(pos.object.Raw(), up.Raw());
  // Starts in the upper bound reached just above. The variable and the lower bound both lie below
  // it, so either is accepted.
  EXPECT_EQ(sum->MoveCursor(pos, kMoveDown, false), kMoved);
  EXPECT_TRUE(pos.object.Raw() == var.Raw() || pos.object.Raw() == lo.Raw());
  pos = MathPosition(body, 1);
  EXPECT_EQ(sum->MoveCursor(pos, kMoveUp, false), kAtEdge);
}

TEST_F(BigOperatorTest, CursorPathThroughAnIntegral) {
  // The upper run must stay wider than the lower one, since entry from the left picks the wider
  // bound.
  LMORef body = MakeRun("ff"), var = MakeRun("x"), lo = MakeRun("0"), up = MakeRun("100");
  LMORef in(new IntegralMathObject(body, lo, up, var));
  Place(in, 0, 0);
  MathPosition pos(in, 0);
  EXPECT_EQ(in->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(up, 0));  // the wider bound
  pos = MathPosition(in, 1);
  EXPECT_EQ(in->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos, MathPosition(var, 1));
  pos = MathPosition(var, 0);
  EXPECT_EQ(in->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos.object.Raw(), body.Raw());
  pos = MathPosition(body, 2);
  EXPECT_EQ(in->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos.object.Raw(), var.Raw());
  pos = MathPosition(lo, 0);
  EXPECT_EQ(in->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos, MathPosition(in, 0));
  pos = MathPosition(body, 1);
  EXPECT_EQ(in->MoveCursor(pos, kMoveDown, false), kMoved);
  EXPECT_EQ(pos.object.Raw(), lo.Raw());
  // Continues from the lower bound where Down left the caret, so this steps from bound to bound.
  EXPECT_EQ(in->MoveCursor(pos, kMoveUp, false), kMoved);
  EXPECT_EQ(pos.object.Raw(), up.Raw());
}

TEST_F(BigOperatorTest, TapsReachEachBox) {
  LMORef body = MakeRun("kk"), var = MakeRun("k"), lo = MakeRun("1"), up = MakeRun("n");
  LMORef sum(new SumMathObject(body, var, lo, up));
  Place(sum, 0, 0);
  for (const LMORef* child : {&body, &var, &lo, &up}) {
    MathPosition out;
    const LinearMathObject* c = child->Get();
    sum->PositionAtPoint(out, QVPoint(static_cast<int16_t>(c->Box.left + 1),
                                      static_cast<int16_t>((c->Box.top + c->Box.bottom) / 2)));
    EXPECT_EQ(out.object.Raw(), child->Raw());
  }
}

TEST_F(BigOperatorTest, EditingTheBodyRemakesItsParentheses) {
  LMORef body = MakeRun("k"), var = MakeRun("k"), lo = MakeRun("1"), up = MakeRun("n");
  LMORef sum(new SumMathObject(body, var, lo, up));
  auto* s = AsBigOperator(sum);
  // Serves only as an identity to compare with; it is not dereferenced after the edit.
  const LinearMathObject* before = s->GetDisplayedBody().Get();
  // A fraction typed into the body turns it into a row.
  MathPosition pos(body, 1);
  LMORef frac(new DivideMathObject(MakeRun("1"), MakeRun("2")));
  // The sum itself comes back, so its holder has nothing to replace; inside it, Body changes from
  // the run to a new object.
  EXPECT_EQ(sum->InsertObject(pos, frac).Raw(), sum.Raw());
  EXPECT_NE(s->Body.Raw(), body.Raw());
  EXPECT_NE(s->GetDisplayedBody().Get(), before);
  EXPECT_TRUE(static_cast<ParenthesesMathObject*>(s->GetDisplayedBody().Get())->HasChild(s->Body));
  EXPECT_EQ(Linear(sum), "\xEE\x51(k((1)/(2)),k,1,n)");
  Place(sum);
  EXPECT_GT(s->GetDisplayedBody()->Width(), frac->Width());
}

TEST_F(BigOperatorTest, ABigOperatorTypedInABoundGoesToTheBody) {
  LMORef body = MakeRun("k"), var = MakeRun("k"), lo = MakeRun("1"), up = MakeRun("n");
  LMORef sum(new SumMathObject(body, var, lo, up));
  MathPosition pos(lo, 1);
  LMORef inner(new ProductMathObject(MakeRun("j"), MakeRun("j"), MakeRun("1"), MakeRun("k")));
  // The caret is in the lower bound, yet the product lands at the front of the body, and the bound
  // still reads 1.
  sum->InsertObject(pos, inner);
  EXPECT_EQ(Linear(sum), "\xEE\x51(\xEE\x52(j,j,1,k)k,k,1,n)");
  // Plain text stays where it was typed.
  pos = MathPosition(AsBigOperator(sum)->LowerBound, 1);
  sum->InsertText(pos, "0");
  EXPECT_EQ(Linear(sum), "\xEE\x51(\xEE\x52(j,j,1,k)k,k,10,n)");
  MathObjectCounts counts;
  sum->CountObjects(counts);
  EXPECT_GE(counts.objects, 2u);
}

}  // namespace
