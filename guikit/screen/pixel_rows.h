// Runs of 16-bit pixels in one row: the screen's fills and keyed copies,
// several pixels a step.
#pragma once

#include <cstdint>

// Sets `count` pixels from `row` on to `colour`.
void FillPixels(uint16_t* row, int count, uint16_t colour);

// Copies `count` pixels from `from` to `to`, except those equal to `key`
// and, with `skip_white`, those equal to 0xFFFF: those leave `to`'s pixel
// as it was.
void CopyPixelsKeyed(uint16_t* to, const uint16_t* from, int count, uint16_t key, bool skip_white);
