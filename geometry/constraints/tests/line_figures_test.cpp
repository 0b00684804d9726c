// Figures of points and straight objects in the engine: a segment follows
// its points and plans after them, removal cascades through the end points,
// a point on two lines sits at their intersection, a point kept at a
// distance from a line turns with it only when it turned far, and a line
// kept at a distance from another stays on its side.
#include <gtest/gtest.h>

#include <string>

#include "geometry/constraints/constraint_engine.h"
#include "geometry/constraints/construction.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/relations.h"
#include "geometry/constraints/tests/figure_helpers.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

using namespace geomfig;

TEST(GeometryLineFigures, SegmentPlansAfterItsPointsAndFollowsThem) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "2", "0");
  gsegment* s = AddBetween(e, "s", a, b);
  ASSERT_EQ(e.Solve(), 0u);
  const construction_list* plan = e.GetPlan();
  ASSERT_EQ(plan->Count(), 3u);
  EXPECT_EQ(plan->At(0)->Output()->GetTypeCode(), 7u);
  EXPECT_EQ(plan->At(1)->Output()->GetTypeCode(), 7u);
  EXPECT_EQ(plan->At(2)->Output(), s);
  EXPECT_STREQ(plan->At(2)->Name(), "construct_l_d_d");
  Drag(e, b, "3", "4");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(LineText(s), "-8E-1,6E-1,0E+0");
  // The segment's direction and its foot point follow the points.
  EXPECT_EQ(Text(s->GetDirection().x) + "," + Text(s->GetDirection().y), "3E+0,4E+0");
  EXPECT_EQ(Text(s->GetFootOfOrigin().x) + "," + Text(s->GetFootOfOrigin().y), "1.5E+0,2E+0");
}

TEST(GeometryLineFigures, RemovingAnEndPointTakesTheSegmentAndItsIncidences) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "2", "0");
  gsegment* s = AddBetween(e, "s", a, b);
  gobject* first = s->StartIncidence();
  gobject* second = s->EndIncidence();
  ASSERT_EQ(e.Solve(), 0u);
  e.Checkpoint();
  e.RemoveWithDependents(a);
  EXPECT_FALSE(InFigure(e, a));
  EXPECT_FALSE(InFigure(e, s));
  EXPECT_FALSE(InFigure(e, first));
  EXPECT_FALSE(InFigure(e, second));
  // B only served the segment: it is an orphan and goes too.
  EXPECT_FALSE(InFigure(e, b));
  e.Undo();
  EXPECT_TRUE(InFigure(e, s));
  EXPECT_TRUE(InFigure(e, b));
  EXPECT_EQ(e.Solve(), 0u);
  EXPECT_EQ(LineText(s), "0E+0,1E+0,0E+0");
}

TEST(GeometryLineFigures, RemovingTheSegmentKeepsEndPointsOthersUse) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "2", "0");
  gpoint* c = AddPoint(e, "C", "0", "3");
  gsegment* s = AddBetween(e, "s", a, b);
  gsegment* t = AddBetween(e, "t", b, c);
  ASSERT_EQ(e.Solve(), 0u);
  e.Checkpoint();
  e.RemoveWithDependents(s);
  EXPECT_FALSE(InFigure(e, s));
  EXPECT_TRUE(InFigure(e, b)) << "B is an end of t too";
  EXPECT_TRUE(InFigure(e, t));
  EXPECT_TRUE(InFigure(e, c));
  EXPECT_FALSE(InFigure(e, a)) << "A served only s";
  EXPECT_EQ(e.Solve(), 0u);
}

TEST(GeometryLineFigures, StatedDistanceOfTheEndsRescalesOnce) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "3", "4");
  gsegment* s = AddBetween(e, "s", a, b);
  ASSERT_EQ(e.Solve(), 0u);
  e.AddObject(new gdistance(a, b, Num("10")));
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(At(b), "6E+0,8E+0");
  EXPECT_EQ(LineText(s), "-8E-1,6E-1,0E+0");
  // A second stated length does not rescale the figure again.
  gpoint* c = AddPoint(e, "C", "6", "0");
  e.AddObject(new gdistance(a, c, Num("1")));
  EXPECT_EQ(At(b), "6E+0,8E+0");
  Drag(e, b, "0", "5");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(At(a), "0E+0,-5E+0");
  EXPECT_EQ(LineText(s), "-1E+0,0E+0,0E+0");
}

