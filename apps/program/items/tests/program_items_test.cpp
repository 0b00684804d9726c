// Program and function items: their stored form before and after
// tokenising, the safe store (a failing function text keeps the old item,
// the trial write does not touch work items of the same name), the room
// check and the count of items by kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/program/items/program_items.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_entry_fixture.h"

namespace {

class ProgramItems : public qvtest::CasEntryTest {
 protected:
  std::vector<uint8_t> Bytes(const char* folder, const char* name) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem(folder, name, nullptr, nullptr, &data, &size) != 0) return {};
    return std::vector<uint8_t>(data, data + size);
  }
  static uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
  }
};

TEST_F(ProgramItems, EmptyProgramBeforeTokenisingIsSixteenBytes) {
  ASSERT_EQ(WriteProgItem("main", "e", 2, kProgItemType, 0, nullptr, nullptr, 0, 0, nullptr), 0);
  const std::vector<uint8_t> b = Bytes("main", "e");
  ASSERT_EQ(b.size(), 16u);
  EXPECT_EQ(Word(b, 0), 3u);
  EXPECT_EQ(Word(b, 4), 0u);
  EXPECT_EQ(Word(b, 8), 0u);
  const uint8_t tail[4] = {0, 0, 0xFF, 0x11};
  EXPECT_EQ(std::memcmp(b.data() + 12, tail, 4), 0);
}

TEST_F(ProgramItems, TokenisedAndCompressedPrograms) {
  uint32_t pos = 0;
  ASSERT_EQ(StoreProgText("main", "p", 0, "1+2\r3", "a", &pos), 0);
  std::vector<uint8_t> b = Bytes("main", "p");
  const uint32_t source = Word(b, 0), tokens = Word(b, 4);
  EXPECT_EQ(source, 2u + 6u + 1u);  // "a", "1+2\r3", 0xFF
  EXPECT_GT(tokens, 0u);
  EXPECT_EQ(b[12 + source - 1], 0xFF);
  EXPECT_EQ(b[12 + source + tokens - 1], 0xFF);
  EXPECT_EQ(b.size() % 4, 0u);
  // Type 1 keeps only the tokens.
  ASSERT_EQ(StoreProgText("main", "c", 1, "1+2\r3", "a", &pos), 0);
  b = Bytes("main", "c");
  EXPECT_EQ(Word(b, 0), 0u);
  EXPECT_EQ(Word(b, 4), tokens);
  EXPECT_EQ(b[12], 'a');
  EXPECT_EQ(b[12 + tokens - 1], 0xFF);
}

TEST_F(ProgramItems, FunctionWithStatementBreakKeepsTheOldOne) {
  uint32_t pos = 0;
  ASSERT_EQ(StoreProgText("main", "f", 3, "x^2", "x", &pos), 0);
  const std::vector<uint8_t> before = Bytes("main", "f");
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(StoreProgText("main", "f", 3, "x:1", "x", &pos), 42);
  EXPECT_EQ(StoreProgText("main", "f", 3, "x\r1", "x", &pos), 42);
  EXPECT_EQ(StoreProgText("main", "f", 3, "", "x", &pos), 2);
  EXPECT_EQ(Bytes("main", "f"), before);
}

TEST_F(ProgramItems, FailingTokenisationLeavesTheStoredProgram) {
  uint32_t pos = 0;
  ASSERT_EQ(StoreProgText("main", "p", 0, "1+2", "", &pos), 0);
  const std::vector<uint8_t> before = Bytes("main", "p");
  EXPECT_EQ(StoreProgText("main", "p", 0, "If 1\rThen\r2", "", &pos), 2);  // If left open
  EXPECT_EQ(Bytes("main", "p"), before);
}

