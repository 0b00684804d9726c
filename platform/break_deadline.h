// A time limit on a calculation: while a BreakDeadlineScope lives, the
// Break poll also answers 1 once the tick count has moved on by the given
// milliseconds since the scope began (the poll installed before still
// counts). Scopes nest; each puts back the poll it found.
#pragma once

#include <cstdint>

#include "platform/break_poll.h"

namespace platform {

class BreakDeadlineScope {
 public:
  explicit BreakDeadlineScope(uint32_t ms);
  ~BreakDeadlineScope();
  BreakDeadlineScope(const BreakDeadlineScope&) = delete;
  BreakDeadlineScope& operator=(const BreakDeadlineScope&) = delete;

 private:
  BreakPollFn outerPoll_;
  const BreakDeadlineScope* outerScope_;
  uint32_t start_;
  uint32_t ms_;
  static uint32_t Poll();
};

}  // namespace platform
