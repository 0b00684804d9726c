// Congruence marks: the class by shared endpoint and the far ends, the
// common point recomputed on reading, the tick positions and the group
// numbers, nothing drawn for hidden or undefined segments, the ranks at
// which a mark is constructed, equal lengths after every solve of 100
// random drags, and the removal and release of marked segments.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "framework/canvas/tz_window.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/constraints/construction.h"
#include "geometry/constraints/tests/figure_helpers.h"
#include "geometry/objects/gcongruence.h"
#include "geometry/objects/gobject_factory.h"
#include "guikit/core/kit_globals.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"
#include "testing/memory_file_system.h"

namespace {

using geomfig::AddBetween;
using geomfig::AddPoint;
using qvtest::Num;
using qvtest::Text;

// Measured between the end points as they stand, not read from the segment, so it shows what the
// solve did to the points.
OBCD Length(const gsegment* s) { return OBCDPoint::Distance(s->StartPoint()->GetPoint(), s->EndPoint()->GetPoint()); }

TEST(CongruenceMark, ClassByCommonEndpointAndFarEnds) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "3", "0");
  gpoint* c = AddPoint(e, "C", "3", "4");
  gpoint* d = AddPoint(e, "D", "9", "9");
  gpoint* f = AddPoint(e, "F", "9", "7");
  gsegment* ab = AddBetween(e, "ab", a, b);
  gsegment* bc = AddBetween(e, "bc", b, c);
  gsegment* df = AddBetween(e, "df", d, f);
  // The segments share B, so the mark has three points: the common one and the far end of each
  // segment. The pair ab and df below shares none and gets the class with four.
  auto* three = dynamic_cast<gcongruence3*>(e.AddCongruenceMark(ab, bc));
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->commonPoint, b);
  EXPECT_EQ(three->farEndA, a);
  EXPECT_EQ(three->farEndB, c);
  EXPECT_NE(dynamic_cast<gcongruence4*>(e.AddCongruenceMark(ab, df)), nullptr);
  // The pair is found in either order. The search does not follow chains, though: bc and df are
  // both marked equal to ab, yet they have no mark of their own.
  EXPECT_EQ(e.FindCongruenceMark(bc, ab), three);
  EXPECT_EQ(e.FindCongruenceMark(bc, df), nullptr);
  EXPECT_EQ(e.Solve(), 0u);
  // The lengths start as 3, 4 and 2, so the solve has to move points. Rounding to ten digits
  // absorbs the error of the square roots.
  EXPECT_EQ(Text(ObcdRoundForDisplay(Length(bc), 10)), Text(ObcdRoundForDisplay(Length(ab), 10)));
  EXPECT_EQ(Text(ObcdRoundForDisplay(Length(df), 10)), Text(ObcdRoundForDisplay(Length(ab), 10)));
}

TEST(CongruenceMark, CopiesTakeTheirSegmentsAlongOnce) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "3", "0");
  gpoint* c = AddPoint(e, "C", "3", "4");
  gsegment* ab = AddBetween(e, "ab", a, b);
  gsegment* bc = AddBetween(e, "bc", b, c);
  gobject* mark = e.AddCongruenceMark(ab, bc);
  gob_list target;
  auto* copy = dynamic_cast<gcongruence3*>(mark->CloneInto(target));
  ASSERT_NE(copy, nullptr);
  // The first call recorded the copy in the original's clone field, so a second call returns that
  // copy instead of making another.
  EXPECT_EQ(mark->CloneInto(target), copy);
  EXPECT_EQ(copy->GetSegmentA(), ab->clone);
  EXPECT_EQ(copy->commonPoint, b->clone);
  EXPECT_EQ(copy->attrC, 0);
  // The clone fields have to be cleared when copying is done, or a later copy would get the
  // objects of this one.
  e.objects.ClearCloneFields();
}

