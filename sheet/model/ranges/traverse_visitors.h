// The traverse visitors: a walk over the existing cells of a range in
// reading order (column by column, or row by row), which can start after the
// current cell and ends at the first cell its visitor marks as found. The
// search of the Edit menu is one; the sort (sort_visitor.h) moves its rows
// with one.
#pragma once

#include <cstdint>
#include <string>

#include "sheet/model/cell_address.h"
#include "sheet/model/ranges/range_visitors.h"
#include "sheet/model/sheet_cell.h"

class QVSpreadSheetDocument;

class QVSheetTraverseVisitor : public QVSpreadSheetDataVisitor {
 public:
  QVSheetTraverseVisitor(QVSpreadSheetDocument* sheet, const SheetRange& range, CellAddress start, bool fromCurrent,
                         bool byColumns);
  // Walks the range (trimmed to the used data) from its first cell, or with
  // fromCurrent from the cell after the current address; leaves the current
  // address at the cell where a find stopped the walk, else at (-1, -1).
  void Run();

  uint8_t fromCurrent;
  uint8_t byColumns;
  uint8_t found = 0;
  SheetRange range;
  int32_t done = 0;
  int32_t total = 0;

 protected:
  ~QVSheetTraverseVisitor() = default;
};

class QVSheetFindCellVisitor final : public QVSheetTraverseVisitor {
 public:
  QVSheetFindCellVisitor(QVSpreadSheetDocument* sheet, const SheetRange& range, CellAddress start);
  // Stores the pattern (a calculator text), runs, and answers the found
  // cell or (-1, -1).
  CellAddress Find(const std::string& pattern);
  void VisitCell(CellRef& cell) override;

  std::string pattern;
  uint8_t matchCase = 0;
  uint8_t entireCell = 0;
  uint8_t lookInValues = 1;
};

class SheetDataCell;
// The text a cell shows: its value's display text, or the typed text of a
// text cell (which has no value).
std::string SheetShownText(const SheetDataCell& cell);

// Whether the cell text matches the search pattern: equal texts with
// entireCell or equal lengths, else the pattern anywhere in the text; without
// matchCase both sides upper-cased first.
bool SheetTextMatches(const std::string& text, const std::string& pattern, bool matchCase, bool entireCell);
