// The calculator window on a real display server: it opens, shows the LCD,
// closes, and keeps its settings. Run by scripts/run_with_xvfb.sh, which
// starts a private Xvfb display; without one the test is skipped.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "apps/graphtable/graph3d/graph3d_application.h"
#include "apps/graphtable/conics/conics_application.h"
#include "apps/graphtable/graph_table_application.h"
#include "apps/graphtable/records/view_window_3d.h"
#include "apps/graphtable/sequence/sequence_application.h"
#include "framework/qv_drop_down_button.h"
#include "numbers/obcd.h"
#include "apps/main/main_application.h"
#include "apps/more/elemora/elemora_application.h"
#include "apps/more/elemora/elemora_ids.h"
#include "apps/more/financial/financial_application.h"
#include "apps/more/financial/financial_module_window.h"
#include "apps/more/solvaro/solvaro_module.h"
#include "apps/more/solvaro/solvaro_work_area.h"
#include "apps/program/program_application.h"
#include "apps/statistics/statistics_application.h"
#include "apps/statistics/numsolve/numsolve_application.h"
#include "exchange/exported_data_file.h"
#include "system/kernel_start.h"
#include "storage/files/flash_functions.h"
#include "storage/files/state_file.h"
#include "storage/hooks/setup_services.h"
#include "storage/stream/qv_read_file.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/text/peg_string.h"
#include "host/demo_application.h"
#include "host/desktop_host.h"
#include "host/widget_demo.h"
#include "mathml/unicode_converter.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/view_window_record.h"
#include "platform/files.h"
#include "platform/host_clipboard.h"
#include "platform/settings_file.h"
#include "system/applications.h"
#include "system/icon_menu.h"
#include "apps/main/notebook/notebook_frame.h"
#include "apps/storage/storage_screens.h"
#include "testing/bcd_literals.h"
#include "testing/flash_home.h"
#include "testing/png_reader.h"
#include "testing/temp_folder.h"

namespace {

// Every test gets a home directory of its own: the program makes its home
// folder (and keeps its state file) in the user's documents, which are the
// home directory when no desktop folders are set.
class OwnHomeDirectory : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    folder_ = std::make_unique<qvtesting::TempFolder>();
    setenv("HOME", folder_->Path("").c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (saved_ != nullptr) setenv("HOME", saved_->c_str(), 1);
    folder_.reset();
  }
  static std::unique_ptr<std::string> saved_;

 private:
  std::unique_ptr<qvtesting::TempFolder> folder_;
};

std::unique_ptr<std::string> OwnHomeDirectory::saved_;

const bool kOwnHomeDirectories = [] {
  if (const char* home = std::getenv("HOME")) OwnHomeDirectory::saved_ = std::make_unique<std::string>(home);
  ::testing::UnitTest::GetInstance()->listeners().Append(new OwnHomeDirectory);
  return true;
}();

// The home folder the program makes on a desktop without its own folders.
std::string DefaultHomeFolder() { return std::string(std::getenv("HOME")) + "/Tarvo/Veltrane Manager"; }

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

// What a headless run wrote into its report file (closed here).
std::string ReportText(std::FILE* report) {
  std::rewind(report);
  std::string text;
  char line[256];
  while (std::fgets(line, sizeof line, report) != nullptr) text += line;
  std::fclose(report);
  return text;
}

// The centre of an application's icon cell, as the icon menu lays its grid
// out for the registered applications; false when it shows no such icon.
bool IconCentre(int applicationIndex, int* x, int* y) {
  shell::IconMenuWindow menu(320, 528);
  for (int i = 0; i < menu.Count(); ++i) {
    if (menu.ApplicationAt(i) != applicationIndex) continue;
    const PegRect cell = menu.CellRect(i);
    *x = (cell.left + cell.right) / 2;
    *y = (cell.top + cell.bottom) / 2;
    return true;
  }
  return false;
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
  // The state file lives in the home folder, made at this first start.
  EXPECT_EQ(result.state_path, DefaultHomeFolder() + "/default.qvz");
  EXPECT_TRUE(platform::FileExists(DefaultHomeFolder() + "/default.qvz"));
  platform::SettingsFile settings;
  ASSERT_TRUE(settings.Load(folder + "/Settings.ini"));
  EXPECT_EQ(settings.GetString("App", "HomeFolder", ""), DefaultHomeFolder());
  unsetenv("XDG_CONFIG_HOME");
}

// The program given an exported-data file of an Integer variable: the item
// is stored and the install box is shown over the icon menu, pixel for pixel
// as the headless run's `open` draws it.
TEST(DesktopWindow, AnExportedDataFileGivenAtStartShowsTheInstallBox) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  qvtesting::TempFolder files;
  const std::string file = files.Path("A.qxz");
  ASSERT_TRUE(exchange::WriteExportedDataFile(file, kExchangeTagMainMemory, "main", "A",
                                              MainMemoryItemHeader("main", "A", 4, 3, false),
                                              std::string("\0\0\0\x07", 4)));
  shell::ResetApplications();
  RegisterMainApplication();
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    const HeadlessResult headless =
        RunHeadlessScript({"open " + file, "snapshot box.png", "key 13"}, fresh.Outside(""), nullptr, nullptr);
    ASSERT_EQ(headless.snapshots, 1);
    ASSERT_EQ(headless.errors, 0);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/box.png", snapshot));
  }
  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;  // a safety net: the run closes after its inputs
  options.read_lcd = true;
  options.open_file = file;
  // The LCD while the box is up, then Enter closes it.
  DesktopInput read;
  read.action = DesktopInput::kReadLcd;
  options.inputs = {read, {platform::HostKey::kEnter, "", -1}};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, snapshot.width - 1, snapshot.height - 1));
  EXPECT_EQ(McsFindItem("main", "A", nullptr, nullptr, nullptr, nullptr), 0);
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

// Graph & Table started by tapping its icon, a function typed into y1 with
// desktop key events and entered, then Down to line 20 and Enter on it (the
// focus leaves the lines, so no caret blinks): the window shows what the
// headless run of the same taps and keys draws.
TEST(DesktopWindow, GraphTableEditorMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  int icon_x = 0, icon_y = 0;
  ASSERT_TRUE(IconCentre(graphtable::kGraphTableApplicationIndex, &icon_x, &icon_y));
  const std::string at = std::to_string(icon_x) + " " + std::to_string(icon_y);
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    std::vector<std::string> script = {"down " + at, "up " + at, "key 120", "key 42", "key 120", "key 45", "key 49",
                                       "key 13"};
    script.insert(script.end(), 18, "key 607");
    script.insert(script.end(), {"key 13", "snapshot graph.png"});
    headless = RunHeadlessScript(script, fresh.Outside(""), nullptr, nullptr);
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
  using platform::HostKey;
  DesktopInput tap;
  tap.tap_x = icon_x;
  tap.tap_y = icon_y;
  const int graph = graphtable::kGraphTableApplicationIndex;
  options.inputs = {tap, {HostKey::kNone, "x*x-1", graph}, {HostKey::kEnter, "", graph}};
  options.inputs.insert(options.inputs.end(), 18, DesktopInput{HostKey::kDown, "", graph});
  options.inputs.push_back({HostKey::kEnter, "", graph});
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 22);
  int first_x = -1, first_y = -1;
  EXPECT_EQ(ModuleAreaDifferences(result, snapshot, first_x, first_y), 0)
      << "first at (" << first_x << ", " << first_y << ")";
}

