#include "platform/break_deadline.h"

#include "platform/tick_clock.h"

namespace platform {

namespace {
// The innermost scope (the poll is a plain function, so it finds its
// deadline here).
const BreakDeadlineScope* g_scope = nullptr;
}  // namespace

BreakDeadlineScope::BreakDeadlineScope(uint32_t ms)
    : outerPoll_(CurrentBreakPoll()), outerScope_(g_scope), start_(TickCountMs()), ms_(ms) {
  g_scope = this;
  SetBreakPoll(&BreakDeadlineScope::Poll);
}

BreakDeadlineScope::~BreakDeadlineScope() {
  g_scope = outerScope_;
  SetBreakPoll(outerPoll_);
}

uint32_t BreakDeadlineScope::Poll() {
  // Every scope's deadline, then the poll the outermost one found.
  BreakPollFn outside = nullptr;
  for (const BreakDeadlineScope* scope = g_scope; scope != nullptr; scope = scope->outerScope_) {
    if (TickCountMs() - scope->start_ >= scope->ms_) return 1;
    outside = scope->outerPoll_;
  }
  return outside != nullptr && outside() != 0 ? 1 : 0;
}

}  // namespace platform
