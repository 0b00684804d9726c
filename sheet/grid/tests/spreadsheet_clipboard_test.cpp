// The cell clipboard: its formats and limits, the value or matrix it offers
// to math editors, its tabbed text, and pastes of cells, values and text
// into a sheet and through the grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/clipboard/qv_clipboard.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/linear_math_object.h"
#include "sheet/grid/spreadsheet_clipboard.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "system/busy_state.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace {

class SheetClipboardTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    doc = new QVSpreadSheetDocument(1, 1);
    // The reference keeps the document alive for the whole test, also after a grid that shows it
    // has been deleted; no test deletes it by hand.
    hold.Init(doc);
  }
  void Set(const char* name, const char* text) {
    CellAddress a;
    // A failed ASSERT leaves this helper but not the test that called it, which goes on without
    // the cell.
    ASSERT_EQ(ParseCellName(name, &a), kCellNameAtEnd);
    doc->SetTextAt(text, a.row, a.column, 1);
  }
  void Fill(int32_t rows, int32_t columns) {
    // Each cell gets a number that tells its place, such as 304 in row 3, column 4. Recalculation
    // waits until the whole block is filled.
    for (int32_t r = 1; r <= rows; ++r)
      for (int32_t c = 1; c <= columns; ++c) doc->SetTextAt(std::to_string(r * 100 + c).c_str(), r, c, 1);
    RecalculateSheet(doc);
  }
  std::string Edit(const char* name) const {
    CellAddress a;
    ParseCellName(name, &a);
    const SheetDataCell* cell = doc->DataCellAt(CellMagnitude(a.row), CellMagnitude(a.column));
    return cell != nullptr ? cell->EditText() : "<none>";
  }
  static std::string MathText(const QVClipboard& clipboard, uint8_t* kind) {
    // The reference holds the math object until the text has been copied out. Without an object
    // the kind is 0 and the text is empty.
    QVCountedRef math;
    clipboard.GetMathInput(math);
    auto* object = static_cast<LinearMathObject*>(math.Raw());
    *kind = object != nullptr ? object->GetKind() : 0;
    QVString text;
    if (object != nullptr) object->GetLinearText(text);
    return text.Text();
  }

  QVSpreadSheetDocument* doc = nullptr;
  QVDocumentRef hold;
};

TEST_F(SheetClipboardTest, ABlockIsAMatrixAndOneCellItsValue) {
  Set("A1", "1"), Set("B1", "2"), Set("A2", "3"), Set("B2", "=A1+B1");
  RecalculateSheet(doc);
  // The range lists row1, col1, row2, col2, then the mode and its argument. B2 is 1 + 2 = 3, and
  // the matrix carries that value, not the formula.
  QVSpreadSheetClipboard block(doc, {1, 1, 2, 2, 0, 0});
  uint8_t kind = 0;
  EXPECT_EQ(MathText(block, &kind), "[[1,2],[3,3]]");
  EXPECT_EQ(kind, kLmoKindMatrix);
  QVString text;
  block.GetText(text);
  EXPECT_STREQ(text.Text(), "[[1,2],[3,3]]");

  QVSpreadSheetClipboard one(doc, {2, 2, 2, 2, 0, 0});
  EXPECT_EQ(MathText(one, &kind), "3");
  EXPECT_NE(kind, kLmoKindMatrix);

  // Later edits of the sheet leave the copy as it was.
  Set("A1", "9");
  // The sheet's B2 is now 9 + 2 = 11, yet the clipboard made earlier must still give 3.
  RecalculateSheet(doc);
  EXPECT_EQ(MathText(block, &kind), "[[1,2],[3,3]]");
}

