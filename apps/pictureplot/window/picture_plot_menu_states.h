// Which menu commands of the x-y graph window are enabled in each work state
// of its sheet (0 plotting, 1 playback, 2 the t-x/t-y window, 3 plot
// editing).
#pragma once

#include <cstdint>

struct PicturePlotMenuState {
  uint16_t command;
  uint8_t state0;
  uint8_t state1;
  uint8_t state23;
};

extern const PicturePlotMenuState kPicturePlotMenuStates[];
extern const int32_t kPicturePlotMenuStateCount;
