// The wizard's graph button as the user presses it: the graph window opens
// beside the results and shows the distribution behind the calculation (a
// test's density with its tails shaded and z and p below it; a discrete
// distribution's probabilities as points).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/statistics/tests/statistics_script_fixture.h"
#include "framework/qv_main_frame.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "system/applications.h"
#include "testing/headless_snapshot.h"

namespace {

// The graph window (204) as the graph application makes it, beside the
// wizard; the graph window layer's services installed as the calculator
// installs them.
QVModuleWindow* MakeGraphWindow(uint16_t, QVMainFrame* frame, bool, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  return frame != nullptr ? new GraphWindow(frame->GetSplitRect(frame->ActiveWindow()), frame, 0) : nullptr;
}

class WizardGraphScript : public StatisticsScriptTest {
 protected:
  void SetUp() override {
    StatisticsScriptTest::SetUp();
    InstallGraphWindowServices();
    ResetViewWindowToInitial();
    shell::RegisterModuleWindow(kGraphWindowKind, MakeGraphWindow);
  }
  void TearDown() override {
    SetStatDistServices(nullptr);
    StatisticsScriptTest::TearDown();
  }
};

const std::vector<std::string> kZTestGraph = {"launch STAT",  "click 3200",     "tap 545",      "tap 502",
                                              "settext 2 0",  "settext 3 1",    "settext 6 0.5", "settext 7 10",
                                              "tap 502",      "click 3097"};

const std::vector<std::string> kBinomialGraph = {"launch STAT",    "click 3200",    "select 547 2", "select 542 8",
                                                 "tap 502",        "settext 1 40",  "settext 2 50", "settext 3 0.7",
                                                 "tap 502",        "click 3097"};

// The shading's colour lies under the curve at both ends of the plot and
// not in its middle, where |z| < 1.58 (the shade graphs' lower edge, y = 0,
// runs along the axis there).
TEST_F(WizardGraphScript, TheShadedTailsAreOnTheScreen) {
  qvtest::RgbImage image;
  ASSERT_TRUE(qvtest::SnapshotAfterScript(kZTestGraph, image));
  auto shade = [&](int x0, int x1, int y1 = 445) {
    int n = 0;
    for (int y = 300; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += image.Pixel565(x, y) == 0x633F ? 1 : 0;
    return n;
  };
  EXPECT_GT(shade(40, 100), 0);
  EXPECT_GT(shade(222, 290), 0);
  EXPECT_EQ(shade(130, 190, 430), 0);
}

TEST_F(WizardGraphScript, BinomialPdDrawsItsPointsFromTheFirstPlottedValue) {
  qvtest::RgbImage image;
  ASSERT_TRUE(qvtest::SnapshotAfterScript(kBinomialGraph, image));
  int points = 0;
  for (int y = 300; y < 445; ++y)
    for (int x = 0; x < 320; ++x) points += image.Pixel565(x, y) == 0x633F ? 1 : 0;
  EXPECT_GT(points, 20);
}

}  // namespace
