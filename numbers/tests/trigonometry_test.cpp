// The circular functions, their inverses, the polar angle, the unit
// conversions and the hyperbolic functions of the number layer: argument
// limits per unit, domains, special values and the written forms of the
// fixed results.
#include "numbers/trigonometry.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_routines.h"
#include "testing/bcd_literals.h"

using qvtest::Hex;
using qvtest::Num;
using qvtest::Text;

namespace {

constexpr uint16_t kDeg = kBcdDegrees, kRad = kBcdRadians, kGrad = kBcdGrads;

// "errN" results come with status N, all others with status 0.
uint16_t TrigStatusOf(const std::string& text) {
  // Only a leading "err" counts, and the digits after it are the status: "err16" gives 16. "undef"
  // and "inf" give 0, because they are ordinary results and not errors.
  return text.rfind("err", 0) == 0 ? static_cast<uint16_t>(std::stoi(text.substr(3))) : 0;
}

// The expected text stands for both the value and the status, which TrigStatusOf derives from it,
// so a row cannot contradict itself.
struct UnitCase {
  uint16_t (*op)(OBCD*, uint16_t);
  const char* name;
  const char* x;
  uint16_t unit;
  const char* expected;
};

void CheckUnitCases(std::initializer_list<UnitCase> cases) {
  // Selecting the built-in table first keeps the digits independent of any table that an earlier
  // test installed.
  BcdUseBuiltinEngine();
  for (const UnitCase& c : cases) {
    OBCD x = Num(c.x);
    uint16_t status = c.op(&x, c.unit);
    EXPECT_EQ(Text(x), c.expected) << c.name << "(" << c.x << ", unit " << c.unit << ")";
    EXPECT_EQ(status, TrigStatusOf(c.expected)) << c.name << "(" << c.x << ", unit " << c.unit << ")";
  }
}

struct TrigCase {
  uint16_t (*op)(OBCD*);
  const char* name;
  const char* x;
  const char* expected;
};

// The counterpart of CheckUnitCases for functions without a unit argument. It too leaves the
// built-in engine selected for whatever the calling test does next.
void CheckCases(std::initializer_list<TrigCase> cases) {
  BcdUseBuiltinEngine();
  for (const TrigCase& c : cases) {
    OBCD x = Num(c.x);
    uint16_t status = c.op(&x);
    EXPECT_EQ(Text(x), c.expected) << c.name << "(" << c.x << ")";
    EXPECT_EQ(status, TrigStatusOf(c.expected)) << c.name << "(" << c.x << ")";
  }
}

}  // namespace

// The limits are exclusive, and each is 25 million full turns. 8999999999 degrees is therefore one
// degree short of a whole turn and gives sin(-1 degree), and 9999999999 grads gives sin(-1 grad).
// The order of checks shows too: an infinity is refused with 16 before the unit is looked at, so
// tan(inf) in unit 3 is an error while sin(1) in unit 3 is undefined.
TEST(Trigonometry, ArgumentLimitsPerUnit) {
  CheckUnitCases({
      // Degrees: 9e9.
      {BcdSin, "sin", "8999999999", kDeg, "-1.74524064372835E-2"},
      {BcdSin, "sin", "9E9", kDeg, "err16"},
      {BcdCos, "cos", "-9E9", kDeg, "err16"},
      {BcdTan, "tan", "9.00000000000001E9", kDeg, "err16"},
      // Radians: 5 pi 10^7 cut after 15 digits.
      {BcdSin, "sin", "1.57079632679489E8", kRad, "err16"},
      {BcdSin, "sin", "1.57079632679488E8", kRad, "0E+0"},  // reaches the slot; the residue vanishes
      {BcdCos, "cos", "-1.57079632679489E8", kRad, "err16"},
      // Reduced against the 15-digit right angle: the true tan(1e8) is
      // -2.5637789067...
      {BcdTan, "tan", "1E8", kRad, "-2.56378047970254E+0"},
      // Grads: 1e10.
      {BcdSin, "sin", "9999999999", kGrad, "-1.57073173118207E-2"},
      {BcdSin, "sin", "1E10", kGrad, "err16"},
      {BcdCos, "cos", "-1E10", kGrad, "err16"},
      // Infinities whatever the unit, then other units and values.
      {BcdSin, "sin", "inf", kDeg, "err16"},
      {BcdCos, "cos", "-inf", kRad, "err16"},
      {BcdTan, "tan", "inf", 3, "err16"},
      {BcdSin, "sin", "1", 3, "undef"},
      {BcdCos, "cos", "0", 65535, "undef"},
      {BcdSin, "sin", "true", kDeg, "undef"},
      {BcdTan, "tan", "undef", kGrad, "undef"},
      {BcdCos, "cos", "err9", kDeg, "err9"},
  });
}

