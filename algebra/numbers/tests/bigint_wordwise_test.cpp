// The big-integer steps that work on words give exactly what the plain
// byte-by-byte routines give, kept here as the reference: one-bit shifts
// both ways, halving, shifting right by several bits and counting the low
// zero bits as shifting out one bit at a time, over magnitudes of every
// length (random, sparse, all ones, a single set bit), each also negative,
// and zero; sums, differences and
// products as adding, subtracting and multiplying byte by byte, the carry
// out of the top and the overflow included.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_block.h"
#include "testing/bigint_blocks.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using BigIntWordwiseTest = qvtest::CasKernelTest;

// The reference: one bit out at the bottom, carry in at the top, byte by byte.
BigInt* PlainShiftRightBit(BigInt* b, uint8_t* carry) {
  uint8_t* m = BigIntMag(b);
  uint32_t in = *carry & 1u;
  for (int i = b->length - 1; i >= 0; --i) {
    uint32_t out = m[i] & 1u;
    m[i] = static_cast<uint8_t>((m[i] >> 1) | (in << 7));
    in = out;
  }
  *carry = static_cast<uint8_t>(in);
  return BigIntNormalize(b);
}

// The reference left shift: one bit out at the top, carry in at the bottom.
BigInt* PlainShiftLeftBit(BigInt* b, uint8_t* carry) {
  uint8_t* m = BigIntMag(b);
  uint32_t in = *carry & 1u;
  for (uint32_t i = 0; i < b->length; ++i) {
    uint32_t out = m[i] >> 7;
    m[i] = static_cast<uint8_t>((m[i] << 1) | in);
    in = out;
  }
  *carry = static_cast<uint8_t>(in);
  return b;
}

BigInt* PlainHalvings(BigInt* b, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t carry = 0;
    b = PlainShiftRightBit(b, &carry);
  }
  return b;
}

// The reference product of the magnitudes: byte by byte into a new block
// (both freed), or a's block in the overflow state when the lengths add up
// to 256 or more.
BigInt* PlainMultiplyMagnitude(BigInt* a, BigInt* b) {
  uint32_t la = a->length, lb = b->length;
  if (la + lb >= 256) {
    BigIntSetOverflow(a);
    BigIntFreeUnless(b, a);
    return a;
  }
  BigInt* p = BigIntAllocate(la + lb);
  uint8_t* r = BigIntMag(p);
  const uint8_t* x = BigIntMag(a);
  const uint8_t* y = BigIntMag(b);
  for (uint32_t j = 0; j < lb; ++j) {
    uint32_t carry = 0;
    for (uint32_t i = 0; i < la; ++i) {
      uint32_t t = x[i] * y[j] + r[i + j] + carry;
      r[i + j] = static_cast<uint8_t>(t);
      carry = t >> 8;
    }
    r[j + la] = static_cast<uint8_t>(carry);
  }
  BigIntFreeUnless(b, a);
  BigIntFree(a);
  BigIntNormalize(p);
  if (p->length > kBigIntMaxLength) BigIntSetOverflow(p);
  return p;
}

// The reference sum of the magnitudes into a (a at least as long), byte by
// byte; a carry out of the top grows a by a byte, or overflows it at 254.
BigInt* PlainAddMagnitude(BigInt* a, BigInt* b) {
  uint8_t* x = BigIntMag(a);
  const uint8_t* y = BigIntMag(b);
  uint32_t carry = 0;
  uint32_t i = 0;
  for (; i < b->length; ++i) {
    uint32_t s = x[i] + y[i] + carry;
    x[i] = static_cast<uint8_t>(s);
    carry = s >> 8;
  }
  for (; carry != 0 && i < a->length; ++i) {
    uint32_t s = x[i] + carry;
    x[i] = static_cast<uint8_t>(s);
    carry = s >> 8;
  }
  BigIntFreeUnless(b, a);
  if (carry == 0) return a;
  if (a->length >= kBigIntMaxLength) {
    BigIntSetOverflow(a);
    return a;
  }
  uint32_t length = a->length;
  a = BigIntResize(a, length + 1);
  BigIntMag(a)[length] = 1;
  return a;
}

