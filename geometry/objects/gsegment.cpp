// The segment family (segment, vector, ray): the two defining points and
// their incidence relations, the stream form, the removal cascade, cloning,
// names, hit tests, parameters along PQ and the drawing of each kind.
#include "framework/canvas/tz_window.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"

namespace {

constexpr int32_t kSnapToMessage = 1195;
constexpr int32_t kVectorMessage = 1203;
constexpr int32_t kSnapToLineMessage = 1237;
constexpr int32_t kSnapToVectorMessage = 1238;
constexpr int32_t kRayMessage = 1666;
// Half the side of the square markers DrawMarked places on a highlighted segment.
constexpr uint32_t kMarkHalfSize = 3;
// The arrowhead: barbs 12·k pixels back along the shaft and 6·k to each
// side; none on a vector of 5 pixels or less.
constexpr int32_t kBarbBack = 12;
// Twelve back and six aside gives each barb a slope of 1 to 2 against the shaft, about 27 degrees,
// whatever the factor k is.
constexpr int32_t kBarbSide = 6;
constexpr int32_t kArrowThreshold = 5;

// Reads both points without a test, so neither may be null: the constructor checks first, and the
// ray's Draw relies on IsDefined.
OBCDLine LineOf(const gpoint* p, const gpoint* q) {
  OBCDLine line;
  LineThroughPoints(&line, p->GetPoint(), q->GetPoint(), OBCDPoint(GeometryOne(), GeometryZero()));
  return line;
}

// Joins the parts in a fixed order: message, separator, name. With the fallback "Vector", a space
// and the name "v" the result is "Vector v".
QVString MessageAndName(int32_t id, const char* fallback, const char* separator, const char* name) {
  QVString text(shell::MessageTextOr(id, fallback));
  text.AppendCString(separator);
  text.AppendCString(name);
  return text;
}

// The object's class switched to a vector or ray: its label shows.
template <typename Kind>
gsegment* MakeLabelled(gpoint* p, gpoint* q) {
  auto* made = new Kind(p, q);
  made->displayFlags |= gdisplay::kLabel;
  return made;
}

}  // namespace

// ---- data and lifetime ---------------------------------------------------------------

gsegment::gsegment() = default;

// The line is computed once from the current positions, and previous starts out equal to it. With
// a point missing both keep their defaults; the defined flag is set all the same, but IsDefined
// still answers false because EndsDefined needs both ends.
gsegment::gsegment(gpoint* p, gpoint* q) : startPoint(p), endPoint(q) {
  if (p != nullptr && q != nullptr) {
    const OBCDLine line = LineOf(p, q);
    geometry.SetLine(line.a, line.b, line.c);
    previous = geometry;
  }
  SetDefined(true);
}

gvector::gvector(gpoint* p, gpoint* q) : gsegment(p, q) {}

// Deriving from gvector rather than gsegment gives the ray the ordered comparison of
// gvector::IsSameAs, so the rays PQ and QP count as different.
gsemi_infinite_line::gsemi_infinite_line(gpoint* p, gpoint* q) : gvector(p, q) {}

// These four accessors cast without checking, so each field must only ever be given an object of
// its own kind. Any of them can return null.
gpoint* gsegment::StartPoint() const { return static_cast<gpoint*>(HeldObject(startPoint)); }
gpoint* gsegment::EndPoint() const { return static_cast<gpoint*>(HeldObject(endPoint)); }
gincidence* gsegment::StartIncidence() const { return static_cast<gincidence*>(HeldObject(startIncidence)); }
gincidence* gsegment::EndIncidence() const { return static_cast<gincidence*>(HeldObject(endIncidence)); }

// The order here is the stream format and must stay in step with Read: base data and geometry,
// both points, both incidences, then the congruence group.
int gsegment::Write(QVWriteFile& file) {
  gobject::Write(file);
  geometry.Write(file);
  file.WriteObject(HeldObject(startPoint));
  file.WriteObject(HeldObject(endPoint));
  file.WriteObject(HeldObject(startIncidence));
  file.WriteObject(HeldObject(endIncidence));
  file.WriteU32(congruenceGroup);
  return 1;
}

