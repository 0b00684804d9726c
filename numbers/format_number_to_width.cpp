// A number's display text fitted to a field width: the digits of the number
// as the display rounds it decide how many decimals or significant digits
// still fit, and the text comes from the kernel's display routines through
// ObcdServices().formatText.
#include "numbers/format_number_to_width.h"

#include <algorithm>

#include "numbers/engine/engine_digits.h"
#include "numbers/obcd.h"
#include "numbers/obcd_value_services.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"

namespace {

constexpr int kFix = 0, kSci = 1, kNormal1 = 2, kNormal2 = 3;
// The display shows ten significant digits (rounded at the eleventh).
constexpr int kShownDigits = 10;

// Mantissa digit i (0 the leading one) of a number record.
int MantissaDigit(BcdDigits packed, int i) { return static_cast<int>(packed >> (4 * (23 - (i + 1)))) & 0xF; }

bool IsNormal(int format) { return format == kNormal1 || format == kNormal2; }

bool HasFraction(const NumberDigitsInfo& info) { return info.exponent + 1 < info.significant; }

}  // namespace

NumberDigitsInfo AnalyseNumberDigits(const OBCD& x) {
  NumberDigitsInfo info;
  if (BcdClassify(&x) != kBcdClassFinite) return info;
  OBCD y = x;
  if (BcdRoundSignificant(&y, kShownDigits + 1) != 0 || BcdClassify(&y) != kBcdClassFinite) y = x;
  const BcdDigits packed = BcdLoadDigits(&y);
  int digit[kShownDigits];
  for (int i = 0; i < kShownDigits; ++i) digit[i] = MantissaDigit(packed, i);
  info.valid = true;
  if (digit[0] == 0) return info;  // zero: one digit, exponent 0
  info.negative = ObcdIsNegative(y);
  info.exponent = BcdGetExponent(&y);
  const int size = info.exponent < 0 ? -info.exponent : info.exponent;
  info.exponentDigits = size > 99 ? 3 : size > 9 ? 2 : 1;
  for (int i = 0; i < kShownDigits; ++i)
    if (digit[i] != 0) info.significant = i + 1;
  int nines = 0;
  while (nines < kShownDigits && digit[nines] == 9) ++nines;
  if (nines == kShownDigits || (nines > 0 && digit[nines] >= 5))
    info.carry = nines;
  else if (nines >= 2)
    info.carry = nines - 1;
  info.decimals = info.significant - info.exponent - 1;
  if (info.exponent == -10 || info.exponent == -100)
    info.boundary = -1;
  else if (info.exponent == 9 || info.exponent == 99)
    info.boundary = 1;
  return info;
}

int SciDigitsThatFit(const NumberDigitsInfo& info, int width) {
  // Sign, exponent mark, exponent sign and the point besides the digits.
  const int fixedPart = (info.negative ? 1 : 0) + info.exponentDigits + 3;
  if (width == fixedPart) return 1;
  const int g = width - fixedPart;
  if (g > info.carry) return g;
  // Rounding to g digits carries, and the carry may change the exponent's
  // width: one digit more where it drops a digit, unless g + 1 no longer
  // carries; one less where it adds one.
  if (info.boundary == -1 && g == info.carry) return g;
  return g - info.boundary;
}

int DecimalsThatFit(const NumberDigitsInfo& info, int width, int format) {
  const int integerDigits = std::max(1, info.exponent + 1);
  const bool point = HasFraction(info) || format == kFix;
  const int f = width - (info.negative ? 1 : 0) - (point ? 1 : 0) - integerDigits;
  // A place stays free for a rounding carry into a new integer digit.
  return f > info.decimals || info.exponent < 0 ? f : f - 1;
}

bool NeedsScientific(const NumberDigitsInfo& info, int format) {
  const int e = info.exponent;
  if (format == kNormal1) return e < -2 || e > 9;
  if (format == kNormal2) return e < -9 || e > 9;
  return e > 9;
}

void FitFormatToWidth(const NumberDigitsInfo& info, int16_t* format, uint32_t* digits, int width, bool noSwitch) {
  for (;;) {
    if (*format == kSci) {
      const int g = SciDigitsThatFit(info, width);
      const uint32_t shown = *digits == 0 ? 10 : *digits;
      if (g < 0 || shown > static_cast<uint32_t>(g)) *digits = static_cast<uint32_t>(std::max(1, g));
      return;
    }
    if (*format != kFix && !IsNormal(*format)) return;
    if (NeedsScientific(info, *format)) {
      if (noSwitch) return;
      *digits = info.significant == 10 ? 0 : static_cast<uint32_t>(info.significant);
    } else {
      const int f = DecimalsThatFit(info, width, *format);
      const int64_t wanted = *format == kFix ? static_cast<int64_t>(*digits) : std::max(0, info.decimals);
      if (wanted <= f) return;
      int result = f;
      if (f < 0) {
        const bool integerFits = (*format == kFix ? info.exponent < 3 : info.exponent < 4) &&
                                 (info.exponent > -3 || *format == kFix);
        if (integerFits) {
          result = 0;
        } else {
          if (noSwitch) return;
          result = -1;
          *digits = 10;
        }
      }
      if (result >= 0) {
        if (IsNormal(*format) && HasFraction(info)) *format = kFix;
        *digits = static_cast<uint32_t>(result);
        return;
      }
    }
    *format = kSci;
    noSwitch = true;
  }
}

void FormatNumberToWidth(const OBCD& x, char* out, uint16_t width, int16_t format, uint32_t digits) {
  out[0] = '\0';
  if (format < kFix || format > kNormal2) return;
  if (format != kFix) {
    const NumberDigitsInfo info = AnalyseNumberDigits(x);
    if (info.valid) FitFormatToWidth(info, &format, &digits, width);
  }
  ObcdServices().formatText(x, out, format, digits);
}
