// The first three active relations of an object (neither removed nor
// placed), in the order of its relation list, which is sorted by constraint
// type: what the construction choices of points, circles and conics read.
#pragma once

#include <cstdint>

#include "geometry/objects/edge.h"
#include "geometry/objects/gob_list.h"

struct ActiveRelations {
  edge* e[3] = {nullptr, nullptr, nullptr};
  // The curve class of relation i (its constraint type), 0 for none.
  uint32_t Class(int i) const { return e[i] != nullptr ? e[i]->GetCurveClass() : 0; }
};

inline ActiveRelations FirstActiveRelations(const gobject* o) {
  ActiveRelations r;
  if (o->relations == nullptr) return r;
  gob_iterator it;
  int i = 0;
  for (gobject* x = o->relations->FirstActive(it); x != nullptr && i < 3; x = o->relations->NextActive(it))
    r.e[i++] = static_cast<edge*>(x);
  return r;
}
