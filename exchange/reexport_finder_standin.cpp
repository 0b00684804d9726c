// Stand-in for the re-export's search through a temporary exchange document
// (the tree of the running calculator with its local client, which makes
// the blocks): until the exchange document exists, the item is read here
// directly from main memory or the storage memory, and the blocks are made
// as the local client makes them.
#include "exchange/reexport_finder.h"

#include "storage/files/flash_functions.h"
#include "storage/flash/exchange_file.h"
#include "storage/flash/exchange_record.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_layout.h"

namespace exchange {

bool FindReexportItem(const std::string& folder, const std::string& name, uint32_t tag, std::string& header,
                      std::string& data) {
  if (tag == kExchangeTagMainMemory) {
    if (folder == "system" && name == "summary") return false;
    uint8_t type = 0;
    uint8_t* record = nullptr;
    uint8_t* bytes = nullptr;
    uint32_t size = 0;
    if (McsFindItem(folder.c_str(), name.c_str(), &type, &record, &bytes, &size) != kMcsOk || bytes == nullptr)
      return false;
    const bool locked = (record[McsItemRecord::kFlags] & kMcsItemLocked) != 0;
    header = MainMemoryItemHeader(folder, name, size, type, locked);
    data.assign(reinterpret_cast<const char*>(bytes), size);
    return true;
  }
  if (tag == kExchangeTagStorage) {
    const std::string path = folder + "\\" + name;
    uint32_t size = 0;
    uint8_t type = 0, attributes = 0;
    if (FlashGetInfo(path, &size, &type, &attributes) < 0 || path.size() > 255) return false;
    if (!ReadStorageFile(path, data)) return false;
    header = StorageFileHeader(static_cast<uint32_t>(data.size()), attributes != 0, path);
    header[6] = 'F';  // the local client's mark of a storage file
    return true;
  }
  return false;
}

}  // namespace exchange
