// Integer gcd and extended gcd of big integers (both binary, working on
// magnitudes) and the gcd of two bytes. The big-integer operations consume
// their arguments.
#pragma once

#include <cstdint>

#include "algebra/numbers/integers/bigint.h"

// The gcd of |a| and |b|, never negative; gcd(0, 0) = 0. The sign bits of
// the arguments are cleared in place first.
BigInt* BigIntGcd(BigInt* a, BigInt* b);
// a and b non-zero: g = gcd(|a|, |b|) with u·A/2^k + v·B/2^k = g/2^k, where
// A, B are the magnitudes and 2^k the largest power of two dividing both.
BigInt* BigIntExtendedGcd(BigInt* a, BigInt* b, BigInt** u, BigInt** v);
// Euclid's remainders; a when b = 0.
uint8_t ByteGcd(uint8_t a, uint8_t b);
