/*
 * Recomputes conics from points, foci, a directrix or axis ends, and places points and lines on
 * the special parts of a conic. The conic classes share one Compute, for which Body builds a new
 * value from the bound objects; what these leave open comes from Present(), the conic's current
 * value, so a result can depend on the run before. The point classes work the other way: they
 * settle in the constructor or at Bind which part they follow, and Compute then reads that part
 * off the conic.
 */
#include "geometry/constraints/conic_constructions.h"

#include "geometry/math/conic_computations.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gellipse3points.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"

namespace {

// Null when nothing is held or the object is no gellipse, so a single test by the caller covers
// both.
gellipse* ConicOf(const QVLinkableRef& r) { return dynamic_cast<gellipse*>(Held(r)); }

// A relation that is no gconic_focus counts as index 0.
uint32_t FocusIndex(const QVLinkableRef& r) {
  const auto* focus = dynamic_cast<const gconic_focus*>(HeldRelation(r));
  return focus != nullptr ? focus->index : 0;
}

OBCDPoint Half(const OBCDPoint& p) { return OBCDPoint::ScaleBy(ObcdDivideByInt(GeometryOne(), 2), p); }

}  // namespace

// A point of a parabola is as far from the directrix as from the focus, so the line is shifted
// until p lies at distance d from it, on the same side as before. With s = 5 and d = 3 the shift
// is 2, which leaves 3; with s = -5 it is -2, which leaves -3.
OBCDLine DirectrixThroughPoint(const OBCDPoint& focus, const OBCDLine& directrix, const OBCDPoint& p) {
  const OBCD d = OBCDPoint::Distance(focus, p);
  const OBCD s = OBCDPoint::DotPlus(directrix.Normal(), p, directrix.c);
  OBCDLine moved;
  ParallelLine(&moved, directrix, ObcdGreater(s, GeometryZero()) ? ObcdMinus(s, d) : ObcdPlus(s, d));
  return moved;
}

// ---- the conic classes -----------------------------------------------------------------

OBCDEllipse conic_construction::Present() const {
  const gellipse* e = ConicOf(output);
  return e != nullptr ? e->conic : OBCDEllipse();
}

void conic_construction::Compute() {
  gellipse* e = ConicOf(output);
  if (e == nullptr) return MarkUndefined();
  // Body fills a separate value because it may still read the present conic; the conic is replaced
  // only once the new value is complete.
  OBCDEllipse value;
  Body(&value);
  e->SetConic(value);
  e->SetDefined(true);
}

bool conic_construction::IsSolvable() {
  OBCDEllipse scratch;
  Body(&scratch);
  return true;
}

void conic_construction::SetOutputDegrees() { Held(output)->SetDegrees(0); }

// Object 0 is the point on the curve, objects 1 and 2 are the foci.
void construct_central_conic_oncurve_focus_focus::Body(OBCDEllipse* v) {
  CentralConicFromFociAndPoint(v, PointOf(1), PointOf(2), PointOf(0), kind);
}

// One focus is moved to its point and the conic resized to pass through p. A parabola has no
// second focus to keep, so its directrix keeps its direction and is shifted instead.
void construct_central_conic_oncurve_focus::Body(OBCDEllipse* v) {
  const OBCDEllipse present = Present();
  const OBCDPoint p = PointOf(0), f = PointOf(1);
  if (present.flag == kConicEllipse || present.flag == kConicHyperbola) {
    OBCDPoint g0, g1;
    present.GetFoci(g0, g1);
    // The named focus moves to F, the other stays.
    if (FocusIndex(relation[1]) == 1) CentralConicFromFociAndPoint(v, g0, f, p, kind);
    else CentralConicFromFociAndPoint(v, f, g1, p, kind);
  } else if (present.flag == kConicParabola) {
    OBCDPoint f0;
    OBCDLine l;
    present.GetFocusAndDirectrix(f0, l);
    ParabolaRecord(v, f, DirectrixThroughPoint(f, l, p));
  }
}

