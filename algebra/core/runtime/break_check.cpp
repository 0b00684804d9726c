// The Break check: asks the host whether the running calculation must stop
// and, when it must, raises 1 ("Break") to the innermost open guard. Outside
// any guard the raise does nothing.
#include "algebra/core/runtime/break_check.h"

#include "algebra/core/runtime/error_trap.h"
#include "platform/break_poll.h"

void CasBreakCheck() {
  if (platform::PollCalculationBreak() != 0) CasRaiseBreakError();
}