// The centre of the Graph & Table editor's table button (3102) on the LCD.
PegPoint g_tableButton{-1, -1};
void FindTableButton(PegPresentationManager* manager) {
  graphtable::LaunchGraphTableApplication(manager);
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* editor = frame != nullptr ? frame->ActiveWindow() : nullptr;
  PegThing* button = editor != nullptr && editor->Toolbar() != nullptr ? editor->Toolbar()->FindChildById(3102) : nullptr;
  if (button != nullptr)
    g_tableButton = PegPoint{static_cast<int16_t>((button->outer.left + button->outer.right) / 2),
                             static_cast<int16_t>((button->outer.top + button->outer.bottom) / 2)};
}

// Graph & Table started from its icon, y1 = x·x − 1 typed and entered, then
// a tap on the table button: the window shows the table the headless run of
// the same taps and keys draws.
TEST(DesktopWindow, GraphTableTableMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  int icon_x = 0, icon_y = 0;
  ASSERT_TRUE(IconCentre(graphtable::kGraphTableApplicationIndex, &icon_x, &icon_y));
  {
    qvtesting::FlashHome fresh;
    RunHeadlessScript({}, fresh.Outside(""), FindTableButton, nullptr);
  }
  ASSERT_GE(g_tableButton.x, 0);
  const std::string at = std::to_string(icon_x) + " " + std::to_string(icon_y);
  const std::string button = std::to_string(g_tableButton.x) + " " + std::to_string(g_tableButton.y);
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    const std::vector<std::string> script = {"down " + at, "up " + at, "key 120", "key 42", "key 120", "key 45",
                                             "key 49", "key 13", "down " + button, "up " + button,
                                             "snapshot table.png", "dump"};
    std::FILE* report = std::tmpfile();
    headless = RunHeadlessScript(script, fresh.Outside(""), nullptr, report);
    const std::string shown = ReportText(report);
    EXPECT_NE(shown.find("table 205 rows=5 columns=2"), std::string::npos) << shown;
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
  tap.tap_x = icon_x;
  tap.tap_y = icon_y;
  DesktopInput table;
  table.tap_x = g_tableButton.x;
  table.tap_y = g_tableButton.y;
  table.application = graphtable::kGraphTableApplicationIndex;
  const int graph = graphtable::kGraphTableApplicationIndex;
  options.inputs = {tap, {HostKey::kNone, "x*x-1", graph}, {HostKey::kEnter, "", graph}, table};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 4);
  int first_x = -1, first_y = -1;
  EXPECT_EQ(ModuleAreaDifferences(result, snapshot, first_x, first_y), 0)
      << "first at (" << first_x << ", " << first_y << ")";
}

// The centre of the Sequence editor's display drop-down (its icon part).
PegPoint g_sequenceDisplay{-1, -1};
void FindSequenceDisplayButton(PegPresentationManager* manager) {
  graphtable::LaunchSequenceApplication(manager);
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* editor = frame != nullptr ? frame->ActiveWindow() : nullptr;
  auto* drop = editor != nullptr && editor->Toolbar() != nullptr
                   ? dynamic_cast<QVDropDownButton*>(editor->Toolbar()->FindChildById(3104, true))
                   : nullptr;
  if (drop != nullptr && drop->IconPart() != nullptr) {
    const PegRect& r = drop->IconPart()->outer;
    g_sequenceDisplay = PegPoint{static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2)};
  }
}

// Sequence started from its icon, a(n+1) = 2 and a0 = 1 typed and entered,
// then a tap on the display drop-down: the window shows the editor with the
// recursion table beside it as the headless run of the same taps and keys
// draws them.
TEST(DesktopWindow, SequenceTableMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterSequenceApplication();
  int icon_x = 0, icon_y = 0;
  ASSERT_TRUE(IconCentre(graphtable::kSequenceApplicationIndex, &icon_x, &icon_y));
  {
    qvtesting::FlashHome fresh;
    RunHeadlessScript({}, fresh.Outside(""), FindSequenceDisplayButton, nullptr);
  }
  ASSERT_GE(g_sequenceDisplay.x, 0);
  const std::string at = std::to_string(icon_x) + " " + std::to_string(icon_y);
  const std::string button = std::to_string(g_sequenceDisplay.x) + " " + std::to_string(g_sequenceDisplay.y);
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    const std::vector<std::string> script = {"down " + at,     "up " + at,          "key 50", "key 13", "key 49",
                                             "key 13",         "down " + button,    "up " + button,
                                             "snapshot seq.png", "dump"};
    std::FILE* report = std::tmpfile();
    headless = RunHeadlessScript(script, fresh.Outside(""), nullptr, report);
    const std::string shown = ReportText(report);
    EXPECT_NE(shown.find("table 3003 rows=6 columns=2"), std::string::npos) << shown;
    EXPECT_NE(shown.find("row 2 1|2\n"), std::string::npos) << shown;
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/seq.png", snapshot));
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
  tap.tap_x = icon_x;
  tap.tap_y = icon_y;
  const int seq = graphtable::kSequenceApplicationIndex;
  DesktopInput table;
  table.tap_x = g_sequenceDisplay.x;
  table.tap_y = g_sequenceDisplay.y;
  table.application = seq;
  options.inputs = {tap, {HostKey::kNone, "2", seq}, {HostKey::kEnter, "", seq}, {HostKey::kNone, "1", seq},
                    {HostKey::kEnter, "", seq}, table};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 6);
  int first_x = -1, first_y = -1;
  EXPECT_EQ(ModuleAreaDifferences(result, snapshot, first_x, first_y), 0)
      << "first at (" << first_x << ", " << first_y << ")";
}

// The centre of the conics editor's graph button (3098) on the LCD.
PegPoint g_conicsGraphButton{-1, -1};
void FindConicsGraphButton(PegPresentationManager* manager) {
  graphtable::LaunchConicsApplication(manager);
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* editor = frame != nullptr ? frame->ActiveWindow() : nullptr;
  PegThing* button = editor != nullptr && editor->Toolbar() != nullptr ? editor->Toolbar()->FindChildById(3098) : nullptr;
  if (button != nullptr)
    g_conicsGraphButton = PegPoint{static_cast<int16_t>((button->outer.left + button->outer.right) / 2),
                                   static_cast<int16_t>((button->outer.top + button->outer.bottom) / 2)};
}

