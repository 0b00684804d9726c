// Program and function items: their texts and header words, compiling a
// stored program (token form, resolved jump addresses, failures leaving the
// source without a token form) and storing a typed function.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/program/program_services.h"
#include "algebra/core/input/text_variables.h"
#include "storage/memory/main_memory.h"

namespace {

std::vector<uint8_t> Item(uint32_t kind, const std::string& params, const std::string& body,
                          const std::string& before = "") {
  std::string text = before + params + std::string(1, '\0') + body;
  uint32_t source = static_cast<uint32_t>((text.size() + 3) & ~size_t{3});
  std::vector<uint8_t> data(12 + source, 0);
  const uint32_t header[3] = {source, 0, kind};
  std::memcpy(data.data(), header, 12);
  std::memcpy(data.data() + 12, text.data(), text.size());
  return data;
}

struct Stored {
  uint32_t sourceSize = 0, tokenSize = 0;
  std::string tokens;  // token form
  uint32_t size = 0;
};

Stored Read(const char* name) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  Stored s;
  EXPECT_EQ(McsFindItem("main", name, &type, nullptr, &data, &s.size), 0);
  std::memcpy(&s.sourceSize, data, 4);
  std::memcpy(&s.tokenSize, data + 4, 4);
  s.tokens.assign(reinterpret_cast<char*>(data) + 12 + s.sourceSize, s.tokenSize);
  return s;
}

class TextVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    CasSetProgramServices(nullptr);
  }
  void Store(const char* name, const std::vector<uint8_t>& data, uint8_t type = kProgramItemType) {
    ASSERT_EQ(McsStoreItem("main", name, type, static_cast<uint32_t>(data.size()), data.data()), 0);
  }
};

