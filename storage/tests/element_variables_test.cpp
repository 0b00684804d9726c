// List, matrix and number variables element by element: codes, the packed
// data layout after resizing writes, row changes, and damaged items.
#include "storage/memory/element_variables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "storage/memory/calc_error_map.h"
#include "storage/memory/main_memory.h"

namespace {

// Each test starts on a freshly initialised arena, so names such as "l" and "m" can be used again
// from one test to the next.
class ElementVariablesTest : public ::testing::Test {
 protected:
  void SetUp() override { McsInitArena(); }

  // A uniform fill means that a single byte read back later is enough to tell which element it
  // came from.
  static std::vector<uint8_t> Bytes(uint32_t size, uint8_t fill) { return std::vector<uint8_t>(size, fill); }

  // The item's data as stored.
  static std::vector<uint8_t> Item(const char* folder, const char* name) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
    // compile in a function that returns one.
    EXPECT_EQ(McsFindItem(folder, name, nullptr, nullptr, &data, &size), 0);
    // A copy, so that a snapshot taken before an operation can be compared with the stored bytes
    // after it.
    return std::vector<uint8_t>(data, data + size);
  }

  static uint8_t ListKinds(const char* name) {
    // None of the tests expects 0xFF, so a call that answers 0 without setting the kinds cannot
    // pass by accident.
    uint8_t kinds = 0xFF;
    EXPECT_EQ(McsGetListElementTypes("main", name, &kinds), 0);
    return kinds;
  }
};

TEST_F(ElementVariablesTest, CreateListChecksShapeAndReplaces) {
  struct Case {
    uint32_t size, count;
    uint8_t type;
    int32_t code;
  };
  // The codes separate three refusals: 99 for a count above 9999, 97 for a size of 0 or 10, and 96
  // for a size that does not go with the type, as 12 bytes with type 3.
  const Case cases[] = {
      {12, 10000, 1, 99}, {10, 1, 1, 97}, {0, 1, 1, 97}, {12, 1, 3, 96}, {12, 9999, 1, 0},
      {4, 0, 6, 0},       {24, 2, 2, 0},  {8, 1, 5, 0},  {16, 1, 18, 0},
  };
  // The order of the cases matters: all of them use the name "l", and the checks below look at
  // what the last one leaves behind.
  for (const Case& c : cases)
    EXPECT_EQ(McsCreateList("main", "l", c.size, c.count, c.type), c.code) << c.size << " " << c.count;
  uint16_t count = 0;
  ASSERT_EQ(McsGetListSize("main", "l", nullptr, nullptr, nullptr, &count), 0);
  EXPECT_EQ(count, 1);  // the last creation replaced the list of 9999
  uint8_t type = 0;
  uint32_t size = 0;
  ASSERT_EQ(McsGetListElement("main", "l", 0, &size, nullptr, &type), 0);
  EXPECT_EQ(size, 16u);
  EXPECT_EQ(type, 18);
  // 4 bytes of header, one 4-byte descriptor and 16 bytes of data: 24 in all.
  EXPECT_EQ(Item("main", "l").size(), 4u + 4 + 16);
}

