// The calculator window on a real display server: it opens, shows the LCD,
// closes, and keeps its settings. Run by scripts/run_with_xvfb.sh, which
// starts a private Xvfb display; without one the test is skipped.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
#include "framework/controls/qv_drop_down_button.h"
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
#include "host/state_session.h"
#include "host/tests/state_file_holder.h"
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
#include "guikit/widgets/text/peg_string.h"
#include "host/demo/demo_application.h"
#include "host/desktop_host.h"
#include "host/demo/widget_demo.h"
#include "mathml/unicode_converter.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/view_window_record.h"
#include "platform/files/files.h"
#include "platform/desktop/host_clipboard.h"
#include "platform/files/settings_file.h"
#include "platform/files/write_fault.h"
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

// A reading of the LCD once the calculator is idle and has shown what it
// drew: the run closes after it instead of staying open until its time
// bound (600 ms) is up.
DesktopInput ReadOnceIdle() {
  DesktopInput read;
  read.action = DesktopInput::kReadLcd;
  return read;
}

// A dump of the screen, and a close request (the window's close button).
DesktopInput Dump() { return DesktopInput{platform::HostKey::kNone, "", -1, DesktopInput::kDump}; }
DesktopInput CloseRequest() { return DesktopInput{platform::HostKey::kNone, "", -1, DesktopInput::kClose}; }

// An input given to a later start of the program (run 0 is the first).
DesktopInput InRun(DesktopInput input, int run) {
  input.run = run;
  return input;
}

TEST(DesktopWindow, OpensDrawsTheLcdAndClosesInBothLcdModes) {
  SKIP_WITHOUT_DISPLAY();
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
    options.inputs = {ReadOnceIdle()};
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
  SKIP_WITHOUT_DISPLAY();
  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  const std::string folder = home.Path("veltrane-calculator");
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 600;
  options.inputs = {ReadOnceIdle()};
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
  SKIP_WITHOUT_DISPLAY();
  qvtesting::TempFolder files;
  const std::string file = files.Path("A.qxz");
  ASSERT_TRUE(exchange::WriteExportedDataFile(file, kExchangeTagMainMemory, "main", "A",
                                              MainMemoryItemHeader("main", "A", 4, 3, false),
                                              std::string("\0\0\0\x07", 4)));
  shell::ResetApplications();
  RegisterMainApplication();
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"open " + file, "snapshot box.png", "key 13"}, "box.png", &headless));
  DesktopOptions options = WindowRunOptions();
  options.open_file = file;
  // The LCD while the box is up, then Enter closes it.
  DesktopInput read;
  read.action = DesktopInput::kReadLcd;
  options.inputs = {read, {platform::HostKey::kEnter, "", -1}};
  const DesktopResult result = RunInWindow(options);
  ASSERT_EQ(result.status, 0) << result.error;
  ExpectSameWholeLcd(result, headless.snapshot);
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
  options.inputs = {ReadOnceIdle()};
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
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"key 13", "key 49", "key 43", "key 50", "key 13", "snapshot main.png"}, "main.png",
                                  &headless));

  using platform::HostKey;
  // The keys after the first reach Main only, once it has started.
  ExpectWindowShowsHeadless({{HostKey::kEnter, "", -1},
                             {HostKey::kNone, "1", kMainApplicationIndex},
                             {HostKey::kNone, "+", kMainApplicationIndex},
                             {HostKey::kNone, "2", kMainApplicationIndex},
                             {HostKey::kEnter, "", kMainApplicationIndex}},
                            headless, ModuleAreaOnly());
}

// Elemora started from its icon (Right, Enter) and "Periodic Table" tapped:
// the window shows the table with the detail beside it, pixel for pixel as
// the headless run draws it.
TEST(DesktopWindow, ElemoraOpensThePeriodicTableFromItsIcon) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  elemora::RegisterElemoraApplication();
  // The "Periodic Table" button of the top window.
  const PegRect area = QVMainFrame::ModuleArea();
  const PegPoint tap{static_cast<int16_t>((area.left + area.right) / 2), static_cast<int16_t>(area.top + 49)};
  std::vector<std::string> script = {"key 609", "key 13"};
  for (const std::string& line : TapLines(tap)) script.push_back(line);
  script.push_back("snapshot table.png");
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "table.png", &headless));

  using platform::HostKey;
  ExpectWindowShowsHeadless(
      {{HostKey::kRight, "", -1}, {HostKey::kEnter, "", -1}, TapInput(tap, elemora::kElemoraApplicationIndex)},
      headless, ModuleAreaOnly());
}

