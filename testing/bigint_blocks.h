// Big-integer blocks for the tests that compare a routine with a reference:
// a block made from magnitude bytes, and a block shown as its flags, length
// and magnitude bytes, and whether two blocks are alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "algebra/numbers/integers/bigint.h"

namespace qvtest {

// The normalised value of the bytes (least significant first), negative when
// asked and not zero.
BigInt* BigIntFromBytes(const std::vector<uint8_t>& bytes, bool negative);
std::string BigIntBlock(const BigInt* b);
// The same flags, length and magnitude bytes.
bool BigIntSameBlock(const BigInt* a, const BigInt* b);

}  // namespace qvtest
