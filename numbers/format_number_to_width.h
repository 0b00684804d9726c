// Fitting a number's display text into a field a number of characters wide
// (spreadsheet columns, the applications' numeric tables and summaries):
// the analysis of the number's digits and the choice of format and digit
// count that FormatNumberToWidth (numbers/obcd_value_services.h) prints with.
//
// Format codes: 0 Fix (digits = decimals), 1 Sci (digits = significant
// digits, 0 meaning 10), 2 Normal 1, 3 Normal 2.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

inline constexpr int kNoRoundingCarry = -1000;

// The digits of a number rounded to the ten digits the display shows.
struct NumberDigitsInfo {
  bool valid = false;     // finite (nothing is adapted otherwise)
  bool negative = false;
  int exponent = 0;       // the number is d.ddd × 10^exponent
  int exponentDigits = 1; // 1, 2 when |exponent| > 9, 3 when > 99
  int significant = 1;    // 1 + the place of the last non-zero digit among the first ten
  int carry = kNoRoundingCarry;  // the most significant digits whose rounding carries into a new leading digit
  int decimals = 0;       // decimals needed to show every significant digit
  int boundary = 0;       // -1 at exponent -10 or -100, +1 at 9 or 99: a carry changes the exponent's width
};

NumberDigitsInfo AnalyseNumberDigits(const OBCD& x);

// The significant digits a scientific text of the number can show in width
// characters.
int SciDigitsThatFit(const NumberDigitsInfo& info, int width);
// The decimals a Fix (format 0) or Normal text can show in width characters
// (negative when not even the integer part fits).
int DecimalsThatFit(const NumberDigitsInfo& info, int width, int format);
// Whether the format writes the number in scientific form.
bool NeedsScientific(const NumberDigitsInfo& info, int format);
// Adapts format and digits so that the text fits width characters: Sci cuts
// its digits, Fix and Normal give up decimals (a Normal number with a
// fraction becoming Fix) and switch to Sci when even that is not enough.
// With noSwitch set the format never becomes Sci.
void FitFormatToWidth(const NumberDigitsInfo& info, int16_t* format, uint32_t* digits, int width,
                      bool noSwitch = false);
