/*
 * Turns typed text into a decimal line and raw hexadecimal digits. ConvertToHex tokenises and
 * evaluates the text and cuts the value to its integer part, and ToHexDigits produces the shortest
 * digits whose leading one shows the sign. Figures and spacing are applied afterwards by
 * FormatHexDigits, so the same raw digits can be shown again in another layout without a new
 * evaluation.
 */
#include "apps/statistics/listeditor/hex_conversion.h"

#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/output/number_text.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/complex_pair.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"

namespace {

// Eleven digits hold every accepted magnitude, since 16^11 is about 1.76E13 and the limit is 1E13.
constexpr int kHexMaxDigits = 11;

}  // namespace

void ToHexDigits(OBCD value, HexResult* result) {
  result->digits.clear();
  result->message.clear();
  if (ObcdKindClass(value) != 4) {
    result->message = "NonNumerical ERROR";
    return;
  }
  result->negative = ObcdIsNegative(value);
  OBCD magnitude = ObcdAbs(value);
  // A negative n is written as the inverted digits of |n| - 1. For -26 the magnitude is 25, hex
  // 19, and each digit taken from 15 gives E6.
  if (result->negative) magnitude = ObcdPlusInt(magnitude, -1);
  if (ObcdIsZero(magnitude)) {
    result->digits = "0";
    if (result->negative) result->digits = "F";
    return;
  }
  OBCD limit{};
  BcdFromDecimalText("1E13", &limit);
  // Zero has already returned, so a magnitude below 1 here comes from a fraction such as 0.5.
  if (ObcdLess(magnitude, 1) != 0) {
    result->message = "NoInteger";
    return;
  }
  if (ObcdGreaterOrEqual(magnitude, limit) != 0) {
    result->message = "Overflow";
    return;
  }
  // Below 10^13: two parts below 10^7 each give the exact integer.
  OBCD high = ObcdDivideByInt(magnitude, 1000000);
  BcdIntPart(&high);
  const OBCD low = ObcdMinus(magnitude, ObcdTimesInt(high, 1000000));
  uint64_t n = static_cast<uint64_t>(ObcdToIntClamped(high)) * 1000000u + static_cast<uint64_t>(ObcdToIntClamped(low));
  std::vector<int> digits;
  while (n != 0 && static_cast<int>(digits.size()) < kHexMaxDigits) {
    digits.push_back(static_cast<int>(n % 16));
    n /= 16;
  }
  std::string text;
  // The leading digit must tell the sign: 8 to F reads as negative. So 200 becomes 0C8 and -200,
  // from C7, becomes F38. The zero case returned earlier, so digits is not empty.
  if (digits.back() >= 8) text += result->negative ? 'F' : '0';
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const int d = result->negative ? 15 - *it : *it;
    text += "0123456789ABCDEF"[d];
  }
  result->digits = text;
}

std::string FormatHexDigits(const std::string& digits, bool negative, uint16_t figures, uint16_t spacing) {
  std::string text = digits;
  if (figures > kHexFiguresAuto && figures <= kHexFiguresLast) {
    // Code 304 means four figures: E6 is padded with its sign digit to FFE6, while longer text
    // keeps only its lowest four digits.
    const size_t n = figures - kHexFiguresAuto;
    if (text.size() < n) text.insert(0, n - text.size(), negative ? 'F' : '0');
    if (text.size() > n) text = text.substr(text.size() - n);
  }
  if (spacing > kHexSpacingNone && spacing <= kHexSpacingLast) {
    // Codes 201 to 205 give groups of 2 to 6, counted from the right: 0C8 in twos becomes 0 C8.
    const size_t g = spacing - 199u;
    std::string grouped;
    for (size_t i = 0; i < text.size(); ++i) {
      if (i != 0 && (text.size() - i) % g == 0) grouped += ' ';
      grouped += text[i];
    }
    text = grouped;
  }
  return text;
}

HexResult ConvertToHex(const char* text) {
  HexResult result;
  std::vector<uint8_t> tokens(30720);
  uint32_t length = 0;
  if (int32_t code = TokeniseText(text, tokens.data(), &length, &result.errorPosition)) {
    result.code = code;
    return result;
  }
  CasNumberRecord record{};
  uint8_t* image = nullptr;
  uint32_t status = 0;
  const uint32_t kind = CasEvaluateTextToNumber(text, &record, &image, &status, 1);
  // Runs on success and failure alike; image is not used after it, and the number is taken from
  // the local record.
  CasHeapReset();
  if (kind != 0) {
    result.code = kind == 3 && status != 0 ? static_cast<int32_t>(status) : 32;
    return result;
  }
  const CBCD pair{record.re, record.im};
  const uint16_t real = BcdComplexIsReal(&pair);
  if (real == 2) {
    result.code = 17;
    return result;
  }
  if (real == 240) {
    result.code = static_cast<int32_t>(status != 0 ? status : BcdErrorCode(&record.re));
    // A failed evaluation must not leave code at 0, which callers read as success.
    if (result.code == 0) result.code = 16;
    return result;
  }
  OBCD value = record.re;
  BcdIntPart(&value);
  char decimal[32] = {};
  ObcdToTextFull(&value, decimal);
  // Set before the digits are made, so a value that overflows still shows its decimal line.
  result.decimal = decimal;
  ToHexDigits(value, &result);
  return result;
}

std::string HexLineText(const HexResult& result, uint16_t figures, uint16_t spacing) {
  if (result.code != 0) return {};
  if (result.digits.empty()) return result.message;
  return FormatHexDigits(result.digits, result.negative, figures, spacing);
}
