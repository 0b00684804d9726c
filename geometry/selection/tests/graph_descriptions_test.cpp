// Objects from typed texts and graph descriptions: what each text becomes,
// the conic rules, the point-list polygon, and texts or descriptions that
// make nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/objects/gbasic_geomobj.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpointplot.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/graph_descriptions.h"
#include "geometry/selection/tests/selection_fixture.h"
#include "numbers/engine/host_double.h"

namespace {

using geomsel::GraphDescription;

// Both text helpers go through the same steps: fill a description, make the objects, release the
// description. The objects are examined after the release, so they must not depend on the
// description.
class GraphDescriptions : public geomseltest::SelectionFigure {
 protected:
  // The object the text makes, or null.
  std::unique_ptr<gobject> FromText(const char* text) {
    GraphDescription d;
    geomsel::DescriptionFromText(&d, text, 0, 0);
    std::unique_ptr<gobject> made(geomsel::MakeObjectFromDescription(&d));
    geomsel::ReleaseGraphDescription(&d);
    return made;
  }
  // The type codes of the engine's objects after adding the text's.
  std::vector<uint32_t> AddedFromText(const char* text, bool* added) {
    GraphDescription d;
    // The engine is the fixture's, so the list returned covers everything it holds, not just this
    // text's objects.
    geomsel::DescriptionFromText(&d, text, 0, 0);
    *added = geomsel::AddObjectsFromDescription(&d, engine);
    geomsel::ReleaseGraphDescription(&d);
    std::vector<uint32_t> types;
    for (size_t i = 0; i < engine.objects.RawCount(); ++i) types.push_back(engine.objects.RawAt(i)->GetTypeCode());
    return types;
  }
  static double D(const OBCD& v) { return BcdObcdToDouble(&v); }
  // The coefficients d and e belong to x and y, and f is the constant.
  static GraphDescription Conic(double a, double b, double c, double d, double e, double f) {
    GraphDescription out;
    out.kind = kGeomConic;
    const double v[6] = {a, b, c, d, e, f};
    // to_string writes six decimals, so a coefficient finer than that would be rounded.
    for (int i = 0; i < 6; ++i) out.values[i] = qvtest::Num(std::to_string(v[i]));
    return out;
  }
};

TEST_F(GraphDescriptions, TextsBecomeLinesCirclesConicsGraphsAndPoints) {
  auto circle = FromText("x^2+y^2-4=0");
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetTypeCode(), gtype::kBasicCircle);
  // A circle's record holds the centre in a and b and the radius in c: x² + y² = 4 gives 0, 0 and
  // 2.
  const GeometryRecord& c = static_cast<gbasic_geomobj*>(circle.get())->geometry;
  EXPECT_NEAR(D(c.a), 0, 1e-12);
  EXPECT_NEAR(D(c.b), 0, 1e-12);
  EXPECT_NEAR(D(c.c), 2, 1e-12);

  // Completing the squares gives (x − 1)² + (y + 2)² = 4 + 1 + 4 = 9.
  auto shifted = FromText("x^2+y^2-2x+4y=4");  // centre (1, -2), radius 3
  ASSERT_NE(shifted, nullptr);
  const GeometryRecord& s = static_cast<gbasic_geomobj*>(shifted.get())->geometry;
  EXPECT_NEAR(D(s.a), 1, 1e-12);
  EXPECT_NEAR(D(s.b), -2, 1e-12);
  EXPECT_NEAR(D(s.c), 3, 1e-12);

  EXPECT_EQ(FromText("x^2+y^2+4=0"), nullptr);  // no real points

  // Each text breaks the circle form in one way: unequal squares, a mixed term, squares of
  // opposite sign. All three share one type code, even the hyperbola; the conic's flag tells the
  // kinds apart.
  for (const char* text : {"2x^2+y^2=1", "x^2+x*y+y^2=1", "x^2-y^2=1"}) {
    auto conic = FromText(text);
    ASSERT_NE(conic, nullptr) << text;
    EXPECT_EQ(conic->GetTypeCode(), gtype::kEllipse) << text;
  }
  auto axis = FromText("2x^2+y^2=1");
  const OBCDEllipse& e = static_cast<gellipse*>(axis.get())->conic;
  EXPECT_EQ(e.flag, kConicEllipse);

