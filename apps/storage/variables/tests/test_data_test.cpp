// The Variable Manager's test data set against a model of what it holds:
// the folders up to the last free slot, the 300 numbered variables of
// "Folder08", the programs of "main" and the marked variables of
// "Folder05"; the big list and the filling of main memory end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "apps/storage/variables/test_data.h"
#include "storage/memory/main_memory.h"

namespace {

std::vector<std::string> UserFolders() {
  std::vector<std::string> names;
  for (uint32_t index = 2; index <= 89; ++index) {
    uint8_t* entry = nullptr;
    if (McsGetFolderEntry(static_cast<uint8_t>(index), &entry) == kMcsOk && entry != nullptr && entry[0] != 0)
      names.emplace_back(reinterpret_cast<const char*>(entry), strnlen(reinterpret_cast<const char*>(entry), 8));
  }
  return names;
}

std::vector<std::string> Items(const char* folder) {
  std::vector<std::string> names;
  uint8_t* entry = nullptr;
  if (McsFindFolder(folder, &entry, nullptr) != kMcsOk) return names;
  const uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  const uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  for (uint32_t i = 0; i < count; ++i) {
    const char* name = reinterpret_cast<const char*>(records + i * kMcsRecordSize);
    names.emplace_back(name, strnlen(name, 8));
  }
  return names;
}

TEST(TestDataSet, HoldsTheFoldersAndVariablesOfItsModel) {
  McsInitArena();
  McsCreateFolder("main", nullptr);
  EXPECT_EQ(BuildTestDataSet(), 0);
  // The model: "main", then Folder01 ... as long as the 88 user slots last.
  std::vector<std::string> model{"main"};
  for (int i = 1; model.size() < 88; ++i) model.push_back((i < 10 ? "Folder0" : "Folder") + std::to_string(i));
  std::vector<std::string> folders = UserFolders();
  std::sort(folders.begin(), folders.end());
  std::sort(model.begin(), model.end());
  EXPECT_EQ(folders, model);
  std::vector<std::string> values;
  for (int i = 1; i <= 300; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Val_%04X", i);
    values.push_back(name);
  }
  std::vector<std::string> held = Items("Folder08");
  std::sort(held.begin(), held.end());
  std::sort(values.begin(), values.end());
  EXPECT_EQ(held, values);
  uint8_t type = 0;
  for (const char* name : {"ProgProg", "ProgText", "ProgExe"}) {
    ASSERT_EQ(McsFindItem("main", name, &type, nullptr, nullptr, nullptr), kMcsOk) << name;
    EXPECT_EQ(type, 71);
  }
  uint8_t flags = 0;
  ASSERT_EQ(McsGetItemFlags("Folder05", "Use03", &flags), kMcsOk);
  EXPECT_NE(flags & 0x04, 0);
  EXPECT_EQ(Items("Folder06"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TestDataSet, FillingAndTheBigListEnd) {
  McsInitArena();
  McsCreateFolder("main", nullptr);
  const uint32_t made = MakeBigList();
  EXPECT_GT(made, 0u);
  EXPECT_LE(made, 9999u);
  McsDeleteItem("main", "BigVal");
  const uint32_t lists = FillMainMemory();
  EXPECT_GT(lists, 0u);
  EXPECT_LT(lists, 0x10000u);
  EXPECT_EQ(McsFindItem("main", "Full0000", nullptr, nullptr, nullptr, nullptr), kMcsOk);
}

}  // namespace
