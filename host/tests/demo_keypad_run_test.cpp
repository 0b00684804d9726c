#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/calculator_run.h"
#include "host/demo/demo_application.h"
#include "testing/png_reader.h"

namespace {

std::string KeypadSnapshot(const char* name) { return std::string(QV_BINARY_DIR) + "/" + name; }

// The framework demo with the soft keypad: its keypad command shows the
// portrait keypad on Math1 under the module area; Shift then the hardware
// "1" types the assigned "sin(" into the demo's text field and changes
// nothing else on the screen.
TEST(DemoKeypadRun, KeypadUnderTheModuleAreaAndShiftOneTypesSin) {
  // The script `qvprobe screen --demo` runs in its own test.
  std::vector<std::string> script;
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/tools/qvprobe/tests/screen_keypad.in");
  for (std::string text; std::getline(in, text);) script.push_back(text);
  ASSERT_FALSE(script.empty());
  const HeadlessResult result = RunHeadlessScript(script, QV_BINARY_DIR, LaunchDemoApplication, nullptr);
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 0);
  ASSERT_EQ(result.snapshots, 2);
  qvtest::RgbImage keypad, shift;
  ASSERT_TRUE(qvtest::ReadPngRgb(KeypadSnapshot("keypad.png"), keypad));
  ASSERT_TRUE(qvtest::ReadPngRgb(KeypadSnapshot("shift.png"), shift));
  ASSERT_EQ(keypad.width, shift.width);
  ASSERT_EQ(keypad.height, shift.height);

  // The module area keeps its colour down to above the keypad; the keypad
  // below it shows keys: outlines and glyphs on white.
  const uint16_t module = keypad.Pixel565(160, 150);
  EXPECT_EQ(keypad.Pixel565(160, 260), module);
  int ink = 0, white = 0, module_coloured = 0;
  for (int y = 290; y < 490; ++y) {
    for (int x = 70; x < 315; ++x) {
      const uint16_t pixel = keypad.Pixel565(x, y);
      ink += pixel != 0xFFFF && pixel != module ? 1 : 0;
      white += pixel == 0xFFFF ? 1 : 0;
      module_coloured += pixel == module ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 8000);
  EXPECT_GT(white, 10000);
  EXPECT_EQ(module_coloured, 0);

  // Shift + "1": only the text field (top left of the module area) changes.
  int changed = 0;
  for (int y = 0; y < keypad.height; ++y) {
    for (int x = 0; x < keypad.width; ++x) {
      if (shift.Pixel565(x, y) == keypad.Pixel565(x, y)) continue;
      ++changed;
      EXPECT_TRUE(x >= 10 && x <= 135 && y >= 85 && y <= 112) << x << "," << y;
    }
  }
  EXPECT_GT(changed, 30);
}

}  // namespace
