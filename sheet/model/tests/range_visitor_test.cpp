// Range visitors: the data and format walks, line formats merged into the
// cells they cross, and the attribute and clearing visitors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sheet/model/cell_names.h"
#include "sheet/model/ranges/range_visitors.h"
#include "sheet/model/documents/sheet_document.h"
#include "testing/cas_entry_fixture.h"

namespace {

// Runs range visitors over small in-memory sheets and checks which cells they visit, create,
// change or leave alone. A range is given as first row, first column, last row, last column, then
// a mode and its argument, with row 0 standing for a whole column. A visitor is built on a
// document, has its switches set, and only then walks. The effects are read back from the
// document's cells, its default cell and its line formats, or from the visitor's own flags.
// Merging of line formats is also tested directly, through a table of cases.
class RangeVisitorTest : public qvtest::CasEntryTest {};

// Records the cells it visits.
class Recorder final : public QVSpreadSheetDataVisitor {
 public:
  using QVSpreadSheetDataVisitor::QVSpreadSheetDataVisitor;
  // Appends in visiting order, so comparing the vector checks the order and any repeat visits as
  // well as the set of cells.
  void VisitCell(CellRef&) override { visited.push_back(PrintCellName(current)); }
  std::vector<std::string> visited;
};

// Scans the whole grid, not just the used part, and counts a cell even when it has no content.
// This is how the tests notice cells that a visitor created.
int32_t CellCount(const QVSpreadSheetDocument& doc) {
  int32_t n = 0;
  for (int32_t c = 1; c <= kSheetColumns; ++c)
    for (int32_t r = 1; r <= kSheetRows; ++r) n += doc.CellAt(r, c) != nullptr ? 1 : 0;
  return n;
}

TEST_F(RangeVisitorTest, BoldOnAColumnTheSheetAndARange) {
  QVSpreadSheetDocument doc(1, 1);
  doc.SetTextAt("x", 3, 2, 1);
  doc.SetTextAt("y", 1, 1, 1);
  // Row 4 carries a format entry: the column's format is merged into the crossing.
  doc.RowFormats().SetSizeOf(4, 22);
  QVSheetBoldVisitor column(&doc, 1);
  column.Visit({0, 2, 0, 2, 0, 0});
  ASSERT_NE(doc.ColumnFormats().ElementAt(2), nullptr);
  EXPECT_TRUE(doc.ColumnFormats().ElementAt(2)->Bold());
  EXPECT_TRUE(doc.CellAt(3, 2)->Bold());
  ASSERT_NE(doc.CellAt(4, 2), nullptr);  // the crossing
  EXPECT_TRUE(doc.CellAt(4, 2)->Bold());
  EXPECT_FALSE(doc.CellAt(1, 1)->Bold());
  // B3 and A1 were set and B4 was made at the crossing. No other row of column 2 gained a cell.
  EXPECT_EQ(CellCount(doc), 3);

  QVSheetBoldVisitor sheet(&doc, 1);
  // The sheet-wide walk reaches the default cell and the cells already there, and makes none: the
  // count stays at 3.
  sheet.VisitAll();
  EXPECT_TRUE(doc.DefaultCell()->Bold());
  EXPECT_TRUE(doc.CellAt(1, 1)->Bold());
  EXPECT_EQ(CellCount(doc), 3);

  QVSpreadSheetDocument empty(1, 1);
  QVSheetBoldVisitor range(&empty, 1);
  // Unlike a whole line, a bounded range is filled in: rows 2 to 3 by columns 2 to 3 give 2 * 2 =
  // 4 new cells.
  range.Visit({2, 2, 3, 3, 0, 0});
  EXPECT_EQ(CellCount(empty), 4);
  EXPECT_TRUE(empty.CellAt(3, 3)->Bold());
}

TEST_F(RangeVisitorTest, ProgressEndpointsAndClearing) {
  QVSpreadSheetDocument doc(1, 1);
  Recorder large(&doc);
  large.clipToUsed = 0;
  large.showProgress = 1;
  // 40 * 30 = 1,200 positions bring up the progress display, while the 25 * 40 = 1,000 further
  // down do not.
  large.Visit({1, 1, 40, 30, 0, 0});
  EXPECT_TRUE(large.progressShown);
  QVSpreadSheetDocument other(1, 1);
  Recorder exact(&other);
  exact.clipToUsed = 0;
  exact.showProgress = 1;
  exact.Visit({1, 1, 25, 40, 0, 0});
  EXPECT_FALSE(exact.progressShown);

  QVSpreadSheetDocument sheet(1, 1);
  for (int32_t row = 1; row <= 9; ++row) sheet.SetTextAt("v", row, 1, 1);
  Recorder ends(&sheet);
  ends.createCells = 0;
  ends.Visit({1, 1, 9, 1, kRangeModeEndpoints, kEndpointRows});
  EXPECT_EQ(ends.visited, (std::vector<std::string>{"A1", "A9"}));

  QVSpreadSheetDocument blank(1, 1);
  QVSheetClearVisitor clear(&blank);
  clear.Visit({1, 1, 5, 5, 0, 0});
  // Clearing positions that hold nothing does not count as a change.
  EXPECT_FALSE(clear.changed);
  QVSheetClearVisitor clearFull(&sheet);
  clearFull.Visit({1, 1, 3, 1, 0, 0});
  EXPECT_TRUE(clearFull.changed);
  // The cleared cell is still there to be dereferenced, with its content emptied. Row 4 lies just
  // past the range and keeps its text.
  EXPECT_EQ(sheet.DataCellAt(2, 1)->ContentKind(), kCellEmpty);
  EXPECT_EQ(sheet.DataCellAt(4, 1)->Text(), "v");
}

// One merge: the cell's, a's and b's inputs beside the expected result. The plain justify,
// decimal, text and fill are the expected values.
struct MergeCase {
  bool cellBold, aBold, bBold;
  uint32_t cellJustify, aJustify, bJustify, justify;
  bool cellDecimal, aDecimal, bDecimal, decimal;
  bool created;
  uint16_t bText, bFill, text, fill;
};

TEST_F(RangeVisitorTest, MergeLineFormats) {
  const MergeCase cases[] = {
      {false, true, false, 0, 0, 0, 0, true, true, true, true, false, 0, 0xFFFF, 0, 0xFFFF},
      {true, false, false, 1, 0, 2, 2, true, false, true, false, false, 0, 0xFFFF, 0, 0xFFFF},
      {false, false, true, 1, 3, 2, 3, true, true, false, false, false, 0, 0xFFFF, 0, 0xFFFF},
      {false, false, false, 2, 0, 0, 2, false, true, true, false, false, 0, 0xFFFF, 0, 0xFFFF},
      {false, false, false, 0, 0, 0, 0, true, true, true, true, true, 0xF800, 0x07E0, 0xF800, 0x07E0},
      {false, false, false, 0, 0, 0, 0, true, true, true, true, false, 0xF800, 0x07E0, 0, 0xFFFF},
  };
  for (const MergeCase& c : cases) {
    auto* made = new SheetDataCell();
    made->SetBold(c.cellBold);
    made->SetJustify(c.cellJustify);
    made->SetDecimal(c.cellDecimal);
    CellRef cell(made);
    SheetCell a, b;
    a.SetBold(c.aBold);
    b.SetBold(c.bBold);
    a.SetJustify(c.aJustify);
    b.SetJustify(c.bJustify);
    a.SetDecimal(c.aDecimal);
    b.SetDecimal(c.bDecimal);
    a.SetDigits(4);
    a.SetNumberFormat(kCellFix);
    b.SetTextColour(c.bText);
    b.SetFillColour(c.bFill);
    // Bold is set if any of the three has it, decimal only if all do. A nonzero justify from a
    // wins, then one from b, then the cell's own: 1, 3, 2 gives 3, and 1, 0, 2 gives 2. Colours
    // come from b only for a cell just created.
    MergeLineFormats(cell, a, b, c.created);
    EXPECT_EQ(cell->Bold(), c.cellBold || c.aBold || c.bBold);
    EXPECT_EQ(cell->Justify(), c.justify);
    EXPECT_EQ(cell->Decimal(), c.decimal);
    EXPECT_EQ(cell->RawDigits(), 4u);
    EXPECT_EQ(cell->RawNumberFormat(), kCellFix);
    EXPECT_EQ(cell->TextColour(), c.text);
    EXPECT_EQ(cell->FillColour(), c.fill);
  }
}

TEST_F(RangeVisitorTest, WidthsAndNumberFormats) {
  QVSpreadSheetDocument doc(1, 1);
  doc.SetTextAt("long text", 1, 2, 1);
  QVSheetSetWidthVisitor fit(&doc, 0);
  fit.AutoFit({1, 1, 1, 2, 0, 0});
  // The fitted width is held between 20 and 160.
  EXPECT_EQ(doc.ColumnFormats().SizeOf(2), std::min<int32_t>(160, std::max<int32_t>(20, doc.DataCellAt(1, 2)->NeededWidth())));
  EXPECT_GT(doc.DataCellAt(1, 2)->NeededWidth(), 40);
  QVSheetSetWidthVisitor widths(&doc, 0);
  widths.ApplyToColumns({1, 3, 1, 4, 0, 0}, 200);
  EXPECT_EQ(doc.ColumnFormats().SizeOf(3), 160);
  // The requested 200 is cut to the same upper limit of 160, in both columns of the range.
  EXPECT_EQ(doc.ColumnFormats().SizeOf(4), 160);
  QVSheetNumberFormatVisitor fix(&doc, kCellFix, 2);
  fix.Visit({1, 2, 1, 2, 0, 0});
  EXPECT_EQ(doc.CellAt(1, 2)->NumberFormat(), kCellFix);
  EXPECT_EQ(doc.CellAt(1, 2)->Digits(), 2u);
}

}  // namespace