// The reference difference |a| - |b| into a (|a| >= |b|), byte by byte.
BigInt* PlainSubtractMagnitude(BigInt* a, BigInt* b) {
  uint8_t* x = BigIntMag(a);
  const uint8_t* y = BigIntMag(b);
  int32_t borrow = 0;
  uint32_t i = 0;
  for (; i < b->length; ++i) {
    int32_t d = x[i] - y[i] - borrow;
    borrow = d < 0;
    x[i] = static_cast<uint8_t>(d + (borrow ? 256 : 0));
  }
  for (; borrow != 0 && i < a->length; ++i) {
    int32_t d = x[i] - borrow;
    borrow = d < 0;
    x[i] = static_cast<uint8_t>(d + (borrow ? 256 : 0));
  }
  BigIntFreeUnless(b, a);
  return BigIntNormalize(a);
}

// The reference count: bits tested one at a time from the bottom.
uint32_t PlainTrailingZeroBits(const BigInt* b) {
  if (BigIntIsZero(b)) return 0;
  uint32_t count = 0;
  while (BigIntTestBit(b, count) == 0) ++count;
  return count;
}

template <class Check>
void ForEachValue(Check&& check) {
  std::mt19937 rng(20261220);
  auto run = [&](const std::vector<uint8_t>& bytes) {
    for (bool negative : {false, true}) {
      BigInt* b = qvtest::BigIntFromBytes(bytes, negative);
      if (!::testing::Test::HasFatalFailure()) check(b);
      BigIntFree(b);
    }
  };
  run({0});
  for (uint32_t length = 1; length <= kBigIntMaxLength; ++length) {
    std::vector<uint8_t> dense(length), sparse(length), full(length, 255), bit(length, 0);
    for (uint8_t& x : dense) x = static_cast<uint8_t>(rng());
    for (uint8_t& x : sparse) x = rng() % 8 == 0 ? static_cast<uint8_t>(rng()) : 0;
    sparse.back() = 1;
    bit.back() = static_cast<uint8_t>(1u << (rng() % 8));
    for (const auto* bytes : {&dense, &sparse, &full, &bit}) run(*bytes);
  }
}

TEST_F(BigIntWordwiseTest, OneBitShiftsAndHalvingAsBitByBit) {
  ForEachValue([](const BigInt* b) {
    for (uint8_t in : {0, 1}) {
      uint8_t expectedOut = in, out = in;
      BigInt* expectedLeft = PlainShiftLeftBit(BigIntCopy(b), &expectedOut);
      BigInt* left = BigIntShiftLeftBit(BigIntCopy(b), &out);
      ASSERT_TRUE(qvtest::BigIntSameBlock(left, expectedLeft))
          << qvtest::BigIntBlock(left) << " for " << qvtest::BigIntBlock(expectedLeft) << "; " << qvtest::BigIntBlock(b)
          << " << 1, carry in " << int{in};
      ASSERT_EQ(out, expectedOut) << qvtest::BigIntBlock(b);
      BigIntFree(left);
      BigIntFree(expectedLeft);
      uint8_t expectedCarry = in, carry = in;
      BigInt* expected = PlainShiftRightBit(BigIntCopy(b), &expectedCarry);
      BigInt* shifted = BigIntShiftRightBit(BigIntCopy(b), &carry);
      ASSERT_TRUE(qvtest::BigIntSameBlock(shifted, expected))
          << qvtest::BigIntBlock(shifted) << " for " << qvtest::BigIntBlock(expected) << "; " << qvtest::BigIntBlock(b)
          << " carry in " << int{in};
      ASSERT_EQ(carry, expectedCarry) << qvtest::BigIntBlock(b);
      BigIntFree(shifted);
      BigIntFree(expected);
    }
    BigInt* expected = PlainHalvings(BigIntCopy(b), 1);
    BigInt* half = BigIntHalve(BigIntCopy(b));
    ASSERT_TRUE(qvtest::BigIntSameBlock(half, expected))
        << qvtest::BigIntBlock(half) << " for " << qvtest::BigIntBlock(expected) << "; " << qvtest::BigIntBlock(b);
    BigIntFree(half);
    BigIntFree(expected);
  });
}

