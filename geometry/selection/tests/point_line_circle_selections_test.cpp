// The point-and-linear, line-and-circle and circle-pair selections: their
// distances and yes-no texts, and the edges typed values and chosen
// relations make (a distance that moves the point, an incidence, a tangency,
// a negative distance refused).
#include <gtest/gtest.h>

#include <string>

#include "geometry/objects/gcircle.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtransform.h"
#include "geometry/selection/pair_selections.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/point_line_circle_selections.h"
#include "geometry/selection/tests/selection_fixture.h"
#include "numbers/obcd_values.h"

namespace {

using geomseltest::SelectionFigure;
using qvtest::Num;

// Builds pairs whose distances can be worked out by hand, compares the texts for distance,
// incidence, tangency, rotation and dilation with tables, then types a value or chooses a relation
// and checks that the figure follows. Reading takes the code as an argument, while ApplyEdit,
// IsLocked and Unlock use the one set by SetValueIndex, so that call comes before them. Each
// figure is solved before its selections are read.
std::string PairTextOf(GeometrySelection& s, int32_t code) {
  QVString out;
  s.GetText(&out, code);
  return out.Text();
}

TEST_F(SelectionFigure, PointAndLinearDistancesAndIncidence) {
  gpoint* a = Point("0", "0");
  gpoint* rim = Point("1", "0");
  gline* diagonal = Line("1", "-1", "0");  // y = x
  gcircle* circle = Circle(a, rim);
  gpoint* p = Point("2", "3");
  gpoint* q = Point("0.5", "0.5");
  gpoint* r = Point("4", "3");
  ASSERT_EQ(engine.Solve(), 0u);
  // From p = (2, 3) to y = x the distance is |2 - 3| / sqrt(2), shown as 0.70710678. For a circle
  // it is measured to the rim: r = (4, 3) is 5 from the centre, and less the radius 1 that leaves
  // 4. A distance of 0 goes with "Yes".
  const struct {
    gobject* point;
    gobject* object;
    const char* distance;
    const char* on;
  } cases[] = {
      {p, diagonal, "0.70710678", "No"}, {q, diagonal, "0", "Yes"}, {r, circle, "4", "No"}, {rim, circle, "0", "Yes"},
  };
  for (const auto& c : cases) {
    geomsel::PointAndLinearGeometrySelection s(c.point, c.object);
    EXPECT_EQ(PairTextOf(s, geomsel::kLengthCode), c.distance);
    EXPECT_EQ(PairTextOf(s, geomsel::kOnObjectCode), c.on);
  }
  geomsel::PointAndLinearGeometrySelection s(p, diagonal);
  QVString label;
  EXPECT_STREQ(s.GetCodeLabel(&label, geomsel::kLengthCode)->Text(), "Distance");
  // A typed distance moves the point; a negative one is refused.
  s.SetValueIndex(geomsel::kLengthCode);
  // The refusal is tried first, and the next line shows that the same selection still takes a
  // valid distance after it.
  EXPECT_FALSE(s.ApplyEdit(engine, "-1"));
  ASSERT_TRUE(s.ApplyEdit(engine, "2"));
  EXPECT_TRUE(s.IsLocked(engine));
  EXPECT_EQ(PairTextOf(s, geomsel::kLengthCode), "2");
  // Takes the distance off p before the other relation is tried, so the next solve does not have
  // to hold it.
  s.Unlock(engine);
  // Point on object: an incidence edge puts the point on the line.
  geomsel::PointAndLinearGeometrySelection on(r, diagonal);
  on.SetValueIndex(geomsel::kOnObjectCode);
  // The relation is chosen, not typed, so there is no text to pass. The point (4, 3) is off y = x
  // and has to move or the line has to.
  ASSERT_TRUE(on.ApplyEdit(engine, nullptr));
  EXPECT_EQ(PairTextOf(on, geomsel::kOnObjectCode), "Yes");
}

TEST_F(SelectionFigure, LinesAndCirclesTouchWithinTheTolerance) {
  gpoint* a = Point("0", "0");
  gcircle* unit = Circle(a, Point("1", "0"));
  gline* touching = Line("0", "1", "-1");           // y = 1
  // Off the unit circle by 0.00002, which is already too much for "Yes"; the tolerance is smaller
  // than that.
  gline* apart = Line("0", "1", "-1.00002");        // y = 1.00002
  gcircle* outside = Circle(Point("2.5", "0"), Point("3", "0"));
  gcircle* tangentOutside = Circle(Point("2", "0"), Point("3", "0"));
  gcircle* inside = Circle(Point("0.5", "0"), Point("1", "0"));
  ASSERT_EQ(engine.Solve(), 0u);
  // For two circles the distance is the gap between the rims. The outside one has its centre at
  // 2.5 and radius 0.5: 2.5 - 1 - 0.5 = 1. The tangent one gives 2 - 1 - 1 = 0. The inside one has
  // radius 0.5 about (0.5, 0) and touches the unit circle from within at (1, 0), so contact from
  // inside counts as tangency too.
  const struct {
    gobject* first;
    gobject* second;
    bool circles;
    const char* distance;
    const char* tangent;
  } cases[] = {
      {touching, unit, false, "0", "Yes"},    {apart, unit, false, "0.00002", "No"},
      {unit, outside, true, "1", "No"},       {unit, tangentOutside, true, "0", "Yes"},
      {unit, inside, true, "0", "Yes"},
  };
  for (const auto& c : cases) {
    geomsel::LineAndCircleGeometrySelection lc(c.first, c.second);
    geomsel::CircleAndCircleGeometrySelection cc(c.first, c.second);
    // The cast brings both branches to the shared base, so one reference serves either kind of
    // pair. The flag decides which of the two selections is read.
    GeometrySelection& s = c.circles ? static_cast<GeometrySelection&>(cc) : lc;
    OBCD v{};
    // Compares the value and not its text, so rounding for display cannot hide a difference.
    EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(*s.GetValue(&v, geomsel::kLengthCode), Num(c.distance))), Num("1E-12")))
        << c.distance;
    EXPECT_EQ(PairTextOf(s, geomsel::kTangencyCode), c.tangent) << c.distance;
  }
  QVString label;
  geomsel::LineAndCircleGeometrySelection lc(touching, unit);
  // The label of one and the same code depends on the pair: "Length" for a line and a circle,
  // "Distance" for two circles.
  EXPECT_STREQ(lc.GetCodeLabel(&label, geomsel::kLengthCode)->Text(), "Length");
  geomsel::CircleAndCircleGeometrySelection cc(unit, outside);
  EXPECT_STREQ(cc.GetCodeLabel(&label, geomsel::kLengthCode)->Text(), "Distance");
  // A chosen tangency moves the free circle onto the fixed one.
  cc.SetValueIndex(geomsel::kTangencyCode);
  // Closes the gap of 1 between the two rims.
  ASSERT_TRUE(cc.ApplyEdit(engine, nullptr));
  EXPECT_EQ(PairTextOf(cc, geomsel::kTangencyCode), "Yes");
  // Checked while tangency is the chosen code.
  EXPECT_FALSE(cc.ShowsDistance());
}

}  // namespace

