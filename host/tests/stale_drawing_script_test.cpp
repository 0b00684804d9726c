// What the screen shows after an edit that draws over something older:
// headless scripts whose snapshots are read back pixel by pixel.
#include "host/calculator_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "system/applications.h"
#include "testing/flash_home.h"
#include "testing/png_reader.h"

namespace {

constexpr uint16_t kStaleSelectionBlue = 0x45BC;
constexpr uint16_t kStaleTextWhite = 0xFFFF;

// Runs the script from Main on a fresh flash home and reads its one
// snapshot "shot.png".
bool RunMainStaleSnapshot(std::vector<std::string> script, qvtest::RgbImage* shot) {
  qvtesting::FlashHome fresh;
  shell::ResetApplications();
  RegisterMainApplication();
  script.push_back("snapshot shot.png");
  const HeadlessResult result = RunHeadlessScript(script, fresh.Outside(""), LaunchMainApplication, nullptr);
  const bool read = result.snapshots == 1 && result.errors == 0 && qvtest::ReadPngRgb(fresh.Outside("shot.png"), *shot);
  shell::ResetApplications();
  return read;
}

// A selection made with Shift+Left shows every selected character, white
// on the blue bar: each third of the bar holds white (text) pixels.
TEST(StaleDrawing, MainShiftLeftSelectionShowsEveryCharacter) {
  qvtest::RgbImage shot;
  ASSERT_TRUE(RunMainStaleSnapshot({"type abc+1", "key 608 1", "key 608 1", "key 608 1"}, &shot));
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

}  // namespace
