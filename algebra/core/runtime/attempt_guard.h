// The guard of a symbolic attempt (an integral's methods, a limit's): an
// overflow or an exhausted heap inside the attempt (a resultant whose
// coefficients pass the big integers, a gcd recursion too deep for the heap)
// is that attempt failing, not the calculation's value, so the attempt gives
// up and its caller answers as when the attempt's work runs out. Other
// errors (Break among them) pass on unchanged.
//
// Only the outermost attempt is guarded: a nested one gives up with the
// outermost, and the guards never use up the error traps the attempt's own
// work nests. With no trap level to spare the attempt runs unguarded.
#pragma once

#include <cstdint>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/heap_alloc.h"

// Whether an attempt is running inside the outermost attempt's guard.
inline bool g_casAttemptGuarded = false;
// The heap as the outermost attempt found it (its storage kept from one
// attempt to the next).
inline CasHeapImage g_casAttemptHeap;

// Runs body inside the guard of a symbolic attempt; false when the attempt
// overflowed or exhausted the heap, true when it completed. An attempt that
// exhausted the heap is undone: the heap is put back as the attempt found
// it, so that the caller's fallback (the numeric integral) and the printing
// of the answer have the room they had. Trees the attempt built are gone
// then; those built before it are as they were.
template <class Body>
bool CasRunAttempt(Body&& body) {
  if (g_casAttemptGuarded || CasTrapDepth() + 1 >= kCasTrapLevels) {
    body();
    return true;
  }
  g_casAttemptGuarded = true;
  CasHeapSave(&g_casAttemptHeap);
  const int code = CasGuard(static_cast<Body&&>(body));
  g_casAttemptGuarded = false;
  if (code == 0) return true;
  if (code == kCasErrInsufficientMemory) CasHeapRestore(g_casAttemptHeap);
  if (code != kCasErrOverflow && code != kCasErrInsufficientMemory) CasRaiseError(static_cast<int16_t>(code));
  return false;
}
