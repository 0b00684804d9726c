// Number texts fitted into a width (table cells) and the texts of complex
// numbers, rectangular and polar.
#include <cstring>
#include <string>

#include "storage/objects/calc_text.h"
#include "algebra/core/output/number_text.h"
#include "numbers/comparisons.h"
#include "numbers/complex_pair.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"

namespace {

bool IsFinite(const OBCD* x) { return (x->b[0] >> 4) == kBcdKindFinite; }

// Whether x is a special value that complex texts write alone.
bool IsWordValue(const OBCD* x) {
  uint8_t kind = x->b[0] >> 4;
  return kind == kBcdKindUndefined || kind == kBcdKindTrue || kind == kBcdKindFalse || kind == kBcdKindError;
}

// The low nibble of byte 0 holds the first digit, which is 0 in a finite number only when the
// whole value is 0, so one nibble decides. Special values fail the first test.
bool IsZeroValue(const OBCD* x) { return IsFinite(x) && (x->b[0] & 0x0F) == 0; }

int Chars(const std::string& s) { return TextCharCount(s.c_str()); }

// The byte offset of the exponent mark, or npos.
size_t MarkAt(const std::string& s) { return s.find("\xEE\x03"); }

// The first n characters of s.
std::string FirstChars(const std::string& s, int n) {
  // Steps by whole characters because a calculator character can take several bytes, and a cut
  // inside one would leave a broken sequence.
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) i += CalcCharSize(s.c_str() + i);
  return s.substr(0, i);
}

// Cuts after w - 1 characters and ends with the overflow mark when too long.
std::string CutToWidth(const std::string& s, int w) {
  if (Chars(s) <= w) return s;
  // The mark takes one place itself: "123456" at width 5 becomes "1234" plus the mark.
  return FirstChars(s, w > 1 ? w - 1 : 0) + "\xEE\x8F";
}

void DropTrailingZeros(std::string& mantissa) {
  // Without a point the zeros are significant, so "100" stays, while "1.500" becomes "1.5" and
  // "2.00" becomes "2". Callers split off the exponent part first, or its zeros would be dropped
  // too.
  if (mantissa.find('.') == std::string::npos) return;
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
  if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
}

bool IsWhole(const OBCD* x) {
  OBCD f = *x;
  BcdFracPart(&f);
  return IsZeroValue(&f);
}

// Picks how many significant digits to round to, from the exponent e, the k characters of the
// exponent part and the width w. A positive whole number that fits gets w + 1, so rounding leaves
// it alone: 1234 at width 6 gives 7. One that does not fit gives up four places for the exponent:
// 12345678 at width 6 gives 2 digits. A negative fraction yields one digit less than a positive
// one, for its sign.
int RoundingCount(bool whole, bool negative, int e, int k, int w) {
  auto exponentRow = [&](bool neg) {
    if (w == 4) return 2;
    if (neg && w == 9) return w - k - 2;
    int c = w - k;
    return (neg ? c < 2 : c <= 0) ? 2 : c;
  };
  if (whole && negative) {
    if (k > 0) return exponentRow(true);
    if (e < w - 1) return w;
    return w < 5 ? 2 : w - 4;
  }
  if (whole) {
    if (k > 0) return exponentRow(false);
    if (e < w) return w + 1;
    return w > 4 ? w - 4 : 2;
  }
  // A small fraction written positionally spends places on its leading zeros, so they are charged
  // like an exponent part: e = -2 at width 8 leaves 6 digits.
  if (k == 0 && e < 0) k = -e;
  if (negative) {
    if (k >= w - 2) k = w - 3;
    return w - k - 1;
  }
  return k >= w - 1 ? 2 : w - k;
}

}  // namespace

