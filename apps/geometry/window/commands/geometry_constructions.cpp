/*
 * Turns the drawing's current selection into new objects and the relations that tie them to the
 * selected ones. The Construct functions that answer a prompt check the selection before they save
 * the undo point, so a refusal leaves no undo step behind. After that they add their objects to
 * the document's engine and solve last, once all relations are in. Intersections record the places
 * of the points beforehand and solve with that record; the others call the engine's plain solve.
 */
#include "apps/geometry/window/commands/geometry_constructions.h"

#include "apps/geometry/document/geometry_document.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"
#include "geometry/objects/geometry_selection.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"

namespace geomapp {
namespace {

// Gives 0 when there is no selection, which equals none of the kinds tested here, so the kind
// check also guards against a missing selection.
uint32_t KindOf(const GeometryDocument& d) { return d.selection.Get() != nullptr ? d.selection.Get()->GetKind() : 0; }

// Uses the selection without a null check; call it only after KindOf has matched a kind.
gobject* Selected(const GeometryDocument& d, int32_t index) { return d.selection.Get()->GetObject(index); }

gpoint* AsPoint(gobject* o) {
  return o != nullptr && o->GetTypeCode() == gtype::kPoint ? static_cast<gpoint*>(o) : nullptr;
}

bool IsLinear(const gobject* o) {
  const uint32_t t = o != nullptr ? o->GetTypeCode() : 0;
  return t == gtype::kLine || t == gtype::kSegment || t == gtype::kSemiInfiniteLine || t == gtype::kVector;
}

// The two points of a segment selection (its defining points) or of a
// point pair; false for any other selection.
bool TwoPoints(const GeometryDocument& d, gpoint** a, gpoint** b) {
  // A segment is one selected object that supplies both points, while a point pair supplies one
  // per index. The outputs may be half filled when the answer is false, so use them only on true.
  const uint32_t kind = KindOf(d);
  if (kind == kSegmentKind) {
    auto* s = dynamic_cast<gsegment*>(Selected(d, 0));
    if (s == nullptr) return false;
    *a = s->StartPoint();
    *b = s->EndPoint();
  } else if (kind == kPointPointKind) {
    *a = AsPoint(Selected(d, 0));
    *b = AsPoint(Selected(d, 1));
  } else {
    return false;
  }
  return *a != nullptr && *b != nullptr;
}

// Compares the point objects themselves, not their coordinates: two ends that merely lie at the
// same place don't count as shared.
bool ShareAnEnd(gobject* first, gobject* second) {
  auto* s = dynamic_cast<gsegment*>(first);
  auto* t = dynamic_cast<gsegment*>(second);
  if (s == nullptr || t == nullptr) return false;
  return s->StartPoint() == t->StartPoint() || s->StartPoint() == t->EndPoint() || s->EndPoint() == t->StartPoint() ||
         s->EndPoint() == t->EndPoint();
}

// A named point at the position, on both objects.
gpoint* PointOnBoth(GeometryDocument& d, const OBCDPoint& at, gobject* first, gobject* second) {
  // The position is only where the point starts; the two incidence relations hold it on the
  // objects when the engine solves. Saving the undo point and solving are left to the caller.
  gpoint* p = d.CreateNamedPoint(at, true);
  d.engine.AddObject(d.MakeIncidence(p, first));
  d.engine.AddObject(d.MakeIncidence(p, second));
  return p;
}

// The two present meeting places of a line and a circle or of two circles;
// each the origin when they do not meet.
void CurveMeetings(gobject* first, gobject* second, bool circles, OBCDPoint out[2]) {
  // Picks the circle whichever way round the pair was selected. With a line first and a circle
  // second, the circle is read from the second and the line below from the first.
  const OBCDCircle c = (circles || IsLinear(second) ? first : second)->GetCircle();
  for (int32_t i = 0; i < 2; ++i) {
    // The choice selects one of the two solutions: 1 fills out[0] and -1 fills out[1].
    const int32_t choice = i == 0 ? 1 : -1;
    int32_t status = 0;
    if (circles) {
      const OBCDCircle e = second->GetCircle();
      IntersectCircles(&out[i], c.centre, c.radius, e.centre, e.radius, choice, &status, OBCDPoint());
    } else {
      const OBCDLine line = (IsLinear(first) ? first : second)->GetLine();
      IntersectCircleLine(&out[i], c.centre, c.radius, line, choice, &status);
    }
    if (status < 0) out[i] = OBCDPoint();
  }
}

}  // namespace

uint32_t ConstructPerpendicularBisector(GeometryDocument& d) {
  gpoint* a = nullptr;
  gpoint* b = nullptr;
  if (!TwoPoints(d, &a, &b)) return kNeedSegmentPrompt;
  // Made before the undo point is saved, so a null result can still be refused with the history
  // untouched.
  gobject* bisector = d.MakePerpendicularBisector(a, b);
  if (bisector == nullptr) return kNeedSegmentPrompt;
  d.SaveUndoPoint();
  d.engine.AddObject(bisector);
  d.engine.Solve();
  return 0;
}

uint32_t ConstructMidpoint(GeometryDocument& d) {
  gpoint* a = nullptr;
  gpoint* b = nullptr;
  if (!TwoPoints(d, &a, &b)) return kNeedSegmentPrompt;
  // Computed from the points' present places to give the new point its start; the midpoint
  // relation then ties it to both.
  const OBCDPoint at = Midpoint(a->GetPoint(), b->GetPoint());
  d.SaveUndoPoint();
  gpoint* m = d.CreateNamedPoint(at, true);
  d.engine.AddObject(d.MakeMidpoint(m, a, b));
  d.engine.Solve();
  return 0;
}

uint32_t ConstructAngleBisector(GeometryDocument& d) {
  const uint32_t kind = KindOf(d);
  if (kind != kLineLineKind && kind != kSegmentSegmentKind) return kNeedTwoLinesPrompt;
  gobject* a = Selected(d, 0);
  gobject* b = Selected(d, 1);
  // The last argument picks the bisector: 1 here, -1 for the other. Two segments without a common
  // end get both, as two lines do.
  gobject* first = d.MakeAngleBisector(a, b, 1);
  if (first == nullptr) return kNeedTwoLinesPrompt;
  // Two segments from one end have one angle between them; two lines two.
  gobject* second = kind == kLineLineKind || !ShareAnEnd(a, b) ? d.MakeAngleBisector(a, b, -1) : nullptr;
  d.SaveUndoPoint();
  d.engine.AddObject(first);
  // The second bisector is optional: it may not have been wanted or not have been made, and the
  // first is added regardless.
  if (second != nullptr) d.engine.AddObject(second);
  d.engine.Solve();
  return 0;
}

uint32_t ConstructLineAtAngle(GeometryDocument& d, const OBCD& angle) {
  if (KindOf(d) != kPointLinearKind) return kNeedPointAndLinePrompt;
  gobject* a = Selected(d, 0);
  gobject* b = Selected(d, 1);
  // The point may be either of the two selected objects; the other one is then taken as the linear
  // object and checked before use.
  gpoint* point = AsPoint(a) != nullptr ? AsPoint(a) : AsPoint(b);
  gobject* linear = point == a ? b : a;
  if (point == nullptr || !IsLinear(linear)) return kNeedPointAndLinePrompt;
  OBCDLine through;
  // Computes where the line lies now. The incidence and angle relations added below are what keep
  // it through the point and at that angle, 0 for the parallel, when the drawing is solved again.
  LineAtAngle(&through, linear->GetLine(), angle, point->GetPoint());
  d.SaveUndoPoint();
  gline* line = d.MakeLine(through);
  d.engine.AddObject(line);
  d.engine.AddObject(d.MakeIncidence(point, line));
  d.engine.AddObject(new gangle(line, linear, angle));
  d.engine.Solve();
  return 0;
}

uint32_t ConstructIntersection(GeometryDocument& d) {
  const uint32_t kind = KindOf(d);
  if (kind != kLineCircleKind && kind != kCircleCircleKind && kind != kLineLineKind && kind != kSegmentSegmentKind)
    return kNeedTwoLinesPrompt;
  gobject* a = Selected(d, 0);
  gobject* b = Selected(d, 1);
  if (a == nullptr || b == nullptr) return kNeedTwoLinesPrompt;
  d.SaveUndoPoint();
  if (kind == kLineLineKind || kind == kSegmentSegmentKind) {
    OBCDPoint at;
    int32_t parallel = 0;
    IntersectLines(&at, a->GetLine(), b->GetLine(), &parallel, OBCDPoint());
    // Parallel lines have no meeting place to start from, so the point starts at the default
    // position and still gets both incidences.
    if (parallel != 0) at = OBCDPoint();
    // Taken before the new point is made, then handed to the solve.
    const GeometryDocument::KeptPlaces kept = d.PlacesOfPoints();
    PointOnBoth(d, at, a, b);
    d.SolveKeepingPlaces(kept);
  } else {
    ConstructCurveMeetings(d, a, b);
  }
  return 0;
}

// Does no checks and saves no undo point; the caller does both. Two objects that are both not
// linear are treated as circles.
void ConstructCurveMeetings(GeometryDocument& d, gobject* first, gobject* second) {
  // Both meeting places, kept apart so that the engine does not merge them.
  OBCDPoint at[2];
  CurveMeetings(first, second, !IsLinear(first) && !IsLinear(second), at);
  const GeometryDocument::KeptPlaces kept = d.PlacesOfPoints();
  gpoint* p = PointOnBoth(d, at[0], first, second);
  gpoint* q = PointOnBoth(d, at[1], first, second);
  // Needs both points to exist, and must be added before the solve to have its effect there.
  d.engine.AddObject(new gopposite(p, q));
  d.SolveKeepingPlaces(kept);
}

}  // namespace geomapp
