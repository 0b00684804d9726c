// The point constructions of the ties: a midpoint and the point for which a
// given point is the midpoint.
#pragma once

#include <cstdint>

#include "geometry/constraints/construction_parts.h"

// Mode non-zero: the output := the midpoint of P and Q; mode 0: the output
// := 2P − Q, the point for which P is the midpoint of it and Q.
class construct_mid_point : public output_construction {
 public:
  construct_mid_point(gobject* p, gobject* q, gobject* out, int32_t m);
  bool InputsDefined() override;
  void Compute() override;
  const char* Name() const override { return "construct_mid_point"; }

  QVLinkableRef p;
  QVLinkableRef q;
  int32_t mode = 0;
};
