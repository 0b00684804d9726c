/*
 * Keeps three objects in agreement under one rule by adding dependency relations between the tie
 * and each of them. Registration first makes the result line of a bisector that lacks one, then
 * the relations; the planner's placed flags on these later tell MakeConstruction which object to
 * compute. The relations must therefore exist before a construction is requested. A tangent
 * differs: its curve and point are the first ends of their relations, and it computes the line in
 * every case. Streaming works on all six references, while cloning copies the three objects and
 * leaves the relations to registration.
 */
#include "geometry/objects/gtie.h"

#include "geometry/constraints/constraint_engine.h"
#include "geometry/constraints/line_constructions.h"
#include "geometry/constraints/point_constructions.h"
#include "geometry/math/line_computations.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/relations.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "numbers/obcd_values.h"

// Only the objects are set; the dependency fields stay empty until AddImplicitRelations runs.
gtie::gtie(gobject* a, gobject* b, gobject* r) : objectA(a), objectB(b), result(r) {}

// The relations are released before the objects they connect.
gtie::~gtie() {
  for (QVLinkableRef* ref : {&dependencyR, &dependencyB, &dependencyA, &result, &objectB, &objectA})
    ref->Assign(nullptr);
}

int gtie::Write(QVWriteFile& file) {
  gobject::Write(file);
  for (QVLinkableRef* ref : {&objectA, &objectB, &result, &dependencyA, &dependencyB, &dependencyR})
    file.WriteObject(HeldObject(*ref));
  return 1;
}

// The order matches Write. Once the stream fails, each remaining reference is set to null, and the
// return value is still 1, so the caller must check the file.
int gtie::Read(QVReadFile& file) {
  gobject::Read(file);
  for (QVLinkableRef* ref : {&objectA, &objectB, &result}) {
    gobject* o = file.IsOk() ? ReadKeptObject<gobject>(file) : nullptr;
    ref->Assign(o);
  }
  for (QVLinkableRef* ref : {&dependencyA, &dependencyB, &dependencyR}) {
    gobject* o = file.IsOk() ? ReadKeptObject<gdependency>(file) : nullptr;
    ref->Assign(o);
  }
  return 1;
}

// Losing one of the three objects dooms the tie, since the rule needs them all.
void gtie::InheritDoomed() {
  for (QVLinkableRef* ref : {&objectA, &objectB, &result})
    if (gobject* o = HeldObject(*ref); o != nullptr && o->IsDoomed()) engineFlags |= gengine::kDoomed;
}

// The tie follows a selection only when all three objects are in it. Selecting two points without
// their midpoint leaves it out, and a missing object counts as unselected.
void gtie::InheritMarkedThroughOwner() {
  for (QVLinkableRef* ref : {&objectA, &objectB, &result}) {
    const gobject* o = HeldObject(*ref);
    if (o == nullptr || !o->IsMarkedOrThroughOwner()) return;
  }
  displayFlags |= gdisplay::kMarkedThroughOwner;
}

// Drops the relations and keeps the objects, so the tie can be registered again.
void gtie::Detach() {
  for (QVLinkableRef* ref : {&dependencyA, &dependencyB, &dependencyR}) ref->Assign(nullptr);
}

// For a tie this means being doomed, the same flag a lost object would cause.
void gtie::MarkForRebuild() { engineFlags |= gengine::kDoomed; }

// The parts are cloned first so the copy refers to copies; a missing part stays null. CreateLike
// keeps the class and, for angle bisectors, the signs.
gobject* gtie::CloneInto(gob_list& target) {
  if (clone != nullptr) return clone;
  gobject* parts[3] = {ObjectA(), ObjectB(), Result()};
  for (gobject*& p : parts)
    if (p != nullptr) p = p->CloneInto(target);
  return FinishClone(CreateLike(parts[0], parts[1], parts[2]), target);
}

