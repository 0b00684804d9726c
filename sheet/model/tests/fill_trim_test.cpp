// Fill, trim and compaction of a sheet's ranges and columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/model/cell_names.h"
#include "sheet/model/documents/sheet_document.h"
#include "system/busy_state.h"
#include "testing/cas_entry_fixture.h"

namespace {

class FillTrimTest : public qvtest::CasEntryTest {};

std::string EditAt(const QVSpreadSheetDocument& doc, int32_t row, int32_t column) {
  const SheetDataCell* cell = doc.DataCellAt(row, column);
  return cell != nullptr ? cell->EditText() : "<none>";
}

std::string RangeText(const SheetRange& r) {
  return PrintCellName({r.row1, r.col1}) + ":" + PrintCellName({r.row2, r.col2});
}

TEST_F(FillTrimTest, FillRangeMovesRelativeReferences) {
  struct Case {
    const char* formula;
    SheetRange range;
    std::vector<std::string> expected;  // down the range's column
  };
  const Case cases[] = {
      {"=A1*2", {2, 2, 5, 2, 0, 0}, {"=A1*2", "=A2*2", "=A3*2", "=A4*2"}},
      {"=A1", {1, 2, 3, 2, 0, 0}, {"=A1", "=A2", "=A3"}},
      {"=A1", {1, 1, 3, 1, 0, 0}, {"=A1", "=A2", "=A3"}},  // each cell its own reference
      {"=$A$1+A1", {3, 3, 4, 3, 0, 0}, {"=$A$1+A1", "=$A$1+A2"}},
  };
  for (const Case& c : cases) {
    QVSpreadSheetDocument doc(1, 1);
    CellRef templateCell(doc.NewCellAt(1, 1));
    ASSERT_EQ(templateCell.Data()->SetInputQuiet(c.formula), 0) << c.formula;
    doc.FillRange(c.range, templateCell, {0, 0}, false);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const int32_t row = c.range.row1 + static_cast<int32_t>(i);
      EXPECT_EQ(EditAt(doc, row, c.range.col1), c.expected[i]) << c.formula << " row " << row;
      EXPECT_EQ(doc.CellAt(row, c.range.col1)->Status(), kCellDirty);
    }
  }
}

TEST_F(FillTrimTest, FillKeepsTheTargetsFormatUnlessCloningWhole) {
  QVSpreadSheetDocument doc(1, 1);
  doc.SetTextAt("old", 2, 1, 1);
  doc.CellAt(2, 1)->SetBold(true);
  doc.CellAt(2, 1)->SetFillColour(0x1234);
  CellRef templateCell(doc.NewCellAt(1, 1));
  templateCell.Data()->SetInputQuiet("=7");
  templateCell->SetTextColour(0x00F0);

  doc.FillRange({2, 1, 2, 1, 0, 0}, templateCell, {0, 0}, false);
  EXPECT_EQ(EditAt(doc, 2, 1), "=7");
  EXPECT_TRUE(doc.CellAt(2, 1)->Bold());
  EXPECT_EQ(doc.CellAt(2, 1)->FillColour(), 0x1234);
  EXPECT_EQ(doc.CellAt(2, 1)->TextColour(), 0);

  doc.FillRange({2, 1, 2, 1, 0, 0}, templateCell, {0, 0}, true);
  EXPECT_FALSE(doc.CellAt(2, 1)->Bold());
  EXPECT_EQ(doc.CellAt(2, 1)->FillColour(), 0xFFFF);
  EXPECT_EQ(doc.CellAt(2, 1)->TextColour(), 0x00F0);
}

TEST_F(FillTrimTest, FillFromFirstCarriesTheSourceCellWhole) {
  QVSpreadSheetDocument source(1, 1);
  source.SetTextAt("=A1+1", 2, 1, 1);
  source.CellAt(2, 1)->SetBold(true);
  QVSpreadSheetDocument doc(1, 1);
  // From A2 to C4:C5: the references move by the distance (2 rows, 2 columns) and on.
  doc.FillFromFirst(source, {2, 1, 3, 1, 0, 0}, {4, 3, 5, 3, 0, 0});
  EXPECT_EQ(EditAt(doc, 4, 3), "=C3+1");
  EXPECT_EQ(EditAt(doc, 5, 3), "=C4+1");
  EXPECT_TRUE(doc.CellAt(5, 3)->Bold());
  // No source cell: an empty cell formatted for the position.
  QVSpreadSheetDocument empty(1, 1);
  empty.FillFromFirst(source, {9, 9, 9, 9, 0, 0}, {1, 1, 2, 1, 0, 0});
  EXPECT_EQ(EditAt(empty, 2, 1), "");
  // A template that is not a data cell gives nothing to the cells the walk makes.
  CellRef format(new SheetCell(80));
  format->SetBold(true);
  empty.FillRange({5, 5, 6, 5, 0, 0}, format, {0, 0}, true);
  EXPECT_EQ(EditAt(empty, 5, 5), "");
  EXPECT_FALSE(empty.CellAt(5, 5)->Bold());
}

