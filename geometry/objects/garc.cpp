// The arc: its angles and parameter, sampling, drawing and the sector fill,
// the rectangle tests, its relations and helpers, the stream form with its
// version branches, and its measurements.
#include "geometry/objects/garc.h"

#include <new>

#include "framework/canvas/tz_window.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/curve_values.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtie.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"

namespace {

constexpr int32_t kSnapToArcMessage = 1240;
constexpr uint32_t kArcMarkStyle = 3;
constexpr int32_t kMaxDrawnPoints = 500;
constexpr int32_t kArcLabelGap = 2;
// The first document version that stores the arc's flags, and the first that
// stores endFree among them.
constexpr uint16_t kFlagsVersion = 10;
constexpr uint16_t kEndFreeVersion = 11;

// 180/π as stored: the span times it gives whole degrees for whole-degree
// arcs (2π·180/π from the stored constants would fall just short of 360).
const OBCD& DegreesPerRadian() {
  static const OBCD value = ObcdDivide(ObcdFromInt(180), GeometryPi());
  return value;
}

bool IsDoomedPart(const gobject* o) { return o != nullptr && o->IsDoomed(); }

}  // namespace

// The start point becomes the circle's through point. The variant is cut to three bits, the width
// it has in the stream.
garc::garc(gpoint* start, gpoint* endPoint, gpoint* centrePoint, uint32_t semi, uint32_t kind)
    : gcircle(centrePoint, start), end(endPoint), semicircle(semi), variant(kind & 7) {}

garc::~garc() {
  // The helpers and relations are released before the end point they refer to.
  hiddenSegment.Assign(nullptr);
  endDistance.Assign(nullptr);
  hiddenEnd.Assign(nullptr);
  midpointTie.Assign(nullptr);
  chord.Assign(nullptr);
  endIncidence.Assign(nullptr);
  end.Assign(nullptr);
}

gpoint* garc::EndPoint() const { return static_cast<gpoint*>(HeldObject(end)); }

bool garc::HasPoints() const { return CentrePoint() != nullptr && StartPoint() != nullptr && EndPoint() != nullptr; }

OBCDPoint garc::CentrePosition() const {
  // Without a centre point the centre stored in the circle's own geometry is used.
  return CentrePoint() != nullptr ? CentrePoint()->GetPoint() : GetCircle().centre;
}

// ---- angles and parameters -----------------------------------------------------------

void garc::GetAngles(OBCD* alpha, OBCD* beta) const {
  // Both angles stay zero while a point is missing, so the sweep is then zero as well.
  OBCD a = GeometryZero(), b = GeometryZero();
  if (HasPoints()) {
    const OBCDPoint c = CentrePoint()->GetPoint();
    const OBCDPoint s = StartPoint()->GetPoint() - c;
    const OBCDPoint e = EndPoint()->GetPoint() - c;
    a = OBCDPoint::Angle(s.x, s.y);
    b = OBCDPoint::Angle(e.x, e.y);
    // The start angle is lowered by a full turn when it exceeds the end angle, so a is never
    // greater than b. A start at 300° and an end at 60° give a = -60° and a sweep of 120°. The
    // angles are in radians; degrees are used here for reading.
    if (ObcdGreater(a, b)) a = ObcdMinus(a, GeometryTwoPi());
  }
  if (alpha != nullptr) *alpha = a;
  if (beta != nullptr) *beta = b;
}

// Start and end in the same direction give zero, not a full turn; the sampling methods replace
// that zero by 2π themselves.
OBCD garc::SweepAngle() const {
  OBCD a, b;
  GetAngles(&a, &b);
  return ObcdMinus(b, a);
}

OBCD garc::Length() const { return ObcdMultiply(GetRadius(), SweepAngle()); }

// The area between the arc and its chord is r²(θ - sin θ)/2, with θ taken back from the length. A
// radius of 2 and a sweep of π give 2π, half the disc.
OBCD garc::SegmentArea() const {
  const OBCD r = GetRadius();
  const OBCD theta = ObcdDivide(Length(), r);
  return ObcdDivideByInt(ObcdMultiply(ObcdMultiply(r, r), ObcdMinus(theta, ObcdSin(theta))), 2);
}