// The centre of a child of the Financial window as it lays it out: the menu
// page's first button, and after choosing it, the SI label.
struct FinancialPoints {
  PegPoint choice;
  PegPoint solveSi;
};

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
  points.choice = CentreOf(window->CurrentPage()->FindChildById(2900, false));
  window->HandleMessage(PegMessage(PegSignalType(2900, kSignalClicked), window));
  kit.Flush();
  points.solveSi = CentreOf(window->CurrentPage()->FindChildById(3203, false));
  return points;
}

// Financial started from its icon (right of Main), Simple Interest chosen
// with the pen, Days, I% and PV typed and SI tapped: the window shows what
// the headless run draws; closing the window with Financial open keeps its
// history in the saved state.
TEST(DesktopWindow, FinancialMatchesTheHeadlessRunAndKeepsItsHistory) {
  SKIP_WITHOUT_DISPLAY();
  const FinancialPoints at = FinancialLayout();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterFinancialApplication();
  std::vector<std::string> script = {"key 609", "key 13"};
  for (const std::string& line : TapLines(at.choice)) script.push_back(line);
  script.insert(script.end(), {"type 365", "key 13", "type 5", "key 13", "type -1000", "key 13"});
  for (const std::string& line : TapLines(at.solveSi)) script.push_back(line);
  script.insert(script.end(), {"snapshot fin.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "fin.png", &headless));
  // The snapshot shows the computed interest.
  EXPECT_NE(headless.report.find("field 3 SI|50\n"), std::string::npos) << headless.report;

  using platform::HostKey;
  const int fin = kFinancialApplicationIndex;
  DesktopResult result;
  ASSERT_NO_FATAL_FAILURE(ExpectWindowShowsHeadless({{HostKey::kRight, "", -1},
                                                     {HostKey::kEnter, "", -1},
                                                     TapInput(at.choice, fin),
                                                     {HostKey::kNone, "365", fin},
                                                     {HostKey::kEnter, "", fin},
                                                     {HostKey::kNone, "5", fin},
                                                     {HostKey::kEnter, "", fin},
                                                     {HostKey::kNone, "-1000", fin},
                                                     {HostKey::kEnter, "", fin},
                                                     TapInput(at.solveSi, fin)},
                                                    headless,
                                                    {.areas = {QVMainFrame::ModuleArea()}, .result = &result}));

  // The close reached Financial before the state was written.
  ASSERT_TRUE(result.state_saved);
  McsInitArena();
  ASSERT_EQ(LoadStateFile(FlashGetFileSystem(), result.state_path), 1);
  uint8_t type = 0;
  EXPECT_EQ(McsFindItem("system", "finance", &type, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(type, 78);
  shell::ResetApplications();
}

// Statistics started by a tap of the mouse on its icon, three values typed
// into list1 with Enter after each: the list editor the window shows is,
// pixel for pixel, the one the headless run draws for the same input.
TEST(DesktopWindow, ListEditorMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterStatisticsApplication();
  // The Statistics icon's cell, as the icon menu lays its grid out.
  const PegPoint icon = IconPoint(kStatisticsApplicationIndex);
  ASSERT_GE(icon.x, 0);
  std::vector<std::string> script = TapLines(icon);
  script.insert(script.end(), {"key 49", "key 13", "key 50", "key 13", "key 51", "key 13", "snapshot stat.png"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "stat.png", &headless));

  using platform::HostKey;
  const int stat = kStatisticsApplicationIndex;
  ExpectWindowShowsHeadless({TapInput(icon),
                             {HostKey::kNone, "1", stat},
                             {HostKey::kEnter, "", stat},
                             {HostKey::kNone, "2", stat},
                             {HostKey::kEnter, "", stat},
                             {HostKey::kNone, "3", stat},
                             {HostKey::kEnter, "", stat}},
                            headless, ModuleAreaOnly());
}

// Program started from its icon (the second of the menu) with the PC's
// arrow and Enter keys and a parameter typed: the loader the window shows is,
// pixel for pixel, the one the headless run draws for the same keys.
TEST(DesktopWindow, ProgramLoaderMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterProgramApplication();
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"key 609", "key 13", "key 52", "snapshot loader.png"}, "loader.png", &headless));

  using platform::HostKey;
  ExpectWindowShowsHeadless(
      {{HostKey::kRight, "", -1}, {HostKey::kEnter, "", -1}, {HostKey::kNone, "4", kProgramApplicationIndex}},
      headless);
}

// Worksheaf started from its icon (right of Main) with the PC's arrow and
// Enter keys, a text typed into its text strip and Enter, which splits the
// strip: the notebook the window shows is, pixel for pixel, the one the
// headless run draws for the same keys.
TEST(DesktopWindow, NotebookMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterWorksheafApplication();
  // A fresh calculator (main memory with "main" current, the default
  // settings), as the window's run makes one.
  McsInitArena();
  InstallCalculatorServices();
  CreateDefaultSettings();
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"key 609", "key 13", "key 104", "key 105", "key 13", "snapshot notebook.png"},
                                  "notebook.png", &headless));

  // The headless run's exit kept its work copy in the storage memory: the
  // window's run starts on a fresh notebook too.
  McsInitArena();
  {
    QVReadFlashFile work("Worksheaf Save.WSX", "main.SHF", 1);
    if (work.ItemExists()) work.DeleteItem();
  }
  using platform::HostKey;
  ExpectWindowShowsHeadless({{HostKey::kRight, "", -1},
                             {HostKey::kEnter, "", -1},
                             {HostKey::kNone, "h", kWorksheafApplicationIndex},
                             {HostKey::kNone, "i", kWorksheafApplicationIndex},
                             {HostKey::kEnter, "", kWorksheafApplicationIndex}},
                            headless);
}

