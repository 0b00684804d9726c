/*
 * Copies numbers from sheet ranges into named lists in main memory and runs the statistics
 * calculation on them. RunSheetStatistics drives one calculation: it fills the three work lists,
 * points a request at them, runs it, stores and collects the results, and deletes the lists again.
 * The lists have fixed names in "system", so they are shared state and a second calculation must
 * not start while one is using them. Separate helpers turn a range text into a list or a matrix
 * text and find the Spreadsheet window of a frame.
 */
#include "sheet/edit/sheet_statistics.h"

#include <cstdio>
#include <vector>

#include "framework/qv_main_frame.h"
#include "numbers/engine/bcd_records.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"
#include "sheet/grid/spreadsheet_clipboard.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/commands/app_services.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kSystem = "system";
constexpr uint8_t kRealElement = 1;
// The system variable "residual".
constexpr char kResidualToken[] = "\xE4\x63";

// Folds a missing cell and an empty one into null, so callers need one test for both.
const SheetDataCell* Cell(const QVSpreadSheetDocument& sheet, int32_t row, int32_t column) {
  const SheetDataCell* cell = sheet.DataCellAt(row, column);
  return cell != nullptr && cell->ContentKind() != kCellEmpty ? cell : nullptr;
}

// Counts the numbers of a column: 0, 8 or 1; *firstIsData when row r1
// holds a number.
int32_t CountColumn(const QVSpreadSheetDocument& sheet, const SheetRange& r, int32_t column, uint32_t* count,
                    bool* firstIsData) {
  *count = 0;
  for (int32_t row = r.row1; row <= r.row2; ++row) {
    if (platform::PollCalculationBreak() != 0) return kSheetStatBreak;
    const SheetDataCell* cell = Cell(sheet, row, column);
    if (cell == nullptr) continue;
    if (!cell->HasMathValue()) {
      const int32_t kind = cell->ContentKind();
      // A cell without a value is accepted as a heading in the range's first row; further down the
      // same cell makes the range a bad argument.
      if (row == r.row1 && (kind == kCellText || kind == kCellFormula || kind == kCellExpression)) continue;
      return kSheetStatBadArgument;
    }
    // A value that is not a number is refused in the first row too, so it cannot pass as a
    // heading.
    if (!cell->IsNumeric()) return kSheetStatBadArgument;
    ++*count;
    // The flag is set but not reset here: the caller passes the same one for each column, and a
    // number in any column's first row makes that row data.
    if (row == r.row1) *firstIsData = true;
  }
  return 0;
}

int32_t MakeList(const char* name, uint32_t count) {
  return McsCreateList(kSystem, name, sizeof(OBCD), count, kRealElement);
}

bool ParseRange(const char* text, SheetRange* out) {
  if (text == nullptr || !ParseCellOrRangeName(text, out)) return false;
  *out = SheetRangeFromMagnitudes(*out);
  // Refuses a range that lies before row or column 1 or whose end comes before its start, so the
  // loops of the callers run at least once.
  return out->row1 >= 1 && out->col1 >= 1 && out->row2 >= out->row1 && out->col2 >= out->col1;
}

SheetStatListsWatcher& ListsWatcher() {
  static SheetStatListsWatcher watcher = nullptr;
  return watcher;
}

}  // namespace

void SetSheetStatListsWatcher(SheetStatListsWatcher watcher) { ListsWatcher() = watcher; }

void DeleteSheetStatLists() {
  for (const char* name : {kSheetStatX, kSheetStatY, kSheetStatFrequency}) McsDeleteItem(kSystem, name);
}

// Works in two passes: the first checks and counts every column, the second writes. Errors in the
// contents are thus found before any list exists, and the lists can be created at their exact
// length.
int32_t FillSheetStatLists(const QVSpreadSheetDocument& sheet, const SheetRange& range, int32_t type,
                          bool* frequencies) {
  SheetRange r = SheetRangeFromMagnitudes(range);
  if (r.row1 < 1) r.row1 = 1;
  if (r.col1 < 1) r.col1 = 1;
  const int32_t width = r.col2 - r.col1 + 1;
  // One-variable statistics take data and perhaps frequencies, so at most 2 columns; the other
  // types take up to x, y and frequencies, so 3.
  if (type == 1 ? (width < 1 || width > 2) : (width < 1 || width > 3)) return kSheetStatBadDimension;
  *frequencies = type == 1 ? width == 2 : width == 3;
  uint32_t count = 0;
  bool firstIsData = false;
  if (const int32_t code = CountColumn(sheet, r, r.col1, &count, &firstIsData)) return code;
  for (int32_t column = r.col1 + 1; column <= r.col2; ++column) {
    uint32_t other = 0;
    if (const int32_t code = CountColumn(sheet, r, column, &other, &firstIsData)) return code;
    // Columns must agree in how many numbers they hold, not in which rows. Values pair by order:
    // numbers in A1, A3 and in B2, B3 give the pairs (A1, B2) and (A3, B3).
    if (other != count) return kSheetStatBadDimension;
  }
  const int32_t first = firstIsData ? r.row1 : r.row1 + 1;
  // All three lists are made whatever the type, so the cleanup is the same for each calculation;
  // lists this calculation does not use are simply left unfilled.
  for (const char* name : {kSheetStatX, kSheetStatY, kSheetStatFrequency}) {
    if (MakeList(name, count) != 0) {
      DeleteSheetStatLists();
      return 4;
    }
  }
  // A single column for a type other than 1 is taken as y, and x is written beside it as 1, 2, 3
  // and so on.
  const bool countedX = type != 1 && width == 1;
  for (int32_t k = 0; k < width; ++k) {
    // Column order to list: for type 1 it is X, then frequencies; for the others X, Y, then
    // frequencies, or Y alone for a single column.
    const char* list = k == 0 ? (countedX ? kSheetStatY : kSheetStatX)
                       : k == 1 ? (type == 1 ? kSheetStatFrequency : kSheetStatY)
                                : kSheetStatFrequency;
    uint32_t index = 0;
    for (int32_t row = first; row <= r.row2; ++row) {
      if (platform::PollCalculationBreak() != 0) {
        DeleteSheetStatLists();
        return kSheetStatBreak;
      }
      const SheetDataCell* cell = Cell(sheet, row, r.col1 + k);
      // A heading of this column (the counts above allowed no other cell
      // without a number).
      if (cell == nullptr || !cell->HasMathValue()) continue;
      const OBCD value = cell->NumericValue();
      McsWriteListElement(kSystem, list, sizeof value, index, kRealElement, &value);
      if (countedX) {
        OBCD x{};
        BcdFromInt32(static_cast<int32_t>(index + 1), &x);
        McsWriteListElement(kSystem, kSheetStatX, sizeof x, index, kRealElement, &x);
      }
      // Advances for stored numbers and not for rows, so gaps in the column leave no holes in the
      // list.
      ++index;
    }
  }
  return 0;
}

