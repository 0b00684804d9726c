// Picture Plot's sheet commands in the application's frame: the range Style
// narrowed and the selected points' cells coloured through the style
// dialog, the commands greyed and held while the cell editor is typed into,
// Delete and Select All (not Undo and Redo), the editor's text kept while
// the focus is away, the setup reset, and the statistics display that
// follows the sheet in the result window of the axes kind, or is emptied
// without a statistics type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/pictureplot/picture_plot_application.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/tests/picture_plot_app_fixture.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "framework/dialogs/qv_style_dialogs.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/menus/peg_menu.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "sheet/edit/sheet_statistics.h"
#include "guikit/widgets/windows/status_bar.h"
#include "sheet/edit/spreadsheet_edit.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "statistics/commands/app_services.h"
#include "platform/host_display.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_entry_fixture.h"
#include "system/messages.h"
#include "testing/kit_fixture.h"
#include "testing/modal_answer_pump.h"

namespace {

std::vector<std::string> g_pictShown;
int g_pictBoxes = 0;
int g_pictListRuns = 0;

uint32_t PictCountBox(const char*, const char*, uint16_t) {
  ++g_pictBoxes;
  return 1002;
}

bool PictRecordResults(uint16_t windowId, const StatCalcSetup& results) {
  g_pictShown.push_back(std::to_string(windowId) + " type=" + std::to_string(results.type));
  return true;
}

void PictRecordClear(QVModuleWindow* window) { g_pictShown.push_back("clear kind=" + std::to_string(window->type_code)); }

// Answers the Style dialog as a user would: a touch on the character
// colour row opens the colour dialog, where Red is chosen; then OK in
// each (or the queued answers alone).
struct StylePump : qvtest::ModalAnswerPump {
  void PumpOne() override {
    for (PegThing* c = PegGetPresentationManager()->first_child; c != nullptr; c = c->next) {
      if (auto* colours = dynamic_cast<QVColorSetting*>(c)) {
        colours->Button(2)->SetSelected(true);
        break;
      }
      auto* style = dynamic_cast<QVStyleSetting*>(c);
      if (style == nullptr || touched) continue;
      touched = true;
      greyedLine = style->IsGreyed(2);
      const PegRect r = style->RowRect(0);
      PegMessage up(kMsgPointerUp, style);
      up.SetPoint(static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2));
      style->HandleMessage(up);
      break;
    }
    ModalAnswerPump::PumpOne();
  }
  bool touched = false;
  bool greyedLine = false;
};

class FakeFormWindow : public QVModuleWindow {
 public:
  explicit FakeFormWindow(QVMainFrame* frame) : QVModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame) {
    type_code = 246;
  }
};

class PictSheetCommandsTest : public pptest::PicturePlotKitTest {
 protected:
  void SetUp() override {
    PicturePlotKitTest::SetUp();
    g_pictBoxes = 0;
    shell::SetBoxRunner(PictCountBox);
    frame = new PicturePlotApp(PegRect::Make(0, 0, 319, 527));
    run->manager().AddChild(frame, false);
    window = frame->Module();
    run->manager().SetFocus(window->Grid());
  }
  void TearDown() override {
    SetSheetStatResultServices(nullptr);
    shell::SetBoxRunner(nullptr);
    run->manager().RemoveChild(frame, false);
    run->queue().PurgeObject(frame);
    delete frame;
    PicturePlotKitTest::TearDown();
  }
  void Command(uint16_t id) { window->HandleMessage(PegMessage(PegSignalType(id, kSignalClicked), window)); }
  std::string Cell(int32_t row, int32_t column) const {
    const SheetDataCell* cell = window->Sheet()->DataCellAt(row, column);
    return cell != nullptr && !cell->EditText().empty() ? cell->EditText() : std::string("-");
  }

