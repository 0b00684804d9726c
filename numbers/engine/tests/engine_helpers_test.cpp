// The engine's helpers of the number layer: constructors, constants, the
// fractional-part test and the arctangent of infinities in each unit.
#include <gtest/gtest.h>

#include <cstring>

#include "numbers/engine/engine_helpers.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/tests/work_literals.h"

using enginetest::Text;
using enginetest::Work;

// The number is preset to 7 so that a refused digit can be told from a written one: 9 and 10 are
// stored with status 0, while 11 returns 16 and the 7 is still there afterwards.
TEST(EngineHelpers, WorkFromDigit) {
  struct Case {
    uint16_t n;
    uint32_t status;
    const char* value;
  };
  for (const Case& c : {Case{0, 0, "0"}, Case{9, 0, "9E+0"}, Case{10, 0, "1E+1"}, Case{11, 16, "7E+0"}}) {
    BcdWorkNumber w = Work("7");
    // A marker in byte 14, checked after the call, shows that neither the accepted nor the refused
    // case writes there.
    w.b[14] = 0x5A;
    EXPECT_EQ(BcdWorkFromDigit(c.n, &w), c.status) << c.n;
    EXPECT_EQ(Text(w), c.value) << c.n;
    EXPECT_EQ(w.b[14], 0x5A);
  }
}

TEST(EngineHelpers, ConstantsCarryTheirDigits) {
  BcdWorkNumber w;
  BcdWorkSetPi(&w);
  EXPECT_EQ(Text(w), "3.1415926535897932384626E+0");
  BcdWorkSetPiOver200(&w);
  EXPECT_EQ(Text(w), "1.5707963267948966192313E-2");
  BcdWorkSet180(&w);
  EXPECT_EQ(Text(w), "1.8E+2");
  BcdWorkSetNineTenths(&w);
  EXPECT_EQ(Text(w), "9E-1");
  OBCD x;
  // The fill with 0xFF makes a byte that the setter skips show up in the 12-byte comparison.
  std::memset(&x, 0xFF, sizeof x);
  BcdSetRadianLimit(&x);
  const uint8_t radian_limit[12] = {0x01, 0x57, 0x07, 0x96, 0x32, 0x67, 0x94, 0x89, 0, 0, 0x08, 0x10};
  EXPECT_EQ(std::memcmp(x.b, radian_limit, 12), 0);
  BcdSetFiveE999(&x);
  // The exponent word counts from 0x1000 for exponent 0, so 0x1999 stands for exponent 999.
  EXPECT_EQ(BcdWordOf(&x), 0x1999);
  EXPECT_EQ(x.b[0], 0x05);
}

TEST(EngineHelpers, HasFraction) {
  for (auto [text, expected] : {std::pair<const char*, uint32_t>{"2.5", 1}, {"3", 0}, {"-0.001", 1}, {"1E20", 0}}) {
    BcdWorkNumber w = Work(text);
    OBCD x;
    // The test for a fraction takes the packed form, so the work number is packed first.
    BcdBuiltinPack(&w, &x);
    EXPECT_EQ(BcdHasFraction(&x), expected) << text;
  }
}

TEST(EngineHelpers, ArctangentOfSpecialValues) {
  struct Case {
    const char* x;
    uint16_t unit;
    const char* result;
  };
  // Infinity gives a quarter turn in the unit asked for, 90 degrees or 100 grads, and the sign
  // follows the argument. In radians the result is pi/2 rounded to 14 digits, not the 23 that a
  // work number can hold.
  const Case cases[] = {
      {"inf", kBcdDegrees, "9E+1"},           {"-inf", kBcdDegrees, "-9E+1"},
      {"inf", kBcdRadians, "1.5707963267949E+0"}, {"inf", kBcdGrads, "1E+2"},
      {"-inf", kBcdGrads, "-1E+2"},
  };
  for (const Case& c : cases) {
    BcdWorkNumber w = Work(c.x);
    EXPECT_EQ(BcdAtanInUnit(&w, c.unit), 0u);
    EXPECT_EQ(Text(w), c.result) << c.x << " unit " << c.unit;
  }
  BcdWorkNumber error = {};
  BcdWorkSetError(17, &error);
  // An error number hands its own code back as the status.
  EXPECT_EQ(BcdAtanInUnit(&error, kBcdRadians), 17u);
  BcdWorkNumber truth = {};
  // A special value that is neither infinity nor error turns into undef, yet the status stays 0.
  truth.b[0] = 0x90;
  EXPECT_EQ(BcdAtanInUnit(&truth, kBcdRadians), 0u);
  EXPECT_EQ(Text(truth), "undef");
}
