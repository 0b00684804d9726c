// The block after initialisation, folder rules and limits, and independence
// of the base address value.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "storage/memory/main_memory.h"

namespace {

// Checks the fixed layout of a new block, the rules for creating, deleting, renaming, selecting
// and locking folders, and that the base is a mere number added to addresses. EntryName reads a
// folder's name by index and IndexOf finds the index by name, so a test can compare the two
// directions. Folder entries stay at fixed places while the records behind them move. The tests
// start from a block with "main" current and 87 free folder slots.
std::string EntryName(uint8_t index) {
  uint8_t* entry;
  McsGetFolderEntry(index, &entry);
  // A name of eight characters, such as "@LOCAL40", fills its field without a closing zero, so the
  // length must be limited to 8.
  return std::string(reinterpret_cast<char*>(entry), strnlen(reinterpret_cast<char*>(entry), 8));
}

uint8_t IndexOf(const char* name) {
  // Index 0 belongs to no folder, so it can stand for a name that is not found.
  uint8_t index = 0;
  McsFindFolder(name, nullptr, &index);
  return index;
}

class MainMemoryFolders : public ::testing::Test {
 protected:
  void SetUp() override { McsInitArena(); }
};

TEST_F(MainMemoryFolders, InitialBlock) {
  const McsBlock block = McsGetCurrentBlock();
  EXPECT_EQ(block.base, kMcsDefaultBase);
  EXPECT_EQ(EntryName(134), "system");
  EXPECT_EQ(EntryName(133), "library");
  EXPECT_EQ(EntryName(132), "@REV3");
  EXPECT_EQ(EntryName(131), "@REV2");
  EXPECT_EQ(EntryName(130), "@REV1");
  // The forty local levels take the indexes 90 to 129.
  for (int n = 1; n <= 40; ++n) EXPECT_EQ(EntryName(static_cast<uint8_t>(89 + n)), "@LOCAL" + std::to_string(n));
  // Empty names mark the free slots, 3 to 89, which makes 87.
  for (int index = 3; index <= 89; ++index) EXPECT_EQ(EntryName(static_cast<uint8_t>(index)), "");
  EXPECT_EQ(EntryName(2), "main");
  EXPECT_EQ(EntryName(1), "@APLWORK");
  for (uint8_t index = 1; index <= 134; ++index) {
    uint8_t* entry;
    ASSERT_EQ(McsGetFolderEntry(index, &entry), kMcsOk);
    // Entries of 16 bytes run backwards by index: 134 lies at 256 and 1 at 2384, so the records
    // can begin at 2400.
    EXPECT_EQ(entry - block.bytes, (150 - index) * 16);
    // With nothing stored, the folders share one records address, the end of the used part.
    EXPECT_EQ(McsLoad32(entry + McsFolderEntry::kRecords), block.base + 2400);
  }
  uint8_t* top;
  McsGetTopFolderEntry(&top);
  EXPECT_EQ(top - block.bytes, 2384);
  uint32_t usedEnd;
  // 524288 bytes of block less the 2400 in use.
  EXPECT_EQ(McsGetFreeBytes(&usedEnd), 521888u);
  EXPECT_EQ(usedEnd, block.base + 2400);
  uint32_t total, used, free;
  McsGetMemorySizes(&total, &used, &free);
  EXPECT_EQ(total, 524288u);
  EXPECT_EQ(used, 2400u);
  EXPECT_EQ(free, 521888u);
  // Without top blocks the free limit and the top table both stand at the end of the block.
  EXPECT_EQ(McsLoad32(block.bytes + McsArenaHeader::kFreeLimit), block.base + 524288);
  EXPECT_EQ(McsLoad32(block.bytes + McsArenaHeader::kTopTable), block.base + 524288);
  char name[8];
  uint8_t* entry;
  uint8_t index;
  McsGetCurrentFolder(name, &entry, &index);
  EXPECT_EQ(std::string(name, 4), "main");
  EXPECT_EQ(name[4], 0);
  EXPECT_EQ(index, 2);
  // The current folder is kept as the address of its entry: (150 - 2) * 16 = 2368.
  EXPECT_EQ(McsLoad32(block.bytes + McsArenaHeader::kCurrentFolder), block.base + 2368);
  EXPECT_EQ(McsTestAndClearChanged(0), 0);
  EXPECT_EQ(McsCheckArena(nullptr), kMcsOk);
  EXPECT_EQ(McsGetFolderEntry(0, &entry), kMcsFolderIndexRange);
  EXPECT_EQ(McsGetFolderEntry(135, &entry), kMcsFolderIndexRange);
  EXPECT_EQ(McsCheckFolder(0, nullptr, nullptr), kMcsFolderIndexRange);
  EXPECT_EQ(McsCheckFolder(135, nullptr, nullptr), kMcsFolderIndexRange);
  EXPECT_EQ(McsGetSettingWord(), 720u);
}

// Eight-character names that differ in their last byte alone, or in their
// first alone, name folders of their own.
TEST_F(MainMemoryFolders, NamesDifferingInOneByteAreDifferentFolders) {
  const char* names[] = {"abcdefgh", "abcdefgi", "bbcdefgh"};
  std::vector<uint8_t> made;
  for (const char* name : names) {
    uint8_t index = 0;
    ASSERT_EQ(McsCreateFolder(name, &index), kMcsOk) << name;
    made.push_back(index);
  }
  EXPECT_NE(made[0], made[1]);
  EXPECT_NE(made[0], made[2]);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(IndexOf(names[i]), made[i]) << names[i];
}

TEST_F(MainMemoryFolders, CreateTakesTheLowestFreeSlotUpTo87UserFolders) {
  uint8_t index = 0;
  EXPECT_EQ(McsCreateFolder("", &index), kMcsBadName);
  EXPECT_EQ(McsCreateFolder("main", &index), kMcsFolderExists);
  for (int n = 0; n < 87; ++n) {
    ASSERT_EQ(McsCreateFolder(("f" + std::to_string(n)).c_str(), &index), kMcsOk);
    // Slots are handed out upwards from 3, so f0 gets 3 and f86 gets 89.
    EXPECT_EQ(index, 3 + n);
  }
  EXPECT_EQ(McsCreateFolder("one more", &index), kMcsNoFolderSlot);
  ASSERT_EQ(McsDeleteFolder("f10"), kMcsOk);
  // f10 had index 3 + 10 = 13. Its slot becomes free, and it is the lowest free one for the next
  // folder.
  EXPECT_EQ(EntryName(13), "");
  ASSERT_EQ(McsCreateFolder("again", &index), kMcsOk);
  EXPECT_EQ(index, 13);
  EXPECT_EQ(McsCheckArena(nullptr), kMcsOk);
}

TEST_F(MainMemoryFolders, DeleteRenameAndSelectRules) {
  ASSERT_EQ(McsCreateFolder("user", nullptr), kMcsOk);
  ASSERT_EQ(McsCreateFolder("full", nullptr), kMcsOk);
  ASSERT_EQ(McsStoreItem("full", "x", 1, 4, "abcd"), kMcsOk);
  ASSERT_EQ(McsCreateFolder("locked", nullptr), kMcsOk);
  // The folder is left empty, so that its deletion is refused for the lock and not for its
  // contents.
  ASSERT_EQ(McsLockFolder("locked"), kMcsOk);
  ASSERT_EQ(McsCreateFolder("sealed", nullptr), kMcsOk);
  ASSERT_EQ(McsStoreItem("sealed", "s", 1, 4, "abcd"), kMcsOk);
  McsSeal("sealed", "s");
  ASSERT_EQ(McsCreateFolder("pinned", nullptr), kMcsOk);
  ASSERT_EQ(McsStoreItem("pinned", "p", 1, 4, "abcd"), kMcsOk);
  McsPin("pinned", "p");
  // The three codes are those expected from deleting, renaming and selecting the folder, tried in
  // this order.
  struct Case {
    const char* folder;
    int32_t remove, rename, select;
  };
  const Case cases[] = {
      {"", kMcsBadName, kMcsBadName, kMcsBadName},
      {"nowhere", kMcsFolderNotFound, kMcsFolderNotFound, kMcsFolderNotFound},
      {"system", kMcsFolderNotAllowed, kMcsFolderNotAllowed, kMcsFolderNotAllowed},
      {"library", kMcsFolderNotAllowed, kMcsFolderNotAllowed, kMcsFolderNotAllowed},
      {"@REV2", kMcsFolderNotAllowed, kMcsFolderNotAllowed, kMcsFolderNotAllowed},
      {"@LOCAL1", kMcsFolderNotAllowed, kMcsFolderNotAllowed, kMcsFolderNotAllowed},
      {"@LOCAL40", kMcsFolderNotAllowed, kMcsFolderNotAllowed, kMcsFolderNotAllowed},
      {"@APLWORK", kMcsFolderNotAllowed, kMcsFolderNotAllowed, kMcsFolderNotAllowed},
      {"main", kMcsFolderNotAllowed, kMcsFolderNotAllowed, kMcsOk},
      {"full", kMcsFolderNotEmpty, kMcsOk, kMcsOk},
      {"locked", kMcsFolderIsLocked, kMcsFolderIsLocked, kMcsOk},
      {"sealed", kMcsFolderNotEmpty, kMcsFolderHasProtected, kMcsOk},
      {"pinned", kMcsFolderNotEmpty, kMcsFolderHasProtected, kMcsOk},
      {"user", kMcsOk, kMcsOk, kMcsOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(McsDeleteFolder(c.folder), c.remove);
    if (c.remove == kMcsOk) {
      // The new folder takes the slot just freed, and the two steps after it need a folder of this
      // name.
      ASSERT_EQ(McsCreateFolder(c.folder, nullptr), kMcsOk);
    }
    EXPECT_EQ(McsRenameFolder(c.folder, "renamed"), c.rename);
    if (c.rename == kMcsOk) {
      // The name is put back, since the selection below and the later rows look it up.
      ASSERT_EQ(McsRenameFolder("renamed", c.folder), kMcsOk);
    }
    EXPECT_EQ(McsSelectFolder(c.folder, nullptr, nullptr), c.select);
    uint8_t index;
    McsGetCurrentFolder(nullptr, nullptr, &index);
    // A refused selection must leave "main", index 2, current.
    EXPECT_EQ(index, c.select == kMcsOk ? IndexOf(c.folder) : 2);
    // The current folder cannot be deleted, so a selected one would spoil later results.
    McsSelectFolder("main", nullptr, nullptr);
  }
  // The current folder cannot be deleted; "main" is refused for its index.
  ASSERT_EQ(McsSelectFolder("user", nullptr, nullptr), kMcsOk);
  EXPECT_EQ(McsDeleteFolder("user"), kMcsFolderIsCurrent);
  EXPECT_EQ(McsDeleteFolder("main"), kMcsFolderNotAllowed);
  // Renaming: the new name is checked first, then whether it exists.
  EXPECT_EQ(McsRenameFolder("nowhere", ""), kMcsBadName);
  EXPECT_EQ(McsRenameFolder("user", "main"), kMcsFolderExists);
  ASSERT_EQ(McsRenameFolder("full", "fuller"), kMcsOk);
  // The items belong to the entry, not to its name, so x is found under the new one.
  EXPECT_EQ(McsFindItem("fuller", "x", nullptr, nullptr, nullptr, nullptr), kMcsOk);
  EXPECT_EQ(McsCheckArena(nullptr), kMcsOk);
}

TEST_F(MainMemoryFolders, LockingAFolderLocksItsPlainItems) {
  // One item stays plain, one is sealed and one is pinned, to show which of them the folder's lock
  // reaches.
  for (const char* name : {"a", "s", "p"}) ASSERT_EQ(McsStoreItem("main", name, 1, 4, "abcd"), kMcsOk);
  McsSeal("main", "s");
  McsPin("main", "p");
  ASSERT_EQ(McsLockFolder("main"), kMcsOk);
  uint8_t flags;
  McsGetFolderFlags("main", &flags);
  EXPECT_EQ(flags, McsFolderEntry::kFlagLocked);
  McsGetItemFlags("main", "a", &flags);
  EXPECT_EQ(flags, kMcsItemLocked);
  McsGetItemFlags("main", "s", &flags);
  // The sealed and the pinned item keep exactly the flag they had; the lock bit is not added to
  // them.
  EXPECT_EQ(flags, kMcsItemSealed);
  McsGetItemFlags("main", "p", &flags);
  EXPECT_EQ(flags, kMcsItemPinned);
  // The item is refused by its own lock flag, which the folder's lock has set.
  EXPECT_EQ(McsDeleteItem("main", "a"), kMcsItemIsLocked);
  ASSERT_EQ(McsUnlockFolder("main"), kMcsOk);
  McsGetFolderFlags("main", &flags);
  EXPECT_EQ(flags, 0);
  McsGetItemFlags("main", "a", &flags);
  EXPECT_EQ(flags, 0);
  // The flag byte is stored as given, other bits included.
  EXPECT_EQ(McsSetFolderFlags("main", 0x81), kMcsOk);
  McsGetFolderFlags("main", &flags);
  EXPECT_EQ(flags, 0x81);
  EXPECT_EQ(McsLockFolder("nowhere"), kMcsFolderNotFound);
}

// The same operations at two base values give the same block once the
// address fields are read relative to their base.
TEST_F(MainMemoryFolders, BlocksAreTheSameAtAnyBase) {
  // Runs the same operations at the given base and returns a copy of the block in which the four
  // address fields of the header and the records addresses of the folders are offsets. Without
  // that, two blocks with different bases could never be equal.
  auto build = [](uint32_t base) {
    McsInitArena(base);
    McsCreateFolder("user", nullptr);
    McsStoreItem("user", "u", 2, 8, "12345678");
    McsStoreItem("main", "m", 1, 12, "abcdefghijkl");
    McsStoreItem("system", "s", 78, 4, "wxyz");
    // Makes the current-folder field differ from its first value, so that it is compared as well.
    McsSelectFolder("user", nullptr, nullptr);
    std::vector<uint8_t> bytes(McsGetArenaBase(), McsGetArenaBase() + kMcsBlockSize);
    for (uint32_t field : {McsArenaHeader::kUsedEnd, McsArenaHeader::kCurrentFolder, McsArenaHeader::kFreeLimit,
                           McsArenaHeader::kTopTable})
      McsStore32(bytes.data() + field, McsLoad32(bytes.data() + field) - base);
    for (uint32_t index = 1; index <= kMcsFolderCount; ++index) {
      uint8_t* records = bytes.data() + McsFolderEntryOffset(index) + McsFolderEntry::kRecords;
      McsStore32(records, McsLoad32(records) - base);
    }
    // The check runs on the block itself, whose addresses still include the base; the copy would
    // not pass.
    EXPECT_EQ(McsCheckArena(nullptr), kMcsOk);
    return bytes;
  };
  EXPECT_EQ(build(kMcsDefaultBase), build(0x00001000));
  // A base near the top of the 32-bit range: the block ends at 0xFFF80000, so sums do not wrap,
  // but a signed comparison of addresses would go wrong.
  EXPECT_EQ(build(kMcsDefaultBase), build(0xFFF00000));
}

}  // namespace
