// The splitter of the rich copy: its table (71 entries for 70 characters),
// how texts are cut into runs, and the rich-text writer's hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/clipboard/format_splitter.h"

namespace {

FormatRun SplitRun(int32_t code, std::string text) { return FormatRun{code, std::move(text)}; }

TEST(FormatSplitter, TableHoldsEveryCharacterWithItsRuns) {
  StringFormatSplitter splitter;
  EXPECT_EQ(splitter.KeyCount(), 70u);
  struct Case {
    uint16_t character;
    std::vector<FormatRun> runs;
  };
  const Case cases[] = {
      {0xEF01, {SplitRun(kFormatBoldOn, "")}},
      {0xEF02, {SplitRun(kFormatBoldOff, "")}},
      {0xECE0, {SplitRun(kFormatSmallCentred, "0")}},
      {0xECEB, {SplitRun(kFormatSmallCentred, "-")}},
      {0xECFC, {SplitRun(kFormatSubscript, "-1")}},
      {0xECFE, {SplitRun(kFormatSubscript, "n")}},
      {0xEDE3, {SplitRun(kFormatSuperscript, "'''")}},
      {0xEDEA, {SplitRun(kFormatSubscript, "k")}},
      {0xEDFE, {SplitRun(kFormatSuperscript, "y")}},
      {0xEE04, {SplitRun(kFormatSymbolFont, "p")}},
      {0xEE08, {SplitRun(kFormatSuperscript, "T")}},
      {0xEE9F, {SplitRun(kFormatPlain, "\xD7" "10"), SplitRun(kFormatSuperscript, "x")}},
      {0xEEAD, {SplitRun(kFormatPlain, "(4 Dots)")}},
      {0xEE99, {SplitRun(kFormatPlain, "(Bell)")}},
      {0xEEAF, {SplitRun(kFormatPlain, "j")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    const std::vector<FormatRun>* runs = splitter.Find(c.character);
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(*runs, c.runs);
  }
  // Just outside the contiguous ranges.
  for (uint16_t absent : {0xECEC, 0xECFF, 0xEDE0, 0xEDEB, 0xEDFF, 0xEE05, 0xEF03}) {
    EXPECT_EQ(splitter.Find(absent), nullptr) << absent;
  }
}

TEST(FormatSplitter, AddingAppendsToTheKeysList) {
  StringFormatSplitter splitter;
  splitter.AddEntry("\xEE\x9F", kFormatSubscript, "z");
  splitter.AddEntry("\xEC\x01", kFormatPlain, "new");
  EXPECT_EQ(splitter.KeyCount(), 71u);
  EXPECT_EQ(splitter.Find(0xEE9F)->size(), 3u);
  EXPECT_EQ(splitter.Find(0xEE9F)->back(), SplitRun(kFormatSubscript, "z"));
  EXPECT_EQ(*splitter.Find(0xEC01), std::vector<FormatRun>{SplitRun(kFormatPlain, "new")});
}

TEST(FormatSplitter, TextsSplitIntoRunsInStringOrder) {
  StringFormatSplitter splitter;
  struct Case {
    const char* text;
    std::vector<FormatRun> runs;
  };
  const Case cases[] = {
      {"", {}},
      {"abc", {SplitRun(0, "abc")}},
      // "'''" is one replacement.
      {"f\xED\xE3(x)", {SplitRun(0, "f"), SplitRun(kFormatSuperscript, "'''"), SplitRun(0, "(x)")}},
      // The power of ten: the plain text, then the superscript.
      {"3\xEE\x9F" "5", {SplitRun(0, "3"), SplitRun(0, "\xD7" "10"), SplitRun(kFormatSuperscript, "x"), SplitRun(0, "5")}},
      // Bold on and off switch only.
      {"\xEF\x01" "A\xEF\x02", {SplitRun(kFormatBoldOn, ""), SplitRun(0, "A"), SplitRun(kFormatBoldOff, "")}},
      // A two-byte character not in the table stays in the plain text.
      {"a\xEC\x41" "b\xEE\xA1", {SplitRun(0, "a\xEC\x41" "b\xEE\xA1")}},
      // Its second byte is never taken for a lead byte.
      {"\xED\xED\xE3", {SplitRun(0, "\xED\xED\xE3")}},
      // A lead byte at the end is a plain byte.
      {"x\xEE", {SplitRun(0, "x\xEE")}},
      {"x\xEC\xF2\xEC\xF3", {SplitRun(0, "x"), SplitRun(kFormatSubscript, "2"), SplitRun(kFormatSubscript, "3")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(splitter.Split(c.text), c.runs);
  }
  EXPECT_TRUE(splitter.Split(nullptr).empty());
}

std::vector<FormatRun> g_written;
void RecordRuns(const std::vector<FormatRun>& runs) { g_written = runs; }

TEST(FormatSplitter, RichTextGoesToTheWriterHook) {
  g_written = {SplitRun(0, "untouched")};
  WriteRichText("a\xEC\xF1");  // the default writes nothing
  EXPECT_EQ(g_written, std::vector<FormatRun>{SplitRun(0, "untouched")});
  SetRichTextWriterHook(RecordRuns);
  WriteRichText("a\xEC\xF1");
  SetRichTextWriterHook(nullptr);
  EXPECT_EQ(g_written, (std::vector<FormatRun>{SplitRun(0, "a"), SplitRun(kFormatSubscript, "1")}));
}

}  // namespace
