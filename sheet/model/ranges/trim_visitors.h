// Trimming and compaction: the trim and compact-range visitors find the
// smallest range holding every cell with content inside a selection; the
// compact-cell visitor drops the trailing columns that hold nothing.
#pragma once

#include <cstdint>

#include "sheet/model/cell_address.h"
#include "sheet/model/ranges/range_visitors.h"
#include "sheet/model/sheet_cell.h"

class QVSpreadSheetDocument;

class QVSheetTrimRangeVisitor : public QVSpreadSheetDataVisitor {
 public:
  QVSheetTrimRangeVisitor(QVSpreadSheetDocument* sheet, const SheetRange& range);
  ~QVSheetTrimRangeVisitor() = default;
  void VisitCell(CellRef& cell) override;

  // Set for a selection of whole columns or whole rows (only those are
  // trimmed); always set for compaction.
  uint8_t wholeLines;
  uint8_t found = 0;
  SheetRange given;
  SheetRange result{};

 protected:
  // The first cell with content starts the result.
  virtual void StartResult();
  void Widen();
};

class QVSheetCompactRangeVisitor final : public QVSheetTrimRangeVisitor {
 public:
  QVSheetCompactRangeVisitor(QVSpreadSheetDocument* sheet, const SheetRange& range);

 protected:
  void StartResult() override;
};

class QVSheetCompactCellVisitor final : public QVSpreadSheetDataVisitor {
 public:
  explicit QVSheetCompactCellVisitor(QVSpreadSheetDocument* sheet) : QVSpreadSheetDataVisitor(sheet) {}
  // From the last used column down, the columns without cells or a column
  // format go, until the first column that has either.
  void Run();
  uint8_t found = 0;
};
