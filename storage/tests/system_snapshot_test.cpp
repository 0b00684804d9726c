// The settings-folder snapshot: save and load round trips, the plain form
// when compression does not pay, and loads that fail leaving "system" as it
// was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "storage/files/compressable_file_system.h"
#include "storage/memory/main_memory.h"
#include "storage/files/system_snapshot.h"

namespace {

// A copy of one item by value. Comparing vectors of these checks contents, flags and the order of
// the records, but not where the data lies in memory.
struct SnapshotItem {
  std::string name;
  uint8_t type;
  uint8_t flags;
  std::string data;
  bool operator==(const SnapshotItem&) const = default;
};

// Walks the folder's records directly, since the record order and the flags byte are wanted as
// well as the data; the data itself comes from McsFindItem. A missing folder gives an empty list.
std::vector<SnapshotItem> FolderItems(const char* folder) {
  std::vector<SnapshotItem> items;
  uint8_t* entry = nullptr;
  if (McsFindFolder(folder, &entry, nullptr) != kMcsOk) return items;
  uint16_t count = McsLoad16(entry + McsFolderEntry::kCount);
  uint8_t* records = McsAddressToPointer(McsLoad32(entry + McsFolderEntry::kRecords));
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t* r = records + i * kMcsRecordSize;
    // The name field is 8 bytes filled up with zeros. An 8-character name has no zero, so find
    // gives npos and substr keeps all 8.
    std::string name(reinterpret_cast<const char*>(r), 8);
    name = name.substr(0, name.find('\0'));
    uint8_t* data = nullptr;
    uint32_t size = 0;
    uint8_t type = 0;
    McsFindItem(folder, name.c_str(), &type, nullptr, &data, &size);
    items.push_back({name, type, r[McsItemRecord::kFlags], std::string(reinterpret_cast<char*>(data), size)});
  }
  return items;
}

class SystemSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    // Settings records that compress well, and the screen item.
    for (int i = 0; i < 6; ++i) {
      std::string name = "Set" + std::to_string(i);
      // One repeated letter per item, 64, 80, 96, 112, 128 and 144 bytes long: 624 bytes in all.
      std::string data(64 + 16 * i, static_cast<char>('a' + i));
      ASSERT_EQ(McsStoreItem("system", name.c_str(), 1, static_cast<uint32_t>(data.size()), data.data()), 0);
    }
    ASSERT_EQ(McsStoreItem("system", "eScreen", 1, 8, "SCREEN01"), 0);
    // Gives one record a flag that differs from the others, so the comparisons notice flags lost
    // on the way.
    McsLockItem("system", "Set2");
  }
  // The switch outlives a test, so it is put back to false for the next one.
  void TearDown() override { SystemSnapshotNativeRecords() = false; }

  // The first byte of a stored snapshot tells its form: the tests expect 3 for compressed and 0
  // for plain. 0xFF stands for an item that was not found.
  static uint8_t ModeByte(const char* folder, const char* name) {
    uint8_t* data = nullptr;
    McsFindItem(folder, name, nullptr, nullptr, &data, nullptr);
    return data != nullptr ? data[0] : 0xFF;
  }
};

TEST_F(SystemSnapshot, SaveAndLoadGiveBackTheFolderWithTheLiveScreenItem) {
  std::vector<SnapshotItem> before = FolderItems("system");
  ASSERT_EQ(SaveSystemSnapshot("@REV2", "InitSys"), 0);
  EXPECT_EQ(FolderItems("system"), before);  // converted back after writing
  uint8_t type = 0;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("@REV2", "InitSys", &type, nullptr, nullptr, &size), 0);
  EXPECT_EQ(type, kSnapshotItemType);
  EXPECT_EQ(ModeByte("@REV2", "InitSys"), 3);
  // Items hold whole words. With 20-byte records the plain size below is 1 + 4 + 140 + 384 + 240 +
  // 8 + 8 = 785 bytes, which the compressed snapshot must stay under.
  EXPECT_EQ(size % 4, 0u);
  // Compressed and cut behind the stored bytes: shorter than the plain form
  // (mode byte, size, records and data, count, zero).
  EXPECT_LT(size, 1 + 4 + 7 * kMcsRecordSize + 6 * 64 + 16 * 15 + 8 + 8);

  // Three kinds of change after the save: the load must bring back the deleted item and drop the
  // new one, yet keep the new screen data.
  McsDeleteItem("system", "Set0");
  McsStoreItem("system", "New", 1, 4, "new!");
  McsWriteItemData("system", "eScreen", 0, 8, "SCREEN02");
  ASSERT_EQ(LoadSystemSnapshot("@REV2", "InitSys"), 0);
  std::vector<SnapshotItem> after = FolderItems("system");
  std::vector<SnapshotItem> expected = before;
  for (SnapshotItem& item : expected)
    if (item.name == "eScreen") item.data = "SCREEN02";
  EXPECT_EQ(after, expected);
  // Starting from 0xFF makes the lock check fail if the call leaves the value unset.
  uint8_t folderFlags = 0xFF;
  McsGetFolderFlags("system", &folderFlags);
  EXPECT_EQ(folderFlags & McsFolderEntry::kFlagLocked, 0);
  EXPECT_EQ(McsFindItem("@APLWORK", "eScreen", nullptr, nullptr, nullptr, nullptr), kMcsItemNotFound);
}