// Conics started from its icon, x^2+y^2=4 typed and entered, then a tap on
// the graph button: the window shows the circle the headless run of the
// same taps and keys draws in the conics graph window.
TEST(DesktopWindow, ConicsGraphMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterConicsApplication();
  int icon_x = 0, icon_y = 0;
  ASSERT_TRUE(IconCentre(graphtable::kConicsApplicationIndex, &icon_x, &icon_y));
  {
    qvtesting::FlashHome fresh;
    RunHeadlessScript({}, fresh.Outside(""), FindConicsGraphButton, nullptr);
  }
  ASSERT_GE(g_conicsGraphButton.x, 0);
  const std::string at = std::to_string(icon_x) + " " + std::to_string(icon_y);
  const std::string button = std::to_string(g_conicsGraphButton.x) + " " + std::to_string(g_conicsGraphButton.y);
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    const std::vector<std::string> script = {"down " + at, "up " + at, "type x^2+y^2=4", "key 13", "down " + button,
                                             "up " + button, "snapshot conics.png", "dump"};
    std::FILE* report = std::tmpfile();
    headless = RunHeadlessScript(script, fresh.Outside(""), nullptr, report);
    const std::string shown = ReportText(report);
    EXPECT_NE(shown.find("record 7 0x1409 0x633F"), std::string::npos) << shown;
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/conics.png", snapshot));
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
  tap.tap_x = icon_x;
  tap.tap_y = icon_y;
  DesktopInput graphButton;
  graphButton.tap_x = g_conicsGraphButton.x;
  graphButton.tap_y = g_conicsGraphButton.y;
  graphButton.application = graphtable::kConicsApplicationIndex;
  const int conics = graphtable::kConicsApplicationIndex;
  options.inputs = {tap, {HostKey::kNone, "x^2+y^2=4", conics}, {HostKey::kEnter, "", conics}, graphButton};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 4);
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
  const std::string dumped = ReportText(report);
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
  DesktopInput tapChoice;
  tapChoice.application = fin;
  tapChoice.tap_x = at.choice.x;
  tapChoice.tap_y = at.choice.y;
  DesktopInput tapSi = tapChoice;
  tapSi.tap_x = at.solveSi.x;
  tapSi.tap_y = at.solveSi.y;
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

// Two graph functions stored before Main starts, Main started with Enter and
// GRPH picked from its window drop-down: the graph window draws both curves
// over the axes in the lower half, and the LCD the window shows is, pixel
// for pixel, the headless run's.
void StoreTwoGraphsAndLaunch(PegPresentationManager* manager) {
  StoreGraphFunctionText(1, 3123, CalcTextFromUtf8("x^3-3x").c_str(), "", 0x633F, 1);
  StoreGraphFunctionText(2, 3123, CalcTextFromUtf8("2").c_str(), "", 0xF986, 1);
  shell::LaunchCurrentApplication(manager);
}

TEST(DesktopWindow, GraphWindowDrawsTheSelectedFunctionsAsTheHeadlessRunDoes) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 13", "down 258 45", "up 258 45", "snapshot graphs.png"}, fresh.Outside(""),
                                 StoreTwoGraphsAndLaunch, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/graphs.png", snapshot));
  }
  ASSERT_EQ(headless.snapshots, 1);
  ASSERT_EQ(headless.errors, 0);
  // Both curves are in the lower half: the blue cubic, the red line y = 2
  // across the whole plot area.
  const PegRect lower = QVMainFrame::LowerHalf();
  int blue = 0, red = 0;
  for (int y = lower.top; y <= lower.bottom; ++y)
    for (int x = lower.left; x <= lower.right; ++x) {
      blue += snapshot.Pixel565(x, y) == 0x633F;
      red += snapshot.Pixel565(x, y) == 0xF986;
    }
  EXPECT_GT(blue, 100);
  EXPECT_GT(red, 250);

  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;  // a safety net: the run closes after its inputs
  options.read_lcd = true;
  options.launcher = StoreTwoGraphsAndLaunch;
  DesktopInput click;
  click.application = kMainApplicationIndex;
  click.tap_x = 258;
  click.tap_y = 45;
  options.inputs = {{platform::HostKey::kEnter, "", -1}, click};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 2);
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, result.lcd_width - 1, result.lcd_height - 1));
}

// y = a x^2 + b drawn beside Main, Dynamic Graph tapped in the graph
// window's toolbar and the right arrow of a's slider tapped with the pen: a
// steps to 2 as the key does, and the LCD the window shows is, pixel for
// pixel, the headless run's of the same taps.
void StoreSliderGraphAndLaunch(PegPresentationManager* manager) {
  StoreGraphFunctionText(1, 3123, CalcTextFromUtf8("a*x^2+b").c_str(), "", 0x633F, 1);
  shell::LaunchCurrentApplication(manager);
}

TEST(DesktopWindow, DynamicGraphSlidersAnswerThePenAsTheHeadlessRunDoes) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  // The GRPH drop-down, the graph window, its DYN button, a's right arrow.
  const int taps[4][2] = {{258, 45}, {100, 400}, {61, 45}, {297, 324}};
  std::vector<std::string> script = {"key 13"};
  for (const auto& tap : taps) {
    script.push_back("down " + std::to_string(tap[0]) + " " + std::to_string(tap[1]));
    script.push_back("up " + std::to_string(tap[0]) + " " + std::to_string(tap[1]));
  }
  script.push_back("snapshot sliders.png");
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  OBCD a{};
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript(script, fresh.Outside(""), StoreSliderGraphAndLaunch, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/sliders.png", snapshot));
    char folder[8] = {};
    McsGetCurrentFolder(folder, nullptr, nullptr);
    char name[9] = {};
    std::memcpy(name, folder, 8);
    ASSERT_EQ(McsReadNumberVariable(name, "a", &a), 0);
  }
  ASSERT_EQ(headless.snapshots, 1);
  ASSERT_EQ(headless.errors, 0);
  EXPECT_EQ(qvtest::Text(a), "2E+0");

  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;  // a safety net: the run closes after its inputs
  options.read_lcd = true;
  options.launcher = StoreSliderGraphAndLaunch;
  options.inputs = {{platform::HostKey::kEnter, "", -1}};
  for (const auto& tap : taps) {
    DesktopInput click;
    click.application = kMainApplicationIndex;
    click.tap_x = tap[0];
    click.tap_y = tap[1];
    options.inputs.push_back(click);
  }
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 5);
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, result.lcd_width - 1, result.lcd_height - 1));
}

