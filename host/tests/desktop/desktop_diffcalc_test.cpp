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
  ExpectWindowShowsHeadless({TapInput(icon), {HostKey::kNone, "x", calc}, {HostKey::kEnter, "", calc}}, headless,
                            ModuleAreaOnly());
}

// The application started by a tap on its icon, f typed into the Function
// row with desktop key events (keys: the same as key lines for the headless
// run) and entered, then a tab of the page notebook tapped with the mouse:
// then the points tapped (after three ticks each): the whole LCD of the
// window is the one the headless run draws. The headless run's dump.
std::string ExpectPageMatchesHeadless(const char* typed, const std::vector<std::string>& keys, PegPoint tab,
                                      const std::string& snapshot, const std::vector<PegPoint>& taps = {}) {
  shell::ResetApplications();
  RegisterMainApplication();
  diffcalc::RegisterDiffCalcApplication();
  const int calc = diffcalc::kDiffCalcApplicationIndex;
  const PegPoint icon = IconPoint(calc);
  EXPECT_GE(icon.x, 0);
  std::vector<std::string> script = TapLines(icon);
  script.push_back("tick 3");
  script.insert(script.end(), keys.begin(), keys.end());
  script.insert(script.end(), {"tick 3", "key 13", "tick 3"});
  const std::vector<std::string> tabLines = TapLines(tab);
  script.insert(script.end(), tabLines.begin(), tabLines.end());
  for (PegPoint tap : taps) {
    script.push_back("tick 3");
    const std::vector<std::string> lines = TapLines(tap);
    script.insert(script.end(), lines.begin(), lines.end());
  }
  script.insert(script.end(), {"tick 3", "snapshot " + snapshot, "dump"});
  HeadlessRun headless;
  EXPECT_TRUE(RunHeadlessSnapshot(script, snapshot, &headless));

  using platform::HostKey;
  std::vector<DesktopInput> inputs = {TapInput(icon), {HostKey::kNone, typed, calc}, {HostKey::kEnter, "", calc},
                                      TapInput(tab, calc)};
  for (PegPoint tap : taps) inputs.push_back(TapInput(tap, calc));
  ExpectWindowShowsHeadless(inputs, headless);
  return headless.report;
}

// The D Trace tab (the fourth of the notebook in the upper half) after
// f = x·x, then the cursor pad's right button tapped: the table of x, f and
// f' over the View Window's multiples of 0.5 with its cursor moved from
// x = 0 to 0.5, and the graph view (f and f', the trace cursor, the pad).
TEST(DesktopWindow, DiffCalcTracePageMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  const PegPoint right{301, 423};
  const std::string report = ExpectPageMatchesHeadless("x*x", {"key 120", "key 42", "key 120"}, PegPoint{228, 82},
                                                       "dtrace.png", {right});
  EXPECT_NE(report.find("table 196 rows=31 columns=3 top=16 first=1 cursor=1,2 "), std::string::npos) << report;
  EXPECT_NE(report.find("row 16 0|0|0\nrow 17 0.5|0.25|1\n"), std::string::npos) << report;
  EXPECT_NE(report.find("curveset 3\n"), std::string::npos) << report;
  EXPECT_NE(report.find("dcgraph kind=3 state=5 graphs=2 closing=0\nentry 0 y=x"), std::string::npos) << report;
  EXPECT_NE(report.find("trace x=5E-1 step=5E-1 bits=3\n"), std::string::npos) << report;
}

// The Tangent tab (the second) after f = x·x: the boxes of D and E and the
// graph view with the points, the secant and the tangent at E.
TEST(DesktopWindow, DiffCalcTangentPageMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  const std::string report =
      ExpectPageMatchesHeadless("x*x", {"key 120", "key 42", "key 120"}, PegPoint{97, 82}, "tangent.png");
  EXPECT_NE(report.find("value 6 ro 3\n"), std::string::npos) << report;
  EXPECT_NE(report.find("point E 2E+0 4E+0\n"), std::string::npos) << report;
}

// The Deriv tab (the third) after f = x·x, then the cursor pad's EXE,
// right and EXE buttons tapped with the mouse: two points collected, (0, 0)
// and (0.1, 0.2), in the table and on the graph.
TEST(DesktopWindow, DiffCalcDerivPageCollectsPointsWithThePad) {
  SKIP_WITHOUT_DISPLAY();
  const PegPoint exe{279, 423}, right{301, 423};
  const std::string report = ExpectPageMatchesHeadless("x*x", {"key 120", "key 42", "key 120"}, PegPoint{165, 82},
                                                       "deriv.png", {exe, right, exe});
  EXPECT_NE(report.find("row 1 0|0\nrow 2 0.1|0.2\n"), std::string::npos) << report;
  EXPECT_NE(report.find("points 2\n"), std::string::npos) << report;
}

}  // namespace
