// The constructions of curves and ties: the makers of midpoints, bisectors,
// reflections, ellipses, conics, animations and tangent ties, and the arcs,
// ellipses, conics, parabolas and tangents made from world positions.
#include "apps/geometry/document/geometry_document.h"
#include "framework/documents/qv_hot_link.h"
#include "geometry/math/obcd_line.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gbasic_geomobj.h"
#include "geometry/objects/gcentral_conic.h"
#include "geometry/objects/gellipse3points.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtie.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"

namespace geomapp {
namespace {

// Builds ties, conics and tangents for a drawing, either from objects that already exist or from
// world positions. The makers that only allocate leave it to their caller to add the result to the
// engine. The arc, ellipse and conic builders that take positions save an undo point, find or
// create their points, make the curve, add it and solve. That order matters, because a curve is
// constructed from points that must already exist. The tangent builders share TangentDirectionAt
// for the starting line and then add ties for the solver to satisfy.
bool IsCircleType(uint32_t type) {
  return type == gtype::kArc || type == gtype::kBasicCircle || type == gtype::kCircle;
}

// The line through the point in the direction the curve has there: the
// curve's own tangent, a circle's perpendicular to the radius; the line
// along the x axis through the point when the curve gives none.
OBCDLine TangentDirectionAt(gobject* curve, const OBCDPoint& at) {
  OBCDLine line;
  // The cast gives null for an object that is not a gcurve; that case and a refusal from
  // GetTangentLine both fall through to the normal-based line below.
  if (auto* c = dynamic_cast<gcurve*>(curve); c != nullptr && c->GetTangentLine(&line, at)) return line;
  // A normal of (0, 1) describes a horizontal line, so a point at (3, 4) would give y = 4.
  OBCDPoint normal{ObcdZero(), ObcdFromInt(1)};
  if (IsCircleType(curve->GetTypeCode())) {
    const OBCDPoint radius = at - curve->GetCircle().centre;
    // At the centre itself the radius has no direction and no length to divide by, so the
    // horizontal default stays.
    if (!ObcdIsZero(radius.x) || !ObcdIsZero(radius.y)) {
      normal = radius;
      // With the centre at (0, 0) and the point at (3, 4), the normal becomes (0.6, 0.8) and the
      // line is 0.6x + 0.8y = 5.
      normal.Normalize();
    }
  }
  return OBCDLine(normal, at);
}

}  // namespace

gobject* GeometryDocument::MakeCurveTangent(gobject* curve, gobject* point, gobject* line) {
  return new gcurve_tangent(curve, point, line);
}

// The constructor takes the two ends first and the midpoint last, the reverse of this signature.
// All three are gobject pointers, so the compiler would not notice a swap.
gobject* GeometryDocument::MakeMidpoint(gobject* point, gobject* a, gobject* b) { return new gmidpoint(a, b, point); }

gobject* GeometryDocument::MakePerpendicularBisector(gobject* a, gobject* b) {
  return new gperpendicular_bisector(a, b, nullptr);
}

gobject* GeometryDocument::MakeAngleBisector(gobject* a, gobject* b, int32_t side) {
  return new gangle_bisector(a, b, side);
}

gtransform* GeometryDocument::MakeReflection(gobject* line) {
  return engine.AddReflection(line);
}

gobject* GeometryDocument::MakeEllipse3Points(gpoint* centre, gpoint* axis1, gpoint* axis2) {
  return Styled(new gellipse3points(centre, axis1, axis2));
}

gobject* GeometryDocument::MakeAnimation(gobject* point, gobject* path) {
  // Standing at 0 on the run from 0 to 1.
  return new ganimation(point, path, ObcdZero(), ObcdZero(), ObcdFromInt(1));
}

gobject* GeometryDocument::MakeCentralConic(gpoint* a, gpoint* b, gpoint* c, uint32_t kind) {
  return Styled(new gcentral_conic(a, b, c, kind));
}

gobject* GeometryDocument::MakeCentralConicFromLine(gline* line, gpoint* point) {
  return Styled(new gcentral_conic(line, point));
}

// Adds its objects and solves, but saves no undo point: CreateTangentAt does that first, and a
// direct caller has to see to it.
gobject* GeometryDocument::MakeTangentThrough(gobject* curve, gpoint* point) {
  if (curve == nullptr || point == nullptr) return nullptr;
  engine.AddObject(MakeIncidence(point, curve));
  // The solver has not run yet, so the point may still be off the curve. For a circle of radius 5
  // about (0, 0) and a point at (6, 8), the line starts with the tangent's direction but through
  // (6, 8).
  gline* line = MakeLine(TangentDirectionAt(curve, point->GetPoint()));
  engine.AddObject(line);
  // Both ties refer to the line, so they follow it into the engine.
  engine.AddObject(MakeIncidence(line, point));
  engine.AddObject(MakeTangency(line, curve));
  engine.Solve();
  return line;
}

gobject* GeometryDocument::CreateTangentAt(gobject* curve, const OBCDPoint& at) {
  if (curve == nullptr) return nullptr;
  // Saved before the point is created, so that undoing takes back the point together with the
  // line.
  SaveUndoPoint();
  return MakeTangentThrough(curve, CreateNamedPoint(at, true));
}

gobject* GeometryDocument::MakeTangentAtPosition(gobject* curve, const OBCDPoint& at, const OBCD& /*pick*/,
                                                 const OBCD& snap) {
  if (curve == nullptr) return nullptr;
  SaveUndoPoint();
  gpoint* point = CreateNamedPoint(SnapPosition(at, snap), true);
  engine.AddObject(MakeOnCurve(point, curve));
  gline* line = MakeLine(TangentDirectionAt(curve, point->GetPoint()));
  engine.AddObject(line);
  // One tie over curve, point and line stands here in place of the separate incidence and tangency
  // that MakeTangentThrough adds.
  engine.AddObject(MakeCurveTangent(curve, point, line));
  engine.Solve();
  return line;
}

void GeometryDocument::PlaceObjectAt(gbasic_geomobj* object, const OBCDPoint& at) {
  if (object == nullptr) return;
  // Only the object's own geometry changes here; solving and saving an undo point are left to the
  // caller.
  object->geometry.SetPosition(at.x, at.y);
  object->SetUnlinked(true);
}

// The positions come as centre, start, end, while garc takes start, end, centre.
gobject* GeometryDocument::MakeArcThrough(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c,
                                          const OBCD& pick, const OBCD& snap) {
  SaveUndoPoint();
  gpoint* centre = FindOrCreatePoint(a, pick, snap, nullptr, true);
  gpoint* start = FindOrCreatePoint(b, pick, snap, nullptr, true);
  // Two positions close together can find the same point. The arc needs distinct ones, so the
  // later position gets a new point of its own.
  if (start == centre) start = CreateNamedPoint(SnapPosition(b, snap), true);
  bool endIsNew = false;
  gpoint* end = FindOrCreatePoint(c, pick, snap, &endIsNew, true);
  if (end == centre || end == start) {
    end = CreateNamedPoint(SnapPosition(c, snap), true);
    // The replacement was made here, so the clean-up after a failed solve must remove it too.
    endIsNew = true;
  }
  auto* arc = new garc(start, end, centre, 0, 0);
  // Keeps a reference to the arc while it is not yet in the engine, including on the early return
  // for a duplicate.
  QVLinkableRef hold(arc);
  ApplyCurrentStyle(arc);
  gob_iterator it;
  // Compared before the arc is added, since afterwards it would meet itself in the list.
  for (gobject* o = engine.userObjects.First(it); o != nullptr; o = engine.userObjects.Next(it))
    if (arc->IsSameAs(o)) return nullptr;
  engine.AddObject(arc);
  if (engine.Solve() == 0) return arc;
  // The end point cannot stand where it was found: the arc ends on a point
  // of its own at the position instead.
  engine.RemoveQuickAndPurge(arc);
  // An end point that was found belongs to the drawing and stays; only one made here goes, after
  // the arc that refers to it.
  if (endIsNew) engine.RemoveQuickAndPurge(end);
  gpoint* own = CreateNamedPoint(SnapPosition(c, snap), true);
  auto* again = new garc(start, own, centre, 0, 0);
  ApplyCurrentStyle(again);
  engine.AddObject(again);
  engine.Solve();
  return again;
}

gobject* GeometryDocument::MakeEllipseThrough(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c,
                                              const OBCD& pick, const OBCD& snap) {
  SaveUndoPoint();
  gpoint* p = FindOrCreatePoint(a, pick, snap, nullptr, true);
  gpoint* q = FindOrCreatePoint(b, pick, snap, nullptr, true);
  // One point cannot serve as both centre and axis end, so the caller gets that point back instead
  // of an ellipse.
  if (p == q) {
    engine.Solve();
    return p;
  }
  gpoint* r = CreateNamedPoint(SnapPosition(c, snap), true);
  const OBCDPoint at = r->GetPoint();
  if (at == p->GetPoint() || at == q->GetPoint()) r = CreateNamedPoint(SnapPosition(c, snap), true);
  // The first position is the centre, as the ellipse tool gives it.
  gobject* made = MakeEllipse3Points(p, q, r);
  engine.AddObject(made);
  engine.Solve();
  return made;
}

gobject* GeometryDocument::MakeCentralConicThrough(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c,
                                                   uint32_t kind, const OBCD& pick, const OBCD& snap) {
  SaveUndoPoint();
  gpoint* p = FindOrCreatePoint(a, pick, snap, nullptr, true);
  gpoint* q = FindOrCreatePoint(b, pick, snap, nullptr, true);
  gpoint* r = FindOrCreatePoint(c, pick, snap, nullptr, true);
  // The third position may reuse a point of the drawing, but not one that already serves this
  // conic.
  if (r == p || r == q) r = CreateNamedPoint(SnapPosition(c, snap), true);
  gobject* made = MakeCentralConic(p, q, r, kind);
  engine.AddObject(made);
  engine.Solve();
  return made;
}

gobject* GeometryDocument::MakeParabolaThrough(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c,
                                               const OBCD& pick, const OBCD& snap) {
  gobject* line = MakeLineThrough(a, b, pick, snap);
  // Callers may receive null or an object other than a conic. The check also makes the cast to
  // gline below valid.
  if (line == nullptr || line->GetTypeCode() != gtype::kLine) return line;
  gpoint* focus = FindOrCreatePoint(c, pick, snap, nullptr, true);
  gobject* made = MakeCentralConicFromLine(static_cast<gline*>(line), focus);
  engine.AddObject(made);
  engine.Solve();
  return made;
}

}  // namespace geomapp
