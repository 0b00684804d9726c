// The built-in trigonometric and inverse trigonometric routines on 23-digit
// work numbers: the reduction to a quadrant, the CORDIC kernels and the
// quadrant identities, digit for digit.
#include <gtest/gtest.h>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/tests/work_literals.h"

using enginetest::Canon;
using enginetest::Text;
using enginetest::Work;

namespace {

// Angles and ratios are run through the built-in routines in place, and the results are compared
// in every digit a work number holds. The expected digits are those the algorithm yields, not the
// exact mathematical ones: cos 120 degrees is listed as -0.49999999999999999999995. A change in
// the order of steps or in the rounding can therefore fail a row while still being accurate.
// Expected passes undef through unchanged, because Work would report it as a bad literal, and
// brings other texts to the form that Text writes.
std::string Expected(const char* text) {
  std::string t = text;
  return t == "undef" ? t : Canon(text);
}

// The unit is passed with each call, so one routine can be tried in degrees, radians and grads.
// The name is there for the failure message, where a function pointer would tell nothing.
struct TrigCase {
  uint32_t (*slot)(BcdWorkNumber*, uint16_t);
  const char* name;
  const char* x;
  uint16_t unit;
  const char* expected;
};

constexpr uint16_t kDeg = kBcdDegrees, kRad = kBcdRadians, kGrad = kBcdGrads;

// There is no unit because these results are in grads: atan 1 gives 50, asin 1 gives 100 and acos
// -1 gives 200.
struct InverseCase {
  uint32_t (*slot)(BcdWorkNumber*);
  const char* name;
  const char* x;
  const char* expected;
};

}  // namespace

TEST(EngineTrig, Examples) {
  BcdUseBuiltinEngine();
  // The small-angle sine ends between 8E-8 and 1E-7 degrees, so the first row has 16 digits and
  // the second 23. In radians 3.14159265358979 counts as two whole quadrants and gives exactly 0,
  // though its true sine is about 3.2E-15. The tangent is undefined at odd quadrants, where the
  // cosine is 0. The tangent of 1E-999 grads would be about 1.6E-1001, which is below the smallest
  // exponent, so it is 0.
  const TrigCase kCases[] = {
      // Quadrant identities.
      {BcdBuiltinSin, "sin", "120", kDeg, "0.86602540378443864676376"},
      {BcdBuiltinSin, "sin", "200", kDeg, "-0.34202014332566873304399"},
      {BcdBuiltinSin, "sin", "300", kDeg, "-0.86602540378443864676376"},
      {BcdBuiltinCos, "cos", "120", kDeg, "-0.49999999999999999999995"},
      {BcdBuiltinCos, "cos", "-150", kDeg, "-0.86602540378443864676376"},
      // Equal components at 50 grads, not at 45 degrees.
      {BcdBuiltinSin, "sin", "30", kDeg, "4.9999999999999999999995E-1"},
      {BcdBuiltinCos, "cos", "60", kDeg, "4.9999999999999999999995E-1"},
      {BcdBuiltinSin, "sin", "45", kDeg, "7.0710678118654752440087E-1"},
      {BcdBuiltinSin, "sin", "50", kGrad, "7.0710678118654752440088E-1"},
      // Whole quadrants.
      {BcdBuiltinSin, "sin", "90", kDeg, "1"},
      {BcdBuiltinSin, "sin", "180", kDeg, "0"},
      {BcdBuiltinCos, "cos", "90", kDeg, "0"},
      {BcdBuiltinCos, "cos", "180", kDeg, "-1"},
      {BcdBuiltinSin, "sin", "-270", kDeg, "1"},
      {BcdBuiltinTan, "tan", "180", kDeg, "0"},
      {BcdBuiltinTan, "tan", "90", kDeg, "undef"},
      {BcdBuiltinTan, "tan", "-300", kGrad, "undef"},
      {BcdBuiltinTan, "tan", "45", kDeg, "1"},
      {BcdBuiltinTan, "tan", "-45", kDeg, "-1"},
      // The small-angle sine and its threshold; the cosine has none.
      {BcdBuiltinSin, "sin", "8E-8", kDeg, "1.396263401595464E-9"},
      {BcdBuiltinSin, "sin", "1E-7", kDeg, "1.7453292519943295760372E-9"},
      {BcdBuiltinSin, "sin", "1E-30", kRad, "1E-30"},
      {BcdBuiltinSin, "sin", "-2E-9", kGrad, "-3.14159265358980E-11"},
      {BcdBuiltinSin, "sin", "0", kDeg, "0"},
      {BcdBuiltinCos, "cos", "8E-8", kDeg, "9.9999999999999999902524E-1"},
      {BcdBuiltinCos, "cos", "0", kRad, "1"},
      {BcdBuiltinTan, "tan", "0", kGrad, "0"},
      // Reduction against the 15-digit right angle in radians.
      {BcdBuiltinSin, "sin", "3.14159265358979", kRad, "0"},
      {BcdBuiltinSin, "sin", "1.5707963267949", kRad, "1"},
      {BcdBuiltinSin, "sin", "0.5", kRad, "4.7942553860420205587848E-1"},
      // Arguments below 1e-998 grads keep the quadrant count 0.
      {BcdBuiltinCos, "cos", "1E-999", kGrad, "1"},
      {BcdBuiltinCos, "cos", "-5E-999", kDeg, "1"},
      {BcdBuiltinTan, "tan", "1E-999", kGrad, "0"},  // below the range
  };
  for (const TrigCase& c : kCases) {
    // The routine overwrites its operand with the result, so each row starts from a newly built
    // number.
    BcdWorkNumber w = Work(c.x);
    c.slot(&w, c.unit);
    EXPECT_EQ(Text(w), Expected(c.expected)) << c.name << "(" << c.x << ", unit " << c.unit << ")";
  }
}

