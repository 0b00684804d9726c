// Host-double computations for engine mode 0: every slot with a dispatch
// function computes on 64-bit doubles. Records are read through their decimal
// text and results are written back with 13 significant digits.
#include "numbers/engine/host_double.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/obcd_digits.h"

namespace {

// The one text buffer that every mode-0 read goes through.
char g_text[80];

// π as the mode-0 angle conversions take it (ten decimals).
constexpr double kPi = 3.1415926535;

// The kind of a number is the high nibble of byte 0, which is what the classification tests; these
// bytes therefore leave the first digit 0.
constexpr uint8_t kUndefinedByte = 0x80;
constexpr uint8_t kErrorByte = 0xF0;
constexpr uint8_t kInfinityByte = 0x40;
constexpr uint16_t kPlusInfinityWord = 0x1000;
constexpr uint16_t kMinusInfinityWord = 0x6000;
// Error codes are plain binary numbers stored in the exponent word, not BCD like an exponent.
constexpr uint16_t kScaleOverflow = 28;
constexpr uint16_t kTrigRange = 16;

// Digit i (1-based) of a record's bytes: d1 is the low nibble of byte 0,
// then two digits a byte, the earlier one in the high nibble.
char DigitChar(const uint8_t* bytes, int i) {
  // Digits 2 and 3 share byte 1, digits 4 and 5 byte 2, so i / 2 is the byte and an even i takes
  // the high nibble.
  uint8_t nibble = i == 1 ? (bytes[0] & 0xF) : (i % 2 == 0 ? bytes[i / 2] >> 4 : bytes[i / 2] & 0xF);
  return static_cast<char>('0' + nibble);
}

// Writes text that atof can parse: digits 1, 2, 3 with word 0x1002 become 1.23 followed by zeros
// and E2. The kind nibble is not looked at.
int RecordToText(const uint8_t* bytes, int digit_count, uint16_t word, char* out) {
  char* p = out;
  // Zero must be caught first, because its word would otherwise be read as the exponent -1000.
  if (word == 0) {
    std::strcpy(out, "0");
    return 0;
  }
  if (word >= 0x5000) {
    *p++ = '-';
    // Only the top decimal digit changes, so binary subtraction on the BCD word is exact: 0x6002
    // becomes 0x1002.
    word = static_cast<uint16_t>(word - 0x5000);
  }
  *p++ = DigitChar(bytes, 1);
  *p++ = '.';
  for (int i = 2; i <= digit_count; ++i) *p++ = DigitChar(bytes, i);
  if (word != 0x1000) {
    // The word holds the exponent plus 1000, so 0x0998 gives -2.
    int exponent = static_cast<int>(BcdDecimalFromWord(word)) - 1000;
    p += std::snprintf(p, 8, "E%d", exponent);
  }
  *p = '\0';
  return 0;
}

// ecvt with 13 digits: the digits (rounded), the decimal point position k
// (value = 0.digits × 10^k) and the sign.
void Ecvt13(double d, char digits[14], int* k, int* negative) {
  char text[32];
  // One digit before the point and twelve after make 13 significant digits, rounded by the
  // library. The argument must be finite, as infinity and NaN print no digits.
  std::snprintf(text, sizeof text, "%.12e", d);
  const char* p = text;
  *negative = 0;
  if (*p == '-') {
    *negative = 1;
    ++p;
  }
  int n = 0;
  // Skips the decimal point. For 12.5 the digits are 125 and zeros, the printed exponent is 1 and
  // k becomes 2, since 12.5 = 0.125 × 10^2.
  for (; *p != 'e' && *p != '\0'; ++p)
    if (*p >= '0' && *p <= '9') digits[n++] = *p;
  digits[n] = '\0';
  *k = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
}

// Only byte 0 is written; the remaining digits and the exponent word keep their old values, so
// nothing should read them once a number is undefined.
void SetUndefined(BcdWorkNumber* w) { w->b[0] = kUndefinedByte; }
void SetUndefined(OBCD* x) { x->b[0] = kUndefinedByte; }

void SetErrorWork(BcdWorkNumber* w, uint16_t code) {
  w->b[0] = kErrorByte;
  // The error code takes the place of the exponent, where ErrorCodeOf finds it in the low byte.
  BcdSetWordOf(w, code);
}

double Read(const OBCD* x) { return BcdObcdToDouble(x); }
double Read(const BcdWorkNumber* w) { return BcdWorkToDouble(w); }
bool Inf(double d) { return BcdDoubleIsInfinite(d); }

// Slots that work on the record itself.

uint32_t HdUnpack(const OBCD* x, BcdWorkNumber* w) {
  // Eight bytes carry the record's 15 digits; the four zero bytes extend them to the 23 of a work
  // number, and the exponent word moves over unchanged.
  std::memcpy(w->b, x->b, 8);
  std::memset(w->b + 8, 0, 4);
  w->b[12] = x->b[10];
  w->b[13] = x->b[11];
  return 0;
}

uint32_t HdPack(const BcdWorkNumber* w, OBCD* x) {
  // Digits 16 to 23 are cut off without rounding. Results computed here have 13 significant
  // digits, so they lose nothing.
  std::memcpy(x->b, w->b, 8);
  x->b[8] = 0;
  x->b[9] = 0;
  x->b[10] = w->b[12];
  x->b[11] = w->b[13];
  return 0;
}

// Normalising and rounding have nothing to do in this mode, because results are already cut to 13
// digits when they are written.
uint32_t HdNormalize(OBCD*) { return 0; }
uint32_t HdRoundWork(BcdWorkNumber*) { return 0; }

// The kind is checked first, since for other kinds the same byte is part of an exponent.
uint32_t ErrorCodeOf(uint8_t byte0, uint8_t word_low) { return (byte0 >> 4) == kBcdKindError ? word_low : 0; }
uint32_t HdErrorCode(const OBCD* x) { return ErrorCodeOf(x->b[0], x->b[10]); }
uint32_t HdErrorCodeWork(const BcdWorkNumber* w) { return ErrorCodeOf(w->b[0], w->b[12]); }

uint32_t ClassOf(uint8_t byte0, uint16_t word) {
  switch (byte0 >> 4) {
    case kBcdKindFinite: return kBcdClassFinite;
    // The sign of an infinity is in its word: 0x1000 for plus, 0x6000 for minus.
    case kBcdKindInfinity: return word > 0x5000 ? kBcdClassMinusInfinity : kBcdClassPlusInfinity;
    case kBcdKindUndefined: return kBcdClassUndefined;
    case kBcdKindTrue: return kBcdClassTrue;
    case kBcdKindFalse: return kBcdClassFalse;
    // Any kind nibble not listed above counts as an error.
    default: return kBcdClassError;
  }
}
uint32_t HdClassify(const OBCD* x) { return ClassOf(x->b[0], BcdWordOf(x)); }
uint32_t HdClassifyWork(const BcdWorkNumber* w) { return ClassOf(w->b[0], BcdWordOf(w)); }

uint32_t HdAbsExponentWord(uint16_t* word) {
  if (*word > 0x5000) *word = static_cast<uint16_t>(*word - 0x5000);
  return 0;
}

// Zero stays zero, so no negative zero arises from it; otherwise the sign offset 0x5000 is added
// or removed.
uint32_t HdNegateExponentWord(uint16_t* word) {
  if (*word > 0x5000) {
    *word = static_cast<uint16_t>(*word - 0x5000);
  } else if (*word != 0) {
    *word = static_cast<uint16_t>(*word + 0x5000);
  }
  return 0;
}

uint32_t HdSignum(OBCD* x) {
  // The word has to be read before the record is cleared, as it alone decides between 0, 1 and -1.
  uint16_t word = BcdWordOf(x);
  std::memset(x->b, 0, sizeof x->b);
  if (word == 0) return 0;
  x->b[0] = 1;
  BcdSetWordOf(x, word > 0x5000 ? 0x6000 : 0x1000);
  return 0;
}

uint32_t HdIsFiniteZero(const OBCD* x) {
  return BcdEngineClassify(x) == kBcdClassFinite && BcdWordOf(x) == 0 ? 1 : 2;
}

uint32_t HdExponentValue(const uint16_t* word) {
  int v = static_cast<int>(BcdDecimalFromWord(*word));
  // Removes the sign offset first: word 0x6002 reads as 6002, then 1002, and the result is 2.
  if (v > 5000) v -= 5000;
  return static_cast<uint32_t>(static_cast<int16_t>(v - 1000));
}

// Comparisons.

uint32_t HdCompare(const OBCD* a, const OBCD* b) {
  double ra = Read(a), rb = Read(b);
  // Two infinities of one sign have no order; without this test they would compare as equal.
  if (Inf(ra) && Inf(rb) && BcdDoubleSign(ra) == BcdDoubleSign(rb)) {
    // The routine reports "no relation" by leaving undefined in its first
    // operand, which the number layer always passes as a writable record.
    SetUndefined(const_cast<OBCD*>(a));
    return kBcdRelNone;
  }
  if (ra == rb) return kBcdRelEqual;
  return ra < rb ? kBcdRelLess : kBcdRelGreater;
}

// Works like HdCompare but reports only equal or not equal, again marking the first operand for
// two like infinities.
uint32_t HdCompareEqual(const OBCD* a, const OBCD* b) {
  double ra = Read(a), rb = Read(b);
  if (Inf(ra) && Inf(rb) && BcdDoubleSign(ra) == BcdDoubleSign(rb)) {
    SetUndefined(const_cast<OBCD*>(a));
    return kBcdRelNone;
  }
  return ra == rb ? kBcdRelEqual : kBcdRelNotEqual;
}

// The sign is expressed as a relation to zero, with the same codes as a comparison, not as 1, 0 or
// -1.
uint32_t SignOf(double d) { return d > 0 ? kBcdRelGreater : (d < 0 ? kBcdRelLess : kBcdRelEqual); }
uint32_t HdSign(const OBCD* x) { return SignOf(Read(x)); }
uint32_t HdSignWork(const BcdWorkNumber* w) { return SignOf(Read(w)); }
uint32_t HdTestZero(const OBCD* x) { return Read(x) == 0 ? kBcdRelEqual : kBcdRelNotEqual; }

// Two-operand arithmetic.

uint32_t HdAdd(BcdWorkNumber* a, const BcdWorkNumber* b) {
  double ra = Read(a), rb = Read(b);
  // Infinities of opposite sign have no sum. Otherwise an infinite operand decides the result and
  // the finite one is dropped.
  if (Inf(ra) && Inf(rb) && BcdDoubleSign(ra) != BcdDoubleSign(rb)) {
    SetUndefined(a);
  } else if (Inf(ra)) {
    BcdWorkFromDouble(ra, a);
  } else if (Inf(rb)) {
    BcdWorkFromDouble(rb, a);
  } else {
    BcdWorkFromDouble(ra + rb, a);
  }
  return 0;
}

uint32_t HdSubtract(BcdWorkNumber* a, BcdWorkNumber* b) {
  double ra = Read(a), rb = Read(b);
  if (Inf(ra) && Inf(rb) && BcdDoubleSign(ra) == BcdDoubleSign(rb)) {
    SetUndefined(a);
  } else if (Inf(ra)) {
    BcdWorkFromDouble(ra, a);
  } else if (Inf(rb)) {
    // Taking away an infinity gives the opposite one: 5 minus plus infinity is minus infinity.
    BcdWorkFromDouble(-rb, a);
  } else {
    BcdWorkFromDouble(ra - rb, a);
  }
  return 0;
}

uint32_t HdMultiply(BcdWorkNumber* a, const BcdWorkNumber* b) {
  double ra = Read(a), rb = Read(b);
  if (!Inf(ra) && !Inf(rb)) {
    BcdWorkFromDouble(ra * rb, a);
    return 0;
  }
  // At least one operand is infinite here. The product of the signs is 0 just when the other is
  // zero, which is undefined; -2 times plus infinity gives -1 and so minus infinity.
  int sign = BcdDoubleSign(ra) * BcdDoubleSign(rb);
  if (sign == 0) {
    SetUndefined(a);
  } else {
    BcdWorkFromDouble(sign > 0 ? HUGE_VAL : -HUGE_VAL, a);
  }
  return 0;
}

uint32_t HdDivide(BcdWorkNumber* a, const BcdWorkNumber* b) {
  double ra = Read(a), rb = Read(b);
  // A zero divisor comes first, so 0 / 0 and infinity / 0 are undefined as well.
  if (rb == 0 || (Inf(ra) && Inf(rb))) {
    SetUndefined(a);
  } else if (Inf(ra)) {
    // Only the divisor's sign matters for an infinite dividend: plus infinity divided by -2 is
    // minus infinity.
    BcdWorkFromDouble(BcdDoubleSign(rb) * ra, a);
  } else if (Inf(rb)) {
    BcdWorkFromDouble(0.0, a);
  } else {
    BcdWorkFromDouble(ra / rb, a);
  }
  return 0;
}

// One-operand functions. Unary runs f on a finite x; an infinite x gets the
// value the slot gives for that infinity (or undefined).
enum class AtInf { kUndefined, kSame, kPlus, kZero, kMinusOne, kOne, kNatural };

// Holds the outcome for plus and for minus infinity separately, since functions such as exp treat
// them differently.
struct InfRule {
  AtInf plus;
  AtInf minus;
};

uint32_t Unary(BcdWorkNumber* x, double (*f)(double), InfRule rule) {
  double r = Read(x);
  if (Inf(r)) {
    switch (r > 0 ? rule.plus : rule.minus) {
      case AtInf::kUndefined: SetUndefined(x); return 0;
      case AtInf::kSame: BcdWorkFromDouble(r, x); return 0;
      case AtInf::kPlus: BcdWorkFromDouble(HUGE_VAL, x); return 0;
      case AtInf::kZero: BcdWorkFromDouble(0.0, x); return 0;
      case AtInf::kMinusOne: BcdWorkFromDouble(-1.0, x); return 0;
      case AtInf::kOne: BcdWorkFromDouble(1.0, x); return 0;
      // Leaves the switch, so the infinity goes into f below and the library's own answer is
      // stored.
      case AtInf::kNatural: break;
    }
  }
  // A NaN from f, for an argument outside its domain, is stored as the undefined value by
  // BcdWorkFromDouble.
  BcdWorkFromDouble(f(r), x);
  return 0;
}

constexpr InfRule kNatural = {AtInf::kNatural, AtInf::kNatural};
constexpr InfRule kNoInfinity = {AtInf::kUndefined, AtInf::kUndefined};
constexpr InfRule kLogRule = {AtInf::kPlus, AtInf::kUndefined};

// Truncates toward zero, so -2.5 gives -2; HdIntg and HdRoundToInteger build their own rounding on
// this.
double IntegerPart(double d) {
  double whole;
  std::modf(d, &whole);
  return whole;
}
// The fraction keeps the sign of d: -2.5 gives -0.5.
double FractionPart(double d) {
  double whole;
  return std::modf(d, &whole);
}

uint32_t HdSqrt(BcdWorkNumber* x) {
  return Unary(x, [](double d) { return std::pow(d, 0.5); }, kNatural);
}
uint32_t HdIntPart(BcdWorkNumber* x) { return Unary(x, IntegerPart, kNoInfinity); }
uint32_t HdFracPart(BcdWorkNumber* x) { return Unary(x, FractionPart, kNoInfinity); }
// Rounds down, so a negative number with a fraction needs one more step: -2.5 truncates to -2 and
// becomes -3, while -2 stays.
uint32_t HdIntg(BcdWorkNumber* x) {
  return Unary(
      x, [](double d) { return d < 0 && FractionPart(d) != 0 ? IntegerPart(d) - 1 : IntegerPart(d); }, kNoInfinity);
}
uint32_t HdRoundToInteger(BcdWorkNumber* x) {
  // Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
  return Unary(x, [](double d) { return IntegerPart(d >= 0 ? d + 0.5 : d - 0.5); }, kNoInfinity);
}
uint32_t HdLog10(BcdWorkNumber* x) {
  // The logarithm of 0 is minus infinity and is stored as such; a negative argument yields NaN and
  // so the undefined value.
  return Unary(x, [](double d) { return std::log10(d); }, kLogRule);
}
uint32_t HdLn(BcdWorkNumber* x) {
  return Unary(x, [](double d) { return std::log(d); }, kLogRule);
}
uint32_t HdLog10OnePlus(BcdWorkNumber* x) {
  return Unary(x, [](double d) { return std::log10(d + 1); }, kLogRule);
}
uint32_t HdPow10(BcdWorkNumber* x) {
  return Unary(x, [](double d) { return std::pow(10.0, d); }, {AtInf::kPlus, AtInf::kZero});
}
uint32_t HdPow10MinusOne(BcdWorkNumber* x) {
  return Unary(x, [](double d) { return std::pow(10.0, d) - 1; }, {AtInf::kPlus, AtInf::kMinusOne});
}
uint32_t HdExp(BcdWorkNumber* x) {
  return Unary(x, [](double d) { return std::exp(d); }, {AtInf::kPlus, AtInf::kZero});
}
uint32_t HdAsin(BcdWorkNumber* x) {
  // The factor 200 / π turns radians into grads, so an argument of 1 gives about 100. Arguments
  // beyond 1 in magnitude end up undefined.
  return Unary(x, [](double d) { return std::asin(d) * 200 / kPi; }, kNatural);
}
uint32_t HdAcos(BcdWorkNumber* x) {
  return Unary(x, [](double d) { return std::acos(d) * 200 / kPi; }, kNatural);
}
uint32_t HdAtan(BcdWorkNumber* x) {
  double r = Read(x);
  if (Inf(r)) {
    // The limits are written as exact values; going through the ten-decimal π would give
    // 100.0000000029.
    BcdWorkFromDouble(r > 0 ? 100.0 : -100.0, x);
    return 0;
  }
  BcdWorkFromDouble(std::atan(r) * 200 / kPi, x);
  return 0;
}
uint32_t HdSinh(BcdWorkNumber* x) {
  return Unary(x, [](double d) { return std::sinh(d); }, {AtInf::kSame, AtInf::kSame});
}
uint32_t HdCosh(BcdWorkNumber* x) {
  return Unary(x, [](double d) { return std::cosh(d); }, {AtInf::kPlus, AtInf::kPlus});
}
uint32_t HdTanh(BcdWorkNumber* x) {
  return Unary(x, [](double d) { return std::tanh(d); }, {AtInf::kOne, AtInf::kMinusOne});
}
uint32_t HdAsinh(BcdWorkNumber* x) {
  double r = Read(x);
  double square = std::pow(r, 2);
  // The square is tested rather than r, so a finite r above about 1.3E154 in magnitude also gives
  // an infinity.
  if (Inf(square)) {
    BcdWorkFromDouble(r > 0 ? HUGE_VAL : -HUGE_VAL, x);
    return 0;
  }
  double s = std::pow(square + 1, 0.5);
  // A negative r uses the odd symmetry of the function, because r + s would subtract two nearly
  // equal numbers. For r = -3, s is about 3.162 and the result is -ln 6.162, about -1.818.
  BcdWorkFromDouble(r >= 0 ? std::log(r + s) : -std::log(s - r), x);
  return 0;
}
uint32_t HdAcosh(BcdWorkNumber* x) {
  double r = Read(x);
  // Minus infinity must be sorted out before squaring, which would make it look like plus
  // infinity.
  if (Inf(r) && r < 0) {
    SetUndefined(x);
    return 0;
  }
  double square = std::pow(r, 2);
  if (Inf(square)) {
    BcdWorkFromDouble(HUGE_VAL, x);
    return 0;
  }
  // Below 1 either the root or the logarithm gets a negative argument, and the resulting NaN is
  // stored as undefined.
  BcdWorkFromDouble(std::log(r + std::pow(square - 1, 0.5)), x);
  return 0;
}
uint32_t HdAtanh(BcdWorkNumber* x) {
  // Equals half the logarithm of (1 + d) / (1 - d): 0.5 gives half of ln 3, about 0.549. The
  // arguments 1 and -1 reach plus and minus infinity, larger magnitudes become undefined.
  return Unary(x, [](double d) { return 0.5 * std::log(1 + 2 * d / (1 - d)); }, kNatural);
}

// Trigonometric functions: an infinite argument is error 16; the angle is
// converted to radians with the ten-decimal π.
uint32_t Trig(BcdWorkNumber* x, uint16_t unit, double (*f)(double)) {
  double r = Read(x);
  if (Inf(r)) {
    SetErrorWork(x, kTrigRange);
    return 0;
  }
  // Any unit code other than degrees and radians is treated as grads.
  double radians = unit == kBcdDegrees ? r * kPi / 180 : (unit == kBcdRadians ? r : r * kPi / 200);
  BcdWorkFromDouble(f(radians), x);
  return 0;
}
uint32_t HdSin(BcdWorkNumber* x, uint16_t unit) {
  return Trig(x, unit, [](double d) { return std::sin(d); });
}
uint32_t HdCos(BcdWorkNumber* x, uint16_t unit) {
  return Trig(x, unit, [](double d) { return std::cos(d); });
}
uint32_t HdTan(BcdWorkNumber* x, uint16_t unit) {
  return Trig(x, unit, [](double d) { return std::tan(d); });
}

uint32_t HdPower(BcdWorkNumber* x, const BcdWorkNumber* y) {
  double rx = Read(x), ry = Read(y);
  // The order of these tests matters: this one precedes the zero exponent rule, so 0 to the power
  // 0 is undefined and not 1.
  if (rx == 0 && ry <= 0) {
    SetUndefined(x);
  } else if (ry == 0) {
    BcdWorkFromDouble(1.0, x);
  } else if (rx < 0 && !Inf(ry) && FractionPart(ry) != 0) {
    // A negative base with a fractional exponent, such as -8 to the power 0.5, is error 16. Past
    // this branch a finite exponent of a negative base is an integer.
    SetErrorWork(x, kTrigRange);
  } else if (!Inf(rx) && !Inf(ry)) {
    BcdWorkFromDouble(std::pow(rx, ry), x);
  } else if (Inf(ry) && ry > 0) {
    // For an exponent of plus infinity, bases strictly between -1 and 1 tend to 0 and bases above
    // 1 grow without limit; at -1 and below the sign would never settle.
    if (rx == 1) {
      BcdWorkFromDouble(1.0, x);
    } else if (rx > 1) {
      BcdWorkFromDouble(HUGE_VAL, x);
    } else if (rx > -1) {
      BcdWorkFromDouble(0.0, x);
    } else {
      SetUndefined(x);
    }
  } else if (Inf(ry)) {
    // For minus infinity the roles are exchanged. A base of 0 cannot arrive here, as the first
    // test took it.
    if (rx == 1) {
      BcdWorkFromDouble(1.0, x);
    } else if (rx > 1) {
      BcdWorkFromDouble(0.0, x);
    } else if (rx > 0) {
      BcdWorkFromDouble(HUGE_VAL, x);
    } else if (rx >= -1) {
      SetUndefined(x);
    } else {
      BcdWorkFromDouble(0.0, x);
    }
  } else if (rx > 0) {
    // From here on the base is infinite and the exponent finite and nonzero.
    BcdWorkFromDouble(ry > 0 ? HUGE_VAL : 0.0, x);
  } else if (ry < 0) {
    BcdWorkFromDouble(0.0, x);
  } else {
    // The power of -1 supplies the sign: exponent 3 gives minus infinity, exponent 2 plus
    // infinity.
    BcdWorkFromDouble(std::pow(-1.0, ry) >= 0 ? HUGE_VAL : -HUGE_VAL, x);
  }
  return 0;
}

// Scaling by a power of ten: error 28 when the argument, the power or the
// product lies beyond the double range.
bool ScaledValue(double r, int16_t n, double* q) {
  if (Inf(r)) return false;
  // The power is checked on its own, so n above 308 fails even when a small r would bring the
  // product back into range. A very negative n gives 0, which succeeds with a zero result.
  double p = std::pow(10.0, n);
  if (Inf(p)) return false;
  *q = p * r;
  return !Inf(*q);
}

uint32_t HdScalePow10(OBCD* x, int16_t n) {
  double q;
  // When this fails q is unset and must not be used; the record then carries the error and the
  // code is returned too.
  if (!ScaledValue(Read(x), n, &q)) {
    x->b[0] = kErrorByte;
    BcdSetWordOf(x, kScaleOverflow);
    return kScaleOverflow;
  }
  BcdObcdFromDouble(q, x);
  return 0;
}

uint32_t HdScalePow10Work(BcdWorkNumber* x, int16_t n) {
  double q;
  if (!ScaledValue(Read(x), n, &q)) {
    SetErrorWork(x, kScaleOverflow);
    return kScaleOverflow;
  }
  // The finite form is enough, as ScaledValue has ruled out an infinite product.
  BcdWorkFromFiniteDouble(q, x);
  return 0;
}

// Integer conversions.

uint32_t FromInteger(int64_t n, OBCD* x) {
  char digits[24];
  // Negation happens in 64 bits, so the lowest 32-bit integer does not overflow. The number of
  // characters printed is also the decimal point position: 123 is 0.123 × 10^3.
  int count = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(n < 0 ? -n : n));
  BcdObcdFromDigits(digits, count, n < 0, x);
  return 0;
}
uint32_t HdFromInt16(int16_t n, OBCD* x) { return FromInteger(n, x); }
uint32_t HdFromInt32(int32_t n, OBCD* x) { return FromInteger(n, x); }

