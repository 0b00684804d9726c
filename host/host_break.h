// The host's side of long calculations: the Break poll that the kernel, the
// statistics engine and the applications call, the pumping of waiting host
// events while the calculator is busy, and the bitmap stretching the graph
// and picture windows ask of the host.
#pragma once

#include <cstdint>

struct PegBitmap;

// 1 when the running calculation must stop: Esc or the Break key was pressed
// (the key is taken from the queue) or the program is quitting. 0 when no calculation is marked busy or the Break test
// is switched off. Once it answered 1 it keeps answering 1 until the next
// BusyBegin. The host's pump is given its busy pass (HostPump::PollWhileBusy):
// the desktop takes the window system's queued events without waiting and
// keeps input for after the calculation.
uint32_t HostPollCalculationBreak();
// Pumps one round of waiting host events and tests for Break.
void PumpHostMessages();
// Installs HostPollCalculationBreak as the platform's Break poll.
void InstallHostBreakPoll();

// Stretches a 16-bit source into the destination's width and height
// (nearest pixel); the destination's data must hold width x height pixels.
// false when either record is no 16-bit bitmap or has no pixels.
bool StretchBitmap(const PegBitmap& source, PegBitmap& destination, int flag);
// The same into a new pixel buffer (new[]) that the destination then owns.
bool ScaleBitmap(const PegBitmap& source, PegBitmap& destination, int flag);
