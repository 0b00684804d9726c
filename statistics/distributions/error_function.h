// The error function erf(x), its complement erfc(x) = 1 - erf(x) and the
// inverse error function, on decimal numbers. Neither routine checks its
// argument: the code answered is the error code held in the result (0 when
// the result is no error value); callers validate first.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// complement 0: erf(x); any other value: erfc(x).
uint16_t StatErf(const OBCD* x, uint32_t complement, OBCD* out);

// erf^-1(y) for -1 < y < 1.
uint16_t StatErfInverse(const OBCD* y, OBCD* out);

// erfc^-1(q) for 0 < q < 0.01 by Newton's method on ln erfc, for q too
// small to be carried as 1 - q: a tail area's digits are all kept.
uint16_t StatErfcInverse(const OBCD* q, OBCD* out);

// S(x) = 1 - 1/(2x^2) + 3/(2x^2)^2 - ... with erfc(x) = e^(-x^2)/(x sqrt(pi))·S(x),
// for x >= 16, where the terms fall by 1/512 at least (erfc itself is
// answered 0 there).
OBCD StatErfcAsymptoticSeries(const OBCD& x);
