// A small font with exact geometry for text tests, 5 rows high:
//   'A' 3 wide, every pixel set; 'B' 4 wide, only its first column set;
//   'C' width 0 (drawn as the kit's missing glyph);
//   '0' and '1' on a fixed-width page of 2 columns ('0' its left column, '1' its right);
//   0xEC41 6 wide, its first and last rows set.
#pragma once

#include "guikit/screen/peg_font.h"

namespace qvtest {

const PegFont* SyntheticFont();

// A fixed-width font for text geometry: the printable ASCII characters 0x20
// to 0x7E, each kFixedGlyphWidth pixels wide and 5 rows high, its first three
// columns inked.
constexpr int kFixedGlyphWidth = 4;
const PegFont* FixedWidthFont();

}  // namespace qvtest
