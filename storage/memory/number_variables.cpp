// Number variables (one 12-byte decimal, item type 1) and the item lock
// query; see element_variables.h.
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

int32_t McsCreateNumberVariable(const char* folder, const char* name, const OBCD* value) {
  return McsStoreItem(folder, name, kMcsTypeReal, sizeof(OBCD), value->b);
}

int32_t McsReadNumberVariable(const char* folder, const char* name, OBCD* value) {
  uint8_t type = 0;
  uint32_t size = 0;
  // Type and size are checked before the copy, so value is not written for an item of another
  // kind.
  if (int32_t code = McsFindItem(folder, name, &type, nullptr, nullptr, &size)) return code;
  if (type != kMcsTypeReal) return kMcsNumberWrongType;
  if (size != sizeof(OBCD)) return kMcsNumberWrongSize;
  return McsReadItemData(folder, name, 0, sizeof(OBCD), value->b);
}

int32_t McsStoreSystemNumber(const char* name, const OBCD* value) {
  return McsCreateNumberVariable("system", name, value);
}

int32_t McsIsItemLocked(const char* folder, const char* name) {
  uint8_t flags = 0;
  // Every failed look-up answers 0, so a missing item cannot be told from an unlocked one.
  if (McsGetItemFlags(folder, name, &flags) != kMcsOk) return 0;
  // The flag bit is reduced to exactly 0 or 1.
  return (flags & kMcsItemLocked) != 0 ? 1 : 0;
}
