// A small font with exact geometry for text tests, 5 rows high:
//   'A' 3 wide, every pixel set; 'B' 4 wide, only its first column set;
//   'C' width 0 (drawn as the kit's missing glyph);
//   '0' and '1' on a fixed-width page of 2 columns ('0' its left column, '1' its right);
//   0xEC41 6 wide, its first and last rows set.
#pragma once

#include "guikit/screen/peg_font.h"

namespace qvtest {

const PegFont* SyntheticFont();

}  // namespace qvtest
