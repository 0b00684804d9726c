// The line constructions and the circle and point constructions run on
// small figures: choices and signs taken at Bind, the degenerate cases
// (parallel lines for an angle of 0 or π, coincident points), two-distance
// points on either side, and the radius-given case of three conditions.
#include <gtest/gtest.h>

#include <string>

#include "geometry/constraints/circle_constructions.h"
#include "geometry/constraints/line_constructions.h"
#include "geometry/constraints/tests/figure_helpers.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"
#include "testing/bcd_literals.h"

namespace {

using geomfig::At;
using geomfig::LineText;
using qvtest::Num;

// Objects of one test, each held for the test's time.
class Figure {
 public:
  // The body runs before the members are destroyed, so each relation is detached while it and the
  // objects it joins are still held.
  ~Figure() {
    for (edge* r : relations_) r->Detach();
  }
  gpoint* Point(const char* x, const char* y) { return Hold(new gpoint({Num(x), Num(y)})); }
  gline* Line(const char* a, const char* b, const char* c) {
    return Hold(new gline(OBCDLine(Num(a), Num(b), Num(c))));
  }
  // Holds the relation before attaching it, and records it for the destructor to detach. Relations
  // made any other way would stay attached when the figure ends.
  template <typename R>
  R* Relate(R* r) {
    Hold(r);
    r->Attach();
    relations_.push_back(r);
    return r;
  }

