// The interactive differential calculus in the calculator window on a real
// display server, compared pixel for pixel with the headless run of the same
// steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/diffeq/calculus/diffcalc_application.h"
#include "apps/main/main_application.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "system/applications.h"

namespace {

using namespace desktoptest;

// Started by a tap of the mouse on its icon, x typed into the Function row
// with desktop key events and entered: the Function page the window shows is
// the one the headless run draws for the same input.
TEST(DesktopWindow, DiffCalcFunctionPageMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  diffcalc::RegisterDiffCalcApplication();
  const int calc = diffcalc::kDiffCalcApplicationIndex;
  const PegPoint icon = IconPoint(calc);
  ASSERT_GE(icon.x, 0);
  std::vector<std::string> script = TapLines(icon);
  // The window's loop lets three timer ticks pass after each input (the
  // caret blinks on them): the headless run does the same.
  script.insert(script.end(), {"tick 3", "key 120", "tick 3", "key 13", "tick 3", "snapshot diffcalc.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "diffcalc.png", &headless));
  EXPECT_NE(headless.report.find("row 0 y= x\nrow 1 y: \nrow 2 y: \nfocus 1\n"), std::string::npos) << headless.report;

  using platform::HostKey;
  const DesktopResult result =
      RunInWindow({TapInput(icon), {HostKey::kNone, "x", calc}, {HostKey::kEnter, "", calc}});
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, 3));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectModuleAreaEqual(result, headless.snapshot);
}

// The D Trace tab tapped with the mouse after f = x was entered: the page's
// graph view (f and f', the cursor pad) that the window shows is the one
// the headless run draws.
TEST(DesktopWindow, DiffCalcTraceGraphViewMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  diffcalc::RegisterDiffCalcApplication();
  const int calc = diffcalc::kDiffCalcApplicationIndex;
  const PegPoint icon = IconPoint(calc);
  ASSERT_GE(icon.x, 0);
  // The fourth tab of the page notebook in the upper half.
  const PegPoint traceTab{228, 82};
  std::vector<std::string> script = TapLines(icon);
  script.insert(script.end(), {"tick 3", "key 120", "tick 3", "key 13", "tick 3"});
  const std::vector<std::string> tab = TapLines(traceTab);
  script.insert(script.end(), tab.begin(), tab.end());
  script.insert(script.end(), {"tick 3", "snapshot dtrace.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "dtrace.png", &headless));
  EXPECT_NE(headless.report.find("dcgraph kind=3 state=5 graphs=2 closing=0\nentry 0 y=x 0x633F\n"
                                 "entry 1 y=diff(x) 0xF986\n"),
            std::string::npos)
      << headless.report;

  using platform::HostKey;
  const DesktopResult result = RunInWindow(
      {TapInput(icon), {HostKey::kNone, "x", calc}, {HostKey::kEnter, "", calc}, TapInput(traceTab, calc)});
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, 4));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

// The Tangent tab tapped with the mouse after f = x·x was entered: the
// page's boxes of D and E and the graph view with the points, the secant and
// the tangent at E that the window shows are the ones the headless run
// draws.
TEST(DesktopWindow, DiffCalcTangentPageMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  diffcalc::RegisterDiffCalcApplication();
  const int calc = diffcalc::kDiffCalcApplicationIndex;
  const PegPoint icon = IconPoint(calc);
  ASSERT_GE(icon.x, 0);
  // The second tab of the page notebook in the upper half.
  const PegPoint tangentTab{97, 82};
  std::vector<std::string> script = TapLines(icon);
  script.insert(script.end(), {"tick 3", "key 120", "key 42", "key 120", "tick 3", "key 13", "tick 3"});
  const std::vector<std::string> tab = TapLines(tangentTab);
  script.insert(script.end(), tab.begin(), tab.end());
  script.insert(script.end(), {"tick 3", "snapshot tangent.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "tangent.png", &headless));
  EXPECT_NE(headless.report.find("value 6 ro 3\n"), std::string::npos) << headless.report;
  EXPECT_NE(headless.report.find("point E 2E+0 4E+0\n"), std::string::npos) << headless.report;

  using platform::HostKey;
  const DesktopResult result = RunInWindow(
      {TapInput(icon), {HostKey::kNone, "x*x", calc}, {HostKey::kEnter, "", calc}, TapInput(tangentTab, calc)});
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, 4));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

}  // namespace