// Returns 1 even when the stream fails, so a caller has to ask file.IsOk(). After a failure the
// remaining references and the congruence group are left as they were.
int gsegment::Read(QVReadFile& file) {
  gbasic_geomobj::Read(file);
  // Each object met is held at once: the points by this segment, and all
  // four by the reader's keeper until the list has taken what it keeps.
  QVLinkableRef* refs[] = {&startPoint, &endPoint, &startIncidence, &endIncidence};
  // The index chooses the type to read: 0 and 1 are points, 2 and 3 incidences, in the order Write
  // put them.
  for (int i = 0; i < 4 && file.IsOk(); ++i) {
    gobject* o = i < 2 ? static_cast<gobject*>(ReadKeptObject<gpoint>(file))
                       : static_cast<gobject*>(ReadKeptObject<gincidence>(file));
    refs[i]->Assign(o);
  }
  if (file.IsOk()) congruenceGroup = file.ReadU32();
  return 1;
}

bool gsegment::EndsDefined() const {
  const gpoint* p = StartPoint();
  const gpoint* q = EndPoint();
  return p != nullptr && q != nullptr && p->IsDefined() && q->IsDefined();
}

// The flag alone is not enough, since an endpoint can become undefined later. A true answer also
// proves both endpoints non-null, which the Draw and OverlapsRect methods depend on when they
// dereference them.
bool gsegment::IsDefined() const { return (displayFlags & gdisplay::kDefined) != 0 && EndsDefined(); }

// One doomed endpoint is enough. The flag is only ever added here, so a segment already doomed
// stays so.
void gsegment::InheritDoomed() {
  const gpoint* p = StartPoint();
  const gpoint* q = EndPoint();
  if ((p != nullptr && p->IsDoomed()) || (q != nullptr && q->IsDoomed())) engineFlags |= gengine::kDoomed;
}

// First half of a pair with RescueParts: a doomed segment proposes both its endpoints for removal,
// without knowing whether something else still uses them.
void gsegment::OrphanParts() {
  if (!IsDoomed()) return;
  for (gpoint* p : {StartPoint(), EndPoint()})
    if (p != nullptr) p->engineFlags |= gengine::kOrphan;
}

// Withdraws the proposal for endpoints of a surviving segment. If AB is doomed and BC stays, AB
// flags A and B and BC clears B, leaving only A orphaned. This works only when OrphanParts has run
// on all the segments first; otherwise B could be flagged again.
void gsegment::RescueParts() {
  if (IsDoomed()) return;
  for (gpoint* p : {StartPoint(), EndPoint()})
    if (p != nullptr) p->engineFlags &= static_cast<uint16_t>(~gengine::kOrphan);
}

// Lets go of the two incidences but keeps the points, so the segment still knows its ends and
// AddImplicitRelations can build new relations.
void gsegment::Detach() {
  startIncidence.Assign(nullptr);
  endIncidence.Assign(nullptr);
}

// Concerns the incidence relations, not the points, and does not test whether the segment is
// doomed.
void gsegment::KeepParts() {
  for (gincidence* r : {StartIncidence(), EndIncidence()})
    if (r != nullptr) r->engineFlags &= static_cast<uint16_t>(~gengine::kOrphan);
}

// Needs both endpoints and otherwise adds nothing. Each call makes two new incidences and replaces
// the held ones. Both fields are filled before either relation is handed on, so the segment
// already holds them while they are registered, or attached directly when there is no engine.
void gsegment::AddImplicitRelations(constraint_engine* engine) {
  gpoint* p = StartPoint();
  gpoint* q = EndPoint();
  if (p == nullptr || q == nullptr) return;
  auto* first = new gincidence(p, this);
  auto* second = new gincidence(q, this);
  startIncidence.Assign(first);
  endIncidence.Assign(second);
  if (engine != nullptr) {
    engine->Register(first);
    engine->Register(second);
  } else {
    first->Attach();
    second->Attach();
  }
}

// CloneInto makes its copy through this virtual method, so a vector or ray is cloned as its own
// kind. A new subclass must override it or its clones turn into the parent's kind.
gsegment* gsegment::CreateLike(gpoint* p, gpoint* q) const { return new gsegment(p, q); }
gsegment* gvector::CreateLike(gpoint* p, gpoint* q) const { return MakeLabelled<gvector>(p, q); }
gsegment* gsemi_infinite_line::CreateLike(gpoint* p, gpoint* q) const {
  return MakeLabelled<gsemi_infinite_line>(p, q);
}