// The same graph window, then "+" typed and the right arrow pressed on the
// PC keyboard: zoomed in by 2 and scrolled 12 pixels, as in the headless run
// of the same keys.
TEST(DesktopWindow, GraphWindowZoomAndScrollKeysMatchTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 13", "down 258 45", "up 258 45", "type +", "key 609", "snapshot zoom.png"},
                                 fresh.Outside(""), StoreTwoGraphsAndLaunch, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/zoom.png", snapshot));
  }
  ASSERT_EQ(headless.snapshots, 1);
  ASSERT_EQ(headless.errors, 0);
  ViewWindowRecord view;
  ASSERT_EQ(LoadViewWindowVariables(view), 0u);
  EXPECT_EQ(qvtest::Text(view.xmin), "-3.55E+0");

  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;  // a safety net: the run closes after its inputs
  options.read_lcd = true;
  options.launcher = StoreTwoGraphsAndLaunch;
  DesktopInput click;
  click.application = kMainApplicationIndex;
  click.tap_x = 258;
  click.tap_y = 45;
  options.inputs = {{platform::HostKey::kEnter, "", -1},
                    click,
                    {platform::HostKey::kNone, "+", kMainApplicationIndex},
                    {platform::HostKey::kRight, "", kMainApplicationIndex}};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 4);
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, result.lcd_width - 1, result.lcd_height - 1));
}

// The same graph window, then two fingers spread from 100 to 200 pixels
// apart about (160, 300): the graph window shown is no longer the one
// drawn before the gesture (the headless run's), and still shows the
// curves.
TEST(DesktopWindow, TwoFingersZoomTheGraphWindow) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  HeadlessResult headless;
  qvtest::RgbImage before;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 13", "down 258 45", "up 258 45", "snapshot before.png"}, fresh.Outside(""),
                                 StoreTwoGraphsAndLaunch, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/before.png", before));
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
  options.launcher = StoreTwoGraphsAndLaunch;
  DesktopInput click;
  click.application = kMainApplicationIndex;
  click.tap_x = 258;
  click.tap_y = 45;
  DesktopInput pinch = click;
  pinch.tap_x = 160;
  pinch.tap_y = 300;
  pinch.pinch_from = 100;
  pinch.pinch_to = 200;
  DesktopInput dump;  // waits until the zoomed view is drawn
  dump.action = DesktopInput::kDump;
  options.inputs = {{platform::HostKey::kEnter, "", -1}, click, pinch, dump};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 4);
  int first_x = -1, first_y = -1;
  EXPECT_GT(AreaDifferences(result, before, QVMainFrame::LowerHalf(), first_x, first_y), 100);
  int blue = 0;
  for (size_t i = 0; i < result.lcd.size(); ++i) {
    const uint32_t p = result.lcd[i];
    blue += static_cast<uint16_t>(((p >> 19) & 0x1F) << 11 | ((p >> 10) & 0x3F) << 5 | ((p >> 3) & 0x1F)) == 0x633F;
  }
  EXPECT_GT(blue, 100);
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
  ASSERT_TRUE(IconCentre(kStatisticsApplicationIndex, &x, &y));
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

// Worksheaf started from its icon (right of Main) with the PC's arrow and
// Enter keys, a text typed into its text strip and Enter, which splits the
// strip: the notebook the window shows is, pixel for pixel, the one the
// headless run draws for the same keys.
TEST(DesktopWindow, NotebookMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterWorksheafApplication();
  // A fresh calculator (main memory with "main" current, the default
  // settings), as the window's run makes one.
  McsInitArena();
  InstallCalculatorServices();
  CreateDefaultSettings();
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 609", "key 13", "key 104", "key 105", "key 13", "snapshot notebook.png"},
                                 fresh.Outside(""), nullptr, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/notebook.png", snapshot));
  }
  ASSERT_EQ(headless.snapshots, 1);
  ASSERT_EQ(headless.errors, 0);

  // The headless run's exit kept its work copy in the storage memory: the
  // window's run starts on a fresh notebook too.
  McsInitArena();
  {
    QVReadFlashFile work("Worksheaf Save.WSX", "main.SHF", 1);
    if (work.ItemExists()) work.DeleteItem();
  }
  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;  // a safety net: the run closes after its inputs
  options.read_lcd = true;
  using platform::HostKey;
  options.inputs = {{HostKey::kRight, "", -1},
                    {HostKey::kEnter, "", -1},
                    {HostKey::kNone, "h", kWorksheafApplicationIndex},
                    {HostKey::kNone, "i", kWorksheafApplicationIndex},
                    {HostKey::kEnter, "", kWorksheafApplicationIndex}};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 5);
  ASSERT_EQ(result.lcd_width, snapshot.width);
  ASSERT_EQ(result.lcd_height, snapshot.height);
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, result.lcd_width - 1, result.lcd_height - 1));
}

}  // namespace

namespace {

std::string& StateFolderForTest() {
  static std::string folder;
  return folder;
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && display[0] != 0;
}

// Main opened directly in a window of its own settings folder; the inputs
// end with a dump of the work area.
DesktopResult RunMain(std::vector<DesktopInput> inputs, const std::string& folder) {
  RegisterMainApplication();
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;  // a safety net: the run closes after its inputs
  options.launcher = LaunchMainApplication;
  options.settings_folder = folder;
  setenv("HOME", folder.c_str(), 1);  // a home folder (and state file) of its own
  inputs.push_back(DesktopInput{platform::HostKey::kNone, "", -1, DesktopInput::kDump});
  options.inputs = std::move(inputs);
  return RunDesktopCalculator(options);
}

DesktopInput Text(const char* text, bool at_once = false) {
  DesktopInput in;
  in.text = text;
  in.at_once = at_once;
  return in;
}

DesktopInput Key(platform::HostKey key, bool at_once = false) {
  DesktopInput in;
  in.key = key;
  in.at_once = at_once;
  return in;
}

// The work-area lines of a dump ("E text" / "R text", UTF-8 as the dump
// writes them).
std::vector<std::string> DumpLines(const std::string& dump) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < dump.size()) {
    const size_t end = dump.find('\n', at);
    const std::string line = dump.substr(at, end - at);
    at = end == std::string::npos ? dump.size() : end + 1;
    if (line.size() < 4 || (line[0] != 'E' && line[0] != 'R')) continue;
    lines.push_back(line.substr(0, 2) + line.substr(line.find(' ', 2) + 1));
  }
  return lines;
}

// The wall time of a headless run that types the entry and EXE into Main.
double HeadlessEntryMs(const std::string& entry) {
  std::vector<std::string> script;
  for (char c : entry) script.push_back("key " + std::to_string(static_cast<unsigned char>(c)));
  script.push_back("key 13");
  qvtesting::FlashHome fresh;
  const auto start = std::chrono::steady_clock::now();
  RunHeadlessScript(script, fresh.Outside(""), LaunchMainApplication, nullptr);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Symbolic entries typed into the window show their results about as soon
// as the headless host computes them: the Break poll never waits for the
// window system.
TEST(DesktopWindow, EntriesShowTheirResultsAboutAsFastAsHeadless) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  for (const char* entry : {"factor(x^2-1)", "solve(x^2-1=0,x)", "simplify(sin(x)^2+cos(x)^2)"}) {
    SCOPED_TRACE(entry);
    const double headless = HeadlessEntryMs(entry);
    qvtesting::TempFolder home;
    const DesktopResult r = RunMain({Text(entry), Key(platform::HostKey::kEnter)}, home.Path(""));
    ASSERT_EQ(r.status, 0) << r.error;
    const std::vector<std::string> lines = DumpLines(r.dump);
    ASSERT_EQ(lines.size(), 3u) << r.dump;
    EXPECT_EQ(lines[0], std::string("E ") + entry);
    const double latency = r.settled_frame_ms - r.last_input_ms;
    EXPECT_LE(latency, 1.5 * headless + 100) << "headless " << headless << " ms";
  }
}

