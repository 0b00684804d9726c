// The engine's registers and digit primitives: the 8-digit adder, the
// packed-BCD word arithmetic, shifts, normalisation and alignment.
#include <gtest/gtest.h>

#include <random>

#include "numbers/engine/engine_digits.h"
#include "numbers/engine/engine_registers.h"
#include "numbers/engine/engine_work.h"
#include "numbers/engine/tests/work_literals.h"

using enginetest::Text;
using enginetest::Work;

namespace {

// Stores the digits and the exponent word just as given, without normalising, so that tests can
// set up states such as a digit at position 0 or leading zeros.
BcdWorkNumber Raw(BcdDigits d, uint16_t word) {
  BcdWorkNumber w = {};
  BcdStoreDigits(&w, d);
  BcdSetWordOf(&w, word);
  return w;
}

// The 24 digits of d as a decimal string, computed digit by digit.
std::string DecimalOf(BcdDigits d) {
  std::string s;
  // Position 0 is the highest of the 24 nibbles and position 23 the lowest, so position 0 is read
  // with a shift of 92 bits and position 23 with none.
  for (int p = 0; p < 24; ++p) s += static_cast<char>('0' + static_cast<unsigned>((d >> (4 * (23 - p))) & 0xF));
  return s;
}

BcdDigits RandomDigits(std::mt19937_64& rng) {
  BcdDigits d = 0;
  // Position 0 gets a random digit too, so sums can carry out of all 24 digits and differences can
  // borrow past them.
  for (int p = 0; p < 24; ++p) d = (d << 4) | static_cast<unsigned>(rng() % 10);
  return d;
}

}  // namespace

// The low bit of the last argument chooses addition, 1, or subtraction, 0. Adding 2 to it brings a
// carry into the sum, and 4 takes one more off the difference: 12345678 + 11111111 + 1 = 23456790
// and 5 - 2 - 1 = 2. Carry reports the borrow as well.
TEST(EnginePrimitives, ChunkAddSubCarriesAndBorrows) {
  EXPECT_EQ(EngChunkAddSub(0x99999999, 0x00000001, 1), 0x00000000u);
  EXPECT_EQ(BcdRegisters().Carry, 1u);
  EXPECT_EQ(EngChunkAddSub(0x00000000, 0x00000001, 0), 0x99999999u);
  EXPECT_EQ(BcdRegisters().Carry, 1u);
  EXPECT_EQ(EngChunkAddSub(0x12345678, 0x11111111, 3), 0x23456790u);  // carry 1 in
  EXPECT_EQ(BcdRegisters().Carry, 0u);
  EXPECT_EQ(EngChunkAddSub(0x00000005, 0x00000002, 4), 0x00000002u);  // extra 1 out
}

// The decimal-corrected 96-bit addition and subtraction and the word
// conversions against digit-by-digit arithmetic on random values.
TEST(EnginePrimitives, PackedDigitArithmeticMatchesSchoolArithmetic) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    BcdDigits a = RandomDigits(rng);
    BcdDigits b = RandomDigits(rng);
    std::string sa = DecimalOf(a), sb = DecimalOf(b);
    std::string sum(24, '0'), diff(24, '0');
    int carry = 0, borrow = 0;
    // Runs from the lowest position to the highest, as carry and borrow move that way.
    for (int p = 23; p >= 0; --p) {
      int s = (sa[p] - '0') + (sb[p] - '0') + carry;
      carry = s / 10;
      sum[p] = static_cast<char>('0' + s % 10);
      // For 3 - 7 with a borrow of 1, d is -5: the digit becomes 5 and the borrow stays 1.
      int d = (sa[p] - '0') - (sb[p] - '0') - borrow;
      borrow = d < 0;
      diff[p] = static_cast<char>('0' + (d + 10) % 10);
    }
    unsigned c, br;
    ASSERT_EQ(DecimalOf(BcdAddDigits(a, b, 0, &c)), sum);
    ASSERT_EQ(c, static_cast<unsigned>(carry));
    ASSERT_EQ(DecimalOf(BcdSubDigits(a, b, 0, &br)), diff);
    ASSERT_EQ(br, static_cast<unsigned>(borrow));
    // Kept below 10^8 because a word holds eight decimal digits.
    uint32_t v = static_cast<uint32_t>(rng() % 100000000);
    ASSERT_EQ(BcdWordToBinary(BcdWordFromBinary(v)), v);
    char text[16];
    // Printed as hex, a packed word shows its decimal digits: 1234 is stored as 0x00001234, and
    // reading that text in base 10 gives 1234 again.
    std::snprintf(text, sizeof text, "%08x", BcdWordFromBinary(v));
    ASSERT_EQ(std::stoul(text), v);
  }
}

