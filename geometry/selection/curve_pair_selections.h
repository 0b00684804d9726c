// The selections of a point with a curve (kind 19: whether the point lies on
// it, held by an on-curve edge), of a line-like object with an ellipse or
// central conic (25: tangency, held by a conic tangency edge) and of a circle
// with a conic (26: no measurement, only their system of equations).
#pragma once

#include <cstdint>

#include "geometry/selection/selection_families.h"

namespace geomsel {

// The setting every on-curve edge of a point-and-curve selection gets.
constexpr uint32_t kOnCurveSetting = 72;
// The curve type code that pairs with a point like the graph classes (no
// class of the engine carries it).
constexpr uint32_t kUnnamedCurve64 = 64;

class PointAndCurveGeometrySelection : public TwoEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 19;
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  uint32_t GetKind() const override { return kKind; }
  // 2069: "Yes" when the point is within 1e-5 of the curve or held on it.
  QVString* GetText(QVString* out, int32_t code) override;
  edge* MakeConstraint(const char* text) override;
  // A point that defines the curve, or was made on it, stays on it.
  void Unlock(constraint_engine& engine) override;
  // The point runs along the curve, the lock removed first: over a graph's
  // own parameter range from 0; on a conic of foci from where it stands,
  // over the part of the conic the world rectangle shows; on any other
  // curve from 0 to 1 as the document makes it.
  ganimation* AddAnimation(GeometrySelectionHost& document, const OBCDRect& world) override;
};

class LineAndConicGeometrySelection : public TwoEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 25;
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  uint32_t GetKind() const override { return kKind; }
  // "Yes" when the line touches the conic.
  QVString* GetText(QVString* out, int32_t code) override;
  edge* MakeConstraint(const char* text) override;
  LMORef* GetValueMathObject(LMORef* out) override;
};

class CircleAndConicGeometrySelection : public TwoEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 26;
  using TwoEntityGeometrySelection::TwoEntityGeometrySelection;
  uint32_t GetKind() const override { return kKind; }
  QVDropDownButton* CreateCodeButton() override { return nullptr; }
  LMORef* GetValueMathObject(LMORef* out) override;
};

// The system of the two objects' equations in x and y, one row each.
LMORef* PairEquationSystem(LMORef* out, gobject* first, gobject* second);

}  // namespace geomsel
