// The construction choice that points and circles share. Only the rows that
// need no construction class beyond null_construction are here: rank 0, and
// rank 2 when pinned; every other row comes with its construction class.
#include "geometry/constraints/construction.h"
#include "geometry/objects/gpoint.h"

bool ChooseCircleConstruction(gobject* object, construction** out, bool make) {
  const bool pinned = (object->optionFlags & (goption::kPinned | goption::kPinnedTentatively)) != 0;
  if (object->rank == 0 || (object->rank == 2 && pinned)) {
    if (make && out != nullptr) *out = new null_construction(object);
    return true;
  }
  return false;
}
