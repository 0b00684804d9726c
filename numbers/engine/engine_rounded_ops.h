// The built-in engine's four basic operations and square root fused with
// rounding to 15 digits and packing, for normal OBCD numbers: each computes
// a := the bytes that unpacking a (and b), running the built-in routine
// (slot 7, 8, 9, 10, 11, 65 or 66), rounding the work result (slot 27) and
// packing it (slot 1) leave, without building the 23-digit work result.
//
// Normal here means: kind nibble 0 with a first digit from 1 to 9, decimal
// digits, and an exponent word of four decimal digits for an exponent from
// -999 to 999 (with or without the sign flag 0x5000). For any other operand,
// and for a result whose exponent leaves that range on the way (an infinity
// or zero from overflow or underflow), a function returns false and leaves a
// unchanged, and the caller takes the ordinary path. They are defined
// here, inline, so that each operation compiles its own copy with its flags
// fixed.
//
// The built-in routines compute a 23-digit work result that rounding then
// cuts to 15 digits by adding 5 at position 16; so only the 15 leading
// digits of the work result and its 16th digit (the rounding digit) decide
// the bytes, and the digits after it never do. Each function below computes
// exactly those 16 digits, including the truncations the routines make on
// the way (the aligned operand cut at position 23, the tens digit that
// normalising drops), and rounds them half up.
//
// Additions and subtractions stay in packed BCD (16 digits in 64 bits, where
// aligning is a shift); products, quotients and roots work on binary values.
#pragma once

#include <cstdint>
#include <cstring>

#include "numbers/engine/bcd_records.h"
#include "numbers/engine/engine_digits.h"

