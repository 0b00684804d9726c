// The waits of Wait, GetKey and GetPen, on the platform tick clock and the
// host's event pump, over the host key state the host fills
// (storage/flash/key_flags.h): the press flags of the calculator keys 8 to
// 42, their PC keys held down, and the pen's touch.
#pragma once

#include <cstdint>

namespace prog {

// Waits up to seconds; a key-down waiting in the host, the pen, a key press
// or Break end it early. 0.
uint16_t ProgWaitSeconds(uint32_t seconds);
// Up to 500 ms for a key of indexes 8 to 42: its code in *code at the first
// hit; *code is left as it was when none came. 0.
uint16_t ProgWaitKey(uint32_t* code);
// Up to 500 ms for a touch of the pen: its point, else 0 and 0. 0.
uint16_t ProgWaitPen(int32_t* x, int32_t* y);

}  // namespace prog
