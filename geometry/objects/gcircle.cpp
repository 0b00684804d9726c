// The circle classes: the value, the parameter and the projection, drawing,
// the disc fill in pixels with its 16-bit overflow rules, the selection
// marks, images, copies, the stream form, the relations a gcircle owns and
// its place in the removal cascade, and the two measurements.
#include "geometry/objects/gcircle.h"

#include <cstdint>

#include "framework/canvas/tz_window.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"

namespace {

// Message numbers for the names shown to the user; the English texts given where they are used
// serve as fallbacks.
constexpr int32_t kCircleMessage = 704;
constexpr int32_t kSnapToCircleMessage = 1239;
constexpr uint32_t kCircleMarkStyle = 3;

// The complement is computed as an int, so the cast brings the mask back to the 16 bits of the
// flags.
void ClearRadiusFixed(gobject* o) { o->displayFlags &= static_cast<uint16_t>(~gdisplay::kRadiusFixed); }

}  // namespace

// ---- gbasic_circle -----------------------------------------------------------------

gbasic_circle::gbasic_circle() {
  // A default circle is the unit circle at the origin, and previous starts equal to it so that no
  // unset record can be seen.
  geometry.SetCircle(GeometryZero(), GeometryZero(), GeometryOne());
  previous = geometry;
  displayFlags |= gdisplay::kLabel;
  ClearRadiusFixed(this);
}

gbasic_circle::gbasic_circle(const OBCDCircle& circle) {
  geometry.SetCircle(circle.centre.x, circle.centre.y, circle.radius);
  previous = geometry;
  ClearRadiusFixed(this);
}

gobject* gbasic_circle::CloneInto(gob_list& target) {
  // A circle already copied hands back that copy; otherwise the virtual Duplicate lets a derived
  // class supply its own kind of object.
  if (clone != nullptr) return clone;
  return FinishClone(Duplicate(), target);
}

gcirc* gbasic_circle::Duplicate() { return new gbasic_circle(GetCircle()); }

bool gbasic_circle::GetConstruction(construction** out, bool make) {
  return ChooseCircleConstruction(this, out, make);
}

void gbasic_circle::ApplyTransformTo(gobject* target, const OBCDTransform& t, bool inverse, int32_t) {
  // Inverting a copy leaves the caller's transform as it was.
  OBCDTransform used = t;
  if (inverse) used.Invert();
  // A plain ellipse takes the conic image; every other target is a circle.
  if (auto* conic = dynamic_cast<gellipse*>(target)) {
    // A transform that scales unevenly turns a circle into an ellipse, which only the conic form
    // can hold.
    conic->SetConic(OBCDEllipse::Transformed(used, OBCDEllipse::FromCircle(GetCircle())));
    return;
  }
  auto* basic = target != nullptr ? dynamic_cast<gbasic_geomobj*>(target->AsBasicGeometry()) : nullptr;
  if (basic == nullptr) return;
  const OBCDCircle image = OBCDTransform::ApplyToCircle(used, GetCircle());
  // Going through AssignCircle also updates the target's previous record and its defined flag.
  basic->AssignCircle(image.centre.x, image.centre.y, image.radius);
}

// The box reaches one radius each way: centre (2,3) with radius 1 gives corners (1,2) and (3,4).
// The result is true whether or not the circle is defined.
bool gbasic_circle::GetBounds(OBCDRect& out, int32_t) {
  const OBCDCircle c = GetCircle();
  out = OBCDRect(OBCDPoint(ObcdMinus(c.centre.x, c.radius), ObcdMinus(c.centre.y, c.radius)),
                 OBCDPoint(ObcdPlus(c.centre.x, c.radius), ObcdPlus(c.centre.y, c.radius)));
  return true;
}

