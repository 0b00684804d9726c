/*
 * Stores a sheet as an array of columns, each an array of cells, with separate row and column
 * formats and a default cell for positions without a cell. Edits such as typing, pasting and
 * colouring build or clone a cell and pass it to SetCellAt, which checks the position, grows the
 * extents and sets the modified flags. Insert and Delete first adjust the formulas' references,
 * then shift the arrays themselves. A refused position only leaves a pending message, which the
 * next MarkChanged posts after asking the views to refresh.
 */
#include "sheet/model/documents/sheet_document.h"

#include <algorithm>
#include <string>

#include "framework/framework_services.h"
#include "guikit/core/peg_message.h"
#include "algebra/core/tree/opcodes.h"
#include "sheet/model/picture_plot/picture_plot_mode.h"
#include "sheet/model/reference_adjustment.h"

namespace {

constexpr uint8_t kLabelColumnWidth = 40;
constexpr uint8_t kLabelRowHeight = 22;

bool Inside(int32_t row, int32_t column) {
  // Positions count from 1, and both limits are included.
  return row >= 1 && row <= kSheetRows && column >= 1 && column <= kSheetColumns;
}

}  // namespace

// The extents take the arguments as given, before the limits below. A sheet made with 0 rows and
// columns has extents of 0 but still gets one column array and one format of each kind.
QVSpreadSheetDocument::QVSpreadSheetDocument(int32_t rows, int32_t columns) : rowExtent_(rows), columnExtent_(columns) {
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  for (int32_t i = 0; i < columns; ++i) {
    // Format arrays are indexed by the sheet position itself, so element 0 lies before row or
    // column 1. Cell arrays start at 0 for position 1. The same loop index therefore means
    // different positions in the two calls.
    columnFormats_.SetElement(i, new SheetCell(kLabelColumnWidth));
    columns_.SetElement(i, new QVSpreadCellArray());
  }
  for (int32_t i = 0; i < rows; ++i) rowFormats_.SetElement(i, new SheetCell(kLabelRowHeight));
  defaultCell_.Assign(new SheetDataCell());
}

QVSpreadSheetDocument::~QVSpreadSheetDocument() = default;

QVSpreadCellArray* QVSpreadSheetDocument::Column(int32_t column) const {
  return column >= 1 ? static_cast<QVSpreadCellArray*>(columns_.ElementAt(column - 1)) : nullptr;
}

SheetCell* QVSpreadSheetDocument::CellAt(int32_t row, int32_t column) const {
  row = CellMagnitude(static_cast<int16_t>(row));
  column = CellMagnitude(static_cast<int16_t>(column));
  // Position 1 is slot 0: row 5, column 2 is element 4 of column array 1. A missing column array
  // counts as empty cells.
  const QVSpreadCellArray* cells = Column(column);
  return cells != nullptr && row >= 1 ? cells->ElementAt(row - 1) : nullptr;
}

SheetCell* QVSpreadSheetDocument::CellAt(uint32_t packed) const {
  const CellAddress a = UnpackCellAddress(packed);
  return CellAt(a.row, a.column);
}

SheetDataCell* QVSpreadSheetDocument::DataCellAt(int32_t row, int32_t column) const {
  SheetCell* cell = CellAt(row, column);
  return cell != nullptr ? cell->AsDataCell() : nullptr;
}

const SheetCell& QVSpreadSheetDocument::FormatAt(int32_t row, int32_t column) const {
  // The cell's own format wins, then the column's, then the row's. ApplyPositionFormat asks the
  // row before the column, so the two can differ where both entries exist. The last step needs
  // defaultCell_ to be set, which the constructor and Clear see to.
  if (const SheetCell* cell = CellAt(row, column)) return *cell;
  if (const SheetCell* entry = columnFormats_.ElementAt(column)) return *entry;
  if (const SheetCell* entry = rowFormats_.ElementAt(row)) return *entry;
  return *defaultCell_.Get();
}

