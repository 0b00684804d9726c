// The text form of a drawing's objects, one line an object, as the drawing
// window's dump and `qvprobe geodoc` print them (tools/qvprobe/README.md):
// `object NAME TYPE MARKS VALUES`.
#pragma once

#include <string>
#include <vector>

#include "numbers/obcd.h"

class gobject;

namespace geomapp {

class GeometryDocument;

// The objects the dump lists (relations left out), in the drawing's order.
std::vector<gobject*> ListedObjects(GeometryDocument& d);
// The line of one object.
std::string ObjectLine(GeometryDocument& d, gobject* o);
// A number as `qvprobe bcd` prints it.
std::string NumberText(const OBCD& x);

}  // namespace geomapp
