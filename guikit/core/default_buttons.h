// Makes Enter and ESC press the accept and cancel buttons of a window: a
// real pointer press and release on the button, so that it looks pressed and
// sends its normal click signal.
#pragma once

#include <cstdint>

class PegThing;
struct PegMessage;

// Priority of a button by its standard id: positive for accepting buttons
// (highest wins Enter), negative for cancelling ones (lowest wins ESC), 0 never.
int PegDefaultButtonPriority(uint16_t id);

// Queues a pointer message of `type` addressed to thing at the centre of its
// client rectangle.
void PegSendPointerAt(PegThing* thing, uint16_t type);

class PegDefaultButtons {
 public:
  void FindButtons(PegThing* root);
  void Reset() { state_ = 0; }
  // Lets go of the buttons found (a window that deletes and rebuilds its
  // controls calls it before FindButtons).
  void Forget() {
    accept_ = nullptr;
    cancel_ = nullptr;
  }
  bool HandleKey(const PegMessage& message);

  uint8_t State() const { return state_; }
  PegThing* AcceptButton() const { return accept_; }
  PegThing* CancelButton() const { return cancel_; }

 private:
  uint8_t state_ = 0;
  PegThing* accept_ = nullptr;
  PegThing* cancel_ = nullptr;
};
