// Byte-string routines on calculator text.
#include <gtest/gtest.h>

#include <cstring>

#include "algebra/core/runtime/byte_string.h"

namespace {

// Runs the byte-string routines on small stack buffers and literals. The first test looks at one
// result at a time, while the second edits one buffer in a chain, so its steps depend on their
// order.
TEST(ByteString, LengthsCopiesAndCompares) {
  EXPECT_EQ(CasStrLen(nullptr), 0u);
  EXPECT_EQ(CasTextLength("\xEE\x05x"), 3u);
  char buf[16];
  // The limit of 4 counts the terminator, so three characters of "abcdef" fit.
  CasStrCopyBounded(buf, "abcdef", 4);
  EXPECT_STREQ(buf, "abc");
  CasStrCopyBounded(buf, "ab", 4);
  EXPECT_STREQ(buf, "ab");
  std::memset(buf, 'z', sizeof buf);
  CasStrCopyUpTo(buf, "abc", 2);
  EXPECT_EQ(std::string(buf, 3), "abz");  // no terminator
  EXPECT_EQ(CasStrCompare("ab", "abc"), -1);
  EXPECT_EQ(CasStrCompare("\x80", "a"), 1);  // unsigned bytes
  EXPECT_EQ(CasStrCompare("abc", "abc"), 0);
  EXPECT_EQ(CasStrCompareN("abx", "aby", 2), 0);
  EXPECT_EQ(CasStrCompareN("abx", "aby", 0), 0);
  EXPECT_EQ(CasStrEqualNoCase("AbC", "abc"), 1);
  EXPECT_EQ(CasStrEqualNoCase("[", "{"), 0);  // only letters fold
}

TEST(ByteString, SearchesAndEdits) {
  EXPECT_EQ(CasStrFind("abcabc", "ca"), 2);
  EXPECT_EQ(CasStrFind("", "a"), -1);
  EXPECT_EQ(CasStrFind("abc", ""), 0);
  EXPECT_EQ(CasStrFind("abc", "d"), -1);
  EXPECT_EQ(CasStrIndexOfChar("abc", 'c'), 2);
  EXPECT_EQ(CasStrIndexOfChar("", 'c'), -1);
  EXPECT_EQ(CasStrToUInt("1234"), 1234u);

  char s[16] = "abcdef";
  EXPECT_STREQ(CasStrDeleteFront(s, 2), "cdef");
  // Moves "cdef" up by two bytes; both gap bytes are then filled before the text is read.
  CasStrOpenGap(s, 2);
  s[0] = 'X';
  s[1] = 'Y';
  EXPECT_STREQ(s, "XYcdef");
  CasStrOpenGapAfterFirst(s, 1);
  s[1] = '-';
  EXPECT_STREQ(s, "X-Ycdef");
  CasStrAppend(s, "!");
  EXPECT_STREQ(s, "X-Ycdef!");
  CasStrSetChar(s, 'q');
  EXPECT_STREQ(s, "q");
  char empty[4] = "";
  // Compares pointers, not text: a count beyond the empty text still returns the buffer itself.
  EXPECT_EQ(CasStrDeleteFront(empty, 3), empty);
  EXPECT_EQ(static_cast<char*>(CasMemFill(s, 'a', 3))[2], 'a');
}

}  // namespace