SheetDataCell* QVSpreadSheetDocument::NewCellAt(int32_t row, int32_t column) const {
  // The new cell takes its format from the position but is not put into the sheet. The caller owns
  // it until it hands it to SetCellAt.
  auto* cell = new SheetDataCell();
  const SheetCell& format = FormatAt(row, column);
  cell->SetDigits(format.RawDigits());
  cell->SetNumberFormat(format.RawNumberFormat());
  cell->SetJustify(format.Justify());
  cell->SetBold(format.Bold());
  cell->SetDecimal(format.Decimal());
  cell->SetEvalMode(format.EvalMode());
  cell->SetFillColour(format.FillColour());
  cell->SetTextColour(format.TextColour());
  cell->SetWidth(format.Width());
  return cell;
}

bool QVSpreadSheetDocument::SetCellAt(int32_t row, int32_t column, SheetCell* cell) {
  // Holds the cell for the length of the call, so callers can pass a new cell and need no cleanup
  // of their own when the position is refused.
  CellRef hold(cell);
  if (!Inside(row, column)) {
    // Nothing is posted here. A loop over many cells can be refused often, and MarkChanged still
    // shows a single message.
    pendingMessage_ = kDataOutsideRange;
    return false;
  }
  modified_ = modified2_ = true;
  // A changed cell is computed at the next recalculation, which the grid
  // runs when it next draws: every path that stores cells (typing, paste,
  // drop, fill, import) shows their values.
  if (cell != nullptr && cell->Status() == kCellDirty) needsRecalculation_ = true;
  // The extents only grow here, and storing a null cell extends them too.
  rowExtent_ = std::max(rowExtent_, row);
  columnExtent_ = std::max(columnExtent_, column);
  QVSpreadCellArray* cells = Column(column);
  if (cells == nullptr) {
    // Columns are created on first use. The array is deleted here only when columns_ did not take
    // it.
    cells = new QVSpreadCellArray();
    if (!columns_.SetElement(column - 1, cells)) {
      delete cells;
      return false;
    }
  }
  return cells->SetElement(row - 1, cell);
}

SheetRange QVSpreadSheetDocument::UsedRange() const {
  // An empty sheet still reports the single cell at row 1, column 1.
  return SheetRangeNormalize({1, 1, static_cast<int16_t>(std::max(rowExtent_, 1)),
                              static_cast<int16_t>(std::max(columnExtent_, 1)), 0, 0});
}

SheetRange QVSpreadSheetDocument::ClipToUsed(const SheetRange& range) const {
  SheetRange r = range;
  // Only the far corner is limited. Rows 8 to 12 with an extent of 5 become 8 to 5, a range that
  // loops pass over and CopyRangeFrom counts as 0 rows.
  r.row2 = static_cast<int16_t>(std::min<int32_t>(r.row2, rowExtent_));
  r.col2 = static_cast<int16_t>(std::min<int32_t>(r.col2, columnExtent_));
  return r;
}

void QVSpreadSheetDocument::SetColourLink(bool on) {
  colourLink_ = on;
  if (chartSettings_) {
    // The record may be shared, for example with an undo record, so the sheet gets its own copy
    // before it writes. The flag is set after that because a copied record starts with colourLink
    // 0.
    chartSettings_.MakeUnique();
    chartSettings_->definition.colourLink = on ? 1 : 0;
  }
}

bool QVSpreadSheetDocument::SeriesByRows() const {
  // When there is a chart record, its word decides and the sheet's own flag is not consulted.
  // SetSeriesByRows writes both so that they agree.
  return chartSettings_ ? chartSettings_->definition.seriesInRows == 1 : seriesByRows_;
}

void QVSpreadSheetDocument::SetSeriesByRows(bool on) {
  seriesByRows_ = on;
  if (chartSettings_) {
    chartSettings_.MakeUnique();
    chartSettings_->definition.seriesInRows = on ? 1 : 0;
  }
}

