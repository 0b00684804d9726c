/*
 * Converts between cells and pixels for the grid, counting from the top row and left column that
 * are scrolled to. Layout sets the cell area and RecomputeExtent derives the bottom row and right
 * column from it, so whatever changes the area, the top or the left has to run RecomputeExtent
 * afterwards. Hit tests go from pixels to cells through RowAt and ColumnAt, drawing goes back
 * through CellRect, and both use fixed sizes of 80 by 22 while no document is set. The scroll
 * methods and the bar ranges rely on the extent being current.
 */
#include "sheet/grid/grid_geometry.h"

#include <algorithm>

#include "sheet/model/documents/sheet_document.h"

namespace {

constexpr int32_t kVerticalMaximum = 1000;
constexpr int32_t kHorizontalMaximum = 65;

}  // namespace

int16_t SheetGridGeometry::LastRow() const { return pictureHost ? rowLimit : static_cast<int16_t>(kSheetRows); }
int16_t SheetGridGeometry::LastColumn() const { return pictureHost ? 2 : static_cast<int16_t>(kSheetColumns); }

void SheetGridGeometry::Layout(const PegRect& outer) {
  grid = outer;
  grid.left = static_cast<int16_t>(grid.left + kRowHeaderWidth);
  grid.top = static_cast<int16_t>(grid.top + kColumnHeaderHeight);
  // The bottom becomes exclusive here, while the right edge keeps the outer value. An outer
  // rectangle from 0,0 to 319,239 with scroll bars gives a cell area from 40,22 to 293,214; in
  // Picture Plot's host no room is taken at the bottom, which leaves 240.
  grid.bottom = static_cast<int16_t>(grid.bottom + 1);
  if (scrollBars) {
    grid.right = static_cast<int16_t>(grid.right - kScrollBarRoom);
    if (!pictureHost) grid.bottom = static_cast<int16_t>(grid.bottom - kScrollBarRoom);
  }
  RecomputeExtent();
}

void SheetGridGeometry::RecomputeExtent() {
  // The row and column found at the edges may be only partly covered by the grid, and they can lie
  // past the last row or column; ScrollTo and VerticalRange test for that.
  bottom = static_cast<int16_t>(RowAt(grid.bottom));
  right = static_cast<int16_t>(ColumnAt(grid.right));
}

int32_t SheetGridGeometry::ColumnWidth(int32_t column) const {
  if (column == 0) return kRowHeaderWidth;
  return document != nullptr ? document->ColumnFormats().SizeOf(column) : 80;
}

int32_t SheetGridGeometry::RowHeight(int32_t row) const {
  if (row == 0) return kColumnHeaderHeight;
  return document != nullptr ? document->RowFormats().SizeOf(row) : 22;
}

int32_t SheetGridGeometry::ColumnLeft(int32_t column) const {
  if (document == nullptr) return grid.left + (column - left) * 80;
  return grid.left + document->ColumnFormats().Distance(left, column);
}

int32_t SheetGridGeometry::RowTop(int32_t row) const {
  if (document == nullptr) return grid.top + (row - top) * 22;
  return grid.top + document->RowFormats().Distance(top, row);
}

int32_t SheetGridGeometry::ColumnAt(int32_t x) const {
  // The division rounds toward zero, so a point up to 79 pixels left of the cell area still gives
  // the left column and not the one before it. CellOrHeaderAt therefore compares the point with
  // the grid's edges itself.
  if (document == nullptr) return std::max(0, left + (x - grid.left) / 80);
  return document->ColumnFormats().IndexAtOffset(left, x - grid.left);
}

int32_t SheetGridGeometry::RowAt(int32_t y) const {
  if (document == nullptr) return std::max(0, top + (y - grid.top) / 22);
  return document->RowFormats().IndexAtOffset(top, y - grid.top);
}

PegRect SheetGridGeometry::CellRect(CellAddress cell) const {
  // Header cells do not scroll: their place is fixed to the grid's edge and not measured from the
  // left column or top row.
  const int32_t x = cell.column == 0 ? grid.left - kRowHeaderWidth : ColumnLeft(cell.column);
  const int32_t y = cell.row == 0 ? grid.top - kColumnHeaderHeight : RowTop(cell.row);
  return PegRect::Make(x, y, x + ColumnWidth(cell.column), y + RowHeight(cell.row));
}

PegRect SheetGridGeometry::VisibleCellRect(CellAddress cell) const {
  PegRect r = CellRect(cell);
  r.right = std::min(r.right, grid.right);
  r.bottom = std::min(r.bottom, grid.bottom);
  return r;
}

