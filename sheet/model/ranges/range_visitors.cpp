/*
 * Walks a rectangle of cells and applies a visitor's change to each one it reaches. Data visitors
 * clip the range and go straight to Walk, which calls VisitCell; format visitors first update the
 * default cell and the row and column entries, then let Walk call ApplyFormat on the cells.
 * Changes follow one pattern: hold the cell in a CellRef, detach it if it is shared, change it,
 * then store it back in the sheet. The flags createCells, storeBack, checkBreak and stop on the
 * visitor steer the loops, so they must be set before the walk begins.
 */
#include "sheet/model/ranges/range_visitors.h"

#include <algorithm>

#include "framework/status_progress.h"
#include "platform/break_poll.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"

namespace {

constexpr int32_t kProgressThreshold = 1000;
constexpr uint8_t kNewRowEntrySize = 22;
constexpr int32_t kBreakResult = 1;
constexpr int32_t kMinimumFitWidth = 20;

int32_t g_endpointLineLimit = 2;

// MakeUnique may put another object into the reference, so use the returned pointer and none taken
// from the cell earlier.
SheetCell* Make(CellRef& cell) {
  cell.MakeUnique();
  return cell.Get();
}

// The rows (or columns) visited from first to last: all, or the two ends.
int32_t NextLine(int32_t at, int32_t first, int32_t last, bool endpoints) {
  // With endpoints, 3 to 7 visits 3, then 7, then ends at 8. When first equals last the plain step
  // applies, so a single line is visited once.
  if (endpoints && at == first && last > first) return last;
  return at + 1;
}

}  // namespace

int32_t EndpointLineLimit() { return g_endpointLineLimit; }
void SetEndpointLineLimit(int32_t limit) { g_endpointLineLimit = limit; }

void QVSpreadSheetVisitor::VisitAll() { Visit({1, 1, kSheetRows, kSheetColumns, 0, 0}); }

void QVSpreadSheetVisitor::VisitCellFormat(CellAddress address, bool create) {
  CellRef cell(sheet->CellAt(address.row, address.column));
  // Both the caller's create and the visitor's createCells must allow a new cell; otherwise an
  // empty address is left alone.
  if (!cell && create && createCells) cell.Assign(sheet->NewCellAt(address.row, address.column));
  if (!cell) return;
  current = address;
  ApplyFormat(cell);
  sheet->SetCellAt(address.row, address.column, cell.Get());
}

void QVSpreadSheetVisitor::VisitColumnFormat(int32_t column, bool create) {
  QVSpreadSheetHeader& entries = sheet->ColumnFormats();
  CellRef entry(entries.ElementAt(column));
  // The qualified call runs SheetCell's own Clone whatever the default cell's actual type, so the
  // entry holds format data without cell content.
  if (!entry && create && createCells) entry.Assign(sheet->DefaultCell()->SheetCell::Clone());
  if (!entry) return;
  ApplyFormat(entry);
  entries.SetElement(column, entry.Get());
}

void QVSpreadSheetVisitor::VisitRowFormat(int32_t row, bool create) {
  QVSpreadSheetHeader& entries = sheet->RowFormats();
  CellRef entry(entries.ElementAt(row));
  if (!entry && create && createCells) {
    entry.Assign(sheet->DefaultCell()->SheetCell::Clone());
    // Replaces the width copied from the default cell, since a row entry starts with its own size.
    entry->SetWidth(kNewRowEntrySize);
  }
  if (!entry) return;
  ApplyFormat(entry);
  entries.SetElement(row, entry.Get());
}

