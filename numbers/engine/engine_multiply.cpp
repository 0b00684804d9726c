// Built-in multiplication, division and square root of 23-digit work
// numbers, always truncated, never rounded.
//
// The digit-serial product loop (one multiplier digit at a time, lowest
// first, the running product shifted right and cut at position 23 before
// each digit's multiple is added) yields exactly floor(A * B / 10^22) for
// the two 23-digit mantissas A and B, because every cut is a floor of a
// value that only has integers added to it afterwards. The long division
// yields floor(A' * 10^22 / B) with A' = A or 10 A. Both are computed here on
// binary limbs of eight digits, which gives the same digits far faster.
// The square root's digit loop (subtracting odd multiples with a 5 marker)
// leaves the truncated root of its radicand, whose last digit depends on
// where the radicand was cut; for a normal radicand that is an integer root
// computed directly, and the loop itself (on binary integers) serves the
// rest.
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

namespace {

using u128 = unsigned __int128;

constexpr uint64_t kE8 = 100000000ull;

constexpr u128 Pow10(int n) {
  u128 v = 1;
  for (int i = 0; i < n; ++i) v *= 10;
  return v;
}

// floor(A * B / 10^22) modulo 10^24 on limbs.
BcdLimbs ProductLimbs(const BcdLimbs& a, const BcdLimbs& b) {
  uint64_t p4 = a.l2 * b.l2;
  uint64_t p3 = a.l1 * b.l2 + a.l2 * b.l1 + p4 / kE8;
  uint64_t p2 = a.l0 * b.l2 + a.l1 * b.l1 + a.l2 * b.l0 + p3 / kE8;
  uint64_t p1 = a.l0 * b.l1 + a.l1 * b.l0 + p2 / kE8;
  uint64_t p0 = a.l0 * b.l0 + p1 / kE8;
  uint64_t r2 = p2 % kE8;
  uint64_t r1 = p1 % kE8;
  // floor(P / 10^16) = p0 r1 r2 in base 10^8; dividing by 10^6 more:
  uint64_t t = r1 * 100 + r2 / 1000000;
  uint64_t u = p0 * 100 + t / kE8;
  return {(u / kE8) % kE8, u % kE8, t % kE8};
}

// Operands whose digits end by position 15 (every number unpacked from an
// OBCD): 16-digit binary values, and the 24-digit result from a high part of
// eight digits and a low part of sixteen.
bool ShortDigits(BcdDigits d) { return static_cast<uint32_t>(d) == 0; }
uint64_t High16(BcdDigits d) { return static_cast<uint64_t>(d >> 32); }
[[gnu::always_inline]] inline BcdDigits FromParts(uint64_t high8, uint64_t low16) {
  return (static_cast<BcdDigits>(BcdWordFromBinary(static_cast<uint32_t>(high8))) << 64) |
         Bcd16FromBinary(low16);
}

constexpr uint64_t kE16 = 10000000000000000ull;

// floor(A * B / 10^6) for two 16-digit mantissas: a 24-digit product.
BcdDigits ShortProduct(BcdDigits da, BcdDigits db) {
  uint64_t a0 = BcdWordToBinary(BcdDigitWord(da, 0)), a1 = BcdWordToBinary(BcdDigitWord(da, 1));
  uint64_t b0 = BcdWordToBinary(BcdDigitWord(db, 0)), b1 = BcdWordToBinary(BcdDigitWord(db, 1));
  // P = p0 10^16 + p1 10^8 + p2, and P / 10^6 = p0 10^10 + p1 100 + p2 / 10^6.
  uint64_t p0 = a0 * b0, p1 = a0 * b1 + a1 * b0, p2 = a1 * b1;
  uint64_t t = p1 * 100 + p2 / 1000000;
  uint64_t t_high = t / kE16;
  uint64_t low = (p0 % 1000000) * 10000000000ull + (t - t_high * kE16);
  uint64_t high = p0 / 1000000 + t_high;
  if (low >= kE16) {
    low -= kE16;
    high += 1;
  }
  if (high >= kE8) high %= kE8;  // only for operands that are not normalised
  return FromParts(high, low);
}

// floor(m 10^11 / b) for m below 10^16, from an estimate through the scaled
// reciprocal 10^11 / b corrected to the exact integer quotient; *remainder
// receives m 10^11 - q b.
uint64_t DivideEstimated(uint64_t m, uint64_t b, double scaled_reciprocal, uint64_t* remainder) {
  constexpr uint64_t kE11 = 100000000000ull;
  // Signed conversions: every value here lies below 2^63.
  double estimate = static_cast<double>(static_cast<int64_t>(m)) * scaled_reciprocal;
  auto q = static_cast<uint64_t>(static_cast<int64_t>(estimate));
  __int128 r = static_cast<__int128>(static_cast<u128>(m) * kE11);
  r -= static_cast<__int128>(static_cast<u128>(q) * b);
  // The estimate is off by at most one either way.
  while (r < 0) {
    q -= 1;
    r += b;
  }
  while (r >= static_cast<__int128>(b)) {
    q += 1;
    r -= b;
  }
  *remainder = static_cast<uint64_t>(r);
  return q;
}

// floor(A * 10^22 / B) for 16-digit mantissas with B <= A < 10 B: a first
// 12 quotient digits and then 11 more from the remainder.
BcdDigits ShortQuotient(uint64_t a, uint64_t b) {
  constexpr uint64_t kE11 = 100000000000ull;
  double scaled_reciprocal = 1e11 / static_cast<double>(static_cast<int64_t>(b));
  uint64_t r;
  uint64_t q1 = DivideEstimated(a, b, scaled_reciprocal, &r);
  uint64_t q2 = DivideEstimated(r, b, scaled_reciprocal, &r);
  return FromParts(q1 / 100000, (q1 % 100000) * kE11 + q2);
}

// floor(n * 10^22 / d) for n below 10^24 and the divisor d below 10^23.
u128 QuotientTimes1e22(u128 n, const BcdLimbs& divisor) {
  if (divisor.l2 == 0) {
    // The common case of a divisor with no digits past the 15th: one
    // division by a 64-bit value.
    uint64_t ds = divisor.l0 * kE8 + divisor.l1;
    return n * Pow10(14) / ds;
  }
  u128 d = BcdLimbsValue(divisor);
  u128 n1 = n * Pow10(11);
  u128 q1 = n1 / d;
  u128 r1 = n1 - q1 * d;
  u128 q2 = (r1 * Pow10(11)) / d;
  return q1 * Pow10(11) + q2;
}

}  // namespace

