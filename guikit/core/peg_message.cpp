#include "guikit/core/peg_message.h"

int PegSignalSplit(int16_t type, uint16_t& id, uint8_t& signal) {
  if (type < 128) return 0;
  id = static_cast<uint16_t>((type - 128) >> 4);
  signal = static_cast<uint8_t>(type & 15);
  return 1;
}

uint16_t PegMapStandardButtonSignal(uint16_t type) {
  switch (type) {
    case PegSignalType(1026, kSignalClicked): return kMsgCut;
    case PegSignalType(1027, kSignalClicked): return kMsgCopy;
    case PegSignalType(1028, kSignalClicked): return kMsgPaste;
    default: return type;
  }
}
