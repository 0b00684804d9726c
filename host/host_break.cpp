#include "host/host_break.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_bitmap.h"
#include "platform/break_poll.h"
#include "platform/host_display.h"
#include "system/busy_state.h"

namespace {

// Takes Esc key messages out of the queue: while a calculation runs they
// mean Break.
class BreakKeys : public PegMessageVisitor {
 public:
  bool Test(const PegMessage& m) override { return m.type == kMsgKey && m.iData == kKeyEsc; }
};

// The queue as it was when it was last searched: it held no Esc key then.
// Messages are only added with a new serial and never become Esc keys in
// the queue, so while its last serial is the same there is none to find.
struct SearchedQueue {
  uint32_t identity = 0;
  uint32_t serial = 0;
};
SearchedQueue g_searched;

// Raises Break for an Esc key in the queue (taken out) or a quit; true when
// it did.
bool TestForBreak() {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return false;
  bool found = false;
  if (queue->Identity() != g_searched.identity || queue->LastSerial() != g_searched.serial) {
    BreakKeys keys;
    found = queue->PurgeMatching(keys);
    g_searched = {queue->Identity(), queue->LastSerial()};
  }
  if (!found && !queue->IsQuitSet()) return false;
  shell::RaiseBreakRequest();
  return true;
}

bool Usable(const PegBitmap& b) { return b.bits_per_pixel == 16 && b.width != 0 && b.height != 0; }

void Stretch(const PegBitmap& source, PegBitmap& destination) {
  const uint16_t* from = source.Pixels16();
  uint16_t* to = destination.Pixels16();
  for (uint32_t y = 0; y < destination.height; ++y) {
    const uint32_t sy = y * source.height / destination.height;
    for (uint32_t x = 0; x < destination.width; ++x) {
      const uint32_t sx = x * source.width / destination.width;
      to[y * destination.width + x] = from[sy * source.width + sx];
    }
  }
}

}  // namespace

uint32_t HostPollCalculationBreak() {
  const shell::BreakPollState state = shell::CurrentBreakPollState();
  if (state != shell::kBreakPollLook) return state == shell::kBreakPollRequested ? 1 : 0;
  // Without a host pump only the queue can raise Break.
  const bool pumped = platform::GetHostPump() != nullptr;
  if (pumped) platform::PollHostWhileBusy();
  if (TestForBreak()) return 1;
  return pumped && shell::BreakPressed() != 0 ? 1 : 0;
}

void PumpHostMessages() {
  if (platform::GetHostPump() != nullptr) platform::PumpOneHostMessage();
  TestForBreak();
}

void InstallHostBreakPoll() { platform::SetBreakPoll(HostPollCalculationBreak); }

bool StretchBitmap(const PegBitmap& source, PegBitmap& destination, int) {
  if (!Usable(source) || !Usable(destination) || source.data == nullptr || destination.data == nullptr) return false;
  Stretch(source, destination);
  return true;
}

bool ScaleBitmap(const PegBitmap& source, PegBitmap& destination, int) {
  if (!Usable(source) || source.data == nullptr || destination.width == 0 || destination.height == 0) return false;
  destination.bits_per_pixel = 16;
  destination.data = reinterpret_cast<uint8_t*>(new uint16_t[size_t{destination.width} * destination.height]);
  Stretch(source, destination);
  return true;
}