gobject* gsegment::CloneInto(gob_list& target) {
  // A segment reached by several paths in one cloning pass yields one copy, because the first copy
  // is remembered.
  if (clone != nullptr) return clone;
  gpoint* p = StartPoint();
  gpoint* q = EndPoint();
  auto* p2 = p != nullptr ? static_cast<gpoint*>(p->CloneInto(target)) : nullptr;
  auto* q2 = q != nullptr ? static_cast<gpoint*>(q->CloneInto(target)) : nullptr;
  gsegment* copy = CreateLike(p2, q2);
  // Replaces the line the constructor derived from the cloned points with the stored one. When an
  // endpoint is missing the constructor derives nothing, and this is the only source of the line.
  copy->geometry = geometry;
  return FinishClone(copy, target);
}

// Clears the endpoints too, because CloneInto reaches them through the segment even if they were
// not selected. A remembered copy left behind would be returned by the next cloning pass.
void gsegment::ClearCloneCache() {
  gobject::ClearCloneCache();
  for (gpoint* p : {StartPoint(), EndPoint()})
    if (p != nullptr) p->ClearCloneCache();
}

// Direction does not matter: AB is the same segment as BA. The type codes are compared first,
// which is what permits the cast.
bool gsegment::IsSameAs(gobject* other) {
  if (other == nullptr || other->GetTypeCode() != GetTypeCode()) return false;
  const auto* s = static_cast<const gsegment*>(other);
  return (s->StartPoint() == StartPoint() && s->EndPoint() == EndPoint()) ||
         (s->StartPoint() == EndPoint() && s->EndPoint() == StartPoint());
}

// Here the order of the points counts, so the vector AB differs from BA.
bool gvector::IsSameAs(gobject* other) {
  if (other == nullptr || other->GetTypeCode() != GetTypeCode()) return false;
  const auto* s = static_cast<const gsegment*>(other);
  return s->StartPoint() == StartPoint() && s->EndPoint() == EndPoint();
}

bool gsegment::IsDefiningPoint(gobject* point) {
  return point != nullptr && (point == HeldObject(startPoint) || point == HeldObject(endPoint));
}

// This segment's start is tried first, so for AB against BA the answer is A. Missing endpoints are
// skipped and never count as shared.
gpoint* gsegment::CommonEndpoint(const gsegment* other) const {
  if (other == nullptr) return nullptr;
  for (gpoint* mine : {StartPoint(), EndPoint()})
    if (mine != nullptr && (mine == other->StartPoint() || mine == other->EndPoint())) return mine;
  return nullptr;
}

void gsegment::SaveGeometry() {
  gbasic_geomobj::SaveGeometry();
  savedCongruenceGroup = congruenceGroup;
}

// Exchanges rather than restores, so a second call puts the current congruence group back.
void gsegment::SwapGeometry() {
  gbasic_geomobj::SwapGeometry();
  std::swap(congruenceGroup, savedCongruenceGroup);
}

// ---- geometry --------------------------------------------------------------------------

OBCDPoint gsegment::GetDirection() const {
  const gpoint* p = StartPoint();
  const gpoint* q = EndPoint();
  if (p == nullptr || q == nullptr) return gline::GetDirection();
  // Not normalized, so its length is that of the segment: from (1, 1) to (4, 5) it is (3, 4).
  return q->GetPoint() - p->GetPoint();
}

OBCDPoint gsegment::GetFootOfOrigin() const {
  const gpoint* p = StartPoint();
  const gpoint* q = EndPoint();
  if (p == nullptr || q == nullptr) return gline::GetFootOfOrigin();
  // With both ends present this is the middle of the segment, not the foot of a perpendicular. The
  // angle bisector's constructor uses it as the reference point that places its signs.
  return Midpoint(p->GetPoint(), q->GetPoint());
}