// An EXE typed while the calculator is busy runs the next entry after the
// first one, never the same one inside it; the keys arrive in order.
TEST(DesktopWindow, KeysTypedDuringACalculationFollowItInOrder) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  const DesktopResult r = RunMain({Text("factor(x^2-1)"), Key(platform::HostKey::kEnter), Text("7+1", true),
                                   Key(platform::HostKey::kEnter, true)},
                                  home.Path(""));
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<std::string> expected = {"E factor(x^2-1)", "R (x-1)\xC2\xB7(x+1)", "E 7+1", "R 8", "E "};
  EXPECT_EQ(DumpLines(r.dump), expected) << r.dump;
}

// Esc stops a calculation that runs for seconds within half a second.
TEST(DesktopWindow, EscBreaksALongCalculationAtOnce) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  const auto start = std::chrono::steady_clock::now();
  const DesktopResult r = RunMain({Text("factor(x^40+x^20*y^7+y^3)"), Key(platform::HostKey::kEnter),
                                   Key(platform::HostKey::kEscape, true), Key(platform::HostKey::kEnter)},
                                  home.Path(""));
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(r.status, 0) << r.error;
  // The Break error box was shown and closed with the Enter after it; no result.
  const std::vector<std::string> lines = DumpLines(r.dump);
  ASSERT_FALSE(lines.empty()) << r.dump;
  EXPECT_EQ(lines.back().substr(0, 1), "E") << r.dump;
  EXPECT_EQ(lines.size(), 1u) << r.dump;
  EXPECT_LT(ms, 2000) << "the whole run, with the window opened and closed";
}

// Characters typed through the desktop's input method reach the entry line
// as the calculator's characters; √(8) typed so gives 2 and a root sign.
TEST(DesktopWindow, UnicodeTextReachesTheEntryLine) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  qvtesting::TempFolder fresh;
  const DesktopResult typed = RunMain({Text("\xCF\x80\xE2\x88\x9A\xE2\x85\x88\xE2\x87\x92")}, home.Path(""));
  ASSERT_EQ(typed.status, 0) << typed.error;
  EXPECT_EQ(DumpLines(typed.dump), std::vector<std::string>{"E \xCF\x80\xE2\x88\x9A\xE2\x85\x88\xE2\x87\x92"});
  const DesktopResult root = RunMain({Text("\xE2\x88\x9A(8)"), Key(platform::HostKey::kEnter)}, fresh.Path(""));
  const std::vector<std::string> expected = {"E \xE2\x88\x9A(8)", "R 2\xC2\xB7\xE2\x88\x9A(2)", "E "};
  EXPECT_EQ(DumpLines(root.dump), expected) << root.dump;
}

// Ctrl+V pastes the desktop's text into the entry line through the same
// conversion; Ctrl+Z undoes the paste.
TEST(DesktopWindow, ControlKeysAreTheCalculatorsEditCommands) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;
  options.settings_folder = home.Path("");
  // The desktop's clipboard holds the text when Main opens.
  options.launcher = [](PegPresentationManager* manager) {
    LaunchMainApplication(manager);
    platform::HostClipboard& clipboard = platform::CurrentHostClipboard();
    if (clipboard.Open()) {
      clipboard.Empty();
      clipboard.WriteText("\xCF\x80+1");
      clipboard.Close();
    }
  };
  options.inputs = {Key(platform::HostKey::kPaste), Key(platform::HostKey::kEnter), Key(platform::HostKey::kPaste),
                    Key(platform::HostKey::kUndo), DesktopInput{platform::HostKey::kNone, "", -1, DesktopInput::kDump}};
  RegisterMainApplication();
  const DesktopResult r = RunDesktopCalculator(options);
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<std::string> expected = {"E \xCF\x80+1", "R \xCF\x80+1", "E "};
  EXPECT_EQ(DumpLines(r.dump), expected) << r.dump;
}

// A state file that cannot be written at the end (its folder removed
// meanwhile) keeps the window open with the warning; Cancel goes back to
// the calculator with its state, and OK at the next failure closes without
// saving.
TEST(DesktopWindow, AFailedSaveAtTheEndKeepsTheWindowAndTheState) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  const std::string folder = home.Path("locked");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string document = home.Path("state/calculator.qvz");
  ASSERT_EQ(mkdir(home.Path("state").c_str(), 0755), 0);
  platform::SettingsFile settings;
  settings.SetString("App", "LastDocumentPath", document);
  ASSERT_TRUE(settings.Save(folder + "/Settings.ini"));
  // The document's folder is there when the session opens and gone before the end.
  auto lock = [](PegPresentationManager* manager) {
    LaunchMainApplication(manager);
    rmdir(StateFolderForTest().c_str());
  };
  StateFolderForTest() = home.Path("state");
  DesktopInput at_second_run = Key(platform::HostKey::kEscape);  // the warning's Cancel
  at_second_run.run = 1;
  DesktopInput dump_second = DesktopInput{platform::HostKey::kNone, "", -1, DesktopInput::kDump};
  dump_second.run = 1;
  DesktopInput close_second = DesktopInput{platform::HostKey::kNone, "", -1, DesktopInput::kClose};
  close_second.run = 1;
  DesktopInput ok_third = Key(platform::HostKey::kEnter);  // the warning's OK: close without saving
  ok_third.run = 2;
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;
  options.launcher = lock;
  options.settings_folder = folder;
  options.inputs = {Text("1+2"), Key(platform::HostKey::kEnter),
                    DesktopInput{platform::HostKey::kNone, "", -1, DesktopInput::kClose},
                    at_second_run, dump_second, close_second, ok_third};
  RegisterMainApplication();
  const DesktopResult r = RunDesktopCalculator(options);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.save_failures, 2);
  EXPECT_EQ(r.runs, 3);
  EXPECT_FALSE(r.state_saved);
  EXPECT_FALSE(platform::FileExists(document));
  const std::vector<std::string> expected = {"E 1+2", "R 3", "E "};
  EXPECT_EQ(DumpLines(r.dump), expected) << r.dump;
}

