// The calculator window on a real display server: it opens, shows the LCD,
// closes, and keeps its settings. Run by scripts/run_with_xvfb.sh, which
// starts a private Xvfb display; without one the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/main/main_application.h"
#include "apps/program/program_application.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/text/peg_string.h"
#include "host/demo_application.h"
#include "host/desktop_host.h"
#include "host/widget_demo.h"
#include "mathml/unicode_converter.h"
#include "platform/files.h"
#include "platform/settings_file.h"
#include "system/applications.h"
#include "testing/flash_home.h"
#include "testing/png_reader.h"
#include "testing/temp_folder.h"

namespace {

TEST(DesktopWindow, OpensDrawsTheLcdAndClosesInBothLcdModes) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  const std::string folder = home.Path("veltrane-calculator");

  struct Case {
    int mode;
    int x, y;          // a pixel of the demo tree in that orientation
    uint16_t colour;   // RGB565
    const char* zoom_key;
  };
  const Case cases[] = {
      {1, 80, 100, 0xFFE0, "ResizableLCDZoom"},            // inside the yellow window
      {2, 240, 100, 0xC618, "Landscape.ResizableLCDZoom"},  // inside the grey window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    DesktopOptions options;
    options.window_mode = c.mode;
    options.close_after_ms = 600;
    options.launcher = LaunchWidgetDemo;
    options.sample_x = c.x;
    options.sample_y = c.y;
    const DesktopResult result = RunDesktopCalculator(options);
    ASSERT_EQ(result.status, 0) << result.error;
    EXPECT_GE(result.frames, 1);
    // The window system may round the channels differently: compare in RGB565.
    const uint32_t p = result.sample_pixel;
    EXPECT_EQ(((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F), c.colour);

    platform::SettingsFile app, window;
    ASSERT_TRUE(app.Load(folder + "/Settings.ini"));
    ASSERT_TRUE(window.Load(folder + "/WindowSettings.ini"));
    EXPECT_EQ(app.GetInt("App", "LastActiveWindow", 0), c.mode);
    EXPECT_EQ(window.GetInt("Zoom", c.zoom_key, 0), 1);
    EXPECT_TRUE(window.Has("Resizing", "placement.x"));
  }
  // The next start without a choice comes back in the stored mode.
  EXPECT_EQ(LoadHostWindowSettings(folder).window_mode, 2);
  unsetenv("XDG_CONFIG_HOME");
}

// Without a launcher the program opens on the icon menu (white under its
// empty grid) and writes its state file at the end.
TEST(DesktopWindow, OpensOnTheIconMenuAndSavesTheState) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  const std::string folder = home.Path("veltrane-calculator");
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 600;
  options.sample_x = 160;
  options.sample_y = 300;
  const DesktopResult result = RunDesktopCalculator(options);
  ASSERT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(result.sample_pixel & 0xF8FCF8u, 0xF8FCF8u);
  EXPECT_TRUE(result.state_saved);
  EXPECT_EQ(result.state_path, folder + "/default.qvz");
  EXPECT_TRUE(platform::FileExists(folder + "/default.qvz"));
  unsetenv("XDG_CONFIG_HOME");
}

// The demo's field holds a text with characters beyond ASCII; a copy of
// the whole field is queued.
void LaunchDemoAndCopyField(PegPresentationManager* manager) {
  LaunchDemoApplication(manager);
  auto* field = dynamic_cast<PegString*>(manager->GetFocus());
  if (field == nullptr) return;
  field->SetText(CalcTextFromUtf8("x=\xCF\x80/2 \xC3\xA9").c_str());
  field->SelectAll();
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgCopy));
}

// A field's copy reaches the desktop clipboard as the same UTF-8 text.
TEST(DesktopWindow, CopyingAFieldPutsItsTextOnTheDesktopClipboard) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop clipboard is not checked";
  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 600;
  options.launcher = LaunchDemoAndCopyField;
  const DesktopResult result = RunDesktopCalculator(options);
  ASSERT_EQ(result.status, 0) << result.error;
  EXPECT_EQ(result.clipboard_text, "x=\xCF\x80/2 \xC3\xA9");
  unsetenv("XDG_CONFIG_HOME");
}

// The window's LCD equals the snapshot inside area. The window system may
// round the channels differently: the pixels are compared in RGB565.
void ExpectSameLcd(const DesktopResult& result, const qvtest::RgbImage& snapshot, const PegRect& area) {
  int differing = 0, first_x = -1, first_y = -1;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const uint32_t p = result.lcd[static_cast<size_t>(y) * result.lcd_width + x];
      const uint16_t shown = static_cast<uint16_t>(((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F));
      if (shown != snapshot.Pixel565(x, y) && differing++ == 0) {
        first_x = x;
        first_y = y;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "first at (" << first_x << ", " << first_y << ")";
}

// Main started from the icon menu with the PC's Enter key, "1+2" typed and
// Enter again: the work area the window shows is, pixel for pixel, the one the
// headless run draws for the same calculator keys.
TEST(DesktopWindow, MainWorkAreaMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  RegisterMainApplication();
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 13", "key 49", "key 43", "key 50", "key 13", "snapshot main.png"},
                                 fresh.Outside(""), nullptr, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/main.png", snapshot));
  }
  ASSERT_EQ(headless.snapshots, 1);
  ASSERT_EQ(headless.errors, 0);

  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;  // a safety net: the run closes after its inputs
  options.read_lcd = true;
  using platform::HostKey;
  // The keys after the first reach Main only, once it has started.
  options.inputs = {{HostKey::kEnter, "", -1},
                    {HostKey::kNone, "1", kMainApplicationIndex},
                    {HostKey::kNone, "+", kMainApplicationIndex},
                    {HostKey::kNone, "2", kMainApplicationIndex},
                    {HostKey::kEnter, "", kMainApplicationIndex}};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 5);
  ASSERT_EQ(result.lcd_width, snapshot.width);
  ASSERT_EQ(result.lcd_height, snapshot.height);

  ExpectSameLcd(result, snapshot, QVMainFrame::ModuleArea());
}

// Program started from its icon (the second of the menu) with the PC's
// arrow and Enter keys and a parameter typed: the loader the window shows is,
// pixel for pixel, the one the headless run draws for the same keys.
TEST(DesktopWindow, ProgramLoaderMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  RegisterMainApplication();
  RegisterProgramApplication();
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 609", "key 13", "key 52", "snapshot loader.png"}, fresh.Outside(""), nullptr,
                                 nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/loader.png", snapshot));
  }
  ASSERT_EQ(headless.snapshots, 1);
  ASSERT_EQ(headless.errors, 0);

  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;  // a safety net: the run closes after its inputs
  options.read_lcd = true;
  using platform::HostKey;
  options.inputs = {{HostKey::kRight, "", -1}, {HostKey::kEnter, "", -1},
                    {HostKey::kNone, "4", kProgramApplicationIndex}};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 3);
  ASSERT_EQ(result.lcd_width, snapshot.width);
  ASSERT_EQ(result.lcd_height, snapshot.height);
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, result.lcd_width - 1, result.lcd_height - 1));
}

}  // namespace
