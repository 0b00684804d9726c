// The distance edges of the line pairs and the point pair: a typed distance
// (0 for no text) binds the two objects. Two lines through a common point
// of the figure cannot be held apart, so their distance is refused.
#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/pair_selections.h"
#include "geometry/selection/point_line_circle_selections.h"

namespace geomsel {
namespace {

// A point with incidence edges to both objects.
bool ShareAPoint(const gobject* first, const gobject* second) {
  if (first == nullptr || second == nullptr || first->relations == nullptr) return false;
  gob_iterator it;
  for (gobject* r = first->relations->First(it); r != nullptr; r = first->relations->Next(it)) {
    if (r->GetTypeCode() != gtype::kIncidence) continue;
    gobject* point = static_cast<edge*>(r)->OtherEnd(first);
    if (point == nullptr || point->GetTypeCode() != gtype::kPoint || point->relations == nullptr) continue;
    gob_iterator pit;
    for (gobject* s = point->relations->First(pit); s != nullptr; s = point->relations->Next(pit))
      if (s->GetTypeCode() == gtype::kIncidence && static_cast<edge*>(s)->OtherEnd(point) == second) return true;
  }
  return false;
}

}  // namespace

edge* LineAndLineGeometrySelection::MakeConstraint(const char* text) {
  if (valueIndex != kLengthCode || First() == nullptr || Second() == nullptr) return nullptr;
  if (ShareAPoint(First(), Second())) return nullptr;
  OBCD d{};
  if (!TypedDistance(*this, text, true, &d)) return nullptr;
  return new gdistance(First(), Second(), d);
}

edge* PointAndPointGeometrySelection::MakeConstraint(const char* text) {
  if (valueIndex != kLengthCode || First() == nullptr || Second() == nullptr) return nullptr;
  OBCD d{};
  if (!TypedDistance(*this, text, true, &d)) return nullptr;
  return new gdistance(First(), Second(), d);
}

}  // namespace geomsel
