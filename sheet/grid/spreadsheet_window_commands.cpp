// The grid's commands on its selection: the format commands through a
// format visitor, clearing (one line of a two-line selection at a time),
// column widths and the undo snapshot before an edit.
#include <algorithm>

#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/ranges/range_visitors.h"
#include "sheet/model/sheet_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/sheet_undo.h"
#include "system/busy_state.h"

// Changes the cells of the current selection for the format and clear commands, and answers
// questions about single cells and the current mode. A format setter builds a visitor and hands it
// to ApplyToSelection, which takes the undo snapshot, narrows the range with HostRange, visits it
// and redraws. Clearing goes through ClearRange instead, which also marks the document changed.
// Throughout, a row1 of 0 means whole columns and a col1 of 0 means whole rows, so code that uses
// these fields as cell positions must handle 0 first.
bool SpreadSheetWindow::TakeUndoSnapshot() { return PushUndo(Document()); }

// Turns the 0 markers into real bounds for the small table. With a rowLimit of 30, whole column 2
// (row1 0) becomes rows 1 to 30 of column 2, and whole row 5 (col1 0) becomes columns 1 to 2 of
// row 5.
SheetRange SpreadSheetWindow::HostRange(SheetRange range) const {
  // Picture Plot's table: two columns and the row limit.
  if (!geometry_.pictureHost) return range;
  if (range.col1 == 0) {
    range.col1 = 1;
    range.col2 = 2;
  } else {
    range.col2 = std::min<int16_t>(range.col2, 2);
  }
  if (range.row1 == 0) {
    range.row1 = 1;
    range.row2 = geometry_.rowLimit;
  }
  return range;
}

void SpreadSheetWindow::ApplyToSelection(QVSpreadSheetVisitor& visitor) {
  // The snapshot must come before the visit, because it has to hold the cells as they were. If it
  // fails, the format change is dropped too, unlike in ClearRange.
  if (!TakeUndoSnapshot()) return;
  visitor.Visit(HostRange(GetSelectionRange()));
  RedrawIfVisible();
}

void SpreadSheetWindow::SetBold(bool bold) {
  shell::BusyBegin();
  QVSheetBoldVisitor visitor(Document(), bold ? 1 : 0);
  ApplyToSelection(visitor);
}

bool SpreadSheetWindow::SetCellColor(uint16_t colour, uint32_t mask) {
  // Only whole rows or columns.
  if (!rangeShown_ || (selection_.row1 != 0 && selection_.col1 != 0)) return false;
  shell::BusyBegin();
  QVSheetColorVisitor visitor(Document(), SheetColours{colour, colour}, mask);
  ApplyToSelection(visitor);
  return true;
}

void SpreadSheetWindow::SetDecimals(uint8_t decimal) {
  shell::BusyBegin();
  QVSheetDecimalVisitor visitor(Document(), decimal != 0);
  ApplyToSelection(visitor);
}

void SpreadSheetWindow::SetEvaluationMode(uint8_t mode) {
  shell::BusyBegin();
  QVSheetEvalModeVisitor visitor(Document(), mode != 0);
  ApplyToSelection(visitor);
}

void SpreadSheetWindow::SetJustification(int16_t justify) {
  shell::BusyBegin();
  QVSheetJustifyVisitor visitor(Document(), static_cast<uint32_t>(justify));
  ApplyToSelection(visitor);
}

void SpreadSheetWindow::SetNumberFormat(uint32_t format, uint32_t digits) {
  shell::BusyBegin();
  QVSheetNumberFormatVisitor visitor(Document(), format, digits);
  ApplyToSelection(visitor);
}

void SpreadSheetWindow::SetColumnWidth(int32_t column, int32_t width) {
  QVSheetSetWidthVisitor visitor(Document(), static_cast<uint32_t>(std::max<int32_t>(width, kMinimumColumnWidth)));
  SheetRange r;
  // Row 0 to row 0 addresses the whole column. The selection plays no part here and no undo
  // snapshot is taken.
  r.row1 = 0, r.row2 = 0;
  r.col1 = r.col2 = static_cast<int16_t>(column);
  visitor.Visit(r);
  // The extent depends on the new width and the scroll bars on the extent, so this order matters.
  geometry_.RecomputeExtent();
  UpdateScrollBars();
}

