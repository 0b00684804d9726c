// The geometric form of a conic: a centre and two end points and the conic
// kind in flag.
//
//   kind 0 ellipse:   centre, end of the first semi-axis, end of the second
//   kind 1 hyperbola: centre, vertex (real semi-axis), end of the imaginary one
//   kind 2 parabola:  vertex, focus, unused
//   kind 3 two lines: crossing point, a further point of each line
//   kind 4 no conic (what a failed conversion left)
//
// Its algebraic form is the symmetric OBCDMatrix3 of a·x² + b·y² + 2c·x·y +
// 2d·x + 2e·y + f = 0. Kinds 0 to 2 are images of the canonical conics
// x² + y² = 1, x² − y² = 1 and y = x² under GetCanonicalTransform.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_matrix3.h"

struct OBCDTransform;

enum : uint32_t {
  kConicEllipse = 0,
  kConicHyperbola = 1,
  kConicParabola = 2,
  kConicLinePair = 3,
  kConicNone = 4,
};

struct OBCDEllipse {
  OBCDPoint centre;
  OBCDPoint end1;
  OBCDPoint end2;
  uint32_t flag = 0;

  // The unit circle: centre (0, 0), ends (1, 0) and (0, 1), an ellipse.
  OBCDEllipse();
  OBCDEllipse(const OBCDPoint& c, const OBCDPoint& e1, const OBCDPoint& e2, uint32_t kind)
      : centre(c), end1(e1), end2(e2), flag(kind) {}
  // The conic of an equation, from a zeroed record; kind 4 when it is none.
  OBCDEllipse(const OBCD& a, const OBCD& b, const OBCD& c, const OBCD& d, const OBCD& e, const OBCD& f);
  explicit OBCDEllipse(const OBCDMatrix3& q);
  // Centre, centre + (r, 0), centre + (0, r), an ellipse (kind 4 for r = 0).
  static OBCDEllipse FromCircle(const OBCDCircle& circle);

  // (end1 − centre, end2 − centre).
  void GetAxisVectors(OBCDPoint* u, OBCDPoint* v) const;
  // Adds d to the centre and both ends.
  void Translate(const OBCDPoint& d);

  // ---- the two forms ----
  // The map from the canonical conic of the kind onto this one.
  void GetCanonicalTransform(OBCDTransform* out) const;
  // The conic matrix; out holds a unit-circle matrix on entry (the value of
  // any kind but 0 to 3 maps it as an ellipse).
  void GetConicMatrix(OBCDMatrix3* out) const;
  void GetCoefficients(OBCD* a, OBCD* b, OBCD* c, OBCD* d, OBCD* e, OBCD* f) const;
  // Classifies the equation and writes this record as it goes; false when
  // it is no conic (the record may then hold a partial result).
  bool SetFromConic(const OBCD& a, const OBCD& b, const OBCD& c, const OBCD& d, const OBCD& e, OBCD f);
  // Mapped in place; kind 4 when the image is no conic.
  void ApplyTransform(const OBCDTransform& t);
  static OBCDEllipse Transformed(const OBCDTransform& t, const OBCDEllipse& value);
  // Every entry of the two conic matrices within the tolerance.
  bool IsClose(const OBCDEllipse& other, OBCD tolerance) const;

  // ---- measures and points ----
  // α = |end1 − centre|, β = |end2 − centre| (negative for a hyperbola).
  void GetSemiAxes(OBCD& alpha, OBCD& beta) const;
  OBCD GetMinorSemiAxis() const;
  void GetFoci(OBCDPoint& f1, OBCDPoint& f2) const;
  // A parabola's focus and directrix (normal pointing away from the focus).
  void GetFocusAndDirectrix(OBCDPoint& focus, OBCDLine& directrix) const;
  void SetParabola(const OBCDPoint& focus, const OBCDLine& directrix);
  // The curve parameter: ellipse [0, 1]; hyperbola [0, 6] on the end1
  // branch, [−6, 0] on the other; parabola the abscissa in its own frame.
  void ParameterOf(OBCD* t, const OBCDPoint& p) const;
  void PointAt(OBCDPoint* out, OBCD t) const;
  // The point of the curve that corresponds to p.
  void ProjectPoint(OBCDPoint* out, const OBCDPoint& p) const;
  bool IsTangentLine(const OBCDLine& line) const;
  // Appends the equation, scaled by (α·β)², each number rounded to 4 digits.
  void FormatEquation(QVString& out) const;
};
static_assert(sizeof(OBCDEllipse) == 76);
