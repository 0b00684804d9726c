// The selections of a point with a line-like object or a circle (kind 13:
// the distance, and whether the point lies on the object), of a line-like
// object with a circle (14) and of two circles (15): their gap and whether
// they touch. A typed value or a chosen relation becomes a distance,
// incidence or tangency edge of the engine.
#pragma once

#include <cstdint>

#include "geometry/selection/selection_families.h"

namespace geomsel {

// The typed distance of a pair: 0 for no text; false when it is not a
// finite number in range, or below 0 where a negative distance means
// nothing (nonNegative).
bool TypedDistance(const GeometrySelection& selection, const char* text, bool nonNegative, OBCD* out);
// A point of the figure has incidence edges to both objects.
bool PointLiesOnBoth(const gobject* first, const gobject* second);
// "Yes" (message 98) when |value| < 1e-5, else "No" (99).
QVString* YesNoText(QVString* out, const OBCD& value);

class PointAndLinearGeometrySelection : public TwoEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 13;
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  // A point that defines the object stays on it.
  void Unlock(constraint_engine& engine) override;
  OBCD* GetValue(OBCD* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  QVString* GetCodeLabel(QVString* out, int32_t code) override;
  bool IsNumber() const override;
  uint32_t GetKind() const override { return kKind; }
  edge* MakeConstraint(const char* text) override;
  // The point run along an arc, circle or segment it does not end.
  ganimation* AddAnimation(GeometrySelectionHost& document, const OBCDRect& world) override;
};

class LineAndCircleGeometrySelection : public TwoEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 14;
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  OBCD* GetValue(OBCD* out, int32_t code) override;
  QVString* GetText(QVString* out, int32_t code) override;
  QVString* GetCodeLabel(QVString* out, int32_t code) override;
  bool IsNumber() const override;
  uint32_t GetKind() const override { return kKind; }
  edge* MakeConstraint(const char* text) override;
  // The system of the two equations.
  LMORef* GetValueMathObject(LMORef* out) override;
  // Tangency (2078; a circle pair any code): a point on both objects made
  // when there is none.
  bool EnsureIntersection(GeometrySelectionHost& window) override;

 protected:
  // A tangency for code 2078, a distance edge of the typed value for 2070
  // (refused below 0 when nonNegative), else null.
  edge* TangencyOrDistance(const char* text, bool nonNegative);
};

class CircleAndCircleGeometrySelection : public LineAndCircleGeometrySelection {
 public:
  static constexpr uint32_t kKind = 15;
  using LineAndCircleGeometrySelection::LineAndCircleGeometrySelection;
  OBCD* GetValue(OBCD* out, int32_t code) override;
  QVString* GetCodeLabel(QVString* out, int32_t code) override;
  uint32_t GetKind() const override { return kKind; }
  edge* MakeConstraint(const char* text) override;
  void Write(QVWriteFile& file) override;
  void Read(QVReadFile& file) override;
  // The current code is the distance (the window then makes no
  // intersection points after an edit).
  bool ShowsDistance() const { return valueIndex == 2070; }

  // Set by GetValue when both circles are degenerate (sub-type 0 or 1).
  uint8_t degenerate = 0;
};

}  // namespace geomsel
