/*
 * Converts between decimal floating-point values and token text in both directions. Reading
 * gathers digits, point and exponent in one pass and packs them as BCD. Writing goes through an
 * unpacked digit record: a core function rounds where its format needs it, unpacks the value,
 * chooses the layout and lets shared routines emit the characters. Values that are not finite fail
 * to unpack and take a separate text path.
 */
#include "algebra/core/output/number_text.h"

#include <cstring>

#include "algebra/core/runtime/shell_services.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"

namespace {

constexpr uint8_t kLeadUpper = 0xEC;
constexpr uint8_t kDisplayPlus = 0xEA;
constexpr uint8_t kDisplayMinus = 0xEB;

char* Put(char* at, uint8_t c) {
  *at++ = static_cast<char>(c);
  *at = '\0';
  return at;
}

char* PutText(char* at, const char* text) {
  while (*text != '\0') at = Put(at, static_cast<uint8_t>(*text++));
  return at;
}

bool IsFinite(const OBCD* x) { return (x->b[0] >> 4) == kBcdKindFinite; }

// x rounded at significant digit count - 1 when that gives a finite value.
OBCD Rounded(const OBCD* x, int count) {
  OBCD y = *x;
  // A count outside 1 to 15 leaves x unrounded, and so does a rounding that fails or leaves the
  // finite range, so a finite x stays finite.
  if (count < 1 || count > 15) return *x;
  if (BcdRoundSignificant(&y, static_cast<uint16_t>(count)) != 0 || !IsFinite(&y)) return *x;
  return y;
}

// The scientific text: point after the first digit, then the exponent part.
char* Scientific(ObcdDigits* d, char* out, uint16_t digits, uint16_t style, uint16_t plusSign) {
  d->point = 0;
  DigitsToText(d, digits, style, out, plusSign);
  char* at = out + std::strlen(out);
  ExponentText(d, at);
  return at + std::strlen(at);
}

}  // namespace