// Maps t, running from 0 at the start to 1 at the end, to a fraction of the full circle. For an
// arc from -60° to 60°, a1 is -1/6 and b1 is 1/6; t = 0.25 gives -1/12, which is raised by one to
// 11/12.
OBCD garc::CircleParameter(const OBCD& t) const {
  OBCD a, b;
  GetAngles(&a, &b);
  const OBCD a1 = ObcdDivide(a, GeometryTwoPi());
  const OBCD b1 = ObcdDivide(b, GeometryTwoPi());
  OBCD u = ObcdPlus(a1, ObcdMultiply(t, ObcdMinus(b1, a1)));
  if (ObcdLess(u, 0)) u = ObcdPlusInt(u, 1);
  return u;
}

// The inverse of CircleParameter. Results outside 0 to 1 mean a place on the circle beyond the
// arc, which OverlapsRect relies on.
OBCD garc::ArcParameter(OBCD u) const {
  OBCD a, b;
  GetAngles(&a, &b);
  const OBCD a1 = ObcdDivide(a, GeometryTwoPi());
  const OBCD b1 = ObcdDivide(b, GeometryTwoPi());
  // An arc across angle zero has a negative a1, so a parameter near the end of the turn must first
  // be lowered by one. With a1 = -1/6 and b1 = 1/6, u = 11/12 becomes -1/12 and then t = 0.25; u =
  // 1/2 stays and gives 2, off the arc.
  if (ObcdLess(a1, 0) && ObcdGreater(u, ObcdPlusInt(a1, 1))) u = ObcdPlusInt(u, -1);
  const OBCD d = ObcdMinus(b1, a1);
  // A zero sweep would mean a division by zero, so the start's circle parameter is returned
  // instead.
  if (ObcdIsNearlyZero(d)) return a1;
  return ObcdDivide(ObcdMinus(u, a1), d);
}

// ---- sampling ------------------------------------------------------------------------

int32_t garc::SegmentCountFor(bool withView) const {
  OBCD span = SweepAngle();
  if (ObcdIsNearlyZero(span)) span = GeometryTwoPi();
  const OBCD deg = ObcdMultiply(span, DegreesPerRadian());
  // These values are answered before the conversion to an integer, and a count of 1 makes Draw and
  // DrawFill leave the curve out.
  if (ObcdKindClass(deg) == 5) return 1;
  const int32_t k = ObcdToIntClamped(deg);
  // Without a view there is one step for each 10°, so 90° gives 10 points.
  if (!withView) return k / 10 + 1;
  // With a view, arcs under 15° get two steps per degree to stay smooth, so 10° gives 21 points.
  // Wider arcs get one step per 5°, so 90° gives 19.
  return ObcdLess(deg, 15) ? 2 * k + 1 : k / 5 + 1;
}

int32_t garc::SamplePoints(OBCDPoint* out, int32_t n, bool reverse) const {
  // At least two points are needed, which also keeps the divisor n - 1 above zero. The caller must
  // provide room for n points.
  if (out == nullptr || n < 2 || StartPoint() == nullptr) return 0;
  OBCD span = SweepAngle();
  if (ObcdIsNearlyZero(span)) span = GeometryTwoPi();
  // n points enclose n - 1 steps: a sweep of 90° with n = 4 turns by 30° each time.
  const OBCD step = ObcdDivideByInt(span, n - 1);
  // Walking backwards from the end's side turns the other way.
  const OBCDTransform turn = OBCDTransform::RotationAbout(step, CentrePosition());
  OBCDPoint p = StartPoint()->GetPoint();
  if (!reverse) {
    out[0] = p;
    // Each point is turned from the one before it, so rounding adds up along the arc and the last
    // point may miss the end's direction slightly.
    for (int32_t i = 1; i < n; ++i) out[i] = OBCDTransform::ApplyToPoint(turn, out[i - 1]);
  } else {
    // The same turn is used here, only the array is filled from its back: the start lies in out[n
    // - 1] and the far end in out[0]. The order of the points is reversed, not the side of the
    // circle they lie on.
    out[n - 1] = p;
    for (int32_t i = n - 2; i >= 0; --i) out[i] = OBCDTransform::ApplyToPoint(turn, out[i + 1]);
  }
  return n;
}

