// The grid's geometry: positions, the resize grab zone, scrolling limits and
// the scroll bars' ranges.
#include <gtest/gtest.h>

#include "sheet/grid/grid_geometry.h"
#include "sheet/model/documents/sheet_document.h"

namespace {

// A grid over a 314 x 400 window at (3, 30), scroll bars shown.
SheetGridGeometry Grid(const QVSpreadSheetDocument& doc) {
  SheetGridGeometry g;
  g.document = &doc;
  g.Layout(PegRect::Make(3, 30, 316, 429));
  return g;
}

TEST(GridGeometry, LayoutAndPositions) {
  QVSpreadSheetDocument doc(1, 1);
  doc.ColumnFormats().SetSizeOf(2, 100);
  SheetGridGeometry g = Grid(doc);
  EXPECT_EQ(g.grid.left, 43);
  EXPECT_EQ(g.grid.top, 52);
  EXPECT_EQ(g.grid.right, 290);
  EXPECT_EQ(g.grid.bottom, 404);
  EXPECT_EQ(g.ColumnWidth(0), 40);
  EXPECT_EQ(g.RowHeight(0), 22);
  EXPECT_EQ(g.ColumnLeft(3), 43 + 80 + 100);
  EXPECT_EQ(g.RowTop(3), 52 + 44);
  // 352 pixels of rows of 22: rows 1 to 16 whole, 17 starts on the edge.
  EXPECT_EQ(g.bottom, 17);
  EXPECT_EQ(g.right, 3);
  const CellAddress b2 = g.CellAt(static_cast<int16_t>(43 + 85), static_cast<int16_t>(52 + 25));
  EXPECT_EQ(b2.row, 2);
  EXPECT_EQ(b2.column, 2);
  const CellAddress header = g.CellOrHeaderAt(10, 60);
  EXPECT_EQ(header.row, 1);
  EXPECT_EQ(header.column, 0);
  EXPECT_EQ(g.CellOrHeaderAt(50, 40).row, 0);
  const PegRect a1 = g.CellRect({1, 1});
  EXPECT_EQ(a1.left, 43);
  EXPECT_EQ(a1.right, 123);
  EXPECT_EQ(g.VisibleCellRect({1, 3}).right, 290);
}

TEST(GridGeometry, TheResizeGrabZone) {
  QVSpreadSheetDocument doc(1, 1);
  SheetGridGeometry g = Grid(doc);
  const int16_t y = 40;  // the column header band
  const int32_t aRight = g.ColumnRight(1);
  EXPECT_EQ(g.ColumnEdgeAt(static_cast<int16_t>(aRight - 4), y), 1);
  EXPECT_EQ(g.ColumnEdgeAt(static_cast<int16_t>(aRight - 5), y), 0);
  EXPECT_EQ(g.ColumnEdgeAt(static_cast<int16_t>(aRight + 4), y), 1);  // the column left of the edge
  EXPECT_EQ(g.ColumnEdgeAt(static_cast<int16_t>(g.grid.left + 2), y), 0);  // the row-number band's edge
  EXPECT_EQ(g.ColumnEdgeAt(static_cast<int16_t>(aRight - 4), 60), 0);      // not in the header band
}

TEST(GridGeometry, ScrollingStopsAtTheSheetsEnd) {
  QVSpreadSheetDocument doc(1, 1);
  SheetGridGeometry g = Grid(doc);
  EXPECT_FALSE(g.ScrollTo(0, 0));
  EXPECT_FALSE(g.ScrollTo(1000, 65));
  ASSERT_TRUE(g.ScrollTo(984, 1));
  EXPECT_EQ(g.bottom, 1000);
  EXPECT_FALSE(g.ScrollTo(990, 1));  // the bottom row is already 1000
  EXPECT_TRUE(g.ScrollTo(980, 1));
  // BL999 brought into view lies wholly inside the grid.
  SheetGridGeometry h = Grid(doc);
  EXPECT_TRUE(h.ScrollIntoView({999, 64}));
  const PegRect r = h.CellRect({999, 64});
  EXPECT_LE(r.bottom, h.grid.bottom);
  EXPECT_LE(r.right, h.grid.right);
  EXPECT_GE(r.top, h.grid.top);
  EXPECT_FALSE(h.ScrollIntoView({999, 64}));
  EXPECT_FALSE(h.ScrollIntoView({0, 3}));
  EXPECT_TRUE(h.ScrollIntoView({1, 1}));
  EXPECT_EQ(h.top, 1);
  EXPECT_EQ(h.left, 1);
}

TEST(GridGeometry, ScrollBarRanges) {
  QVSpreadSheetDocument doc(1, 1);
  SheetGridGeometry g = Grid(doc);
  const PegScrollInfo v = g.VerticalRange(5);
  EXPECT_EQ(v.minimum, 1);
  EXPECT_EQ(v.visible, 16);
  EXPECT_EQ(v.maximum, 17 + 1 + 16);
  EXPECT_EQ(v.current, 1);
  EXPECT_EQ(g.HorizontalRange(64).maximum, 65);
  // The Picture Plot host: the maximum at the row limit + 1.
  SheetGridGeometry p = Grid(doc);
  p.pictureHost = true;
  p.rowLimit = 20;
  p.ScrollTo(10, 1);
  const PegScrollInfo pv = p.VerticalRange(20);
  EXPECT_EQ(pv.maximum, 21);
  EXPECT_EQ(p.bottom, 21);
  EXPECT_EQ(p.top, 21 - 16);
  EXPECT_FALSE(p.ScrollTo(p.top, 3));  // two columns only
  EXPECT_TRUE(p.ScrollTo(1, 1));
  int16_t vertical = 0, horizontal = 0;
  g.AutoScrollSteps(static_cast<int16_t>(g.grid.left + 5), static_cast<int16_t>(g.grid.bottom - 5), &vertical,
                    &horizontal);
  EXPECT_EQ(vertical, 1);
  EXPECT_EQ(horizontal, -1);
  g.AutoScrollSteps(150, 200, &vertical, &horizontal);
  EXPECT_EQ(vertical, 0);
  EXPECT_EQ(horizontal, 0);
}

}  // namespace