bool gsegment::GetBounds(OBCDRect& out, int32_t) {
  const gpoint* p = StartPoint();
  const gpoint* q = EndPoint();
  if (p == nullptr || q == nullptr) return false;
  out = OBCDRect(p->GetPoint(), q->GetPoint());
  return true;
}

OBCDPoint gsegment::PointAtParameter(OBCDPoint* out, OBCD t, int32_t, int32_t) {
  const gpoint* p = StartPoint();
  const gpoint* q = EndPoint();
  if (p == nullptr || q == nullptr) return gobject::PointAtParameter(out, t, 0, 0);
  // The weights are 1 - t for P and t for Q. With P (0, 0), Q (8, 4) and t = 0.25 the point is (2,
  // 1). t is not clamped, so values outside 0 to 1 give points beyond the ends.
  const OBCD s = ObcdMinus(GeometryOne(), t);
  *out = OBCDPoint::ScaleBy(s, p->GetPoint()) + OBCDPoint::ScaleBy(t, q->GetPoint());
  return *out;
}

// Projects onto the whole line and does not stop at the ends. For P (0, 0), Q (4, 0) and a near
// point (6, 3) the foot is (6, 0) and t is 24 / 16 = 1.5, the parameter PointAtParameter would
// turn back into that foot.
OBCDPoint gsegment::NearestPointNear(OBCDPoint* out, OBCDPoint near, OBCD* parameter) {
  FootOfPerpendicular(out, near, GetLine());
  const gpoint* p = StartPoint();
  const gpoint* q = EndPoint();
  OBCD t = GeometryZero();
  if (p != nullptr && q != nullptr) {
    const OBCDPoint d = q->GetPoint() - p->GetPoint();
    const OBCD dd = OBCDPoint::Dot(d, d);
    // Coinciding endpoints would mean dividing by zero, so t then stays 0.
    if (!ObcdIsNearlyZero(dd)) t = ObcdDivide(OBCDPoint::Dot(*out - p->GetPoint(), d), dd);
  }
  if (parameter != nullptr) *parameter = t;
  return *out;
}

bool gsegment::IntersectsRect(const OBCDRect& rect, int32_t) { return OverlapsRect(rect); }

bool gsegment::OverlapsRect(const OBCDRect& rect) {
  if (!IsDefined() || !IsShown()) return false;
  return rect.IntersectsSegment(StartPoint()->GetPoint(), EndPoint()->GetPoint());
}

bool gsemi_infinite_line::IntersectsRect(const OBCDRect& rect, int32_t) { return OverlapsRect(rect); }

bool gsemi_infinite_line::OverlapsRect(const OBCDRect& rect) {
  // The full line must meet the rectangle before the side is considered.
  if (!gline::OverlapsRect(rect) || !EndsDefined()) return false;
  const OBCDPoint p = StartPoint()->GetPoint();
  const OBCDPoint centre = Midpoint({rect.xmax, rect.ymax}, {rect.xmin, rect.ymin});
  // The rectangle's centre decides the side: with P (0, 0) and Q (1, 0), a centre at (5, 0) gives
  // 5 and passes, one at (-5, 0) gives -5 and fails. A product of exactly zero also fails.
  return ObcdGreater(OBCDPoint::Dot(EndPoint()->GetPoint() - p, centre - p), ObcdZero()) != 0;
}

// The points get the through-owner flag, not a mark of their own, so they can be told apart from
// points selected directly.
void gsegment::PassMarkToParts() {
  if (!IsMarked()) return;
  for (gpoint* p : {StartPoint(), EndPoint()})
    if (p != nullptr) p->displayFlags |= gdisplay::kMarkedThroughOwner;
}

// ---- names -----------------------------------------------------------------------------

QVString gsegment::GetName() const {
  // An unlabelled segment is named by its ends, start first: points A and B give "AB". Vectors and
  // rays override this and use their own name field.
  const gpoint* p = StartPoint();
  const gpoint* q = EndPoint();
  QVString text(p != nullptr ? p->name : "");
  text.AppendCString(q != nullptr ? q->name : "");
  return text;
}

QVString gsegment::GetSnapLabel() const {
  QVString text(shell::MessageTextOr(kSnapToMessage, "Snap to"));
  text.AppendCString(GetName().Text());
  return text;
}

