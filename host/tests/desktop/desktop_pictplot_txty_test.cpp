// Picture Plot's t-x window in the calculator window on a real display
// server: three points typed into the sheet, the t-x view opened through
// the Graph menu, point 2 selected and dragged upwards with the mouse; the
// sheet's cell A2 takes the new value and the LCD is the headless run's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/pictureplot/picture_plot_application.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "system/applications.h"

namespace {

using namespace desktoptest;

TEST(DesktopWindow, PicturePlotTxDragMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterPicturePlotApplication();
  const int app = kPicturePlotApplicationIndex;
  const PegPoint icon = IconPoint(app);
  ASSERT_GE(icon.x, 0);
  // Graph, Transform Axes, t-x; then point 2 of the view (t = 1, x = 2)
  // tapped and dragged 20 pixels up.
  const std::vector<PegPoint> taps = {{22, 14}, {60, 64}, {190, 64}, {171, 363}};
  const PegPoint from = {171, 363}, to = {171, 343};
  std::vector<std::string> script = TapLines(icon);
  for (const char* value : {"1", "2", "3"}) script.insert(script.end(), {"tick 3", std::string("type ") + value, "key 13"});
  for (const char* key : {"key 609", "key 606", "key 606", "key 606"}) script.insert(script.end(), {"tick 3", key});
  for (const char* value : {"3", "5", "7"}) script.insert(script.end(), {"tick 3", std::string("type ") + value, "key 13"});
  for (PegPoint p : taps) {
    script.push_back("tick 3");
    for (const std::string& line : TapLines(p)) script.push_back(line);
  }
  script.insert(script.end(), {"tick 3", "down " + At(from), "move " + At(to), "up " + At(to), "tick 3",
                               "snapshot pptx.png", "dump", "click 2656", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "pptx.png", &headless));
  EXPECT_NE(headless.report.find("point 2 1 2.375\n"), std::string::npos) << headless.report;
  EXPECT_NE(headless.report.find("cell A2 2.375\n"), std::string::npos) << headless.report;

  using platform::HostKey;
  std::vector<DesktopInput> inputs = {TapInput(icon)};
  for (const char* value : {"1", "2", "3"}) {
    inputs.push_back({HostKey::kNone, value, app});
    inputs.push_back({HostKey::kEnter, "", app});
  }
  for (HostKey key : {HostKey::kRight, HostKey::kUp, HostKey::kUp, HostKey::kUp}) inputs.push_back({key, "", app});
  for (const char* value : {"3", "5", "7"}) {
    inputs.push_back({HostKey::kNone, value, app});
    inputs.push_back({HostKey::kEnter, "", app});
  }
  for (PegPoint p : taps) inputs.push_back(TapInput(p, app));
  DesktopInput drag = TapInput(from, app);
  drag.drag_x = to.x;
  drag.drag_y = to.y;
  inputs.push_back(drag);
  const DesktopResult result = RunInWindow(inputs);
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, static_cast<int>(inputs.size())));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  // The sheet above the view shows A2 as the headless run's does.
  ExpectSameWholeLcd(result, headless.snapshot);
}

}  // namespace