TEST_F(FillTrimTest, SequenceWritesAListDownAColumn) {
  struct Case {
    const char* list;
    CellAddress start;
    std::vector<std::string> expected;  // from the start down; "<none>" no cell
    int32_t pending;
  };
  const Case cases[] = {
      {"{1,2,3,4,5}", {10, 3}, {"1", "2", "3", "4", "5", "", "<none>"}, 0},
      {"{\"ab\",x+1,7}", {1, 1}, {"ab", "=x+1", "7", "", "<none>"}, 0},
      {"{1,2,3}", {998, 2}, {"1", "2"}, kDataOutsideRange},
      {"5", {1, 4}, {"", "<none>"}, 0},  // not a list: an empty sequence
  };
  for (const Case& c : cases) {
    QVSpreadSheetDocument doc(1, 1);
    doc.Sequence(c.start, QVExpression(c.list, 0));
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(EditAt(doc, c.start.row + static_cast<int32_t>(i), c.start.column), c.expected[i]) << c.list << " " << i;
    EXPECT_EQ(doc.LastPostedMessage(), c.pending) << c.list;
    EXPECT_EQ(doc.PendingMessage(), 0);
  }
  // Texts are text cells, constants expressions, the rest formulas; a
  // sequence is built in the busy state (the busy mark shows).
  QVSpreadSheetDocument doc(1, 1);
  shell::IdleNotify();
  doc.Sequence({1, 1}, QVExpression("{\"ab\",x+1,7}", 0));
  EXPECT_EQ(shell::ShellBusyFlag(), 1);
  EXPECT_EQ(doc.DataCellAt(1, 1)->ContentKind(), kCellText);
  EXPECT_EQ(doc.DataCellAt(2, 1)->ContentKind(), kCellFormula);
  EXPECT_EQ(doc.DataCellAt(3, 1)->ContentKind(), kCellExpression);
  EXPECT_EQ(doc.CellAt(3, 1)->Status(), kCellDirty);
}

TEST_F(FillTrimTest, TrimAndCompactRanges) {
  struct Case {
    SheetRange given;
    bool compact;
    const char* expected;
  };
  // Data in B2:B7 and D9; a format-only cell at B12 counts for nothing.
  const Case cases[] = {
      {{0, 2, 0, 2, 0, 0}, false, "B1:B7"},  // whole column B
      {{1, 2, 999, 2, 0, 0}, false, "B1:B7"},  // rows 1-999 of B, given as a rectangle
      {{2, 0, 5, 0, 0, 0}, false, "A2:B5"},  // whole rows 2-5
      {{4, 0, 9, 0, 0, 0}, false, "A4:D9"},  // whole rows 4-9
      {{1, 1, 3, 3, 0, 0}, false, "A1:C3"},  // neither: unchanged
      {{0, 5, 0, 6, 0, 0}, false, "E1:E1"},  // nothing there: the first cell
      {{1, 1, 20, 5, 0, 0}, true, "B2:D9"},
      {{3, 2, 4, 4, 0, 0}, true, "B3:B4"},
      {{10, 1, 20, 5, 0, 0}, true, "A10:A10"},
  };
  QVSpreadSheetDocument doc(1, 1);
  for (int32_t row = 2; row <= 7; ++row) doc.SetTextAt(std::to_string(row).c_str(), row, 2, 1);
  doc.SetTextAt("x", 9, 4, 1);
  doc.SetCellAt(12, 2, doc.NewCellAt(12, 2));
  for (const Case& c : cases) {
    SheetRange r = c.given;
    if (c.compact)
      doc.CompactRange(&r);
    else
      doc.TrimRange(&r);
    EXPECT_EQ(RangeText(r), c.expected) << RangeText(c.given) << (c.compact ? " compact" : " trim");
  }
}

TEST_F(FillTrimTest, CompactCellsDropsEmptyTrailingColumns) {
  QVSpreadSheetDocument doc(1, 1);
  doc.SetTextAt("a", 1, 1, 1);
  doc.SetTextAt("c", 1, 3, 1);
  doc.SetTextAt("f", 2, 6, 1);
  doc.ColumnFormats().SetSizeOf(8, 40);  // a column format keeps H
  doc.SetTextAt("j", 1, 10, 1);
  EXPECT_EQ(doc.ColumnExtent(), 10);

  SheetRange j{1, 10, 1, 10, 0, 0};
  doc.DeleteColumns(j);  // J goes; nothing to drop beyond H
  doc.CompactCells();
  EXPECT_EQ(doc.ColumnExtent(), 8);

  doc.ColumnFormats().SetElement(8, nullptr);
  doc.CompactCells();  // H and G hold nothing now, F a cell
  EXPECT_EQ(doc.ColumnExtent(), 6);
  EXPECT_EQ(EditAt(doc, 2, 6), "f");

  // Every column emptied: column 1 keeps its format entry.
  QVSpreadSheetDocument emptied(1, 1);
  emptied.SetTextAt("c", 4, 3, 1);
  emptied.SetCellAt(4, 3, nullptr);
  emptied.CompactCells();
  EXPECT_EQ(emptied.ColumnExtent(), 1);
  EXPECT_NE(emptied.Column(1), nullptr);
}

}  // namespace
