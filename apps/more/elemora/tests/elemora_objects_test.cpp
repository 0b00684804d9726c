// Elemora's windows and dialogs as objects in a kit run: the table's cells
// and markers, closing the pair, the store dialog's checks and the
// variable-name field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/more/elemora/element_detail_window.h"
#include "apps/more/elemora/elemora_application.h"
#include "apps/more/elemora/elemora_ids.h"
#include "apps/more/elemora/periodic_table_window.h"
#include "apps/more/elemora/search_dialog.h"
#include "apps/more/elemora/store_dialog.h"
#include "framework/framework_services.h"
#include "framework/framework_shell_hooks.h"
#include "framework/install_framework_services.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/qv_main_frame.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/text/peg_string.h"
#include "platform/host_display.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "system/qv_mcs_var_edit.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"
#include "apps/more/elemora/element_data.h"

namespace elemora {
namespace {

// Each message box shown, as "title|text". SetUp empties the list, so a test starts with no boxes
// from the one before.
std::vector<std::string> g_objectBoxes;

// Stands in for the box display: it notes the text and answers OK at once, so no test waits for a
// key.
uint32_t RecordObjectBox(const char* title, const char* text, uint16_t) {
  g_objectBoxes.push_back(std::string(title) + "|" + text);
  return kButtonOk;
}

// Gives each test a newly launched Elemora on a fresh memory arena, with the framework and shell
// hooks installed and message boxes recorded.
class ElemoraObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    g_objectBoxes.clear();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    // Set after the shell is installed, so that the recorder is the runner in force when Elemora
    // starts.
    shell::SetBoxRunner(RecordObjectBox);
    shell::ResetSetupDefaults();
    LaunchElemora(&run.manager());
    // The launch's messages have to be handled before the frame is fetched and used.
    run.Flush();
    frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
  }
  // The window mode, box runner and hooks outlive a test. They are put back here, even when a test
  // stopped at a failed ASSERT, so that the next one does not start in landscape or with a
  // replaced Variable Manager.
  void TearDown() override {
    platform::SetWindowMode(platform::kWindowModeLcd);
    shell::SetBoxRunner(nullptr);
    ResetFrameworkHooks();
  }

  ElemoraModuleWindow* OpenTable() {
    OpenPeriodicTable();
    run.Flush();
    // The cast gives null when the active window is of another kind, so callers check the result
    // before using it.
    return dynamic_cast<ElemoraModuleWindow*>(frame->ActiveWindow());
  }
  // Hands the key straight to the window, whatever has the focus, then lets the messages it caused
  // run out.
  void Key(PegThing* window, uint16_t code) {
    PegMessage key(kMsgKey, window);
    key.SetKey(code);
    window->HandleMessage(key);
    run.Flush();
  }
  static std::string Stored(const char* name) {
    OBCD value;
    if (McsReadNumberVariable("main", name, &value) != 0) return "<none>";
    return qvtest::Text(value);
  }
  // A store dialog of value whose name field holds name, validated.
  static uint32_t StoreAs(const std::string& value, const char* name) {
    // The dialog is built but never run. Validate and Store are called in the order an OK would
    // take, so the error code comes back directly and no box appears.
    ElemoraStoreDialog dialog(kMsgTextWeight, value);
    dialog.NameField()->SetText(name);
    EXPECT_EQ(dialog.NameField()->Validate(), 0u);
    return dialog.Store();
  }

  qvtest::KitRun run;
  QVMainFrame* frame = nullptr;
};

// Opening the table alone brings up both windows, each on element 1. The detail's command must
// then activate the same table: the pointers are compared, so a second table would fail the test.
TEST_F(ElemoraObjects, TheTableOpensWithTheDetailBesideIt) {
  ElemoraModuleWindow* table = OpenTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Current(), 1);
  QVModuleWindow* other = frame->GetOtherWindow(table);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->type_code, kDetailWindowKind);
  EXPECT_EQ(static_cast<ElemoraDetailModuleWindow*>(other)->Current(), 1);
  // The detail's own command 3000 gives the table the focus without a second table.
  other->HandleMessage(PegMessage(PegSignalType(kCmdPeriodicTable, kSignalClicked), other));
  run.Flush();
  EXPECT_EQ(frame->ActiveWindow(), table);
  EXPECT_EQ(frame->GetOtherWindow(table), other);
}