// ceil, then truncation to the integer type; the callers pass integral values
// inside the type's range, anything else is held at the nearest limit.
template <typename Int>
Int CeilToInteger(double d, double low, double high) {
  d = std::ceil(d);
  // Written as a negated test so that a NaN, which fails every comparison, also ends at the low
  // limit and never reaches the cast.
  if (!(d >= low)) return static_cast<Int>(low);
  if (d > high) return static_cast<Int>(high);
  return static_cast<Int>(d);
}
uint32_t HdToInt16(const OBCD* x, int16_t* out) {
  *out = CeilToInteger<int16_t>(Read(x), -32768.0, 32767.0);
  return 0;
}
uint32_t HdToInt32(const OBCD* x, int32_t* out) {
  *out = CeilToInteger<int32_t>(Read(x), -2147483648.0, 2147483647.0);
  return 0;
}

// Rounding to significant digits: slot 25 adds half a rounding unit, slot 26
// nine tenths of one, then the value is cut to whole units.
uint32_t RoundToUnit(BcdWorkNumber* x, uint16_t n, double fraction) {
  double r = Read(x);
  if (Inf(r)) {
    SetUndefined(x);
    return 0;
  }
  double log = std::log10(std::fabs(r));
  // A zero has the logarithm minus infinity and leaves here as undefined, since it has no leading
  // digit to count from.
  if (Inf(log)) {
    SetUndefined(x);
    return 0;
  }
  double t = IntegerPart(log);
  // The rounding unit, for n - 1 significant digits. For 123.456 and n = 4, t is 2 and p is 10^0 =
  // 1; for 0.0123456, t is -1 and p is 10^-4. Truncation of a negative logarithm goes up, hence
  // the different constant.
  double p = std::pow(10.0, log > 0 ? t - n + 2 : t - n + 1);
  if (Inf(p)) {
    SetUndefined(x);
    return 0;
  }
  double h = p * fraction;
  // The offset points away from zero. With unit 1, 123.456 becomes 123.956 for slot 25 and is cut
  // to 123, or 124.356 for slot 26 and is cut to 124.
  double y = r > 0 ? r + h : r - h;
  if (Inf(y)) return 0;
  BcdWorkFromDouble(y / p, x);
  // Reading the quotient back from x uses its 13-digit form, so a binary residue such as
  // 122.99999999999997 has become 123 before the cut.
  BcdWorkFromDouble(p * IntegerPart(Read(x)), x);
  return 0;
}
uint32_t HdRoundSignificant(BcdWorkNumber* x, uint16_t n) { return RoundToUnit(x, n, 0.5); }
uint32_t HdRoundDecimals(BcdWorkNumber* x, uint16_t n) { return RoundToUnit(x, n, 0.9); }

