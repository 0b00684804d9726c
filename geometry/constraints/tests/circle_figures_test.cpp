// Circles, arcs, polygons and regular n-gons in the engine: circles follow
// their points, a stated radius rescales the figure once, the arc's angles,
// sample counts and parameters, polygons from a selection and their
// measures, and the n-gon constructions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "geometry/constraints/ngon_constructions.h"
#include "geometry/constraints/tests/figure_helpers.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/curve_values.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gngon.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "framework/canvas/tz_window.h"
#include "testing/kit_fixture.h"

namespace {

using geomfig::AddPoint;
using geomfig::Drag;
using qvtest::Num;
using qvtest::Text;

constexpr double kPi = 3.14159265358979323846;

// Goes through the decimal text, so "1.2E+1" becomes 12.0. The result is a binary double, which is
// why its users compare with a tolerance.
double D(const OBCD& x) { return std::stod(Text(x)); }

// Writes a double with fifteen significant digits, so that a computed coordinate can be passed on
// as decimal text: cos 10° becomes 0.984807753012208.
std::string Digits(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

gcircle* AddCircle(constraint_engine& e, const char* name, gpoint* o, gpoint* p) {
  auto* c = new gcircle(o, p);
  c->SetName(QVString(name));
  e.AddObject(c);
  return c;
}

// The order is start, end, centre. The arc runs anticlockwise from s to t and takes its radius
// from s; t gives only the direction in which it ends.
garc* AddArc(constraint_engine& e, gpoint* s, gpoint* t, gpoint* o) {
  auto* a = new garc(s, t, o, 0, 0);
  e.AddObject(a);
  return a;
}

TEST(GeometryCircles, CircleFollowsItsThroughPoint) {
  constraint_engine e;
  gpoint* o = AddPoint(e, "O", "0", "0");
  gpoint* p = AddPoint(e, "P", "3", "4");
  gcircle* c = AddCircle(e, "c", o, p);
  // P (3,4) is √(9 + 16) = 5 from O.
  EXPECT_EQ(Text(c->GetRadius()), "5E+0");
  // A radius that follows the through point is not a stated one, so the flag stays clear;
  // SetCircleRadius is what sets it.
  EXPECT_EQ((c->displayFlags & gdisplay::kRadiusFixed), 0);
  ASSERT_EQ(e.Solve(), 0u);
  Drag(e, p, "0", "2");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(Text(c->GetRadius()), "2E+0");
  // The centre must stay where it was dragged. The test does not say whether P moves too, only
  // that the radius equals the distance between them after the solve.
  Drag(e, o, "1", "1");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(Text(c->GetCentre().x), "1E+0");
  EXPECT_NEAR(D(OBCDPoint::Distance(c->GetCentre(), p->GetPoint())), D(c->GetRadius()), 1e-12);
}

TEST(GeometryCircles, CoincidentPointsAndNegativeRadius) {
  constraint_engine e;
  gpoint* o = AddPoint(e, "O", "1", "1");
  gpoint* p = AddPoint(e, "P", "1", "1");
  gcircle* c = AddCircle(e, "c", o, p);
  // Radius 0 is still a defined circle, and its bounds shrink to a single point, so xmin equals
  // xmax.
  EXPECT_TRUE(c->IsDefined());
  EXPECT_EQ(Text(c->GetRadius()), "0E+0");
  OBCDRect box;
  ASSERT_TRUE(c->GetBounds(box, 0));
  EXPECT_EQ(Text(box.xmin), Text(box.xmax));
  // A negative radius from an image makes the circle undefined.
  gbasic_circle unit;
  // Puts the unit circle's image into c, so c has a positive radius and is defined before the
  // negative one is assigned.
  unit.ApplyTransformTo(c, OBCDTransform::UniformScaling(Num("1")), false, 0);
  EXPECT_TRUE(c->IsDefined());
  c->AssignCircle(Num("0"), Num("0"), Num("-1"));
  EXPECT_FALSE(c->IsDefined());
}

TEST(GeometryCircles, ParameterAreaAndCircumference) {
  gbasic_circle unit;
  OBCDPoint q, q0, q1;
  // The parameter runs from 0 to 1 once round the circle, so 0.25 is 90 degrees, the point (0,1),
  // and the parameters 0 and 1 give the same point.
  unit.PointAtParameter(&q, Num("0.25"), 0, 0);
  EXPECT_NEAR(D(q.x), 0.0, 1e-14);
  EXPECT_NEAR(D(q.y), 1.0, 1e-14);
  unit.PointAtParameter(&q0, Num("0"), 0, 0);
  unit.PointAtParameter(&q1, Num("1"), 0, 0);
  EXPECT_NEAR(D(q0.x), D(q1.x), 1e-14);
  EXPECT_NEAR(D(q0.y), D(q1.y), 1e-14);
  OBCD t;
  // The point of the unit circle nearest (−3,0) is (−1,0), half way round, so the parameter handed
  // back is 0.5.
  unit.NearestPointNear(&q, {Num("-3"), Num("0")}, &t);
  EXPECT_NEAR(D(t), 0.5, 1e-14);
  // The text is 2 × 3.14159265358979 exactly. Its last digit is 8, where 2π itself rounded to
  // fifteen digits would end in 9.
  EXPECT_EQ(Text(unit.Circumference()), "6.28318530717958E+0");
  gbasic_circle two(OBCDCircle(Num("0"), Num("0"), Num("2")));
  // 4 × 3.14159265358979 = 12.56637061435916, rounded here to fifteen digits.
  EXPECT_EQ(Text(two.Area()), "1.25663706143592E+1");
}

TEST(GeometryCircles, ImageColourOfMarkedPoints) {
  gpoint p;
  // An unmarked point gives back the colour passed in. Once it is marked, the same colour gives
  // another one, and 0x1234 gives 0 instead of passing through.
  EXPECT_EQ(ImageColour(&p, 0x07FF), 0x07FF);
  p.displayFlags |= gdisplay::kMarked;
  EXPECT_EQ(ImageColour(&p, 0x07FF), 0xF986);
  EXPECT_EQ(ImageColour(&p, 0x1234), 0);
}

TEST(GeometryCircles, StatedRadiusRescalesOnlyAsFirstSizeFixer) {
  constraint_engine e;
  gpoint* o = AddPoint(e, "O", "0", "0");
  gpoint* p = AddPoint(e, "P", "1", "0");
  gpoint* q = AddPoint(e, "Q", "4", "0");
  gcircle* c = AddCircle(e, "c", o, p);
  // This is the first size to be fixed, so the whole figure is scaled by 3 / 1. Q goes from 4 to
  // 12 although it does not lie on the circle c.
  e.SetCircleRadius(c, Num("3"));
  EXPECT_NE((c->displayFlags & gdisplay::kRadiusFixed), 0);
  EXPECT_EQ(Text(c->GetRadius()), "3E+0");
  EXPECT_EQ(geomfig::At(q), "1.2E+1,0E+0");
  EXPECT_EQ(e.sizeFixers, 1u);
  gcircle* d = AddCircle(e, "d", o, q);
  // The radius of d is 12 and is now stated as 1, but one size is fixed already. Another rescale
  // would undo the first, so Q stays at 12 and only the counter goes up.
  e.SetCircleRadius(d, Num("1"));
  EXPECT_EQ(geomfig::At(q), "1.2E+1,0E+0");
  EXPECT_EQ(e.sizeFixers, 2u);
}

TEST(GeometryCircles, DiscFillOverflowFillsTheView) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  // Twenty units across 200 pixels make 10 pixels a unit, with the world's origin at pixel
  // (100,100).
  TZWorldWindow world(canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false);
  struct Case {
    const char* radius;
    bool overflow;
    bool cornerFilled;
  };
  // 10 pixels a unit: 2000 gives a pixel radius of 20000.
  for (const Case k : {Case{"2", false, false}, Case{"2000", true, true}}) {
    gbasic_circle c(OBCDCircle(Num("0"), Num("0"), Num(k.radius)));
    c.attrC = 0x07E0;
    // Cleared in each round, so that the check below sees only what this DrawFill reported.
    world.overflowed = 0;
    PegScreen* screen = PegGetScreen();
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    c.DrawFill(&world);
    screen->EndDraw();
    EXPECT_EQ(world.overflowed != 0, k.overflow) << k.radius;
    EXPECT_EQ(run.Pixel(100, 100), 0x07E0) << k.radius;
    // Pixel (2,2) lies about 139 pixels from the centre, far outside the small disc's 20. The loop
    // does not clear the screen itself, so the small disc has to come first, before the large one
    // colours the corner.
    EXPECT_EQ(run.Pixel(2, 2) == 0x07E0, k.cornerFilled) << k.radius;
  }
}

TEST(GeometryArcs, AnglesSampleCountsAndParameters) {
  constraint_engine e;
  gpoint* o = AddPoint(e, "O", "0", "0");
  struct Case {
    const char *sx, *sy, *ex, *ey;
    int withView, withoutView;
  };
  // The cosine and sine of 10 degrees place points on the unit circle at 10 and, with the sine
  // negated, at 350 degrees.
  const double c10 = std::cos(10 * kPi / 180), s10 = std::sin(10 * kPi / 180);
  const std::string cs = Digits(c10), ss = Digits(s10);
  for (const Case k : {Case{"1", "0", "1", "0", 73, 37}, Case{"1", "0", "0", "1", 19, 10},
                       Case{"2", "0", "4", "0", 73, 37}}) {
    gpoint* s = AddPoint(e, "S", k.sx, k.sy);
    gpoint* t = AddPoint(e, "E", k.ex, k.ey);
    garc* a = AddArc(e, s, t, o);
    qvtest::KitRun run;
    auto* canvas = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
    run.manager().AddChild(canvas, false);
    TZWorldWindow world(canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false);
    // With a view the samples are 5 degrees apart, without one 10, plus one for the closing end:
    // 360 / 5 + 1 = 73 and 360 / 10 + 1 = 37, or 19 and 10 for a quarter. Ends in the same
    // direction, such as (2,0) and (4,0), make a full turn and not an empty arc.
    EXPECT_EQ(a->SegmentCount(&world), k.withView) << k.ex << "," << k.ey;
    EXPECT_EQ(a->SegmentCount(nullptr), k.withoutView) << k.ex << "," << k.ey;
  }
  // Ten degrees: 21 points with a view.
  gpoint* s = AddPoint(e, "S", "1", "0");
  gpoint* t = AddPoint(e, "T", cs.c_str(), ss.c_str());
  garc* ten = AddArc(e, s, t, o);
  // Steps of 5 degrees would give only 3 points here, so a short arc is sampled more finely than a
  // long one.
  EXPECT_EQ(ten->SegmentCountFor(true), 21);
  // 350 → 10 degrees: through angle 0, t = 0.5 is u = 0.
  gpoint* s2 = AddPoint(e, "S2", cs.c_str(), ("-" + ss).c_str());
  gpoint* t2 = AddPoint(e, "T2", cs.c_str(), ss.c_str());
  garc* across = AddArc(e, s2, t2, o);
  // The sweep is measured onwards past 0 degrees: from 350 to 10 it is 20 degrees, not −340.
  EXPECT_NEAR(D(across->SweepAngle()) * 180 / kPi, 20.0, 1e-6);
  // Half way along is 350 + 10 = 360 degrees, which has to come back as 0 and not as 1, although
  // both name the same point.
  EXPECT_NEAR(D(across->CircleParameter(Num("0.5"))), 0.0, 1e-12);
  OBCDPoint buffer[2];
  // Room for one point is too little for an outline, and the method then returns 0 instead of a
  // partial count.
  EXPECT_EQ(across->SamplePoints(buffer, 1, false), 0);
  // The rectangle around the start point: its centre's parameter is 0.
  const OBCDPoint sp = s->GetPoint();
  const OBCDRect around({ObcdMinus(sp.x, Num("0.01")), ObcdMinus(sp.y, Num("0.01"))},
                        {ObcdPlus(sp.x, Num("0.01")), ObcdPlus(sp.y, Num("0.01"))});
  gpoint* t3 = AddPoint(e, "T3", "0", "1");
  garc* quarter = AddArc(e, s, t3, o);
  EXPECT_FALSE(quarter->IntersectsRect(around, 0));
  // The quarter arc's middle, at 45 degrees, is (0.7071, 0.7071), which lies inside this
  // rectangle.
  const OBCDRect middle({Num("0.69"), Num("0.69")}, {Num("0.72"), Num("0.72")});
  EXPECT_TRUE(quarter->IntersectsRect(middle, 0));
  EXPECT_EQ(ArcSegmentCount(quarter), 19);
}

// Below one degree an arc has one sample point with a view: neither its
// outline nor its label is drawn; a quarter arc draws both.
TEST(GeometryArcs, TooSmallAnArcDrawsNothing) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false);
  constraint_engine e;
  gpoint* o = AddPoint(e, "O", "0", "0");
  gpoint* s = AddPoint(e, "S", "5", "0");
  const double a = 0.5 * kPi / 180;
  // Half a degree at radius 5 is an arc about 0.044 units long, less than half a pixel in this
  // view.
  gpoint* tiny = AddPoint(e, "T", Digits(5 * std::cos(a)).c_str(), Digits(5 * std::sin(a)).c_str());
  gpoint* wide = AddPoint(e, "W", "0", "5");
  for (gpoint* end : {tiny, wide}) {
    garc* arc = AddArc(e, s, end, o);
    arc->SetName(QVString("a"));
    // Both attributes get the same colour, so that counting a single pixel value finds the outline
    // and the label alike.
    arc->attrB = 0xF800;
    arc->attrA = 0xF800;
    // The screen is refilled with white before each arc, so the pixels counted below come from
    // this round's drawing alone.
    std::fill(run.screen().FrameBuffer(), run.screen().FrameBuffer() + 320 * 528, uint16_t{0xFFFF});
    PegScreen* screen = PegGetScreen();
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    arc->Draw(&world);
    screen->EndDraw();
    int drawn = 0;
    for (int y = 0; y <= 200; ++y)
      for (int x = 0; x <= 200; ++x) drawn += run.Pixel(x, y) == 0xF800 ? 1 : 0;
    // Checks both directions at once: the tiny arc must leave no pixel, and the quarter arc must
    // leave at least one.
    EXPECT_EQ(drawn == 0, end == tiny) << drawn;
  }
}

