/*
 * Arranges math objects in rows and columns and handles the cursor, selection, deletion and text
 * of such a grid. The base class does the work through GetCell, SetCell and MakeBlock, so the same
 * code runs on a grid that owns its cells and on a block, which is a window onto another grid's
 * cells. Positions are worked out anew from Box and the cells' boxes at each query, so the cells
 * must have been laid out before. Removing rows or columns builds a new grid, which the caller has
 * to store in place of the old one.
 */
#include "mathobjects/two_d/math_input_array.h"

#include <algorithm>
#include <cassert>

#include "mathobjects/math_text_stream.h"
#include "mathobjects/string_math_object.h"

namespace {

// Makes a new object at each call, because cells are told apart by identity and two of them must
// not share one run.
LMORef EmptyRun() { return LMORef(new StringMathObject(QVString())); }

int16_t Add16(int32_t a, int32_t b) { return QVClamp16(a + b); }

}  // namespace

// The length is the number of columns, so a position on the array itself is a column boundary from
// 0 to Columns.
MathInputArray::MathInputArray(int16_t rows, uint16_t columns) : Rows(rows), Columns(columns) { Length = columns; }

// ---- layout ----

GridLayout MathInputArray::ComputeGridLayout(const QVPoint& topLeft) const {
  GridLayout g;
  const int32_t rows = std::max<int32_t>(Rows, 1), columns = std::max<int32_t>(Columns, 1);
  g.columns = static_cast<int16_t>(columns);
  g.cells.resize(static_cast<size_t>(rows * columns));
  g.rowBottom.resize(static_cast<size_t>(rows));
  g.columnRight.resize(static_cast<size_t>(columns));
  // The boxes are copied and only the copies are shifted below; the cells themselves stay put
  // until MoveTo.
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c)
      GetCell(static_cast<int16_t>(r), static_cast<int16_t>(c))->GetRectWithBaseline(g.cells[static_cast<size_t>(r * columns + c)]);
  auto ascent = [](const QVRectWithBaseline& b) { return static_cast<int32_t>(b.bottom) - b.top - b.baseline; };
  int32_t y = topLeft.y;
  for (int32_t r = 0; r < rows; ++r) {
    // The row's largest ascent and largest depth below the baseline, which may come from different
    // cells. Ascents of 10 and 6 with baselines of 4 and 7 give a row of 10 + 7 = 17, and the
    // second cell starts 4 lower.
    int32_t A = 0, D = 0;
    for (int32_t c = 0; c < columns; ++c) {
      const QVRectWithBaseline& b = g.cells[static_cast<size_t>(r * columns + c)];
      A = std::max(A, ascent(b));
      D = std::max<int32_t>(D, b.baseline);
    }
    for (int32_t c = 0; c < columns; ++c) {
      QVRectWithBaseline& b = g.cells[static_cast<size_t>(r * columns + c)];
      b.Offset(PegPackPoint(0, QVClamp16(y + (A - ascent(b)) - b.top)));
    }
    g.rowBottom[static_cast<size_t>(r)] = QVClamp16(y + A + D);
    // The next row starts one pixel above this row's bottom, so a row ending at 17 is followed by
    // one at 16.
    y = static_cast<int32_t>(g.rowBottom[static_cast<size_t>(r)]) - 1;
  }
  // 1 aligns right, 2 centres and other values align left: a cell of 10 in a column of 30 is
  // shifted by 20, 10 or 0.
  const int alignment = GetColumnAlignment();
  int32_t x = topLeft.x;
  for (int32_t c = 0; c < columns; ++c) {
    int32_t widest = 0;
    for (int32_t r = 0; r < rows; ++r) {
      const QVRectWithBaseline& b = g.cells[static_cast<size_t>(r * columns + c)];
      widest = std::max<int32_t>(widest, static_cast<int32_t>(b.right) - b.left);
    }
    for (int32_t r = 0; r < rows; ++r) {
      QVRectWithBaseline& b = g.cells[static_cast<size_t>(r * columns + c)];
      const int32_t w = static_cast<int32_t>(b.right) - b.left;
      int32_t to = x;
      if (alignment == 1) to = x + (widest - w);
      if (alignment == 2) to = x + (widest - w) / 2;
      b.Offset(PegPackPoint(QVClamp16(to - b.left), 0));
    }
    g.columnRight[static_cast<size_t>(c)] = QVClamp16(x + widest);
    x = static_cast<int32_t>(g.columnRight[static_cast<size_t>(c)]) + 10;
  }
  g.box = QVRect(topLeft.x, topLeft.y, g.columnRight.back(), g.rowBottom.back());
  // Puts the grid's middle about 8 above the baseline: a height of 40 gives 41 / 2 - 8 = 12. A
  // height of 10 would give -3, which becomes 0 because the baseline is stored unsigned.
  const int32_t baseline = ((static_cast<int32_t>(g.box.bottom) - g.box.top) + 1) / 2 - 8;
  g.baseline = static_cast<uint16_t>(std::max(baseline, 0));
  return g;
}

