// The digit loops of the elementary functions on the engine's registers,
// and the helpers that call other slots on the scratch numbers.
#include <gtest/gtest.h>

#include <random>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_angle_tables.h"
#include "numbers/engine/engine_kernels.h"
#include "numbers/engine/engine_log_table.h"
#include "numbers/engine/engine_registers.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/tests/work_literals.h"

using enginetest::Canon;
using enginetest::Text;
using enginetest::Work;

namespace {

void SetAcc(uint32_t (&acc)[3], BcdDigits d) {
  for (int j = 0; j < 3; ++j) acc[j] = BcdDigitWord(d, j);
}
BcdDigits Acc(const uint32_t (&acc)[3]) { return BcdFromDigitWords(acc[0], acc[1], acc[2]); }

}  // namespace

TEST(EngineKernels, WideShiftRightIsThePlainShift) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 200; ++i) {
    BcdWide v = (static_cast<BcdWide>(rng()) << 64 | rng()) & kBcdWideMask;
    for (int n = -2; n <= 25; ++n) {
      BcdWide want = n < 0 || n > 23 ? 0 : v >> (4 * n);
      ASSERT_TRUE(BcdWideShiftRight(v, n) == want) << i << " " << n;
    }
  }
}

TEST(EngineKernels, TableDivideStaysOnEntry23) {
  // Entry 22 is 1, entry 23 is 2, the entries after it 3: only 22 and 23 may be read.
  BcdTableEntry table[30] = {};
  table[22][0] = 0x01000000;
  table[23][0] = 0x02000000;
  for (int i = 24; i < 30; ++i) table[i][0] = 0x03000000;
  BcdEngineRegisters& r = BcdRegisters();
  SetAcc(r.AccX, BcdDigitAt(3, 1) | BcdDigitAt(5, 2));  // 3.5
  r.DigitWord = 0;
  r.DigitCount = 3;
  int index = 22;
  EngTableDivide(table, &index);
  // 3.5 = 3 x 1, 5 = 2 x 2 + 1, 10 = 5 x 2.
  EXPECT_EQ(r.DigitWord, 0x325u);
  EXPECT_EQ(index, 25);
  EXPECT_EQ(r.DigitCount, 0);
  EXPECT_EQ(Acc(r.AccX), 0u);
}

// The table division by one division per digit against the subtractions:
// the engine's two tables and one of small entries (digits above 9), from
// every start entry, on remainders of random digits in both widths.
TEST(EngineKernels, TableDivideByDivisionLeavesTheSubtractionsState) {
  BcdTableEntry small[30] = {};
  for (int i = 0; i < 30; ++i) small[i][0] = 0x00100000u * static_cast<uint32_t>(1 + i % 9);
  const BcdTableEntry* const kTables[] = {kLog10StepTable, kAtanGradTable, small};
  std::mt19937_64 rng(9);
  for (int n = 0; n < 30000; ++n) {
    BcdWide x = BcdDigitAt(static_cast<unsigned>(rng() % 6), 0);
    for (int p = 1; p <= 23; ++p) x |= static_cast<BcdWide>(BcdDigitAt(static_cast<unsigned>(rng() % 10), p));
    BcdKernelState a = {x, 0, static_cast<uint32_t>(rng() % 10), 0, 0, n % 2 ? kBcdWideMask : kBcdDigitsMask};
    BcdKernelState b = a;
    const BcdTableEntry* table = kTables[n % 3];
    int index_a = static_cast<int>(rng() % 26), index_b = index_a;
    int digits = 1 + static_cast<int>(rng() % 8);
    BcdKernelTableDivide(&a, table, &index_a, digits);
    BcdKernelTableDivideBySteps(&b, table, &index_b, digits);
    ASSERT_TRUE(a.x == b.x && a.y == b.y) << n;
    ASSERT_EQ(a.digit_word, b.digit_word) << n;
    ASSERT_EQ(index_a, index_b) << n;
  }
}

TEST(EngineKernels, PseudoMultiplyWithoutDigitsOnlyShifts) {
  BcdEngineRegisters& r = BcdRegisters();
  BcdDigits x = BcdDigitAt(1, 1) | BcdDigitAt(2, 2) | BcdDigitAt(7, 23);
  BcdDigits y = BcdDigitAt(4, 3);
  SetAcc(r.AccX, x);
  SetAcc(r.AccY, y);
  r.DigitWord = 0;
  r.LoopCount = 8;
  r.DigitCount = 12;
  EngPseudoMultiply();
  EXPECT_EQ(Acc(r.AccX), x >> 32);
  EXPECT_EQ(Acc(r.AccY), y);
  EXPECT_EQ(r.DigitCount, 4);
  EXPECT_EQ(r.LoopCount, 0);
}