TEST(GeometryArcs, MeasuresOfAQuarterArc) {
  constraint_engine e;
  gpoint* o = AddPoint(e, "O", "0", "0");
  gpoint* s = AddPoint(e, "S", "2", "0");
  gpoint* t = AddPoint(e, "T", "0", "5");
  garc* a = AddArc(e, s, t, o);
  // S is at distance 2 from O and T at distance 5. The radius comes from S, so the length is 2 ·
  // π/2 = π.
  EXPECT_NEAR(D(a->SweepAngle()), kPi / 2, 1e-13);
  EXPECT_NEAR(D(a->Length()), kPi, 1e-13);
  // The segment between arc and chord has the area r²(θ − sin θ)/2, here 4 · (π/2 − 1)/2, about
  // 1.1416.
  EXPECT_NEAR(D(a->SegmentArea()), 4 * (kPi / 2 - 1) / 2, 1e-13);
  // The arc was given no name, so it takes one from its start and end points.
  EXPECT_STREQ(a->GetName().Text(), "ST");
  ASSERT_EQ(e.Solve(), 0u);
}

// Marks the objects and lists them in the order given, which the polygon builders read as the
// order of selection. The list is allocated here and belongs to the caller, who ends its use with
// Unmark.
gob_list* Marked(std::initializer_list<gobject*> objects) {
  auto* list = new gob_list();
  for (gobject* o : objects) {
    o->displayFlags |= gdisplay::kMarked;
    list->Append(o);
  }
  return list;
}

