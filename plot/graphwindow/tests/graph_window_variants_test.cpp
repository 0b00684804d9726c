// The statistics and sequence graph windows: the menu state, the mode
// button following setup byte 24, Cls redrawing the statistics graphs, the
// notifications kept from the graph window, the calculation codes and
// DispStat without a result; the stored sequence type on the selector.
#include <memory>
#include <string>
#include <vector>

#include "framework/framework_services.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "framework/controls/qv_tabbed_window.h"
#include "guikit/widgets/sliders/qv_slider_row.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "storage/objects/qv_string.h"
#include "plot/graphwindow/variants/graph_window_leave_mode.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

using namespace graphtest;

std::vector<int32_t> g_calculations;
int32_t g_sequenceType = 0;
int g_prepared = 0;
std::vector<std::string> g_variantBoxes;

uint32_t RecordVariantBox(const char*, const char* text, uint16_t) {
  g_variantBoxes.push_back(text);
  return kButtonOk;
}

uint16_t RecordVariantCalculation(int32_t, int32_t, int32_t code) {
  g_calculations.push_back(code);
  return 1003;
}
int32_t StoredSequenceType() { return g_sequenceType; }
bool CountVariantPrepare(bool, StatGraphRecords* records) {
  ++g_prepared;
  *records = nullptr;
  return false;
}

class GraphVariantsTest : public GraphRedrawTest {
 protected:
  void SetUp() override {
    GraphRedrawTest::SetUp();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    g_calculations.clear();
    g_prepared = 0;
    StatGraphServices s{};
    s.setCalculation = RecordVariantCalculation;
    s.sequenceType = StoredSequenceType;
    s.prepareStatGraphs = CountVariantPrepare;
    SetStatGraphServices(&s);
    g_variantBoxes.clear();
    shell::SetBoxRunner(RecordVariantBox);
  }
  void TearDown() override {
    SetStatGraphServices(nullptr);
    shell::SetBoxRunner(nullptr);
    GraphRedrawTest::TearDown();
  }
  template <typename W>
  W* Open() {
    auto* variant = new W(QVMainFrame::LowerHalf(), frame);
    frame->ReplaceWindow(window, variant, true);
    window = variant;
    PegMessage show(kMsgShow, variant);
    variant->HandleMessage(show);
    variant->DetachFromFrame();
    variant->SetupToolbar();
    return variant;
  }
  static PegMenuButton* MenuItem(QVModuleWindow* w, int32_t menu, int32_t item) {
    PegMenuButton* m = w->MenuBar() != nullptr ? w->MenuBar()->FindItemByText(shell::MessageTextOr(menu)) : nullptr;
    return m != nullptr ? m->FindItemByText(shell::MessageTextOr(item)) : nullptr;
  }
  static void Signal(PegThing* to, uint16_t id) {
    PegMessage m(PegSignalType(id, kSignalClicked), to, to);
    m.iData = id;
    to->HandleMessage(m);
  }
  // The queued messages for the window, taken off the queue.
  std::vector<PegMessage> Queued(PegThing* to) {
    std::vector<PegMessage> out;
    PegMessage m;
    while (PegGetMessageQueue()->TakeHead(m))
      if (m.target == to) out.push_back(m);
    return out;
  }
};

TEST_F(GraphVariantsTest, StatWindowMenusAndModeButton) {
  for (uint8_t mode : {0, 1}) {
    shell::SetSetupFlag(24, mode);
    StatGraphWindow* stat = Open<StatGraphWindow>();
    ASSERT_NE(stat->MenuBar(), nullptr);
    PegMenuButton* autoItem = MenuItem(stat, 682, 114);
    ASSERT_NE(autoItem, nullptr);
    EXPECT_FALSE(autoItem->IsEnabled());
    ASSERT_NE(MenuItem(stat, 116, 569), nullptr);  // Calc > DispStat
    ASSERT_NE(stat->ModeButton(), nullptr);
    EXPECT_EQ(stat->ModeButton()->Index(), mode);
    // After a status-bar refresh with the other byte.
    shell::SetSetupFlag(24, mode == 0 ? 1 : 0);
    stat->RefreshStatusBar();
    EXPECT_EQ(stat->ModeButton()->Index(), mode == 0 ? 1 : 0);
    stat->UpdateMenus();
    EXPECT_FALSE(autoItem->IsEnabled());
  }
}