// Closing the window twice during a long calculation breaks it and closes
// with the state saved.
TEST(DesktopWindow, ClosingTwiceDuringACalculationBreaksAndSaves) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;
  options.launcher = LaunchMainApplication;
  options.settings_folder = home.Path("");
  DesktopInput close = DesktopInput{platform::HostKey::kNone, "", -1, DesktopInput::kClose};
  close.at_once = true;
  options.inputs = {Text("1+2"), Key(platform::HostKey::kEnter), Text("factor(x^40+x^20*y^7+y^3)"),
                    Key(platform::HostKey::kEnter), close, close};
  RegisterMainApplication();
  const auto start = std::chrono::steady_clock::now();
  const DesktopResult r = RunDesktopCalculator(options);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(r.state_saved);
  EXPECT_EQ(r.state_path, DefaultHomeFolder() + "/default.qvz");
  EXPECT_TRUE(platform::FileExists(r.state_path));
  EXPECT_LT(ms, 2500);
}

// The Numeric Solver started by a tap of the mouse on its icon, an equation
// typed and entered, the upper bound reached with Down and typed, and Enter
// on it (the focus leaves the lines, so no caret blinks): the window shows,
// pixel for pixel, what the headless run draws for the same input.
TEST(DesktopWindow, NumericSolverMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterNumSolveApplication();
  int x = 0, y = 0;
  ASSERT_TRUE(IconCentre(kNumSolveApplicationIndex, &x, &y));
  const std::string down = "down " + std::to_string(x) + " " + std::to_string(y);
  const std::string up = "up " + std::to_string(x) + " " + std::to_string(y);
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript(
        {down, up, "type 3x-1=8", "key 13", "key 607", "key 607", "type 9", "key 13", "snapshot solver.png"},
        fresh.Outside(""), nullptr, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/solver.png", snapshot));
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
  const int solver = kNumSolveApplicationIndex;
  options.inputs = {tap,
                    {HostKey::kNone, "3x-1=8", solver},
                    {HostKey::kEnter, "", solver},
                    {HostKey::kDown, "", solver},
                    {HostKey::kDown, "", solver},
                    {HostKey::kNone, "9", solver},
                    {HostKey::kEnter, "", solver}};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 7);
  ASSERT_EQ(result.lcd_width, snapshot.width);
  ASSERT_EQ(result.lcd_height, snapshot.height);
  ExpectModuleAreaEqual(result, snapshot);
}

// Main started with Enter, its window drop-down opened with the pen and
// PROB tapped (Probability has no icon of its own): the set-up dialog over
// the new window is, pixel for pixel on the whole LCD, the headless run's.
TEST(DesktopWindow, ProbabilityFromMainsDropDownMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterStatisticsApplication();
  constexpr int kArrowX = 278, kArrowY = 45;  // the window drop-down's arrow on Main's toolbar
  constexpr int kProbX = 292, kProbY = 206;   // PROB in its list
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 13", "down 278 45", "up 278 45", "down 292 206", "up 292 206",
                                  "snapshot probability.png"},
                                 fresh.Outside(""), nullptr, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/probability.png", snapshot));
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
  DesktopInput arrow, prob;
  arrow.application = prob.application = kMainApplicationIndex;
  arrow.tap_x = kArrowX;
  arrow.tap_y = kArrowY;
  prob.tap_x = kProbX;
  prob.tap_y = kProbY;
  options.inputs = {{platform::HostKey::kEnter, "", -1}, arrow, prob};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 3);
  ASSERT_EQ(result.lcd_width, snapshot.width);
  ASSERT_EQ(result.lcd_height, snapshot.height);
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, result.lcd_width - 1, result.lcd_height - 1));
  shell::ResetApplications();
}

// Main started with Enter, then the pen opens the window drop-down with its
// arrow and picks VER: the Verify window opens with the soft keyboard, and
// the LCD the window shows is, pixel for pixel, the headless run's.
TEST(DesktopWindow, VerifyFromMainsDropDownMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  constexpr int kArrowX = 288, kArrowY = 45;  // the window drop-down's arrow on Main's toolbar
  constexpr int kVerX = 292, kVerY = 245;     // VER in the drop-down's grid
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 13", "down 288 45", "up 288 45", "down 292 245", "up 292 245",
                                  "snapshot verify.png"},
                                 fresh.Outside(""), nullptr, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/verify.png", snapshot));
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
  DesktopInput arrow;
  arrow.application = kMainApplicationIndex;
  arrow.tap_x = kArrowX;
  arrow.tap_y = kArrowY;
  DesktopInput ver = arrow;
  ver.tap_x = kVerX;
  ver.tap_y = kVerY;
  options.inputs = {{platform::HostKey::kEnter, "", -1}, arrow, ver};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 3);
  ASSERT_EQ(result.lcd_width, snapshot.width);
  ASSERT_EQ(result.lcd_height, snapshot.height);
  // Everything but the first line, where the caret blinks on its own timer
  // in the window: menu bar, toolbar, the step line, the soft keyboard and
  // the status bar.
  const PegRect module = QVMainFrame::ModuleArea();
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, static_cast<int16_t>(result.lcd_width - 1),
                                                static_cast<int16_t>(module.top - 1)));
  ExpectSameLcd(result, snapshot, PegRect::Make(0, static_cast<int16_t>(module.top + 30),
                                                static_cast<int16_t>(result.lcd_width - 1),
                                                static_cast<int16_t>(result.lcd_height - 1)));
}


// The centre of Solvaro's toolbar button with the id, as its window lays
// the toolbar out.
PegPoint SolvaroButtonCentre(uint16_t id) {
  McsInitArena();
  qvtest::KitRun kit;
  solvaro::LaunchSolvaro(&kit.manager());
  kit.Flush();
  PegThing* frame = GetMainFrame();
  PegThing* button = frame != nullptr ? frame->FindChildById(id, true) : nullptr;
  const PegPoint centre = button != nullptr ? Centre(button) : PegPoint{-1, -1};
  if (frame != nullptr) kit.manager().Destroy(frame, false);
  solvaro::WorkArea::Destroy();
  return centre;
}

// Solvaro started from its icon, two lines typed and the Vs Previous button
// tapped: the window shows the mark beside the second line, as the headless
// run of the same taps and keys draws it.
TEST(DesktopWindow, SolvaroMarksTheWorkingAsTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  const PegPoint vp = SolvaroButtonCentre(solvaro::kCmdVsPrevious);
  ASSERT_GE(vp.x, 0);
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  solvaro::RegisterSolvaroApplication();
  int icon_x = 0, icon_y = 0;
  ASSERT_TRUE(IconCentre(solvaro::kSolvaroApplicationIndex, &icon_x, &icon_y));
  const std::string icon = std::to_string(icon_x) + " " + std::to_string(icon_y);
  const std::string button = std::to_string(vp.x) + " " + std::to_string(vp.y);
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  std::FILE* report = std::tmpfile();
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"down " + icon, "up " + icon, "tick 1", "type 2x+3=17", "key 13", "type 2x=14",
                                  "down " + button, "up " + button, "snapshot solvaro.png", "dump"},
                                 fresh.Outside(""), nullptr, report);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/solvaro.png", snapshot));
  }
  const std::string dumped = ReportText(report);
  EXPECT_NE(dumped.find("line 1 1 2\xC2\xB7x=14\n"), std::string::npos) << dumped;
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
  const int app = solvaro::kSolvaroApplicationIndex;
  DesktopInput tapIcon;
  tapIcon.tap_x = icon_x;
  tapIcon.tap_y = icon_y;
  DesktopInput tapButton;
  tapButton.application = app;
  tapButton.tap_x = vp.x;
  tapButton.tap_y = vp.y;
  options.inputs = {tapIcon, {HostKey::kNone, "2x+3=17", app}, {HostKey::kEnter, "", app},
                    {HostKey::kNone, "2x=14", app}, tapButton};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 5);
  ExpectModuleAreaEqual(result, snapshot);
}

