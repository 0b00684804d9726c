/*
 * Checks the counted references that own math objects, and the basic questions asked of ranges,
 * cursors and object trees. A run that counts its own destruction shows exactly when the last
 * reference lets go. The tree tests build a row whose three elements stay separate, so its indices
 * 0 to 2 are fixed, and look objects up in it, map them into a clone and count them.
 */
#include <gtest/gtest.h>

#include "mathobjects/lmo_functionals.h"
#include "mathobjects/obcd_math_object.h"
#include "mathobjects/tests/math_test_helpers.h"
#include "numbers/obcd_text.h"

namespace {

using mathtest::AsRow;
using mathtest::MakeRun;

// A run that reports its deletion.
class WatchedRun : public StringMathObject {
 public:
  // The counter belongs to the test and must outlive the run; the tests declare it before their
  // references, so it is destroyed after them.
  WatchedRun(const char* text, int* deleted) : StringMathObject(QVString(text)), deleted_(deleted) {}
  ~WatchedRun() override { ++*deleted_; }
  // The clone shares the counter, so the end of a copy is counted like that of the original.
  WatchedRun* Clone() const override { return new WatchedRun(Text.Text(), deleted_); }

 private:
  int* deleted_;
};

TEST(LMORefTest, LastReleaseDeletesAndASecondReferenceKeeps) {
  int deleted = 0;
  LMORef a(new WatchedRun("x", &deleted));
  LMORef b(a);
  EXPECT_EQ(a->RefCount, 2);
  b.Release();
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(a->RefCount, 1);
  a.Release();
  EXPECT_EQ(deleted, 1);
}

TEST(LMORefTest, DetachOnASingleReferenceStillClones) {
  int deleted = 0;
  LMORef a(new WatchedRun("xy", &deleted));
  LinearMathObject* before = a.Get();
  // Even a sole owner gets a fresh copy: the original loses its only reference and is deleted, and
  // the copy starts with a count of 1. Pointers taken before the call are dead afterwards; here
  // the old one is only compared.
  a.Detach();
  EXPECT_NE(a.Get(), before);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(a->RefCount, 1);
  EXPECT_EQ(mathtest::Linear(a), "xy");
}

TEST(LMORefTest, DetachWithTwoReferencesLeavesTheOtherOnTheOriginal) {
  int deleted = 0;
  LMORef a(new WatchedRun("q", &deleted));
  LMORef b(a);
  // The second reference moves to a clone and the count of the original drops from 2 to 1, so
  // nothing is deleted.
  b.Detach();
  EXPECT_NE(a.Get(), b.Get());
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(a->RefCount, 1);
}

TEST(LMORefTest, UnsetReferenceReadsTheSharedEmptyRun) {
  LMORef unset;
  EXPECT_FALSE(unset.IsSet());
  ASSERT_NE(unset.Get(), nullptr);
  EXPECT_EQ(unset->GetKind(), kLmoKindString);
  EXPECT_EQ(unset->Length, 0);
  // A reference made from the shared empty run still reads as unset: what counts is which object
  // is held, not whether the pointer is null.
  LMORef shared(unset.Get());
  EXPECT_FALSE(shared.IsSet());
  LMORef other = MakeRun("a");
  EXPECT_TRUE(other.IsSet());
  other = other;  // self-assignment changes no count
  EXPECT_EQ(other->RefCount, 1);
}

TEST(LMORefTest, TheFrameMakesAndReleasesTheSharedEmptyRun) {
  InstallMathObjectServices();
  CreateSharedEmptyMathObject();
  // The pointer stays usable after the temporary reference is gone, but only until the shared run
  // is replaced; the later checks fetch it again.
  LinearMathObject* made = LMORef().Get();
  EXPECT_EQ(made->GetKind(), kLmoKindString);
  CreateSharedEmptyMathObject();  // a new one replaces it
  EXPECT_EQ(LMORef().Get()->Length, 0);
  ReleaseSharedEmptyMathObject();
  EXPECT_EQ(LMORef().Get()->GetKind(), kLmoKindString);  // made again when read
}

TEST(MathRangeTest, EndsAreOrdered) {
  LMORef run = MakeRun("abcdef");
  const MathRange r(run, 5, 2);
  EXPECT_EQ(r.from, 2);
  EXPECT_EQ(r.to, 5);
}

TEST(MathRangeTest, CollapsedOnlyWhenUnsetOrEqualEndsInANonEmptyObject) {
  EXPECT_TRUE(MathRange().IsCollapsed());
  // Equal ends in an empty object are not collapsed, so code that skips collapsed ranges still
  // handles an empty object.
  EXPECT_FALSE(MathRange(MakeRun(""), 0, 0).IsCollapsed());
  EXPECT_TRUE(MathRange(MakeRun("abc"), 1, 1).IsCollapsed());
  EXPECT_FALSE(MathRange(MakeRun("abc"), 1, 2).IsCollapsed());
}

TEST(MathRangeTest, CopyContentCopiesThePositions) {
  // The end position is exclusive: 1 to 4 takes the characters at 1, 2 and 3.
  const MathRange r(MakeRun("abcdef"), 1, 4);
  EXPECT_EQ(mathtest::Linear(r.CopyContent()), "bcd");
}

TEST(RunCursorTest, StepsStopAtTheEdges) {
  LMORef run = MakeRun("ab");
  MathPosition pos(run, 2);
  EXPECT_EQ(run->MoveCursor(pos, kMoveRight, true), kAtEdge);
  EXPECT_EQ(pos.index, 2);
  EXPECT_EQ(run->MoveCursor(pos, kMoveLeft, true), kMoved);
  EXPECT_EQ(pos.index, 1);
  pos.index = 0;
  EXPECT_EQ(run->MoveCursor(pos, kMoveLeft, true), kAtEdge);
  // A position in some other object answers kNotHere, which keeps it apart from kAtEdge, where the
  // object is right but has no further step.
  MathPosition elsewhere(MakeRun("z"), 0);
  EXPECT_EQ(run->MoveCursor(elsewhere, kMoveRight, true), kNotHere);
}

// A row of three elements that do not merge: a run, a run in the other
// font and a number field.
LMORef ThreeElementRow() {
  OBCD seven{};
  BcdFromText("7", &seven);
  LMORef number(new OBCDMathObject(seven));
  return JoinMathObjects(JoinMathObjects(MakeRun("ab"), MakeRun("cd", true), nullptr), number, nullptr);
}

class TreeQueryTest : public mathtest::MathObjectTest {};

TEST_F(TreeQueryTest, IndexOfAForeignObjectIsMinusOne) {
  LMORef row = ThreeElementRow();
  ASSERT_EQ(row->GetKind(), kLmoKindRow);
  LMORef foreign = MakeRun("zz");
  EXPECT_EQ(IndexOfObject(row.Get(), foreign.Get()), -1);
  EXPECT_FALSE(IsInTree(row.Get(), foreign.Get()));
  EXPECT_GE(IndexOfObject(row.Get(), AsRow(row)->Elements[2].Get()), 0);
  EXPECT_TRUE(Contains(row.Get(), AsRow(row)->Elements[1].Get()));
}

TEST_F(TreeQueryTest, CorrespondingObjectMapsIntoAClone) {
  LMORef row = ThreeElementRow();
  LMORef copy(row->Clone());
  auto* a = AsRow(row);
  auto* b = AsRow(copy);
  ASSERT_EQ(b->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    // Objects are matched by their place in the two trees, so the clone must still have the shape
    // of the original. The root maps to the root.
    EXPECT_EQ(CorrespondingObject(row.Get(), copy.Get(), a->Elements[i].Get()), b->Elements[i].Get());
    EXPECT_NE(a->Elements[i].Get(), b->Elements[i].Get());
  }
  EXPECT_EQ(CorrespondingObject(row.Get(), copy.Get(), row.Get()), copy.Get());
  MathPosition moved;
  // The result goes into the second argument: the object is exchanged for its counterpart and the
  // index is kept.
  TranslatePosition(row.Get(), moved, copy.Get(), MathPosition(a->Elements[1], 1));
  EXPECT_EQ(moved.object.Raw(), b->Elements[1].Raw());
  EXPECT_EQ(moved.index, 1);
}

TEST_F(TreeQueryTest, PlainTextAndLineBreaks) {
  EXPECT_TRUE(IsPlainText(MakeRun("abc")));
  // Empty text does not count as plain text, whether from an empty run or an unset reference.
  EXPECT_FALSE(IsPlainText(MakeRun("")));
  EXPECT_FALSE(IsPlainText(LMORef()));
  EXPECT_FALSE(IsPlainText(ThreeElementRow()));
  EXPECT_TRUE(IsPlainText(JoinMathObjects(MakeRun("a"), MakeRun("b", true), nullptr)));
  EXPECT_TRUE(HasLineBreak(MakeRun("ab\r").Get()));
  // In a run only a break at the very end counts. In the row below, the break that ends the first
  // element counts although "y" follows it.
  EXPECT_FALSE(HasLineBreak(MakeRun("a\rb").Get()));
  EXPECT_TRUE(HasLineBreak(JoinMathObjects(MakeRun("x\r", true), MakeRun("y"), nullptr).Get()));
  EXPECT_FALSE(HasLineBreak(nullptr));
}

TEST_F(TreeQueryTest, CountObjectsCountsNodesAndCharacters) {
  MathObjectCounts counts;
  ThreeElementRow()->CountObjects(counts);
  // The row itself counts as an object beside its three elements.
  EXPECT_EQ(counts.objects, 4u);
  EXPECT_EQ(counts.characters, 5u);  // "ab", "cd" and the field's "7"
}

}  // namespace
