// The selection classes by kind: each registers a maker of an empty
// selection (the stream reads it) and a maker over its objects (the factory
// makes it), so that classes of later steps join without the factory
// knowing them. A kind without a class makes nothing.
#pragma once

#include <cstdint>

#include "geometry/objects/application_services.h"

namespace geomsel {

using SelectionObjectMaker = GeometrySelection* (*)(gobject* first, gobject* second);
void RegisterSelectionClass(uint32_t kind, GeometrySelectionMaker empty, SelectionObjectMaker withObjects);
// The selection of the kind over the objects, or null without a class.
GeometrySelection* MakeSelectionOfKind(uint32_t kind, gobject* first, gobject* second);
// Registers the classes of this folder (idempotent).
void RegisterGeometrySelections();
// Whether the selection's class offers the code in its code button.
bool OffersCode(const GeometrySelection* selection, uint16_t code);

}  // namespace geomsel
