// The Spreadsheet in the calculator window on a real display server,
// compared pixel for pixel with the headless run of the same steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/spreadsheet/app/spreadsheet_application.h"
#include "host/tests/desktop/desktop_test_support.h"

namespace {

using namespace desktoptest;

// Started by a tap of the mouse on its icon, the active cell moved with the
// desktop's arrow keys: the grid the window shows is the one the headless
// run draws for the same keys.
TEST(DesktopWindow, SpreadsheetGridMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  const int sheet = kSpreadsheetApplicationIndex;
  const PegPoint icon = IconWithMainAlone(RegisterSpreadsheetApplication, sheet);
  ASSERT_GE(icon.x, 0);
  std::vector<std::string> script = TapLines(icon);
  for (const char* key : {"609", "609", "607", "608", "608", "608", "606", "606", "609", "607"})
    script.insert(script.end(), {"tick 3", std::string("key ") + key});
  script.insert(script.end(), {"tick 3", "snapshot sheet.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "sheet.png", &headless));
  EXPECT_NE(headless.report.find("sheet active=B2 selection=B2 kind=0 extra=0 top=1 left=1\n"), std::string::npos)
      << headless.report;

  using platform::HostKey;
  std::vector<DesktopInput> inputs = {TapInput(icon)};
  for (HostKey key : {HostKey::kRight, HostKey::kRight, HostKey::kDown, HostKey::kLeft, HostKey::kLeft,
                      HostKey::kLeft, HostKey::kUp, HostKey::kUp, HostKey::kRight, HostKey::kDown})
    inputs.push_back({key, "", sheet});
  ExpectWindowShowsHeadless(inputs, headless);
}

// Typed from the desktop's keyboard: a value into A1, a formula into B2,
// each stored with Enter; the window shows the headless run of the same
// keys, with the cells and the entry line as the dump reports them.
TEST(DesktopWindow, SpreadsheetTypingMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  const int sheet = kSpreadsheetApplicationIndex;
  const PegPoint icon = IconWithMainAlone(RegisterSpreadsheetApplication, sheet);
  ASSERT_GE(icon.x, 0);
  std::vector<std::string> script = TapLines(icon);
  for (const char* line : {"type 5", "key 13", "key 609", "type =A1*2", "key 13"})
    script.insert(script.end(), {"tick 3", line});
  script.insert(script.end(), {"tick 3", "snapshot typed.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "typed.png", &headless));
  EXPECT_NE(headless.report.find("sheet active=B3 selection=B3 kind=0 extra=0 top=1 left=1\nentry \nstatus B3\n"
                                 "cell A1 3 5 | 5\ncell B2 2 =A1*2 | 10\n"),
            std::string::npos)
      << headless.report;

  using platform::HostKey;
  const std::vector<DesktopInput> inputs = {TapInput(icon),           {HostKey::kNone, "5", sheet},
                                            {HostKey::kEnter, "", sheet}, {HostKey::kRight, "", sheet},
                                            {HostKey::kNone, "=A1*2", sheet}, {HostKey::kEnter, "", sheet}};
  ExpectWindowShowsHeadless(inputs, headless);
}

}  // namespace
