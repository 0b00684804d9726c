// The pictures of the graph view's cursor pad: a 66 x 66 background and a
// 22 x 22 button for EXE (13) and each arrow key (606 up, 607 down, 608
// left, 609 right), each button in a normal and a pressed form; 16-bit
// pictures whose transparent colour is 0x0410. Made once, kept for the life
// of the program.
#pragma once

#include <cstdint>

struct PegBitmap;

namespace diffcalc {

const PegBitmap* CursorPadBackground();
// Null for a key without a button.
const PegBitmap* CursorPadButton(uint16_t key, bool pressed);

}  // namespace diffcalc
