// The three-point ellipse: its relations and hidden axes, its place in the
// removal cascade, the flattened drawing when an axis point sits on the
// centre, the second axis kept perpendicular after an image, copies and the
// stream form.
#include "geometry/objects/gellipse3points.h"

#include "framework/canvas/tz_window.h"
#include "geometry/constraints/conic_constructions.h"
#include "geometry/constraints/constraint_engine.h"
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

// Documents from version 11 on carry the second-axis flag.
constexpr uint16_t kFirstVersionWithAxisFlag = 11;

}  // namespace

// The conic is computed only when all three points are given. With one missing, the references are
// still kept but SetConic is not called, so callers such as CloneInto may pass null.
gellipse3points::gellipse3points(gpoint* centre, gpoint* axis1, gpoint* axis2)
    : centrePoint(centre), axisPoint1(axis1), axisPoint2(axis2) {
  if (centre != nullptr && axis1 != nullptr && axis2 != nullptr)
    SetConic(OBCDEllipse(centre->GetPoint(), axis1->GetPoint(), axis2->GetPoint(), kConicEllipse));
}

// Releases the references in the reverse of their declaration order: the angle before the segments
// it joins, and the segments and relations before the points they were built on.
gellipse3points::~gellipse3points() {
  for (QVLinkableRef* r : {&rightAngle, &axisRelation2, &axisRelation1, &centreRelation, &axisSegment2,
                           &axisSegment1, &axisPoint2, &axisPoint1, &centrePoint})
    r->Assign(nullptr);
}

// The cast is unchecked, so these references must hold nothing but a gpoint. An empty reference
// gives null, which callers have to test for.
gpoint* gellipse3points::CentrePoint() const { return static_cast<gpoint*>(HeldObject(centrePoint)); }
gpoint* gellipse3points::AxisPoint1() const { return static_cast<gpoint*>(HeldObject(axisPoint1)); }
gpoint* gellipse3points::AxisPoint2() const { return static_cast<gpoint*>(HeldObject(axisPoint2)); }

int gellipse3points::Write(QVWriteFile& file) {
  gellipse::Write(file);
  // Read takes the nine references back by position, so this order is part of the stream form and
  // must change in both places together.
  for (QVLinkableRef* r : {&centrePoint, &axisPoint1, &axisPoint2, &axisSegment1, &axisSegment2, &centreRelation,
                           &axisRelation1, &axisRelation2, &rightAngle})
    file.WriteObject(HeldObject(*r));
  file.WriteU32(secondAxisFree ? 1 : 0);
  return 1;
}

int gellipse3points::Read(QVReadFile& file) {
  gellipse::Read(file);
  QVLinkableRef* points[] = {&centrePoint, &axisPoint1, &axisPoint2};
  for (QVLinkableRef* r : points) {
    // Once the stream has failed, nothing more is read and the remaining references are emptied,
    // so none keeps an object from before the read.
    gobject* o = file.IsOk() ? ReadKeptObject<gpoint>(file) : nullptr;
    r->Assign(o);
  }
  for (QVLinkableRef* r : {&axisSegment1, &axisSegment2}) {
    gobject* o = file.IsOk() ? ReadKeptObject<gsegment>(file) : nullptr;
    r->Assign(o);
  }
  {
    gobject* o = file.IsOk() ? ReadKeptObject<gellipse_center>(file) : nullptr;
    centreRelation.Assign(o);
  }
  for (QVLinkableRef* r : {&axisRelation1, &axisRelation2}) {
    gobject* o = file.IsOk() ? ReadKeptObject<gellipse_axis_point>(file) : nullptr;
    r->Assign(o);
  }
  {
    gobject* o = file.IsOk() ? ReadKeptObject<gangle>(file) : nullptr;
    rightAngle.Assign(o);
  }
  // A version 10 document has no flag in its stream, so the second axis counts as free and no
  // value is read. From version 11 on, any nonzero value means free.
  secondAxisFree = true;
  if (file.IsOk() && file.DocumentVersion() >= kFirstVersionWithAxisFlag) secondAxisFree = file.ReadU32() != 0;
  return 1;
}

// ---- the removal cascade --------------------------------------------------------------

void gellipse3points::InheritDoomed() {
  // One doomed point is enough to doom the ellipse. An ellipse already doomed on its own account
  // also goes on to doom its two axis segments below.
  for (gpoint* p : {CentrePoint(), AxisPoint1(), AxisPoint2()})
    if (p != nullptr && p->IsDoomed()) engineFlags |= gengine::kDoomed;
  if (!IsDoomed()) return;
  for (QVLinkableRef* r : {&axisSegment1, &axisSegment2})
    if (gobject* s = HeldObject(*r)) s->engineFlags |= gengine::kDoomed;
}

