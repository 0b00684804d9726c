// The Main work area's toolbar, menus and status bar: the Base-N and window
// drop-downs and how the focused line brings them in line, the status
// bar's fields and what tapping them switches, the landscape drop-down, the
// menu bar's Edit, Action and Interactive menus.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "apps/main/main_application.h"
#include "apps/main/work_area_services.h"
#include "plot/graphwindow/graph_window.h"
#include "apps/main/main_status_bar.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/tests/main_script_fixture.h"
#include "framework/framework_services.h"
#include "framework/install_framework_services.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "host/calculator_run.h"
#include "platform/host_display.h"
#include "platform/tick_clock.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

std::vector<std::string>& g_toolbarBoxes = mainscript::Boxes();
uint32_t& g_toolbarAnswer = mainscript::BoxAnswer();

// ---- through headless scripts -----------------------------------------------------------------

class MainToolbarScript : public mainscript::MainScriptTest {
 protected:
  // The status lines the script's dumps printed.
  static std::string Run(const std::vector<std::string>& script) { return RunLines(script, "status", true); }
};

TEST_F(MainToolbarScript, TheRightmostFieldStepsThroughTheAngleUnits) {
  // The field's text starts at the field's left edge (216) over the bar's
  // rows (500 to 527).
  const std::vector<std::string> tap = {"down 224 514", "up 224 514", "dump"};
  std::vector<std::string> script = {"dump"};
  for (int i = 0; i < 3; ++i) script.insert(script.end(), tap.begin(), tap.end());
  EXPECT_EQ(Run(script),
            "status Alg Standard Real Deg\nstatus Alg Standard Real Gra\n"
            "status Alg Standard Real Rad\nstatus Alg Standard Real Deg\n");
}

TEST_F(MainToolbarScript, HexadecimalShowsHexAndEmptiesTheOtherFields) {
  std::vector<std::string> script = {"signal 2302 7", "dump"};
  Enter(script, "A+1");
  script.push_back("dump");
  // The entry evaluated in decimal radix two lines up: its line shows Dec.
  script.push_back("signal 2302 4");
  Enter(script, "9+1");
  script.push_back("signal 2302 7");
  script.push_back("dump");
  // Up to the result of "9+1" (decimal radix), then down to the empty line
  // again (hexadecimal).
  script.insert(script.end(), {"key 606", "dump", "key 607", "dump"});
  // Off again.
  script.push_back("signal 2302 0");
  script.push_back("dump");
  EXPECT_EQ(Run(script), "status Hex   \nstatus Hex   \nstatus Hex   \nstatus Dec   \nstatus Hex   \n"
                         "status Alg Standard Real Deg\n");
}

// Field 2 in Algebra mode asks first; in Assistant mode it goes back at once.
TEST_F(MainToolbarScript, TheModeFieldAsksBeforeAssistantMode) {
  const std::vector<std::string> tap = {"down 8 514", "up 8 514", "dump"};
  std::vector<std::string> script = tap;
  script.insert(script.end(), tap.begin(), tap.end());
  g_toolbarAnswer = kButtonNo;
  EXPECT_EQ(Run(script), "status Alg Standard Real Deg\nstatus Alg Standard Real Deg\n");
  ASSERT_EQ(g_toolbarBoxes.size(), 2u);
  EXPECT_EQ(g_toolbarBoxes[0], "Assistant|Are you sure?");
  g_toolbarBoxes.clear();
  g_toolbarAnswer = kButtonYes;
  // Assistant shows no Standard/Decimal text; the second tap returns to
  // Algebra without a question.
  EXPECT_EQ(Run(script), "status Assist  Real Deg\nstatus Alg Standard Real Deg\n");
  EXPECT_EQ(g_toolbarBoxes.size(), 1u);
}

