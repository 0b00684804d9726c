// 32-bit references inside the algebra heap.
//
// The kernel's records are those of a 32-bit program: a node is 16 bytes and
// an argument cell 8, and the heap's pools and chunk sizes are laid out for
// 32-bit links. On any host, a link stored inside kernel memory is therefore
// a 32-bit offset from the arena base (0 stands for null; no block starts at
// offset 0 because every block follows a 4-byte size word). Everything a
// reference points at lies on the algebra heap.
#pragma once

#include <cstdint>

using CasRef = uint32_t;

// The arena base while an arena is set up (nullptr otherwise); owned by the heap.
extern uint8_t* g_casRefBase;

inline void* CasPtr(CasRef ref) { return ref != 0 ? g_casRefBase + ref : nullptr; }

inline CasRef CasRefOf(const void* p) {
  return p != nullptr ? static_cast<CasRef>(static_cast<const uint8_t*>(p) - g_casRefBase) : 0;
}
