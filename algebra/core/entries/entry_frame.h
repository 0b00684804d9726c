// The guarded frame shared by the application-interface entries: a trap
// level, the Break check, the entry's work. An error raised inside comes
// back as its code; an entry that passes errors on raises the code again
// when another guard is still open, so that it reaches the caller's guard.
// The clean-up after the frame (the interface reset, the heap reset on
// failure) is each entry's own, as its contract says.
#pragma once

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/node.h"

template <class Work>
int CasEntryFrame(bool passOn, Work&& work) {
  int code = CasGuard([&] {
    CasBreakCheck();
    work();
  });
  if (code != 0 && passOn && CasTrapDepth() > 0) CasRaiseError(static_cast<int16_t>(code));
  return code;
}