// Styles 0 and 1 both give width 1, and a marked circle is drawn 2 wider, so style 3 gives 3 or,
// when marked, 5. The view must not be null; Draw checks it before calling.
void gbasic_circle::SetPenWidth(TZWorldWindow* view) const {
  const uint32_t style = (displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift;
  const int32_t width = style == 0 ? 1 : static_cast<int32_t>(style);
  if (view->canvas != nullptr) view->canvas->LineWidth = static_cast<uint8_t>(width + (IsMarked() ? 2 : 0));
}

void gbasic_circle::Draw(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  const OBCDCircle c = GetCircle();
  SetPenWidth(view);
  view->DrawCircle(c.centre, c.radius, attrB);
  // Reset before the label and for later objects, which share the canvas.
  if (view->canvas != nullptr) view->canvas->LineWidth = 1;
  if (displayFlags & gdisplay::kLabel) {
    // The label sits midway between the centre and the top: centre height 3 and radius 4 put it at
    // 5.
    const OBCDPoint anchor(c.centre.x, ObcdPlus(c.centre.y, ObcdDivideByInt(c.radius, 2)));
    view->DrawLabel(anchor, GetNameString(), kLabelAbove, 0, attrA, 0, 0);
  }
}

void gbasic_circle::DrawFill(TZWorldWindow* view) {
  if (view == nullptr || view->canvas == nullptr || !IsDefined() || !IsShown()) return;
  const OBCDCircle c = GetCircle();
  const QVPoint centre = view->WorldToScreen(c.centre);
  // The world radius becomes pixels by the horizontal scale alone, clamped to the int range for
  // very large circles.
  const int32_t r = ObcdToIntClamped(ObcdMultiply(c.radius, view->xPixelsPerUnit));
  // The square in 16-bit coordinates, as the kit's rectangles hold it.
  // (Summed in 64 bits: a clamped radius overflows 32.)
  const auto wrap = [](int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); };
  PegRect square;
  // Edges past the 16-bit range wrap round: a centre at 30000 with radius 10000 has its right edge
  // at 40000, stored as -25536, which is less than the left edge at 20000. The tests below rely on
  // this reversal.
  square.left = wrap(int64_t{centre.x} - r);
  square.top = wrap(int64_t{centre.y} - r);
  square.right = wrap(int64_t{centre.x} + r);
  square.bottom = wrap(int64_t{centre.y} + r);
  const PegRect clip = view->canvas->clip;
  const auto fillView = [&]() {
    const int32_t w = clip.right - clip.left, h = clip.bottom - clip.top;
    // A disc in the middle of the view, with the longer side as its radius, reaches every corner:
    // for 800 by 600 the corners are 500 from the centre and the radius is 800.
    view->FillDisc(wrap(w / 2), wrap(h / 2), wrap(w > h ? w : h), attrC);
  };
  // Edges reversed on both axes mean the square has outgrown 16-bit coordinates in both
  // directions, so the whole view is filled and the overflow recorded.
  if (square.left > square.right && square.top > square.bottom) {
    view->overflowed = 1;
    fillView();
    return;
  }
  if (!square.Overlaps(clip)) return;
  // A diameter above 32767 can turn negative even where the edges did not reverse: radius 20000
  // gives 40000, which wraps to -25536. The view is filled if the square covers the clip;
  // otherwise the disc is still drawn, with the overflow recorded.
  if (wrap(2 * r) < 0) {
    view->overflowed = 1;
    if (square.ContainsRect(clip)) {
      fillView();
      return;
    }
  }
  view->FillDisc(centre.x, centre.y, wrap(r), attrC);
}

// Gives the same answer as OverlapsRect; the extra argument has no effect.
bool gbasic_circle::IntersectsRect(const OBCDRect& rect, int32_t) { return OverlapsRect(rect); }

bool gbasic_circle::OverlapsRect(const OBCDRect& rect) { return rect.IsCrossedByCircle(GetCircle()); }

void gbasic_circle::DrawMarked(TZWorldWindow* view, bool highlight) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  const OBCDCircle c = GetCircle();
  // Half the square root of 2 times the radius, used on both axes, puts the four marks on the
  // circle at its diagonals: radius 2 gives offsets of about 1.414.
  const OBCD k = ObcdMultiply(c.radius, GeometryHalfSqrt2());
  const OBCD mk = ObcdNegate(k);
  const OBCD offsets[4][2] = {{k, k}, {mk, mk}, {k, mk}, {mk, k}};
  for (const auto& d : offsets) {
    const OBCDPoint p(ObcdPlus(c.centre.x, d[0]), ObcdPlus(c.centre.y, d[1]));
    // Each mark is tested by itself, so a circle partly in view shows only the marks that fall
    // inside.
    if (view->worldRect.Contains(p)) view->DrawPointStyle(p, highlight ? 1 : 0, kCircleMarkStyle);
  }
}

QVString gbasic_circle::GetName() const { return QVString(shell::MessageTextOr(kCircleMessage, "Circle")); }

QVString gbasic_circle::GetSnapLabel() const {
  return QVString(shell::MessageTextOr(kSnapToCircleMessage, "Snap to Circle"));
}

