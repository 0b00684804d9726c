/*
 * Calculates with cell addresses and ranges whose parts carry a sign beside their magnitude. A
 * part of 0 means no cell in an address and, at the start of a range, a whole line. The functions
 * differ mainly in how they treat sign and zero: some keep the sign, some drop it, and some
 * compare signed values. They return new values, apart from the few that change a range through a
 * pointer.
 */
#include "sheet/model/cell_address.h"

#include <algorithm>

namespace {

int16_t Clamp16(int32_t v, int32_t low, int32_t high) { return static_cast<int16_t>(std::clamp(v, low, high)); }

// The magnitude must not be negative. An old part of -3 with magnitude 5 gives -5; an old part of
// 0 counts as positive.
int16_t WithSign(int16_t old, int32_t magnitude) {
  return static_cast<int16_t>(old < 0 ? -magnitude : magnitude);
}

int16_t OneIfZero(int16_t v) { return v == 0 ? 1 : CellMagnitude(v); }

// Only positive parts move; negative ones and 0 come back as they are. A move off the sheet gives
// 0 and is not clamped, so row 998 moved by 2 becomes 0, which CellIsInvalid then reports.
int16_t RelativeMove(int16_t part, int16_t by, int16_t limit) {
  if (part <= 0) return part;
  const int32_t moved = part + by;
  return moved < 1 || moved > limit ? 0 : static_cast<int16_t>(moved);
}

int Order(int32_t a, int32_t b) { return a == b ? 0 : (a < b ? -1 : 1); }

}  // namespace

uint32_t PackCellAddress(CellAddress a) {
  // The cast to 16 bits keeps the sign of a negative row out of the column's half. Row 2, column 3
  // packs to 0x00030002.
  return static_cast<uint16_t>(a.row) | (static_cast<uint32_t>(static_cast<uint16_t>(a.column)) << 16);
}

CellAddress UnpackCellAddress(uint32_t packed) {
  return {static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16)};
}

int16_t CellMagnitude(int16_t v) { return static_cast<int16_t>(v < 0 ? -v : v); }
int16_t CellRowNumber(CellAddress a) { return OneIfZero(a.row); }
int16_t CellColumnNumber(CellAddress a) { return OneIfZero(a.column); }
int16_t RangeRow1(const SheetRange& r) { return OneIfZero(r.row1); }
int16_t RangeCol1(const SheetRange& r) { return OneIfZero(r.col1); }
// Unlike the start, an end of 0 stays 0, so callers normalise the range first.
int16_t RangeRow2(const SheetRange& r) { return CellMagnitude(r.row2); }
int16_t RangeCol2(const SheetRange& r) { return CellMagnitude(r.col2); }

bool CellIsInvalid(CellAddress a) { return a.row == 0 || a.column == 0; }
bool CellIsEmpty(CellAddress a) { return a.row == 0 && a.column == 0; }

CellAddress CellClamp(CellAddress a) {
  return {Clamp16(a.row, 1, kSheetRows), Clamp16(a.column, 1, kSheetColumns)};
}
CellAddress CellClampZero(CellAddress a) {
  return {Clamp16(a.row, 0, kSheetRows), Clamp16(a.column, 0, kSheetColumns)};
}

CellAddress CellSetRowKeepSign(CellAddress a, int16_t row) { return {WithSign(a.row, CellMagnitude(row)), a.column}; }
CellAddress CellSetColumnKeepSign(CellAddress a, int16_t column) {
  return {a.row, WithSign(a.column, CellMagnitude(column))};
}

CellAddress CellAddClamped(CellAddress a, CellAddress offset) {
  // The sum is limited to 16 bits before it is narrowed; otherwise a large one could wrap to a
  // negative number and clamp to 1 instead of the last line.
  return CellClamp({static_cast<int16_t>(Clamp16(a.row + offset.row, -32768, 32767)),
                    static_cast<int16_t>(Clamp16(a.column + offset.column, -32768, 32767))});
}

CellAddress CellAddRelative(CellAddress a, CellAddress offset) {
  return {RelativeMove(a.row, offset.row, kSheetRows), RelativeMove(a.column, offset.column, kSheetColumns)};
}

// The offset works on the magnitude and the sign is put back: row -5 moved by 2 gives -7.
CellAddress CellAddByMagnitude(CellAddress a, CellAddress offset) {
  const int16_t row = Clamp16(CellMagnitude(a.row) + offset.row, 1, kSheetRows);
  const int16_t column = Clamp16(CellMagnitude(a.column) + offset.column, 1, kSheetColumns);
  return {WithSign(a.row, row), WithSign(a.column, column)};
}

// Row 1000 in column 3 becomes row 1 of column 4, and column 66 in row 5 becomes column 2 of row
// 6. What still lies outside gives the last cell; values below 1 are clamped and do not wrap back.
CellAddress CellAddWrap(CellAddress a, CellAddress offset) {
  int32_t row = a.row + offset.row;
  int32_t column = a.column + offset.column;
  while (row > kSheetRows && column < kSheetColumns) {
    row -= kSheetRows;
    ++column;
  }
  while (column > kSheetColumns && row < kSheetRows) {
    column -= kSheetColumns;
    ++row;
  }
  if (row > kSheetRows || column > kSheetColumns) return {kSheetRows, kSheetColumns};
  return CellClamp({static_cast<int16_t>(row), static_cast<int16_t>(column)});
}

