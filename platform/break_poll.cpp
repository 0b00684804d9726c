#include "platform/break_poll.h"

namespace platform {

namespace {
uint32_t NeverBreak() { return 0; }
BreakPollFn g_poll = NeverBreak;
}  // namespace

uint32_t PollCalculationBreak() { return g_poll() != 0 ? 1 : 0; }

void SetBreakPoll(BreakPollFn poll) { g_poll = poll != nullptr ? poll : NeverBreak; }

BreakPollFn CurrentBreakPoll() { return g_poll; }

}  // namespace platform
