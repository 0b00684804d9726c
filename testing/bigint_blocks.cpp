#include "testing/bigint_blocks.h"

#include <cstring>

#include "algebra/numbers/integers/bigint_block.h"

namespace qvtest {

BigInt* BigIntFromBytes(const std::vector<uint8_t>& bytes, bool negative) {
  BigInt* b = BigIntAllocate(static_cast<uint32_t>(bytes.size()));
  std::memcpy(BigIntMag(b), bytes.data(), bytes.size());
  b = BigIntNormalize(b);
  if (negative && !BigIntIsZero(b)) b->flags |= kBigIntSign;
  return b;
}

std::string BigIntBlock(const BigInt* b) {
  std::string s = std::to_string(b->flags) + " " + std::to_string(b->length) + ":";
  for (uint32_t i = 0; i < b->length; ++i) s += " " + std::to_string(BigIntMag(b)[i]);
  return s;
}

bool BigIntSameBlock(const BigInt* a, const BigInt* b) {
  return a->flags == b->flags && a->length == b->length && std::memcmp(BigIntMag(a), BigIntMag(b), a->length) == 0;
}

}  // namespace qvtest
