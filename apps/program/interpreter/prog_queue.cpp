#include "apps/program/interpreter/prog_queue.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"

#include <vector>

namespace prog {

namespace {

// The requests to end what runs: a close (44), a pause of the application
// (45), a Break (47) and the abandon signal (signal 9 of id 234).
constexpr uint16_t kMsgBreakRequest = 47;
constexpr uint16_t kIdAbandon = 234;

bool IsEndRequest(uint16_t type) {
  return type == kMsgCloseRequest || type == kMsgPause || type == kMsgBreakRequest ||
         type == PegSignalType(kIdAbandon, 9);
}

std::vector<PegMessage> g_held;

class EndRequestCatcher : public PegMessageVisitor {
 public:
  bool Test(const PegMessage& message) override { return IsEndRequest(message.type); }
  void Removed(PegMessage& copy) override {
    if (IsEndRequest(copy.type)) g_held.push_back(copy);
  }
};

}  // namespace

void DispatchQueuedMessages() {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  EndRequestCatcher catcher;
  queue->PurgeMatching(catcher);
  queue->DispatchPending();
}

bool CloseRequestPending() { return !g_held.empty(); }

void RepostCloseRequest() {
  std::vector<PegMessage> held;
  held.swap(g_held);
  if (PegMessageQueue* queue = PegGetMessageQueue())
    for (const PegMessage& message : held) queue->Push(message);
}

}  // namespace prog