// The Variable Manager opened from Main's application menu with two taps of
// the mouse (the menu's box, then "Variable Manager"): the LCD shows it as
// the headless run draws it.
TEST(DesktopWindow, VariableManagerFromMainsMenuMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterStorageScreens();
  constexpr int kMenuBoxX = 179, kMenuBoxY = 12;  // the application menu's box right of Main's menus
  constexpr int kItemX = 230, kItemY = 259;       // its "Variable Manager" item
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    headless = RunHeadlessScript({"key 13", "down 179 12", "up 179 12", "down 230 259", "up 230 259",
                                  "snapshot varmanager.png"},
                                 fresh.Outside(""), nullptr, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/varmanager.png", snapshot));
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
  DesktopInput box;
  box.application = kMainApplicationIndex;
  box.tap_x = kMenuBoxX;
  box.tap_y = kMenuBoxY;
  DesktopInput item = box;
  item.tap_x = kItemX;
  item.tap_y = kItemY;
  options.inputs = {{platform::HostKey::kEnter, "", -1}, box, item};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 3);
  ASSERT_EQ(result.lcd_width, snapshot.width);
  ASSERT_EQ(result.lcd_height, snapshot.height);
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, result.lcd_width - 1, result.lcd_height - 1));
}

}  // namespace

namespace {

// 3D Graph started by tapping its icon, z1 = x·x − y·y typed and entered,
// the draw button tapped, a tap on the picture (the window holds the focus)
// and the pen dragged 20 pixels to the right over it: the surface is drawn
// turned to θ 0, and the LCD is the headless run's of the same steps.
TEST(DesktopWindow, Graph3DDrawsAndTurnsTheSurfaceAsTheHeadlessRunDoes) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::Register3DGraphApplication();
  int icon_x = 0, icon_y = 0;
  ASSERT_TRUE(IconCentre(graphtable::k3DGraphApplicationIndex, &icon_x, &icon_y));
  const std::string at = std::to_string(icon_x) + " " + std::to_string(icon_y);
  // The draw button (the toolbar's first) and a point of the picture.
  const int draw_x = 20, draw_y = 45, pen_x = 150, pen_y = 300;
  const std::string draw = std::to_string(draw_x) + " " + std::to_string(draw_y);
  const std::string pen = std::to_string(pen_x) + " " + std::to_string(pen_y);
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  int16_t theta = -1;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    std::vector<std::string> script = {"down " + at, "up " + at,  "key 120",     "key 42",      "key 120",
                                       "key 45",     "key 121",   "key 42",      "key 121",     "key 13",
                                       "down " + draw, "up " + draw, "down " + pen, "up " + pen, "down " + pen};
    for (int dx = 1; dx <= 20; ++dx) script.push_back("move " + std::to_string(pen_x + dx) + " " + std::to_string(pen_y));
    script.insert(script.end(), {"up " + std::to_string(pen_x + 20) + " " + std::to_string(pen_y), "snapshot 3d.png"});
    headless = RunHeadlessScript(script, fresh.Outside(""), nullptr, nullptr);
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/3d.png", snapshot));
    graphtable::ViewWindow3DValues values;
    graphtable::Load3DViewWindow(values);
    BcdToInt16(&values.angleTheta, &theta);
  }
  ASSERT_EQ(headless.snapshots, 1);
  ASSERT_EQ(headless.errors, 0);
  EXPECT_EQ(theta, 0);
  // The surface is drawn in its blue, lightened along the drawing order.
  int surface = 0;
  for (int y = 80; y < 460; ++y)
    for (int x = 10; x < 310; ++x) surface += snapshot.Pixel565(x, y) != 0xFFFF;
  EXPECT_GT(surface, 2000);

  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;  // a safety net: the run closes after its inputs
  options.read_lcd = true;
  using platform::HostKey;
  const int app = graphtable::k3DGraphApplicationIndex;
  DesktopInput icon;
  icon.tap_x = icon_x;
  icon.tap_y = icon_y;
  DesktopInput button;
  button.application = app;
  button.tap_x = draw_x;
  button.tap_y = draw_y;
  DesktopInput tap = button;
  tap.tap_x = pen_x;
  tap.tap_y = pen_y;
  DesktopInput drag = tap;
  drag.drag_x = pen_x + 20;
  drag.drag_y = pen_y;
  options.inputs = {icon, {HostKey::kNone, "x*x-y*y", app}, {HostKey::kEnter, "", app}, button, tap, drag};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 6);
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, result.lcd_width - 1, result.lcd_height - 1));
}

// F3 on the icon menu opens the exchange window over the LCD, pixel for
// pixel as the headless run's `exchange` draws it, and with the same dump.
TEST(DesktopWindow, F3OpensTheExchangeWindowAsTheHeadlessRunDoes) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();
  RegisterMainApplication();
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  std::string headlessDump;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    char* text = nullptr;
    size_t size = 0;
    std::FILE* report = open_memstream(&text, &size);
    ASSERT_NE(report, nullptr);
    headless = RunHeadlessScript({"exchange", "snapshot exchange.png", "dump"}, fresh.Outside(""), nullptr, report);
    std::fclose(report);
    headlessDump.assign(text, size);
    std::free(text);
    headlessDump = headlessDump.substr(headlessDump.find('\n') + 1);  // after the snapshot line
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/exchange.png", snapshot));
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
  options.inputs = {{platform::HostKey::kF3, "", -1},
                    DesktopInput{platform::HostKey::kNone, "", -1, DesktopInput::kDump}};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 2);
  EXPECT_EQ(headlessDump, "exchange folder=\nrow Computer|||\nrow Veltranes|||\n");
  EXPECT_EQ(result.dump, headlessDump);
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, snapshot.width - 1, snapshot.height - 1));
}

// The centre of the Graph & Table editor's draw button (3097) on the LCD.
PegPoint g_drawButton{-1, -1};
void FindDrawButton(PegPresentationManager* manager) {
  graphtable::LaunchGraphTableApplication(manager);
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* editor = frame != nullptr ? frame->ActiveWindow() : nullptr;
  PegThing* button = editor != nullptr && editor->Toolbar() != nullptr ? editor->Toolbar()->FindChildById(3097) : nullptr;
  if (button != nullptr)
    g_drawButton = PegPoint{static_cast<int16_t>((button->outer.left + button->outer.right) / 2),
                            static_cast<int16_t>((button->outer.top + button->outer.bottom) / 2)};
}

