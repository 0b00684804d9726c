#include "guikit/core/peg_rect.h"

#include <gtest/gtest.h>

#include "platform/host_display.h"

namespace {

PegRect R(int l, int t, int r, int b) { return PegRect::Make(l, t, r, b); }

TEST(PegRect, ContainmentAndOverlap) {
  const PegRect dot = R(10, 10, 10, 10);
  EXPECT_TRUE(dot.ContainsXY(10, 10));
  EXPECT_TRUE(dot.ContainsPoint(PegPackPoint(10, 10)));
  EXPECT_EQ(dot.Width(), 1);
  EXPECT_FALSE(R(0, 0, 9, 9).Overlaps(R(10, 0, 19, 9)));
  EXPECT_TRUE(R(0, 0, 10, 9).Overlaps(R(10, 0, 19, 9)));
  PegRect a = R(0, 0, 5, 5);
  a.Intersect(R(10, 10, 20, 20));
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_FALSE(a.Overlaps(R(-100, -100, 100, 100)) && !a.IsEmpty());
  EXPECT_TRUE(R(0, 0, 9, 9).ContainsRect(R(2, 2, 9, 9)));
  EXPECT_FALSE(R(0, 0, 9, 9).ContainsRect(R(2, 2, 10, 9)));
}

TEST(PegRect, ShrinkCenterAndClampedShift) {
  PegRect r = R(5, 5, 5, 5);
  EXPECT_EQ(r.ShrinkByOne(), R(6, 6, 6, 6));
  EXPECT_EQ(R(0, 0, 9, 9).Center().x, 5);
  EXPECT_EQ(R(0, 0, 9, 9).Center().y, 5);
  EXPECT_EQ(R(0, 0, 8, 8).Center().x, 4);
  PegRect s = R(32760, 0, 32767, 0);
  s.ShiftClamped(10, 0);
  EXPECT_EQ(s.left, 32767);
  EXPECT_EQ(s.right, 32767);
  PegRect u = R(0, 0, 1, 1);
  EXPECT_EQ(u.Union(R(5, -3, 6, 0)), R(0, -3, 6, 1));
  PegRect m = R(3, 4, 13, 9);
  m.MoveTo(100, 200);
  EXPECT_EQ(m, R(100, 200, 110, 205));
}

TEST(PegRect, PlacementForLandscape) {
  platform::ResetHostDisplay();
  PegRect r;
  EXPECT_TRUE(r.SetForOrientation(3, 150, 316, 280, true));
  EXPECT_EQ(r, R(3, 150, 316, 280));  // portrait: unchanged
  platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
  EXPECT_TRUE(r.SetForOrientation(3, 150, 316, 280, true));
  EXPECT_EQ(r, R(107, 46, 420, 176));
  EXPECT_FALSE(r.SetForOrientation(0, 50, 100, 80, true));
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, 30);
  platform::ResetHostDisplay();
}

}  // namespace
