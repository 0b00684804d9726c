/*
 * Checks fractions, roots, derivatives and logs: where layout puts their two parts, what they
 * draw, and how the caret and taps move between the parts. Boxes of fixed size stand in for the
 * parts where exact pixel sums are expected, and text runs where caret indexes matter. Place must
 * come before boxes are read, points tapped or the object drawn. In the cursor tests index 0 on
 * the object itself means before it and index 1 after it.
 */
#include <gtest/gtest.h>

#include "mathobjects/two_d/binary_math_object.h"
#include "mathobjects/tests/math_test_helpers.h"

namespace {

using mathtest::MakeBox;
using mathtest::MakeRun;

class BinaryObjectTest : public mathtest::MathObjectTest {};

TEST_F(BinaryObjectTest, AFractionCentresTheNarrowerPartUnderABar) {
  // The wider part sets the width: 20 + 6 = 26. The narrower one is shifted by (20 - 10) / 2 = 5.
  // The height is 6 less than the two heights together, because the denominator's box starts 6
  // rows before the numerator's 30 rows end.
  LMORef num = MakeBox(20, 30, 5, "");
  LMORef den = MakeBox(10, 20, 5, "");
  LMORef frac(new DivideMathObject(num, den));
  Place(frac, 10, 10);
  EXPECT_EQ(frac->Width(), 26);
  EXPECT_EQ(frac->Height(), 30 + 20 - 6);
  EXPECT_EQ(num->Box.left, 10 + 3);
  EXPECT_EQ(den->Box.left - num->Box.left, 5);
  EXPECT_EQ(den->Box.top, 10 + 30 - 6);
  // The baseline lies half a "d" and one pixel below the bar.
  EXPECT_EQ(frac->GetBaseline(), 20 - WordSize("d").height / 2 - 3);
  frac->Draw(canvas_, 0);
  const std::vector<mathtest::DrawCall> bar = canvas_->Of("segment");
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].a, num->Box.left - 1);
  EXPECT_EQ(bar[0].c, num->Box.right + 1);
  EXPECT_EQ(bar[0].b, 10 + 30 - 4);
  EXPECT_TRUE(InkAt(num->Box.left - 1, 36));
  // The bar reaches one pixel past the numerator on the left, so the next pixel out must be blank;
  // the line below checks the right end.
  EXPECT_FALSE(InkAt(num->Box.left - 2, 36));
  EXPECT_FALSE(InkAt(num->Box.right + 2, 36));
}

// From the left the caret enters the wider part at 0, from the right at that part's Length. With
// equal widths, 10 and 10, the numerator is taken.
TEST_F(BinaryObjectTest, EnteringAFractionTakesTheWiderPart) {
  struct Case {
    int wn, wd;
    bool denominator;
  };
  for (const Case& k : {Case{20, 10, false}, Case{10, 20, true}, Case{10, 10, false}}) {
    LMORef num = MakeBox(k.wn, 20, 5, "ab"), den = MakeBox(k.wd, 20, 5, "cde");
    LMORef frac(new DivideMathObject(num, den));
    Place(frac);
    const LMORef& wider = k.denominator ? den : num;
    MathPosition pos(frac, 0);
    EXPECT_EQ(frac->MoveCursor(pos, kMoveRight, true), kMoved);
    EXPECT_EQ(pos, MathPosition(wider, 0)) << k.wn << " " << k.wd;
    pos = MathPosition(frac, 1);
    EXPECT_EQ(frac->MoveCursor(pos, kMoveLeft, true), kMoved);
    EXPECT_EQ(pos, MathPosition(wider, wider->Length));
  }
}

