#include "storage/flash/view_window_flags.h"

#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint32_t kElementSize = 4;
constexpr uint32_t kFieldCount = 3;

}  // namespace

uint8_t ViewWindowRecordField(uint32_t field) {
  uint8_t element[kElementSize] = {};
  uint8_t type = 0;
  if (McsReadListElement("system", "ViewWindow", kElementSize, field, &type, element) != 0) return 0;
  return element[0];
}

void SetViewWindowRecordField(uint32_t field, uint8_t value) {
  if (field >= kFieldCount) return;
  if (McsFindItem("system", "ViewWindow", nullptr, nullptr, nullptr, nullptr) == kMcsItemNotFound &&
      McsCreateList("system", "ViewWindow", kElementSize, kFieldCount, kElementInteger) != 0)
    return;
  uint8_t element[kElementSize] = {};
  uint8_t type = 0;
  if (McsReadListElement("system", "ViewWindow", kElementSize, field, &type, element) != 0) return;
  element[0] = value;
  McsWriteListElement("system", "ViewWindow", kElementSize, field, type, element);
}
