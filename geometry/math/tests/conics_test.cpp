// Conic values: classifying equations, the matrix of each kind, transforms,
// duals, measures, parameters, projection, tangency and the equation text.
#include "geometry/math/obcd_ellipse.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/core/entries/obcd_value_services.h"
#include "geometry/math/equation_text.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_transform.h"
#include "numbers/obcd_values.h"
#include "testing/geometry_literals.h"

namespace {

using qvtest::Ln;
using qvtest::Num;
using qvtest::Pt;
using qvtest::Text;

// Takes the coefficients as decimal text. The cross and linear coefficients are halves: the
// equation is a*x^2 + b*y^2 + 2c*xy + 2d*x + 2e*y + f = 0. With 1, 1, 0, -2, 1, -4 it reads x^2 +
// y^2 - 4x + 2y - 4 = 0, a circle of radius 3 about (2,-1).
OBCDEllipse Conic(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f) {
  return {Num(a), Num(b), Num(c), Num(d), Num(e), Num(f)};
}

// Prints the kind, the centre and both end points, so one string comparison also catches end
// points left over from an earlier step. A parabola keeps its vertex in centre and its focus in
// end1; a line pair keeps one point of each line in the ends.
std::string ConicText(const OBCDEllipse& e) {
  return std::to_string(e.flag) + " " + Text(e.centre) + " " + Text(e.end1) + " " + Text(e.end2);
}

::testing::AssertionResult Near(const OBCD& got, const char* want, const char* limit = "1E-12") {
  // The comparison is strict, so a difference equal to the limit fails and a limit of 0 could not
  // pass even for equal values.
  if (ObcdLess(ObcdAbs(ObcdMinus(got, Num(want))), Num(limit))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Text(got) << " is not " << want;
}

TEST(GeometryConics, ClassifiesEquations) {
  struct Case {
    const char *a, *b, *c, *d, *e, *f, *conic;
  } cases[] = {
      {"1", "1", "0", "-2", "1", "-4", "0 2E+0,-1E+0 5E+0,-1E+0 2E+0,2E+0"},
      {"0.25", "-1", "0", "0", "0", "-1", "1 0E+0,0E+0 2E+0,0E+0 0E+0,1E+0"},
      {"0.25", "1", "0", "0", "0", "-1", "0 0E+0,0E+0 2E+0,0E+0 0E+0,1E+0"},
      {"1", "0", "0", "0", "-0.5", "0", "2 0E+0,0E+0 0E+0,2.5E-1 0E+0,0E+0"},
      {"0", "1", "0", "-0.5", "0", "0", "2 0E+0,0E+0 2.5E-1,0E+0 0E+0,0E+0"},
      {"1", "-1", "0", "0", "0", "0", "3 0E+0,0E+0 1E+0,-1E+0 1E+0,1E+0"},
      {"0", "0", "0.5", "0", "0", "0", "3 0E+0,0E+0 0E+0,1E+0 1E+0,0E+0"},
      // No conic: a single point, two parallel lines, no real point; a
      // failure through the constructor leaves no stale end points.
      {"1", "1", "0", "0", "0", "0", "4 0E+0,0E+0 0E+0,0E+0 0E+0,0E+0"},
      {"1", "1", "-1", "0", "0", "-1", "4 0E+0,0E+0 0E+0,0E+0 0E+0,0E+0"},
      {"1", "1", "0", "0", "0", "1", "4 0E+0,0E+0 0E+0,0E+0 0E+0,0E+0"},
      {"1", "1", "0", "-1", "-2", "5", "4 1E+0,2E+0 0E+0,0E+0 0E+0,0E+0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConicText(Conic(c.a, c.b, c.c, c.d, c.e, c.f)), c.conic) << c.a << " " << c.b << " " << c.c << " "
                                                                       << c.d << " " << c.e << " " << c.f;
  // The in-place conversion reports the failure; the kind it reached stays.
  OBCDEllipse e;
  // (x - y)^2 = 1 has a*b - c^2 = 1 - 1 = 0, the same zero a parabola gives, which is why the kind
  // reached here is the parabola.
  EXPECT_FALSE(e.SetFromConic(Num("1"), Num("1"), Num("-1"), Num("0"), Num("0"), Num("-1")));
  // The constructor turns this same equation into kind 4, as the table shows. After the in-place
  // call only the return value tells success from failure; the flag alone would pass for a real
  // parabola.
  EXPECT_EQ(e.flag, kConicParabola);
}

TEST(GeometryConics, MatricesRoundTripAndTransforms) {
  // The five values cover an ellipse, a hyperbola with a cross term, a parabola, a tilted ellipse
  // and a line pair. Later checks pick them by index, so their order matters.
  const OBCDEllipse values[] = {
      Conic("1", "1", "0", "-2", "1", "-4"), Conic("0.25", "-1", "0.3", "1", "0", "-1"),
      Conic("1", "0", "0", "0", "-0.5", "0"), Conic("2", "3", "1", "-1", "2", "-7"),
      Conic("1", "-1", "0", "0", "0", "0")};
  for (const OBCDEllipse& v : values) {
    OBCDMatrix3 q;
    v.GetConicMatrix(&q);
    const OBCDEllipse back(q);
    EXPECT_EQ(back.flag, v.flag);
    // Compares the shapes and not the coefficients, since a conic's matrix is fixed only up to a
    // common factor.
    EXPECT_TRUE(back.IsClose(v, Num("1E-9"))) << ConicText(v) << " came back as " << ConicText(back);
  }
  OBCDEllipse moved = values[3];
  OBCD a1, b1, a2, b2;
  moved.GetSemiAxes(a1, b1);
  moved.ApplyTransform(OBCDTransform::Compose(OBCDTransform::Translation(Pt("3", "-2")),
                                              OBCDTransform::Rotation(Num("0.7"))));
  moved.GetSemiAxes(a2, b2);
  EXPECT_EQ(moved.flag, kConicEllipse);
  // A rigid motion keeps both semi-axes. The sum of their squares and their product are compared
  // because neither changes if the two axes come back in swapped order. The order in which the
  // turn and the shift are applied does not matter here either.
  EXPECT_TRUE(Near(ObcdPlus(ObcdSquare(a1), ObcdSquare(b1)), Text(ObcdPlus(ObcdSquare(a2), ObcdSquare(b2))).c_str(),
                   "1E-9"));
  EXPECT_TRUE(Near(ObcdTimes(a1, b1), Text(ObcdTimes(a2, b2)).c_str(), "1E-9"));
  const OBCDTransform t = OBCDTransform::Compose(OBCDTransform::Translation(Pt("3", "-2")),
                                                 OBCDTransform::Rotation(Num("0.7")));
  // The static form must give the same result as the in-place one, and it leaves values[3] as it
  // was.
  EXPECT_TRUE(OBCDEllipse::Transformed(t, values[3]).IsClose(moved, Num("1E-12")));
  // A hyperbola stays one; a stretch keeps the parabola a parabola.
  OBCDEllipse h = values[1];
  h.ApplyTransform(t);
  EXPECT_EQ(h.flag, kConicHyperbola);
  // A stretch does not carry the focus along as a point. For y = x^2 the image is y = 0.75*x^2
  // with its focus at height 1/3, while the old focus at 0.25 would land at 0.75.
  EXPECT_EQ(OBCDEllipse::Transformed(OBCDTransform::Scaling(Num("2"), Num("3")), values[2]).flag, kConicParabola);
  // A negative radius counts by its size: -3 gives end points 3 to the right of and 3 above the
  // centre. A zero radius gives no conic at all.
  EXPECT_EQ(ConicText(OBCDEllipse::FromCircle(qvtest::Circ("1", "2", "-3"))), "0 1E+0,2E+0 4E+0,2E+0 1E+0,5E+0");
  EXPECT_EQ(OBCDEllipse::FromCircle(qvtest::Circ("1", "2", "0")).flag, kConicNone);
}

TEST(GeometryConics, DualConic) {
  OBCDMatrix3 unit, dual;
  ASSERT_TRUE(unit.DualConic(&dual));
  // A limit of 0 accepts equal matrices here, unlike the strict comparison in Near.
  EXPECT_TRUE(dual.IsClose(unit, Num("0")));
  const OBCDMatrix3 pair(Num("1"), Num("-1"), Num("0"), Num("0"), Num("0"), Num("0"));
  // Gives the output a known value before the failing call, so that the last check shows a
  // singular matrix leaves it untouched.
  dual = OBCDMatrix3::Identity();
  EXPECT_FALSE(pair.DualConic(&dual));
  EXPECT_TRUE(dual.IsClose(OBCDMatrix3::Identity(), Num("0")));
}

TEST(GeometryConics, AxesAndFoci) {
  // The longer axis is stored in end2 on purpose. The foci must follow the longer axis, at sqrt(4
  // - 1) = 1.732 along x, and the minor semi-axis must be 1 although it belongs to end1.
  const OBCDEllipse swapped(Pt("0", "0"), Pt("0", "1"), Pt("2", "0"), kConicEllipse);
  OBCDPoint f1, f2;
  swapped.GetFoci(f1, f2);
  EXPECT_TRUE(Near(f1.x, "1.73205080756888") && Near(f1.y, "0")) << Text(f1);
  EXPECT_TRUE(Near(f2.x, "-1.73205080756888") && Near(f2.y, "0")) << Text(f2);
  EXPECT_EQ(Text(swapped.GetMinorSemiAxis()), "1E+0");
  const OBCDEllipse hyperbola(Pt("0", "0"), Pt("3", "0"), Pt("0", "4"), kConicHyperbola);
  hyperbola.GetFoci(f1, f2);
  // The distance is sqrt(9 + 16) = 5. The first focus lies on the side away from end1, whereas the
  // ellipse above gives the one on the major end's side first.
  EXPECT_EQ(Text(f1) + " " + Text(f2), "-5E+0,0E+0 5E+0,0E+0");
  OBCD alpha, beta;
  hyperbola.GetSemiAxes(alpha, beta);
  // A hyperbola reports its second semi-axis as negative, here -4, and GetMinorSemiAxis passes the
  // sign on. Code that needs a length must take the absolute value.
  EXPECT_EQ(Text(alpha) + " " + Text(beta) + " " + Text(hyperbola.GetMinorSemiAxis()), "3E+0 -4E+0 -4E+0");
  const OBCDEllipse lines(Pt("1", "1"), Pt("2", "2"), Pt("2", "0"), kConicLinePair);
  // A line pair has no foci, so both outputs become the point where the lines meet.
  lines.GetFoci(f1, f2);
  EXPECT_EQ(Text(f1) + " " + Text(f2), "1E+0,1E+0 1E+0,1E+0");

  const OBCDEllipse parabola(Pt("0", "0"), Pt("0", "1"), Pt("0", "0"), kConicParabola);
  OBCDPoint focus;
  OBCDLine directrix;
  parabola.GetFocusAndDirectrix(focus, directrix);
  // The directrix comes back as -y - 1 = 0, which is y = -1, with its normal pointing away from
  // the focus.
  EXPECT_EQ(Text(focus) + " " + Text(directrix), "0E+0,1E+0 0E+0,-1E+0,-1E+0");
  OBCDEllipse again;
  // The same directrix with the opposite normal gives the same parabola: the vertex is halfway
  // between the focus and the line.
  again.SetParabola(Pt("0", "1"), Ln("0", "1", "1"));
  EXPECT_EQ(ConicText(again), "2 0E+0,0E+0 0E+0,1E+0 0E+0,0E+0");
}

TEST(GeometryConics, ParametersAndPoints) {
  const OBCDEllipse ellipse(Pt("1", "1"), Pt("3", "1"), Pt("1", "2"), kConicEllipse);
  OBCD t;
  // An ellipse's parameter counts turns and not radians: 0 at end1, 0.25 at end2, and 1 is back at
  // the start.
  ellipse.ParameterOf(&t, Pt("3", "1"));
  EXPECT_TRUE(Near(t, "0"));
  ellipse.ParameterOf(&t, Pt("1", "2"));
  EXPECT_TRUE(Near(t, "0.25"));
  OBCDPoint p0, p1;
  ellipse.PointAt(&p0, Num("0"));
  ellipse.PointAt(&p1, Num("1"));
  EXPECT_TRUE(Near(p1.x, Text(p0.x).c_str()) && Near(p1.y, Text(p0.y).c_str()));
  OBCDPoint proj;
  // From the centre the result is end1, the point at parameter 0. It is not the nearest point:
  // (1,2) is at distance 1, (3,1) at distance 2.
  ellipse.ProjectPoint(&proj, Pt("1", "1"));
  EXPECT_TRUE(Near(proj.x, "3") && Near(proj.y, "1")) << Text(proj);
  ellipse.ProjectPoint(&proj, Pt("1", "7"));
  EXPECT_TRUE(Near(proj.x, "1") && Near(proj.y, "2")) << Text(proj);

  const OBCDEllipse hyperbola(Pt("0", "0"), Pt("1", "0"), Pt("0", "1"), kConicHyperbola);
  // One number holds both the branch and the place on it. The branch through end1 is centred on 3
  // and the opposite one on -3, and far points stop at 6 and -6, so the offset from a vertex never
  // exceeds 3 in size here.
  struct Case {
    const char *x, *y, *t;
  } cases[] = {{"1", "0", "3"}, {"-1", "0", "-3"}, {"1000", "999", "6"}, {"-1000", "-999", "-6"}};
  for (const Case& c : cases) {
    hyperbola.ParameterOf(&t, Pt(c.x, c.y));
    EXPECT_TRUE(Near(t, c.t)) << c.x << "," << c.y;
  }
  // 3.5 is offset 0.5 on the positive branch, giving (cosh 0.5, sinh 0.5).
  hyperbola.PointAt(&proj, Num("3.5"));
  EXPECT_TRUE(Near(proj.x, Text(ObcdCosh(Num("0.5"))).c_str()) && Near(proj.y, Text(ObcdSinh(Num("0.5"))).c_str()));
  hyperbola.ProjectPoint(&proj, Pt("-5", "0"));
  EXPECT_TRUE(Near(proj.x, "-1") && Near(proj.y, "0")) << Text(proj);

  // The focus at 0.25 makes this y = x^2, and the parameter is the signed distance from the axis:
  // (2,4) has 2, and -3 gives (-3,9).
  const OBCDEllipse parabola(Pt("0", "0"), Pt("0", "0.25"), Pt("0", "0"), kConicParabola);
  parabola.ParameterOf(&t, Pt("2", "4"));
  EXPECT_TRUE(Near(t, "2"));
  parabola.PointAt(&proj, Num("-3"));
  EXPECT_TRUE(Near(proj.x, "-3") && Near(proj.y, "9")) << Text(proj);
  // The point moves parallel to the axis, from (2,0) up to (2,4), and not to the nearest point of
  // the curve.
  parabola.ProjectPoint(&proj, Pt("2", "0"));
  EXPECT_TRUE(Near(proj.x, "2") && Near(proj.y, "4")) << Text(proj);
}

TEST(GeometryConics, TangencyAndEquationText) {
  // Must come before the first equation text is made.
  CasInstallObcdValueServices();
  const OBCDEllipse unit;
  EXPECT_TRUE(unit.IsTangentLine(Ln("0", "1", "-1")));
  EXPECT_FALSE(unit.IsTangentLine(Ln("0", "1", "-0.5")));
  const OBCDEllipse lines(Pt("0", "0"), Pt("1", "1"), Pt("1", "-1"), kConicLinePair);
  // y = 1 meets both lines, at (1,1) and (-1,1); no line counts as tangent to a line pair here.
  EXPECT_FALSE(lines.IsTangentLine(Ln("0", "1", "-1")));

  const std::string dot = kEquationDot;
  QVString text;
  OBCDEllipse(Pt("0", "0"), Pt("2", "0"), Pt("0", "1"), kConicEllipse).FormatEquation(text);
  // With semi-axes 2 and 1 the equation is cleared of fractions: x^2/4 + y^2 = 1 is multiplied by
  // 4. A coefficient of 1 is not written.
  EXPECT_EQ(text.Text(), "x^2+4" + dot + "y^2-4=0");
  // Turned by a quarter: the products of the turn's tiny cosine are no terms.
  OBCDEllipse turned(Pt("0", "0"), Pt("2", "0"), Pt("0", "1"), kConicEllipse);
  turned.ApplyTransform(OBCDTransform::Rotation(GeometryHalfPi()));
  QVString turnedText;
  turned.FormatEquation(turnedText);
  EXPECT_EQ(turnedText.Text(), "4" + dot + "x^2+y^2-4=0");
  QVString hyperbolaText;
  Conic("1", "-1", "0", "0", "0", "-1").FormatEquation(hyperbolaText);
  EXPECT_EQ(hyperbolaText.Text(), std::string("x^2-y^2-1=0"));
}

}  // namespace
