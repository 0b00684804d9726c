// The fused operations (engine routine, rounding to 15 digits and packing in
// one step) against the ordinary path through the dispatch: a copy of the
// built-in table made current sends every operation through unpacking, the
// slot, slot 27 and slot 1. The bytes must be the same whenever a fused
// operation takes its operands, and it must leave a untouched when it
// declines them.
#include "numbers/engine/engine_rounded_ops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "numbers/arithmetic.h"
#include "numbers/powers.h"
#include "numbers/engine/engine_digits.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_table.h"
#include "testing/bcd_literals.h"

using qvtest::Hex;
using qvtest::Num;

namespace {

using Fused = std::function<bool(OBCD*, const OBCD*)>;
using Operation = uint16_t (*)(OBCD*, const OBCD*);

struct Case {
  const char* name;
  Fused fused;
  Operation dispatched;
};

const Case kCases[] = {
    {"add", [](OBCD* a, const OBCD* b) { return BcdRoundedAddSubtract(a, b, false, false); }, BcdAdd},
    {"subtract", [](OBCD* a, const OBCD* b) { return BcdRoundedAddSubtract(a, b, true, false); }, BcdSubtract},
    {"add guarded", [](OBCD* a, const OBCD* b) { return BcdRoundedAddSubtract(a, b, false, true); }, BcdAddBuiltin},
    {"subtract guarded", [](OBCD* a, const OBCD* b) { return BcdRoundedAddSubtract(a, b, true, true); },
     BcdSubtractBuiltin},
    {"multiply", BcdRoundedMultiply, BcdMultiply},
    {"divide", BcdRoundedDivide, BcdDivide},
};

OBCD Make(uint64_t mantissa15, int exponent, bool negative) {
  OBCD x = {};
  BcdDigits d = 0;
  for (int p = 15; p >= 1; --p, mantissa15 /= 10) d |= BcdDigitAt(static_cast<unsigned>(mantissa15 % 10), p);
  BcdStoreDigits(&x, d);
  BcdSetWordOf(&x, BcdWordOfValue(1000 + exponent + (negative ? 5000 : 0)));
  return x;
}

// Operand pairs of many shapes: random digits at nearby exponents (every
// alignment from 0 to 25 places), few-digit mantissas whose results end in
// exact ties, runs of nines that carry, near-equal operands that cancel,
// exponents at and around the limits, and operands the fused path declines
// (zero, specials, leading zeros, digits or words that are not decimal).
class Pairs {
 public:
  explicit Pairs(uint64_t seed) : rng_(seed) {}

  void Next(OBCD* a, OBCD* b) {
    int shape = static_cast<int>(rng_() % 8);
    int ea = static_cast<int>(rng_() % 41) - 20;
    *a = Make(Mantissa(), ea, Coin());
    *b = Make(Mantissa(), ea - static_cast<int>(rng_() % 26) * (Coin() ? 1 : -1), Coin());
    switch (shape) {
      case 0:  // few digits: exact ties and short quotients
        *a = Make(Short(), ea, Coin());
        *b = Make(Short(), ea - static_cast<int>(rng_() % 17), Coin());
        break;
      case 1: {  // nines
        uint64_t nines = 999999999999999ull - rng_() % 1000;
        *a = Make(nines, ea, Coin());
        if (Coin()) *b = Make(nines - rng_() % 3, ea - static_cast<int>(rng_() % 3), Coin());
        break;
      }
      case 2: {  // cancellation
        uint64_t m = Mantissa();
        uint64_t n = m + rng_() % 2000 - 1000;
        if (n < 100000000000000ull || n > 999999999999999ull) n = m;
        bool sign = Coin();
        *a = Make(m, ea, sign);
        int eb = ea - static_cast<int>(rng_() % 2);
        *b = Make(eb == ea ? n : 999999999999999ull - rng_() % 100, eb, sign != Coin());
        if (Coin()) *b = Make(100000000000000ull + rng_() % 100, ea, !sign), *a = Make(999999999999999ull - rng_() % 100, ea - 1, sign);
        break;
      }
      case 3: {  // boundary exponents
        int big = 999 - static_cast<int>(rng_() % 4);
        int e1 = Coin() ? big : -big;
        int e2 = static_cast<int>(rng_() % 3) == 0 ? (Coin() ? big : -big) : static_cast<int>(rng_() % 5) - 2;
        *a = Make(Coin() ? Mantissa() : 999999999999999ull, e1, Coin());
        *b = Make(Coin() ? Mantissa() : 100000000000000ull, e2, Coin());
        break;
      }
      case 4:  // declined operands
        Spoil(Coin() ? a : b);
        break;
      default:
        break;
    }
  }

