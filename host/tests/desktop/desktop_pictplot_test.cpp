// Picture Plot in the calculator window on a real display server: started
// by a tap of the mouse on its icon, the first screen (the x, y, t sheet
// with A1:B50 selected) equals the headless run's, pixel for pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/pictureplot/picture_plot_application.h"
#include "host/tests/desktop/desktop_test_support.h"

namespace {

using namespace desktoptest;

TEST(DesktopWindow, PicturePlotFirstScreenMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  const PegPoint icon = IconWithMainAlone(RegisterPicturePlotApplication, kPicturePlotApplicationIndex);
  ASSERT_GE(icon.x, 0);
  std::vector<std::string> script = TapLines(icon);
  script.insert(script.end(), {"tick 3", "snapshot pictplot.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "pictplot.png", &headless));
  EXPECT_NE(headless.report.find("selection A1:B50\n"), std::string::npos) << headless.report;

  const std::vector<DesktopInput> inputs = {TapInput(icon)};
  ExpectWindowShowsHeadless(inputs, headless);
}

}  // namespace
