/*
 * Converts colours to table indexes and back; the search ascends, so a repeated colour yields its
 * lowest index.
 */
#include "geometry/objects/colour_table.h"

#include "geometry/objects/generated/geometry_object_tables.h"

uint16_t ColourFromIndex(uint32_t index) { return index < kColourTableSize ? kColourTableValues[index] : 0; }

uint32_t ColourToIndex(uint16_t colour) {
  for (uint32_t i = 0; i < kColourTableWritten; ++i)
    if (kColourTableValues[i] == colour) return i;
  return 0;
}
