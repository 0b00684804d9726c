// The traverse walk and the search.
#include "sheet/model/ranges/traverse_visitors.h"

#include <algorithm>

#include "framework/status_progress.h"
#include "platform/break_poll.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/ranges/trim_visitors.h"
#include "storage/objects/calc_text.h"

namespace {

constexpr int32_t kTraverseProgressThreshold = 1000;

// Characters can take more than one byte, so the pointer advances by the size of each. The loop
// ends at the terminating zero that std::string keeps after its text.
std::string UpperCased(const std::string& text) {
  std::string upper = text;
  for (char* p = upper.data(); *p != 0; p += CalcCharSize(p)) TextCharToUpper(p);
  return upper;
}

}  // namespace

QVSheetTraverseVisitor::QVSheetTraverseVisitor(QVSpreadSheetDocument* sheet, const SheetRange& range,
                                               CellAddress start, bool fromCurrent, bool byColumns)
    : QVSpreadSheetDataVisitor(sheet), fromCurrent(fromCurrent ? 1 : 0), byColumns(byColumns ? 1 : 0), range(range) {
  // Missing cells are skipped rather than created, and a visitor may replace the handle it gets,
  // because the walk stores it back.
  storeBack = 1;
  createCells = 0;
  clipToUsed = 1;
  current = start;
}

void QVSheetTraverseVisitor::Run() {
  // The range cut to the used data.
  SheetRange r = range;
  QVSheetTrimRangeVisitor trim(sheet, r);
  if (trim.wholeLines) {
    trim.Visit(r);
    // When whole lines hold no content, the walk shrinks to the first corner alone.
    r = trim.found ? trim.result : SheetRange{RangeRow1(r), RangeCol1(r), RangeRow1(r), RangeCol1(r), 0, 0};
  }
  r = sheet->ClipToUsed(SheetRangeNormalize(r));
  CellAddress from{r.row1, r.col1};
  if (!fromCurrent) {
    // A continued walk skips this reset, so its progress carries on from the counts of the walk
    // before.
    done = 0;
    total = std::max(0, RangeRowCount(r)) * std::max(0, RangeColumnCount(r));
  } else if (byColumns) {
    // Going by columns, the next cell is one row down; after the last row it is row 1 of the next
    // column. From row 999 of column 3 the walk goes on at row 1 of column 4.
    from = {static_cast<int16_t>(current.row + 1), current.column};
    if (from.row > kSheetRows) from = {1, static_cast<int16_t>(current.column + 1)};
  } else {
    from = {current.row, static_cast<int16_t>(current.column + 1)};
    if (from.column > kSheetColumns) from = {static_cast<int16_t>(current.row + 1), 1};
    // Past the last cell of the sheet nothing is visited.
    if (from.row > kSheetRows) from = {kSheetRows, static_cast<int16_t>(kSheetColumns + 1)};
  }
  // A first column past the last one keeps the outer loop from running, and the address ends at
  // (-1, -1).
  if (byColumns && from.column > kSheetColumns) from.column = kSheetColumns + 1;
  // A start before the range starts at its first cell.
  if (byColumns ? from.column < r.col1 : from.row < r.row1) from = {r.row1, r.col1};
  progressShown = showProgress && total > kTraverseProgressThreshold;
  if (progressShown) ShowStatusProgress();
  int32_t percent = 0;
  const int32_t outerFirst = byColumns ? from.column : from.row, outerLast = byColumns ? r.col2 : r.row2;
  const int32_t innerFirst = byColumns ? r.row1 : r.col1, innerLast = byColumns ? r.row2 : r.col2;
  for (int32_t outer = outerFirst; outer <= outerLast; ++outer) {
    // The first line begins at the starting cell; later lines begin at the edge of the range.
    const int32_t first = outer == outerFirst ? (byColumns ? from.row : from.column) : innerFirst;
    for (int32_t inner = first; inner <= innerLast; ++inner) {
      const int32_t row = byColumns ? inner : outer, column = byColumns ? outer : inner;
      CellRef cell(sheet->CellAt(row, column));
      if (!cell) continue;
      // The address is set before the visit because visitors read their position from it.
      current = {static_cast<int16_t>(row), static_cast<int16_t>(column)};
      VisitCell(cell);
      if (storeBack) sheet->SetCellAt(row, column, cell.Get());
      ++done;
      if (progressShown && total > 0 && 100 * done / total > percent) {
        percent = 100 * done / total;
        SetStatusProgress(static_cast<uint16_t>(percent));
      }
      if (found) {
        // The mark is cleared for the next run, while the current address stays on the cell so
        // that a continued walk can resume after it.
        found = 0;
        if (progressShown) HideStatusProgress();
        sheet->UpdateExtents();
        return;
      }
      if (checkBreak && platform::PollCalculationBreak() != 0) {
        sheet->SetNeedsRecalculation(true);
        // Setting the outer counter to its end makes this break leave both loops. The walk then
        // finishes as if nothing had been found.
        outer = outerLast;
        break;
      }
    }
  }
  if (progressShown) HideStatusProgress();
  sheet->UpdateExtents();
  current = {-1, -1};
}

QVSheetFindCellVisitor::QVSheetFindCellVisitor(QVSpreadSheetDocument* sheet, const SheetRange& range,
                                               CellAddress start)
    : QVSheetTraverseVisitor(sheet, range, start, false, true) {
  showProgress = 1;
  // Break ends a search after the cell it looked at.
  checkBreak = 1;
}

CellAddress QVSheetFindCellVisitor::Find(const std::string& text) {
  pattern = text;
  Run();
  return current;
}

void QVSheetFindCellVisitor::VisitCell(CellRef& cell) {
  const SheetDataCell* data = cell.Data();
  if (data == nullptr) return;
  // The search looks either at what the cell shows or at the text one would edit, such as a
  // formula instead of its result.
  const std::string text = lookInValues ? SheetShownText(*data) : data->EditText();
  if (SheetTextMatches(text, pattern, matchCase != 0, entireCell != 0)) found = 1;
}

std::string SheetShownText(const SheetDataCell& cell) {
  return cell.Value() != nullptr ? cell.DisplayText() : cell.Text();
}

bool SheetTextMatches(const std::string& text, const std::string& pattern, bool matchCase, bool entireCell) {
  const std::string t = matchCase ? text : UpperCased(text);
  const std::string p = matchCase ? pattern : UpperCased(pattern);
  // A pattern with as many characters as the text can match only as a whole, so comparing for
  // equality settles it.
  if (entireCell || TextCharCount(t.c_str()) == TextCharCount(p.c_str())) return t == p;
  // From here the pattern may sit anywhere: "tot" without matchCase is found in "Total" as TOT in
  // TOTAL. An empty pattern matches any text that is not empty.
  if (p.size() > t.size()) return false;
  // Stepping by whole characters keeps a match from beginning inside a character of several bytes.
  for (const char* at = t.c_str(); *at != 0; at += CalcCharSize(at))
    if (t.compare(static_cast<size_t>(at - t.c_str()), p.size(), p) == 0) return true;
  return false;
}
