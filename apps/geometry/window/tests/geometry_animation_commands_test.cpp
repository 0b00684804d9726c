// The Geometry window's animation commands on a window of its own: Add and
// Replace Animation, Go (once) on an empty list, a run played to its end by
// the player's ticks, Break during a tick, the step control's seek, and a
// measured value recorded over a run into table columns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geom_table_document.h"
#include "apps/geometry/view/geometry_view.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/geometry/window/geometry_object_lines.h"
#include "apps/geometry/window/commands/geometry_slider_settings.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "plot/framework/geom_window.h"
#include "plot/sliders/float_slider_window.h"
#include "plot/sliders/slider_records.h"
#include "storage/memory/main_memory.h"
#include "system/busy_state.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace geomapp {
namespace {

using qvtest::Num;

// Fixture with a running shell and algebra kernel and one window shown by the kit's manager. `d`
// is the window's own drawing, so it is valid only between SetUp and TearDown.
class AnimationCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::ResetSetupDefaults();
    shell::InstallSystemShell();
    shell::StartAlgebraKernel();
    window = new GeometryModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, false);
    run.manager().AddChild(window, false);
    d = window->Drawing();
    d->SetGridMode(2);
    run.DrawAll();
  }
  void TearDown() override {
    // The poll is a process-wide hook; clearing it here as well keeps a test's break from reaching
    // the next one.
    platform::SetBreakPoll(nullptr);
    // The manager lets go of the window first; the fixture created it and deletes it itself.
    run.manager().RemoveChild(window);
    delete window;
  }
  // Both name and type must match. Segments and circles have no name here, so "" finds the first
  // one of the type, which is clear only while the drawing holds one such object. Select
  // dereferences what it is given, so a null from here must not reach it.
  gobject* Find(const char* name, uint32_t type) {
    gob_iterator it;
    for (gobject* o = d->Objects().First(it); o != nullptr; o = d->Objects().Next(it))
      if (std::string(o->name) == name && o->GetTypeCode() == type) return o;
    return nullptr;
  }
  // Old marks go first, then the flags are set by hand, and RebuildSelection turns the marked
  // objects into `d->selection`. Setting flags without that last call would leave the former
  // selection in force.
  void Select(std::initializer_list<gobject*> objects) {
    d->DeselectAllMarks();
    for (gobject* o : objects) o->displayFlags |= gdisplay::kMarked;
    d->RebuildSelection();
  }
  // A segment from (0, 0) to (10, 0) and C on it at 4, both selected.
  gpoint* SegmentAndPoint() {
    // The segment has to exist before the point: CreatePointAt attaches C to what lies within
    // tolerance of (4, 0).
    d->MakeSegmentBetween({Num("0"), Num("0")}, {Num("10"), Num("0")}, window->PickTolerance(),
                          window->SnapTolerance());
    gpoint* c = d->CreatePointAt({Num("4"), Num("0")}, window->PickTolerance(), window->SnapTolerance());
    Select({c, Find("", gtype::kSegment)});
    return c;
  }
  // Gives both coordinates in exponent form with one space between, as "2.5E+0 0E+0"; a caller can
  // cut out x at the first space.
  static std::string Where(const gpoint* p) {
    return NumberText(p->Position().x) + " " + NumberText(p->Position().y);
  }
  qvtest::KitRun run;
  GeometryModuleWindow* window = nullptr;
  GeometryDocument* d = nullptr;
};

TEST_F(AnimationCommands, GoOnceWithoutAnimationsTakesTheUndoPointAndStartsNothing) {
  // This undo point holds the empty drawing. If PlayAnimation did not replace it, the swap below
  // would bring back no objects and the count would be 0.
  d->SaveUndoPoint();
  d->CreatePointAt({Num("1"), Num("1")}, window->PickTolerance(), window->SnapTolerance());
  window->PlayAnimation(0);
  EXPECT_EQ(window->animationRunning, 0);
  // The undo point holds the point: undo keeps it.
  d->SwapUndo();
  EXPECT_EQ(d->Objects().Count(), 1u);
}