// Pan shows its name in the plain graph window only; the statistics graph
// window starts in state 0 and both pan from state 1.
TEST_F(GraphVariantsTest, PanPromptsOutsideTheStatisticsWindowOnly) {
  window->SetStateCode(0);
  Signal(window, 3012);
  EXPECT_EQ(window->StateCode(), 1);
  ASSERT_NE(window->ValueField(3), nullptr);
  EXPECT_STREQ(window->ValueField(3)->DataGet(), "Pan");
  StatGraphWindow* stat = Open<StatGraphWindow>();
  EXPECT_EQ(stat->StateCode(), 0);
  Signal(stat, 3012);
  EXPECT_EQ(stat->StateCode(), 1);
  EXPECT_EQ(stat->ValueField(3), nullptr);
}

// The statistics window's Pan toggle shows the running Pan: entry 1 and
// latched from Pan on, through a leave that keeps the selection, back to
// entry 0 and released once the function is left.
TEST_F(GraphVariantsTest, ThePanToggleFollowsPanInTheStatisticsWindow) {
  StatGraphWindow* stat = Open<StatGraphWindow>();
  QVToggleButton* pan = stat->PanToggle();
  ASSERT_NE(pan, nullptr);
  EXPECT_EQ(pan->Index(), 0);
  EXPECT_FALSE(pan->IsLatched());
  Signal(stat, 3012);
  EXPECT_EQ(pan->Index(), 1);
  EXPECT_TRUE(pan->IsLatched());
  stat->CancelFunctionMode(false, false, false, true);
  EXPECT_EQ(pan->Index(), 1);
  Signal(stat, 3012);
  stat->CancelFunctionMode(false, false, false, false);
  EXPECT_EQ(stat->StateCode(), 0);
  EXPECT_EQ(pan->Index(), 0);
  EXPECT_FALSE(pan->IsLatched());
  EXPECT_EQ(pan->style & kButtonPressed, 0);
}

// A statistics preparation that fails asks the open statistics graph window
// to leave its mode: the graph window's leave-function message is posted to
// it, and to no other graph window.
TEST_F(GraphVariantsTest, LeaveModeIsPostedToTheStatisticsWindowOnly) {
  QVModuleWindow* plain = window;
  Queued(plain);
  GraphWindowLeaveMode();
  EXPECT_TRUE(Queued(plain).empty());
  StatGraphWindow* stat = Open<StatGraphWindow>();
  Queued(stat);
  GraphWindowLeaveMode();
  std::vector<PegMessage> posted = Queued(stat);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].type, kMsgWindowClosing);
}

TEST_F(GraphVariantsTest, StatClsRedrawsAndNotificationsStayInTheWindow) {
  StatGraphWindow* stat = Open<StatGraphWindow>();
  Queued(stat);
  Signal(stat, kCmdCls);
  std::vector<PegMessage> posted = Queued(stat);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].iData, 3207);
  // 3207 with nothing prepared: the graphs cleared, no draw command.
  Signal(stat, 3207);
  EXPECT_EQ(g_prepared, 1);
  EXPECT_EQ(stat->LastDrawCommand(), 0);
  // A finished system command is answered here and not passed on: the
  // graph window's clean-up after Clear All (the table graphs) never runs.
  PegMessage done(kMsgCommand, stat, stat);
  done.iData = 1914;
  EXPECT_EQ(stat->HandleMessage(done), 0);
  EXPECT_EQ(stat->Engine()->GraphCount(), 0);
}

bool PrepareTwoRecords(bool, StatGraphRecords* records) {
  ++g_prepared;
  *records = NewStatGraphRecords();
  (*records)[1]->on = 1;
  return true;
}

// The statistics draw (3091): the switched-on settings in order, a box plot
// on the rows 14, 29 and 44 by list order whatever its setting's number; an
// empty list shows "No Stat Graphs Selected" and draws nothing.
TEST_F(GraphVariantsTest, StatDrawListsTheSwitchedOnGraphsWithBoxRows) {
  StatGraphWindow* stat = Open<StatGraphWindow>();
  StatGraphRecords handed = NewStatGraphRecords();
  for (int i : {2, 5, 8}) {
    handed[i]->on = 1;
    handed[i]->graphType = kStatGraphMedBox;
  }
  handed[3]->on = 1;
  handed[3]->graphType = kStatGraphScatter;
  PegMessage draw(kMsgCommand, stat, stat);
  draw.iData = 3091;
  draw.SetPointer(handed);
  stat->HandleMessage(draw);
  GraphPlotEngine* engine = stat->Engine();
  ASSERT_EQ(engine->GraphCount(), 4);
  const int32_t numbers[] = {3, 4, 6, 9}, rows[] = {14, 0, 29, 44};
  for (int32_t g = 0; g < 4; ++g) {
    EXPECT_EQ(engine->Graph(g)->number, numbers[g]) << g;
    EXPECT_EQ(engine->Graph(g)->rowBase, rows[g]) << g;
  }
  StatGraphRecords none = NewStatGraphRecords();
  draw.SetPointer(none);
  stat->HandleMessage(draw);
  EXPECT_EQ(engine->GraphCount(), 0);
}