TEST(EngineTrig, InverseExamples) {
  BcdUseBuiltinEngine();
  // Complementary results need not add up exactly: atan 0.5 and atan 2 sum to
  // 100.000000000000000000009. For 1E30 the distance from 100 is about 6E-29, far below the last
  // of 23 digits, so 100 itself is expected.
  const InverseCase kCases[] = {
      {BcdBuiltinAtan, "atan", "1", "50"},
      {BcdBuiltinAtan, "atan", "-1", "-50"},
      {BcdBuiltinAtan, "atan", "0", "0"},
      {BcdBuiltinAtan, "atan", "0.5", "29.516723530086654835079"},
      {BcdBuiltinAtan, "atan", "2", "70.483276469913345164930"},
      {BcdBuiltinAtan, "atan", "-3", "-79.516723530086654835090"},
      {BcdBuiltinAtan, "atan", "1E-30", "6.3661977236758134307554E-29"},
      {BcdBuiltinAtan, "atan", "1E30", "100"},
      {BcdBuiltinAsin, "asin", "0.5", "33.333333333333333333334"},
      {BcdBuiltinAsin, "asin", "1", "100"},
      {BcdBuiltinAsin, "asin", "-1", "-100"},
      {BcdBuiltinAsin, "asin", "0", "0"},
      {BcdBuiltinAsin, "asin", "0.8", "59.033447060173309670170"},
      {BcdBuiltinAcos, "acos", "0.5", "66.666666666666666666670"},
      {BcdBuiltinAcos, "acos", "1", "0"},
      {BcdBuiltinAcos, "acos", "0", "100"},
      {BcdBuiltinAcos, "acos", "-0.5", "133.33333333333333333333"},
      {BcdBuiltinAcos, "acos", "-1", "200"},
  };
  for (const InverseCase& c : kCases) {
    BcdWorkNumber w = Work(c.x);
    c.slot(&w);
    EXPECT_EQ(Text(w), Expected(c.expected)) << c.name << "(" << c.x << ")";
  }
}
