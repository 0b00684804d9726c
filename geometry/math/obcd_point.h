// The geometry's plain value records of decimal numbers: a point (or 2D
// vector) and a 3-component vector, with the vector arithmetic on them. All
// arithmetic goes through the number layer, so undefined and infinite values
// flow by its rules; nothing here allocates.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

class QVReadFile;
class QVWriteFile;
class QVString;

struct OBCDPoint {
  OBCD x{};
  OBCD y{};

  OBCDPoint() = default;
  OBCDPoint(const OBCD& px, const OBCD& py) : x(px), y(py) {}

  void Clear();
  // 0 gives x, 1 gives y, any other index 0.
  OBCD Component(int32_t index) const;
  // Both coordinates finite numbers.
  bool IsFinite() const;
  // Both coordinates within 1e-10 above their floor.
  bool IsWholeNumbers() const;
  // x then y, each as a twelve-byte number of the object stream.
  void Read(QVReadFile& file);
  void Write(QVWriteFile& file) const;

  OBCDPoint& operator+=(const OBCDPoint& d);
  OBCDPoint& operator-=(const OBCDPoint& d);
  OBCDPoint& operator*=(const OBCD& s);
  // Exact decimal equality of both coordinates.
  bool operator==(const OBCDPoint& other) const;

  static OBCDPoint Scale(const OBCD& px, const OBCD& py, const OBCD& s);
  static OBCDPoint ScaleBy(const OBCD& s, const OBCDPoint& a);
  OBCDPoint Negated() const;

  static OBCD Dot(const OBCDPoint& a, const OBCDPoint& b);
  static OBCD Cross(const OBCDPoint& a, const OBCDPoint& b);
  // Dot (n, p) + c: the value of the line (n.x, n.y, c) at p.
  static OBCD DotPlus(const OBCDPoint& n, const OBCDPoint& p, const OBCD& c);

  // sqrt (x² + y²) with the number layer's 1e-15 rule.
  OBCD Length() const;
  // sqrt (x² + y²) by the plain square root; 0 when that is not finite.
  OBCD Norm() const;
  OBCD MaxAbs() const;
  static OBCD Distance(const OBCDPoint& p, const OBCDPoint& q);

  // To unit length; a vector of length 1e-10 or less becomes (1, 0).
  void Normalize();
  // Divides by Norm without any test.
  void DivideByNorm();
  // (-y, x) normalised: the vector turned by +90 degrees.
  OBCDPoint UnitNormal() const;

  // The direction angle in [0, 2π); undefined for the zero vector.
  static OBCD Angle(const OBCD& px, const OBCD& py);
  // The counter-clockwise angle from d1 to d2, in [0, 2π).
  static OBCD AngleBetween(const OBCDPoint& d1, const OBCDPoint& d2);

  // "(x,y)", each coordinate rounded to 4 digits.
  QVString Format() const;
};
static_assert(sizeof(OBCDPoint) == 24);

OBCDPoint operator+(const OBCDPoint& a, const OBCDPoint& b);
OBCDPoint operator-(const OBCDPoint& a, const OBCDPoint& b);

struct OBCDVector3 {
  OBCD x{};
  OBCD y{};
  OBCD z{};

  OBCDVector3() = default;
  OBCDVector3(const OBCD& vx, const OBCD& vy, const OBCD& vz) : x(vx), y(vy), z(vz) {}
  // 0 x, 1 y, 2 z, any other index 0.
  OBCD Component(int32_t index) const;
};
static_assert(sizeof(OBCDVector3) == 36);
