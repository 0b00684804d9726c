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
#include "host/demo/demo_application.h"
#include "host/desktop_host.h"
#include "host/demo/widget_demo.h"
#include "mathml/unicode_converter.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/view_window_record.h"
#include "platform/files/files.h"
#include "platform/desktop/host_clipboard.h"
#include "platform/files/settings_file.h"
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
  const int graph = graphtable::kGraphTableApplicationIndex;
  const PegPoint icon = IconPoint(graph);
  ASSERT_GE(icon.x, 0);
  std::vector<std::string> script = TapLines(icon);
  script.insert(script.end(), {"key 120", "key 42", "key 120", "key 45", "key 49", "key 13"});
  script.insert(script.end(), 18, "key 607");
  script.insert(script.end(), {"key 13", "snapshot graph.png"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "graph.png", &headless));

  using platform::HostKey;
  std::vector<DesktopInput> inputs = {TapInput(icon), {HostKey::kNone, "x*x-1", graph}, {HostKey::kEnter, "", graph}};
  inputs.insert(inputs.end(), 18, DesktopInput{HostKey::kDown, "", graph});
  inputs.push_back({HostKey::kEnter, "", graph});
  ExpectWindowShowsHeadless(inputs, headless, ModuleAreaOnly());
}

// An editor started from its icon, a function typed and entered, then a tap
// on a button of the editor: the window shows what the headless run of the
// same taps and keys draws, and the headless run's dump shows what the
// button opened.
struct EditorButtonCase {
  const char* png;  // the snapshot's file name
  void (*registration)();
  int application;
  ApplicationLauncher launch;
  PegPoint (*find)();               // the button's centre once launch has opened the editor
  std::vector<std::string> keys;    // script lines between the icon's tap and the button's
  std::vector<DesktopInput> typed;  // the same as desktop input
  std::vector<std::string> dumped;  // in the headless run's report
  bool whole_lcd;                   // else the module area
};

