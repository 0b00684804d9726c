// The constants the geometry math layer computes with. Three of them carry
// four further digits in bytes 8 and 9 of the record, as the geometry keeps
// them: the arithmetic reads only bytes 0 to 7 and the exponent word, so in a
// sum or product they act as their first fifteen digits, while copies and
// the object stream keep all twelve bytes.
#pragma once

#include "numbers/engine/bcd_records.h"

// 1e-10: a number is nearly zero below it; lengths are divided by only above it.
const OBCD& GeometryTolerance();
// -1e-10: the lower bound of the tolerant sign.
const OBCD& GeometryNegativeTolerance();
// 1e-15: below it the square root gives 0.
const OBCD& GeometrySqrtLimit();
// 1e-20: the bound on a squared segment length.
const OBCD& GeometrySquaredLengthLimit();
// 1e-6: the coarser bound of two things: the determinant below which two
// lines count as parallel, and the discriminant (times |B|) below which a
// quadratic has a double root.
const OBCD& GeometryCoarseTolerance();
// 3.14159265358979 and 6.28318530717958 (fifteen digits).
const OBCD& GeometryPi();
const OBCD& GeometryTwoPi();
// 1.570796326794896619, 0.7071067811865475244 and 0.3333333333333333333,
// with their extra digits in bytes 8 and 9.
const OBCD& GeometryHalfPi();
const OBCD& GeometryHalfSqrt2();
const OBCD& GeometryOneThird();
// 0 and 1.
const OBCD& GeometryZero();
const OBCD& GeometryOne();

// The arc tangent in radians; +infinity and -infinity give the stored
// GeometryHalfPi with its sign (the number layer's own limit has fourteen
// digits).
OBCD GeometryAtan(const OBCD& x);
