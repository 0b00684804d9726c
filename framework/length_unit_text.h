// The suffix of a length unit as the geometry measurements and the labelled
// character runs show it.
#pragma once

#include <cstdint>

#include "storage/objects/qv_string.h"

// Unit 1 "mm", 2 "cm", 3 "m", 4 "km", 5 "in", 6 "ft", 7 "yd", 8 "mi"; with
// squared, the superscript two (0xEDF2) follows. Any other unit: empty.
void MakeLengthUnitText(QVString& out, uint32_t unit, bool squared);
QVString GetLengthUnitText(uint32_t unit, bool squared);