uint32_t BigEndian(const std::string& s, size_t at) {
  return (uint32_t{static_cast<uint8_t>(s[at])} << 24) | (uint32_t{static_cast<uint8_t>(s[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(s[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(s[at + 3])};
}

TEST_F(TextVariables, CompileResolvesJumpAddresses) {
  Store("p", Item(0, "x", "If x\rThen\ry\rIfEnd\xff"));
  uint32_t errorPos = 99;
  ASSERT_EQ(CompileProgramItem("main", "p", &errorPos), 0);
  EXPECT_EQ(errorPos, 0u);
  Stored s = Read("p");
  // Parameter list, then "If x" with E803 and its address, "Then", "y", "IfEnd", 0xFF.
  const std::string head = std::string("x\0", 2) + "\xe8\x01 x\xe8\x03";
  ASSERT_EQ(s.tokens.substr(0, head.size()), head);
  std::string rest = s.tokens.substr(head.size() + 4);
  EXPECT_EQ(rest, std::string("\0\0y\0\xff", 5));
  // The false branch jumps behind y: a position counted from the token form plus 12.
  EXPECT_EQ(BigEndian(s.tokens, head.size()), 12u + s.tokenSize - 1);
  EXPECT_EQ(s.size % 4, 0u);
  EXPECT_EQ(s.size, (12 + s.sourceSize + s.tokenSize + 3) & ~3u);
  // Compiling again gives the same token form.
  ASSERT_EQ(CompileProgramItem("main", "p", &errorPos), 0);
  Stored again = Read("p");
  EXPECT_EQ(again.tokens, s.tokens);
  EXPECT_EQ(again.size, s.size);
}

TEST_F(TextVariables, GotoAndLabels) {
  Store("g", Item(0, "", "Lbl top\rx\rGoto top\r\xff"));
  ASSERT_EQ(CompileProgramItem("main", "g", nullptr), 0);
  Stored s = Read("g");
  size_t jump = s.tokens.find("\xe8\x04");
  ASSERT_NE(jump, std::string::npos);
  // Lbl defines its label where it stands: after the list and the blank that follows "Lbl".
  EXPECT_EQ(BigEndian(s.tokens, jump + 2), 12u + 1u + 1u);
  Store("bad", Item(0, "", "Goto nowhere\r\xff"));
  EXPECT_EQ(CompileProgramItem("main", "bad", nullptr), 5);
  EXPECT_EQ(Read("bad").tokenSize, 0u);
}

TEST_F(TextVariables, FailuresLeaveTheSourceWithoutTokens) {
  std::vector<uint8_t> item = Item(0, "", "For 1\xee\x0fi To 3\rx\xff");
  Store("f", item);
  uint32_t errorPos = 0;
  EXPECT_EQ(CompileProgramItem("main", "f", &errorPos), 2);  // For left open
  Stored s = Read("f");
  EXPECT_EQ(s.tokenSize, 0u);
  EXPECT_EQ(s.size, item.size());
  uint8_t* data = nullptr;
  uint8_t type = 0;
  McsFindItem("main", "f", &type, nullptr, &data, nullptr);
  EXPECT_EQ(std::memcmp(data + 12, item.data() + 12, item.size() - 12), 0);

  Store("e", Item(0, "", "x\r3**\xff"));
  EXPECT_EQ(CompileProgramItem("main", "e", &errorPos), 2);
  EXPECT_EQ(errorPos, 3u);  // the start of the failing statement (positions count from 1)
  EXPECT_EQ(Read("e").tokenSize, 0u);

  EXPECT_EQ(CompileProgramItem("main", "missing", nullptr), 4);
  Store("s", std::vector<uint8_t>(12, 0), 5);
  EXPECT_EQ(CompileProgramItem("main", "s", nullptr), 32);
}

TEST_F(TextVariables, TextsAndHeaderWords) {
  struct Case {
    uint32_t kind;
    const char* before;
    uint8_t reported;
  };
  const Case cases[] = {{0, "", 2}, {1, "", 0}, {2, "", 3}, {3, "abcd", 4}, {4, "abcdefgh", 5}};
  for (const Case& c : cases) {
    std::vector<uint8_t> data = Item(c.kind, "a,b", "a+b\xff", c.before);
    const char* start = nullptr;
    const char* end = nullptr;
    uint8_t kind = 0;
    ASSERT_EQ(GetTextVarBody(reinterpret_cast<const uint32_t*>(data.data()), static_cast<uint32_t>(data.size()), 71,
                             &start, &end, &kind),
              0);
    EXPECT_EQ(kind, c.reported);
    EXPECT_STREQ(start, "a,b");
    EXPECT_EQ(end, start + 4);
  }
  std::vector<uint8_t> empty(12, 0);
  const uint32_t kind1[3] = {0, 0, 1};
  std::memcpy(empty.data(), kind1, 12);
  const char* start = nullptr;
  uint8_t kind = 0;
  EXPECT_EQ(GetTextVarBody(reinterpret_cast<const uint32_t*>(empty.data()), 12, 72, &start, nullptr, &kind), 0);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(GetTextVarBody(reinterpret_cast<const uint32_t*>(empty.data()), 12, 5, &start, nullptr, &kind), 32);
  std::vector<uint8_t> noNul(16, 'a');
  std::memcpy(noNul.data(), kind1, 12);
  noNul[8] = 0;
  EXPECT_EQ(GetTextVarBody(reinterpret_cast<const uint32_t*>(noNul.data()), 16, 71, &start, nullptr, &kind), 32);

  Store("h", Item(3, "q", "q\xff", "abcd"));
  uint32_t word = 0;
  EXPECT_EQ(ReadTextVarKind("main", "h", &word), 0);
  EXPECT_EQ(word, 3u);
  EXPECT_EQ(ReadTextVarKind("main", "none", &word), 4);
  const uint8_t attributes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(WriteTextVarAttributes("main", "h", attributes), 0);
  uint8_t back[8] = {};
  EXPECT_EQ(ReadTextVarAttributes("main", "h", back), 0);
  EXPECT_EQ(std::memcmp(back, attributes, 8), 0);
  EXPECT_EQ(GetNamedTextVarBody("main", "none", nullptr, nullptr, nullptr), 4);
}

TEST_F(TextVariables, StoreTypedFunction) {
  const uint8_t attributes[8] = {9, 0, 0, 0, 0, 0, 0, 7};
  uint32_t errorPos = 0;
  ASSERT_EQ(StoreTokenisedText("main", "f", "2x+sin(x", "x", attributes, &errorPos), 0);
  EXPECT_EQ(errorPos, 9u + 1 + 21);  // the whole text and NUL, then the parameter text and 21
  uint32_t offset = 0, length = 0;
  ASSERT_EQ(GetTextVarTokens("main", "f", &offset, &length), 0);
  uint8_t type = 0;
  uint8_t* data = nullptr;
  McsFindItem("main", "f", &type, nullptr, &data, nullptr);
  EXPECT_EQ(type, kFunctionItemType);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data) + offset), "2*x+\xe0\x4c(x)");
  uint8_t back[8] = {};
  EXPECT_EQ(ReadTextVarAttributes("main", "f", back), 0);
  EXPECT_EQ(std::memcmp(back, attributes, 8), 0);

  // The token size word bounds the body: past the item it is a damaged
  // item (4), up to the item's last byte it is read.
  uint32_t size = 0, tokenSize = 0;
  McsFindItem("main", "f", nullptr, nullptr, nullptr, &size);
  ASSERT_EQ(McsReadItemData("main", "f", 4, 4, &tokenSize), kMcsOk);
  const uint32_t base = offset - (tokenSize - length);  // where the parameter text starts
  const struct {
    uint32_t tokens;
    int32_t code;
  } words[] = {{size - base, 0}, {size - base + 1, 4}, {0xFFFFFFF0u, 4}};
  for (const auto& w : words) {
    ASSERT_EQ(McsWriteItemData("main", "f", 4, 4, &w.tokens), kMcsOk);
    uint32_t at = 0, count = 0;
    EXPECT_EQ(GetTextVarTokens("main", "f", &at, &count), w.code) << w.tokens;
    if (w.code == 0) {
      EXPECT_EQ(at + count, size);
    }
  }
  EXPECT_EQ(StoreTokenisedFunction("main", "g", "3**", "", attributes, &errorPos), 2);
  EXPECT_EQ(errorPos, 2u + 21);
  EXPECT_EQ(McsFindItem("main", "g", nullptr, nullptr, nullptr, nullptr), kMcsItemNotFound);
}

}  // namespace