TEST_F(GraphVariantsTest, StatWindowTakesOverPreparedRecords) {
  StatGraphWindow* stat = Open<StatGraphWindow>();
  // 3091 carrying records: the window holds them from then on.
  StatGraphRecords handed = NewStatGraphRecords();
  PegMessage draw(kMsgCommand, stat, stat);
  draw.iData = 3091;
  draw.SetPointer(handed);
  stat->HandleMessage(draw);
  EXPECT_EQ(stat->StatRecords(), handed);
  // Its own draw prepares new ones, which replace (and free) the old.
  StatGraphServices s{};
  s.prepareStatGraphs = PrepareTwoRecords;
  SetStatGraphServices(&s);
  Signal(stat, 3092);
  ASSERT_NE(stat->StatRecords(), nullptr);
  EXPECT_NE(stat->StatRecords(), handed);
  EXPECT_EQ(stat->StatRecords()[1]->on, 1);
  // Nothing prepared: the records go with the graphs.
  s.prepareStatGraphs = CountVariantPrepare;
  SetStatGraphServices(&s);
  Signal(stat, 3092);
  EXPECT_EQ(stat->StatRecords(), nullptr);
}

bool TableIsPrepared(void*) { return true; }
int g_tablesFreed = 0;
void FreeCountedTable(void* table) {
  ++g_tablesFreed;
  auto records = static_cast<StatGraphRecords>(table);
  FreeStatGraphRecords(records);
}

// A settings table handed with 3209 (the lists shown by the Statistics
// application): the window keeps the table, draws a copy of it, and frees
// the table when the next one comes.
TEST_F(GraphVariantsTest, StatWindowDrawsACopyOfAHandedSettingsTable) {
  StatGraphWindow* stat = Open<StatGraphWindow>();
  StatGraphServices s{};
  s.prepareStatGraphsFromTable = TableIsPrepared;
  s.freeStatGraphTable = FreeCountedTable;
  SetStatGraphServices(&s);
  g_tablesFreed = 0;
  auto hand = [&] {
    StatGraphRecords table = NewStatGraphRecords();
    table[1]->on = 1;
    table[1]->graphType = kStatGraphHistogram;
    table[1]->SetLabel("StatGraph1");
    PegMessage show(kMsgCommand, stat, stat);
    show.iData = 3209;
    show.SetPointer(table);
    stat->HandleMessage(show);
    return table;
  };
  StatGraphRecords first = hand();
  ASSERT_NE(stat->StatRecords(), nullptr);
  EXPECT_NE(stat->StatRecords(), first);
  EXPECT_EQ(stat->StatRecords()[1]->on, 1);
  EXPECT_EQ(stat->StatRecords()[1]->graphType, kStatGraphHistogram);
  EXPECT_NE(stat->StatRecords()[1]->label, first[1]->label);
  EXPECT_EQ(g_tablesFreed, 0);
  hand();
  EXPECT_EQ(g_tablesFreed, 1);
  // The plain draw releases the table (before the hooks go back to theirs).
  Signal(stat, 3091);
  EXPECT_EQ(g_tablesFreed, 2);
}

TEST_F(GraphVariantsTest, AStatRecordWithoutItsCurveShowsItsTextInTheInputLine) {
  StatGraphWindow* stat = Open<StatGraphWindow>();
  GraphPlotEngine* engine = stat->Engine();
  auto add = [&](uint32_t flags, uint8_t kindByte) {
    auto record = std::make_unique<PlotGraphRecord>();
    record->extra = Tokens("y=x+1");
    record->typeByte = 12;
    record->typeFlags = flags;
    record->kindByte = kindByte;
    engine->AddDrawnGraph(std::move(record));
    return engine->GraphCount() - 1;
  };
  auto line = [&] {
    QVString text;
    if (stat->TextLine() != nullptr) stat->TextLine()->GetText(text);
    return std::string(text.Text() != nullptr ? text.Text() : "");
  };
  engine->ShowGraphFormula(add(kGraphFunctionOfX, 0));
  EXPECT_EQ(line(), "y=x+1");
  EXPECT_EQ(stat->TitleBox(0), nullptr);
  // Bit 21, or a drawn curve: the text goes to the formula line.
  for (int32_t graph : {add(kGraphFunctionOfX | (1u << 21), 0), add(kGraphFunctionOfX, 1)}) {
    stat->ClearTextLine();
    engine->ShowGraphFormula(graph);
    ASSERT_NE(stat->TitleBox(0), nullptr);
    EXPECT_STREQ(stat->TitleBox(0)->DataGet(), "y=x+1");
    EXPECT_EQ(line(), "");
  }
}