uint32_t TextToObcd(const char* tokens, OBCD* out) {
  std::memset(out->b, 0, sizeof out->b);
  const auto* p = reinterpret_cast<const uint8_t*>(tokens);
  uint8_t digits[15] = {};
  int stored = 0;           // significant digits kept
  int integerDigits = 0;    // significant digits before the point, kept or not
  int fractionZeros = 0;    // zeros after the point before the first significant digit
  bool point = false, anyDigit = false, negative = false;
  bool inExponent = false, exponentNegative = false;
  int exponentDigits = 0, exponentValue = 0;
  bool zeroBeforeMark = false;
  for (; *p != 0; ++p) {
    uint8_t c = *p;
    if (c == 0x0A || c == '+' || c == ' ') continue;
    if (c == kLeadUpper && (p[1] == kDisplayPlus || p[1] == kDisplayMinus)) {
      ++p;
      if (*p == kDisplayPlus) continue;
      c = '-';
    }
    if (c == 0xE4 && p[1] != 0) {
      uint8_t t = *++p;
      // A constant token ends the reading at once and replaces whatever was read; only infinity
      // takes the sign seen so far.
      switch (t) {
        case 0x02: BcdSetPi(out); return 1;
        case 0x03: BcdSetE(out); return 1;
        case 0x06: BcdSetFalse(out); return 1;
        case 0x07: BcdSetTrue(out); return 1;
        case 0x08: BcdSetUndefined(out); return 1;
        case 0x0B: BcdSetError(31, out); return 1;
        case 0x01:
          if (negative) BcdSetMinusInfinity(out); else BcdSetPlusInfinity(out);
          return 1;
        case 0x04: break;  // the exponent mark, below
        default: continue;
      }
      c = 0xFF;  // marks the exponent mark
    } else if (c == 0xEE && p[1] == 0x03) {
      ++p;
      c = 0xFF;
    }
    // 0xFF now stands for either spelling of the exponent mark. A mark with no digit before it
    // gets an implied 1, so a mark followed by 5 reads as 1E5.
    if (c == 0xFF) {
      if (!anyDigit) {
        digits[0] = 1;
        stored = 1;
        integerDigits = 1;
      } else if (stored == 0) {
        zeroBeforeMark = true;
      }
      inExponent = true;
      continue;
    }
    if (c == '-') {
      if (inExponent) exponentNegative = true; else negative = true;
      continue;
    }
    if (c == '.') {
      if (!inExponent) point = true;
      continue;
    }
    if (c < '0' || c > '9') continue;
    int v = c - '0';
    if (inExponent) {
      if (exponentDigits == 0 && v == 0) continue;
      // Leading exponent zeros are not counted, so a fourth digit means at least 1000. That
      // settles the result without reading on: zero for a negative exponent or zero mantissa,
      // otherwise signed infinity.
      if (++exponentDigits == 4) {
        if (exponentNegative || zeroBeforeMark || stored == 0) {
          std::memset(out->b, 0, sizeof out->b);
        } else if (negative) {
          BcdSetMinusInfinity(out);
        } else {
          BcdSetPlusInfinity(out);
        }
        return 1;
      }
      exponentValue = exponentValue * 10 + v;
      continue;
    }
    anyDigit = true;
    if (stored == 0 && v == 0) {
      if (point) ++fractionZeros;
      continue;
    }
    // Digits past the fifteenth are dropped without rounding, yet those before the point still
    // count toward the exponent.
    if (stored < 15) digits[stored++] = static_cast<uint8_t>(v);
    if (!point) ++integerDigits;
  }
  if (stored == 0 || zeroBeforeMark) return 1;  // 0
  // The exponent belongs to the first significant digit: 120 has three integer digits and gives 2,
  // 0.0012 has two fraction zeros and gives -3.
  int exponent = integerDigits > 0 ? integerDigits - 1 : -(fractionZeros + 1);
  exponent += exponentNegative ? -exponentValue : exponentValue;
  if (exponent < -999) return 1;
  if (exponent > 999) {
    if (negative) BcdSetMinusInfinity(out); else BcdSetPlusInfinity(out);
    return 1;
  }
  out->b[0] = digits[0];
  // The first digit sits in the low half of byte 0, below the kind; the other fourteen are packed
  // two to a byte in bytes 1 to 7.
  for (int i = 1; i < 15; ++i) {
    if (i % 2 == 1)
      out->b[(i + 1) / 2] = static_cast<uint8_t>(digits[i] << 4);
    else
      out->b[i / 2] |= digits[i];
  }
  // The exponent is stored plus 1000 as four BCD digits, and a negative number adds 5 to the top
  // one: exponent 2 gives 0x1002, or 0x6002 when negative; -3 gives 0x0997 or 0x5997.
  int word = exponent + 1000;
  uint16_t bcd = static_cast<uint16_t>((word / 1000) << 12 | (word / 100 % 10) << 8 | (word / 10 % 10) << 4 |
                                       word % 10);
  if (negative) bcd = static_cast<uint16_t>(bcd + 0x5000);
  out->b[10] = static_cast<uint8_t>(bcd & 0xFF);
  out->b[11] = static_cast<uint8_t>(bcd >> 8);
  return 1;
}

uint32_t ObcdToDigits(const OBCD* x, ObcdDigits* out) {
  if ((x->b[0] >> 4) != 0) return 1;
  std::memset(out, 0, sizeof *out);
  out->digits[0] = x->b[0] & 0x0F;
  for (int i = 1; i < 15; ++i)
    out->digits[i] = static_cast<uint8_t>(i % 2 == 1 ? x->b[(i + 1) / 2] >> 4 : x->b[i / 2] & 0x0F);
  if (out->digits[0] == 0) {
    std::memset(out->digits, 0, sizeof out->digits);
    return 0;
  }
  uint8_t hi = x->b[11], lo = x->b[10];
  int d3 = hi >> 4, d2 = hi & 0x0F, d1 = lo >> 4, d0 = lo & 0x0F;
  int v = 100 * d2 + 10 * d1 + d0;
  out->negative = d3 > 4 ? 1 : 0;
  // A top digit of 0 or 5 means a negative exponent: 0x5997 has v = 997 and gives -3.
  out->exponent = static_cast<int16_t>(d3 == 0 || d3 == 5 ? v - 1000 : v);
  out->point = out->exponent;
  return 0;
}