  auto line = FromText("y=2x+1");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetTypeCode(), gtype::kLine);

  // An expression without an equals sign becomes a function graph.
  auto graph = FromText("sin(x)+x^3");
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetTypeCode(), gtype::kFunction);

  auto point = FromText("[3,-1]");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->GetTypeCode(), gtype::kPoint);
  EXPECT_NEAR(D(static_cast<gbasic_geomobj*>(point.get())->geometry.a), 3, 1e-12);
  // A point made from text is given pen 2; the mask isolates the pen field before it is shifted
  // down.
  EXPECT_EQ((point->displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift, 2);
}

TEST_F(GraphDescriptions, ConicWithoutSquaresIsTheNormalisedLine) {
  GraphDescription d = Conic(0, 0, 0, 3, 4, 5);
  std::unique_ptr<gobject> line(geomsel::MakeObjectFromDescription(&d));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetTypeCode(), gtype::kLine);
  const GeometryRecord& g = static_cast<gbasic_geomobj*>(line.get())->geometry;
  EXPECT_NEAR(D(g.a), 0.6, 1e-12);
  EXPECT_NEAR(D(g.b), 0.8, 1e-12);
  EXPECT_NEAR(D(g.c), 1, 1e-12);
}

TEST_F(GraphDescriptions, PointListIsAClosedPolygon) {
  bool added = false;
  // The first row holds the x values and the second the y values, so each of the three columns is
  // a vertex.
  AddedFromText("[[0,4,0][0,0,3]]", &added);
  EXPECT_TRUE(added);
  // Three points (0, 0), (4, 0), (0, 3) and three segments, each point the
  // end of two of them: the figure is closed.
  std::vector<gobject*> points, segments;
  for (size_t i = 0; i < engine.objects.RawCount(); ++i) {
    gobject* o = engine.objects.RawAt(i);
    if (o->GetTypeCode() == gtype::kPoint) points.push_back(o);
    if (o->GetTypeCode() == gtype::kSegment) segments.push_back(o);
  }
  ASSERT_EQ(points.size(), 3u);
  ASSERT_EQ(segments.size(), 3u);
  // Sums check the coordinates without relying on the order of the points: x gives 0 + 4 + 0 and y
  // gives 0 + 0 + 3.
  double sumX = 0, sumY = 0;
  for (gobject* p : points) {
    const GeometryRecord& g = static_cast<gbasic_geomobj*>(p)->geometry;
    sumX += D(g.a);
    sumY += D(g.b);
    int ends = 0;
    for (gobject* s : segments) {
      auto* seg = static_cast<gsegment*>(s);
      // Each comparison counts as 0 or 1. Three segments have six ends, so two at each of the
      // three points closes the figure.
      ends += (seg->startPoint.Get() == p) + (seg->endPoint.Get() == p);
    }
    EXPECT_EQ(ends, 2);
  }
  EXPECT_NEAR(sumX, 4, 1e-12);
  EXPECT_NEAR(sumY, 3, 1e-12);
}

TEST_F(GraphDescriptions, DataListIsAPointPlot) {
  bool added = false;
  // Here each row is one point. Four rows of two make a single plot object with four points, not
  // four point objects.
  const std::vector<uint32_t> types = AddedFromText("[[1,2][3,4][5,6][7,8]]", &added);
  ASSERT_TRUE(added);
  ASSERT_EQ(types, (std::vector<uint32_t>{gtype::kPointPlot}));
  EXPECT_EQ(static_cast<gpointplot*>(engine.objects.RawAt(0))->Count(), 4);
}

TEST_F(GraphDescriptions, MalformedTextsAndNonFiniteValuesMakeNothing) {
  for (const char* text : {"", "x+", "((", "[[1,2][3]]", "1/0", "\"text\"", "x^2+y^2=-1", "x=", "solve("}) {
    // Starts as true, so the false expected below must have been written by the call.
    bool added = true;
    EXPECT_TRUE(AddedFromText(text, &added).empty()) << text;
    EXPECT_FALSE(added) << text;
  }
  // This would be a valid circle of radius 2; only the constant replaced on the next line makes it
  // fail.
  GraphDescription d = Conic(1, 1, 0, 0, 0, -4);
  d.values[5] = qvtest::Num("1E999");
  EXPECT_EQ(geomsel::MakeObjectFromDescription(&d), nullptr);
  // A description that was never filled makes no object and is no valid polygon either.
  GraphDescription empty;
  EXPECT_EQ(geomsel::MakeObjectFromDescription(&empty), nullptr);
  EXPECT_FALSE(geomsel::PolygonDescriptionIsValid(&empty));
  // A null description is answered with false.
  EXPECT_FALSE(geomsel::AddObjectsFromDescription(nullptr, engine));
}

}  // namespace
