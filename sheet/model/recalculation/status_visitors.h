// The status visitors of recalculation: every cell Dirty; the statuses
// reset before a recalculation (Dirty stays, errors become Dirty, the rest
// Unvisited); every cell brought up to date; and the statuses of a range
// folded (Current overridden by anything, Recomputed only by an error, the
// first error ending the walk).
#pragma once

#include <cstdint>

#include "sheet/model/ranges/range_visitors.h"

class QVSheetSetDirtyStatusVisitor final : public QVSpreadSheetDataVisitor {
 public:
  explicit QVSheetSetDirtyStatusVisitor(QVSpreadSheetDocument* sheet);
  void VisitCell(CellRef& cell) override;
};

class QVSheetResetStatusVisitor final : public QVSpreadSheetDataVisitor {
 public:
  explicit QVSheetResetStatusVisitor(QVSpreadSheetDocument* sheet);
  void VisitCell(CellRef& cell) override;
};

class QVSheetEvaluateVisitor final : public QVSpreadSheetDataVisitor {
 public:
  explicit QVSheetEvaluateVisitor(QVSpreadSheetDocument* sheet);
  void VisitCell(CellRef& cell) override;
};

class QVSheetComputeStatusVisitor final : public QVSpreadSheetDataVisitor {
 public:
  explicit QVSheetComputeStatusVisitor(QVSpreadSheetDocument* sheet);
  void VisitCell(CellRef& cell) override;
  uint32_t status;
};

// The fold of two statuses (0, 2 and 3 count as a circular error).
uint32_t FoldCellStatus(uint32_t folded, uint32_t status);
