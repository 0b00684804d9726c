#include "geometry/objects/gtie.h"

#include "geometry/constraints/constraint_engine.h"
#include "geometry/constraints/point_constructions.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/relations.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

gtie::gtie(gobject* a, gobject* b, gobject* r) : objectA(a), objectB(b), result(r) {}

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

int gtie::Read(QVReadFile& file) {
  gobject::Read(file);
  for (QVLinkableRef* ref : {&objectA, &objectB, &result}) {
    gobject* o = file.IsOk() ? file.ReadObjectOf<gobject>() : nullptr;
    KeepReadObject(o);
    ref->Assign(o);
  }
  for (QVLinkableRef* ref : {&dependencyA, &dependencyB, &dependencyR}) {
    gobject* o = file.IsOk() ? file.ReadObjectOf<gdependency>() : nullptr;
    KeepReadObject(o);
    ref->Assign(o);
  }
  return 1;
}

void gtie::InheritDoomed() {
  for (QVLinkableRef* ref : {&objectA, &objectB, &result})
    if (gobject* o = HeldObject(*ref); o != nullptr && o->IsDoomed()) engineFlags |= gengine::kDoomed;
}

void gtie::InheritMarkedThroughOwner() {
  for (QVLinkableRef* ref : {&objectA, &objectB, &result}) {
    const gobject* o = HeldObject(*ref);
    if (o == nullptr || !o->IsMarkedOrThroughOwner()) return;
  }
  displayFlags |= gdisplay::kMarkedThroughOwner;
}

void gtie::Detach() {
  for (QVLinkableRef* ref : {&dependencyA, &dependencyB, &dependencyR}) ref->Assign(nullptr);
}

void gtie::MarkForRebuild() { engineFlags |= gengine::kDoomed; }

gobject* gtie::CloneInto(gob_list& target) {
  if (clone != nullptr) return clone;
  gobject* parts[3] = {ObjectA(), ObjectB(), Result()};
  for (gobject*& p : parts)
    if (p != nullptr) p = p->CloneInto(target);
  return FinishClone(CreateLike(parts[0], parts[1], parts[2]), target);
}

void gtie::AddImplicitRelations(constraint_engine* engine) {
  QVLinkableRef* deps[3] = {&dependencyA, &dependencyB, &dependencyR};
  gobject* ends[3] = {ObjectA(), ObjectB(), Result()};
  for (int i = 0; i < 3; ++i) {
    if (ends[i] == nullptr) continue;
    auto* d = new gdependency(this, ends[i]);
    deps[i]->Assign(d);
    if (engine != nullptr) engine->Register(d);
    else d->Attach();
  }
}

bool gtie::GetConstruction(construction** out, bool make) {
  if (rank != 4) return false;
  if (make && out != nullptr) *out = MakeConstruction();
  return true;
}

bool gtie::OnPlan(const QVLinkableRef& dependency) {
  const gobject* d = HeldObject(dependency);
  return d != nullptr && (d->engineFlags & gengine::kPlaced) != 0;
}

construction* gmidpoint::MakeConstruction() {
  if (OnPlan(dependencyR)) return new construct_mid_point(ObjectA(), ObjectB(), Result(), 1);
  if (OnPlan(dependencyB)) return new construct_mid_point(Result(), ObjectA(), ObjectB(), 0);
  return new construct_mid_point(Result(), ObjectB(), ObjectA(), 0);
}
