// The catalog's list of the user's own items for its User category, shown
// after the functions of "library": the user functions and programs of the
// current folder, which an entry calls by name with "(". Those of "library"
// itself are left out (its functions are the category's first list, and a
// name that list already has is not listed again), as are the system's
// folders (the current folder is never "library" or a system folder, but a
// damaged state could say so).
#include "system/catalog_user_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/input/catalog_lists.h"
#include "algebra/core/input/text_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_layout.h"

namespace shell {

namespace {

// The names of the folder's items of the two callable types, each at most
// the 8 bytes of a name field.
std::vector<std::string> CallableItems(const uint8_t* entry) {
  std::vector<std::string> names;
  const uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  const uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  if (records == nullptr) return names;
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t* record = records + uint32_t{i} * kMcsRecordSize;
    const uint8_t type = record[McsItemRecord::kType];
    if (type != kProgramItemType && type != kFunctionItemType) continue;
    const char* name = reinterpret_cast<const char*>(record + McsItemRecord::kName);
    names.emplace_back(name, strnlen(name, kMcsNameSize));
  }
  return names;
}

bool IsUserFolder(const char* name) {
  // The system's folders ("system", "@APLWORK", the local levels, ...) start
  // with a character no user folder name can start with, or are "system".
  return name[0] != '@' && std::strncmp(name, "system", kMcsNameSize) != 0 &&
         std::strncmp(name, "library", kMcsNameSize) != 0;
}

}  // namespace

char* CatalogUserList() {
  char current[kMcsNameSize + 1] = {};
  uint8_t* entry = nullptr;
  if (McsGetCurrentFolder(current, &entry, nullptr) != kMcsOk || entry == nullptr || !IsUserFolder(current))
    return nullptr;
  std::vector<std::string> names = CallableItems(entry);
  if (names.empty()) return nullptr;
  // Names that "library"'s function list shows already stay out.
  if (char* library = CatalogUserFunctions()) {
    for (const char* l = library; l[0] != 0; l += kCatalogUserNameBytes)
      names.erase(std::remove(names.begin(), names.end(), std::string(l)), names.end());
    CatalogFreeList(library);
  }
  if (names.size() > kCatalogUserLimit) names.resize(kCatalogUserLimit);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CatalogCompareNames(a.c_str(), b.c_str()) < 0; });
  char* list = static_cast<char*>(std::calloc(names.size() + 1, kCatalogLibraryNameBytes));
  if (list == nullptr) return nullptr;
  for (size_t i = 0; i < names.size(); ++i)
    std::memcpy(list + i * kCatalogLibraryNameBytes, names[i].data(), names[i].size());
  return list;
}

}  // namespace shell