// Counts of up to 17 bits and across the first word boundaries on every
// value (one halving after another), and on every 31st value the counts near
// and past its top bit and a random one.
TEST_F(BigIntWordwiseTest, ShiftBySeveralBitsAsThatManyHalvings) {
  std::mt19937 rng(7);
  uint32_t index = 0;
  ForEachValue([&](const BigInt* b) {
    const uint32_t bits = 8 * b->length;
    std::vector<uint32_t> counts = {31, 32, 33, 63, 64, 65};
    for (uint32_t count = 0; count <= 17; ++count) counts.push_back(count);
    if (index++ % 31 == 0)
      for (uint32_t count : {bits - 1, bits, bits + 5, static_cast<uint32_t>(rng() % (bits + 1))})
        if (count > 65) counts.push_back(count);
    std::sort(counts.begin(), counts.end());
    BigInt* expected = BigIntCopy(b);
    uint32_t done = 0;
    for (uint32_t count : counts) {
      expected = PlainHalvings(expected, count - done);
      done = count;
      BigInt* shifted = BigIntShiftRightBits(BigIntCopy(b), count);
      ASSERT_TRUE(qvtest::BigIntSameBlock(shifted, expected))
          << qvtest::BigIntBlock(shifted) << " for " << qvtest::BigIntBlock(expected) << "; " << qvtest::BigIntBlock(b)
          << " >> " << count;
      BigIntFree(shifted);
    }
    BigIntFree(expected);
    ASSERT_EQ(BigIntTrailingZeroBits(b), PlainTrailingZeroBits(b)) << qvtest::BigIntBlock(b);
  });
}

// Lengths 1 to 9, every 23rd beyond, and 127, 128, 129 and 254 against each
// other (lengths adding up to 256 or more overflow): random bytes and all
// bytes 255 (the largest carries), signs mixed; and each block squared with
// itself as both operands.
TEST_F(BigIntWordwiseTest, ProductsAsTheByteWiseSchoolbook) {
  std::mt19937 rng(256);
  std::vector<uint32_t> lengths;
  for (uint32_t n = 1; n <= kBigIntMaxLength; n += n < 9 ? 1 : 23) lengths.push_back(n);
  for (uint32_t n : {127u, 128u, 129u, kBigIntMaxLength}) lengths.push_back(n);
  auto make = [&](uint32_t length, bool full, bool negative) {
    std::vector<uint8_t> bytes(length, 255);
    if (!full)
      for (uint8_t& x : bytes) x = static_cast<uint8_t>(rng());
    return qvtest::BigIntFromBytes(bytes, negative);
  };
  for (uint32_t la : lengths) {
    for (uint32_t lb : lengths) {
      for (bool full : {false, true}) {
        BigInt* a = make(la, full, rng() % 2 == 0);
        BigInt* b = make(lb, full, rng() % 2 == 0);
        BigInt* expected = PlainMultiplyMagnitude(BigIntCopy(a), BigIntCopy(b));
        BigInt* product = BigIntMultiplyMagnitude(BigIntCopy(a), BigIntCopy(b));
        ASSERT_TRUE(qvtest::BigIntSameBlock(product, expected))
            << qvtest::BigIntBlock(product) << " for " << qvtest::BigIntBlock(expected) << "; "
            << qvtest::BigIntBlock(a) << " × " << qvtest::BigIntBlock(b);
        BigIntFree(product);
        BigIntFree(expected);
        BigInt* square = BigIntCopy(a);
        expected = PlainMultiplyMagnitude(BigIntCopy(a), BigIntCopy(a));
        product = BigIntMultiplyMagnitude(square, square);
        ASSERT_TRUE(qvtest::BigIntSameBlock(product, expected))
            << qvtest::BigIntBlock(product) << " for " << qvtest::BigIntBlock(expected) << "; "
            << qvtest::BigIntBlock(a) << " squared";
        BigIntFree(product);
        BigIntFree(expected);
        BigIntFree(a);
        BigIntFree(b);
      }
    }
  }
}