CellAddress SheetGridGeometry::CellAt(int16_t x, int16_t y) const {
  const int32_t row = std::clamp(RowAt(y), 1, static_cast<int32_t>(LastRow()));
  const int32_t column = std::clamp(ColumnAt(x), 1, static_cast<int32_t>(LastColumn()));
  return {static_cast<int16_t>(row), static_cast<int16_t>(column)};
}

CellAddress SheetGridGeometry::CellOrHeaderAt(int16_t x, int16_t y) const {
  CellAddress a = CellAt(x, y);
  if (y < grid.top) a.row = 0;
  if (x < grid.left) a.column = 0;
  return a;
}

int32_t SheetGridGeometry::ColumnEdgeAt(int16_t x, int16_t y) const {
  if (y >= grid.top) return 0;
  int32_t column = ColumnAt(x);
  // A point just right of a border belongs to the column before it. With column 3 reaching from
  // 200 to 280, x 203 gives column 2, 277 gives column 3 and 240 gives 0.
  if (x < ColumnLeft(column) + kResizeGrabZone) {
    --column;
  } else if (x <= ColumnRight(column) - kResizeGrabZone) {
    return 0;
  }
  // The left border of the first visible column would name a column that is scrolled away, so it
  // counts as no edge.
  return column < left ? 0 : column;
}

bool SheetGridGeometry::ScrollTo(int32_t row, int32_t column) {
  bool changed = false;
  const int32_t lastRow = LastRow(), lastColumn = LastColumn();
  // Scrolling down stops once the bottom row has passed the last row, while scrolling up stays
  // possible. Both axes are tested against the old extent, which is recomputed only after both
  // have been set.
  if (row >= 1 && row <= lastRow && row != top && (bottom <= lastRow || row < top)) {
    top = static_cast<int16_t>(row);
    changed = true;
  }
  if (column >= 1 && column <= lastColumn && column != left && (right <= lastColumn || column < left)) {
    left = static_cast<int16_t>(column);
    changed = true;
  }
  if (changed) RecomputeExtent();
  return changed;
}

bool SheetGridGeometry::ScrollIntoView(CellAddress cell) {
  if (cell.row <= 0 || cell.column <= 0) return false;
  const int16_t oldTop = top, oldLeft = left;
  if (cell.row < top) top = cell.row;
  if (cell.column < left) left = cell.column;
  // Moved down or right by the overhang, a partly covered row or column
  // counting whole.
  while (top < cell.row && CellRect(cell).bottom > grid.bottom) ++top;
  while (left < cell.column && CellRect(cell).right > grid.right) ++left;
  if (top == oldTop && left == oldLeft) return false;
  RecomputeExtent();
  return true;
}

PegScrollInfo SheetGridGeometry::VerticalRange(int32_t usedRows) {
  PegScrollInfo r;
  const int32_t cap = pictureHost ? rowLimit + 1 : kVerticalMaximum;
  r.minimum = 1;
  const int32_t visible = bottom - top;
  // The range goes one page past the used or visible rows, whichever reach further. With 5 used
  // rows and rows 1 to 10 in view, visible is 9 and the maximum 10 + 1 + 9 = 20.
  int32_t maximum = std::max<int32_t>(usedRows, bottom) + 1 + visible;
  if (maximum > cap) {
    maximum = cap;
    // A view that has run past the cap is moved back with its height kept: rows 996 to 1005 under
    // a cap of 1000 become 991 to 1000. This changes the geometry itself, so the caller has to
    // read top and bottom again.
    if (bottom > cap) {
      bottom = static_cast<int16_t>(cap);
      top = static_cast<int16_t>(visible > cap ? 1 : cap - visible);
    }
  }
  r.visible = static_cast<int16_t>(visible);
  r.maximum = static_cast<int16_t>(maximum);
  r.step = 1;
  r.current = top;
  return r;
}

PegScrollInfo SheetGridGeometry::HorizontalRange(int32_t usedColumns) const {
  PegScrollInfo r;
  r.minimum = 1;
  r.visible = static_cast<int16_t>(right - left);
  r.maximum = static_cast<int16_t>(std::min<int32_t>(std::max<int32_t>(usedColumns, right) + 1 + r.visible,
                                                     kHorizontalMaximum));
  r.current = left;
  r.step = 1;
  return r;
}

// Points outside the grid count as near its edge, so a drag that leaves the window keeps
// scrolling. In a grid too small to hold both margins, the top and the left win.
void SheetGridGeometry::AutoScrollSteps(int16_t x, int16_t y, int16_t* vertical, int16_t* horizontal) const {
  *vertical = y <= grid.top + kAutoScrollMargin ? -1 : y >= grid.bottom - kAutoScrollMargin ? 1 : 0;
  *horizontal = x <= grid.left + kAutoScrollMargin ? -1 : x >= grid.right - kAutoScrollMargin ? 1 : 0;
}
