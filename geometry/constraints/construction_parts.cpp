/*
 * Reads the references that constructions hold: it tests whether inputs are computed, finds the
 * object at the far end of a relation and stores that object at binding time.
 */
#include "geometry/constraints/construction_parts.h"

#include "geometry/math/geometry_constants.h"

OBCDPoint LineFallbackNormal() { return {GeometryOne(), GeometryZero()}; }

void AssignLineValue(gbasic_geomobj* out, const OBCDLine& line) { out->AssignLine(line.a, line.b, line.c); }

// An empty list counts as computed; a reference that holds nothing does not.
bool AllComputed(std::initializer_list<const QVLinkableRef*> inputs) {
  for (const QVLinkableRef* r : inputs) {
    const gobject* o = Held(*r);
    if (o == nullptr || !(o->engineFlags & gengine::kComputed)) return false;
  }
  return true;
}

// An output that is at neither end gets the relation's a.
gobject* OtherObject(const edge* relation, const gobject* output) {
  if (relation == nullptr) return nullptr;
  return relation->a != output ? relation->a : relation->b;
}

void output_construction::MarkUndefined() {
  if (gobject* o = Held(output)) o->SetDefined(false);
}

void output_construction::BindObject(QVLinkableRef& object, const QVLinkableRef& relation) {
  edge* r = HeldRelation(relation);
  gobject* other = OtherObject(r, Held(output));
  // Assigned even when null, so a missing relation clears whatever the reference held before.
  object.Assign(other);
  if (other != nullptr) other->OnPartChanged(r);
}
