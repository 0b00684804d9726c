// The transformation that relates two selected points: the transformation
// object under which one point is the image of the other, and the texts of
// its rotation angle and dilation factor.
#pragma once

#include <cstdint>

#include "geometry/objects/gobject.h"
#include "storage/objects/qv_string.h"

class gtransform;

namespace geomsel {

// The transformation mapping one point onto the other (either way), or null.
gtransform* TransformBetween(const gobject* p, const gobject* q);
// Whether the transformation's definition is fixed by the object that
// defines it (a vector, a line, a centre): only a plain map typed in the
// transformation dialog can be edited.
bool TransformDefinitionIsFixed(const gtransform* t);
// Code 2075: the rotation's angle in the Measure Angle unit; code 2065: the
// dilation's factor; 7 significant digits. Empty without such a
// transformation, or for another code.
QVString TransformParameterText(const gobject* p, const gobject* q, int32_t code);

}  // namespace geomsel
