// A 3×3 matrix of decimal numbers, row-major: a conic's symmetric matrix
// ((a, c, d), (c, b, e), (d, e, f)) or one half of an affine map.
#pragma once

#include "geometry/math/obcd_point.h"

struct OBCDTransform;

struct OBCDMatrix3 {
  OBCD m[3][3]{};

  static OBCDMatrix3 Identity();
  // m00 = a, m11 = b, m22 = f, m01 = m10 = c, m02 = m20 = d, m12 = m21 = e.
  void SetSymmetric(const OBCD& a, const OBCD& b, const OBCD& c, const OBCD& d, const OBCD& e, const OBCD& f);
  // False as soon as one |mij − otherij| is above the tolerance.
  bool IsClose(const OBCDMatrix3& other, const OBCD& tolerance) const;
  // [x y 1] M [x y 1]ᵀ of a symmetric matrix.
  OBCD QuadraticForm(const OBCD& x, const OBCD& y) const;
  // [x y w] M [x y w]ᵀ of a symmetric matrix.
  OBCD QuadraticForm(const OBCD& x, const OBCD& y, const OBCD& w) const;
  // The linear part applied to a direction (no translation).
  OBCDPoint ApplyLinear(const OBCD& x, const OBCD& y) const;
  // M := Nᵀ · M · N with N = T.inverse: the conic of the points moved by T.
  void TransformConic(const OBCDTransform& t);
  // a · b, each sum formed left to right from zero.
  static OBCDMatrix3 Product(const OBCDMatrix3& a, const OBCDMatrix3& b);
};
static_assert(sizeof(OBCDMatrix3) == 108);
