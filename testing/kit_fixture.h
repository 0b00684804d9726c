// A run of the GUI kit for tests: an LCD-sized 16-bit surface that counts its
// presentations, the message queue and the presentation manager, registered
// as the kit's globals, with every upward hook at its default.
#pragma once

#include <memory>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/l16_screen.h"
#include "platform/host_display.h"

namespace qvtest {

class CountingScreen : public L16Screen {
 public:
  explicit CountingScreen(const PegRect& rect) : L16Screen(rect) {}
  void MemoryToScreen() override { ++presented; }
  int presented = 0;
};

// Stands in for the host while a test waits in the queue: an idle queue
// means the test forgot something, so after many pumps the run is ended
// (message 20 to the manager) instead of hanging.
class WatchdogPump : public platform::HostPump {
 public:
  static constexpr int kLimit = 1000;
  void PumpOne() override;
  int pumps = 0;
  bool fired = false;
};

class KitRun {
 public:
  // Surface size defaults to the portrait LCD; the frame buffer starts white.
  explicit KitRun(int width = 320, int height = 528);
  ~KitRun();
  KitRun(const KitRun&) = delete;
  KitRun& operator=(const KitRun&) = delete;

  CountingScreen& screen() { return *screen_; }
  PegMessageQueue& queue() { return *queue_; }
  PegPresentationManager& manager() { return *manager_; }

  uint16_t Pixel(int x, int y) { return screen_->GetPixelRaw(static_cast<int16_t>(x), static_cast<int16_t>(y)); }
  // Invalidates the whole LCD and draws the tree.
  void DrawAll();
  // Dispatches everything queued.
  void Flush() { queue_->DispatchPending(); }
  bool WatchdogFired() const { return pump_.fired; }

 private:
  std::unique_ptr<CountingScreen> screen_;
  std::unique_ptr<PegMessageQueue> queue_;
  PegPresentationManager* manager_ = nullptr;
  WatchdogPump pump_;
};

}  // namespace qvtest
