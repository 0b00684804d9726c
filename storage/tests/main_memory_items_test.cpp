// Item rules of the main-memory store: names, sizes and ranges, the lock,
// seal and pin flags, type bit 6, copy, move and rename, change flags, the
// tracked address, and finds repeated across changes around the item.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "storage/memory/main_memory.h"

namespace {

// Checks item operations by the code they return and by the bytes they leave in the block. Bytes
// makes data that counts up from a start value, so shifted or mixed bytes show, and Data copies an
// item out of the block by name. Snapshot takes the whole block, which lets a test prove that a
// refused operation changed nothing. Items lie in the block in folder and name order, so a store,
// growth or deletion moves what lies behind it; many tests exist to show that finds, pointers and
// the tracked address cope with that.
std::vector<uint8_t> Bytes(uint32_t count, uint8_t first) {
  std::vector<uint8_t> bytes(count);
  for (uint32_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(first + i);
  return bytes;
}

// Returns a copy, so the result stays good when later changes move the item. An empty vector means
// that the find failed, and it cannot be confused with an item, since a size of 0 is refused by
// the store.
std::vector<uint8_t> Data(const char* folder, const char* name) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, name, nullptr, nullptr, &data, &size) != kMcsOk) return {};
  return {data, data + size};
}

// The block without its change flags, to compare states.
std::vector<uint8_t> Snapshot() {
  std::vector<uint8_t> bytes(McsGetArenaBase(), McsGetArenaBase() + kMcsBlockSize);
  // Even a store refused for its name sets the change flags, so they would make equal states look
  // different.
  std::memset(bytes.data() + McsArenaHeader::kChangeFlags, 0, kMcsChangeFlagBytes);
  return bytes;
}

uint32_t TrackedAddress() { return McsLoad32(McsGetArenaBase() + McsArenaHeader::kTrackedAddress); }
// The field holds a 32-bit address value based on the block's base, not a pointer, so the pointer
// has to be converted on the way in and back on the way out.
void SetTrackedAddress(const uint8_t* p) {
  McsStore32(McsGetArenaBase() + McsArenaHeader::kTrackedAddress, McsPointerToAddress(p));
}

class MainMemoryItems : public ::testing::Test {
 protected:
  void SetUp() override { McsInitArena(); }
  // A failed ASSERT leaves just this helper; the calling test goes on and reports its own failures
  // after it.
  void Store(const char* folder, const char* name, std::vector<uint8_t> bytes, uint8_t type = 1) {
    ASSERT_EQ(McsStoreItem(folder, name, type, static_cast<uint32_t>(bytes.size()), bytes.data()), kMcsOk);
  }
};

TEST_F(MainMemoryItems, NamesAreCutToEightBytesAndMustNotBeEmpty) {
  // The ninth character is dropped, so all names that begin with "abcdefgh" mean the same item.
  Store("main", "abcdefghi", Bytes(8, 1));
  EXPECT_EQ(Data("main", "abcdefgh"), Bytes(8, 1));
  EXPECT_EQ(Data("main", "abcdefghXYZ"), Bytes(8, 1));
  uint8_t* record;
  ASSERT_EQ(McsFindItem("main", "abcdefgh", nullptr, &record, nullptr, nullptr), kMcsOk);
  // The record keeps eight bytes without a closing zero, so they are compared by length and not as
  // a string.
  EXPECT_EQ(std::memcmp(record, "abcdefgh", 8), 0);
  EXPECT_EQ(McsStoreItem("main", "", 1, 4, "abcd"), kMcsBadName);
  EXPECT_EQ(McsStoreItem("main", nullptr, 1, 4, "abcd"), kMcsBadName);
  // An empty folder name is a bad name, while a well-formed but unknown one is a folder not found.
  EXPECT_EQ(McsFindItem("", "x", nullptr, nullptr, nullptr, nullptr), kMcsBadName);
  EXPECT_EQ(McsFindItem("nofolder", "x", nullptr, nullptr, nullptr, nullptr), kMcsFolderNotFound);
  EXPECT_EQ(McsFindItem("main", "x", nullptr, nullptr, nullptr, nullptr), kMcsItemNotFound);
  // The item name is checked before the folder.
  EXPECT_EQ(McsFindItem("nofolder", "", nullptr, nullptr, nullptr, nullptr), kMcsBadName);
}

