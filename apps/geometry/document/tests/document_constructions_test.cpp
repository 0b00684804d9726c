// Building a drawing from world positions: snapping, points found under a
// tap or put onto the objects there, segments, vectors, lines and circles
// between positions, and moving the selection with its undo, its take-back
// when the drawing cannot be solved and the animations it carries along.
#include <gtest/gtest.h>

#include "apps/geometry/document/geometry_document.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "system/install_shell.h"
#include "testing/bcd_literals.h"

namespace {

using geomapp::GeometryDocument;
using qvtest::Num;
using qvtest::Text;

class Constructions : public ::testing::Test {
 protected:
  void SetUp() override { shell::InstallSystemShell(); }
  static OBCDPoint At(const char* x, const char* y) { return {Num(x), Num(y)}; }
  static std::string Where(const gobject* o) { return Text(o->GetPoint().x) + "," + Text(o->GetPoint().y); }
  static bool HasRelation(gobject* o, uint32_t type) {
    gob_iterator it;
    for (gobject* r = o->Relations()->First(it); r != nullptr; r = o->Relations()->Next(it))
      if (r->GetTypeCode() == type) return true;
    return false;
  }
  const OBCD pick = Num("0.1875");
  const OBCD snap = Num("0.015625");
};

TEST_F(Constructions, SnapToTheGridOrToShortDecimals) {
  GeometryDocument d;
  d.SetGridMode(1);
  const OBCDPoint a = d.SnapPosition(At("1.4", "-0.6"), Num("0.2"));
  EXPECT_EQ(Text(a.x) + "," + Text(a.y), "1E+0,-1E+0");
  const OBCDPoint b = d.SnapPosition(At("1.4", "-0.6"), Num("1.5"));
  EXPECT_EQ(Text(b.x) + "," + Text(b.y), "0E+0,0E+0");
  d.SetGridMode(2);
  const OBCDPoint c = d.SnapPosition(At("0.317", "2.9999"), Num("0.02"));
  EXPECT_EQ(Text(c.x) + "," + Text(c.y), "3E-1,3E+0");
}

TEST_F(Constructions, TapsFindPointsAndObjects) {
  GeometryDocument d;
  d.SetGridMode(2);
  gpoint* a = d.CreatePointAt(At("1", "1"), pick, snap);
  EXPECT_STREQ(a->name, "A");
  // A second tap on the point gives the point; a segment needs two points.
  EXPECT_EQ(d.CreatePointAt(At("1.05", "0.97"), pick, snap), a);
  EXPECT_EQ(d.MakeSegmentBetween(At("1", "1"), At("1.02", "1"), pick, snap), a);
  gobject* s = d.MakeSegmentBetween(At("1", "1"), At("5", "1"), pick, snap);
  ASSERT_EQ(s->GetTypeCode(), 10u);
  // A tap on the segment puts a point on it.
  gpoint* on = d.CreatePointAt(At("3", "1.05"), pick, snap);
  EXPECT_TRUE(HasRelation(on, 27));
  EXPECT_EQ(Where(on), "3E+0,1E+0");
  // A tap where two lines cross makes their intersection.
  d.MakeLineThrough(At("0", "-3"), At("1", "-2"), pick, snap);
  d.MakeLineThrough(At("0", "-1"), At("1", "-2"), pick, snap);
  EXPECT_EQ(d.CreatePointAt(At("1", "-2"), pick, snap)->GetTypeCode(), 7u);
}

TEST_F(Constructions, ACrossingOfTwoLinesIsConstrainedToBoth) {
  GeometryDocument d;
  d.SetGridMode(2);
  d.MakeLineThrough(At("-3", "0"), At("3", "0"), pick, snap);
  d.MakeLineThrough(At("0", "-3"), At("0", "3"), pick, snap);
  gpoint* x = d.CreatePointAt(At("0.05", "0.04"), pick, snap);
  int incidences = 0;
  gob_iterator it;
  for (gobject* r = x->Relations()->First(it); r != nullptr; r = x->Relations()->Next(it))
    incidences += r->GetTypeCode() == 27 ? 1 : 0;
  EXPECT_EQ(incidences, 2);
  EXPECT_EQ(Where(x), "0E+0,0E+0");
}

TEST_F(Constructions, AVectorIsNamedItsEndsAreNot) {
  GeometryDocument d;
  d.SetGridMode(2);
  auto* v = dynamic_cast<gsegment*>(d.MakeVectorBetween(At("0", "0"), At("2", "1"), pick, snap));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetTypeCode(), 13u);
  EXPECT_STREQ(v->name, "r");
  EXPECT_NE(v->displayFlags & gdisplay::kLabel, 0);
  EXPECT_STREQ(v->StartPoint()->name, "");
  EXPECT_STREQ(v->EndPoint()->name, "");
  auto* c = dynamic_cast<gcircle*>(d.MakeCircleThrough(At("0", "0"), At("0", "3"), pick, snap));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Text(c->GetCircle().radius), "3E+0");
}

