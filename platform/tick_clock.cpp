#include "platform/tick_clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

class SteadyTickClock : public TickClock {
 public:
  uint32_t NowMs() override {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  // Sleeps, rather than spinning on the clock, until the count has moved
  // on by ms: the thread does nothing else meanwhile either way, and the
  // processor is free for others.
  void WaitMs(uint32_t ms) override {
    const uint32_t start = NowMs();
    for (uint32_t spent = 0; spent < ms; spent = static_cast<uint32_t>(NowMs() - start))
      std::this_thread::sleep_for(std::chrono::milliseconds(ms - spent));
  }
};

SteadyTickClock g_steady;
TickClock* g_clock = &g_steady;
void (*g_present)() = nullptr;

}  // namespace

void SetTickClock(TickClock* clock) { g_clock = clock != nullptr ? clock : &g_steady; }
uint32_t TickCountMs() { return g_clock->NowMs(); }
void WaitTicksMs(uint32_t ms) {
  if (g_present != nullptr) g_present();
  g_clock->WaitMs(ms);
}
void SetWaitPresenter(void (*present)()) { g_present = present; }

}  // namespace platform