TEST_F(MainMemoryItems, SizeAndRangeErrors) {
  // Sizes must be multiples of 4 and above 0.
  EXPECT_EQ(McsStoreItem("main", "x", 1, 6, "abcdef"), kMcsBadSize);
  EXPECT_EQ(McsStoreItem("main", "x", 1, 0, "abcdef"), kMcsBadSize);
  enum Op { kRead, kWrite, kInsert, kRemove };
  struct Case {
    Op op;
    uint32_t offset, count;
    int32_t code;
  };
  // The item has 8 bytes. A count above 8 fails first, even with a bad offset (read 9, 12); then
  // an offset at or past the end (8), then a sum past it (6 + 4 = 10). Insertion also accepts
  // offset 8, which appends. Removal lets offset 8 through its offset test, but 8 + 4 = 12 fails
  // the range test. A count of 0 is accepted by both and does nothing.
  const Case cases[] = {
      {kRead, 0, 8, kMcsOk},          {kRead, 8, 4, kMcsReadOffset},    {kRead, 6, 4, kMcsReadRange},
      {kRead, 0, 12, kMcsReadCount},  {kRead, 9, 12, kMcsReadCount},    {kWrite, 4, 4, kMcsOk},
      {kWrite, 8, 4, kMcsWriteOffset}, {kWrite, 6, 4, kMcsWriteRange},  {kWrite, 0, 12, kMcsWriteCount},
      {kInsert, 0, 6, kMcsBadSize},   {kInsert, 12, 4, kMcsInsertOffset}, {kInsert, 8, 4, kMcsOk},
      {kInsert, 2, 0, kMcsOk},        {kRemove, 0, 6, kMcsRemoveCount}, {kRemove, 4, 8, kMcsRemoveRange},
      {kRemove, 12, 4, kMcsRemoveOffset}, {kRemove, 8, 4, kMcsRemoveRange}, {kRemove, 4, 4, kMcsOk},
      {kRemove, 4, 0, kMcsOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " offset " << c.offset << " count " << c.count);
    McsInitArena();
    Store("main", "item", Bytes(8, 10));
    // Sixteen bytes cover the largest count in the table, 12, and 0xAA differs from the item's
    // bytes, so a write is visible.
    std::vector<uint8_t> buffer(16, 0xAA);
    std::vector<uint8_t> before = Snapshot();
    int32_t code = 0;
    switch (c.op) {
      case kRead: code = McsReadItemData("main", "item", c.offset, c.count, buffer.data()); break;
      case kWrite: code = McsWriteItemData("main", "item", c.offset, c.count, buffer.data()); break;
      case kInsert: code = McsInsertItemFill("main", "item", c.offset, c.count, 0x55); break;
      case kRemove: code = McsRemoveItemData("main", "item", c.offset, c.count); break;
    }
    EXPECT_EQ(code, c.code);
    // An error, a read or an empty change must leave the block as it was.
    if (code != kMcsOk || c.op == kRead || c.count == 0) {
      EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_EQ(McsCheckArena(nullptr), kMcsOk);
  }
  // The successful changes, byte for byte.
  McsInitArena();
  Store("main", "item", Bytes(8, 10));
  // The fill goes between the old bytes 13 and 14, and the tail moves back by 4.
  ASSERT_EQ(McsInsertItemFill("main", "item", 4, 4, 0x55), kMcsOk);
  EXPECT_EQ(Data("main", "item"), (std::vector<uint8_t>{10, 11, 12, 13, 0x55, 0x55, 0x55, 0x55, 14, 15, 16, 17}));
  ASSERT_EQ(McsRemoveItemData("main", "item", 0, 4), kMcsOk);
  EXPECT_EQ(Data("main", "item"), (std::vector<uint8_t>{0x55, 0x55, 0x55, 0x55, 14, 15, 16, 17}));
  uint8_t read[4];
  ASSERT_EQ(McsReadItemData("main", "item", 4, 4, read), kMcsOk);
  EXPECT_EQ(std::vector<uint8_t>(read, read + 4), (std::vector<uint8_t>{14, 15, 16, 17}));
  // Removing the whole data at offset 0 deletes the item.
  EXPECT_EQ(McsRemoveItemData("main", "item", 0, 8), kMcsOk);
  EXPECT_EQ(McsFindItem("main", "item", nullptr, nullptr, nullptr, nullptr), kMcsItemNotFound);
}

TEST_F(MainMemoryItems, LockSealAndPinRules) {
  // The order is shared with the names below and with the columns of each row's codes, so a new
  // operation must be added at the same place in all three.
  enum Op { kRead, kWrite, kInsert, kRemove, kDelete, kStoreOver, kCopyFrom, kMove, kRename, kLock, kUnlock };
  const char* names[] = {"read", "write", "insert", "remove", "delete", "store", "copy", "move", "rename", "lock",
                         "unlock"};
  struct Row {
    const char* state;
    uint8_t flags;
    int32_t codes[11];
  };
  const int32_t L = kMcsItemIsLocked, P = kMcsItemProtected, O = kMcsOk;
  // A locked item can still be read, copied, locked again and unlocked. A sealed one refuses even
  // reading. A pinned one allows reading but not copying, which is where it differs from a locked
  // one.
  const Row rows[] = {
      {"plain", 0, {O, O, O, O, O, O, O, O, O, O, O}},
      {"locked", kMcsItemLocked, {O, L, L, L, L, L, O, L, L, O, O}},
      {"sealed", kMcsItemSealed, {P, P, P, P, P, P, P, P, P, P, P}},
      {"pinned", kMcsItemPinned, {O, P, P, P, P, P, P, P, P, P, P}},
  };
  for (const Row& row : rows) {
    for (int op = kRead; op <= kUnlock; ++op) {
      SCOPED_TRACE(testing::Message() << row.state << " " << names[op]);
      // An allowed operation may delete, move or rename the item, so the next one needs a new
      // block.
      McsInitArena();
      Store("main", "item", Bytes(8, 1));
      Store("main", "other", Bytes(4, 1));
      // The flags are set directly, so a row does not depend on the lock, seal and pin calls that
      // are tested further down.
      ASSERT_EQ(McsSetItemFlags("main", "item", row.flags), kMcsOk);
      std::vector<uint8_t> before = Snapshot();
      uint8_t buffer[8] = {};
      int32_t code = -1;
      switch (op) {
        case kRead: code = McsReadItemData("main", "item", 0, 4, buffer); break;
        case kWrite: code = McsWriteItemData("main", "item", 0, 4, buffer); break;
        case kInsert: code = McsInsertItemFill("main", "item", 0, 4, 0); break;
        case kRemove: code = McsRemoveItemData("main", "item", 0, 4); break;
        case kDelete: code = McsDeleteItem("main", "item"); break;
        case kStoreOver: code = McsStoreItem("main", "item", 1, 8, buffer); break;
        case kCopyFrom: code = McsCopyItem("main", "item", "main", "copy"); break;
        case kMove: code = McsMoveItem("main", "item", "library", "item"); break;
        case kRename: code = McsRenameItem("main", "item", "renamed"); break;
        case kLock: code = McsLockItem("main", "item"); break;
        case kUnlock: code = McsUnlockItem("main", "item"); break;
      }
      EXPECT_EQ(code, row.codes[op]);
      if (code != kMcsOk) {
        // The refusal has to come before the first byte is changed.
        EXPECT_EQ(Snapshot(), before);
      }
    }
  }
  // Seal, unseal, pin and unpin set and clear their own bits only.
  McsInitArena();
  Store("main", "item", Bytes(4, 1));
  uint8_t flags = 0;
  McsSeal("main", "item");
  // Pinning a sealed item is allowed, though locking one is refused in the table above.
  EXPECT_EQ(McsPin("main", "item"), kMcsOk);
  EXPECT_EQ(McsGetItemFlags("main", "item", &flags), kMcsOk);
  EXPECT_EQ(flags, kMcsItemSealed | kMcsItemPinned);
  // Unsealing must leave the pin, which the next call then clears.
  EXPECT_EQ(McsUnseal("main", "item"), kMcsOk);
  McsUnpin("main", "item");
  EXPECT_EQ(McsGetItemFlags("main", "item", &flags), kMcsOk);
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(McsPin("main", "none"), kMcsItemNotFound);
  EXPECT_EQ(McsUnseal("none", "item"), kMcsFolderNotFound);
  // McsClearAllPinned clears bit 2 in every folder and nothing else.
  Store("library", "lib", Bytes(4, 1));
  McsPin("main", "item");
  McsPin("library", "lib");
  McsLockItem("main", "item");
  McsClearAllPinned();
  McsGetItemFlags("main", "item", &flags);
  EXPECT_EQ(flags, 0);  // locking a pinned item was refused
  McsGetItemFlags("library", "lib", &flags);
  EXPECT_EQ(flags, 0);
}

TEST_F(MainMemoryItems, TypeBitSixRefusesOverwriteByStore) {
  // In binary, 78, 64 and 192 contain 0x40; 63 and 128 lie on either side and do not, so a test
  // for a range of types would fail here.
  for (uint8_t type : {uint8_t{78}, uint8_t{64}, uint8_t{192}, uint8_t{63}, uint8_t{128}}) {
    McsInitArena();
    Store("system", "rec", Bytes(4, 1), type);
    int32_t expected = (type & 0x40) ? kMcsItemNoOverwrite : kMcsOk;
    EXPECT_EQ(McsStoreItem("system", "rec", 1, 4, "abcd"), expected) << int(type);
    // Writing into it is still allowed.
    EXPECT_EQ(McsWriteItemData("system", "rec", 0, 4, "wxyz"), kMcsOk);
  }
}

TEST_F(MainMemoryItems, StoreReplacesDataKeepsFlagsAndSetsType) {
  Store("main", "a", Bytes(8, 1), 1);
  // This bit is none of lock, seal and pin, so it does not stop the stores below and shows that
  // they keep the flag byte.
  McsSetItemFlags("main", "a", 0x80);
  // The data grows from 8 to 16 bytes and the type goes from 1 to 4; the last store shrinks it to
  // 4 bytes.
  Store("main", "a", Bytes(16, 50), 4);
  uint8_t type, flags;
  McsFindItem("main", "a", &type, nullptr, nullptr, nullptr);
  McsGetItemFlags("main", "a", &flags);
  EXPECT_EQ(type, 4);
  EXPECT_EQ(flags, 0x80);
  EXPECT_EQ(Data("main", "a"), Bytes(16, 50));
  Store("main", "a", Bytes(4, 9), 4);
  EXPECT_EQ(Data("main", "a"), Bytes(4, 9));
  EXPECT_EQ(McsCheckArena(nullptr), kMcsOk);
}

TEST_F(MainMemoryItems, StoringInAHigherFolderShiftsEveryLowerFolder) {
  Store("main", "m", Bytes(8, 1));
  Store("@APLWORK", "w", Bytes(12, 2));
  uint8_t *mainEntry, *workEntry;
  // Folder entries do not move, so these two pointers stay good across the store, while the
  // addresses read from them change.
  McsGetFolderEntry(2, &mainEntry);
  McsGetFolderEntry(1, &workEntry);
  uint32_t mainBefore = McsLoad32(mainEntry + McsFolderEntry::kRecords);
  uint32_t workBefore = McsLoad32(workEntry + McsFolderEntry::kRecords);
  Store("library", "lib", Bytes(20, 3));
  // The new item takes 20 bytes of record and 20 of data, and both lower folders move by these 40.
  EXPECT_EQ(McsLoad32(mainEntry + McsFolderEntry::kRecords), mainBefore + 40);
  EXPECT_EQ(McsLoad32(workEntry + McsFolderEntry::kRecords), workBefore + 40);
  EXPECT_EQ(Data("main", "m"), Bytes(8, 1));
  EXPECT_EQ(Data("@APLWORK", "w"), Bytes(12, 2));
  // Records come back in name order whatever the order of storing.
  for (const char* name : {"zeta", "Alpha", "beta", "\xed\x05x", "a"}) Store("main", name, Bytes(4, 7));
  uint8_t* records = McsAddressToPointer(McsLoad32(mainEntry + McsFolderEntry::kRecords));
  std::vector<std::string> order;
  for (int i = 0; i < McsLoad16(mainEntry + McsFolderEntry::kCount); ++i)
    order.emplace_back(reinterpret_cast<char*>(records + i * 20), strnlen(reinterpret_cast<char*>(records + i * 20), 8));
  // Names are ordered by unsigned bytes: "A" is 0x41 and comes before "a", 0x61, and 0xed comes
  // last. A signed comparison would put it first.
  EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "a", "beta", "m", "zeta", "\xed\x05x"}));
  uint32_t freeBytes = McsGetFreeBytes(nullptr);
  // A record of 20 bytes goes with the data of each item: m takes 28, w 32, lib 40 and the five
  // new ones 24 each, 220 in all.
  EXPECT_EQ(freeBytes, 521888u - (28 + 32 + 40 + 5 * 24));
}