uint32_t ObcdFormattedCore(const OBCD* x, char* out, uint16_t width, uint16_t format, uint16_t digits,
                           uint16_t plusSign) {
  int w = width < 2 ? 2 : (width > 30 ? 30 : width);
  char text[kNumberTextSize];
  if (!IsFinite(x)) {
    SpecialValueText(x, text, plusSign);
    std::strcpy(out, CutToWidth(text, w).c_str());
    return 1;
  }
  // The exponent part of |x| in Normal form and the exponent.
  OBCD a = *x;
  BcdAbs(&a);
  // Measured on the absolute value, so that k counts just the exponent part. Fix and Sci are
  // measured in Normal mode 2 as well.
  ObcdNormalCore(&a, text, format == 3 ? 3 : 2, 0);
  std::string normal = text;
  size_t mark = MarkAt(normal);
  int k = mark == std::string::npos ? 0 : Chars(normal.substr(mark));
  ObcdDigits d;
  ObcdToDigits(&a, &d);
  bool negative = (x->b[11] >> 4) > 4 && !IsZeroValue(x);
  int c = RoundingCount(IsWhole(x), negative, d.exponent, k, w);
  // Round, then write in the format.
  OBCD y = *x;
  // A number has 15 digits, so a larger count means no rounding. If rounding fails or leaves the
  // finite range, y keeps the unrounded value.
  if (c >= 1 && c <= 15) {
    OBCD r = *x;
    if (BcdRoundSignificant(&r, static_cast<uint16_t>(c)) == 0 && IsFinite(&r)) y = r;
  }
  OBCD ya = y;
  BcdAbs(&ya);
  OBCD hundredth;
  TextToObcd("0.01", &hundredth);
  auto below = [&](OBCD v) { return BcdCompare(&v, &hundredth) == kBcdRelLess; };
  if (format == 0) {
    ObcdFixCore(&y, text, digits, plusSign);
    OBCD back;
    // The Fix text is read back to see what it still shows. 0.004 at two decimals reads back as 0,
    // below 0.01, so Normal form replaces it rather than hiding the value.
    TextToObcd(text, &back);
    BcdAbs(&back);
    if (below(back)) ObcdNormalCore(&y, text, 2, plusSign);
  } else if (format == 1) {
    ObcdSciCore(&y, text, digits, plusSign);
  } else {
    // Mode 3 would spell out small values positionally; below 0.01 mode 2 is used instead, which
    // turns to an exponent from 10^-3 down.
    ObcdNormalCore(&y, text, below(ya) ? 2 : format, plusSign);
  }
  std::string s = text;
  mark = MarkAt(s);
  std::string mantissa = mark == std::string::npos ? s : s.substr(0, mark);
  std::string exponentPart = mark == std::string::npos ? "" : s.substr(mark);
  if (Chars(s) <= w) {
    // Zeros go even in Fix and Sci format, so a fitted text may show fewer decimals than digits
    // asks for.
    DropTrailingZeros(mantissa);
    std::strcpy(out, (mantissa + exponentPart).c_str());
    return 1;
  }
  // Still too long for the width.
  bool sign = !mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+');
  ObcdDigits yd;
  ObcdToDigits(&y, &yd);
  // A positional text can be cut safely only behind its whole part. With exponent 6 there are 7
  // whole digits, which width 6 cannot hold, and cutting them would change the magnitude, so the
  // number moves to exponent form.
  if (exponentPart.empty() && (yd.exponent < -2 || yd.exponent >= (sign ? w - 1 : w))) {
    std::string sci;
    {
      char buf[kNumberTextSize];
      yd.point = 0;
      DigitsToText(&yd, 15, 1, buf, plusSign);
      sci = buf;
      ExponentText(&yd, buf);
      exponentPart = buf;
    }
    mantissa = sci;
  }
  if (mantissa.empty()) mantissa = "0";
  int kk = Chars(exponentPart);
  int room = w - kk - (sign ? 1 : 0);
  if (room < 1) room = 1;
  // The mantissa is cut and not rounded again, and the exponent is kept whole. At width 8 with a
  // 3-character exponent, "-1.234567" has room for 4 characters plus the sign and becomes "-1.23".
  std::string cut = FirstChars(mantissa, room + (sign ? 1 : 0));
  DropTrailingZeros(cut);
  std::string result = cut + exponentPart;
  // Cutting can remove each non-zero digit: "-0.04" at width 3 is cut to "-0." and then "-0".
  if (result == "-0") result = "0";
  // Room is never below 1, so a long exponent can still exceed a narrow width; this last cut
  // enforces it.
  std::strcpy(out, CutToWidth(result, w).c_str());
  return 1;
}

uint32_t ObcdToTextFormatted(const OBCD* x, char* out, uint16_t width, uint16_t format, uint16_t digits) {
  return ObcdFormattedCore(x, out, width, format, digits, 0);
}

