// The geometry of a sheet's grid: the cell area inside the window, rows and
// columns mapped to pixels and back through the document's row-height and
// column-width tables, the visible rows and columns, scrolling with its
// limits, the scroll bars' ranges and the auto-scroll steps near the edges.
// In Picture Plot's host the grid has two columns and a row limit.
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"
#include "guikit/core/peg_window.h"
#include "sheet/model/cell_address.h"

class QVSpreadSheetDocument;

inline constexpr int16_t kRowHeaderWidth = 40;
inline constexpr int16_t kColumnHeaderHeight = 22;
inline constexpr int16_t kScrollBarRoom = 26;
inline constexpr int16_t kAutoScrollMargin = 5;
inline constexpr int16_t kResizeGrabZone = 5;
inline constexpr int16_t kMinimumColumnWidth = 20;

struct SheetGridGeometry {
  const QVSpreadSheetDocument* document = nullptr;
  PegRect grid{};
  int16_t top = 1, left = 1;
  int16_t bottom = 1, right = 1;
  bool pictureHost = false;
  int16_t rowLimit = 50;
  bool scrollBars = true;

  // The cell area from the window's outer rectangle (header bands and scroll
  // bars taken off), then the visible rows and columns.
  void Layout(const PegRect& outer);
  // Bottom row and right column from the top-left and the grid's size.
  void RecomputeExtent();

  int16_t LastRow() const;
  int16_t LastColumn() const;
  int32_t ColumnWidth(int32_t column) const;
  int32_t RowHeight(int32_t row) const;
  int32_t ColumnLeft(int32_t column) const;
  int32_t ColumnRight(int32_t column) const { return ColumnLeft(column) + ColumnWidth(column); }
  int32_t RowTop(int32_t row) const;
  int32_t ColumnAt(int32_t x) const;
  int32_t RowAt(int32_t y) const;
  PegRect CellRect(CellAddress cell) const;
  // Clipped on the right and at the bottom to the grid.
  PegRect VisibleCellRect(CellAddress cell) const;
  CellAddress CellAt(int16_t x, int16_t y) const;
  // Row 0 above the top row, column 0 left of the left column.
  CellAddress CellOrHeaderAt(int16_t x, int16_t y) const;
  // The column whose right edge lies within 5 pixels of the point in the
  // column header band, or 0 for none.
  int32_t ColumnEdgeAt(int16_t x, int16_t y) const;

  // A new top row and left column where the limits allow: true on a change.
  bool ScrollTo(int32_t row, int32_t column);
  // The cell brought into view: true when the view moved. Header cells are
  // refused.
  bool ScrollIntoView(CellAddress cell);
  // The bars' ranges (the vertical one may pull the bottom and top rows back
  // to the last row).
  PegScrollInfo VerticalRange(int32_t usedRows);
  PegScrollInfo HorizontalRange(int32_t usedColumns) const;
  // -1, 0 or +1 per axis for a point near the grid's edges.
  void AutoScrollSteps(int16_t x, int16_t y, int16_t* vertical, int16_t* horizontal) const;
};
