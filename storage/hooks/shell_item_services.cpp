#include "storage/hooks/shell_item_services.h"

#include <cstring>

#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_internal.h"

using namespace mcs_detail;

int32_t ClearFolder(const char* folder) {
  uint32_t index = 0;
  if (int32_t code = FindFolder(folder, &index)) return code;
  McsUnlockFolder(folder);
  const McsBlock& b = Current();
  uint32_t records = EntryRecords(b, index);
  uint32_t end = FolderEnd(b, index);
  uint32_t freed = end - records;
  McsMarkChanged();
  if (freed != 0) {
    uint8_t* after = Ptr(b, end);
    uint32_t usedEnd = HeaderWord(b, McsArenaHeader::kUsedEnd);
    MoveDown(after, usedEnd - end, freed);
    ShiftLowerFolders(b, index, -int64_t{freed});
  }
  McsStore16(Entry(b, index) + McsFolderEntry::kCount, 0);
  return kMcsOk;
}

int32_t StoreZeroedItem(const char* folder, const char* name, uint8_t type, uint32_t size, uint8_t** data) {
  if (int32_t code = McsStoreItem(folder, name, type, size, nullptr)) return code;
  uint8_t* found = nullptr;
  uint32_t foundSize = 0;
  if (int32_t code = McsFindItem(folder, name, nullptr, nullptr, &found, &foundSize)) return code;
  if (foundSize != 0) std::memset(found, 0, foundSize);
  if (data != nullptr) *data = found;
  return kMcsOk;
}