void MathInputArray::LayoutCells(MathWindowQV* window, bool quick) {
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) {
      // The cells need their sizes before the grid can be measured. The grid keeps its corner here
      // and gets a new size; the cells are put in place later by MoveTo.
      LMORef cell = GetCell(r, c);
      if (quick) {
        cell->LayoutQuick(window);
      } else {
        cell->Layout(window);
      }
    }
  const GridLayout g = ComputeGridLayout(QVPoint(Box.left, Box.top));
  Box.Set(g.box.left, g.box.top, g.box.right, g.box.bottom);
  Baseline = g.baseline;
}

void MathInputArray::Layout(MathWindowQV* window) { LayoutCells(window, false); }

void MathInputArray::LayoutQuick(MathWindowQV* window) { LayoutCells(window, true); }

void MathInputArray::MoveTo(const QVPoint& topLeft) {
  // Moves the array's own box first, then places the cells by a layout computed from the new
  // corner, using the sizes they already have.
  LinearMathObject::MoveTo(topLeft);
  const GridLayout g = ComputeGridLayout(topLeft);
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) {
      const QVRectWithBaseline& b = g.cells[static_cast<size_t>(r * g.columns + c)];
      GetCell(r, c)->MoveTo(QVPoint(b.left, b.top));
    }
}

void MathInputArray::Draw(TZWindow* canvas, uint16_t fromIndex) {
  // The start index is a column, so the columns to its left are left out in every row.
  for (int16_t r = 0; r < Rows; ++r)
    for (int32_t c = fromIndex; c < Columns; ++c) GetCell(r, static_cast<int16_t>(c))->Draw(canvas, 0);
}

void MathInputArray::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) GetCell(r, c)->SetStyle(colour, label, suffixWidth);
}

// ---- caret geometry and points ----

int16_t MathInputArray::BoundaryX(const GridLayout& g, int32_t i) const {
  // Boundary 0 is the left edge and boundary i the right edge of column i - 1. Larger values stay
  // at the last column.
  return i <= 0 ? g.box.left : g.columnRight[static_cast<size_t>(std::min<int32_t>(i, g.columns) - 1)];
}

void MathInputArray::GetCursorPoint(QVPoint& out, uint16_t index) {
  const GridLayout g = ComputeGridLayout(QVPoint(Box.left, Box.top));
  out = QVPoint(BoundaryX(g, index), static_cast<int16_t>((static_cast<int32_t>(g.box.top) + g.box.bottom) / 2));
}

void MathInputArray::GetCaretLine(QVSegment& out, uint16_t index) {
  const GridLayout g = ComputeGridLayout(QVPoint(Box.left, Box.top));
  // Half of the gap of 10 between columns, so the caret stands midway between two cells and not
  // against one.
  const int16_t x = index == 0 ? g.box.left : Add16(BoundaryX(g, index), 5);
  out = QVSegment(PegPackPoint(x, g.box.top), PegPackPoint(x, g.box.bottom));
}

void MathInputArray::GetSelectionRect(QVRect& out, uint16_t from, uint16_t to) {
  const GridLayout g = ComputeGridLayout(QVPoint(Box.left, Box.top));
  out.Set(BoundaryX(g, from), g.box.top, BoundaryX(g, to), g.box.bottom);
}

