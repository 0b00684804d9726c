// The constructions of a congruence mark: the planner gives a mark one of
// them once one of its relations has been placed. The endpoint construction
// copies one segment's length into the distance relation that ties the
// moved endpoint to the mark, and puts the mark at the fixed end, so that
// the relation's own construction moves that endpoint; the midpoint
// construction makes the mark the perpendicular bisector of the two far
// ends, on which the common point then lies.
#pragma once

#include "geometry/constraints/construction_parts.h"

class construct_congruence_endpoint : public output_construction {
 public:
  construct_congruence_endpoint(gobject* from, gobject* to, gobject* anchorPoint, gobject* distanceRelation,
                                gobject* mark);
  bool InputsDefined() override;
  // Clears the relation's computed bit and the mark's defined bit.
  void MarkUndefined() override;
  void Compute() override;
  void Bind() override { Compute(); }
  const char* Name() const override { return "construct_congruence_endpoint"; }

  QVLinkableRef lengthFrom;
  QVLinkableRef lengthTo;
  QVLinkableRef anchor;
  QVLinkableRef relation;
};

class construct_congruence_midpoint : public output_construction {
 public:
  construct_congruence_midpoint(gobject* a, gobject* b, gobject* mark);
  bool InputsDefined() override;
  void Compute() override;
  void Bind() override { Compute(); }
  const char* Name() const override { return "construct_congruence_midpoint"; }

  QVLinkableRef pointA;
  QVLinkableRef pointB;
};