int32_t RunSheetStatistics(const QVSpreadSheetDocument& sheet, const SheetRange& range, int32_t type,
                           StatCalcSetup* results) {
  bool frequencies = false;
  int32_t code = FillSheetStatLists(sheet, range, type, &frequencies);
  if (code != 0) return code;
  if (ListsWatcher() != nullptr) ListsWatcher()();
  StatCalcSetup request;
  request.ResetRequest();
  request.SetListPair1(kSystem, kSheetStatX, false);
  if (type != 1) request.SetListPair2(kSystem, kSheetStatY, false);
  if (frequencies)
    request.SetListPair3(kSystem, kSheetStatFrequency, false, false);
  else
    request.SetListPair3(kSystem, "1", true, false);
  // From here each step runs while the code is still 0, but the calculation's work lists are
  // released and the sheet's lists deleted whatever the outcome.
  request.SetCalcType(static_cast<int16_t>(type), true);
  code = RunStatCalculation(&request, true);
  if (code == 0) code = StoreStatResults(&request);
  // Types from 3 on are the regressions, the ones with residuals to keep.
  if (code == 0 && type >= 3) CopyResiduals(&request, kSystem, kResidualToken);
  ReleaseCalcWorkLists(&request);
  if (code == 0 && CollectStatResults(results) != 0) code = kSheetStatNoResults;
  DeleteSheetStatLists();
  return code;
}

bool MakeListFromRangeText(const QVSpreadSheetDocument& sheet, const char* rangeText, uint32_t index,
                           const char* folder) {
  SheetRange r;
  if (!ParseRange(rangeText != nullptr ? rangeText : "", &r) || r.col1 != r.col2) return false;
  std::vector<OBCD> values;
  bool started = false;
  for (int32_t row = r.row1; row <= r.row2; ++row) {
    const SheetDataCell* cell = Cell(sheet, row, r.col1);
    const bool value = cell != nullptr && cell->IsNumeric();
    if (!value) {
      // Once the first number is found, each later cell must be a number as well: in A1:A5 a
      // heading in A1 is fine, but an empty A5 makes the whole call fail.
      if (started) return false;
      continue;
    }
    started = true;
    values.push_back(cell->NumericValue());
  }
  if (values.empty()) return false;
  char name[16];
  // The buffer is just large enough for any index: 5 letters, up to 10 digits and the end byte
  // make 16. Index 3 gives "cells03".
  std::snprintf(name, sizeof name, "cells%02u", index);
  if (McsCreateList(folder, name, sizeof(OBCD), static_cast<uint32_t>(values.size()), kRealElement) != 0) return false;
  for (uint32_t i = 0; i < values.size(); ++i)
    McsWriteListElement(folder, name, sizeof(OBCD), i, kRealElement, &values[i]);
  return true;
}

std::string RangeTextToMatrixText(const QVSpreadSheetDocument& sheet, const char* rangeText) {
  SheetRange r;
  if (!ParseRange(rangeText, &r)) return {};
  std::string out = "[";
  for (int32_t row = r.row1; row <= r.row2; ++row) {
    if (row > r.row1) out += ',';
    out += '[';
    for (int32_t column = r.col1; column <= r.col2; ++column) {
      if (column > r.col1) out += ',';
      // An empty cell adds nothing between its commas, so a row holding 1 and a gap becomes
      // "[1,]".
      if (Cell(sheet, row, column) != nullptr) out += CellClipboardText(sheet, row, column);
    }
    out += ']';
  }
  return out + "]";
}

SheetStatisticsWindow* AsSheetStatisticsWindow(QVModuleWindow* window) {
  // The cast is checked at run time and gives null for a null window or one of another kind, which
  // lets the search below pass its windows in untested.
  return dynamic_cast<SheetStatisticsWindow*>(window);
}

SheetStatisticsWindow* FindSheetStatisticsWindow(QVMainFrame* frame) {
  if (frame == nullptr) return nullptr;
  // The base window is tried first, so the application's own sheet wins over others on display.
  for (QVModuleWindow* w : {frame->BaseWindow(), frame->FirstWindow(), frame->SecondWindow(), frame->ActiveWindow()})
    if (SheetStatisticsWindow* sheet = AsSheetStatisticsWindow(w)) return sheet;
  return nullptr;
}