TEST_F(AnimationCommands, AddedAnimationsRunOnceToTheirEndAndReplaceTakesTheirPlace) {
  gpoint* c = SegmentAndPoint();
  window->AddOrReplaceAnimation(false);
  // The same selection added twice gives two entries; adding does not look for duplicates.
  window->AddOrReplaceAnimation(false);
  ASSERT_EQ(d->animationList.Animations().size(), 2u);
  // Replace clears the whole list, not just one entry, before it adds its own: two become one.
  window->AddOrReplaceAnimation(true);
  ASSERT_EQ(d->animationList.Animations().size(), 1u);
  // Both ends of the segment are positions of the run, so five steps over a length of 10 lie 10 /
  // 4 = 2.5 apart.
  d->animationList.SetStepCount(5);
  window->PlayAnimation(0);
  EXPECT_EQ(window->animationRunning, 1);
  // The selection is cleared for the run.
  EXPECT_EQ(d->selection.Get(), nullptr);
  // Starting already moves C from 4 to the first position, before any tick.
  EXPECT_EQ(Where(c), "0E+0 0E+0");
  std::string visited;
  int ticks = 0;
  // The bound of 20 turns a run that does not end into a failed count instead of a hang.
  while (window->animationRunning != 0 && ticks < 20) {
    window->AnimationTick();
    ++ticks;
    visited += Where(c).substr(0, Where(c).find(' ')) + " ";
  }
  // The first tick goes to the second position. The fourth reaches 10, and the fifth leaves C
  // there and ends the run, hence the repeated last value.
  EXPECT_EQ(visited, "2.5E+0 5E+0 7.5E+0 1E+1 1E+1 ");
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(window->animationRunning, 0);
}

TEST_F(AnimationCommands, NothingToAnimateLeavesTheListAsItWas) {
  SegmentAndPoint();
  // An endpoint does not run along its own segment.
  Select({Find("A", gtype::kPoint), Find("", gtype::kSegment)});
  window->AddOrReplaceAnimation(false);
  EXPECT_TRUE(d->animationList.Animations().empty());
  d->DeselectAllMarks();
  d->RebuildSelection();
  // Replace with nothing selected adds nothing either.
  window->AddOrReplaceAnimation(true);
  EXPECT_TRUE(d->animationList.Animations().empty());
}

TEST_F(AnimationCommands, AReplaceTheDrawingCannotHoldLeavesNoAnimation) {
  SegmentAndPoint();
  window->AddOrReplaceAnimation(false);
  ASSERT_EQ(d->animationList.Animations().size(), 1u);
  // The midpoint of a segment of its own cannot run along another one.
  gpoint* p = d->MakePointAt({Num("0"), Num("3")});
  // Bare points from MakePointAt are not yet in the drawing; the loop adds them before the segment
  // and the midpoint that are built on them.
  gpoint* q = d->MakePointAt({Num("4"), Num("3")});
  gpoint* mid = d->MakePointAt({Num("2"), Num("3")});
  for (gobject* o : {static_cast<gobject*>(p), static_cast<gobject*>(q), static_cast<gobject*>(mid)})
    d->engine.AddObject(o);
  gobject* other = d->MakeSegment(p, q);
  d->engine.AddObject(other);
  d->engine.AddObject(d->MakeMidpoint(mid, p, q));
  // Zero means solved, so the refusal below comes from the new animation and not from the
  // construction.
  ASSERT_EQ(d->engine.Solve(), 0u);
  Select({mid, other});
  window->AddOrReplaceAnimation(true);
  // The old animation is gone too: a failed replace does not bring back what it cleared.
  EXPECT_TRUE(d->animationList.Animations().empty());
  // The drawing is solved without it: the midpoint stays where it was.
  EXPECT_EQ(Where(mid), "2E+0 3E+0");
}

// A poll that reports the break as pressed whenever it is asked.
uint32_t AlwaysBreak() { return 1; }

TEST_F(AnimationCommands, BreakDuringATickStopsTheRunWhereItStands) {
  gpoint* c = SegmentAndPoint();
  window->AddOrReplaceAnimation(false);
  d->animationList.SetStepCount(5);
  window->PlayAnimation(1);
  window->AnimationTick();
  EXPECT_EQ(Where(c), "2.5E+0 0E+0");
  platform::SetBreakPoll(AlwaysBreak);
  // The step under way is still completed: C moves on from 2.5 to 5 and the index to 2, and then
  // the run stops.
  window->AnimationTick();
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(window->animationRunning, 0);
  EXPECT_EQ(Where(c), "5E+0 0E+0");
  EXPECT_EQ(d->animationList.stepIndex, 2);
  EXPECT_FALSE(platform::AnimationStepFlag());
}

