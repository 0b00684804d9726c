/*
 * Checks how rectangles are set side by side on a common baseline, aligned in columns and moved as
 * a group. An array works on the caller's rectangles through pointers, so arranging or shifting
 * changes a, b and c themselves, and they must outlive the array. The box returned or held by a
 * compound encloses its parts.
 */
#include <gtest/gtest.h>

#include "mathobjects/rect_array.h"

namespace {

// Right and bottom are left plus width and top plus height, so a size is the plain difference of
// two edges.
QVRect At(int l, int t, int w, int h) { return QVRect(l, t, l + w, t + h); }

TEST(RectArrayTest, OnABaselineTheLowerRectangleHangsBelowTheTallerAscent) {
  QVRectWithBaseline a = SizedRect(10, 20, 5), b = SizedRect(7, 10, 0);
  RectArray row;
  row.Add(&a);
  row.Add(&b);
  const QVRectWithBaseline box = row.ArrangeRectsOnBaseline(QVPoint(100, 50));
  // A = 15: the second rectangle (ascent 10) stands 5 pixels lower.
  EXPECT_EQ(a.left, 100);
  EXPECT_EQ(a.top, 50);
  EXPECT_EQ(b.left, 110);
  EXPECT_EQ(b.top, 55);
  EXPECT_EQ(box.left, 100);
  EXPECT_EQ(box.right, 117);
  // The first rectangle spans 50 to 70 and the second 55 to 65, so the height is 20, and 20 - 15
  // leaves a baseline of 5.
  EXPECT_EQ(box.bottom - box.top, 20);
  EXPECT_EQ(box.GetBaseline(), 5);
}

TEST(RectArrayTest, MeasuresAnswerTheFirstLargest) {
  // The ascents are 20 - 5 = 15, 30 - 15 = 15 and 12 - 15 = -3. Each measure has a tie for the
  // largest, and the lower index wins.
  QVRectWithBaseline a = SizedRect(10, 20, 5), b = SizedRect(10, 30, 15), c = SizedRect(4, 12, 15);
  RectArray array;
  for (QVRect* r : {static_cast<QVRect*>(&a), static_cast<QVRect*>(&b), static_cast<QVRect*>(&c)}) array.Add(r);
  int32_t v = 0;
  EXPECT_EQ(array.WidestRect(v), 0);
  EXPECT_EQ(v, 10);
  EXPECT_EQ(array.HighestAscentRect(v), 0);
  EXPECT_EQ(v, 15);
  EXPECT_EQ(array.DeepestBaselineRect(v), 1);
  EXPECT_EQ(v, 15);
}

TEST(RectArrayTest, ColumnsAlignAndStack) {
  struct Case {
    // Mode 0 aligns left, 1 right and 2 in the middle: a starts at 0, at 15 - 10 = 5 or at 5 / 2 =
    // 2, rounded down. Stacking puts b directly under a, at 4; without it b keeps its top of 70.
    int mode;
    bool stack;
    int leftA, leftB, topB;
  };
  // Widths 10 and 15 from origin (0, 0); a at (30, 40), b at (50, 70).
  for (const Case& k : {Case{0, true, 0, 0, 4}, Case{1, true, 5, 0, 4}, Case{2, true, 2, 0, 4}, Case{1, false, 5, 0, 70},
                        Case{2, false, 2, 0, 70}}) {
    QVRect a = At(30, 40, 10, 4), b = At(50, 70, 15, 6);
    RectArray column;
    column.Add(&a);
    column.Add(&b);
    const QVRect box = column.ArrangeRectsInColumn(QVPoint(0, 0), k.mode, k.stack);
    EXPECT_EQ(a.left, k.leftA) << k.mode;
    EXPECT_EQ(b.left, k.leftB) << k.mode;
    EXPECT_EQ(b.top, k.topB) << k.mode;
    EXPECT_EQ(a.right - a.left, 10);
    // Last bottom - first top, stacked or not.
    EXPECT_EQ(box.bottom - box.top, b.bottom - a.top) << k.mode;
    EXPECT_EQ(box.right, 15);
  }
}

TEST(RectArrayTest, MovingACompoundMovesEveryPartAndNestedParts) {
  QVRect a = At(0, 0, 5, 5), b = At(10, 10, 5, 5), c = At(20, 0, 2, 2);
  RectArray inner;
  inner.Add(&b);
  inner.Add(&c);
  CompoundRectangle nested(&inner);
  RectArray outer;
  outer.Add(&a);
  outer.Add(&nested);
  CompoundRectangle all(&outer);
  // The extent takes in the nested parts: right is 20 + 2 from c, bottom is 10 + 5 from b.
  EXPECT_EQ(all.left, 0);
  EXPECT_EQ(all.right, 22);
  EXPECT_EQ(all.bottom, 15);
  // The shift passes through the nested compound, so b and c move by (3, -2) exactly once, like a.
  all.Offset(PegPackPoint(3, -2));
  EXPECT_EQ(all.left, 3);
  EXPECT_EQ(all.top, -2);
  EXPECT_EQ(a.left, 3);
  EXPECT_EQ(a.top, -2);
  EXPECT_EQ(b.left, 13);
  EXPECT_EQ(b.top, 8);
  EXPECT_EQ(c.left, 23);
  EXPECT_EQ(c.top, -2);
  // With no parts the box has no width.
  RectArray none;
  CompoundRectangle empty(&none);
  EXPECT_EQ(empty.right - empty.left, 0);
}

}  // namespace
