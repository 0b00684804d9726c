/*
 * Converts between cell names and signed addresses in both directions. Parsing turns an absolute
 * marker into a negative coordinate, and printing turns the sign back into "$". Range parsing and
 * printing are built on the single-name routines, and Picture Plot mode changes both which names
 * are accepted and how addresses are printed.
 */
#include "sheet/model/cell_names.h"

#include <cstring>

#include "sheet/model/picture_plot/picture_plot_mode.h"

namespace {

// Moves p past a marker of one or two bytes and leaves it alone when there is none.
bool SkipMarker(const char*& p) {
  if (*p == '$') {
    ++p;
    return true;
  }
  if (std::strncmp(p, kAbsoluteMarker, 2) == 0) {
    p += 2;
    return true;
  }
  return false;
}

void SkipBlanks(const char*& p) {
  while (*p == ' ') ++p;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The columns T, X and Y by their letter numbers.
bool PicturePlotColumn(int32_t column) { return column == 20 || column == 24 || column == 25; }

}  // namespace

int32_t ParseCellName(const char* text, CellAddress* out, const char** rest) {
  // A failed parse leaves rest at the start of the text and the address untouched.
  if (rest != nullptr) *rest = text;
  if (text == nullptr) return kCellNameFailed;
  const char* p = text;
  SkipBlanks(p);
  const bool absoluteColumn = SkipMarker(p);
  int32_t column = 0;
  while (IsLetter(*p)) {
    // Letters count in base 26 without a zero, and setting bit 0x20 folds the case: "BL" gives 2,
    // then 2 · 26 + 12 = 64.
    column = column * 26 + ((*p | 0x20) - 'a' + 1);
    // Testing after each letter also keeps a long run of letters from overflowing the number; the
    // row loop does the same with its digits.
    if (column > kSheetColumns) return kCellNameFailed;
    ++p;
  }
  if (column == 0) return kCellNameFailed;
  const bool absoluteRow = SkipMarker(p);
  int32_t row = 0;
  bool digits = false;
  while (*p >= '0' && *p <= '9') {
    row = row * 10 + (*p - '0');
    digits = true;
    if (row > kSheetRows) return kCellNameFailed;
    ++p;
  }
  if (!digits || row == 0) return kCellNameFailed;
  if (SheetPicturePlotMode() && (!PicturePlotColumn(column) || row > SheetPicturePlotRows())) return kCellNameFailed;
  SkipBlanks(p);
  if (out != nullptr) {
    out->row = static_cast<int16_t>(absoluteRow ? -row : row);
    out->column = static_cast<int16_t>(absoluteColumn ? -column : column);
  }
  if (rest != nullptr) *rest = p;
  if (*p == ':') return kCellNameRangeFollows;
  return *p == '\0' ? kCellNameAtEnd : kCellNameTextFollows;
}

bool ParseCellOrRangeName(const char* text, SheetRange* out) {
  CellAddress first, second;
  const char* rest = nullptr;
  const int32_t status = ParseCellName(text, &first, &rest);
  // "A1" fills both corners. "A1:B2" resumes one character past the colon, and "A1:B2:C3" fails
  // because its second name does not end the text. Corners keep the order in which they were
  // typed.
  if (status == kCellNameAtEnd) {
    second = first;
  } else if (status != kCellNameRangeFollows || ParseCellName(rest + 1, &second) != kCellNameAtEnd) {
    return false;
  }
  if (out != nullptr) *out = {first.row, first.column, second.row, second.column, 0, 0};
  return true;
}

std::string ColumnLetters(int16_t column) {
  std::string letters;
  // Subtracting 1 makes Z the last digit instead of a carry: 64 gives "L", then 2 gives "B", so
  // "BL". Column 0 gives an empty string.
  for (int32_t c = CellMagnitude(column); c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters;
}

std::string PrintCellName(CellAddress a) {
  std::string text;
  const bool picturePlot = SheetPicturePlotMode();
  if (a.column < 0) text += '$';
  if (a.column == 0) {
    text += '?';
  } else if (picturePlot) {
    const int16_t c = a.column;
    text += c == -25 || c == -2 || c == 2 || c == 64 ? 'y' : (c == 3 ? 't' : 'x');
  } else {
    text += ColumnLetters(a.column);
  }
  if (a.row < 0) text += '$';
  const int16_t row = CellMagnitude(a.row);
  if (row == 0) {
    text += '?';
  } else {
    // In Picture Plot mode the sheet's last row, 999, prints as the row count of the table.
    text += std::to_string(picturePlot && row == kSheetRows ? SheetPicturePlotRows() : row);
  }
  return text;
}

std::string PrintRangeName(const SheetRange& r) {
  std::string text = PrintCellName({r.row1, r.col1});
  // Signs take part in the comparison, so A1 with $A$1 prints as "A1:$A$1".
  if (r.row1 != r.row2 || r.col1 != r.col2) text += ":" + PrintCellName({r.row2, r.col2});
  return text;
}

std::string PrintCellCall(CellAddress a) {
  // Column comes first, the reverse of the struct's order: row -3, column 2 prints as
  // "cell(2,-3)".
  return "cell(" + std::to_string(a.column) + "," + std::to_string(a.row) + ")";
}

std::string PrintRangeCall(CellAddress first, CellAddress second) {
  return "(range(" + PrintCellCall(first) + "," + PrintCellCall(second) + "))";
}

// Matching is case-sensitive and needs equal lengths, so "co" finds nothing, and the name need not
// be terminated.
int32_t SheetFunctionOfName(const char* name, size_t length) {
  for (const SheetFunction& f : kSheetFunctions)
    if (std::strlen(f.name) == length && std::strncmp(f.name, name, length) == 0) return f.code;
  return kSheetFunctionNone;
}
