#include "guikit/core/default_buttons.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/shell_hooks.h"

int PegDefaultButtonPriority(uint16_t id) {
  switch (id) {
    case 1000: return -1;
    case 1002: return 5;
    case 1003: return -4;
    case 1004: return 2;
    case 1005: return -2;
    case 1006: return 4;
    case 1007: return -3;
    case 1020: return 999;
    case 1021: return -999;
    case 1022: return 1;
    case 1023: return 3;
    default: return 0;
  }
}

void PegSendPointerAt(PegThing* thing, uint16_t type) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (thing == nullptr || queue == nullptr) return;
  const PegRect& c = thing->client;
  PegMessage m(type, thing);
  m.SetPoint(static_cast<int16_t>(c.left + c.Width() / 2), static_cast<int16_t>(c.top + c.Height() / 2));
  queue->Push(m);
}

namespace {

struct Search {
  PegThing* best = nullptr;
  int best_priority = 0;
  PegThing* worst = nullptr;
  int worst_priority = 0;
  bool Done() const { return best_priority == 999 && worst_priority == -999; }
};

void Walk(PegThing* thing, Search& s) {
  if (thing == nullptr || s.Done()) return;
  const int p = PegDefaultButtonPriority(thing->id);
  if (p > 0 && p > s.best_priority) {
    s.best = thing;
    s.best_priority = p;
  }
  if (p < 0 && p < s.worst_priority) {
    s.worst = thing;
    s.worst_priority = p;
  }
  for (PegThing* c = thing->first_child; c != nullptr && !s.Done(); c = c->next) Walk(c, s);
}

}  // namespace

void PegDefaultButtons::FindButtons(PegThing* root) {
  if (accept_ != nullptr && cancel_ != nullptr) return;
  Search s;
  Walk(root, s);
  if (accept_ == nullptr) accept_ = s.best;
  if (cancel_ == nullptr) cancel_ = s.worst;
}

bool PegDefaultButtons::HandleKey(const PegMessage& message) {
  if (message.type != kMsgKey) return false;
  PegThing* button = nullptr;
  if (message.iData == kKeyEnter) {
    if ((state_ & 0x0F) != 0 || accept_ == nullptr) return false;
    state_ |= 0x0F;
    button = accept_;
  } else if (message.iData == kKeyEsc) {
    if (state_ > 15 || cancel_ == nullptr) return false;
    state_ |= 0xF0;
    button = cancel_;
  } else {
    return false;
  }
  if (!button->IsVisible()) return false;
  PegSendPointerAt(button, kMsgPointerDown);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  kit_shell::WaitMilliseconds(100);
  PegSendPointerAt(button, kMsgPointerUp);
  return true;
}
