// The operations by which tools and commands build a drawing: the makers,
// points placed at world positions (snapped to the grid or to short
// decimals, found under the position, or put onto the objects there), the
// constructions between positions and the moves of the selection.
#include <algorithm>
#include <utility>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_range.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gexpression.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/geometry_object_selector.h"
#include "geometry/selection/graph_descriptions.h"
#include "numbers/obcd_values.h"
#include "system/messages.h"

namespace geomapp {

bool GeometryDocument::CreateFromText(const char* text) {
  geomsel::GraphDescription description;
  geomsel::DescriptionFromText(&description, text, 0, 0);
  const bool made = geomsel::AddObjectsFromDescription(&description, engine);
  geomsel::ReleaseGraphDescription(&description);
  return made;
}

namespace {

// The tag of the on-curve relations the document makes.
constexpr uint32_t kOnCurveSetting = 72;

bool IsCurve(uint32_t type) {
  return type == gtype::kEllipse || type == gtype::kEllipse3Points || type == gtype::kFunction ||
         type == gtype::kPointPlot || type == gtype::kPolarFunction || type == gtype::kParametricCurve ||
         type == gtype::kCentralConic;
}

OBCDRect PickRegion(const OBCDPoint& at, const OBCD& t) {
  return OBCDRect(ObcdMinus(at.x, t), ObcdMinus(at.y, t), ObcdPlus(at.x, t), ObcdPlus(at.y, t));
}

OBCD SnapCoordinate(const OBCD& v, const OBCD& tolerance) {
  OBCD out{};
  OBCDRange(ObcdMinus(v, tolerance), ObcdPlus(v, tolerance)).NiceCentre(&out);
  return out;
}

}  // namespace

gline* GeometryDocument::MakeLine(const OBCDLine& line) {
  return Styled(new gline(line));
}

gsegment* GeometryDocument::MakeSegment(gpoint* a, gpoint* b) {
  return Styled(gsegment().CreateLike(a, b));
}

gcircle* GeometryDocument::MakeCircle(gpoint* centre, gpoint* rim) {
  return Styled(new gcircle(centre, rim));
}

gsegment* GeometryDocument::MakeVector(gpoint* a, gpoint* b) {
  gsegment* made = gvector().CreateLike(a, b);
  ApplyCurrentStyle(made);
  made->displayFlags |= gdisplay::kLabel;
  return made;
}

gsegment* GeometryDocument::MakeRay(gpoint* a, gpoint* b) {
  gsegment* made = gsemi_infinite_line().CreateLike(a, b);
  ApplyCurrentStyle(made);
  made->displayFlags |= gdisplay::kLabel;
  return made;
}

OBCDPoint GeometryDocument::SnapPosition(const OBCDPoint& at, const OBCD& tolerance) const {
  if (gridOn != 0 && ObcdLess(tolerance, gridStep)) {
    const OBCD half = ObcdDivideByInt(ObcdFromInt(1), 2);
    auto toGrid = [&](const OBCD& v) {
      return ObcdMultiply(ObcdFloorValue(ObcdPlus(ObcdDivide(v, gridStep), half)), gridStep);
    };
    return {toGrid(at.x), toGrid(at.y)};
  }
  return {SnapCoordinate(at.x, tolerance), SnapCoordinate(at.y, tolerance)};
}

gpoint* GeometryDocument::CreateNamedPoint(const OBCDPoint& at, bool named) {
  gpoint* p = MakePointAt(at);
  if (named) p->SetName(nameGenerator.NextName(kPointNames));
  engine.AddObject(p);
  return p;
}

void GeometryDocument::ConstrainPointOnObject(gpoint* point, gobject* object) {
  if (point == nullptr || object == nullptr) return;
  if (IsCurve(object->GetTypeCode())) engine.AddObject(new gon_curve(point, object, kOnCurveSetting));
  else engine.AddObject(new gincidence(point, object));
}

int32_t GeometryDocument::FindSnapCandidates(const OBCDPoint& at, const OBCD& pick, gobject** first,
                                             gobject** second) {
  *first = nullptr;
  *second = nullptr;
  return MakeSelector().Get()->FindPickCandidates(PickRegion(at, pick), first, second);
}

gpoint* GeometryDocument::FindOrCreatePoint(const OBCDPoint& at, const OBCD& pick, const OBCD& snap, bool* created,
                                            bool named) {
  geomsel::GeometryObjectSelectorRef selector = MakeSelector();
  gobject* first = nullptr;
  gobject* second = nullptr;
  const int32_t found = FindSnapCandidates(at, pick, &first, &second);
  if (found == geomsel::kPickPoint) {
    if (created != nullptr) *created = false;
    return static_cast<gpoint*>(first);
  }
  const OBCDPoint snapped = SnapPosition(at, snap);
  // A tap that the grid moves onto a point already there takes that point
  // rather than a second one in the same place.
  gobject* atSnap = nullptr;
  gobject* besideSnap = nullptr;
  if (selector.Get()->FindPickCandidates(PickRegion(snapped, pick), &atSnap, &besideSnap) == geomsel::kPickPoint) {
    if (created != nullptr) *created = false;
    return static_cast<gpoint*>(atSnap);
  }
  gpoint* p = CreateNamedPoint(snapped, named);
  if (created != nullptr) *created = true;
  if (found == geomsel::kPickOne) {
    ConstrainPointOnObject(p, first);
  } else if (found == geomsel::kPickTwo) {
    ConstrainPointOnObject(p, second);
    ConstrainPointOnObject(p, first);
  }
  return p;
}

namespace {

// A point recomputed to its place again differs from it by rounding at
// most; one moved away, beyond the geometry's tolerance at its scale.
bool MovedAway(const OBCDPoint& now, const OBCDPoint& was) {
  if (now == was) return false;
  const OBCD scale = ObcdMax(GeometryOne(), ObcdMax(ObcdAbs(was.x), ObcdAbs(was.y)));
  const OBCD limit = ObcdTimes(GeometryTolerance(), scale);
  return ObcdLess(limit, ObcdAbs(ObcdMinus(now.x, was.x))) || ObcdLess(limit, ObcdAbs(ObcdMinus(now.y, was.y)));
}

}  // namespace

GeometryDocument::KeptPlaces GeometryDocument::PlacesOfPoints() const {
  KeptPlaces kept;
  gob_iterator it;
  for (gobject* o = engine.objects.First(it); o != nullptr; o = engine.objects.Next(it))
    if (o->GetTypeCode() == gtype::kPoint) kept.emplace_back(static_cast<gpoint*>(o), o->GetPoint());
  return kept;
}

uint32_t GeometryDocument::SolveKeepingPlaces(const KeptPlaces& kept) {
  // Planned first, the new points may be placed without one of the objects
  // and take it along (a line turned or moved onto a circle, a circle put
  // over the other). Every point that moved is then taken back, as a drag
  // that pulls the objects apart takes them, and the new points follow as
  // undefined.
  engine.Solve();
  std::vector<gobject*> moved;
  for (const auto& [p, at] : kept) {
    if (!MovedAway(p->GetPoint(), at)) continue;
    p->MoveTo(at.x, at.y);
    moved.push_back(p);
  }
  if (moved.empty()) return engine.lastResult;
  engine.MoveAllToEnd(moved);
  return engine.Solve();
}

gpoint* GeometryDocument::CreatePointAt(const OBCDPoint& at, const OBCD& pick, const OBCD& snap) {
  SaveUndoPoint();
  // A tap on two objects that do not meet there moves neither of them.
  const KeptPlaces kept = PlacesOfPoints();
  gpoint* p = FindOrCreatePoint(at, pick, snap, nullptr, true);
  SolveKeepingPlaces(kept);
  return p;
}

namespace {

// A construction from two taps: each tap's point (found, or made and named
// when `named`), and, when they are two points, the object `build` makes
// from them, added to the engine, then the relations `hold` ties it with;
// one point when both taps took the same.
template <typename Build, typename Hold>
gobject* BetweenTwoPoints(GeometryDocument& doc, const OBCDPoint& a, const OBCDPoint& b, const OBCD& pick,
                          const OBCD& snap, bool named, Build build, Hold hold) {
  doc.SaveUndoPoint();
  const GeometryDocument::KeptPlaces kept = doc.PlacesOfPoints();
  gpoint* p = doc.FindOrCreatePoint(a, pick, snap, nullptr, named);
  gpoint* q = doc.FindOrCreatePoint(b, pick, snap, nullptr, named);
  gobject* made = p;
  if (p != q) {
    made = build(p, q);
    doc.engine.AddObject(made);
    hold(p, q, made);
  }
  doc.SolveKeepingPlaces(kept);
  return made;
}

template <typename Build>
gobject* BetweenTwoPoints(GeometryDocument& doc, const OBCDPoint& a, const OBCDPoint& b, const OBCD& pick,
                          const OBCD& snap, bool named, Build build) {
  return BetweenTwoPoints(doc, a, b, pick, snap, named, build, [](gpoint*, gpoint*, gobject*) {});
}

}  // namespace

gobject* GeometryDocument::MakeSegmentBetween(const OBCDPoint& a, const OBCDPoint& b, const OBCD& pick,
                                              const OBCD& snap) {
  return BetweenTwoPoints(*this, a, b, pick, snap, true,
                          [this](gpoint* p, gpoint* q) -> gobject* { return MakeSegment(p, q); });
}

gobject* GeometryDocument::MakeRayBetween(const OBCDPoint& a, const OBCDPoint& b, const OBCD& pick,
                                          const OBCD& snap) {
  return BetweenTwoPoints(*this, a, b, pick, snap, true,
                          [this](gpoint* p, gpoint* q) -> gobject* { return MakeRay(p, q); });
}

gobject* GeometryDocument::MakeVectorBetween(const OBCDPoint& a, const OBCDPoint& b, const OBCD& pick,
                                             const OBCD& snap) {
  return BetweenTwoPoints(*this, a, b, pick, snap, false, [this](gpoint* p, gpoint* q) -> gobject* {
    gobject* vector = MakeVector(p, q);
    vector->SetName(nameGenerator.NextName(kVectorNames));
    return vector;
  });
}

gobject* GeometryDocument::MakeLineThrough(const OBCDPoint& a, const OBCDPoint& b, const OBCD& pick,
                                           const OBCD& snap) {
  // The line through the points' present places, held on both.
  return BetweenTwoPoints(
      *this, a, b, pick, snap, true,
      [this](gpoint* p, gpoint* q) -> gobject* {
        const OBCDPoint d = q->GetPoint() - p->GetPoint();
        OBCDPoint normal{ObcdNegate(d.y), d.x};
        normal.Normalize();
        return MakeLine(OBCDLine(normal, p->GetPoint()));
      },
      [this](gpoint* p, gpoint* q, gobject* line) {
        engine.AddObject(new gincidence(p, line));
        engine.AddObject(new gincidence(q, line));
      });
}

gobject* GeometryDocument::MakeCircleThrough(const OBCDPoint& centre, const OBCDPoint& rim, const OBCD& pick,
                                             const OBCD& snap) {
  return BetweenTwoPoints(*this, centre, rim, pick, snap, true,
                          [this](gpoint* c, gpoint* r) -> gobject* { return MakeCircle(c, r); });
}

void GeometryDocument::MoveSingleObject(gobject* object, const OBCDPoint& vector, const OBCD& tolerance) {
  auto* p = dynamic_cast<gpoint*>(object);
  if (p == nullptr || (p->optionFlags & goption::kPinned) != 0) return;
  const OBCDPoint to = SnapPosition(p->GetPoint() + vector, tolerance);
  engine.MoveToEnd(p);
  p->MoveTo(to.x, to.y);
  // A point that an animation drives takes the animation along: it is
  // measured at the new place, and every animation of the drawing stands
  // at the same fraction of its range.
  for (ganimation* animation : animationList.Animations()) {
    if (animation->a != p) continue;
    animation->MeasureCurrent();
    animationList.PlaceAll(animation->FractionOfPosition());
    break;
  }
  engine.dirty = 1;
}

bool GeometryDocument::MoveSelection(const OBCDPoint& from, const OBCDPoint& to, const OBCD& tolerance) {
  SaveUndoPoint();
  const OBCDPoint vector = to - from;
  GeometrySelection* s = selection.Get();
  bool moved = false;
  if (s != nullptr && s->GetKind() == 7) {
    // A move that makes more of the selected objects than points is taken back.
    const uint32_t before = CountSelectedExceptPoints();
    MoveSingleObject(s->GetObject(0), vector, tolerance);
    if (CountSelectedExceptPoints() > before) {
      SwapUndo();
      SaveUndoPoint();
      return false;
    }
    moved = true;
  } else {
    const OBCDPoint snapped = SnapPosition(vector, tolerance);
    const OBCDTransform shift = OBCDTransform::Translation(snapped);
    RecomputeCarriedMarks();
    // The moved points go to the end of the figure together, in the order
    // they move, so that a selection of thousands costs one walk of it.
    std::vector<gobject*> points;
    ForEachObject(false, [&](gobject* o) {
      if (!o->IsMarkedOrThroughOwner() || (o->optionFlags & goption::kPinned) != 0 || o->IsEdge()) return;
      if (auto* p = dynamic_cast<gpoint*>(o)) {
        const OBCDPoint at = p->GetPoint() + snapped;
        points.push_back(p);
        p->MoveTo(at.x, at.y);
      } else {
        o->ApplyTransform(shift);
      }
      moved = true;
    });
    engine.MoveAllToEnd(points);
    engine.objects.SetMarkedThroughOwnerAll(false);
  }
  if (!moved) return true;
  engine.dirty = 1;
  if (engine.Solve() == 0) return true;
  SwapUndo();
  SaveUndoPoint();
  return false;
}

gobject* GeometryDocument::MakeIncidence(gobject* a, gobject* b) { return new gincidence(a, b); }

gobject* GeometryDocument::MakeTangency(gobject* a, gobject* b) { return new gtangency(a, b); }

gobject* GeometryDocument::MakeOnCurve(gobject* point, gobject* curve) {
  return new gon_curve(point, curve, kOnCurveSetting);
}

gobject* GeometryDocument::MakeExpression(const char* text, const OBCDPoint& at) {
  SaveUndoPoint();
  auto* e = new gexpression(at);
  QVLinkableRef hold(e);
  e->SetName(nameGenerator.NextName(kMeasurementNames));
  const QVString caption(shell::MessageTextOr(2193, "EXPR="));
  e->captionKey = caption;
  e->text = caption;
  e->SetNumberFormat(newFormatKind, newFormatDigits);
  QVString error;
  if (e->SetExpressionText(&engine.userObjects, QVString(text != nullptr ? text : ""), &error) >= 0) {
    nameGenerator.ReleaseName(e->GetNameString());
    return nullptr;
  }
  engine.AddObject(e);
  return e;
}

bool GeometryDocument::SelectedObjectsBounds(OBCDRect* out) {
  bool any = false;
  ForEachObject(true, [&](gobject* o) {
    OBCDRect box;
    if (!o->GetBounds(box, 0)) return;
    if (!any) *out = box;
    else out->Union(box);
    any = true;
  });
  return any;
}

}  // namespace geomapp