// The marks must be cleared while the list still knows its objects. Deleting the list leaves the
// objects themselves alive.
void Unmark(gob_list* list) {
  list->SetMarkedAll(false);
  delete list;
}

TEST(GeometryPolygons, FromSelectedPoints) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "4", "0");
  gpoint* c = AddPoint(e, "C", "0", "3");
  gpoint* d = AddPoint(e, "D", "4", "3");
  // Three points need no segments between them. The vertices keep the order of selection, C, A, B,
  // and the sides 3, 4 and 5 give the area 6 and the perimeter 12.
  gob_list* three = Marked({c, a, b});
  gpolygon* tri = gpolygon::FromSelectedPoints(*three);
  Unmark(three);
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->vertices.RawAt(0), c);
  EXPECT_EQ(tri->vertices.RawAt(2), b);
  EXPECT_EQ(Text(tri->Area()), "6E+0");
  EXPECT_EQ(Text(tri->Perimeter()), "1.2E+1");
  EXPECT_FALSE(tri->IsSelfIntersecting());
  gob_list* four = Marked({a, b, c, d});
  // Without segments, four points do not settle which are neighbours, so no polygon is made.
  EXPECT_EQ(gpolygon::FromSelectedPoints(*four), nullptr);
  Unmark(four);
  // Joined in a closed chain by segments, the four make a quadrilateral.
  geomfig::AddBetween(e, "ab", a, b);
  geomfig::AddBetween(e, "bd", b, d);
  geomfig::AddBetween(e, "dc", d, c);
  geomfig::AddBetween(e, "ca", c, a);
  four = Marked({a, c, b, d});
  gpolygon* quad = gpolygon::FromSelectedPoints(*four);
  Unmark(four);
  ASSERT_NE(quad, nullptr);
  // In chain order from the first: A, then C (joined by ca), D, B.
  EXPECT_EQ(quad->vertices.RawAt(1), c);
  EXPECT_EQ(quad->vertices.RawAt(3), b);
  EXPECT_EQ(Text(quad->Area()), "1.2E+1");
  e.AddObject(tri);
  e.AddObject(quad);
  ASSERT_EQ(e.Solve(), 0u);
  // The areas are added, 6 + 12, although the triangle lies inside the rectangle; the overlap
  // counts twice.
  EXPECT_EQ(Text(e.objects.SumAreas()), "1.8E+1");
  // A hidden vertex gives no area.
  c->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  EXPECT_EQ(Text(tri->Area()), "0E+0");
  // A doomed side dooms the polygon.
  c->displayFlags |= gdisplay::kShown;
  EXPECT_GT(e.RemoveWithDependents(b) + 1, 0u);
  EXPECT_TRUE(quad->IsRemoved());
}