TEST_F(MainMemoryItems, NoRoomCodes) {
  uint32_t freeBytes = McsGetFreeBytes(nullptr);
  // From 521888 free bytes, 20 go to the record of this item and 24 are kept, so the data takes
  // 521844.
  uint32_t big = (freeBytes - 20 - 24) & ~3u;  // leaves 24 bytes free
  ASSERT_EQ(McsStoreItem("main", "big", 1, big, nullptr), kMcsOk);
  EXPECT_EQ(McsGetFreeBytes(nullptr), freeBytes - big - 20);
  // Needs 8 + 20 = 28 bytes where 24 are free.
  EXPECT_EQ(McsStoreItem("main", "new", 1, 8, nullptr), kMcsStoreNoRoom);
  ASSERT_EQ(McsStoreItem("main", "small", 1, 4, nullptr), kMcsOk);  // exactly size + 20 left
  EXPECT_EQ(McsGetFreeBytes(nullptr), 0u);
  EXPECT_EQ(McsInsertItemFill("main", "small", 0, 4, 0), kMcsInsertNoRoom);
  // Storing over an existing item needs room just for the growth, so the refusal carries the code
  // of an insertion and not that of a new item.
  EXPECT_EQ(McsStoreItem("main", "small", 1, 8, "abcdefgh"), kMcsInsertNoRoom);
  // A full block refuses a move to another folder and a rename, both with the code for a move.
  EXPECT_EQ(McsMoveItem("main", "small", "library", "small"), kMcsMoveNoRoom);
  EXPECT_EQ(McsRenameItem("main", "small", "tiny"), kMcsMoveNoRoom);
  EXPECT_EQ(McsCheckArena(nullptr), kMcsOk);
}

