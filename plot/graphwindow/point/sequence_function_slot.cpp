// The place of a recursion graph among the sequence functions that the
// Sequence application has defined for the current kind: the Explicit page
// of its editor ("Sequence" element 0 = 1) means the explicit definitions,
// else the recursion kind of setup byte 30.
#include "plot/graphwindow/point/sequence_function_slot.h"

#include "plot/graphwindow/graph_app_services.h"
#include "storage/memory/settings_records.h"
#include "system/setup_flags.h"

uint16_t CurrentSequenceKind() {
  const uint8_t recursion = shell::GetSetupFlag(30);
  return ReadSettingsRecordElement("Sequence", 0) == 1 ? 3140
                                                        : static_cast<uint16_t>(3136 + (recursion <= 3 ? recursion : 0));
}

int32_t SequenceFunctionSlot(int32_t n) {
  const uint16_t kind = CurrentSequenceKind();
  int32_t seen = 0;
  for (int32_t slot = 0; slot < 3; ++slot) {
    uint8_t defined = 0;
    if (FindSequenceFunction(slot + 1, &defined, nullptr, kind) != 0 || defined == 0) continue;
    if (seen++ == n) return slot;
  }
  return -1;
}
