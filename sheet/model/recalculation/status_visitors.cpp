/*
 * Marks, resets, evaluates and folds cell statuses, one visitor for each pass over the cells. The
 * evaluating visitors leave the work to CellStatusAfterEvaluation, and the folding one reduces its
 * answers to a single status with FoldCellStatus. All of them change cells where they stand.
 */
#include "sheet/model/recalculation/status_visitors.h"

#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/sheet_cell.h"

namespace {

bool IsErrorStatus(uint32_t s) { return s == kCellCircularError || s == kCellReferenceError; }

// Statuses change in place: no cell is created or stored back.
void InPlace(QVSpreadSheetVisitor& visitor) {
  visitor.createCells = 0;
  visitor.storeBack = 0;
}

}  // namespace

uint32_t FoldCellStatus(uint32_t s, uint32_t t) {
  if (IsErrorStatus(s)) return s;
  // A cell still in one of these states after its evaluation was asked for is waiting on itself,
  // so it counts as circular.
  if (t == kCellUnvisited || t == kCellDirty || t == kCellEvaluating) t = kCellCircularError;
  if (t != s && (IsErrorStatus(t) || s == kCellCurrent)) return t;
  return s;
}

QVSheetSetDirtyStatusVisitor::QVSheetSetDirtyStatusVisitor(QVSpreadSheetDocument* sheet)
    : QVSpreadSheetDataVisitor(sheet) {
  InPlace(*this);
}
void QVSheetSetDirtyStatusVisitor::VisitCell(CellRef& cell) { cell->SetStatus(kCellDirty); }

QVSheetResetStatusVisitor::QVSheetResetStatusVisitor(QVSpreadSheetDocument* sheet) : QVSpreadSheetDataVisitor(sheet) {
  InPlace(*this);
}
void QVSheetResetStatusVisitor::VisitCell(CellRef& cell) {
  const uint32_t s = cell->Status();
  // Errors go back to Dirty so that they are worked out again, since their cause may be gone.
  cell->SetStatus(s == kCellDirty || IsErrorStatus(s) ? kCellDirty : kCellUnvisited);
}

QVSheetEvaluateVisitor::QVSheetEvaluateVisitor(QVSpreadSheetDocument* sheet) : QVSpreadSheetDataVisitor(sheet) {
  InPlace(*this);
}
void QVSheetEvaluateVisitor::VisitCell(CellRef& cell) { CellStatusAfterEvaluation(cell.Get()); }

QVSheetComputeStatusVisitor::QVSheetComputeStatusVisitor(QVSpreadSheetDocument* sheet)
    : QVSpreadSheetDataVisitor(sheet), status(kCellCurrent) {
  InPlace(*this);
}
void QVSheetComputeStatusVisitor::VisitCell(CellRef& cell) {
  // The fold starts at Current, so a range in which no cell is visited reports Current.
  status = FoldCellStatus(status, CellStatusAfterEvaluation(cell.Get()));
  if (IsErrorStatus(status)) stop = 1;
}
