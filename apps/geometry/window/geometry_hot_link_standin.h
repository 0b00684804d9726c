// Stand-in: the links and pastes a Geometry drawing takes part in by drag
// and drop. A selected object carried out by a drag offers no hot link yet,
// a dropped hot link makes no object, and dropped objects paste nothing,
// until the editing commands build the hot-link client and the paste.
#pragma once

#include "geometry/math/obcd_rect.h"

class QVClipContent;
class QVClipboard;
class gobject;

namespace geomapp {

class GeometryDocument;

// The hot-link client of the object for a drag's data, or null.
QVClipContent* MakeHotLinkGeometryClient(GeometryDocument* document, gobject* object);
// The object of a dropped link made in the drawing; false when none was.
bool DropHotLink(GeometryDocument* document, QVClipboard* dropped);
// The dropped clipboard's objects pasted into the world rectangle; the
// number pasted.
int PasteDropObject(GeometryDocument* document, QVClipboard* dropped, const OBCDRect& world);

}  // namespace geomapp
