// The Break check that long loops of the kernel call: asks the host whether
// the running calculation must stop and, when it must, raises 1 ("Break") to
// the innermost open guard (outside any guard the raise does nothing).
// Inline, as the kernel checks at every node it evaluates.
#pragma once

#include "algebra/core/runtime/error_trap.h"
#include "platform/break_poll.h"

inline void CasBreakCheck() {
  if (platform::PollCalculationBreak() != 0) CasRaiseBreakError();
}