TEST_F(BinaryObjectTest, UpAndDownKeepTheCaretX) {
  LMORef num = MakeRun("abcdefgh"), den = MakeRun("xy");
  LMORef frac(new DivideMathObject(num, den));
  Place(frac, 0, 0);
  MathPosition pos(den, 1);
  QVPoint before;
  pos.GetCursorPoint(before);
  EXPECT_EQ(frac->MoveCursor(pos, kMoveUp, false), kMoved);
  EXPECT_EQ(pos.object.Raw(), num.Raw());
  QVPoint after;
  pos.GetCursorPoint(after);
  // The caret can stop only between characters, so the x is kept to within one character's width,
  // not exactly.
  EXPECT_LE(std::abs(after.x - before.x), mathtest::TextWidth("a"));
  // Up again: the fraction hands the step on and leaves the caret.
  const MathPosition inNumerator = pos;
  // kAtEdge must leave pos untouched, so that whoever handles the step next still has the caret's
  // real place.
  EXPECT_EQ(frac->MoveCursor(pos, kMoveUp, false), kAtEdge);
  EXPECT_EQ(pos, inNumerator);
  EXPECT_EQ(frac->MoveCursor(pos, kMoveDown, false), kMoved);
  EXPECT_EQ(pos.object.Raw(), den.Raw());
  EXPECT_EQ(frac->MoveCursor(pos, kMoveDown, false), kAtEdge);
  // Left from the start of either part leaves the fraction before it.
  pos = MathPosition(den, 0);
  // Leaving the denominator to the left goes out of the fraction, not to the end of the numerator.
  EXPECT_EQ(frac->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos, MathPosition(frac, 0));
  pos = MathPosition(num, 8);
  EXPECT_EQ(frac->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(frac, 1));
}

// The boxes of the two parts overlap by some rows, so the numerator's bottom decides: one row
// above it is still the numerator, the bottom row itself is already the denominator.
TEST_F(BinaryObjectTest, TapsAboveTheNumeratorsBottomGoToIt) {
  LMORef num = MakeRun("ab"), den = MakeRun("cd");
  LMORef frac(new DivideMathObject(num, den));
  Place(frac, 0, 0);
  MathPosition out;
  const int16_t x = static_cast<int16_t>(num->Box.left + 1);
  frac->PositionAtPoint(out, QVPoint(x, static_cast<int16_t>(num->Box.bottom - 1)));
  EXPECT_EQ(out.object.Raw(), num.Raw());
  frac->PositionAtPoint(out, QVPoint(x, num->Box.bottom));
  EXPECT_EQ(out.object.Raw(), den.Raw());
}

// With one part empty, the result is the other part and the status 0. The direction picks the
// caret's end: for abc, moving right gives index 0 and moving left gives index 3.
TEST_F(BinaryObjectTest, ResolvingAnEmptyPartGivesTheOther) {
  struct Case {
    bool numeratorTarget;
    uint32_t direction;
    int index;
  };
  for (const Case& k : {Case{true, kMoveRight, 0}, Case{true, kMoveLeft, 3}, Case{false, kMoveLeft, 3}}) {
    LMORef empty = MakeRun(""), full = MakeRun("abc");
    LMORef frac(k.numeratorTarget ? new DivideMathObject(empty, full) : new DivideMathObject(full, empty));
    MathPosition pos;
    int status = -1;
    LMORef result = frac->ResolveSelectionTarget(empty, k.direction, &pos, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result.Raw(), full.Raw());
    EXPECT_EQ(pos, MathPosition(full, static_cast<uint16_t>(k.index)));
  }
  LMORef a = MakeRun(""), b = MakeRun("");
  LMORef both(new DivideMathObject(a, b));
  int status = -1;
  MathPosition pos;
  // With both parts empty there is nothing to fall back on, so the fraction itself is returned
  // with status 1. A target that is neither part, like the run z below, also returns the fraction,
  // with status 2.
  EXPECT_EQ(both->ResolveSelectionTarget(a, kMoveLeft, &pos, &status).Raw(), both.Raw());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(both->ResolveSelectionTarget(MakeRun("z"), kMoveLeft, &pos, &status).Raw(), both.Raw());
  EXPECT_EQ(status, 2);
}

// The fraction is first placed at 30, 40 to show that the quick layout discards the earlier box.
// It runs with a null window and leaves a box 2 wide and 0 high, so real sizes need a full layout
// afterwards.
TEST_F(BinaryObjectTest, QuickLayoutLeavesBinaryObjectsAtTheOrigin) {
  LMORef frac(new DivideMathObject(MakeRun("a"), MakeRun("b")));
  Place(frac, 30, 40);
  frac->LayoutQuick(nullptr);
  EXPECT_EQ(frac->Box.left, 0);
  EXPECT_EQ(frac->Box.top, 0);
  EXPECT_EQ(frac->Box.right, 2);
  EXPECT_EQ(frac->Box.bottom, 0);
}

