/*
 * Reads and writes single small values in list items of one fixed folder, through the list element
 * functions. Failures are absorbed here: a read gives 0 and a write gives up silently.
 */
#include "storage/memory/settings_records.h"

#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint32_t kSettingsElementSize = 4;
constexpr const char* kSettingsFolder = "system";

}  // namespace

int32_t ReadSettingsRecordElement(const char* record, uint32_t index) {
  uint8_t element[kSettingsElementSize] = {};
  uint8_t type = 0;
  if (McsReadListElement(kSettingsFolder, record, kSettingsElementSize, index, &type, element) != 0) return 0;
  // The cast restores the sign of byte 0: 0xFF reads as -1, and a stored 200 reads back as -56.
  return static_cast<int8_t>(element[0]);
}

void WriteSettingsRecordElement(const char* record, uint32_t count, uint32_t index, int32_t value) {
  if (index >= count) return;
  // Only the not-found code leads to creation; after any other result the write below is tried and
  // its code dropped.
  if (McsFindItem(kSettingsFolder, record, nullptr, nullptr, nullptr, nullptr) == kMcsItemNotFound &&
      McsCreateList(kSettingsFolder, record, kSettingsElementSize, count, kElementInteger) != 0)
    return;
  const uint8_t element[kSettingsElementSize] = {static_cast<uint8_t>(value), 0, 0, 0};
  McsWriteListElement(kSettingsFolder, record, kSettingsElementSize, index, kSettingsElementType, element);
}
