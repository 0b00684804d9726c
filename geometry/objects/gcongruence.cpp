// Congruence marks: their relations, constructions, ticks, copies and
// stream forms.
#include "geometry/objects/gcongruence.h"

#include "geometry/constraints/congruence_constructions.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/line_computations.h"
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

// The mark's colour words: ticks on the first segment in B, on the second
// in C, which starts at 0 instead of the base's 254.
constexpr uint16_t kMarkColourC = 0;

// The stroke half length and the spacing, in pixels.
constexpr int32_t kTickHalfLength = 3;
constexpr int32_t kTickSpacing = 2;

// The endpoint of the segment that is not c (its first unless that is c).
gpoint* OtherEndpoint(const gsegment* s, const gpoint* c) {
  // For a segment from C to P the start is c itself, so P is returned; for one from P to C the
  // start already differs and is returned at once. A null c therefore selects the start point of a
  // segment that has one.
  if (s == nullptr) return nullptr;
  return s->StartPoint() != c ? s->StartPoint() : s->EndPoint();
}

// A hidden segment takes its ticks with it, and an undefined one has no usable end points to
// measure between.
bool Drawable(const gsegment* s) { return s != nullptr && s->IsShown() && s->IsDefined(); }

}  // namespace

// The offsets along the segment are 0, +2, -2, +4, -4 pixels for i = 0 to 4, because (i + 1) / 2
// in integers gives 0, 1, 1, 2, 2. The plus side is towards q. An even count is thus not centred:
// two ticks stand at 0 and +2.
std::vector<std::pair<OBCDPoint, OBCDPoint>> CongruenceTicks(const OBCDPoint& p, const OBCDPoint& q, int32_t count,
                                                            const OBCD& pixel) {
  std::vector<std::pair<OBCDPoint, OBCDPoint>> ticks;
  if (count <= 0) return ticks;
  const OBCDPoint m = Midpoint(p, q);
  OBCDPoint d = q - p;
  OBCDPoint n = d.UnitNormal();
  d.Normalize();
  // Both directions have unit length here, so the ticks keep their screen size whatever the length
  // of the segment. At 50 pixels per unit, pixel is 0.02, n becomes 0.06 long and d 0.04.
  n = OBCDPoint::ScaleBy(ObcdTimesInt(pixel, kTickHalfLength), n);
  d = OBCDPoint::ScaleBy(ObcdTimesInt(pixel, kTickSpacing), d);
  for (int32_t i = 0; i < count; ++i) {
    const OBCDPoint step = OBCDPoint::ScaleBy(ObcdFromInt((i + 1) / 2), d);
    const OBCDPoint o = (i % 2 == 1) ? m + step : m - step;
    ticks.emplace_back(o + n, o - n);
  }
  return ticks;
}

// ---- the common part ------------------------------------------------------------------

gcongruence::gcongruence(gsegment* a, gsegment* b) : segmentA(a), segmentB(b) { attrC = kMarkColourC; }

gsegment* gcongruence::GetSegmentA() const { return static_cast<gsegment*>(HeldObject(segmentA)); }
gsegment* gcongruence::GetSegmentB() const { return static_cast<gsegment*>(HeldObject(segmentB)); }

// The group number doubles as the count, so group 2 is drawn with two ticks. Group 0 or a missing
// first segment gives 0, for which CongruenceTicks returns an empty list.
int32_t gcongruence::GetTickMarkCount() const {
  const gsegment* s = GetSegmentA();
  return s != nullptr ? static_cast<int32_t>(s->congruenceGroup) : 0;
}

// The mark's own flag is not enough: it also counts as undefined as soon as either segment is
// missing or undefined.
bool gcongruence::IsDefined() const {
  const gsegment* a = GetSegmentA();
  const gsegment* b = GetSegmentB();
  return a != nullptr && b != nullptr && a->IsDefined() && b->IsDefined() &&
         (displayFlags & gdisplay::kDefined) != 0;
}

// One doomed segment is enough to doom the mark, since it has no meaning without both.
void gcongruence::InheritDoomed() {
  for (const gsegment* s : {GetSegmentA(), GetSegmentB()})
    if (s != nullptr && s->IsDoomed()) engineFlags |= gengine::kDoomed;
}

