// The keyword table: its counts, lookups both ways (case rules, graph-function
// names, tokens standing in the text), argument descriptors, name rules and
// token strings back to display text.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "storage/objects/calc_text.h"
#include "algebra/core/input/keyword_table.h"

namespace {

// The length goes in explicitly, so a name may contain a zero byte, as the token text E8 00 in
// LookupRules does. Callers that need the record index call KeywordLookup directly.
uint16_t Lookup(const std::string& name) {
  return KeywordLookup(name.data(), static_cast<uint16_t>(name.size()), nullptr);
}

// The five class counts add up to the token total: 9 + 228 + 11 + 213 + 298 = 759. Classes are
// counted per record but tokens per distinct value, so adding a keyword means changing one class
// count and the total together.
TEST(KeywordTable, CountsOfEachClass) {
  std::map<uint8_t, int> classes;
  std::set<uint16_t> tokens;
  int options = 0;
  for (uint32_t i = 0; i < kKeywordRecordCount; ++i) {
    const KeywordRecord& r = KeywordRecordAt(i);
    ++classes[TokenClass(r.token)];
    tokens.insert(r.token);
    options += r.option;
    // A record's next link is either the end mark or an index into the same table, so following a
    // chain cannot lead outside the records.
    EXPECT_TRUE(r.next == kKeywordChainEnd || r.next < kKeywordRecordCount) << i;
  }
  EXPECT_EQ(tokens.size(), 759u);
  EXPECT_EQ(classes[kTokenClassOperator], 9);
  EXPECT_EQ(classes[kTokenClassFunction], 202 + 26);
  EXPECT_EQ(classes[kTokenClassConstant], 11);
  EXPECT_EQ(classes[kTokenClassSystemVariable], 213);
  EXPECT_EQ(classes[kTokenClassCommand], 298);
  EXPECT_EQ(options, 45);
}

TEST(KeywordTable, EveryNameIsFoundInAnyCase) {
  for (uint32_t i = 0; i < kKeywordRecordCount; ++i) {
    const KeywordRecord& r = KeywordRecordAt(i);
    std::string name = r.name, upper = name, lower = name;
    // The walk goes by whole characters, because the second byte of a two-byte character is
    // matched exactly and must not be changed as if it were a letter of its own.
    for (char* p = upper.data(); *p; TextNextChar(&p)) TextCharToUpper(p);
    for (char* p = lower.data(); *p; TextNextChar(&p)) TextCharToLower(p);
    for (const std::string& typed : {name, upper, lower}) {
      uint32_t index = 12345;
      EXPECT_EQ(KeywordLookup(typed.data(), static_cast<uint16_t>(typed.size()), &index), r.token) << name;
      // A two-byte name starting with E0 to EB has the same form as a token standing in the text,
      // so only its token is checked and not the index. The mask with 0xFF is needed because char
      // may be signed, and such a byte would then compare as negative.
      if (name.size() != 2 || (0xFF & name[0]) < 0xE0 || (0xFF & name[0]) > 0xEB) {
        EXPECT_EQ(index, i) << name;
      }
    }
    // The reverse direction must give the spelling stored in the record, whichever case was used
    // for the lookup above.
    char out[32];
    EXPECT_TRUE(KeywordName(r.token, out));
    EXPECT_STREQ(out, r.name);
    EXPECT_EQ(KeywordToken(r.name), r.token);
  }
}

TEST(KeywordTable, LookupRules) {
  EXPECT_EQ(KeywordLookup("IF", 2, nullptr), 0xE816);
  EXPECT_EQ(KeywordLookup("ifx", 2, nullptr), 0xE816);  // only the first two bytes
  EXPECT_EQ(Lookup("SOLVE"), 0xE07D);
  EXPECT_EQ(Lookup("Solve"), 0xE07D);
  EXPECT_EQ(Lookup("solv"), 0);
  EXPECT_EQ(Lookup("solver"), 0);
  EXPECT_EQ(Lookup("\xee\x0f"), kTokenStoreArrow);
  EXPECT_EQ(Lookup("\xed" "xx"), 0xE478);  // the letter beyond ASCII in either case
  EXPECT_EQ(Lookup("\xec" "XX"), 0);       // its trail byte keeps its case
  EXPECT_EQ(Lookup("\xe4\x1a"), 0xE41A);   // a token standing in the text
  // The two bytes are turned into a token without asking whether a record exists for it: 0xE800
  // comes back here, yet KeywordName below has no name for it.
  EXPECT_EQ(Lookup(std::string("\xe8\x00", 2)), 0xE800);
  uint32_t index = 7;
  EXPECT_EQ(KeywordLookup("nothing", 7, &index), 0);
  EXPECT_EQ(index, 7u);  // not written when no record matches
  EXPECT_EQ(KeywordLookup("", 0, nullptr), 0);
  // The highest number depends on the family: x100 is accepted, the two-parameter names go to 99
  // (yst99) and Py ends at 8. Letter case does not matter.
  for (const char* name : {"y12", "Y1", "xt3", "r2", "Py8", "z99", "yst99", "XST5", "x100"})
    EXPECT_EQ(Lookup(name), kTokenGraphFunction) << name;
  // Each name breaks one rule: a number of zero, one past the family's end (y101, Py9, xst100), a
  // leading zero (y01), an unknown prefix (zt1, q1, xs1), no number at all, or a letter after the
  // number.
  for (const char* name : {"y0", "y101", "Py9", "xst100", "y01", "zt1", "q1", "y", "xs1", "y1a"})
    EXPECT_EQ(Lookup(name), 0) << name;
  char name[16];
  EXPECT_TRUE(KeywordName(0xE816, name));
  EXPECT_STREQ(name, "If");
  // A token without a record returns false but still fills the buffer, so a caller that ignores
  // the result shows "Unknown" rather than old contents.
  EXPECT_FALSE(KeywordName(0xE800, name));
  EXPECT_STREQ(name, "Unknown");
}

TEST(KeywordTable, HashFoldsCase) {
  EXPECT_EQ(KeywordHash("", 0), 0);
  EXPECT_EQ(KeywordHash("SOLVE", 5), KeywordHash("solve", 5));
  // EC 05 and ED 05 are the two cases of one letter, so they must fall into the same slot. The
  // literals are split before "a" because a hex escape swallows every hex digit that follows it.
  EXPECT_EQ(KeywordHash("\xec\x05" "a", 3), KeywordHash("\xed\x05" "a", 3));
  for (const char* name : {"a", "ab", "abc", "xmin3D", "\xee\x13"})
    EXPECT_LT(KeywordHash(name, static_cast<uint16_t>(std::strlen(name))), kKeywordSlotCount);
  // KeywordMatch returns zero for a match, as strcmp does. The length must agree as well: "si" is
  // only a prefix of "sin", and "sinh" runs past it, so both differ.
  EXPECT_EQ(KeywordMatch("SIN", "sin", 3), 0);
  EXPECT_NE(KeywordMatch("si", "sin", 2), 0);
  EXPECT_NE(KeywordMatch("sinh", "sin", 4), 0);
}

TEST(KeywordTable, TokenClassesAndBytes) {
  struct Case {
    uint16_t token;
    uint8_t cls;
  };
  // The values sit at the edges of the token ranges, where a wrong comparison would show. For
  // example 0xE009 is still class 1 while 0xE00A is 8, and 0xE80A is class 5 while 0xE80B is 8.
  // Values that fall between ranges, and the plain character 0x41, also give 8.
  const Case cases[] = {{0, 0}, {1, 7}, {0xE001, 1}, {0xE009, 1}, {0xE00A, 8}, {0xE020, 2}, {0xE3FF, 2},
                        {0xE400, 8}, {0xE401, 3}, {0xE40B, 3}, {0xE410, 4}, {0xE7FF, 4}, {0xE801, 5},
                        {0xE80A, 5}, {0xE80B, 8}, {0xE810, 6}, {0xEBFF, 6}, {0xEC00, 8}, {0x0041, 8}};
  for (const Case& c : cases) EXPECT_EQ(TokenClass(c.token), c.cls) << std::hex << c.token;
  // Four bytes are needed because tokens differ in length: most of those used here take two bytes,
  // but kTokenExp is written as three, E4 03 followed by '^'.
  char out[4] = {};
  TokenToBytes(out, 0xE816);
  EXPECT_EQ(std::string(out, 2), "\xe8\x16");
  TokenToBytes(out, kTokenExp);
  EXPECT_EQ(std::string(out, 3), "\xe4\x03^");
  EXPECT_EQ(TokenFromBytes("\xe0\x4c"), 0xE04C);
  uint32_t pos = 99;
  // The position is a byte offset counted from zero, so the token after "ab" is found at 2.
  EXPECT_TRUE(TokenFind("ab\xe0\x4c(x)", 0xE04C, &pos));
  EXPECT_EQ(pos, 2u);
  EXPECT_TRUE(TokenFind("2*\xe4\x03^x", kTokenExp, &pos));
  EXPECT_EQ(pos, 2u);
  EXPECT_TRUE(TokenFind("\xec\x28(", '(', &pos));  // a trail byte is not a character
  EXPECT_EQ(pos, 2u);
  EXPECT_FALSE(TokenFind("abc", 0xE04C, &pos));
}

TEST(KeywordTable, ArgumentDescriptors) {
  // Collects each argument count from 0 to 100 that the keyword's descriptor accepts. Going up to
  // 100 makes an upper bound of 99 visible: select accepts 0 to 99, which is 100 counts, and
  // refuses 100.
  auto allowed = [](const char* name) {
    // The index needs a starting value because a failed lookup leaves it unwritten. A misspelt
    // name then reports its failure and reads record 0 instead of an arbitrary one.
    uint32_t index = 0;
    EXPECT_NE(KeywordLookup(name, static_cast<uint16_t>(std::strlen(name)), &index), 0) << name;
    uint32_t d[4];
    KeywordDescriptor(KeywordRecordAt(index), d);
    std::vector<uint32_t> counts;
    for (uint32_t n = 0; n <= 100; ++n)
      if (ArgCountCheck(n, d) == 0) counts.push_back(n);
    return counts;
  };
  using V = std::vector<uint32_t>;
  EXPECT_EQ(allowed("mod"), (V{2}));
  EXPECT_EQ(allowed("Plot"), (V{2, 3}));
  // The accepted counts need not be one unbroken range: fMin takes 1, 2, 4 or 5 arguments but not
  // 3, so a minimum and a maximum would not describe it.
  EXPECT_EQ(allowed("fMin"), (V{1, 2, 4, 5}));
  EXPECT_EQ(allowed("dSolve"), (V{3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(allowed("rand"), (V{0, 1, 2}));
  EXPECT_EQ(allowed("Return"), (V{0, 1}));
  EXPECT_EQ(allowed("Cls"), (V{0}));
  EXPECT_EQ(allowed("listToMat").size(), 99u);
  EXPECT_EQ(allowed("select").size(), 100u);  // 0..99
  EXPECT_EQ(allowed("For").front(), 0u);
  EXPECT_EQ(KeywordRecordAt(0).zero, 0);
}

TEST(KeywordTable, GraphFunctionNames) {
  struct Case {
    const char* name;
    const char* variables;
    const char* canonical;
  };
  // The canonical name is in lower case except for the two-parameter families, which begin with a
  // capital: "Y12" becomes "y12", but "yst10" becomes "Yst10" and "ZsT1" becomes "Zst1".
  const Case cases[] = {{"Y12", "x", "y12"},   {"x3", "y", "x3"},         {"Z4", "x,y", "z4"},
                        {"XT2", "t", "xt2"},   {"yst10", "s,t", "Yst10"}, {"ZsT1", "s,t", "Zst1"},
                        {"r7", "\xed" "n", "r7"}, {"PY8", "x", "py8"}};
  for (const Case& c : cases) {
    const char* variables = nullptr;
    EXPECT_TRUE(SpecialVarName(c.name, static_cast<uint16_t>(std::strlen(c.name)), &variables)) << c.name;
    EXPECT_STREQ(variables, c.variables) << c.name;
    EXPECT_STREQ(LookupSpecialVarName(c.name), c.variables);
    char out[8];
    EXPECT_TRUE(SpecialVarCanonicalName(c.name, out, static_cast<uint32_t>(std::strlen(c.name))));
    EXPECT_STREQ(out, c.canonical);
  }
  // The two functions treat their output differently on failure: SpecialVarName resets the
  // variables pointer to null, while SpecialVarCanonicalName leaves the caller's buffer as it was.
  const char* variables = "untouched";
  EXPECT_FALSE(SpecialVarName("y0", 2, &variables));
  EXPECT_EQ(variables, nullptr);
  EXPECT_EQ(LookupSpecialVarName("xst100"), nullptr);
  char out[8] = "keep";
  EXPECT_FALSE(SpecialVarCanonicalName("abc", out, 3));
  EXPECT_STREQ(out, "keep");
}

TEST(KeywordTable, VariableNames) {
  struct Case {
    const char* name;
    int32_t code;
    uint8_t single;
  };
  // Code 0 accepts the name, 38 refuses its form and 39 its length. Eight bytes pass and nine do
  // not. EC A1 is a name only when it stands alone: with an "x" behind it the result is 38.
  const Case cases[] = {
      {"abc_1", 0, 0},          {"1abc", 38, 0},      {"abcdefghi", 39, 0}, {"", 38, 0},
      {"\xec\xa1", 0, 1},       {"\xee\x80", 0, 1},   {"\xec\xa1x", 38, 0}, {"a\xec\xe1", 0, 0},
      {"\xed\x05z", 0, 0},      {"_a", 38, 0},        {"a.b", 38, 0},       {"a\xee\x04", 38, 0},
      {"abcdefgh", 0, 0},       {"r\xed\xf2", 0, 0},
  };
  for (const Case& c : cases) {
    // The starting value 9 shows that the flag is written on every path, since refused names must
    // leave it at 0.
    uint8_t single = 9;
    EXPECT_EQ(CheckVarName(c.name, static_cast<uint16_t>(std::strlen(c.name)), &single), c.code) << c.name;
    EXPECT_EQ(single, c.single) << c.name;
  }
  uint8_t single = 0;
  // A new name must also not be taken: keywords in either case and graph functions such as y1 give
  // 35. Only a whole-name match counts, so "sine" is free. A malformed name still gives 38.
  EXPECT_EQ(CheckNewVarName("sin", &single), 35);
  EXPECT_EQ(CheckNewVarName("SIN", &single), 35);
  EXPECT_EQ(CheckNewVarName("y1", &single), 35);
  EXPECT_EQ(CheckNewVarName("sine", &single), 0);
  EXPECT_EQ(CheckNewVarName("9", &single), 38);

  char out[16];
  // A system variable's name is replaced by its token bytes, and text that already is the token
  // stays unchanged, so normalising twice does no harm. Other names keep their typed case.
  EXPECT_TRUE(NormalizeVarName("xmin", out));
  EXPECT_EQ(std::string(out), "\xe4\x1a");
  EXPECT_TRUE(NormalizeVarName("\xe4\x1a", out));
  EXPECT_EQ(std::string(out), "\xe4\x1a");
  EXPECT_TRUE(NormalizeVarName("Y1", out));
  EXPECT_EQ(std::string(out), "Y1");
  // The buffer is filled even when the name is refused: a long name is cut to its first eight
  // bytes, and a reserved one is copied as typed.
  EXPECT_FALSE(NormalizeVarName("averylongname", out));
  EXPECT_EQ(std::string(out), "averylon");
  EXPECT_FALSE(NormalizeVarName("sin", out));
  EXPECT_EQ(std::string(out), "sin");
}

TEST(KeywordTable, DetokeniseText) {
  // The filler 'Z' makes untouched bytes visible, so the checks on the last two bytes below prove
  // that the end of the buffer was cleared and not merely left alone.
  std::vector<char> text(kTextTokenLimit, 'Z');
  uint32_t length = 0;
  auto run = [&](const std::string& tokens) {
    return DetokeniseText(reinterpret_cast<const uint8_t*>(tokens.c_str()), text.data(), &length);
  };
  // E8 16 expands to "If" and '*' becomes the two-byte sign EE 92, so the length is 2 + 1 + 2 + 1
  // = 6 bytes.
  ASSERT_EQ(run("\xe8\x16x*2"), 0);
  EXPECT_EQ(std::string(text.data()), "Ifx\xee\x92" "2");
  EXPECT_EQ(length, 6u);
  ASSERT_EQ(run("\x01:\xe4\x03^x\x7f\xf8\x01\xe9\x99\xec\x05"), 0);
  EXPECT_EQ(std::string(text.data()), ":\xee\x02^x\xee\x93\xec\x05");
  EXPECT_EQ(text[kTextTokenLimit - 1], 0);
  EXPECT_EQ(text[kTextTokenLimit - 2], 0);
  // Display text must stay below 30,720 bytes.
  EXPECT_EQ(run(std::string(kTextTokenLimit - 1, 'a')), 0);
  EXPECT_EQ(length, kTextTokenLimit - 1u);
  EXPECT_EQ(run(std::string(kTextTokenLimit, 'a')), 110);
  // The limit applies to the expanded text, not to the tokens: 15,400 '*' characters become two
  // bytes each, 30,800 in all, and are refused although the input is only about half the limit.
  EXPECT_EQ(run(std::string(15400, '*')), 110);

  char out[4];
  uint32_t n = 0;
  // The last argument selects the direction: 0 turns display characters into typed ones, 1 the
  // reverse. The directions are not mirror images: EE 10 gives '*' but '*' gives EE 92, and '/'
  // has no display form although EE 15 maps to it. False means that there is no mapping.
  EXPECT_TRUE(OperatorCharMap("\xee\x10", out, 4, &n, 0));
  EXPECT_EQ(out[0], '*');
  EXPECT_EQ(n, 1u);
  EXPECT_TRUE(OperatorCharMap("\xee\x15", out, 4, &n, 0));
  EXPECT_EQ(out[0], '/');
  EXPECT_FALSE(OperatorCharMap("*", out, 4, &n, 0));
  EXPECT_TRUE(OperatorCharMap("*", out, 4, &n, 1));
  EXPECT_EQ(std::string(out, 2), "\xee\x92");
  EXPECT_FALSE(OperatorCharMap("/", out, 4, &n, 1));
}

}  // namespace