uint32_t BcdBuiltinMultiply(BcdWorkNumber* a, const BcdWorkNumber* b) {
  uint16_t wa = BcdWordOf(a);
  uint16_t wb = BcdWordOf(b);
  BcdDigits da = BcdLoadDigits(a);
  BcdDigits db = BcdLoadDigits(b);
  if (BcdIsZeroParts(wa, da) || BcdIsZeroParts(wb, db)) {
    BcdWorkZero(a);
    return 0;
  }
  // The sum of the words modulo 10^4 carries the product's sign: two sign
  // flags of 5000 cancel, one survives.
  int s = BcdWordValue(wa) + BcdWordValue(wb);
  if (s >= 10000) s -= 10000;
  if (s < 1000) {
    BcdWorkZero(a);
    return 0;
  }
  int s2 = s - 1000;
  if (s2 >= 2000 && s2 <= 4000) {
    BcdWorkInfinity(a, false);
    return 0;
  }
  if (s2 > 4000 && s2 < 5000) {
    BcdWorkZero(a);
    return 0;
  }
  if (s2 >= 7000) {
    BcdWorkInfinity(a, true);
    return 0;
  }
  BcdDigits product = ShortDigits(da) && ShortDigits(db)
                          ? ShortProduct(da, db)
                          : BcdFromLimbs(ProductLimbs(BcdToLimbs(da), BcdToLimbs(db)));
  BcdNormalizeInto(a, product, s2);
  return 0;
}

uint32_t BcdBuiltinDivide(BcdWorkNumber* a, const BcdWorkNumber* b) {
  uint16_t wa = BcdWordOf(a);
  uint16_t wb = BcdWordOf(b);
  BcdDigits da = BcdLoadDigits(a);
  BcdDigits db = BcdLoadDigits(b);
  if (BcdIsZeroParts(wb, db)) {
    a->b[0] = 0x80;  // undefined
    return 0;
  }
  if (BcdIsZeroParts(wa, da)) {
    BcdWorkZero(a);
    return 0;
  }
  bool mantissa_not_less = da >= db;
  int s = BcdWordValue(wa) + 1000;
  int wbv = BcdWordValue(wb);
  if (s <= 5000 && wbv >= 5001) {  // b's sign moves over to the quotient
    wbv -= 5000;
    s += 5000;
  }
  int s2 = s - wbv - (mantissa_not_less ? 0 : 1);
  if (s2 <= 0 || (s2 > 3500 && s2 <= 5000)) {
    BcdWorkZero(a);
    return 0;
  }
  if (s2 >= 2000 && s2 <= 3500) {
    BcdWorkInfinity(a, false);
    return 0;
  }
  if (s2 >= 7000) {
    BcdWorkInfinity(a, true);
    return 0;
  }
  // The dividend moves up one place when its mantissa is the smaller, so
  // that the first quotient digit is not zero.
  BcdDigits dividend = mantissa_not_less ? da : BcdShiftLeft(da, 1);
  if (ShortDigits(dividend) && ShortDigits(db) && (da >> 92) == 0 && (db >> 92) == 0 &&
      (db >> 88) != 0) [[likely]] {
    // Digits up to position 15 and a divisor with a first digit: the
    // dividend lies below ten times the divisor.
    BcdDigits q = ShortQuotient(Bcd16ToBinary(High16(dividend)), Bcd16ToBinary(High16(db)));
    if ((da >> 88) != 0) {
      // A normalised dividend: the quotient has exactly 23 digits and needs
      // no normalising, and its exponent was range-checked above.
      BcdStoreDigits(a, q);
      BcdSetWordOf(a, BcdWordOfValue(s2));
    } else {
      BcdNormalizeInto(a, q, s2);
    }
    return 0;
  }
  u128 q = QuotientTimes1e22(BcdLimbsValue(BcdToLimbs(dividend)), BcdToLimbs(db));
  if (q >= Pow10(23)) q %= Pow10(23);  // only for operands that are not normalised
  BcdNormalizeInto(a, BcdFromLimbs(BcdLimbsOf(q)), s2);
  return 0;
}

