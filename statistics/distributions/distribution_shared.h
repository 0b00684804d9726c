// Routines several distribution kernels share: finite stand-ins for
// infinite bounds (1E999 in the built-in engine's mode 1, else 1E299), the
// constant 0.0001, the edge cases of the upper-tail inverse kernels and the
// tests for a cancelled difference of cumulative values.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

void StatMinusInfinityBound(OBCD* out);
void StatPlusInfinityBound(OBCD* out);
// The large bound B: 1E999 (or 9.99E999 when wide) in mode 1, else 1E299
// (9.99E299).
OBCD StatLargeBound(bool wide);
void StatSetTenThousandth(OBCD* out);

// -1: p fails the probability check (its code in *error); 0: the answer is
// in out (p = 0: +infinity, p = 1: 0); 1: the caller searches.
int32_t StatInverseTailEdges(const OBCD* p, OBCD* out, uint16_t* error);

// d is zero while c is not (an exact test).
bool StatDifferenceVanished(OBCD d, OBCD c);
// c is 1 and d is zero.
bool StatDifferenceVanishedAtOne(OBCD d, OBCD c);