TEST_F(Constructions, MovingTheSelectionAndUndo) {
  GeometryDocument d;
  d.SetGridMode(1);
  gpoint* a = d.CreatePointAt(At("1", "1"), pick, snap);
  gpoint* b = d.CreatePointAt(At("3", "1"), pick, snap);
  b->displayFlags |= gdisplay::kMarked;
  d.RebuildSelection();
  EXPECT_TRUE(d.MoveSelection(At("3", "1"), At("4.1", "2"), snap));
  EXPECT_EQ(Where(b), "4E+0,2E+0");
  EXPECT_EQ(Where(a), "1E+0,1E+0");
  d.SwapUndo();
  EXPECT_EQ(Where(b), "3E+0,1E+0");
  // Two objects move together by the snapped vector.
  a->displayFlags |= gdisplay::kMarked;
  d.RebuildSelection();
  EXPECT_TRUE(d.MoveSelection(At("0", "0"), At("1", "-1"), snap));
  EXPECT_EQ(Where(a) + " " + Where(b), "2E+0,0E+0 4E+0,0E+0");
}

TEST_F(Constructions, AMoveTheDrawingCannotSolveIsTakenBack) {
  GeometryDocument d;
  d.SetGridMode(1);
  d.MakeLineThrough(At("0", "0"), At("2", "0"), pick, snap);
  d.CreatePointAt(At("1", "0"), pick, snap);
  gpoint* free = d.CreatePointAt(At("3", "3"), pick, snap);
  ASSERT_EQ(d.engine.Solve(), 0u);
  // The line's two points and the one on it all fixed: the three cannot
  // all hold, and no plan places the line.
  gob_iterator it;
  for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it))
    if (o != free && o->GetTypeCode() == gtype::kPoint) o->optionFlags |= goption::kPinned;
  free->displayFlags |= gdisplay::kMarked;
  d.RebuildSelection();
  EXPECT_FALSE(d.MoveSelection(At("3", "3"), At("4", "2"), snap));
  EXPECT_EQ(Where(free), "3E+0,3E+0");
  // The undo point was taken anew: undo does not bring the move back.
  d.SwapUndo();
  EXPECT_EQ(Where(free), "3E+0,3E+0");
}

TEST_F(Constructions, MovingAnAnimatedPointPlacesEveryAnimation) {
  GeometryDocument d;
  d.SetGridMode(1);
  gobject* low = d.MakeSegmentBetween(At("0", "0"), At("4", "0"), pick, snap);
  gobject* high = d.MakeSegmentBetween(At("0", "2"), At("4", "2"), pick, snap);
  gpoint* p = d.CreatePointAt(At("1", "-3"), pick, snap);
  gpoint* q = d.CreatePointAt(At("2", "-3"), pick, snap);
  auto* first = static_cast<ganimation*>(d.MakeAnimation(p, low));
  auto* second = static_cast<ganimation*>(d.MakeAnimation(q, high));
  for (ganimation* a : {first, second}) {
    d.engine.AddObject(a);
    d.animationList.AddAnimation(a);
  }
  d.engine.dirty = 1;
  ASSERT_EQ(d.engine.Solve(), 0u);
  EXPECT_EQ(Where(p) + " " + Where(q), "0E+0,0E+0 0E+0,2E+0");
  p->displayFlags |= gdisplay::kMarked;
  d.RebuildSelection();
  // Dragged to 3 of the 4: both animations stand at three quarters.
  EXPECT_TRUE(d.MoveSelection(At("0", "0"), At("3", "0.4"), snap));
  EXPECT_EQ(Text(first->position) + " " + Text(second->position), "7.5E-1 7.5E-1");
  EXPECT_EQ(Where(p) + " " + Where(q), "3E+0,0E+0 3E+0,2E+0");
}

}  // namespace