std::string& StateFolderForTest() {
  static std::string folder;
  return folder;
}

// Options of a window run of Main whose settings live in folder; the run
// closes by itself after a minute, a safety net should its inputs not.
DesktopOptions MainWindowWithSettingsIn(const std::string& folder) {
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;
  options.launcher = LaunchMainApplication;
  options.settings_folder = folder;
  return options;
}

// Main opened directly in a window of its own settings folder; the inputs
// end with a dump of the work area.
DesktopResult RunMain(std::vector<DesktopInput> inputs, const std::string& folder) {
  RegisterMainApplication();
  DesktopOptions options = MainWindowWithSettingsIn(folder);
  setenv("HOME", folder.c_str(), 1);  // a home folder (and state file) of its own
  inputs.push_back(Dump());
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
                    Key(platform::HostKey::kUndo), Dump()};
  RegisterMainApplication();
  const DesktopResult r = RunDesktopCalculator(options);
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<std::string> expected = {"E \xCF\x80+1", "R \xCF\x80+1", "E "};
  EXPECT_EQ(DumpLines(r.dump), expected) << r.dump;
}

// A folder "settings" in home whose Settings.ini remembers document as the
// state file; "" when it cannot be made.
std::string SettingsRemembering(const qvtesting::TempFolder& home, const std::string& document) {
  const std::string folder = home.Path("settings");
  platform::SettingsFile settings;
  settings.SetString("App", "LastDocumentPath", document);
  return mkdir(folder.c_str(), 0755) == 0 && settings.Save(folder + "/Settings.ini") ? folder : std::string();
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
  // The document's folder is there when the session opens and gone before
  // the end (with the lock file the session keeps in it).
  auto lock = [](PegPresentationManager* manager) {
    LaunchMainApplication(manager);
    unlink(StateFileLockPath(StateFolderForTest() + "/calculator.qvz").c_str());
    rmdir(StateFolderForTest().c_str());
  };
  StateFolderForTest() = home.Path("state");
  const DesktopInput at_second_run = InRun(Key(platform::HostKey::kEscape), 1);  // the warning's Cancel
  const DesktopInput dump_second = InRun(Dump(), 1);
  const DesktopInput close_second = InRun(CloseRequest(), 1);
  const DesktopInput ok_third = InRun(Key(platform::HostKey::kEnter), 2);  // the warning's OK: close without saving
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;
  options.launcher = lock;
  options.settings_folder = folder;
  options.inputs = {Text("1+2"), Key(platform::HostKey::kEnter),
                    CloseRequest(),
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

// A state file that cannot be read: the first run opens with the box that
// says so (typing goes nowhere until OK closes it), the new state is saved
// beside the old file, and the old file keeps its bytes.
TEST(DesktopWindow, AnUnreadableStateFileIsSaidAtTheStart) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  const std::string folder = home.Path("settings");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string document = home.Path("calculator.qvz");
  const std::string damaged = "not a state file";
  ASSERT_TRUE(platform::WriteWholeFile(document, damaged.data(), damaged.size()));
  platform::SettingsFile settings;
  settings.SetString("App", "LastDocumentPath", document);
  ASSERT_TRUE(settings.Save(folder + "/Settings.ini"));
  DesktopOptions options = MainWindowWithSettingsIn(folder);
  options.inputs = {Text("1+2"), Key(platform::HostKey::kEnter), Text("3+4"), Key(platform::HostKey::kEnter),
                    Dump(),
                    CloseRequest()};
  RegisterMainApplication();
  const DesktopResult r = RunDesktopCalculator(options);
  ASSERT_EQ(r.status, 0) << r.error;
  const std::vector<std::string> expected = {"E 3+4", "R 7", "E "};
  EXPECT_EQ(DumpLines(r.dump), expected) << r.dump;
  EXPECT_TRUE(r.state_saved);
  EXPECT_EQ(r.state_path, home.Path("calculator-1.qvz"));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(document, bytes));
  EXPECT_EQ(bytes, damaged);
}

