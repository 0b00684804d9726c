#include "system/application/memory_categories.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "storage/flash/screens/memory_usage.h"
#include "storage/hooks/setup_services.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "system/setup/setup_table.h"
#include "system/setup_flags.h"

namespace shell {

namespace {

bool SameName(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The folders of main memory by name, in folder-table order.
std::vector<std::string> FolderNames() {
  std::vector<std::string> names;
  for (uint32_t index = 1; index <= kMcsFolderCount; ++index) {
    uint8_t* entry = nullptr;
    if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) != kMcsOk || entry == nullptr || entry[0] == 0) continue;
    char name[9] = {};
    std::memcpy(name, entry + McsFolderEntry::kName, 8);
    names.emplace_back(name);
  }
  return names;
}

bool IsUserFolder(const std::string& name) {
  static const char* const kSystemFolders[] = {"system", "library", "main", "@APLWORK", "@REV1", "@REV2", "@REV3"};
  for (const char* fixed : kSystemFolders)
    if (name == fixed) return false;
  return name.rfind("@LOCAL", 0) != 0;
}

// Deletes every item of the folder, locked ones too.
void DeleteFolderItems(const char* folder) {
  static char names[kMaxListedItems][9];
  for (;;) {
    const uint32_t count = McsListAllItems(folder, names, kMaxListedItems);
    uint32_t deleted = 0;
    for (uint32_t i = 0; i < count; ++i) {
      McsUnlockItem(folder, names[i]);
      if (McsDeleteItem(folder, names[i]) == kMcsOk) ++deleted;
    }
    if (count < kMaxListedItems || deleted == 0) return;
  }
}

// The folders the user made go; "main", the default folder, stays empty.
void DeleteUserFolders() {
  for (const std::string& name : FolderNames()) {
    if (!IsUserFolder(name)) continue;
    McsUnlockFolder(name.c_str());
    DeleteFolderItems(name.c_str());
    McsDeleteFolder(name.c_str());
  }
  DeleteFolderItems("main");
}

// Calls visit (folder, name) for each item name the category's table
// entries stand for, a numbered entry once for each of its numbers.
template <typename Visit>
void ForEachCategoryItem(const char* category, Visit visit) {
  for (const MemoryCategoryItem& item : kMemoryCategoryItems) {
    if (!SameName(item.category, category)) continue;
    if (item.numbered == 0) {
      visit(item.folder, item.item);
      continue;
    }
    for (uint32_t n = 1; n <= item.numbered; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "%s%u", item.item, n);
      visit(item.folder, name);
    }
  }
}

// What an item holds in main memory: its data and its 20-byte record; 0
// when it is missing.
uint32_t ItemFootprint(const char* folder, const char* name) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  return McsFindItem(folder, name, nullptr, nullptr, &data, &size) == kMcsOk ? size + kMcsRecordSize : 0;
}

// The statistics result variables belong to "Stat Result" beside the
// table's records; their names are the statistics engine's.
bool HasResultVariables(const char* category) { return SameName(category, "Stat Result"); }

}  // namespace

uint32_t MemoryCategorySize(const char* category) {
  uint32_t total = 0;
  ForEachCategoryItem(category, [&](const char* folder, const char* name) { total += ItemFootprint(folder, name); });
  if (HasResultVariables(category))
    for (const StatResultVariable& v : kStatResultVariables)
      total += ItemFootprint(kStatSystemFolder, StatResultName(v.token).text);
  return total;
}

bool MemoryCategoryClearable(const char* category) {
  if (SameName(category, "Library") || SameName(category, "User Defined")) return true;
  for (const MemoryCategoryItem& item : kMemoryCategoryItems)
    if (SameName(item.category, category)) return true;
  return false;
}

void ClearMemoryCategory(const char* category) {
  if (SameName(category, "Library")) {
    DeleteFolderItems("library");
    return;
  }
  if (SameName(category, "User Defined")) {
    DeleteUserFolders();
    return;
  }
  ForEachCategoryItem(category, [](const char* folder, const char* name) {
    McsUnlockItem(folder, name);
    McsDeleteItem(folder, name);
  });
  if (HasResultVariables(category)) StatDeleteResultVariables();
  // The setup records are never missing: clearing them is the default setup.
  if (SameName(category, "Setup")) ResetSetupDefaults();
}

void ResetMainMemory() {
  DeleteUserFolders();
  for (const std::string& name : FolderNames()) DeleteFolderItems(name.c_str());
  ResetSetupDefaults();
  CreateDefaultSettings();
}

void InstallMemoryCategories() { SetCategorySizeHook(MemoryCategorySize); }

}  // namespace shell