// Here both segments must be marked, in contrast to InheritDoomed; a missing one leaves the flag
// as it was.
void gcongruence::InheritMarkedThroughOwner() {
  for (const gsegment* s : {GetSegmentA(), GetSegmentB()})
    if (s == nullptr || !s->IsMarkedOrThroughOwner()) return;
  displayFlags |= gdisplay::kMarkedThroughOwner;
}

// The rank must match exactly, 2 for gcongruence3 and 3 for gcongruence4. With make false the call
// only answers whether a construction is possible: nothing is allocated and out stays untouched.
bool gcongruence::GetConstruction(construction** out, bool make) {
  if (rank != ConstructionRank()) return false;
  if (make && out != nullptr) *out = MakeConstruction();
  return true;
}

void gcongruence::Draw(TZWorldWindow* view) {
  const gsegment* a = GetSegmentA();
  const gsegment* b = GetSegmentB();
  // The scale is tested because the next step divides by it.
  if (view == nullptr || !Drawable(a) || !Drawable(b) || ObcdIsNearlyZero(view->xPixelsPerUnit)) return;
  const OBCD pixel = ObcdDivide(ObcdFromInt(1), view->xPixelsPerUnit);
  const int32_t count = GetTickMarkCount();
  // Both sides use the count of the first segment, so they show equal numbers of ticks even if the
  // second one's group differs.
  const std::pair<const gsegment*, uint16_t> sides[] = {{a, attrB}, {b, attrC}};
  for (const auto& [s, colour] : sides) {
    for (const auto& [from, to] : CongruenceTicks(s->StartPoint()->GetPoint(), s->EndPoint()->GetPoint(), count, pixel))
      view->DrawSegment(from, to, colour);
  }
}

bool gcongruence::Visited(const QVLinkableRef& relation) {
  const gobject* r = HeldObject(relation);
  return r != nullptr && (r->engineFlags & gengine::kPlaced) != 0;
}

void gcongruence::AddRelationTo(constraint_engine* engine, QVLinkableRef& field, gobject* point, bool incidence) {
  if (point == nullptr) return;
  edge* r = incidence ? static_cast<edge*>(new gincidence(point, this))
                      : static_cast<edge*>(new gdistance(point, this, ObcdZero()));
  // The field is filled before the engine sees the relation, because OnPartChanged recognises
  // relations by comparing them with the fields.
  field.Assign(r);
  if (engine != nullptr) engine->Register(r);
  else r->Attach();
}

void gcongruence::PlaceAt(const gobject* point) {
  if (point == nullptr) return;
  const OBCDPoint p = point->GetPoint();
  AssignPoint(p.x, p.y);
}

// On false at least one output is null, and the callers then give up the whole copy instead of
// building a mark on one segment.
bool gcongruence::CloneSegmentsInto(gob_list& target, gsegment** a, gsegment** b) const {
  gsegment* s = GetSegmentA();
  gsegment* t = GetSegmentB();
  *a = s != nullptr ? dynamic_cast<gsegment*>(s->CloneInto(target)) : nullptr;
  *b = t != nullptr ? dynamic_cast<gsegment*>(t->CloneInto(target)) : nullptr;
  return *a != nullptr && *b != nullptr;
}

// The order is the base record, the two segments, then the relations as the caller lists them.
// ReadReferences takes them back by position alone, so Write and Read of a class must pass the
// same list.
void gcongruence::WriteReferences(QVWriteFile& file, std::initializer_list<const QVLinkableRef*> relations) {
  gbasic_geomobj::Write(file);
  file.WriteObject(HeldObject(segmentA));
  file.WriteObject(HeldObject(segmentB));
  for (const QVLinkableRef* r : relations) file.WriteObject(HeldObject(*r));
}

void gcongruence::ReadReferences(QVReadFile& file, std::initializer_list<QVLinkableRef*> relations) {
  gbasic_geomobj::Read(file);
  for (QVLinkableRef* ref : {&segmentA, &segmentB}) {
    // Once the stream has failed no further object is read, and the remaining references become
    // null instead of keeping earlier values.
    gobject* o = file.IsOk() ? ReadKeptObject<gsegment>(file) : nullptr;
    ref->Assign(o);
  }
  for (QVLinkableRef* ref : relations) {
    gobject* o = file.IsOk() ? ReadKeptObject<edge>(file) : nullptr;
    ref->Assign(o);
  }
}

// ---- two segments with a common endpoint ----------------------------------------------

