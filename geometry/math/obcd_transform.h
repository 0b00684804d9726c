// An affine map of the plane in homogeneous form: a point (x, y) maps to
// matrix · (x, y, 1). Every builder keeps `inverse` as the closed-form inverse
// of `matrix` and ends with UpdateScales; Compose (A, B) applies B first.
#pragma once

#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_matrix3.h"

struct OBCDRect;

struct OBCDTransform {
  OBCDMatrix3 matrix;
  OBCDMatrix3 inverse;
  OBCD determinant;
  OBCD lengthScale;

  // The identity: determinant 1, lengthScale 1.
  OBCDTransform();
  // Rows (r0.x, r0.y, t.x), (r1.x, r1.y, t.y) and the inverse's rows from
  // the three further points.
  OBCDTransform(const OBCDPoint& row0, const OBCDPoint& row1, const OBCDPoint& translation,
                const OBCDPoint& inverseRow0, const OBCDPoint& inverseRow1, const OBCDPoint& inverseTranslation);

  OBCDMatrix3 GetMatrix() const { return matrix; }
  OBCDMatrix3 GetInverse() const { return inverse; }
  OBCD GetDeterminant() const { return determinant; }
  OBCD GetLengthScale() const { return lengthScale; }

  // determinant = m00·m11 − m01·m10; lengthScale = sqrt |determinant| when
  // that is above 1e-10, else 0.
  void UpdateScales();

  // ---- builders ----
  static OBCDTransform RotationCosSin(OBCD c, OBCD s);
  static OBCDTransform Rotation(const OBCD& angle);
  // Turns the direction q into p (both unit vectors).
  static OBCDTransform RotationBetween(OBCDPoint p, OBCDPoint q);
  static OBCDTransform Scaling(const OBCD& sx, const OBCD& sy);
  static OBCDTransform UniformScaling(const OBCD& s);
  static OBCDTransform Translation(OBCDPoint v);
  static OBCDTransform ReflectionInYAxis();
  static OBCDTransform ReflectionInXAxis();
  // The map of the rows and translation, its inverse from the adjugate
  // (left unscaled when the determinant is nearly zero).
  static OBCDTransform FromAffine(const OBCDPoint& row0, const OBCDPoint& row1, const OBCDPoint& translation);
  static OBCDTransform RotationAbout(const OBCD& angle, const OBCDPoint& centre);
  static OBCDTransform DilationAbout(const OBCD& factor, const OBCDPoint& centre);
  // Moves a line with unit normal onto the y axis, its normal onto (1, 0).
  static OBCDTransform LineToYAxis(OBCDLine line);
  static OBCDTransform ReflectionInLine(OBCDLine line);
  // The axis-parallel stretch sending A to C and B to D (the identity when
  // either box is flat).
  static OBCDTransform BoxToBox(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c, const OBCDPoint& d);
  // Carries line l1 onto line l2 (both with unit normals).
  static OBCDTransform LineToLine(OBCDLine l1, OBCDLine l2);

  // ---- operations ----
  // a ∘ b: b first.
  static OBCDTransform Compose(const OBCDTransform& a, const OBCDTransform& b);
  // Exchanges matrix and inverse.
  void Invert();
  OBCDTransform Inverse() const;

  static OBCDPoint ApplyToPoint(const OBCDTransform& t, OBCDPoint p);
  // The centre mapped, the radius times |lengthScale|.
  static OBCDCircle ApplyToCircle(const OBCDTransform& t, OBCDCircle circle);
  // The bounding rectangle of the four mapped corners.
  static OBCDRect ApplyToRect(const OBCDTransform& t, const OBCDRect& rect);
  // The image of a line, with a unit normal (a zero normal becomes (1, 0)).
  OBCDLine ApplyToLine(const OBCDLine& line) const;
};
static_assert(sizeof(OBCDTransform) == 240);
