#include "guikit/core/default_buttons.h"

#include <vector>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_thing.h"
#include "guikit/core/presentation_manager.h"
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

namespace {

PegMessage PointerAt(PegThing* thing, uint16_t type) {
  const PegRect& c = thing->client;
  PegMessage m(type, thing);
  m.SetPoint(static_cast<int16_t>(c.left + c.Width() / 2), static_cast<int16_t>(c.top + c.Height() / 2));
  return m;
}

}  // namespace

void PegSendPointerAt(PegThing* thing, uint16_t type) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (thing == nullptr || queue == nullptr) return;
  queue->Push(PointerAt(thing, type));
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
  PegMessageQueue* queue = PegGetMessageQueue();
  PegPresentationManager* manager = PegGetPresentationManager();
  if (queue == nullptr || manager == nullptr) return false;
  // The keys and pen typed ahead wait for the press to end, behind the
  // button's click: flushed with the press (so that the button draws
  // pressed), they reached this window as it closed (an ESC typed after
  // Enter pressed Cancel as well, and the window closed inside the flush,
  // its answer lost, while its loop went on holding the keys). Now they go
  // to the window the click leaves in front, in their order.
  const std::vector<PegMessage> typed = queue->TakeUserInput();
  queue->Push(PointerAt(button, kMsgPointerDown));
  queue->DispatchPending();
  kit_shell::WaitMilliseconds(100);
  manager->DispatchInput(manager, PointerAt(button, kMsgPointerUp));
  for (const PegMessage& m : typed) queue->Push(m);
  return true;
}
