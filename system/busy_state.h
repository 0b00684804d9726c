// The shell's busy state and status flags: the busy flag and indicator, the
// Break request that the host's poll raises and BusyBegin clears, the two
// indicator flags of the status area, drawing and Break-test suppression,
// the pause step, and the debug, program-paused and port flags.
#pragma once

#include <cstdint>

namespace shell {

// Enters the busy state once per calculation: busy flag set, Break request
// cleared, busy indicator on, one more busy period. A call while busy
// changes nothing.
void BusyBegin();
// The idle step: leaves the busy state (indicator off, flags cleared) and
// clears the suppression of the Break test.
void IdleNotify();
uint32_t BusyPeriodCount();
uint8_t ShellBusyFlag();
// Advances the busy indicator by one frame when the manager and the screen
// exist.
void AnimateBusyIndicator();

// The Break request: raised by the host's poll (Esc, the Break key, a quit),
// kept until the next BusyBegin.
void RaiseBreakRequest();
uint8_t BreakPressed();

uint8_t ShellIndicatorFlag1();
void SetShellIndicatorFlag1(uint8_t value);
uint8_t ShellIndicatorFlag2();
void SetShellIndicatorFlag2(uint8_t value);
uint32_t StatusAreaSuppressed();
void SetStatusAreaSuppressed(uint32_t value);

uint8_t IsDrawingSuppressed();
void SetDrawingSuppressed(uint8_t value);
// The switch that turns the Break test off; answers the previous state.
uint8_t SwapBreakCheckSuppressed(uint8_t state);
void SetBreakCheckSuppressed(uint8_t state);
uint8_t IsBreakCheckSuppressed();
// What a Break poll finds in one read: kBreakPollIdle when nothing is busy
// or the test is off, kBreakPollRequested when Break is raised already,
// else kBreakPollLook (the host's input is to be looked at).
enum BreakPollState : uint8_t { kBreakPollIdle, kBreakPollLook, kBreakPollRequested };
BreakPollState CurrentBreakPollState();

// The pause of message 45: idle step, the main-memory state marker saved,
// a wait of 1000 ms, the marker restored, the status area redrawn.
void PauseStep();

uint8_t GetDebugFlag();
void SetDebugFlag(uint8_t value);
// Stores the program-paused flag and redraws the status area.
void SetProgPausedFlag(uint8_t value);
uint8_t GetProgPausedFlag();
// 0 or 1 stores the port flag; 255 only reads it. Answers the flag.
uint8_t SetComPortOpenFlag(uint8_t value);

// Back to the start state (tests).
void ResetBusyState();

}  // namespace shell
