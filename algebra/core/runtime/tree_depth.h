// The bound on recursion over expression trees. Every recursive walk of the
// kernel (comparison, copy, predicates, searches) holds a CasDepthGuard for
// each level it descends; a walk nested deeper than kCasMaxTreeDepth levels
// raises error 4 ("Insufficient Memory") instead of exhausting the native
// stack. Freeing a tree needs no bound: CasFreeTree does not recurse.
//
// The bound: a 30,720-byte input can nest about 30,000 levels (one byte an
// operator), far beyond what the native stack holds under the sanitizers,
// so such trees are refused. At 1,500 guarded levels the deepest walks
// (a few frames a level) stay below 640 KB even in a sanitized debug build,
// far inside the main thread's usual 8 MB stack, which leaves room for the
// larger frames of callers up the stack.
#pragma once

#include <cstdint>

inline constexpr uint32_t kCasMaxTreeDepth = 1500;

// Guarded levels open now.
uint32_t CasTreeDepth();

// The open levels; only CasDepthGuard changes it. The guard is always
// inlined because every comparison, copy and predicate walk opens one a
// level: an out-of-line constructor takes the guard's address, which in the
// sanitized build gives each guarded frame a checked stack slot.
inline uint32_t g_casGuardedLevels = 0;

// Raises 4 ("Insufficient Memory").
[[noreturn]] void CasRaiseTreeTooDeep();

class CasDepthGuard {
 public:
  [[gnu::always_inline]] CasDepthGuard() {  // raises 4 when the bound is reached
    if (g_casGuardedLevels >= kCasMaxTreeDepth) CasRaiseTreeTooDeep();
    ++g_casGuardedLevels;
  }
  [[gnu::always_inline]] ~CasDepthGuard() { --g_casGuardedLevels; }
  CasDepthGuard(const CasDepthGuard&) = delete;
  CasDepthGuard& operator=(const CasDepthGuard&) = delete;
};
