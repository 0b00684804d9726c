#include "host/calculator_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "host/demo_launcher.h"
#include "platform/host_display.h"
#include "testing/png_reader.h"

namespace {

std::string Out(const char* name) { return std::string(QV_BINARY_DIR) + "/" + name; }

TEST(HeadlessRun, DemoTreeSnapshotsShowFramesAndFocusChanges) {
  const std::vector<std::string> script = {
      "# the demo tree, then a press on the blue window behind the red one",
      "snapshot headless_before.png",
      "down 60 300",
      "up 60 300",
      "tick 5",
      "snapshot headless_after.png",
  };
  const HeadlessResult result = RunHeadlessScript(script, QV_BINARY_DIR, LaunchDemoApplication, nullptr);
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(result.snapshots, 2);
  qvtest::RgbImage before, after;
  ASSERT_TRUE(qvtest::ReadPngRgb(Out("headless_before.png"), before));
  ASSERT_TRUE(qvtest::ReadPngRgb(Out("headless_after.png"), after));
  ASSERT_EQ(before.width, 320);
  ASSERT_EQ(before.height, 528);
  // Thin yellow window: grey outline, yellow inside; raised grey window.
  EXPECT_EQ(before.Pixel565(10, 10), 0x8410);
  EXPECT_EQ(before.Pixel565(80, 60), 0xFFE0);
  EXPECT_EQ(before.Pixel565(240, 60), 0xC618);
  EXPECT_EQ(before.Pixel565(240, 200), 0xF81F);
  EXPECT_EQ(before.Pixel565(5, 5), 0xFFFF);
  // The overlap of the blue and red windows: red in front, then blue.
  EXPECT_EQ(before.Pixel565(160, 380), 0xF800);
  EXPECT_EQ(after.Pixel565(160, 380), 0x001F);
  EXPECT_EQ(after.Pixel565(250, 450), 0xF800);
}

// A window that refuses to close: the watchdog ends the run.
void LaunchStubborn(PegPresentationManager* manager) {
  struct Stubborn : PegWindow {
    Stubborn() : PegWindow(PegRect::Make(0, 0, 99, 99), kFrameThin) {}
    int32_t HandleMessage(const PegMessage& m) override {
      if (m.type == kMsgClose) return 0;
      return PegWindow::HandleMessage(m);
    }
  };
  manager->AddChild(new Stubborn, false);
}

TEST(HeadlessRun, WatchdogEndsARunThatDoesNotClose) {
  std::FILE* report = std::tmpfile();
  const HeadlessResult result =
      RunHeadlessScript({"key 13", "nonsense here", "snapshot"}, QV_BINARY_DIR, LaunchStubborn, report);
  EXPECT_TRUE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 2);
  std::rewind(report);
  char line[200];
  std::string text;
  while (std::fgets(line, sizeof line, report) != nullptr) text += line;
  std::fclose(report);
  EXPECT_NE(text.find("error line=2 unknown command"), std::string::npos);
  EXPECT_NE(text.find("error line=3 bad snapshot"), std::string::npos);
  EXPECT_NE(text.find("watchdog"), std::string::npos);
}

}  // namespace
