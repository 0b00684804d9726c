/*
 * Turns a sheet into CSV text and CSV text into cell input, and connects both to the file layer's
 * dialogs. Saving measures the content, builds the whole text in memory and then exports it, so a
 * Break while building writes no file. Opening reads the whole file into a buffer before the sheet
 * is cleared, then stores field by field. Both directions fetch the CSV format first and pass that
 * one context through every later step.
 */
#include "sheet/edit/sheet_csv_files.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/break_poll.h"
#include "sheet/grid/spreadsheet_clipboard.h"
#include "sheet/model/cell_address.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/sheet_text_import.h"
#include "storage/objects/qv_string.h"

// Row and column maxima are taken separately, so the corner itself may be empty: content in A5 and
// C2 alone gives 5 rows and 3 columns.
void SheetContentExtent(const QVSpreadSheetDocument& sheet, int32_t* rows, int32_t* columns) {
  *rows = 0;
  *columns = 0;
  for (int32_t row = 1; row <= sheet.RowExtent(); ++row)
    for (int32_t column = 1; column <= sheet.ColumnExtent(); ++column) {
      const SheetDataCell* cell = sheet.DataCellAt(row, column);
      if (cell == nullptr || cell->ContentKind() == kCellEmpty) continue;
      *rows = std::max(*rows, row);
      *columns = std::max(*columns, column);
    }
}

bool SheetCsvText(const QVSpreadSheetDocument& sheet, const CsvContext& context, std::string* out) {
  out->clear();
  int32_t rows = 0, columns = 0;
  SheetContentExtent(sheet, &rows, &columns);
  for (int32_t row = 1; row <= rows; ++row) {
    if (platform::PollCalculationBreak() != 0) {
      out->clear();
      return false;
    }
    for (int32_t column = 1; column <= columns; ++column) {
      // The separator is written before the test for an empty cell, so a gap keeps its place: with
      // a comma, A1 = 1 and C1 = 3 give "1,,3".
      if (column > 1) *out += static_cast<char>(context.separator);
      const SheetDataCell* cell = sheet.DataCellAt(row, column);
      if (cell == nullptr || cell->ContentKind() == kCellEmpty) continue;
      const std::string text = CellClipboardText(sheet, row, column);
      *out += ToCsvText(context, reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
    }
    *out += '\r';
  }
  return true;
}

int32_t ImportSheetCsvText(QVSpreadSheetDocument* sheet, const CsvContext& context, const uint8_t* text,
                           uint32_t length) {
  int row = 1, column = 1, widest = 0;
  uint32_t position = 0;
  int32_t code = 0;
  while (position < length) {
    if (platform::PollCalculationBreak() != 0) {
      code = kSheetCsvBreak;
      break;
    }
    // NextField moves row and column on to the following field, so this field's own place is saved
    // first.
    const int fieldRow = row, fieldColumn = column;
    int exponent = 0, end = 0;
    std::string field = NextField(context, text, length, position, row, column, exponent, end);
    if (fieldRow > kSheetRows) {
      // A line past the last row (a last empty line ends the file).
      if (!field.empty() || end == 0) code = kCsvErrorDataSize;
      break;
    }
    // Fields past the last column are not stored but still counted here. The import therefore
    // reads on to the end of the text and reports the excess width afterwards.
    widest = std::max(widest, fieldColumn);
    if (!field.empty() && fieldColumn <= kSheetColumns) {
      // A cell holds at most a calculator string's 32,767 bytes (its stored
      // form keeps no more): a longer field cannot be stored and stops the
      // import, the rows before it kept.
      if (field.size() > static_cast<size_t>(QVString::kMaxBytes)) {
        code = kCsvErrorDataSize;
        break;
      }
      ConvertTextForCellInput(&field);
      const int32_t stored = sheet->SetTextAt(field.c_str(), fieldRow, fieldColumn, 2);
      // Code 4 ends the import; after other results it goes on with the next field.
      if (stored == 4) {
        code = 4;
        break;
      }
    }
    if (end != 0) break;
    ++position;
  }
  // Reached on every way out of the loop, since a Break or an error can leave fields already
  // stored that need new extents and a recalculation.
  sheet->UpdateExtents();
  sheet->SetNeedsRecalculation(true);
  // An error that stopped the loop takes precedence over the width error.
  if (code == 0 && widest > kSheetColumns) code = kCsvErrorDataSize;
  return code;
}

int32_t SaveSheetCsv(const QVSpreadSheetDocument& sheet) {
  CsvContext context;
  GetCsvFormat(context);
  std::string text;
  if (!SheetCsvText(sheet, context, &text)) return kSheetCsvBreak;
  const int result = ExportCsv(context, reinterpret_cast<const uint8_t*>(text.data()),
                               static_cast<uint32_t>(text.size()));
  // The export's 1 means cancelled, while 1 in this interface is kSheetCsvBreak, so the value is
  // translated before it is returned.
  return result == 1 ? kSheetCsvCancelled : result;
}

int32_t OpenSheetCsv(QVSpreadSheetDocument* sheet, const std::function<void()>& clear, bool* readInPart) {
  if (readInPart != nullptr) *readInPart = false;
  CsvContext context;
  GetCsvFormat(context);
  const uint32_t size = ImportCsv(context);
  if (size == 0) return kSheetCsvCancelled;
  std::vector<uint8_t> buffer;
  try {
    // One zero byte more than the file's size is allocated; the length passed on below leaves it
    // out.
    buffer.assign(static_cast<size_t>(size) + 1, 0);
  } catch (const std::bad_alloc&) {
    return 4;
  }
  const int32_t read = ReadCsvFile(context, buffer.data(), size);
  if (read < 0 || static_cast<uint32_t>(read) != size) return kCsvErrorDataSize;
  // Clearing waits until the whole file is in memory: a cancel, a failed allocation or a short
  // read has returned by now with the old sheet intact.
  if (clear) clear();
  if (readInPart != nullptr) *readInPart = CsvTextHasNul(buffer.data(), size);
  return ImportSheetCsvText(sheet, context, buffer.data(), size);
}