namespace {

// Writes z with the real core f(x, out, plusSign).
template <class F>
uint32_t ComplexText(const CBCD* z, char* out, F f) {
  // A special word in either part replaces the whole text, the real part's first. Otherwise zero
  // parts are left out, and the imaginary core is asked for a plus sign when a real part precedes
  // it.
  char re[kNumberTextSize], im[kNumberTextSize];
  out[0] = '\0';
  if (IsWordValue(&z->re)) return f(&z->re, out, 0);
  if (IsWordValue(&z->im)) return f(&z->im, out, 0);
  if (IsZeroValue(&z->im)) return f(&z->re, out, 0);
  if (IsZeroValue(&z->re)) {
    f(&z->im, im, 0);
    std::string s = im;
    if (s == "1") s.clear();
    s += "\xEE\x01";
    std::strcpy(out, s.c_str());
    return 1;
  }
  f(&z->re, re, 0);
  f(&z->im, im, 1);
  std::string s = re;
  // The comparison is on text, so a coefficient of 1 vanishes only when written exactly so;
  // "+1.00" in Fix format keeps its digits.
  if (std::strcmp(im, "+1") == 0)
    s += "\xEC\xEA";
  else if (std::strcmp(im, "-1") == 0)
    s += "\xEC\xEB";
  else
    s += im;
  s += "\xEE\x01";
  std::strcpy(out, s.c_str());
  return 1;
}

}  // namespace

uint32_t ComplexToTextNormal(const CBCD* z, char* out, uint32_t mode) {
  return ComplexText(z, out, [&](const OBCD* x, char* o, uint16_t p) { return ObcdNormalCore(x, o, mode, p); });
}
uint32_t ComplexToTextFix(const CBCD* z, char* out, int decimals) {
  return ComplexText(z, out, [&](const OBCD* x, char* o, uint16_t p) { return ObcdFixCore(x, o, decimals, p); });
}
uint32_t ComplexToTextSci(const CBCD* z, char* out, int digits) {
  return ComplexText(z, out, [&](const OBCD* x, char* o, uint16_t p) { return ObcdSciCore(x, o, digits, p); });
}
uint32_t ComplexToTextFull(const CBCD* z, char* out) {
  return ComplexText(z, out, [&](const OBCD* x, char* o, uint16_t p) { return ObcdFullCore(x, o, p); });
}
uint32_t ComplexToTextFormatted(const CBCD* z, char* out, uint16_t width, uint16_t format, uint16_t digits) {
  char text[2 * kNumberTextSize];
  ComplexText(z, text, [&](const OBCD* x, char* o, uint16_t p) {
    return ObcdFormattedCore(x, o, width, format, digits, p);
  });
  // Each part was fitted to the width alone, so the joined text can be about twice as long and is
  // cut once more. This cut follows the full width, whereas the core limits each part to 30.
  std::strcpy(out, CutToWidth(text, width < 2 ? 2 : width).c_str());
  return 1;
}

uint32_t ComplexToTextPolar(const CBCD* z, char* out, uint16_t width, uint16_t format, uint16_t digits,
                            uint32_t angleUnit) {
  const int w = width < 2 ? 2 : width;
  char text[kNumberTextSize];
  out[0] = '\0';
  if (IsWordValue(&z->re) || IsWordValue(&z->im)) {
    ObcdFormattedCore(IsWordValue(&z->re) ? &z->re : &z->im, out, width, format, digits, 0);
    return 1;
  }
  // The modulus, and the argument in the angle unit.
  CBCD modulus = *z;
  // The modulus replaces the real part of the copy, and the argument is computed in place over a
  // copy of the real part, so z stays unchanged.
  CbcdAbs(&modulus);
  OBCD argument = z->re, y = z->im;
  BcdAngle(&argument, &y, 1);
  BcdRadiansToUnit(&argument, static_cast<uint16_t>(angleUnit));
  ObcdFormattedCore(&modulus.re, text, width, format, digits, 0);
  // Copied now because the same buffer receives the argument's text below.
  std::string s = text;
  if (!IsFinite(&modulus.re) || IsZeroValue(&modulus.re) || IsZeroValue(&argument)) {
    std::strcpy(out, s.c_str());
    return 1;
  }
  ObcdFormattedCore(&argument, text, width, format, digits, 0);
  s += "\xEE\x02";
  const bool normal = format == 2 || format == 3;
  if (normal && std::strcmp(text, "1") == 0)
    s += "\xEC\xEA";
  else if (normal && std::strcmp(text, "-1") == 0)
    s += "\xEC\xEB";
  else
    s += text;
  s += "\xEE\x01";
  std::strcpy(out, CutToWidth(s, w).c_str());
  return 1;
}
