// Fuzz entry point of the exchange-file reader: the import check over any
// bytes, then the imports into main memory and the storage memory through a
// temporary home folder.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_entries.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/files/flash_functions.h"
#include "storage/memory/main_memory.h"
#include "testing/flash_home.h"

namespace {

int Overwrite(const std::string&) { return kStorageAnswerOk; }

}  // namespace

int FuzzExchangeFile(const uint8_t* data, size_t size) {
  StartFuzzKernel();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  ExchangeRecord record;
  // Mutations rarely keep the checksum: a damaged record gets each possible
  // checksum in its last two bytes, so that its structure is tried as well.
  for (int value = -1; CheckExchangeRecord(bytes, record) != 0; ++value) {
    if (bytes.size() < 2 || value == 255) return 0;
    static const char kDigits[] = "0123456789abcdef";
    bytes[bytes.size() - 2] = kDigits[(value + 1) >> 4];
    bytes[bytes.size() - 1] = kDigits[(value + 1) & 15];
  }
  // What passed the check builds again into a record that passes it with
  // the same fields.
  std::string rebuilt = BuildExchangeRecord(record.storageFile, record.folder, record.item, record.header,
                                            reinterpret_cast<const uint8_t*>(bytes.data()) + record.dataPosition,
                                            record.dataLength);
  ExchangeRecord again;
  if (CheckExchangeRecord(rebuilt, again) != 0 || again.item != record.item || again.folder != record.folder ||
      again.header != record.header || again.dataLength != record.dataLength ||
      rebuilt.compare(again.dataPosition, again.dataLength, bytes, record.dataPosition, record.dataLength) != 0)
    std::abort();

  // Both imports take it or refuse it with a code; a main-memory item that
  // was stored holds exactly the data.
  qvtesting::FlashHome home;
  home.Write("in.qxz", bytes);
  SetStorageOverwriteHook(Overwrite);
  ExchangeImportState state;
  int32_t code = ImportExchangeFile(state, "main", u"\\\\fls0\\in.qxz", 0, 2);
  if (code == 0 && !record.storageFile && MainMemoryHeaderType(record) != 77) {
    uint8_t* stored = nullptr;
    uint32_t storedSize = 0;
    if (McsFindItem("main", record.item.c_str(), nullptr, nullptr, &stored, &storedSize) != kMcsOk ||
        storedSize != record.dataLength || std::memcmp(stored, bytes.data() + record.dataPosition, storedSize) != 0)
      std::abort();
  }
  ExchangeImportState storage;
  ImportExchangeFile(storage, "main.SHF", u"\\\\fls0\\in.qxz", 0, 1);
  SetStorageOverwriteHook(nullptr);
  return 0;
}