// Style 0 writes the asked number of digits, 1 drops trailing fraction zeros, 2 is like 0 but
// keeps a point after a whole number, and 3 is like 1 but keeps that point. With three digits, 5
// reads 5.00, 5, 5.00 and 5. in styles 0 to 3. Digits past the count are cut, not rounded.
uint32_t DigitsToText(ObcdDigits* d, uint16_t digits, uint16_t style, char* out, uint16_t plusSign) {
  char* at = out;
  *at = '\0';
  if (digits > 15) digits = 15;
  if (digits == 0) digits = 1;
  if (d->digits[0] == 0) {
    if (plusSign) at = Put(at, '+');
    if (style == 1) return Put(at, '0'), 1;
    at = Put(at, '0');
    if (style == 0 && digits == 1) return 1;
    at = Put(at, '.');
    if (style != 3)
      for (int i = 1; i < digits; ++i) at = Put(at, '0');
    return 1;
  }
  if (d->negative) at = Put(at, '-'); else if (plusSign) at = Put(at, '+');
  int p = d->point;
  int n = digits;
  if (style == 1 || style == 3) {
    // Zeros left of the point carry the size, so trimming stops there: 1200 keeps all four digits.
    int keep = p < 0 ? 1 : p + 1;
    while (n > keep && d->digits[n - 1] == 0) --n;
  }
  if (p < 0) {
    at = PutText(at, "0.");
    for (int i = 0; i < -p - 1; ++i) at = Put(at, '0');
    for (int i = 0; i < n; ++i) at = Put(at, static_cast<uint8_t>('0' + d->digits[i]));
    return 1;
  }
  if (n <= p + 1) {
    for (int i = 0; i <= p; ++i) at = Put(at, static_cast<uint8_t>('0' + (i < n && i < 15 ? d->digits[i] : 0)));
    if (style == 2 || style == 3) at = Put(at, '.');
    return 1;
  }
  for (int i = 0; i < n; ++i) {
    at = Put(at, static_cast<uint8_t>('0' + d->digits[i]));
    if (i == p) at = Put(at, '.');
  }
  return 1;
}

uint32_t ExponentText(ObcdDigits* d, char* out) {
  char* at = Put(out, 0xEE);
  at = Put(at, 0x03);
  at = Put(at, kLeadUpper);
  at = Put(at, d->exponent >= 0 ? kDisplayPlus : kDisplayMinus);
  int e = d->exponent < 0 ? -d->exponent : d->exponent;
  if (e >= 100) at = Put(at, static_cast<uint8_t>('0' + e / 100));
  if (e >= 10) at = Put(at, static_cast<uint8_t>('0' + e / 10 % 10));
  Put(at, static_cast<uint8_t>('0' + e % 10));
  return 1;
}

uint32_t SpecialValueText(const OBCD* x, char* out, uint16_t plusSign) {
  *out = '\0';
  switch (x->b[0] >> 4) {
    case kBcdKindError:
      if (BcdErrorCode(x) != 31) PutText(out, "Error");
      break;
    case kBcdKindUndefined: PutText(out, "Undefined"); break;
    case kBcdKindTrue: PutText(out, "TRUE"); break;
    case kBcdKindFalse: PutText(out, "FALSE"); break;
    case kBcdKindInfinity: {
      char* at = out;
      uint16_t word = static_cast<uint16_t>(x->b[11] << 8 | x->b[10]);
      // An infinity keeps its sign in the exponent word, where negative ones lie above 0x5000.
      if (word > 0x5000) at = Put(at, '-'); else if (plusSign) at = Put(at, '+');
      at = Put(at, 0xEE);
      Put(at, 0x05);
      break;
    }
    default: break;
  }
  return 1;
}

uint32_t ObcdNormalCore(const OBCD* x, char* out, uint32_t mode, uint16_t plusSign) {
  OBCD y = IsFinite(x) ? Rounded(x, 11) : *x;
  ObcdDigits d;
  if (ObcdToDigits(&y, &d) != 0) return SpecialValueText(&y, out, plusSign);
  int e = d.exponent;
  // Below the lower limit the value goes to scientific form: mode 2 sends 0.001 there, other modes
  // keep small values positional down to exponent -9.
  if (e >= (mode == 2 ? -2 : -9) && e <= 9) {
    d.point = static_cast<int16_t>(e);
    // For e below 0, e + 12 digits after -e - 1 zeros end at the eleventh decimal: at e = -3, two
    // zeros and nine digits.
    return DigitsToText(&d, static_cast<uint16_t>(e < 0 ? e + 12 : 10), 1, out, plusSign);
  }
  Scientific(&d, out, 10, 1, plusSign);
  return 1;
}

