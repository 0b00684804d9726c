// A 3×3 matrix of decimal numbers, row-major: a conic's symmetric matrix
// ((a, c, d), (c, b, e), (d, e, f)) or one half of an affine map.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_point.h"

struct OBCDLine;
struct OBCDTransform;

struct OBCDMatrix3 {
  OBCD m[3][3]{};

  // The unit circle's matrix (1, 1, 0, 0, 0, −1).
  OBCDMatrix3();
  // The conic a·x² + b·y² + 2c·x·y + 2d·x + 2e·y + f = 0.
  OBCDMatrix3(const OBCD& a, const OBCD& b, const OBCD& c, const OBCD& d, const OBCD& e, const OBCD& f);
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
  // The inverse of a conic matrix (the dual conic, whose tangent lines ℓ
  // give ℓᵀ Q⁻¹ ℓ = 0); false, and out untouched, for a degenerate conic.
  bool DualConic(OBCDMatrix3* out) const;

  // IntersectLineConic, TangentLinesThroughPoint and
  // TangentLinesWithConditions with this matrix (the dual matrix for the
  // two tangent members).
  int32_t IntersectLine(const OBCDLine& line, OBCDPoint* x1, OBCDPoint* x2, int32_t* status) const;
  int32_t TangentLinesThroughPoint(const OBCDVector3& p, OBCDLine* l1, OBCDLine* l2, int32_t* status) const;
  int32_t TangentLinesWithConditions(const OBCDVector3& u, const OBCD& uValue, const OBCDVector3& v,
                                     const OBCD& vValue, OBCDLine* l1, OBCDLine* l2, int32_t* status) const;
};
static_assert(sizeof(OBCDMatrix3) == 108);