// ---- drawing -------------------------------------------------------------------------

void garc::Draw(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown() || !HasPoints()) return;
  // A sweep with an error code skips the curve only; the label below is still considered.
  if (ObcdErrorCode(SweepAngle()) == 0) {
    const OBCDPoint c = CentrePoint()->GetPoint();
    int32_t n = SegmentCount(view);
    if (n < 2) return;
    if (n > kMaxDrawnPoints) n = kMaxDrawnPoints;
    // The buffer has the layout DrawFill uses, with the centre before and after the n samples. The
    // drawing loop joins entries 1 to n and so leaves out the two radii.
    auto* buffer = new (std::nothrow) OBCDPoint[n + 2];
    if (buffer == nullptr) return;
    buffer[0] = c;
    SamplePoints(buffer + 1, n, false);
    buffer[n + 1] = c;
    SetPenWidth(view);
    for (int32_t i = 1; i < n; ++i) view->DrawSegment(buffer[i], buffer[i + 1], attrB);
    if (view->canvas != nullptr) view->canvas->LineWidth = 1;
    // An end that is not free is moved to the last sample, so drawing also changes the figure. It
    // keeps the end point on the circle when its radius differs.
    if (!endFree) EndPoint()->MoveTo(buffer[n].x, buffer[n].y);
    delete[] buffer;
  }
  if (displayFlags & gdisplay::kLabel) {
    OBCDPoint m;
    // The label is placed at the middle of the arc, and the direction from the centre, turned on
    // by π/8, chooses its position about that point.
    PointAtParameter(&m, ObcdDivideByInt(GeometryOne(), 2), 0, 0);
    const OBCDPoint d = m - GetCircle().centre;
    const OBCD a = ObcdPlus(OBCDPoint::Angle(d.x, d.y), ObcdDivideByInt(GeometryPi(), 8));
    view->DrawLabel(m, GetNameString(), TZWorldWindow::LabelPositionForAngle(a), kArcLabelGap, attrA, 0, 0);
  }
}

void garc::DrawFill(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown() || !HasPoints() || ObcdErrorCode(SweepAngle()) != 0) return;
  const int32_t n = SegmentCount(view);
  if (n <= 1) return;
  auto* buffer = new (std::nothrow) OBCDPoint[n + 2];
  if (buffer == nullptr) return;
  buffer[0] = CentrePoint()->GetPoint();
  SamplePoints(buffer + 1, n, false);
  // The centre is repeated to close the sector, which makes n + 2 corners in all.
  buffer[n + 1] = buffer[0];
  view->FillWorldPolygon(buffer, n + 2, attrC, attrD);
  delete[] buffer;
}

bool garc::IntersectsRect(const OBCDRect& rect, int32_t) { return OverlapsRect(rect); }

// This is a test by one point: the rectangle must cross the whole circle, and the circle point
// found for the rectangle's middle must lie strictly between the arc's ends. A large rectangle
// that touches only one end can therefore be answered with false.
bool garc::OverlapsRect(const OBCDRect& rect) {
  if (!IsDefined() || !IsShown() || !rect.IsCrossedByCircle(GetCircle())) return false;
  const OBCDPoint middle(ObcdDivideByInt(ObcdPlus(rect.xmin, rect.xmax), 2),
                         ObcdDivideByInt(ObcdPlus(rect.ymin, rect.ymax), 2));
  OBCD t = GeometryZero();
  OBCDPoint foot;
  NearestPointNear(&foot, middle, &t);
  return ObcdGreater(t, 0) && ObcdLess(t, 1);
}

// Marks only for a defined and shown arc, as every other class draws them.
void garc::DrawMarked(TZWorldWindow* view, bool highlight) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  // The two marks stand at one third and two thirds of the sweep, clear of the end points' own
  // marks.
  for (const OBCD& t : {GeometryOneThird(), ObcdMinus(GeometryOne(), GeometryOneThird())}) {
    OBCDPoint p;
    PointAtParameter(&p, t, 0, 0);
    if (view->worldRect.Contains(p)) view->DrawPointStyle(p, highlight ? 1 : 0, kArcMarkStyle);
  }
}