void ExpectEditorButtonMatchesTheHeadlessRun(const EditorButtonCase& c) {
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  c.registration();
  const PegPoint icon = IconPoint(c.application);
  ASSERT_GE(icon.x, 0);
  const PegPoint button = FindInHeadlessRun(c.launch, c.find);
  ASSERT_GE(button.x, 0);
  std::vector<std::string> script = TapLines(icon);
  script.insert(script.end(), c.keys.begin(), c.keys.end());
  for (const std::string& line : TapLines(button)) script.push_back(line);
  script.insert(script.end(), {std::string("snapshot ") + c.png, "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, c.png, &headless));
  for (const std::string& text : c.dumped) EXPECT_NE(headless.report.find(text), std::string::npos) << headless.report;

  std::vector<DesktopInput> inputs = {TapInput(icon)};
  inputs.insert(inputs.end(), c.typed.begin(), c.typed.end());
  inputs.push_back(TapInput(button, c.application));
  ExpectWindowShowsHeadless(inputs, headless, c.whole_lcd ? WindowComparison{} : ModuleAreaOnly());
}

// y1 = x·x − 1 typed into Graph & Table's editor and entered.
const std::vector<std::string> kParabolaKeys = {"key 120", "key 42", "key 120", "key 45", "key 49", "key 13"};
std::vector<DesktopInput> ParabolaTyped() {
  const int graph = graphtable::kGraphTableApplicationIndex;
  return {{platform::HostKey::kNone, "x*x-1", graph}, {platform::HostKey::kEnter, "", graph}};
}

// Graph & Table started from its icon, y1 = x·x − 1 typed and entered, then
// a tap on the table button (3102): the window shows the table the headless
// run of the same taps and keys draws.
TEST(DesktopWindow, GraphTableTableMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  ExpectEditorButtonMatchesTheHeadlessRun(
      {"table.png", graphtable::RegisterGraphTableApplication, graphtable::kGraphTableApplicationIndex,
       graphtable::LaunchGraphTableApplication, [] { return ActiveToolbarButtonCentre(3102); }, kParabolaKeys,
       ParabolaTyped(), {"table 205 rows=5 columns=2"}, false});
}

// The centre of the Sequence editor's display drop-down (its icon part).
PegPoint SequenceDisplayButtonCentre() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* editor = frame != nullptr ? frame->ActiveWindow() : nullptr;
  auto* drop = editor != nullptr && editor->Toolbar() != nullptr
                   ? dynamic_cast<QVDropDownButton*>(editor->Toolbar()->FindChildById(3104, true))
                   : nullptr;
  return drop != nullptr ? CentreOf(drop->IconPart()) : PegPoint{-1, -1};
}

// Sequence started from its icon, a(n+1) = 2 and a0 = 1 typed and entered,
// then a tap on the display drop-down: the window shows the editor with the
// recursion table beside it as the headless run of the same taps and keys
// draws them.
TEST(DesktopWindow, SequenceTableMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  using platform::HostKey;
  const int seq = graphtable::kSequenceApplicationIndex;
  ExpectEditorButtonMatchesTheHeadlessRun(
      {"seq.png", graphtable::RegisterSequenceApplication, seq, graphtable::LaunchSequenceApplication,
       SequenceDisplayButtonCentre, {"key 50", "key 13", "key 49", "key 13"},
       {{HostKey::kNone, "2", seq}, {HostKey::kEnter, "", seq}, {HostKey::kNone, "1", seq}, {HostKey::kEnter, "", seq}},
       {"table 3003 rows=6 columns=2", "row 2 1|2\n"}, false});
}

// Conics started from its icon, x^2+y^2=4 typed and entered, then a tap on
// the graph button (3098): the window shows the circle the headless run of
// the same taps and keys draws in the conics graph window.
TEST(DesktopWindow, ConicsGraphMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  using platform::HostKey;
  const int conics = graphtable::kConicsApplicationIndex;
  ExpectEditorButtonMatchesTheHeadlessRun(
      {"conics.png", graphtable::RegisterConicsApplication, conics, graphtable::LaunchConicsApplication,
       [] { return ActiveToolbarButtonCentre(3098); }, {"type x^2+y^2=4", "key 13"},
       {{HostKey::kNone, "x^2+y^2=4", conics}, {HostKey::kEnter, "", conics}}, {"record 7 0x1409 0x633F"}, false});
}

// Main started with Enter, then a pen click on the face of its window
// drop-down picks GRPH: the graph window opens in the lower half, and the
// LCD the window shows is, pixel for pixel, the headless run's.
constexpr PegPoint kMainWindowDropDown{258, 45};  // the window drop-down on Main's toolbar

// Enter on the icon menu (Main), then the tap on Main's window drop-down
// that picks GRPH, as desktop input.
std::vector<DesktopInput> MainGraphWindowInputs() {
  return {{platform::HostKey::kEnter, "", -1}, TapInput(kMainWindowDropDown, kMainApplicationIndex)};
}

TEST(DesktopWindow, GraphWindowFromMainsDropDownMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"key 13", "down 258 45", "up 258 45", "snapshot graph.png"}, "graph.png", &headless));
  const qvtest::RgbImage& snapshot = headless.snapshot;

  // Main's entry caret above the graph window blinks on its own clock, so a
  // run can catch it in the other phase: the rows above Main's work area and
  // the graph window below it are compared pixel for pixel.
  const PegRect module = QVMainFrame::ModuleArea();
  ExpectWindowShowsHeadless(
      MainGraphWindowInputs(), headless,
      {.areas = {PegRect::Make(0, 0, snapshot.width - 1, module.top - 1), QVMainFrame::LowerHalf()}});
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
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"key 13", "down 258 45", "up 258 45", "snapshot graphs.png"}, "graphs.png",
                                  &headless, StoreTwoGraphsAndLaunch));
  const qvtest::RgbImage& snapshot = headless.snapshot;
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

  ExpectWindowShowsHeadless(MainGraphWindowInputs(), headless, {.launch = StoreTwoGraphsAndLaunch});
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
  // The GRPH drop-down (a and b are not defined yet: Enter answers the
  // drawing's error box), the graph window, its DYN button, a's right arrow.
  const PegPoint taps[4] = {{258, 45}, {100, 400}, {61, 45}, {297, 324}};
  std::vector<std::string> script = {"key 13"};
  std::vector<DesktopInput> inputs = {{platform::HostKey::kEnter, "", -1}};
  for (const PegPoint tap : taps) {
    for (const std::string& line : TapLines(tap)) script.push_back(line);
    inputs.push_back(TapInput(tap, kMainApplicationIndex));
    if (tap.x == taps[0].x && tap.y == taps[0].y) {
      script.push_back("key 13");
      inputs.push_back({platform::HostKey::kEnter, "", kMainApplicationIndex});
    }
  }
  script.push_back("snapshot sliders.png");
  HeadlessRun headless;
  OBCD a{};
  int read = -1;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "sliders.png", &headless, StoreSliderGraphAndLaunch, [&] {
    char folder[8] = {};
    McsGetCurrentFolder(folder, nullptr, nullptr);
    char name[9] = {};
    std::memcpy(name, folder, 8);
    read = McsReadNumberVariable(name, "a", &a);
  }));
  ASSERT_EQ(read, 0);
  EXPECT_EQ(qvtest::Text(a), "2E+0");

  ExpectWindowShowsHeadless(inputs, headless, {.launch = StoreSliderGraphAndLaunch});
}