// While a Base-N radix is shown, field 2 does nothing.
TEST_F(MainToolbarScript, TheModeFieldIsIdleInBaseN) {
  g_toolbarAnswer = kButtonYes;
  EXPECT_EQ(Run({"signal 2302 16", "signal 2302 6", "down 8 514", "up 8 514", "dump"}), "status Oct   \n");
  EXPECT_TRUE(g_toolbarBoxes.empty());
}

// ---- on the objects ----------------------------------------------------------------------

class MainToolbarObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window opened from the menu grows out of a zoom box, animated in
    // steps on this clock's time, not the wall clock's.
    platform::SetTickClock(&clock_);
    McsInitArena();
    g_toolbarBoxes.clear();
    shell::SetBoxRunner(mainscript::RecordBox);
    InstallFrameworkServices();
    shell::InstallSystemShell();
    shell::ResetSetupDefaults();
    LaunchMainApplication(&run.manager());
    run.Flush();
    area = ActiveWorkArea();
    ASSERT_NE(area, nullptr);
    bar = dynamic_cast<RUNCASButtonStatusBar*>(area->StatusBar());
    ASSERT_NE(bar, nullptr);
  }
  void TearDown() override {
    platform::SetWindowMode(platform::kWindowModeLcd);
    shell::SetBoxRunner(nullptr);
    MainBaseNMode() = 0;
  }

  std::string Field(uint16_t id) {
    PegPrompt* field = bar->FindField(id);
    if (field == nullptr) return "<none>";
    return field->DataGet() != nullptr ? field->DataGet() : "";
  }
  void Send(uint16_t type, uint16_t data) {
    PegMessage message(type, area);
    message.iData = data;
    area->HandleMessage(message);
    run.Flush();
  }
  PegThing* Focus() { return run.manager().GetFocus(); }

  platform::VirtualTickClock clock_;  // outlives the kit run, which puts the steady clock back
  qvtest::KitRun run;
  RUNCASModuleWindow* area = nullptr;
  RUNCASButtonStatusBar* bar = nullptr;
};

TEST_F(MainToolbarObjects, TheFieldsHaveTheirWidths) {
  RUNCASButtonStatusBar fresh;
  const uint16_t widths[] = {66, 96, 48, 44};
  for (uint16_t id = 2; id <= 5; ++id) {
    ASSERT_NE(fresh.FindField(id), nullptr) << id;
    EXPECT_EQ(fresh.FindField(id)->outer.Width(), widths[id - 2]) << id;
  }
  SequenceRUNCASButtonStatusBar sequence;
  EXPECT_EQ(sequence.FindField(2), nullptr);
  EXPECT_EQ(sequence.FindField(3)->outer.Width(), 96);
}

TEST_F(MainToolbarObjects, EachChangePostsTheSetupCommandOnce) {
  for (uint16_t type : {uint16_t{184}, uint16_t{200}, uint16_t{216}}) {
    bar->HandleMessage(PegMessage(type, bar));
    int commands = 0;
    PegMessage m;
    while (run.queue().TakeHead(m)) commands += m.type == kMsgCommand && m.iData == 1911 ? 1 : 0;
    EXPECT_EQ(commands, 1) << type;
  }
  EXPECT_EQ(Field(3), "Decimal");
  EXPECT_EQ(Field(4), "Cplx");
  EXPECT_EQ(Field(5), "Gra");
  EXPECT_EQ(CasGetDecimalMode(), 1);
  EXPECT_EQ(CasGetComplexMode(), 2);
}

// The Sequence RUN window's bar: no mode field; Standard/Decimal and the
// angle unit switch as in Main's.
TEST_F(MainToolbarObjects, TheSequenceBarSwitchesItsFields) {
  SequenceRUNCASButtonStatusBar sequence;
  auto commands = [&] {
    int n = 0;
    PegMessage m;
    while (run.queue().TakeHead(m)) n += m.type == kMsgCommand && m.iData == 1911 ? 1 : 0;
    return n;
  };
  sequence.HandleMessage(PegMessage(184, &sequence));
  EXPECT_EQ(commands(), 1);
  EXPECT_EQ(CasGetDecimalMode(), 1);
  EXPECT_STREQ(sequence.FindField(3)->DataGet(), "Decimal");
  // Field 2's signal is not the Sequence bar's: Algebra mode stays, no question.
  sequence.HandleMessage(PegMessage(168, &sequence));
  EXPECT_EQ(commands(), 0);
  EXPECT_TRUE(CasIsAlgebraMode());
  EXPECT_TRUE(g_toolbarBoxes.empty());
  sequence.HandleMessage(PegMessage(216, &sequence));
  EXPECT_EQ(CasGetAngleUnit(), 2);
}