// Marks everything a doomed ellipse holds as orphaned. RescueParts is the counterpart for an
// ellipse that stays, but covers only the points and segments; the relations and the angle are
// left to KeepParts.
void gellipse3points::OrphanParts() {
  if (!IsDoomed()) return;
  for (QVLinkableRef* r : {&rightAngle, &centreRelation, &axisRelation1, &axisRelation2, &axisSegment1,
                           &axisSegment2, &centrePoint, &axisPoint1, &axisPoint2})
    SetOrphanOf(HeldObject(*r), true);
}

void gellipse3points::RescueParts() {
  if (IsDoomed()) return;
  for (QVLinkableRef* r : {&centrePoint, &axisSegment1, &axisSegment2, &axisPoint1, &axisPoint2})
    SetOrphanOf(HeldObject(*r), false);
}

// Lets go of the three relations and the angle only. The points and segments stay held, so Draw
// still finds its three points afterwards.
void gellipse3points::Detach() {
  for (QVLinkableRef* r : {&rightAngle, &centreRelation, &axisRelation1, &axisRelation2}) r->Assign(nullptr);
}

// Takes the orphan mark off the same four parts that Detach releases, whether or not the ellipse
// is doomed.
void gellipse3points::KeepParts() {
  for (QVLinkableRef* r : {&rightAngle, &centreRelation, &axisRelation1, &axisRelation2})
    SetOrphanOf(HeldObject(*r), false);
}

// ---- copies ---------------------------------------------------------------------------

gobject* gellipse3points::CreateLike(gpoint* centre, gpoint* axis1, gpoint* axis2) {
  // CloneInto makes its copy through this call, so a derived class overrides it to be cloned as
  // its own kind.
  return new gellipse3points(centre, axis1, axis2);
}

gobject* gellipse3points::CloneInto(gob_list& target) {
  // A repeated call hands back the copy already made, until ClearCloneCache is called.
  if (clone != nullptr) return clone;
  gpoint* parts[3] = {CentrePoint(), AxisPoint1(), AxisPoint2()};
  // The loop variable is a reference to the pointer, so each entry is replaced by its clone and
  // the new ellipse is built on the cloned points, not on the originals.
  for (gpoint*& p : parts)
    if (p != nullptr) p = static_cast<gpoint*>(p->CloneInto(target));
  gobject* copy = FinishClone(CreateLike(parts[0], parts[1], parts[2]), target);
  copy->SetName(GetNameString());
  return copy;
}

void gellipse3points::ClearCloneCache() {
  gobject::ClearCloneCache();
  for (QVLinkableRef* r : {&centrePoint, &axisPoint1, &axisPoint2, &axisSegment1, &axisSegment2})
    if (gobject* o = HeldObject(*r)) o->ClearCloneCache();
}

// ---- relations -------------------------------------------------------------------------

void gellipse3points::AddImplicitRelations(constraint_engine* engine) {
  gpoint* c = CentrePoint();
  gpoint* a1 = AxisPoint1();
  gpoint* a2 = AxisPoint2();
  // All or nothing: with a point missing, no relation, segment or angle is made.
  if (c == nullptr || a1 == nullptr || a2 == nullptr) return;
  auto* centre = new gellipse_center(c, this);
  auto* axis1 = new gellipse_axis_point(a1, this);
  auto* axis2 = new gellipse_axis_point(a2, this);
  centreRelation.Assign(centre);
  axisRelation1.Assign(axis1);
  axisRelation2.Assign(axis2);
  for (gobject* r : {static_cast<gobject*>(centre), static_cast<gobject*>(axis1), static_cast<gobject*>(axis2)})
    RegisterPart(engine, r);
  // Both segments start at the centre point, which makes it the vertex of the angle built from
  // them below.
  auto* s1 = new gsegment(c, a1);
  auto* s2 = new gsegment(c, a2);
  for (gsegment* s : {s1, s2}) s->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  axisSegment1.Assign(s1);
  axisSegment2.Assign(s2);
  RegisterPart(engine, s1);
  RegisterPart(engine, s2);
  // Made after the segments because it is built on them. It holds the semi-axes at π/2, which the
  // three points alone would not ensure.
  auto* angle = new gangle(s1, s2, GeometryHalfPi());
  rightAngle.Assign(angle);
  RegisterPart(engine, angle);
}

