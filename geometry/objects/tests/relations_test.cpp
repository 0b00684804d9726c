// Relations: degrees, defined states, measured distances, the orientation of
// angles and the animation's range and fractions.
#include "geometry/objects/relations.h"

#include <gtest/gtest.h>

#include "algebra/core/entries/obcd_value_services.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/tests/test_objects.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using geomtest::test_vertex;
using qvtest::Num;
using qvtest::Text;

TEST(GeometryRelations, DistanceDegreesFollowTheEnds) {
  test_vertex line1(6, 9);
  test_vertex line2(6, 9);
  test_vertex point(7, 10);
  // The count depends on the ends: two lines (constraint type 9) give 2, a point with a line gives
  // 1.
  EXPECT_EQ(gdistance(&line1, &line2, Num("1")).Degrees(), 2u);
  EXPECT_EQ(gdistance(&point, &line1, Num("1")).Degrees(), 1u);
  gdistance two(&line1, &line2, Num("1"));
  // A relation made by CreateLike on the same ends has to report the same degrees as its source.
  std::unique_ptr<edge> copy(two.CreateLike(&line1, &line2));
  EXPECT_EQ(copy->Degrees(), 2u);
  EXPECT_EQ(gconcentric(&point, &line1).Degrees(), 2u);
  EXPECT_EQ(gopposite(&point, &line1).Degrees(), 0u);
  EXPECT_EQ(gdistance().Degrees(), 2u);  // the object default (engine flags 9)
}

TEST(GeometryRelations, MeasuredDistances) {
  test_vertex p(7);
  test_vertex q(7);
  test_vertex line(6, 9);
  test_vertex circle(5);
  p.AssignPoint(Num("0"), Num("0"));
  q.AssignPoint(Num("3"), Num("4"));
  // The line is x - 2 = 0, so q at (3, 4) lies |3 - 2| = 1 away, whichever end comes first.
  line.AssignLine(Num("1"), Num("0"), Num("-2"));
  circle.AssignCircle(Num("0"), Num("0"), Num("1"));
  EXPECT_EQ(Text(gdistance(&p, &q, Num("0")).MeasureDistance()), "5E+0");
  EXPECT_EQ(Text(gdistance(&q, &line, Num("0")).MeasureDistance()), "1E+0");
  EXPECT_EQ(Text(gdistance(&line, &q, Num("0")).MeasureDistance()), "1E+0");
  // p sits on the circle's centre and the result is 0, although the circumference is one radius
  // away.
  EXPECT_EQ(Text(gdistance(&circle, &p, Num("0")).MeasureDistance()), "0E+0");
  test_vertex other(6, 9);
  // This line is x = -3, parallel to x = 2, hence the distance 5.
  other.AssignLine(Num("1"), Num("0"), Num("3"));
  EXPECT_EQ(Text(gdistance(&line, &other, Num("0")).MeasureDistance()), "5E+0");
  EXPECT_TRUE(gdistance(&p, &q, Num("1")).IsEffective());
  // Being effective depends on the stored value as well as the ends: 1 passes and 1E-11 does not.
  // Below, an end of type code 31 fails even with the value 1.
  EXPECT_FALSE(gdistance(&p, &q, Num("0.00000000001")).IsEffective());
  test_vertex mark(31);
  EXPECT_FALSE(gdistance(&mark, &q, Num("1")).IsEffective());
}

TEST(GeometryRelations, DefinedByTheirEnds) {
  test_vertex circle(5);
  circle.SetDefined(false);
  gradius radius(&circle, nullptr, Num("2"));
  // The relation's own bit is set first, so the false result can only come from the undefined
  // circle. The null second end does not stop the relation from being defined later.
  radius.displayFlags |= gdisplay::kDefined;
  EXPECT_FALSE(radius.IsDefined());
  circle.SetDefined(true);
  EXPECT_TRUE(radius.IsDefined());
  test_vertex point(7);
  point.SetDefined(false);
  EXPECT_FALSE(gdistance(&point, &circle, Num("1")).IsDefined());
  // Relations without a rule of their own report their own bit.
  gincidence on(&point, &circle);
  EXPECT_TRUE(on.IsDefined());
}

TEST(GeometryRelations, ValuesAreStored) {
  gdistance d;
  // Cleared so that kComputed, checked below, can only have been set by SetValue.
  d.engineFlags = 0;
  d.SetValue(Num("3"));
  EXPECT_EQ(Text(d.GetValue()), "3E+0");
  EXPECT_TRUE(d.engineFlags & gengine::kComputed);
  gradius r;
  r.SetValue(Num("2"));
  EXPECT_EQ(Text(r.GetRadiusValue()), "2E+0");
  EXPECT_TRUE(r.HasValue());
  EXPECT_FALSE(gincidence().HasValue());
}

TEST(GeometryRelations, AngleOrientationOfCrossingLines) {
  test_vertex x(6, 9);
  test_vertex y(6, 9);
  // x: the line y = 1 (normal (0, 1)); y: the line x = 1 (normal (1, 0)).
  x.AssignLine(Num("0"), Num("1"), Num("-1"));
  y.AssignLine(Num("1"), Num("0"), Num("-1"));
  // 9 is neither possible bit value, so reading 1 from bit0 afterwards proves that the call wrote
  // it.
  uint32_t bit0 = 9;
  uint32_t bit1 = 9;
  AngleOrientation(&x, &y, &bit0, &bit1, false);
  // M = (0.5, 0.5): below x and left of y, both values negative.
  EXPECT_EQ(bit0, 1u);
  // The constructor works out the orientation from its two lines, and its lowest bit agrees with
  // bit0 above.
  gangle angle(&x, &y, Num("1"));
  EXPECT_EQ(angle.orientation & 1u, 1u);
}

class GeometryAnimation : public qvtest::CasEvaluationTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before the value services are installed.
    qvtest::CasEvaluationTest::SetUp();
    CasInstallObcdValueServices();
  }
};

TEST_F(GeometryAnimation, RangeFromTextWithinAMillion) {
  test_vertex point(7);
  test_vertex curve(6, 9);
  ganimation animation(&point, &curve);
  EXPECT_EQ(animation.tag, 72u);
  EXPECT_TRUE(animation.SetRangeFromText("1", "5"));
  EXPECT_EQ(Text(animation.start) + "," + Text(animation.end), "1E+0,5E+0");
  // An end of exactly 1000000 is already refused, and so is the incomplete expression on the next
  // line. Neither failure may change the range, which is still 1 to 5 afterwards.
  EXPECT_FALSE(animation.SetRangeFromText("0", "1000000"));
  EXPECT_FALSE(animation.SetRangeFromText("0", "1+"));
  EXPECT_EQ(Text(animation.start) + "," + Text(animation.end), "1E+0,5E+0");
  // (2 - 1) / (5 - 1) = 0.25; the way back below gives 1 + 0.5 * (5 - 1) = 3.
  EXPECT_EQ(Text(animation.Fraction(Num("2"))), "2.5E-1");
  animation.SetPositionFromFraction(Num("0.5"));
  EXPECT_EQ(Text(animation.position), "3E+0");
  // A range of no length has no divisor for the fraction, so the result is 0 for a value outside
  // it too.
  animation.SetRange(Num("2"), Num("2"));
  EXPECT_EQ(Text(animation.Fraction(Num("7"))), "0E+0");
}

}  // namespace