TEST_F(MainToolbarObjects, AssistantModeForcesStandard) {
  CasSetDecimalMode(1);
  shell::SetSetupFlag(5, 1);
  area->RefreshStatusBar();
  EXPECT_EQ(Field(2), "Assist");
  EXPECT_EQ(Field(3), "");
  EXPECT_EQ(CasGetDecimalMode(), 0);
}

TEST_F(MainToolbarObjects, BaseNItemsSetTheModeAndTheLinesOverride) {
  const struct {
    uint16_t item;
    int32_t mode;
    uint8_t override;
    int32_t index;
  } cases[] = {{5, 2, 5, 1}, {6, 8, 6, 2}, {4, 10, 4, 3}, {7, 16, 7, 4}, {0, 0, 0, 0}};
  WorksheafMathWindowQV* line = area->LineOfWindow(Focus());
  ASSERT_NE(line, nullptr);
  for (const auto& c : cases) {
    Send(36968, c.item);
    EXPECT_EQ(MainBaseNMode(), c.mode) << c.item;
    EXPECT_EQ(line->DecimalOverride(), c.override) << c.item;
    EXPECT_EQ(bar->baseMode, static_cast<uint32_t>(c.mode));
    // And back: the line's override brings the mode and the item.
    MainBaseNMode() = 99;
    area->SyncBaseModeFromLine(Focus());
    EXPECT_EQ(MainBaseNMode(), c.mode) << c.item;
    EXPECT_EQ(area->BaseMenuButton()->CurrentIndex(), c.index) << c.item;
  }
  // An id that is no item leaves the mode.
  Send(36968, 7);
  Send(36968, 3);
  EXPECT_EQ(MainBaseNMode(), 16);
  // Overrides 1 to 3 are no radix.
  line->SetDecimalOverrideByte(2);
  area->SyncBaseModeFromLine(Focus());
  EXPECT_EQ(MainBaseNMode(), 0);
  // Something that is not a line's inner window changes nothing.
  MainBaseNMode() = 8;
  area->SyncBaseModeFromLine(area);
  EXPECT_EQ(MainBaseNMode(), 8);
}

TEST_F(MainToolbarObjects, WindowMenuIndexFollowsThePortraitList) {
  // The bitmap editor (232) is the sixteenth, after Verify.
  const uint16_t ids[] = {204, 208, 207, 209, 206, 228, 222, 211, 212, 235, 236, 231, 217, 210, 230, 232};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(RUNCASModuleWindow::WindowMenuIndex(ids[i]), i) << ids[i];
  for (uint16_t id : {0, 203, 205, 229, 2301}) EXPECT_EQ(RUNCASModuleWindow::WindowMenuIndex(id), -1) << id;
  EXPECT_EQ(area->WindowMenuButton()->LastIndex(), 15);
  EXPECT_EQ(area->LandscapeWindowMenuButton()->LastIndex(), 3);
}

