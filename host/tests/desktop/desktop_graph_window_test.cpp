// The graph applications in the calculator window on a real display server:
// Graph & Table, Sequence, Conics, 3D Graph and the graph window, each
// compared pixel for pixel with the headless run of the same steps.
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
#include "host/tests/desktop/desktop_test_support.h"

namespace {

using namespace desktoptest;


// Graph & Table started by tapping its icon, a function typed into y1 with
// desktop key events and entered, then Down to line 20 and Enter on it (the
// focus leaves the lines, so no caret blinks): the window shows what the
// headless run of the same taps and keys draws.
TEST(DesktopWindow, GraphTableEditorMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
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
  DesktopOptions options = WindowRunOptions();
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
  g_tableButton = ActiveToolbarButtonCentre(3102);
}

// Graph & Table started from its icon, y1 = x·x − 1 typed and entered, then
// a tap on the table button: the window shows the table the headless run of
// the same taps and keys draws.
TEST(DesktopWindow, GraphTableTableMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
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
  DesktopOptions options = WindowRunOptions();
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
  if (drop != nullptr) g_sequenceDisplay = CentreOf(drop->IconPart());
}

// Sequence started from its icon, a(n+1) = 2 and a0 = 1 typed and entered,
// then a tap on the display drop-down: the window shows the editor with the
// recursion table beside it as the headless run of the same taps and keys
// draws them.
TEST(DesktopWindow, SequenceTableMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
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
  DesktopOptions options = WindowRunOptions();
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
  g_conicsGraphButton = ActiveToolbarButtonCentre(3098);
}

// Conics started from its icon, x^2+y^2=4 typed and entered, then a tap on
// the graph button: the window shows the circle the headless run of the
// same taps and keys draws in the conics graph window.
TEST(DesktopWindow, ConicsGraphMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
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
  DesktopOptions options = WindowRunOptions();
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

// Main started with Enter, then a pen click on the face of its window
// drop-down picks GRPH: the graph window opens in the lower half, and the
// LCD the window shows is, pixel for pixel, the headless run's.
TEST(DesktopWindow, GraphWindowFromMainsDropDownMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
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
  DesktopOptions options = WindowRunOptions();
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
  // Main's entry caret above the graph window blinks on its own clock, so a
  // run can catch it in the other phase: the rows above Main's work area and
  // the graph window below it are compared pixel for pixel.
  const PegRect module = QVMainFrame::ModuleArea();
  ExpectSameLcd(result, snapshot, PegRect::Make(0, 0, result.lcd_width - 1, module.top - 1));
  ExpectSameLcd(result, snapshot, QVMainFrame::LowerHalf());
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
  SKIP_WITHOUT_DISPLAY();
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
  DesktopOptions options = WindowRunOptions();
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
  SKIP_WITHOUT_DISPLAY();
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
  DesktopOptions options = WindowRunOptions();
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
  SKIP_WITHOUT_DISPLAY();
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
  DesktopOptions options = WindowRunOptions();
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

// The gesture script lines of two fingers on one row about (x, y), spread
// from `from` to `to` pixels apart two pixels at a time, the first finger
// moving before the second, then lifted: the messages the desktop window
// makes of the same touch events.
std::vector<std::string> PinchScript(int x, int y, int from, int to) {
  auto line = [&](const char* phase, int left, int right) {
    return std::string("gesture ") + phase + " " + std::to_string(left) + " " + std::to_string(y) + " " +
           std::to_string(right) + " " + std::to_string(y) + " " + std::to_string(right - left);
  };
  std::vector<std::string> out = {line("start", x - from / 2, x + (from - from / 2))};
  int right = x + (from - from / 2);
  for (int d = from; d != to;) {
    d = std::abs(to - d) < 2 ? to : d + (to >= from ? 2 : -2);
    out.push_back(line("update", x - d / 2, right));
    right = x + (d - d / 2);
    out.push_back(line("update", x - d / 2, right));
  }
  out.push_back(line("end", x - to / 2, right));
  return out;
}

// The same graph window, then two fingers spread from 100 to 200 pixels
// apart about (160, 300) on the touch screen: the desktop window turns the
// touch events into gesture messages, and the graph window zooms in about
// the fingers' centre as the headless run of the same gesture lines does:
// the same View Window and, pixel for pixel, the same LCD.
TEST(DesktopWindow, TwoFingersZoomTheGraphWindowAsTheGestureScriptDoes) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  constexpr int kCentreX = 160, kCentreY = 300, kFrom = 100, kTo = 200;
  HeadlessResult headless;
  qvtest::RgbImage snapshot;
  std::string zoomed;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    std::vector<std::string> script = {"key 13", "down 258 45", "up 258 45"};
    const std::vector<std::string> pinch = PinchScript(kCentreX, kCentreY, kFrom, kTo);
    script.insert(script.end(), pinch.begin(), pinch.end());
    script.insert(script.end(), {"snapshot pinch.png", "dump"});
    std::FILE* report = std::tmpfile();
    headless = RunHeadlessScript(script, fresh.Outside(""), StoreTwoGraphsAndLaunch, report);
    const std::string shown = ReportText(report);
    EXPECT_NE(shown.find("graph kind=204 state=1"), std::string::npos) << shown;
    ASSERT_TRUE(qvtest::ReadPngRgb(fresh.Outside("") + "/pinch.png", snapshot));
    ViewWindowRecord view;
    ASSERT_EQ(LoadViewWindowVariables(view), 0u);
    zoomed = qvtest::Text(view.xmin) + " " + qvtest::Text(view.xmax) + " " + qvtest::Text(view.ymin) + " " +
             qvtest::Text(view.ymax);
    // The window run starts from the Initial view again, not from the
    // headless run's zoom.
    LoadViewWindowPreset(view, kPresetInitial);
    StoreViewWindowVariables(view);
  }
  ASSERT_EQ(headless.snapshots, 1);
  ASSERT_EQ(headless.errors, 0);
  // Zoomed in from the Initial view (-7.7 to 7.7): the factor follows the
  // fingers' distance in the steps the gesture buffers take.
  EXPECT_EQ(zoomed.rfind("-7.7E+0", 0), std::string::npos) << zoomed;
  EXPECT_EQ(zoomed.rfind("-4.", 0), 0u) << zoomed;

  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopOptions options = WindowRunOptions();
  options.launcher = StoreTwoGraphsAndLaunch;
  DesktopInput click;
  click.application = kMainApplicationIndex;
  click.tap_x = 258;
  click.tap_y = 45;
  DesktopInput pinch = click;
  pinch.tap_x = kCentreX;
  pinch.tap_y = kCentreY;
  pinch.pinch_from = kFrom;
  pinch.pinch_to = kTo;
  DesktopInput dump;  // waits until the zoomed view is drawn
  dump.action = DesktopInput::kDump;
  options.inputs = {{platform::HostKey::kEnter, "", -1}, click, pinch, dump};
  const DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  shell::ResetApplications();
  ASSERT_EQ(result.status, 0) << result.error;
  ASSERT_EQ(result.inputs_delivered, 4);
  ViewWindowRecord view;
  ASSERT_EQ(LoadViewWindowVariables(view), 0u);
  EXPECT_EQ(qvtest::Text(view.xmin) + " " + qvtest::Text(view.xmax) + " " + qvtest::Text(view.ymin) + " " +
                qvtest::Text(view.ymax),
            zoomed);
  // The module area: the status bar's busy mark may still show the redraw
  // the Initial view written back caused.
  ExpectModuleAreaEqual(result, snapshot);
}

// 3D Graph started by tapping its icon, z1 = x·x − y·y typed and entered,
// the draw button tapped, a tap on the picture (the window holds the focus)
// and the pen dragged 20 pixels to the right over it: the surface is drawn
// turned to θ 0, and the LCD is the headless run's of the same steps.
TEST(DesktopWindow, Graph3DDrawsAndTurnsTheSurfaceAsTheHeadlessRunDoes) {
  SKIP_WITHOUT_DISPLAY();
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
  DesktopOptions options = WindowRunOptions();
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

// The centre of the Graph & Table editor's draw button (3097) on the LCD.
PegPoint g_drawButton{-1, -1};
void FindDrawButton(PegPresentationManager* manager) {
  graphtable::LaunchGraphTableApplication(manager);
  g_drawButton = ActiveToolbarButtonCentre(3097);
}

// Graph & Table started from its icon, y1 = x·x − 1 typed and entered, then
// a tap on the editor's draw button: the graph window below the editor shows
// the curve, and the LCD is the headless run's of the same steps.
TEST(DesktopWindow, GraphTableDrawButtonDrawsAsTheHeadlessRunDoes) {
  SKIP_WITHOUT_DISPLAY();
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
  DesktopOptions options = WindowRunOptions();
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
  g_solveMenu.draw = CentreOf(draw);
  editor->HandleMessage(PegMessage(PegSignalType(3097, kSignalClicked), editor));
  QVModuleWindow* graph = frame->GetOtherWindow(editor);
  if (graph == nullptr || graph->type_code != 204) graph = frame->ActiveWindow();
  PegMenuBar* bar = graph != nullptr ? graph->MenuBar() : nullptr;
  PegMenuButton* analysis = bar != nullptr ? bar->FindItemByText("Analysis") : nullptr;
  if (analysis == nullptr) return;
  g_solveMenu.analysis = CentreOf(analysis);
  analysis->OpenSubmenu(true);
  PegMenuButton* gsolve = analysis->FindItemByText("G-Solve");
  if (gsolve != nullptr) {
    g_solveMenu.gsolve = CentreOf(gsolve);
    gsolve->OpenSubmenu(false);
    if (PegMenuButton* root = gsolve->FindItemByText("Root")) g_solveMenu.root = CentreOf(root);
  }
  analysis->CloseSubmenu();
}

std::string At(PegPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Graph & Table started from its icon with y1 = x^2 - 1 stored, drawn with
// its button, Root picked with the pen from Analysis ▸ G-Solve and the right
// key pressed: the cursor on the second root, and the LCD the window shows
// is the headless run's of the same steps.
TEST(DesktopWindow, RootFromTheAnalysisMenuWithThePenMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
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
  DesktopOptions options = WindowRunOptions();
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