// Graph & Table started from its icon, y1 = x·x − 1 typed and entered, then
// a tap on the editor's draw button: the graph window below the editor shows
// the curve, and the LCD is the headless run's of the same steps.
TEST(DesktopWindow, GraphTableDrawButtonDrawsAsTheHeadlessRunDoes) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  int icon_x = 0, icon_y = 0;
  ASSERT_TRUE(IconCentre(graphtable::kGraphTableApplicationIndex, &icon_x, &icon_y));
  {
    qvtesting::FlashHome fresh;
    RunHeadlessScript({}, fresh.Outside(""), FindDrawButton, nullptr);
  }
  ASSERT_GE(g_drawButton.x, 0);
  const std::string at = std::to_string(icon_x) + " " + std::to_string(icon_y);
  const std::string button = std::to_string(g_drawButton.x) + " " + std::to_string(g_drawButton.y);
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    const std::vector<std::string> script = {"down " + at, "up " + at, "key 120", "key 42", "key 120", "key 45",
                                             "key 49", "key 13", "down " + button, "up " + button,
                                             "snapshot graph.png", "dump"};
    std::FILE* report = std::tmpfile();
    headless = RunHeadlessScript(script, fresh.Outside(""), nullptr, report);
    const std::string shown = ReportText(report);
    EXPECT_NE(shown.find("graph kind=204 state=1 layout=half draw=3097 graphs=1"), std::string::npos) << shown;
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
  using platform::HostKey;
  DesktopInput tap;
  tap.tap_x = icon_x;
  tap.tap_y = icon_y;
  DesktopInput draw;
  draw.tap_x = g_drawButton.x;
  draw.tap_y = g_drawButton.y;
  draw.application = graphtable::kGraphTableApplicationIndex;
  const int graph = graphtable::kGraphTableApplicationIndex;
  options.inputs = {tap, {HostKey::kNone, "x*x-1", graph}, {HostKey::kEnter, "", graph}, draw};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 4);
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, snapshot.width - 1, snapshot.height - 1));
}


// Root chosen with the pen from the graph window's menus: the centres of
// the draw button and of Analysis, G-Solve and Root as the windows lay them
// out once y1 = x^2 - 1 is drawn below the editor (the menus opened to be
// measured, then closed).
struct GraphSolveMenuPoints {
  PegPoint draw{-1, -1}, analysis{-1, -1}, gsolve{-1, -1}, root{-1, -1};
};
GraphSolveMenuPoints g_solveMenu;

void StoreParabolaAndLaunchGraphTable(PegPresentationManager* manager) {
  StoreGraphFunctionText(1, 3123, CalcTextFromUtf8("x^2-1").c_str(), "", 0x633F, 1);
  graphtable::LaunchGraphTableApplication(manager);
}

void FindGraphSolveMenuPoints(PegPresentationManager* manager) {
  StoreParabolaAndLaunchGraphTable(manager);
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* editor = frame != nullptr ? frame->ActiveWindow() : nullptr;
  PegThing* draw = editor != nullptr && editor->Toolbar() != nullptr ? editor->Toolbar()->FindChildById(3097) : nullptr;
  if (draw == nullptr) return;
  g_solveMenu.draw = Centre(draw);
  editor->HandleMessage(PegMessage(PegSignalType(3097, kSignalClicked), editor));
  QVModuleWindow* graph = frame->GetOtherWindow(editor);
  if (graph == nullptr || graph->type_code != 204) graph = frame->ActiveWindow();
  PegMenuBar* bar = graph != nullptr ? graph->MenuBar() : nullptr;
  PegMenuButton* analysis = bar != nullptr ? bar->FindItemByText("Analysis") : nullptr;
  if (analysis == nullptr) return;
  g_solveMenu.analysis = Centre(analysis);
  analysis->OpenSubmenu(true);
  PegMenuButton* gsolve = analysis->FindItemByText("G-Solve");
  if (gsolve != nullptr) {
    g_solveMenu.gsolve = Centre(gsolve);
    gsolve->OpenSubmenu(false);
    if (PegMenuButton* root = gsolve->FindItemByText("Root")) g_solveMenu.root = Centre(root);
  }
  analysis->CloseSubmenu();
}

std::string At(PegPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Graph & Table started from its icon with y1 = x^2 - 1 stored, drawn with
// its button, Root picked with the pen from Analysis ▸ G-Solve and the right
// key pressed: the cursor on the second root, and the LCD the window shows
// is the headless run's of the same steps.
TEST(DesktopWindow, RootFromTheAnalysisMenuWithThePenMatchesTheHeadlessRun) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == 0)
    GTEST_SKIP() << "no display server could be started (Xvfb missing or failed): the desktop window is not checked";
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  {
    qvtesting::FlashHome fresh;
    RunHeadlessScript({}, fresh.Outside(""), FindGraphSolveMenuPoints, nullptr);
  }
  ASSERT_GE(g_solveMenu.root.x, 0) << "the graph window's Analysis ▸ G-Solve ▸ Root was not found";
  std::vector<std::string> taps;
  for (PegPoint p : {g_solveMenu.draw, g_solveMenu.analysis, g_solveMenu.gsolve, g_solveMenu.root})
    taps.insert(taps.end(), {"down " + At(p), "up " + At(p)});
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  {
    qvtesting::FlashHome fresh;
    std::vector<std::string> script = taps;
    script.insert(script.end(), {"key 609", "snapshot root.png", "dump"});
    std::FILE* report = std::tmpfile();
    headless = RunHeadlessScript(script, fresh.Outside(""), StoreParabolaAndLaunchGraphTable, report);
    const std::string shown = ReportText(report);
    EXPECT_NE(shown.find("point 1E+0 0E+0"), std::string::npos) << shown;
    EXPECT_NE(shown.find("field 4 Root"), std::string::npos) << shown;
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/root.png", snapshot));
  }
  ASSERT_EQ(headless.snapshots, 1);
  ASSERT_EQ(headless.errors, 0);

  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;  // a safety net: the run closes after its inputs
  options.read_lcd = true;
  options.launcher = StoreParabolaAndLaunchGraphTable;
  // The launcher opens Graph & Table itself: the inputs wait only for idle.
  for (PegPoint p : {g_solveMenu.draw, g_solveMenu.analysis, g_solveMenu.gsolve, g_solveMenu.root}) {
    DesktopInput tap;
    tap.tap_x = p.x;
    tap.tap_y = p.y;
    options.inputs.push_back(tap);
  }
  options.inputs.push_back({platform::HostKey::kRight, "", -1});
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 5);
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, snapshot.width - 1, snapshot.height - 1));
}

}  // namespace
