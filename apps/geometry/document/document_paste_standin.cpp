// Stand-in: objects made from typed text and objects pasted into a drawing.
// The measurement box makes objects from typed equations and the editing
// commands paste lists of objects; until they are built, neither makes
// anything.
#include "apps/geometry/document/geometry_document.h"

namespace geomapp {

bool GeometryDocument::CreateFromText(const char* /*text*/) { return false; }

uint32_t GeometryDocument::PasteObjects(gob_list* /*objects*/, bool /*sameDocument*/, const OBCDPoint& /*offset*/) {
  return 0;
}

}  // namespace geomapp