 private:
  template <typename T>
  T* Hold(T* o) {
    held_.emplace_back(o);
    return o;
  }
  std::vector<QVLinkableRef> held_;
  std::vector<edge*> relations_;
};

// The line with each number rounded to 13 digits: values within about
// 1e-13 of each other print alike.
std::string RoundedLine(const gobject* o) {
  // Rounds a copy, so the object's own line keeps its full precision for later steps.
  OBCDLine l = o->GetLine();
  for (OBCD* x : {&l.a, &l.b, &l.c}) ObcdRoundSignificant(*x, 13);
  return qvtest::Text(l.a) + "," + qvtest::Text(l.b) + "," + qvtest::Text(l.c);
}

// Runs one construction without an engine, in the order the steps need. Bind reads choices and
// signs from the present position, so the output must already lie on the wanted side. Tests that
// call Compute again afterwards rely on those remembered choices.
void RunAlone(construction& c) {
  c.SetOutputDegrees();
  c.Bind();
  if (c.InputsDefined())
    c.Compute();
  else
    c.MarkUndefined();
}

TEST(GeometryLineConstructions, CommonTangentChoiceAtRightAnglesIsPlus) {
  Figure f;
  gpoint* p = f.Point("0", "0");
  gpoint* q = f.Point("2", "0");
  gline* out = f.Line("1", "0", "0");
  // The output x = 0 is at right angles to the line through the two points, so its direction
  // favours neither choice. The tie must give 1.
  construct_l_d_d c(out, f.Relate(new gincidence(p, out)), f.Relate(new gincidence(q, out)));
  c.Bind();
  EXPECT_EQ(c.choice, 1);
}

TEST(GeometryLineConstructions, SwappedRelationsGiveTheSameTangent) {
  Figure f;
  gpoint* p = f.Point("0", "0");
  gpoint* q = f.Point("4", "1");
  std::string lines[2];
  int32_t choices[2] = {0, 0};
  for (int order = 0; order < 2; ++order) {
    // The starting line has p at +0.5 and q at −1.1, so it passes between the points and the
    // wanted tangent does too. Each round needs a fresh line, because the first result would
    // otherwise be the start of the second.
    gline* out = f.Line("-0.6", "0.8", "0.5");
    edge* rp = f.Relate(new gdistance(p, out, Num("1")));
    edge* rq = f.Relate(new gdistance(q, out, Num("1")));
    construct_l_d_d c(out, order == 0 ? rp : rq, order == 0 ? rq : rp);
    RunAlone(c);
    EXPECT_TRUE(out->IsDefined());
    lines[order] = RoundedLine(out);
    choices[order] = c.choice;
  }
  EXPECT_EQ(lines[0], lines[1]);
  // Swapping the relations reverses the direction from one point to the other, so the stored
  // choice must change sign for the same line to come out.
  EXPECT_EQ(choices[0], -choices[1]);
}

TEST(GeometryLineConstructions, AngleOfZeroOrPiTurnsAboutTheFootPoint) {
  struct Case {
    const char* angle;
    const char* expected;
  };
  // Both rows describe the line y = 3. An angle of π only turns its normal round, which changes
  // the sign of all three numbers.
  for (const Case& c : {Case{"0", "0E+0,1E+0,-3E+0"}, Case{"3.14159265358979", "0E+0,-1E+0,3E+0"}}) {
    Figure f;
    gline* reference = f.Line("0", "1", "0");
    gline* out = f.Line("0", "1", "-3");
    construct_l_a a(out, f.Relate(new gangle(reference, out, Num(c.angle))));
    RunAlone(a);
    ASSERT_TRUE(out->IsDefined()) << c.angle;
    EXPECT_EQ(RoundedLine(out), c.expected) << c.angle;
  }
}

TEST(GeometryLineConstructions, ParallelKeepsTheOutputsOrientation) {
  Figure f;
  gline* reference = f.Line("0", "1", "0");
  gline* out = f.Line("0", "-1", "2");
  construct_l_parallel_d c(out, f.Relate(new gdistance(out, reference, Num("2"))));
  RunAlone(c);
  // The output −y + 2 = 0 is y = 2 with its normal against the reference's, hence 0.
  EXPECT_EQ(c.sameDirection, 0);
  EXPECT_EQ(c.sideSign, 1);
  EXPECT_EQ(LineText(out), "0E+0,-1E+0,2E+0");
  reference->AssignLine(Num("0"), Num("1"), Num("-1"));
  // Computed again without Bind: the reference is now y = 1, and the remembered side and
  // orientation give y = 3, still written with the normal (0, −1).
  c.Compute();
  EXPECT_EQ(LineText(out), "0E+0,-1E+0,3E+0");
}

TEST(GeometryLineConstructions, PerpendicularBisectorOfOnePointKeepsTheNormal) {
  Figure f;
  gpoint* a = f.Point("1", "1");
  gpoint* b = f.Point("1", "1");
  gline* out = f.Line("0", "1", "5");
  // Coincident points define no direction, so the output's normal (0, 1) is kept and the line is
  // moved through (1, 1), giving y = 1.
  construct_perpendicular_bisector c(a, b, out);
  RunAlone(c);
  EXPECT_EQ(LineText(out), "0E+0,1E+0,-1E+0");
  EXPECT_TRUE(out->IsDefined());
}

TEST(GeometryLineConstructions, TangentsToAConicWaitForTheConics) {
  Figure f;
  gpoint* p = f.Point("0", "0");
  gline* out = f.Line("0", "1", "0");
  construct_l_tangent_to_conic c(out, f.Relate(new gellipse_tangency(out, p)));
  RunAlone(c);
  EXPECT_FALSE(out->IsDefined());
  EXPECT_EQ(out->Degrees(), 1u);
}

TEST(GeometryCircleConstructions, PointAtTwoDistancesStaysOnItsSide) {
  struct Case {
    const char* y;
    const char* expected;
  };
  // With distances 3 and 4 from points 5 apart, x = (9 + 25 − 16) / 10 = 1.8 and y = ±√(9 − 3.24)
  // = ±2.4. The sign comes from the starting y.
  for (const Case& c : {Case{"2", "1.8E+0,2.4E+0"}, Case{"-2", "1.8E+0,-2.4E+0"}}) {
    Figure f;
    gpoint* a = f.Point("0", "0");
    gpoint* b = f.Point("5", "0");
    gpoint* x = f.Point("2", c.y);
    construct_c_d_d d(x, f.Relate(new gdistance(x, a, Num("3"))), f.Relate(new gdistance(x, b, Num("4"))), nullptr);
    RunAlone(d);
    EXPECT_EQ(At(x), c.expected) << c.y;
    EXPECT_EQ(x->Degrees(), 0u);
    // Too far apart: no place, the last one kept.
    b->MoveTo(Num("9"), Num("0"));
    EXPECT_FALSE(d.IsSolvable());
    d.Compute();
    EXPECT_FALSE(x->IsDefined());
    EXPECT_EQ(At(x), c.expected);
  }
}

TEST(GeometryCircleConstructions, RadiusGivenThreeConditionsPlacesTheCentre) {
  Figure f;
  gline* l1 = f.Line("1", "0", "-1");
  gline* l2 = f.Line("0", "1", "-2");
  gpoint* x = f.Point("0", "0");
  // The two lines x = 1 and y = 2 fix the centre by themselves; the third condition supplies only
  // the radius, kept as the point's third number.
  construct_c_d_d_d c(x, f.Relate(new gincidence(x, l1)), f.Relate(new gincidence(x, l2)),
                      f.Relate(new gradius(x, nullptr, Num("5"))));
  RunAlone(c);
  EXPECT_TRUE(x->IsDefined());
  EXPECT_EQ(At(x), "1E+0,2E+0");
  EXPECT_EQ(qvtest::Text(x->GetThirdNumber()), "5E+0");
  EXPECT_TRUE(c.IsSolvable());
}

TEST(GeometryCircleConstructions, OneConditionConstructions) {
  Figure f;
  gpoint* centre = f.Point("3", "4");
  gpoint* x = f.Point("0", "0");
  // The start is 5 from the centre (3, 4). Moving straight towards it until 2.5 remain ends
  // halfway, at (1.5, 2), with one degree left for sliding round the circle.
  construct_c_d towards(x, f.Relate(new gdistance(x, centre, Num("2.5"))));
  RunAlone(towards);
  EXPECT_EQ(At(x), "1.5E+0,2E+0");
  EXPECT_EQ(x->Degrees(), 1u);
  gpoint* y = f.Point("0", "0");
  construct_c_concentric same(y, f.Relate(new gconcentric(y, centre)));
  RunAlone(same);
  EXPECT_EQ(At(y), "3E+0,4E+0");
  gpoint* z = f.Point("0", "0");
  construct_c_radius radius(z, f.Relate(new gradius(z, nullptr, Num("2"))));
  // The radius relation has no second object, so the state of another point in the figure must not
  // make its inputs undefined.
  centre->engineFlags &= static_cast<uint16_t>(~gengine::kComputed);
  EXPECT_TRUE(radius.InputsDefined());
  RunAlone(radius);
  EXPECT_EQ(qvtest::Text(z->GetThirdNumber()), "2E+0");
  EXPECT_EQ(z->Degrees(), 2u);
}

}  // namespace

