// The Spreadsheet's edit commands on its module window: the refusals of
// the range commands, the justification items, the sort of a single cell's
// used area, Search Again without a search, copy and paste of cells, a Calc
// function item, and the undoable series orientation and colour link.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/spreadsheet/app/spreadsheet_application.h"
#include "apps/spreadsheet/app/spreadsheet_commands.h"
#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "framework/documents/qv_undo_thing.h"
#include "guikit/core/peg_message.h"
#include "platform/host_display.h"
#include "sheet/edit/sheet_dialog.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "testing/spreadsheet_app_fixture.h"

namespace {

// Sends command messages to HandleSheetCommand on a module window opened anew for each test, then
// checks the cells, the grid, the message boxes and the undo record. Answers for dialogs are
// queued in pump.answers before the command runs, and pump.seen tells how many dialogs came up.
// Set and Edit write and read cells directly through the sheet, so a test can prepare and check
// content without going through the entry line.
class SheetCommandsTest : public qvtest::SpreadsheetAppTest {
 protected:
  void SetUp() override {
    qvtest::SpreadsheetAppTest::SetUp();
    window = Open();
  }
  // Returns whether the id was handled as a command, not whether it succeeded: a refused command
  // still gives true and shows its refusal in a box. The data argument carries the chosen item for
  // group commands.
  bool Command(uint16_t id, int32_t data = 0) {
    PegMessage message(PegSignalType(id, kSignalClicked), window);
    message.iData = data;
    return HandleSheetCommand(*window, message);
  }
  void Set(int32_t row, int32_t column, const char* text) { window->Sheet()->SetTextAt(text, row, column, 1); }
  std::string Edit(int32_t row, int32_t column) const {
    const SheetDataCell* cell = window->Sheet()->DataCellAt(row, column);
    // "-" stands for a cell that does not exist, which keeps it apart from a cell whose text is
    // empty.
    return cell != nullptr ? cell->EditText() : "-";
  }

  SpreadSheetModuleWindow* window = nullptr;
};

TEST_F(SheetCommandsTest, RangeCommandsRefuseTwoLinesAndInsertRefusesWholeLines) {
  SpreadSheetWindow* grid = window->Grid();
  Set(1, 1, "1");
  // Whole columns: no rows can be inserted.
  grid->SetSelection({0, 1, kSheetRows, 2, 0, 0});
  ASSERT_TRUE(Command(kSheetCmdInsertRows));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], "Cannot add row or column");
  EXPECT_EQ(Edit(1, 1), "1");
  // A two-line selection: "Invalid Dimension".
  grid->SetSelection({0, 1, kSheetRows, 1, 0, 0});
  grid->SetSelectionKind(kRangeModeEndpoints, kEndpointColumns, false);
  // Drops the first refusal, so the count of one below covers the bold command alone.
  Boxes().clear();
  ASSERT_TRUE(Command(kSheetCmdBoldOn));
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], shell::MessageTextOr(shell::ErrorCodeToMessageId(9), ""));
}

// The ids run 2617 to 2620 but the stored values run 0, 1, 3, 2, so subtracting the first id would
// swap the last two.
TEST_F(SheetCommandsTest, JustificationItemsAreNotInItemOrder) {
  EXPECT_EQ(JustificationOfItem(2617), 0);
  EXPECT_EQ(JustificationOfItem(2618), 1);
  EXPECT_EQ(JustificationOfItem(2619), 3);
  EXPECT_EQ(JustificationOfItem(2620), 2);
  Set(1, 1, "5");
  window->Grid()->SelectCell({1, 1});
  ASSERT_TRUE(Command(kSheetCmdJustify, 2619));
  EXPECT_EQ(window->Grid()->GetJustification({1, 1}), 3u);
}

// With only B2 selected, the sort takes in A1:B3. Rows move as a whole: keys 3, 1, 2 with tags c,
// a, b end as 1, 2, 3 with a, b, c. The tags are entered in quotes, and Edit returns them without.
TEST_F(SheetCommandsTest, SortOfASingleCellSortsTheUsedAreaByItsFirstColumn) {
  const char* keys[] = {"3", "1", "2"};
  const char* tags[] = {"\"c\"", "\"a\"", "\"b\""};
  for (int32_t r = 1; r <= 3; ++r) Set(r, 1, keys[r - 1]), Set(r, 2, tags[r - 1]);
  RecalculateSheet(window->Sheet());
  window->Grid()->SelectCell({2, 2});
  pump.answers = {kSheetDialogOk};
  ASSERT_TRUE(Command(kSheetCmdSort));
  EXPECT_EQ(pump.seen.size(), 1u);
  EXPECT_EQ(Edit(1, 1), "1");
  EXPECT_EQ(Edit(3, 1), "3");
  EXPECT_EQ(Edit(1, 2), "a");
  EXPECT_EQ(Edit(3, 2), "c");
}