TEST(GeometryPolygons, SectorAndArcSides) {
  constraint_engine e;
  gpoint* o = AddPoint(e, "O", "0", "0");
  gpoint* s = AddPoint(e, "S", "2", "0");
  gpoint* t = AddPoint(e, "T", "0", "2");
  garc* a = AddArc(e, s, t, o);
  geomfig::AddBetween(e, "os", o, s);
  geomfig::AddBetween(e, "ot", o, t);
  gob_list* pick = Marked({o, s, t});
  // No segment joins S and T; the arc in the list becomes that side of the polygon.
  pick->Append(a);
  gpolygon* sector = gpolygon::FromSelectedPoints(*pick);
  Unmark(pick);
  a->displayFlags &= static_cast<uint16_t>(~gdisplay::kMarked);
  ASSERT_NE(sector, nullptr);
  EXPECT_EQ(sector->arcs.Count(), 1u);
  EXPECT_EQ(sector->GetSectorArc(), a);
  // The triangle 2 plus the segment area π − 2: the quarter disc.
  EXPECT_NEAR(D(sector->Area()), kPi, 1e-13);
  // Two straight sides of 2 and a quarter circle of radius 2, whose length is π.
  EXPECT_NEAR(D(sector->Perimeter()), 4 + kPi, 1e-13);
  // One more than the three vertices, as the outline returns to its first point.
  EXPECT_EQ(sector->OutlineCount(0, nullptr), 4);
  EXPECT_EQ(sector->OutlineCount(1, nullptr), 5);
  // O; the arc's ten points without view, the last shared with T's side; O.
  EXPECT_EQ(sector->OutlineCount(2, nullptr), 1 + 9 + 1 + 1);
  OBCDPoint few[3];
  // The full outline needs 12 points, but filling stops at the capacity passed in and returns the
  // number written.
  EXPECT_EQ(sector->FillOutline(few, 3, 2, nullptr), 3);
  // An arc and its chord as two sides: a lens of two vertices.
  a->displayFlags |= gdisplay::kMarked;
  gsegment* chord = a->GetChord();
  gob_list sides;
  sides.Append(a);
  sides.Append(chord);
  chord->displayFlags |= gdisplay::kMarked;
  gpolygon* lens = gpolygon::FromSelectedSides(sides);
  ASSERT_NE(lens, nullptr);
  EXPECT_EQ(lens->vertices.Count(), 2u);
  EXPECT_EQ(lens->arcsOnly, 0u);
  // The chord adds no area of its own, so what is left is the arc's segment area, 4 · (π/2 − 1)/2
  // = π − 2.
  EXPECT_NEAR(D(lens->Area()), kPi - 2, 1e-13);
  sides.SetMarkedAll(false);
  // Two vertices without an arc have three outline points: no fill.
  gpolygon straight;
  straight.vertices.Append(o);
  straight.vertices.Append(s);
  EXPECT_EQ(straight.OutlineCount(2, nullptr), 3);
  // These two polygons were never added to the engine, so the test has to delete them itself.
  delete sector;
  delete lens;
}