gcongruence3::gcongruence3(gsegment* a, gsegment* b, gpoint* common) : gcongruence(a, b) { SetCommonPoint(common); }

// The relations are let go before the segments, in the reverse of the order in which the stream
// form lists them.
gcongruence3::~gcongruence3() {
  for (QVLinkableRef* ref : {&distanceB, &distanceA, &incidence, &segmentB, &segmentA}) ref->Assign(nullptr);
}

// These three pointers are not part of the stream form; they are derived from the segments, so
// both segment references must be set before this call.
void gcongruence3::SetCommonPoint(gpoint* common) {
  commonPoint = common;
  farEndA = OtherEndpoint(GetSegmentA(), common);
  farEndB = OtherEndpoint(GetSegmentB(), common);
}

int gcongruence3::Write(QVWriteFile& file) {
  WriteReferences(file, {&incidence, &distanceA, &distanceB});
  return 1;
}

int gcongruence3::Read(QVReadFile& file) {
  ReadReferences(file, {&incidence, &distanceA, &distanceB});
  const gsegment* a = GetSegmentA();
  const gsegment* b = GetSegmentB();
  gpoint* common = a != nullptr && b != nullptr ? a->CommonEndpoint(b) : nullptr;
  // Two segments without a common end cannot carry this mark.
  if (file.IsOk() && common == nullptr) file.SetFormatError();
  SetCommonPoint(common);
  return 1;
}

// Only the relations are dropped. The segments and the three point pointers stay, so
// AddImplicitRelations can make new relations from them.
void gcongruence3::Detach() {
  for (QVLinkableRef* ref : {&incidence, &distanceA, &distanceB}) ref->Assign(nullptr);
}

// The relations are doomed together with the mark, while the segments and their points are left
// alone.
void gcongruence3::MarkForRebuild() {
  engineFlags |= gengine::kDoomed;
  for (QVLinkableRef* ref : {&incidence, &distanceA, &distanceB})
    if (gobject* r = HeldObject(*ref)) r->engineFlags |= gengine::kDoomed;
}

// The mark's geometry plays two parts. For a distance relation it is a point at C, the centre from
// which both far ends are equally distant. For the incidence it is the line on which C must lie,
// the perpendicular bisector of the far ends: with A at (0, 0) and B at (4, 0) that is x = 2.
void gcongruence3::OnPartChanged(gobject* relation) {
  if (relation == nullptr) return;
  if (relation == HeldObject(distanceA) || relation == HeldObject(distanceB)) {
    PlaceAt(commonPoint);
  } else if (relation == HeldObject(incidence) && farEndA != nullptr && farEndB != nullptr) {
    const OBCDPoint p = farEndA->GetPoint();
    const OBCDPoint q = farEndB->GetPoint();
    OBCDLine line = GetLine();
    // Coincident far ends have no bisector, so the mark then keeps the line it had.
    if (!ObcdIsNearlyZero(OBCDPoint::Distance(p, q))) PerpendicularBisector(&line, p, q, line.Normal());
    AssignLine(line.a, line.b, line.c);
  }
}

gobject* gcongruence3::CloneInto(gob_list& target) {
  // A mark reached a second time during one copy yields the same clone, not another one.
  if (clone != nullptr) return clone;
  gsegment* a2 = nullptr;
  gsegment* b2 = nullptr;
  if (!CloneSegmentsInto(target, &a2, &b2)) return nullptr;
  // The common point is looked up in the copied segments; passing the member commonPoint would tie
  // the copy to a point of the source figure.
  return FinishClone(new gcongruence3(a2, b2, a2->CommonEndpoint(b2)), target);
}

// The flag makes C incident with the mark and gives each far end a distance of 0 to it, the
// pairing that OnPartChanged and MakeConstruction rely on.
void gcongruence3::AddImplicitRelations(constraint_engine* engine) {
  AddRelationTo(engine, incidence, commonPoint, true);
  AddRelationTo(engine, distanceA, farEndA, false);
  AddRelationTo(engine, distanceB, farEndB, false);
}

// The placed relation tells which point is still to be found. The incidence means C, from A and B;
// distanceA means A, with the length from C to B laid off from C. In the remaining case distanceB
// is used without a test, and B follows from C and A.
construction* gcongruence3::MakeConstruction() {
  if (Visited(incidence)) return new construct_congruence_midpoint(farEndA, farEndB, this);
  if (Visited(distanceA))
    return new construct_congruence_endpoint(commonPoint, farEndB, commonPoint, HeldObject(distanceA), this);
  return new construct_congruence_endpoint(commonPoint, farEndA, commonPoint, HeldObject(distanceB), this);
}

