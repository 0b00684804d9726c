// Picture Plot's t-x window in the calculator window on a real display
// server: three points typed into the sheet, the t-x view opened through
// the Graph menu, point 2 selected and dragged upwards with the mouse; the
// sheet's cell A2 takes the new value and the LCD is the headless run's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/pictureplot/picture_plot_application.h"
#include "host/tests/desktop/desktop_pictplot_points.h"
#include "host/tests/desktop/desktop_test_support.h"

namespace {

using namespace desktoptest;

TEST(DesktopWindow, PicturePlotTxDragMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  const int app = kPicturePlotApplicationIndex;
  const PegPoint icon = IconWithMainAlone(RegisterPicturePlotApplication, app);
  ASSERT_GE(icon.x, 0);
  // Graph, Transform Axes, t-x; then point 2 of the view (t = 1, x = 2)
  // tapped and dragged 20 pixels up.
  const std::vector<PegPoint> taps = {{22, 14}, {60, 64}, {190, 64}, {171, 363}};
  const PegPoint from = {171, 363}, to = {171, 343};
  std::vector<std::string> script = ThreePointsScript(icon);
  AppendTapLines(script, taps);
  script.insert(script.end(), {"tick 3", "down " + At(from), "move " + At(to), "up " + At(to), "tick 3",
                               "snapshot pptx.png", "dump", "click 2656", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "pptx.png", &headless));
  EXPECT_NE(headless.report.find("point 2 1 2.375\n"), std::string::npos) << headless.report;
  EXPECT_NE(headless.report.find("cell A2 2.375\n"), std::string::npos) << headless.report;

  std::vector<DesktopInput> inputs = ThreePointsInputs(icon, app);
  for (PegPoint p : taps) inputs.push_back(TapInput(p, app));
  inputs.push_back(DragInput(from, to, app));
  // The sheet above the view shows A2 as the headless run's does.
  ExpectWindowShowsHeadless(inputs, headless);
}

}  // namespace
