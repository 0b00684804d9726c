// The bisector and tangent ties in the engine: the line they make, a dragged
// bisector mirroring a point or a line back, parallel lines whose chosen
// bisector does not exist, the other bisector by the multiplier, and the
// constructions each tie hands the planner.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/constraints/construction.h"
#include "geometry/constraints/tests/figure_helpers.h"
#include "geometry/math/line_computations.h"
#include "geometry/objects/gellipse3points.h"
#include "geometry/objects/gtie.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"
#include "testing/bcd_literals.h"

namespace {

using geomfig::AddPoint;
using geomfig::LineText;
using qvtest::Num;
using qvtest::Text;

// To ten significant digits, past the rounding of the square roots.
OBCD ObcdRound(OBCD x) {
  ObcdRoundSignificant(x, 10);
  return x;
}

// Rounds copies of the coordinates, so the point itself keeps its full digits and two points can
// be compared as text.
std::string Rounded(const OBCDPoint& p) {
  OBCD x = p.x, y = p.y;
  ObcdRoundSignificant(x, 10);
  ObcdRoundSignificant(y, 10);
  return Text(x) + "," + Text(y);
}

TEST(GeometryBisectorTies, ADraggedPerpendicularBisectorMirrorsAPointBack) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "4", "2");
  // With no line passed in, the tie supplies one of its own, which Result() hands out once the tie
  // is in the engine.
  auto* tie = new gperpendicular_bisector(a, b, nullptr);
  e.AddObject(tie);
  gobject* line = tie->Result();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(e.Solve(), 0u);
  e.MoveToEnd(line);
  static_cast<gline*>(line)->AssignLine(Num("1"), Num("0"), Num("-1"));  // x = 1
  ASSERT_EQ(e.Solve(), 0u);
  // The solve has to move the points and leave the dragged line alone. A (0,0) and B (4,2) have
  // their midpoint at (2,1), off x = 1, so at least one of them must have moved.
  EXPECT_EQ(LineText(line), "1E+0,0E+0,-1E+0");
  // One end is the mirror image of the other in the line.
  OBCDPoint m;
  // Mirroring A's solved position and comparing it with B's accepts either end as the one that
  // moved. If A stays at (0,0), for example, B has to be at (2,0).
  ReflectPointInLine(&m, a->GetPoint(), line->GetLine());
  EXPECT_EQ(Rounded(m), Rounded(b->GetPoint()));
}

TEST(GeometryBisectorTies, TheSignsPickTheBisectorAndParallelNormalsCancel) {
  constraint_engine e;
  // A line holds the coefficients of ax + by + c = 0, so x is the line y = 0 and y is the line x =
  // 0.
  auto* x = new gline(OBCDLine(Num("0"), Num("1"), Num("0")));
  auto* y = new gline(OBCDLine(Num("1"), Num("0"), Num("0")));
  e.AddObject(x);
  e.AddObject(y);
  auto* one = new gangle_bisector(x, y, 1);
  auto* other = new gangle_bisector(x, y, -1);
  e.AddObject(one);
  e.AddObject(other);
  EXPECT_EQ(one->signB, -other->signB);
  // The bisectors of the two axes have normals along (1,1) and (1,−1), whose product is 1 − 1 = 0.
  // Rounding is needed because normalising them takes square roots.
  const OBCDLine l1 = one->Result()->GetLine(), l2 = other->Result()->GetLine();
  // The two bisectors of crossing lines are perpendicular.
  EXPECT_EQ(Text(ObcdRound(OBCDPoint::Dot(l1.Normal(), l2.Normal()))), "0E+0");
  // The lines y = 0 and y = 2 have the same normal (0,1). Adding them gives (0,2) with c = −2,
  // which is y = 1 once normalised; subtracting them gives the normal (0,0), which is no line.
  auto* p1 = new gline(OBCDLine(Num("0"), Num("1"), Num("0")));
  auto* p2 = new gline(OBCDLine(Num("0"), Num("1"), Num("-2")));
  e.AddObject(p1);
  e.AddObject(p2);
  auto* between = new gangle_bisector(p1, p2, 1);
  auto* none = new gangle_bisector(p1, p2, -1);
  e.AddObject(between);
  e.AddObject(none);
  EXPECT_TRUE(between->Result()->IsDefined());
  // The absolute value is taken because (0,1,−1) and (0,−1,1) are the same line.
  EXPECT_EQ(Text(ObcdAbs(between->Result()->GetLine().c)), "1E+0");
  // The tie still has a result object when its bisector does not exist; the object is merely
  // undefined. The pointer is asserted first because the next check reads through it.
  ASSERT_NE(none->Result(), nullptr);
  EXPECT_FALSE(none->Result()->IsDefined());
}