namespace {

// Makes the dependency relation, stores and registers it (attaches it
// without an engine).
void AddDependency(constraint_engine* engine, QVLinkableRef& field, gobject* first, gobject* second) {
  // With either end missing no relation is made and the field is left alone; OnPlan then reads an
  // empty field as not placed.
  if (first == nullptr || second == nullptr) return;
  auto* d = new gdependency(first, second);
  field.Assign(d);
  if (engine != nullptr) engine->Register(d);
  else d->Attach();
}

// Stores a new result line and registers it as an object of the figure.
void AddResultLine(constraint_engine* engine, QVLinkableRef& result, gline* line) {
  // The tie holds the line before the engine receives it. Without an engine the line is only
  // stored.
  result.Assign(line);
  if (engine != nullptr) engine->AddObject(line);
}

}  // namespace

void gtie::AddImplicitRelations(constraint_engine* engine) {
  AddDependency(engine, dependencyA, this, ObjectA());
  AddDependency(engine, dependencyB, this, ObjectB());
  AddDependency(engine, dependencyR, this, Result());
}

bool gtie::GetConstruction(construction** out, bool make) {
  // With make false the caller just learns whether a construction is available; nothing is
  // allocated.
  if (rank != 4) return false;
  if (make && out != nullptr) *out = MakeConstruction();
  return true;
}

bool gtie::OnPlan(const QVLinkableRef& dependency) {
  const gobject* d = HeldObject(dependency);
  return d != nullptr && (d->engineFlags & gengine::kPlaced) != 0;
}

// The third argument is the object computed. R is tested first, then B, and A is the remaining
// case. With A (0, 0) and R (3, 1), computing B gives (6, 2).
construction* gmidpoint::MakeConstruction() {
  if (OnPlan(dependencyR)) return new construct_mid_point(ObjectA(), ObjectB(), Result(), 1);
  if (OnPlan(dependencyB)) return new construct_mid_point(Result(), ObjectA(), ObjectB(), 0);
  return new construct_mid_point(Result(), ObjectB(), ObjectA(), 0);
}

// ---- perpendicular bisectors -------------------------------------------------------------

void gperpendicular_bisector::AddImplicitRelations(constraint_engine* engine) {
  // A result that was read or cloned is kept; only a missing one is computed.
  if (Result() == nullptr && ObjectA() != nullptr && ObjectB() != nullptr) {
    OBCDLine line;
    PerpendicularBisector(&line, ObjectA()->GetPoint(), ObjectB()->GetPoint(), LineFallbackNormal());
    AddResultLine(engine, result, new gline(line));
  }
  // Must come last: the base adds no relation for a null result, so the line has to exist by now.
  gtie::AddImplicitRelations(engine);
}

// Each point is the mirror image of the other in the line: A (1, 0) and the line x = 3 give B (5,
// 0).
construction* gperpendicular_bisector::MakeConstruction() {
  if (OnPlan(dependencyR)) return new construct_perpendicular_bisector(ObjectA(), ObjectB(), Result());
  if (OnPlan(dependencyB)) return new construct_reflection(ObjectA(), Result(), ObjectB());
  return new construct_reflection(ObjectB(), Result(), ObjectA());
}

// ---- angle bisectors ----------------------------------------------------------------------

gangle_bisector::gangle_bisector(gobject* a, gobject* b, int32_t multiplier) : gtie(a, b, nullptr) {
  const auto* la = dynamic_cast<const gline*>(a);
  const auto* lb = dynamic_cast<const gline*>(b);
  // If either object is not a line, both signs keep their default of 1.
  if (la == nullptr || lb == nullptr) return;
  const OBCDPoint m = Midpoint(la->GetFootOfOrigin(), lb->GetFootOfOrigin());
  const OBCDLine l1 = la->GetLine(), l2 = lb->GetLine();
  // The two tests use opposite conventions. If m gives 2 in the first line's equation and 3 in the
  // second's, signA is -1 and signB is 1; a negative multiplier then makes signB -1 and selects
  // another bisector.
  signA = ObcdGreater(OBCDPoint::DotPlus(l1.Normal(), m, l1.c), 0) ? -1 : 1;
  signB = ObcdGreater(OBCDPoint::DotPlus(l2.Normal(), m, l2.c), 0) ? 1 : -1;
  signB *= multiplier < 0 ? -1 : 1;
}