// Multiples of the quarter turn must come out exact, and tan(90) is undefined with status 0, not
// an error. The tiny arguments check that scaling to radians keeps its digits near the bottom of
// the exponent range: 9E-997 degrees times pi/180 is 1.5707963267949E-998. In radians -1E-999 has
// to come back as itself instead of vanishing.
TEST(Trigonometry, CircularResults) {
  CheckUnitCases({
      {BcdSin, "sin", "30", kDeg, "5E-1"},
      {BcdCos, "cos", "60", kDeg, "5E-1"},
      {BcdSin, "sin", "45", kDeg, "7.07106781186548E-1"},
      {BcdSin, "sin", "90", kDeg, "1E+0"},
      {BcdSin, "sin", "180", kDeg, "0E+0"},
      {BcdCos, "cos", "90", kDeg, "0E+0"},
      {BcdCos, "cos", "180", kDeg, "-1E+0"},
      {BcdTan, "tan", "90", kDeg, "undef"},
      {BcdTan, "tan", "-45", kDeg, "-1E+0"},
      {BcdSin, "sin", "3.14159265358979", kRad, "0E+0"},
      {BcdSin, "sin", "1.5707963267949", kRad, "1E+0"},
      {BcdSin, "sin", "0.5", kRad, "4.79425538604202E-1"},
      {BcdSin, "sin", "8E-8", kDeg, "1.39626340159546E-9"},
      {BcdCos, "cos", "1E-999", kGrad, "1E+0"},
      {BcdTan, "tan", "9E-997", kDeg, "1.5707963267949E-998"},
      {BcdSin, "sin", "-1E-999", kRad, "-1E-999"},
  });
}

// The arcsine and arccosine slots deliver grads, which are then scaled: asin(1) is 100 grads,
// times 0.9 gives 90 degrees, times pi/200 gives 1.5707963267949 radians. Units other than degrees
// and radians skip the scaling, so unit 5 also yields 100. An infinity lies outside the domain of
// asin and acos and gives 17, where the circular functions give 16, but atan accepts it and
// returns a quarter turn.
TEST(Trigonometry, InverseDomainsAndUnits) {
  CheckUnitCases({
      {BcdAsin, "asin", "1", kDeg, "9E+1"},
      {BcdAsin, "asin", "-1", kRad, "-1.5707963267949E+0"},
      {BcdAsin, "asin", "1", kGrad, "1E+2"},
      {BcdAsin, "asin", "1", 5, "1E+2"},
      {BcdAsin, "asin", "1.0000000000001", kDeg, "err17"},
      {BcdAsin, "asin", "-1.0000000000001", kRad, "err17"},
      {BcdAsin, "asin", "inf", kDeg, "err17"},
      {BcdAcos, "acos", "-inf", kGrad, "err17"},
      {BcdAsin, "asin", "0.5", kDeg, "3E+1"},
      {BcdAcos, "acos", "-1", kDeg, "1.8E+2"},
      {BcdAcos, "acos", "0.5", kDeg, "6E+1"},
      {BcdAcos, "acos", "1", kRad, "0E+0"},
      {BcdAcos, "acos", "2", kGrad, "err17"},
      {BcdAcos, "acos", "false", kGrad, "undef"},
      {BcdAtan, "atan", "inf", kDeg, "9E+1"},
      {BcdAtan, "atan", "inf", kRad, "1.5707963267949E+0"},
      {BcdAtan, "atan", "inf", kGrad, "1E+2"},
      {BcdAtan, "atan", "inf", 9, "1E+2"},
      {BcdAtan, "atan", "-inf", kDeg, "-9E+1"},
      {BcdAtan, "atan", "1", kDeg, "4.5E+1"},
      {BcdAtan, "atan", "1", kRad, "7.85398163397448E-1"},
      {BcdAtan, "atan", "-1E300", kGrad, "-1E+2"},
      {BcdAtan, "atan", "undef", kRad, "undef"},
      {BcdAtan, "atan", "err3", kRad, "err3"},
  });
  // The quarter turn in radians is pi/2 to 14 digits, bytes 8 and 9 clear.
  OBCD x = Num("inf");
  // This runs on the built-in engine that CheckUnitCases selected above.
  BcdAtan(&x, kRad);
  EXPECT_EQ(Hex(x), "015707963267949000000010");
}