TEST(GeometryLineFigures, PointOnTwoLinesIsTheirIntersection) {
  constraint_engine e;
  gline* m = AddPinnedLine(e, "m", "1", "0", "-2");
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "4", "0");
  gsegment* s = AddBetween(e, "s", a, b);
  gpoint* x = AddPoint(e, "X", "1", "1");
  e.AddObject(new gincidence(x, s));
  e.AddObject(new gincidence(x, m));
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(At(x), "2E+0,0E+0");
  Drag(e, b, "4", "4");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(At(x), "2E+0,2E+0");
  EXPECT_TRUE(x->IsDefined());
  // Made parallel: the point has no place and keeps its last one.
  Drag(e, b, "0", "4");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_FALSE(x->IsDefined());
  EXPECT_EQ(At(x), "2E+0,2E+0");
  Drag(e, b, "4", "-4");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_TRUE(x->IsDefined());
  EXPECT_EQ(At(x), "2E+0,-2E+0");
}

TEST(GeometryLineFigures, PointAtDistanceTurnsWithAFarTurnedLine) {
  struct Case {
    const char* bx;
    const char* by;
    const char* expected;
  };
  // The line through A (0, 0) and B (10, 0) turned about A; P at (5, 1)
  // kept at distance 1. By 30 degrees P turns along (then is projected);
  // by 20 degrees it is only projected onto the offset line.
  const Case cases[] = {
      {"8.66025403784439", "5", "3.8301270189222E+0,3.36602540378444E+0"},
      {"9.39692620785908", "3.42020143325669", "4.39448476931504E+0,2.66363942344277E+0"},
  };
  for (const Case& c : cases) {
    constraint_engine e;
    gpoint* a = AddPoint(e, "A", "0", "0");
    gpoint* b = AddPoint(e, "B", "10", "0");
    gsegment* s = AddBetween(e, "s", a, b);
    gpoint* p = AddPoint(e, "P", "5", "1");
    e.AddObject(new gdistance(p, s, Num("1")));
    a->optionFlags |= goption::kPinned;
    ASSERT_EQ(e.Solve(), 0u);
    EXPECT_EQ(At(p), "5E+0,1E+0");
    Drag(e, b, c.bx, c.by);
    ASSERT_EQ(e.Solve(), 0u);
    EXPECT_EQ(At(p), c.expected) << c.by;
  }
}

TEST(GeometryLineFigures, PointAtDistanceFromANewLineIsOnlyProjected) {
  // A line that never moved has itself as its previous line: the point is
  // not carried along a turn from a line of no direction.
  constraint_engine e;
  e.sizeFixers = 1;
  gline* m = AddPinnedLine(e, "m", "1", "0", "-2");
  gpoint* p = AddPoint(e, "P", "5", "5");
  e.AddObject(new gdistance(p, m, Num("1")));
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(At(p), "3E+0,5E+0");
}

TEST(GeometryLineFigures, LineKeptAtADistanceKeepsItsSide) {
  struct Case {
    const char* c;
    const char* expected;
    const char* moved;
  };
  // m is x = 2; n starts right or left of it and stays there at distance 1.
  for (const Case& c : {Case{"-5", "1E+0,0E+0,-3E+0", "1E+0,0E+0,-5E+0"},
                        Case{"1", "1E+0,0E+0,-1E+0", "1E+0,0E+0,-3E+0"}}) {
    constraint_engine e;
    gline* m = AddPinnedLine(e, "m", "1", "0", "-2");
    auto* n = new gline(OBCDLine(Num("1"), Num("0"), Num(c.c)));
    e.AddObject(n);
    // Scale stays: the first length is stated by a pinned pair.
    e.sizeFixers = 1;
    e.AddObject(new gdistance(n, m, Num("1")));
    ASSERT_EQ(e.Solve(), 0u);
    EXPECT_EQ(LineText(n), c.expected) << c.c;
    // Moved across (the plan keeps its recorded side).
    m->AssignLine(Num("1"), Num("0"), Num("-4"));
    e.plan->Run();
    EXPECT_EQ(LineText(n), c.moved) << c.c;
  }
}

}  // namespace