TEST_F(ProgramItems, ProgramNamedLikeAWorkItemLeavesIt) {
  const uint8_t history[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(McsStoreItem("@APLWORK", "History", 6, sizeof history, history), 0);
  uint32_t pos = 0;
  ASSERT_EQ(StoreProgText("main", "History", 0, "1+2", "", &pos), 0);
  EXPECT_EQ(Bytes("@APLWORK", "History"), std::vector<uint8_t>(history, history + 8));
  EXPECT_FALSE(Bytes("main", "History").empty());
}

TEST_F(ProgramItems, RoomIsCheckedBeforeTheOldItemGoes) {
  uint32_t pos = 0;
  ASSERT_EQ(StoreProgText("main", "p", 2, "abc", "", &pos), 0);
  const std::vector<uint8_t> before = Bytes("main", "p");
  const std::string text(400, 'x');
  const uint32_t needed = (static_cast<uint32_t>(text.size()) + 1 + 0 + 26) & ~3u;
  uint32_t total = 0, used = 0, free = 0;
  McsGetMemorySizes(&total, &used, &free);
  // Leave 4 bytes less than needed, counting the old item's size back in.
  const uint32_t filler = free + static_cast<uint32_t>(before.size()) + 20 - (needed - 4) - 20;
  ASSERT_EQ(McsStoreItem("main", "filler", 5, filler & ~3u, nullptr), 0);
  EXPECT_EQ(WriteProgItem("main", "p", 2, kProgItemType, 0, text.c_str(), nullptr,
                          static_cast<uint32_t>(text.size()) + 1, 0, nullptr),
            4);
  EXPECT_EQ(Bytes("main", "p"), before);
}

TEST_F(ProgramItems, InsertAndDeleteBytes) {
  ASSERT_EQ(WriteProgItem("main", "t", 2, kProgItemType, 0, "abc", nullptr, 4, 0, nullptr), 0);
  ASSERT_EQ(InsertProgItemBytes("main", "t", 1, 9, "123456789"), 0);
  std::vector<uint8_t> b = Bytes("main", "t");
  EXPECT_EQ(Word(b, 0), 1u + 9u + 4u + 1u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data()) + 13, 12), std::string("123456789abc"));
  EXPECT_EQ(b.size() % 4, 0u);
  ASSERT_EQ(DeleteProgItemBytes("main", "t", 1, 9), 0);
  b = Bytes("main", "t");
  EXPECT_EQ(Word(b, 0), 6u);
  EXPECT_EQ(b.size(), 20u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b.data()) + 13, 3), "abc");
  EXPECT_EQ(b[17], 0xFF);
  EXPECT_EQ(b[18], 0x11);
  EXPECT_EQ(InsertProgItemBytes("main", "t", 6, 1, "z"), kProgItemPosition);
  EXPECT_EQ(DeleteProgItemBytes("main", "t", 0, 6), kProgItemRange);
  ASSERT_EQ(McsStoreItem("main", "n", 1, 12, nullptr), 0);
  EXPECT_EQ(InsertProgItemBytes("main", "n", 0, 1, "z"), kProgItemWrongType);
}

TEST_F(ProgramItems, CountingByKindStopsCollectingAt300) {
  const uint32_t header[3] = {0, 0, 1};
  for (int i = 0; i < 301; ++i) {
    const std::string name = "p" + std::to_string(i);
    ASSERT_EQ(McsStoreItem("main", name.c_str(), kProgItemType, sizeof header, header), 0);
  }
  const uint32_t textKind[3] = {0, 0, 0};
  ASSERT_EQ(McsStoreItem("main", "text", kProgItemType, sizeof textKind, textKind), 0);
  static char names[301][9];
  EXPECT_EQ(CountProgItemsOfKind("main", 1, names, true), 300u);
  EXPECT_EQ(CountProgItemsOfKind("main", 1, nullptr, false), 301u);
  EXPECT_EQ(CountProgItemsOfKind("main", 0, names, true), 1u);
  EXPECT_STREQ(names[0], "text");
  EXPECT_EQ(CountProgItemsOfKind("nofolder", 1, nullptr, false), 0u);
}

}  // namespace
