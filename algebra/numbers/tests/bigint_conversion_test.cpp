// The base-100 split of big integers, the value of base-100 digits and the
// conversion to decimals give exactly what the plain routines give: one
// division by 100 per digit pair, and a power of 100 multiplied up next to
// the sum. The plain routines are kept here as the reference; every value a
// big integer can hold is in reach (1 to 254 magnitude bytes, up to 612
// decimal digits), and the decimals are compared byte for byte in both
// engine modes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_block.h"
#include "algebra/numbers/integers/bigint_real.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "numbers/obcd.h"
#include "testing/bcd_literals.h"
#include "testing/bigint_blocks.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using BigIntConversionTest = qvtest::CasKernelTest;

// The reference split: |b| divided by 100 until the quotient is 0; b is
// only read.
std::vector<uint8_t> PlainBase100(const BigInt* b) {
  BigInt* q = BigIntCopy(b);
  q->flags = 0;
  std::vector<uint8_t> digits;
  do {
    uint8_t remainder = 0;
    q = BigIntDivideByByte(q, 100, &remainder);
    digits.push_back(remainder);
  } while (!BigIntIsZero(q));
  BigIntFree(q);
  return digits;
}

// The reference decimal: r = r + p × digit and p = p × 100, least
// significant digit first, stopping at the first failed step.
OBCD PlainToReal(const BigInt* b, uint32_t* status) {
  const std::vector<uint8_t> digits = PlainBase100(b);
  OBCD power, r, term, digit, hundred;
  CasRealOne(&power);
  CasRealZero(&r);
  BcdFromInt16(100, &hundred);
  *status = 0;
  for (size_t i = 0; i < digits.size() && *status == 0; ++i) {
    BcdFromInt16(digits[i], &digit);
    CasRealMultiplyChecked(&term, power, digit, status);
    if (*status == 0) CasRealAddChecked(&r, r, term, status);
    if (*status == 0 && i + 1 < digits.size()) CasRealMultiplyChecked(&power, power, hundred, status);
  }
  if (*status == 0 && BigIntIsNegative(b)) CasRealNegate(&r, r);
  return r;
}

// The reference value of base-100 digits: r = r + p × digit and
// p = p × 100, least significant digit first; consumes the digits.
BigInt* PlainFromBase100(CasCountedText* digits) {
  const uint8_t* d = CasCountedBytes(digits);
  BigInt* r = BigIntFromByte(digits->length > 0 ? d[0] : 0);
  BigInt* power = BigIntFromByte(100);
  for (uint32_t i = 1; i < digits->length; ++i) {
    r = BigIntAdd(r, BigIntMultiplyByteChecked(BigIntCopy(power), d[i]));
    power = BigIntMultiplyByteChecked(power, 100);
  }
  BigIntFree(power);
  CasFree(digits);
  return r;
}

CasCountedText* CountedPairs(const std::vector<uint8_t>& pairs) {
  CasCountedText* t = CasNewCountedText(static_cast<uint32_t>(pairs.size()));
  if (!pairs.empty()) std::memcpy(CasCountedBytes(t), pairs.data(), pairs.size());
  return t;
}

std::string Digits(const std::vector<uint8_t>& pairs) {
  std::string s;
  for (size_t i = pairs.size(); i-- > 0;) s += std::to_string(pairs[i] / 10) + std::to_string(pairs[i] % 10);
  if (s.size() > 1 && s[0] == '0') s.erase(0, 1);
  return s;
}