int16_t MathInputArray::IndexNearestPoint(const QVPoint& p) {
  const GridLayout g = ComputeGridLayout(QVPoint(Box.left, Box.top));
  // Compares with the middle between two neighbouring boundaries. With boundaries 0, 30 and 70, x
  // = 14 gives 0, x = 15 gives 1 and x = 50 gives 2.
  for (int32_t c = 0; c < Columns; ++c)
    if (p.x < (static_cast<int32_t>(BoundaryX(g, c)) + BoundaryX(g, c + 1)) / 2) return static_cast<int16_t>(c);
  return static_cast<int16_t>(Columns);
}

int16_t MathInputArray::IndexOfCharAtPoint(const QVPoint& p) {
  const GridLayout g = ComputeGridLayout(QVPoint(Box.left, Box.top));
  for (int32_t c = 0; c < Columns; ++c)
    if (p.x < g.columnRight[static_cast<size_t>(c)]) return static_cast<int16_t>(c);
  return static_cast<int16_t>(Columns);
}

int16_t MathInputArray::IndexAfterCharAtPoint(const QVPoint& p) {
  const GridLayout g = ComputeGridLayout(QVPoint(Box.left, Box.top));
  // Without this test a point left of the grid would count as lying in column 0 and give 1. The
  // gap after a column counts to the next column, as in IndexOfCharAtPoint.
  if (p.x < g.box.left) return 0;
  for (int32_t c = 0; c < Columns; ++c)
    if (p.x < g.columnRight[static_cast<size_t>(c)]) return static_cast<int16_t>(c + 1);
  return static_cast<int16_t>(Columns);
}

void MathInputArray::PositionAtPoint(MathPosition& out, const QVPoint& p) {
  // A point beside the grid (left or right of it, above or below it) goes
  // to the nearest cell, where the keys go: a place on the grid itself
  // stands for the whole array, which takes no typing.
  const GridLayout g = ComputeGridLayout(QVPoint(Box.left, Box.top));
  if (Rows < 1 || Columns < 1) {
    out = MathPosition(LMORef(this), 0);
    return;
  }
  int16_t row = static_cast<int16_t>(Rows - 1);
  // The last row isn't tested, as it is the default and so also takes the points below the grid.
  for (int16_t r = 0; r < Rows - 1; ++r)
    if (p.y < g.rowBottom[static_cast<size_t>(r)]) {
      row = r;
      break;
    }
  int16_t column = static_cast<int16_t>(Columns - 1);
  for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c)
    if (p.x < static_cast<int32_t>(g.columnRight[static_cast<size_t>(c)]) + 5) {
      column = c;
      break;
    }
  GetCell(row, column)->PositionAtPoint(out, p);
}

QVRect MathInputArray::BlockRect(int16_t firstRow, int16_t firstColumn, int16_t lastRow, int16_t lastColumn) const {
  const GridLayout g = ComputeGridLayout(QVPoint(Box.left, Box.top));
  auto column = [&](int32_t c) { return g.columnRight[static_cast<size_t>(std::clamp<int32_t>(c, 0, g.columns - 1))]; };
  auto row = [&](int32_t r) { return g.rowBottom[static_cast<size_t>(std::clamp<int32_t>(r, 0, std::max<int32_t>(Rows, 1) - 1))]; };
  // First and last are both inclusive. The block starts where the column or row before it ends, so
  // the gap is covered too: with right edges 30, 70 and 100, columns 1 to 2 span 30 to 100.
  const int16_t left = firstColumn < 1 ? g.box.left : column(firstColumn - 1);
  const int16_t top = firstRow < 1 ? g.box.top : row(firstRow - 1);
  return QVRect(left, top, column(lastColumn), row(lastRow));
}

// ---- cursor and selection ----

int MathInputArray::EnterCell(MathPosition& pos, int direction) {
  // The cursor comes in at EntryRow, limited to the last row. Going left from boundary 2 enters
  // column 1 at its end, going right from there enters column 2 at its start.
  const int16_t row = static_cast<int16_t>(std::min<int32_t>(EntryRow, Rows - 1));
  if (direction == kMoveLeft && pos.index > 0) {
    LMORef cell = GetCell(row, static_cast<int16_t>(pos.index - 1));
    pos = MathPosition(cell, cell->Length);
    return kMoved;
  }
  if (direction == kMoveRight && pos.index < Columns) {
    pos = MathPosition(GetCell(row, static_cast<int16_t>(pos.index)), 0);
    return kMoved;
  }
  return kAtEdge;
}