TEST_F(ElementVariablesTest, LookupCodes) {
  ASSERT_EQ(McsCreateMatrix("main", "m", 12, 2, 3, 1), 0);
  uint16_t n = 0, rows = 0, columns = 0;
  // The lookup failures are told apart: 98 when the name holds the other kind of variable, 48 when
  // the folder has no such item, 64 when the folder itself is missing.
  EXPECT_EQ(McsGetListSize("main", "m", nullptr, nullptr, nullptr, &n), 98);
  EXPECT_EQ(McsGetListSize("main", "none", nullptr, nullptr, nullptr, &n), 48);
  EXPECT_EQ(McsGetListSize("nofolder", "m", nullptr, nullptr, nullptr, &n), 64);
  ASSERT_EQ(McsGetMatrixSize("main", "m", nullptr, nullptr, nullptr, &rows, &columns), 0);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(McsCreateList("main", "l", 12, 1, 1), 0);
  EXPECT_EQ(McsGetMatrixSize("main", "l", nullptr, nullptr, nullptr, &rows, &columns), 98);
  EXPECT_EQ(McsCreateMatrix("main", "m", 12, 0, 3, 1), 99);
  EXPECT_EQ(McsCreateMatrix("main", "m", 12, 1, 10000, 1), 99);
  // Type 5 with 8 bytes is accepted for a list in the test above but refused for a matrix.
  EXPECT_EQ(McsCreateMatrix("main", "m", 8, 1, 1, 5), 96);
  // Each dimension is within 9999, so the range check passes; it is the size that fails. 4,000,000
  // elements need 48,000,000 bytes of data and 16,000,000 of descriptors.
  EXPECT_EQ(McsCreateMatrix("main", "m", 12, 2000, 2000, 1), 80);
}

TEST_F(ElementVariablesTest, KindsAreTheUnionOfTheElements) {
  ASSERT_EQ(McsCreateList("main", "e", 12, 0, 1), 0);
  // With no elements there is nothing to combine, so the union is 0.
  EXPECT_EQ(ListKinds("e"), 0);
  ASSERT_EQ(McsCreateList("main", "k", 12, 3, 1), 0);
  EXPECT_EQ(McsWriteListElement("main", "k", 24, 1, 2, Bytes(24, 7).data()), 0);
  // The literal is exactly four bytes long: the letter, two written zeros and the terminator,
  // matching the size passed.
  EXPECT_EQ(McsWriteListElement("main", "k", 4, 2, 5, "a\0\0"), 0);
  // The bits are not the type codes. Element 0 keeps type 1 (0x01), element 1 has type 2 (0x02),
  // and element 2 has type 5, which sets 0x04.
  EXPECT_EQ(ListKinds("k"), 0x07);
}

TEST_F(ElementVariablesTest, ReadsNoMoreThanTheElement) {
  ASSERT_EQ(McsCreateList("main", "l", 12, 2, 1), 0);
  std::vector<uint8_t> out(24);
  uint8_t type = 0;
  // Asking for 24 bytes of a 12-byte element gives 25 instead of a short read. The buffer really
  // holds 24, so even a wrong read would stay inside it.
  EXPECT_EQ(McsReadListElement("main", "l", 24, 0, &type, out.data()), 25);
  EXPECT_EQ(McsReadListElement("main", "l", 12, 2, &type, out.data()), 99);
  EXPECT_EQ(McsReadListElement("main", "l", 12, 1, &type, out.data()), 0);
  EXPECT_EQ(type, 1);
}

TEST_F(ElementVariablesTest, ResizingWritesKeepTheDataPacked) {
  ASSERT_EQ(McsCreateList("main", "l", 12, 4, 1), 0);
  for (uint32_t i = 0; i < 4; ++i)
    ASSERT_EQ(McsWriteListElement("main", "l", 12, i, 1, Bytes(12, static_cast<uint8_t>(0x10 + i)).data()), 0);
  // Element 1 grows by 12 bytes, so elements 2 and 3 move from offsets 24 and 36 to 36 and 48.
  ASSERT_EQ(McsWriteListElement("main", "l", 24, 1, 2, Bytes(24, 0xC0).data()), 0);
  uint8_t* e3 = nullptr;
  ASSERT_EQ(McsGetListElement("main", "l", 3, nullptr, &e3, nullptr), 0);
  // Element 3 still starts with its own fill, which shows that its descriptor was moved along with
  // its data.
  EXPECT_EQ(e3[0], 0x13);
  // Shrinking back to 12 bytes has to close the gap again; otherwise the address check below would
  // find elements 2 and 3 12 bytes too far on.
  ASSERT_EQ(McsWriteListElement("main", "l", 12, 1, 1, Bytes(12, 0x21).data()), 0);
  uint8_t* data0 = nullptr;
  ASSERT_EQ(McsGetListElement("main", "l", 0, nullptr, &data0, nullptr), 0);
  const uint8_t expected[4] = {0x10, 0x21, 0x12, 0x13};
  for (uint32_t i = 0; i < 4; ++i) {
    uint8_t* at = nullptr;
    ASSERT_EQ(McsGetListElement("main", "l", i, nullptr, &at, nullptr), 0);
    EXPECT_EQ(at, data0 + 12 * i);
    // The last byte of each element is compared, so a move that stops short of the element's end
    // is noticed. Element 2, for example, starts at data0 + 24 and ends in 0x12.
    EXPECT_EQ(at[11], expected[i]);
  }
  EXPECT_EQ(Item("main", "l").size(), 4u + 16 + 48);
}

