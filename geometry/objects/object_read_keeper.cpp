#include "geometry/objects/object_read_keeper.h"

#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"

namespace {

gob_list& Kept() {
  static gob_list* kept = new gob_list();
  return *kept;
}

int g_readDepth = 0;

}  // namespace

void KeepReadObject(gobject* object) {
  if (object != nullptr) Kept().Append(object);
}

ObjectReadScope::ObjectReadScope() { ++g_readDepth; }

ObjectReadScope::~ObjectReadScope() {
  if (--g_readDepth == 0) Kept().Clear();
}

bool ObjectReadScope::IsKept(const gobject* object) { return Kept().Contains(object); }
