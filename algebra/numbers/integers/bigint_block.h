// Block handling shared by the big-integer operations (not for other callers).
#pragma once

#include <cstdint>

#include "algebra/numbers/integers/bigint.h"

// A new block of length magnitude bytes, all zero, flags 0.
BigInt* BigIntAllocate(uint32_t length);
// Resizes b to length magnitude bytes (new high bytes zero); the block may move.
BigInt* BigIntResize(BigInt* b, uint32_t length);
// A new block holding an unsigned 32-bit magnitude.
BigInt* BigIntFromU32(uint32_t v);
// Frees b unless it is keep.
inline void BigIntFreeUnless(BigInt* b, const BigInt* keep) {
  if (b != keep) BigIntFree(b);
}
