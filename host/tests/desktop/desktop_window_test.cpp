// The calculator window on a real display server: it opens, shows the LCD,
// closes, and keeps its settings. Run by scripts/run_with_xvfb.sh, which
// starts a private Xvfb display; without one the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/main/main_application.h"
#include "apps/more/elemora/elemora_application.h"
#include "apps/more/elemora/elemora_ids.h"
#include "apps/more/financial/financial_application.h"
#include "apps/more/financial/financial_module_window.h"
#include "apps/program/program_application.h"
#include "apps/statistics/statistics_application.h"
#include "system/kernel_start.h"
#include "storage/files/flash_functions.h"
#include "storage/files/state_file.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"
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
#include "system/icon_menu.h"
#include "testing/flash_home.h"
#include "testing/png_reader.h"
#include "testing/temp_folder.h"

namespace {

// The module-area pixels in which the window's LCD differs from the
// snapshot, with the first one. The window system may round the channels
// differently: they are compared in RGB565.
int AreaDifferences(const DesktopResult& result, const qvtest::RgbImage& snapshot, const PegRect& area, int& first_x,
                    int& first_y) {
  if (result.lcd_width != snapshot.width || result.lcd_height != snapshot.height) return -1;
  int differing = 0;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      const size_t i = static_cast<size_t>(y) * result.lcd_width + x;
      const uint32_t p = result.lcd[i];
      const uint16_t shown = static_cast<uint16_t>(((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F));
      if (shown != snapshot.Pixel565(x, y) && differing++ == 0) {
        first_x = x;
        first_y = y;
      }
    }
  }
  return differing;
}

int ModuleAreaDifferences(const DesktopResult& result, const qvtest::RgbImage& snapshot, int& first_x, int& first_y) {
  return AreaDifferences(result, snapshot, QVMainFrame::ModuleArea(), first_x, first_y);
}

// The window's LCD equals the snapshot inside area.
void ExpectSameLcd(const DesktopResult& result, const qvtest::RgbImage& snapshot, const PegRect& area) {
  int first_x = -1, first_y = -1;
  EXPECT_EQ(AreaDifferences(result, snapshot, area, first_x, first_y), 0)
      << "first at (" << first_x << ", " << first_y << ")";
}

// The module area the window showed equals the headless snapshot's.
void ExpectModuleAreaEqual(const DesktopResult& result, const qvtest::RgbImage& snapshot) {
  int first_x = -1, first_y = -1;
  EXPECT_EQ(ModuleAreaDifferences(result, snapshot, first_x, first_y), 0)
      << "first at (" << first_x << ", " << first_y << ")";
}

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

// Main started from the icon menu with the PC's Enter key, "1+2" typed and
// Enter again: the work area the window shows is, pixel for pixel, the one the
// headless run draws for the same calculator keys.
TEST(DesktopWindow, MainWorkAreaMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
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

  int first_x = -1, first_y = -1;
  EXPECT_EQ(ModuleAreaDifferences(result, snapshot, first_x, first_y), 0)
      << "first at (" << first_x << ", " << first_y << ")";
}

// Elemora started from its icon (Right, Enter) and "Periodic Table" tapped:
// the window shows the table with the detail beside it, pixel for pixel as
// the headless run draws it.
TEST(DesktopWindow, ElemoraOpensThePeriodicTableFromItsIcon) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  elemora::RegisterElemoraApplication();
  // The "Periodic Table" button of the top window.
  const PegRect area = QVMainFrame::ModuleArea();
  const int tap_x = (area.left + area.right) / 2;
  const int tap_y = area.top + 49;
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 609", "key 13", "down " + std::to_string(tap_x) + " " + std::to_string(tap_y),
                                  "up " + std::to_string(tap_x) + " " + std::to_string(tap_y), "snapshot table.png"},
                                 fresh.Outside(""), nullptr, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/table.png", snapshot));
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
  DesktopInput tap;
  tap.application = elemora::kElemoraApplicationIndex;
  tap.tap_x = tap_x;
  tap.tap_y = tap_y;
  options.inputs = {{HostKey::kRight, "", -1}, {HostKey::kEnter, "", -1}, tap};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 3);
  int first_x = -1, first_y = -1;
  EXPECT_EQ(ModuleAreaDifferences(result, snapshot, first_x, first_y), 0)
      << "first at (" << first_x << ", " << first_y << ")";
}

