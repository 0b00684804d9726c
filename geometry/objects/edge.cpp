#include "geometry/objects/edge.h"

#include "geometry/objects/gob_list.h"
#include "geometry/objects/object_read_keeper.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

edge::edge() = default;

edge::edge(gobject* first, gobject* second) : a(first), b(second) { SetDegrees(1); }

OBCD edge::GetValue() const { return ObcdZero(); }

int edge::Write(QVWriteFile& file) {
  gobject::Write(file);
  file.WriteObject(a);
  file.WriteObject(b);
  WriteFields(file);
  return 1;
}

int edge::Read(QVReadFile& file) {
  gobject::Read(file);
  // The ends must be objects of the figure (vertex classes). Every object
  // read here is held until the list that is being read has taken what it
  // keeps.
  a = ReadKeptEnd<vertex>(file);
  if (file.IsOk()) {
    b = ReadKeptEnd<vertex>(file);
  }
  if (file.IsOk()) ReadFields(file);
  return 1;
}

void edge::InheritDoomed() {
  if ((a != nullptr && a->IsDoomed()) || (b != nullptr && b->IsDoomed())) engineFlags |= gengine::kDoomed;
}

void edge::InheritMarkedThroughOwner() {
  if (a != nullptr && a->IsMarkedOrThroughOwner() && (b == nullptr || b->IsMarkedOrThroughOwner()))
    displayFlags |= gdisplay::kMarkedThroughOwner;
}

void edge::RescueParts() {
  if (IsDoomed()) return;
  if (a != nullptr) a->engineFlags &= static_cast<uint16_t>(~gengine::kOrphan);
  if (b != nullptr) b->engineFlags &= static_cast<uint16_t>(~gengine::kOrphan);
}

void edge::MarkForRebuild() {
  if (RebuildsWithParts()) engineFlags |= gengine::kOrphan;
}

void edge::Detach() {
  // The relation lists may hold the last references: the ends are taken
  // first, and nothing of this relation is used after the second removal.
  gobject* first = a;
  gobject* second = b != a ? b : nullptr;
  if (first != nullptr) first->RemoveRelation(this);
  if (second != nullptr) second->RemoveRelation(this);
}

void edge::Attach() {
  if (a != nullptr) a->AddRelation(this);
  if (b != nullptr && b != a) b->AddRelation(this);
}

gobject* edge::CloneInto(gob_list& target) {
  if (clone != nullptr) return clone;
  gobject* a2 = a != nullptr ? a->CloneInto(target) : nullptr;
  gobject* b2 = b != nullptr ? b->CloneInto(target) : nullptr;
  // An end without a copy leaves the relation out of the copy.
  if (a2 == nullptr || (b != nullptr && b2 == nullptr)) return nullptr;
  edge* copy = CreateLike(a2, b2);
  if (copy == nullptr) return nullptr;
  copy->CopyWordsFrom(this);
  target.Append(copy);
  clone = copy;
  return copy;
}