TEST_F(SystemSnapshot, DataThatDoesNotCompressIsStoredPlain) {
  // Starts over without the items of SetUp, whose repeated letters would compress. The fixed seed
  // gives the same 400 bytes on each run.
  McsInitArena();
  std::mt19937 random(3);
  std::string noise(400, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  ASSERT_EQ(McsStoreItem("system", "Noise", 1, 400, noise.data()), 0);
  std::vector<SnapshotItem> before = FolderItems("system");
  ASSERT_EQ(SaveSystemSnapshot("@REV2", "InitSys"), 0);
  EXPECT_EQ(ModeByte("@REV2", "InitSys"), 0);
  McsDeleteItem("system", "Noise");
  ASSERT_EQ(LoadSystemSnapshot("@REV2", "InitSys"), 0);
  EXPECT_EQ(FolderItems("system"), before);
}

TEST_F(SystemSnapshot, FailedLoadsLeaveTheFolderAsItWas) {
  ASSERT_EQ(SaveSystemSnapshot("@REV2", "InitSys"), 0);
  uint8_t* data = nullptr;
  uint32_t size = 0;
  McsFindItem("@REV2", "InitSys", nullptr, nullptr, &data, &size);
  // Copied out because data points into main memory, which the deletes and stores below change.
  const std::string good(reinterpret_cast<char*>(data), size);
  // Makes the live folder differ from the snapshot: a load that fails halfway and leaves restored
  // records behind would show Set4 again.
  McsDeleteItem("system", "Set4");
  const std::vector<SnapshotItem> live = FolderItems("system");

  struct Case {
    const char* what;
    std::string bytes;
    int32_t result;
  };
  // The byte edits below only make sense on the compressed form.
  ASSERT_EQ(good[0], 3);
  // After the mode byte the size and the block are compressed: byte 1 is
  // the first control byte.
  std::string zeroToken = good;
  zeroToken[1] = 0;
  std::string farBack = good;
  farBack[1] = static_cast<char>(0x81);
  farBack[2] = static_cast<char>(0xFF);
  const std::string zeroSize = std::string(1, '\0') + std::string(12, '\0');
  // A plain block whose single record claims more data than it holds.
  std::string badRecords = std::string(1, '\0') + std::string("\0\0\0\x1C", 4) + std::string("Bad\0\0\0\0\0", 8) +
                           std::string("\0\0\0\x14\0\0\0\x40\x01\0\0\x01", 12) + std::string(8, 'd') +
                           std::string("\0\0\0\x01\0\0\0\0", 8);
  // In badRecords the block size is 0x1C = 28, a 20-byte record and 8 bytes of data, but the
  // record claims 0x40 = 64 bytes from offset 0x14 = 20. The cut-short case keeps half of the good
  // bytes, rounded down to a whole word.
  const Case cases[] = {
      {"empty snapshot", zeroSize, 255},
      {"records that do not fit the block", badRecords, 255},
      {"zero control byte", zeroToken, 16},
      {"cut short", good.substr(0, good.size() / 2 & ~3u), 95},
      {"reference before the start", farBack, 415},
  };
  for (const Case& c : cases) {
    McsDeleteItem("@REV2", "Broken");
    std::string bytes = c.bytes;
    // Rounds up to whole words with zero bytes: the 13 bytes of zeroSize become 16.
    bytes.resize((bytes.size() + 3) & ~size_t{3});  // items hold whole words
    ASSERT_EQ(McsStoreItem("@REV2", "Broken", kSnapshotItemType, static_cast<uint32_t>(bytes.size()), bytes.data()),
              0);
    EXPECT_EQ(LoadSystemSnapshot("@REV2", "Broken"), c.result) << c.what;
    EXPECT_EQ(FolderItems("system"), live) << c.what;
  }
  EXPECT_EQ(LoadSystemSnapshot("@REV2", "Missing"), kMcsItemNotFound);
  EXPECT_EQ(FolderItems("system"), live);
}

TEST_F(SystemSnapshot, LoadWithoutRoomFailsWith95) {
  ASSERT_EQ(SaveSystemSnapshot("@REV2", "InitSys"), 0);
  McsDeleteItem("system", "Set5");
  McsDeleteItem("system", "Set4");
  const std::vector<SnapshotItem> live = FolderItems("system");
  // Fill main memory until fewer bytes are free than the snapshot needs.
  uint32_t free = McsGetFreeBytes(nullptr);
  // Before its own 20-byte record is counted, the filler leaves 40 to 43 bytes free, far less than
  // the items of the snapshot take.
  ASSERT_EQ(McsStoreItem("main", "filler", 1, (free - 40) & ~3u, nullptr), 0);
  EXPECT_EQ(LoadSystemSnapshot("@REV2", "InitSys"), 95);
  EXPECT_EQ(FolderItems("system"), live);
}

TEST(FileErrorMessages, TablesGiveTheMessageIds) {
  EXPECT_EQ(McsErrorMessageId(0), 0);
  EXPECT_EQ(McsErrorMessageId(25), 353);
  EXPECT_EQ(McsErrorMessageId(51), 366);
  EXPECT_EQ(McsErrorMessageId(64), 370);
  // A code without a message of its own gives 415, here and for -99 below.
  EXPECT_EQ(McsErrorMessageId(1234), 415);
  EXPECT_EQ(FileErrorMessageId(-48), 2315);
  EXPECT_EQ(FileErrorMessageId(-13), 358);
  EXPECT_EQ(FileErrorMessageId(-2), 399);
  EXPECT_EQ(FileErrorMessageId(50), 357);  // through the main-memory table
  EXPECT_EQ(FileErrorMessageId(-99), 415);
}

}  // namespace