// The centre of a child of the Financial window as it lays it out: the menu
// page's first button, and after choosing it, the SI label.
struct FinancialPoints {
  PegPoint choice;
  PegPoint solveSi;
};

PegPoint Centre(PegThing* thing) {
  return PegPoint{static_cast<int16_t>((thing->outer.left + thing->outer.right) / 2),
                  static_cast<int16_t>((thing->outer.top + thing->outer.bottom) / 2)};
}

FinancialPoints FinancialLayout() {
  McsInitArena();
  shell::StartAlgebraKernel();
  FinancialPoints points{};
  qvtest::KitRun kit;
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  auto* window = new FinancialModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame);
  frame->ShowPrimaryWindow(window, false);
  kit.manager().AddChild(frame, false);
  kit.Flush();
  points.choice = Centre(window->CurrentPage()->FindChildById(2900, false));
  window->HandleMessage(PegMessage(PegSignalType(2900, kSignalClicked), window));
  kit.Flush();
  points.solveSi = Centre(window->CurrentPage()->FindChildById(3203, false));
  return points;
}

// Financial started from its icon (right of Main), Simple Interest chosen
// with the pen, Days, I% and PV typed and SI tapped: the window shows what
// the headless run draws; closing the window with Financial open keeps its
// history in the saved state.
TEST(DesktopWindow, FinancialMatchesTheHeadlessRunAndKeepsItsHistory) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  const FinancialPoints at = FinancialLayout();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterFinancialApplication();
  const std::string choice = std::to_string(at.choice.x) + " " + std::to_string(at.choice.y);
  const std::string si = std::to_string(at.solveSi.x) + " " + std::to_string(at.solveSi.y);
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  std::FILE* report = std::tmpfile();
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 609", "key 13", "down " + choice, "up " + choice, "type 365", "key 13",
                                  "type 5", "key 13", "type -1000", "key 13", "down " + si, "up " + si,
                                  "snapshot fin.png", "dump"},
                                 fresh.Outside(""), nullptr, report);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/fin.png", snapshot));
  }
  // The snapshot shows the computed interest.
  std::rewind(report);
  std::string dumped;
  char line[256];
  while (std::fgets(line, sizeof line, report) != nullptr) dumped += line;
  std::fclose(report);
  EXPECT_NE(dumped.find("field 3 SI|50\n"), std::string::npos) << dumped;
  ASSERT_EQ(headless.snapshots, 1);
  ASSERT_EQ(headless.errors, 0);

  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;
  options.read_lcd = true;
  using platform::HostKey;
  const int fin = kFinancialApplicationIndex;
  DesktopInput tapChoice{HostKey::kNone, "", fin, at.choice.x, at.choice.y};
  DesktopInput tapSi{HostKey::kNone, "", fin, at.solveSi.x, at.solveSi.y};
  options.inputs = {{HostKey::kRight, "", -1},  {HostKey::kEnter, "", -1},   tapChoice,
                    {HostKey::kNone, "365", fin}, {HostKey::kEnter, "", fin}, {HostKey::kNone, "5", fin},
                    {HostKey::kEnter, "", fin},   {HostKey::kNone, "-1000", fin}, {HostKey::kEnter, "", fin},
                    tapSi};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 10);
  ASSERT_EQ(result.lcd_width, snapshot.width);
  ASSERT_EQ(result.lcd_height, snapshot.height);
  ExpectModuleAreaEqual(result, snapshot);

  // The close reached Financial before the state was written.
  ASSERT_TRUE(result.state_saved);
  McsInitArena();
  ASSERT_EQ(LoadStateFile(FlashGetFileSystem(), result.state_path), 1);
  uint8_t type = 0;
  EXPECT_EQ(McsFindItem("system", "finance", &type, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(type, 78);
  shell::ResetApplications();
}

// Main started with Enter, then a pen click on the face of its window
// drop-down picks GRPH: the graph window opens in the lower half, and the
// LCD the window shows is, pixel for pixel, the headless run's.
TEST(DesktopWindow, GraphWindowFromMainsDropDownMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  constexpr int kButtonX = 258, kButtonY = 45;  // the window drop-down on Main's toolbar
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 13", "down 258 45", "up 258 45", "snapshot graph.png"}, fresh.Outside(""),
                                 nullptr, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/graph.png", snapshot));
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
  DesktopInput click;
  click.application = kMainApplicationIndex;
  click.tap_x = kButtonX;
  click.tap_y = kButtonY;
  options.inputs = {{platform::HostKey::kEnter, "", -1}, click};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 2);
  ASSERT_EQ(result.lcd_width, snapshot.width);
  ASSERT_EQ(result.lcd_height, snapshot.height);
  int differing = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < result.lcd_height; ++y) {
    for (int x = 0; x < result.lcd_width; ++x) {
      const uint32_t p = result.lcd[static_cast<size_t>(y) * result.lcd_width + x];
      const uint16_t shown = static_cast<uint16_t>(((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F));
      if (shown != snapshot.Pixel565(x, y) && differing++ == 0) {
        first_x = x;
        first_y = y;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "first at (" << first_x << ", " << first_y << ")";
  // The lower half is the graph window's white plot area above its text line.
  const PegRect lower = QVMainFrame::LowerHalf();
  EXPECT_EQ(snapshot.Pixel565(lower.left + 100, lower.top + 60), 0xFFFF);
}

// Statistics started by a tap of the mouse on its icon, three values typed
// into list1 with Enter after each: the list editor the window shows is,
// pixel for pixel, the one the headless run draws for the same input.
TEST(DesktopWindow, ListEditorMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterStatisticsApplication();
  // The Statistics icon's cell, as the icon menu lays its grid out.
  int x = 0, y = 0;
  {
    shell::IconMenuWindow menu(320, 528);
    int position = -1;
    for (int i = 0; i < menu.Count(); ++i)
      if (menu.ApplicationAt(i) == kStatisticsApplicationIndex) position = i;
    ASSERT_GE(position, 0);
    const PegRect cell = menu.CellRect(position);
    x = (cell.left + cell.right) / 2;
    y = (cell.top + cell.bottom) / 2;
  }
  const std::string down = "down " + std::to_string(x) + " " + std::to_string(y);
  const std::string up = "up " + std::to_string(x) + " " + std::to_string(y);
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({down, up, "key 49", "key 13", "key 50", "key 13", "key 51", "key 13",
                                  "snapshot stat.png"},
                                 fresh.Outside(""), nullptr, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/stat.png", snapshot));
  }
  ASSERT_EQ(headless.snapshots, 1);
  ASSERT_EQ(headless.errors, 0);

  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;
  options.read_lcd = true;
  using platform::HostKey;
  DesktopInput tap;
  tap.tap_x = x;
  tap.tap_y = y;
  const int stat = kStatisticsApplicationIndex;
  options.inputs = {tap,
                    {HostKey::kNone, "1", stat},
                    {HostKey::kEnter, "", stat},
                    {HostKey::kNone, "2", stat},
                    {HostKey::kEnter, "", stat},
                    {HostKey::kNone, "3", stat},
                    {HostKey::kEnter, "", stat}};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 7);
  ASSERT_EQ(result.lcd_width, snapshot.width);
  ASSERT_EQ(result.lcd_height, snapshot.height);
  ExpectModuleAreaEqual(result, snapshot);
}

// Program started from its icon (the second of the menu) with the PC's
// arrow and Enter keys and a parameter typed: the loader the window shows is,
// pixel for pixel, the one the headless run draws for the same keys.
TEST(DesktopWindow, ProgramLoaderMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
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