// ---- two segments without a common endpoint -------------------------------------------

gcongruence4::gcongruence4(gsegment* a, gsegment* b) : gcongruence(a, b) {}

gcongruence4::~gcongruence4() {
  for (QVLinkableRef* ref : {&distanceB2, &distanceB1, &distanceA2, &distanceA1, &segmentB, &segmentA})
    ref->Assign(nullptr);
}

int gcongruence4::Write(QVWriteFile& file) {
  WriteReferences(file, {&distanceA1, &distanceA2, &distanceB1, &distanceB2});
  return 1;
}

int gcongruence4::Read(QVReadFile& file) {
  ReadReferences(file, {&distanceA1, &distanceA2, &distanceB1, &distanceB2});
  return 1;
}

void gcongruence4::Detach() {
  for (QVLinkableRef* ref : {&distanceA1, &distanceA2, &distanceB1, &distanceB2}) ref->Assign(nullptr);
}

void gcongruence4::MarkForRebuild() {
  engineFlags |= gengine::kDoomed;
  for (QVLinkableRef* ref : {&distanceA1, &distanceA2, &distanceB1, &distanceB2})
    if (gobject* r = HeldObject(*ref)) r->engineFlags |= gengine::kDoomed;
}

// The relation of one end puts the mark at the opposite end of the same segment, which is the
// centre for the end being adjusted: distanceA1 belongs to the start of the first segment, so the
// mark moves to its end.
void gcongruence4::OnPartChanged(gobject* relation) {
  const gsegment* a = GetSegmentA();
  const gsegment* b = GetSegmentB();
  if (relation == nullptr || a == nullptr || b == nullptr) return;
  if (relation == HeldObject(distanceA1)) PlaceAt(a->EndPoint());
  else if (relation == HeldObject(distanceA2)) PlaceAt(a->StartPoint());
  else if (relation == HeldObject(distanceB1)) PlaceAt(b->EndPoint());
  else if (relation == HeldObject(distanceB2)) PlaceAt(b->StartPoint());
}

gobject* gcongruence4::CloneInto(gob_list& target) {
  if (clone != nullptr) return clone;
  gsegment* a2 = nullptr;
  gsegment* b2 = nullptr;
  if (!CloneSegmentsInto(target, &a2, &b2)) return nullptr;
  return FinishClone(new gcongruence4(a2, b2), target);
}

// The suffix 1 stands for the start point and 2 for the end point of a segment. Changing this
// pairing would break the lookups in OnPartChanged and MakeConstruction.
void gcongruence4::AddImplicitRelations(constraint_engine* engine) {
  const gsegment* a = GetSegmentA();
  const gsegment* b = GetSegmentB();
  if (a == nullptr || b == nullptr) return;
  AddRelationTo(engine, distanceA1, a->StartPoint(), false);
  AddRelationTo(engine, distanceA2, a->EndPoint(), false);
  AddRelationTo(engine, distanceB1, b->StartPoint(), false);
  AddRelationTo(engine, distanceB2, b->EndPoint(), false);
}

// The first two points give the length and the third the centre. For distanceA1 the length runs
// from b1 to b2 and the centre is a2, so a1 is the end that gets adjusted. The centres agree with
// the positions set by OnPartChanged, and distanceB2 is the untested last case.
construction* gcongruence4::MakeConstruction() {
  const gsegment* a = GetSegmentA();
  const gsegment* b = GetSegmentB();
  if (a == nullptr || b == nullptr) return nullptr;
  gpoint* a1 = a->StartPoint();
  gpoint* a2 = a->EndPoint();
  gpoint* b1 = b->StartPoint();
  gpoint* b2 = b->EndPoint();
  if (Visited(distanceA1)) return new construct_congruence_endpoint(b1, b2, a2, HeldObject(distanceA1), this);
  if (Visited(distanceA2)) return new construct_congruence_endpoint(b1, b2, a1, HeldObject(distanceA2), this);
  if (Visited(distanceB1)) return new construct_congruence_endpoint(a1, a2, b2, HeldObject(distanceB1), this);
  return new construct_congruence_endpoint(a1, a2, b1, HeldObject(distanceB2), this);
}