void QVSpreadSheetDocument::Clear() {
  chartSettings_.Release();
  defaultCell_.Assign(new SheetDataCell());
  columns_.ReleaseAll();
  columnFormats_.ReleaseAll();
  rowFormats_.ReleaseAll();
  // Both extents are now 0 and no column arrays are left. RepairMinimumStructure can bring back a
  // sheet of one cell.
  rowExtent_ = columnExtent_ = 0;
  modified_ = modified2_ = true;
}

bool QVSpreadSheetDocument::CopyFrom(const QVSpreadSheetDocument& other) {
  // Without this test the release below would empty the source as well.
  if (&other == this) return true;
  columns_.ReleaseAll();
  defaultCell_.Assign(other.defaultCell_.Get());
  for (int32_t i = 0; i < other.columns_.Size(); ++i) {
    const auto* source = static_cast<const QVSpreadCellArray*>(other.columns_.ElementAt(i));
    if (source == nullptr) continue;
    auto* column = new QVSpreadCellArray();
    if (!column->CopyAll(*source) || !columns_.SetElement(i, column)) {
      // A column that was not stored still belongs to this method. After a failure the columns
      // copied so far stay, with the old formats and extents.
      delete column;
      return false;
    }
  }
  columnFormats_.CopyAll(other.columnFormats_);
  rowFormats_.CopyAll(other.rowFormats_);
  rowExtent_ = other.rowExtent_;
  columnExtent_ = other.columnExtent_;
  return true;
}

void QVSpreadSheetDocument::SwapContents(QVSpreadSheetDocument& other) {
  columns_.SwapElements(other.columns_);
  columnFormats_.SwapElements(other.columnFormats_);
  rowFormats_.SwapElements(other.rowFormats_);
  // Three references are needed to exchange the default cells. The chart settings stay with their
  // sheets, and only this sheet is marked modified.
  CellRef mine = defaultCell_;
  defaultCell_ = other.defaultCell_;
  other.defaultCell_ = mine;
  std::swap(rowExtent_, other.rowExtent_);
  std::swap(columnExtent_, other.columnExtent_);
  modified_ = modified2_ = true;
}

void QVSpreadSheetDocument::Paste(const QVSpreadSheetDocument& source, CellAddress origin, const SheetRange& range,
                                  CellAddress target, const CellAddress* referenceOrigin) {
  SheetRange r = SheetRangeNormalize(range);
  // With origin row 2, column 1 and target row 5, column 3 the offsets are 3 and 2, so the cell at
  // 4, 1 lands at 7, 3.
  const int16_t rowOffset = static_cast<int16_t>(target.row - origin.row);
  const int16_t columnOffset = static_cast<int16_t>(target.column - origin.column);
  // Formula references shift by the distance from referenceOrigin when it is given. The cells can
  // thus lie at one place in the source while their formulas count from another.
  const CellAddress shiftFrom = referenceOrigin != nullptr ? *referenceOrigin : origin;
  const int16_t referenceRows = static_cast<int16_t>(target.row - shiftFrom.row);
  const int16_t referenceColumns = static_cast<int16_t>(target.column - shiftFrom.column);
  // Picture Plot's table has two columns and the window's rows.
  const bool picturePlot = SheetPicturePlotWindowOpen();
  // A range that reaches the sheet's last column is cut to the table's two columns, so the missing
  // ones do not raise the outside-range message.
  if (picturePlot && r.col2 == kSheetColumns) r.col2 = 2;
  const int32_t lastRow = picturePlot ? SheetPicturePlotRows() : kSheetRows;
  const int32_t lastColumn = picturePlot ? 2 : kSheetColumns;
  for (int32_t row = r.row1; row <= r.row2; ++row) {
    for (int32_t column = r.col1; column <= r.col2; ++column) {
      const int32_t toRow = row + rowOffset, toColumn = column + columnOffset;
      if (!Inside(toRow, toColumn) || toRow > lastRow || toColumn > lastColumn) {
        pendingMessage_ = kDataOutsideRange;
        // Only this cell is dropped; the rest of the range is still pasted.
        continue;
      }
      SheetCell* cell = nullptr;
      if (const SheetCell* from = source.CellAt(row, column)) {
        // The clone is what changes, so the source cell keeps its status and references.
        cell = from->Clone();
        cell->SetStatus(kCellDirty);
        if (SheetDataCell* data = cell->AsDataCell()) data->AdjustByOffset(referenceRows, referenceColumns);
      } else {
        // An empty cell pasted over a value is a change too: the formulas
        // that refer to the position are computed again.
        cell = NewCellAt(toRow, toColumn);
        cell->SetStatus(kCellDirty);
      }
      SetCellAt(toRow, toColumn, cell);
    }
  }
  // Called once after the loop, so the views refresh and a message appears once per paste.
  MarkChanged();
}

