// Trimming and compaction.
#include "sheet/model/ranges/trim_visitors.h"

#include <algorithm>

#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"

QVSheetTrimRangeVisitor::QVSheetTrimRangeVisitor(QVSpreadSheetDocument* sheet, const SheetRange& range)
    : QVSpreadSheetDataVisitor(sheet), wholeLines(RangeIsWholeColumns(range) || RangeIsWholeRows(range) ? 1 : 0),
      given(range) {
  // The walk just reads: it neither creates cells nor writes them back.
  storeBack = 0;
  createCells = 0;
  clipToUsed = 1;
}

void QVSheetTrimRangeVisitor::VisitCell(CellRef& cell) {
  if (!wholeLines) return;
  const SheetDataCell* data = cell.Data();
  // Text or a formula counts as content. A cell with neither does not widen the result.
  if (data == nullptr || (data->Text().empty() && data->Formula() == nullptr)) return;
  if (found) {
    Widen();
  } else {
    StartResult();
    found = 1;
  }
}

void QVSheetTrimRangeVisitor::StartResult() {
  // The first corner: the given one cut to the used extent.
  result.row1 = static_cast<int16_t>(std::min<int32_t>(RangeRow1(given), std::max(1, sheet->RowExtent())));
  // Both corners are cut to at least 1, so an empty sheet still gives a valid address.
  result.col1 = static_cast<int16_t>(std::min<int32_t>(RangeCol1(given), std::max(1, sheet->ColumnExtent())));
  if (given.row1 == 0 && given.col1 == 0) {
    result.row2 = 1;
    result.col2 = 1;
  } else if (given.row1 == 0) {
    // For whole columns the given right edge is kept and the bottom follows the content. Columns 2
    // to 4 with their last content in row 9 end at row 9, column 4.
    result.row2 = current.row;
    result.col2 = RangeCol2(given);
  } else if (given.col1 == 0) {
    // Whole rows mirror this: the bottom edge is kept and the right edge follows the content.
    result.row2 = RangeRow2(given);
    result.col2 = current.column;
  } else {
    result.row2 = current.row;
    result.col2 = current.column;
  }
  result.mode = given.mode;
  result.modeArgument = given.modeArgument;
  Widen();
}

void QVSheetTrimRangeVisitor::Widen() {
  result.row1 = std::min(result.row1, current.row);
  result.col1 = std::min(result.col1, current.column);
  result.row2 = std::max(result.row2, current.row);
  result.col2 = std::max(result.col2, current.column);
}

QVSheetCompactRangeVisitor::QVSheetCompactRangeVisitor(QVSpreadSheetDocument* sheet, const SheetRange& range)
    : QVSheetTrimRangeVisitor(sheet, range) {
  // Any selection is compacted, so the early return in VisitCell must not apply.
  wholeLines = 1;
}

// Starting from the first cell with content, without the given corner, makes the result a tight
// box around the content.
void QVSheetCompactRangeVisitor::StartResult() { result = {current.row, current.column, current.row, current.column, 0, 0}; }

void QVSheetCompactCellVisitor::Run() { sheet->DropEmptyTrailingColumns(); }
