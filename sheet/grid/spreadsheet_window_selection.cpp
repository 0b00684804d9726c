// The grid's selection records set from outside a pointer gesture: the
// target cell of a drag or drop, whole selections set by the host and the
// commands, the flags that show the frames, and the reference range a text
// echo picks with the pointer. Every change of a frame erases it (drawing
// it again inverts it back) and draws it anew.
#include <algorithm>

#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/cell_names.h"

namespace {

// CellMagnitude is taken before clamping and the clamp runs in 32 bits, so the narrowing cast sees
// a value from 1 to the last row or column. A header address such as row 0 becomes row 1.
CellAddress Clamped(CellAddress cell, const SheetGridGeometry& g) {
  return {static_cast<int16_t>(std::clamp<int32_t>(CellMagnitude(cell.row), 1, g.LastRow())),
          static_cast<int16_t>(std::clamp<int32_t>(CellMagnitude(cell.column), 1, g.LastColumn()))};
}

bool SameCell(CellAddress a, CellAddress b) {
  return CellMagnitude(a.row) == CellMagnitude(b.row) && CellMagnitude(a.column) == CellMagnitude(b.column);
}

}  // namespace

CellAddress SpreadSheetWindow::GetTargetCell() const { return targetShown_ ? target_ : GetCurrentCell(); }

void SpreadSheetWindow::SetTargetCell(CellAddress cell, bool scroll) {
  cell = Clamped(cell, geometry_);
  // Leaving before the first DrawFrames keeps the calls paired: one inverting draw without its
  // partner would leave a stray frame on the screen.
  if (SameCell(cell, target_)) return;
  DrawFrames();
  target_ = cell;
  // When the view has scrolled, the method ends without the second DrawFrames; the erase and draw
  // pair is completed here just for an unscrolled view.
  if (scroll && ScrollIntoView(cell)) {
    UpdateScrollBars();
    return;
  }
  DrawFrames();
}

void SpreadSheetWindow::MoveCursorTo(CellAddress cell, bool scroll) {
  if (targetShown_) {
    SetTargetCell(cell, scroll);
  } else {
    SetActiveCell(cell, scroll);
  }
}

// Moves the second corner and keeps the first, so row2 may end up above row1 and col2 left of
// col1. The change notice is held back while a reference range is shown.
void SpreadSheetWindow::SetSelectionEnd(CellAddress cell) {
  cell = Clamped(cell, geometry_);
  DrawFrames();
  selection_.row2 = cell.row;
  selection_.col2 = cell.column;
  DrawFrames();
  if (!referenceShown_) SendSelectionChanged();
}

void SpreadSheetWindow::SetSelection(const SheetRange& range) {
  // Hiding the old range first erases its frame while the old corners are still in selection_. The
  // new corners are stored while the range counts as hidden, and rangeShown_ is set again just
  // before the closing draw.
  SetRangeShown(false);
  activeValid_ = false;
  selection_ = range;
  selection_.mode = 1;
  previous_ = SheetRange{};
  rangeShown_ = true;
  SendSelectionChanged();
  DrawFrames();
}

// The cell a is selected after b, so the current cell ends up at a. The new range starts from a
// default SheetRange, which also drops the mode and argument of the old selection.
void SpreadSheetWindow::SetSelectionCorners(CellAddress a, CellAddress b) {
  HideReferenceRange();
  SelectCell(b);
  SelectCell(a);
  a = Clamped(a, geometry_);
  b = Clamped(b, geometry_);
  SheetRange r;
  r.row1 = a.row, r.col1 = a.column, r.row2 = b.row, r.col2 = b.column;
  DrawFrames();
  selection_ = r;
  previous_ = SheetRange{};
  rangeShown_ = true;
  restart_ = true;
  DrawFrames();
  SendSelectionChanged();
}

void SpreadSheetWindow::SelectBlock(CellAddress start, int32_t rows, int32_t columns) {
  // A picture host has two columns and GridDataRows rows, and the block is cut to what is left
  // from its start. With 20 rows, a start at row 18 and 5 rows asked for, 20 - 18 + 1 = 3 remain;
  // a start past the end still gives 1.
  if (SheetGridHost* host = PictureHost()) {
    rows = std::min<int32_t>(rows, std::max<int32_t>(host->GridDataRows() - start.row + 1, 1));
    columns = std::min<int32_t>(columns, std::max<int32_t>(2 - start.column + 1, 1));
  }
  // Counts below 1 are taken as 1, and the end is inclusive: 2 rows and 1 column from C4 end at
  // C5.
  const CellAddress end{static_cast<int16_t>(start.row + std::max<int32_t>(rows, 1) - 1),
                        static_cast<int16_t>(start.column + std::max<int32_t>(columns, 1) - 1)};
  SetSelectionCorners(start, end);
}

// The whole sheet is recorded as a default SheetRange with rangeShown_ set, not as corners
// reaching the last row and column.
void SpreadSheetWindow::SelectWholeSheet() {
  DrawFrames();
  selection_ = SheetRange{};
  previous_ = SheetRange{};
  active_ = {1, 1};
  activeValid_ = true;
  rangeShown_ = true;
  DrawFrames();
  RedrawHeaderBands();
  PostSelectionNotice();
}