int32_t QVSpreadSheetDocument::SetTextAt(const char* text, int32_t row, int32_t column, int32_t mode) {
  const SheetCell* existing = CellAt(row, column);
  // Cloning keeps the cell's formats and leaves other holders of the old cell untouched. A
  // position without a data cell gets a new one with the format found there.
  SheetDataCell* cell = existing != nullptr && existing->IsDataCell()
                            ? static_cast<SheetDataCell*>(existing->Clone())
                            : NewCellAt(row, column);
  std::string input = text != nullptr ? text : "";
  // Two characters are required so that a lone quote is not taken for quoted text. The input "12"
  // with its quotes is stored as 12 with evaluation off, and quotes inside the text are removed
  // too.
  if (input.size() >= 2 && input.front() == '"' && input.back() == '"') {
    cell->SetEvalMode(false);
    input.erase(std::remove(input.begin(), input.end(), '"'), input.end());
  } else if (mode == 1) {
    cell->SetEvalMode(false);
  } else if (mode == 0) {
    // Any mode other than 0 and 1 leaves the evaluation setting the cell already has.
    cell->SetEvalMode(true);
  }
  const int32_t code = cell->SetInputQuiet(input.c_str());
  SetCellAt(row, column, cell);
  // The code is about the input only. A refused position shows up in pendingMessage_ instead.
  return code;
}

// Callers pass a positive n for an insertion, with b1 and b2 equal, and a negative n for a
// deletion of b1 to b2. Extents and modified flags are left to them.
void QVSpreadSheetDocument::AdjustAllReferences(int32_t direction, int16_t b1, int16_t b2, int16_t n) {
  for (int32_t c = 0; c < columns_.Size(); ++c) {
    auto* cells = static_cast<QVSpreadCellArray*>(columns_.ElementAt(c));
    if (cells == nullptr) continue;
    for (int32_t r = 0; r < cells->Size(); ++r) {
      SheetCell* cell = cells->ElementAt(r);
      SheetDataCell* data = cell != nullptr ? cell->AsDataCell() : nullptr;
      if (data == nullptr || data->Formula() == nullptr) continue;
      // A shared cell is replaced by a private clone before it changes.
      SheetDataCell* probe = static_cast<SheetDataCell*>(cell->Clone());
      // False means this formula needs no change, so the clone is thrown away and the present cell
      // stays.
      if (!probe->AdjustForInsertDelete(direction, b1, b2, n)) {
        delete probe;
        continue;
      }
      cells->SetElement(r, probe);
    }
  }
}

