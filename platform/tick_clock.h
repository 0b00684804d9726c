// The system tick count in milliseconds and waits on it. A run without a
// real clock (the headless host, tests) installs a virtual clock whose waits
// return at once and only move the count on.
#pragma once

#include <cstdint>

namespace platform {

class TickClock {
 public:
  virtual ~TickClock() = default;
  virtual uint32_t NowMs() = 0;
  // Returns once the count has advanced by ms since the call.
  virtual void WaitMs(uint32_t ms) = 0;
};

// A clock that only moves when it is told to (or waited on).
class VirtualTickClock : public TickClock {
 public:
  uint32_t NowMs() override { return now_; }
  void WaitMs(uint32_t ms) override { now_ += ms; }
  void Advance(uint32_t ms) { now_ += ms; }

 private:
  uint32_t now_ = 0;
};

// Installs a clock (null: the steady system clock). The caller keeps ownership.
void SetTickClock(TickClock* clock);
uint32_t TickCountMs();
// Waits until the tick count has advanced by ms; nothing else runs meanwhile
// (the steady clock's thread sleeps, a virtual clock just moves on).
void WaitTicksMs(uint32_t ms);
// Called at the start of every wait (null: nothing): a host that shows the
// LCD in a window of its own shows the latest frame there, so what was drawn
// before the pause (a button held down for its press, an animation step) is
// seen during it.
void SetWaitPresenter(void (*present)());

}  // namespace platform