void SpreadSheetWindow::SetRangeShown(bool show) {
  if (show == rangeShown_) return;
  DropSecondLine();
  selection_.mode = selection_.modeArgument = 0;
  restart_ = true;
  // The old frame must be erased while rangeShown_ and the corners still describe what is on the
  // screen.
  DrawFrames();
  rangeShown_ = show;
  // Hiding folds the selection back onto the active cell. Showing leaves the corners alone, so the
  // range starts from whatever selection_ holds.
  if (!show) {
    selection_ = SheetRange{};
    selection_.row1 = selection_.row2 = active_.row;
    selection_.col1 = selection_.col2 = active_.column;
    previous_ = SheetRange{};
  }
  DrawFrames();
  if (!show) RedrawHeaderBands();
}

void SpreadSheetWindow::SetActiveCellValid(bool valid) {
  if (valid == activeValid_) return;
  DrawFrames();
  activeValid_ = valid;
  DrawFrames();
}

void SpreadSheetWindow::SetTargetFrameShown(bool show) {
  if (show == targetShown_) return;
  DrawFrames();
  targetShown_ = show;
  DrawFrames();
}

// With carry, the target frame starts on the active cell when shown and hands its cell back when
// hidden. Without carry just the flag changes, and both cells keep their places.
void SpreadSheetWindow::SetTargetFrameWithCell(bool show, bool carry) {
  if (show == targetShown_) return;
  DrawFrames();
  if (carry && show) target_ = active_;
  if (carry && !show) {
    active_ = target_;
    activeValid_ = true;
    // A shown range keeps its corners although the active cell moves; otherwise the selection has
    // to follow the new active cell.
    if (!rangeShown_) {
      selection_ = SheetRange{};
      selection_.row1 = selection_.row2 = active_.row;
      selection_.col1 = selection_.col2 = active_.column;
    }
  }
  targetShown_ = show;
  DrawFrames();
}

void SpreadSheetWindow::HideReferenceRange() {
  if (!referenceShown_) return;
  DrawFrames();
  referenceShown_ = false;
  DrawFrames();
}

void SpreadSheetWindow::SetSelectionKind(uint32_t kind, uint32_t extra, bool restart) {
  selection_.mode = kind;
  selection_.modeArgument = extra;
  restart_ = restart;
}

// Draws nothing and leaves rangeShown_ as it is, so erasing a frame already on the screen is up to
// the caller.
void SpreadSheetWindow::ClearRanges(bool selection, bool previous) {
  if (selection) selection_ = SheetRange{};
  if (previous) previous_ = SheetRange{};
}

void SpreadSheetWindow::BeginReferenceRange(int16_t x, int16_t y) {
  const CellAddress at = geometry_.CellOrHeaderAt(x, y);
  DrawFrames();
  reference_ = SheetRange{};
  reference_.row1 = at.row, reference_.col1 = at.column;
  // A zero in the first corner marks a header press, while the second corner stays at 1 or more.
  // Column header B gives row1 0, col1 2, row2 1, col2 2.
  reference_.row2 = std::max<int16_t>(at.row, 1), reference_.col2 = std::max<int16_t>(at.column, 1);
  if (at.row != 0 || at.column != 0) {
    CapturePointer();
    StartAutoScroll();
  }
  referenceShown_ = true;
  DrawFrames();
}

void SpreadSheetWindow::ExtendReferenceRange(int16_t x, int16_t y) {
  SetAutoScrollSteps(x, y);
  if (!referenceShown_) return;
  const CellAddress at = geometry_.CellAt(x, y);
  // A range begun on a header stays whole columns or rows: dragging from column header B over D
  // moves col2 to 4 while row2 keeps its value, whatever row the pointer is in.
  const int16_t row = reference_.row1 == 0 ? reference_.row2 : at.row;
  const int16_t column = reference_.col1 == 0 ? reference_.col2 : at.column;
  if (row == reference_.row2 && column == reference_.col2) return;
  DrawFrames();
  reference_.row2 = row, reference_.col2 = column;
  DrawFrames();
}

QVString SpreadSheetWindow::ReferenceText() const {
  // Without a reference range the text is the active cell's name. A range is normalized first,
  // because a drag upwards or to the left leaves its corners reversed.
  if (!referenceShown_) return QVString(PrintCellName(active_).c_str());
  return QVString(PrintRangeName(SheetRangeNormalize(reference_)).c_str());
}

void SpreadSheetWindow::TrackTarget(int16_t x, int16_t y) {
  SetAutoScrollSteps(x, y);
  const CellAddress at = geometry_.CellAt(x, y);
  if (targetShown_) {
    SetTargetCell(at, false);
  } else {
    SetActiveCell(at, false);
  }
}

void SpreadSheetWindow::SetAutoScrollSteps(int16_t x, int16_t y) {
  geometry_.AutoScrollSteps(x, y, &verticalStep_, &horizontalStep_);
  lastX_ = x, lastY_ = y;
}