TEST(GeometryBisectorTies, TheConstructionFollowsTheVisitedDependencyOnlyAtRankFour) {
  auto* a = new gpoint({Num("0"), Num("0")});
  auto* b = new gpoint({Num("4"), Num("2")});
  auto* r = new gline(OBCDLine(Num("1"), Num("0"), Num("-2")));
  auto* tie = new gperpendicular_bisector(a, b, r);
  QVLinkableRef ha(a), hb(b), hr(r), ht(tie);
  // No engine takes part in this test, so it links the relations itself here and has to undo them
  // at the end.
  tie->AddImplicitRelations(nullptr);
  // Gives the construction's name and the object it computes, or "none" when the tie offers no
  // construction. The unique_ptr deletes each construction made, so the lambda can be called again
  // after every change of rank or flag.
  const auto name = [&]() {
    construction* c = nullptr;
    if (!tie->GetConstruction(&c, true)) return std::string("none");
    std::unique_ptr<construction> held(c);
    return std::string(c->Name()) + ":" + (c->Output() == r ? "R" : c->Output() == b ? "B" : "A");
  };
  tie->rank = 6;
  EXPECT_EQ(name(), "none");
  tie->rank = 4;
  EXPECT_EQ(name(), "construct_reflection:A");
  // The placed flags add up over the next checks. With none set the tie computes A, with B's
  // dependency placed it computes B, and with B's and R's both placed it computes R, so R goes
  // before B.
  HeldObject(tie->dependencyB)->engineFlags |= gengine::kPlaced;
  EXPECT_EQ(name(), "construct_reflection:B");
  HeldObject(tie->dependencyR)->engineFlags |= gengine::kPlaced;
  EXPECT_EQ(name(), "construct_perpendicular_bisector:R");
  tie->Detach();
  for (gobject* o : {static_cast<gobject*>(a), static_cast<gobject*>(b), static_cast<gobject*>(r)})
    while (o->relations != nullptr && o->relations->Count() != 0) {
      // Detaching an edge changes the list being walked, so each pass starts again at the first
      // edge with a fresh iterator.
      gob_iterator it;
      static_cast<edge*>(o->relations->First(it))->Detach();
    }
}

TEST(GeometryBisectorTies, ATangentFollowsItsCurveAndPointAndGoesWithThem) {
  constraint_engine e;
  gpoint* c = AddPoint(e, "C", "0", "0");
  gpoint* e1 = AddPoint(e, "E1", "5", "0");
  gpoint* e2 = AddPoint(e, "E2", "0", "3");
  auto* ellipse = new gellipse3points(c, e1, e2);
  e.AddObject(ellipse);
  gpoint* t = AddPoint(e, "T", "5", "0");
  // The line x = 5 is the tangent at T (5,0) of the ellipse with half axes 5 and 3, so the figure
  // already agrees with the tie before the first solve.
  auto* line = new gline(OBCDLine(Num("1"), Num("0"), Num("-5")));
  e.AddObject(line);
  auto* tie = new gcurve_tangent(ellipse, t, line);
  e.AddObject(tie);
  EXPECT_TRUE(HasCurveTangentAt(ellipse, t));
  // The test for a tangent at T also answers for T passed as the object itself, while the ellipse
  // with its centre C gives false, as no tangent is tied there.
  EXPECT_TRUE(HasCurveTangentAt(t, t));
  EXPECT_FALSE(HasCurveTangentAt(ellipse, c));
  ASSERT_EQ(e.Solve(), 0u);
  // (0,3) is the top of the ellipse, where the tangent is y = 3, or 0x + 1y − 3 = 0; hence the c
  // of −3 below.
  geomfig::Drag(e, t, "0", "3");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(Text(ObcdRound(line->GetLine().c)), "-3E+0");
  // Whichever dependency was visited, the tangent is computed.
  tie->rank = 4;
  construction* made = nullptr;
  ASSERT_TRUE(tie->GetConstruction(&made, true));
  std::unique_ptr<construction> held(made);
  EXPECT_STREQ(made->Name(), "construct_curve_tangent");
  // The line goes with the point although the test added it to the engine as an object of its own,
  // because the tie makes it depend on T.
  e.RemoveWithDependents(t);
  EXPECT_TRUE(line->IsRemoved());
}

}  // namespace
