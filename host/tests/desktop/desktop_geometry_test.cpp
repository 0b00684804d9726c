// Geometry in the calculator window on a real display server, compared
// pixel for pixel with the headless run of the same steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/window/geometry_module_window.h"
#include "host/tests/desktop/desktop_test_support.h"
#include "system/applications.h"

namespace {

using namespace desktoptest;

// View, Grid, On; Draw, Basic Object, Line Segment; a segment's ends.
const std::vector<PegPoint> kSegmentTaps = {{93, 14},  {100, 209}, {232, 209}, {134, 14},
                                            {160, 40}, {230, 64},  {66, 282},  {253, 251}};

// Geometry started by a tap of the mouse on its icon, then the taps and,
// when `to` is given, a drag of the pen from `from` to `to`: the headless
// run's dump holds the objects, and the window shows its LCD.
void ExpectSameAsHeadless(const std::vector<PegPoint>& taps, PegPoint from, PegPoint to, const std::string& objects) {
  const int geometry = geomapp::kGeometryApplicationIndex;
  const PegPoint icon = IconWithMainAlone(geomapp::RegisterGeometryApplication, geometry);
  ASSERT_GE(icon.x, 0);
  const bool drags = to.x >= 0;
  std::vector<std::string> script = TapLines(icon);
  for (PegPoint p : taps)
    for (const std::string& line : TapLines(p)) script.push_back(line);
  if (drags) script.insert(script.end(), {"down " + At(from), "move " + At(to), "up " + At(to)});
  script.insert(script.end(), {"snapshot geometry.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "geometry.png", &headless));
  EXPECT_NE(headless.report.find(objects), std::string::npos) << headless.report;

  std::vector<DesktopInput> inputs = {TapInput(icon)};
  for (PegPoint p : taps) inputs.push_back(TapInput(p, geometry));
  if (drags) inputs.push_back(DragInput(from, to, geometry));
  ExpectWindowShowsHeadless(inputs, headless);
}

// The grid turned on and the Line Segment tool chosen through the menus,
// and a segment drawn by two taps.
TEST(DesktopWindow, GeometrySegmentMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  ExpectSameAsHeadless(kSegmentTaps, {-1, -1}, {-1, -1},
                       "object A 7 - -3E+0 0E+0\nobject B 7 - 3E+0 1E+0\nobject - 10 - -3E+0 0E+0 3E+0 1E+0\n");
}

// The same segment, then the Select tool from the View menu, a tap on the
// segment's end B and a drag of B with the mouse by 31 pixels: B lands one
// grid step to the right, selected.
TEST(DesktopWindow, GeometryDragMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  std::vector<PegPoint> taps = kSegmentTaps;
  // View, Select; a tap on B.
  taps.insert(taps.end(), {{93, 14}, {100, 40}, {253, 251}});
  ExpectSameAsHeadless(taps, {253, 251}, {284, 251},
                       "object A 7 - -3E+0 0E+0\nobject B 7 s 4E+0 1E+0\nobject - 10 - -3E+0 0E+0 4E+0 1E+0\n");
}

// The segment drawn with the mouse, a point on it (Draw, Basic Object,
// Point), both picked with the select-and-deselect tool, Edit > Animate >
// Add Animation, then Edit > Animate > Go (once): two readings of the LCD
// during the run differ, and once the run is over the LCD equals the
// headless snapshot of the same steps.
TEST(DesktopWindow, GeometryAnimationPlaysOnceAsInTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  const int geometry = geomapp::kGeometryApplicationIndex;
  const PegPoint icon = IconWithMainAlone(geomapp::RegisterGeometryApplication, geometry);
  ASSERT_GE(icon.x, 0);
  std::vector<PegPoint> taps = kSegmentTaps;
  // Draw, Basic Object, Point; on the segment; the tools' arrow, Select and
  // Deselect; the point and the segment; Edit, Animate, Add Animation.
  taps.insert(taps.end(), {{134, 14}, {160, 40}, {230, 40}, {160, 266}, {51, 45}, {72, 89}, {160, 266}, {97, 277},
                           {53, 14}, {80, 161}, {212, 162}});
  // Edit, Animate, Go (once) (the upper part of its row).
  taps.insert(taps.end(), {{53, 14}, {80, 161}, {200, 266}});
  std::vector<std::string> script = TapLines(icon);
  for (PegPoint p : taps)
    for (const std::string& line : TapLines(p)) script.push_back(line);
  // 20 positions a step every 9 ticks.
  for (int i = 0; i < 30; ++i) script.insert(script.end(), {"tick 10", "dump"});
  script.insert(script.end(), {"snapshot geometry.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "geometry.png", &headless));
  EXPECT_NE(headless.report.find("object C 7 - 3E+0 1E+0\n"), std::string::npos) << headless.report;

  std::vector<DesktopInput> inputs = {TapInput(icon)};
  for (PegPoint p : taps) inputs.push_back(TapInput(p, geometry));
  DesktopInput read;
  read.action = DesktopInput::kReadLcd;
  // Inputs come three ticks apart: the readings are a few steps apart, the
  // last one after the run.
  DesktopInput wait;
  wait.action = DesktopInput::kDump;
  inputs.push_back(read);
  for (int i = 0; i < 6; ++i) inputs.push_back(wait);
  inputs.push_back(read);
  for (int i = 0; i < 70; ++i) inputs.push_back(wait);
  inputs.push_back(read);
  DesktopResult result;
  ASSERT_NO_FATAL_FAILURE(ExpectWindowShowsHeadless(inputs, headless, {.result = &result}));
  ASSERT_EQ(result.lcd_readings.size(), 3u);
  EXPECT_NE(result.lcd_readings[0], result.lcd_readings[1]);
}

}  // namespace