TEST(EnginePrimitives, AccumulatorSumsWrapAndReportTheCarry) {
  BcdEngineRegisters& r = BcdRegisters();
  uint8_t nines[12], one[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  BcdStoreDigits(nines, kBcdAllNines);
  EngLoadX(nines);
  EngLoadY(one);
  EngAddYToX();
  EXPECT_EQ(r.AccX[0] | r.AccX[1] | r.AccX[2], 0u);
  EXPECT_EQ(r.Carry, 1u);
  // X is zero after the wrap, so taking 1 away wraps back to all nines, and Carry now means a
  // borrow.
  EngSubYFromX();
  EXPECT_EQ(r.AccX[0], 0x99999999u);
  EXPECT_EQ(r.Carry, 1u);
  // Y is 1 and X is all nines, so true is the answer when Y does not exceed X.
  EXPECT_TRUE(EngCompareYX());
  uint8_t seven[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
  EngLoadX(seven);
  // Leaves 2X and 3X as packed bytes, 0x14 and 0x21 for 7, and copies X into Y, replacing the 1
  // loaded above.
  EngMakeMultiples();
  EXPECT_EQ(r.Twice[11], 0x14);
  EXPECT_EQ(r.Thrice[11], 0x21);
  EXPECT_EQ(r.AccY[2], 7u);
}

TEST(EnginePrimitives, ShiftsClearOutsideTheirRange) {
  BcdEngineRegisters& r = BcdRegisters();
  uint8_t digits[12] = {0x01, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23};
  // A shift by 24 passes every position, and 25 and -1 lie outside the range; all of them must
  // leave zero. X is loaded again before the left shift because the right shift has just cleared
  // it.
  for (int count : {24, 25, -1}) {
    EngLoadX(digits);
    r.DigitCount = count;
    EngShiftRight();
    EXPECT_EQ(r.AccX[0] | r.AccX[1] | r.AccX[2], 0u) << count;
    EngLoadX(digits);
    EngShiftLeft();
    EXPECT_EQ(r.AccX[0] | r.AccX[1] | r.AccX[2], 0u) << count;
  }
  EngLoadX(digits);
  r.DigitCount = 9;
  EngShiftRight();
  // Nine places to the right, the second word starts with two zeros and then shows the digits
  // 123456; one place back to the left brings in the 7.
  EXPECT_EQ(r.AccX[1], 0x00123456u);
  EngShiftLeft1();
  EXPECT_EQ(r.AccX[1], 0x01234567u);
}

// The leading digit belongs at position 1. A digit at position 0 moves right and raises the
// exponent word by one, so 0x1998 becomes 0x1999 and 0x1999 overflows. A first digit at position 3
// moves left twice, so 0x0003 becomes 0x0001, exponent -999, while 0x0002 would reach 0 and gives
// zero. The words from 0x5000 up are the same cases with a minus sign.
TEST(EnginePrimitives, NormaliseAppliesOverflowAndUnderflow) {
  struct Case {
    BcdDigits digits;
    uint16_t word;
    const char* expected;
  };
  const BcdDigits tens = BcdDigitAt(1, 0) | BcdDigitAt(2, 1);  // 12 with the tens at position 0
  const BcdDigits at3 = BcdDigitAt(4, 3) | BcdDigitAt(5, 4);   // first digit at position 3
  const Case cases[] = {
      {tens, 0x1999, "inf"},
      {tens, 0x6999, "-inf"},
      {tens, 0x1998, "1.2E+999"},
      {at3, 0x0002, "0"},
      {at3, 0x0003, "4.5E-999"},
      {at3, 0x5002, "0"},
      {at3, 0x5003, "-4.5E-999"},
  };
  for (const Case& c : cases) {
    BcdWorkNumber w = Raw(c.digits, c.word);
    EngNormalize(&w);
    EXPECT_EQ(Text(w), c.expected) << std::hex << c.word;
  }
  BcdWorkNumber w = Raw(tens, 0x1999);
  EngNormalize(&w);
  EXPECT_EQ(w.b[0], 0x40);  // byte 0 and the word only
  EXPECT_EQ(w.b[1], 0x20);  // the shifted digits stay
  w = Raw(tens, 0x1998);
  EngNormalize(&w);
  EXPECT_EQ(BcdWordOf(&w), 0x1999);
  EXPECT_EQ(w.b[0], 0x01);
  w = Raw(at3, 0x0003);
  EngNormalize(&w);
  EXPECT_EQ(BcdWordOf(&w), 0x0001);
}

// An exponent word of zero apart from the sign means zero, whatever the digits say. The check has
// a side effect: it clears the digits and the word, 14 bytes, and leaves byte 14 alone.
TEST(EnginePrimitives, IsNonZeroClearsZerosWithStrayDigits) {
  BcdWorkNumber w = Raw(BcdDigitAt(3, 1), 0x5000);
  w.b[14] = 0xAB;
  EXPECT_FALSE(EngIsNonZero(&w));
  for (int i = 0; i < 14; ++i) EXPECT_EQ(w.b[i], 0) << i;
  EXPECT_EQ(w.b[14], 0xAB);
  BcdWorkNumber one = Work("1");
  EXPECT_TRUE(EngIsNonZero(&one));
}

TEST(EnginePrimitives, AlignmentDropsWhatPassesPosition23) {
  BcdWorkNumber a = Work("1"), out = {};
  BcdEngineRegisters& r = BcdRegisters();
  r.DigitWord = 0;
  // With 1 at position 1, position 23 stands for 1E-22. Both digits of 9.9E-23 fall past it and
  // vanish without rounding; of 9.9E-22 only the first 9 is kept.
  BcdWorkNumber b = Work("9.9E-23");
  EngAddMagnitudes(&a, &b, &out);
  EXPECT_EQ(Text(out), "1E+0");
  b = Work("9.9E-22");
  EngAddMagnitudes(&a, &b, &out);
  EXPECT_EQ(Text(out), "1.0000000000000000000009E+0");
  // 5 is what EngCompareSigns leaves in DigitWord for a positive and then a negative number, as
  // the next test shows.
  r.DigitWord = 5;
  b = Work("-5.5E-22");
  EngSubtractMagnitudes(&a, &b, &out);
  // The difference starts with a zero at position 1, so it has to be normalised before it is
  // printed.
  EngNormalize(&out);
  EXPECT_EQ(Text(out), "9.999999999999999999995E-1");
}

TEST(EnginePrimitives, OrderAndCompareWorkNumbers) {
  BcdWorkNumber a = Work("-3"), b = Work("2");
  const BcdWorkNumber* first = &b;
  const BcdWorkNumber* second = &a;
  EngCompareSigns(first, second);
  EXPECT_EQ(BcdRegisters().DigitWord, 5u);
  // Swaps the two pointers and not the numbers: 3 is larger than 2 in magnitude, so first now
  // points to a.
  EngOrderByMagnitude(&first, &second);
  EXPECT_EQ(first, &a);
  // The result is 2 when the first number is smaller, 4 when it is larger and 1 when they are
  // equal, with signs counted: -3 is larger than -3.0000000000000000000001.
  EXPECT_EQ(EngCompareWork(&a, &b), 2u);
  BcdWorkNumber c = Work("-3.0000000000000000000001");
  EXPECT_EQ(EngCompareWork(&a, &c), 4u);
  EXPECT_EQ(EngCompareWork(&c, &c), 1u);
}

TEST(EnginePrimitives, ExponentConversions) {
  EXPECT_EQ(EngBcdToBin(0x32768), 32768u);
  EXPECT_EQ(EngBinToBcd(99999), 0x99999u);
  uint32_t bit;
  // Halves in decimal digits, 999 to 499, and hands the remainder back through the pointer.
  EXPECT_EQ(EngHalveBcd(0x999, &bit), 0x499u);
  EXPECT_EQ(bit, 1u);
  // Turns the exponent into a number of its own: 0x1123 means exponent 123, returned as 1.23 with
  // exponent 2. In 0x5993 the 993 lies 7 below 1000, and the result is -7.
  BcdExponentNumber n = EngExponentToNumber(0x1123);
  EXPECT_EQ(n.digit_word0, 0x01230000u);
  EXPECT_EQ(n.exponent_word, 0x1002);
  n = EngExponentToNumber(0x5993);
  EXPECT_EQ(n.digit_word0, 0x07000000u);
  EXPECT_EQ(n.exponent_word, 0x6000);
}
