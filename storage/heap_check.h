// Whether a block of a given size can be had from the heap.
//
// Stand-in: the framework's CheckHeapAvailable (size, showError, argument).
// On this build any size below 2^31 can be asked for; the framework's own
// check (which may show an error) replaces it.
#pragma once

#include <cstdint>

inline bool CheckHeapAvailable(uint64_t size, int /*showError*/ = 0, int /*argument*/ = 0) {
  return size < 0x80000000ull;
}