TEST_F(AnimationCommands, TheStepControlSeeksAndBackwardsItCountsFromTheEnd) {
  SegmentAndPoint();
  window->AddOrReplaceAnimation(false);
  PegScrollInfo info;
  info.minimum = 0;
  info.maximum = 20;
  info.current = 5;
  info.step = 1;
  info.visible = 1;
  auto* control = new PegHScroll(PegRect::Make(0, 0, 200, 20), info, 2015);
  // The control is lent to the window, not added as its child, so the test takes the pointer back
  // before deleting it.
  window->stepControl = control;
  d->animationList.direction = -1;
  window->SeekAnimation();
  // Backwards, a control at 5 of 20 means step 20 − 5 = 15.
  EXPECT_EQ(d->animationList.stepIndex, 15);
  d->animationList.direction = 1;
  window->SeekAnimation();
  EXPECT_EQ(d->animationList.stepIndex, 5);
  window->stepControl = nullptr;
  delete control;
}

TEST_F(AnimationCommands, APointOnACircleIsRecordedOverTheRunInXAndYColumns) {
  d->MakeCircleThrough({Num("0"), Num("0")}, {Num("2"), Num("0")}, window->PickTolerance(), window->SnapTolerance());
  gpoint* c = d->CreatePointAt({Num("0"), Num("2")}, window->PickTolerance(), window->SnapTolerance());
  Select({c, Find("", gtype::kCircle)});
  window->AddOrReplaceAnimation(false);
  ASSERT_EQ(d->animationList.Animations().size(), 1u);
  // The animation stays in the list; the selection now names what is measured, the point alone,
  // whose two coordinates give the two columns.
  Select({c});
  GeomTableDocument table;
  ASSERT_TRUE(window->RecordSelectionOverRun(table));
  ASSERT_EQ(table.columns.size(), 2u);
  EXPECT_STREQ(table.columns[0].column->name.Text(), "x");
  EXPECT_STREQ(table.columns[1].column->name.Text(), "y");
  ASSERT_EQ(table.columns[0].column->Count(), 20);
  for (int i = 0; i < 20; ++i) {
    // Twenty rows include both ends of the turn, so there are 19 intervals: rows 0 and 19 are both
    // (2, 0). The run begins at angle 0 although C was placed at (0, 2).
    const double angle = 2 * M_PI * i / 19;
    EXPECT_NEAR(std::stod(NumberText(table.columns[0].column->Get(i))), 2 * std::cos(angle), 1e-7) << i;
    EXPECT_NEAR(std::stod(NumberText(table.columns[1].column->Get(i))), 2 * std::sin(angle), 1e-7) << i;
  }
  // The run is played once; the drawing is left where it began.
  EXPECT_EQ(d->animationList.playMode, 0);
}

}  // namespace
}  // namespace geomapp

namespace geomapp {
namespace {

TEST_F(AnimationCommands, ClosingTheSliderLeavesABarToldToStayOpen) {
  d->MakeSegmentBetween({Num("0"), Num("0")}, {Num("6"), Num("0")}, window->PickTolerance(), window->SnapTolerance());
  Select({Find("", gtype::kSegment)});
  window->RunSliderCommand(4);
  auto* bar = dynamic_cast<FloatSliderWindow*>(window->sliderBar);
  ASSERT_NE(bar, nullptr);
  bar->SetKeepOpen(true);
  window->CloseSlider();
  EXPECT_EQ(window->sliderBar, bar);
  bar->SetKeepOpen(false);
  // Once the bar may close, the window's pointer becomes null; `bar` is not used after this.
  window->CloseSlider();
  EXPECT_EQ(window->sliderBar, nullptr);
}

TEST(SliderRun, ARunClimbsFallsClimbsAndFallsAgainThenEnds) {
  SliderRecord record;
  record.value = Num("60");
  record.minimum = Num("30");
  record.maximum = Num("150");
  record.step = Num("30");
  uint32_t mode = 2, rising = 1;
  std::string visited;
  for (int guard = 0; mode != 0 && guard < 40; ++guard) {
    // The call also updates mode and direction through the pointers; mode becoming 0 ends the
    // loop.
    record.value = NextSliderRunValue(record, &mode, &rising);
    visited += NumberText(record.value) + " ";
  }
  // Turning round takes a call of its own that returns the end value again, so 150 and 30 appear
  // in pairs. From 60 the run gives 90, 120, 150, then 150 once more before it falls. The second
  // 30 of the last pair ends it.
  EXPECT_EQ(visited,
            "9E+1 1.2E+2 1.5E+2 1.5E+2 1.2E+2 9E+1 6E+1 3E+1 3E+1 6E+1 9E+1 1.2E+2 1.5E+2 1.5E+2 1.2E+2 9E+1 6E+1 "
            "3E+1 3E+1 ");
}

}  // namespace
}  // namespace geomapp
