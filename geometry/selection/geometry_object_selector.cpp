/*
 * Turns what is marked or under the pointer into the object the rest of the program works on.
 * CreateSelection counts the marked objects, settles measurements and polygons first, and leaves
 * one or two objects to CreateSelectionOf, which looks up a kind by type code and has the matching
 * class built. PickAt and FindPickCandidates search the same list by rectangle, limited by the
 * filter bits. The list is walked in its own order, and that order breaks ties.
 * GeometryObjectSelectorRef shares a selector by a count kept inside it.
 */
#include "geometry/selection/geometry_object_selector.h"

#include "framework/documents/qv_hot_link.h"
#include "geometry/math/obcd_point.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/curve_pair_selections.h"
#include "geometry/selection/selection_classes.h"
#include "geometry/selection/selection_families.h"
#include "geometry/selection/single_selections.h"
#include "numbers/obcd_values.h"

namespace geomsel {
namespace {

// The selection kinds the factory makes.
enum : uint32_t {
  // These numbers are passed to MakeSelectionOfKind and match the kKind of the classes, as 19, 25
  // and 26 do for the curve pairs.
  kSegmentKind = 1,
  kVectorKind = 2,
  kLineKind = 3,
  kCircleKind = 4,
  kEllipseKind = 5,
  kPointKind = 7,
  kFunctionKind = 8,
  kPolarKind = 9,
  kParametricKind = 10,
  kPointPlotKind = 12,
  kPointAndLinearKind = 13,
  kLineAndCircleKind = 14,
  kCircleAndCircleKind = 15,
  kLineAndLineKind = 16,
  kSegmentAndSegmentKind = 17,
  kPointAndPointKind = 18,
  kPointAndCurveKind = 19,
  kMeasurementKind = 22,
  kExpressionKind = 23,
  kTextKind = 24,
  kLineAndConicKind = 25,
  kCircleAndConicKind = 26,
};

uint32_t TypeOf(const gobject* o) { return o->GetTypeCode(); }

bool OneOf(uint32_t t, std::initializer_list<uint32_t> codes) {
  for (uint32_t c : codes)
    if (t == c) return true;
  return false;
}

bool IsCircleType(uint32_t t) { return OneOf(t, {gtype::kArc, gtype::kBasicCircle, gtype::kCircle}); }
bool IsLinearType(uint32_t t) { return OneOf(t, {gtype::kLine, gtype::kSegment, gtype::kSemiInfiniteLine, gtype::kVector}); }
// Leaves out kUnnamedCurve64; callers that want it test for it beside this.
bool IsCurveType(uint32_t t) {
  return OneOf(t, {gtype::kEllipse, gtype::kEllipse3Points, gtype::kFunction, gtype::kPointPlot, gtype::kPolarFunction,
                   gtype::kParametricCurve, gtype::kCentralConic});
}

bool MidpointInside(const gobject* o, const OBCDRect& rect) {
  // Objects other than segments have no midpoint here and answer false. For ends (2,3) and (6,5)
  // the sum (8,8) is halved to (4,4), and that point is tested.
  const auto* s = TypeOf(o) == gtype::kSegment ? dynamic_cast<const gsegment*>(o) : nullptr;
  if (s == nullptr || s->StartPoint() == nullptr || s->EndPoint() == nullptr) return false;
  const OBCDPoint sum = s->StartPoint()->GetPoint() + s->EndPoint()->GetPoint();
  return rect.Contains({ObcdDivideByInt(sum.x, 2), ObcdDivideByInt(sum.y, 2)});
}

// A selection of the kind, or the many-object selection when the kind has
// no class yet.
GeometrySelection* MakeOrMultiple(uint32_t kind, gobject* first, gobject* second, gob_list* list) {
  // Null from the factory means the kind has no class, so the caller still gets a selection, over
  // the whole list.
  GeometrySelection* made = MakeSelectionOfKind(kind, first, second);
  return made != nullptr ? made : new MultipleEntityGeometrySelection(list);
}

// Zero sends the caller to the many-object selection. Polygons do not appear because
// CreateSelectionOf deals with them before asking.
uint32_t SingleKind(uint32_t t) {
  if (IsCircleType(t)) return kCircleKind;
  switch (t) {
    case gtype::kEllipse:
    case gtype::kEllipse3Points:
    case gtype::kCentralConic: return kEllipseKind;
    case gtype::kLine:
    case gtype::kSemiInfiniteLine: return kLineKind;
    case gtype::kPoint: return kPointKind;
    case gtype::kSegment: return kSegmentKind;
    case gtype::kVector: return kVectorKind;
    case gtype::kExpression: return kExpressionKind;
    case gtype::kFunction: return kFunctionKind;
    case gtype::kPointPlot: return kPointPlotKind;
    case gtype::kPolarFunction: return kPolarKind;
    case gtype::kParametricCurve: return kParametricKind;
    case gtype::kMeasurement:
    case gtype::kAnnotation: return kMeasurementKind;
    case gtype::kAnnotation2D: return kTextKind;
    default: return 0;
  }
}

// The pair table: the kind of the pair (s the smaller type code) and whether
// its objects go in the order (l, s); 0 for a pair without a class.
uint32_t PairKind(const gobject* s, const gobject* l, bool* swapped) {
  // Each pair is listed under its smaller type code only, so the branches depend on the numeric
  // order of the codes. Calling this with s and l exchanged would miss pairs that have a class.
  const uint32_t ts = TypeOf(s);
  const uint32_t tl = TypeOf(l);
  *swapped = false;
  // The circle has the smaller code here, but the classes want the line or point first. The order
  // is therefore preset to swapped for those tests and reset before the conic one, where the
  // circle rightly leads.
  if (IsCircleType(ts)) {
    if (IsCircleType(tl)) return kCircleAndCircleKind;
    *swapped = true;
    if (OneOf(tl, {gtype::kLine, gtype::kSegment, gtype::kSemiInfiniteLine, gtype::kVector})) return kLineAndCircleKind;
    if (tl == gtype::kPoint) return kPointAndLinearKind;
    *swapped = false;
    // Only a central conic of kind 0 pairs with a circle; the others fall to the many-object
    // selection.
    if (tl == gtype::kCentralConic) return l->GetConicKind() == 0 ? static_cast<uint32_t>(kCircleAndConicKind) : 0u;
    return 0;
  }
  // Swapping makes the ellipse the second object, as the curve pair classes expect: they read the
  // conic or curve from Second().
  if (ts == gtype::kEllipse || ts == gtype::kEllipse3Points) {
    *swapped = true;
    if (OneOf(tl, {gtype::kBasicCircle, gtype::kCircle})) return kCircleAndConicKind;
    if (IsLinearType(tl)) return kLineAndConicKind;
    if (tl == gtype::kPoint) return kPointAndCurveKind;
    *swapped = false;
    return 0;
  }
  if (ts == gtype::kLine) {
    if (IsLinearType(tl)) return kLineAndLineKind;
    // A line's code is below a point's, so this pair must be swapped to put the point first; the
    // point's own branch below needs no swap for segments and vectors.
    if (tl == gtype::kPoint) {
      *swapped = true;
      return kPointAndLinearKind;
    }
    if (tl == gtype::kCentralConic) return kLineAndConicKind;
    return 0;
  }
  if (ts == gtype::kPoint) {
    if (tl == gtype::kPoint) return kPointAndPointKind;
    if (OneOf(tl, {gtype::kSegment, gtype::kSemiInfiniteLine, gtype::kVector})) return kPointAndLinearKind;
    if (OneOf(tl, {gtype::kFunction, gtype::kPointPlot, gtype::kPolarFunction, gtype::kParametricCurve,
                   gtype::kCentralConic, kUnnamedCurve64}))
      return kPointAndCurveKind;
    return 0;
  }
  if (OneOf(ts, {gtype::kSegment, gtype::kSemiInfiniteLine, gtype::kVector})) {
    if (OneOf(tl, {gtype::kSegment, gtype::kVector})) return kSegmentAndSegmentKind;
    // A semi-infinite line as the larger code is treated like a full line, not as a segment.
    if (tl == gtype::kSemiInfiniteLine) return kLineAndLineKind;
    if (tl == gtype::kCentralConic) return kLineAndConicKind;
  }
  return 0;
}

}  // namespace

// An undefined object still counts as selected while shown and marked, so code that measures a
// selection has to check for definition itself.
bool IsSelectedObject(const gobject* o) { return o != nullptr && o->IsShown() && o->IsMarked(); }

bool IsShownAndDefined(const gobject* o) { return o != nullptr && o->IsShown() && o->IsDefined(); }

bool GeometryObjectSelector::AcceptsType(const gobject* o) const {
  if (o == nullptr) return false;
  const uint32_t t = TypeOf(o);
  // The bit stays 0 for a type without a filter, a polygon for example, so it is refused even when
  // all filter bits are set.
  uint32_t bit = 0;
  if (t == gtype::kPoint) bit = kFilterPoints;
  else if (t == gtype::kLine || t == gtype::kSemiInfiniteLine) bit = kFilterLines;
  else if (t == gtype::kSegment) bit = kFilterSegments;
  else if (IsCircleType(t)) bit = kFilterCircles;
  else if (IsCurveType(t) || t == kUnnamedCurve64) bit = kFilterCurves;
  else if (t == gtype::kVector) bit = kFilterVectors;
  else if (OneOf(t, {gtype::kMeasurement, gtype::kAnnotation, gtype::kAnnotation2D})) bit = kFilterTexts;
  else if (t == gtype::kExpression) bit = kFilterExpressions;
  return (filter & bit) != 0;
}

// Decides whether a later object displaces the best so far. A point is never displaced, so the
// first one wins, and a point displaces anything else. After that, a segment whose midpoint is in
// the rectangle or a measurement covering its centre takes over; otherwise the earlier object
// stays.
bool GeometryObjectSelector::IsPreferred(gobject* candidate, gobject* best, const OBCDRect& rect) const {
  if (best == nullptr) return true;
  if (TypeOf(best) == gtype::kPoint) return false;
  if (TypeOf(candidate) == gtype::kPoint) return true;
  if (MidpointInside(candidate, rect)) return true;
  return TypeOf(candidate) == gtype::kMeasurement && candidate->CoversRectCentre(rect, 0);
}

gobject* GeometryObjectSelector::PickAt(const OBCDRect& rect, int32_t arg) {
  if (list == nullptr) return nullptr;
  gobject* best = nullptr;
  gob_iterator it;
  // The walk does not stop at the first hit, because a later point may still win. With a circle,
  // then a point, both under the rectangle, the circle is taken first and then replaced.
  for (gobject* o = list->First(it); o != nullptr; o = list->Next(it)) {
    if (!IsShownAndDefined(o) || !o->CoversRectCentre(rect, arg) || !AcceptsType(o)) continue;
    if (IsPreferred(o, best, rect)) best = o;
  }
  return best;
}

uint32_t GeometryObjectSelector::GetSelectedPair(gobject** first, gobject** second) const {
  *first = nullptr;
  *second = nullptr;
  if (list == nullptr) return 0;
  uint32_t count = 0;
  gob_iterator it;
  for (gobject* o = list->First(it); o != nullptr; o = list->Next(it)) {
    if (!IsSelectedObject(o)) continue;
    // The count runs on past two, so callers can tell a pair from a larger selection. A polygon
    // met third or later takes the first place, or the second if the first is a polygon: segment,
    // point, polygon gives first = polygon, second = point, count 3.
    ++count;
    if (count == 1) *first = o;
    else if (count == 2) *second = o;
    else if (TypeOf(o) == gtype::kPolygon) (TypeOf(*first) == gtype::kPolygon ? *second : *first) = o;
  }
  return count;
}

uint32_t GeometryObjectSelector::GetSelectedMeasurements(gobject** first, gobject** second) const {
  *first = nullptr;
  *second = nullptr;
  if (list == nullptr) return 0;
  uint32_t count = 0;
  gob_iterator it;
  for (gobject* o = list->First(it); o != nullptr; o = list->Next(it)) {
    // Other marked objects are passed over, not treated as an end; CreateSelection finds them by
    // comparing this count with that of GetSelectedPair.
    if (!IsSelectedObject(o) || TypeOf(o) != gtype::kMeasurement) continue;
    ++count;
    if (count == 1) *first = o;
    else if (count == 2) *second = o;
  }
  return count;
}

namespace {

// A polygon that the selected objects form (vertices first, then a closed
// chain of sides), held for the selection; null when none.
gobject* PolygonOfSelection(gob_list* list) {
  // The polygon test sees a temporary list of the marked objects alone, kept in figure order, and
  // the figure's list is left as it is.
  gob_list selected;
  gob_iterator it;
  for (gobject* o = list->First(it); o != nullptr; o = list->Next(it))
    if (IsSelectedObject(o)) selected.Append(o);
  return gpolygon::FromSelection(selected);
}

// Looks at shown, defined objects whether or not they are marked, as it is asked only when nothing
// is selected.
bool HasClosedFigure(gob_list* list) {
  gob_iterator it;
  for (gobject* o = list->First(it); o != nullptr; o = list->Next(it))
    if (IsShownAndDefined(o) &&
        OneOf(TypeOf(o), {gtype::kPolygon, gtype::kCircle, gtype::kEllipse3Points, gtype::kCentralConic}))
      return true;
  return false;
}

}  // namespace

GeometrySelection* CreateSelectionOf(gobject* a, gobject* b, gob_list* list) {
  if (a == nullptr) return nullptr;
  if (b == nullptr) {
    // A polygon given itself (the factory meets one among three or more).
    if (TypeOf(a) == gtype::kPolygon) return new PolygonGeometrySelection(a, true);
    const uint32_t kind = SingleKind(TypeOf(a));
    return kind != 0 ? MakeOrMultiple(kind, a, nullptr, list) : new MultipleEntityGeometrySelection(list);
  }
  // With equal type codes a stays first, so two points keep the order in which the list gave them.
  gobject* s = TypeOf(b) < TypeOf(a) ? b : a;
  gobject* l = s == a ? b : a;
  // An arc with another arc, a segment or a vector can bound a closed figure, such as a half
  // circle and its chord. This is tried before the pair table, which would otherwise answer with a
  // circle pair. It needs the list, so without one the table decides.
  if (list != nullptr && TypeOf(s) == gtype::kArc && OneOf(TypeOf(l), {gtype::kArc, gtype::kSegment, gtype::kVector})) {
    if (gobject* polygon = PolygonOfSelection(list)) return new PolygonGeometrySelection(polygon, false);
  }
  bool swapped = false;
  const uint32_t kind = PairKind(s, l, &swapped);
  if (kind == 0) return new MultipleEntityGeometrySelection(list);
  return swapped ? MakeOrMultiple(kind, l, s, list) : MakeOrMultiple(kind, s, l, list);
}

GeometrySelection* GeometryObjectSelector::CreateSelection() {
  if (list == nullptr) return nullptr;
  gobject* a = nullptr;
  gobject* b = nullptr;
  const uint32_t measurements = GetSelectedMeasurements(&a, &b);
  if (measurements >= 1) {
    gobject* first = nullptr;
    gobject* second = nullptr;
    // Measurements do not mix with other objects: one measurement and one point give counts 1 and
    // 2, and no selection results.
    if (measurements != GetSelectedPair(&first, &second)) return nullptr;
    if (measurements == 1) return MakeOrMultiple(kMeasurementKind, a, nullptr, list);
    return new MultipleEntityGeometrySelection(list);
  }
  const uint32_t n = GetSelectedPair(&a, &b);
  // With nothing marked, a figure that has a closed shape still yields a selection over the whole
  // list.
  if (n == 0) return HasClosedFigure(list) ? new MultiPolygonGeometrySelection(list) : nullptr;
  // For a single object b is null, which CreateSelectionOf takes as the one-object case.
  if (n <= 2) return CreateSelectionOf(a, b, list);
  // One polygon among three or more objects stands for the selection. If both places hold polygons
  // the test fails and the marked objects are tried as the sides or vertices of a new one.
  if (TypeOf(a) == gtype::kPolygon && TypeOf(b) != gtype::kPolygon) return new PolygonGeometrySelection(a, true);
  if (gobject* polygon = PolygonOfSelection(list)) return new PolygonGeometrySelection(polygon, false);
  return new MultipleEntityGeometrySelection(list);
}

int32_t GeometryObjectSelector::FindPickCandidates(const OBCDRect& rect, gobject** first, gobject** second) {
  *first = nullptr;
  *second = nullptr;
  if (list == nullptr) return kPickNone;
  int32_t count = 0;
  gob_iterator it;
  for (gobject* o = list->First(it); o != nullptr; o = list->Next(it)) {
    const uint32_t t = TypeOf(o);
    // Parametric and polar curves are skipped even if the filter admits curves.
    if (!o->IsShown() || t == gtype::kParametricCurve || t == gtype::kPolarFunction || !o->OverlapsRect(rect)) continue;
    if (!AcceptsType(o)) continue;
    // A point settles the search at once, discarding candidates found earlier, so it wins wherever
    // it stands in the list.
    if (t == gtype::kPoint) {
      *first = o;
      *second = nullptr;
      return kPickPoint;
    }
    // Texts and expressions may pass the filter but are not candidates here.
    if (IsLinearType(t) || IsCircleType(t) || IsCurveType(t) || t == kUnnamedCurve64)
      AddPickCandidate(o, &count, first, second, rect);
  }
  return count == 0 ? kPickNone : count == 1 ? kPickOne : kPickTwo;
}

void GeometryObjectSelector::AddPickCandidate(gobject* object, int32_t* count, gobject** first, gobject** second,
                                              const OBCDRect& rect) const {
  if (*count == 0) {
    *first = object;
    *count = 1;
    return;
  }
  // Once a crossing pair is found, later objects change nothing; only a point can still override
  // it, in the calling loop.
  if (*count != 1) return;
  if ((filter & kPickIntersections) != 0) {
    const uint32_t f = TypeOf(*first);
    const uint32_t t = TypeOf(object);
    // Two curves, or a curve and a circle, do not count as crossing. The object is then ignored
    // while the count stays 1, so after an ellipse and a circle a later line can still complete
    // the pair.
    const bool crosses =
        (IsLinearType(f) && (IsLinearType(t) || IsCircleType(t) || IsCurveType(t))) ||
        (IsCircleType(f) && (IsCircleType(t) || IsLinearType(t))) || (IsCurveType(f) && IsLinearType(t));
    if (crosses) {
      *second = object;
      *count = 2;
    }
    return;
  }
  // Without intersection picking there is one candidate throughout: the first found, unless a
  // later segment has its midpoint in the rectangle.
  if (MidpointInside(object, rect)) *first = object;
}

// ---- GeometryObjectSelectorRef --------------------------------------------------------------

GeometryObjectSelectorRef::GeometryObjectSelectorRef(GeometryObjectSelector* selector) : selector_(selector) {
  // The count lives in the selector, so handles made separately from the same raw pointer still
  // share it. Null is allowed and counts nothing.
  if (selector_ != nullptr) ++selector_->refCount;
}

GeometryObjectSelectorRef::GeometryObjectSelectorRef(const GeometryObjectSelectorRef& other)
    : GeometryObjectSelectorRef(other.selector_) {}

GeometryObjectSelectorRef& GeometryObjectSelectorRef::operator=(const GeometryObjectSelectorRef& other) {
  if (other.selector_ == selector_) return *this;
  // The new selector is counted before the old one is released, so it stays alive even if deleting
  // the old one drops another handle to it.
  if (other.selector_ != nullptr) ++other.selector_->refCount;
  Release();
  selector_ = other.selector_;
  return *this;
}

void GeometryObjectSelectorRef::Release() {
  if (selector_ == nullptr) return;
  // The last handle deletes the selector. Clearing the pointer afterwards makes a second Release
  // do nothing.
  if (selector_->refCount > 1) --selector_->refCount;
  else delete selector_;
  selector_ = nullptr;
}

}  // namespace geomsel