void QVSpreadSheetVisitor::Walk(const SheetRange& range, uint32_t endpoints, int16_t lastRow, int16_t lastColumn,
                                bool formatWalk) {
  SheetRange r = range;
  const bool endpointRows = endpoints == kEndpointRows, endpointColumns = endpoints == kEndpointColumns;
  // Total for the progress indicator.
  int64_t total = 0;
  auto countRow = [&](int32_t first, int32_t last, bool ends) {
    int64_t n = 0;
    for (int32_t i = first; i <= last; i = NextLine(i, first, last, ends)) ++n;
    return n;
  };
  // When cells may be created every address counts, so 10 rows by 3 columns give 30; otherwise
  // only existing cells are counted, one by one.
  if (createCells) {
    total = countRow(r.row1, r.row2, endpointRows) * countRow(r.col1, r.col2, endpointColumns);
  } else {
    for (int32_t c = r.col1; c <= r.col2; c = NextLine(c, r.col1, r.col2, endpointColumns))
      for (int32_t row = r.row1; row <= r.row2; row = NextLine(row, r.row1, r.row2, endpointRows))
        if (sheet->CellAt(row, c) != nullptr) ++total;
  }
  (void)lastRow;
  (void)lastColumn;
  // The indicator appears above 1000 cells; exactly 1000 shows none.
  progressShown = showProgress && total > kProgressThreshold;
  if (!progressShown) showProgress = 0;
  if (progressShown) ShowStatusProgress();
  int64_t done = 0;
  int32_t percent = 0;
  // Cleared here so that a stop left by an earlier pass does not end this one at once.
  stop = 0;
  for (int32_t column = r.col1; column <= r.col2 && !stop; column = NextLine(column, r.col1, r.col2, endpointColumns)) {
    // A column without storage has no cells to visit, so it is skipped unless new cells may be
    // made and will also be stored.
    if (sheet->Column(column) == nullptr) {
      if (!(createCells && (storeBack || formatWalk))) continue;
    }
    for (int32_t row = r.row1; row <= r.row2 && !stop; row = NextLine(row, r.row1, r.row2, endpointRows)) {
      if (progressShown && total > 0) {
        // The indicator is touched only when the whole percentage grows: of 5000 cells, 49 done is
        // still 0 and 50 done gives 1.
        const int32_t now = static_cast<int32_t>(100 * done / total);
        if (now > percent) SetStatusProgress(static_cast<uint16_t>(percent = now));
      }
      ++done;
      current = {static_cast<int16_t>(row), static_cast<int16_t>(column)};
      CellRef cell(sheet->CellAt(row, column));
      if (!cell && createCells) {
        SheetDataCell* made = sheet->NewCellAt(row, column);
        // A new cell takes its colours from the row's entry, else the column's, else the default
        // cell, so it looks like the empty place it fills.
        const SheetCell* colours = sheet->RowFormats().ElementAt(row);
        if (colours == nullptr) colours = sheet->ColumnFormats().ElementAt(column);
        if (colours == nullptr) colours = sheet->DefaultCell();
        made->SetFillColour(colours->FillColour());
        made->SetTextColour(colours->TextColour());
        cell.Assign(made);
      }
      if (cell) {
        if (formatWalk)
          ApplyFormat(cell);
        else
          VisitCell(cell);
        // Must follow the visitor call, because the visitor may have replaced the object that the
        // reference holds.
        if (storeBack || formatWalk) sheet->SetCellAt(row, column, cell.Get());
      }
      const SheetDataCell* data = cell ? cell.Data() : nullptr;
      const bool broken = checkBreak && platform::PollCalculationBreak() != 0;
      // A data walk also ends when the cell's own value carries the break code, which covers an
      // interruption that happened during its calculation. A format walk ignores such values, as
      // they may be left from earlier.
      const bool interrupted = !formatWalk && data != nullptr && CellErrorCode(data->Value()) == kBreakResult;
      if (broken || interrupted) {
        // The cell where the walk ended is marked dirty and the sheet flagged, so that the
        // interruption stays visible to a later recalculation.
        if (cell) cell->SetStatus(kCellDirty);
        sheet->SetNeedsRecalculation(true);
        stop = 1;
      }
    }
  }
  if (progressShown) HideStatusProgress();
  // Stopping leaves the loops through their conditions, so the extents are brought up to date
  // after an interrupted walk too.
  sheet->UpdateExtents();
}