// A state file that may not be written (made read-only by its owner) is
// read, and the start says so in words about the file: it is kept as it
// is, and what is done is saved beside it, even when the window is
// destroyed by another program instead of closed.
TEST(DesktopWindow, AReadOnlyStateFileIsSaidAtTheStartAndKept) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  const std::string document = home.Path("calculator.qvz");
  const std::string folder = SettingsRemembering(home, document);
  ASSERT_FALSE(folder.empty());
  {
    DesktopOptions options = MainWindowWithSettingsIn(folder);
    options.inputs = {Key(platform::HostKey::kEnter), Text("5\xE2\x87\x92" "before"), Key(platform::HostKey::kEnter),
                      CloseRequest()};
    shell::ResetApplications();
    RegisterMainApplication();
    const DesktopResult first = RunDesktopCalculator(options);
    ASSERT_EQ(first.status, 0) << first.error;
    ASSERT_TRUE(first.state_saved);
  }
  ASSERT_EQ(chmod(document.c_str(), 0444), 0);
  std::string kept;
  ASSERT_TRUE(platform::ReadWholeFile(document, kept));
  DesktopInput destroy = Call([] { DestroyWindowsTitled("Veltrane calculator"); });
  DesktopOptions options = MainWindowWithSettingsIn(folder);
  options.inputs = {Dump(), Key(platform::HostKey::kEnter), Key(platform::HostKey::kEnter), Text("6\xE2\x87\x92" "after"),
                    Key(platform::HostKey::kEnter), destroy};
  shell::ResetApplications();
  RegisterMainApplication();
  const DesktopResult r = RunDesktopCalculator(options);
  ASSERT_EQ(r.status, 0) << r.error;
  const std::string next = home.Path("calculator-1.qvz");
  EXPECT_EQ(r.dump.rfind("box State File: The state file may not be written: " + document +
                             ". It is kept unchanged; what is done in this calculator is saved to " + next + ".",
                         0),
            0u)
      << r.dump;
  EXPECT_TRUE(r.window_faulted);
  EXPECT_TRUE(r.state_saved);
  EXPECT_EQ(r.state_path, next);
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(document, bytes));
  EXPECT_EQ(bytes, kept);
  EXPECT_EQ(McsFindItem("main", "before", nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(McsFindItem("main", "after", nullptr, nullptr, nullptr, nullptr), 0);
  platform::SettingsFile after;
  ASSERT_TRUE(after.Load(folder + "/Settings.ini"));
  EXPECT_EQ(after.GetString("App", "LastDocumentPath", ""), next);
}

// A second window started on a state file another calculator (another
// process) holds: the box says so, OK closes the window, and neither the
// file nor the settings are written.
TEST(DesktopWindow, ASecondStartOnAStateFileInUseSaysSoAndCloses) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  const std::string document = home.Path("calculator.qvz");
  const std::string folder = SettingsRemembering(home, document);
  ASSERT_FALSE(folder.empty());
  StateFileHolder first(folder);
  ASSERT_TRUE(first.Holds());
  DesktopOptions options = MainWindowWithSettingsIn(folder);
  options.inputs = {Key(platform::HostKey::kEnter)};
  RegisterMainApplication();
  const DesktopResult r = RunDesktopCalculator(options);
  EXPECT_EQ(first.End(false), 0);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(r.state_in_use);
  EXPECT_FALSE(r.state_saved);
  EXPECT_EQ(r.runs, 1);
  EXPECT_EQ(r.save_failures, 0);
  EXPECT_FALSE(platform::FileExists(document));
  platform::SettingsFile after;
  ASSERT_TRUE(after.Load(folder + "/Settings.ini"));
  EXPECT_EQ(after.GetString("App", "LastDocumentPath", ""), document);
}