  // 1 or 0 for the item of a menu bar's submenu, -1 when there is none.
  int ItemEnabled(uint16_t id) const {
    PegMenuBar* bar = window->MenuBar();
    for (PegThing* top = bar != nullptr ? bar->first_child : nullptr; top != nullptr; top = top->next) {
      PegMenu* menu = static_cast<PegMenuButton*>(top)->Submenu();
      for (PegThing* item = menu != nullptr ? menu->first_child : nullptr; item != nullptr; item = item->next)
        if (item->id == id) return static_cast<PegMenuButton*>(item)->IsEnabled() ? 1 : 0;
    }
    return -1;
  }

  PicturePlotApp* frame = nullptr;
  PicturePlotModuleWindow* window = nullptr;
};

TEST(PictStyleRange, WholeLinesAndWideRangesAreNarrowedToTheTable) {
  struct Case {
    SheetRange selection;
    int32_t rows;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{3, 0, 5, 0, 0, 0}, 50, {3, 1, 5, 2}},       // whole rows: their x and y
      {{2, 1, 9, 4, 0, 0}, 50, {2, 1, 9, 2}},       // past column B: ends at B
      {{0, 2, 0, 2, 0, 0}, 12, {1, 2, 12, 2}},      // a whole column: the table's rows
      {{0, 0, 0, 0, 0, 0}, 7, {1, 1, 7, 2}},        // the whole sheet
      {{4, 2, 2, 1, 0, 0}, 50, {2, 1, 4, 2}},       // corners in any order
  };
  for (const Case& c : cases) {
    const SheetRange r = PictStyleRange(c.selection, c.rows);
    EXPECT_EQ((std::vector<int>{r.row1, r.col1, r.row2, r.col2}), c.expected);
  }
}

TEST_F(PictSheetCommandsTest, StyleColoursTheSelectedPointsCellsWithinTheTable) {
  for (int32_t row = 1; row <= 3; ++row) {
    window->Sheet()->SetTextAt(std::to_string(row).c_str(), row, 1, 2);
    window->Sheet()->SetTextAt(std::to_string(2 * row).c_str(), row, 2, 2);
  }
  // Whole rows 2 and 3: their x and y cells take the colour, t keeps its own.
  window->Grid()->SetSelection({2, 0, 3, 0, 0, 0});
  StylePump pump;
  pump.answers = {kButtonOk, kButtonOk};
  platform::HostPump* saved = platform::GetHostPump();
  platform::SetHostPump(&pump);
  Command(2653);
  platform::SetHostPump(saved);
  EXPECT_EQ(pump.seen.size(), 2u);
  EXPECT_TRUE(pump.greyedLine);
  const SheetRange narrowed = SheetRangeNormalize(window->Grid()->GetSelectionRange());
  EXPECT_EQ((std::vector<int>{narrowed.row1, narrowed.col1, narrowed.row2, narrowed.col2}),
            (std::vector<int>{2, 1, 3, 2}));
  auto textColour = [&](CellAddress first, CellAddress last) {
    uint16_t text = 0, fill = 0;
    bool textDiffers = false, fillDiffers = false;
    window->Sheet()->CommonColours(first, last, &text, &fill, &textDiffers, &fillDiffers);
    return textDiffers ? -1 : static_cast<int>(text);
  };
  EXPECT_EQ(textColour({2, 1}, {3, 2}), 0xF986);
  EXPECT_EQ(textColour({1, 1}, {1, 2}), 0x0000);
  EXPECT_EQ(textColour({2, 3}, {3, 3}), 0x0000);
  EXPECT_EQ(Cell(2, 1) + " " + Cell(3, 2), "2 6");
}

TEST_F(PictSheetCommandsTest, DeleteWaitsWhileEditingAndDeleteAndSelectAllAreNotUndo) {
  window->Sheet()->SetTextAt("1", 1, 1, 2);
  window->Sheet()->SetTextAt("2", 2, 1, 2);
  window->Sheet()->SetTextAt("5", 1, 2, 2);
  // Delete clears the selected cells (it undoes nothing).
  window->Grid()->SetSelection({1, 1, 1, 2, 0, 0});
  // While the editor is typed into, Delete waits.
  window->HandleMessage(PegMessage(kEntryFocusGained, window));
  Command(1029);
  EXPECT_EQ(Cell(1, 1), "1");
  window->LeaveEntry();
  Command(1029);
  EXPECT_EQ(Cell(1, 1) + " " + Cell(1, 2) + " " + Cell(2, 1), "- - 2");
  // Select All takes the table.
  Command(1030);
  const SheetRange all = SheetRangeNormalize(window->Grid()->GetSelectionRange());
  EXPECT_EQ(all.row1, 1);
  EXPECT_EQ(all.col1, 1);
  EXPECT_EQ(Cell(2, 1), "2");
}

