/*
 * Checks the grid of cells behind the bracketed forms: its layout, taps, cursor moves, block
 * selection, deletion, text, resizing and cell lookup. A grid's own positions are column
 * boundaries, from 0 to the number of columns, while typing happens in the cells, so many tests
 * check which of the two a result points to. Selecting across cells yields a subarray that refers
 * back to its grid, and deleting takes such a block and returns the grid to use from then on.
 * Tests that tap or move the cursor place the grid first.
 */
#include <gtest/gtest.h>

#include <set>

#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/tests/math_test_helpers.h"

namespace {

using mathtest::MakeBox;
using mathtest::MakeRun;

class GridTest : public mathtest::MathObjectTest {
 protected:
  // A grid of runs named by their row and column ("a0", "a1", ... "b0" ...).
  static LMORef Named(int rows, int columns) {
    // Cells are added row by row, the order the grid's constructor expects, so the name of a cell
    // tells where it must be found.
    std::vector<LMORef> cells;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const std::string name = std::string(1, static_cast<char>('a' + r)) + std::to_string(c);
        cells.push_back(MakeRun(name.c_str()));
      }
    return LMORef(new SMathInputArray(cells, static_cast<uint16_t>(rows), static_cast<uint16_t>(columns)));
  }
  static SMathInputArray* G(const LMORef& ref) { return static_cast<SMathInputArray*>(ref.Get()); }
};

TEST_F(GridTest, ANewGridHasDistinctEmptyCells) {
  LMORef grid(new SMathInputArray(2, 3));
  // Length counts columns, not cells: 2 rows by 3 columns give 3.
  EXPECT_EQ(grid->Length, 3);
  // Collecting the pointers shows that no cell is used twice; if one were, typing into it would
  // change two places at once.
  std::set<LinearMathObject*> cells;
  for (int16_t r = 0; r < 2; ++r)
    for (int16_t c = 0; c < 3; ++c) {
      LMORef cell = G(grid)->GetCell(r, c);
      EXPECT_EQ(cell->GetKind(), kLmoKindString);
      EXPECT_EQ(cell->Length, 0);
      EXPECT_TRUE(cell.IsSet());
      cells.insert(cell.Get());
    }
  EXPECT_EQ(cells.size(), 6u);
}

TEST_F(GridTest, RowsShareABaselineAndColumnsStandTenApart) {
  // Each box is given as width, height and baseline above its bottom, so (10, 20, 5) has an ascent
  // of 15 and a descent of 5. The first two boxes form row 0, the last two row 1.
  std::vector<LMORef> cells = {MakeBox(10, 20, 5), MakeBox(30, 12, 8), MakeBox(14, 16, 2), MakeBox(6, 10, 3)};
  LMORef grid(new SMathInputArray(cells, 2, 2));
  Place(grid, 10, 20);
  // Row 0: ascents 15 and 4, descents 5 and 8: 23 high, one shared baseline.
  EXPECT_EQ(cells[0]->Box.top, 20);
  // The lower ascent is pushed down to meet the shared baseline: 20 + 15 - 4 = 31.
  EXPECT_EQ(cells[1]->Box.top, 20 + 15 - 4);
  EXPECT_EQ(cells[0]->Box.bottom - 5, cells[1]->Box.bottom - 8);
  // Row 1 starts one pixel above row 0's bottom (20 + 23).
  EXPECT_EQ(cells[2]->Box.top, 20 + 23 - 1);
  // Column 1 starts 10 right of the widest cell of column 0.
  EXPECT_EQ(cells[0]->Box.left, 10);
  EXPECT_EQ(cells[2]->Box.left, 10);
  // The widest cell of column 0 is the 14 wide one in row 1, so column 1 starts at 34 in both
  // rows.
  EXPECT_EQ(cells[1]->Box.left, 10 + 14 + 10);
  EXPECT_EQ(cells[3]->Box.left, 10 + 14 + 10);
  EXPECT_EQ(grid->Box.right, 10 + 14 + 10 + 30);
  const int height = grid->Box.bottom - grid->Box.top;
  // Row 1 has ascents 14 and 7 and descents 2 and 3, so it is 17 high; less the one pixel of
  // overlap the grid is 23 - 1 + 17 = 39 high.
  EXPECT_EQ(height, 23 - 1 + 14 + 3);
  // This puts the baseline 8 below the middle of the grid: (39 + 1) / 2 - 8 = 12.
  EXPECT_EQ(grid->GetBaseline(), (height + 1) / 2 - 8);
}

