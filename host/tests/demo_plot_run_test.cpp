#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/calculator_run.h"
#include "host/demo/demo_application.h"
#include "testing/png_reader.h"

namespace {

// The framework demo's plot (the script `qvprobe screen --demo` runs in its
// own test): the snapshot after the Plot command shows the parabola y = x²
// over [-10, 10]² with the axes of setting 0, that is none.
TEST(DemoPlotRun, ShowsTheParabolaWithoutAxes) {
  std::vector<std::string> script;
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tools/qvprobe/tests/screen_plot.in");
  for (std::string text; std::getline(in, text);) script.push_back(text);
  ASSERT_FALSE(script.empty());
  const HeadlessResult result = RunHeadlessScript(script, QV_BINARY_DIR, LaunchDemoApplication, nullptr);
  EXPECT_EQ(result.errors, 0);
  ASSERT_EQ(result.snapshots, 1);
  qvtest::RgbImage plot;
  ASSERT_TRUE(qvtest::ReadPngRgb(std::string(QV_BINARY_DIR) + "/screen_plot.png", plot));
  // The black pixels of the plot area (below the tool bar, above the status
  // bar): their lowest row is the vertex, near the middle column, and the
  // curve rises symmetrically about it to the top of the area.
  int lowest = -1, vertexX = 0, top = plot.height, left = plot.width, right = 0;
  for (int y = 70; y < 495; ++y)
    for (int x = 6; x < 314; ++x) {
      if (plot.Pixel565(x, y) != 0x0000) continue;
      if (y > lowest) {
        lowest = y;
        vertexX = x;
      }
      if (y < top) top = y;
      if (y == top) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  ASSERT_GT(lowest, 0);
  EXPECT_NEAR(vertexX, 160, 3);
  EXPECT_LT(top, 75);
  EXPECT_NEAR((left + right) / 2.0, vertexX, 3);
  // No axes: the row below the vertex and the middle column above the top
  // branch ends hold no black pixel.
  int axisPixels = 0;
  for (int x = 6; x < 314; ++x) axisPixels += plot.Pixel565(x, lowest + 3) == 0x0000 ? 1 : 0;
  for (int y = lowest + 3; y < 495; ++y) axisPixels += plot.Pixel565(vertexX, y) == 0x0000 ? 1 : 0;
  EXPECT_EQ(axisPixels, 0);
}

}  // namespace
