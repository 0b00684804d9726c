/*
 * Holds the break poll and the animation flag as process-wide state.
 */
#include "platform/break_poll.h"

namespace platform {

namespace {
uint32_t NeverBreak() { return 0; }
bool g_animationStep = false;
}  // namespace

BreakPollFn detail::g_breakPoll = NeverBreak;

// Null becomes NeverBreak, so PollCalculationBreak can call through the pointer unchecked.
void SetBreakPoll(BreakPollFn poll) { detail::g_breakPoll = poll != nullptr ? poll : NeverBreak; }

BreakPollFn CurrentBreakPoll() { return detail::g_breakPoll; }

void SetAnimationStepFlag(bool on) { g_animationStep = on; }

bool AnimationStepFlag() { return g_animationStep; }

}  // namespace platform
