// The sheet's fill, sequence, trim and compaction operations.
#include <algorithm>

#include "sheet/model/ranges/fill_visitors.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/ranges/trim_visitors.h"
#include "system/busy_state.h"

namespace {

// A trimmed selection without content becomes its first cell.
SheetRange FirstCellRange(const SheetRange& r) { return {RangeRow1(r), RangeCol1(r), RangeRow1(r), RangeCol1(r), 0, 0}; }

}  // namespace

void QVSpreadSheetDocument::FillRange(const SheetRange& range, const CellRef& templateCell, CellAddress offset,
                                      bool cloneWhole) {
  // The first corner becomes the fill's starting cell, from which each cell's distance is
  // measured, so the corners must be in order before it is taken.
  const SheetRange r = SheetRangeNormalize(range);
  QVSheetFillVisitor fill(this, {r.row1, r.col1}, offset, templateCell, cloneWhole);
  fill.Visit(r);
  MarkChanged();
}

void QVSpreadSheetDocument::FillFromFirst(const QVSpreadSheetDocument& source, const SheetRange& selection,
                                          const SheetRange& target) {
  const SheetRange from = SheetRangeNormalize(selection);
  const SheetRange to = SheetRangeNormalize(target);
  const SheetCell* first = source.CellAt(from.row1, from.col1);
  // The clone keeps the Dirty mark off the source sheet's own cell, which other sheets may share
  // through CopyRangeFrom.
  CellRef templateCell(first != nullptr ? first->Clone() : source.NewCellAt(from.row1, from.col1));
  templateCell->SetStatus(kCellDirty);
  // The references move by the distance from the source cell.
  const CellAddress distance{static_cast<int16_t>(to.row1 - from.row1), static_cast<int16_t>(to.col1 - from.col1)};
  // With a source cell at row 2, column 1 and a target starting at row 5, column 3, the offset is
  // 3 rows and 2 columns. The target's first cell shifts references by just that, the cell below
  // it by 4 rows and 2 columns.
  FillRange(to, templateCell, distance, true);
}

void QVSpreadSheetDocument::Sequence(CellAddress start, const QVExpression& values) {
  // A long sequence shows the busy mark while it is computed.
  shell::BusyBegin();
  QVSheetSequenceVisitor sequence(this, start, values);
  sequence.Visit(sequence.RangeFor());
  // Three values from row 998 would end at row 1000 and raise the message; two end at 999 and fit.
  // It is set before MarkChanged, which posts the pending message.
  if (start.row + sequence.count - 1 > kSheetRows) pendingMessage_ = kDataOutsideRange;
  MarkChanged();
}

void QVSpreadSheetDocument::TrimRange(SheetRange* range) {
  QVSheetTrimRangeVisitor trim(this, *range);
  // Leaving here also skips MarkChanged, so an ordinary selection posts no change.
  if (!trim.wholeLines) return;
  trim.Visit(*range);
  *range = trim.found ? trim.result : FirstCellRange(*range);
  MarkChanged();
}

void QVSpreadSheetDocument::CompactRange(SheetRange* range) {
  QVSheetCompactRangeVisitor compact(this, *range);
  compact.Visit(*range);
  *range = compact.found ? compact.result : FirstCellRange(*range);
  MarkChanged();
}

void QVSpreadSheetDocument::CompactCells() {
  QVSheetCompactCellVisitor compact(this);
  compact.Run();
  MarkChanged();
}

bool QVSpreadSheetDocument::DropEmptyTrailingColumns() {
  bool dropped = false;
  // Slots and extent can differ in length, so the walk starts at the larger. It stops at the first
  // column that holds a cell or a format, which keeps empty columns lying between filled ones.
  for (int32_t c = std::max(columnExtent_, columns_.Size()); c >= 1; --c) {
    const QVSpreadCellArray* cells = Column(c);
    bool hasCells = false;
    for (int32_t r = 0; cells != nullptr && r < cells->Size() && !hasCells; ++r) hasCells = cells->ElementAt(r) != nullptr;
    if (hasCells || columnFormats_.ElementAt(c) != nullptr) break;
    // Its storage and entry go, and the used column count shrinks.
    if (c - 1 < columns_.Size()) columns_.RemoveSpan(c - 1, 1);
    if (c < columnFormats_.Size()) columnFormats_.RemoveSpan(c, 1);
    // Dropping a slot past the extent must not raise it: with extent 3, dropping column 6 leaves
    // 3, dropping column 3 gives 2.
    columnExtent_ = std::min(columnExtent_, c - 1);
    dropped = true;
  }
  RepairMinimumStructure();
  return dropped;
}