TEST_F(BinaryObjectTest, AStyledFractionClonesUnstyled) {
  LMORef num = MakeRun("a");
  LMORef frac(new DivideMathObject(num, MakeRun("b")));
  // Styling the fraction also marks its numerator as styled. The clone must have its own
  // numerator, with the mark cleared on both levels, while the text stays the same.
  frac->SetStyle(0x001F, QVString(), 0);
  EXPECT_EQ(num->Styled, 1);
  LMORef copy(frac->Clone());
  auto* c = static_cast<DivideMathObject*>(copy.Get());
  EXPECT_EQ(c->Styled, 0);
  EXPECT_NE(c->First.Raw(), num.Raw());
  EXPECT_EQ(c->First->Styled, 0);
  EXPECT_EQ(mathtest::Linear(copy), "((a)/(b))");
}

// The constructor takes the radicand first, but the caret meets the index first: root 0, index,
// radicand, root 1, and the same way back when moving left.
TEST_F(BinaryObjectTest, TheRootIsEnteredThroughItsIndex) {
  LMORef radicand = MakeRun("xy"), index = MakeRun("3");
  LMORef root(new RootMathObject(radicand, index));
  Place(root);
  MathPosition pos(root, 0);
  EXPECT_EQ(root->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(index, 0));
  pos = MathPosition(index, 1);
  EXPECT_EQ(root->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(radicand, 0));
  pos = MathPosition(radicand, 2);
  EXPECT_EQ(root->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(root, 1));
  pos = MathPosition(radicand, 0);
  EXPECT_EQ(root->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos, MathPosition(index, 1));
  pos = MathPosition(index, 0);
  EXPECT_EQ(root->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos, MathPosition(root, 0));
  // The caret stands on the root itself here, before it, not inside a part.
  EXPECT_EQ(root->MoveCursor(pos, kMoveUp, true), kAtEdge);
}

TEST_F(BinaryObjectTest, ATallIndexSetsTheRootsHeight) {
  struct Case {
    int hi, hr, height, radicandDown;
  };
  // Index + 6 against radicand + 3: the taller wins; a taller index lowers
  // the radicand by half the difference, one pixel less.
  for (const Case& k : {Case{40, 20, 51, 3 + (46 - 23) / 2 - 1}, Case{17, 20, 28, 3}, Case{10, 30, 38, 3}}) {
    LMORef radicand = MakeBox(10, k.hr, 5, ""), index = MakeBox(8, k.hi, 5, "");
    LMORef root(new RootMathObject(radicand, index));
    Place(root, 5, 7);
    EXPECT_EQ(root->Height(), k.height) << k.hi;
    EXPECT_EQ(radicand->Box.top - 7, k.radicandDown) << k.hi;
    EXPECT_EQ(radicand->Box.left, 5 + 1 + 8 + 11);
    EXPECT_EQ(index->Box.left, 5 + 1);
    EXPECT_EQ(root->Width(), 8 + 11 + 10 + 1 + 1 + 2);
    // The root's baseline is the radicand's.
    EXPECT_EQ(root->Box.bottom - root->GetBaseline(), radicand->Box.bottom - 5);
  }
}

TEST_F(BinaryObjectTest, TheRadicalOfARootStandsRightOfItsIndex) {
  LMORef index = MakeBox(8, 10, 5, "");
  LMORef root(new RootMathObject(MakeBox(12, 20, 5, ""), index));
  Place(root, 20, 20);
  root->Draw(canvas_, 0);
  const std::vector<mathtest::DrawCall> points = canvas_->Of("point");
  ASSERT_EQ(points.size(), 1u);
  // The 8 is the index's width, so the radical starts where the index ends, and the bar begins 9
  // pixels further right.
  EXPECT_EQ(points[0].a, root->Box.left + 8);
  EXPECT_EQ(points[0].b, root->Box.bottom - 6 - 10);
  // The bar is taken as the last segment, so drawing it earlier than the other strokes would break
  // this check.
  const mathtest::DrawCall bar = canvas_->Of("segment").back();
  EXPECT_EQ(bar.a, root->Box.left + 8 + 9);
  EXPECT_EQ(bar.b, root->Box.top + 5);
  EXPECT_EQ(bar.c, root->Box.right - 1);
}

