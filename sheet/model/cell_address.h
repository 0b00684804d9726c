// Folder sheet/model: the cell model under every sheet — cells with their
// formats and contents, cell addresses and ranges, cell names, the
// reference nodes inside formulas and their adjustments, formula text, and
// the cell arrays; its rooms hold the range visitors (ranges/),
// recalculation, the sheet document (documents/), the chart settings
// (charts/) and Picture Plot mode (picture_plot/). The Spreadsheet, Picture
// Plot, the statistics applications, the charts, the graph tables and the
// notebook's strips use it. It calls the algebra kernel, the number layer,
// the object stream, the framework, the kit and the shell's setup and
// message texts.
//
// Cell addresses and range records, and the arithmetic on them. A
// coordinate is a signed 16-bit number: negative is the same row or column
// made absolute ("$"), 0 is none (an invalid reference, or every row or
// every column in a range corner).
#pragma once

#include <cstdint>

inline constexpr int16_t kSheetRows = 999;
inline constexpr int16_t kSheetColumns = 64;

struct CellAddress {
  int16_t row = 0;
  int16_t column = 0;
};

struct SheetRange {
  int16_t row1 = 0;
  int16_t col1 = 0;
  int16_t row2 = 0;
  int16_t col2 = 0;
  uint32_t mode = 0;
  uint32_t modeArgument = 0;
};

// The packed form: the row in the low half, the column in the high half.
uint32_t PackCellAddress(CellAddress a);
CellAddress UnpackCellAddress(uint32_t packed);

int16_t CellMagnitude(int16_t v);
// Row and column numbers: magnitudes, 0 giving 1.
int16_t CellRowNumber(CellAddress a);
int16_t CellColumnNumber(CellAddress a);
int16_t RangeRow1(const SheetRange& r);
int16_t RangeCol1(const SheetRange& r);
int16_t RangeRow2(const SheetRange& r);  // magnitude
int16_t RangeCol2(const SheetRange& r);  // magnitude

// Row or column 0; both 0 is empty.
bool CellIsInvalid(CellAddress a);
bool CellIsEmpty(CellAddress a);
// Rows to 1..999 and columns to 1..64 (the zero variant to 0..999, 0..64).
CellAddress CellClamp(CellAddress a);
CellAddress CellClampZero(CellAddress a);
// The magnitude of value with the old sign.
CellAddress CellSetRowKeepSign(CellAddress a, int16_t row);
CellAddress CellSetColumnKeepSign(CellAddress a, int16_t column);
// The offset added, clamped.
CellAddress CellAddClamped(CellAddress a, CellAddress offset);
// Only relative (positive) parts move; a part leaving the sheet becomes 0.
CellAddress CellAddRelative(CellAddress a, CellAddress offset);
// The magnitudes move, the signs stay, clamped.
CellAddress CellAddByMagnitude(CellAddress a, CellAddress offset);
// A row past 999 goes on in the next column, a column past 64 in the next
// row; past the last cell the address is (999, 64).
CellAddress CellAddWrap(CellAddress a, CellAddress offset);
CellAddress CellDifference(CellAddress a, CellAddress b);
// Compared by magnitude: 0 equal, -1 a before b, 1 a after b (rows first).
int CellCompareRows(CellAddress a, CellAddress b);
int CellCompareColumns(CellAddress a, CellAddress b);
bool CellInRange(CellAddress a, const SheetRange& r);

// Corners ordered by signed value; col1 below 1 gives columns 1-64, row1
// below 1 rows 1-999; row2 and col2 clamped.
SheetRange SheetRangeNormalize(const SheetRange& r);
// Corners ordered by magnitude; col1 0 gives col2 64, row1 0 row2 999.
SheetRange SheetRangeNormalizeByMagnitude(const SheetRange& r);
// Every corner as its magnitude (0 gives 1), then normalised by magnitude.
SheetRange SheetRangeFromMagnitudes(const SheetRange& r);
bool RangeIsWholeColumns(const SheetRange& r);
bool RangeIsWholeRows(const SheetRange& r);
void RangeSetWholeColumns(SheetRange* r);
void RangeSetWholeRows(SheetRange* r);
int32_t RangeRowCount(const SheetRange& r);
int32_t RangeColumnCount(const SheetRange& r);
void RangeExtendTo(SheetRange* r, CellAddress a);
bool SameRange(const SheetRange& a, const SheetRange& b);
SheetRange EmptyRangeRecord();