namespace {

// The rotation angle and dilation factor shown for a point and its image,
// and nothing for two unrelated points.
TEST_F(SelectionFigure, PointPairsShowTheTransformationThatRelatesThem) {
  geomseltest::SetUnits(2, 2);
  gpoint* centre = Point("0", "0");
  gpoint* source = Point("2", "1");
  gpoint* other = Point("5", "5");
  gcentral_transform* turn = engine.AddRotation(centre, ObcdHalfPiValue());
  engine.CreateTransformedCopyOf(source, turn, centre, 0, 0, 0);
  // The factor 0.5 about the origin takes (2, 1) to (1, 0.5), a second image of the same source.
  gcentral_transform* scale = engine.AddDilatation(centre, Num("0.5"));
  engine.CreateTransformedCopyOf(source, scale, centre, 0, 0, 0);
  ASSERT_EQ(engine.Solve(), 0u);
  gobject* turned = source->FindImageUnder(turn);
  gobject* scaled = source->FindImageUnder(scale);
  // Asserts, because a missing image would be dereferenced below.
  ASSERT_NE(turned, nullptr);
  ASSERT_NE(scaled, nullptr);
  // A quarter turn: (2, 1) goes to (-1, 2).
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdPlus(turned->GetPoint().x, Num("1"))), Num("1E-12")));
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(turned->GetPoint().y, Num("2"))), Num("1E-12")));
  // The rotation reads 90 in either order of the points, not -90 when the image comes first. A
  // relation of one sort leaves the text of the other empty, and the unrelated pair shows neither.
  const struct {
    gobject* p;
    gobject* q;
    const char* rotation;
    const char* dilation;
  } cases[] = {{source, turned, "90", ""}, {turned, source, "90", ""}, {source, scaled, "", "0.5"}, {source, other, "", ""}};
  for (const auto& c : cases) {
    geomsel::PointAndPointGeometrySelection s(c.p, c.q);
    EXPECT_EQ(PairTextOf(s, geomsel::kRotationCode), c.rotation);
    EXPECT_EQ(PairTextOf(s, geomsel::kDilationCode), c.dilation);
  }
}

}  // namespace
