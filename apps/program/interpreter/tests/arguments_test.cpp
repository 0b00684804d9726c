// Argument spans, variable references and stores.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/program/program_services.h"
#include "apps/program/interpreter/prog_arguments.h"
#include "apps/program/interpreter/tests/interpreter_fixture.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"

namespace {

using progtest::InterpreterTest;
using Arguments = InterpreterTest;
using namespace prog;

// Feeds short token texts to the argument parser and checks where spans end, which variable a
// reference names, and what a store through it leaves in memory. Parse fills a VarRef, and
// StoreValue then uses that reference to write a value, so a store test parses first and stops if
// parsing fails. Results are read back with Mcs calls on the items in memory. Refusals are
// compared by their exact error number, with 0 meaning accepted.
const uint8_t* U(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

// The final true permits indirection; the test that passes false calls ParseVarRef itself and gets
// 38 for the same "#s". The length goes along explicitly, so the terminator is not what marks the
// end of the text.
uint16_t Parse(const std::string& text, VarRef* ref, uint8_t purpose = kRefStore) {
  return ParseVarRef(U(text.c_str()), static_cast<uint32_t>(text.size()), ref, purpose, true);
}

TEST_F(Arguments, SpansSplitOnlyAtTopLevelCommas) {
  // The length counts bytes before the terminator. In f(a,b),c the comma at offset 3 is inside
  // parentheses, so the span runs to the one at offset 6. In the last case the backslash keeps the
  // second quote from closing the string, and the span ends at offset 7.
  struct Case {
    const char* text;
    uint32_t length;
    uint8_t cls;
  } cases[] = {
      {"f(a,b),c", 6, kTermComma},   {"\"x,y\",z", 5, kTermComma}, {"{1,2}", 5, kTermLineEnd},
      {"a\x01:b", 1, kTermSeparator}, {"a\xff", 1, kTermProgramEnd}, {"\"a\\\",b\",c", 7, kTermComma},
  };
  for (const Case& c : cases) {
    uint32_t length = 0;
    EXPECT_EQ(ArgumentSpan(U(c.text), &length), c.cls) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
}

TEST_F(Arguments, References) {
  VarRef ref{};
  ASSERT_EQ(Parse("main\\abc", &ref), 0);
  EXPECT_STREQ(ref.folder, "main");
  EXPECT_STREQ(ref.name, "abc");
  EXPECT_EQ(Parse("system\\x", &ref), 109);
  EXPECT_EQ(Parse("a\\b\\c", &ref), 38);
  EXPECT_EQ(Parse("", &ref), 38);
  // Indexes count from 1 and must be whole, so 1.5 and 0 both give 16, whereas a third index is a
  // wrong count and gives 8.
  EXPECT_EQ(Parse("l[1.5]", &ref), 16);
  EXPECT_EQ(Parse("l[0]", &ref), 16);
  ASSERT_EQ(Parse("l[2]", &ref), 0);
  EXPECT_EQ(ref.kind, 5);
  EXPECT_EQ(ref.index1, 2u);
  ASSERT_EQ(Parse("m[2,3]", &ref), 0);
  EXPECT_EQ(ref.kind, 6);
  EXPECT_EQ(Parse("m[1,2,3]", &ref), 8);
  // The purpose decides what is acceptable: the same kind of text that passes as a store target is
  // refused here, an index under kRefPlain and a folder under kRefLocal.
  EXPECT_EQ(Parse("l[1]", &ref, kRefPlain), 38);
  EXPECT_EQ(Parse("main\\x", &ref, kRefLocal), 109);
}

TEST_F(Arguments, IndirectReferences) {
  const char text[8] = "target";
  ASSERT_EQ(McsStoreItem("main", "s", kTypeString, sizeof text, text), 0);
  VarRef ref{};
  ASSERT_EQ(Parse("#s", &ref), 0);
  EXPECT_STREQ(ref.name, "target");
  OBCD one{};
  BcdFromInt32(1, &one);
  ASSERT_EQ(McsCreateNumberVariable("main", "n", &one), 0);
  EXPECT_EQ(Parse("#n", &ref), 32);
  // The string s still holds a valid name, so the 38 comes from the last argument alone.
  EXPECT_EQ(ParseVarRef(U("#s"), 2, &ref, kRefStore, false), 38);
}

// A reference read again (a store target on every pass of a loop) is the
// one read the first time, for each purpose; one with an indirection or an
// index reads what it names again.
TEST_F(Arguments, ReferencesReadAgainReadTheSame) {
  struct Case {
    const char* text;
    uint8_t purpose;
  } const cases[] = {{"abc", kRefStore},    {"main\\abc", kRefStore}, {"abc", kRefFolder},
                     {"main\\x", kRefLocal}, {" q ", kRefPlain},     {"system\\x", kRefStore}};
  for (const Case& c : cases) {
    VarRef first{}, again{};
    const uint16_t code = Parse(c.text, &first, c.purpose);
    EXPECT_EQ(Parse(c.text, &again, c.purpose), code) << c.text;
    // A refused text such as system\x has no reference to compare; the equal code is the whole
    // check.
    if (code != 0) continue;
    EXPECT_STREQ(again.folder, first.folder) << c.text;
    EXPECT_STREQ(again.name, first.name) << c.text;
    EXPECT_EQ(again.kind, first.kind) << c.text;
  }
  VarRef ref{};
  // The same text "#s" is parsed after s has changed. A result remembered by its text would still
  // name "one" on the second pass.
  for (const char* target : {"one", "two"}) {
    char text[8] = {};
    std::strcpy(text, target);
    ASSERT_EQ(McsStoreItem("main", "s", kTypeString, sizeof text, text), 0);
    ASSERT_EQ(Parse("#s", &ref), 0);
    EXPECT_STREQ(ref.name, target);
  }
  // The index is taken from k at the time of parsing, so l[k] has to move from element 2 to
  // element 3.
  for (int32_t k : {2, 3}) {
    OBCD value{};
    BcdFromInt32(k, &value);
    ASSERT_EQ(McsCreateNumberVariable("main", "k", &value), 0);
    ASSERT_EQ(Parse("l[k]", &ref), 0);
    EXPECT_EQ(ref.index1, static_cast<uint32_t>(k));
  }
}

// The kernel's indirect names read folder\name as the interpreter reads a
// plain name; without the interpreter the path only splits at the backslash.
TEST_F(Arguments, KernelIndirectPathsReadAsPlainNames) {
  struct Case {
    const char* text;
    int32_t code;
    const char* folder;
    const char* name;
  };
  const Case installed[] = {{"main\\ab", 0, "main", "ab"}, {"ab", 0, "", "ab"}, {"system\\b", 109, "", ""},
                            {"a\\b\\c", 38, "", ""},   {"abcdefghi", 38, "", ""}, {"{a,b}", 38, "", ""}};
  for (const Case& c : installed) {
    char folder[20] = {}, name[20] = {};
    // Folder and name are compared after success only. A plain "ab" succeeds with an empty folder;
    // it is not filled in with main.
    EXPECT_EQ(ProgSplitVariablePath(c.text, static_cast<uint32_t>(std::strlen(c.text)), folder, name), c.code) << c.text;
    if (c.code == 0) {
      EXPECT_STREQ(folder, c.folder) << c.text;
      EXPECT_STREQ(name, c.name) << c.text;
    }
  }
  // From here the kernel splits the path by itself, which shows in the code for a nine-letter
  // name: 39 instead of the 38 above.
  CasSetProgramServices(nullptr);
  char folder[20] = {}, name[20] = {};
  EXPECT_EQ(ProgSplitVariablePath("abcdefghi", 9, folder, name), 39);
  EXPECT_EQ(ProgSplitVariablePath("main\\", 5, folder, name), 38);
}

TEST_F(Arguments, ListElementStores) {
  // The list starts with three elements. Storing at 4 appends and makes the count 4; storing at 6
  // would leave a gap at 5 and gives 9.
  ASSERT_EQ(McsCreateList("main", "l", 12, 3, kElementReal), 0);
  NumberPair value{};
  BcdFromInt32(7, &value.re);
  VarRef ref{};
  ASSERT_EQ(Parse("l[4]", &ref), 0);
  ASSERT_EQ(StoreValue(&value, nullptr, &ref, kTypeReal), 0);
  uint16_t count = 0;
  ASSERT_EQ(McsGetListSize("main", "l", nullptr, nullptr, nullptr, &count), 0);
  EXPECT_EQ(count, 4u);
  ASSERT_EQ(Parse("l[6]", &ref), 0);
  EXPECT_EQ(StoreValue(&value, nullptr, &ref, kTypeReal), 9);
  ASSERT_EQ(McsCreateList("main", "k", 12, 3, kElementReal), 0);
  ASSERT_EQ(Parse("k[5]", &ref), 0);
  // One past the end of this list is 4, so 5 is refused even though the list has not been extended
  // before.
  EXPECT_EQ(StoreValue(&value, nullptr, &ref, kTypeReal), 9);
}

TEST_F(Arguments, SystemVariableStoresLandUnderTheToken) {
  // xmin (token 0xE41A) is read by the kernel and the graph window from the
  // item of "system" named by its token.
  VarRef ref{};
  ASSERT_EQ(Parse("\xe4\x1a", &ref), 0);
  EXPECT_EQ(ref.kind, 1);
  NumberPair value{};
  BcdFromInt32(5, &value.re);
  ASSERT_EQ(StoreValue(&value, nullptr, &ref, kTypeReal), 0);
  OBCD stored{};
  ASSERT_EQ(McsReadItemData("system", "\xe4\x1a", 0, 12, stored.b), 0);
  EXPECT_EQ(std::memcmp(stored.b, value.re.b, 12), 0);
  // The store must not also create an item under the spelled-out name.
  EXPECT_NE(McsFindItem("system", "xmin", nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(Arguments, SelfReferenceIsCircularOutsideLocals) {
  std::vector<uint8_t> image(30720, 0);
  NumberPair pair{};
  uint8_t type = 0;
  ASSERT_EQ(EvaluateText(U("x+selfa"), 7, &pair, image.data(), 30720, &type, 0, 30720), 0);
  ASSERT_EQ(type, kTypeImage);
  VarRef ref{};
  ASSERT_EQ(Parse("selfa", &ref), 0);
  // The formula x+selfa mentions its own target, so storing it there gives 75.
  EXPECT_EQ(StoreValue(&pair, image.data(), &ref, type), 75);
  char level[9] = {};
  ASSERT_EQ(LocalPush(level, nullptr), 0);
  // Nine bytes take the level's folder name with its terminator. The same value and name are then
  // accepted, as the target now lies in a local level.
  std::memcpy(ref.folder, level, 9);
  EXPECT_EQ(StoreValue(&pair, image.data(), &ref, type), 0);
}

TEST_F(Arguments, IndexAndTextUtilities) {
  OBCD x{};
  uint32_t index = 0;
  BcdFromInt32(3, &x);
  EXPECT_EQ(PositiveIndex(&x, &index), 0);
  EXPECT_EQ(index, 3u);
  BcdFromInt32(-1, &x);
  EXPECT_EQ(PositiveIndex(&x, &index), 16);
  char out[32];
  QualifiedName("main", "a", out);
  EXPECT_STREQ(out, "main\\a");
  QualifiedName("", "a", out);
  EXPECT_STREQ(out, "a");
  uint32_t line = 0, column = 0;
  EXPECT_NE(FindInText("ab\rcd\xe0\x01x", "x", &line, &column), nullptr);
  EXPECT_EQ(line, 2u);
  // Line and column count from 1 and the column counts bytes: c, d and the two bytes of the
  // character fill columns 1 to 4, so x is at 5.
  EXPECT_EQ(column, 5u);
  EXPECT_EQ(FindInText("ab", "", &line, &column), nullptr);
  EXPECT_EQ(HasStatementBreak("a:b"), 2u);
  // The result is a code and not a yes or no: empty text gives 4, which is also non-zero.
  EXPECT_EQ(HasStatementBreak(""), 4u);
  char text[8] = "abcdefg";
  EXPECT_EQ(TruncateText(text, 5), 0u);
  EXPECT_STREQ(text, "abc");
}

}  // namespace