TEST(CongruenceMark, ReadingRecomputesTheCommonPoint) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", "0", "0");
  gpoint* b = AddPoint(e, "B", "3", "0");
  gpoint* c = AddPoint(e, "C", "3", "4");
  e.AddCongruenceMark(AddBetween(e, "ab", a, b), AddBetween(e, "bc", b, c));
  qvtesting::MemoryWriteFile writer;
  e.Write(writer);
  writer.Open();
  e.Write(writer);
  constraint_engine back;
  qvtesting::MemoryReadFile reader(writer.Bytes());
  reader.AddFactory(new gobject_factory());
  reader.SetDocumentVersion(12);
  reader.SetVersion(12);
  back.Read(reader);
  ASSERT_EQ(reader.GetError(), 0);
  gcongruence3* mark = nullptr;
  gob_iterator it;
  // Walks all the objects and keeps the last mark found; the figure holds just one.
  for (gobject* o = back.objects.First(it); o != nullptr; o = back.objects.Next(it))
    if (auto* m = dynamic_cast<gcongruence3*>(o)) mark = m;
  ASSERT_NE(mark, nullptr);
  ASSERT_NE(mark->commonPoint, nullptr);
  // Compared by name, since the figure read back has new objects and the pointers a, b and c
  // belong to the old one.
  EXPECT_EQ(mark->commonPoint->GetNameString().Text(), std::string("B"));
  EXPECT_EQ(mark->farEndA->GetNameString().Text(), std::string("A"));
  EXPECT_EQ(mark->farEndB->GetNameString().Text(), std::string("C"));
  EXPECT_EQ(back.Solve(), 0u);
}

TEST(CongruenceMark, TicksAtTheMiddleThenToEitherSide) {
  struct Case {
    int32_t count;
    std::vector<const char*> centres;
  };
  // With a unit of 0.1 the ticks stand two units apart, at 5, then 5.2, then 4.8. Two ticks are
  // therefore not centred on the middle; only odd counts are.
  const Case cases[] = {{0, {}}, {1, {"5E+0"}}, {2, {"5E+0", "5.2E+0"}}, {3, {"5E+0", "5.2E+0", "4.8E+0"}}};
  for (const Case& c : cases) {
    const auto ticks = CongruenceTicks({Num("0"), Num("0")}, {Num("10"), Num("0")}, c.count, Num("0.1"));
    ASSERT_EQ(ticks.size(), c.centres.size()) << c.count;
    for (size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_EQ(Text(ticks[i].first.x), c.centres[i]);
      EXPECT_EQ(Text(ticks[i].second.x), c.centres[i]);
      // Each tick reaches three units, 0.3, to either side of the segment, with the upper end
      // first.
      EXPECT_EQ(Text(ticks[i].first.y), "3E-1");
      EXPECT_EQ(Text(ticks[i].second.y), "-3E-1");
    }
  }
}

TEST(CongruenceMark, GroupNumbersJoinChainsAndStayCompact) {
  constraint_engine e;
  gpoint* p[8];
  // The points zigzag through (0,0), (2,1), (4,0) and so on, so the four segments share no end
  // points and all have length √5.
  for (int i = 0; i < 8; ++i) p[i] = AddPoint(e, "", std::to_string(i * 2).c_str(), std::to_string(i % 2).c_str());
  gsegment* s = AddBetween(e, "s", p[0], p[1]);
  gsegment* t = AddBetween(e, "t", p[2], p[3]);
  gsegment* u = AddBetween(e, "u", p[4], p[5]);
  gsegment* v = AddBetween(e, "v", p[6], p[7]);
  auto* first = static_cast<gcongruence*>(e.AddCongruenceMark(u, v));
  auto* second = static_cast<gcongruence*>(e.AddCongruenceMark(s, t));
  // The first two marks make separate groups, u with v and s with t. This one joins them, so s and
  // v end in the same group without a mark between them.
  auto* third = static_cast<gcongruence*>(e.AddCongruenceMark(t, u));
  EXPECT_EQ(s->congruenceGroup, v->congruenceGroup);
  EXPECT_EQ(s->congruenceGroup, 1u);
  for (gcongruence* m : {first, second, third}) EXPECT_EQ(m->GetTickMarkCount(), 1);
  // Removing a marked segment takes its marks along and reports them.
  EXPECT_EQ(e.RemoveWithDependents(u), 1024u);
  // Removing u took along the two marks on it, leaving only the one between s and t. Renumbering
  // keeps that pair as group 1 and gives v the number 0, for no group.
  e.RenumberCongruenceGroups();
  EXPECT_EQ(s->congruenceGroup, 1u);
  EXPECT_EQ(v->congruenceGroup, 0u);
  e.ReleaseConstraints();
  EXPECT_EQ(s->congruenceGroup, 0u);
  EXPECT_EQ(t->congruenceGroup, 0u);
}

