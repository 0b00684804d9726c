// The coefficient bound of the modular factorisation (Beauzamy, Trevisan and
// Wang, through the Bombieri norm) and the lifting exponent it asks for.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"
#include "numbers/engine/bcd_records.h"

// The Bombieri norm of f (only read) as a decimal; *status non-zero when an
// intermediate result was not finite.
OBCD CasBombieriNorm(const CasNode* f, uint32_t* status);
// B with every coefficient of every factor of f below B in magnitude; 0 and
// a non-zero *status when it cannot be computed. f only read.
BigInt* CasFactorCoefficientBound(const CasNode* f, uint32_t* status);
// The smallest k from 2 up with p^k >= bound, at most 31999 (32000 when never
// reached); neither consumed.
int16_t CasLiftingExponent(const BigInt* p, const BigInt* bound);