// The same second start given an exported-data file (a double-click in a
// file manager): the same box, naming the file that was not opened; the
// file's item is not stored and its application does not start in a
// calculator that will not be saved.
TEST(DesktopWindow, ASecondStartWithAFileOnAStateFileInUseSaysSoAndOpensNothing) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  const std::string document = home.Path("calculator.qvz");
  const std::string folder = SettingsRemembering(home, document);
  ASSERT_FALSE(folder.empty());
  const std::string file = home.Path("A.qxz");
  ASSERT_TRUE(exchange::WriteExportedDataFile(file, kExchangeTagMainMemory, "main", "A",
                                              MainMemoryItemHeader("main", "A", 4, 3, false),
                                              std::string("\0\0\0\x07", 4)));
  StateFileHolder first(folder);
  ASSERT_TRUE(first.Holds());
  DesktopOptions options = MainWindowWithSettingsIn(folder);
  options.open_file = file;
  options.inputs = {Dump(), Key(platform::HostKey::kEnter)};
  shell::ResetApplications();
  RegisterMainApplication();
  const DesktopResult r = RunDesktopCalculator(options);
  EXPECT_EQ(first.End(false), 0);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(r.state_in_use);
  EXPECT_FALSE(r.state_saved);
  EXPECT_EQ(r.runs, 1);
  EXPECT_EQ(r.dump.rfind("box ", 0), 0u) << r.dump;
  EXPECT_NE(r.dump.find("in use by another calculator"), std::string::npos) << r.dump;
  EXPECT_NE(r.dump.find(file + " was not opened"), std::string::npos) << r.dump;
  EXPECT_EQ(r.dump.find("Veltrane Manager"), std::string::npos) << r.dump;
  EXPECT_NE(McsFindItem("main", "A", nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_FALSE(platform::FileExists(document));
}

// Another program destroys the window: the X error on it ends the run as
// a close does (Xlib's own handler ended the process at once, leaving the
// state unsaved and the lock behind): the state is saved with what was
// typed, and the lock is released.
TEST(DesktopWindow, AWindowDestroyedByAnotherProgramEndsTheRunAsACloseDoes) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  const std::string document = home.Path("calculator.qvz");
  const std::string folder = SettingsRemembering(home, document);
  ASSERT_FALSE(folder.empty());
  DesktopInput destroy = Call([] { DestroyWindowsTitled("Veltrane calculator"); });
  DesktopOptions options = MainWindowWithSettingsIn(folder);
  options.inputs = {Key(platform::HostKey::kEnter), Text("5\xE2\x87\x92kept"), Key(platform::HostKey::kEnter),
                    destroy, Text("1+1"), Key(platform::HostKey::kEnter), Text("2+2")};
  shell::ResetApplications();
  RegisterMainApplication();
  const DesktopResult r = RunDesktopCalculator(options);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(r.window_faulted);
  EXPECT_TRUE(r.state_saved);
  EXPECT_EQ(r.runs, 1);
  EXPECT_TRUE(platform::FileExists(document));
  // The lock is released: another calculator takes the file.
  StateFileHolder next(folder);
  EXPECT_TRUE(next.Holds());
  EXPECT_EQ(next.End(false), 0);
  EXPECT_EQ(McsFindItem("main", "kept", nullptr, nullptr, nullptr, nullptr), 0);
}

