// The point constructions: the midpoint of the ties (and the point for which
// a given point is the midpoint), mirror images, points displaced by a
// vector, objects given by a stored record, points on curves, on a line and
// a conic, and animated points.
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

// The mirror image of a point or a line in a line; a line keeps the side of
// its normal taken at Bind. Other sources leave the output as it is.
class construct_reflection : public output_construction {
 public:
  construct_reflection(gobject* src, gobject* mirrorLine, gobject* out);
  bool InputsDefined() override;
  void Bind() override;
  void Compute() override;
  const char* Name() const override { return "construct_reflection"; }

  QVLinkableRef mirror;
  QVLinkableRef source;
  int32_t orientation = 1;
};

// The point displaced from the relation's other point by its stored vector
// (negated seen from the relation's first object).
class construct_p_vector_difference : public output_construction {
 public:
  construct_p_vector_difference(gobject* out, gobject* relation);
  bool InputsDefined() override;
  void Compute() override;
  const char* Name() const override { return "construct_p_vector_difference"; }

  QVLinkableRef relation;
  QVLinkableRef object;
  int32_t negate = 0;
};

// The object's record := the definition relation's stored record.
class construct_ob_definition : public output_construction {
 public:
  construct_ob_definition(gobject* relation, gobject* out);
  bool InputsDefined() override { return true; }
  void Compute() override;
  const char* Name() const override { return "construct_ob_definition"; }

  QVLinkableRef relation;
};

// A point kept on a curve, moved to the curve's point nearest it from its
// previous parameter.
class construct_p_on_curve : public output_construction {
 public:
  construct_p_on_curve(gobject* out, gobject* relation);
  bool InputsDefined() override;
  void Bind() override;
  void Compute() override;
  void SetOutputDegrees() override;
  const char* Name() const override { return "construct_p_on_curve"; }

  QVLinkableRef relation;
  QVLinkableRef object;
};

// A meeting point of a line and a conic, on the side of the chord's
// midpoint taken at Bind.
class construct_p_on_line_on_conic : public output_construction {
 public:
  construct_p_on_line_on_conic(gobject* out, gobject* lineRelation, gobject* conicRelation);
  bool InputsDefined() override;
  void Bind() override;
  void Compute() override;
  void SetOutputDegrees() override;
  const char* Name() const override { return "construct_p_on_line_on_conic"; }

  QVLinkableRef relation1;
  QVLinkableRef relation2;
  QVLinkableRef object1;
  QVLinkableRef object2;
  int32_t choice = 1;

 private:
  // The status and count of the meeting points, P1 and P2.
  int32_t Meet(OBCDPoint* p1, OBCDPoint* p2, int32_t* status) const;
};

// An animated point: the path's point at the animation's position.
class construct_p_animation : public output_construction {
 public:
  construct_p_animation(gobject* out, gobject* relation);
  bool InputsDefined() override;
  void Bind() override;
  void Compute() override;
  void SetOutputDegrees() override;
  const char* Name() const override { return "construct_p_animation"; }

  QVLinkableRef relation;
  QVLinkableRef object;
};