CellAddress CellDifference(CellAddress a, CellAddress b) {
  return {static_cast<int16_t>(a.row - b.row), static_cast<int16_t>(a.column - b.column)};
}

int CellCompareRows(CellAddress a, CellAddress b) { return Order(CellMagnitude(a.row), CellMagnitude(b.row)); }
int CellCompareColumns(CellAddress a, CellAddress b) {
  return Order(CellMagnitude(a.column), CellMagnitude(b.column));
}

bool CellInRange(CellAddress a, const SheetRange& r) {
  // A start of 0 gets the sheet's limit as its end here, so a range with rows 0 to 0 and column 3
  // holds every cell of column C.
  const SheetRange n = SheetRangeNormalizeByMagnitude(r);
  const int16_t row = CellMagnitude(a.row), column = CellMagnitude(a.column);
  return row >= RangeRow1(n) && row <= RangeRow2(n) && column >= RangeCol1(n) && column <= RangeCol2(n);
}

// Compares signed values, so a start below 1 after the swap, negative or 0, opens that direction
// to the whole sheet. Columns 0 to 3 become 1 to 64.
SheetRange SheetRangeNormalize(const SheetRange& r) {
  SheetRange n = r;
  if (n.col1 > n.col2) std::swap(n.col1, n.col2);
  if (n.row1 > n.row2) std::swap(n.row1, n.row2);
  if (n.col1 < 1) {
    n.col1 = 1;
    n.col2 = kSheetColumns;
  }
  if (n.row1 < 1) {
    n.row1 = 1;
    n.row2 = kSheetRows;
  }
  n.row2 = Clamp16(n.row2, 1, kSheetRows);
  n.col2 = Clamp16(n.col2, 1, kSheetColumns);
  return n;
}

// Signs travel with their parts: rows -5 and 2 become 2 and -5. A start of 0 is kept as the mark
// of a whole line.
SheetRange SheetRangeNormalizeByMagnitude(const SheetRange& r) {
  SheetRange n = r;
  if (CellMagnitude(n.col1) > CellMagnitude(n.col2)) std::swap(n.col1, n.col2);
  if (CellMagnitude(n.row1) > CellMagnitude(n.row2)) std::swap(n.row1, n.row2);
  if (n.col1 == 0) n.col2 = kSheetColumns;
  if (n.row1 == 0) n.row2 = kSheetRows;
  return n;
}

SheetRange SheetRangeFromMagnitudes(const SheetRange& r) {
  SheetRange n = r;
  n.row1 = OneIfZero(r.row1);
  n.col1 = OneIfZero(r.col1);
  n.row2 = OneIfZero(r.row2);
  n.col2 = OneIfZero(r.col2);
  return SheetRangeNormalizeByMagnitude(n);
}

bool RangeIsWholeColumns(const SheetRange& r) { return r.row1 == 0 || (r.row1 == 1 && r.row2 == kSheetRows); }
bool RangeIsWholeRows(const SheetRange& r) { return r.col1 == 0 || (r.col1 == 1 && r.col2 == kSheetColumns); }
void RangeSetWholeColumns(SheetRange* r) {
  r->row1 = 1;
  r->row2 = kSheetRows;
}
void RangeSetWholeRows(SheetRange* r) {
  r->col1 = 1;
  r->col2 = kSheetColumns;
}

// Needs an ordered range: 3 to 7 gives 5. With a start of 0 the end is the count.
int32_t RangeRowCount(const SheetRange& r) {
  return r.row1 == 0 ? CellMagnitude(r.row2) : CellMagnitude(r.row2) - CellMagnitude(r.row1) + 1;
}
int32_t RangeColumnCount(const SheetRange& r) {
  return r.col1 == 0 ? CellMagnitude(r.col2) : CellMagnitude(r.col2) - CellMagnitude(r.col1) + 1;
}

// Uses signed values, so the range must already hold a real cell: starting from zeros, the minimum
// would stay at 0.
void RangeExtendTo(SheetRange* r, CellAddress a) {
  r->row1 = std::min(r->row1, a.row);
  r->col1 = std::min(r->col1, a.column);
  r->row2 = std::max(r->row2, a.row);
  r->col2 = std::max(r->col2, a.column);
}

// Signs and the mode fields do not count, but the order of the corners does.
bool SameRange(const SheetRange& a, const SheetRange& b) {
  return CellMagnitude(a.row1) == CellMagnitude(b.row1) && CellMagnitude(a.col1) == CellMagnitude(b.col1) &&
         CellMagnitude(a.row2) == CellMagnitude(b.row2) && CellMagnitude(a.col2) == CellMagnitude(b.col2);
}

// The whole sheet normalised and then emptied: every field zero.
SheetRange EmptyRangeRecord() { return SheetRange{}; }
