// Numbers from stored expression images, for callers outside the kernel
// (the statistics engine's list routines).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// Mode 0: evaluates the image approximately and writes its value as a real
// part and an imaginary part (out[0], out[1]; signed infinities stay signed
// infinities). 0, 15 on overflow, or the evaluation's error code.
uint16_t CasConvertImageNumber(const uint8_t* image, OBCD out[2], uint32_t mode);
