// Texts, patterns, entry types and the name rules of the flash-drive layer.
#include <gtest/gtest.h>

#include "storage/flash/flash_text.h"

namespace {

TEST(FlashText, WideningAndNarrowing) {
  char16_t wide[6];
  WideCopyCalcText(wide, "ab\0zz", 6);
  EXPECT_EQ(std::u16string(wide, 6), std::u16string(u"ab\0\0\0\0", 6));
  WideCopyCalcText(wide, "ab\xff" "cd", 6);
  EXPECT_EQ(wide[2], 0xFFFF);
  EXPECT_EQ(wide[5], 0xFFFF);
  EXPECT_EQ(WideLength(wide), 2u);
  char narrow[5];
  const char16_t source[] = {u'a', 0x1E2, 0xFFFF, u'x', u'y'};
  NarrowCalcText(narrow, source, 5);
  EXPECT_EQ(std::string(narrow, 5), std::string("a\xe2\xff\xff\xff", 5));
  EXPECT_TRUE(WideEqual(u"abc", wide[0] == u'a' ? u"abc" : u""));
  EXPECT_EQ(WideFindLast(u"a\\b\\c", u'\\'), 3);
  std::string out;
  EXPECT_FALSE(NarrowText(u"abcdef", 3, out));
  EXPECT_TRUE(NarrowText(u"abc", 4, out));
  EXPECT_EQ(out, "abc");
}

TEST(FlashText, Patterns) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {{"abc", "*.*", true},        {"a.txt", "*.TXT", true},  {"a", "a*.*", false},
               {"ab", "a*.*", true},        {"abc", "a?c", true},      {"ac", "a?c", false},
               {"x.w3a", "*.w3a", true},    {"", "*", true},           {"", "*.*", false}};
  for (const Case& c : cases) EXPECT_EQ(MatchPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
  EXPECT_TRUE(MatchPatternExact("CON.txt", "CON.*"));
  EXPECT_FALSE(MatchPatternExact("con", "CON"));
}

TEST(FlashText, EntryTypes) {
  struct Case {
    const char* name;
    bool allowSystem;
    uint16_t type;
  } cases[] = {
      {"a.w3a", true, kFlashTypeAddin},          {"a.w3a", false, kFlashTypeFile},
      {"a.W3L", true, kFlashTypeLanguage},       {"WSHFWORK.tmp", true, kFlashTypeWorkFile},
      {"wshfwork.TMP", true, kFlashTypeWorkFile}, {"WSHFWORK.tmp", false, kFlashTypeFile},
      {".", false, kFlashTypeDot},               {"..", false, kFlashTypeDotDot},
      {"a.w2m", false, kFlashTypeM},             {"a.w4m", false, kFlashTypeFile},
      {"a.w1r", false, kFlashTypeM},             {"a.w3r", false, kFlashTypeFile},
      {"a.w3e", false, kFlashTypeE},             {"a.w3p", false, kFlashTypeP},
      {"a.w3b", false, kFlashTypeB},             {"a.txt", false, kFlashTypeFile},
      {"\\\\fls1\\WSHFWORK.tmp", false, kFlashTypeWorkFile},
      {"\\\\fls0\\WSHFWORK.tmp", true, kFlashTypeFile},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyFlashFileName(c.name, c.allowSystem), c.type) << c.name;
}

TEST(FlashText, ReservedDeviceNames) {
  for (const char* name : {"CON", "LPT3.dat", "x\\AUX", "COM9.a.b", "NUL."}) EXPECT_FALSE(IsPermittedDeviceName(name)) << name;
  for (const char* name : {"con", "CONX", "LPT0", "COM", "a\\nul"}) EXPECT_TRUE(IsPermittedDeviceName(name)) << name;
}

TEST(FlashText, NameRules) {
  EXPECT_EQ(IsTidyEntryName(".a", 0), 0);
  EXPECT_EQ(IsTidyEntryName("a.", 0), 0);
  EXPECT_EQ(IsTidyEntryName(" a", 0), 1);
  EXPECT_EQ(IsTidyEntryName(" a", 1), 0);
  EXPECT_EQ(IsTidyEntryName("a ", 2), 0);
  EXPECT_EQ(HasNoHostForbiddenChar("a\\b", false), 0);
  EXPECT_EQ(HasNoHostForbiddenChar("a\\b", true), 1);
  EXPECT_EQ(HasNoHostForbiddenChar("a\xe5\x3f", false), 1);  // "?" as a trail byte
  EXPECT_EQ(HasNoHostForbiddenChar("a?", false), 0);
  EXPECT_EQ(HasNoHostForbiddenChar("", false), 1);
  EXPECT_EQ(HasTwoByteChar("ab\x80"), 1);
  EXPECT_EQ(IsAddinOrLanguageFileName(u"x.Q2A"), 1);
  EXPECT_EQ(IsAddinOrLanguageFileName(u"x.lng"), 1);
  EXPECT_EQ(IsAddinOrLanguageFileName(u"x.txt"), 0);
  std::string name = "Note";
  EXPECT_EQ(AppendExtensionIfMissing(name, ".WSX"), 1);
  EXPECT_EQ(name, "Note.WSX");
  name = "Note.wsx";
  EXPECT_EQ(AppendExtensionIfMissing(name, ".WSX"), 1);
  EXPECT_EQ(name, "Note.wsx");
  name = std::string(252, 'a');
  EXPECT_EQ(AppendExtensionIfMissing(name, ".WSX"), 0);
}

TEST(FlashText, EscapeForHost) {
  struct Case {
    std::string name;
    std::string escaped;
  } cases[] = {{" a b", "20a b"},
               {"a/b\\c:d*e?f\"g<h>i|j", "a2Fb5Cc3Ad2Ae3Ff22g3Ch3Ei7Cj"},
               {"x\xec\x41y", "xEC41y"},
               {std::string("\x01z", 2), "017A"},
               {"L1", "L1"}};
  for (const Case& c : cases) EXPECT_EQ(EscapeNameForHost(c.name), c.escaped) << c.name;
}

TEST(FlashText, TransliterateForHost) {
  struct Case {
    std::string name;
    std::string result;
  } cases[] = {
      {"a\xec\x07" "b", "aAEb"},
      {"\xed\xa1\xee\x04", "api"},
      {"\xec\x99", "EC99"},
      {"a:b", "a_b"},
      // The extension runs from the first dot: a long one is dropped.
      {"abcdefghijklmnopqrstuvwxyz.WSX", "abcdefghijklmnopqrst.WSX"},
      {"abcdefghijklmnopqrstuvwxyz.a.WSX", "abcdefghijklmnopqrst"},
  };
  for (const Case& c : cases) EXPECT_EQ(TransliterateNameForHost(c.name), c.result) << c.name;
}

TEST(FlashText, HexAndSums) {
  EXPECT_EQ(HexTextValue("5f4D"), 0x5f4d);
  EXPECT_EQ(HexTextValue(""), 0);
  EXPECT_EQ(HexTextValue("5g"), -1);
  std::string text = "AbC";
  LowerHexText(text);
  EXPECT_EQ(text, "abc");
  uint8_t sum = 0;
  EXPECT_EQ(SumHexOrBytes(reinterpret_cast<const uint8_t*>("ff02"), 4, sum, true), 1);
  EXPECT_EQ(sum, 1);
  EXPECT_EQ(SumHexOrBytes(reinterpret_cast<const uint8_t*>("\x10\x20"), 2, sum, false), 1);
  EXPECT_EQ(sum, 0x31);
  EXPECT_EQ(SumHexOrBytes(reinterpret_cast<const uint8_t*>("zz"), 2, sum, true), 0);
}

}  // namespace