// Unlike the inverse functions, the conversions do not take an unknown unit as grads: units 3 and
// 4 give undefined. An infinity keeps its sign. 9E999 radians is about 5.2E1001 degrees, past the
// largest exponent, and becomes inf with status 0.
TEST(Trigonometry, UnitConversions) {
  CheckUnitCases({
      {BcdDegreesToUnit, "degreestounit", "180", kRad, "3.14159265358979E+0"},
      {BcdDegreesToUnit, "degreestounit", "180", kGrad, "2E+2"},
      {BcdDegreesToUnit, "degreestounit", "-90", kDeg, "-9E+1"},
      {BcdDegreesToUnit, "degreestounit", "90", 3, "undef"},
      {BcdDegreesToUnit, "degreestounit", "inf", kRad, "inf"},
      {BcdDegreesToUnit, "degreestounit", "true", kRad, "undef"},
      {BcdRadiansToUnit, "radianstounit", "3.14159265358979", kDeg, "1.8E+2"},
      {BcdRadiansToUnit, "radianstounit", "3.14159265358979", kGrad, "2E+2"},
      {BcdRadiansToUnit, "radianstounit", "1", kRad, "1E+0"},
      {BcdRadiansToUnit, "radianstounit", "-inf", kGrad, "-inf"},
      {BcdRadiansToUnit, "radianstounit", "1", 4, "undef"},
      {BcdRadiansToUnit, "radianstounit", "err17", kDeg, "err17"},
      {BcdRadiansToUnit, "radianstounit", "9E999", kDeg, "inf"},
  });
}

// Several radian results follow from the quarter turn cut to 14 digits: twice 1.5707963267949 is
// 3.1415926535898, and half of it is 7.8539816339745E-1, which differs in the last places from
// atan(1) in the test above. An infinite coordinate outweighs a finite one, so (-inf, 3) lies at
// 180 degrees, but two infinities have no direction and give undefined. An error in either operand
// ends up in x.
TEST(Trigonometry, PolarAngle) {
  const struct {
    const char* x;
    const char* y;
    uint16_t unit;
    const char* angle;
    const char* y_after;  // nullptr: not checked
  } kCases[] = {
      {"1", "0", kDeg, "0E+0", nullptr},
      {"inf", "0", kDeg, "0E+0", nullptr},
      {"-1", "0", kDeg, "1.8E+2", nullptr},
      {"-inf", "0", kRad, "3.1415926535898E+0", nullptr},
      {"0", "5", kDeg, "9E+1", "1E+0"},
      {"0", "-5", kDeg, "-9E+1", "-1E+0"},
      {"0", "-inf", kRad, "-1.5707963267949E+0", "-1E+0"},
      {"-1", "1", kDeg, "1.35E+2", nullptr},
      {"-1", "-1", kDeg, "-1.35E+2", nullptr},
      {"1", "1", kRad, "7.8539816339745E-1", nullptr},
      {"-1", "-1", kRad, "-2.35619449019235E+0", nullptr},
      {"1", "-1", kRad, "-7.8539816339745E-1", nullptr},
      {"3", "4", kRad, "9.27295218001612E-1", nullptr},
      {"0", "0", kDeg, "undef", nullptr},
      {"inf", "inf", kDeg, "undef", nullptr},
      {"-inf", "3", kDeg, "1.8E+2", nullptr},
      {"2", "inf", kDeg, "9E+1", nullptr},
      {"-1", "0", kGrad, "2E+2", nullptr},
      {"-1", "0", 7, "2E+2", nullptr},
      {"true", "1", kDeg, "undef", nullptr},
      {"1", "undef", kDeg, "undef", nullptr},
      {"err9", "1", kDeg, "err9", nullptr},
      {"1", "err12", kDeg, "err12", nullptr},
  };
  BcdUseBuiltinEngine();
  for (const auto& c : kCases) {
    // Both operands are built anew for each row, because BcdAngle overwrites y as well as x.
    OBCD x = Num(c.x), y = Num(c.y);
    uint16_t status = BcdAngle(&x, &y, c.unit);
    EXPECT_EQ(Text(x), c.angle) << "angle(" << c.x << ", " << c.y << ", unit " << c.unit << ")";
    EXPECT_EQ(status, TrigStatusOf(c.angle)) << "angle(" << c.x << ", " << c.y << ")";
    // For a point on the vertical axis y ends as 1 with its own sign. In the other rows its final
    // content is left open.
    if (c.y_after != nullptr) {
      EXPECT_EQ(Text(y), c.y_after) << "y after angle(" << c.x << ", " << c.y << ")";
    }
  }
  // The zero for a point on the positive axis has all 12 bytes cleared.
  OBCD x = Num("5"), y = Num("0");
  BcdAngle(&x, &y, kDeg);
  EXPECT_EQ(Hex(x), "000000000000000000000000");
}

