// The graph object: defaults, kinds and their conditions, picking, the
// nearest curve point, condition values, equations, and the view record.
#include "plot/fieldgraph/field_graph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "numbers/obcd_values.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// GoogleTest builds a new fixture for each test, so every test starts from a default graph of kind
// 1 with no conditions. Within a test the steps build on each other: a kind switch changes which
// equation list and which conditions the later calls work on, so the order of the checks matters.
class FieldGraphTest : public fieldtest::FieldTest {
 protected:
  VFieldGraph g;
};

TEST_F(FieldGraphTest, Defaults) {
  EXPECT_EQ(g.GetKind(), 1);
  EXPECT_EQ(Text(g.xRange.low), "-7.7E+0");
  EXPECT_EQ(Text(g.yRange.high), "4.6E+0");
  EXPECT_EQ(g.fieldColumns, 12);
  EXPECT_EQ(g.fieldRows, 12);
  EXPECT_EQ(g.flags & kGraphEqualScales, 0);
  // The casts give the braced list a single element type, which the range-for needs to deduce it.
  for (VGraphList* l : {static_cast<VGraphList*>(g.fieldList), static_cast<VGraphList*>(g.planeList), g.systemList}) {
    EXPECT_EQ(Text(l->startValue), "0E+0");
    EXPECT_EQ(Text(l->rangeLow), "-7.7E+0");
    EXPECT_EQ(Text(l->rangeHigh), "7.7E+0");
  }
  EXPECT_EQ(g.fieldList->EquationAt(0)->active, 1);
  // False because kind 1 is already set; the switch to 2 is a real change and returns true.
  EXPECT_FALSE(g.SetKind(1));
  EXPECT_TRUE(g.SetKind(2));
  EXPECT_EQ(g.planeList->Count(), 2);
  EXPECT_FALSE(g.SetEquation(10, Expr("x")));
  OBCD start, end;
  g.RangeStart(start);
  g.RangeEnd(end);
  EXPECT_EQ(Text(start), "-7.7E+0");  // t is on neither axis: the list's range
  EXPECT_EQ(Text(end), "7.7E+0");
}

TEST_F(FieldGraphTest, AKindSwitchDiscardsTheOtherKindsConditions) {
  g.AddIC(Num("1"), Num("2"), false);
  EXPECT_EQ(g.ConditionCount(), 1);
  g.SetKind(2);
  // This reads the stored array directly, while ConditionCount() first drops conditions made for
  // another kind. Swapping the two checks would make this one see 0.
  EXPECT_EQ(g.conditions.Count(), 1);  // until the next condition operation
  EXPECT_EQ(g.ConditionCount(), 0);
  g.AddIC(Num("1"), Num("2"), false);
  IC* ic = g.ConditionAt(0);
  ASSERT_NE(ic, nullptr);
  // A kind 2 condition holds three values, and slots 1 and 2 supply the axes, so slot 0 is on
  // neither.
  EXPECT_EQ(ic->values.count, 3);
  EXPECT_EQ(ic->xIndex, 1);
  EXPECT_EQ(ic->yIndex, 2);
  EXPECT_EQ(ic->state, 1);
  EXPECT_EQ(Text(ic->rangeLow), "-7.7E+0");
}

TEST_F(FieldGraphTest, PickingTakesTheHigherIndex) {
  g.AddIC(Num("1"), Num("1"), false);
  g.AddIC(Num("1.1"), Num("1"), false);
  g.AddIC(Num("5"), Num("1"), false);
  // The box spans 0.9 to 1.2 by 0.9 to 1.1, so it holds (1, 1) and (1.1, 1) but not (5, 1). Of
  // indices 0 and 1 the pick returns 1, and only that condition goes to state 2 until
  // EndPicking().
  const OBCDRect box(Num("0.9"), Num("0.9"), Num("1.2"), Num("1.1"));
  EXPECT_EQ(g.PickStartPoint(box), 1);
  EXPECT_EQ(g.ConditionAt(1)->state, 2);
  EXPECT_EQ(g.ConditionAt(0)->state, 1);
  g.EndPicking();
  EXPECT_EQ(g.ConditionAt(1)->state, 1);
  EXPECT_EQ(g.PickStartPoint(OBCDRect(Num("9"), Num("9"), Num("10"), Num("10"))), -1);
}

TEST_F(FieldGraphTest, NearestCurvePointIsNeverAFirstPoint) {
  // With slope 0 the curve through (0, 1) is the level line y = 1.
  g.SetEquation(0, Expr("0"));
  OBCDPoint target(Num("-7.7"), Num("1"));
  int32_t curve = 0, point = 0;
  EXPECT_FALSE(g.NearestCurvePoint(target, curve, point, false, false));  // no view
  View(g);
  g.AddIC(Num("0"), Num("1"), false);
  g.ComputeICCurve(g.view, g.conditions, 0);
  OBCDPoint first;
  ASSERT_TRUE(g.GetCurvePoint(first, 0, 0));
  for (bool pixels : {false, true}) {
    // The target is exactly point 0, at distance zero, yet the search must answer 1. It is set
    // again on each pass so that the second search starts from the same place whatever the first
    // did to it.
    target = first;
    EXPECT_TRUE(g.NearestCurvePoint(target, curve, point, true, pixels));
    EXPECT_EQ(curve, 0);
    EXPECT_EQ(point, 1);
  }
}