// Both foci stay, or a parabola's focus and the direction of its directrix; only the size changes,
// so that the curve passes through p.
void construct_central_conic_oncurve::Body(OBCDEllipse* v) {
  const OBCDEllipse present = Present();
  const OBCDPoint p = PointOf(0);
  if (present.flag == kConicEllipse || present.flag == kConicHyperbola) {
    OBCDPoint g0, g1;
    present.GetFoci(g0, g1);
    CentralConicFromFociAndPoint(v, g0, g1, p, kind);
  } else if (present.flag == kConicParabola) {
    OBCDPoint f0;
    OBCDLine l;
    present.GetFocusAndDirectrix(f0, l);
    ParabolaRecord(v, f0, DirectrixThroughPoint(f0, l, p));
  }
}

void construct_central_conic_focus_focus::Body(OBCDEllipse* v) {
  // Two foci leave the size open, so the present minor semi-axis is kept.
  const OBCD b = Present().GetMinorSemiAxis();
  // end1 lies on the side of the index-0 focus, whichever relation is first.
  if (FocusIndex(relation[0]) == 0) CentralConicRecord(v, PointOf(1), PointOf(0), b, kind);
  else CentralConicRecord(v, PointOf(0), PointOf(1), b, kind);
}

void construct_central_conic_focus::Body(OBCDEllipse* v) {
  const OBCDEllipse present = Present();
  const OBCDPoint f = PointOf(0);
  if (present.flag == kConicParabola) {
    OBCDPoint f0;
    OBCDLine l;
    present.GetFocusAndDirectrix(f0, l);
    // The directrix stays where it is; f0 is filled only because the getter returns both.
    ParabolaRecord(v, f, l);
  } else if (present.flag == kConicEllipse || present.flag == kConicHyperbola) {
    const OBCD b = present.GetMinorSemiAxis();
    OBCDPoint g0, g1;
    present.GetFoci(g0, g1);
    // Of the present foci, the one farther from F stays.
    const OBCDPoint kept = ObcdGreater(OBCDPoint::Distance(f, g0), OBCDPoint::Distance(f, g1)) ? g0 : g1;
    // With distances 1 to g0 and 8 to g1, g1 is kept and f replaces g0. At equal distances g1 is
    // kept too.
    CentralConicRecord(v, f, kept, b, kind);
  }
}

void construct_parabola_focus_directrix::Body(OBCDEllipse* v) {
  ParabolaRecord(v, PointOf(0), Held(object[1])->GetLine());
}

// The line fixes the directrix but not the focus, whose two coordinates remain free.
void construct_parabola_directrix::SetOutputDegrees() { Held(output)->SetDegrees(2); }

void construct_parabola_directrix::Body(OBCDEllipse* v) {
  OBCDPoint f0;
  OBCDLine l;
  Present().GetFocusAndDirectrix(f0, l);
  ParabolaRecord(v, f0, Held(object[0])->GetLine());
}

void construct_ellipse_c_ax_ax::Body(OBCDEllipse* v) {
  *v = OBCDEllipse(PointOf(0), PointOf(1), PointOf(2), kConicEllipse);
}

// The centre and one axis end fix one axis; the other is set at right angles to it, with a length
// taken from the present ellipse.
void construct_ellipse_c_ax::Body(OBCDEllipse* v) {
  const OBCDEllipse present = Present();
  OBCDPoint w1, w2;
  present.GetAxisVectors(&w1, &w2);
  // Unit vectors, so that direction alone decides which axis is meant. With axes of lengths 10 and
  // 1 and d = (1, 5), the raw products 10 and 5 would pick the first axis, the unit ones 1 and 5
  // pick the second.
  w1.Normalize();
  w2.Normalize();
  OBCD a, b;
  present.GetSemiAxes(a, b);
  const OBCDPoint c = PointOf(0), axis = PointOf(1);
  const OBCDPoint d = axis - c;
  const OBCDPoint n = d.UnitNormal();
  // A along the present second axis: the other axis keeps the first's length.
  const bool alongSecond = ObcdGreater(ObcdAbs(OBCDPoint::Dot(d, w2)), ObcdAbs(OBCDPoint::Dot(d, w1)));
  const OBCDPoint end2 = c + OBCDPoint::ScaleBy(alongSecond ? a : b, n);
  *v = OBCDEllipse(c, axis, end2, kConicEllipse);
}

