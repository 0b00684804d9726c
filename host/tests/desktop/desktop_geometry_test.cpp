// Geometry in the calculator window on a real display server, compared
// pixel for pixel with the headless run of the same steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/window/geometry_module_window.h"
#include "apps/main/main_application.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "system/applications.h"

namespace {

using namespace desktoptest;

// Started by a tap of the mouse on its icon, the grid turned on and the
// Line Segment tool chosen through the menus, and a segment drawn by two
// taps: the drawing the window shows is the one the headless run draws.
TEST(DesktopWindow, GeometrySegmentMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  geomapp::RegisterGeometryApplication();
  const int geometry = geomapp::kGeometryApplicationIndex;
  const PegPoint icon = IconPoint(geometry);
  ASSERT_GE(icon.x, 0);
  // View, Grid, On; Draw, Basic Object, Line Segment; the segment's ends.
  const std::vector<PegPoint> taps = {{93, 14}, {100, 209}, {232, 209}, {134, 14}, {160, 40},
                                      {230, 64}, {66, 282},  {253, 251}};
  std::vector<std::string> script = TapLines(icon);
  for (PegPoint p : taps)
    for (const std::string& line : TapLines(p)) script.push_back(line);
  script.insert(script.end(), {"snapshot geometry.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "geometry.png", &headless));
  EXPECT_NE(headless.report.find("object A 7 - -3E+0 0E+0\nobject B 7 - 3E+0 1E+0\n"
                                 "object - 10 - -3E+0 0E+0 3E+0 1E+0\n"),
            std::string::npos)
      << headless.report;

  std::vector<DesktopInput> inputs = {TapInput(icon)};
  for (PegPoint p : taps) inputs.push_back(TapInput(p, geometry));
  const DesktopResult result = RunInWindow(inputs);
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, static_cast<int>(inputs.size())));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

// The same segment, then the Select tool from the View menu, a tap on the
// segment's end B and a drag of B with the mouse by 31 pixels: B lands one
// grid step to the right, selected, and the window shows the headless
// run's LCD.
TEST(DesktopWindow, GeometryDragMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  geomapp::RegisterGeometryApplication();
  const int geometry = geomapp::kGeometryApplicationIndex;
  const PegPoint icon = IconPoint(geometry);
  ASSERT_GE(icon.x, 0);
  // View, Grid, On; Draw, Basic Object, Line Segment; the segment's ends;
  // View, Select; a tap on B.
  const std::vector<PegPoint> taps = {{93, 14},  {100, 209}, {232, 209}, {134, 14}, {160, 40}, {230, 64},
                                      {66, 282}, {253, 251}, {93, 14},   {100, 40}, {253, 251}};
  const PegPoint from{253, 251};
  const PegPoint to{284, 251};
  std::vector<std::string> script = TapLines(icon);
  for (PegPoint p : taps)
    for (const std::string& line : TapLines(p)) script.push_back(line);
  script.insert(script.end(), {"down " + At(from), "move " + At(to), "up " + At(to), "snapshot drag.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "drag.png", &headless));
  EXPECT_NE(headless.report.find("object A 7 - -3E+0 0E+0\nobject B 7 s 4E+0 1E+0\n"
                                 "object - 10 - -3E+0 0E+0 4E+0 1E+0\n"),
            std::string::npos)
      << headless.report;

  std::vector<DesktopInput> inputs = {TapInput(icon)};
  for (PegPoint p : taps) inputs.push_back(TapInput(p, geometry));
  DesktopInput drag = TapInput(from, geometry);
  drag.drag_x = to.x;
  drag.drag_y = to.y;
  inputs.push_back(drag);
  const DesktopResult result = RunInWindow(inputs);
  shell::ResetApplications();
  ASSERT_TRUE(WindowRan(result, static_cast<int>(inputs.size())));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  ExpectSameWholeLcd(result, headless.snapshot);
}

}  // namespace