OBCDPoint garc::PointAtParameter(OBCDPoint* out, OBCD t, int32_t, int32_t) {
  // The arc parameter is converted first, since the base class counts parameters over the full
  // circle.
  return gbasic_circle::PointAtParameter(out, CircleParameter(t), 0, 0);
}

// The point comes from the search on the whole circle and is not clamped to the arc. Callers that
// need it on the arc must check that the parameter lies between 0 and 1.
OBCDPoint garc::NearestPointNear(OBCDPoint* out, OBCDPoint near, OBCD* parameter) {
  OBCD u = GeometryZero();
  const OBCDPoint p = gbasic_circle::NearestPointNear(out, near, &u);
  if (parameter != nullptr) *parameter = ArcParameter(u);
  return p;
}

// ---- names ---------------------------------------------------------------------------

QVString garc::GetName() const {
  // The name is the start's name followed by the end's: points A and B give "AB", and a missing
  // point adds nothing.
  QVString text(StartPoint() != nullptr ? StartPoint()->name : "");
  text.AppendCString(EndPoint() != nullptr ? EndPoint()->name : "");
  return text;
}

QVString garc::GetSnapLabel() const {
  QVString text(shell::MessageTextOr(kSnapToArcMessage, "Snap to Arc"));
  text.AppendCString(GetName().Text());
  return text;
}

// ---- the figure: definedness, removal, relations, copies -------------------------------

bool garc::IsDefined() const {
  // The centre is not asked for here, so code that needs it, such as Draw, also checks HasPoints.
  return gobject::IsDefined() && StartPoint() != nullptr && StartPoint()->IsDefined() && EndPoint() != nullptr &&
         EndPoint()->IsDefined();
}

void garc::InheritDoomed() {
  // Doom passes in two steps: from a point to the arc, then from the arc to its helpers. The flag
  // must be set here before the helpers are visited.
  if (IsDoomedPart(CentrePoint()) || IsDoomedPart(StartPoint()) || IsDoomedPart(EndPoint())) engineFlags |= gengine::kDoomed;
  if (!IsDoomed()) return;
  for (QVLinkableRef* ref : {&midpointTie, &chord, &hiddenEnd, &endDistance, &hiddenSegment})
    if (gobject* o = HeldObject(*ref)) o->engineFlags |= gengine::kDoomed;
}

void garc::OrphanParts() {
  if (!IsDoomed()) return;
  for (gpoint* p : {CentrePoint(), StartPoint(), EndPoint()}) SetOrphanOf(p, true);
}

// The counterpart of OrphanParts. For a point shared by a doomed and a living object the later
// call decides, so the rescue has to follow the orphaning if the point is to stay.
void garc::RescueParts() {
  if (IsDoomed()) return;
  for (gpoint* p : {CentrePoint(), StartPoint(), EndPoint()}) SetOrphanOf(p, false);
}

void garc::Detach() {
  gcircle::Detach();
  // Dropping the end's incidence also lets AddLateRelations create a new one, since it does
  // nothing while one is held.
  endIncidence.Assign(nullptr);
}

void garc::AddLateRelations(constraint_engine* engine) {
  // An incidence already held is kept, so repeated calls do not add duplicates.
  if (HeldObject(endIncidence) != nullptr || EndPoint() == nullptr) return;
  auto* r = new gincidence(EndPoint(), this);
  endIncidence.Assign(r);
  // With an engine the relation is registered there; without one it is attached directly.
  if (engine != nullptr) engine->Register(r);
  else r->Attach();
}

void garc::KeepParts() {
  for (QVLinkableRef* ref : {&incidenceRelation, &concentricRelation, &endIncidence, &endDistance})
    SetOrphanOf(HeldObject(*ref), false);
  if (gobject* tie = HeldObject(midpointTie)) {
    SetOrphanOf(tie, false);
    // The tie may have been doomed together with the arc by InheritDoomed, so clearing its orphan
    // state alone would not keep it.
    tie->engineFlags &= static_cast<uint16_t>(~gengine::kDoomed);
  }
}