 private:
  bool Coin() { return rng_() % 2 == 1; }
  uint64_t Mantissa() { return 100000000000000ull + rng_() % 900000000000000ull; }
  uint64_t Short() {
    static const uint64_t kDigits[] = {1, 2, 4, 5, 8, 12, 25, 125, 375, 5, 15, 3, 7, 9, 625};
    uint64_t m = kDigits[rng_() % 15];
    while (m < 100000000000000ull) m *= 10;
    return m;
  }
  void Spoil(OBCD* x) {
    switch (rng_() % 7) {
      case 0: std::memset(x->b, 0, 12); break;                                   // zero
      case 1: BcdSetWordOf(x, Coin() ? 0 : 0x5000); break;                       // zero word
      case 2: x->b[0] = static_cast<uint8_t>(x->b[0] & 0x0F) >> 4; break;        // leading zero
      case 3: x->b[1 + rng_() % 7] |= 0xA0; break;                               // digit past 9
      case 4: BcdSetWordOf(x, static_cast<uint16_t>(0x2000 + rng_() % 0x3000)); break;  // word 2000..4999
      case 5: BcdSetWordOf(x, static_cast<uint16_t>(BcdWordOf(x) | 0x000C)); break;     // word digit past 9
      default: x->b[0] = static_cast<uint8_t>(0x40 + 0x40 * (rng_() % 3)); break;       // special kinds
    }
  }

