// What the "Stat Calculation" result dialog shows for each calculation
// type: the title, the line under it and the rows, each row with its label,
// where its value comes from and when it is shown. Generated from
// data/calc_result_layouts.tsv and data/calc_result_rows.tsv.
#pragma once

#include <cstdint>

// The line under the title.
enum CalcResultFrame : uint8_t {
  kCalcFramePlain,    // nothing
  kCalcFrameData,     // "Data=List" or "Data=Variable" by byte +0
  kCalcFrameText,     // the fixed subtitle
  kCalcFrameFormula,  // the regression formula
  kCalcFrameLinear,   // the selector between y=a·x+b and y=a+b·x
};

enum CalcResultRowKind : uint8_t {
  kCalcRowValue,  // the number at byte +value of the result area
  kCalcRowText,   // the text value
  kCalcRowMode,   // the rows of the result variable of token value
};

// Relations 0 to 4 as the rows take them; these two read the relation from
// the u32 at byte +0 or +4 of the result area.
inline constexpr uint8_t kCalcRelationAt0 = 5;
inline constexpr uint8_t kCalcRelationAt4 = 6;

enum CalcResultRowWhen : uint8_t {
  kCalcRowAlways,
  kCalcRowIfByte0Zero,         // list data (or the two-tailed inverse normal)
  kCalcRowIfByte1Set,          // pooled variances
  kCalcRowIfAlternative2,      // the u32 at +0 is 2 (greater)
  kCalcRowIfAlternative3,      // ... 3 (less)
  kCalcRowIfAlternativeOther,  // ... anything else (not equal)
  kCalcRowIfModeOk,            // the mode rows before succeeded
};

struct CalcResultRowSpec {
  CalcResultRowKind kind;
  const char* label;
  const char* text;  // kCalcRowText only
  uint16_t value;    // byte offset, or the mode's token
  uint8_t relation;
  CalcResultRowWhen when;
};

struct CalcResultLayout {
  uint8_t type;
  int32_t title;  // message id
  const char* titleText;
  CalcResultFrame frame;
  const char* subtitle;  // or the formula against x
  const char* xtFormula;
  const char* ytFormula;
  const CalcResultRowSpec* rows;
  uint8_t rowCount;
};

// The layout of a calculation type; nullptr for a type without one (0, 15
// to 99, 123, 144 and above).
const CalcResultLayout* FindCalcResultLayout(int32_t type);
// The regression formula of a type 3 to 14 in form 0 (y against x), 1 (x
// against t) or 2 (y against t); nullptr otherwise.
const char* CalcRegressionFormula(int32_t type, int32_t form);