// Runs check on values of every length: random bytes, sparse bytes (runs of
// zero digit pairs), all bytes 255, and decimal patterns (powers of ten, runs
// of nines, random digits with runs of zeros; of up to 40 digits, every fifth
// count beyond, and 605 to 611 digits), each also negative; with a
// stride of n only every n-th of them. Each value is made for the call and
// freed after it; the walk stops at the first fatal failure.
template <class Check>
void ForEachValue(uint32_t stride, Check&& check) {
  std::mt19937 rng(20261219);
  uint32_t index = 0;
  auto visit = [&](const BigInt* b) {
    if (index++ % stride == 0 && !::testing::Test::HasFatalFailure()) check(b);
  };
  auto run = [&](BigInt* b) {
    if (!BigIntIsZero(b)) {
      BigInt* negative = BigIntNegate(BigIntCopy(b));
      visit(negative);
      BigIntFree(negative);
    }
    visit(b);
    BigIntFree(b);
  };
  for (uint32_t length = 1; length <= kBigIntMaxLength; ++length) {
    std::vector<uint8_t> dense(length), sparse(length), full(length, 255);
    for (uint8_t& x : dense) x = static_cast<uint8_t>(rng());
    for (uint8_t& x : sparse) x = rng() % 8 == 0 ? static_cast<uint8_t>(rng()) : 0;
    dense.back() = static_cast<uint8_t>(1 + rng() % 255);
    sparse.back() = 1;
    run(qvtest::BigIntFromBytes(dense, false));
    run(qvtest::BigIntFromBytes(sparse, false));
    run(qvtest::BigIntFromBytes(full, false));
  }
  for (uint32_t digits = 1; digits <= 611; ++digits) {
    if (digits > 40 && digits % 5 != 0 && digits < 605) continue;
    std::string power = "1" + std::string(digits - 1, '0');
    std::string nines(digits, '9');
    std::string mixed(digits, '0');
    for (char& c : mixed) c = rng() % 3 == 0 ? static_cast<char>('0' + rng() % 10) : '0';
    mixed[0] = static_cast<char>('1' + rng() % 9);
    for (const std::string* text : {&power, &nines, &mixed}) run(BigIntFromDecimalText(text->c_str()));
  }
  run(BigIntFromByte(0));
}

std::string Bytes(const OBCD& x) {
  static const char kHex[] = "0123456789abcdef";
  std::string s;
  for (uint8_t byte : x.b) s += std::string{kHex[byte >> 4], kHex[byte & 15], ' '};
  return s;
}

TEST_F(BigIntConversionTest, Base100DigitsAndDecimalTextAsDividingBy100) {
  EXPECT_EQ(
      KernelRaise([] {
        ForEachValue(1, [](const BigInt* b) {
          const std::vector<uint8_t> expected = PlainBase100(b);
          const std::string digits = Digits(expected);
          CasCountedText* pairs = BigIntToBase100(BigIntCopy(b));
          ASSERT_EQ(std::vector<uint8_t>(CasCountedBytes(pairs), CasCountedBytes(pairs) + pairs->length), expected)
              << digits;
          CasFree(pairs);
          CasCountedText* text = BigIntToCountedDecimal(BigIntCopy(b));
          ASSERT_EQ(std::string(reinterpret_cast<const char*>(CasCountedBytes(text)), text->length), digits);
          CasFree(text);
          ASSERT_EQ(BigIntDecimalLength(b), digits.size() + (BigIntIsNegative(b) ? 1 : 0));
        });
      }),
      0);
}

// The value of base-100 digits is the stepwise sum's block, its special
// states included: the digits of every third value above, and digit counts
// of 0 to 12, every seventh beyond and 296 to 320 (past the 306 where the
// sum's power of 100 overflows) of nines, random digits, bytes above 99, and
// a small value under leading zeros.
TEST_F(BigIntConversionTest, ValueOfBase100DigitsAsTheStepwiseSum) {
  auto check = [](const std::vector<uint8_t>& pairs) {
    BigInt* expected = PlainFromBase100(CountedPairs(pairs));
    BigInt* value = BigIntFromBase100(CountedPairs(pairs));
    ASSERT_TRUE(qvtest::BigIntSameBlock(value, expected))
        << qvtest::BigIntBlock(value) << " for " << qvtest::BigIntBlock(expected) << "; " << pairs.size() << " digits "
        << Digits(pairs);
    BigIntFree(value);
    BigIntFree(expected);
  };
  EXPECT_EQ(KernelRaise([&] {
              ForEachValue(3, [&](const BigInt* b) { check(PlainBase100(b)); });
              std::mt19937 rng(306);
              for (uint32_t n = 0; n <= 320 && !HasFatalFailure(); n += n < 12 || n >= 296 ? 1 : 7) {
                std::vector<uint8_t> nines(n, 99), random(n), high(n), small(n, 0);
                for (uint8_t& x : random) x = static_cast<uint8_t>(rng() % 100);
                for (uint8_t& x : high) x = static_cast<uint8_t>(rng());
                if (n > 0) small[0] = 7;
                for (const auto* pairs : {&nines, &random, &high, &small}) check(*pairs);
              }
            }),
            0);
}

