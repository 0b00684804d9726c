// The sort of a range's rows.
#include "sheet/model/ranges/sort_visitor.h"

#include <string>

#include "framework/status_progress.h"
#include "numbers/comparisons.h"
#include "platform/break_poll.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/objects/calc_text.h"

namespace {

// The kind is settled once for each key cell before sorting. A cell that exists but has empty
// content gets the same kind as a missing one.
enum SortKeyKind : uint8_t { kKeyEmpty, kKeyText, kKeyNumber, kKeyString, kKeyOther };

// Compare treats any relation other than these two as equal.
constexpr uint16_t kSortBcdLess = 2;
constexpr uint16_t kSortBcdGreater = 4;
constexpr int32_t kSortStepWeight = 50;

int32_t SortSign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

QVSheetSortColVisitor::QVSheetSortColVisitor(QVSpreadSheetDocument* sheet, const SheetRange& given, bool ascending,
                                             int32_t key)
    : QVSheetTraverseVisitor(sheet, given, {0, 0}, false, true), direction(ascending ? 1 : -1), keyColumn(key) {
  // Sort reports progress itself while it orders the keys, so the walk started by Run must not
  // report its own.
  showProgress = 0;
  checkBreak = 1;
  SheetRange r = SheetRangeNormalize(given);
  // A single cell stands for its column: B7 becomes rows 1 to kSheetRows of column 2.
  if (r.row1 == r.row2 && r.col1 == r.col2) {
    r.row1 = 1;
    r.row2 = kSheetRows;
  }
  const bool allRows = given.row1 <= 0 || (r.row1 == 1 && r.row2 == kSheetRows);
  if (allRows || (given.row1 <= 0 && given.col1 <= 0)) {
    r = sheet->ClipToUsed(r);
    // The top row goes back to 1 after the clip, so empty rows above the data take part. Their
    // keys sort last, which moves the data up to the top.
    r.row1 = 1;
    if (keyColumn == 0) keyColumn = r.col1;
  }
  if (keyColumn == 0) keyColumn = r.col1;
  r.mode = r.modeArgument = 0;
  range = r;
}

int32_t QVSheetSortColVisitor::Compare(int32_t a, int32_t b) const {
  const Key& x = keys_[static_cast<size_t>(a - 1)];
  const Key& y = keys_[static_cast<size_t>(b - 1)];
  // Direction is left out here on purpose: an empty key answers 1 against any other, ascending or
  // descending, and so ends up at the bottom.
  if (x.kind == kKeyEmpty || y.kind == kKeyEmpty) return x.kind == y.kind ? 0 : (x.kind == kKeyEmpty ? 1 : -1);
  const bool xText = x.kind == kKeyText, yText = y.kind == kKeyText;
  if (xText && yText) return SortSign(TextCompare(x.text.c_str(), y.text.c_str())) * direction;
  // Text cells come after all other non-empty keys when ascending and before them when descending.
  if (xText) return direction;
  if (yText) return -direction;
  if (x.kind == kKeyNumber && y.kind == kKeyNumber) {
    OBCD left = x.number;
    const uint16_t relation = BcdCompare(&left, &y.number);
    return (relation == kSortBcdLess ? -1 : relation == kSortBcdGreater ? 1 : 0) * direction;
  }
  if (x.kind == kKeyString && y.kind == kKeyString) return SortSign(TextCompare(x.text.c_str(), y.text.c_str())) * direction;
  return (x.kind == kKeyString ? 1 : -1) * direction;
}

void QVSheetSortColVisitor::Sort() {
  const int32_t n = RangeRowCount(range);
  // Row numbers index keys_, order and position from 1, so an empty range or a top row below 1
  // stops here before anything is changed.
  if (n <= 0 || range.row1 < 1) return;
  keys_.assign(static_cast<size_t>(n), Key{});
  for (int32_t i = 0; i < n; ++i) {
    const SheetDataCell* cell = sheet->DataCellAt(range.row1 + i, keyColumn);
    Key& k = keys_[static_cast<size_t>(i)];
    if (cell == nullptr || cell->ContentKind() == kCellEmpty) continue;
    if (cell->ContentKind() == kCellText) {
      k.kind = kKeyText;
      k.text = SheetShownText(*cell);
    } else if (cell->IsNumeric()) {
      k.kind = kKeyNumber;
      k.number = cell->NumericValue();
    } else if (cell->Value() != nullptr && !cell->HasMathValue()) {
      k.kind = kKeyString;
      k.text = SheetShownText(*cell);
    } else {
      k.kind = kKeyOther;
    }
  }
  // order[k] holds the original row that stands at place k + 1. It starts as 1, 2, 3 and so on.
  order.resize(static_cast<size_t>(n));
  position.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = position[static_cast<size_t>(i)] = static_cast<uint16_t>(i + 1);

  ShowStatusProgress();
  // One insertion weighs kSortStepWeight and one cell of the range weighs 1. With 10 rows and 3
  // columns the total is 53 * 10 - 50 = 480, and the 9 insertions bring it to 450, or 93 percent.
  const int64_t progressTotal = static_cast<int64_t>(RangeColumnCount(range) + kSortStepWeight) * n - kSortStepWeight;
  int64_t count = 0;
  int32_t percent = 0;
  bool broken = false;
  for (int32_t i = 2; i <= n && !broken; ++i) {
    const uint16_t moving = order[static_cast<size_t>(i - 1)];
    int32_t j = i;
    while (j > 1) {
      const int32_t relation = Compare(order[static_cast<size_t>(j - 2)], moving);
      if (platform::PollCalculationBreak() != 0) broken = true;
      // Stopping on equality keeps rows with equal keys in their original order, which makes the
      // sort stable.
      if (relation < 1) break;
      order[static_cast<size_t>(j - 1)] = order[static_cast<size_t>(j - 2)];
      --j;
      if (broken) break;
    }
    // The lifted row is put back even after Break, so order stays a permutation and moving the
    // cells loses none of them.
    order[static_cast<size_t>(j - 1)] = moving;
    count += kSortStepWeight;
    if (progressTotal > 0 && 100 * count / progressTotal > percent) {
      percent = static_cast<int32_t>(100 * count / progressTotal);
      SetStatusProgress(static_cast<uint16_t>(percent));
    }
  }
  if (broken) sheet->SetNeedsRecalculation(true);
  // order[i] becomes the row the i-th row moves to.
  for (int32_t i = 0; i < n; ++i) position[order[static_cast<size_t>(i)] - 1u] = static_cast<uint16_t>(i + 1);
  // Keys 3, 1, 2 give order 2, 3, 1 and thus position 3, 1, 2: row 1 moves to row 3. The copy in
  // order is the master; VisitCell uses up position once for each column.
  order = position;

  resetColumn = 0;
  // The permutation must run to its end. A stop midway would leave some columns sorted and others
  // not, tearing the rows apart.
  checkBreak = 0;
  Run();
  sheet->MarkAllDirty();
  sheet->SetNeedsRecalculation(true);
  HideStatusProgress();
  keys_.clear();
  order.clear();
  position.clear();
}

void QVSheetSortColVisitor::VisitCell(CellRef& cell) {
  if (current.column != resetColumn) {
    resetColumn = current.column;
    position = order;
  }
  const int32_t column = current.column;
  const int32_t start = current.row - range.row1 + 1;
  // Equality means the row stays in place or an earlier cycle in this column has already filled
  // it.
  if (position[static_cast<size_t>(start - 1)] == start) return;
  // Follow the cycle from this row: each cell goes to its target row,
  // carrying on the one found there, until the cycle closes here.
  CellRef carried(cell.Get());
  // The walk's handle and the sheet's slot both let go of the cell, so carried is the handle that
  // keeps it alive while it moves.
  cell.Release();
  int32_t from = start;
  sheet->SetCellAt(range.row1 + start - 1, column, nullptr);
  while (true) {
    const int32_t to = position[static_cast<size_t>(from - 1)];
    // Marking the row as its own target tells later visits in this column to leave it alone.
    position[static_cast<size_t>(from - 1)] = static_cast<uint16_t>(from);
    // The start row was emptied above, so the last step of the cycle has nothing to pick up.
    CellRef next(to == start ? nullptr : sheet->CellAt(range.row1 + to - 1, column));
    if (carried) {
      carried.MakeUnique();
      carried->SetStatus(kCellDirty);
      if (SheetDataCell* data = carried.Data()) data->AdjustByOffset(static_cast<int16_t>(to - from), 0);
    }
    sheet->SetCellAt(range.row1 + to - 1, column, carried.Get());
    if (to == start) break;
    carried = next;
    from = to;
  }
  // Run stores this handle back into the sheet after the visit. Without the reload it would
  // overwrite the cell that the cycle just put here.
  cell.Assign(sheet->CellAt(current.row, column));
}
