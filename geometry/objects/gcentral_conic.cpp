// The conic by foci: an ellipse or hyperbola on two foci and a curve point,
// or a parabola on a focus and a directrix; its relations, its place in the
// removal cascade, the degenerate drawings (a curve point on the line of the
// foci), copies and the stream form.
#include "geometry/objects/gcentral_conic.h"

#include "framework/canvas/tz_window.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/conic_computations.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// The tag of every on-curve relation a conic makes for its curve point.
constexpr uint32_t kOnCurveTag = 72;

// The object read for a reference: a point, a point or line, or a relation.
template <typename T>
void ReadInto(QVReadFile& file, QVLinkableRef& ref) {
  // Once the stream has failed, the reference is set to null instead of reading further.
  gobject* o = file.IsOk() ? ReadKeptObject<T>(file) : nullptr;
  ref.Assign(o);
}

}  // namespace

gcentral_conic::gcentral_conic(gpoint* f1, gpoint* f2, gpoint* point, uint32_t declaredKind)
    : focus1(f1), focus2(f2), curvePoint(point), kind(declaredKind) {
  // With a part missing the references are still held, but no conic value is computed.
  if (f1 == nullptr || f2 == nullptr || point == nullptr) return;
  OBCDEllipse value;
  CentralConicFromFociAndPoint(&value, f1->GetPoint(), f2->GetPoint(), point->GetPoint(), declaredKind);
  SetConic(value);
}

// The focus is also stored as the curve point, so code that handles the curve point has to ask
// IsParabola first wherever the difference matters.
gcentral_conic::gcentral_conic(gline* directrix, gpoint* focus)
    : focus1(focus), focus2(directrix), curvePoint(focus), kind(kConicParabola) {
  if (directrix == nullptr || focus == nullptr) return;
  OBCDEllipse value;
  ParabolaRecord(&value, focus->GetPoint(), directrix->GetLine());
  SetConic(value);
}

// The relations are let go before the points and the directrix, the reverse of the order in which
// Write stores them.
gcentral_conic::~gcentral_conic() {
  for (QVLinkableRef* r : {&curveRelation, &focusRelation2, &focusRelation1, &curvePoint, &focus2, &focus1})
    r->Assign(nullptr);
}

// Read takes the references in this same order, with the kind last; a change to one needs the same
// change in the other.
int gcentral_conic::Write(QVWriteFile& file) {
  gellipse::Write(file);
  for (QVLinkableRef* r : {&focus1, &focus2, &curvePoint, &focusRelation1, &focusRelation2, &curveRelation})
    file.WriteObject(HeldObject(*r));
  file.WriteU32(kind);
  return 1;
}

int gcentral_conic::Read(QVReadFile& file) {
  gellipse::Read(file);
  ReadInto<gpoint>(file, focus1);
  // The second focus of a parabola is its directrix.
  ReadInto<gbasic_geomobj>(file, focus2);
  ReadInto<gpoint>(file, curvePoint);
  ReadInto<gconic_focus>(file, focusRelation1);
  // Read as the general edge type because this slot holds a focus relation for an ellipse or
  // hyperbola but a directrix relation for a parabola.
  ReadInto<edge>(file, focusRelation2);
  ReadInto<gon_curve>(file, curveRelation);
  // A failed stream gives kind 0, the ellipse, so the field never keeps a value from before the
  // read.
  kind = file.IsOk() ? file.ReadU32() : 0;
  return 1;
}

// ---- the removal cascade --------------------------------------------------------------

void gcentral_conic::InheritDoomed() {
  // One doomed defining object is enough to doom the conic, since its shape cannot be computed
  // without all of them.
  for (QVLinkableRef* r : {&focus1, &focus2, &curvePoint})
    if (gobject* o = HeldObject(*r); o != nullptr && o->IsDoomed()) engineFlags |= gengine::kDoomed;
}