// The disk full when the state is saved at the end (a fault of the file
// layer, as a test cannot fill the disk): the next run opens with the
// host's box naming the file and the system's reason, not the calculator's
// memory warning, and its OK closes without saving; the old file stays.
TEST(DesktopWindow, AFullDiskAtTheEndIsSaidWithTheFileAndTheReason) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  const std::string document = home.Path("calculator.qvz");
  const std::string folder = SettingsRemembering(home, document);
  ASSERT_FALSE(folder.empty());
  auto full = [](PegPresentationManager* manager) {
    LaunchMainApplication(manager);
    platform::SetWriteFault(ENOSPC);
  };
  const DesktopInput dump_second = InRun(Dump(), 1);
  const DesktopInput ok_second = InRun(Key(platform::HostKey::kEnter), 1);  // the box's OK: close without saving
  DesktopOptions options;
  options.window_mode = 1;
  options.close_after_ms = 60000;
  options.launcher = full;
  options.settings_folder = folder;
  options.inputs = {Text("1+2"), Key(platform::HostKey::kEnter),
                    CloseRequest(), dump_second, ok_second};
  RegisterMainApplication();
  const DesktopResult r = RunDesktopCalculator(options);
  platform::SetWriteFault(0);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.save_failures, 1);
  EXPECT_EQ(r.runs, 2);
  EXPECT_FALSE(r.state_saved);
  EXPECT_NE(r.dump.find("box State File: Unable to save changes to " + document + ": No space left on device."),
            std::string::npos)
      << r.dump;
  EXPECT_EQ(r.dump.find("Tap MEM"), std::string::npos) << r.dump;
  EXPECT_FALSE(platform::FileExists(document));
}

// A state file whose folder may not be written (a read-only home folder, a
// fault of the file layer here since tests run as the superuser, which
// makes the settings folder read-only too): the first run opens with the
// box that says so of both, before any work is done.
TEST(DesktopWindow, AStateFolderThatMayNotBeWrittenIsSaidAtTheStart) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  const std::string folder = home.Path("settings");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const DesktopInput ok_warning = InRun(Key(platform::HostKey::kEnter), 1);  // the calculator's warning at the end: OK
  DesktopOptions options = MainWindowWithSettingsIn(folder);
  options.inputs = {Dump(), Key(platform::HostKey::kEnter),
                    CloseRequest(), ok_warning};
  RegisterMainApplication();
  platform::SetWriteFault(EROFS);
  const DesktopResult r = RunDesktopCalculator(options);
  platform::SetWriteFault(0);
  ASSERT_EQ(r.status, 0) << r.error;
  // The home folder's default.qvz, the remembered file being none.
  const std::string state_folder = r.state_path.substr(0, r.state_path.rfind('/'));
  EXPECT_EQ(r.state_path, state_folder + "/default.qvz");
  EXPECT_EQ(r.dump, "box State File: The folder of the state file may not be written: " + state_folder +
                        ". What is done in this calculator cannot be saved when it closes. The settings folder may "
                        "not be written: " + folder +
                        ". The state file in use and the language are not remembered for the next start.\n");
  EXPECT_FALSE(r.state_saved);
}

// Closing the window twice during a long calculation breaks it and closes
// with the state saved.
TEST(DesktopWindow, ClosingTwiceDuringACalculationBreaksAndSaves) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  DesktopOptions options = MainWindowWithSettingsIn(home.Path(""));
  DesktopInput close = CloseRequest();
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

// One press of the window manager's close button during a calculation is
// one close: the calculation runs to its end (its result stored), then the
// window closes with the state saved. A second press would break it.
TEST(DesktopWindow, OneCloseDuringACalculationLetsItFinish) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  DesktopOptions options = MainWindowWithSettingsIn(home.Path(""));
  DesktopInput close = Call([] { AskWindowsTitledToClose("Veltrane calculator"); });
  close.at_once = true;
  options.inputs = {Key(platform::HostKey::kEnter), Text("factor(x^40+x^20*y^7+y^3)\xE2\x87\x92" "ok"), Key(platform::HostKey::kEnter), close};
  shell::ResetApplications();
  RegisterMainApplication();
  const DesktopResult r = RunDesktopCalculator(options);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(r.state_saved);
  EXPECT_EQ(r.runs, 1);
  EXPECT_EQ(McsFindItem("main", "ok", nullptr, nullptr, nullptr, nullptr), 0);
}

