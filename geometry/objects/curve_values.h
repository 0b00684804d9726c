// What the constructions ask of the conic and arc classes: the conic value
// of a conic object, and how many segments an arc draws with (below 2 for an
// arc whose angle is not a finite number or is below one degree).
#pragma once

#include <cstdint>

class gobject;
struct OBCDEllipse;

// False, and out untouched, when the object holds no conic value.
bool ConicValueOf(const gobject* conic, OBCDEllipse* out);
int32_t ArcSegmentCount(gobject* arc);
