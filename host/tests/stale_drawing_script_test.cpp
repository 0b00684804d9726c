// What the screen shows after an edit that draws over something older:
// headless scripts whose snapshots are read back pixel by pixel.
#include "host/calculator_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/graphtable/conics/conics_application.h"
#include "apps/main/main_application.h"
#include "apps/statistics/statistics_application.h"
#include "system/applications.h"
#include "testing/flash_home.h"
#include "testing/png_reader.h"

namespace {

constexpr uint16_t kStaleSelectionBlue = 0x45BC;
constexpr uint16_t kStaleTextWhite = 0xFFFF;

// Runs the script from the application launch opens on a fresh flash home
// and reads its one snapshot "shot.png".
bool RunStaleSnapshot(ApplicationLauncher launch, std::vector<std::string> script, qvtest::RgbImage* shot) {
  qvtesting::FlashHome fresh;
  shell::ResetApplications();
  RegisterMainApplication();
  RegisterStatisticsApplication();
  graphtable::RegisterConicsApplication();
  script.push_back("snapshot shot.png");
  const HeadlessResult result = RunHeadlessScript(script, fresh.Outside(""), launch, nullptr);
  const bool read = result.snapshots == 1 && result.errors == 0 && qvtest::ReadPngRgb(fresh.Outside("shot.png"), *shot);
  shell::ResetApplications();
  return read;
}

// A selection made with Shift+Left shows every selected character, white
// on the blue bar: each third of the bar holds white (text) pixels.
TEST(StaleDrawing, MainShiftLeftSelectionShowsEveryCharacter) {
  qvtest::RgbImage shot;
  ASSERT_TRUE(RunStaleSnapshot(LaunchMainApplication, {"type abc+1", "key 608 1", "key 608 1", "key 608 1"}, &shot));
  // The bar on the first work-area line.
  int left = shot.width, right = -1, top = shot.height, bottom = -1;
  for (int y = 69; y < 120; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (shot.Pixel565(x, y) == kStaleSelectionBlue) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GT(right - left, 12) << "no selection bar";
  const int third = (right - left + 1) / 3;
  for (int part = 0; part < 3; ++part) {
    int white = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left + part * third; x < left + (part + 1) * third; ++x) white += shot.Pixel565(x, y) == kStaleTextWhite;
    EXPECT_GT(white, 0) << "part " << part << " of the bar shows no text";
  }
}

// The pixels of the rectangle are the same in both pictures.
bool SameArea(const qvtest::RgbImage& a, const qvtest::RgbImage& b, int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (a.Pixel565(x, y) != b.Pixel565(x, y)) return false;
  return true;
}

// The list editor's cell prompt ("[  11]=") is drawn on a cleared place: row
// 11 reached from row 10 and from row 12 shows the same prompt (drawn over
// the old one, "10" and "12" would show through differently).
TEST(StaleDrawing, ListEditorCellPromptErasesTheOldOne) {
  std::vector<std::string> down(10, "key 607");
  qvtest::RgbImage fromAbove, fromBelow;
  ASSERT_TRUE(RunStaleSnapshot(LaunchStatisticsApplication, down, &fromAbove));
  down.insert(down.end(), {"key 607", "key 606"});
  ASSERT_TRUE(RunStaleSnapshot(LaunchStatisticsApplication, down, &fromBelow));
  // The entry line's prompt, left of its field, above the status bar.
  EXPECT_TRUE(SameArea(fromAbove, fromBelow, 0, 460, 90, 495));
}

// Set Calculation's OK shows the result box over the list editor, not over
// the remains of the dialog: below the (smaller) result box the screen is
// the list editor as it was before the dialog opened.
TEST(StaleDrawing, StatisticsResultBoxLeavesNoRemainsOfSetCalculation) {
  const std::vector<std::string> data = {"type 1", "key 13", "type 2", "key 13", "type 4", "key 13"};
  qvtest::RgbImage before, result;
  ASSERT_TRUE(RunStaleSnapshot(LaunchStatisticsApplication, data, &before));
  std::vector<std::string> script = data;
  script.insert(script.end(), {"click 1313", "click 1002"});
  ASSERT_TRUE(RunStaleSnapshot(LaunchStatisticsApplication, script, &result));
  // Set Calculation's OK and Cancel stood at rows 365 to 395.
  EXPECT_TRUE(SameArea(before, result, 0, 290, 319, 420));
}

// The active marker (the blue band around the active window of a split
// view) moves with the activation: once Conics drew its graph, the graph
// window below the editor holds it, and closing the graph window's Zoom
// menu leaves no piece of an old marker (a gap where the menu hung) above
// the editor.
TEST(StaleDrawing, ActiveMarkerFollowsTheActiveWindow) {
  qvtest::RgbImage shot;
  ASSERT_TRUE(RunStaleSnapshot(graphtable::LaunchConicsApplication,
                               {"type y=x^2", "key 13", "click 3098", "tick 5", "down 110 14", "up 110 14", "key 27"},
                               &shot));
  int aboveEditor = 0, aboveGraph = 0;
  for (int x = 4; x < 316; ++x) {
    aboveEditor += shot.Pixel565(x, 67) == kStaleSelectionBlue;
    aboveGraph += shot.Pixel565(x, 283) == kStaleSelectionBlue;
  }
  EXPECT_EQ(aboveEditor, 0);
  EXPECT_EQ(aboveGraph, 312);
}

}  // namespace