TEST_F(BinaryObjectTest, DerivativesDrawTwoDsAndABarLeftOfTheExpression) {
  LMORef f = MakeRun("f"), x = MakeRun("x");
  LMORef diff(new DerivativeMathObject(f, x));
  Place(diff, 10, 10);
  auto* d = static_cast<DerivativeMathObject*>(diff.Get());
  const LMORef& paren = d->GetParenthesizedExpression();
  // The parentheses wrap the very run passed in, not a copy, so edits through f reach what is
  // shown.
  EXPECT_EQ(static_cast<ParenthesesMathObject*>(paren.Get())->Child.Raw(), f.Raw());
  EXPECT_LT(x->Box.right, paren->Box.left);
  EXPECT_GT(x->Box.top, diff->Box.top);
  // The expression's baseline is the object's.
  EXPECT_EQ(diff->Box.bottom - diff->GetBaseline(), paren->Box.bottom - paren->GetBaseline());
  diff->Draw(canvas_, 0);
  std::vector<mathtest::DrawCall> words = canvas_->Of("text");
  int ds = 0;
  for (const mathtest::DrawCall& w : words) ds += w.text == "d" ? 1 : 0;
  EXPECT_EQ(ds, 2);
  const mathtest::DrawCall bar = canvas_->Of("segment").back();
  EXPECT_EQ(bar.b, bar.d);
  EXPECT_EQ(bar.a, diff->Box.left + 2);
  // The bar is as wide as the lower line, a "d" followed by the variable.
  EXPECT_EQ(bar.c - bar.a, WordSize("d").width + x->Width());
  // A tap left of the parentheses belongs to the variable.
  MathPosition out;
  diff->PositionAtPoint(out, QVPoint(static_cast<int16_t>(x->Box.left + 1), x->Box.top));
  EXPECT_EQ(out.object.Raw(), x.Raw());
  // After First is replaced the cache follows it.
  MathPosition caret(f, 1);
  diff->InsertText(caret, "g");
  // The parentheses are fetched again after the edit, and First is read from the object, because
  // either may have been replaced.
  EXPECT_TRUE(static_cast<ParenthesesMathObject*>(d->GetParenthesizedExpression().Get())->HasChild(d->First));
}

TEST_F(BinaryObjectTest, LogsShowTheWordALoweredBaseAndTheArgument) {
  LMORef arg = MakeRun("x"), base = MakeRun("b");
  LMORef log(new LogMathObject(arg, base));
  Place(log, 10, 10);
  auto* l = static_cast<LogMathObject*>(log.Get());
  EXPECT_EQ(l->LogTextOrigin.x, 10);
  // The base starts one pixel after the word, and its top is 4 rows below the word's origin.
  EXPECT_EQ(base->Box.left, 10 + WordSize("log").width + 1);
  EXPECT_EQ(base->Box.top, l->LogTextOrigin.y + 4);
  EXPECT_GT(l->GetParenthesizedArgument()->Box.left, base->Box.left);
  log->Draw(canvas_, 0);
  const std::vector<mathtest::DrawCall> words = canvas_->Of("text");
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words[0].text, "log");
  EXPECT_EQ(words[0].a, l->LogTextOrigin.x + 1);
  MathPosition out;
  // Both taps use y 15, so x alone separates them: on the word the caret goes before the whole
  // log, on the base into the base.
  log->PositionAtPoint(out, QVPoint(static_cast<int16_t>(12), 15));
  EXPECT_EQ(out, MathPosition(log, 0));
  log->PositionAtPoint(out, QVPoint(static_cast<int16_t>(base->Box.left + 1), 15));
  EXPECT_EQ(out.object.Raw(), base.Raw());
  // Cursor order: base, then argument.
  MathPosition pos(log, 0);
  EXPECT_EQ(log->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(base, 0));
  pos = MathPosition(base, 1);
  EXPECT_EQ(log->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos, MathPosition(arg, 0));
}

}  // namespace