// Cancelling the dialog must leave no search state behind and show no message box.
TEST_F(SheetCommandsTest, SearchAgainWithoutASearchOpensTheSearchDialog) {
  pump.answers = {kButtonCancel};
  ASSERT_TRUE(Command(kSheetCmdSearchAgain));
  ASSERT_EQ(pump.seen.size(), 1u);
  EXPECT_EQ(window->SearchState(), nullptr);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SheetCommandsTest, CopyAndPasteCells) {
  Set(1, 1, "=B1+1");
  window->Grid()->SelectCell({1, 1});
  ASSERT_TRUE(Command(kSheetCmdCopy));
  window->Grid()->SelectCell({3, 2});
  ASSERT_TRUE(Command(kSheetCmdPaste));
  // The paste goes from A1 to B3, two rows down and one column right, so the relative reference B1
  // becomes C3.
  EXPECT_EQ(Edit(3, 2), "=C3+1");
  // Cut clears the cell it copied.
  window->Grid()->SelectCell({1, 1});
  ASSERT_TRUE(Command(kSheetCmdCut));
  EXPECT_NE(Edit(1, 1), "=B1+1");
}

TEST_F(SheetCommandsTest, ACalcItemStartsTypingTheFunctionInTheCurrentCell) {
  constexpr uint16_t kSumItem = 362;
  ASSERT_TRUE(Command(kSumItem));
  ASSERT_NE(window->EntryString(), nullptr);
  // The echo makes a text ending in "(" a formula.
  EXPECT_STREQ(window->EntryString()->DataGet(), "=sum(");
  // The echo is still running, so the function name sits in the entry line, open for its
  // arguments.
  EXPECT_TRUE(window->Grid()->IsTextEchoActive());
  // Another message is not a command.
  EXPECT_FALSE(Command(4000));
}

TEST_F(SheetCommandsTest, SeriesOrientationAndColourLinkAreUndoable) {
  QVSpreadSheetDocument* sheet = window->Sheet();
  ASSERT_FALSE(sheet->ColourLink());
  // These messages carry signals 9 and 11 instead of a click, so they are built here and not
  // through Command.
  PegMessage link(PegSignalType(kSheetCmdColourLink, 9), window);
  ASSERT_TRUE(HandleSheetCommand(*window, link));
  EXPECT_TRUE(sheet->ColourLink());
  PegMessage rows(PegSignalType(kSheetCmdSeriesByRows, 11), window);
  ASSERT_TRUE(HandleSheetCommand(*window, rows));
  EXPECT_TRUE(sheet->SeriesByRows());
  // The last change's record undoes it, and again redoes it.
  QVUndoThing* record = frame->UndoRecord();
  ASSERT_NE(record, nullptr);
  // The record covers only the last change: the series orientation goes back while the colour link
  // set before it stays on.
  record->Undo();
  EXPECT_FALSE(sheet->SeriesByRows());
  EXPECT_TRUE(sheet->ColourLink());
  // The same record is used again, since its Undo switches between the two states.
  record->Undo();
  EXPECT_TRUE(sheet->SeriesByRows());
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SheetCommandsTest, StyleColoursWholeColumnsWithTheChosenColours) {
  SpreadSheetWindow* grid = window->Grid();
  Set(1, 2, "1");
  grid->SetSelection({0, 2, kSheetRows, 2, 0, 0});
  // Confirmed as it opened: the column takes its own colours again.
  pump.answers = {kSheetDialogOk};
  ASSERT_TRUE(Command(kSheetCmdStyle));
  EXPECT_EQ(pump.seen.size(), 1u);
  // Confirming the dialog without a change still has to leave a format on column 2. The check also
  // stops the test before the next line would follow a null pointer.
  ASSERT_NE(window->Sheet()->ColumnFormats().ElementAt(2), nullptr);
  EXPECT_EQ(window->Sheet()->ColumnFormats().ElementAt(2)->FillColour(), 0xFFFF);
  // Styling the column must leave the text of its cells alone.
  EXPECT_EQ(Edit(1, 2), "1");
}

}  // namespace
