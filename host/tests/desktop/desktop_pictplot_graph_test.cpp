// Picture Plot's x-y graph window in the calculator window on a real
// display server: three points typed into the sheet and plotted with the
// toolbar's graph button, compared pixel for pixel with the headless run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/pictureplot/picture_plot_application.h"
#include "host/tests/desktop/desktop_pictplot_points.h"
#include "host/tests/desktop/desktop_test_support.h"

namespace {

using namespace desktoptest;

TEST(DesktopWindow, PicturePlotGraphMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  const int app = kPicturePlotApplicationIndex;
  const PegPoint icon = IconWithMainAlone(RegisterPicturePlotApplication, app);
  ASSERT_GE(icon.x, 0);
  // The three points, then the toolbar's graph button.
  const PegPoint graphButton = {18, 45};
  std::vector<std::string> script = ThreePointsScript(icon);
  AppendTapLines(script, {graphButton});
  script.insert(script.end(), {"tick 3", "snapshot ppgraph.png", "dump 243"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "ppgraph.png", &headless));
  EXPECT_NE(headless.report.find("point 1 1 3\npoint 2 2 5\npoint 3 3 7\nstatus x-y\n"), std::string::npos)
      << headless.report;

  std::vector<DesktopInput> inputs = ThreePointsInputs(icon, app);
  inputs.push_back(TapInput(graphButton, app));
  ExpectWindowShowsHeadless(inputs, headless);
}

}  // namespace
