// The built-in falling factorial and binomial coefficient (slots 36 and 37)
// and the BCD word conversions (slots 63 and 64).
#include <gtest/gtest.h>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/tests/work_literals.h"

using enginetest::Canon;
using enginetest::Text;
using enginetest::Work;

namespace {

// The slots use y as working storage, so what they leave in it is part of the expected behaviour
// and has its own column.
struct Case {
  const char* x;
  const char* y;
  const char* expected;
  const char* y_after;  // nullptr: not checked
};

void Check(uint32_t (*slot)(BcdWorkNumber*, BcdWorkNumber*), std::initializer_list<Case> cases, const char* name) {
  BcdUseBuiltinEngine();
  for (const Case& c : cases) {
    BcdWorkNumber x = Work(c.x), y = Work(c.y);
    slot(&x, &y);
    EXPECT_EQ(Text(x), Canon(c.expected)) << name << "(" << c.x << ", " << c.y << ")";
    if (c.y_after != nullptr) {
      EXPECT_EQ(Text(y), Canon(c.y_after)) << name << "(" << c.x << ", " << c.y << ") y";
    }
  }
}

}  // namespace

// The count is the whole part of y, so 2.7 means two factors: 5 × 4 = 20. From two factors on, y
// ends as the last factor used: 0.5 × -0.5 × -1.5 gives 0.375 and leaves -1.5.
TEST(EngineCombinatorics, FallingFactorial) {
  Check(BcdBuiltinFallingFactorial,
        {
            {"5", "3", "60", "3"},
            {"5", "5", "120", "1"},
            {"10", "2", "90", "9"},
            {"0.5", "3", "0.375", "-1.5"},
            {"20", "20", "2432902008176640000", "1"},
            {"10", "1", "10", "1"},  // n < 2: both unchanged
            {"10", "0", "10", "0"},
            {"5", "2.7", "20", "4"},
        },
        "fallingfactorial");
}

TEST(EngineCombinatorics, Binomial) {
  Check(BcdBuiltinBinomial,
        {
            {"10", "2", "45", "1"},
            {"5", "3", "10", "3"},  // k = x - y = 2, y unchanged
            {"-3", "3", "-10", "1"},
            {"0.5", "3", "0.062499999999999999999997", "1"},  // k = y; the divisions truncate
            {"10", "1", "10", "1"},
            {"5", "5", "5", "5"},  // k = 0 leaves x unchanged
        },
        "binomial");
}

TEST(EngineCombinatorics, OverflowEndsTheProduct) {
  BcdUseBuiltinEngine();
  // Subtracting 1 does not change 1E300 at 23 digits, so three factors make 1E900 and the fourth
  // passes the largest exponent, 999.
  BcdWorkNumber x = Work("1E300"), y = Work("50");
  BcdBuiltinFallingFactorial(&x, &y);
  EXPECT_EQ(Text(x), "inf");
}

TEST(EngineBcdWords, BothDirections) {
  // Values above 9999 need a fifth BCD digit, so the result is wider than the 16-bit input.
  const std::pair<uint16_t, uint32_t> to_bcd[] = {{0, 0}, {9, 9}, {10, 0x10}, {9999, 0x9999},
                                                   {12345, 0x12345}, {65535, 0x65535}};
  for (auto [v, bcd] : to_bcd) EXPECT_EQ(BcdBuiltinBinToBcd(v), bcd) << v;
  // Nibbles above 9 are not rejected but weighted like digits: 0x1A is 1 × 10 + 10 = 20, and
  // 0xFFFF is 15 × 1111 = 16665.
  const std::pair<uint16_t, uint32_t> to_bin[] = {{0x1234, 1234}, {0x9999, 9999}, {0, 0},
                                                   {0xFFFF, 16665}, {0x1A, 20}};
  for (auto [w, bin] : to_bin) EXPECT_EQ(BcdBuiltinBcdToBin(w), bin) << std::hex << w;
}