// The rotation with one subtraction per step against the sums of the
// complement: random decimal accumulators in both widths, every digit
// position k the trigonometric kernel starts from (and some past the
// positions), and digit words of every length (some with nibbles above
// 9); accumulators holding
// non-decimal positions take the general loop.
TEST(EngineKernels, PseudoMultiplyLeavesTheStepsState) {
  std::mt19937_64 rng(11);
  auto digits = [&rng](int top, bool decimal) {
    BcdWide v = 0;
    for (int p = 0; p <= top; ++p) v |= static_cast<BcdWide>(decimal ? rng() % 10 : rng() % 16) << (4 * p);
    return v;
  };
  for (int n = 0; n < 30000; ++n) {
    const bool wide = n % 2 != 0, decimal = n % 7 != 0;
    const int top = wide ? 30 : 23;
    BcdKernelState a = {digits(top, decimal), digits(top, true), 0, static_cast<int>(rng() % 30) - 3, 0,
                        wide ? kBcdWideMask : kBcdDigitsMask};
    a.x &= a.keep;
    a.y &= a.keep;
    a.loop = 1 + static_cast<int>(rng() % 8);
    const uint32_t digitBase = n % 5 == 0 ? 16 : 10;  // some digit words with nibbles above 9
    for (int j = 0; j < a.loop; ++j) a.digit_word |= static_cast<uint32_t>(rng() % digitBase) << (4 * j);
    BcdKernelState b = a;
    BcdKernelPseudoMultiply(&a);
    BcdKernelPseudoMultiplyBySteps(&b);
    ASSERT_TRUE(a.x == b.x && a.y == b.y) << n;
    ASSERT_EQ(a.k, b.k) << n;
    ASSERT_EQ(a.loop, b.loop) << n;
    ASSERT_EQ(a.digit_word, b.digit_word) << n;
  }
}

TEST(EngineKernels, PseudoDivideStepMultipliesTheStepValue) {
  // From 1 towards 2 by factors 1 + 10^-k: 2^1, then nothing is left.
  BcdEngineRegisters& r = BcdRegisters();
  SetAcc(r.AccX, BcdDigitAt(1, 1));  // (2 - 1) x 10^0
  SetAcc(r.AccY, BcdDigitAt(1, 1));  // 1
  r.DigitWord = 0;
  r.DigitCount = 0;
  r.LoopCount = 2;
  EngPseudoDivideStep();
  EXPECT_EQ(r.DigitWord, 0x100u);
  EXPECT_EQ(Acc(r.AccY), BcdDigitAt(2, 1));
  EXPECT_EQ(r.DigitCount, 3);
  // Table accumulation of the same digits rebuilds the sum of the entries.
  BcdTableEntry table[30] = {};
  table[0][0] = 0x03010299;  // 3.0102999...
  SetAcc(r.AccX, 0);
  r.DigitWord = 0x100;  // lowest digit first: entries 2, 1 and 0
  r.LoopCount = 3;
  int index = 2;
  EngTableAccumulate(table, &index);
  EXPECT_EQ(Acc(r.AccX), BcdFromDigitWords(0x03010299, 0, 0));
  EXPECT_EQ(index, -1);
}

TEST(EngineKernels, ScaleByStep) {
  BcdUseBuiltinEngine();
  BcdWorkNumber x = Work("2.5");
  BcdRegisters().ExponentStep = 0x0003;
  EngScaleByStep(&x);
  EXPECT_EQ(Text(x), Canon("2500"));
  x = Work("2.5");
  BcdRegisters().ExponentStep = 0x5003;
  EngScaleByStep(&x);
  EXPECT_EQ(Text(x), Canon("0.0004"));
}

TEST(EngineKernels, ReciprocalExp) {
  BcdUseBuiltinEngine();
  BcdEngineRegisters& r = BcdRegisters();
  BcdWorkNumber x = Work("-1");
  EngReciprocalExp(&x);
  EXPECT_EQ(Text(x), Canon("3.6787944117144232159557E-1"));
  EXPECT_EQ(Text(r.ScratchA).substr(0, 20), "2.718281828459045235");
  // An exponential that overflows leaves ScratchA as it was.
  r.ScratchA = Work("7");
  x = Work("3000");
  EngReciprocalExp(&x);
  EXPECT_EQ(Text(x), "inf");
  EXPECT_EQ(Text(r.ScratchA), Canon("7"));
}

TEST(EngineKernels, SeriesStepAddsTheNextOddPower) {
  BcdUseBuiltinEngine();
  BcdEngineRegisters& r = BcdRegisters();
  BcdWorkNumber x = Work("0.5");
  EngSquareArgument(&x);
  EXPECT_EQ(Text(r.ScratchA), Canon("0.25"));
  EXPECT_EQ(Text(r.ScratchB), Canon("0.5"));
  r.ScratchC = Work("1");
  r.ScratchD = Work("3");
  EngSeriesStep(&x);  // 0.5 + 0.5^3 / 3
  EXPECT_EQ(Text(x), Canon("0.54166666666666666666666"));
  EngSetResultSign(&x, 1);
  EXPECT_EQ(Text(x), Canon("-0.54166666666666666666666"));
}

TEST(EngineKernels, AtanhSeriesForTinyArguments) {
  BcdUseBuiltinEngine();
  // x + x^3/3 + x^5/5, each term truncated to the sum's 23 digits.
  const std::pair<const char*, const char*> cases[] = {
      {"0.5", "0.54791666666666666666666"},
      {"1E-7", "1.0000000000000033333333E-7"},
      {"-1E-7", "-1.0000000000000033333333E-7"},
  };
  for (auto [x, expected] : cases) {
    BcdWorkNumber w = Work(x);
    BcdBuiltinAtanhAlt(&w);
    EXPECT_EQ(Text(w), Canon(expected)) << x;
  }
}