TEST_F(GraphVariantsTest, AGSolvePointInTheConicsWindowShowsXcAndYc) {
  ConicsGraphWindow* conics = Open<ConicsGraphWindow>();
  GraphPlotEngine* engine = conics->Engine();
  GraphPointState p;
  p.displayKind = 2;  // a polar kind would show rc= and theta-c=
  p.command = 3060;  // Root
  p.x = qvtest::Num("1.5");
  p.y = qvtest::Num("-2");
  p.value = qvtest::Num("3");
  engine->CreateValueFields(p);
  engine->ShowAnalysisResult(p);
  ASSERT_NE(conics->ValueField(0), nullptr);
  ASSERT_NE(conics->ValueField(1), nullptr);
  EXPECT_STREQ(conics->ValueField(0)->DataGet(), "xc=1.5");
  EXPECT_STREQ(conics->ValueField(1)->DataGet(), "yc=-2");
}

TEST_F(GraphVariantsTest, RegressionCodesAndDispStatWithoutResult) {
  StatGraphWindow* stat = Open<StatGraphWindow>();
  shell::SetSetupFlag(51, 0);
  for (uint16_t id : {1301, 1302, 1310, 1311, 1312, 1313}) Signal(stat, id);
  shell::SetSetupFlag(51, 1);
  Signal(stat, 1311);
  EXPECT_EQ(g_calculations, (std::vector<int32_t>{13, 12, 4, 3, 2, 1, 14}));
  shell::SetSetupFlag(51, 0);
  // DispStat without a result: error 33's box.
  Signal(stat, 1300);
  ASSERT_EQ(g_variantBoxes.size(), 1u);
  EXPECT_EQ(g_variantBoxes[0], shell::MessageTextOr(shell::ErrorCodeToMessageId(33)));
}

TEST_F(GraphVariantsTest, SequenceSelectorShowsTheStoredType) {
  g_sequenceType = 2;
  SequenceGraphWindow* sequence = Open<SequenceGraphWindow>();
  ASSERT_NE(sequence->TypeSelector(), nullptr);
  EXPECT_EQ(sequence->TypeSelector()->CurrentId(), 3106);
  g_sequenceType = 4;
  sequence->OnActivate();
  EXPECT_EQ(sequence->TypeSelector()->CurrentId(), 3108);
  ASSERT_NE(MenuItem(sequence, 41, 48), nullptr);  // Edit > Clear All
}

// Fade I/O: the slider takes the toolbar's place at the stored fade level;
// a second Fade I/O keeps it; its OK button closes it, brings the buttons
// back and stores the level.
TEST_F(GraphVariantsTest, FadeSliderReplacesTheToolbarUntilItCloses) {
  ASSERT_EQ(WriteFadeLevelSetting(35), 0);
  StatGraphWindow* stat = Open<StatGraphWindow>();
  auto* toolbar = dynamic_cast<QVTabbedWindow*>(stat->Toolbar());
  ASSERT_NE(toolbar, nullptr);
  const int16_t shown = toolbar->ShownPanel();
  ASSERT_GE(shown, 0);
  Signal(stat, 3222);
  auto* slider = dynamic_cast<QVSliderWindow*>(stat->FadeSlider());
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->Row()->Slider()->id, 2100);
  EXPECT_EQ(slider->parent, toolbar);
  EXPECT_EQ(slider->Row()->Slider()->Knob()->Current(), 35);
  EXPECT_EQ(stat->FadeLevel(), 35u);
  EXPECT_EQ(toolbar->ShownPanel(), -1);
  Signal(stat, 3222);
  EXPECT_EQ(stat->FadeSlider(), slider);
  stat->SetFadeLevel(60);
  Signal(stat, kSliderWindowOkId);
  EXPECT_EQ(stat->FadeSlider(), nullptr);
  EXPECT_EQ(toolbar->ShownPanel(), shown);
  EXPECT_EQ(ReadFadeLevelSetting(), 60u);
}

}  // namespace
