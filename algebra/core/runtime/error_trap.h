// The kernel's error traps: at most 10 nested levels through which any
// kernel function abandons a calculation with a 16-bit code.
//
// A raise throws the one kernel-private exception type below; only CasGuard
// catches it, so no unwinding ever crosses a guarded entry point. Every kernel
// entry runs its work inside CasGuard:
//
//   int code = CasGuard([&] { ...kernel work... });
//
// A nested guard inside kernel code passes a failure outward by raising the
// code again after its own clean-up: if (code != 0) CasRaiseError(code).
#pragma once

#include <cstdint>

#include "algebra/core/runtime/result_codes.h"

inline constexpr uint32_t kCasTrapLevels = 10;
inline constexpr int kCasFatalCode = 250;

namespace cas_detail {
// Thrown by a raise, caught only by CasGuard. Kernel code never catches it.
struct CasUnwind {
  int code;
};
}  // namespace cas_detail

// Opens a level: 0, or 4 when 10 levels are open (nothing is opened then).
// The first level records the decimal engine mode.
int CasTrapEnter();
// Closes the innermost level (nothing when none is open).
void CasTrapLeave();
uint32_t CasTrapDepth();

// Restores the recorded engine mode, closes the innermost level and unwinds
// to it; the guard receives the code sign-extended from 16 bits, and 1 for a
// code of 0. With no level open the program stops with a message: kernel code
// may raise only inside a guard.
[[noreturn]] void CasRaiseError(int16_t code);

// The raise of the Break check: at depth 0 (no calculation running) it
// returns and changes nothing; otherwise it raises 1 (Break).
void CasRaiseBreakError();

// Keeps at most 19 characters of message, restores the engine mode, and
// unwinds the innermost level with code 250; stops the program with the
// message when no level is open.
[[noreturn]] void CasFatalError(const char* message);

// The message kept by the last CasFatalError.
const char* CasFatalMessage();

// Runs body inside a new trap level; returns 0 when it completed, else the
// raised code (4 when the nesting limit was reached and body did not run).
template <class Body>
int CasGuard(Body&& body) {
  if (CasTrapEnter() != 0) return 4;
  try {
    body();
  } catch (const cas_detail::CasUnwind& unwind) {
    return unwind.code;
  }
  CasTrapLeave();
  return 0;
}
