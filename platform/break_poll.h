// The host's answer to "must the running calculation stop?" (Break or Esc
// pressed, or the program quitting). The algebra kernel's Break check polls it
// in long loops. The host installs the real poll when the program starts;
// until then, and in tests that install nothing, the answer is always 0.
#pragma once

#include <cstdint>

namespace platform {

using BreakPollFn = uint32_t (*)();

namespace detail {
// The installed poll (never null), read inline by every Break check.
extern BreakPollFn g_breakPoll;
}  // namespace detail

// 1 when the running calculation must stop, else 0.
inline uint32_t PollCalculationBreak() { return detail::g_breakPoll() != 0 ? 1 : 0; }

// Installs the poll (nullptr restores the default that never breaks).
void SetBreakPoll(BreakPollFn poll);
// The poll installed now (never null).
BreakPollFn CurrentBreakPoll();

// Set only while one step of a Geometry animation runs: the host's Break
// poll then stops taking input at a pending pen release, which stays queued
// for after the step.
void SetAnimationStepFlag(bool on);
bool AnimationStepFlag();

}  // namespace platform