// Takes over the conic, then moves the ellipse's own points to match it through temporary
// constructions. A point without its relation, as before AddImplicitRelations or after Detach, is
// skipped and keeps its place.
void gellipse3points::CopyValueFrom(gobject* other) {
  gellipse::CopyValueFrom(other);
  const struct {
    gpoint* point;
    edge* relation;
    // Separates the centre from the axis points only. Both axis entries carry 0 and differ just in
    // their point and relation.
    uint8_t isCentre;
  } parts[3] = {{CentrePoint(), static_cast<edge*>(HeldObject(centreRelation)), 1},
                {AxisPoint1(), static_cast<edge*>(HeldObject(axisRelation1)), 0},
                {AxisPoint2(), static_cast<edge*>(HeldObject(axisRelation2)), 0}};
  construct_c_ellipse_special_point* made[3] = {nullptr, nullptr, nullptr};
  for (int i = 0; i < 3; ++i)
    if (parts[i].point != nullptr && parts[i].relation != nullptr)
      made[i] = new construct_c_ellipse_special_point(parts[i].point, parts[i].relation, parts[i].isCentre);
  // Separate passes: every construction is bound before the first one computes, and none is
  // deleted until all have computed.
  for (construct_c_ellipse_special_point* c : made)
    if (c != nullptr) c->Bind();
  for (construct_c_ellipse_special_point* c : made)
    if (c != nullptr) c->Compute();
  for (construct_c_ellipse_special_point* c : made) delete c;
}

// ---- drawing ----------------------------------------------------------------------------

void gellipse3points::Draw(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  gpoint* cp = CentrePoint();
  gpoint* p1 = AxisPoint1();
  gpoint* p2 = AxisPoint2();
  // Without all three points the stored conic is drawn as it is, and the perpendicular step at the
  // end is skipped.
  if (cp == nullptr || p1 == nullptr || p2 == nullptr) return DrawConic(view, 0, attrB);
  const OBCDPoint c = cp->GetPoint(), a1 = p1->GetPoint(), a2 = p2->GetPoint();
  const OBCDPoint twoC = c + c;
  // An axis point within tolerance of the centre in both coordinates leaves no width, so the
  // ellipse is drawn as the whole other axis. Its far end is the mirror image in the centre: with
  // c = (1, 2) and a2 = (4, 6), twoC - a2 = (-2, -2).
  if (ObcdLess((a1 - c).MaxAbs(), GeometryTolerance())) {
    SetPenWidth(view);
    view->DrawSegment(twoC - a2, a2, attrB);
    // The pen width belongs to the canvas, which other objects draw on too, so it goes back to 1.
    // DrawConic does this for itself.
    if (view->canvas != nullptr) view->canvas->LineWidth = 1;
  } else if (ObcdLess((a2 - c).MaxAbs(), GeometryTolerance())) {
    SetPenWidth(view);
    view->DrawSegment(twoC - a1, a1, attrB);
    if (view->canvas != nullptr) view->canvas->LineWidth = 1;
  } else {
    DrawConic(view, 0, attrB);
  }
  // From here Draw changes the geometry. The curve has already been drawn, so a moved second axis
  // shows from the next drawing on.
  if (secondAxisFree) return;
  // The second axis point onto the axis perpendicular to the first, at the
  // second axis's present length: M (1, 0) turned by π/2.
  const OBCDTransform& m = CanonicalMap();
  const OBCDTransform turn = OBCDTransform::Rotation(ObcdDivideByInt(GeometryPi(), 18));
  OBCDPoint q(GeometryOne(), GeometryZero());
  // Nine turns of π/18 make π/2 and take (1, 0) to (0, 1). These are the same steps as in
  // UnitCirclePoints, so end2 falls on the point with index 9 of the ellipse drawing.
  for (int i = 0; i < 9; ++i) q = OBCDTransform::ApplyToPoint(turn, q);
  const OBCDPoint end2 = OBCDTransform::ApplyToPoint(m, q);
  // The change goes through a copy and SetConic, which also marks the object as changed; writing
  // to conic.end2 directly would not.
  OBCDEllipse value = conic;
  value.end2 = end2;
  SetConic(value);
  // The point object gets the same coordinates as the conic's end2, so the two agree when the next
  // Draw reads the point.
  p2->geometry.SetPoint(end2.x, end2.y);
  p2->SetUnlinked(true);
}

// Only sets the mark on the points; an unmarked ellipse returns early and clears nothing here.
void gellipse3points::PassMarkToParts() {
  if (!IsMarked()) return;
  for (gpoint* p : {CentrePoint(), AxisPoint1(), AxisPoint2()})
    if (p != nullptr) p->displayFlags |= gdisplay::kMarkedThroughOwner;
}

bool gellipse3points::IsDefiningPoint(gobject* object) {
  // The centre does not count as a defining point. The null test is needed because an empty
  // reference also yields null and would otherwise match a null object.
  return object != nullptr && (object == HeldObject(axisPoint1) || object == HeldObject(axisPoint2));
}
