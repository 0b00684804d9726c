/*
 * Plays the slider animation against a fake owner window that logs the calls it receives, with a
 * real timer queue, slider record and slider window. Ticks are made by calling OnTimer directly,
 * so no test waits for time to pass. The results are read from the stored variable, the timer
 * count, the call log and the dump line. The last test needs none of this and checks the stepping
 * function alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "algebra/core/input/text_variables.h"
#include "apps/pictureplot/sliders/slider_animation.h"
#include "apps/pictureplot/sliders/slider_owner_services.h"
#include "apps/pictureplot/sliders/tests/one_slider_record.h"
#include "guikit/core/peg_thing.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "plot/sliders/float_slider_window.h"
#include "plot/sliders/slider_records.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace slider_animation_test {

// The graph window as the animation sees it: what it was asked to do.
class FakeOwner : public PPSliderOwnerServices {
 public:
  GSolveView SolveView() override { return GSolveView{}; }
  bool CurveToSolve(std::string*) override { return false; }
  void SetStatusField(int32_t field, const QVString& text) override {
    calls.push_back("status " + std::to_string(field) + " '" + text.Text() + "'");
  }
  PegThing* GeometryWindow() override { return window; }
  int32_t& AnalysisState() override { return state; }
  void CloseSliderWindow(bool) override {}
  void ResetToSelectMode(bool) override {}
  void Redraw() override {}
  // The same window serves as timer owner and as focus target, since OwnerIsActive answers false.
  PegThing* Window() override { return window; }
  PegThing* OwnerModuleWindow() override { return nullptr; }
  bool OwnerIsActive() override { return false; }
  void DropFormulaCurves() override { calls.push_back("drop"); }
  void AddFormulaCurve(int32_t index) override { calls.push_back("curve " + std::to_string(index)); }
  void BeginDrawing() override {}
  void EndDrawing() override {}
  void RedrawGraph() override { calls.push_back("redraw"); }
  void SaveViewToChartSettings() override {}
  void RefreshMenuBar() override {}
  void RefreshStatusText(bool) override {}
  void SetStatusEnabled(bool) override {}
  void RemoveCursor() override { state = 0; }
  bool RunGraphEditor(int32_t*) override { return false; }

  PegThing* window = nullptr;
  // Only status texts, curve drops, curve additions and redraws are logged, in call order; the
  // other operations leave no trace.
  std::vector<std::string> calls;
  int32_t state = 0;
};

class SliderAnimationTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    McsCreateFolder("system", nullptr);
    run = std::make_unique<qvtest::KitRun>();
    owner.window = new PegThing(PegRect::Make(0, 0, 319, 400), 0, 0);
    run->manager().AddChild(owner.window, false);
    ASSERT_EQ(pptest::WriteSliderAFromZeroToOne(), 0u);
    animation = std::make_unique<PPSliderAnimation>(owner);
    // A slider window without rows (its owner has no functions) still
    // carries the flags.
    uint32_t error = 0;
    sliders = new FloatSliderWindow(PegRect::Make(0, 420, 319, 500), owner.window, 0, 0, &error, "");
    animation->SetSliderWindow(sliders);
  }
  void TearDown() override {
    // The animation goes first: its destructor kills a timer that belongs to owner.window and
    // deletes the slider window, so owner.window must still exist.
    animation.reset();
    run->manager().RemoveChild(owner.window, false);
    delete owner.window;
    run.reset();
    qvtest::CasEntryTest::TearDown();
  }
  std::string VariableA() const {
    char folder[8] = {};
    McsGetCurrentFolder(folder, nullptr, nullptr);
    OBCD v{};
    // A failed read gives "none", which lets a test tell a variable that was never written from
    // one that holds 0.
    if (McsReadNumberVariable(folder, "a", &v) != 0) return "none";
    return qvtest::Text(v);
  }

  std::unique_ptr<qvtest::KitRun> run;
  FakeOwner owner;
  std::unique_ptr<PPSliderAnimation> animation;
  // Not owning: the animation deletes this window, so the pointer is dead once the animation has
  // closed it or is gone.
  FloatSliderWindow* sliders = nullptr;
};

TEST_F(SliderAnimationTest, TwoSwingsBetweenTheLimitsThenStop) {
  animation->StartSliderAnimation();
  EXPECT_TRUE(sliders->Playing());
  EXPECT_EQ(run->queue().TimerCount(), 1u);
  std::vector<std::string> values;
  // The limit of 40 ticks ends the loop even if the animation fails to stop; the expected run
  // needs 16.
  for (int tick = 0; tick < 40 && animation->Running(); ++tick) {
    animation->OnTimer();
    values.push_back(VariableA());
  }
  // One pass takes 8 ticks. Rising, 0.9 + 0.3 = 1.2 is clamped to 1; falling, 0.1 - 0.3 = -0.2 is
  // clamped to 0 and ends the pass. The start value 0 is missing because values are taken after
  // each tick.
  const std::vector<std::string> expected = {"3E-1", "6E-1", "9E-1", "1E+0", "7E-1", "4E-1", "1E-1", "0E+0",
                                             "3E-1", "6E-1", "9E-1", "1E+0", "7E-1", "4E-1", "1E-1", "0E+0"};
  EXPECT_EQ(values, expected);
  EXPECT_FALSE(animation->Running());
  EXPECT_FALSE(sliders->Playing());
  EXPECT_EQ(run->queue().TimerCount(), 0u);
  EXPECT_EQ(animation->DumpLine(), "slider a 0E+0 passes=0 playing=0");
}

TEST_F(SliderAnimationTest, OnlyDrawnFunctionsGetTheirCurveAgain) {
  // The two arrays differ only in byte 3, the one StoredFunctionDrawn tests.
  const uint8_t drawn[8] = {0, 1, 0, 1, 0, 0, 0, 0}, hidden[8] = {0, 1, 0, 0, 0, 0, 0, 0};
  uint32_t errorPos = 0;
  ASSERT_EQ(StoreTokenisedText("system", "py1", "a*x", "", drawn, &errorPos), 0);
  ASSERT_EQ(StoreTokenisedText("system", "py2", "x+a", "", hidden, &errorPos), 0);
  ASSERT_EQ(StoreTokenisedText("system", "py4", "x^2", "", drawn, &errorPos), 0);
  // A change by hand (message 76): the curves only.
  animation->StepSliderAnimation(false);
  // No variable was written, although the slider record exists, because the call was made with
  // step false.
  EXPECT_EQ(VariableA(), "none");
  // py2 is left out by its flag, py3 and py5 because nothing is stored for them.
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"drop", "curve 1", "curve 4"}));
  McsDeleteItem("system", "py1");
  McsDeleteItem("system", "py2");
  McsDeleteItem("system", "py4");
}

TEST_F(SliderAnimationTest, ClosingWhileAnimatingStopsTheTimerFirst) {
  animation->StartSliderAnimation();
  animation->OnTimer();
  // One tick has raised the value by a step, and both passes remain since the minimum has not been
  // passed yet.
  EXPECT_EQ(animation->DumpLine(), "slider a 3E-1 passes=2 playing=1");
  owner.state = 7;
  sliders->SetKeepOpen(true);
  animation->CloseSliderWindow(true);
  EXPECT_EQ(run->queue().TimerCount(), 0u);
  EXPECT_FALSE(sliders->Playing());
  // The 7 set above was cleared by the close with restoreFocus true.
  EXPECT_EQ(owner.state, 0);
  EXPECT_NE(animation->SliderWindow(), nullptr);  // kept open
  sliders->SetKeepOpen(false);
  // Drops the redraw logged by the first close, so that the list below shows the second close
  // alone.
  owner.calls.clear();
  animation->CloseSliderWindow(false);
  EXPECT_EQ(animation->SliderWindow(), nullptr);
  // No redraw appears, as the animation had already stopped; the status field is emptied only now
  // that the window is really deleted.
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"status 6 ''"}));
  EXPECT_EQ(animation->DumpLine(), "");
}

TEST(SliderStepTest, TheSwingClampsAtBothLimits) {
  SliderRecord r;
  r.value = qvtest::Num("0.9");
  r.minimum = qvtest::Num("-1");
  r.maximum = qvtest::Num("1");
  r.step = qvtest::Num("0.5");
  uint8_t direction = 1;
  int16_t passes = 1;
  StepSliderValue(r, direction, passes);
  // 0.9 + 0.5 = 1.4 is clamped to 1 and the direction turns.
  EXPECT_EQ(qvtest::Text(r.value), "1E+0");
  EXPECT_EQ(direction, 0);
  // These four steps give 0.5, 0, -0.5 and -1. Landing exactly on the minimum does not turn the
  // swing, so the direction is still 0.
  for (int i = 0; i < 4; ++i) StepSliderValue(r, direction, passes);
  EXPECT_EQ(qvtest::Text(r.value), "-1E+0");
  EXPECT_EQ(direction, 0);
  // -1.5 lies below the minimum: the value returns to -1, the only pass is used up and the
  // direction turns to rising.
  StepSliderValue(r, direction, passes);
  EXPECT_EQ(qvtest::Text(r.value), "-1E+0");
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(passes, 0);
}

}  // namespace slider_animation_test