uint32_t ObcdFixCore(const OBCD* x, char* out, int decimals, uint16_t plusSign) {
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  ObcdDigits d;
  if (ObcdToDigits(x, &d) != 0) return SpecialValueText(x, out, plusSign);
  if (d.digits[0] == 0) return DigitsToText(&d, static_cast<uint16_t>(decimals + 1), 2, out, plusSign);
  // Rounding acts at digit count - 1, the last decimal shown, capped at ten digits: 123.456 with 2
  // decimals has exponent 2, so count is 6 and five digits remain, 123.46.
  int count = d.exponent + decimals + 2;
  if (count > 11) count = 11;
  OBCD y = count >= 1 ? Rounded(x, count) : *x;
  // Unpacked again because rounding can carry into a new digit: 9.999 with 2 decimals becomes
  // 10.00 with exponent 1.
  ObcdToDigits(&y, &d);
  int e = d.exponent;
  if (e >= 10) {
    Scientific(&d, out, 10, 1, plusSign);
    return 1;
  }
  // The first digit lies beyond the last decimal, or the value is 0, so only zeros are written,
  // without a minus sign.
  if (e < -decimals || d.digits[0] == 0) {
    char* at = out;
    *at = '\0';
    if (plusSign) at = Put(at, '+');
    at = PutText(at, "0.");
    for (int i = 0; i < decimals; ++i) at = Put(at, '0');
    return 1;
  }
  int n = decimals + e + 1;
  if (n > 10) n = 10;
  d.point = static_cast<int16_t>(e);
  return DigitsToText(&d, static_cast<uint16_t>(n), 2, out, plusSign);
}

uint32_t ObcdSciCore(const OBCD* x, char* out, int digits, uint16_t plusSign) {
  if (digits <= 0 || digits > 10) digits = 10;
  OBCD y = IsFinite(x) ? Rounded(x, digits + 1) : *x;
  ObcdDigits d;
  if (ObcdToDigits(&y, &d) != 0) return SpecialValueText(&y, out, plusSign);
  Scientific(&d, out, static_cast<uint16_t>(digits), 0, plusSign);
  return 1;
}

uint32_t ObcdFullCore(const OBCD* x, char* out, uint16_t plusSign) {
  ObcdDigits d;
  if (ObcdToDigits(x, &d) != 0) return SpecialValueText(x, out, plusSign);
  int e = d.exponent;
  // No rounding comes before this, so up to all 15 stored digits can appear.
  if (e >= -2 && e <= 9) {
    d.point = static_cast<int16_t>(e);
    return DigitsToText(&d, 15, 1, out, plusSign);
  }
  Scientific(&d, out, 15, 1, plusSign);
  return 1;
}

uint32_t ObcdToTextNormal(const OBCD* x, char* out, uint32_t mode) { return ObcdNormalCore(x, out, mode, 0); }
uint32_t ObcdToTextFix(const OBCD* x, char* out, int decimals) { return ObcdFixCore(x, out, decimals, 0); }
uint32_t ObcdToTextSci(const OBCD* x, char* out, int digits) { return ObcdSciCore(x, out, digits, 0); }
uint32_t ObcdToTextFull(const OBCD* x, char* out) { return ObcdFullCore(x, out, 0); }

std::string ObcdFullText(const OBCD& x) {
  char text[kNumberTextSize] = {};
  ObcdToTextFull(&x, text);
  return text;
}

void ObcdToTextSetup(const OBCD* x, char* out) {
  uint8_t digits = CasShellGetSetupFlag(1);
  switch (CasShellGetSetupFlag(0)) {
    case 1: ObcdToTextFix(x, out, digits); break;
    case 2: ObcdToTextSci(x, out, digits); break;
    // In this format the digit flag selects the small-number limit: 2 gives mode 3, where 0.001
    // stays positional.
    default: ObcdToTextNormal(x, out, digits == 2 ? 3 : 2); break;
  }
}