// A hang-up (the terminal closed, a logout) ends the run as a close does:
// what was typed is saved and the lock released, so the next calculator
// takes the file and finds it.
TEST(DesktopWindow, AHangUpEndsTheRunAsACloseDoes) {
  if (!HasDisplay()) GTEST_SKIP() << "no display server: the desktop window is not checked";
  qvtesting::TempFolder home;
  const std::string document = home.Path("calculator.qvz");
  const std::string folder = SettingsRemembering(home, document);
  ASSERT_FALSE(folder.empty());
  DesktopInput hangUp = Call([] { kill(getpid(), SIGHUP); });
  DesktopOptions options = MainWindowWithSettingsIn(folder);
  options.inputs = {Key(platform::HostKey::kEnter), Text("6\xE2\x87\x92" "hung"), Key(platform::HostKey::kEnter), hangUp,
                    Text("1+1")};
  shell::ResetApplications();
  RegisterMainApplication();
  const DesktopResult r = RunDesktopCalculator(options);
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(r.state_saved);
  EXPECT_EQ(r.runs, 1);
  EXPECT_TRUE(platform::FileExists(document));
  StateFileHolder next(folder);
  EXPECT_TRUE(next.Holds());
  EXPECT_EQ(next.End(false), 0);
  EXPECT_EQ(McsFindItem("main", "hung", nullptr, nullptr, nullptr, nullptr), 0);
}

// The Numeric Solver started by a tap of the mouse on its icon, an equation
// typed and entered, the upper bound reached with Down and typed, and Enter
// on it (the focus leaves the lines, so no caret blinks): the window shows,
// pixel for pixel, what the headless run draws for the same input.
TEST(DesktopWindow, NumericSolverMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterNumSolveApplication();
  const PegPoint icon = IconPoint(kNumSolveApplicationIndex);
  ASSERT_GE(icon.x, 0);
  std::vector<std::string> script = TapLines(icon);
  script.insert(script.end(),
                {"type 3x-1=8", "key 13", "key 607", "key 607", "type 9", "key 13", "snapshot solver.png"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "solver.png", &headless));

  using platform::HostKey;
  const int solver = kNumSolveApplicationIndex;
  ExpectWindowShowsHeadless({TapInput(icon),
                             {HostKey::kNone, "3x-1=8", solver},
                             {HostKey::kEnter, "", solver},
                             {HostKey::kDown, "", solver},
                             {HostKey::kDown, "", solver},
                             {HostKey::kNone, "9", solver},
                             {HostKey::kEnter, "", solver}},
                            headless, ModuleAreaOnly());
}

// Main started with Enter, its window drop-down opened with the pen and
// PROB tapped (Probability has no icon of its own): the set-up dialog over
// the new window is, pixel for pixel on the whole LCD, the headless run's.
TEST(DesktopWindow, ProbabilityFromMainsDropDownMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterStatisticsApplication();
  constexpr PegPoint kArrow{278, 45};  // the window drop-down's arrow on Main's toolbar
  constexpr PegPoint kProb{292, 206};  // PROB in its list
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(
      {"key 13", "down 278 45", "up 278 45", "down 292 206", "up 292 206", "snapshot probability.png"},
      "probability.png", &headless));

  ExpectWindowShowsHeadless({{platform::HostKey::kEnter, "", -1},
                             TapInput(kArrow, kMainApplicationIndex),
                             TapInput(kProb, kMainApplicationIndex)},
                            headless);
}

