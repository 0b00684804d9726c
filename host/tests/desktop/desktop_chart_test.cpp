// The Spreadsheet's chart window in the calculator window on a real display
// server, compared pixel for pixel with the headless run of the same steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/spreadsheet/app/spreadsheet_application.h"
#include "host/tests/desktop/desktop_test_support.h"

namespace {

using namespace desktoptest;

// A1:A3 typed from the keyboard, then through the menus by mouse: Select
// All, Graph > Column > Clustered, the chart's View > Toggle Axes, Type >
// Pie and Edit > Undo/Redo: the window shows the column chart the headless
// run draws.
TEST(DesktopWindow, SpreadsheetChartMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  const int sheet = kSpreadsheetApplicationIndex;
  const PegPoint icon = IconWithMainAlone(RegisterSpreadsheetApplication, sheet);
  ASSERT_GE(icon.x, 0);
  // Edit, Select, Select All; Graph, Column, Clustered; View, Toggle Axes;
  // Type, Pie; Edit, Undo/Redo.
  const std::vector<PegPoint> taps = {{45, 14},  {70, 114}, {190, 162}, {97, 14},  {125, 64}, {225, 64},
                                      {62, 14},  {103, 186}, {100, 14}, {117, 112}, {22, 14}, {60, 40}};
  std::vector<std::string> script = TapLines(icon);
  for (const char* value : {"1", "3", "2"})
    script.insert(script.end(), {"tick 3", std::string("type ") + value, "key 13"});
  AppendTapLines(script, taps);
  script.insert(script.end(), {"tick 3", "snapshot chart.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "chart.png", &headless));
  EXPECT_NE(headless.report.find("chart type=5 series=1 points=3 orientation=columns axes=0 markers=1 lines=1\n"),
            std::string::npos)
      << headless.report;

  using platform::HostKey;
  std::vector<DesktopInput> inputs = {TapInput(icon)};
  for (const char* value : {"1", "3", "2"}) {
    inputs.push_back({HostKey::kNone, value, sheet});
    inputs.push_back({HostKey::kEnter, "", sheet});
  }
  for (PegPoint p : taps) inputs.push_back(TapInput(p, sheet));
  ExpectWindowShowsHeadless(inputs, headless);
}

}  // namespace