int MathInputArray::MoveCursor(MathPosition& pos, int direction, bool enterChildren) {
  if (pos.object.Raw() == this) {
    if (direction == kMoveLeft && pos.index > 0) {
      if (enterChildren) return EnterCell(pos, direction);
      --pos.index;
      return kMoved;
    }
    if (direction == kMoveRight && pos.index < Columns) {
      if (enterChildren) return EnterCell(pos, direction);
      ++pos.index;
      return kMoved;
    }
    return kAtEdge;
  }
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) {
      const int s = GetCell(r, c)->MoveCursor(pos, direction, enterChildren);
      if (s == kNotHere) continue;
      if (s == kMoved) return kMoved;
      // The cell has reported its edge, so the cursor's place on the screen is taken before pos
      // changes. The neighbouring cell then picks its own position for that point, which keeps the
      // cursor near its column of pixels when it moves up or down.
      QVPoint p;
      pos.GetCursorPoint(p);
      int16_t tr = r, tc = c;
      if (direction == kMoveUp && r > 0) {
        tr = static_cast<int16_t>(r - 1);
      } else if (direction == kMoveDown && r < Rows - 1) {
        tr = static_cast<int16_t>(r + 1);
      } else if (direction == kMoveLeft && c > 0) {
        tc = static_cast<int16_t>(c - 1);
      } else if (direction == kMoveRight && c < static_cast<int16_t>(Columns) - 1) {
        tc = static_cast<int16_t>(c + 1);
      } else {
        return kAtEdge;  // an outermost cell: the holder moves the cursor out
      }
      GetCell(tr, tc)->PositionAtPoint(pos, p);
      return kMoved;
    }
  return kNotHere;
}

int MathInputArray::SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) {
  const int r = LinearMathObject::SelectRange(anchor, active, out);
  if (r == 3) return 3;
  // An end on the array itself gives a column boundary and no row; an end inside a cell gives that
  // cell's row and column. Two ends in cells span a block whatever their order: an anchor in row
  // 2, column 0 and an active end in row 0, column 1 give rows 0 to 2 and columns 0 to 1. If one
  // end has no row, the selection runs over whole columns.
  int32_t anchorColumn = (r & 1) != 0 ? anchor.index : -1;
  int32_t activeColumn = (r & 2) != 0 ? active.index : -1;
  int32_t anchorRow = -1, activeRow = -1;
  for (int16_t row = 0; row < Rows; ++row)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) {
      const int s = GetCell(row, c)->SelectRange(anchor, active, out);
      if (s == 3) return 3;
      if ((s & 1) != 0) anchorRow = row, anchorColumn = c;
      if ((s & 2) != 0) activeRow = row, activeColumn = c;
    }
  if (anchorColumn < 0) {
    if (activeColumn < 0) return 0;
    // With one end found, that end is rewritten as a position on this array, so that the holder
    // can go on with it without knowing the cells. The return value tells which end it was.
    active = MathPosition(LMORef(this), static_cast<uint16_t>(activeColumn));
    return 2;
  }
  if (activeColumn >= 0) {
    const int32_t lowColumn = std::min(anchorColumn, activeColumn), highColumn = std::max(anchorColumn, activeColumn);
    if (anchorRow < 0 || activeRow < 0) {
      out = MathRange(LMORef(this), static_cast<int16_t>(lowColumn), static_cast<int16_t>(highColumn));
    } else {
      LMORef block = MakeBlock(static_cast<int16_t>(std::min(anchorRow, activeRow)), static_cast<int16_t>(lowColumn),
                               static_cast<int16_t>(std::max(anchorRow, activeRow)), static_cast<int16_t>(highColumn));
      out = MathRange(block, 0, static_cast<int16_t>(block->Length));
    }
  }
  anchor = MathPosition(LMORef(this), static_cast<uint16_t>(anchorColumn));
  return 1;
}

// ---- copying and deleting ----

