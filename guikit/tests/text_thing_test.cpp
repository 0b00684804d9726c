/*
 * Checks the two ways a text holder keeps its text: in a buffer of its own, or as a pointer to the
 * caller's characters. Tests compare pointers as well as contents to tell reuse, borrowing and
 * copying apart.
 */
#include "guikit/screen/peg_text_thing.h"

#include <gtest/gtest.h>

#include <string>

#include "guikit/screen/peg_font.h"
#include "testing/kit_fixture.h"

namespace {

TEST(TextThing, OwningHolderGrowsItsBufferAndReplacesTabs) {
  qvtest::KitRun run;
  PegTextThing t("ab\tde", 1, 3);
  // The size includes the terminator: 5 + 1 = 6, and the constructor adds 16 spare bytes.
  EXPECT_EQ(t.GetTextSize(), 6);
  EXPECT_EQ(t.Capacity(), 22);
  EXPECT_STREQ(t.DataGet(), "ab\tde");  // the constructor keeps tabs
  EXPECT_EQ(t.GetFont(), PegGetFont(3));
  const std::string thirty(30, 'x');
  t.SetText(thirty.c_str());
  EXPECT_EQ(t.GetTextSize(), 31);
  // Growing leaves 32 spare bytes: 31 + 32 = 63.
  EXPECT_EQ(t.Capacity(), 63);
  const char* buffer = t.DataGet();
  t.SetText("a\tc");
  EXPECT_EQ(t.DataGet(), buffer);  // reused
  EXPECT_STREQ(t.DataGet(), "a c");
  t.SetText("\xEE\t");  // a tab after a lead byte is a trail byte
  EXPECT_STREQ(t.DataGet(), "\xEE\t");
  EXPECT_TRUE(t.IsLeadByteAt(0));
  EXPECT_FALSE(t.IsLeadByteAt(1));
  t.SetText(nullptr);
  EXPECT_EQ(t.GetTextSize(), 0);
  EXPECT_EQ(t.Capacity(), 0);
  EXPECT_EQ(t.DataGet(), nullptr);
}

TEST(TextThing, NonOwningHolderRefersToTheCallersText) {
  qvtest::KitRun run;
  char text[] = "abc";
  PegTextThing t(text, 0, 4);
  EXPECT_EQ(t.DataGet(), text);
  // A change by the caller shows through until MakeOwnCopy is called.
  text[0] = 'z';
  EXPECT_STREQ(t.DataGet(), "zbc");
  t.MakeOwnCopy();
  EXPECT_TRUE(t.OwnsCopy());
  EXPECT_NE(t.DataGet(), text);
  EXPECT_STREQ(t.DataGet(), "zbc");
  const char* own = t.DataGet();
  t.MakeOwnCopy();  // already owning: nothing changes
  EXPECT_EQ(t.DataGet(), own);
  PegTextThing empty("", 0, 5);
  EXPECT_EQ(empty.DataGet(), nullptr);
  EXPECT_EQ(empty.GetTextSize(), 0);
}

}  // namespace