// A doomed conic marks its relations and its defining objects as orphans. The curve relation is
// passed over for a parabola, for which AddImplicitRelations makes none.
void gcentral_conic::OrphanParts() {
  if (!IsDoomed()) return;
  SetOrphanOf(HeldObject(focusRelation1), true);
  SetOrphanOf(HeldObject(focusRelation2), true);
  if (!IsParabola()) SetOrphanOf(HeldObject(curveRelation), true);
  for (QVLinkableRef* r : {&focus1, &focus2, &curvePoint}) SetOrphanOf(HeldObject(*r), true);
}

// The counterpart for a surviving conic: it takes the mark off its defining objects, which a
// doomed conic sharing them may have set. For that to work it has to come after the orphan
// marking.
void gcentral_conic::RescueParts() {
  if (IsDoomed()) return;
  for (QVLinkableRef* r : {&focus1, &focus2, &curvePoint}) SetOrphanOf(HeldObject(*r), false);
}

// Drops only the relations; the foci, directrix and curve point stay held.
void gcentral_conic::Detach() {
  for (QVLinkableRef* r : {&focusRelation1, &focusRelation2, &curveRelation}) r->Assign(nullptr);
}

// Clears the mark on the relations, which RescueParts leaves alone.
void gcentral_conic::KeepParts() {
  SetOrphanOf(HeldObject(focusRelation1), false);
  SetOrphanOf(HeldObject(focusRelation2), false);
  if (!IsParabola()) SetOrphanOf(HeldObject(curveRelation), false);
}

// ---- copies ---------------------------------------------------------------------------

gobject* gcentral_conic::CreateLike(gpoint* f1, gpoint* f2, gpoint* point) {
  return new gcentral_conic(f1, f2, point, kind);
}

gobject* gcentral_conic::CloneInto(gob_list& target) {
  // An existing copy is returned as it is, so two objects that share this conic also share its
  // copy.
  if (clone != nullptr) return clone;
  const auto cloneOf = [&target](QVLinkableRef& r) {
    gobject* o = HeldObject(r);
    return o != nullptr ? o->CloneInto(target) : nullptr;
  };
  gobject* copy = nullptr;
  // The second focus is a line here, so it needs its own cast and constructor; cast to a point it
  // would come out null. In both branches the parts are cloned first because the constructors
  // compute the conic from the positions of the copies.
  if (IsParabola()) {
    gobject* directrix = cloneOf(focus2);
    gobject* focus = cloneOf(focus1);
    copy = new gcentral_conic(dynamic_cast<gline*>(directrix), dynamic_cast<gpoint*>(focus));
  } else {
    gobject* f1 = cloneOf(focus1);
    gobject* f2 = cloneOf(focus2);
    gobject* p = cloneOf(curvePoint);
    copy = CreateLike(dynamic_cast<gpoint*>(f1), dynamic_cast<gpoint*>(f2), dynamic_cast<gpoint*>(p));
  }
  FinishClone(copy, target);
  copy->SetName(GetNameString());
  return copy;
}

// CloneInto leaves copies cached in the parts too, so they are cleared along with this object;
// otherwise a later copy could pick up parts from an earlier one.
void gcentral_conic::ClearCloneCache() {
  gobject::ClearCloneCache();
  for (QVLinkableRef* r : {&focus1, &focus2, &curvePoint})
    if (gobject* o = HeldObject(*r)) o->ClearCloneCache();
}

// ---- relations -------------------------------------------------------------------------

