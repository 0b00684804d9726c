/*
 * Holds the shell's busy, break, indicator and pause flags in one record and shows changes of the
 * busy state on the screen. A calculation runs between BusyBegin and IdleNotify, and in between
 * CurrentBreakPollState combines the busy flag, the suppression and the break request into one
 * answer for polling code. The flags work without a screen; only the drawing is skipped.
 */
#include "system/busy_state.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "storage/memory/main_memory.h"

namespace shell {

namespace {

struct BusyState {
  uint8_t busy = 0;
  uint8_t breakRequest = 0;
  uint32_t periods = 0;
  uint8_t indicator1 = 0;
  uint8_t indicator2 = 0;
  uint32_t statusSuppressed = 0;
  uint8_t drawingSuppressed = 0;
  uint8_t breakSuppressed = 0;
  uint8_t debug = 0;
  uint8_t paused = 0;
  uint8_t port = 0;
};

BusyState g_state;

bool ScreenAndManager() { return PegGetScreen() != nullptr && PegGetPresentationManager() != nullptr; }

void RedrawStatus() {
  if (PegScreen* screen = PegGetScreen()) screen->RedrawStatusArea();
}

}  // namespace

// Calls do not nest: a second one during a busy period changes nothing, and a single IdleNotify
// ends the period. Starting a period drops a break request left from before it.
void BusyBegin() {
  if (g_state.busy != 0) return;
  g_state.busy = 1;
  g_state.breakRequest = 0;
  ++g_state.periods;
  if (ScreenAndManager()) PegSetBusyIndicator(true);
}

void IdleNotify() {
  if (g_state.busy != 0) {
    g_state.busy = 0;
    g_state.indicator1 = 0;
    if (ScreenAndManager()) PegSetBusyIndicator(false);
  }
  // Cleared even when nothing was busy, so a suppression never outlasts the next IdleNotify.
  g_state.breakSuppressed = 0;
}

uint32_t BusyPeriodCount() { return g_state.periods; }
uint8_t ShellBusyFlag() { return g_state.busy; }

void AnimateBusyIndicator() {
  if (ScreenAndManager()) PegStepBusyIndicator();
}

void RaiseBreakRequest() { g_state.breakRequest = 1; }
uint8_t BreakPressed() { return g_state.breakRequest; }

uint8_t ShellIndicatorFlag1() { return g_state.indicator1; }
void SetShellIndicatorFlag1(uint8_t value) { g_state.indicator1 = value; }
uint8_t ShellIndicatorFlag2() { return g_state.indicator2; }
void SetShellIndicatorFlag2(uint8_t value) { g_state.indicator2 = value; }
uint32_t StatusAreaSuppressed() { return g_state.statusSuppressed; }
void SetStatusAreaSuppressed(uint32_t value) { g_state.statusSuppressed = value; }

uint8_t IsDrawingSuppressed() { return g_state.drawingSuppressed; }
void SetDrawingSuppressed(uint8_t value) { g_state.drawingSuppressed = value; }

// Returns the old state so that a caller can put it back afterwards, which keeps an outer
// suppression in force.
uint8_t SwapBreakCheckSuppressed(uint8_t state) {
  const uint8_t previous = g_state.breakSuppressed;
  g_state.breakSuppressed = state;
  return previous;
}
void SetBreakCheckSuppressed(uint8_t state) { g_state.breakSuppressed = state; }
uint8_t IsBreakCheckSuppressed() { return g_state.breakSuppressed; }
BreakPollState CurrentBreakPollState() {
  // Suppression hides a break request without clearing it; once lifted in the same busy period,
  // the request is reported.
  if (g_state.busy == 0 || g_state.breakSuppressed != 0) return kBreakPollIdle;
  return g_state.breakRequest != 0 ? kBreakPollRequested : kBreakPollLook;
}

// Ends the busy period before waiting one second and does not start it again, so break polling
// answers idle until the next BusyBegin. The state marker read before the wait is written back
// after it.
void PauseStep() {
  IdleNotify();
  RedrawStatus();
  uint8_t marker[16];
  McsGetStateMarker(marker);
  kit_shell::WaitMilliseconds(1000);
  McsSetStateMarker(marker);
  RedrawStatus();
}

uint8_t GetDebugFlag() { return g_state.debug; }
void SetDebugFlag(uint8_t value) { g_state.debug = value; }

void SetProgPausedFlag(uint8_t value) {
  g_state.paused = value;
  RedrawStatus();
}
uint8_t GetProgPausedFlag() { return g_state.paused; }

uint8_t SetComPortOpenFlag(uint8_t value) {
  // 255 only asks: after a call with 1, a call with 255 returns 1 and changes nothing.
  if (value != 255) g_state.port = value;
  return g_state.port;
}

void ResetBusyState() { g_state = BusyState{}; }

}  // namespace shell
