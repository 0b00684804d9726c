// The statistics engine's random generator and binomial logarithm as the
// kernel's number commands use them (rand, randList, randNorm, randBin,
// ncrln). Every entry answers a status: 0 on success, 1 when interrupted,
// another code for a failure.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The next uniformly distributed decimal in (0, 1).
uint32_t StatRandomNext(OBCD* out);
// Mode 0: the next uniform decimal in (0, 1) (a and b unused).
uint32_t StatRandomUniform(uint32_t mode, const OBCD* a, const OBCD* b, OBCD* out);
// A normally distributed decimal for the standard deviation a and the mean
// b, made from the uniform decimal given (mode -1); out2 gets a second one.
uint32_t StatRandomNormal(int32_t mode, const OBCD* uniform, const OBCD* a, const OBCD* b, OBCD* out1, OBCD* out2);
// ln C(n, k) for integers 0 <= k <= n.
uint32_t StatLnBinomial(const OBCD* n, const OBCD* k, OBCD* out);
// Restarts the default generator that serves until the statistics engine
// is installed (any value; 0 takes the start seed); the engine's own is
// seeded by RandSeed.
void StatRandomSeed(uint32_t seed);