void SpreadSheetWindow::ClearRange(const SheetRange& range, bool undo, bool redraw) {
  QVSpreadSheetDocument* doc = Document();
  if (doc == nullptr) return;
  // Nothing while Picture Plot is busy.
  if (SheetGridHost* host = PictureHost(); host != nullptr && host->GridHostBusy()) return;
  if (undo) TakeUndoSnapshot();  // the clear goes ahead without one
  QVSheetClearVisitor visitor(doc);
  visitor.Visit(HostRange(range));
  if (redraw) RedrawIfVisible();
  // The visitor reports whether it altered something, so clearing cells that were already empty
  // need not mark the document.
  if (visitor.changed) doc->MarkChanged();
}

void SpreadSheetWindow::ClearSelection() { ClearRange(GetSelectionRange(), true, true); }

void SpreadSheetWindow::ClearLines(bool last) {
  // The previous line goes first with the snapshot, the current one last with the redraw. One undo
  // step therefore covers both lines; swapping the calls would take the snapshot after the first
  // line was gone.
  ClearRange(last ? SheetRangeNormalize(selection_) : SheetRangeNormalize(previous_), !last, last);
}

void SpreadSheetWindow::ClearSelectionOrLines() {
  if (selection_.mode >= 2 && EndpointLineLimit() > 1) {
    ClearLines(false);
    ClearLines(true);
  } else {
    ClearSelection();
  }
}

SheetRange SpreadSheetWindow::SpanOfLines(const SheetRange& a, const SheetRange& b, bool* ok) {
  SheetRange r{};
  *ok = false;
  if (a.row1 == 0 && b.row1 == 0) {
    r.col1 = std::min(a.col1, b.col1);
    // The end comes from the range that starts further right, and from b when both start together.
    // Columns 4 to 5 as a and 2 to 2 as b give col1 2 and col2 5. row1 stays 0 from the
    // initialisation, which keeps the result a whole-column range.
    r.col2 = a.col1 <= b.col1 ? b.col2 : a.col2;
    r.row2 = a.row2;
    *ok = true;
  } else if (a.col1 == 0 && b.col1 == 0) {
    r.row1 = std::min(a.row1, b.row1);
    r.row2 = a.row1 <= b.row1 ? b.row2 : a.row2;
    r.col2 = a.col2;
    *ok = true;
  }
  return r;
}

SheetCell* SpreadSheetWindow::GetCellAt(CellAddress cell) const {
  const QVSpreadSheetDocument* doc = Document();
  return doc != nullptr ? doc->CellAt(cell.row, cell.column) : nullptr;
}

const SheetCell& SpreadSheetWindow::GetCellFormat(CellAddress cell) const {
  // Needs a document, since there is no format to return without one; the four queries below share
  // that precondition. GetCellAt answers null instead.
  return Document()->FormatAt(cell.row, cell.column);
}

uint32_t SpreadSheetWindow::GetJustification(CellAddress cell) const { return GetCellFormat(cell).Justify(); }
bool SpreadSheetWindow::IsBold(CellAddress cell) const { return GetCellFormat(cell).Bold(); }
bool SpreadSheetWindow::IsDecimal(CellAddress cell) const { return GetCellFormat(cell).Decimal(); }
bool SpreadSheetWindow::IsEvaluationMode(CellAddress cell) const { return GetCellFormat(cell).EvalMode(); }

int32_t SpreadSheetWindow::GetModeKind() const {
  // A pending mode counts as already entered, so a caller that has just called EnterSelectMode
  // sees the new kind before the next event arrives.
  TZWMode* mode = pendingMode.Get() != nullptr ? pendingMode.Get() : currentMode.Get();
  return mode != nullptr ? mode->Kind() : 0;
}

bool SpreadSheetWindow::InPointerGesture() const {
  const int32_t kind = GetModeKind();
  // Waiting for a drop (4) and the text echo (6) are left out.
  return kind == 1 || kind == 2 || kind == 3 || kind == 5;
}