TEST_F(ElemoraObjects, TheTableMenusReadEditThenView) {
  ElemoraModuleWindow* table = OpenTable();
  ASSERT_NE(table, nullptr);
  PegMenuBar* menu = table->MenuBar();
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> labels;
  for (PegThing* c = menu->first_child; c != nullptr; c = c->next) {
    auto* item = dynamic_cast<PegMenuButton*>(c);
    // The item with id 55 is left out, so the labels are counted without it.
    if (item != nullptr && item->DataGet() != nullptr && item->id != 55) labels.push_back(item->DataGet());
  }
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels[0], "Edit");
  EXPECT_EQ(labels[1], "View");
  // The View menu top to bottom, and the series in its submenu.
  const PegMenuDescription* view = table->GetMenuDescription()[1].submenu;
  const uint16_t ids[] = {kCmdLarge, kCmdNormal, 0, 0, kCmdPeriodicTable, kCmdSearch};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(view[i].id, ids[i]) << i;
  // Entry 3 has id 0 because it opens a submenu; it is recognised by its text, and its six series
  // commands must have consecutive ids.
  EXPECT_EQ(view[3].catalogue_id, kMsgTextSelectSeries);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(view[3].submenu[i].id, kCmdSeriesTransition + i) << i;
}

TEST_F(ElemoraObjects, TheGapCellsLeadToTheFBlockCells) {
  ElemoraModuleWindow* table = OpenTable();
  ASSERT_NE(table, nullptr);
  const PegRect gap = table->CellRect(2, 5);
  // Both corners are tried because a cell includes its right and bottom edges. One pixel further
  // right, checked last, belongs to no cell.
  EXPECT_EQ(table->HitTest(PegPoint{gap.left, gap.top}), 57);
  EXPECT_EQ(table->HitTest(PegPoint{gap.right, gap.bottom}), 57);
  // Rows 7 and 8 sit 4 pixels lower in portrait.
  EXPECT_EQ(table->CellRect(3, 7).top, table->CellRect(3, 6).top + 19 + 4);
  EXPECT_EQ(table->HitTest(PegPoint{static_cast<int16_t>(gap.right + 1), gap.top}), kNoElement);
}

// Counts the table's children to see that a repeated plus key adds nothing, and that going back to
// normal removes what the large layout added.
TEST_F(ElemoraObjects, LargeTwiceAddsTheMarkerOnce) {
  ElemoraModuleWindow* table = OpenTable();
  ASSERT_NE(table, nullptr);
  auto children = [&] {
    int n = 0;
    for (PegThing* c = table->first_child; c != nullptr; c = c->next) ++n;
    return n;
  };
  const int before = children();
  Key(table, kKeyPlus);
  EXPECT_TRUE(table->IsLarge());
  const int large = children();
  Key(table, kKeyPlus);
  EXPECT_EQ(children(), large);
  Key(table, kKeyMinus);
  Key(table, kKeyMinus);
  EXPECT_FALSE(table->IsLarge());
  // Scroll bars are children as well. Those still there after the return to normal are subtracted,
  // so that only the markers can make a difference to the count.
  EXPECT_EQ(children() - (table->VScrollBar() != nullptr) - (table->HScrollBar() != nullptr), before);
}