void QVSpreadSheetDataVisitor::Visit(SheetRange range) {
  const uint32_t endpoints = range.mode == kRangeModeEndpoints ? range.modeArgument : 0;
  SheetRange r = SheetRangeNormalize(range);
  // Taken before clipping, which can lower them. For endpoint rows 1 and 500 on a sheet used down
  // to row 40, clipping gives 40 and the saved 500 is put back below.
  const int16_t lastRow = r.row2, lastColumn = r.col2;
  if (clipToUsed) {
    r = sheet->ClipToUsed(r);
    // In the endpoint modes the given last line stays in the range.
    if (endpoints == kEndpointRows) r.row2 = lastRow;
    if (endpoints == kEndpointColumns) r.col2 = lastColumn;
  }
  Walk(r, endpoints, lastRow, lastColumn, false);
}

void QVSpreadSheetFormatVisitor::Visit(SheetRange range) {
  const bool wholeColumns = RangeIsWholeColumns(range);
  const bool wholeRows = RangeIsWholeRows(range);
  const bool wholeSheet = wholeColumns && wholeRows;
  // For the whole sheet the default cell carries the format. The line passes then receive false
  // and change only entries that already exist, instead of creating one for each row and column.
  if (wholeSheet) {
    CellRef format(sheet->DefaultCell());
    ApplyFormat(format);
    sheet->SetDefaultCell(format.Get());
  }
  if (wholeColumns) FormatColumnLines(range, !wholeSheet);
  if (wholeRows) FormatRowLines(range, !wholeSheet);
  // Whole rows or columns keep the format of their empty cells in the line entries, so Walk needs
  // to reach existing cells only. A plain block has no such entry, and its empty cells must be
  // created to hold the format.
  createCells = !wholeColumns && !wholeRows ? 1 : 0;
  SheetRange r = SheetRangeNormalize(range);
  if (!createCells) r = sheet->ClipToUsed(r);
  Walk(r, 0, r.row2, r.col2, true);
}

void QVSpreadSheetFormatVisitor::FormatColumnLines(const SheetRange& range, bool lines) {
  const SheetRange r = SheetRangeNormalize(range);
  // Without creation there is nothing to do beyond the column extent, so the loop ends there.
  const int32_t last = lines ? r.col2 : std::min<int32_t>(r.col2, sheet->ColumnExtent());
  stop = 0;
  for (int32_t column = r.col1; column <= last && !stop; ++column) {
    VisitColumnFormat(column, lines);
    // Runs after VisitColumnFormat because it reads the entry that call has just stored.
    if (lines) MergeColumnIntoCells(column);
    if (checkBreak && platform::PollCalculationBreak() != 0) {
      sheet->SetNeedsRecalculation(true);
      stop = 1;
    }
  }
}

void QVSpreadSheetFormatVisitor::FormatRowLines(const SheetRange& range, bool lines) {
  const SheetRange r = SheetRangeNormalize(range);
  const int32_t last = lines ? r.row2 : std::min<int32_t>(r.row2, sheet->RowExtent());
  stop = 0;
  for (int32_t row = r.row1; row <= last && !stop; ++row) {
    VisitRowFormat(row, lines);
    if (lines) MergeRowIntoCells(row);
    if (checkBreak && platform::PollCalculationBreak() != 0) {
      sheet->SetNeedsRecalculation(true);
      stop = 1;
    }
  }
}

// Gives a cell of its own to each crossing of this column with a row that has a format entry,
// since neither entry alone describes the combination. If row 4 has an entry and column 2 is made
// bold, cell (4,2) is created when missing and takes the merged format.
void QVSpreadSheetFormatVisitor::MergeColumnIntoCells(int32_t column) {
  const SheetCell* columnEntry = sheet->ColumnFormats().ElementAt(column);
  if (columnEntry == nullptr) return;
  // Lines are numbered from 1, and Size is an exclusive bound.
  for (int32_t row = 1; row < sheet->RowFormats().Size(); ++row) {
    const SheetCell* rowEntry = sheet->RowFormats().ElementAt(row);
    if (rowEntry == nullptr) continue;
    CellRef cell(sheet->CellAt(row, column));
    const bool created = !cell;
    if (created) cell.Assign(sheet->NewCellAt(row, column));
    MergeLineFormats(cell, *columnEntry, *rowEntry, created);
    sheet->SetCellAt(row, column, cell.Get());
  }
}

