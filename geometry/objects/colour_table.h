// The attribute colours A, B and C travel as indexes into the colour table
// (data/colour_table.tsv). The writer looks among the first ten entries (a
// colour not found is written as index 0); the reader also accepts index 10
// (255), and gives 0 for 11-15.
#pragma once

#include <cstdint>

constexpr uint32_t kColourTableWritten = 10;

uint16_t ColourFromIndex(uint32_t index);
uint32_t ColourToIndex(uint16_t colour);