// The same graph window, then "+" typed and the right arrow pressed on the
// PC keyboard: zoomed in by 2 and scrolled 12 pixels, as in the headless run
// of the same keys.
TEST(DesktopWindow, GraphWindowZoomAndScrollKeysMatchTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot({"key 13", "down 258 45", "up 258 45", "type +", "key 609", "snapshot zoom.png"},
                                  "zoom.png", &headless, StoreTwoGraphsAndLaunch));
  ViewWindowRecord view;
  ASSERT_EQ(LoadViewWindowVariables(view), 0u);
  EXPECT_EQ(qvtest::Text(view.xmin), "-3.55E+0");

  std::vector<DesktopInput> inputs = MainGraphWindowInputs();
  inputs.insert(inputs.end(), {{platform::HostKey::kNone, "+", kMainApplicationIndex},
                               {platform::HostKey::kRight, "", kMainApplicationIndex}});
  ExpectWindowShowsHeadless(inputs, headless, {.launch = StoreTwoGraphsAndLaunch});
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
  std::vector<std::string> script = {"key 13", "down 258 45", "up 258 45"};
  const std::vector<std::string> pinch = PinchScript(kCentreX, kCentreY, kFrom, kTo);
  script.insert(script.end(), pinch.begin(), pinch.end());
  script.insert(script.end(), {"snapshot pinch.png", "dump"});
  HeadlessRun headless;
  std::string zoomed;
  uint32_t loaded = 1;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "pinch.png", &headless, StoreTwoGraphsAndLaunch, [&] {
    ViewWindowRecord view;
    loaded = LoadViewWindowVariables(view);
    zoomed = qvtest::Text(view.xmin) + " " + qvtest::Text(view.xmax) + " " + qvtest::Text(view.ymin) + " " +
             qvtest::Text(view.ymax);
    // The window run starts from the Initial view again, not from the
    // headless run's zoom.
    LoadViewWindowPreset(view, kPresetInitial);
    StoreViewWindowVariables(view);
  }));
  EXPECT_NE(headless.report.find("graph kind=204 state=1"), std::string::npos) << headless.report;
  ASSERT_EQ(loaded, 0u);
  // Zoomed in from the Initial view (-7.7 to 7.7): the factor follows the
  // fingers' distance in the steps the gesture buffers take.
  EXPECT_EQ(zoomed.rfind("-7.7E+0", 0), std::string::npos) << zoomed;
  EXPECT_EQ(zoomed.rfind("-4.", 0), 0u) << zoomed;

  std::vector<DesktopInput> inputs = MainGraphWindowInputs();
  DesktopInput fingers = TapInput(PegPoint{kCentreX, kCentreY}, kMainApplicationIndex);
  fingers.pinch_from = kFrom;
  fingers.pinch_to = kTo;
  DesktopInput dump;  // waits until the zoomed view is drawn
  dump.action = DesktopInput::kDump;
  inputs.insert(inputs.end(), {fingers, dump});
  // The module area: the status bar's busy mark may still show the redraw
  // the Initial view written back caused.
  ASSERT_NO_FATAL_FAILURE(ExpectWindowShowsHeadless(inputs, headless, ModuleAreaOnly(StoreTwoGraphsAndLaunch)));
  ViewWindowRecord view;
  ASSERT_EQ(LoadViewWindowVariables(view), 0u);
  EXPECT_EQ(qvtest::Text(view.xmin) + " " + qvtest::Text(view.xmax) + " " + qvtest::Text(view.ymin) + " " +
                qvtest::Text(view.ymax),
            zoomed);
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
  const int app = graphtable::k3DGraphApplicationIndex;
  const PegPoint icon = IconPoint(app);
  ASSERT_GE(icon.x, 0);
  // The draw button (the toolbar's first) and a point of the picture.
  constexpr PegPoint draw{20, 45}, pen{150, 300};
  std::vector<std::string> script = TapLines(icon);
  script.insert(script.end(), {"key 120", "key 42", "key 120", "key 45", "key 121", "key 42", "key 121", "key 13"});
  for (const PegPoint p : {draw, pen})
    for (const std::string& line : TapLines(p)) script.push_back(line);
  script.push_back("down " + At(pen));
  for (int dx = 1; dx <= 20; ++dx) script.push_back("move " + std::to_string(pen.x + dx) + " " + std::to_string(pen.y));
  script.insert(script.end(), {"up " + std::to_string(pen.x + 20) + " " + std::to_string(pen.y), "snapshot 3d.png"});
  HeadlessRun headless;
  int16_t theta = -1;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "3d.png", &headless, nullptr, [&] {
    graphtable::ViewWindow3DValues values;
    graphtable::Load3DViewWindow(values);
    BcdToInt16(&values.angleTheta, &theta);
  }));
  EXPECT_EQ(theta, 0);
  // The surface is drawn in its blue, lightened along the drawing order.
  int surface = 0;
  for (int y = 80; y < 460; ++y)
    for (int x = 10; x < 310; ++x) surface += headless.snapshot.Pixel565(x, y) != 0xFFFF;
  EXPECT_GT(surface, 2000);

  using platform::HostKey;
  DesktopInput drag = TapInput(pen, app);
  drag.drag_x = pen.x + 20;
  drag.drag_y = pen.y;
  ExpectWindowShowsHeadless({TapInput(icon),
                             {HostKey::kNone, "x*x-y*y", app},
                             {HostKey::kEnter, "", app},
                             TapInput(draw, app),
                             TapInput(pen, app),
                             drag},
                            headless);
}

