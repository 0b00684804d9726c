// Stand-in: objects pasted into a drawing. The editing commands paste lists
// of objects; until they are built, pasting makes nothing.
#include "apps/geometry/document/geometry_document.h"

namespace geomapp {

uint32_t GeometryDocument::PasteObjects(gob_list* /*objects*/, bool /*sameDocument*/, const OBCDPoint& /*offset*/) {
  return 0;
}

}  // namespace geomapp
