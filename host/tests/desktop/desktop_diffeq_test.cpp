// The Differential Equation Graph in the calculator window on a real display
// server, compared pixel for pixel with the headless run of the same steps:
// zoomed in by a key, a condition added by a Modify stroke of the mouse,
// and the zoomed graph read back when the application starts again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/diffeq/fieldgraph/field_module_window.h"
#include "apps/main/main_application.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "system/applications.h"

namespace {

using namespace desktoptest;

// Started from its icon (right of Main) with the PC's arrow and Enter keys
// and '+' typed: the zoomed graph the window shows is the one the headless
// run draws for the same keys.
TEST(DesktopWindow, DiffEqGraphZoomedInMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterFieldApplication();
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"key 609", "key 13", "key 43", "snapshot diffeq.png", "dump"}, "diffeq.png",
                                  &headless));
  EXPECT_NE(headless.report.find("view -3.85E+0 3.85E+0 -2.3E+0 2.3E+0\n"), std::string::npos) << headless.report;

  using platform::HostKey;
  const DesktopResult result = RunInWindow(
      {{HostKey::kRight, "", -1}, {HostKey::kEnter, "", -1}, {HostKey::kNone, "+", kFieldApplicationIndex}});
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, 3));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

// Modify chosen on the toolbar and the graph tapped with the mouse: the
// condition the stroke adds and the Select mode that follows look the same
// in the window as in the headless run of the same taps.
TEST(DesktopWindow, DiffEqModifyStrokeMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  RegisterFieldApplication();
  const PegPoint modify = HeadlessToolbarButtonCentre(LaunchFieldApplication, 3007);
  ASSERT_GE(modify.x, 0);
  const PegPoint stroke{160, 300};
  std::vector<std::string> script = {"key 609", "key 13"};
  for (const PegPoint p : {modify, stroke}) {
    const std::vector<std::string> tap = TapLines(p);
    script.insert(script.end(), tap.begin(), tap.end());
  }
  script.insert(script.end(), {"snapshot modify.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "modify.png", &headless));
  EXPECT_NE(headless.report.find("mode=917"), std::string::npos) << headless.report;
  EXPECT_NE(headless.report.find("ic 1 1 1 "), std::string::npos) << headless.report;

  using platform::HostKey;
  const DesktopResult result =
      RunInWindow({{HostKey::kRight, "", -1}, {HostKey::kEnter, "", -1}, TapInput(modify, kFieldApplicationIndex),
                   TapInput(stroke, kFieldApplicationIndex)});
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, 4));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

// Zoomed in, left for the icon menu (F2) and started again from its icon:
// the graph kept in main memory comes back as the headless run shows it.
TEST(DesktopWindow, DiffEqGraphRestartedFromItsIconMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  RegisterFieldApplication();
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"key 609", "key 13", "key 43", "menu", "key 609", "key 13", "snapshot again.png",
                                   "dump"},
                                  "again.png", &headless));
  EXPECT_NE(headless.report.find("view -3.85E+0 3.85E+0 -2.3E+0 2.3E+0\n"), std::string::npos) << headless.report;

  using platform::HostKey;
  const DesktopResult result = RunInWindow({{HostKey::kRight, "", -1},
                                            {HostKey::kEnter, "", -1},
                                            {HostKey::kNone, "+", kFieldApplicationIndex},
                                            {HostKey::kF2, "", kFieldApplicationIndex},
                                            {HostKey::kRight, "", shell::kIconMenuIndex},
                                            {HostKey::kEnter, "", shell::kIconMenuIndex}});
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, 6));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

}  // namespace