namespace {

// floor(sqrt(y)) for y below 10^46, given y modulo 2^128 and y as a double:
// the double's root (within 5 10^7 of the true one) is corrected by one
// Newton step on the exact difference y - r^2 (below 2^127 in magnitude,
// so arithmetic modulo 2^128 gives it exactly) and then by single steps.
u128 IntegerSqrt(u128 y_low, double y) {
  double estimate = __builtin_sqrt(y);
  auto r = static_cast<u128>(estimate);
  auto difference = static_cast<__int128>(y_low - r * r);
  auto step = static_cast<int64_t>(static_cast<double>(difference) / (2 * estimate));
  r = static_cast<u128>(static_cast<__int128>(r) + step);
  while (static_cast<__int128>(y_low - r * r) < 0) r -= 1;
  while (static_cast<__int128>(y_low - (r + 1) * (r + 1)) >= 0) r += 1;
  return r;
}

}  // namespace

uint32_t BcdBuiltinSqrt(BcdWorkNumber* x) {
  uint16_t word = BcdWordOf(x);
  BcdDigits digits = BcdLoadDigits(x);
  // A positive radicand with decimal digits and a first digit at position 1:
  // the digit loop leaves floor(sqrt(M 10^23)) for an odd exponent and
  // floor(sqrt(M' 10^22)) for an even one (M the 23-digit mantissa, M' = M
  // less its last unit when M is odd, as the radicand's shift drops it), so
  // the integer root gives the same digits.
  bool normal = word != 0 && word < 0x5000 && (digits >> 92) == 0 && (digits >> 88) != 0 &&
                BcdDigitsDecimal(digits);
  if (!normal || BcdIsZeroParts(word, digits)) return BcdBuiltinSqrtByDigits(x);
  int e = BcdWordValue(word) - 1000;
  BcdLimbs limbs = BcdToLimbs(digits);
  u128 m = BcdLimbsValue(limbs);
  double md = (static_cast<double>(limbs.l0) * 1e8 + static_cast<double>(limbs.l1)) * 1e8 +
              static_cast<double>(limbs.l2);
  u128 root;
  if (e % 2 != 0) {
    e -= 1;
    root = IntegerSqrt(m * Pow10(23), md * 1e23);
  } else {
    root = IntegerSqrt((m - (m & 1)) * Pow10(22), md * 1e22);
  }
  BcdNormalizeInto(x, BcdFromLimbs(BcdLimbsOf(root)), 1000 + e / 2);
  return 0;
}

uint32_t BcdBuiltinSqrtByDigits(BcdWorkNumber* x) {
  uint16_t word = BcdWordOf(x);
  BcdDigits digits = BcdLoadDigits(x);
  if (BcdIsZeroParts(word, digits)) {
    BcdWorkZero(x);
    return 0;
  }
  if (word >= 0x5000) {  // never requested; a negative radicand gives plus infinity
    BcdWorkInfinity(x, false);
    return 0;
  }
  const u128 kTen24 = Pow10(24);
  int e = BcdWordValue(word) - 1000;
  // Radicand: 5 x mantissa. An odd exponent is made even by counting the
  // mantissa ten times larger; an even one moves the radicand one place
  // right, dropping its last digit.
  u128 rem = (5 * BcdLimbsValue(BcdToLimbs(digits))) % kTen24;
  if (e % 2 != 0) {
    e -= 1;
  } else {
    rem /= 10;
  }
  // Subtrahend: the root digits found so far followed by a 5 marker.
  u128 sub = 5 * Pow10(21);
  for (int p = 1; p <= 23; ++p) {
    u128 unit = Pow10(23 - p);
    while (sub <= rem) {
      rem -= sub;
      sub += unit;
    }
    if (p < 23) {
      rem = (rem * 10) % kTen24;
      sub -= 5 * Pow10(22 - p);
      if (p + 2 <= 23) sub += 5 * Pow10(21 - p);
    }
  }
  BcdNormalizeInto(x, BcdFromLimbs(BcdLimbsOf(sub)), 1000 + e / 2);
  return 0;
}
