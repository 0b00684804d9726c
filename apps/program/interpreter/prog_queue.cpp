#include "apps/program/interpreter/prog_queue.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"

namespace prog {

namespace {

bool g_closePending = false;
PegMessage g_closeRequest{};

class CloseRequestCatcher : public PegMessageVisitor {
 public:
  bool Test(const PegMessage& message) override { return message.type == kMsgCloseRequest; }
  void Removed(PegMessage& copy) override {
    if (copy.type != kMsgCloseRequest || g_closePending) return;
    g_closeRequest = copy;
    g_closePending = true;
  }
};

}  // namespace

void DispatchQueuedMessages() {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  CloseRequestCatcher catcher;
  queue->PurgeMatching(catcher);
  queue->DispatchPending();
}

bool CloseRequestPending() { return g_closePending; }

void RepostCloseRequest() {
  if (!g_closePending) return;
  g_closePending = false;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(g_closeRequest);
}

}  // namespace prog