TEST_F(GridTest, TapsInAColumnGapGoToTheNearerHalf) {
  LMORef grid = Named(2, 2);
  Place(grid, 0, 0);
  QVPoint boundary;
  grid->GetCursorPoint(boundary, 1);
  const int16_t right0 = boundary.x;  // the right edge of column 0
  const int16_t y = static_cast<int16_t>(G(grid)->GetCell(0, 0)->Box.top + 3);
  MathPosition out;
  // The gap is ten wide, so its middle is at right0 + 5: a tap at + 4 belongs to the left cell,
  // one at + 6 to the right cell.
  grid->PositionAtPoint(out, QVPoint(static_cast<int16_t>(right0 + 4), y));
  EXPECT_EQ(out.object.Raw(), G(grid)->GetCell(0, 0).Raw());
  grid->PositionAtPoint(out, QVPoint(static_cast<int16_t>(right0 + 6), y));
  EXPECT_EQ(out.object.Raw(), G(grid)->GetCell(0, 1).Raw());
  // Below the first row: the second.
  grid->PositionAtPoint(out, QVPoint(1, static_cast<int16_t>(grid->Box.bottom - 1)));
  EXPECT_EQ(out.object.Raw(), G(grid)->GetCell(1, 0).Raw());
  // Beside the grid: the nearest cell of the row, never the array itself
  // (which takes no typing).
  grid->PositionAtPoint(out, QVPoint(-1, y));
  EXPECT_EQ(out, MathPosition(G(grid)->GetCell(0, 0), 0));
  // A point beyond both the right and the bottom edge is pulled in along both axes and ends in the
  // last cell.
  grid->PositionAtPoint(out, QVPoint(static_cast<int16_t>(grid->Box.right + 20), static_cast<int16_t>(grid->Box.bottom + 20)));
  EXPECT_EQ(out.object.Raw(), G(grid)->GetCell(1, 1).Raw());
  // The caret line of a boundary stands in the middle of the gap.
  QVSegment line;
  grid->GetCaretLine(line, 1);
  EXPECT_EQ(QVPoint::FromPacked(line.start).x, right0 + 5);
}

TEST_F(GridTest, TheCursorMovesCellToCellAndStopsAtTheOuterEdges) {
  LMORef grid = Named(2, 2);
  Place(grid);
  auto cell = [&](int16_t r, int16_t c) { return G(grid)->GetCell(r, c); };
  MathPosition pos(cell(0, 0), 2);
  EXPECT_EQ(grid->MoveCursor(pos, kMoveRight, true), kMoved);
  EXPECT_EQ(pos.object.Raw(), cell(0, 1).Raw());
  pos = MathPosition(cell(0, 1), 2);
  // A refused move leaves the position where it was: the next step goes down from (0,1) to (1,1).
  EXPECT_EQ(grid->MoveCursor(pos, kMoveRight, true), kAtEdge);
  EXPECT_EQ(grid->MoveCursor(pos, kMoveDown, false), kMoved);
  EXPECT_EQ(pos.object.Raw(), cell(1, 1).Raw());
  EXPECT_EQ(grid->MoveCursor(pos, kMoveDown, false), kAtEdge);
  EXPECT_EQ(grid->MoveCursor(pos, kMoveUp, false), kMoved);
  EXPECT_EQ(pos.object.Raw(), cell(0, 1).Raw());
  // From the grid's own positions into the first row.
  pos = MathPosition(grid, 2);
  EXPECT_EQ(grid->MoveCursor(pos, kMoveLeft, true), kMoved);
  // Boundary 2 is the right edge of the last column, so moving left enters "a1" at its end, index
  // 2.
  EXPECT_EQ(pos, MathPosition(cell(0, 1), 2));
  pos = MathPosition(grid, 1);
  // With false the cursor stays on the grid's boundaries and goes from 1 to 0 without entering a
  // cell.
  EXPECT_EQ(grid->MoveCursor(pos, kMoveLeft, false), kMoved);
  EXPECT_EQ(pos, MathPosition(grid, 0));
  EXPECT_EQ(grid->MoveCursor(pos, kMoveLeft, false), kAtEdge);
  MathPosition elsewhere(MakeRun("z"), 0);
  // A position in an object outside the grid gives kNotHere, which a caller can tell from kAtEdge,
  // the answer at a border of the grid.
  EXPECT_EQ(grid->MoveCursor(elsewhere, kMoveLeft, true), kNotHere);
}