// A replacement of the same size changes its element's kind and data; one
// that grows or shrinks moves the data and the offsets after it. The item's
// bytes are the header, one descriptor (kind << 24 | offset) an element and
// the packed data.
TEST_F(ElementVariablesTest, ReplacementsLeaveTheItemPackedByteForByte) {
  ASSERT_EQ(McsCreateList("main", "l", 12, 4, kElementReal), 0);
  // Only the four header bytes of this snapshot are used below. Replacing elements leaves the
  // count alone, so the header must stay as it was at creation.
  const std::vector<uint8_t> created = Item("main", "l");
  ASSERT_EQ(McsWriteListElement("main", "l", 12, 0, kElementInteger, Bytes(12, 0xA0).data()), 0);
  ASSERT_EQ(McsWriteListElement("main", "l", 24, 1, kElementComplex, Bytes(24, 0xB0).data()), 0);
  ASSERT_EQ(McsWriteListElement("main", "l", 4, 2, kElementString, Bytes(4, 0xC0).data()), 0);
  ASSERT_EQ(McsWriteListElement("main", "l", 12, 3, kElementReal, Bytes(12, 0xD0).data()), 0);
  // The offsets count from the start of the packed data and are the running sum of the sizes
  // before: 0, then 12, then 12 + 24 = 36, then 36 + 4 = 40.
  const struct {
    uint8_t kind;
    uint32_t offset, size;
    uint8_t fill;
  } elements[] = {{0x08, 0, 12, 0xA0}, {0x02, 12, 24, 0xB0}, {0x04, 36, 4, 0xC0}, {0x01, 40, 12, 0xD0}};
  std::vector<uint8_t> expected(created.begin(), created.begin() + 4);
  for (const auto& e : elements) {
    const uint32_t d = uint32_t{e.kind} << 24 | e.offset;
    // Descriptors are stored low byte first. The second one is 0x0200000C, so the bytes 0C 00 00
    // 02 are expected.
    for (int b = 0; b < 4; ++b) expected.push_back(static_cast<uint8_t>(d >> (8 * b)));
  }
  for (const auto& e : elements) expected.insert(expected.end(), e.size, e.fill);
  EXPECT_EQ(Item("main", "l"), expected);
}

