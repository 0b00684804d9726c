// The special shapes drawn into a world rectangle: the template placed
// stretched, or in the centred square for the square and the equilateral
// triangle; named vertices in side order, a segment a side, the relations
// of each kind; the grid step and the exact rectangle after it; the
// regular n-gon on its hidden centre and circle, none below 3 vertices and
// 20 at most.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_special_shapes.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gngon.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "system/install_shell.h"
#include "testing/bcd_literals.h"

namespace {

using geomapp::GeometryDocument;
using qvtest::Num;
using qvtest::Text;

class SpecialShapes : public ::testing::Test {
 protected:
  void SetUp() override { shell::InstallSystemShell(); }
  static OBCDRect Rect(const char* x1, const char* y1, const char* x2, const char* y2) {
    return OBCDRect(OBCDPoint{Num(x1), Num(y1)}, OBCDPoint{Num(x2), Num(y2)});
  }
  // The type codes of the drawing's objects and relations, counted.
  static std::map<uint32_t, int> Census(GeometryDocument& d) {
    std::map<uint32_t, int> counts;
    gob_iterator it;
    for (gobject* o = d.engine.objects.First(it); o != nullptr; o = d.engine.objects.Next(it))
      ++counts[o->GetTypeCode()];
    return counts;
  }
  static std::string Places(const std::vector<gpoint*>& points) {
    std::string out;
    for (const gpoint* p : points)
      out += std::string(p->GetNameString().Text()) + "(" + Text(p->GetPoint().x) + "," + Text(p->GetPoint().y) + ")";
    return out;
  }
};

TEST_F(SpecialShapes, PolygonsPlaceTheirTemplatesAndAddTheirRelations) {
  struct Case {
    uint16_t command;
    const char* places;
    // Equal-length marks sharing an end (31), not (32); angle relations.
    int shared, apart, angles;
  } cases[] = {
      {2106, "A(5E+0,4E+0)B(1E+1,2.8E+0)C(5E+0,0E+0)D(0E+0,2.8E+0)", 2, 0, 0},
      {2109, "A(0E+0,2E+0)B(5E+0,4E+0)C(1E+1,2E+0)D(5E+0,0E+0)", 3, 0, 0},
      {2111, "A(0E+0,0E+0)B(2E+0,4E+0)C(7E+0,4E+0)D(1E+1,0E+0)", 0, 0, 1},
      {2107, "A(0E+0,0E+0)B(2E+0,4E+0)C(1E+1,4E+0)D(8E+0,0E+0)", 0, 2, 0},
      {2108, "A(0E+0,0E+0)B(0E+0,4E+0)C(1E+1,4E+0)D(1E+1,0E+0)", 0, 2, 1},
      // Kept square: the 4 × 4 square centred in 10 × 4.
      {2110, "A(3E+0,0E+0)B(3E+0,4E+0)C(7E+0,4E+0)D(7E+0,0E+0)", 3, 0, 1},
      {2131, "A(0E+0,0E+0)B(5E+0,4E+0)C(1E+1,0E+0)", 1, 0, 0},
      {2132, "A(0E+0,0E+0)B(7E+0,4E+0)C(1E+1,0E+0)", 0, 0, 0},
      // The apex at the template's 8.66025 of the square's side 4.
      {2130, "A(3E+0,0E+0)B(5E+0,3.4641E+0)C(7E+0,0E+0)", 2, 0, 0},
  };
  for (const Case& c : cases) {
    GeometryDocument d;
    std::unique_ptr<geomapp::SpecialShape> shape = geomapp::MakeSpecialShape(c.command, 0);
    ASSERT_NE(shape, nullptr) << c.command;
    shape->Generate(d, Rect("10", "4", "0", "0"));
    auto* polygon = dynamic_cast<geomapp::PolygonGenerator*>(shape.get());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(Places(polygon->vertices), c.places) << c.command;
    // Side i from vertex i to the next, the last one closing the figure.
    const size_t n = polygon->vertices.size();
    ASSERT_EQ(polygon->sides.size(), n);
    for (size_t i = 0; i < n; ++i) {
      EXPECT_EQ(polygon->sides[i]->StartPoint(), polygon->vertices[i]) << c.command;
      EXPECT_EQ(polygon->sides[i]->EndPoint(), polygon->vertices[(i + 1) % n]) << c.command;
    }
    std::map<uint32_t, int> counts = Census(d);
    EXPECT_EQ(counts[gtype::kCongruence3], c.shared) << c.command;
    EXPECT_EQ(counts[gtype::kCongruence4], c.apart) << c.command;
    EXPECT_EQ(counts[gtype::kAngle], c.angles) << c.command;
    EXPECT_EQ(d.engine.Solve(), 0u) << c.command;
  }
}

TEST_F(SpecialShapes, TheGridStepPlacesVerticesAndTheRectangleStaysExact) {
  GeometryDocument d;
  d.SetGridMode(1);
  d.gridStep = Num("1");
  geomapp::TrapeziumGenerator trapezium;
  trapezium.Generate(d, Rect("0", "0", "9.8", "9.8"));
  EXPECT_EQ(Places(trapezium.vertices), "A(0E+0,0E+0)B(2E+0,1E+1)C(7E+0,1E+1)D(1E+1,0E+0)");
  // A grid of a quarter of the width or more is not used.
  d.gridStep = Num("3");
  geomapp::ScaleneTriangleGenerator triangle;
  triangle.Generate(d, Rect("0", "0", "9.8", "9.8"));
  EXPECT_EQ(Places(triangle.vertices), "E(0E+0,0E+0)F(6.86E+0,9.8E+0)G(9.8E+0,0E+0)");
  // Vertices 1 and 3 of the rectangle come from 0 and 2 after the step.
  d.gridStep = Num("0.5");
  geomapp::RectangleGenerator rectangle;
  rectangle.Generate(d, Rect("0.3", "0.3", "5.9", "3.1"));
  EXPECT_EQ(Places(rectangle.vertices), "H(5E-1,5E-1)I(5E-1,3E+0)J(6E+0,3E+0)K(6E+0,5E-1)");
}

TEST_F(SpecialShapes, TheRegularPolygonStandsOnAHiddenCentreAndCircle) {
  GeometryDocument d;
  std::unique_ptr<geomapp::SpecialShape> hexagon = geomapp::MakeSpecialShape(2119, 6);
  ASSERT_NE(hexagon, nullptr);
  hexagon->Generate(d, Rect("0", "0", "10", "4"));
  ASSERT_EQ(d.engine.Solve(), 0u);
  std::map<uint32_t, int> counts = Census(d);
  EXPECT_EQ(counts[gtype::kPoint], 7);
  EXPECT_EQ(counts[gtype::kSegment], 6);
  EXPECT_EQ(counts[gtype::kCircle], 1);
  EXPECT_EQ(counts[gtype::kNgon], 1);
  EXPECT_EQ(counts[gtype::kNgonPoint], 6);
  EXPECT_EQ(counts[gtype::kNgonCenter], 1);
  gngon* ngon = nullptr;
  gob_iterator it;
  for (gobject* o = d.engine.objects.First(it); o != nullptr; o = d.engine.objects.Next(it)) {
    if (o->GetTypeCode() == gtype::kNgon) ngon = static_cast<gngon*>(o);
    // Only the centre and the circle are hidden; the vertices are A to F.
    const bool hidden = (o->displayFlags & gdisplay::kShown) == 0;
    if (o->GetTypeCode() == gtype::kCircle) {
      EXPECT_TRUE(hidden);
    }
    if (o->GetTypeCode() == gtype::kPoint) {
      EXPECT_EQ(hidden, o->GetNameString().Text()[0] == '\0');
    }
  }
  ASSERT_NE(ngon, nullptr);
  EXPECT_EQ(Text(ngon->CentrePoint()->GetPoint().x) + "," + Text(ngon->CentrePoint()->GetPoint().y), "5E+0,2E+0");
  // The first vertex straight above at 0.4 of the height.
  EXPECT_EQ(std::string(ngon->FirstVertex()->GetNameString().Text()), "A");
  EXPECT_EQ(Text(ngon->FirstVertex()->GetPoint().x) + "," + Text(ngon->FirstVertex()->GetPoint().y), "5E+0,3.6E+0");

  // Fewer than 3 vertices make nothing; more than 20 make 20.
  EXPECT_EQ(geomapp::MakeSpecialShape(2119, 2), nullptr);
  geomapp::RegularNGonGenerator two(2);
  GeometryDocument empty;
  two.Generate(empty, Rect("0", "0", "10", "4"));
  EXPECT_EQ(empty.engine.objects.Count(), 0u);
  std::unique_ptr<geomapp::SpecialShape> many = geomapp::MakeSpecialShape(2119, 25);
  ASSERT_NE(many, nullptr);
  EXPECT_EQ(static_cast<geomapp::RegularNGonGenerator*>(many.get())->vertexCount, 20u);
  EXPECT_EQ(geomapp::MakeSpecialShape(2105, 0), nullptr);
}

}  // namespace
