// Up to ten real roots of f(x) = 0 in [lower, upper] without knowing how
// many there are: a walk away from the start value, first upwards and then
// downwards, with a step that follows the curvature of f. A change of sign
// of f is refined by bisection and the bounded solver, a turn of the slope
// while f keeps its sign by an extremum search for a touching root, and
// points where f is undefined are walked around to the edge of its domain.
// Every root is tidied (0, short decimals, multiples of pi/120 and e/120,
// square roots of multiples of 1/120) when that makes f exactly 0. With
// kind 2 (a financial calculation) the integers 0 to 300 are searched when
// nothing else was found. The algebra kernel's numeric solve of any
// equation that is neither a polynomial nor holds an integral lands here.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

inline constexpr uint32_t kNumSolveMaxRoots = 10;
inline constexpr uint32_t kNumSolveMaxEvaluations = 40000;

// 0 with *count roots in results (in the order found; 0 roots only after
// the integer search of kind 2); 16 upper below lower; 18 the evaluations
// ran out before a root; 27 no root; 1 Break, 4 memory. start is clipped
// into the bounds (and replaced by a root when the search starts again from
// it). right and tolerance only go to the bounded solver. kind: 0 plain,
// 1 holds sin, cos or tan, 2 holds a financial calculation. Setup bytes 2
// and 3 take angleUnit and complexMode for the call, and the kernel's
// numeric-solving flag is set.
uint16_t NumSolveScan(const uint8_t* f, const uint8_t* right, const uint8_t* variable, const OBCD* lower,
                      const OBCD* upper, uint8_t angleUnit, uint8_t complexMode, OBCD* start,
                      OBCD results[kNumSolveMaxRoots], uint32_t* count, const OBCD* tolerance, uint16_t kind);

// f(x): code 15 gives +infinity and 0; another code an error value and the
// code; a non-real result the undefined value and 0.
uint16_t NumSolveEvaluate(const uint8_t* image, const uint8_t* variable, const OBCD* x, OBCD* out);
// As NumSolveEvaluate; a value with 0 < |f| < 1E-12 is evaluated again at x
// made exact, and an exact 0 replaces it (4 from that is returned).
uint16_t NumSolveEvaluateSnapZero(const uint8_t* image, const uint8_t* variable, const OBCD* x, OBCD* out);