// Graph & Table started from its icon, y1 = x·x − 1 typed and entered, then
// a tap on the editor's draw button (3097): the graph window below the editor
// shows the curve, and the LCD is the headless run's of the same steps.
TEST(DesktopWindow, GraphTableDrawButtonDrawsAsTheHeadlessRunDoes) {
  SKIP_WITHOUT_DISPLAY();
  ExpectEditorButtonMatchesTheHeadlessRun(
      {"graph.png", graphtable::RegisterGraphTableApplication, graphtable::kGraphTableApplicationIndex,
       graphtable::LaunchGraphTableApplication, [] { return ActiveToolbarButtonCentre(3097); }, kParabolaKeys,
       ParabolaTyped(), {"graph kind=204 state=1 layout=half draw=3097 graphs=1"}, true});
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

// Measured once the editor has been opened with y1 stored.
PegPoint FindGraphSolveMenuPoints() {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* editor = frame != nullptr ? frame->ActiveWindow() : nullptr;
  PegThing* draw = editor != nullptr && editor->Toolbar() != nullptr ? editor->Toolbar()->FindChildById(3097) : nullptr;
  if (draw == nullptr) return g_solveMenu.root;
  g_solveMenu.draw = CentreOf(draw);
  editor->HandleMessage(PegMessage(PegSignalType(3097, kSignalClicked), editor));
  QVModuleWindow* graph = frame->GetOtherWindow(editor);
  if (graph == nullptr || graph->type_code != 204) graph = frame->ActiveWindow();
  PegMenuBar* bar = graph != nullptr ? graph->MenuBar() : nullptr;
  PegMenuButton* analysis = bar != nullptr ? bar->FindItemByText("Analysis") : nullptr;
  if (analysis == nullptr) return g_solveMenu.root;
  g_solveMenu.analysis = CentreOf(analysis);
  analysis->OpenSubmenu(true);
  PegMenuButton* gsolve = analysis->FindItemByText("G-Solve");
  if (gsolve != nullptr) {
    g_solveMenu.gsolve = CentreOf(gsolve);
    gsolve->OpenSubmenu(false);
    if (PegMenuButton* root = gsolve->FindItemByText("Root")) g_solveMenu.root = CentreOf(root);
  }
  analysis->CloseSubmenu();
  return g_solveMenu.root;
}

// Graph & Table started from its icon with y1 = x^2 - 1 stored, drawn with
// its button, Root picked with the pen from Analysis ▸ G-Solve and the right
// key pressed: the cursor on the second root, and the LCD the window shows
// is the headless run's of the same steps.
TEST(DesktopWindow, RootFromTheAnalysisMenuWithThePenMatchesTheHeadlessRun) {
  SKIP_WITHOUT_DISPLAY();
  shell::ResetApplications();  // only the applications this test registers
  RegisterMainApplication();
  graphtable::RegisterGraphTableApplication();
  ASSERT_GE(FindInHeadlessRun(StoreParabolaAndLaunchGraphTable, FindGraphSolveMenuPoints).x, 0)
      << "the graph window's Analysis ▸ G-Solve ▸ Root was not found";
  const PegPoint taps[4] = {g_solveMenu.draw, g_solveMenu.analysis, g_solveMenu.gsolve, g_solveMenu.root};
  std::vector<std::string> script;
  for (const PegPoint p : taps)
    for (const std::string& line : TapLines(p)) script.push_back(line);
  script.insert(script.end(), {"key 609", "snapshot root.png", "dump"});
  HeadlessRun headless;
  ASSERT_TRUE(RunHeadlessSnapshot(script, "root.png", &headless, StoreParabolaAndLaunchGraphTable));
  EXPECT_NE(headless.report.find("point 1E+0 0E+0"), std::string::npos) << headless.report;
  EXPECT_NE(headless.report.find("field 4 Root"), std::string::npos) << headless.report;

  // The launcher opens Graph & Table itself: the inputs wait only for idle.
  std::vector<DesktopInput> inputs;
  for (const PegPoint p : taps) inputs.push_back(TapInput(p));
  inputs.push_back({platform::HostKey::kRight, "", -1});
  ExpectWindowShowsHeadless(inputs, headless, {.launch = StoreParabolaAndLaunchGraphTable});
}

}  // namespace