// Slots 29, 36, 37, 41, 46, 63 and 64 have no dispatch function and slots 65
// and 66 always run the built-in routine, so they have no entry here.
const BcdEngineTable kHostDoubleTable = {
    .Unpack = HdUnpack,
    .Pack = HdPack,
    .Normalize = HdNormalize,
    .ErrorCode = HdErrorCode,
    .ErrorCodeWork = HdErrorCodeWork,
    .Classify = HdClassify,
    .ClassifyWork = HdClassifyWork,
    .Add = HdAdd,
    .Subtract = HdSubtract,
    .Multiply = HdMultiply,
    .Divide = HdDivide,
    .Sqrt = HdSqrt,
    .AbsExponentWord = HdAbsExponentWord,
    .Signum = HdSignum,
    .IntPart = HdIntPart,
    .FracPart = HdFracPart,
    .Compare = HdCompare,
    .Sign = HdSign,
    .SignWork = HdSignWork,
    .CompareEqual = HdCompareEqual,
    .TestZero = HdTestZero,
    .IsFiniteZero = HdIsFiniteZero,
    .NegateExponentWord = HdNegateExponentWord,
    .Intg = HdIntg,
    .RoundToInteger = HdRoundToInteger,
    .RoundSignificant = HdRoundSignificant,
    .RoundDecimals = HdRoundDecimals,
    .RoundWork = HdRoundWork,
    .ExponentValue = HdExponentValue,
    .ExponentToNumber = nullptr,
    .ScalePow10 = HdScalePow10,
    .ScalePow10Work = HdScalePow10Work,
    .FromInt16 = HdFromInt16,
    .ToInt16 = HdToInt16,
    .FromInt32 = HdFromInt32,
    .ToInt32 = HdToInt32,
    .FallingFactorial = nullptr,
    .Binomial = nullptr,
    .Log10 = HdLog10,
    .Ln = HdLn,
    .Log10OnePlus = HdLog10OnePlus,
    .LnOnePlus = nullptr,
    .Pow10 = HdPow10,
    .Pow10MinusOne = HdPow10MinusOne,
    .Exp = HdExp,
    .Power = HdPower,
    .Root = nullptr,
    .Sin = HdSin,
    .Cos = HdCos,
    .Tan = HdTan,
    .Asin = HdAsin,
    .Acos = HdAcos,
    .Atan = HdAtan,
    .Sinh = HdSinh,
    .Cosh = HdCosh,
    .Tanh = HdTanh,
    .Asinh = HdAsinh,
    .Acosh = HdAcosh,
    .Atanh = HdAtanh,
    .SinhAlt = HdSinh,
    .TanhAlt = HdTanh,
    .AsinhAlt = HdAsinh,
    .AtanhAlt = HdAtanh,
    .BinToBcd = nullptr,
    .BcdToBin = nullptr,
    .AddBuiltin = nullptr,
    .SubtractBuiltin = nullptr,
};

}  // namespace

