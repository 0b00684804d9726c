#include "host/calculator_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "host/demo/demo_application.h"
#include "host/demo/widget_demo.h"
#include "platform/host_display.h"
#include "testing/png_reader.h"

namespace {

std::string Out(const char* name) { return std::string(QV_BINARY_DIR) + "/" + name; }

TEST(HeadlessRun, DemoTreeSnapshotsShowFramesAndFocusChanges) {
  const std::vector<std::string> script = {
      "# the demo tree, then a press on the blue window behind the red one",
      "snapshot headless_before.png",
      "down 60 280",
      "up 60 280",
      "tick 5",
      "snapshot headless_after.png",
  };
  const HeadlessResult result = RunHeadlessScript(script, QV_BINARY_DIR, LaunchWidgetDemo, nullptr);
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(result.snapshots, 2);
  qvtest::RgbImage before, after;
  ASSERT_TRUE(qvtest::ReadPngRgb(Out("headless_before.png"), before));
  ASSERT_TRUE(qvtest::ReadPngRgb(Out("headless_after.png"), after));
  ASSERT_EQ(before.width, 320);
  ASSERT_EQ(before.height, 528);
  // Thin yellow window: grey outline, yellow inside; raised grey window.
  EXPECT_EQ(before.Pixel565(10, 66), 0x8410);
  EXPECT_EQ(before.Pixel565(80, 100), 0xFFE0);
  EXPECT_EQ(before.Pixel565(240, 100), 0xC618);
  EXPECT_EQ(before.Pixel565(240, 200), 0xF81F);
  EXPECT_EQ(before.Pixel565(5, 250), 0xFFFF);
  // The overlap of the blue and red windows: red in front, then blue.
  EXPECT_EQ(before.Pixel565(160, 330), 0xF800);
  EXPECT_EQ(after.Pixel565(160, 330), 0x001F);
  EXPECT_EQ(after.Pixel565(250, 380), 0xF800);
}

// A tap on the demo's first menu-bar item opens its pull-down below it.
TEST(HeadlessRun, TapOnTheMenuBarOpensThePullDown) {
  const std::vector<std::string> script = {"snapshot headless_menu_before.png", "down 20 45", "up 20 45",
                                           "snapshot headless_menu.png"};
  const HeadlessResult result = RunHeadlessScript(script, QV_BINARY_DIR, LaunchWidgetDemo, nullptr);
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(result.snapshots, 2);
  qvtest::RgbImage before, menu;
  ASSERT_TRUE(qvtest::ReadPngRgb(Out("headless_menu_before.png"), before));
  ASSERT_TRUE(qvtest::ReadPngRgb(Out("headless_menu.png"), menu));
  // The pull-down's grey border starts two rows below the item (bottom 56)
  // at its left edge and covers the yellow window with white.
  EXPECT_NE(before.Pixel565(3, 58), 0x8410);
  EXPECT_EQ(menu.Pixel565(3, 58), 0x8410);
  EXPECT_EQ(menu.Pixel565(3, 100), 0x8410);
  EXPECT_EQ(before.Pixel565(20, 100), 0xFFE0);
  EXPECT_EQ(menu.Pixel565(20, 100), 0xFFFF);
  // The item itself shows the highlight bar (its light blue body).
  int highlight = 0;
  for (int y = 38; y <= 52; ++y)
    for (int x = 4; x <= 30; ++x) highlight += menu.Pixel565(x, y) == 0x569F ? 1 : 0;
  EXPECT_GT(highlight, 50);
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

namespace {

// Text typed into the demo's one-line field after a tap on it, and the status
// area with its busy animation, in both orientations.
TEST(HeadlessRun, SnapshotsShowTextAndTheStatusArea) {
  for (int landscape = 0; landscape < 2; ++landscape) {
    SCOPED_TRACE(landscape);
    platform::ResetHostDisplay();
    if (landscape) {
      platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
      platform::LcdWidth() = 528;
      platform::LcdHeight() = 320;
    }
    const int w = platform::LcdWidth(), h = platform::LcdHeight();
    const std::string text_png = landscape ? "headless_text_l.png" : "headless_text_p.png";
    const std::string busy_png = landscape ? "headless_busy_l.png" : "headless_busy_p.png";
    const std::string tap = std::to_string(40) + " " + std::to_string(h - 67);
    const std::vector<std::string> script = {
        "down " + tap, "up " + tap, "key 72", "key 105", "snapshot " + text_png, "busy on", "tick 3",
        "snapshot " + busy_png, "busy off",
    };
    const HeadlessResult result = RunHeadlessScript(script, QV_BINARY_DIR, LaunchWidgetDemo, nullptr);
    EXPECT_EQ(result.errors, 0);
    EXPECT_EQ(result.snapshots, 2);
    qvtest::RgbImage text, busy;
    ASSERT_TRUE(qvtest::ReadPngRgb(Out(text_png.c_str()), text));
    ASSERT_TRUE(qvtest::ReadPngRgb(Out(busy_png.c_str()), busy));
    ASSERT_EQ(text.width, w);
    ASSERT_EQ(text.height, h);
    // The field (client from (6, h - 76)): the typed "Hi" in black, then the caret.
    int black = 0;
    for (int y = h - 76; y < h - 56; ++y)
      for (int x = 6; x < 40; ++x) black += text.Pixel565(x, y) == 0x0000 ? 1 : 0;
    EXPECT_GT(black, 30);
    // The status area: the battery in the right cell; the busy frame in the icon cell.
    const PegRect right = PegStatusRightIconCell(w, h);
    EXPECT_EQ(text.Pixel565(right.left + 5, right.top + 8), 0x3666);
    const PegRect cell = PegStatusIconCell(w, h);
    int frame = 0;
    for (int y = cell.top; y <= cell.bottom; ++y)
      for (int x = cell.left; x <= cell.right; ++x) frame += busy.Pixel565(x, y) == 0x5ACB ? 1 : 0;
    EXPECT_GT(frame, 0);
  }
  platform::ResetHostDisplay();
}

// The demo's drop-down button: a tap on its arrow opens the grid, Right and
// Down move to the fifth picture, Enter picks it and the button shows it.
TEST(HeadlessRun, DropDownGridPicksTheFifthPicture) {
  const std::vector<std::string> script = {"down 292 270", "up 292 270", "key 609", "key 607", "key 13",
                                           "snapshot headless_dropdown.png"};
  const HeadlessResult result = RunHeadlessScript(script, QV_BINARY_DIR, LaunchWidgetDemo, nullptr);
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(result.snapshots, 1);
  qvtest::RgbImage image;
  ASSERT_TRUE(qvtest::ReadPngRgb(Out("headless_dropdown.png"), image));
  // The icon part (x 240 to 279) shows five inked bars.
  int columns = 0;
  for (int x = 240; x <= 279; ++x) {
    for (int y = 256; y <= 292; ++y) {
      if (image.Pixel565(x, y) == 0x5ACB) {
        ++columns;
        break;
      }
    }
  }
  EXPECT_EQ(columns, 5);
  // The grid is closed: the red window shows again below the button.
  EXPECT_EQ(image.Pixel565(250, 380), 0xF800);
}

}  // namespace

// A pending error id shows the modal "ERROR!" box near the bottom of the
// screen with the dialog frame; Enter presses its OK button, after which the
// running application is asked to close.
TEST(HeadlessRun, PendingErrorShowsTheErrorBoxUntilOk) {
  const std::vector<std::string> script = {"error 353", "snapshot headless_error.png", "key 13"};
  const HeadlessResult result = RunHeadlessScript(script, QV_BINARY_DIR, LaunchWidgetDemo, nullptr);
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(result.snapshots, 1);
  qvtest::RgbImage shown;
  ASSERT_TRUE(qvtest::ReadPngRgb(Out("headless_error.png"), shown));
  EXPECT_EQ(shown.Pixel565(3, 230), 0x5ACB);    // the frame's outer column
  EXPECT_EQ(shown.Pixel565(160, 280), 0xF79E);  // its bottom row
}

// The framework demo: one module window over the module area, then, after
// the command that opens the second window, the split view with the two
// windows in the upper and lower halves.
TEST(HeadlessRun, FrameDemoOpensASecondModuleWindowBesideTheFirst) {
  const std::vector<std::string> script = {"snapshot headless_frame_one.png", "command 2100",
                                           "snapshot headless_frame_two.png"};
  const HeadlessResult result = RunHeadlessScript(script, QV_BINARY_DIR, LaunchDemoApplication, nullptr);
  EXPECT_FALSE(result.watchdog_fired);
  EXPECT_EQ(result.errors, 0);
  EXPECT_EQ(result.snapshots, 2);
  qvtest::RgbImage one, two;
  ASSERT_TRUE(qvtest::ReadPngRgb(Out("headless_frame_one.png"), one));
  ASSERT_TRUE(qvtest::ReadPngRgb(Out("headless_frame_two.png"), two));
  constexpr uint16_t kFirst = 0xE7FF;
  constexpr uint16_t kSecond = 0xFFF0;
  // One window: its thin grey border on (3, 69, 316, 495), its fill inside.
  EXPECT_EQ(one.Pixel565(3, 200), 0x8410);
  EXPECT_EQ(one.Pixel565(316, 200), 0x8410);
  EXPECT_EQ(one.Pixel565(160, 69), 0x8410);
  EXPECT_EQ(one.Pixel565(160, 495), 0x8410);
  EXPECT_EQ(one.Pixel565(160, 150), kFirst);
  EXPECT_EQ(one.Pixel565(160, 400), kFirst);
  // Two windows: the first over (3, 69, 316, 279), the second over
  // (3, 285, 316, 495).
  EXPECT_EQ(two.Pixel565(160, 150), kFirst);
  EXPECT_EQ(two.Pixel565(160, 279), 0x8410);
  EXPECT_EQ(two.Pixel565(160, 285), 0x8410);
  EXPECT_EQ(two.Pixel565(160, 400), kSecond);
  EXPECT_EQ(two.Pixel565(160, 494), kSecond);
}
