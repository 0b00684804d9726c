// The engine's random generator: the multiplicative congruential generator
// with multiplier 16807 and modulus 2^31 - 1 (Schrage's split, a one-time
// XOR mask), worked entirely in 15-digit decimals. Its state lives in two
// number variables of the folder "system": "Seed" (0 = from the clock, 1..9
// reproducible) and "randResult" (-1 = not started, else the last state).
// Every entry answers 0 or an error code that is also stored in its output.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// The item names of the two variables (the keywords' token texts).
inline constexpr char kStatSeedName[] = "\xE4\xCD";
inline constexpr char kStatRandResultName[] = "\xE4\xCE";

// The next value in (0, 1), 10 significant digits; 4 when a variable
// cannot be read or written.
uint16_t StatRandom(OBCD* value);
// Mode 1: an integer in [a, b] (8 unless a < b are integers below 1E10 in
// size); any other mode: StatRandom.
uint16_t StatRandomDraw(uint16_t mode, const OBCD* a, const OBCD* b, OBCD* value);
// "RandSeed": Seed = x (an integer 0..9, else 8), randResult = -1.
uint16_t StatSetRandomSeed(OBCD* x);
// The shell's reset: Seed = 0, randResult = -1 (failures unreported).
void StatRandomReset();
// One generator step from seed and state; the state becomes the new value.
uint16_t StatRandomStep(const OBCD* seed, OBCD* state, OBCD* value);
// a = a XOR b on signed 32-bit integers; 28 outside that range.
uint16_t StatXor32(OBCD* a, const OBCD* b);
// The two's-complement bits of x, least significant first; 28 (in x)
// outside [-2^31, 2^31 - 1].
uint16_t StatToBits32(OBCD* x, int16_t bits[32]);
uint16_t StatFromBits32(const int16_t bits[32], OBCD* x);
