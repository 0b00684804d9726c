// Searching a sheet's cells and sorting its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/break_poll.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/ranges/sort_visitor.h"
#include "sheet/model/ranges/traverse_visitors.h"
#include "testing/cas_entry_fixture.h"

namespace {

class TraverseSortTest : public qvtest::CasEntryTest {
 protected:
  void Set(const char* name, const char* text) {
    // A fatal assertion in a helper leaves the helper and not the test, so after a bad cell name
    // the test body runs on without that cell.
    CellAddress a;
    ASSERT_EQ(ParseCellName(name, &a), kCellNameAtEnd);
    doc.SetTextAt(text, a.row, a.column, 1);
  }
  // A cell that does not exist and a cell that shows nothing both give "", so the expected columns
  // below cannot tell the two apart.
  std::string Shown(int32_t row, int32_t column) const {
    const SheetDataCell* cell = doc.DataCellAt(row, column);
    return cell != nullptr ? SheetShownText(*cell) : "";
  }
  std::string Edit(int32_t row, int32_t column) const {
    const SheetDataCell* cell = doc.DataCellAt(row, column);
    return cell != nullptr ? cell->EditText() : "";
  }
  std::vector<std::string> Column(int32_t column, int32_t rows) const {
    std::vector<std::string> shown;
    for (int32_t r = 1; r <= rows; ++r) shown.push_back(Shown(r, column));
    return shown;
  }
  // Builds a new visitor per call, so no position carries over from one search to the next. A hit
  // has a row of at least 1; anything else is reported as "none".
  std::string Find(const SheetRange& range, const char* pattern, bool matchCase, bool entire, bool values) {
    QVSheetFindCellVisitor find(&doc, range, {0, 0});
    find.matchCase = matchCase;
    find.entireCell = entire;
    find.lookInValues = values;
    const CellAddress at = find.Find(pattern);
    return at.row > 0 ? PrintCellName(at) : "none";
  }