TEST_F(MainMemoryItems, CopyMoveAndRename) {
  Store("@APLWORK", "src", Bytes(12, 5), 9);
  // The lock lasts until McsUnlockItem near the end of this test, where it first makes a rename
  // fail.
  McsLockItem("@APLWORK", "src");
  // Copying a locked item is allowed; the target goes into a higher folder,
  // which moves the source while the copy is stored.
  ASSERT_EQ(McsCopyItem("@APLWORK", "src", "system", "dst"), kMcsOk);
  EXPECT_EQ(Data("system", "dst"), Bytes(12, 5));
  uint8_t type, flags;
  uint8_t* record;
  McsFindItem("system", "dst", &type, &record, nullptr, nullptr);
  EXPECT_EQ(type, 9);
  // The record carries the index of the folder it is in now, 134 for "system", not that of the
  // source.
  EXPECT_EQ(record[McsItemRecord::kFolderIndex], 134);
  McsGetItemFlags("system", "dst", &flags);
  // The type is copied but the flags are not, so the copy of a locked item is free.
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(McsCopyItem("@APLWORK", "", "system", "dst"), kMcsBadName);
  EXPECT_EQ(McsCopyItem("@APLWORK", "src", "system", ""), kMcsBadName);
  EXPECT_EQ(McsCopyItem("@APLWORK", "src", "nowhere", "x"), kMcsFolderNotFound);

  ASSERT_EQ(McsMoveItem("system", "dst", "main", "moved"), kMcsOk);
  EXPECT_EQ(Data("main", "moved"), Bytes(12, 5));
  // The source goes once the data is in the target folder.
  EXPECT_EQ(McsFindItem("system", "dst", nullptr, nullptr, nullptr, nullptr), kMcsItemNotFound);
  EXPECT_EQ(McsMoveItem("main", "moved", "nowhere", "x"), kMcsFolderNotFound);
  // A move onto itself keeps the item.
  ASSERT_EQ(McsMoveItem("main", "moved", "main", "moved"), kMcsOk);
  EXPECT_EQ(Data("main", "moved"), Bytes(12, 5));

  // Rename: a user's own "val_ren" items stay as they are.
  Store("@APLWORK", "val_ren", Bytes(8, 100));
  Store("main", "val_ren", Bytes(4, 200));
  Store("main", "other", Bytes(4, 1));
  ASSERT_EQ(McsRenameItem("main", "moved", "zz"), kMcsOk);
  EXPECT_EQ(Data("main", "zz"), Bytes(12, 5));
  // Both items of this name must survive the rename, whichever folder they are in.
  EXPECT_EQ(Data("@APLWORK", "val_ren"), Bytes(8, 100));
  EXPECT_EQ(Data("main", "val_ren"), Bytes(4, 200));
  // A rename never replaces another item, unlike a store.
  EXPECT_EQ(McsRenameItem("main", "zz", "other"), kMcsItemExists);
  EXPECT_EQ(McsRenameItem("main", "none", "x"), kMcsItemNotFound);
  EXPECT_EQ(McsRenameItem("main", "zz", ""), kMcsBadName);
  EXPECT_EQ(McsRenameItem("nowhere", "zz", "y"), kMcsFolderNotFound);
  McsDeleteItem("@APLWORK", "val_ren");
  ASSERT_EQ(McsRenameItem("@APLWORK", "src", "renamed"), kMcsItemIsLocked);
  McsUnlockItem("@APLWORK", "src");
  ASSERT_EQ(McsRenameItem("@APLWORK", "src", "renamed"), kMcsOk);
  EXPECT_EQ(Data("@APLWORK", "renamed"), Bytes(12, 5));
  // The rename leaves no item of this name behind in the folder.
  EXPECT_EQ(McsFindItem("@APLWORK", "val_ren", nullptr, nullptr, nullptr, nullptr), kMcsItemNotFound);
  EXPECT_EQ(McsCheckArena(nullptr), kMcsOk);
}

