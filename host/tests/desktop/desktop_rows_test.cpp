// The framework demo's equation rows in the calculator window on a real
// display server, compared pixel for pixel with the headless run of the
// same steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/demo/demo_application.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "system/applications.h"

namespace {

using namespace desktoptest;

// The demo's View menu opened with the mouse and "Rows" chosen, x entered in
// row 1, Down into the titled row and 2*3 entered in its numeric field: the
// rows the window shows are those the headless run draws for the same input.
TEST(DesktopWindow, DemoRowsMatchTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  constexpr PegPoint kViewMenu{58, 12};
  constexpr PegPoint kRowsItem{60, 160};
  std::vector<std::string> script;
  for (PegPoint p : {kViewMenu, kRowsItem}) {
    for (const std::string& line : TapLines(p)) script.push_back(line);
    script.push_back("tick 3");
  }
  // The window's loop lets three timer ticks pass after each input: the
  // headless run does the same.
  for (const char* key : {"key 120", "key 13", "key 607", "type 2*3", "key 13"}) {
    script.push_back(key);
    script.push_back("tick 3");
  }
  script.insert(script.end(), {"snapshot rows.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "rows.png", &headless, LaunchDemoApplication));
  EXPECT_NE(headless.report.find("row 1 1 |y1'= x\nrow 2 0 |y2': \nrow 3 - Initial Condition 3|t0= 6|x0: \n"
                                 "focus 3 1\n"),
            std::string::npos)
      << headless.report;

  using platform::HostKey;
  ExpectWindowShowsHeadless({TapInput(kViewMenu),
                             TapInput(kRowsItem),
                             {HostKey::kNone, "x", -1},
                             {HostKey::kEnter, "", -1},
                             {HostKey::kDown, "", -1},
                             {HostKey::kNone, "2*3", -1},
                             {HostKey::kEnter, "", -1}},
                            headless, ModuleAreaOnly(LaunchDemoApplication));
}

}  // namespace
