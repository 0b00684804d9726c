#include "platform/break_poll.h"

namespace platform {

namespace {
uint32_t NeverBreak() { return 0; }
BreakPollFn g_poll = NeverBreak;
bool g_animationStep = false;
}  // namespace

uint32_t PollCalculationBreak() { return g_poll() != 0 ? 1 : 0; }

void SetBreakPoll(BreakPollFn poll) { g_poll = poll != nullptr ? poll : NeverBreak; }

BreakPollFn CurrentBreakPoll() { return g_poll; }

void SetAnimationStepFlag(bool on) { g_animationStep = on; }

bool AnimationStepFlag() { return g_animationStep; }

}  // namespace platform
