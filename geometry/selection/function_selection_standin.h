// Stand-in for FunctionGeometrySelection, the selection of one function
// graph (kind 8) with its measurement codes, until the selection of curves
// is built here. It holds the curve and answers its kind, which is all the
// charts ask of a selected regression curve.
#pragma once

#include <cstdint>

#include "geometry/selection/selection_families.h"

namespace geomsel {

class FunctionGeometrySelection : public SingleEntityGeometrySelection {
 public:
  static constexpr uint32_t kKind = 8;

  explicit FunctionGeometrySelection(gobject* object = nullptr) : SingleEntityGeometrySelection(object) {}
  uint32_t GetKind() const override { return kKind; }
};

}  // namespace geomsel