void QVSpreadSheetFormatVisitor::MergeRowIntoCells(int32_t row) {
  const SheetCell* rowEntry = sheet->RowFormats().ElementAt(row);
  if (rowEntry == nullptr) return;
  for (int32_t column = 1; column < sheet->ColumnFormats().Size(); ++column) {
    const SheetCell* columnEntry = sheet->ColumnFormats().ElementAt(column);
    if (columnEntry == nullptr) continue;
    CellRef cell(sheet->CellAt(row, column));
    const bool created = !cell;
    if (created) cell.Assign(sheet->NewCellAt(row, column));
    // The line being formatted goes first, because MergeLineFormats prefers its first entry; here
    // that is the row, in MergeColumnIntoCells the column.
    MergeLineFormats(cell, *rowEntry, *columnEntry, created);
    sheet->SetCellAt(row, column, cell.Get());
  }
}

// Merges two line entries into the cell where they cross, with a as the line just formatted. Bold
// and evalMode hold if any of the three has them, decimal only if all three do. Justify takes the
// first nonzero of a, b and the cell: 0, 2 and 1 give 2. Digits and number format come from a.
void MergeLineFormats(CellRef& cell, const SheetCell& a, const SheetCell& b, bool created) {
  const SheetCell& c = *cell.Get();
  const bool bold = c.Bold() || a.Bold() || b.Bold();
  const uint32_t justify = a.Justify() != 0 ? a.Justify() : (b.Justify() != 0 ? b.Justify() : c.Justify());
  const bool decimal = c.Decimal() && a.Decimal() && b.Decimal();
  const bool evalMode = c.EvalMode() || a.EvalMode() || b.EvalMode();
  // An existing cell keeps its colours; a new one takes those of the crossing line b.
  const uint16_t text = created ? (b.TextColour() != 0 ? b.TextColour() : 0) : c.TextColour();
  const uint16_t fill = created ? (b.FillColour() != 0xFFFF ? b.FillColour() : 0xFFFF) : c.FillColour();
  // Nothing differs, so the cell is not detached and stays shared if it was.
  if (bold == c.Bold() && justify == c.Justify() && decimal == c.Decimal() && evalMode == c.EvalMode() &&
      a.RawDigits() == c.RawDigits() && a.RawNumberFormat() == c.RawNumberFormat() && text == c.TextColour() &&
      fill == c.FillColour())
    return;
  // All merged values were worked out before this call; c may refer to a replaced object
  // afterwards and must not be read again.
  SheetCell* m = Make(cell);
  m->SetBold(bold);
  m->SetJustify(justify);
  m->SetDecimal(decimal);
  m->SetEvalMode(evalMode);
  m->SetDigits(a.RawDigits());
  m->SetNumberFormat(a.RawNumberFormat());
  m->SetTextColour(text);
  m->SetFillColour(fill);
}

QVSheetBoldVisitor::QVSheetBoldVisitor(QVSpreadSheetDocument* sheet, uint8_t bold)
    : QVSpreadSheetFormatVisitor(sheet), bold_(bold) {
  checkBreak = 1;
}
void QVSheetBoldVisitor::ApplyFormat(CellRef& cell) {
  // Testing first avoids detaching a shared cell that already has the format; several visitors
  // below do the same.
  if (cell->Bold() != (bold_ != 0)) Make(cell)->SetBold(bold_ != 0);
}