TEST_F(MainMemoryItems, InsertedAndStoredBytesMayComeFromInsideTheBlock) {
  Store("main", "a", Bytes(8, 1));
  Store("main", "b", Bytes(8, 40));
  // The source is item b's data, which the insertion into a moves.
  uint8_t* bData;
  McsFindItem("main", "b", nullptr, nullptr, &bData, nullptr);
  // Making room in a moves b's data by 8 while it is the source. The expected 40 to 47 show that
  // the bytes inserted are those b had at the call and not what lies at the old address
  // afterwards.
  ASSERT_EQ(McsInsertItemData("main", "a", 0, 8, bData), kMcsOk);
  EXPECT_EQ(Data("main", "a"), (std::vector<uint8_t>{40, 41, 42, 43, 44, 45, 46, 47, 1, 2, 3, 4, 5, 6, 7, 8}));
  // The pointer is stale after the insertion and has to be fetched again.
  McsFindItem("main", "b", nullptr, nullptr, &bData, nullptr);
  // The name sorts between a and b, so the new record and the new data both move the source, by 20
  // + 8 bytes.
  ASSERT_EQ(McsStoreItem("main", "a0", 1, 8, bData), kMcsOk);
  EXPECT_EQ(Data("main", "a0"), Bytes(8, 40));
}

