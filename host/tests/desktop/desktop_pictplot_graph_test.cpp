// Picture Plot's x-y graph window in the calculator window on a real
// display server: three points typed into the sheet and plotted with the
// toolbar's graph button, compared pixel for pixel with the headless run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/pictureplot/picture_plot_application.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "system/applications.h"

namespace {

using namespace desktoptest;

TEST(DesktopWindow, PicturePlotGraphMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterPicturePlotApplication();
  const int app = kPicturePlotApplicationIndex;
  const PegPoint icon = IconPoint(app);
  ASSERT_GE(icon.x, 0);
  // x in A1:A3, then right and up to B1, y in B1:B3; the toolbar's graph
  // button.
  const PegPoint graphButton = {18, 45};
  std::vector<std::string> script = TapLines(icon);
  for (const char* value : {"1", "2", "3"}) script.insert(script.end(), {"tick 3", std::string("type ") + value, "key 13"});
  for (const char* key : {"key 609", "key 606", "key 606", "key 606"}) script.insert(script.end(), {"tick 3", key});
  for (const char* value : {"3", "5", "7"}) script.insert(script.end(), {"tick 3", std::string("type ") + value, "key 13"});
  script.push_back("tick 3");
  for (const std::string& line : TapLines(graphButton)) script.push_back(line);
  script.insert(script.end(), {"tick 3", "snapshot ppgraph.png", "dump 243"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "ppgraph.png", &headless));
  EXPECT_NE(headless.report.find("point 1 1 3\npoint 2 2 5\npoint 3 3 7\nstatus x-y\n"), std::string::npos)
      << headless.report;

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
  inputs.push_back(TapInput(graphButton, app));
  const DesktopResult result = RunInWindow(inputs);
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, static_cast<int>(inputs.size())));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

}  // namespace
