// The midpoint tie in the engine: the midpoint follows its ends, dragging it
// moves an end back, the construction follows the dependency the planner
// visited, none below or above rank 4, the tie's copies and stream form.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/constraints/point_constructions.h"
#include "geometry/constraints/tests/figure_helpers.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gtie.h"
#include "geometry/objects/relations.h"
#include "testing/bcd_literals.h"
#include "numbers/obcd_values.h"

namespace {

using geomfig::AddPoint;
using geomfig::At;
using geomfig::Drag;

// Ties a middle point to two ends with a gmidpoint and checks which of the three gives way. The
// first test goes through the whole engine: Solve, a Drag, then Solve again before any position is
// read. The others work on the tie itself, setting its rank or the placed flags of its
// dependencies by hand to steer the construction it offers. The helper hands the tie to the engine
// and returns it, so that a test can reach those fields.
gmidpoint* AddMidpoint(constraint_engine& e, gpoint* a, gpoint* b, gpoint* m) {
  auto* tie = new gmidpoint(a, b, m);
  e.AddObject(tie);
  return tie;
}

TEST(GeometryMidpointTie, DraggingTheMidpointMovesAnEndBack) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "4", "2");
  gpoint* m = AddPoint(e, "M", "2", "1");
  AddMidpoint(e, a, b, m);
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(At(m), "2E+0,1E+0");
  // M is pulled to (5,5) while A stays at (0,0), so B has to become 2·5 − 0 = 10 on both axes,
  // printed as 1E+1.
  Drag(e, m, "5", "5");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(At(m), "5E+0,5E+0");
  EXPECT_EQ(At(a), "0E+0,0E+0");
  EXPECT_EQ(At(b), "1E+1,1E+1");
  Drag(e, b, "2", "4");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(At(b), "2E+0,4E+0");
  // M stays the midpoint of A and B, whichever of them moved.
  const OBCDPoint pa = a->GetPoint(), pb = b->GetPoint(), pm = m->GetPoint();
  // The check leaves open whether A or M gave way to the drag of B: A + B − 2M must be zero on
  // either axis, with no halving that could round.
  EXPECT_EQ(qvtest::Text(ObcdMinus(ObcdPlus(pa.x, pb.x), ObcdPlus(pm.x, pm.x))), "0E+0");
  EXPECT_EQ(qvtest::Text(ObcdMinus(ObcdPlus(pa.y, pb.y), ObcdPlus(pm.y, pm.y))), "0E+0");
}

TEST(GeometryMidpointTie, ConstructionFollowsTheVisitedDependency) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "4", "2");
  // M starts off the true midpoint (2,1), so that a result taken from M differs from one taken
  // from A and B.
  gpoint* m = AddPoint(e, "M", "3", "3");
  gmidpoint* tie = AddMidpoint(e, a, b, m);
  // Takes ownership of the construction and frees it on return; the output's position is read
  // while the construction is still held.
  const auto run = [](construction* c) {
    std::unique_ptr<construction> held(c);
    c->Bind();
    c->Compute();
    return std::string(c->Name()) + " " + At(c->Output());
  };
  // dependencyB visited, dependencyR not: B := 2R − A.
  HeldObject(tie->dependencyB)->engineFlags |= gengine::kPlaced;
  EXPECT_EQ(run(tie->MakeConstruction()), "construct_mid_point 6E+0,6E+0");
  // dependencyR visited: R := the midpoint of A and B.
  HeldObject(tie->dependencyR)->engineFlags |= gengine::kPlaced;
  // The runs build on each other: B was left at (6,6), so the midpoint is now (3,3) and no longer
  // (2,1). The last run then gets A = 2·3 − 6 = 0.
  EXPECT_EQ(run(tie->MakeConstruction()), "construct_mid_point 3E+0,3E+0");
  // Neither: A := 2R − B.
  for (QVLinkableRef* d : {&tie->dependencyB, &tie->dependencyR})
    HeldObject(*d)->engineFlags &= static_cast<uint16_t>(~gengine::kPlaced);
  EXPECT_EQ(run(tie->MakeConstruction()), "construct_mid_point 0E+0,0E+0");
}

TEST(GeometryMidpointTie, OnlyRankFourIsConstructed) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "4", "2");
  gpoint* m = AddPoint(e, "M", "2", "1");
  gmidpoint* tie = AddMidpoint(e, a, b, m);
  for (uint32_t rank : {0u, 2u, 6u}) {
    tie->rank = rank;
    // With a null result pointer the call is used just for its yes or no, so there is no
    // construction to free.
    EXPECT_FALSE(tie->GetConstruction(nullptr, false)) << rank;
  }
  tie->rank = 4;
  EXPECT_TRUE(tie->GetConstruction(nullptr, false));
}

TEST(GeometryMidpointTie, MidpointConstructionOfOnePointTwice) {
  constraint_engine e;
  gpoint* p = AddPoint(e, "P", "1.5", "-2");
  gpoint* out = AddPoint(e, "O", "9", "9");
  // With one point in both places, (p + p)/2 and 2p − p are both p; the output starts at (9,9) to
  // show that Compute wrote it.
  construct_mid_point c(p, p, out, 0);
  c.Compute();
  EXPECT_EQ(At(out), "1.5E+0,-2E+0");
  EXPECT_TRUE(out->IsDefined());
}

TEST(GeometryMidpointTie, ClonesTieTheClones) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "4", "2");
  gpoint* m = AddPoint(e, "M", "2", "1");
  gmidpoint* tie = AddMidpoint(e, a, b, m);
  gob_list copies;
  auto* copy = dynamic_cast<gmidpoint*>(tie->CloneInto(copies));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ObjectA(), a->clone);
  EXPECT_EQ(copy->Result(), m->clone);
  EXPECT_EQ(At(copy->Result()), "2E+0,1E+0");
  // The copies were looked up through the clone fields of the originals, so these are cleared
  // after the comparisons, for the tie as well as its points.
  for (gobject* o : {static_cast<gobject*>(a), static_cast<gobject*>(b), static_cast<gobject*>(m),
                     static_cast<gobject*>(tie)})
    o->ClearCloneCache();
}

}  // namespace