// Main started with Enter, then the pen opens the window drop-down with its
// arrow and picks VER: the Verify window opens with the soft keyboard, and
// the LCD the window shows is, pixel for pixel, the headless run's.
TEST(DesktopWindow, VerifyFromMainsDropDownMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  constexpr PegPoint kArrow{288, 45};  // the window drop-down's arrow on Main's toolbar
  constexpr PegPoint kVer{292, 245};   // VER in the drop-down's grid
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"key 13", "down 288 45", "up 288 45", "down 292 245", "up 292 245",
                                   "snapshot verify.png"},
                                  "verify.png", &headless));
  const qvtest::RgbImage& snapshot = headless.snapshot;

  // Everything but the first line, where the caret blinks on its own timer
  // in the window: menu bar, toolbar, the step line, the soft keyboard and
  // the status bar.
  const PegRect module = QVMainFrame::ModuleArea();
  const auto right = static_cast<int16_t>(snapshot.width - 1);
  ExpectWindowShowsHeadless({{platform::HostKey::kEnter, "", -1},
                             TapInput(kArrow, kMainApplicationIndex),
                             TapInput(kVer, kMainApplicationIndex)},
                            headless,
                            {.areas = {PegRect::Make(0, 0, right, static_cast<int16_t>(module.top - 1)),
                                       PegRect::Make(0, static_cast<int16_t>(module.top + 30), right,
                                                     static_cast<int16_t>(snapshot.height - 1))}});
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
  const PegPoint centre = CentreOf(button);
  if (frame != nullptr) kit.manager().Destroy(frame, false);
  solvaro::WorkArea::Destroy();
  return centre;
}

// Solvaro started from its icon, two lines typed and the Vs Previous button
// tapped: the window shows the mark beside the second line, as the headless
// run of the same taps and keys draws it.
TEST(DesktopWindow, SolvaroMarksTheWorkingAsTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  const PegPoint vp = SolvaroButtonCentre(solvaro::kCmdVsPrevious);
  ASSERT_GE(vp.x, 0);
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  solvaro::RegisterSolvaroApplication();
  const int app = solvaro::kSolvaroApplicationIndex;
  const PegPoint icon = IconPoint(app);
  ASSERT_GE(icon.x, 0);
  std::vector<std::string> script = TapLines(icon);
  script.insert(script.end(), {"tick 1", "type 2x+3=17", "key 13", "type 2x=14"});
  for (const std::string& line : TapLines(vp)) script.push_back(line);
  script.insert(script.end(), {"snapshot solvaro.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "solvaro.png", &headless));
  EXPECT_NE(headless.report.find("line 1 1 2\xC2\xB7x=14\n"), std::string::npos) << headless.report;

  using platform::HostKey;
  ExpectWindowShowsHeadless({TapInput(icon),
                             {HostKey::kNone, "2x+3=17", app},
                             {HostKey::kEnter, "", app},
                             {HostKey::kNone, "2x=14", app},
                             TapInput(vp, app)},
                            headless, ModuleAreaOnly());
}

// The Variable Manager opened from Main's application menu with two taps of
// the mouse (the menu's box, then "Variable Manager"): the LCD shows it as
// the headless run draws it.
TEST(DesktopWindow, VariableManagerFromMainsMenuMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  RegisterStorageScreens();
  constexpr PegPoint kMenuBox{179, 12};  // the application menu's box right of Main's menus
  constexpr PegPoint kItem{230, 259};    // its "Variable Manager" item
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"key 13", "down 179 12", "up 179 12", "down 230 259", "up 230 259",
                                   "snapshot varmanager.png"},
                                  "varmanager.png", &headless));

  ExpectWindowShowsHeadless({{platform::HostKey::kEnter, "", -1},
                             TapInput(kMenuBox, kMainApplicationIndex),
                             TapInput(kItem, kMainApplicationIndex)},
                            headless);
}

// F3 on the icon menu opens the exchange window over the LCD, pixel for
// pixel as the headless run's `exchange` draws it, and with the same dump.
TEST(DesktopWindow, F3OpensTheExchangeWindowAsTheHeadlessRunDoes) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();
  RegisterMainApplication();
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"exchange", "snapshot exchange.png", "dump"}, "exchange.png", &headless));
  const std::string headlessDump = headless.report.substr(headless.report.find('\n') + 1);  // after the snapshot line

  DesktopResult result;
  ASSERT_NO_FATAL_FAILURE(ExpectWindowShowsHeadless(
      {{platform::HostKey::kF3, "", -1}, Dump()}, headless,
      {.result = &result}));
  EXPECT_EQ(headlessDump, "exchange folder=\nrow Computer|||\nrow Veltranes|||\n");
  EXPECT_EQ(result.dump, headlessDump);
}

}  // namespace
