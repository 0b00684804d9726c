#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "host/calculator_run.h"
#include "host/demo/demo_application.h"
#include "testing/png_reader.h"

namespace {

std::string CanvasSnapshot(const char* name) { return std::string(QV_BINARY_DIR) + "/" + name; }

// The framework demo's canvas in its rubber-line mode: a pen drag from
// (60, 150) to (200, 300) shows one black line between the two points; after
// the pen is lifted and the mode cancelled the screen is as before the drag.
TEST(DemoCanvasRun, RubberLineDragShowsOneLineAndLeavesNoTrace) {
  // The script `qvprobe screen --demo` runs in its own test.
  std::vector<std::string> script;
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tools/qvprobe/tests/screen_canvas.in");
  for (std::string text; std::getline(in, text);) script.push_back(text);
  ASSERT_FALSE(script.empty());
  const HeadlessResult result = RunHeadlessScript(script, QV_BINARY_DIR, LaunchDemoApplication, nullptr);
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 0);
  ASSERT_EQ(result.snapshots, 3);
  qvtest::RgbImage before, line, after;
  ASSERT_TRUE(qvtest::ReadPngRgb(CanvasSnapshot("screen_canvas_before.png"), before));
  ASSERT_TRUE(qvtest::ReadPngRgb(CanvasSnapshot("screen_canvas_line.png"), line));
  ASSERT_TRUE(qvtest::ReadPngRgb(CanvasSnapshot("screen_canvas_after.png"), after));
  ASSERT_EQ(before.width, line.width);
  ASSERT_EQ(before.height, line.height);

  // The canvas fills the module area: white with a grey grid.
  int grid = 0;
  for (int x = 5; x < 315; ++x) grid += before.Pixel565(x, 200) == 0xC618 ? 1 : 0;
  EXPECT_GT(grid, 0);
  EXPECT_EQ(before.Pixel565(110, 150), 0xFFFF);

  // Every changed pixel is black and lies on the segment; every row of the
  // segment has its pixel (grid pixels keep their grey under the feedback).
  const double dx = 140, dy = 150, length = std::sqrt(dx * dx + dy * dy);
  int changed = 0;
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) {
      if (line.Pixel565(x, y) == before.Pixel565(x, y)) continue;
      ++changed;
      EXPECT_EQ(line.Pixel565(x, y), 0x0000) << x << "," << y;
      const double distance = std::fabs(dy * (x - 60) - dx * (y - 150)) / length;
      EXPECT_LE(distance, 1.0) << x << "," << y;
      EXPECT_TRUE(x >= 60 && x <= 200 && y >= 150 && y <= 300) << x << "," << y;
    }
  }
  EXPECT_GE(changed, 140);
  EXPECT_LE(changed, 150);
  EXPECT_EQ(line.Pixel565(60, 150), 0x0000);
  EXPECT_EQ(line.Pixel565(200, 300), 0x0000);
  // The kit draws a line from both ends at once and meets in the middle;
  // with an even major length the middle position is drawn twice, so the
  // self-inverting feedback leaves that one pixel as it was.
  EXPECT_EQ(line.Pixel565(130, 225), before.Pixel565(130, 225));
  for (int y = 150; y <= 300; ++y) {
    if (y == 225) continue;
    const int ideal = static_cast<int>(std::lround(60 + dx * (y - 150) / dy));
    bool shown = false;
    for (int x = ideal - 1; x <= ideal + 1; ++x)
      shown = shown || line.Pixel565(x, y) == 0x0000 || before.Pixel565(x, y) != 0xFFFF;
    EXPECT_TRUE(shown) << y;
  }

  EXPECT_EQ(after.rgb, before.rgb);
}

}  // namespace

namespace {

// Cancelling the mode in the middle of a drag takes the line on show away.
TEST(DemoCanvasRun, CancelDuringADragTakesTheLineAway) {
  const std::vector<std::string> script = {"command 2101", "snapshot canvas_cancel_before.png", "down 60 150",
                                           "move 200 300", "command 2102", "snapshot canvas_cancel_after.png",
                                           "up 200 300",   "move 100 100"};
  const HeadlessResult result = RunHeadlessScript(script, QV_BINARY_DIR, LaunchDemoApplication, nullptr);
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 0);
  qvtest::RgbImage before, after;
  ASSERT_TRUE(qvtest::ReadPngRgb(CanvasSnapshot("canvas_cancel_before.png"), before));
  ASSERT_TRUE(qvtest::ReadPngRgb(CanvasSnapshot("canvas_cancel_after.png"), after));
  EXPECT_EQ(after.rgb, before.rgb);
}

}  // namespace