LMORef MathInputArray::CopySpan(uint32_t span) {
  const uint16_t from = SpanFrom(span), to = SpanTo(span);
  // The full span returns this very array and not a copy. Other spans give a block that looks at
  // the same cells: boundaries 1 to 3 of four columns become columns 1 and 2.
  if (from == 0 && to == Columns) return LMORef(this);
  if (from >= to || to > Columns) return EmptyRun();
  return MakeBlock(0, static_cast<int16_t>(from), static_cast<int16_t>(Rows - 1), static_cast<int16_t>(to - 1));
}

LMORef MathInputArray::DeleteSpan(uint32_t span) {
  const int32_t from = SpanFrom(span), to = std::min<int32_t>(SpanTo(span), Columns);
  if (from >= to) return LMORef(this);
  // A grid never shrinks below one cell, so deleting every column leaves a single empty one.
  // Otherwise the new grid takes over the kept cells themselves, unlike WithoutColumns, which
  // clones them.
  if (to - from == Columns) return LMORef(new SMathInputArray(1, 1));
  const uint16_t columns = static_cast<uint16_t>(Columns - (to - from));
  std::vector<LMORef> cells;
  for (int16_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Columns; ++c)
      if (c < from || c >= to) cells.push_back(GetCell(r, static_cast<int16_t>(c)));
  return LMORef(new SMathInputArray(std::move(cells), static_cast<uint16_t>(Rows), columns));
}

LMORef MathInputArray::WithoutRows(int16_t first, int16_t count) const {
  // The rows to remove must lie inside the grid, because the new size is simply Rows - count and
  // has to match the number of cells collected. The kept cells are cloned, so this grid stays as
  // it was.
  if (Rows - count <= 0) return LMORef(new SMathInputArray(1, 1));
  std::vector<LMORef> cells;
  for (int16_t r = 0; r < Rows; ++r) {
    if (r >= first && r < first + count) continue;
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) cells.push_back(LMORef(GetCell(r, c)->Clone()));
  }
  return LMORef(new SMathInputArray(std::move(cells), static_cast<uint16_t>(Rows - count), Columns));
}

LMORef MathInputArray::WithoutColumns(int16_t first, int16_t count) const {
  if (Columns - count <= 0) return LMORef(new SMathInputArray(1, 1));
  std::vector<LMORef> cells;
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c)
      if (c < first || c >= first + count) cells.push_back(LMORef(GetCell(r, c)->Clone()));
  return LMORef(new SMathInputArray(std::move(cells), static_cast<uint16_t>(Rows), static_cast<uint16_t>(Columns - count)));
}

int16_t MathInputArray::BlockFirstRow(const MathInputArray& block) const {
  return block.GetKind() == kLmoKindSubarray ? static_cast<const MathInputSubarray&>(block).FirstRow : 0;
}

int16_t MathInputArray::BlockFirstColumn(const MathInputArray& block) const {
  return block.GetKind() == kLmoKindSubarray ? static_cast<const MathInputSubarray&>(block).FirstColumn : 0;
}

LMORef MathInputArray::DeleteBlock(const MathInputArray& block, MathPosition& caret) {
  const int16_t firstRow = BlockFirstRow(block), firstColumn = BlockFirstColumn(block);
  auto startOf = [&caret](const LMORef& grid, int32_t r, int32_t c) {
    auto* g = static_cast<MathInputArray*>(grid.Get());
    caret = MathPosition(g->GetCell(static_cast<int16_t>(r), static_cast<int16_t>(c)), 0);
  };
  // A block of full width takes its rows away and one of full height its columns; a smaller block
  // only empties its cells, since the grid must stay rectangular. The caret goes to the block's
  // first cell, limited to what is left: removing rows 1 and 2 of three leaves one row, so min(1,
  // 0) gives row 0.
  if (block.Columns == Columns) {
    LMORef result = WithoutRows(firstRow, block.Rows);
    startOf(result, std::min<int32_t>(firstRow, static_cast<MathInputArray*>(result.Get())->Rows - 1), 0);
    return result;
  }
  if (block.Rows == Rows) {
    LMORef result = WithoutColumns(firstColumn, static_cast<int16_t>(block.Columns));
    startOf(result, 0, std::min<int32_t>(firstColumn, static_cast<MathInputArray*>(result.Get())->Columns - 1));
    return result;
  }
  std::vector<LMORef> cells;
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) {
      const bool inside = r >= firstRow && r < firstRow + block.Rows && c >= firstColumn && c < firstColumn + block.Columns;
      cells.push_back(inside ? EmptyRun() : LMORef(GetCell(r, c)->Clone()));
    }
  LMORef result(new SMathInputArray(std::move(cells), static_cast<uint16_t>(Rows), Columns));
  startOf(result, firstRow, firstColumn);
  return result;
}