  std::mt19937_64 rng_;
};

TEST(RoundedOperations, LeaveTheBytesOfTheDispatchedOperation) {
  BcdEngineTable copy = *BcdBuiltinTable();
  for (const Case& c : kCases) {
    Pairs pairs(42);
    int taken = 0;
    const int kPairs = 60000;
    for (int i = 0; i < kPairs; ++i) {
      OBCD a, b;
      pairs.Next(&a, &b);
      OBCD fused = a;
      bool took = c.fused(&fused, &b);
      if (!took) {
        ASSERT_EQ(Hex(fused), Hex(a)) << c.name << ": declined operands must stay";
        continue;
      }
      ++taken;
      OBCD dispatched = a;
      BcdSetEngineTable(&copy);
      uint16_t status = c.dispatched(&dispatched, &b);
      BcdUseBuiltinEngine();
      ASSERT_EQ(status, 0);
      ASSERT_EQ(Hex(fused), Hex(dispatched)) << c.name << ": " << Hex(a) << " and " << Hex(b);
    }
    // Normal operands with results in range are the fused path's own.
    EXPECT_GT(taken, kPairs / 2) << c.name;
  }
}

// The square root: random mantissas at every exponent parity, exact
// squares, mantissas next to powers of ten and to squares (where the
// rounding digit comes from far down the root), and the exponent limits.
TEST(RoundedOperations, SqrtLeavesTheBytesOfTheDispatchedRoot) {
  BcdEngineTable copy = *BcdBuiltinTable();
  std::mt19937_64 rng(5);
  int taken = 0;
  const int kCount = 60000;
  for (int i = 0; i < kCount; ++i) {
    uint64_t m = 100000000000000ull + rng() % 900000000000000ull;
    switch (i % 6) {
      case 1: {  // squares of short roots: exact results
        uint64_t r = 1 + rng() % 31622776;
        m = r * r;
        while (m < 100000000000000ull) m *= 10;
        break;
      }
      case 2: m = rng() % 2 ? 999999999999999ull - rng() % 100 : 100000000000000ull + rng() % 100; break;
      case 3: {  // near the square of a 8-digit root
        uint64_t r = 10000000 + rng() % 21622777;
        m = r * r + rng() % 5 - 2;
        while (m >= 1000000000000000ull) m /= 10;
        while (m < 100000000000000ull) m *= 10;
        break;
      }
      default: break;
    }
    int e = i % 6 == 4 ? (rng() % 2 ? 999 - static_cast<int>(rng() % 3) : -999 + static_cast<int>(rng() % 3))
                       : static_cast<int>(rng() % 81) - 40;
    OBCD x = Make(m, e, i % 6 == 5 && rng() % 2);
    OBCD fused = x;
    if (!BcdRoundedSqrt(&fused)) {
      ASSERT_EQ(Hex(fused), Hex(x));
      continue;
    }
    ++taken;
    OBCD dispatched = x;
    BcdSetEngineTable(&copy);
    BcdSqrt(&dispatched);
    BcdUseBuiltinEngine();
    ASSERT_EQ(Hex(fused), Hex(dispatched)) << "sqrt " << Hex(x);
  }
  EXPECT_GT(taken, kCount / 2);
  // Zero, negative numbers and special values are the ordinary path's.
  for (const char* text : {"0", "-4", "inf", "undef", "err17"}) {
    OBCD x = Num(text), before = x;
    EXPECT_FALSE(BcdRoundedSqrt(&x)) << text;
    EXPECT_EQ(Hex(x), Hex(before)) << text;
  }
  const char* const kRoots[][2] = {{"4", "2"},
                                   {"2", "1.4142135623731"},
                                   {"1E-11", "3.16227766016838E-6"},
                                   {"9.99999999999999E999", "9.99999999999999E499"},
                                   {"9.999999999999999E-1", "1"}};
  for (const auto& [radicand, root] : kRoots) {
    OBCD x = Num(radicand);
    ASSERT_TRUE(BcdRoundedSqrt(&x)) << radicand;
    EXPECT_EQ(Hex(x), Hex(Num(root))) << radicand;
  }
}

// Some fixed cases: ties round away from zero, carries move the exponent,
// cancellation and the guarded zero, alignment past the 23rd position.
TEST(RoundedOperations, FixedCases) {
  struct Fixed {
    int op;  // index into kCases
    const char* a;
    const char* b;
    const char* result;
  };
  const Fixed kFixed[] = {
      {0, "1", "5E-15", "1.00000000000001"},
      {0, "-1", "-5E-15", "-1.00000000000001"},
      {0, "9.99999999999999", "5E-14", "10"},
      {0, "1", "1E-30", "1"},
      {1, "1", "1E-30", "1"},  // the aligned operand is cut: nothing borrows
      {1, "1", "1E-20", "1"},
      {1, "1", "4.9E-15", "0.999999999999995"},
      {1, "1", "5.1E-16", "0.999999999999999"},
      {1, "1.00000000000001", "1", "1E-14"},
      {3, "1.00000000000001", "1", "0"},
      {4, "1.5", "1.00000000000001", "1.50000000000002"},
      {4, "3.16227766016838", "3.16227766016838", "10"},
      {5, "1", "8", "0.125"},
      {5, "2", "3", "0.666666666666667"},
      {5, "-1", "3", "-0.333333333333333"},
  };
  for (const Fixed& f : kFixed) {
    OBCD a = Num(f.a), b = Num(f.b);
    ASSERT_TRUE(kCases[f.op].fused(&a, &b)) << f.a << " " << kCases[f.op].name << " " << f.b;
    EXPECT_EQ(Hex(a), Hex(Num(f.result))) << f.a << " " << kCases[f.op].name << " " << f.b;
  }
}

}  // namespace