// The table lives for the whole run. Its null entries must not be called, so a caller has to know
// which slots this mode serves.
const BcdEngineTable* BcdHostDoubleTable() { return &kHostDoubleTable; }

int BcdObcdToText(const OBCD* x, char* out) { return RecordToText(x->b, 15, BcdWordOf(x), out); }
int BcdWorkToText(const BcdWorkNumber* w, char* out) { return RecordToText(w->b, 23, BcdWordOf(w), out); }

double BcdObcdToDouble(const OBCD* x) {
  // Each read overwrites the shared g_text and parses it at once, so two reads may follow one
  // another but must not run at the same time.
  BcdObcdToText(x, g_text);
  return std::atof(g_text);
}

double BcdWorkToDouble(const BcdWorkNumber* w) {
  BcdWorkToText(w, g_text);
  return std::atof(g_text);
}

// Covers both signs. A NaN compares false and is therefore handled later, as the undefined value.
bool BcdDoubleIsInfinite(double d) { return std::fabs(d) >= HUGE_VAL; }

int BcdDoubleSign(double d) { return d > 0 ? 1 : (d < 0 ? -1 : 0); }

void BcdWorkFromDouble(double d, BcdWorkNumber* w) {
  if (BcdDoubleIsInfinite(d)) {
    // Only byte 0 and the word are written, so digits of the previous value may remain behind an
    // infinity.
    w->b[0] = kInfinityByte;
    BcdSetWordOf(w, d > 0 ? kPlusInfinityWord : kMinusInfinityWord);
    return;
  }
  BcdWorkFromFiniteDouble(d, w);
}

