// The sort of a range's rows by one key column: a stable insertion sort of
// the row numbers (the comparison puts empty cells last in both directions
// and is not antisymmetric for values that are neither numbers nor texts,
// so only this sort gives a defined order), then every column of the range
// permuted along the same cycles, cells moved by handle with their relative
// references shifted by the rows they moved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/engine/bcd_records.h"

#include "sheet/model/ranges/traverse_visitors.h"

class QVSheetSortColVisitor final : public QVSheetTraverseVisitor {
 public:
  // keyColumn: a column of the sheet (1-64); 0 is the range's first column.
  // A single cell sorts its whole column; whole columns or rows are cut to
  // the used data first.
  QVSheetSortColVisitor(QVSpreadSheetDocument* sheet, const SheetRange& range, bool ascending, int32_t keyColumn);
  void Sort();
  void VisitCell(CellRef& cell) override;

  // -1, 0 or 1 for the key cells of rows a and b (1-based in the range),
  // the direction applied except to empty cells.
  int32_t Compare(int32_t a, int32_t b) const;

  int32_t direction;
  int32_t keyColumn;
  std::vector<uint16_t> order;
  std::vector<uint16_t> position;
  int32_t resetColumn = 0;

 private:
  // What the comparison reads of a key cell, taken once before the sort.
  struct Key {
    uint8_t kind = 0;
    OBCD number{};
    std::string text;
  };
  std::vector<Key> keys_;
};
