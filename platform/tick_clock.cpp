#include "platform/tick_clock.h"

#include <chrono>

namespace platform {
namespace {

class SteadyTickClock : public TickClock {
 public:
  uint32_t NowMs() override {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  void WaitMs(uint32_t ms) override {
    const uint32_t start = NowMs();
    while (static_cast<uint32_t>(NowMs() - start) < ms) {
    }
  }
};

SteadyTickClock g_steady;
TickClock* g_clock = &g_steady;

}  // namespace

void SetTickClock(TickClock* clock) { g_clock = clock != nullptr ? clock : &g_steady; }
uint32_t TickCountMs() { return g_clock->NowMs(); }
void WaitTicksMs(uint32_t ms) { g_clock->WaitMs(ms); }

}  // namespace platform