// Sums and differences of the magnitudes of the same lengths' values, each
// also with a copy of itself (a block added to itself as both operands, a
// value less itself), and carries and borrows through every byte.
TEST_F(BigIntWordwiseTest, SumsAndDifferencesAsByteByByte) {
  std::mt19937 rng(255);
  std::vector<uint32_t> lengths;
  for (uint32_t n = 1; n <= kBigIntMaxLength; n += n < 17 ? 1 : 11) lengths.push_back(n);
  lengths.push_back(kBigIntMaxLength);
  auto make = [&](uint32_t length, bool full) {
    std::vector<uint8_t> bytes(length, 255);
    if (!full)
      for (uint8_t& x : bytes) x = static_cast<uint8_t>(rng());
    return qvtest::BigIntFromBytes(bytes, rng() % 2 == 0);
  };
  auto check = [](const BigInt* a, const BigInt* b) {
    const bool aLonger = a->length >= b->length;
    const BigInt* longer = aLonger ? a : b;
    const BigInt* shorter = aLonger ? b : a;
    BigInt* expected = PlainAddMagnitude(BigIntCopy(longer), BigIntCopy(shorter));
    BigInt* sum = BigIntAddMagnitude(BigIntCopy(longer), BigIntCopy(shorter));
    ASSERT_TRUE(qvtest::BigIntSameBlock(sum, expected))
        << qvtest::BigIntBlock(sum) << " for " << qvtest::BigIntBlock(expected) << "; " << qvtest::BigIntBlock(a)
        << " + " << qvtest::BigIntBlock(b);
    BigIntFree(sum);
    BigIntFree(expected);
    const bool aLarger = BigIntCompareMagnitude(a, b) != 2;
    const BigInt* larger = aLarger ? a : b;
    const BigInt* smaller = aLarger ? b : a;
    expected = PlainSubtractMagnitude(BigIntCopy(larger), BigIntCopy(smaller));
    BigInt* difference = BigIntSubtractMagnitude(BigIntCopy(larger), BigIntCopy(smaller));
    ASSERT_TRUE(qvtest::BigIntSameBlock(difference, expected))
        << qvtest::BigIntBlock(difference) << " for " << qvtest::BigIntBlock(expected) << "; "
        << qvtest::BigIntBlock(larger) << " - " << qvtest::BigIntBlock(smaller);
    BigIntFree(difference);
    BigIntFree(expected);
  };
  for (uint32_t la : lengths) {
    for (bool full : {false, true}) {
      BigInt* a = make(la, full);
      for (uint32_t lb : lengths) {
        BigInt* b = make(lb, !full);
        check(a, b);
        BigIntFree(b);
        if (HasFatalFailure()) break;
      }
      check(a, a);
      BigInt* twice = BigIntCopy(a);
      BigInt* expected = PlainAddMagnitude(BigIntCopy(a), BigIntCopy(a));
      twice = BigIntAddMagnitude(twice, twice);
      ASSERT_TRUE(qvtest::BigIntSameBlock(twice, expected)) << qvtest::BigIntBlock(a) << " doubled";
      BigIntFree(twice);
      BigIntFree(expected);
      BigIntFree(a);
      ASSERT_FALSE(HasFatalFailure());
    }
    // 256^n - 1 plus 1 and plus 256^(n-1) + 1, and 2·256^(n-1) less 1 and
    // less 256^(n-1) + 1: carries and borrows through every byte, at the
    // bottom and coming into each later word.
    std::vector<uint8_t> ends(la, 0), twoTop(la, 0);
    ends.front() = 1;
    ends.back() = 1;
    twoTop.back() = 2;
    BigInt* ones = qvtest::BigIntFromBytes(std::vector<uint8_t>(la, 255), false);
    BigInt* endsValue = qvtest::BigIntFromBytes(ends, false);
    BigInt* two = qvtest::BigIntFromBytes(twoTop, false);
    BigInt* one = BigIntFromByte(1);
    for (const BigInt* b : {one, endsValue}) {
      check(ones, b);
      check(two, b);
    }
    for (BigInt* b : {one, endsValue, two, ones}) BigIntFree(b);
    ASSERT_FALSE(HasFatalFailure());
  }
}

}  // namespace
