// The mark Picture Plot draws on each plotted point: 19 x 19 pixels
// centred on the point, a lattice of diagonal strokes.
#pragma once

#include <cstdint>

inline constexpr int32_t kPicturePlotMarkSide = 19;
// Row r from the top: bit c set when the pixel in column c (from the left)
// is drawn.
extern const uint32_t kPicturePlotMarkRows[kPicturePlotMarkSide];