TEST_F(GridTest, BlocksSelectTheSameCellsFromEitherCorner) {
  LMORef grid = Named(3, 3);
  Place(grid);
  auto cell = [&](int16_t r, int16_t c) { return G(grid)->GetCell(r, c); };
  // The second round swaps which corner is the anchor. The block must still start at (0,0), so its
  // corners are put in order whatever the direction of the drag.
  for (const bool reverse : {false, true}) {
    MathPosition a(cell(0, 0), 1), b(cell(1, 1), 1);
    MathPosition& anchor = reverse ? b : a;
    MathPosition& active = reverse ? a : b;
    MathRange range;
    // The result tells the two cases apart: 1 for a block of cells, 3 when both ends lie in the
    // same cell and the range stays inside its text.
    EXPECT_EQ(grid->SelectRange(anchor, active, range), 1);
    ASSERT_EQ(range.object->GetKind(), kLmoKindSubarray);
    auto* block = static_cast<MathInputSubarray*>(range.object.Get());
    EXPECT_EQ(block->FirstRow, 0);
    EXPECT_EQ(block->FirstColumn, 0);
    EXPECT_EQ(block->Rows, 2);
    EXPECT_EQ(block->Columns, 2);
    EXPECT_EQ(range.to, 2);
    EXPECT_EQ(block->GetBaseArray(), grid.Get());
    // SelectRange rewrites the anchor to lie on the grid, so the positions passed in are not
    // preserved; each round therefore makes new ones.
    EXPECT_EQ(anchor.object.Raw(), grid.Raw());
  }
  MathPosition a(cell(1, 0), 0), b(cell(1, 0), 2);
  MathRange inside;
  EXPECT_EQ(grid->SelectRange(a, b, inside), 3);
  EXPECT_EQ(inside.object.Raw(), cell(1, 0).Raw());
}

TEST_F(GridTest, DeletingBlocks) {
  struct Case {
    int firstRow, firstColumn, lastRow, lastColumn;
    const char* text;
    int caretRow, caretColumn;
  };
  // Only blocks that span the full width or height remove rows or columns; an inner block cannot
  // leave a hole, so its cells are emptied and the shape stays. The caret goes to the place where
  // the block began: after row 1 is removed, (1,0) is the former "c0".
  const Case cases[] = {
      {1, 0, 1, 2, "[a0,a1,a2],[c0,c1,c2]", 1, 0},      // a full-width row
      {0, 0, 2, 2, "[]", 0, 0},                          // everything: one empty cell
      {0, 1, 2, 1, "[a0,a2],[b0,b2],[c0,c2]", 0, 1},     // a full-height column
      {1, 1, 2, 2, "[a0,a1,a2],[b0,,],[c0,,]", 1, 1},    // an inner block empties
  };
  for (const Case& k : cases) {
    LMORef grid = Named(3, 3);
    Place(grid);
    // Both corners belong to the block: rows 1 to 1 and columns 0 to 2 are one whole row of three
    // cells.
    LMORef block(new MathInputSubarray(grid, static_cast<int16_t>(k.firstRow), static_cast<int16_t>(k.firstColumn),
                                       static_cast<int16_t>(k.lastRow), static_cast<int16_t>(k.lastColumn)));
    MathPosition caret;
    LMORef result = grid->DeleteSelection(MathRange(block, 0, static_cast<int16_t>(block->Length)), caret);
    EXPECT_EQ(mathtest::Linear(result), k.text) << k.text;
    auto* g = static_cast<MathInputArray*>(result.Get());
    // The caret is checked against the returned grid, since that is the object to go on with after
    // a deletion.
    EXPECT_EQ(caret, MathPosition(g->GetCell(static_cast<int16_t>(k.caretRow), static_cast<int16_t>(k.caretColumn)), 0))
        << k.text;
  }
}

