// Entries of the numeric solver and of list-valued tables: an equation text
// split into the images of its two sides, and the length of a list result.
#pragma once

#include <cstdint>

// The equation text evaluated with var bound: its left and right sides (an
// expression without "=" is the left side, 0 the right) and the variable as
// images on the application heap (CasAppHeapAlloc). 1, or 3 with *status the
// code: 4 no text or no memory, 35 a system-variable name, 39 a name longer
// than 8 bytes, 2 an inequality, list or matrix, 65 variables besides var.
uint32_t CasPrepareEquation(const char* text, const char* var, uint8_t** left, uint8_t** right, uint8_t** varImage,
                            uint16_t* status);
// The number of values the image's result has with var bound: a list's
// length (0 gives 9), the longest list of a financial result's list
// argument, else 0 (with *count 0). 0 or the code (4 for no image).
uint32_t CasCountListResult(const uint8_t* image, const char* var, uint32_t* count);