LMORef MathInputArray::DeleteSelection(const MathRange& range, MathPosition& caret) {
  LinearMathObject* o = range.object.Object();
  // A block belongs to this grid only if its base array is this one; a block of a grid nested in a
  // cell is passed down to the cells below.
  if (o != nullptr && o->GetKind() == kLmoKindSubarray && o->HasBaseArray(this))
    return DeleteBlock(*static_cast<MathInputArray*>(o), caret);
  if (o == this) return LinearMathObject::DeleteSelection(range, caret);
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) SetCell(r, c, GetCell(r, c)->DeleteSelection(range, caret));
  return LMORef(this);
}

LMORef MathInputArray::ResolveSelectionTarget(LMORef target, uint32_t direction, MathPosition* pos, int* status) {
  int s = 2;
  LMORef result(this);
  if (target.Raw() == this) {
    s = 1;
  } else {
    // In a grid of one column, a cell that is itself the target loses its whole row, and the
    // caller gets a new grid with status 0 and the caret in its first cell. In wider grids the
    // cell is asked instead, since a row holds other cells as well.
    if (Columns == 1) {
      for (int16_t r = 0; r < Rows; ++r)
        if (GetCell(r, 0).Raw() == target.Raw()) {
          result = WithoutRows(r, 1);
          if (pos != nullptr) *pos = MathPosition(static_cast<MathInputArray*>(result.Get())->GetCell(0, 0), 0);
          if (status != nullptr) *status = 0;
          return result;
        }
    }
    for (int16_t r = 0; r < Rows && s == 2; ++r)
      for (int16_t c = 0; c < static_cast<int16_t>(Columns) && s == 2; ++c)
        SetCell(r, c, GetCell(r, c)->ResolveSelectionTarget(target, direction, pos, &s));
  }
  if (status != nullptr) *status = s;
  return result;
}

LMORef MathInputArray::InsertObject(MathPosition& pos, LMORef object) {
  // A position on the array itself names no cell, so nothing is inserted and the grid is returned
  // as it is.
  if (pos.object.Raw() == this) return LMORef(this);
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) SetCell(r, c, GetCell(r, c)->InsertObject(pos, object));
  return LMORef(this);
}

LMORef MathInputArray::InsertText(MathPosition& pos, const char* text) {
  if (pos.object.Raw() == this) return LMORef(this);
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) SetCell(r, c, GetCell(r, c)->InsertText(pos, text));
  return LMORef(this);
}

void MathInputArray::Accept(LMOFunctional& functional) {
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) functional.Apply(GetCell(r, c).Get());
}

void MathInputArray::CountObjects(MathObjectCounts& counts) {
  counts.objects += 1;
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) GetCell(r, c)->CountObjects(counts);
}

// ---- linear text ----

void MathInputArray::WriteLinearText(MathTextStream& stream, const MathRange* selection) {
  WriteCells(stream, selection, true);
}

// Cells a, b over c, d give "[a,b],[c,d]" with row brackets and "a,b,c,d" without; an outer pair
// of brackets is not written here. Each comma is tied to the end of the cell before it, and an
// opening bracket to the start of the row's first cell, so every added character stands for a real
// position.
void MathInputArray::WriteCells(MathTextStream& stream, const MathRange* selection, bool rowBrackets) {
  if (selection != nullptr && selection->object.Raw() == this) {
    WriteSelectedText(this, stream, static_cast<int16_t>(selection->from), static_cast<int16_t>(selection->to));
    return;
  }
  for (int16_t r = 0; r < Rows; ++r) {
    if (r > 0) {
      LMORef last = GetCell(static_cast<int16_t>(r - 1), static_cast<int16_t>(Columns - 1));
      stream.Write(MathPosition(last, last->Length), ",");
    }
    if (rowBrackets) stream.Write(MathPosition(GetCell(r, 0), 0), "[");
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) {
      if (c > 0) {
        LMORef before = GetCell(r, static_cast<int16_t>(c - 1));
        stream.Write(MathPosition(before, before->Length), ",");
      }
      GetCell(r, c)->WriteLinearText(stream, selection);
    }
    if (rowBrackets) {
      // The row's closing bracket stands for the end of its last cell.
      LMORef last = GetCell(r, static_cast<int16_t>(Columns - 1));
      stream.Write(MathPosition(last, last->Length), "]");
    }
  }
}

