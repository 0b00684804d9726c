/*
 * Ties a congruence mark to the points it compares. One construction measures a segment, stores
 * the length as the value of a distance relation and sets the mark on the anchor; the other lays
 * the mark along a bisector. The relation's computed bit links the first to whatever reads the
 * relation: Compute sets it and MarkUndefined clears it.
 */
#include "geometry/constraints/congruence_constructions.h"

#include "geometry/math/line_computations.h"
#include "numbers/obcd_values.h"

construct_congruence_endpoint::construct_congruence_endpoint(gobject* from, gobject* to, gobject* anchorPoint,
                                                             gobject* distanceRelation, gobject* mark)
    : output_construction(mark), lengthFrom(from), lengthTo(to), anchor(anchorPoint), relation(distanceRelation) {}

// The relation is not listed because Compute writes it: after an undefined run its cleared bit
// would block every later run.
bool construct_congruence_endpoint::InputsDefined() { return AllComputed({&lengthFrom, &lengthTo, &anchor}); }

// The relation must be withdrawn together with the mark, or constructions that take it as an input
// would go on with an old length.
void construct_congruence_endpoint::MarkUndefined() {
  if (gobject* r = Held(relation)) r->engineFlags &= static_cast<uint16_t>(~gengine::kComputed);
  if (gobject* mark = Held(output)) mark->displayFlags &= static_cast<uint16_t>(~gdisplay::kDefined);
}

void construct_congruence_endpoint::Compute() {
  gobject* r = Held(relation);
  gbasic_geomobj* mark = Out();
  const gobject* from = Held(lengthFrom);
  const gobject* to = Held(lengthTo);
  const gobject* at = Held(anchor);
  if (r == nullptr || mark == nullptr || from == nullptr || to == nullptr || at == nullptr) return MarkUndefined();
  r->SetValue(OBCDPoint::Distance(to->GetPoint(), from->GetPoint()));
  // Computed again after an undefined run, so that the moved endpoint's
  // construction takes the relation as its input.
  r->engineFlags |= gengine::kComputed;
  const OBCDPoint p = at->GetPoint();
  mark->AssignPoint(p.x, p.y);
}

construct_congruence_midpoint::construct_congruence_midpoint(gobject* a, gobject* b, gobject* mark)
    : output_construction(mark), pointA(a), pointB(b) {}

bool construct_congruence_midpoint::InputsDefined() { return AllComputed({&pointA, &pointB}); }

void construct_congruence_midpoint::Compute() {
  gbasic_geomobj* mark = Out();
  const gobject* a = Held(pointA);
  const gobject* b = Held(pointB);
  if (mark == nullptr || a == nullptr || b == nullptr) return MarkUndefined();
  // Coincident far ends have no bisector: the mark keeps its present line.
  OBCDLine line = mark->GetLine();
  if (!ObcdIsNearlyZero(OBCDPoint::Distance(a->GetPoint(), b->GetPoint())))
    PerpendicularBisector(&line, a->GetPoint(), b->GetPoint(), line.Normal());
  AssignLineValue(mark, line);
}