QVSheetColorVisitor::QVSheetColorVisitor(QVSpreadSheetDocument* sheet, const SheetColours& colours, uint32_t which)
    : QVSpreadSheetFormatVisitor(sheet), which_(which) {
  checkBreak = 1;
  // Bit 1 of which selects the text colour and bit 2 the fill, so 3 sets both. ApplyFormat tests
  // the same bits, and a part not selected is never written.
  colours_.text = (which & 1) != 0 ? colours.text : 0;
  colours_.fill = (which & 2) != 0 ? colours.fill : 0xFFFF;
}
void QVSheetColorVisitor::ApplyFormat(CellRef& cell) {
  SheetCell* c = Make(cell);
  if ((which_ & 1) != 0) c->SetTextColour(colours_.text);
  if ((which_ & 2) != 0) c->SetFillColour(colours_.fill);
}

QVSheetJustifyVisitor::QVSheetJustifyVisitor(QVSpreadSheetDocument* sheet, uint32_t justify)
    : QVSpreadSheetFormatVisitor(sheet), justify_(justify) {
  checkBreak = 1;
}
void QVSheetJustifyVisitor::ApplyFormat(CellRef& cell) {
  if (cell->Justify() != justify_) Make(cell)->SetJustify(justify_);
}

QVSheetNumberFormatVisitor::QVSheetNumberFormatVisitor(QVSpreadSheetDocument* sheet, uint32_t format, uint32_t digits)
    : QVSpreadSheetFormatVisitor(sheet), format_(format), digits_(digits) {
  checkBreak = 1;
}
void QVSheetNumberFormatVisitor::ApplyFormat(CellRef& cell) {
  if (cell->RawNumberFormat() != format_ || cell->RawDigits() != digits_) {
    SheetCell* c = Make(cell);
    c->SetNumberFormat(format_);
    c->SetDigits(digits_);
  }
  // Fetched after Make, which may have replaced the cell. The text is refreshed even when format
  // and digits already matched.
  SheetDataCell* data = cell.Data();
  if (data != nullptr && data->HasMathValue()) data->RefreshDisplayText();
}

QVSheetDecimalVisitor::QVSheetDecimalVisitor(QVSpreadSheetDocument* sheet, bool decimal)
    : QVSpreadSheetFormatVisitor(sheet), decimal_(decimal) {
  checkBreak = 1;
}
void QVSheetDecimalVisitor::ApplyFormat(CellRef& cell) {
  if (cell->Decimal() == decimal_) return;
  SheetCell* c = Make(cell);
  c->SetDecimal(decimal_);
  // Only a cell with a formula has a result to compute again, so others keep their status.
  if (SheetDataCell* data = c->AsDataCell(); data != nullptr && data->Formula() != nullptr) data->SetStatus(kCellDirty);
}

QVSheetEvalModeVisitor::QVSheetEvalModeVisitor(QVSpreadSheetDocument* sheet, bool evalMode)
    : QVSpreadSheetFormatVisitor(sheet), evalMode_(evalMode) {
  checkBreak = 1;
}
void QVSheetEvalModeVisitor::ApplyFormat(CellRef& cell) {
  if (cell->EvalMode() == evalMode_) return;
  SheetCell* c = Make(cell);
  c->SetEvalMode(evalMode_);
  // The new mode is set first, so the content is entered again under it.
  if (SheetDataCell* data = c->AsDataCell()) data->ReEnter();
}

void QVSheetSetWidthVisitor::ApplyFormat(CellRef& cell) {
  // Width 0 means no change. Comparing with the capped width keeps a cell already at kCellMaxWidth
  // from being detached for a larger request.
  if (width_ != 0 && cell->Width() != std::min(width_, kCellMaxWidth)) Make(cell)->SetWidth(width_);
}