// ---- the grid proper ----

SMathInputArray::SMathInputArray(int16_t rows, uint16_t columns) : MathInputArray(rows, columns) {
  assert(rows >= 1 && columns >= 1);
  // The max keeps a negative row count from turning into a huge unsigned size where assert is
  // compiled out.
  Cells.reserve(static_cast<size_t>(std::max<int32_t>(rows, 0)) * columns);
  for (size_t i = 0; i < static_cast<size_t>(std::max<int32_t>(rows, 0)) * columns; ++i) Cells.push_back(EmptyRun());
}

SMathInputArray::SMathInputArray(std::vector<LMORef> cells, uint16_t rows, uint16_t columns)
    : MathInputArray(static_cast<int16_t>(rows), columns), Cells(std::move(cells)) {
  // Cells come row by row, and the list should hold rows * columns of them; surplus ones are
  // dropped here.
  Cells.resize(static_cast<size_t>(rows) * columns);
}

SMathInputArray::SMathInputArray(const MathInputArray* source, uint16_t rows, uint16_t columns)
    : MathInputArray(static_cast<int16_t>(rows), columns) {
  // Clones the part that both sizes share and fills the rest with empty runs: going from 2 by 2 to
  // 3 by 3 keeps 4 cells and adds 5. A null source gives an empty grid.
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      const bool inside = source != nullptr && r < source->Rows && c < source->Columns;
      Cells.push_back(inside ? LMORef(source->GetCell(static_cast<int16_t>(r), static_cast<int16_t>(c))->Clone()) : EmptyRun());
    }
}

SMathInputArray* SMathInputArray::Clone() const {
  auto* copy = new SMathInputArray(Rows, Columns);
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) copy->SetCell(r, c, LMORef(GetCell(r, c)->Clone()));
  return copy;
}

LMORef SMathInputArray::GetCell(int16_t row, int16_t column) const {
  assert(row >= 0 && row < Rows && column >= 0 && column < static_cast<int16_t>(Columns));
  // Cells are stored row by row: with 3 columns, row 2, column 1 is entry 7. The reference
  // returned is a copy, so replacing a cell takes SetCell.
  return Cells[static_cast<size_t>(row) * Columns + static_cast<size_t>(column)];
}

void SMathInputArray::SetCell(int16_t row, int16_t column, const LMORef& cell) {
  assert(row >= 0 && row < Rows && column >= 0 && column < static_cast<int16_t>(Columns));
  Cells[static_cast<size_t>(row) * Columns + static_cast<size_t>(column)] = cell;
}

LMORef SMathInputArray::MakeBlock(int16_t firstRow, int16_t firstColumn, int16_t lastRow, int16_t lastColumn) {
  return LMORef(new MathInputSubarray(LMORef(this), firstRow, firstColumn, lastRow, lastColumn));
}

// ---- blocks ----

MathInputSubarray::MathInputSubarray(LMORef baseArray, int16_t firstRow, int16_t firstColumn, int16_t lastRow,
                                     int16_t lastColumn)
    : MathInputArray(static_cast<int16_t>(lastRow - firstRow + 1), static_cast<uint16_t>(lastColumn - firstColumn + 1)),
      BaseArray(baseArray),
      FirstRow(firstRow),
      FirstColumn(firstColumn) {
  // Must come after the base array and the offsets are set, because GetCell already needs them.
  FitToCells();
}

