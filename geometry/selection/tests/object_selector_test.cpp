// The selection factory and the tap search over small figures: the class by
// the selected objects' types, the pairs in their order, polygons, the
// closed figures of an empty selection, and which object a tap finds.
#include "geometry/selection/geometry_object_selector.h"

#include <gtest/gtest.h>

#include <memory>

#include "geometry/math/obcd_rect.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/selection/pair_selections.h"
#include "geometry/selection/single_selections.h"
#include "geometry/selection/tests/selection_fixture.h"
#include "numbers/obcd_values.h"

namespace {

using geomsel::GeometryObjectSelector;
using geomseltest::SelectionFigure;
using qvtest::Num;

// Marks objects of a small figure, lets the selector build the selection for them, and checks its
// kind and the object it holds first; other tests hand the selector a small square around a tap
// and check the candidates it reports. The selector works on the engine's userObjects list, so
// figure, marks and selector share the one engine of the fixture. A selection comes back owned by
// the caller, or null where the marked objects form none. Figures are solved before anything is
// selected or tapped.
class Selector : public SelectionFigure {
 protected:
  // The selection of exactly these objects (code 0).
  std::unique_ptr<GeometrySelection> SelectionOf(std::initializer_list<gobject*> objects) {
    // Marks stay in the engine between calls; without this, objects of an earlier call would count
    // as selected too.
    engine.objects.SetMarkedAll(false);
    for (gobject* o : objects) Select(o);
    GeometryObjectSelector selector(&engine.userObjects);
    return std::unique_ptr<GeometrySelection>(selector.CreateSelection());
  }
  // A square reaching 0.1 to each side of the tap: "2", "3" gives 1.9 to 2.1 across and 2.9 to 3.1
  // up. The low corner comes first.
  OBCDRect Around(const char* x, const char* y) {
    const OBCD cx = Num(x);
    const OBCD cy = Num(y);
    const OBCD d = Num("0.1");
    return OBCDRect(ObcdMinus(cx, d), ObcdMinus(cy, d), ObcdPlus(cx, d), ObcdPlus(cy, d));
  }
};

TEST_F(Selector, PairsByTheirTypes) {
  gpoint* a = Point("0", "0");
  gpoint* b = Point("4", "0");
  gpoint* c = Point("0", "3");
  gpoint* d = Point("5", "5");
  gsegment* seg = Join<gsegment>(a, b);
  // Kept as a gsegment pointer like the vector below, yet the selector tells the three apart by
  // the object's own type.
  gsegment* ray = Join<gsemi_infinite_line>(a, c);
  gsegment* vec = Join<gvector>(c, d);
  gline* line = Line("1", "1", "-2");
  gcircle* circle = Circle(a, d);
  ASSERT_EQ(engine.Solve(), 0u);
  // Each case names the objects in the order they are marked, the kind expected and the object
  // that must come first in the selection. Types decide that place, not the marking: {ray, vec}
  // and {vec, ray} both hold the ray first, {ray, seg} holds the segment, and {circle, line} the
  // line. A vector in a line pair makes the kind 17 instead of 16.
  const struct {
    gobject* first;
    gobject* second;
    uint32_t kind;
    gobject* held0;
  } cases[] = {
      {ray, vec, 17, ray},        {vec, ray, 17, ray},    {ray, seg, 16, seg},   {seg, vec, 17, seg},
      {a, d, 18, a},              {line, seg, 16, line},  {seg, line, 16, line},
      {line, a, 13, a},           {circle, line, 14, line}, {circle, b, 13, b},
  };
  for (const auto& c : cases) {
    auto s = SelectionOf({c.first, c.second});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetKind(), c.kind);
    EXPECT_EQ(s->valueIndex, 0);
    if (c.held0 != nullptr) {
      EXPECT_EQ(s->GetObject(0), c.held0);
    }
  }
  // A ray and a full line share kind 3, while segment and vector have kinds of their own.
  const struct {
    gobject* only;
    uint32_t kind;
  } singles[] = {{a, 7}, {seg, 1}, {ray, 3}, {vec, 2}, {line, 3}, {circle, 4}};
  for (const auto& c : singles) EXPECT_EQ(SelectionOf({c.only})->GetKind(), c.kind);
}