OBCDPoint gbasic_circle::PointAtParameter(OBCDPoint* out, OBCD t, int32_t, int32_t) {
  const OBCDCircle c = GetCircle();
  // The parameter is a fraction of a full turn from the positive x direction: 0.25 is the top of
  // the circle, and 0 and 1 are the same point.
  const OBCD angle = ObcdTimes(GeometryTwoPi(), t);
  const OBCDPoint p(ObcdPlus(c.centre.x, ObcdTimes(c.radius, ObcdCos(angle))),
                    ObcdPlus(c.centre.y, ObcdTimes(c.radius, ObcdSin(angle))));
  if (out != nullptr) *out = p;
  return p;
}

OBCDPoint gbasic_circle::NearestPointNear(OBCDPoint* out, OBCDPoint near, OBCD* parameter) {
  const OBCDCircle c = GetCircle();
  // Only the direction from the centre matters; the point is then placed one radius out along it,
  // so points inside and outside project alike.
  const OBCDPoint d = near - c.centre;
  const OBCD theta = OBCDPoint::Angle(d.x, d.y);
  const OBCDPoint p(ObcdPlus(c.centre.x, ObcdTimes(c.radius, ObcdCos(theta))),
                    ObcdPlus(c.centre.y, ObcdTimes(c.radius, ObcdSin(theta))));
  OBCD t = ObcdDivide(theta, GeometryTwoPi());
  // Brings the fraction into 0 to 1 so that PointAtParameter leads back to the same point: an
  // angle of minus a quarter turn gives -0.25, which becomes 0.75.
  if (ObcdLess(t, 0)) t = ObcdPlusInt(t, 1);
  if (ObcdGreater(t, 1)) t = ObcdPlusInt(t, -1);
  if (out != nullptr) *out = p;
  if (parameter != nullptr) *parameter = t;
  return p;
}

OBCD gbasic_circle::Area() const {
  const OBCD r = GetRadius();
  return ObcdMultiply(ObcdMultiply(GeometryPi(), r), r);
}

OBCD gbasic_circle::Circumference() const { return ObcdMultiply(GeometryTwoPi(), GetRadius()); }

// ---- gcircle -----------------------------------------------------------------------

uint16_t ImageColour(const gobject* point, uint16_t colour) {
  // A null point counts as unmarked and leaves the colour unchanged.
  return point != nullptr && point->IsMarked() ? MarkedColour(colour) : colour;
}

// The radius is the distance between the two points, so the circle passes through the second. If
// either is missing, the references are kept but no circle is assigned.
gcircle::gcircle(gpoint* centrePoint, gpoint* throughPoint) : centre(centrePoint), through(throughPoint) {
  if (centrePoint != nullptr && throughPoint != nullptr) {
    const OBCDPoint o = centrePoint->GetPoint();
    AssignCircle(o.x, o.y, OBCDPoint::Distance(o, throughPoint->GetPoint()));
    // AssignCircle has just put the record from before construction into previous, so it is
    // overwritten with the real first value.
    previous = geometry;
  }
  ClearRadiusFixed(this);
}

gcircle::~gcircle() {
  incidenceRelation.Assign(nullptr);
  concentricRelation.Assign(nullptr);
  through.Assign(nullptr);
  centre.Assign(nullptr);
}

// The unchecked casts in these two getters rely on the references holding nothing but points,
// which the constructor and ReadReferences respect.
gpoint* gcircle::CentrePoint() const { return static_cast<gpoint*>(HeldObject(centre)); }
gpoint* gcircle::ThroughPoint() const { return static_cast<gpoint*>(HeldObject(through)); }

void gcircle::WriteReferences(QVWriteFile& file) {
  file.WriteObject(HeldObject(centre));
  file.WriteObject(HeldObject(through));
  file.WriteObject(HeldObject(concentricRelation));
  file.WriteObject(HeldObject(incidenceRelation));
}

void gcircle::ReadReferences(QVReadFile& file) {
  QVLinkableRef* refs[] = {&centre, &through, &concentricRelation, &incidenceRelation};
  // The position selects the type, in the order WriteReferences uses: two points, the concentric
  // relation, then the incidence relation. Reading stops at the first failure and leaves the
  // remaining references as they were.
  for (int i = 0; i < 4 && file.IsOk(); ++i) {
    gobject* o = i < 2 ? static_cast<gobject*>(ReadKeptObject<gpoint>(file))
                       : i == 2 ? static_cast<gobject*>(ReadKeptObject<gconcentric>(file))
                                : static_cast<gobject*>(ReadKeptObject<gincidence>(file));
    refs[i]->Assign(o);
  }
}