void BcdWorkFromFiniteDouble(double d, BcdWorkNumber* w) {
  if (std::isnan(d)) {
    // Callers keep arguments inside each slot's domain; should a NaN still
    // arise, it is reported as the undefined value rather than as digits.
    SetUndefined(w);
    return;
  }
  char digits[14];
  int k, negative;
  Ecvt13(d, digits, &k, &negative);
  BcdWorkFromDigits(digits, k, negative, w);
}

int BcdWorkFromDigits(const char* digits, int k, int negative, BcdWorkNumber* w) {
  std::memset(w->b, 0, 14);
  // The work number is already cleared, so a leading 0 or an empty string leaves the canonical
  // zero.
  if (digits[0] == '0' || digits[0] == '\0') return 0;
  char first13[14];
  // Cuts a longer digit string to 13 characters without rounding; the packed record then limits
  // what reaches w, and unpacking fills the remaining places with zeros.
  std::snprintf(first13, sizeof first13, "%s", digits);
  OBCD packed;
  BcdObcdFromDigits(first13, k, negative, &packed);
  HdUnpack(&packed, w);
  return 0;
}

void BcdObcdFromDouble(double d, OBCD* x) {
  // Zero and NaN share the cleared record, and the undefined mark has to follow the clearing or it
  // would be erased. Unlike BcdWorkFromDouble, this function has no branch for infinities, so d
  // must not be infinite.
  if (d == 0 || std::isnan(d)) {
    std::memset(x->b, 0, sizeof x->b);
    if (std::isnan(d)) SetUndefined(x);
    return;
  }
  char digits[14];
  int k, negative;
  Ecvt13(d, digits, &k, &negative);
  BcdObcdFromDigits(digits, k, negative, x);
}
