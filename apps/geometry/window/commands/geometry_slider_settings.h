// The Geometry slider settings between the records of "system" and a
// drawing: the four kinds' ranges ("SLD_GEO1" angle, "SLD_GEO2"
// supplementary angle, "SLD_GEO3" length, "SLD_GEO4" radius) and the first
// two words of "SLD_INFO".
#pragma once

#include <cstdint>

#include "numbers/obcd.h"

struct SliderRecord;

namespace geomapp {

class GeometryDocument;

// A missing record gives its kind's default range (angles converted to the
// Geometry angle unit).
void ReadSliderSettings(GeometryDocument& drawing);
// Each record with the drawing's caption, range and step (its value the
// minimum), nothing unless the first maximum is above 0.
void WriteSliderSettings(const GeometryDocument& drawing);
// One step of an automatic slider run from the record's value: rising
// (*rising 1) by the step until past the maximum, which turns it; falling
// until below the minimum, which turns it and lowers *mode (the run ends at
// 0). The step must be above 0.
OBCD NextSliderRunValue(const SliderRecord& record, uint32_t* mode, uint32_t* rising);

}  // namespace geomapp