QVString gvector::GetName() const { return MessageAndName(kVectorMessage, "Vector", " ", name); }
QVString gvector::GetSnapLabel() const {
  return MessageAndName(kSnapToVectorMessage, "Snap to Vector", "", name);
}
QVString gsemi_infinite_line::GetName() const { return MessageAndName(kRayMessage, "Ray", " ", name); }
QVString gsemi_infinite_line::GetSnapLabel() const {
  return MessageAndName(kSnapToLineMessage, "Snap to Line", "", name);
}

// ---- drawing ---------------------------------------------------------------------------

void gsegment::Draw(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  const OBCDPoint p = StartPoint()->GetPoint();
  const OBCDPoint q = EndPoint()->GetPoint();
  SetPenWidth(view);
  view->DrawWorldSegment(OBCDSegment(p, q), attrB);
  // The pen goes back to width 1 before the label is drawn, so the segment's width does not carry
  // over.
  if (view->canvas != nullptr) view->canvas->LineWidth = 1;
  DrawNameLabel(view, Midpoint(p, q), q - p);
}

void gsemi_infinite_line::Draw(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  const OBCDPoint p = StartPoint()->GetPoint();
  const OBCDPoint q = EndPoint()->GetPoint();
  const OBCDLine line = LineOf(StartPoint(), EndPoint());
  SetPenWidth(view);
  // Q is not passed, so the way the ray runs can only come from the signs of the coefficients. The
  // points must therefore go to LineOf in start, end order.
  view->DrawRay(p, line.a, line.b, line.c, attrB);
  if (view->canvas != nullptr) view->canvas->LineWidth = 1;
  DrawNameLabel(view, Midpoint(p, q), q - p);
}

void gvector::Draw(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  const OBCDPoint p = StartPoint()->GetPoint();
  const OBCDPoint q = EndPoint()->GetPoint();
  // The size of one pixel in world units, 0.02 at 50 pixels per unit. Measuring the arrowhead in
  // it keeps its screen size the same at every zoom.
  const OBCD pixel = ObcdDivide(GeometryOne(), view->xPixelsPerUnit);
  OBCDPoint u = q - p;
  u.Normalize();
  // The unit direction turned a quarter turn, (1, 0) becoming (0, 1); the barbs are offset along
  // it to either side.
  const OBCDPoint n(ObcdNegate(u.y), u.x);
  const OBCD k = VectorArrowFactor(SetPenWidth(view));
  view->DrawWorldSegment(OBCDSegment(p, q), attrB);
  if (ObcdGreater(OBCDPoint::Distance(p, q), ObcdTimesInt(pixel, kArrowThreshold))) {
    const OBCD kpx = ObcdMultiply(k, pixel);
    // At 50 pixels per unit with k = 1 the barbs go 0.24 back and 0.12 aside, so a vector from (0,
    // 0) to (1, 0) has barbs from its tip to (0.76, 0.12) and (0.76, -0.12).
    const OBCDPoint back = q - OBCDPoint::ScaleBy(ObcdTimesInt(kpx, kBarbBack), u);
    const OBCDPoint side = OBCDPoint::ScaleBy(ObcdTimesInt(kpx, kBarbSide), n);
    view->DrawAxisSegment(OBCDSegment(q, back + side), attrB);
    view->DrawAxisSegment(OBCDSegment(q, back - side), attrB);
  }
  if (view->canvas != nullptr) view->canvas->LineWidth = 1;
  DrawNameLabel(view, Midpoint(p, q), u);
}

void gsegment::DrawMarked(TZWorldWindow* view, bool highlight) {
  if (view == nullptr || StartPoint() == nullptr || EndPoint() == nullptr) return;
  const OBCDPoint p = StartPoint()->GetPoint();
  const OBCDPoint q = EndPoint()->GetPoint();
  // The markers sit at one and two thirds of the way, clear of the endpoints: for (0, 0) to (9, 0)
  // at x = 3 and x = 6.
  const OBCDPoint third = OBCDPoint::ScaleBy(GeometryOneThird(), q - p);
  view->DrawPointStyle(q - third, highlight ? 1 : 0, kMarkHalfSize);
  view->DrawPointStyle(p + third, highlight ? 1 : 0, kMarkHalfSize);
}