void construct_ellipse_c::Body(OBCDEllipse* v) {
  *v = Present();
  // A pure shift: shape and direction stay.
  v->Translate(PointOf(0) - v->centre);
}

// Settles once, from the figure at construction, which axis end the point stands for: the one
// whose axis has the larger product with the point's offset from the centre, end2 on a tie.
// Without a point the selector keeps its initial value.
construct_ellipse_ax::construct_ellipse_ax(gobject* out, edge* axis) : related_conic_construction(out, axis) {
  const gobject* point = OtherObject(axis, out);
  if (point == nullptr) return;
  const OBCDEllipse present = Present();
  const OBCDPoint w = point->GetPoint() - present.centre;
  const OBCD along1 = ObcdAbs(OBCDPoint::Dot(w, present.end1 - present.centre));
  const OBCD along2 = ObcdAbs(OBCDPoint::Dot(w, present.end2 - present.centre));
  endSelector = ObcdGreater(along1, along2) ? 1 : 0;
}

void construct_ellipse_ax::Body(OBCDEllipse* v) {
  *v = Present();
  // Moves the whole ellipse by the gap at the selected end: with that end at (4, 0) and the point
  // at (6, 1), everything moves by (2, 1).
  v->Translate(PointOf(0) - (endSelector != 0 ? v->end1 : v->end2));
}

// The axes meet at a right angle, so the centre sees AB under 90 degrees and lies at half of AB's
// length from its midpoint. With ends (4, 0) and (0, 3) and an old centre at the origin, m is (2,
// 1.5), r is 2.5 and u is (-0.8, -0.6), which gives the origin again.
void construct_ellipse_ax_ax::Body(OBCDEllipse* v) {
  const OBCDEllipse present = Present();
  const OBCDPoint a = PointOf(0), b = PointOf(1);
  const OBCDPoint m = Half(a + b);
  const OBCDPoint m0 = Half(present.end1 + present.end2);
  OBCDPoint u = present.centre - m0;
  u.Normalize();
  const OBCD r = OBCDPoint::Distance(a, m);
  // The centre stays on the circle over the diameter AB, on its old side.
  *v = OBCDEllipse(m + OBCDPoint::ScaleBy(r, u), a, b, kConicEllipse);
}

// ---- a point on the centre or an axis end -------------------------------------------------

construct_c_ellipse_special_point::construct_c_ellipse_special_point(gobject* point, edge* r, uint8_t isCentre)
    : output_construction(point), relation(r) {
  gobject* other = OtherObject(r, point);
  conic.Assign(other);
  if (other != nullptr) other->OnPartChanged(r);
  if (isCentre != 0) {
    which = 0;
    return;
  }
  if (auto* three = dynamic_cast<gellipse3points*>(other)) {
    // Here the point's identity decides, not its position: the ellipse's own axisPoint1 belongs to
    // end2.
    which = HeldObject(three->axisPoint1) == point ? 2 : 1;
    return;
  }
  const gellipse* e = dynamic_cast<const gellipse*>(other);
  if (e == nullptr || point == nullptr) return;
  const OBCDPoint w = point->GetPoint() - e->conic.centre;
  const OBCD along1 = ObcdAbs(OBCDPoint::Dot(w, e->conic.end1 - e->conic.centre));
  const OBCD along2 = ObcdAbs(OBCDPoint::Dot(w, e->conic.end2 - e->conic.centre));
  which = ObcdGreater(along1, along2) ? 1 : 2;
}

bool construct_c_ellipse_special_point::InputsDefined() { return AllComputed({&conic}); }

void construct_c_ellipse_special_point::SetOutputDegrees() { Held(output)->SetDegrees(0); }