TEST_F(ElemoraObjects, InLandscapeTheTableTakesTheWideLayout) {
  ElemoraModuleWindow* table = OpenTable();
  ASSERT_NE(table, nullptr);
  platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
  // The rectangle stays the same, so the change of layout comes from the window mode alone.
  table->Resize(table->outer);
  EXPECT_EQ(table->CurrentLayout(), Layout::kNormalLandscape);
  const PegRect first = table->CellRect(0, 0);
  EXPECT_EQ(table->CellRect(1, 0).left - first.left, 27);
  EXPECT_EQ(first.right - first.left, 24);
  // Rows 7 and 8 sit 7 pixels lower in landscape, in the large layout too.
  EXPECT_EQ(table->CellRect(3, 7).top, table->CellRect(3, 6).top + 19 + 7);
  Key(table, kKeyPlus);
  // The large layout is the same value in both orientations; only the offset of the lower rows
  // tells them apart. Row 7 starts 32 + 7 = 39 below row 6 here.
  EXPECT_EQ(table->CurrentLayout(), Layout::kLarge);
  EXPECT_EQ(table->CellRect(3, 7).top, table->CellRect(3, 6).top + 32 + 7);
}

TEST_F(ElemoraObjects, ARotationTheFrameCannotTakeShowsCantRotate) {
  ElemoraModuleWindow* table = OpenTable();
  ASSERT_NE(table, nullptr);
  // A frame whose base window does not allow landscape refuses the turn.
  QVModuleWindow* top = frame->BaseWindow();
  top->type_code = 200;
  // Drops boxes recorded earlier, so the count below covers only the rotation message.
  g_objectBoxes.clear();
  table->HandleMessage(PegMessage(kMsgRotationError, table));
  // Restored before the ASSERT, which leaves the test at once on failure and would skip a later
  // restore.
  top->type_code = kTopWindowKind;
  ASSERT_EQ(g_objectBoxes.size(), 1u);
  EXPECT_EQ(g_objectBoxes[0], "ERROR!|Can't Rotate");
  EXPECT_EQ(table->CurrentLayout(), Layout::kNormalPortrait);
}

TEST_F(ElemoraObjects, TheSearchResizesOnlyInPortrait) {
  ElemoraSearchDialog search(26);
  ASSERT_NE(search.List()->GetSelected(), nullptr);
  EXPECT_EQ(search.List()->GetSelected()->id, 3099 + 26);
  const PegRect dialog = search.outer;
  const PegRect list = search.List()->outer;
  PegRect smaller = dialog;
  smaller.bottom = static_cast<int16_t>(smaller.bottom - 40);
  platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
  // The landscape call must change nothing, which also leaves the dialog at its first size for the
  // portrait call with the same rectangle.
  search.Resize(smaller);
  EXPECT_EQ(search.outer, dialog);
  EXPECT_EQ(search.List()->outer, list);
  platform::SetWindowMode(platform::kWindowModeLcd);
  search.Resize(smaller);
  // The requested bottom plus 2; the list follows the dialog's bottom edge.
  EXPECT_EQ(search.outer.bottom, smaller.bottom + 2);
  // The request is 40 shorter and 2 are added back, so the dialog's bottom rises by 38, and the
  // list's bottom with it.
  EXPECT_EQ(search.List()->outer.bottom, list.bottom - (dialog.bottom - search.outer.bottom));
}

TEST_F(ElemoraObjects, ClosingTheTableClosesTheDetail) {
  ElemoraModuleWindow* table = OpenTable();
  ASSERT_NE(table, nullptr);
  table->HandleMessage(PegMessage(kMsgWindowClosing, table));
  run.Flush();
  // The detail could be in either half or be the active window, so all three are looked at; an
  // empty place is null and is skipped.
  for (QVModuleWindow* w : {frame->FirstWindow(), frame->SecondWindow(), frame->ActiveWindow()}) {
    if (w != nullptr) {
      EXPECT_NE(w->type_code, kDetailWindowKind);
    }
  }
}

TEST_F(ElemoraObjects, StoreReadsTheValueAndReportsFailures) {
  EXPECT_EQ(StoreAs("97", "x"), 0u);
  // The number is read back in normalised form: the text "97" comes back as 9.7E+1.
  EXPECT_EQ(Stored("x"), "9.7E+1");
  // The exponent character and the display minus of a constant.
  EXPECT_EQ(StoreAs("9.10938291\xEE\x03\xEC\xEB" "31", "me"), 0u);
  EXPECT_EQ(Stored("me"), "9.10938291E-31");
  EXPECT_EQ(StoreAs("97", "sin"), 35u);
  // Besides the error code, memory is searched to show that the refused name left no item behind.
  EXPECT_EQ(McsFindItem("main", "sin", nullptr, nullptr, nullptr, nullptr) == 0, false);
  const struct {
    int32_t store;
    uint32_t shown;
  } errors[] = {{0, 0}, {50, 47}, {53, 47}, {52, 64}, {1, 4}, {97, 4}};
  // Results 1 and 97 have no case of their own and take the default, error 4.
  for (const auto& e : errors) EXPECT_EQ(StoreErrorFor(e.store), e.shown) << e.store;
}