TEST(GeometryNgons, CentreThroughTwoVertices) {
  struct Case {
    uint32_t k1, k2;
    double cx, cy;
  };
  // Vertices are numbered clockwise. With (0,0) as vertex 0 and (1,0) as vertex 1, the square's
  // centre is below their line at (0.5,−0.5); swapping the numbers puts it above. Two equal
  // numbers leave no angle to work from, and the midpoint is given.
  for (const Case k : {Case{0, 1, 0.5, -0.5}, Case{1, 0, 0.5, 0.5}, Case{2, 2, 0.5, 0.0}}) {
    const OBCDPoint c = NgonCentreThrough({Num("0"), Num("0")}, k.k1, {Num("1"), Num("0")}, k.k2, 4);
    EXPECT_NEAR(D(c.x), k.cx, 1e-14) << k.k1 << "," << k.k2;
    EXPECT_NEAR(D(c.y), k.cy, 1e-14) << k.k1 << "," << k.k2;
  }
}

TEST(GeometryNgons, VerticesFollowTheFigure) {
  constraint_engine e;
  gpoint* c = AddPoint(e, "C", "0", "0");
  gpoint* v = AddPoint(e, "V", "1", "0");
  auto* ngon = new gngon(c, v, 4);
  e.AddObject(ngon);
  e.AddObject(new gngon_center(c, ngon));
  e.AddObject(new gngon_point(v, ngon, 0));
  // VertexPosition gives only a place at this moment. The gngon_point tie added afterwards is what
  // makes P1 follow the n-gon.
  auto* p1 = new gpoint(ngon->VertexPosition(1));
  e.AddObject(p1);
  e.AddObject(new gngon_point(p1, ngon, 1));
  // A clockwise quarter turn takes (1,0) to (0,−1). After the drag below it takes V's (0,2) to
  // (2,0).
  EXPECT_NEAR(D(p1->GetPoint().y), -1.0, 1e-14);
  ASSERT_EQ(e.Solve(), 0u);
  Drag(e, v, "0", "2");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_NEAR(D(p1->GetPoint().x), 2.0, 1e-13);
  EXPECT_NEAR(D(p1->GetPoint().y), 0.0, 1e-13);
  // At rank 2 with its centre tie first, the n-gon keeps its value.
  constraint_engine other;
  gpoint* c2 = AddPoint(other, "C", "0", "0");
  gpoint* v2 = AddPoint(other, "V", "1", "0");
  auto* lone = new gngon(c2, v2, 5);
  other.AddObject(lone);
  other.AddObject(new gngon_center(c2, lone));
  lone->rank = 2;
  construction* made = nullptr;
  ASSERT_TRUE(lone->GetConstruction(&made, true));
  EXPECT_STREQ(made->Name(), "null_construction");
  // GetConstruction hands the construction over to its caller, so it is deleted here.
  delete made;
}

}  // namespace
