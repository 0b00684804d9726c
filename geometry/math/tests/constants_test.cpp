// The geometry's stored constants: their bytes (the extra digits in bytes 8
// and 9), the arithmetic that sees only fifteen of them, and the copies and
// stream form that keep all twelve bytes.
#include "geometry/math/geometry_constants.h"

#include <gtest/gtest.h>

#include <cstring>

#include "geometry/math/obcd_point.h"
#include "numbers/obcd_values.h"
#include "testing/bcd_literals.h"
#include "testing/memory_file_system.h"

namespace {

using qvtest::Hex;
using qvtest::Num;
using qvtest::Text;

TEST(GeometryConstants, LongConstantsCarryFourMoreDigitsInBytes8And9) {
  // Bytes in memory order: kind and digits, then the extra digits, then the
  // exponent word low byte first.
  EXPECT_EQ(Hex(GeometryHalfPi()), "015707963267948966190010");
  EXPECT_EQ(Hex(GeometryHalfSqrt2()), "070710678118654752449909");
  EXPECT_EQ(Hex(GeometryOneThird()), "033333333333333333339909");
  EXPECT_EQ(Text(GeometryPi()), "3.14159265358979E+0");
  EXPECT_EQ(Text(GeometryTwoPi()), "6.28318530717958E+0");
  EXPECT_EQ(Text(GeometryTolerance()), "1E-10");
  EXPECT_EQ(Text(GeometryNegativeTolerance()), "-1E-10");
  EXPECT_EQ(Text(GeometrySqrtLimit()), "1E-15");
  EXPECT_EQ(Text(GeometrySquaredLengthLimit()), "1E-20");
}

TEST(GeometryConstants, ArithmeticUsesFifteenDigitsAndClearsTheExtraBytes) {
  const OBCD sum = ObcdPlus(GeometryHalfPi(), Num("0"));
  EXPECT_EQ(Text(sum), "1.57079632679489E+0");
  EXPECT_EQ(sum.b[8], 0);
  EXPECT_EQ(sum.b[9], 0);
  EXPECT_EQ(Text(ObcdTimesInt(GeometryOneThird(), 3)), "9.99999999999999E-1");
}

TEST(GeometryConstants, CopiesAndTheStreamKeepAllTwelveBytes) {
  const OBCD copy = GeometryHalfPi();
  EXPECT_EQ(std::memcmp(copy.b, GeometryHalfPi().b, 12), 0);

  const OBCDPoint p(GeometryHalfPi(), GeometryHalfSqrt2());
  qvtesting::MemoryWriteFile writer;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) writer.Open();
    p.Write(writer);
  }
  const std::string bytes = writer.Bytes();
  ASSERT_EQ(bytes.size(), 24u);
  // The exponent word is written most significant byte first.
  EXPECT_EQ(bytes.substr(10, 2), std::string("\x10\x00", 2));
  qvtesting::MemoryReadFile reader(bytes);
  reader.OpenItem(0, 0);
  OBCDPoint q;
  q.Read(reader);
  EXPECT_EQ(Hex(q.x), Hex(GeometryHalfPi()));
  EXPECT_EQ(Hex(q.y), Hex(GeometryHalfSqrt2()));
}

TEST(GeometryConstants, AtanOfInfinityIsTheStoredHalfPi) {
  EXPECT_EQ(Hex(GeometryAtan(Num("inf"))), Hex(GeometryHalfPi()));
  const OBCD minus = GeometryAtan(Num("-inf"));
  EXPECT_TRUE(ObcdIsNegative(minus));
  EXPECT_EQ(Hex(ObcdNegate(minus)), Hex(GeometryHalfPi()));
  EXPECT_EQ(Text(GeometryAtan(Num("1"))), Text(ObcdAtan(Num("1"))));
  EXPECT_EQ(Text(GeometryAtan(Num("undef"))), "undef");
}

}  // namespace
