// The line constructions: a line (or the line of a segment, vector or ray)
// computed from the relations that bind it or from a tie. l the output line,
// d a distance-type relation, a an angle, dir a direction, tp a tangent
// point. Signs and choices are taken at Bind, so that every later run keeps
// to the solution the figure showed when the plan was made. The output is
// written through AssignLine as computed, not normalised.
#pragma once

#include <cstdint>

#include "geometry/constraints/construction_parts.h"
#include "geometry/math/obcd_line.h"

// The common tangent of two circle-like objects (a segment's line through
// its two end points).
class construct_l_d_d : public output_construction {
 public:
  construct_l_d_d(gobject* out, edge* r1, edge* r2);
  bool InputsDefined() override;
  void Compute() override;
  bool IsSolvable() override;
  void Bind() override;
  const char* Name() const override { return "construct_l_d_d"; }

  int32_t choice = 1;
  int32_t side1 = -1;
  int32_t side2 = -1;
  QVLinkableRef relation1;
  QVLinkableRef relation2;
  QVLinkableRef object1;
  QVLinkableRef object2;

 private:
  bool Solve(OBCDLine* line) const;
};

// The angle θ of an angle relation as the angle constructions use it: π
// added for orientation bit 0, negated when flipped.
OBCD ConstructionAngle(const edge* angleRelation, int32_t flip);
// Orientation bit 1 of the angle relation, inverted when the output is its
// first object.
int32_t AngleFlip(const edge* angleRelation, const gobject* output);

class construct_l_a_d : public output_construction {
 public:
  construct_l_a_d(gobject* out, edge* angleRelation, edge* relation);
  bool ScheduleFirst() override { return true; }
  bool InputsDefined() override;
  void Compute() override;
  void Bind() override;
  const char* Name() const override { return "construct_l_a_d"; }

  int32_t side = -1;
  int32_t flip = 0;
  QVLinkableRef angleRelation;
  QVLinkableRef relation;
  QVLinkableRef object1;
  QVLinkableRef object2;
};

class construct_l_a : public output_construction {
 public:
  construct_l_a(gobject* out, edge* angleRelation);
  bool InputsDefined() override;
  void Compute() override;
  void Bind() override;
  const char* Name() const override { return "construct_l_a"; }

  int32_t flip = 0;
  QVLinkableRef angleRelation;
  QVLinkableRef object;
};

class construct_l_dir_d : public output_construction {
 public:
  construct_l_dir_d(gobject* out, edge* directionRelation, edge* relation);
  bool InputsDefined() override;
  void Compute() override;
  void Bind() override;
  const char* Name() const override { return "construct_l_dir_d"; }

  int32_t side = -1;
  QVLinkableRef directionRelation;
  QVLinkableRef relation;
  QVLinkableRef object;
};

class construct_l_dir : public output_construction {
 public:
  construct_l_dir(gobject* out, edge* directionRelation);
  bool InputsDefined() override;
  void Compute() override;
  const char* Name() const override { return "construct_l_dir"; }

  QVLinkableRef directionRelation;
};

class construct_l_d : public output_construction {
 public:
  construct_l_d(gobject* out, edge* relation);
  bool InputsDefined() override;
  void Compute() override;
  void Bind() override;
  const char* Name() const override { return "construct_l_d"; }

  int32_t side = -1;
  QVLinkableRef relation;
  QVLinkableRef object;
};

// Parallel to the other line at the relation's value, on the side and with
// the orientation the output had at Bind.
class construct_l_parallel_d : public output_construction {
 public:
  construct_l_parallel_d(gobject* out, edge* relation);
  bool InputsDefined() override;
  void Compute() override;
  void Bind() override;
  const char* Name() const override { return "construct_l_parallel_d"; }

  int32_t sameDirection = 1;
  int32_t sideSign = 1;
  QVLinkableRef relation;
  QVLinkableRef object;
};

class construct_l_tp_tangent_to_conic : public output_construction {
 public:
  construct_l_tp_tangent_to_conic(gobject* out, edge* toPoint, edge* toConic);
  bool InputsDefined() override;
  void Compute() override;
  void SetOutputDegrees() override;
  void Bind() override;
  const char* Name() const override { return "construct_l_tp_tangent_to_conic"; }

  QVLinkableRef relation1;
  QVLinkableRef relation2;
  QVLinkableRef object1;
  QVLinkableRef object2;
  int32_t choice = 1;

 private:
  int32_t SideOfTangent(const OBCDLine& line) const;
};

class construct_l_tangent_to_conic : public output_construction {
 public:
  construct_l_tangent_to_conic(gobject* out, edge* relation);
  bool InputsDefined() override;
  void Compute() override;
  void SetOutputDegrees() override;
  void Bind() override;
  const char* Name() const override { return "construct_l_tangent_to_conic"; }

  QVLinkableRef relation;
  QVLinkableRef object;
};

class construct_perpendicular_bisector : public output_construction {
 public:
  construct_perpendicular_bisector(gobject* a, gobject* b, gobject* out);
  bool InputsDefined() override;
  void Compute() override;
  const char* Name() const override { return "construct_perpendicular_bisector"; }

  QVLinkableRef A;
  QVLinkableRef B;
};

class construct_angle_bisector_mid_line : public output_construction {
 public:
  construct_angle_bisector_mid_line(gobject* a, gobject* b, int32_t signA, int32_t signB, gobject* out);
  bool InputsDefined() override;
  void Compute() override;
  const char* Name() const override { return "construct_angle_bisector_mid_line"; }

  QVLinkableRef A;
  QVLinkableRef B;
  int32_t signA = 1;
  int32_t signB = 1;
};

class construct_curve_tangent : public output_construction {
 public:
  construct_curve_tangent(gobject* curve, gobject* point, gobject* out);
  bool InputsDefined() override;
  void Compute() override;
  const char* Name() const override { return "construct_curve_tangent"; }

  QVLinkableRef curve;
  QVLinkableRef point;
};
