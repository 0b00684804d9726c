/*
 * Answers each link or paste request with nothing done: null, false or a count of 0.
 */
#include "apps/geometry/window/geometry_hot_link_standin.h"

namespace geomapp {

QVClipContent* MakeHotLinkGeometryClient(GeometryDocument*, gobject*) { return nullptr; }

bool DropHotLink(GeometryDocument*, QVClipboard*) { return false; }

int PasteDropObject(GeometryDocument*, QVClipboard*, const OBCDRect&) { return 0; }

}  // namespace geomapp
