// The arrowheads of the direction field: a 5 × 5 one-bit glyph for each of
// eight 45-degree directions, counterclockwise from the right (index 8 is
// index 0 again), one byte a row from the top whose top five bits are the
// pixels from the left, and the offset of its top-left pixel from the
// segment's end (left and up). Generated from data/field_arrowheads.tsv.
#pragma once

#include <cstdint>

struct FieldArrowhead {
  uint8_t rows[5];
  int8_t dx;
  int8_t dy;
};

inline constexpr int kFieldArrowheadCount = 8;
extern const FieldArrowhead kFieldArrowheads[kFieldArrowheadCount];
