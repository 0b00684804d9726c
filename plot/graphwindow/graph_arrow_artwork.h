// Our own pictures of the G-Controller's four arrow buttons: a filled
// triangle on a light face in a dark frame, and the pressed face inverted.
// Up and down are 23 × 18 pixels, left and right 18 × 23.
#pragma once

#include <cstdint>

struct PegBitmap;

// key 606 up, 607 down, 608 left, 609 right; pressed for the second image.
// The pictures live as long as the program.
const PegBitmap* GraphArrowPicture(uint16_t key, bool pressed);
