// The circle and point constructions by distances: a circle, an arc or a
// point (a point is a circle of radius 0) placed by the distance-type
// relations (incidence, tangency, distance), concentric relations and
// radius relations that bind it. c the circle-like output, d one
// distance-type relation. Sides, the choice and the orientation are taken at
// Bind from the figure as it stands, so a dragged figure keeps to its
// solution.
#pragma once

#include <cstdint>
#include <memory>

#include "geometry/constraints/construction_parts.h"
#include "geometry/math/obcd_point.h"

class construct_c_d_d;

// Three conditions (Apollonius and its variants). With a radius relation as
// the third relation there is no third object: the radius is given and the
// two conditions place the centre, as a circle of kept radius does.
class construct_c_d_d_d : public output_construction {
 public:
  construct_c_d_d_d(gobject* out, edge* r1, edge* r2, edge* r3);
  ~construct_c_d_d_d() override;
  bool InputsDefined() override;
  void Compute() override;
  bool IsSolvable() override;
  void SetOutputDegrees() override;
  void Bind() override;
  const char* Name() const override { return "construct_c_d_d_d"; }

  int32_t choice = 1;
  int32_t side1 = -1;
  int32_t side2 = -1;
  int32_t side3 = -1;
  QVLinkableRef relation1;
  QVLinkableRef relation2;
  QVLinkableRef relation3;
  QVLinkableRef object1;
  QVLinkableRef object2;
  QVLinkableRef object3;

 private:
  bool RadiusGiven() const;
  bool Solve(OBCDCircle* circle) const;
  // The two-condition construction of the radius-given case.
  std::unique_ptr<construct_c_d_d> twoConditions_;
};

// Two conditions with the radius kept: the centre is placed.
class construct_c_d_d : public output_construction {
 public:
  construct_c_d_d(gobject* out, edge* r1, edge* r2, edge* r3);
  bool InputsDefined() override;
  void Compute() override;
  bool IsSolvable() override;
  void SetOutputDegrees() override;
  void Bind() override;
  const char* Name() const override { return "construct_c_d_d"; }
  // The orientation of the two objects seen from the output (stored too).
  virtual int32_t ComputeOrientation();

  int32_t orientation = 1;
  int32_t side1 = -1;
  int32_t side2 = -1;
  QVLinkableRef relation1;
  QVLinkableRef relation2;
  QVLinkableRef relation3;
  QVLinkableRef object1;
  QVLinkableRef object2;

 protected:
  // The centre from the two offsets; false when the conditions do not meet.
  bool CentreFrom(const OBCD& d1, const OBCD& d2, OBCDPoint* centre) const;
  bool Solve(OBCDPoint* centre) const;
  // The orientation seen from the point Q (the output's centre, or the
  // third relation's other object standing in for it).
  int32_t OrientationSeenFrom(const OBCDPoint& q) const;
};

// Two conditions with the radius free: the radius returns to its value at
// Bind and deviates by δ only as far as the conditions force.
class construct_c_d_d_free_radius : public construct_c_d_d {
 public:
  construct_c_d_d_free_radius(gobject* out, edge* r1, edge* r2);
  void Compute() override;
  bool IsSolvable() override;
  void Bind() override;
  const char* Name() const override { return "construct_c_d_d_free_radius"; }

  OBCD savedRadius{};

 private:
  bool SolveFree(OBCDPoint* centre, OBCD* radius) const;
};

class construct_c_d : public output_construction {
 public:
  construct_c_d(gobject* out, edge* r);
  bool InputsDefined() override;
  void Compute() override;
  void SetOutputDegrees() override;
  void Bind() override;
  const char* Name() const override { return "construct_c_d"; }

  int32_t side = -1;
  QVLinkableRef relation;
  QVLinkableRef object;
};

class construct_c_d_radius : public construct_c_d {
 public:
  construct_c_d_radius(gobject* out, edge* r, edge* radius);
  void Compute() override;
  const char* Name() const override { return "construct_c_d_radius"; }

  QVLinkableRef radiusRelation;
};

class construct_c_concentric_d : public output_construction {
 public:
  construct_c_concentric_d(gobject* out, edge* concentric, edge* r);
  bool InputsDefined() override;
  void Compute() override;
  void SetOutputDegrees() override;
  void Bind() override;
  const char* Name() const override { return "construct_c_concentric_d"; }

  int32_t side = -1;
  QVLinkableRef concentricRelation;
  QVLinkableRef relation;
  QVLinkableRef centreObject;
  QVLinkableRef object;
};

class construct_c_concentric : public output_construction {
 public:
  construct_c_concentric(gobject* out, edge* concentric);
  bool InputsDefined() override;
  void Compute() override;
  void SetOutputDegrees() override;
  void Bind() override;
  const char* Name() const override { return "construct_c_concentric"; }

  QVLinkableRef concentricRelation;
  QVLinkableRef centreObject;
};

class construct_c_concentric_radius : public construct_c_concentric {
 public:
  construct_c_concentric_radius(gobject* out, edge* concentric, edge* radius);
  void Compute() override;
  const char* Name() const override { return "construct_c_concentric_radius"; }

  QVLinkableRef radiusRelation;
};

class construct_c_radius : public output_construction {
 public:
  construct_c_radius(gobject* out, edge* radius);
  void Compute() override;
  void SetOutputDegrees() override;
  const char* Name() const override { return "construct_c_radius"; }

  QVLinkableRef radiusRelation;
};