TEST_F(MainToolbarObjects, LandscapeOffersFourWindowsAndPortraitTheFullList) {
  EXPECT_EQ(area->LandscapeToolbar(), 0);
  EXPECT_NE(area->WindowMenuButton()->parent, nullptr);
  EXPECT_EQ(area->LandscapeWindowMenuButton()->parent, nullptr);
  platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
  area->Resize(area->outer);
  EXPECT_EQ(area->LandscapeToolbar(), 0xFFFF);
  EXPECT_EQ(area->WindowMenuButton()->parent, nullptr);
  ASSERT_NE(area->LandscapeWindowMenuButton()->parent, nullptr);
  const uint16_t landscape[] = {204, 208, 222, 211};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(area->LandscapeWindowMenuButton()->Items()[i].id, landscape[i]);
  platform::SetWindowMode(platform::kWindowModeLcd);
  Send(68, 0);
  EXPECT_EQ(area->LandscapeToolbar(), 0);
  EXPECT_NE(area->WindowMenuButton()->parent, nullptr);
  EXPECT_EQ(area->LandscapeWindowMenuButton()->parent, nullptr);
}

// The landscape drop-down shows the window chosen in the portrait list when
// it offers that window, and keeps its item otherwise.
TEST_F(MainToolbarObjects, TheLandscapeDropDownIsMappedByWindowId) {
  platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
  area->Resize(area->outer);
  const struct {
    uint16_t id;
    int32_t portrait;
    int32_t landscape;
  } cases[] = {{222, 6, 2}, {230, 14, 2}, {206, 4, 2}, {228, 5, 2}, {211, 7, 3}, {204, 0, 0}};
  for (const auto& c : cases) {
    Send(36952, c.id);
    EXPECT_EQ(area->CurrentWindowMenuIndex(), c.portrait) << c.id;
    area->SyncBaseModeFromLine(Focus());
    EXPECT_EQ(area->WindowMenuButton()->CurrentIndex(), c.portrait) << c.id;
    EXPECT_EQ(area->LandscapeWindowMenuButton()->CurrentIndex(), c.landscape) << c.id;
  }
}

QVModuleWindow* g_opened = nullptr;

QVModuleWindow* OpenTestGraph(uint16_t, QVMainFrame* frame, bool, intptr_t) {
  auto* window = new QVModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame);
  window->type_code = 204;
  g_opened = window;
  return window;
}

TEST_F(MainToolbarObjects, AWindowFromTheMenuOpensBesideTheWorkArea) {
  // No application behind an id: nothing happens.
  Send(36952, 208);
  EXPECT_EQ(area->Frame()->GetOtherWindow(area), nullptr);
  Send(36952, 999);
  EXPECT_EQ(area->CurrentWindowMenuIndex(), -1);
  shell::RegisterModuleWindow(204, OpenTestGraph);
  g_opened = nullptr;
  Send(36952, 204);
  ASSERT_NE(g_opened, nullptr);
  EXPECT_EQ(area->Frame()->GetOtherWindow(g_opened), area);
  EXPECT_EQ(g_opened->outer, QVMainFrame::LowerHalf());
  EXPECT_EQ(area->CurrentWindowMenuIndex(), 0);
  shell::ResetApplications();
}

// The graph window as the Graph & Table application's factory opens it
// beside the work area, or brings the shown one forward.
QVModuleWindow* OpenGraphWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (QVModuleWindow* shown = frame->FindWindowByKind(204)) {
    frame->ActivateWindow(shown, focus);
    return shown;
  }
  return new GraphWindow(frame->GetSplitRect(frame->ActiveWindow()), frame, 0);
}

TEST_F(MainToolbarObjects, GrphOpensOneGraphWindowAndBringsItForward) {
  shell::RegisterModuleWindow(204, OpenGraphWindow);
  Send(36952, 204);
  QVModuleWindow* graph = area->Frame()->GetOtherWindow(area);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->type_code, 204);
  EXPECT_EQ(graph->outer, QVMainFrame::LowerHalf());
  area->Frame()->ActivateWindow(area, true);
  Send(36952, 204);
  EXPECT_EQ(area->Frame()->GetOtherWindow(area), graph);
  EXPECT_EQ(area->Frame()->ActiveWindow(), graph);
  // Main's turn of the screen draws the graph quietly meanwhile.
  SetGraphQuietDrawing(graph, true);
  EXPECT_TRUE(static_cast<GraphWindow*>(graph)->IsQuietDrawing());
  SetGraphQuietDrawing(graph, false);
  EXPECT_FALSE(static_cast<GraphWindow*>(graph)->IsQuietDrawing());
  shell::ResetApplications();
}

