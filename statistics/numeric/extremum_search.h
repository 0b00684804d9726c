// fMin and fMax by numeric search: a grid scan of the interval followed by
// decade-by-decade zooming around the best point, with infinite bounds
// replaced by large finite ones, a search for the defined part of the
// interval when an end value is not finite, extra scans near the origin
// for wide intervals and a final snap of the point to a multiple of pi/120.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// mode 0 minimum, 1 maximum; n the precision, an integer 1..9. 0 with the
// point in x and the value in y; 8 a bound TRUE or FALSE, n not an integer
// 1..9; 16 lower not below upper; 27 no finite value in the interval; 32 a
// truth value at an end; the evaluator's own code (1 Break ...). On
// failure x and y hold the same error value. Setup bytes 2 and 3 take
// angleUnit and complexMode for the call.
uint16_t StatFindExtremum(uint16_t mode, const uint8_t* function, const uint8_t* variable, const OBCD* lower,
                          const OBCD* upper, const OBCD* n, uint8_t angleUnit, uint8_t complexMode, OBCD* x,
                          OBCD* y);

// The grid of [a, b]: step a power of ten near (b - a) / 100 and the number
// of grid intervals.
void StatScanGrid(const OBCD* a, const OBCD* b, OBCD* step, int32_t* count);

// One evaluation of f at the real point x (x then holds the value): 0, 17
// for a non-real value, 32 for a truth value, or the evaluator's code. The
// strict form turns 15 and 16 into 27 and a non-real value into 27 outside
// Real mode (complexMode 1).
uint16_t StatEvalRealPoint(const uint8_t* function, const uint8_t* variable, OBCD* point);
uint16_t StatEvalRealPointStrict(const uint8_t* function, const uint8_t* variable, OBCD* point,
                                 uint16_t complexMode);
