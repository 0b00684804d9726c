// The graph window's first slider set with one slider, a from 0 to 1 in
// steps of 0.3, as the slider animation tests play it.
#pragma once

#include <cstdint>

#include "plot/sliders/slider_records.h"
#include "testing/bcd_literals.h"

namespace pptest {

// Writes the record; 0 when it was stored.
inline uint32_t WriteSliderAFromZeroToOne() {
  SliderRecord record;
  record.name[0] = 'a';
  record.value = qvtest::Num("0");
  record.minimum = qvtest::Num("0");
  record.maximum = qvtest::Num("1");
  record.step = qvtest::Num("0.3");
  return WriteSliderRecord("SLD_GRA1", record);
}

}  // namespace pptest
