// The distance edges of the line pairs and the point pair, and the segment
// pair's congruence text. A typed distance (0 for no text) binds the two
// objects. Two lines through a common point of the figure cannot be held
// apart, so their distance is refused.
#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/edge.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/pair_selections.h"
#include "geometry/selection/point_line_circle_selections.h"
#include "numbers/obcd_values.h"
#include "storage/objects/qv_string.h"

namespace geomsel {

// Works on the figure's stored incidences, not on coordinates: from the first object to each point
// incident with it, and from that point to the second object. Lines that cross where the figure
// has no point object therefore give false. A null object, or a first object without relations,
// also gives false.
bool PointLiesOnBoth(const gobject* first, const gobject* second) {
  if (first == nullptr || second == nullptr || first->relations == nullptr) return false;
  gob_iterator it;
  for (gobject* r = first->relations->First(it); r != nullptr; r = first->relations->Next(it)) {
    if (r->GetTypeCode() != gtype::kIncidence) continue;
    gobject* point = static_cast<edge*>(r)->OtherEnd(first);
    if (point == nullptr || point->GetTypeCode() != gtype::kPoint || point->relations == nullptr) continue;
    // The inner walk needs its own iterator, because the outer one must still hold its place in
    // the first object's relations when this walk ends.
    gob_iterator pit;
    for (gobject* s = point->relations->First(pit); s != nullptr; s = point->relations->Next(pit))
      if (s->GetTypeCode() == gtype::kIncidence && static_cast<edge*>(s)->OtherEnd(point) == second) return true;
  }
  return false;
}

// Angle codes go to AngleConstraint before the common-point test, since lines that meet can still
// take an angle. A null result means that no edge was made.
edge* LineAndLineGeometrySelection::MakeConstraint(const char* text) {
  if (valueIndex == kAngleCode || valueIndex == kSupplementaryAngleCode) return AngleConstraint(text);
  if (valueIndex != kLengthCode || First() == nullptr || Second() == nullptr) return nullptr;
  // Tested before the text is read, so even a distance of 0 is refused here.
  if (PointLiesOnBoth(First(), Second())) return nullptr;
  OBCD d{};
  if (!TypedDistance(*this, text, true, &d)) return nullptr;
  return new gdistance(First(), Second(), d);
}

// The answer comes from the measured lengths, not from a congruence mark, which is what IsLocked
// looks for. The text stays empty if either object is not a defined segment with both endpoints.
QVString* SegmentAndSegmentGeometrySelection::GetText(QVString* out, int32_t code) {
  if (code != kCongruenceCode) return LineAndLineGeometrySelection::GetText(out, code);
  const auto* s = dynamic_cast<const gsegment*>(First());
  const auto* t = dynamic_cast<const gsegment*>(Second());
  *out = QVString();
  if (s == nullptr || t == nullptr || !s->IsDefined() || !t->IsDefined() || s->StartPoint() == nullptr ||
      s->EndPoint() == nullptr || t->StartPoint() == nullptr || t->EndPoint() == nullptr)
    return out;
  const OBCD ls = OBCDPoint::Distance(s->StartPoint()->GetPoint(), s->EndPoint()->GetPoint());
  const OBCD lt = OBCDPoint::Distance(t->StartPoint()->GetPoint(), t->EndPoint()->GetPoint());
  return YesNoText(out, ObcdMinus(ls, lt));
}

// Unlike the line pair, two points need no incidence test before the edge is made.
edge* PointAndPointGeometrySelection::MakeConstraint(const char* text) {
  if (valueIndex != kLengthCode || First() == nullptr || Second() == nullptr) return nullptr;
  OBCD d{};
  if (!TypedDistance(*this, text, true, &d)) return nullptr;
  return new gdistance(First(), Second(), d);
}

}  // namespace geomsel