// The caller must have made sure that the conic is held; any value of which other than 1 gives
// end2.
OBCDPoint construct_c_ellipse_special_point::AxisEnd() const {
  const gellipse* e = ConicOf(conic);
  return which == 1 ? e->conic.end1 : e->conic.end2;
}

void construct_c_ellipse_special_point::Bind() {
  gellipse* e = ConicOf(conic);
  if (e == nullptr) return;
  e->OnPartChanged(HeldRelation(relation));
  // The centre has no opposite, so it needs no side.
  if (which == 0 || Held(output) == nullptr) return;
  const OBCDPoint towards = AxisEnd() - e->conic.centre;
  const OBCDPoint at = Held(output)->GetPoint() - e->conic.centre;
  // 1 keeps the point at the stored end, -1 at the end across the centre. A product of exactly
  // zero gives -1.
  side = ObcdGreater(OBCDPoint::Dot(towards, at), GeometryZero()) ? 1 : -1;
}

void construct_c_ellipse_special_point::Compute() {
  const gellipse* e = ConicOf(conic);
  gbasic_geomobj* out = Out();
  if (e == nullptr || out == nullptr) return MarkUndefined();
  OBCDPoint p;
  if (which == 0) {
    p = e->conic.centre;
  } else if (which == 1 || which == 2) {
    // The opposite end is the mirror image in the centre: centre (1, 1) and end (4, 1) give (-2,
    // 1).
    p = AxisEnd();
    // The opposite end of the same axis.
    if (side == -1) p = (e->conic.centre + e->conic.centre) - p;
  } else {
    return;
  }
  out->AssignFirstTwo(p.x, p.y);
}

// ---- a point on a focus ---------------------------------------------------------------------

construct_c_conic_focus::construct_c_conic_focus(gobject* point, edge* r) : output_construction(point), relation(r) {
  conic.Assign(OtherObject(r, point));
  const auto* focus = dynamic_cast<const gconic_focus*>(r);
  index = focus != nullptr ? focus->index : 0;
}

bool construct_c_conic_focus::InputsDefined() { return AllComputed({&conic}); }

void construct_c_conic_focus::SetOutputDegrees() { Held(output)->SetDegrees(0); }

void construct_c_conic_focus::Compute() {
  const gellipse* e = ConicOf(conic);
  gbasic_geomobj* out = Out();
  if (e == nullptr || out == nullptr) return MarkUndefined();
  // Starts from the present position, so a conic of another kind, or an index other than 0 and 1,
  // leaves the point in place.
  OBCDPoint p = out->GetPoint();
  if (e->conic.flag == kConicParabola) {
    OBCDLine l;
    // A parabola has a single focus, so the index plays no part.
    e->conic.GetFocusAndDirectrix(p, l);
  } else if (e->conic.flag == kConicEllipse || e->conic.flag == kConicHyperbola) {
    OBCDPoint g0, g1;
    e->conic.GetFoci(g0, g1);
    if (index == 0) p = g0;
    else if (index == 1) p = g1;
  }
  out->AssignFirstTwo(p.x, p.y);
}

// ---- a parabola's directrix -------------------------------------------------------------------

construct_l_parabola_directrix::construct_l_parabola_directrix(gobject* line, edge* r)
    : output_construction(line), relation(r) {}

bool construct_l_parabola_directrix::InputsDefined() { return AllComputed({&conic}); }

void construct_l_parabola_directrix::SetOutputDegrees() { Held(output)->SetDegrees(0); }

// The conic is looked up here and not in the constructor, so InputsDefined has nothing to go by
// before Bind.
void construct_l_parabola_directrix::Bind() { BindObject(conic, relation); }

void construct_l_parabola_directrix::Compute() {
  const gellipse* e = ConicOf(conic);
  gbasic_geomobj* out = Out();
  if (e == nullptr || out == nullptr) return MarkUndefined();
  OBCDPoint f;
  OBCDLine l;
  e->conic.GetFocusAndDirectrix(f, l);
  AssignLineValue(out, l);
}