TEST_F(ElemoraObjects, AValueTextPastTheBufferIsRefused) {
  const std::string longest(1365, '9');
  EXPECT_EQ(StoreAs(longest, "big"), 4u);
  EXPECT_EQ(Stored("big"), "<none>");
  OBCD value;
  // Tests the limit from both sides: with its terminator, a text of 63 bytes just fills the
  // 64-byte buffer, and 64 bytes is the first length refused.
  EXPECT_FALSE(ReadStoreValue(std::string(64, '1').c_str(), &value));
  EXPECT_TRUE(ReadStoreValue(std::string(63, '1').c_str(), &value));
}

TEST_F(ElemoraObjects, TheVariableListKeepsTheNameUnlessItEndsClosed) {
  // Static, so the lambda can read it without a capture and the test can change the answer between
  // the two runs.
  static uint16_t answer = kButtonCancel;
  FrameworkHooks().RunVariableManager = [] { return answer; };
  ElemoraStoreDialog dialog(kNoMessage, "1");
  dialog.NameField()->SetText("abc");
  dialog.HandleMessage(PegMessage(PegSignalType(kCmdVariableList, kSignalClicked), &dialog));
  // After Cancel the field stays empty, which may show as a null text or as an empty one; both
  // count.
  EXPECT_EQ(dialog.NameField()->DataGet() == nullptr || dialog.NameField()->DataGet()[0] == 0, true);
  // The first run emptied the field, so the name is typed again before the run that ends closed.
  dialog.NameField()->SetText("abc");
  answer = kButtonClosed;
  dialog.HandleMessage(PegMessage(PegSignalType(kCmdVariableList, kSignalClicked), &dialog));
  EXPECT_STREQ(dialog.NameField()->DataGet(), "abc");
}

TEST_F(ElemoraObjects, TheNameFieldSplitsFolderAndName) {
  uint8_t index = 0;
  // The folder must exist before the cases run: "lab\mass" is accepted, while "nofold\x" names a
  // folder that was not created and gives 134.
  McsCreateFolder("lab", &index);
  const struct {
    const char* text;
    uint32_t result;
    const char* folder;
    const char* name;
  } cases[] = {{"w", 0, "main", "w"}, {"lab\\mass", 0, "lab", "mass"}, {"list3", 0, "", "list3"},
               {"nofold\\x", 134, "", ""}, {"", 134, "", ""}, {"abcdefghi", 134, "", ""}};
  for (const auto& c : cases) {
    // A new field for each case, so no folder or name carries over. After a refusal both parts
    // read as empty, and "list3" is accepted with an empty folder.
    shell::QVMCSVarEdit field(183, c.text, 0, 0x8108, 1365, true);
    EXPECT_EQ(field.Validate(), c.result) << c.text;
    QVString folder, name;
    field.GetFolder(folder);
    field.GetName(name);
    EXPECT_STREQ(folder.Text() != nullptr ? folder.Text() : "", c.folder) << c.text;
    EXPECT_STREQ(name.Text() != nullptr ? name.Text() : "", c.name) << c.text;
  }
  // Without new names the variable must exist.
  shell::QVMCSVarEdit existing(183, "w", 0, 0x8108, 1365, false);
  g_objectBoxes.clear();
  EXPECT_EQ(existing.Validate(), 134u);
  ASSERT_EQ(g_objectBoxes.size(), 1u);
  EXPECT_EQ(g_objectBoxes[0], "ERROR!|MCS Variable not found.");
}

}  // namespace
}  // namespace elemora