TEST_F(MainMemoryItems, ChangeFlags) {
  // The flags are numbered 0 to 127; a higher number gives -1 and not a state.
  EXPECT_EQ(McsTestAndClearChanged(128), -1);
  EXPECT_EQ(McsTestAndClearChanged(5), 0);
  Store("main", "a", Bytes(4, 1));
  // One store sets all 128 flags. Testing clears just the flag asked for, so all the others still
  // read 1, and the second pass finds them all at 0.
  for (int bit = 0; bit < 128; ++bit) EXPECT_EQ(McsTestAndClearChanged(static_cast<uint8_t>(bit)), 1) << bit;
  for (int bit = 0; bit < 128; ++bit) EXPECT_EQ(McsTestAndClearChanged(static_cast<uint8_t>(bit)), 0) << bit;
  // Reads, flag changes and folder creation do not mark.
  uint8_t buffer[4];
  McsReadItemData("main", "a", 0, 4, buffer);
  McsLockItem("main", "a");
  McsCreateFolder("f", nullptr);
  EXPECT_EQ(McsTestAndClearChanged(0), 0);
  // A saved marker hides temporary changes.
  uint8_t marker[16];
  McsGetStateMarker(marker);
  McsUnlockItem("main", "a");
  McsWriteItemData("main", "a", 0, 4, "abcd");
  // The write above has set the flags; putting back the saved ones makes it look as if nothing had
  // changed, though the data stays written.
  McsSetStateMarker(marker);
  EXPECT_EQ(McsTestAndClearChanged(0), 0);
  McsMarkChanged();
  EXPECT_EQ(McsTestAndClearChanged(127), 1);
  McsClearChanged();
  EXPECT_EQ(McsTestAndClearChanged(0), 0);
  // A new item marks before its names are checked.
  EXPECT_EQ(McsStoreItem("main", "", 1, 4, "abcd"), kMcsBadName);
  // The refused store above has still set the flags, so a set flag means that something may have
  // changed, not that it did.
  EXPECT_EQ(McsTestAndClearChanged(0), 1);
}

TEST_F(MainMemoryItems, TrackedAddressFollowsItsByte) {
  Store("main", "m", Bytes(8, 1));
  Store("main", "p", Bytes(8, 20));
  uint8_t* data;
  McsFindItem("main", "p", nullptr, nullptr, &data, nullptr);
  // Points at the first data byte of p, whose value is 20.
  SetTrackedAddress(data);
  Store("system", "s", Bytes(16, 0));   // higher folder: everything behind moves
  Store("main", "a", Bytes(4, 0));      // before it in the same folder
  // Grows m, whose data lies before that of p.
  McsInsertItemFill("main", "m", 4, 8, 0);
  // Its data lies behind p, but its record goes before the data of the folder, so p still moves by
  // 20.
  Store("main", "z", Bytes(4, 0));      // behind it
  // The value shows that the address has followed the byte through four moves.
  EXPECT_EQ(*McsAddressToPointer(TrackedAddress()), 20);
  McsDeleteItem("main", "a");
  McsDeleteItem("system", "s");
  // After the removals the address must equal the start of p's data, not merely point at a byte
  // with the right value.
  McsRemoveItemData("main", "m", 0, 8);
  McsFindItem("main", "p", nullptr, nullptr, &data, nullptr);
  EXPECT_EQ(McsAddressToPointer(TrackedAddress()), data);
  // On the last byte of an item's data it stays there while data is
  // inserted right behind it.
  McsFindItem("main", "m", nullptr, nullptr, &data, nullptr);
  // The last of m's 8 bytes, the border case: the data of n goes in directly behind it.
  SetTrackedAddress(data + 7);
  Store("main", "n", Bytes(4, 0));
  McsFindItem("main", "m", nullptr, nullptr, &data, nullptr);
  // The address moves with m because of n's record, but must not be pushed on by n's data as well.
  EXPECT_EQ(McsAddressToPointer(TrackedAddress()), data + 7);
}

