#include "storage/files/memory_image_order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "storage/files/flash_file_system.h"
#include "storage/memory/main_memory.h"
#include "testing/sample_state.h"

namespace {

class MemoryImageOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { qvtesting::FillSampleState(fs); }

  std::vector<uint8_t> Block() {
    McsBlock b = fs.Memory().Block();
    return std::vector<uint8_t>(b.bytes, b.bytes + kMcsBlockSize);
  }
  std::string Item(const char* folder, const char* name) { return qvtesting::ItemBytes(fs, folder, name); }

  FlashFileSystem fs;
};

TEST_F(MemoryImageOrderTest, RoundTripGivesTheSameBytes) {
  std::vector<uint8_t> before = Block();
  ASSERT_EQ(ConvertArenaOrder(fs.Memory().Block(), kToBigEndian), 0);
  EXPECT_NE(Block(), before);
  ASSERT_EQ(ConvertArenaOrder(fs.Memory().Block(), kToNative), 0);
  EXPECT_EQ(Block(), before);
}

// Reads an item of the converted block through the swapped search.
std::string SwappedItem(McsBlock block, const char* folder, const char* name) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItemSwapped(folder, name, nullptr, nullptr, &data, &size, block) != 0) return "";
  return std::string(reinterpret_cast<const char*>(data), size);
}

TEST_F(MemoryImageOrderTest, ConvertsTheFieldsOfEachLayout) {
  std::string list = Item("main", "list1"), program = Item("main", "prog"), composite = Item("main", "comp");
  std::string summary = Item("system", "summary"), blob = Item("work", "blob"), stats = Item("system", "STATSYS");
  McsBlock block = fs.Memory().Block();
  ASSERT_EQ(ConvertArenaOrder(block, kToBigEndian), 0);

  // A list of three reals: count, descriptors and exponent words swapped,
  // mantissa bytes kept.
  std::string big = SwappedItem(block, "main", "list1");
  ASSERT_EQ(big.size(), list.size());
  EXPECT_EQ(big.substr(0, 2), std::string("\0\3", 2));
  EXPECT_EQ(big.substr(4, 4), std::string("\1\0\0\0", 4));
  for (int i = 0; i < 3; ++i) {
    size_t at = 16 + 12 * i;
    EXPECT_EQ(big.substr(at, 10), list.substr(at, 10));
    EXPECT_EQ(big[at + 10], list[at + 11]);
    EXPECT_EQ(big[at + 11], list[at + 10]);
  }
  // Kind 4: the words at 12 and 16 are swapped too.
  big = SwappedItem(block, "main", "prog");
  EXPECT_EQ(big.substr(0, 4), "\1\2\3\4");
  EXPECT_EQ(big.substr(12, 2), "\x0A\x0B");
  EXPECT_EQ(big.substr(16, 2), "\x0C\x0D");
  // Composite: the kinds of the two variable records at 1188 and 1208.
  big = SwappedItem(block, "main", "comp");
  EXPECT_EQ(big.substr(1188 + 8, 4), std::string("\0\0\0\4", 4));
  EXPECT_EQ(big.substr(1208 + 8, 4), std::string("\0\0\0\5", 4));
  EXPECT_EQ(big.substr(288 + 1, 4), std::string("\0\0\0\x14", 4));
  // Settings record by name; "summary" of "system" untouched; an unknown
  // type keeps its contents.
  EXPECT_EQ(SwappedItem(block, "system", "STATSYS").substr(4, 4), "\xAA\xBB\xCC\xDD");
  EXPECT_EQ(SwappedItem(block, "system", "summary"), summary);
  EXPECT_EQ(SwappedItem(block, "work", "blob"), blob);
  EXPECT_NE(stats, SwappedItem(block, "system", "STATSYS"));
}

TEST_F(MemoryImageOrderTest, ProgramOfKindFiveHasOnlyItsThreeWordsSwapped) {
  std::vector<uint8_t> data(20, 0x77);
  const uint8_t kind5[4] = {5, 0, 0, 0};
  std::memcpy(data.data() + 8, kind5, 4);
  std::vector<uint8_t> converted = data;
  EXPECT_EQ(ConvertItemByType(converted.data(), 20, 72, kToBigEndian), 1);
  EXPECT_EQ(converted[11], 5);
  EXPECT_TRUE(std::equal(converted.begin() + 12, converted.end(), data.begin() + 12));
  EXPECT_EQ(ConvertItemByType(converted.data(), 20, 7, kToBigEndian), 0);
}

TEST_F(MemoryImageOrderTest, CompositeWithoutLengthsConvertsNoVariableRecords) {
  std::vector<uint8_t> data(1188 + 16, 0x33);
  for (uint32_t i = 0; i < 100; ++i) std::memset(data.data() + 288 + 9 * i + 1, 0, 8);
  std::vector<uint8_t> converted = data;
  ConvertItemByType(converted.data(), static_cast<uint32_t>(converted.size()), 80, kToBigEndian);
  EXPECT_TRUE(std::equal(converted.begin() + 1188, converted.end(), data.begin() + 1188));
}

TEST_F(MemoryImageOrderTest, ContentsThatOverrunTheirItemStayInside) {
  // Counts far larger than the data: nothing outside the item is touched
  // (the sanitizer build checks the reads), and a round trip still restores
  // the bytes.
  struct Case {
    uint8_t type;
    std::vector<uint8_t> data;
  };
  std::vector<Case> cases = {
      {10, {0xFF, 0xFF, 0, 0, 1, 0, 0, 0}},
      {12, {0xFF, 0x7F, 0xFF, 0x7F, 0, 0, 0, 2}},
      {10, {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 1}},
      {80, std::vector<uint8_t>(300, 0xFF)},
      {83, {0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0}},
      {1, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> data = c.data;
    ConvertItemByType(data.data(), static_cast<uint32_t>(data.size()), c.type, kToBigEndian);
    ConvertItemByType(data.data(), static_cast<uint32_t>(data.size()), c.type, kToNative);
    EXPECT_EQ(data, c.data) << int(c.type);
    uint8_t name[8] = {'S', 'T', 'A', 'T', 'S', 'Y', 'S', 0};
    ConvertSettingsRecord(name, data.data(), static_cast<uint32_t>(data.size()), kToBigEndian);
    ConvertPackedFolder(data.data(), static_cast<uint32_t>(data.size()), kToBigEndian);
  }
}

TEST_F(MemoryImageOrderTest, RecordsOutsideTheBlockAreRefused) {
  McsBlock block = fs.Memory().Block();
  uint8_t* entry = block.bytes + McsFolderEntryOffset(2);
  McsStore32(entry + McsFolderEntry::kRecords, block.base + kMcsBlockSize - 8);
  EXPECT_EQ(ConvertArenaOrder(block, kToBigEndian), kMcsInconsistent);
}

TEST_F(MemoryImageOrderTest, SwapBytes) {
  EXPECT_EQ(SwapBytes32(0x11223344), 0x44332211u);
  EXPECT_EQ(SwapBytes16(0x1122), 0x2211);
}

}  // namespace
