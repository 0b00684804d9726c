// The calculator boots to the icon menu; the menu launches the registered
// applications and the host's `menu` line (F2) comes back to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/calculator_run.h"
#include "host/demo/demo_application.h"
#include "host/demo/widget_demo.h"
#include "numbers/engine/engine_dispatch.h"
#include "system/applications.h"
#include "testing/png_reader.h"

namespace {

std::string MenuShot(const char* name) { return std::string(QV_BINARY_DIR) + "/" + name; }

// Colours of the menu: the white background, the selection ring, the tiles
// of indexes 1 and 2.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kRing = 0x041F;
constexpr uint16_t kTileOne = 0xFB20;
constexpr uint16_t kTileTwo = 0x2589;
// A pixel inside the first and the second tile, and of the first ring.
constexpr int kTile0X = 22, kTile0Y = 18;
constexpr int kTile1X = 102, kTile1Y = 18;
constexpr int kRing0X = 16, kRing0Y = 12;
constexpr int kRing1X = 96, kRing1Y = 12;

class IconMenuRun : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::ResetApplications();
    BcdSetEngineMode(1);
  }
  void TearDown() override { shell::ResetApplications(); }
  static HeadlessResult Run(const std::vector<std::string>& script) {
    return RunHeadlessScript(script, QV_BINARY_DIR, nullptr, nullptr);
  }
  static qvtest::RgbImage Image(const char* name) {
    qvtest::RgbImage image;
    EXPECT_TRUE(qvtest::ReadPngRgb(MenuShot(name), image));
    return image;
  }
};

TEST_F(IconMenuRun, BootsToAnEmptyMenuWhenNothingIsRegistered) {
  const HeadlessResult result = Run({"snapshot menu_empty.png"});
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 0);
  const qvtest::RgbImage image = Image("menu_empty.png");
  EXPECT_EQ(image.Pixel565(kTile0X, kTile0Y), kWhite);
  EXPECT_EQ(image.Pixel565(160, 264), kWhite);
  EXPECT_TRUE(shell::PreviousApplicationWasMenu() == false);  // the run has ended
}

TEST_F(IconMenuRun, ArrowsSelectExeLaunchesMenuComesBack) {
  // The demo in the first place of the table, the widget demo in the second.
  shell::RegisterApplication(1, LaunchDemoApplication, "Demo");
  shell::RegisterApplication(2, LaunchWidgetDemo, "Widgets");
  const HeadlessResult result =
      Run({"snapshot menu_first.png", "key 609", "snapshot menu_second.png", "key 608", "key 13",
           "snapshot menu_demo.png", "menu", "snapshot menu_back.png"});
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(result.snapshots, 4);
  const qvtest::RgbImage first = Image("menu_first.png");
  EXPECT_EQ(first.Pixel565(kTile0X, kTile0Y), kTileOne);
  EXPECT_EQ(first.Pixel565(kTile1X, kTile1Y), kTileTwo);
  EXPECT_EQ(first.Pixel565(kRing0X, kRing0Y), kRing);
  EXPECT_EQ(first.Pixel565(kRing1X, kRing1Y), kWhite);
  const qvtest::RgbImage second = Image("menu_second.png");
  EXPECT_EQ(second.Pixel565(kRing0X, kRing0Y), kWhite);
  EXPECT_EQ(second.Pixel565(kRing1X, kRing1Y), kRing);
  // The demo's module window fills the middle of the screen.
  EXPECT_EQ(Image("menu_demo.png").Pixel565(160, 150), 0xE7FF);
  const qvtest::RgbImage back = Image("menu_back.png");
  EXPECT_EQ(back.Pixel565(kTile0X, kTile0Y), kTileOne);
  EXPECT_EQ(back.Pixel565(kRing0X, kRing0Y), kRing);
}

TEST_F(IconMenuRun, TapLaunchesAndTheHiddenKeysToggleTheEngineMode) {
  shell::RegisterApplication(2, LaunchWidgetDemo, "Widgets");
  const HeadlessResult first = Run({"key 55", "key 51", "key 53", "key 49"});
  EXPECT_EQ(first.errors, 0);
  EXPECT_EQ(BcdGetEngineMode(), 0u);
  Run({"key 55", "key 51", "key 53", "key 49"});
  EXPECT_EQ(BcdGetEngineMode(), 1u);
  Run({"key 55", "key 51", "key 49"});
  EXPECT_EQ(BcdGetEngineMode(), 1u);
  // A tap on the widget demo's tile starts it (its yellow window at (80, 100)).
  const HeadlessResult tapped = Run({"down 40 30", "up 40 30", "snapshot menu_tapped.png"});
  EXPECT_EQ(tapped.errors, 0);
  EXPECT_EQ(Image("menu_tapped.png").Pixel565(80, 100), 0xFFE0);
}

}  // namespace
