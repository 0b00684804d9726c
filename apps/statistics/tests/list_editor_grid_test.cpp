// The list editor's grid on its own: visible columns and rows, the row
// maximum the lists ask for, the cursor at the grid's edges, the texts and
// alignment of the cells, and a matrix spread over the system lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/statistics/listeditor/list_editor_grid.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/peg_message.h"
#include "system/kernel_start.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"

namespace {

// A fresh memory is built for each test with the folders and six empty system lists, and grids are
// then constructed directly over a rectangle and questioned, with no application running. Keys go
// straight into the grid's message handler, so its cursor can be read right after. List contents
// are written to storage either before a grid is built or behind its back, which checks that the
// grid reads the lists themselves. The matrix tests go the other way: the grid writes and the
// lists are read back.
class ListEditorGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
    McsCreateFolder("@APLWORK", &index);
    for (int n = 1; n <= 6; ++n) ListCreateEmptyCode("system", SystemListName(n));
    ListSysEnsure();
  }
  // A failed ASSERT here leaves only this helper, not the calling test, which then goes on with
  // the list as it was.
  void FillList(int n, uint32_t count) {
    ASSERT_EQ(McsCreateList("system", SystemListName(n), 12, count, kElementReal), 0);
  }
  void Key(ListEditorWindow& grid, uint16_t code) {
    PegMessage key(kMsgKey, &grid);
    key.SetKey(code);
    grid.HandleMessage(key);
  }
  qvtest::KitRun kit_;
  ListGridRowCounts counts_;
};

// The row maximum follows the longest need of the lists: 202 while all six are empty, and 301 once
// list2 has 300 elements, one row more for appending.
TEST_F(ListEditorGridTest, VisibleColumnsRowsAndRowMaximum) {
  ListEditorWindow narrow(PegRect::Make(0, 0, 319, 300), 2, 1, 1, &counts_);
  EXPECT_EQ(narrow.VisibleColumns(), 2);
  EXPECT_EQ(narrow.VisibleRows(), 12);
  EXPECT_EQ(narrow.RequiredRowMaximum(), 202);
  FillList(2, 300);
  EXPECT_EQ(narrow.RequiredRowMaximum(), 301);
  ListEditorWindow wide(PegRect::Make(0, 0, 319, 300), 4, 1, 1, &counts_);
  EXPECT_EQ(wide.VisibleColumns(), 4);
  EXPECT_EQ(ListEditorWindow::CellWidth(3), 73);
}

// Keys 606 and 607 move up and down, 608 and 609 left and right. The name row is row 0, and a key
// that would pass an edge leaves the cursor where it is.
TEST_F(ListEditorGridTest, CursorStopsAtTheEdges) {
  FillList(1, 9999);
  ListEditorWindow grid(PegRect::Make(0, 0, 319, 300), 2, 1, 1, &counts_);
  Key(grid, 606);
  EXPECT_EQ(grid.Row(), 0);
  Key(grid, 606);
  EXPECT_EQ(grid.Row(), 0);
  Key(grid, 608);
  EXPECT_EQ(grid.Column(), 1);
  // The row after the last element would be 10000 for this full list, but the cursor may not go
  // there, so key 607 stays on 9999.
  grid.SetRow(9999);
  Key(grid, 607);
  EXPECT_EQ(grid.Row(), 9999);
  grid.SetRow(kFormulaRow);
  Key(grid, 606);
  Key(grid, 607);
  EXPECT_EQ(grid.Row(), kFormulaRow);
  grid.SetColumn(99);
  Key(grid, 609);
  EXPECT_EQ(grid.Column(), 99);
  // Column 99 names no list: the cursor is on its name row.
  EXPECT_EQ(grid.Row(), 0);
}

