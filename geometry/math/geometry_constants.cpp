/*
 * Builds the shared constants inside function-local statics, so each is made on its first call,
 * whatever order other static objects start in, and the reference returned stays valid afterwards.
 * Where further digits are wanted, the text is parsed first and two bytes of the finished record
 * are then overwritten.
 */
#include "geometry/math/geometry_constants.h"

#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"

namespace {

OBCD Make(const char* text) {
  OBCD x{};
  BcdFromDecimalText(text, &x);
  return x;
}

// The fifteen digits (exact, no rounding) and the four further digits as two
// packed-BCD bytes in bytes 8 and 9.
OBCD MakeLong(const char* fifteen, uint8_t byte8, uint8_t byte9) {
  OBCD x = Make(fifteen);
  x.b[8] = byte8;
  x.b[9] = byte9;
  return x;
}

}  // namespace

const OBCD& GeometryTolerance() {
  static const OBCD x = Make("1E-10");
  return x;
}
const OBCD& GeometryNegativeTolerance() {
  static const OBCD x = Make("-1E-10");
  return x;
}
const OBCD& GeometrySqrtLimit() {
  static const OBCD x = Make("1E-15");
  return x;
}
const OBCD& GeometrySquaredLengthLimit() {
  static const OBCD x = Make("1E-20");
  return x;
}
const OBCD& GeometryCoarseTolerance() {
  static const OBCD x = Make("1E-6");
  return x;
}
const OBCD& GeometryPi() {
  static const OBCD x = Make("3.14159265358979");
  return x;
}
const OBCD& GeometryTwoPi() {
  static const OBCD x = Make("6.28318530717958");
  return x;
}
const OBCD& GeometryHalfPi() {
  // Arithmetic on the first fifteen digits doubles this to 3.14159265358978, one less in the last
  // place than GeometryPi, so the two do not match exactly.
  static const OBCD x = MakeLong("1.57079632679489", 0x66, 0x19);
  return x;
}
const OBCD& GeometryHalfSqrt2() {
  static const OBCD x = MakeLong("0.707106781186547", 0x52, 0x44);
  return x;
}
const OBCD& GeometryOneThird() {
  static const OBCD x = MakeLong("0.333333333333333", 0x33, 0x33);
  return x;
}
const OBCD& GeometryZero() {
  static const OBCD x{};
  return x;
}
const OBCD& GeometryOne() {
  static const OBCD x = ObcdFromInt(1);
  return x;
}

OBCD GeometryAtan(const OBCD& x) {
  if (ObcdIsInfinite(x)) return ObcdIsNegative(x) ? ObcdNegate(GeometryHalfPi()) : GeometryHalfPi();
  return ObcdAtan(x);
}