TEST_F(MainMemoryItems, SwappedFindReadsBigEndianCountsOffsetsAndSizes) {
  Store("main", "a", Bytes(8, 1), 3);
  Store("main", "b", Bytes(12, 50), 7);
  std::vector<uint8_t> copy(McsGetArenaBase(), McsGetArenaBase() + kMcsBlockSize);
  // The second block is described by its own bytes and base and is handed to the find; it is not
  // made current.
  McsBlock other{copy.data(), 0x00400000};
  // Relocate the records addresses to the other base, swap counts, offsets and sizes.
  for (uint32_t index = 1; index <= kMcsFolderCount; ++index) {
    uint8_t* entry = copy.data() + McsFolderEntryOffset(index);
    // Taking off the old base and adding the new one keeps the offset into the block. These
    // addresses stay in normal byte order.
    uint32_t records = McsLoad32(entry + McsFolderEntry::kRecords) - kMcsDefaultBase + other.base;
    McsStore32(entry + McsFolderEntry::kRecords, records);
    uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
    McsStore16(entry + McsFolderEntry::kCount, __builtin_bswap16(count));
    // Uses the count read before it was swapped; the swapped one would run far past the records.
    for (uint32_t i = 0; i < count; ++i) {
      uint8_t* record = copy.data() + (records - other.base) + i * 20;
      // Swaps the two words at 8 and 12 of the record, its data offset and data size.
      McsStore32(record + 8, __builtin_bswap32(McsLoad32(record + 8)));
      McsStore32(record + 12, __builtin_bswap32(McsLoad32(record + 12)));
    }
  }
  uint8_t type;
  uint8_t* data;
  uint32_t size;
  ASSERT_EQ(McsFindItemSwapped("main", "b", &type, nullptr, &data, &size, other), kMcsOk);
  EXPECT_EQ(type, 7);
  EXPECT_EQ(std::vector<uint8_t>(data, data + size), Bytes(12, 50));
  EXPECT_EQ(McsFindItemSwapped("main", "c", &type, nullptr, &data, &size, other), kMcsItemNotFound);
  // The find before left a pointer here, so null shows that a failed find clears it.
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(McsFindItemSwapped("none", "c", &type, nullptr, &data, &size, other), kMcsFolderNotFound);
}

// A find repeated after each change around the item (the store remembers
// its last answers) gives what the change left: the item's bytes or the
// code of its absence.
TEST_F(MainMemoryItems, RepeatedFindsFollowEveryChange) {
  struct Case {
    const char* what;
    // A plain function pointer takes no captures, which is why the two variables used by the last
    // cases are static.
    void (*change)();
    const char* folder;
    const char* name;
    std::vector<uint8_t> bytes;  // empty: the find fails with `code`
    int32_t code;
  };
  static std::vector<uint8_t> other;
  static McsBlock first{};
  // The cases build on one another without a new block between them, so their order matters: the a
  // stored by the first is grown by the second and deleted by the fifth, and the t made by one
  // rename is turned back into s by the next.
  const std::vector<Case> cases = {
      {"an item inserted before it", [] { McsStoreItem("main", "a", 1, 8, Bytes(8, 40).data()); }, "main", "s",
       Bytes(12, 1), kMcsOk},
      {"an item before it grown", [] { McsStoreItem("main", "a", 1, 32, Bytes(32, 50).data()); }, "main", "s",
       Bytes(12, 1), kMcsOk},
      {"the item overwritten in place", [] { McsStoreItem("main", "s", 1, 12, Bytes(12, 9).data()); }, "main", "s",
       Bytes(12, 9), kMcsOk},
      {"the item resized", [] { McsStoreItem("main", "s", 1, 16, Bytes(16, 3).data()); }, "main", "s", Bytes(16, 3),
       kMcsOk},
      {"the item before it deleted", [] { McsDeleteItem("main", "a"); }, "main", "s", Bytes(16, 3), kMcsOk},
      {"the item deleted", [] { McsDeleteItem("main", "s"); }, "main", "s", {}, kMcsItemNotFound},
      {"the item stored again", [] { McsStoreItem("main", "s", 1, 4, Bytes(4, 70).data()); }, "main", "s",
       Bytes(4, 70), kMcsOk},
      {"the item renamed away", [] { McsRenameItem("main", "s", "t"); }, "main", "s", {}, kMcsItemNotFound},
      {"another item renamed to its name", [] { McsRenameItem("main", "t", "s"); }, "main", "s", Bytes(4, 70),
       kMcsOk},
      {"its folder emptied and deleted", [] {
         // A folder must be empty before it can be deleted.
         McsDeleteItem("f", "s");
         McsDeleteFolder("f");
       },
       "f", "s", {}, kMcsFolderNotFound},
      {"its folder made again", [] {
         McsCreateFolder("f", nullptr);
         McsStoreItem("f", "s", 1, 8, Bytes(8, 90).data());
       },
       "f", "s", Bytes(8, 90), kMcsOk},
      {"its folder renamed", [] { McsRenameFolder("f", "g"); }, "f", "s", {}, kMcsFolderNotFound},
      {"a copy of the block current, the item deleted from the first", [] {
         // The copy is taken before the deletion, so it still has s while the first block has not.
         // Both use the same base, so the same address value means different bytes in each, and an
         // answer remembered for one block must not serve the other.
         other.assign(McsGetArenaBase(), McsGetArenaBase() + kMcsBlockSize);
         McsDeleteItem("main", "s");
         // McsSetCurrentBlock returns the block that was current, kept here for the next case to
         // put back.
         first = McsSetCurrentBlock(McsBlock{other.data(), McsGetCurrentBlock().base});
       },
       "main", "s", Bytes(4, 70), kMcsOk},
      {"the first block current again", [] { McsSetCurrentBlock(first); }, "main", "s", {}, kMcsItemNotFound},
  };
  Store("main", "s", Bytes(12, 1));
  ASSERT_EQ(McsCreateFolder("f", nullptr), kMcsOk);
  Store("f", "s", Bytes(8, 20));
  for (const Case& c : cases) {
    // The earlier answer is remembered before the change.
    Data(c.folder, c.name);
    // The item in the other folder is looked up too, so that its answer is also an old one when
    // the folder cases begin.
    Data("f", "s");
    c.change();
    uint8_t* data = nullptr;
    uint32_t size = 0;
    const int32_t code = McsFindItem(c.folder, c.name, nullptr, nullptr, &data, &size);
    EXPECT_EQ(code, c.code) << c.what;
    if (code == kMcsOk) {
      EXPECT_EQ(std::vector<uint8_t>(data, data + size), c.bytes) << c.what;
    }
  }
}

