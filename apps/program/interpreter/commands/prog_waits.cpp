#include "apps/program/interpreter/commands/prog_waits.h"

#include "apps/program/interpreter/commands/prog_io_tables.h"

#include <algorithm>

#include "platform/break_poll.h"
#include "platform/host_display.h"
#include "platform/tick_clock.h"
#include "storage/flash/key_flags.h"

namespace prog {
namespace {

// The waits look at the host between steps of this length.
constexpr uint32_t kWaitStepMs = 10;
constexpr uint32_t kKeyWaitMs = 500;

// Milliseconds since start on the tick count, through its wrap.
uint32_t WaitElapsedMs(uint32_t start) { return static_cast<uint32_t>(platform::TickCountMs() - start); }

}  // namespace

uint16_t ProgWaitSeconds(uint32_t seconds) {
  if (seconds == 0) return 0;
  const uint32_t limit = seconds * 1000;
  const uint32_t start = platform::TickCountMs();
  for (uint32_t elapsed = 0; elapsed < limit; elapsed = WaitElapsedMs(start)) {
    platform::WaitTicksMs(std::min(kWaitStepMs, limit - elapsed));
    // A key-down the host holds ends the wait and stays for after it.
    if (platform::HostKeyDownPending()) break;
    platform::PumpOneHostMessage();
    if (IsTouched()) {
      ClearTouched();
      break;
    }
    if (AnyKeyFlag()) {
      ClearKeyFlags();
      break;
    }
    // Break ends the wait; the next statement's poll reports it.
    if (platform::PollCalculationBreak() != 0) break;
  }
  return 0;
}

uint16_t ProgWaitKey(uint32_t* code) {
  const uint32_t start = platform::TickCountMs();
  do {
    platform::PumpOneHostMessage();
    for (int index = kProgFirstWaitKey; index <= kProgLastWaitKey; ++index) {
      if (TakeKeyFlag(index) != 0 || IsHostKeyDown(index)) {
        *code = ProgWaitKeyCode(index);
        return 0;
      }
    }
    platform::WaitTicksMs(kWaitStepMs);
  } while (WaitElapsedMs(start) < kKeyWaitMs);
  return 0;
}

uint16_t ProgWaitPen(int32_t* x, int32_t* y) {
  const uint32_t start = platform::TickCountMs();
  do {
    platform::PumpOneHostMessage();
    if (IsTouched()) {
      ClearTouched();
      GetTouchPosition(x, y);
      return 0;
    }
    platform::WaitTicksMs(kWaitStepMs);
  } while (WaitElapsedMs(start) < kKeyWaitMs);
  *x = 0;
  *y = 0;
  return 0;
}

}  // namespace prog