TEST_F(MainToolbarObjects, TheMenuBarReadsEditActionInteractive) {
  PegMenuBar* menu = area->MenuBar();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> labels;
  for (PegThing* c = menu->first_child; c != nullptr; c = c->next) {
    auto* item = dynamic_cast<PegMenuButton*>(c);
    if (item != nullptr && item->DataGet() != nullptr && item->id != 55) labels.push_back(item->DataGet());
  }
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[0], "Edit");
  EXPECT_EQ(labels[1], "Action");
  EXPECT_EQ(labels[2], "Interactive");
  // The Edit menu's entries, top to bottom.
  const PegMenuDescription* edit = area->GetMenuDescription()[0].submenu;
  const uint16_t ids[] = {3846, 0, 1026, 1027, 1028, 1030, 1029, 0, 2401, 1914};
  const int32_t labelIds[] = {52, -1, 44, 45, 46, 47, 123, -1, 1572, 48};
  int n = 0;
  for (const PegMenuDescription* e = edit; !IsMenuTableEnd(*e); ++e, ++n) {
    ASSERT_LT(n, 10);
    EXPECT_EQ(e->id, ids[n]) << n;
    EXPECT_EQ(e->catalogue_id, labelIds[n]) << n;
    EXPECT_EQ(e->style == kMenuSeparator, ids[n] == 0) << n;
  }
  EXPECT_EQ(n, 10);
  // The Interactive menu's items are there and their clicks do nothing.
  PegMenuButton* interactive = menu->FindItemByText("Interactive");
  ASSERT_NE(interactive, nullptr);
  EXPECT_NE(interactive->FindItemByText("Define"), nullptr);
  Send(static_cast<uint16_t>(128 + 16 * 587 + 8), 587);
  EXPECT_EQ(area->Lines().size(), 1u);
}

// A frame whose menu has the "Window" entry with "Stat Editor" in it.
const PegMenuDescription kWindowEntries[] = {{"", 26, 3001, kMenuEnabled, nullptr}, {nullptr, -1, 0, 0, nullptr}};
const PegMenuDescription kFrameEntries[] = {{"", 1711, 3000, kMenuEnabled, kWindowEntries},
                                            {nullptr, -1, 0, 0, nullptr}};
class WindowMenuFrame : public QVMainFrame {
 public:
  using QVMainFrame::QVMainFrame;
  const PegMenuDescription* GetMenuBarDescription() override { return kFrameEntries; }
};

TEST(MainWindowMenu, StatEditorIsDisabledInLandscape) {
  McsInitArena();
  qvtest::KitRun run;
  InstallFrameworkServices();
  shell::InstallSystemShell();
  auto* frame = new WindowMenuFrame(PegRect::Make(0, 0, 319, 527));
  auto* area = new RUNCASModuleWindow(QVMainFrame::ModuleArea(), frame, nullptr, nullptr);
  frame->ShowPrimaryWindow(area, false);
  frame->SetBaseWindow(area);
  run.manager().AddChild(frame, false);
  // The frame opened a drawing bracket, as at the application's launch.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  run.Flush();
  PegMenuButton* window = area->MenuBar()->FindItemByText("Window");
  ASSERT_NE(window, nullptr);
  PegMenuButton* statEditor = window->FindItemByText("Stat Editor");
  ASSERT_NE(statEditor, nullptr);
  platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
  area->UpdateWindowMenu();
  EXPECT_FALSE(statEditor->IsEnabled());
  platform::SetWindowMode(platform::kWindowModeLcd);
  area->UpdateWindowMenu();
  EXPECT_TRUE(statEditor->IsEnabled());
  MainBaseNMode() = 0;
}

}  // namespace
