// Cell names as the user types and reads them: an optional absolute marker,
// the column letters (A = 1 ... Z = 26, AA = 27 ... BL = 64, either case),
// an optional marker and the row digits; a range is two names joined by
// ":". In typed text the marker is "$" or the calculator character 0xEDEB;
// printed names show "$". The kernel-text forms of references are the calls
// cell(column, row) and range(cell(..), cell(..)).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sheet/model/cell_address.h"

// The absolute marker inside calculator text.
inline constexpr char kAbsoluteMarker[] = "\xED\xEB";

// Results of ParseCellName.
enum CellNameStatus : int32_t {
  kCellNameFailed = 0,
  kCellNameAtEnd = 1,
  kCellNameRangeFollows = 2,  // ":" follows
  kCellNameTextFollows = 3,
};

// One name from text (leading and trailing blanks skipped): the address,
// each part negative when its marker was present, and *rest the text after
// it (at ":" for status 2). In Picture Plot mode only the columns T, X and
// Y and the rows of its table are names.
int32_t ParseCellName(const char* text, CellAddress* out, const char** rest = nullptr);
// A whole text that is one name (status 1) or one range of two names: true
// with the corners (both the same for one name).
bool ParseCellOrRangeName(const char* text, SheetRange* out);

// "$" before an absolute part, "?" for a part that is 0, letters and digits
// (Picture Plot names x, y, t in that mode).
std::string PrintCellName(CellAddress a);
// The first corner's name, and ":" and the second's unless they are the
// same cell.
std::string PrintRangeName(const SheetRange& r);
std::string ColumnLetters(int16_t column);
// cell(column,row) and (range(cell(..),cell(..))) with signed numbers.
std::string PrintCellCall(CellAddress a);
std::string PrintRangeCall(CellAddress first, CellAddress second);

// The spreadsheet's functions inside formulas, by name.
enum SheetFunctionCode : int32_t {
  kSheetFunctionNone = 0,
  kSheetFunctionCell = 1,
  kSheetFunctionRange = 2,
  kSheetFunctionRow = 3,
  kSheetFunctionCol = 4,
  kSheetFunctionCount = 5,
  kSheetFunctionCellIf = 6,
};
struct SheetFunction {
  const char* name;
  int32_t code;
};
inline constexpr SheetFunction kSheetFunctions[] = {{"cell", kSheetFunctionCell},   {"range", kSheetFunctionRange},
                                                    {"row", kSheetFunctionRow},     {"col", kSheetFunctionCol},
                                                    {"count", kSheetFunctionCount}, {"cellIf", kSheetFunctionCellIf}};
// The code of a function name (the name's bytes up to length), 0 for none.
int32_t SheetFunctionOfName(const char* name, size_t length);
