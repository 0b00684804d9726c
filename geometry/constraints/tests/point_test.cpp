// Points: the flags a new point takes, its names, its rectangle tests and
// its construction choice.
#include "geometry/objects/gpoint.h"

#include <gtest/gtest.h>

#include "geometry/constraints/construction.h"
#include "geometry/math/obcd_rect.h"
#include "numbers/obcd_values.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;

// Checks a gpoint on its own, with no engine around it: the state its constructor leaves, its
// names, its rectangle tests and whether it offers a construction. Since no engine computes ranks
// here, the last test writes rank and optionFlags by hand before each question.
TEST(GeometryPoint, NewPointFlags) {
  gpoint p({Num("1"), Num("2")});
  EXPECT_EQ(p.GetTypeCode(), 7u);
  EXPECT_EQ(p.GetCEType(), 12u);
  EXPECT_EQ(p.GetCurveClass(), 10u);
  EXPECT_EQ(p.GetSubTypeCode(), 7u);
  EXPECT_EQ((p.displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift, 1u);
  EXPECT_TRUE(p.displayFlags & gdisplay::kLabel);
  EXPECT_TRUE(p.optionFlags & goption::kPinnedTentatively);
  EXPECT_FALSE(p.optionFlags & goption::kPinned);
  EXPECT_EQ(qvtest::Text(p.GetRadius()), "0E+0");
  OBCDRect bounds;
  EXPECT_TRUE(p.GetBounds(bounds, 0));
  EXPECT_TRUE(bounds.Contains({Num("1"), Num("2")}));
}

TEST(GeometryPoint, Names) {
  gpoint p;
  p.SetName(QVString("A"));
  EXPECT_STREQ(p.GetName().Text(), "Point A");
  EXPECT_STREQ(p.GetSnapLabel().Text(), "Snap toA");
}

TEST(GeometryPoint, RectangleTests) {
  const OBCDRect rect({Num("0"), Num("0")}, {Num("2"), Num("2")});
  // The point lies on the right edge x = 2, so the border counts as inside.
  gpoint inside({Num("2"), Num("1")});
  EXPECT_TRUE(inside.IntersectsRect(rect, 0));
  EXPECT_TRUE(inside.OverlapsRect(rect));
  gpoint outside({Num("3"), Num("1")});
  EXPECT_FALSE(outside.IntersectsRect(rect, 0));
  // Its coordinates are well inside the rectangle; the cleared defined state alone makes the test
  // fail.
  gpoint undefined({Num("1"), Num("1")});
  undefined.SetDefined(false);
  EXPECT_FALSE(undefined.IntersectsRect(rect, 0));
  gpoint infinite({Num("1"), Num("1")});
  // Dividing by zero gives an x that is not finite, while y = 1 would still fit the rectangle.
  infinite.MoveTo(ObcdDivide(Num("1"), Num("0")), Num("1"));
  EXPECT_FALSE(infinite.IntersectsRect(rect, 0));
  EXPECT_FALSE(infinite.OverlapsRect(rect));
}

TEST(GeometryPoint, FreeConstructionByRank) {
  // The construction holds a counted reference, as the engine's list does.
  auto* point = new gpoint();
  QVLinkableRef hold(point);
  gpoint& p = *point;
  construction* c = nullptr;
  p.rank = 0;
  // Given a pointer and true, the call hands out a new construction that the caller must delete,
  // here before the reference to the point is dropped.
  EXPECT_TRUE(p.GetConstruction(&c, true));
  EXPECT_NE(dynamic_cast<null_construction*>(c), nullptr);
  delete c;
  p.rank = 2;  // pinned tentatively
  EXPECT_TRUE(p.GetConstruction(nullptr, false));
  p.optionFlags = 0;
  // Rank 2 was accepted because of the tentative pin from the constructor; with the flags cleared
  // the same rank is refused.
  EXPECT_FALSE(p.GetConstruction(nullptr, false));
  p.rank = 3;
  EXPECT_FALSE(p.GetConstruction(nullptr, false));
}

}  // namespace
