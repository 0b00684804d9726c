/*
 * Identifies main-memory items by the two names in their signature. MatchDocumentSignature checks
 * the item type, then ItemHasIdentification compares the names that ReadItemIdentification has
 * read from the item.
 */
#include "storage/flash/screens/storage_manager_services.h"

#include <cstring>

#include "storage/memory/main_memory.h"
#include "storage/stream/qv_file_signature.h"
#include "storage/stream/qv_read_file.h"

namespace {

// The item type of application documents.
constexpr uint8_t kDocumentItemType = 78;

}  // namespace

bool ReadItemIdentification(const char* folder, const char* item, std::string& first, std::string& second) {
  if (folder == nullptr || item == nullptr) return false;
  uint8_t type = 0;
  uint8_t* record = nullptr;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // The lookup comes first because it supplies the type that the reader is opened with.
  if (McsFindItem(folder, item, &type, &record, &data, &size) != 0) return false;
  // The reader of the item's own type, so that any kind of item can be asked.
  QVReadMCSFile reader(item, folder, type);
  QVFileSignature signature("", "", 0, 0);
  // Must precede Read: the names found are wanted whatever they are, and ItemHasIdentification
  // does the comparing.
  signature.SetCheck(false);
  signature.Read(reader);
  if (!reader.IsOk()) return false;
  // The outputs are written only after a good read, so on false they keep their former values.
  first = signature.FirstName();
  second = signature.SecondName();
  return true;
}

bool ItemHasIdentification(const char* folder, const char* item, const char* first, const char* second) {
  if (first == nullptr || second == nullptr) return false;
  std::string application, document;
  if (!ReadItemIdentification(folder, item, application, document)) return false;
  return application == first && document == second;
}

// Items of another type are turned away before a reader is opened. Null names are caught later, in
// ItemHasIdentification.
bool MatchDocumentSignature(const char* folder, const char* item, const char* application, const char* document) {
  uint8_t type = 0;
  if (folder == nullptr || item == nullptr || McsFindItem(folder, item, &type, nullptr, nullptr, nullptr) != 0 ||
      type != kDocumentItemType)
    return false;
  return ItemHasIdentification(folder, item, application, document);
}