namespace bcd_rounded_detail {

using u128 = unsigned __int128;

constexpr uint64_t kE8 = 100000000ull;
constexpr uint64_t kE14 = 100000000000000ull;
constexpr uint64_t kE15 = 1000000000000000ull;
constexpr uint64_t kE16 = 10000000000000000ull;

constexpr uint64_t kNibbleLow = 0x1111111111111111ull;

// True when every nibble of x is a decimal digit.
inline bool DecimalNibbles(uint64_t x) {
  return (((x >> 1) | (x >> 2)) & (x >> 3) & kNibbleLow) == 0;
}

// a + b over 16 BCD digits whose sum stays below 2 * 10^15 (top digit 0 or
// 1): the top digit takes the carry and needs no correction.
inline uint64_t BcdAdd16(uint64_t a, uint64_t b) {
  uint64_t t1 = a + 0x0666666666666666ull;
  uint64_t t2 = t1 + b;
  uint64_t no_carry = ~(t2 ^ t1 ^ b) & 0x1111111111111110ull;
  return t2 - ((no_carry >> 2) | (no_carry >> 3));
}

// a + b + carry_in over 16 BCD digits; *carry_out receives the carry out of
// the top digit, and the sum wraps modulo 10^16.
inline uint64_t BcdAddCarry16(uint64_t a, uint64_t b, unsigned carry_in, unsigned* carry_out) {
  uint64_t t1 = a + 0x6666666666666666ull;
  uint64_t t2;
  bool c1 = __builtin_add_overflow(t1, b, &t2);
  bool c2 = __builtin_add_overflow(t2, uint64_t{carry_in}, &t2);
  *carry_out = static_cast<unsigned>(c1) | static_cast<unsigned>(c2);
  uint64_t no_carry = ~(t2 ^ t1 ^ b) & 0x1111111111111110ull;
  // The top digit loses its 6 unless it carried (a mask, not a branch).
  uint64_t top = (uint64_t{*carry_out} - 1) & 0x6000000000000000ull;
  return t2 - ((no_carry >> 2) | (no_carry >> 3)) - top;
}

// c ? x : y without a branch, where random operands would make one a
// guess (the compiler turns some conditional moves back into branches).
template <typename T>
inline T Pick(bool c, T x, T y) {
  T mask = static_cast<T>(T{0} - static_cast<T>(c));
  return static_cast<T>(y ^ ((x ^ y) & mask));
}

// A normal number's parts: positions 0 to 15 as 16 BCD digits (position 0,
// the kind nibble, on top and 0), the exponent word's value without the sign
// flag (1 to 1999) and the sign.
struct Parts {
  uint64_t digits;
  int exponent;
  bool negative;
};

// Both operands' parts; false unless both are normal. The tests are
// gathered into one branch, which random operands always pass.
[[gnu::always_inline]] inline bool SplitBoth(const OBCD* a, const OBCD* b, Parts* pa, Parts* pb) {
  uint64_t be;
  std::memcpy(&be, a->b, 8);
  pa->digits = __builtin_bswap64(be);
  std::memcpy(&be, b->b, 8);
  pb->digits = __builtin_bswap64(be);
  uint16_t wa = BcdWordOf(a), wb = BcdWordOf(b);
  pa->negative = wa >= 0x5000;
  pb->negative = wb >= 0x5000;
  uint32_t ma = wa - (pa->negative ? 0x5000u : 0u);
  uint32_t mb = wb - (pb->negative ? 0x5000u : 0u);
  bool normal = (static_cast<uint8_t>(a->b[0] - 1) <= 8) & (static_cast<uint8_t>(b->b[0] - 1) <= 8) &
                (ma - 1 < 0x1999u) & (mb - 1 < 0x1999u) &
                DecimalNibbles(pa->digits) & DecimalNibbles(pb->digits) & DecimalNibbles(ma | (mb << 16));
  if (!normal) return false;
  BcdWordValuePair v = BcdWordValues(static_cast<uint16_t>(ma), static_cast<uint16_t>(mb));
  pa->exponent = v.first;
  pb->exponent = v.second;
  return true;
}

// a's 12 bytes := digits (positions 0 to 15, position 0 zero), bytes 8 and
// 9 zero and the word of exponent value e with the sign.
inline void Store(OBCD* a, uint64_t digits, int e, bool negative) {
  uint64_t be = __builtin_bswap64(digits);
  std::memcpy(a->b, &be, 8);
  a->b[8] = 0;
  a->b[9] = 0;
  BcdSetWordOf(a, kBcdOfValue[static_cast<unsigned>(e + (negative ? 5000 : 0))]);
}

inline void StoreZero(OBCD* a) { std::memset(a->b, 0, sizeof a->b); }

// The 15 digits m (positions 1 to 15) rounded by the digit after them:
// half up, a carry into position 0 moving the digits down one place.
inline uint64_t RoundDigits(uint64_t m, unsigned rounding_digit, int* e) {
  m = BcdAdd16(m, rounding_digit >= 5 ? 1 : 0);
  unsigned tens = static_cast<unsigned>(m >> 60);
  *e += static_cast<int>(tens);
  return m >> (4 * tens);
}

// A binary mantissa m (10^14 to 10^15) rounded by the digit after it.
inline uint64_t RoundBinary(uint64_t m, unsigned rounding_digit, int* e) {
  m += rounding_digit >= 5 ? 1 : 0;
  if (m == kE15) {
    m = kE14;
    *e += 1;
  }
  return m;
}

}  // namespace bcd_rounded_detail