TEST(CongruenceMark, HiddenOrUndefinedSegmentsDrawNoTicks) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), true);
  struct Case {
    bool hidden, undefined;
    bool drawn;
  };
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    constraint_engine e;
    gsegment* s = AddBetween(e, "s", AddPoint(e, "", "-5", "2"), AddPoint(e, "", "5", "2"));
    gsegment* t = AddBetween(e, "t", AddPoint(e, "", "-5", "-2"), AddPoint(e, "", "5", "-2"));
    auto* mark = static_cast<gcongruence*>(e.AddCongruenceMark(s, t));
    mark->attrB = 0xF800;
    // It is t that is hidden or undefined, but the pixel checked below lies on s: one such segment
    // is enough to drop the ticks on both.
    if (c.hidden) t->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
    if (c.undefined) t->SetDefined(false);
    PegScreen* screen = PegGetScreen();
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    // Repaints the canvas before the mark is drawn, so that the tick from the first case is not
    // found again in the later ones.
    canvas->Draw();
    mark->Draw(&world);
    screen->EndDraw();
    // The tick across s at its midpoint (0, 2), 2 pixels above the line.
    const QVPoint m = world.WorldToScreen({Num("0"), Num("2")});
    EXPECT_EQ(run.Pixel(m.x, m.y - 2) == 0xF800, c.drawn) << c.hidden << c.undefined;
  }
}

TEST(CongruenceMark, ConstructedOnlyAtItsRank) {
  constraint_engine e;
  gsegment* s = AddBetween(e, "s", AddPoint(e, "", "0", "0"), AddPoint(e, "", "1", "0"));
  gsegment* t = AddBetween(e, "t", AddPoint(e, "", "0", "3"), AddPoint(e, "", "1", "3"));
  gobject* mark = e.AddCongruenceMark(s, t);
  construction* made = nullptr;
  mark->rank = 2;
  EXPECT_FALSE(mark->GetConstruction(&made, true));
  mark->rank = 3;
  // With false as the second argument the call only answers whether the mark can be constructed.
  // Nothing is made, so made stays null and there is nothing to delete.
  EXPECT_TRUE(mark->GetConstruction(&made, false));
  EXPECT_EQ(made, nullptr);
}

// Each drag of a random endpoint to a random place is followed by a solve
// after which the two marked segments have equal lengths.
void DragAndCompare(bool shared) {
  constraint_engine e;
  std::vector<gpoint*> points;
  points.push_back(AddPoint(e, "A", "0", "0"));
  points.push_back(AddPoint(e, "B", "3", "4"));
  points.push_back(AddPoint(e, "C", "6", "1"));
  if (!shared) points.push_back(AddPoint(e, "D", "8", "-2"));
  gsegment* s = AddBetween(e, "s", points[0], points[1]);
  gsegment* t = shared ? AddBetween(e, "t", points[1], points[2]) : AddBetween(e, "t", points[2], points[3]);
  e.AddCongruenceMark(s, t);
  // A failed ASSERT leaves only this helper, so the other kind of figure is still tried by the
  // calling test. The lengths start unequal, so this first solve already has work to do.
  ASSERT_EQ(e.Solve(), 0u);
  // Fixed seeds make the drags repeat from run to run. The distributions may map the same numbers
  // differently in another standard library.
  std::mt19937 random(shared ? 31 : 32);
  std::uniform_int_distribution<int> which(0, static_cast<int>(points.size()) - 1);
  std::uniform_int_distribution<int> place(-900, 900);
  const OBCD bound = Num("1E-12");
  // Counts the steps really compared. Without it the test could pass with every step skipped as
  // undefined.
  int compared = 0;
  for (int i = 0; i < 100; ++i) {
    gpoint* p = points[static_cast<size_t>(which(random))];
    // An integer from −900 to 900 with the exponent −2 is an exact decimal from −9 to 9 in steps
    // of 0.01, with no detour through a double.
    const std::string x = std::to_string(place(random)) + "E-2";
    const std::string y = std::to_string(place(random)) + "E-2";
    geomfig::Drag(e, p, x.c_str(), y.c_str());
    ASSERT_EQ(e.Solve(), 0u) << i;
    // A drag without a solution leaves a segment undefined while Solve still returns 0, so there
    // are no lengths to compare in this step.
    if (!s->IsDefined() || !t->IsDefined()) continue;
    ++compared;
    // The gap is held against a small bound and not compared as text, since two square roots may
    // differ in their last digits.
    const OBCD gap = ObcdAbs(ObcdMinus(Length(s), Length(t)));
    EXPECT_TRUE(ObcdLess(gap, bound)) << i << ": " << Text(Length(s)) << " " << Text(Length(t));
  }
  // A drag that leaves no solution (the common point off the bisector's
  // reach) is rare; nearly every step is compared.
  EXPECT_GE(compared, 90) << shared;
}

TEST(CongruenceMark, LengthsStayEqualThroughRandomDrags) {
  DragAndCompare(true);
  DragAndCompare(false);
}

}  // namespace