TEST_F(Selector, PolygonsAndClosedFigures) {
  gpoint* a = Point("0", "0");
  gpoint* b = Point("4", "0");
  gpoint* c = Point("0", "3");
  Join<gsegment>(a, b);
  Join<gsegment>(b, c);
  Join<gsegment>(c, a);
  ASSERT_EQ(engine.Solve(), 0u);
  auto triangle = SelectionOf({a, b, c});
  ASSERT_NE(triangle, nullptr);
  // An assert, because the cast below is valid for a polygon selection only.
  ASSERT_EQ(triangle->GetKind(), 6u);
  EXPECT_EQ(static_cast<geomsel::PolygonGeometrySelection*>(triangle.get())->chosenDirectly, 0);
  // The legs are 4 and 3, so the area is 4*3/2 = 6, written "6E+0".
  triangle->SetValueIndex(2059);
  OBCD area{};
  EXPECT_EQ(qvtest::Text(*triangle->GetValue(&area, 2059)), "6E+0");
  // Nothing selected and no closed figure: no selection; with a circle, all of them.
  EXPECT_EQ(SelectionOf({}), nullptr);
  // The three joined segments bound a triangle but gave no selection by themselves; the circle is
  // the closed figure that makes one.
  gcircle* k = Circle(a, b);
  ASSERT_EQ(engine.Solve(), 0u);
  auto all = SelectionOf({});
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->GetKind(), 21u);
  EXPECT_TRUE(all->IsNumber() == false);
  OBCD sum{};
  all->GetValue(&sum, 2060);
  // With a single circle in the figure, the sum must equal that circle's own circumference.
  EXPECT_EQ(qvtest::Text(sum), qvtest::Text(static_cast<gbasic_circle*>(k)->Circumference()));
}

TEST_F(Selector, AMeasurementWithAnotherObjectGivesNoSelection) {
  gpoint* a = Point("1", "2");
  ASSERT_EQ(engine.Solve(), 0u);
  auto* m = new gmeasurement(new geomsel::PointGeometrySelection(a), OBCDPoint{Num("0"), Num("0")},
                             gmeasurement::kNoAttachment);
  engine.AddObject(m);
  ASSERT_EQ(engine.Solve(), 0u);
  // The measurement rules out the pair even though a is the very point it measures.
  EXPECT_EQ(SelectionOf({m, a}), nullptr);
  auto alone = SelectionOf({m});
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(alone->GetKind(), 22u);
}

TEST_F(Selector, APointBeatsALineInEitherOrder) {
  // The figure is built in both creation orders, because with one order the point might win by its
  // place in the list.
  for (bool pointFirst : {true, false}) {
    engine.Clear();
    gpoint* p = pointFirst ? Point("1", "1") : nullptr;
    Line("0", "1", "-1");
    // The line is y = 1 and runs through (1, 1), so the tap square meets both objects.
    if (p == nullptr) p = Point("1", "1");
    ASSERT_EQ(engine.Solve(), 0u);
    GeometryObjectSelector selector(&engine.userObjects);
    gobject* first = nullptr;
    gobject* second = nullptr;
    EXPECT_EQ(selector.FindPickCandidates(Around("1", "1"), &first, &second), geomsel::kPickPoint);
    EXPECT_EQ(first, p);
    EXPECT_EQ(selector.PickAt(Around("1", "1"), 0), p);
  }
}

TEST_F(Selector, IntersectionPickingTakesTwoCrossingLines) {
  // The lines are x = 2, y = 3 and y = x + 1, which all meet at (2, 3). The tap therefore has
  // three lines to choose from, and the check accepts whichever comes first as long as the second
  // is a different object.
  gline* l1 = Line("1", "0", "-2");
  gline* l2 = Line("0", "1", "-3");
  gline* l3 = Line("1", "-1", "1");
  ASSERT_EQ(engine.Solve(), 0u);
  GeometryObjectSelector selector(&engine.userObjects, geomsel::kFilterAll | geomsel::kPickIntersections);
  gobject* first = nullptr;
  gobject* second = nullptr;
  EXPECT_EQ(selector.FindPickCandidates(Around("2", "3"), &first, &second), geomsel::kPickTwo);
  EXPECT_TRUE((first == l1 || first == l2 || first == l3) && second != nullptr && second != first);
  // The same tap without the intersection flag yields one object, so the flag alone makes the
  // difference.
  GeometryObjectSelector plain(&engine.userObjects);
  EXPECT_EQ(plain.FindPickCandidates(Around("2", "3"), &first, &second), geomsel::kPickOne);
  // None of the three lines comes near (9, -9): y = x + 1 would need y = 10 there.
  EXPECT_EQ(plain.FindPickCandidates(Around("9", "-9"), &first, &second), geomsel::kPickNone);
  GeometryObjectSelector pointsOnly(&engine.userObjects, geomsel::kFilterPoints);
  EXPECT_EQ(pointsOnly.FindPickCandidates(Around("2", "3"), &first, &second), geomsel::kPickNone);
}

TEST(SelectorRef, TheLastHolderFrees) {
  geomsel::GeometryObjectSelectorRef one(new GeometryObjectSelector());
  geomsel::GeometryObjectSelectorRef two;
  // Assignment shares the selector and raises the count to 2; after two.Release() the first
  // reference is the single holder left.
  two = one;
  EXPECT_EQ(one.Get()->refCount, 2u);
  two.Release();
  EXPECT_EQ(one.Get()->refCount, 1u);
}

}  // namespace