TEST_F(SheetClipboardTest, TextAndMathFormsStopAtTheirBlockSizes) {
  Fill(25, 20);
  struct Case {
    int16_t rows, columns;
    bool text, math;
  };
  // The cases sit on both sides of each limit: 99 cells offer text and 100 do not, while 475 cells
  // offer math input and 500 do not.
  const Case cases[] = {{9, 11, true, true}, {10, 10, false, true}, {25, 19, false, true}, {25, 20, false, false}};
  for (const Case& c : cases) {
    QVSpreadSheetClipboard clipboard(doc, {1, 1, c.rows, c.columns, 0, 0});
    EXPECT_TRUE(clipboard.HasFormat(kClipSheetCells));
    EXPECT_EQ(clipboard.HasFormat(kClipText), c.text) << c.rows << "x" << c.columns;
    EXPECT_EQ(clipboard.HasFormat(kClipMathInput), c.math) << c.rows << "x" << c.columns;
  }
  // A large block offers an empty text to a math editor that asks anyway.
  QVSpreadSheetClipboard large(doc, {1, 1, 25, 20, 0, 0});
  uint8_t kind = 0;
  EXPECT_EQ(MathText(large, &kind), "");
}

TEST_F(SheetClipboardTest, TabbedTextSeparatesCellsAndRowsAndWritesTheExponentAsE) {
  Set("A1", "1.5\xEE\x03-3"), Set("B1", "\"x y\""), Set("A2", "=A1*2");
  RecalculateSheet(doc);
  // A2 doubles 1.5E-3 to 3E-3. B2 is empty but keeps its place, so the second row ends with a tab;
  // the quotes around x y are dropped, and no row separator follows the last row.
  QVSpreadSheetClipboard clipboard(doc, {1, 1, 2, 2, 0, 0});
  QVString text;
  // The text of a block is made in the busy state (the busy mark shows).
  shell::IdleNotify();
  // IdleNotify was called just before, so the busy flag checked next is set by this call and not
  // left over from earlier work.
  clipboard.ToTabbedText(text);
  EXPECT_EQ(shell::ShellBusyFlag(), 1);
  // (The calculator's negative sign stays; the host's text bridge maps it.)
  EXPECT_STREQ(text.Text(), "1.5E\xEC\xEB" "3\tx y\r3E\xEC\xEB" "3\t");
  EXPECT_TRUE(IsTabularText(text.Text()));
  EXPECT_FALSE(IsTabularText("1,2"));
  // A tab byte inside a two-byte character is no separator.
  EXPECT_FALSE(IsTabularText("\xEC\x09" "a"));
}

TEST_F(SheetClipboardTest, OneCellFillsABlockUpToFiveHundredCells) {
  Set("A1", "=B1+1");
  QVSpreadSheetClipboard one(doc, {1, 1, 1, 1, 0, 0});
  // The block C3:E5 has 9 cells, and each gets the formula moved by its own distance: A1 to C3 is
  // two rows and two columns, so B1 becomes D3, and in E5 it becomes F5.
  SheetPasteOutcome outcome = PasteIntoSheet(doc, one, {3, 3}, {3, 3, 5, 5, 0, 0}, false, 0);
  EXPECT_TRUE(outcome.ok);
  EXPECT_FALSE(outcome.tooLarge);
  EXPECT_EQ(Edit("C3"), "=D3+1");
  EXPECT_EQ(Edit("E5"), "=F5+1");

  // Rows 10 to 39 and 20 columns make 30 x 20 = 600 cells. The paste still reports ok, with
  // tooLarge set, and writes nothing; the first and last cells of the block are checked.
  outcome = PasteIntoSheet(doc, one, {10, 1}, {10, 1, 39, 20, 0, 0}, false, 0);
  EXPECT_TRUE(outcome.ok);
  EXPECT_TRUE(outcome.tooLarge);
  EXPECT_EQ(Edit("A10"), "<none>");
  EXPECT_EQ(Edit("T39"), "<none>");
}