int gangle_bisector::Write(QVWriteFile& file) {
  gtie::Write(file);
  file.WriteU32(static_cast<uint32_t>(signA));
  file.WriteU32(static_cast<uint32_t>(signB));
  return 1;
}

int gangle_bisector::Read(QVReadFile& file) {
  gtie::Read(file);
  if (!file.IsOk()) return 1;
  // The cast undoes the one in Write: -1 is stored as 4294967295 and comes back as -1.
  signA = static_cast<int32_t>(file.ReadU32());
  signB = static_cast<int32_t>(file.ReadU32());
  return 1;
}

void gangle_bisector::AddImplicitRelations(constraint_engine* engine) {
  if (Result() == nullptr && ObjectA() != nullptr && ObjectB() != nullptr) {
    OBCDLine line;
    int32_t cancel = 0;
    AngleBisector(&line, ObjectA()->GetLine(), signA, ObjectB()->GetLine(), signB, &cancel);
    auto* made = new gline(line);
    // Parallel lines whose chosen bisector does not exist.
    if (cancel != 0) made->SetDefined(false);
    // An undefined line is stored and registered too, so the tie still has a result to depend on.
    AddResultLine(engine, result, made);
  }
  gtie::AddImplicitRelations(engine);
}

// Only computing the bisector needs the signs. Either line follows from the other by reflection in
// the bisector.
construction* gangle_bisector::MakeConstruction() {
  if (OnPlan(dependencyR)) return new construct_angle_bisector_mid_line(ObjectA(), ObjectB(), signA, signB, Result());
  if (OnPlan(dependencyB)) return new construct_reflection(ObjectA(), Result(), ObjectB());
  return new construct_reflection(ObjectB(), Result(), ObjectA());
}

// ---- curve tangents -------------------------------------------------------------------------

void gcurve_tangent::InheritDoomed() {
  // The base decides whether the tie is doomed; only then does doom spread to its relations and
  // line. The curve and point are not touched.
  gtie::InheritDoomed();
  if (!IsDoomed()) return;
  // The tangent line goes with its curve or point.
  for (QVLinkableRef* ref : {&dependencyA, &dependencyB, &dependencyR, &result})
    if (gobject* o = HeldObject(*ref)) o->engineFlags |= gengine::kDoomed;
}

// Looser than the base: a selected curve and tangent line suffice, and the point of contact is
// then brought along.
void gcurve_tangent::InheritMarkedThroughOwner() {
  gobject* a = ObjectA();
  gobject* r = Result();
  if (a == nullptr || r == nullptr || !a->IsMarkedOrThroughOwner() || !r->IsMarkedOrThroughOwner()) return;
  displayFlags |= gdisplay::kMarkedThroughOwner;
  if (gobject* b = ObjectB()) b->displayFlags |= gdisplay::kMarkedThroughOwner;
}

// The tie is the second end for curve and point, which is where HasCurveTangentAt looks for it.
void gcurve_tangent::AddImplicitRelations(constraint_engine* engine) {
  AddDependency(engine, dependencyA, ObjectA(), this);
  AddDependency(engine, dependencyB, ObjectB(), this);
  AddDependency(engine, dependencyR, this, Result());
}

// The placed flags are not consulted, as the line is the only object a tangent computes.
construction* gcurve_tangent::MakeConstruction() {
  return new construct_curve_tangent(ObjectA(), ObjectB(), Result());
}

bool HasCurveTangentAt(const gobject* object, const gobject* point) {
  if (object == nullptr || object->relations == nullptr) return false;
  gob_iterator it;
  for (gobject* r = object->relations->First(it); r != nullptr; r = object->relations->Next(it)) {
    if (r->GetTypeCode() != gtype::kDependency) continue;
    // Dependencies leading to other kinds of object give null here and are passed over.
    const auto* tie = dynamic_cast<const gcurve_tangent*>(static_cast<edge*>(r)->b);
    if (tie != nullptr && tie->ObjectB() == point) return true;
  }
  return false;
}