namespace {

TEST(GeometryCircleConstructions, PointAndCircleChoiceRows) {
  struct Case {
    const char* what;
    // The bits add up, so 1 | 2 | 32 gives two distances whose targets are concentric. Only the
    // choice of construction is tested; the relations need not hold for the positions given.
    int relations;  // which relations the object X gets, see below
    bool radiusFixed;
    const char* expected;
  };
  // 1: distance to A; 2: distance to B; 4: radius; 8: concentric with A;
  // 16: distance to C; 32: A and B concentric.
  const Case cases[] = {
      {"free", 0, true, "null_construction"},
      {"one distance", 1, true, "construct_c_d"},
      {"a radius", 4, true, "construct_c_radius"},
      {"two distances, radius kept", 1 | 2, true, "construct_c_d_d"},
      {"two distances, radius free", 1 | 2, false, "construct_c_d_d_free_radius"},
      {"two distances to concentric objects", 1 | 2 | 32, true, "none"},
      {"a distance and a radius", 1 | 4, true, "construct_c_d_radius"},
      {"concentric", 8, true, "construct_c_concentric"},
      {"three distances, radius free", 1 | 2 | 16, false, "construct_c_d_d_d"},
      {"three distances, radius fixed", 1 | 2 | 16, true, "none"},
  };
  for (const Case& c : cases) {
    Figure f;
    gpoint* a = f.Point("0", "0");
    gpoint* b = f.Point("4", "0");
    gpoint* cc = f.Point("0", "4");
    gpoint* x = f.Point("1", "1");
    // A new point starts pinned tentatively, and that would affect the choice; the bit is cleared
    // to get the answer for an unpinned point.
    x->optionFlags &= static_cast<uint16_t>(~goption::kPinnedTentatively);
    if (!c.radiusFixed) x->displayFlags &= static_cast<uint16_t>(~gdisplay::kRadiusFixed);
    if (c.relations & 1) f.Relate(new gdistance(x, a, Num("1")));
    if (c.relations & 2) f.Relate(new gdistance(x, b, Num("1")));
    if (c.relations & 4) f.Relate(new gradius(x, nullptr, Num("1")));
    if (c.relations & 8) f.Relate(new gconcentric(x, a));
    if (c.relations & 16) f.Relate(new gdistance(x, cc, Num("1")));
    // A and B are concentric by relation only, as their positions differ. The choice must
    // therefore look at the relations between the targets, not at their coordinates.
    if (c.relations & 32) f.Relate(new gconcentric(a, b));
    EXPECT_EQ(ChosenConstructionName(x), c.expected) << c.what;
  }
}

}  // namespace
