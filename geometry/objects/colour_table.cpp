#include "geometry/objects/colour_table.h"

namespace {

constexpr uint16_t kColourTable[kColourTableSize] = {0x0000, 0x633F, 0x0660, 0x07FF, 0xF986, 0xF99B,
                                                     0xFFE0, 0xFFFF, 252,    254,    255};

}  // namespace

uint16_t ColourFromIndex(uint32_t index) { return index < kColourTableSize ? kColourTable[index] : 0; }

uint32_t ColourToIndex(uint16_t colour) {
  for (uint32_t i = 0; i < kColourTableWritten; ++i)
    if (kColourTable[i] == colour) return i;
  return 0;
}