TEST_F(FieldGraphTest, ConditionValuesAndStyles) {
  // The list is empty, so index 3 would leave a gap and is refused; index 0 equals the count and
  // appends.
  EXPECT_EQ(g.SetConditionValue(3, 0, Num("1")), -1);
  EXPECT_EQ(g.SetConditionValue(0, 0, Num("1")), 1);  // appended
  EXPECT_EQ(g.ConditionAt(0)->GetState(), 0);         // y still undefined
  g.SetConditionValue(0, 1, Num("2"));
  g.SetConditionActive(0, true);
  OBCD v;
  EXPECT_EQ(g.GetConditionValue(0, 1, v), 1);
  EXPECT_EQ(Text(v), "2E+0");
  OBCD x, y;
  EXPECT_EQ(g.GetICStart(0, x, y), 1);
  EXPECT_EQ(Text(x), "1E+0");
  EXPECT_EQ(g.ConditionStyle(0), 1);
  // An index with no condition reports style 1, the same as a new condition.
  EXPECT_EQ(g.ConditionStyle(7), 1);
  g.SetConditionStyle(0, 2);
  EXPECT_EQ(g.ConditionStyle(0), 2);
  // The undefined y makes this condition incomplete, so the purge removes it and the count returns
  // to 1.
  g.AddIC(Num("3"), Num("undef"), false);
  EXPECT_TRUE(g.PurgeConditions());
  EXPECT_EQ(g.ConditionCount(), 1);
  EXPECT_TRUE(g.DeleteCondition(0));
  EXPECT_FALSE(g.DeleteCondition(0));
}

TEST_F(FieldGraphTest, EquationsOfASystem) {
  g.SetKind(0);
  EXPECT_TRUE(g.SetEquation(0, Expr("y2")));
  // Setting the same expression again changes nothing and returns false.
  EXPECT_FALSE(g.SetEquation(0, Expr("y2")));
  g.SetEquationActive(0, true);
  EXPECT_TRUE(g.EquationActive(0));
  EXPECT_TRUE(g.HasSomethingToDraw());
  EXPECT_FALSE(g.HasSecondEquation());
  EXPECT_FALSE(g.DeleteEquation(4));
  EXPECT_TRUE(g.DeleteEquation(0));
  EXPECT_EQ(g.systemList->Count(), 0);
  g.SetKind(1);
  EXPECT_FALSE(g.DeleteEquation(0));  // a field keeps its equation, emptied
  EXPECT_FALSE(g.EquationAt(0)->IsValid());
}

TEST_F(FieldGraphTest, ViewRecord) {
  g.xRange = OBCDRange(Num("-1.234567891"), Num("2"));
  FieldViewRecord r(g);
  // The record rounds the axis range to seven significant digits: -1.234567891 becomes -1.234568.
  EXPECT_EQ(Text(r.xRange.low), "-1.234568E+0");
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.gridCount, 12);
  EXPECT_EQ(Text(r.rangeStart), "-1.234567891E+0");  // the graph's own range end

  // Grid counts of 41 and 0 are both refused, leaving 12 by 12, whereas 20 below sets columns and
  // rows together.
  for (int32_t grid : {41, 0}) {
    r.gridCount = grid;
    g.ApplyViewSettings(r);
    EXPECT_EQ(g.fieldColumns, 12);
    EXPECT_EQ(g.fieldRows, 12);
  }
  r.gridCount = 20;
  // Style 9 is not accepted and ends up as 0.
  r.fieldMarkStyle = 9;
  r.unitVectors = 1;
  // The ends are given in reverse, and the graph must still end up with -3 as its low end.
  r.yRange = OBCDRange(Num("3"), Num("-3"));
  g.ApplyViewSettings(r);
  EXPECT_EQ(g.fieldColumns, 20);
  EXPECT_EQ(g.fieldRows, 20);
  EXPECT_EQ(g.fieldMarkStyle, 0);
  EXPECT_TRUE(g.UnitVectorsOn());
  EXPECT_EQ(Text(g.yRange.low), "-3E+0");

  // A system whose axes show neither variable takes the record's range.
  g.SetKind(0);
  FieldViewRecord s(g);
  s.xAxisVar = 3;
  s.yAxisVar = 4;
  s.startValue = Num("1");
  s.rangeStart = Num("4");
  // The range is reversed here too: 4 to -2 must arrive with -2 as the low end.
  s.rangeEnd = Num("-2");
  g.ApplyViewSettings(s);
  EXPECT_EQ(Text(g.systemList->rangeLow), "-2E+0");
  EXPECT_EQ(Text(g.systemList->startValue), "1E+0");
}

TEST_F(FieldGraphTest, CloneCopiesSettingsNotConditions) {
  g.SetKind(2);
  // Seven differs from the default 12, so the check on the copy can't pass by default.
  g.fieldColumns = 7;
  g.AddIC(Num("1"), Num("1"), false);
  // The caller owns the clone, so the unique_ptr deletes it; c below only borrows it.
  std::unique_ptr<Graph> copy(g.Clone());
  auto* c = static_cast<VFieldGraph*>(copy.get());
  EXPECT_EQ(c->GetKind(), 2);
  EXPECT_EQ(c->fieldColumns, 7);
  EXPECT_EQ(c->ConditionCount(), 0);
  EXPECT_FALSE(c->AddGraphObject(nullptr));
}

}  // namespace
