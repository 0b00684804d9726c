// The shell's item services that walk a folder: integer variables, items of
// a type, folder locks, marks and cursors, usage of library and user folders.
#include "storage/memory/item_services.h"

#include <gtest/gtest.h>

#include "storage/memory/main_memory.h"
#include "storage/memory/main_memory_layout.h"

namespace {

// Runs the folder-wide item services on a fresh block and reads the outcome back through flags,
// counts and byte totals. SetUp stores a and c as type 1 with 12 bytes and b as type 10 with 16
// bytes, all in "main", and the expected counts and usage figures rest on these three. Flags and
// Record look the item up by name at the moment of the call, because a stored or deleted item
// moves records and makes an older record pointer stale.
class ItemServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    ASSERT_EQ(McsStoreItem("main", "a", 1, 12, nullptr), 0);
    ASSERT_EQ(McsStoreItem("main", "b", 10, 16, nullptr), 0);
    ASSERT_EQ(McsStoreItem("main", "c", 1, 12, nullptr), 0);
  }
  static uint8_t Flags(const char* folder, const char* name) {
    uint8_t flags = 0;
    EXPECT_EQ(McsGetItemFlags(folder, name, &flags), 0);
    return flags;
  }
  static uint8_t* Record(const char* folder, const char* name) {
    uint8_t* record = nullptr;
    EXPECT_EQ(McsFindItem(folder, name, nullptr, &record, nullptr, nullptr), 0);
    return record;
  }
};

TEST_F(ItemServicesTest, IntegerVariables) {
  const uint32_t value = 0x01020304;
  ASSERT_EQ(McsWriteIntegerVariable("main", "n", &value), 0);
  uint32_t read = 0;
  ASSERT_EQ(McsReadIntegerVariable("main", "n", &read), 0);
  EXPECT_EQ(read, value);
  // The two errors are told apart by what is wrong with the item: a has type 1 and gives 128,
  // while m has type 3 but 8 bytes of data and gives 129. A missing item gives 48.
  EXPECT_EQ(McsReadIntegerVariable("main", "a", &read), 128);
  ASSERT_EQ(McsStoreItem("main", "m", 3, 8, nullptr), 0);
  EXPECT_EQ(McsReadIntegerVariable("main", "m", &read), 129);
  EXPECT_EQ(McsReadIntegerVariable("main", "none", &read), 48);
}

TEST_F(ItemServicesTest, ItemsOfAType) {
  EXPECT_EQ(McsCountItemsOfType("main", 1), 2u);
  EXPECT_EQ(McsCountItemsOfType("main", 10), 1u);
  EXPECT_EQ(McsCountItemsOfType("nofolder", 1), 0u);
  // A row holds the eight characters a name can have and a closing zero. The names come back in
  // record order, so a is followed by c, and b is left out for its type 10.
  char names[kMaxListedItems][9];
  ASSERT_EQ(McsListItemsOfType("main", 1, names), 2u);
  EXPECT_STREQ(names[0], "a");
  EXPECT_STREQ(names[1], "c");
}

TEST_F(ItemServicesTest, FolderLocksReachEveryItem) {
  ASSERT_EQ(LockFolderWithItems("main"), 0);
  EXPECT_NE(Flags("main", "a") & kMcsItemLocked, 0);
  EXPECT_NE(Flags("main", "c") & kMcsItemLocked, 0);
  ASSERT_EQ(UnlockFolderWithItems("main"), 0);
  EXPECT_EQ(Flags("main", "b") & kMcsItemLocked, 0);
  EXPECT_NE(LockFolderWithItems("nofolder"), 0);
}

TEST_F(ItemServicesTest, MarksAndCursors) {
  McsMarkItem("main", Record("main", "b"));
  // Comparing with the whole mask, not with zero, makes the test fail if just a part of the mark
  // bits is set.
  EXPECT_EQ(Flags("main", "b") & kMcsMarkFlag, kMcsMarkFlag);
  EXPECT_EQ(Flags("main", "a") & kMcsMarkFlag, 0);
  McsMarkAllFolders();
  EXPECT_EQ(Flags("main", "a") & kMcsMarkFlag, kMcsMarkFlag);
  uint8_t folderFlags = 0;
  ASSERT_EQ(McsGetFolderFlags("main", &folderFlags), 0);
  EXPECT_EQ(folderFlags & kMcsMarkFlag, kMcsMarkFlag);
  McsUnmarkFolder("main");
  EXPECT_EQ(Flags("main", "c") & kMcsMarkFlag, 0);
  McsUnmarkAllItems("nofolder");  // nothing happens
  McsSetItemCursor("main", Record("main", "c"));
  EXPECT_EQ(Flags("main", "c") & kMcsCursorFlag, kMcsCursorFlag);
  McsClearItemCursors("main");
  EXPECT_EQ(Flags("main", "c") & kMcsCursorFlag, 0);
  McsSetFolderCursor("main");
  ASSERT_EQ(McsGetFolderFlags("main", &folderFlags), 0);
  EXPECT_EQ(folderFlags & kMcsCursorFlag, kMcsCursorFlag);
  McsClearFolderCursors();
  ASSERT_EQ(McsGetFolderFlags("main", &folderFlags), 0);
  EXPECT_EQ(folderFlags & kMcsCursorFlag, 0);
}

TEST_F(ItemServicesTest, UsageOfLibraryAndUserFolders) {
  const uint32_t users = UserFoldersUsage();
  // The three items of SetUp take 3 * 20 bytes of records and 12 + 16 + 12 = 40 bytes of data, so
  // at least 100.
  EXPECT_GE(users, 3u * kMcsRecordSize + 40u);
  EXPECT_EQ(LibraryUsage(), 0u);
  ASSERT_EQ(McsStoreItem("library", "f", 1, 12, nullptr), 0);
  EXPECT_EQ(LibraryUsage(), kMcsRecordSize + 12u);
  ASSERT_EQ(McsStoreItem("main", "d", 1, 12, nullptr), 0);
  // The growth is that of d alone, 20 + 12 = 32 bytes; f in "library" must not count here.
  EXPECT_EQ(UserFoldersUsage(), users + kMcsRecordSize + 12u);
}

TEST_F(ItemServicesTest, ClearAndDeleteFolder) {
  ASSERT_EQ(McsCreateFolder("tmp", nullptr), 0);
  ASSERT_EQ(McsStoreItem("tmp", "x", 1, 12, nullptr), 0);
  // McsDeleteFolder refuses a folder that still holds items, so x has to be removed before the
  // folder can go.
  ASSERT_EQ(ClearAndDeleteFolder("tmp"), 0);
  EXPECT_NE(McsFindFolder("tmp", nullptr, nullptr), 0);
}

}  // namespace