TEST_F(PictSheetCommandsTest, TheEditorsFocusGreysTheSheetCommandsOfTheMenus) {
  ASSERT_EQ(ItemEnabled(kCmdPictImport), 1);
  ASSERT_EQ(ItemEnabled(kCmdPictExport), 1);
  window->HandleMessage(PegMessage(kEntryFocusGained, window));
  EXPECT_EQ(ItemEnabled(kCmdPictImport), 0);
  EXPECT_EQ(ItemEnabled(kCmdPictExport), 0);
  EXPECT_EQ(ItemEnabled(kCmdPictClearAll), 1);
  window->LeaveEntry();
  EXPECT_EQ(ItemEnabled(kCmdPictImport), 1);
  EXPECT_EQ(ItemEnabled(kCmdPictExport), 1);
}

TEST_F(PictSheetCommandsTest, TheEditorsTextWaitsWhileTheFocusIsAwayAndTheSetupResetEndsEditing) {
  window->Grid()->SelectCell({3, 2});
  window->HandleMessage(PegMessage(kEntryFocusGained, window));
  window->Entry()->SetText("=1+");
  window->Entry()->SetCaret(3);
  window->HandleMessage(PegMessage(kMsgLoseFocus, window));
  EXPECT_EQ(window->Editing(), 0);
  EXPECT_EQ(window->RangeSelecting(), 1);
  EXPECT_EQ(window->SavedEditText(), "=1+");
  // Back: command 2634 puts the text and caret back at the same cell.
  window->Grid()->SelectCell({1, 1});
  window->HandleMessage(PegMessage(kMsgGainFocus, window));
  run->Flush();
  EXPECT_EQ(window->RangeSelecting(), 0);
  EXPECT_EQ(window->Entry()->Text(), "=1+");
  EXPECT_EQ(window->Entry()->Field()->Caret(), 3);
  const CellAddress at = window->Grid()->GetCurrentCell();
  EXPECT_EQ((std::vector<int>{at.row, at.column}), (std::vector<int>{3, 2}));
  // Default Setup ends editing and picking and shows the current cell.
  window->SetEditing(1);
  window->SetRangeSelecting(1);
  PegMessage setup(3841, window);
  setup.iData = 1907;
  window->HandleMessage(setup);
  EXPECT_EQ(window->Editing(), 0);
  EXPECT_EQ(window->RangeSelecting(), 0);
}

TEST_F(PictSheetCommandsTest, TheFollowingStatisticsOpenTheResultWindowOfTheAxesKind) {
  static const SheetStatResultServices services{PictRecordResults, nullptr, PictRecordClear};
  SetSheetStatResultServices(&services);
  g_pictShown.clear();
  for (int32_t row = 1; row <= 4; ++row) {
    window->Sheet()->SetTextAt(std::to_string(row).c_str(), row, 1, 2);
    window->Sheet()->SetTextAt(std::to_string(row * row).c_str(), row, 2, 2);
  }
  window->SetStatisticsRange({1, 1, 4, 2, 0, 0});
  // A display only beside a statistics result window (kind 246).
  window->SetStatisticsType(2);
  RecalculateSheet(window->Sheet());
  window->Refresh();
  EXPECT_TRUE(g_pictShown.empty());
  frame->ShowSecondaryWindow(new FakeFormWindow(frame), false);
  ASSERT_NE(frame->GetOtherWindow(window), nullptr);
  frame->SetActiveWindow(window);
  for (int32_t kind = 0; kind <= 2; ++kind) {
    window->SetAxesKind(kind);
    window->Refresh();
  }
  EXPECT_EQ(g_pictShown, (std::vector<std::string>{"3227 type=2", "3228 type=2", "3229 type=2"}));
  // A failed calculation switches the display off.
  window->Sheet()->SetTextAt("\"x\"", 3, 2, 2);
  RecalculateSheet(window->Sheet());
  window->Refresh();
  EXPECT_EQ(window->StatisticsFollow(), 0u);
  EXPECT_EQ(g_pictBoxes, 1);
  window->Refresh();
  EXPECT_EQ(g_pictShown.size(), 3u);
}

