// Input for kit tests: pointer and key messages sent straight
// to an object or routed through the presentation manager, and counting of
// queued messages.
#pragma once

#include <cstdint>

#include "guikit/core/message_queue.h"
#include "guikit/core/peg_thing.h"
#include "testing/kit_fixture.h"

namespace qvtest {

inline PegMessage Pointer(uint16_t type, int x, int y, PegThing* target = nullptr) {
  PegMessage m(type, target);
  m.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
  return m;
}

// A message handed straight to the object's handler.
inline void Send(PegThing* thing, uint16_t type, int x, int y) { thing->HandleMessage(Pointer(type, x, y, thing)); }

// A targetless pointer message routed by the manager, then everything queued.
inline void Route(qvtest::KitRun& run, uint16_t type, int x, int y) {
  run.queue().Push(Pointer(type, x, y));
  run.Flush();
}

inline void RouteKey(qvtest::KitRun& run, uint16_t code) {
  PegMessage key(kMsgKey);
  key.SetKey(code);
  run.queue().Push(key);
  run.Flush();
}

inline int CountQueued(const PegMessageQueue& queue, uint16_t type) {
  int n = 0;
  for (const PegMessage* m = queue.Head(); m != nullptr; m = m->link) n += m->type == type ? 1 : 0;
  return n;
}

// Queued messages from 128 up to 16383 (widget signals).
inline int CountQueuedSignals(const PegMessageQueue& queue) {
  int n = 0;
  for (const PegMessage* m = queue.Head(); m != nullptr; m = m->link)
    n += m->type >= kMsgFirstSignal && m->type < kMsgFirstCommand ? 1 : 0;
  return n;
}

}  // namespace qvtest