TEST_F(SheetClipboardTest, BlocksPasteAtTheTargetAndWholeColumnsFromRowOne) {
  Set("B1", "=A1*2"), Set("C3", "7");
  QVSpreadSheetClipboard block(doc, {1, 2, 3, 3, 0, 0});
  // The source is B1:C3, three rows by two columns. B1 lands on D5, four rows down and two columns
  // right, so A1 becomes C5, and C3 lands on E7.
  SheetPasteOutcome outcome = PasteIntoSheet(doc, block, {5, 4}, {5, 4, 5, 4, 0, 0}, false, 0);
  EXPECT_EQ(Edit("D5"), "=C5*2");
  EXPECT_EQ(Edit("E7"), "7");
  EXPECT_EQ(outcome.rows, 3);
  EXPECT_EQ(outcome.columns, 2);

  // A first row of 0 marks whole columns. The paste then starts in row 1 although the target is
  // G5, and the formula moves five columns without changing its row.
  QVSpreadSheetClipboard columns(doc, {0, 2, kSheetRows, 3, 0, 0});
  outcome = PasteIntoSheet(doc, columns, {5, 7}, {5, 7, 5, 7, 0, 0}, false, 0);
  EXPECT_EQ(PrintCellName(outcome.start), "G1");
  EXPECT_EQ(Edit("G1"), "=F1*2");
  EXPECT_EQ(Edit("H3"), "7");
}

TEST_F(SheetClipboardTest, TextPastesAsCellsAsValuesOrAsOneCellsInput) {
  struct Case {
    const char* text;
    bool allowText, ok;
    int32_t rows, columns;
    const char* cell;  // the cell checked
    const char* edit;
  };
  // Tabbed text and single inputs report 0 rows and columns, while a list reports one column (5 x
  // 1) and a matrix its own size (2 x 3). Plain text is taken just when allowText is set, and a
  // number is stored in its evaluated form.
  const Case cases[] = {
      {"1\t2\r3\t4", false, true, 0, 0, "B2", "4"},
      {"{1,2,3,4,5}", false, true, 5, 1, "A5", "5"},
      {"[[1,2,3][4,5,6]]", false, true, 2, 3, "C2", "6"},
      {"hello", false, false, 0, 0, "A1", "<none>"},
      {"hello", true, true, 0, 0, "A1", "hello"},
      {"2.5E3", true, true, 0, 0, "A1", "2500"},
  };
  for (const Case& c : cases) {
    // Clears the sheet for each case, so a cell filled by an earlier text cannot satisfy a later
    // check.
    doc->Clear();
    const QVTextClipboard clipboard(c.text);
    const SheetPasteOutcome outcome = PasteIntoSheet(doc, clipboard, {1, 1}, {1, 1, 1, 1, 0, 0}, c.allowText, 0);
    EXPECT_EQ(outcome.ok, c.ok) << c.text;
    EXPECT_EQ(outcome.rows, c.rows) << c.text;
    EXPECT_EQ(outcome.columns, c.columns) << c.text;
    EXPECT_EQ(Edit(c.cell), c.edit) << c.text;
  }
}

TEST_F(SheetClipboardTest, TheGridPastesAtItsCurrentCellAndSelectsTheBlock) {
  qvtest::KitRun run;
  auto* grid = new SpreadSheetWindow(PegRect::Make(3, 30, 316, 429), doc);
  run.manager().AddChild(grid, false);
  Set("A1", "1"), Set("A2", "2");
  grid->SetSelectionCorners({1, 1}, {2, 1});
  // The caller owns the clipboard that CopySelection returns; the paste below borrows the raw
  // pointer.
  std::unique_ptr<QVClipboard> copy(CopySelection(*grid));
  grid->SelectCell({4, 3});
  EXPECT_TRUE(PasteClipboard(*grid, copy.get()));
  EXPECT_EQ(Edit("C5"), "2");
  // The copied block is A1:A2, so pasting at C4 has to leave C4:C5 selected and not the single
  // target cell.
  const SheetRange selected = grid->GetSelectionRange();
  EXPECT_EQ(PrintCellName({selected.row1, selected.col1}) + ":" + PrintCellName({selected.row2, selected.col2}),
            "C4:C5");
  run.manager().RemoveChild(grid, false);
  delete grid;
}

}  // namespace