// sinh(-2500) is about -10^1085, beyond exponent 999, and becomes -inf with status 0. For large x
// asinh is close to ln(2x), so just below the limit of 5E999 it gives ln(1E1000), or
// 2302.58509299405. For acosh the domain check comes before the range check: -5E999 gives 17, not
// 16. atanh reaches an infinity at exactly 1 and -1, and is an error beyond them.
TEST(Hyperbolic, DomainsAndSpecialValues) {
  CheckCases({
      {BcdSinh, "sinh", "inf", "inf"},
      {BcdSinh, "sinh", "-inf", "-inf"},
      {BcdSinh, "sinh", "1", "1.1752011936438E+0"},
      {BcdSinh, "sinh", "-2500", "-inf"},
      {BcdCosh, "cosh", "-inf", "inf"},
      {BcdCosh, "cosh", "0", "1E+0"},
      {BcdTanh, "tanh", "inf", "1E+0"},
      {BcdTanh, "tanh", "-inf", "-1E+0"},
      {BcdTanh, "tanh", "-30", "-1E+0"},
      {BcdAsinh, "asinh", "5E999", "err16"},
      {BcdAsinh, "asinh", "-5E999", "err16"},
      {BcdAsinh, "asinh", "4.99999999999999E999", "2.30258509299405E+3"},
      {BcdAsinh, "asinh", "-inf", "-inf"},
      {BcdAcosh, "acosh", "0.5", "err17"},
      {BcdAcosh, "acosh", "1", "0E+0"},
      {BcdAcosh, "acosh", "5E999", "err16"},
      {BcdAcosh, "acosh", "inf", "inf"},
      {BcdAcosh, "acosh", "-inf", "err17"},
      {BcdAcosh, "acosh", "-5E999", "err17"},
      {BcdAtanh, "atanh", "1", "inf"},
      {BcdAtanh, "atanh", "-1", "-inf"},
      {BcdAtanh, "atanh", "1.5", "err17"},
      {BcdAtanh, "atanh", "inf", "err17"},
      {BcdAtanh, "atanh", "0.5", "5.49306144334055E-1"},
      {BcdSinh, "sinh", "true", "undef"},
      {BcdAtanh, "atanh", "false", "undef"},
      {BcdCosh, "cosh", "err17", "err17"},
  });
  // The 1 of tanh(+inf) is written whole.
  OBCD x = Num("inf");
  BcdTanh(&x);
  EXPECT_EQ(Hex(x), "010000000000000000000010");
}

namespace {

// Records which slot a hyperbolic function reached: the closed form gives
// 1, the series form 2.
uint32_t MarkClosed(BcdWorkNumber* x) {
  // The argument is overwritten with a constant, so the final value tells which slot ran and
  // nothing about the function.
  OBCD one = Num("1");
  return BcdEngineUnpack(&one, x);
}
uint32_t MarkSeries(BcdWorkNumber* x) {
  OBCD two = Num("2");
  return BcdEngineUnpack(&two, x);
}

}  // namespace

// Near zero a closed form such as (e^x - e^-x) / 2 subtracts almost equal numbers and loses
// digits, which is why these four functions have a second slot.
TEST(Hyperbolic, SmallArgumentsUseTheSeriesForm) {
  // Starting from a copy of the built-in table keeps the remaining slots working. The functions
  // still need them to unpack, compare and pack around the marked slot.
  BcdEngineTable table = *BcdBuiltinTable();
  table.Sinh = table.Tanh = table.Asinh = table.Atanh = MarkClosed;
  table.SinhAlt = table.TanhAlt = table.AsinhAlt = table.AtanhAlt = MarkSeries;
  BcdSetEngineTable(&table);
  uint16_t (*const kOps[])(OBCD*) = {BcdSinh, BcdTanh, BcdAsinh, BcdAtanh};
  // The switch lies at |x| = 1E-7, and that value itself still takes the series.
  // 1.0000000000001E-7 is just above it and takes the closed form, with either sign.
  const struct {
    const char* x;
    const char* slot;
  } kCases[] = {
      {"1E-7", "2E+0"}, {"-1E-7", "2E+0"}, {"0", "2E+0"}, {"1.0000000000001E-7", "1E+0"}, {"-1.0000000000001E-7", "1E+0"},
  };
  for (auto op : kOps) {
    for (const auto& c : kCases) {
      OBCD x = Num(c.x);
      op(&x);
      EXPECT_EQ(Text(x), c.slot) << c.x;
    }
  }
  // Later tests must not run on the marker slots. The checks above are EXPECTs, which do not leave
  // the function, so a failed row still reaches this line.
  BcdUseBuiltinEngine();
}