gobject* garc::CreateLike3(gpoint* start, gpoint* endPoint, gpoint* centrePoint) {
  return new garc(start, endPoint, centrePoint, semicircle, variant);
}

gobject* garc::CloneInto(gob_list& target) {
  if (clone != nullptr) return clone;
  gpoint* copies[3] = {};
  const gpoint* parts[3] = {StartPoint(), EndPoint(), CentrePoint()};
  // The points are cloned first because the new arc is built from them. A missing point stays null
  // in the copy.
  for (int i = 0; i < 3; ++i)
    if (parts[i] != nullptr) copies[i] = static_cast<gpoint*>(const_cast<gpoint*>(parts[i])->CloneInto(target));
  gobject* copy = FinishClone(CreateLike3(copies[0], copies[1], copies[2]), target);
  copy->SetName(GetNameString());
  return copy;
}

// A half circle's midpoint tie and hidden helpers come with the midpoint
// class; until then a half circle gets only the circle's two relations.
void garc::AddImplicitRelations(constraint_engine* engine) {
  gcircle::AddImplicitRelations(engine);
  // A plain arc needs only the incidence of its end beside the circle's relations; all helpers
  // below belong to the half circle.
  if (semicircle == 0) {
    AddLateRelations(engine);
    return;
  }
  // A half circle: its centre is tied as the midpoint of its ends, and the
  // end point reaches the circle through a hidden copy that the end keeps
  // at distance 0, so that dragging either end turns the half circle.
  gpoint* start = StartPoint();
  gpoint* endPoint = EndPoint();
  gpoint* centrePoint = CentrePoint();
  // Unlike a plain arc, a half circle adds nothing without an engine, as its helpers have to be
  // registered.
  if (engine == nullptr || start == nullptr || endPoint == nullptr || centrePoint == nullptr) return;
  auto* tie = new gmidpoint(start, endPoint, centrePoint);
  midpointTie.Assign(tie);
  engine->Register(tie);
  auto* hidden = new gpoint(endPoint->GetPoint());
  hidden->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  hidden->attrE = 1;
  hiddenEnd.Assign(hidden);
  // The hidden point is registered before the incidence, segment and distance that refer to it.
  engine->Register(hidden);
  auto* incidence = new gincidence(hidden, this);
  endIncidence.Assign(incidence);
  engine->Register(incidence);
  auto* hiddenSide = new gsegment(endPoint, hidden);
  hiddenSegment.Assign(hiddenSide);
  engine->AddObject(hiddenSide);
  auto* chordSegment = new gsegment(start, endPoint);
  chord.Assign(chordSegment);
  engine->AddObject(chordSegment);
  auto* distance = new gdistance(endPoint, hidden, ObcdZero());
  endDistance.Assign(distance);
  engine->Register(distance);
}

bool garc::IsSameAs(gobject* other) {
  if (other == nullptr || other->GetTypeCode() != GetTypeCode()) return false;
  const auto* a = static_cast<const garc*>(other);
  if (a->semicircle != semicircle) return false;
  // The centre of a half circle follows from its ends, so it is not compared. Order counts in both
  // cases: an arc from A to B is not the same as one from B to A.
  if (semicircle != 0) return a->StartPoint() == StartPoint() && a->EndPoint() == EndPoint();
  return a->CentrePoint() == CentrePoint() && a->StartPoint() == StartPoint() && a->EndPoint() == EndPoint();
}

void garc::PassMarkToParts() {
  if (!IsMarked()) return;
  for (gpoint* p : {CentrePoint(), StartPoint(), EndPoint()})
    if (p != nullptr) p->displayFlags |= gdisplay::kMarkedThroughOwner;
}

bool garc::IsDefiningPoint(gobject* point) {
  // Only the start, held as the circle's through point, and the end count here; the centre does
  // not.
  return point != nullptr && (point == HeldObject(through) || point == HeldObject(end));
}

void garc::ClearCloneCache() {
  gobject::ClearCloneCache();
  // The points must forget their copies too, or the next clone of the arc could be built on points
  // of an earlier one.
  for (gpoint* p : {CentrePoint(), StartPoint(), EndPoint()})
    if (p != nullptr) p->ClearCloneCache();
}