int32_t QVSpreadSheetDocument::Insert(const SheetRange& range, bool rows) {
  const SheetRange r = SheetRangeNormalize(range);
  const int32_t limit = rows ? kSheetRows : kSheetColumns;
  // A reference to the member, so the addition further down changes the sheet's own extent.
  int32_t& extent = rows ? rowExtent_ : columnExtent_;
  int32_t n = rows ? RangeRowCount(r) : RangeColumnCount(r);
  // The block is shortened to what still fits: with 3 rows left, a request for 5 inserts 3. With
  // none left the method returns 0 before anything changes.
  if (extent + n > limit) {
    n = limit - extent;
    PostErrorMessage(kCannotAddRowOrColumn);
    lastPostedMessage_ = kCannotAddRowOrColumn;
  }
  if (n <= 0) return 0;
  const int16_t b1 = rows ? r.row1 : r.col1;
  AdjustAllReferences(rows ? kSheetDirectionRows : kSheetDirectionColumns, b1, b1, static_cast<int16_t>(n));
  // Past the extent there are no cells to move and the extent stays as it is, though the formulas
  // have been adjusted and n is still returned.
  if (b1 <= extent) {
    if (rows) {
      // Formats use the position itself and cells the position less 1, so the two calls differ by
      // one and still shift the same rows.
      rowFormats_.InsertSpan(b1, n);
      for (int32_t c = 0; c < columns_.Size(); ++c)
        if (auto* cells = static_cast<QVSpreadCellArray*>(columns_.ElementAt(c))) cells->InsertSpan(b1 - 1, n);
    } else {
      columnFormats_.InsertSpan(b1, n);
      columns_.InsertSpan(b1 - 1, n);
    }
    extent += n;
  }
  modified_ = modified2_ = true;
  MarkChanged();
  return n;
}

int32_t QVSpreadSheetDocument::Delete(const SheetRange& range, bool rows) {
  const SheetRange r = SheetRangeNormalize(range);
  int32_t& extent = rows ? rowExtent_ : columnExtent_;
  const int32_t n = rows ? RangeRowCount(r) : RangeColumnCount(r);
  const int16_t b1 = rows ? r.row1 : r.col1;
  // The last deleted position also limits how far the extent shrinks. With extent 10, deleting 8
  // to 12 takes off 10 - 8 + 1 = 3. Deleting 12 to 14 gives -1, which counts as 0.
  const int16_t b2 = rows ? r.row2 : r.col2;
  AdjustAllReferences(rows ? kSheetDirectionRows : kSheetDirectionColumns, b1, b2, static_cast<int16_t>(-n));
  if (rows) {
    rowFormats_.RemoveSpan(b1, n);
    for (int32_t c = 0; c < columns_.Size(); ++c)
      if (auto* cells = static_cast<QVSpreadCellArray*>(columns_.ElementAt(c))) cells->RemoveSpan(b1 - 1, n);
  } else {
    columnFormats_.RemoveSpan(b1, n);
    columns_.RemoveSpan(b1 - 1, n);
  }
  // Only the deleted positions inside the extent shorten it: a block that
  // reaches past the extent would otherwise leave cells outside it.
  extent -= std::max(0, std::min<int32_t>(b2, extent) - b1 + 1);
  // Deleting the whole extent leaves 0, and the sheet must keep at least one row and one column.
  RepairMinimumStructure();
  modified_ = modified2_ = true;
  MarkChanged();
  return n;
}

int32_t QVSpreadSheetDocument::InsertRows(const SheetRange& range) { return Insert(range, true); }
int32_t QVSpreadSheetDocument::InsertColumns(const SheetRange& range) { return Insert(range, false); }
int32_t QVSpreadSheetDocument::DeleteRows(const SheetRange& range) { return Delete(range, true); }
int32_t QVSpreadSheetDocument::DeleteColumns(const SheetRange& range) { return Delete(range, false); }

void QVSpreadSheetDocument::RepairMinimumStructure() {
  if (columnExtent_ == 0) {
    columnExtent_ = 1;
    // Only empty slots are filled, so what is already stored in slot 0 survives.
    if (columns_.ElementAt(0) == nullptr) columns_.SetElement(0, new QVSpreadCellArray());
    if (columnFormats_.ElementAt(0) == nullptr) columnFormats_.SetElement(0, new SheetCell(kLabelColumnWidth));
  }
  if (rowExtent_ == 0) {
    rowExtent_ = 1;
    if (rowFormats_.ElementAt(0) == nullptr) rowFormats_.SetElement(0, new SheetCell(kLabelRowHeight));
  }
}