TEST_F(ElementVariablesTest, InsertAndDeleteElements) {
  ASSERT_EQ(McsCreateList("main", "l", 12, 2, 1), 0);
  ASSERT_EQ(McsWriteListElement("main", "l", 12, 1, 1, Bytes(12, 0x55).data()), 0);
  // An insertion index may equal the count, which appends, but not exceed it: 3 is refused here
  // with two elements and accepted below with three.
  EXPECT_EQ(McsInsertListElement("main", "l", 12, 3, 1), 99);
  EXPECT_EQ(McsInsertListElement("main", "l", 6, 0, 1), 97);
  // Inserting in front moves the element filled with 0x55 from index 1 to index 2, where it is
  // looked up below.
  ASSERT_EQ(McsInsertListElement("main", "l", 4, 0, 6), 0);
  ASSERT_EQ(McsInsertListElement("main", "l", 24, 3, 2), 0);
  // Type 6 sets 0x08, the two type 1 elements 0x01 and type 2 sets 0x02: together 0x0B.
  EXPECT_EQ(ListKinds("l"), 0x0B);
  uint8_t* at = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsGetListElement("main", "l", 2, &size, &at, nullptr), 0);
  EXPECT_EQ(at[0], 0x55);
  // Unlike an insertion, a deletion needs an existing element, so index 4 of a list of four is out
  // of range.
  EXPECT_EQ(McsDeleteListElement("main", "l", 4), 99);
  ASSERT_EQ(McsDeleteListElement("main", "l", 0), 0);
  ASSERT_EQ(McsGetListElement("main", "l", 1, &size, &at, nullptr), 0);
  EXPECT_EQ(at[0], 0x55);
  // The deleted element was the only one of type 6, so 0x08 leaves the union. The kinds must
  // reflect the present elements, not those once stored.
  EXPECT_EQ(ListKinds("l"), 0x03);
  // Header, three descriptors, then data of 12, 12 and 24 bytes: 64 in all.
  EXPECT_EQ(Item("main", "l").size(), 4u + 12 + 12 + 12 + 24);

  ASSERT_EQ(McsCreateList("main", "e", 12, 0, 1), 0);
  EXPECT_EQ(McsDeleteListElement("main", "e", 0), 99);
  // 9999 elements is the most a list can hold, so even a valid insertion index gives 99.
  ASSERT_EQ(McsCreateList("main", "f", 4, 9999, 6), 0);
  EXPECT_EQ(McsInsertListElement("main", "f", 4, 0, 6), 99);
}

TEST_F(ElementVariablesTest, LockedVariablesRefuseChanges) {
  ASSERT_EQ(McsCreateList("main", "l", 12, 2, 1), 0);
  EXPECT_EQ(McsIsItemLocked("main", "l"), 0);
  ASSERT_EQ(McsLockItem("main", "l"), 0);
  EXPECT_EQ(McsIsItemLocked("main", "l"), 1);
  // A missing item counts as not locked; the answer is 0 and not an error code.
  EXPECT_EQ(McsIsItemLocked("main", "none"), 0);
  std::vector<uint8_t> before = Item("main", "l");
  EXPECT_EQ(McsWriteListElement("main", "l", 12, 0, 1, Bytes(12, 1).data()), 50);
  EXPECT_EQ(McsInsertListElement("main", "l", 12, 0, 1), 50);
  EXPECT_EQ(McsDeleteListElement("main", "l", 0), 50);
  // A refusal must come before any byte is touched, so the whole item is compared, not just the
  // codes.
  EXPECT_EQ(Item("main", "l"), before);
}