// An item checked at some epoch is known unchanged while every later change
// overwrote other items in place; a write into it, a resize, a new item or
// too many changes to tell each end that.
TEST_F(MainMemoryItems, UnchangedSinceOnlyAcrossOverwritesOfOtherItemsInPlace) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  const struct {
    const char* what;
    // The changes call the fixture's Store and so capture it, which a plain function pointer
    // cannot do.
    std::function<void()> change;
    bool unchanged;
  } cases[] = {
      {"nothing", [] {}, true},
      {"a overwritten", [this] { Store("main", "a", Bytes(16, 9)); }, true},
      {"a and b, a type changed", [this] { Store("main", "a", Bytes(16, 9), 6); Store("main", "b", Bytes(16, 8)); }, true},
      {"eight overwrites", [this] { for (int i = 0; i < 8; ++i) Store("main", "a", Bytes(16, static_cast<uint8_t>(i))); }, true},
      {"nine overwrites", [this] { for (int i = 0; i < 9; ++i) Store("main", "a", Bytes(16, static_cast<uint8_t>(i))); }, false},
      {"the item itself", [this] { Store("main", "prog", Bytes(32, 7)); }, false},
      {"a grown", [this] { Store("main", "a", Bytes(20, 2)); }, false},
      {"a new item", [this] { Store("main", "c", Bytes(16, 4)); }, false},
      {"a deleted", [] { McsDeleteItem("main", "a"); }, false},
      {"a byte write", [] { McsWriteItemData("main", "a", 0, 1, "x"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    McsInitArena();
    Store("main", "prog", Bytes(32, 1));
    Store("main", "a", Bytes(16, 2));
    Store("main", "b", Bytes(16, 3));
    // The data pointer and size give the range asked about below. Taken before the change, they
    // describe where the item was then.
    ASSERT_EQ(McsFindItem("main", "prog", nullptr, nullptr, &data, &size), kMcsOk);
    // Read after the stores that set the block up, so that just the change of the case counts.
    const uint32_t epoch = McsStoreEpoch();
    c.change();
    // False means that the item is not known to be unchanged. Eight overwrites of a can still be
    // told apart from a change to prog; with nine the answer is false although prog is the same,
    // and a new item or a write of one byte into a has the same effect.
    EXPECT_EQ(McsUnchangedSince(epoch, data, size), c.unchanged);
    // The bytes of prog change in one case alone, which shows that the other false answers are
    // caution. The std::string makes this a comparison of text and not of pointers.
    EXPECT_EQ(Data("main", "prog"), Bytes(32, c.what == std::string("the item itself") ? 7 : 1));
  }
}

}  // namespace