// a := a + b (subtract: a - b). guarded selects the routine of slots 65 and
// 66, which makes a difference exactly zero when its first 13 positions
// cancel.
[[gnu::always_inline]] inline bool BcdRoundedAddSubtract(OBCD* a, const OBCD* b, bool subtract, bool guarded) {
  using namespace bcd_rounded_detail;
  Parts pa, pb;
  if (!SplitBoth(a, b, &pa, &pb)) return false;
  pb.negative = pb.negative != subtract;
  // The operand of larger magnitude first (on a tie a stays first); the
  // exchange is done with masks, as random operands make a branch a guess.
  bool swap = ((static_cast<u128>(pb.exponent) << 64) | pb.digits) >
              ((static_cast<u128>(pa.exponent) << 64) | pa.digits);
  uint64_t big = Pick(swap, pb.digits, pa.digits);
  uint64_t small = Pick(swap, pa.digits, pb.digits);
  int e = static_cast<int>(Pick<uint32_t>(swap, pb.exponent, pa.exponent));
  int shift = e - static_cast<int>(Pick<uint32_t>(swap, pa.exponent, pb.exponent));
  bool negative = Pick<uint32_t>(swap, pb.negative, pa.negative) != 0;
  bool differ = pa.negative != pb.negative;
  // The smaller operand aligned: positions 1 to 16 of the work result's
  // frame in `high`, positions 17 and down in the top of `low` (digits past
  // position 23 are cut there, and from a shift of 23 on nothing is left).
  u128 aligned = (static_cast<u128>(small << 4) << 64) >> (4 * (shift < 31 ? shift : 31));
  uint64_t high = static_cast<uint64_t>(aligned >> 64);
  uint64_t low = static_cast<uint64_t>(aligned);
  // Positions 17 to 23 of the aligned operand, when not all zero, borrow
  // one from position 16 of a difference.
  uint64_t cut = low >> 36;
  unsigned borrow = differ && cut != 0 ? 1 : 0;
  // Positions 1 to 16 of the larger operand plus or minus the aligned one:
  // a difference adds the nines' complement and one (less the borrow).
  uint64_t addend = Pick<uint64_t>(differ, 0x9999999999999999ull - high, high);
  unsigned carry_in = Pick<unsigned>(differ, 1 - borrow, 0);
  unsigned carry;
  uint64_t r = BcdAddCarry16(big << 4, addend, carry_in, &carry);
  // (Bitwise tests: one branch, which random operands never take.)
  if (differ & ((r == 0) | (guarded & ((r >> 12) == 0)))) [[unlikely]] {
    StoreZero(a);
    return true;
  }
  // Position 17 of a difference: the ten's complement of the cut digits.
  unsigned t17 = static_cast<unsigned>(low >> 60);
  uint64_t d17 = borrow * (10 - t17 - ((cut & 0xFFFFFF) != 0 ? 1 : 0));
  // A sum's carry is the tens digit: normalising drops position 16. Leading
  // zeros of a difference move out (more than one only for shifts of 0 and
  // 1, where the difference is exact and d17 is 0).
  bool tens = !differ && carry != 0;
  int lz = __builtin_clzll(r | 1) / 4;
  uint64_t shifted = (r << (4 * lz)) | ((d17 << (4 * lz)) >> 4);
  r = Pick(tens, (uint64_t{1} << 60) | (r >> 4), shifted);
  e += static_cast<int>(Pick<uint32_t>(tens, 1, static_cast<uint32_t>(-lz)));
  uint64_t m = RoundDigits(r >> 4, static_cast<unsigned>(r & 0xF), &e);
  if (static_cast<unsigned>(e - 1) > 1998) return false;
  Store(a, m, e, negative);
  return true;
}

// a := a * b.
[[gnu::always_inline]] inline bool BcdRoundedMultiply(OBCD* a, const OBCD* b) {
  using namespace bcd_rounded_detail;
  Parts pa, pb;
  if (!SplitBoth(a, b, &pa, &pb)) return false;
  // The routine's exponent before normalising, and its range checks.
  int e = pa.exponent + pb.exponent - 1000;
  if (e < 1 || e > 1999) return false;
  uint64_t a1 = BcdWordToBinary(static_cast<uint32_t>(pa.digits >> 32));
  uint64_t a0 = BcdWordToBinary(static_cast<uint32_t>(pa.digits));
  uint64_t b1 = BcdWordToBinary(static_cast<uint32_t>(pb.digits >> 32));
  uint64_t b0 = BcdWordToBinary(static_cast<uint32_t>(pb.digits));
  // P = A B = p2 10^16 + p1 10^8 + p0, from 10^28 to below 10^30;
  // n = floor(P / 10^13).
  uint64_t p2 = a1 * b1, p1 = a1 * b0 + a0 * b1, p0 = a0 * b0;
  uint64_t n = p2 * 1000 + (p1 + p0 / kE8) / 100000;
  // P from 10^29 on gives the routine's product a tens digit.
  bool tens = n >= kE16;
  if (tens) n /= 10;
  e += tens ? 1 : 0;
  uint64_t m = RoundBinary(n / 10, static_cast<unsigned>(n % 10), &e);
  if (e > 1999) return false;
  Store(a, Bcd16FromBinary(m), e, pa.negative != pb.negative);
  return true;
}

