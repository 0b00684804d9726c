#include "geometry/objects/image_relations.h"

#include "geometry/objects/gob_list.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/object_read_keeper.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

gimage::gimage(gobject* transformation, gobject* object, uint32_t dir) : edge(transformation, object), direction(dir) {
  SetDegrees(2);
}

gimage::~gimage() {
  if (partner != nullptr && partner->partner == this) partner->partner = nullptr;
}

int gimage::Write(QVWriteFile& file) {
  edge::Write(file);
  file.WriteObject(partner);
  file.WriteU32(direction);
  return 1;
}

int gimage::Read(QVReadFile& file) {
  edge::Read(file);
  if (!file.IsOk()) return 1;
  // The partner must be the other image relation of the pair.
  gimage* other = ReadKeptEnd<gimage>(file);
  if (other != nullptr && other != this) {
    partner = other;
    AddRelation(other);
  }
  if (file.IsOk()) direction = file.ReadU32();
  return 1;
}

void gimage::OrphanParts() {
  if (IsDoomed() && partner != nullptr) partner->engineFlags |= gengine::kDoomed;
}

void gimage::Detach() {
  // Our relation list may hold the last reference to the partner: keep it
  // alive while unpairing.
  if (gimage* other = partner; other != nullptr) {
    QVLinkableRef hold(other);
    other->RemoveRelation(this);
    // The hold on the partner goes whether or not it names us back (a
    // damaged figure's partners may run in a ring that would hold itself).
    RemoveRelation(other);
    if (other->partner == this) other->partner = nullptr;
    partner = nullptr;
  }
  edge::Detach();
}

void gimage::SetPartner(gimage* other) {
  partner = other;
  AddRelation(other);
}

gobject* gobject::FindImageUnder(gtransform* transform) const {
  if (relations == nullptr || transform == nullptr) return nullptr;
  gob_iterator it;
  for (gobject* r = relations->First(it); r != nullptr; r = relations->Next(it)) {
    if (r->GetTypeCode() != 40) continue;
    const auto* image = static_cast<const gimage*>(r);
    if (image->a != static_cast<const gobject*>(transform) || image->partner == nullptr) continue;
    if (image->direction != 0) return image->partner->b;
  }
  return nullptr;
}