TEST_F(ElementVariablesTest, MatrixElementsAndRows) {
  ASSERT_EQ(McsCreateMatrix("main", "m", 12, 2, 2, 1), 0);
  // The fill is row * 2 + column, so the values 0 to 3 name the original place of each element
  // after rows have moved.
  for (uint32_t r = 0; r < 2; ++r)
    for (uint32_t c = 0; c < 2; ++c)
      ASSERT_EQ(McsWriteMatrixElement("main", "m", 12, r, c, 1, Bytes(12, static_cast<uint8_t>(r * 2 + c)).data()),
                0);
  EXPECT_EQ(McsWriteMatrixElement("main", "m", 12, 2, 0, 1, Bytes(12, 0).data()), 99);
  ASSERT_EQ(McsResizeMatrixElement("main", "m", 24, 0, 1, 2), 0);
  uint8_t kinds = 0;
  ASSERT_EQ(McsGetMatrixElementTypes("main", "m", &kinds), 0);
  EXPECT_EQ(kinds, 0x03);
  // The new row goes in before row 1, so the old row 1 becomes row 2. Its second element, filled
  // with 1 * 2 + 1 = 3, is read back there.
  ASSERT_EQ(McsInsertMatrixRow("main", "m", 12, 1, 1), 0);
  uint16_t rows = 0, columns = 0;
  ASSERT_EQ(McsGetMatrixSize("main", "m", nullptr, nullptr, nullptr, &rows, &columns), 0);
  EXPECT_EQ(rows, 3);
  std::vector<uint8_t> out(12);
  uint8_t type = 0;
  ASSERT_EQ(McsReadMatrixElement("main", "m", 12, 2, 1, &type, out.data()), 0);
  EXPECT_EQ(out[0], 3);
  // The first deletion removes the original row 0 with its 24-byte element, the second the
  // inserted row. What remains is the original row 1, whose first fill is 2.
  ASSERT_EQ(McsDeleteMatrixRow("main", "m", 0), 0);
  ASSERT_EQ(McsDeleteMatrixRow("main", "m", 0), 0);
  // The last row cannot be deleted, in line with creation, which refuses a matrix of 0 rows with
  // the same code.
  EXPECT_EQ(McsDeleteMatrixRow("main", "m", 0), 99);
  ASSERT_EQ(McsReadMatrixElement("main", "m", 12, 0, 0, &type, out.data()), 0);
  EXPECT_EQ(out[0], 2);
  // Header, two descriptors and two 12-byte elements: the 24 bytes of the resized element went
  // with its row.
  EXPECT_EQ(Item("main", "m").size(), 4u + 8 + 24);
}

TEST_F(ElementVariablesTest, NumberVariables) {
  OBCD value{{0x01, 0x50, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10}};
  ASSERT_EQ(McsCreateNumberVariable("main", "x", &value), 0);
  OBCD read{};
  ASSERT_EQ(McsReadNumberVariable("main", "x", &read), 0);
  EXPECT_EQ(std::memcmp(read.b, value.b, 12), 0);
  // Stored without naming a folder; the value is then found in "system".
  ASSERT_EQ(McsStoreSystemNumber("STATANS", &value), 0);
  EXPECT_EQ(McsReadNumberVariable("system", "STATANS", &read), 0);
  ASSERT_EQ(McsCreateList("main", "l", 12, 1, 1), 0);
  EXPECT_EQ(McsReadNumberVariable("main", "l", &read), 128);
  // Two ways of not being a number are kept apart: a list gives 128, while an item of type 1 with
  // 24 bytes instead of a number's 12 gives 129.
  ASSERT_EQ(McsStoreItem("main", "w", 1, 24, nullptr), 0);
  EXPECT_EQ(McsReadNumberVariable("main", "w", &read), 129);
  EXPECT_EQ(McsReadNumberVariable("main", "none", &read), 48);
}