void QVSheetSetWidthVisitor::ApplyToColumns(const SheetRange& range, uint32_t width) {
  width_ = width;
  const SheetRange r = SheetRangeNormalize(range);
  QVSpreadSheetHeader& entries = sheet->ColumnFormats();
  for (int32_t column = r.col1; column <= r.col2; ++column) {
    CellRef entry(entries.ElementAt(column));
    if (!entry && createCells) entry.Assign(sheet->DefaultCell()->SheetCell::Clone());
    if (entry) {
      ApplyFormat(entry);
      entries.SetElement(column, entry.Get());
    }
    // Follows the store, so the crossing cells are merged from the column's new entry.
    MergeColumnIntoCells(column);
  }
}

void QVSheetSetWidthVisitor::AutoFit(const SheetRange& range) {
  const SheetRange r = sheet->ClipToUsed(SheetRangeNormalize(range));
  QVSpreadSheetHeader& entries = sheet->ColumnFormats();
  for (int32_t column = r.col1; column <= r.col2; ++column) {
    int32_t needed = 0;
    for (int32_t row = r.row1; row <= r.row2; ++row) {
      const SheetDataCell* cell = sheet->DataCellAt(row, column);
      if (cell != nullptr && cell->ContentKind() != kCellEmpty) needed = std::max(needed, cell->NeededWidth());
    }
    // A column with no content in the range keeps its width.
    if (needed == 0) continue;
    // The widest cell decides, with a floor of 20: a need of 12 gives 20, a need of 85 stays 85.
    width_ = static_cast<uint32_t>(std::max(needed, kMinimumFitWidth));
    CellRef entry(entries.ElementAt(column));
    if (!entry && createCells) entry.Assign(sheet->DefaultCell()->SheetCell::Clone());
    if (!entry) continue;
    ApplyFormat(entry);
    entries.SetElement(column, entry.Get());
  }
}

QVSheetClearVisitor::QVSheetClearVisitor(QVSpreadSheetDocument* sheet) : QVSpreadSheetDataVisitor(sheet) {
  // Clearing has nothing to do at an empty address, so no cell is made there.
  createCells = 0;
}
void QVSheetClearVisitor::VisitCell(CellRef& cell) {
  const SheetDataCell* data = cell.Data();
  // Cells with neither text nor formula are passed over, so changed stays as it was unless
  // something was really cleared.
  if (data == nullptr || (data->Text().empty() && data->Formula() == nullptr)) return;
  cell.MakeUnique();
  // Data is asked for again because the pointer above may refer to the object from before
  // MakeUnique.
  cell.Data()->ClearContent(false);
  changed = true;
}

// Moves references by a fixed distance; the other constructor adjusts them for inserted or deleted
// lines. The flag offset_ records which of the two VisitCell applies.
QVSheetAdjustRefVisitor::QVSheetAdjustRefVisitor(QVSpreadSheetDocument* sheet, int16_t rows, int16_t columns)
    : QVSpreadSheetDataVisitor(sheet), offset_(true), rows_(rows), columns_(columns) {
  createCells = 0;
}
QVSheetAdjustRefVisitor::QVSheetAdjustRefVisitor(QVSpreadSheetDocument* sheet, int32_t direction, int16_t b1,
                                                 int16_t b2, int16_t n)
    : QVSpreadSheetDataVisitor(sheet), offset_(false), direction_(direction), b1_(b1), b2_(b2), n_(n) {
  createCells = 0;
}
void QVSheetAdjustRefVisitor::VisitCell(CellRef& cell) {
  const SheetDataCell* data = cell.Data();
  if (data == nullptr || data->Formula() == nullptr) return;
  // Only a changed formula replaces the cell (a clone when it is shared).
  auto* copy = static_cast<SheetDataCell*>(cell->Clone());
  // Carried over before the adjustment, so a status the adjustment sets is not overwritten by the
  // old one.
  copy->SetStatus(data->Status());
  const bool changed = offset_ ? copy->AdjustByOffset(rows_, columns_)
                               : copy->AdjustForInsertDelete(direction_, b1_, b2_, n_);
  if (!changed) {
    // An unused clone still belongs to this method and is freed here; once assigned below, it is
    // the reference's to manage.
    delete copy;
    return;
  }
  cell.Assign(copy);
}