// Goes through the stored cells only; empty positions are passed over and nothing is created.
void QVSpreadSheetDocument::MarkAllDirty() {
  for (int32_t c = 0; c < columns_.Size(); ++c) {
    const auto* cells = static_cast<const QVSpreadCellArray*>(columns_.ElementAt(c));
    if (cells == nullptr) continue;
    for (int32_t r = 0; r < cells->Size(); ++r)
      if (SheetCell* cell = cells->ElementAt(r)) cell->SetStatus(kCellDirty);
  }
}

void QVSpreadSheetDocument::MarkChanged() {
  // Without a main frame there are no views to tell, but a pending message is still posted below.
  if (PegThing* frame = GetMainFrameThing()) {
    PegMessage changed(kMsgRefreshDocumentViews, frame);
    changed.SetPointer<QVDocument>(this);
    DeliverMessage(changed, true);
  }
  if (pendingMessage_ == 0) return;
  // Shown once: the message is cleared when it is posted.
  PostStatusMessage(static_cast<uint16_t>(pendingMessage_));
  lastPostedMessage_ = pendingMessage_;
  pendingMessage_ = 0;
}

void QVSpreadSheetDocument::ApplyPositionFormat(SheetCell* cell, int32_t row, int32_t column) const {
  // Looks at position formats only, not at a cell already stored there. The width is not copied,
  // unlike in NewCellAt.
  const SheetCell* from = rowFormats_.ElementAt(row);
  if (from == nullptr) from = columnFormats_.ElementAt(column);
  if (from == nullptr) from = defaultCell_.Get();
  cell->SetDigits(from->RawDigits());
  cell->SetNumberFormat(from->RawNumberFormat());
  cell->SetJustify(from->Justify());
  cell->SetBold(from->Bold());
  cell->SetDecimal(from->Decimal());
  cell->SetEvalMode(from->EvalMode());
  cell->SetFillColour(from->FillColour());
  cell->SetTextColour(from->TextColour());
}

void QVSpreadSheetDocument::CommonColours(CellAddress first, CellAddress last, uint16_t* text, uint16_t* fill,
                                          bool* textDiffers, bool* fillDiffers) const {
  const SheetRange r = SheetRangeNormalize({first.row, first.column, last.row, last.column, 0, 0});
  bool any = false;
  *textDiffers = *fillDiffers = false;
  for (int32_t row = r.row1; row <= r.row2; ++row) {
    for (int32_t column = r.col1; column <= r.col2; ++column) {
      const SheetCell* from = CellAt(row, column);
      if (from == nullptr) from = rowFormats_.ElementAt(row);
      if (from == nullptr) from = columnFormats_.ElementAt(column);
      if (from == nullptr) from = defaultCell_.Get();
      // The first cell supplies the colours, and each later cell is compared with it. A single
      // difference sets the flag for good, and the colours returned remain those of the first
      // cell.
      if (!any) {
        *text = from->TextColour();
        *fill = from->FillColour();
        any = true;
        continue;
      }
      *textDiffers |= from->TextColour() != *text;
      *fillDiffers |= from->FillColour() != *fill;
    }
  }
}

void QVSpreadSheetDocument::SetColours(CellAddress first, CellAddress last, uint16_t text, uint16_t fill,
                                       uint32_t which) {
  const SheetRange r = SheetRangeNormalize({first.row, first.column, last.row, last.column, 0, 0});
  for (int32_t row = r.row1; row <= r.row2; ++row) {
    for (int32_t column = r.col1; column <= r.col2; ++column) {
      const SheetCell* existing = CellAt(row, column);
      // Positions without a cell get one, since the colours are stored in cells. An existing cell
      // is cloned so that other holders do not change colour with it.
      SheetCell* cell = existing != nullptr ? existing->Clone() : NewCellAt(row, column);
      // Bit 1 selects the text colour and bit 2 the fill, so 3 sets both and 0 neither.
      if ((which & 1) != 0) cell->SetTextColour(text);
      if ((which & 2) != 0) cell->SetFillColour(fill);
      SetCellAt(row, column, cell);
    }
  }
}