int gcircle::Write(QVWriteFile& file) {
  // The same sequence as gbasic_geomobj::Write, which is why Read can use that class's Read and
  // then add the references.
  gobject::Write(file);
  geometry.Write(file);
  WriteReferences(file);
  return 1;
}

int gcircle::Read(QVReadFile& file) {
  gbasic_geomobj::Read(file);
  ReadReferences(file);
  return 1;
}

void gcircle::InheritDoomed() {
  const gpoint* o = CentrePoint();
  const gpoint* p = ThroughPoint();
  // Either defining point being doomed dooms the circle, as its centre or radius would lose its
  // source.
  if ((o != nullptr && o->IsDoomed()) || (p != nullptr && p->IsDoomed())) engineFlags |= gengine::kDoomed;
}

void gcircle::OrphanParts() {
  if (!IsDoomed()) return;
  SetOrphanOf(CentrePoint(), true);
  SetOrphanOf(ThroughPoint(), true);
}

// Run after OrphanParts has been through the circles, this keeps a point that a doomed circle
// shares with a surviving one.
void gcircle::RescueParts() {
  if (IsDoomed()) return;
  SetOrphanOf(CentrePoint(), false);
  SetOrphanOf(ThroughPoint(), false);
}

// Lets go of the relations but keeps both points.
void gcircle::Detach() {
  incidenceRelation.Assign(nullptr);
  concentricRelation.Assign(nullptr);
}

void gcircle::KeepParts() {
  SetOrphanOf(HeldObject(incidenceRelation), false);
  SetOrphanOf(HeldObject(concentricRelation), false);
}

// The hook by which a derived class makes its own type of object while reusing CloneInto.
gobject* gcircle::CreateLike(gpoint* centrePoint, gpoint* throughPoint) {
  return new gcircle(centrePoint, throughPoint);
}

gobject* gcircle::CloneInto(gob_list& target) {
  if (clone != nullptr) return clone;
  gpoint* o = CentrePoint();
  gpoint* p = ThroughPoint();
  // The points are copied first because the new circle measures its radius from their positions.
  // Each returns its cached copy if it has one, so circles sharing a centre still share it after
  // copying.
  auto* o2 = o != nullptr ? static_cast<gpoint*>(o->CloneInto(target)) : nullptr;
  auto* p2 = p != nullptr ? static_cast<gpoint*>(p->CloneInto(target)) : nullptr;
  gobject* copy = FinishClone(CreateLike(o2, p2), target);
  copy->SetName(GetNameString());
  return copy;
}

void gcircle::AddImplicitRelations(constraint_engine* engine) {
  gpoint* o = CentrePoint();
  gpoint* p = ThroughPoint();
  // Both points are needed; with one missing, neither relation is made.
  if (o == nullptr || p == nullptr) return;
  auto* incidence = new gincidence(p, this);
  auto* concentric = new gconcentric(o, this);
  incidenceRelation.Assign(incidence);
  concentricRelation.Assign(concentric);
  // With an engine the relations are registered there; without one they are attached directly, so
  // the circle is tied to its points either way.
  if (engine != nullptr) {
    engine->Register(incidence);
    engine->Register(concentric);
  } else {
    incidence->Attach();
    concentric->Attach();
  }
}

void gcircle::PassMarkToParts() {
  if (!IsMarked()) return;
  // Sets the flag on the points but never clears it; an unmarked circle leaves them untouched.
  for (gpoint* q : {CentrePoint(), ThroughPoint()})
    if (q != nullptr) q->displayFlags |= gdisplay::kMarkedThroughOwner;
}

// Only the through point qualifies, since the centre does not lie on the circle.
bool gcircle::IsDefiningPoint(gobject* point) { return point != nullptr && point == HeldObject(through); }

void gcircle::ClearCloneCache() {
  gobject::ClearCloneCache();
  // The points cache copies of their own, so they are cleared too before another round of copying.
  for (gpoint* q : {CentrePoint(), ThroughPoint()})
    if (q != nullptr) q->ClearCloneCache();
}

// Swaps the relation of the through point only; the concentric relation stays as it is.
void gcircle::SetPointRelation(edge* relation) { incidenceRelation.Assign(relation); }
