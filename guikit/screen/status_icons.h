// Artwork of the status area: the eight 1-bit 18 x 18 frames of the busy
// animation and the state icons (16-bit, transparent colour 0x0410).
#pragma once

#include "guikit/screen/peg_bitmap.h"

// Frame 0 to 7 of the busy animation (1-bit 18 x 18; the ink is set by the caller).
const uint8_t* PegBusyFrameBits(int frame);
// 18 x 18 icons: 0 first indicator, 1 second indicator, 2 Shift.
const uint16_t* PegStateIconPixels(int which);
// The 19 x 16 icon of the right cell.
const uint16_t* PegRightIconPixels();
