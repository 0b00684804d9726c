// The inverse of a decreasing upper-tail probability Q(x), x >= 0, shared by
// the chi-square, t and F inverses: bracketing by powers of ten from 10 up to
// 9E999, then bisection until the midpoint equals the bound it replaces
// (at most 101 steps).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// Q(x) into q; its code (a non-zero code ends the search with it).
using StatUpperTailFn = uint16_t (*)(const void* context, const OBCD& x, OBCD* q);

// x with Q(x) = area into out. 53 when the bracket passes 9E999 (written into
// out) or the bisection exceeds 101 steps; 1 on Break.
uint16_t StatUpperTailInverseSearch(const OBCD& area, StatUpperTailFn tail, const void* context, OBCD* out);
