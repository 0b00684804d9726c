// The four operations on normal numbers, rounded and packed in one step.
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
// aligning is a shift); products and quotients work on binary values.
#include "numbers/engine/engine_rounded_ops.h"

#include <cstring>

#include "numbers/engine/engine_digits.h"

namespace {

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

// a - b over 16 BCD digits, a >= b: a digit that borrowed wrapped by 16
// instead of 10 and loses 6.
inline uint64_t BcdSub16(uint64_t a, uint64_t b) {
  uint64_t d = a - b;
  uint64_t borrowed = (a ^ b ^ d) & 0x1111111111111110ull;
  return d - ((borrowed >> 2) | (borrowed >> 3));
}

// A normal number's parts: positions 0 to 15 as 16 BCD digits (position 0,
// the kind nibble, on top and 0), the exponent word's value without the sign
// flag (1 to 1999) and the sign.
struct Parts {
  uint64_t digits;
  int exponent;
  bool negative;
};

inline bool Split(const OBCD* x, Parts* p) {
  if (static_cast<uint8_t>(x->b[0] - 1) > 8) return false;
  uint64_t be;
  std::memcpy(&be, x->b, 8);
  p->digits = __builtin_bswap64(be);
  uint16_t word = BcdWordOf(x);
  p->negative = word >= 0x5000;
  uint16_t magnitude = static_cast<uint16_t>(word - (p->negative ? 0x5000 : 0));
  if (static_cast<uint16_t>(magnitude - 1) >= 0x1999) return false;
  if (!DecimalNibbles(p->digits) || !DecimalNibbles(magnitude)) return false;
  p->exponent = BcdWordValue(magnitude);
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

}  // namespace

bool BcdRoundedAddSubtract(OBCD* a, const OBCD* b, bool subtract, bool guarded) {
  Parts pa, pb;
  if (!Split(a, &pa) || !Split(b, &pb)) return false;
  pb.negative = pb.negative != subtract;
  // The operand of larger magnitude first (on a tie a stays first).
  bool swap = pb.exponent > pa.exponent || (pb.exponent == pa.exponent && pb.digits > pa.digits);
  const Parts& big = swap ? pb : pa;
  const Parts& small = swap ? pa : pb;
  int e = big.exponent;
  int shift = big.exponent - small.exponent;
  // The smaller operand aligned: positions 1 to 16 of the work result's
  // frame in `high`, positions 17 and down in the top of `low` (digits past
  // position 23 are cut there, and from a shift of 23 on nothing is left).
  u128 aligned = (static_cast<u128>(small.digits << 4) << 64) >> (4 * (shift < 31 ? shift : 31));
  uint64_t high = static_cast<uint64_t>(aligned >> 64);
  uint64_t low = static_cast<uint64_t>(aligned);
  uint64_t m;
  unsigned rounding_digit;
  if (big.negative == small.negative) {
    // Positions 0 to 15 of the sum; position 16 is the aligned operand's.
    m = BcdAdd16(big.digits, high >> 4);
    rounding_digit = static_cast<unsigned>(high & 0xF);
    // A tens digit: normalising drops position 16 and position 15 becomes
    // the rounding digit.
    unsigned tens = static_cast<unsigned>(m >> 60);
    if (tens != 0) rounding_digit = static_cast<unsigned>(m & 0xF);
    m >>= 4 * tens;
    e += static_cast<int>(tens);
  } else {
    // Positions 1 to 16 of the difference; positions 17 to 23 of the
    // aligned operand borrow one from position 16 when not all zero.
    uint64_t cut = low >> 36;
    unsigned borrow = cut != 0 ? 1 : 0;
    uint64_t r = BcdSub16(BcdSub16(big.digits << 4, high), borrow);
    if (r == 0 || (guarded && (r >> 12) == 0)) {
      StoreZero(a);
      return true;
    }
    // Position 17 of the difference: ten's complement of the cut digits.
    unsigned t17 = static_cast<unsigned>(low >> 60);
    unsigned d17 = borrow == 0 ? 0 : ((cut & 0xFFFFFF) != 0 ? 9 - t17 : 10 - t17);
    // Leading zeros move out; more than one only for shifts of 0 and 1,
    // where the difference is exact (d17 = 0).
    int lz = __builtin_clzll(r) / 4;
    if (lz != 0) r = (r << (4 * lz)) | (static_cast<uint64_t>(d17) << (4 * lz - 4));
    e -= lz;
    m = r >> 4;
    rounding_digit = static_cast<unsigned>(r & 0xF);
  }
  m = RoundDigits(m, rounding_digit, &e);
  if (e < 1 || e > 1999) return false;
  Store(a, m, e, big.negative);
  return true;
}

bool BcdRoundedMultiply(OBCD* a, const OBCD* b) {
  Parts pa, pb;
  if (!Split(a, &pa) || !Split(b, &pb)) return false;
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

bool BcdRoundedDivide(OBCD* a, const OBCD* b) {
  Parts pa, pb;
  if (!Split(a, &pa) || !Split(b, &pb)) return false;
  // A dividend of smaller mantissa moves up one place; the quotient then
  // has its first digit at position 1.
  bool less = pa.digits < pb.digits;
  int e = pa.exponent - pb.exponent + 1000 - (less ? 1 : 0);
  if (e < 1 || e > 1999) return false;
  uint64_t divisor = Bcd16ToBinary(pb.digits);
  uint64_t dividend = Bcd16ToBinary(pa.digits) * (less ? 10 : 1);
  // The routine's quotient floor(dividend 10^22 / divisor), rounded at
  // position 16, is the exact quotient dividend 10^14 / divisor rounded
  // half up: q from an estimate through a double, corrected to the floor,
  // and raised when the remainder is half the divisor or more.
  double estimate = static_cast<double>(static_cast<int64_t>(dividend)) *
                    (1e14 / static_cast<double>(static_cast<int64_t>(divisor)));
  auto q = static_cast<uint64_t>(static_cast<int64_t>(estimate));
  __int128 r = static_cast<__int128>(static_cast<u128>(dividend) * kE14) -
               static_cast<__int128>(static_cast<u128>(q) * divisor);
  while (r < 0) {
    q -= 1;
    r += divisor;
  }
  while (r >= static_cast<__int128>(divisor)) {
    q += 1;
    r -= divisor;
  }
  uint64_t twice = static_cast<uint64_t>(r) * 2;
  uint64_t m = q + (twice >= divisor ? 1 : 0);
  if (m == kE15) {
    m = kE14;
    e += 1;
  }
  if (e > 1999) return false;
  Store(a, Bcd16FromBinary(m), e, pa.negative != pb.negative);
  return true;
}