void MathInputSubarray::FitToCells() {
  // The union starts from a real cell, so that the point 0, 0 does not get into the box.
  QVCompactRect box = GetCell(0, 0)->Box;
  for (int16_t r = 0; r < Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(Columns); ++c) box.UnionWith(GetCell(r, c)->Box);
  Box = box;
  const QVCompactRect& first = GetCell(0, 0)->Box;
  MoveTo(QVPoint(first.left, first.top));
}

void MathInputSubarray::GetSelectionRect(QVRect& out, uint16_t from, uint16_t to) {
  // Asks the base grid, whose columns may be wider than the block's own cells. A block starting at
  // column 1 with boundaries 0 to 2 covers columns 1 to 2.
  out = Base()->BlockRect(FirstRow, static_cast<int16_t>(FirstColumn + from), static_cast<int16_t>(FirstRow + Rows - 1),
                          static_cast<int16_t>(FirstColumn + to - 1));
}

MathInputSubarray* MathInputSubarray::Clone() const {
  // Clones the whole base grid, so the copy's cells are independent of the original's.
  return new MathInputSubarray(LMORef(BaseArray->Clone()), FirstRow, FirstColumn, static_cast<int16_t>(FirstRow + Rows - 1),
                               static_cast<int16_t>(FirstColumn + Columns - 1));
}

LMORef MathInputSubarray::GetCell(int16_t row, int16_t column) const {
  return Base()->GetCell(static_cast<int16_t>(row + FirstRow), static_cast<int16_t>(column + FirstColumn));
}

void MathInputSubarray::SetCell(int16_t row, int16_t column, const LMORef& cell) {
  // Writes through to the base grid; a block has no cells of its own, so the change shows in the
  // grid at once.
  Base()->SetCell(static_cast<int16_t>(row + FirstRow), static_cast<int16_t>(column + FirstColumn), cell);
}

LMORef MathInputSubarray::MakeBlock(int16_t firstRow, int16_t firstColumn, int16_t lastRow, int16_t lastColumn) {
  // A block of a block refers to the base grid directly, with the offsets added: column 1 in a
  // block starting at column 1 is base column 2.
  return LMORef(new MathInputSubarray(BaseArray, static_cast<int16_t>(firstRow + FirstRow),
                                      static_cast<int16_t>(firstColumn + FirstColumn), static_cast<int16_t>(lastRow + FirstRow),
                                      static_cast<int16_t>(lastColumn + FirstColumn)));
}

// ---- finding the cell that holds an object ----

void InArrayElementFunctional::Apply(LinearMathObject* obj) {
  // A Row of -1 stands for "not found yet". It is tested again after Visit so that the search
  // doesn't go deeper once an object has matched; outer objects are thus tried before the ones
  // inside them.
  if (Row == -1) Visit(obj);
  if (Row == -1) obj->Accept(*this);
}

void InArrayElementFunctional::Visit(LinearMathObject* obj) {
  LinearMathObject* g = obj->GetArray();
  if (g == nullptr || (g->GetKind() != kLmoKindGrid && g->GetKind() != kLmoKindSubarray)) return;
  auto* grid = static_cast<MathInputArray*>(g);
  // The target is the grid itself or a block of it: the grid counts as cell 0, 0, a block as its
  // first cell.
  if (Target->GetBaseArray() == g) {
    const bool block = Target->GetKind() == kLmoKindSubarray;
    Found = LMORef(obj);
    Row = block ? static_cast<MathInputSubarray*>(Target)->FirstRow : 0;
    Column = block ? static_cast<MathInputSubarray*>(Target)->FirstColumn : 0;
    return;
  }
  // The target may be the cell or lie deeper in it. Found is the object that answered GetArray,
  // which can be a holder such as a matrix and not the grid.
  for (int16_t r = 0; r < grid->Rows; ++r)
    for (int16_t c = 0; c < static_cast<int16_t>(grid->Columns); ++c)
      if (grid->GetCell(r, c).Raw() == Target || Contains(grid->GetCell(r, c).Get(), Target)) {
        Found = LMORef(obj);
        Row = r;
        Column = c;
      }
}

ArrayCell FindArrayCell(LinearMathObject* root, LinearMathObject* target) {
  // The caller can tell from a Row of -1 that no grid under root holds the target.
  InArrayElementFunctional f(target);
  f.Apply(root);
  return ArrayCell{f.Found, f.Row, f.Column};
}
