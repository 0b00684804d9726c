// The pictures of the conics editor's ten forms (258 x 32, 16-bit), drawn in
// code once: the form's template in the default font and a small sketch of
// its curve at the right.
#pragma once

#include <cstdint>

struct PegBitmap;

namespace graphtable {

inline constexpr uint16_t kConicFormPictureWidth = 258, kConicFormPictureHeight = 32;

// The picture of form index 0 to 9 (null for another index or without a
// screen); the same picture for the life of the program.
PegBitmap* ConicFormPicture(int32_t index);

}  // namespace graphtable