gsegment* garc::GetChord() {
  // The chord is created on first use and kept. Made here, it is held by the arc but not added to
  // an engine, unlike the one from AddImplicitRelations.
  if (HeldObject(chord) == nullptr) chord.Assign(new gsegment(StartPoint(), EndPoint()));
  return static_cast<gsegment*>(HeldObject(chord));
}

// ---- stream form ---------------------------------------------------------------------

int garc::Write(QVWriteFile& file) {
  // Read takes this first part back through gcircle::Read, so the order here must match that
  // method's.
  gobject::Write(file);
  geometry.Write(file);
  WriteReferences(file);
  file.WriteObject(HeldObject(end));
  file.WriteObject(HeldObject(endIncidence));
  // A chord that GetChord made for a plain arc is left out of the stream and can be created again
  // on demand.
  const bool hasChord = semicircle == 1 && HeldObject(chord) != nullptr;
  QVBitFieldWriteBuffer& bits = file.Bits();
  // Ten bits are written: one for the half circle, three for the variant, five telling which
  // helpers follow, and one for endFree. They must come before the helpers, because Read learns
  // from them which objects to expect.
  bits.SetUnit(2);
  bits.WriteBitsAligned(semicircle & 1, 1);
  bits.WriteBitsAligned(variant & 7, 3);
  bits.WriteBitsAligned(hasChord ? 1 : 0, 1);
  for (QVLinkableRef* ref : {&midpointTie, &hiddenEnd, &endDistance, &hiddenSegment})
    bits.WriteBitsAligned(HeldObject(*ref) != nullptr ? 1 : 0, 1);
  bits.WriteBitsAligned(endFree ? 1 : 0, 1);
  bits.AlignToUnit();
  if (hasChord) file.WriteObject(HeldObject(chord));
  // The helpers follow in the order of their presence bits, with no placeholder for a missing one.
  for (QVLinkableRef* ref : {&midpointTie, &hiddenEnd, &endDistance, &hiddenSegment})
    if (HeldObject(*ref) != nullptr) file.WriteObject(HeldObject(*ref));
  return 1;
}

int garc::Read(QVReadFile& file) {
  gcircle::Read(file);
  if (!file.IsOk()) return 1;
  gobject* e = ReadKeptObject<gpoint>(file);
  end.Assign(e);
  gobject* r = file.IsOk() ? ReadKeptObject<gincidence>(file) : nullptr;
  endIncidence.Assign(r);
  // The defaults are set before the version check, so an older document gives a plain arc with a
  // free end and no helpers.
  endFree = true;
  semicircle = 0;
  variant = 0;
  for (QVLinkableRef* ref : {&chord, &midpointTie, &hiddenEnd, &endDistance, &hiddenSegment}) ref->Assign(nullptr);
  if (!file.IsOk() || file.DocumentVersion() < kFlagsVersion) return 1;
  QVBitFieldReadBuffer& bits = file.Bits();
  bits.SetUnit(2);
  semicircle = bits.ReadBitsAligned(1);
  variant = bits.ReadBitsAligned(3);
  bool present[5];
  for (bool& p : present) p = bits.ReadBitsAligned(1) != 0;
  // Version 10 has the other flags but not this bit, so endFree keeps its default of true there.
  if (file.DocumentVersion() >= kEndFreeVersion) endFree = bits.ReadBitsAligned(1) != 0;
  bits.SkipToUnit();
  QVLinkableRef* refs[] = {&chord, &midpointTie, &hiddenEnd, &endDistance, &hiddenSegment};
  // Reading stops at the first failure; the references not reached stay null from the reset above.
  for (int i = 0; i < 5 && file.IsOk(); ++i) {
    if (!present[i]) continue;
    auto* o = ReadKeptObject<gobject>(file);
    refs[i]->Assign(o);
  }
  return 1;
}

// What the constructions ask of an arc: its drawn sample count.
int32_t ArcSegmentCount(gobject* arc) {
  // A null pointer or an object of another class fails the cast and is answered with 1.
  auto* a = dynamic_cast<garc*>(arc);
  return a != nullptr ? a->SegmentCountFor(true) : 1;
}