void QVSpreadSheetDocument::SetFormulaAt(CasAppNode* tree, int32_t row, int32_t column) {
  const SheetCell* existing = CellAt(row, column);
  SheetDataCell* cell = existing != nullptr && existing->IsDataCell() ? static_cast<SheetDataCell*>(existing->Clone())
                                                                      : NewCellAt(row, column);
  // As in SetTextAt, the change is made on a clone or a new cell, so the stored cell stays intact
  // until SetCellAt replaces it.
  cell->SetFormula(tree, true);
  SetCellAt(row, column, cell);
}

bool QVSpreadSheetDocument::CopyRangeFrom(const QVSpreadSheetDocument& other, const SheetRange& range) {
  const SheetRange r = other.ClipToUsed(SheetRangeNormalize(range));
  // The other sheet must not be this one, because its cells would be released before they are
  // copied.
  columns_.ReleaseAll();
  defaultCell_.Assign(other.defaultCell_.Get());
  for (int32_t column = r.col1; column <= r.col2; ++column) {
    const QVSpreadCellArray* source = other.Column(column);
    auto* target = new QVSpreadCellArray();
    // A source column without an array still gets an empty one here, so the columns keep their
    // places. Row 4 of the range start is slot 3 in the source.
    if (source != nullptr && !target->CopySpan(*source, r.row1 - 1, r.row2 - r.row1 + 1)) {
      delete target;
      return false;
    }
    // The range's first column becomes column 1: columns 3 to 5 land in slots 0 to 2.
    if (!columns_.SetElement(column - r.col1, target)) {
      delete target;
      return false;
    }
  }
  // A range clipped to nothing has its end before its start, which would make the size negative.
  rowExtent_ = std::max(0, r.row2 - r.row1 + 1);
  columnExtent_ = std::max(0, r.col2 - r.col1 + 1);
  return true;
}

CellAddress QVSpreadSheetDocument::RemainingFrom(CellAddress a) const {
  // The start itself is counted: with 10 rows in use, row 4 leaves 7. A start past the extent
  // gives 0.
  return {static_cast<int16_t>(std::max(0, rowExtent_ - CellMagnitude(a.row) + 1)),
          static_cast<int16_t>(std::max(0, columnExtent_ - CellMagnitude(a.column) + 1))};
}

void QVSpreadSheetDocument::UpdateExtents() {
  // Element 0 lies before position 1, so an array of 6 formats reaches position 5. The extents
  // never shrink here.
  rowExtent_ = std::max(rowExtent_, rowFormats_.Size() - 1);
  columnExtent_ = std::max(columnExtent_, columnFormats_.Size() - 1);
}

bool QVSpreadSheetDocument::HasContentChanges() {
  if (!modified_ || (rowExtent_ == 0 && columnExtent_ == 0)) return false;
  // A sheet of one cell counts as changed only when that cell holds something.
  if (rowExtent_ == 1 && columnExtent_ == 1) {
    const SheetDataCell* cell = DataCellAt(1, 1);
    if (cell == nullptr || cell->ContentKind() == kCellEmpty) return false;
  }
  if (!SheetPicturePlotActive()) return true;
  // Picture Plot's table: only values outside its last column count.
  modified_ = false;
  // The loop stops before the last column. Text values are passed over, so a table holding nothing
  // but strings there counts as unchanged.
  for (int32_t column = 1; column < columnExtent_; ++column) {
    for (int32_t row = 1; row <= rowExtent_; ++row) {
      const SheetDataCell* cell = DataCellAt(row, column);
      if (cell != nullptr && cell->Value() != nullptr && cell->Value()->opcode != kOpString) return true;
    }
  }
  return false;
}
