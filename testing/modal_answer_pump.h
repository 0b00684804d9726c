// A host pump for tests of modal dialogs: each time the kit waits, it
// answers the top modal window with the clicked signal of the next queued
// button id (once each), and ends the run after 200 waits instead of
// hanging.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host_display.h"

class PegWindow;

namespace qvtest {

class ModalAnswerPump : public platform::HostPump {
 public:
  void PumpOne() override;
  std::vector<uint16_t> answers;
  // The windows answered, in order.
  std::vector<PegWindow*> seen;
  int pumps = 0;
};

}  // namespace qvtest
