// The financial format record, its main-memory item and the dialog values.
#include <gtest/gtest.h>

#include <vector>

#include "algebra/matrix/financial/financial_format.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// An empty vector means that the item does not exist, which lets a test tell a missing item from
// one holding the defaults.
std::vector<uint8_t> ItemBytes(uint8_t* type = nullptr) {
  uint32_t size = 0;
  if (McsFindItem("system", "FinaForm", type, nullptr, nullptr, &size) != 0) return {};
  std::vector<uint8_t> bytes(size);
  McsReadItemData("system", "FinaForm", 0, size, bytes.data());
  return bytes;
}

// Stores an item with the record's signature, the count byte and bytes.
void StoreRecord(int8_t count, const std::vector<uint8_t>& bytes, const char* first = "Financial") {
  // The record passes through the file twice, before and after Open, and the shared lambda keeps
  // both passes byte for byte the same.
  auto pass = [&](QVWriteFile& file) {
    QVFileSignature(first, "Format", 1, 0).Write(file);
    // The count is signed, so -1 is stored as the byte 255; the reader must take it as negative
    // again.
    file.WriteByte(static_cast<uint8_t>(count));
    file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  };
  QVWriteMCSFile file("FinaForm", "system", kFinancialFormatItemType);
  pass(file);
  file.Open();
  pass(file);
  file.CloseItem();
  ASSERT_TRUE(file.IsOk());
}

class FinancialFormatItem : public ::testing::Test {
 protected:
  // Each test starts on a fresh arena, so no item is left over from the test before.
  void SetUp() override { McsInitArena(); }
};

TEST_F(FinancialFormatItem, ReadingCreatesTheItemWithTheDefaults) {
  ASSERT_TRUE(ItemBytes().empty());
  // A plain read has a side effect: it returns the default 2 and also stores the item, whose type
  // and bytes are checked next.
  EXPECT_EQ(FinancialFormatGet(2), 2);
  uint8_t type = 0;
  const std::vector<uint8_t> bytes = ItemBytes(&type);
  EXPECT_EQ(type, 78);
  // The 26-byte signature (12, 8, 1, 0, "Financial", "Format", 1, 0), then
  // the count 9 and the nine default bytes.
  const std::vector<uint8_t> expected = {12,  8,   1,   0,   'F', 'i', 'n', 'a', 'n', 'c', 'i', 'a',
                                         'l', 0,   0,   0,   'F', 'o', 'r', 'm', 'a', 't', 0,   0,
                                         1,   0,   9,   0,   0,   2,   0,   1,   0,   0,   0,   1};
  EXPECT_EQ(bytes, expected);
}

TEST_F(FinancialFormatItem, SetGetAndReset) {
  EXPECT_EQ(FinancialFormatSet(7, 2), 1);
  EXPECT_EQ(FinancialFormatGet(7), 2);
  // The return value 1 does not show that anything was stored: an index past the last value, 8,
  // gets it too. Only a read, which gives -1 for such an index, tells them apart.
  EXPECT_EQ(FinancialFormatSet(9, 1), 1);  // changes nothing
  EXPECT_EQ(FinancialFormatGet(9), -1);
  EXPECT_EQ(FinancialFormatGet(-1), -1);
  FinancialFormatReset();
  EXPECT_EQ(FinancialFormatGet(7), 0);
  EXPECT_EQ(FinancialFormatGet(8), 1);
}

TEST_F(FinancialFormatItem, CountByteDecidesWhatIsRead) {
  // The stored bytes differ from the defaults at the places tested. Value 4 is stored as 0 against
  // a default of 1, so it must come from the record, while values 5 and 8 are stored as 1 and 0
  // and must show the defaults 0 and 1 instead.
  StoreRecord(5, {1, 1, 0, 1, 0, 1, 1, 2, 0});
  EXPECT_EQ(FinancialFormatGet(0), 1);
  EXPECT_EQ(FinancialFormatGet(4), 0);
  EXPECT_EQ(FinancialFormatGet(5), 0);  // defaults from 5 on
  EXPECT_EQ(FinancialFormatGet(8), 1);

  // Read as unsigned, this count would be 255 and be clipped to nine, and value 0 would be the
  // stored 1.
  StoreRecord(-1, {1, 1, 0, 1, 0, 1, 1, 2, 0});
  EXPECT_EQ(FinancialFormatGet(0), 0);  // a negative count reads nothing

  StoreRecord(12, {1, 1, 1, 1, 0, 1, 1, 2, 0, 9, 9, 9});
  EXPECT_EQ(FinancialFormatGet(7), 2);  // clipped to nine bytes
  EXPECT_EQ(FinancialFormatGet(8), 0);
}

