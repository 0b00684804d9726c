// The fill visitor: every cell of a range takes the content of one template
// cell, its relative references moved by the cell's distance from the
// range's origin (plus an extra offset, the paste distance of a single-cell
// paste). The sequence visitor writes the elements of a list down a column.
#pragma once

#include <cstdint>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "sheet/model/cell_address.h"
#include "sheet/model/ranges/range_visitors.h"
#include "sheet/model/sheet_cell.h"

class QVSpreadSheetDocument;

class QVSheetFillVisitor final : public QVSpreadSheetDataVisitor {
 public:
  // cloneWhole: each target becomes a clone of the template, format and
  // colours included; otherwise a target keeps its own format and colours
  // and takes only the template's content.
  QVSheetFillVisitor(QVSpreadSheetDocument* sheet, CellAddress origin, CellAddress offset, const CellRef& templateCell,
                     bool cloneWhole);
  void VisitCell(CellRef& cell) override;

 private:
  CellRef template_;
  CellAddress origin_;
  CellAddress offset_;
  uint8_t cloneWhole_;
};

class QVSheetSequenceVisitor final : public QVSpreadSheetDataVisitor {
 public:
  // values: a list expression (anything else is an empty sequence).
  QVSheetSequenceVisitor(QVSpreadSheetDocument* sheet, CellAddress start, const QVExpression& values);
  // From the start down one row per element and one more (row at most 999).
  SheetRange RangeFor() const;
  void VisitCell(CellRef& cell) override;

  int32_t count = 0;
  int32_t index = 0;

 private:
  CellAddress start_;
  QVExpression values_;
};