TEST_F(PictSheetCommandsTest, AStatisticsErrorLeavesTheBarsAsAfterACommand) {
  static const SheetStatResultServices services{PictRecordResults, nullptr, PictRecordClear};
  SetSheetStatResultServices(&services);
  ASSERT_NE(window->StatusBar(), nullptr);
  const auto statusText = [&] {
    const char* text = window->StatusBar()->FindField(1)->DataGet();
    return std::string(text != nullptr ? text : "");
  };
  // Statistics (2640) over a sheet without numbers.
  window->StatusBar()->SetFieldText(1, "Calculating");
  Command(kCmdPictPlotStatistics);
  run->Flush();
  EXPECT_EQ(g_pictBoxes, 1);
  EXPECT_EQ(statusText(), "");
  // The following display beside its result window fails over a text.
  frame->CloseModuleWindow(frame->GetOtherWindow(window));
  frame->ShowSecondaryWindow(new FakeFormWindow(frame), false);
  frame->SetActiveWindow(window);
  for (int32_t row = 1; row <= 3; ++row) window->Sheet()->SetTextAt(std::to_string(row).c_str(), row, 1, 2);
  window->Sheet()->SetTextAt("\"x\"", 2, 2, 2);
  window->SetStatisticsRange({1, 1, 3, 2, 0, 0});
  window->SetStatisticsType(2);
  RecalculateSheet(window->Sheet());
  window->StatusBar()->SetFieldText(1, "Calculating");
  window->Refresh();
  EXPECT_EQ(g_pictBoxes, 2);
  EXPECT_EQ(window->StatisticsFollow(), 0u);
  EXPECT_EQ(statusText(), "");
}

TEST_F(PictSheetCommandsTest, WithoutAStatisticsTypeTheFollowingDisplayIsEmptied) {
  static const SheetStatResultServices services{PictRecordResults, nullptr, PictRecordClear};
  SetSheetStatResultServices(&services);
  g_pictShown.clear();
  g_pictListRuns = 0;
  SetSheetStatListsWatcher([] { ++g_pictListRuns; });
  for (int32_t row = 1; row <= 3; ++row) window->Sheet()->SetTextAt(std::to_string(row).c_str(), row, 1, 2);
  window->SetStatisticsRange({1, 1, 3, 2, 0, 0});
  // Picture Plot's regressions leave the type at 0, as constructed.
  ASSERT_EQ(window->StatisticsType(), 0u);
  RecalculateSheet(window->Sheet());
  window->Refresh();
  EXPECT_TRUE(g_pictShown.empty());
  frame->ShowSecondaryWindow(new FakeFormWindow(frame), false);
  frame->SetActiveWindow(window);
  // A refresh and a sheet command each empty the window; nothing is
  // computed and no error switches the display off.
  window->Refresh();
  window->Grid()->SetSelection({1, 1, 1, 1, 0, 0});
  Command(1029);
  EXPECT_EQ(Cell(1, 1), "-");
  EXPECT_EQ(g_pictShown, (std::vector<std::string>{"clear kind=246", "clear kind=246"}));
  EXPECT_EQ(g_pictListRuns, 0);
  EXPECT_EQ(g_pictBoxes, 0);
  EXPECT_EQ(window->StatisticsFollow(), 1u);
  SetSheetStatListsWatcher(nullptr);
}

}  // namespace