TEST_F(FinancialFormatItem, WrongSignatureOrTypeLeavesTheDefaults) {
  // The bytes are valid and only the first signature string differs; value 0 is stored as 1, so
  // reading 0 proves that the record was refused.
  StoreRecord(9, {1, 1, 1, 1, 0, 1, 1, 2, 0}, "Finance");
  EXPECT_EQ(FinancialFormatGet(0), 0);

  McsInitArena();
  const uint8_t other[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // This item has the right name but type 1 instead of 78. The read must fall back to the defaults
  // without creating its own item over it.
  ASSERT_EQ(McsStoreItem("system", "FinaForm", 1, 8, other), 0);
  EXPECT_EQ(FinancialFormatGet(2), 2);
  uint8_t type = 0;
  const std::vector<uint8_t> kept = ItemBytes(&type);
  EXPECT_EQ(type, 1);  // the item of another type is not overwritten
  EXPECT_EQ(kept, std::vector<uint8_t>(other, other + 8));
}

TEST_F(FinancialFormatItem, FailedRewriteKeepsTheValueRead) {
  StoreRecord(9, {1, 1, 1, 1, 0, 1, 1, 2, 0});
  // Fill the memory so that nothing more can be stored.
  uint32_t free = McsGetFreeBytes(nullptr);
  // The sizes are unsigned, so free - 20 would wrap around to a huge number if fewer than 20 bytes
  // were free.
  ASSERT_GT(free, 64u);
  // The mask rounds down to a multiple of four, which leaves 20 to 23 bytes: with 1001 free, 981
  // becomes 980 and 21 remain.
  ASSERT_EQ(McsStoreItem("main", "filler", 1, (free - 20) & ~3u, nullptr), 0);
  EXPECT_EQ(FinancialFormatGet(7), 2);
  // Setting a value reports 1 even with the memory full.
  EXPECT_EQ(FinancialFormatSet(7, 1), 1);

  McsInitArena();
  free = McsGetFreeBytes(nullptr);
  ASSERT_EQ(McsStoreItem("main", "filler", 1, (free - 20) & ~3u, nullptr), 0);
  EXPECT_EQ(FinancialFormatGet(2), 2);  // no item and no room: the defaults
}

TEST(FinancialFormatRecord, UiValues) {
  // The dialog shows values 0, 1 and 4 inverted, stored 1 as 0 and the reverse. The others pass
  // through unchanged in both directions, which matters for values that can be 2.
  EXPECT_EQ(FinancialFormat::ToUiValue(0, 1), 0);
  EXPECT_EQ(FinancialFormat::ToUiValue(0, 0), 1);
  EXPECT_EQ(FinancialFormat::ToUiValue(3, 1), 1);
  EXPECT_EQ(FinancialFormat::ToUiValue(4, 1), 0);
  EXPECT_EQ(FinancialFormat::FromUiValue(1, 0), 1);
  EXPECT_EQ(FinancialFormat::FromUiValue(5, 1), 1);
  EXPECT_EQ(FinancialFormat::ToUiValue(7, 2), 2);  // passes unchanged
  EXPECT_EQ(FinancialFormat::FromUiValue(2, 1), 1);

  FinancialFormat format;
  FinancialFormatUiAccess access;
  // The access object works on the attached record itself, so the dialog value 1 set for index 4
  // appears in format as a stored 0.
  access.Attach(&format);
  EXPECT_EQ(access.GetUiValue(0), 1);  // stored 0 is dialog 1
  access.SetUiValue(4, 1);
  EXPECT_EQ(format.Get(4), 0);
  EXPECT_EQ(access.GetUiValue(9), -1);
  access.SetUiValue(9, 1);  // nothing

  FinancialFormat copy = format;
  EXPECT_EQ(copy.Get(4), 0);
  // Assigning a record to itself must keep its values, here the default 2.
  copy = copy;
  EXPECT_EQ(copy.Get(2), 2);
}

}  // namespace