void gcentral_conic::AddImplicitRelations(constraint_engine* engine) {
  gobject* f1 = HeldObject(focus1);
  gobject* f2 = HeldObject(focus2);
  if (f1 == nullptr || f2 == nullptr) return;
  // Index 0 ties the first focus; the second focus of an ellipse or hyperbola gets index 1 below.
  auto* first = new gconic_focus(f1, this, 0);
  focusRelation1.Assign(first);
  if (IsParabola()) {
    auto* directrix = new gparabola_directrix(f2, this);
    focusRelation2.Assign(directrix);
    RegisterPart(engine, first);
    RegisterPart(engine, directrix);
    return;
  }
  gobject* p = HeldObject(curvePoint);
  if (p == nullptr) return;
  auto* second = new gconic_focus(f2, this, 1);
  auto* onCurve = new gon_curve(p, this, kOnCurveTag);
  onCurve->SetDegrees(1);
  // The references are filled before the relations are registered, so the conic already holds them
  // when the engine receives them.
  focusRelation2.Assign(second);
  curveRelation.Assign(onCurve);
  RegisterPart(engine, first);
  RegisterPart(engine, second);
  RegisterPart(engine, onCurve);
}

// Replaces the held curve relation without registering the new one; that is left to the caller.
void gcentral_conic::SetPointRelation(edge* relation) { curveRelation.Assign(relation); }

// ---- drawing ----------------------------------------------------------------------------

void gcentral_conic::Draw(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  SetPenWidth(view);
  gobject* f1 = HeldObject(focus1);
  gobject* f2 = HeldObject(focus2);
  gobject* p = HeldObject(curvePoint);
  // Without all three points, or for a parabola, there is no collapsed case to test from
  // distances, so the stored conic is drawn directly.
  if (IsParabola() || f1 == nullptr || f2 == nullptr || p == nullptr) {
    DrawConic(view, 1, attrB);
  } else {
    const OBCDPoint a = f1->GetPoint(), b = f2->GetPoint(), q = p->GetPoint();
    const OBCD d1 = OBCDPoint::Distance(a, q), d2 = OBCDPoint::Distance(b, q), d = OBCDPoint::Distance(a, b);
    // For an ellipse the test is whether d1 + d2 equals d. With foci (0,0) and (4,0), the point
    // (1,0) gives 1 + 3 = 4 and a segment is drawn, while (0,3) gives 3 + 5 = 8 and a true
    // ellipse.
    if (kind == kConicEllipse) {
      // The curve point between the foci: the ellipse has collapsed onto
      // the segment joining them.
      if (ObcdIsNearlyZero(ObcdMinus(ObcdMinus(d, d2), d1))) view->DrawSegment(a, b, attrB);
      else DrawConic(view, 1, attrB);
    } else if (!ObcdIsNearlyZero(ObcdMinus(d, ObcdAbs(ObcdMinus(d2, d1))))) {
      // A hyperbola is left undrawn when the distances differ by the full focal distance, which
      // puts the point on the focal line outside the segment: with the same foci, (6,0) gives 6 -
      // 2 = 4. The point (0,3) gives a difference of 2 and is drawn.
      DrawConic(view, 1, attrB);
    }
  }
  // The line width belongs to the canvas, so it goes back to 1 for whatever is drawn next.
  if (view->canvas != nullptr) view->canvas->LineWidth = 1;
}

void gcentral_conic::PassMarkToParts() {
  if (!IsMarked()) return;
  if (IsParabola()) {
    for (QVLinkableRef* r : {&focus1, &focus2})
      if (gobject* o = HeldObject(*r)) o->displayFlags |= gdisplay::kMarkedThroughOwner;
    // The directrix is itself an object with parts, so it is asked to pass the mark on;
    // PassMarkToParts there applies its own conditions.
    if (gobject* directrix = HeldObject(focus2)) directrix->PassMarkToParts();
    return;
  }
  for (QVLinkableRef* r : {&focus1, &focus2, &curvePoint})
    if (gobject* o = HeldObject(*r)) o->displayFlags |= gdisplay::kMarkedThroughOwner;
}

bool gcentral_conic::IsDefiningPoint(gobject* object) {
  // For a parabola the curve point reference holds the focus, which does not lie on the curve, so
  // no object qualifies.
  return !IsParabola() && object != nullptr && object == HeldObject(curvePoint);
}