TEST_F(ListEditorGridTest, CellTextsAndAlignment) {
  ASSERT_EQ(McsCreateList("system", SystemListName(1), 12, 2, kElementReal), 0);
  OBCD x;
  BcdFromDigit(7, &x);
  ASSERT_EQ(McsWriteListElement("system", SystemListName(1), 12, 0, kElementReal, x.b), 0);
  // Storage counts elements from 0, so this is row 2 of the list. The size 4 is "abc" with its
  // ending NUL, where a real takes 12.
  ASSERT_EQ(McsWriteListElement("system", SystemListName(1), 4, 1, kElementString, "abc"), 0);
  ListEditorWindow grid(PegRect::Make(0, 0, 319, 300), 2, 1, 1, &counts_);
  grid.SetFormula(1, "list2*2");
  grid.RefreshVisible();
  EXPECT_STREQ(grid.HeaderPrompt(0)->DataGet(), "list1");
  EXPECT_STREQ(grid.CellPrompt(0, 0)->DataGet(), "7");
  EXPECT_EQ(grid.CellPrompt(0, 0)->style & 0x60, 0x20);  // right-aligned
  EXPECT_STREQ(grid.CellPrompt(0, 1)->DataGet(), "\"abc\"");
  EXPECT_EQ(grid.CellPrompt(0, 1)->style & 0x60, 0x40);  // left-aligned
  EXPECT_STREQ(grid.FormulaPrompt(0)->DataGet(), "\"list2*2\"");
  // The formula is kept in "LISTCAL" for the next grid.
  ListEditorWindow again(PegRect::Make(0, 0, 319, 300), 2, 1, 1, &counts_);
  // ASSERT stops the test on a null formula, since the next line dereferences the pointer.
  ASSERT_NE(again.GetFormula(1), nullptr);
  EXPECT_EQ(*again.GetFormula(1), "list2*2");
}

// Lists 1 and 2 are occupied, so the three matrix columns go to list3, list4 and list5, two
// elements each, and list6 stays empty.
TEST_F(ListEditorGridTest, MatrixFillsTheFirstRunOfEmptyLists) {
  FillList(1, 1);
  FillList(2, 1);
  ASSERT_EQ(McsCreateMatrix("@APLWORK", "_STATMAT", 12, 2, 3, kElementReal), 0);
  OBCD x;
  BcdFromDigit(5, &x);
  // Matrix indices count from 0: row 1, column 2 is the second row of the third column, so the 5
  // must come back as element 2 of list5.
  ASSERT_EQ(McsWriteMatrixElement("@APLWORK", "_STATMAT", 12, 1, 2, kElementReal, x.b), 0);
  ListEditorWindow grid(PegRect::Make(0, 0, 319, 300), 2, 1, 1, &counts_);
  EXPECT_EQ(grid.MatrixToLists(), 0);
  for (int n = 3; n <= 5; ++n) EXPECT_EQ(ListLength("system", SystemListName(n)), 2) << n;
  EXPECT_EQ(ListLength("system", SystemListName(6)), 0);
  OBCD back;
  ASSERT_EQ(ListReadReal("system", SystemListName(5), 2, &back), 0);
  // BcdCompare answers 1 for equal numbers, not 0 as strcmp does.
  EXPECT_EQ(BcdCompare(&back, &x), 1);
  // More than six columns is refused.
  ASSERT_EQ(McsCreateMatrix("@APLWORK", "_STATMAT", 12, 1, 7, kElementReal), 0);
  EXPECT_EQ(grid.MatrixToLists(), 9);
  McsDeleteItem("@APLWORK", "_STATMAT");
  EXPECT_EQ(grid.MatrixToLists(), 4);
}

// A focused object that offers a matrix literal as its clipboard data.
class MatrixSource : public PegThing {
 public:
  MatrixSource() : PegThing(PegRect::Make(0, 0, 10, 10), 1, 0) {}
  // The answer goes out through the pointer carried by the message. The source keeps no pointer to
  // the new clipboard object, so it cannot free it later.
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgAskClipboardObject) return PegThing::HandleMessage(message);
    *message.Pointer<PegClipboard*>() = new PegTextClipboard("[[1,2][3,4]]");
    return 0;
  }
};

TEST_F(ListEditorGridTest, DroppedMatrixBecomesLists) {
  ASSERT_TRUE(shell::StartAlgebraKernel());
  ListEditorWindow grid(PegRect::Make(0, 0, 319, 300), 2, 1, 1, &counts_);
  auto* source = new MatrixSource;
  kit_.manager().AddChild(source, false);
  kit_.manager().SetFocus(source);
  // ListDrop is given no source, so the object must hold the focus before this call.
  grid.ListDrop();
  EXPECT_EQ(ListLength("system", SystemListName(1)), 2);
  EXPECT_EQ(ListLength("system", SystemListName(2)), 2);
  EXPECT_EQ(ListLength("system", SystemListName(3)), 0);
  // Exact elements keep their kind: stored expressions.
  ListCellValue cell;
  ASSERT_TRUE(ListReadCell("system", SystemListName(2), 2, &cell));
  EXPECT_STREQ(cell.EditText(), "4");
  // The work matrix is gone again.
  EXPECT_EQ(ListLength("@APLWORK", "_STATMAT"), -1);
  // The source is unlinked before it is deleted, so the manager is not left with a dangling child.
  kit_.manager().RemoveChild(source, false);
  delete source;
}

}  // namespace