  QVSpreadSheetDocument doc{1, 1};
};

// The order is first row, first column, last row, last column, so 1, 1, 4, 2 spans rows 1 to 4 of
// columns A and B.
constexpr SheetRange kA1B4{1, 1, 4, 2, 0, 0};

TEST_F(TraverseSortTest, SortPutsNumbersThenTextsAndEmptiesLastInBothDirections) {
  struct Case {
    bool ascending;
    std::vector<std::string> a, b;
  };
  // Row 3 has no key in column A, only "none" in column B. Descending reverses 1, 3, x into x, 3,
  // 1, but the row without a key stays last instead of moving to the top.
  const Case cases[] = {
      {true, {"1", "3", "x", ""}, {"one", "three", "ex", "none"}},
      {false, {"x", "3", "1", ""}, {"ex", "three", "one", "none"}},
  };
  for (const Case& c : cases) {
    doc.Clear();
    Set("A1", "3"), Set("B1", "\"three\""), Set("A2", "\"x\""), Set("B2", "\"ex\""), Set("B3", "\"none\"");
    Set("A4", "1"), Set("B4", "\"one\"");
    RecalculateSheet(&doc);
    QVSheetSortColVisitor sort(&doc, kA1B4, c.ascending, 1);
    sort.Sort();
    RecalculateSheet(&doc);
    EXPECT_EQ(Column(1, 4), c.a) << c.ascending;
    EXPECT_EQ(Column(2, 4), c.b) << c.ascending;
  }
}

TEST_F(TraverseSortTest, EqualKeysKeepTheirOrderAndReferencesMoveWithTheirRows) {
  for (const bool ascending : {true, false}) {
    doc.Clear();
    const char* keys[] = {"2", "1", "2", "1"};
    const char* tags[] = {"\"a\"", "\"b\"", "\"c\"", "\"d\""};
    for (int32_t r = 1; r <= 4; ++r) {
      doc.SetTextAt(keys[r - 1], r, 1, 1);
      doc.SetTextAt(tags[r - 1], r, 2, 1);
      // The formula in column C names the key of its own row, so moving a row must also rewrite
      // the reference: "b" goes from row 2 to row 1 when ascending, and its =A2*10 has to become
      // =A1*10.
      doc.SetTextAt(("=A" + std::to_string(r) + "*10").c_str(), r, 3, 1);
    }
    RecalculateSheet(&doc);
    QVSheetSortColVisitor sort(&doc, {1, 1, 4, 3, 0, 0}, ascending, 0);
    sort.Sort();
    RecalculateSheet(&doc);
    // The keys 2, 1, 2, 1 belong to a, b, c, d. Ascending gives b, d and then a, c; descending
    // gives a, c and then b, d. Descending is therefore not the ascending result read backwards,
    // which would put c before a.
    const std::vector<std::string> expected =
        ascending ? std::vector<std::string>{"b", "d", "a", "c"} : std::vector<std::string>{"a", "c", "b", "d"};
    EXPECT_EQ(Column(2, 4), expected) << ascending;
    // Each formula still refers to the key of its own row.
    for (int32_t r = 1; r <= 4; ++r) {
      EXPECT_EQ(Edit(r, 3), "=A" + std::to_string(r) + "*10");
      // Appending a "0" to the shown key stands for the product with 10, which works because the
      // keys are plain whole numbers.
      EXPECT_EQ(Shown(r, 3), Shown(r, 1) + "0");
    }
  }
}

TEST_F(TraverseSortTest, ASingleCellSortsTheUsedPartOfItsColumn) {
  const char* values[] = {"5", "", "4", "9", "1"};
  // Row 2 is skipped, not set to an empty text, and rows 6 and 7 stay unset too, so the used part
  // of the column has gaps.
  for (int32_t r = 1; r <= 5; ++r)
    if (*values[r - 1] != 0) doc.SetTextAt(values[r - 1], r, 2, 1);
  doc.SetTextAt("7", 8, 2, 1);
  RecalculateSheet(&doc);
  // The range is the single cell B3. The constructor already widens it to rows 1 to 8, up to the 7
  // in row 8, and picks column 2 as the key, which is why the fields are checked before Sort runs.
  QVSheetSortColVisitor sort(&doc, {3, 2, 3, 2, 0, 0}, true, 0);
  EXPECT_EQ(sort.range.row1, 1);
  EXPECT_EQ(sort.range.row2, 8);
  EXPECT_EQ(sort.keyColumn, 2);
  sort.Sort();
  RecalculateSheet(&doc);
  EXPECT_EQ(Column(2, 8), (std::vector<std::string>{"1", "4", "5", "7", "9", "", "", ""}));
}

TEST_F(TraverseSortTest, BreakEndsTheSortWithEveryCellKept) {
  // Writes 6 down to 1, the exact reverse of the wanted order, so a sort stopped early cannot have
  // finished by chance.
  for (int32_t r = 1; r <= 6; ++r) doc.SetTextAt(std::to_string(7 - r).c_str(), r, 1, 1);
  RecalculateSheet(&doc);
  // Static, so that the lambda below can count without capturing anything. It is set to 0
  // separately because a static initializer would run once per process.
  static int calls;
  calls = 0;
  // The first two polls return 0 and the third returns 1, so the break arrives after the sort has
  // begun.
  platform::SetBreakPoll([]() -> uint32_t { return ++calls >= 3 ? 1 : 0; });
  QVSheetSortColVisitor sort(&doc, {1, 1, 6, 1, 0, 0}, true, 1);
  sort.Sort();
  // The poll is installed through a free function and not through the document, so it is removed
  // before the recalculation below and before other tests run.
  platform::SetBreakPoll(nullptr);
  EXPECT_TRUE(doc.NeedsRecalculation());
  RecalculateSheet(&doc);
  std::vector<std::string> shown = Column(1, 6);
  // Sorting a copy of the shown texts proves that no value was lost or doubled; the last check, on
  // the unsorted column, proves that the sort really stopped before it was done.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_NE(Column(1, 6), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(TraverseSortTest, FindMatchesValuesOrFormulasWithCaseAndEntireCell) {
  Set("B2", "\"xAbc\"");
  Set("C3", "=A1+1");
  RecalculateSheet(&doc);
  const SheetRange all{1, 1, kSheetRows, kSheetColumns, 0, 0};
  struct Case {
    const char* pattern;
    bool matchCase, entire, values;
    const char* found;
  };
  // The text cell is matched without its quotes, since XABC equals the entire cell B2 once case is
  // ignored. A1 occurs in the formula text of C3 but not in its value, so it is found only when
  // values are not searched.
  const Case cases[] = {
      {"ab", false, false, true, "B2"},   {"ab", true, false, true, "none"}, {"Ab", true, false, true, "B2"},
      {"ab", false, true, true, "none"},  {"XABC", false, true, true, "B2"}, {"xAbcd", false, false, true, "none"},
      {"A1", false, false, false, "C3"}, {"A1", false, false, true, "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Find(all, c.pattern, c.matchCase, c.entire, c.values), c.found) << c.pattern;
}

TEST_F(TraverseSortTest, RepeatedSearchGoesOnAfterTheCurrentCellAndStopsAfterTheLastCell) {
  // The default order goes down the columns, so A2 comes before B1 although B1 is in the higher
  // row. BL is column 2 * 26 + 12 = 64.
  Set("A2", "\"x\""), Set("B1", "\"x\""), Set("BL999", "\"x\"");
  RecalculateSheet(&doc);
  const SheetRange all{1, 1, kSheetRows, kSheetColumns, 0, 0};
  QVSheetFindCellVisitor find(&doc, all, {0, 0});
  std::vector<std::string> found;
  for (int i = 0; i < 4; ++i) {
    const CellAddress at = find.Find("x");
    found.push_back(at.row > 0 ? PrintCellName(at) : "none");
    // Set after the first search, which starts at the beginning of the range; from then on the
    // visitor continues behind its last hit. The fourth search finds nothing and its negative row
    // ends the loop.
    find.fromCurrent = 1;
    if (at.row < 0) break;
  }
  EXPECT_EQ(found, (std::vector<std::string>{"A2", "B1", "BL999", "none"}));
  // By rows: B1 before A2.
  QVSheetFindCellVisitor rows(&doc, all, {0, 0});
  rows.byColumns = 0;
  EXPECT_EQ(PrintCellName(rows.Find("x")), "B1");
}

TEST_F(TraverseSortTest, BreakEndsASearchAfterTheCellItLookedAt) {
  Set("A1", "\"a\""), Set("A2", "\"b\""), Set("A3", "\"x\"");
  RecalculateSheet(&doc);
  // Cleared first, so that the flag checked at the end can only come from the interrupted search.
  doc.SetNeedsRecalculation(false);
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  // A3 would match, but the poll asks for a break at once, so the search ends before reaching it
  // and reports the same row of -1 as a search without a hit.
  QVSheetFindCellVisitor find(&doc, {1, 1, 3, 1, 0, 0}, {0, 0});
  const CellAddress at = find.Find("x");
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(at.row, -1);
  EXPECT_TRUE(doc.NeedsRecalculation());
}

}  // namespace
