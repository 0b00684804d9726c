// The values of a point, a vector and a polygon as matrices, and the
// polygon found again by its parts and doomed with a vertex.
#include <gtest/gtest.h>

#include <string>

#include "geometry/objects/gpolygon.h"
#include "geometry/selection/single_selections.h"
#include "geometry/selection/tests/selection_fixture.h"

namespace {

using geomseltest::MathText;
using geomseltest::SelectionFigure;

TEST_F(SelectionFigure, PointVectorAndPolygonValuesAreMatrices) {
  gpoint* a = Point("0", "0");
  gpoint* b = Point("4.123456789", "0");
  gpoint* c = Point("0", "-3");
  engine.Solve();
  geomsel::PointGeometrySelection point(b);
  EXPECT_EQ(MathText(point), "[[4.123457],[0]]");
  geomsel::VectorGeometrySelection vector(Join<gvector>(c, b));
  EXPECT_EQ(MathText(vector), "[[4.123457],[3]]");
  gob_list corners;
  for (gobject* p : {a, b, c}) {
    Select(p);
    corners.Append(p);
  }
  gobject* triangle = gpolygon::FromSelection(corners);
  ASSERT_NE(triangle, nullptr);
  engine.AddObject(triangle);
  geomsel::PolygonGeometrySelection polygon(triangle);
  EXPECT_EQ(MathText(polygon), "[[0,4.1235,0],[0,0,-3]]");

  // Found again in a list by its parts, in any order; another polygon is no match.
  gob_list reordered;
  for (gobject* p : {c, a, b}) reordered.Append(p);
  gobject* same = gpolygon::FromSelection(reordered);
  gob_list shifted;
  gpoint* d = Point("1", "1");
  Select(d);
  for (gpoint* p : {a, b, d}) shifted.Append(p);
  gobject* other = gpolygon::FromSelection(shifted);
  ASSERT_NE(same, nullptr);
  ASSERT_NE(other, nullptr);
  engine.AddObject(same);
  engine.AddObject(other);
  gob_list candidates;
  candidates.Append(other);
  EXPECT_EQ(polygon.FindMatchingPolygon(candidates), nullptr);
  candidates.Append(same);
  EXPECT_EQ(polygon.FindMatchingPolygon(candidates), same);

  // A vertex marked for removal dooms what measures the polygon; the
  // polygon's own bit stays as it was.
  EXPECT_FALSE(polygon.IsDoomed());
  c->engineFlags |= gengine::kDoomed;
  EXPECT_TRUE(polygon.IsDoomed());
  EXPECT_FALSE(triangle->IsDoomed());
  c->engineFlags &= static_cast<uint16_t>(~gengine::kDoomed);
  EXPECT_FALSE(polygon.IsDoomed());
}

}  // namespace