// a := a / b.
[[gnu::always_inline]] inline bool BcdRoundedDivide(OBCD* a, const OBCD* b) {
  using namespace bcd_rounded_detail;
  Parts pa, pb;
  if (!SplitBoth(a, b, &pa, &pb)) return false;
  // A dividend of smaller mantissa moves up one place; the quotient then
  // has its first digit at position 1.
  bool less = pa.digits < pb.digits;
  int e = pa.exponent - pb.exponent + 1000 - (less ? 1 : 0);
  if (e < 1 || e > 1999) return false;
  uint64_t divisor = Bcd16ToBinary(pb.digits);
  uint64_t dividend = Bcd16ToBinary(pa.digits) * (less ? 10 : 1);
  // The routine's quotient floor(dividend 10^22 / divisor), rounded at
  // position 16, is the exact quotient N / divisor (N = dividend 10^14)
  // rounded half up. The estimate through doubles is within 0.45 of it
  // (four roundings of 2^-53 on a quotient below 10^15); less 0.5 and cut,
  // it gives q0 = floor(N / divisor) or one less, so the remainder
  // r0 = N - q0 divisor lies below twice the divisor and fits 64 bits
  // (computed modulo 2^64). Then the rounded quotient is q0 + 1 from a
  // remainder of half the divisor on and + 2 from one and a half on.
  double estimate = static_cast<double>(static_cast<int64_t>(dividend)) *
                    (1e14 / static_cast<double>(static_cast<int64_t>(divisor)));
  auto q0 = static_cast<uint64_t>(static_cast<int64_t>(estimate - 0.5));
  uint64_t r0 = dividend * kE14 - q0 * divisor;
  uint64_t m = q0 + (2 * r0 >= divisor ? 1 : 0) + (2 * r0 >= 3 * divisor ? 1 : 0);
  if (m == kE15) {
    m = kE14;
    e += 1;
  }
  if (e > 1999) return false;
  Store(a, Bcd16FromBinary(m), e, pa.negative != pb.negative);
  return true;
}

// x := the square root of a positive x.
//
// The routine's digit loop leaves the truncated root of its radicand: with
// the mantissa M (23 digits, the last eight zero for an unpacked OBCD),
// floor(sqrt(M 10^23)) for an odd exponent and floor(sqrt(M' 10^22)) for an
// even one, where M' is M less its last unit when M is odd (the radicand's
// shift drops half a unit); M is even here, so both are exact truncated
// roots. Rounded at position 16 this is the nearest integer to sqrt(Z) with
// Z = A 10^15 or A 10^14 for the 15-digit mantissa A (never a tie: Z is an
// integer), computed from a double's estimate corrected by integer squares.
[[gnu::always_inline]] inline bool BcdRoundedSqrt(OBCD* x) {
  using namespace bcd_rounded_detail;
  Parts p;
  if (!SplitBoth(x, x, &p, &p) || p.negative) return false;
  int e = p.exponent - 1000;
  bool odd = (e & 1) != 0;
  e = (e - (odd ? 1 : 0)) / 2;
  uint64_t mantissa = Bcd16ToBinary(p.digits);
  u128 z = static_cast<u128>(mantissa) * (odd ? kE15 : kE14);
  double estimate = __builtin_sqrt(static_cast<double>(mantissa) * (odd ? 1e15 : 1e14));
  auto m = static_cast<uint64_t>(estimate);
  // The estimate is within 1 of the root: at most one step either way.
  if (static_cast<u128>(m) * m > z) m -= 1;
  if (static_cast<u128>(m + 1) * (m + 1) <= z) m += 1;
  // Nearest: up when z - m^2 exceeds m (sqrt(z) > m + 1/2).
  if (z - static_cast<u128>(m) * m > m) m += 1;
  e += 1000;
  if (m == kE15) {
    m = kE14;
    e += 1;
  }
  Store(x, Bcd16FromBinary(m), e, false);
  return true;
}