TEST_F(GridTest, SpansOfColumns) {
  LMORef grid = Named(2, 3);
  // A span over all columns returns the grid itself, not a copy, so changing the result would
  // change the source.
  EXPECT_EQ(grid->CopySpan(MathSpan(0, 3)).Raw(), grid.Raw());
  // Spans run between boundaries and exclude their end: (1, 2) is column 1 alone, and (0, 2) below
  // removes columns 0 and 1.
  LMORef middle = grid->CopySpan(MathSpan(1, 2));
  ASSERT_EQ(middle->GetKind(), kLmoKindSubarray);
  EXPECT_EQ(mathtest::Linear(middle), "[a1],[b1]");
  LMORef kept = grid->DeleteSpan(MathSpan(0, 2));
  EXPECT_EQ(mathtest::Linear(kept), "[a2],[b2]");
  // The kept cells are shared, not copied.
  EXPECT_EQ(static_cast<MathInputArray*>(kept.Get())->GetCell(0, 0).Raw(), G(grid)->GetCell(0, 2).Raw());
  // A grid never shrinks to nothing here: removing all columns leaves one empty cell, written
  // "[]".
  EXPECT_EQ(mathtest::Linear(grid->DeleteSpan(MathSpan(0, 3))), "[]");
}

TEST_F(GridTest, TextWithAndWithoutRowBrackets) {
  LMORef grid = Named(2, 2);
  EXPECT_EQ(mathtest::Linear(grid), "[a0,a1],[b0,b1]");
  MathTextStringStream plain;
  // Without row brackets only commas remain, so this text no longer shows where a row ends.
  G(grid)->WriteCells(plain, nullptr, false);
  EXPECT_EQ(std::string(plain.text.Text()), "a0,a1,b0,b1");
}

TEST_F(GridTest, ResolvingAnEmptyCellOfAColumnRemovesItsRow) {
  std::vector<LMORef> cells = {MakeRun("x=1"), MakeRun(""), MakeRun("y=2")};
  LMORef grid(new SMathInputArray(cells, 3, 1));
  MathPosition pos;
  // Starts at a value the call is not expected to give, so that the 0 below must have been written
  // by it.
  int status = -1;
  LMORef result = grid->ResolveSelectionTarget(cells[1], kMoveLeft, &pos, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(mathtest::Linear(result), "[x=1],[y=2]");
  // The move was to the left, so the caret lands in the row before the removed one, at the start
  // of "x=1".
  EXPECT_EQ(pos, MathPosition(static_cast<MathInputArray*>(result.Get())->GetCell(0, 0), 0));
  // When the target is the grid itself there is nothing to remove: the same object comes back,
  // with status 1.
  EXPECT_EQ(grid->ResolveSelectionTarget(grid, kMoveLeft, &pos, &status).Raw(), grid.Raw());
  EXPECT_EQ(status, 1);
}

TEST_F(GridTest, ResizingCopiesAndCloning) {
  LMORef grid = Named(2, 2);
  // Building from an existing grid clones the old cells and fills the added row with empty ones,
  // hence "[,]" at the end.
  LMORef bigger(new SMathInputArray(G(grid), 3, 2));
  EXPECT_EQ(mathtest::Linear(bigger), "[a0,a1],[b0,b1],[,]");
  EXPECT_NE(static_cast<MathInputArray*>(bigger.Get())->GetCell(0, 0).Raw(), G(grid)->GetCell(0, 0).Raw());
  LMORef copy(grid->Clone());
  EXPECT_EQ(mathtest::Linear(copy), "[a0,a1],[b0,b1]");
  EXPECT_NE(static_cast<MathInputArray*>(copy.Get())->GetCell(1, 1).Raw(), G(grid)->GetCell(1, 1).Raw());
  MathObjectCounts counts;
  copy->CountObjects(counts);
  // The count includes the grid itself: one array and four cells.
  EXPECT_EQ(counts.objects, 5u);
}

TEST_F(GridTest, FindArrayCellNamesTheOutermostHolder) {
  LMORef grid = Named(2, 2);
  LMORef target = G(grid)->GetCell(1, 0);
  const ArrayCell found = FindArrayCell(grid.Get(), target.Get());
  // The root grid is handed to Visit first.
  EXPECT_EQ(found.holder.Raw(), grid.Raw());
  EXPECT_EQ(found.row, 1);
  EXPECT_EQ(found.column, 0);
  // A row of -1 is the sign that the target was not found, so it must be tested before the result
  // is used as an index.
  EXPECT_EQ(FindArrayCell(grid.Get(), MakeRun("q").Get()).row, -1);
}

}  // namespace
