// The arithmetic of the 3D picture without a window: view factors, the
// projection (the preset views and overflow far outside the box), the
// fixed-point frame, the patches of a cell by its undefined corners, the
// keys' sign by view, the sort and the shading.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "apps/graphtable/graph3d/surface_projection.h"
#include "numbers/obcd_text.h"

namespace {

using namespace graphtable;

TEST(Projection3D, ViewFactorsInUnitsOf32768) {
  const struct {
    int32_t theta, phi;
    ViewFactors f;
  } kCases[] = {
      {20, 70, {11207, 30791, 30791, 11207, 10530, 3832}},
      {0, 90, {0, 32768, 32768, 0, 0, 0}},
      {-90, 0, {-32768, 0, 0, 32768, 0, -32768}},
      {90, 90, {32768, 0, 32768, 0, 0, 0}},
  };
  for (const auto& c : kCases) {
    const ViewFactors f = ComputeViewFactors(c.theta, c.phi);
    EXPECT_EQ(f.st, c.f.st) << c.theta;
    EXPECT_EQ(f.ct, c.f.ct) << c.theta;
    EXPECT_EQ(f.sp, c.f.sp) << c.phi;
    EXPECT_EQ(f.cp, c.f.cp) << c.phi;
    EXPECT_EQ(f.k2, c.f.k2) << c.theta << " " << c.phi;
    EXPECT_EQ(f.k3, c.f.k3) << c.theta << " " << c.phi;
  }
}

TEST(Projection3D, PresetViewsMapTheBoxAxesOntoTheScreen) {
  // View-x: screen x = 155 + Y/scale, y = 200 - Z/scale.
  const ViewFactors x = ComputeViewFactors(0, 90);
  for (int32_t y : {-2048, -100, 0, 37, 2048}) {
    for (int32_t z : {-2048, -5, 0, 999}) {
      const ScreenPoint p = ProjectFixedPoint(x, 32, 1234, y, z);
      EXPECT_EQ(p.x, 155 + y / 32);
      EXPECT_EQ(p.y, 200 - z / 32);
    }
  }
  // View-z: X and Y divided by scale.
  const ViewFactors z = ComputeViewFactors(-90, 0);
  const ScreenPoint p = ProjectFixedPoint(z, 4, 400, -800, 77);
  EXPECT_EQ(p.x, 155 + 400 / 4);
  EXPECT_EQ(p.y, 200 + 800 / 4);
  const ScreenPoint q = ProjectFixedPoint(ComputeViewFactors(20, 70), 32, 2048, 0, 0);
  EXPECT_EQ(q.x, 134);
  EXPECT_EQ(q.y, 220);
}

TEST(Projection3D, PointsAtTheEdgesOfTheFixedPointRangeProjectExactly) {
  // The largest terms the 16-bit frame allows, against the exact formula.
  for (int32_t scale : {1, 4, 62}) {
    const ViewFactors f = ComputeViewFactors(-134, 145);
    const int64_t x = -32768, y = -32768, z = 32767;
    const int64_t d = 32768LL * scale;
    const int64_t up = int64_t{f.sp} * z - y * f.k3 - x * f.k2;
    const ScreenPoint p = ProjectFixedPoint(f, scale, static_cast<int32_t>(x), static_cast<int32_t>(y),
                                            static_cast<int32_t>(z));
    EXPECT_EQ(p.x, std::clamp<int64_t>(155 + (y * f.ct - x * f.st) / d, -32768, 32767)) << scale;
    EXPECT_EQ(p.y, std::clamp<int64_t>(200 - up / d, -32768, 32767)) << scale;
  }
}

TEST(Projection3D, FixedPointFrameOfARange) {
  auto fixed = [](const char* c, const char* lo, const char* hi, int16_t* out) {
    OBCD vc{}, vlo{}, vhi{};
    EXPECT_TRUE(BcdFromText(c, &vc) && BcdFromText(lo, &vlo) && BcdFromText(hi, &vhi));
    return FixedPointOf(vc, vlo, vhi, out);
  };
  int16_t v = 0;
  ASSERT_TRUE(fixed("3", "-3", "3", &v));
  EXPECT_EQ(v, 2048);
  ASSERT_TRUE(fixed("-3", "-3", "3", &v));
  EXPECT_EQ(v, -2048);
  ASSERT_TRUE(fixed("0.25", "-3", "3", &v));
  EXPECT_EQ(v, 170);
  ASSERT_TRUE(fixed("-0.25", "-3", "3", &v));
  EXPECT_EQ(v, -170);
  EXPECT_FALSE(fixed("100", "-3", "3", &v));
}

// A 2 × 2 grid of one surface: the cell's patch by its undefined corners.
std::vector<SurfacePatch> CellPatches(uint16_t p, uint16_t l, uint16_t u, uint16_t d, int32_t theta = 20,
                                      int32_t phi = 70) {
  // Rows i (x), columns j (y): D = (0,0), U = (0,1), L = (1,0), P = (1,1).
  GridPoint3D points[4];
  points[0] = {-1000, -1000, 100, 0, 0, d};
  points[1] = {-1000, 1000, 200, 0, 0, u};
  points[2] = {1000, -1000, 300, 0, 0, l};
  points[3] = {1000, 1000, 400, 0, 0, p};
  const uint16_t fill = 0x633F, line = 0;
  std::vector<SurfacePatch> out;
  BuildSurfacePatches(points, 1, 2, 2, &fill, &line, theta, phi, 32, out);
  return out;
}

TEST(Projection3D, ACellGivesAQuadATriangleOrNothing) {
  EXPECT_EQ(CellPatches(0, 0, 0, 0).size(), 1u);
  // One undefined corner: a triangle (corner 3 repeats one).
  for (auto corners : {std::vector<uint16_t>{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}) {
    const auto patches = CellPatches(corners[0], corners[1], corners[2], corners[3]);
    ASSERT_EQ(patches.size(), 1u);
    const SurfacePatch& t = patches[0];
    const bool repeats = (t.corner[3][0] == t.corner[2][0] && t.corner[3][1] == t.corner[2][1]) ||
                         (t.corner[3][0] == t.corner[0][0] && t.corner[3][1] == t.corner[0][1]);
    EXPECT_TRUE(repeats);
  }
  // A point undefined with its left neighbour: no patch.
  EXPECT_TRUE(CellPatches(1, 1, 0, 0).empty());
  EXPECT_TRUE(CellPatches(1, 0, 1, 0).empty());
}

TEST(Projection3D, KeysAreAveragesOnTheSortAxisNegatedByTheView) {
  // θ 20, φ 70: axis X, negated (−70 ≤ θ ≤ 70).
  EXPECT_EQ(SortAxisOf(20, 70), 0);
  EXPECT_EQ(CellPatches(0, 0, 0, 0)[0].key, 0);
  EXPECT_EQ(CellPatches(0, 0, 1, 0)[0].key, -(1000 + 1000 - 1000) / 3);
  // View-y (θ 90, φ 90): axis Y, negated.
  EXPECT_EQ(SortAxisOf(90, 90), 1);
  EXPECT_EQ(CellPatches(0, 0, 0, 1, 90, 90)[0].key, -(1000 - 1000 + 1000) / 3);
  // View-z (θ −90, φ 0): axis Z, negated because φ < 70.
  EXPECT_EQ(SortAxisOf(-90, 0), 2);
  EXPECT_EQ(CellPatches(0, 0, 0, 0, -90, 0)[0].key, -(100 + 200 + 300 + 400) / 4);
  // φ 30 from θ 150: axis Z, negated once.
  EXPECT_EQ(CellPatches(0, 0, 0, 0, 150, 30)[0].key, -250);
  EXPECT_EQ(CellPatches(0, 0, 0, 0, 150, 120)[0].key, 250);
}

TEST(Projection3D, TheSortOrdersByKeyAndKeepsItsDepthSmall) {
  std::vector<SurfacePatch> patches(20000);
  uint32_t seed = 7;
  for (size_t i = 0; i < patches.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    patches[i].key = static_cast<int32_t>((seed >> 16) % 50) - 25;
    patches[i].fill = static_cast<uint16_t>(i);
  }
  SortPatches(patches.data(), 0, static_cast<int32_t>(patches.size()) - 1);
  EXPECT_TRUE(std::is_sorted(patches.begin(), patches.end(),
                             [](const SurfacePatch& a, const SurfacePatch& b) { return a.key < b.key; }));
  // Already sorted input: the worst case of the plain quicksort.
  std::vector<SurfacePatch> sorted(40000);
  for (size_t i = 0; i < sorted.size(); ++i) sorted[i].key = static_cast<int32_t>(i);
  SortPatches(sorted.data(), 0, static_cast<int32_t>(sorted.size()) - 1);
  EXPECT_EQ(sorted.back().key, 39999);
  std::vector<SurfacePatch> equal(10);
  EXPECT_EQ(FindSortPivot(equal.data(), 0, 9), -1);
}

TEST(Projection3D, ShadingLightensAlongTheDrawingOrder) {
  // From above the last patch keeps its colour, the first is half white.
  EXPECT_EQ(ShadedColour(0x0000, 9, 10, 70), 0x0000);
  EXPECT_EQ(ShadedColour(0x0000, 0, 10, 70), ShadedColour(0x0000, 9, 10, 10));
  EXPECT_EQ(ShadedColour(0x0000, 0, 10, 10), 0x0000);
  EXPECT_NE(ShadedColour(0x0000, 0, 10, 70), 0x0000);
}

}  // namespace