TEST_F(ElementVariablesTest, DamagedListsAnswer98) {
  // A list of two reals whose second descriptor is bent in each way.
  struct Case {
    const char* what;
    uint32_t at;
    uint32_t value;
  };
  // In an undamaged item of 36 bytes the descriptors are at 4 and 8 and the data begins at 12. The
  // second offset should be 12; the data is 24 bytes long, so 0x400 is far outside and 0x18 leaves
  // the element no bytes. 0 repeats the first offset and 0x0E is not a multiple of 4. A count of
  // 50 would need 200 bytes of descriptors.
  const Case cases[] = {
      {"offset past the item", 8, 0x01000400},
      {"offset at the end", 8, 0x01000018},
      {"offsets not ascending", 8, 0x01000000},
      {"offset not aligned", 8, 0x0100000E},
      {"count beyond the item", 0, 50},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(McsCreateList("main", "d", 12, 2, 1), 0);
    std::vector<uint8_t> bytes = Item("main", "d");
    std::memcpy(bytes.data() + c.at, &c.value, 4);
    // Storing the raw bytes succeeds even though the layout is bent; it is the element functions
    // that have to notice.
    ASSERT_EQ(McsStoreItem("main", "d", 10, static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
    uint16_t count = 0;
    uint8_t kinds = 0;
    std::vector<uint8_t> out(12);
    EXPECT_EQ(McsGetListSize("main", "d", nullptr, nullptr, nullptr, &count), 98) << c.what;
    EXPECT_EQ(McsGetListElementTypes("main", "d", &kinds), 98) << c.what;
    EXPECT_EQ(McsReadListElement("main", "d", 12, 1, nullptr, out.data()), 98) << c.what;
    EXPECT_EQ(McsWriteListElement("main", "d", 12, 1, 1, out.data()), 98) << c.what;
    EXPECT_EQ(McsDeleteListElement("main", "d", 1), 98) << c.what;
    // The refused write and deletion must leave even a damaged item exactly as it was.
    EXPECT_EQ(Item("main", "d"), bytes) << c.what;
  }
}

TEST_F(ElementVariablesTest, AListReadBeforeIsCheckedAgainOnceItsBytesChange) {
  // A list's layout checked by one read is not trusted after any change of
  // the store: each way of bending its second descriptor after a good read
  // (and after a write to another list) gives 98 on the next read.
  using Damage = void (*)(uint8_t* descriptor, uint32_t bent);
  // Three routes to the same four bytes: by item name and offset 8, through the store's copy
  // function, and by a plain memcpy that the store does not see.
  const Damage damages[] = {
      [](uint8_t*, uint32_t bent) { McsWriteItemData("main", "d", 8, 4, &bent); },
      [](uint8_t* descriptor, uint32_t bent) { McsMemCopy(descriptor, &bent, 4); },
      [](uint8_t* descriptor, uint32_t bent) {
        std::memcpy(descriptor, &bent, 4);
        // The memcpy bypasses the store's functions, so this call has to follow it for the next
        // read to check the layout again.
        McsNoteDirectWrite();
      },
  };
  for (Damage damage : damages) {
    ASSERT_EQ(McsCreateList("main", "d", 12, 2, 1), 0);
    ASSERT_EQ(McsCreateList("main", "e", 12, 2, 1), 0);
    std::vector<uint8_t> out(12, 7);
    ASSERT_EQ(McsReadListElement("main", "d", 12, 1, nullptr, out.data()), 0);
    // Writing to another list between two good reads of "d" covers a layout check repeated after
    // an unrelated change.
    ASSERT_EQ(McsWriteListElement("main", "e", 12, 0, 1, out.data()), 0);
    ASSERT_EQ(McsReadListElement("main", "d", 12, 1, nullptr, out.data()), 0);
    uint8_t* data = nullptr;
    // The pointer is fetched after the last write, with no change to the store before it is used.
    ASSERT_EQ(McsFindItem("main", "d", nullptr, nullptr, &data, nullptr), 0);
    damage(data + 8, 0x01000400);
    EXPECT_EQ(McsReadListElement("main", "d", 12, 1, nullptr, out.data()), 98);
    // Damage to "d" must not make the intact neighbour unreadable.
    EXPECT_EQ(McsReadListElement("main", "e", 12, 0, nullptr, out.data()), 0);
  }
}

TEST_F(ElementVariablesTest, StorageCodesToCalculatorCodes) {
  // Several storage codes share one calculator code: 50, 52, 53, 71 and 73 all become 47. A
  // calculator code therefore cannot be turned back into the storage code.
  const int32_t pairs[][2] = {
      {0, 0},   {48, 65}, {50, 47}, {52, 47}, {53, 47},   {71, 47}, {73, 47}, {51, 32},  {96, 32},
      {63, 35}, {70, 35}, {79, 35}, {64, 111}, {65, 38},  {67, 91}, {68, 104}, {69, 59}, {72, 67},
      {98, 8},  {99, 16}, {112, 6}, {7, 4},   {80, 4},    {-1, 4},
  };
  for (const auto& p : pairs) EXPECT_EQ(McsErrorToCalcError(p[0]), p[1]) << p[0];
}

}  // namespace