TEST_F(BigIntConversionTest, OverflowStateSplitsItsMagnitude) {
  BigInt* b = BigIntFromInt32(-123456789);
  BigIntSetOverflow(b);
  CasCountedText* text = BigIntToCountedDecimal(b);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(CasCountedBytes(text)), text->length), "123456789");
  CasFree(text);
}

// The sums round at every step once they pass 15 digits; the result must
// keep every one of those roundings, in the built-in engine and on host
// doubles (mode 0, where the power of 100 overflows past 1e308; every
// fourth value there, as each of its steps goes through text).
TEST_F(BigIntConversionTest, DecimalsAsTheStepwiseSumByteForByte) {
  for (uint32_t mode : {1u, 0u}) {
    qvtest::EngineModeGuard engine(mode);
    EXPECT_EQ(KernelRaise([mode] {
                ForEachValue(mode == 1 ? 1 : 4, [mode](const BigInt* b) {
                  uint32_t expectedStatus = 99, status = 99;
                  const OBCD expected = PlainToReal(b, &expectedStatus);
                  OBCD out;
                  BigIntToReal(&out, BigIntCopy(b), &status);
                  ASSERT_EQ(status, expectedStatus) << "mode " << mode << ": " << Digits(PlainBase100(b));
                  ASSERT_TRUE(std::memcmp(out.b, expected.b, sizeof out.b) == 0)
                      << "mode " << mode << ": " << Digits(PlainBase100(b)) << "\n  " << Bytes(out) << "\n  "
                      << Bytes(expected);
                });
              }),
              0);
  }
}

// Integers of up to three magnitude bytes, which the conversion takes in
// one step on the built-in engine: the bytes of the stepwise sum, of both
// signs, around each digit and byte boundary and at random.
TEST_F(BigIntConversionTest, SmallIntegersAsTheStepwiseSum) {
  std::vector<int32_t> values = {0, 1, 9, 10, 99, 100, 101, 255, 256, 9999, 10000, 65535, 65536, 999999,
                                 1000000, 9999999, 10000000, 16777215};
  std::mt19937 rng(250);
  for (int i = 0; i < 2000; ++i) values.push_back(static_cast<int32_t>(rng() % 16777216u));
  for (uint32_t mode : {1u, 0u}) {
    qvtest::EngineModeGuard engine(mode);
    EXPECT_EQ(KernelRaise([&values, mode] {
                for (int32_t v : values) {
                  for (int32_t signed_v : {v, -v}) {
                    BigInt* b = BigIntFromInt32(signed_v);
                    uint32_t expectedStatus = 99, status = 99;
                    const OBCD expected = PlainToReal(b, &expectedStatus);
                    OBCD out;
                    BigIntToReal(&out, b, &status);
                    ASSERT_EQ(status, expectedStatus) << "mode " << mode << ": " << signed_v;
                    ASSERT_TRUE(std::memcmp(out.b, expected.b, sizeof out.b) == 0)
                        << "mode " << mode << ": " << signed_v << "\n  " << Bytes(out) << "\n  " << Bytes(expected);
                  }
                }
              }),
              0);
  }
}

}  // namespace
