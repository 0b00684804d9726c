// Passes over expression text before parsing: sign characters, exponent
// marks (with the room check near the 30,720-byte limit), escaped quotes and
// replace-all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/core/input/input_preparation.h"
#include "algebra/core/runtime/kernel_flags.h"

namespace {

// Runs each text pass in place on a buffer of kCasInputTextCapacity bytes and checks both the text
// left behind and the returned number. Pass supplies that buffer, since a rewrite can make the
// text longer than its input. The Rewrite table covers exponent marks; the other tests cover the
// room check, supplied mantissas, sign characters, quotes and replacement. What a return of 1
// means differs between passes, so read it per function.
struct Rewrite {
  const char* in;
  int result;
  const char* out;
};

std::string Pass(int (*pass)(char*), const std::string& in, int* result) {
  // The zero fill supplies the terminating NUL, so the input has to be shorter than the capacity.
  std::vector<char> buffer(kCasInputTextCapacity, 0);
  std::copy(in.begin(), in.end(), buffer.begin());
  *result = pass(buffer.data());
  // The std::string is built up to the first NUL before the buffer is destroyed.
  return buffer.data();
}

TEST(InputPreparation, ExponentMarksBecomePowersOfTen) {
  // Literals are split before a digit because a \x escape takes in every hex digit that follows
  // it. In this table 1 goes with a changed text and 0 with an untouched one.
  static const Rewrite kCases[] = {
      {"2.5\xEE\x03-3", 1, "(2.5*10^(-3))"},
      {"1.5\xE4\x04" "3", 1, "(1.5*10^(3))"},
      {"2\xEE\x03" "3+\xEE\x03" "2", 1, "(2*10^(3))+(10^(2))"},
      {"x\xEE\x03" "3", 1, "x*(10^(3))"},
      {"\xEE\x03" "3", 1, "(10^(3))"},
      {"(\xEE\x03" "3", 1, "((10^(3))"},
      {"2\xEE\x03" "3\xEE\x03" "2", 1, "(2*10^(3))(10^(2))"},
      {"\xEE\x04\xEE\x03" "2", 1, "\xEE\x04*(10^(2))"},
      {"\xEE\x0B\xEE\x03" "2", 1, "\xEE\x0B(10^(2))"},
      {"\xE0\x02\xEE\x03" "2", 1, "\xE0\x02(10^(2))"},
      {"2\xEC\xEB" "1\xEE\x03\xEC\xEB" "2", 1, "2-(1*10^(-2))"},
      {"\"a\"+2\xEE\x03" "3", 0, "\"a\"+2\xEE\x03" "3"},
      {"2\xEE\x03" "3+\"a\"", 1, "(2*10^(3))+\"a\""},
      {"12", 0, "12"},
      {"2\xEE\x03" "3\x02\xE0\x09\xEE\x03" "1", 1, "(2*10^(3))\x02\xE0\x09\xEE\x03" "1"},
      // With a 0xE4 0x04 mark present, 0xEE 0x03 marks are left alone.
      {"1\xE4\x04" "2+3\xEE\x03" "4", 1, "(1*10^(2))+3\xEE\x03" "4"},
  };
  for (const Rewrite& c : kCases) {
    int result = -1;
    EXPECT_EQ(Pass(CasRewriteExponentMarks, c.in, &result), c.out) << c.in;
    EXPECT_EQ(result, c.result) << c.in;
  }
}

TEST(InputPreparation, ExponentRewriteChecksRoomForEveryByteItAdds) {
  // Each rewrite adds up to six bytes; the text with its NUL must fit in 30,720.
  for (size_t marks : {1u, 100u, 2700u}) {
    // Five bytes that become the eleven of "(1*10^(1))+", so each unit grows by the full six.
    std::string unit = "1\xEE\x03" "1+";
    std::string text;
    for (size_t i = 0; i < marks; ++i) text += unit;
    // The result is the filler, '+' and eleven bytes a unit: 30,720 bytes leave no room for the NUL.
    std::string filler(kCasInputTextCapacity - 1 - 11 * marks, '0');
    int result = -1;
    // At 2700 marks the input is only 14,520 bytes long while its result would reach the limit, so
    // the check has to count growth, not input length.
    std::string out = Pass(CasRewriteExponentMarks, filler + "+" + text, &result);
    EXPECT_EQ(result, 0) << marks;  // one byte short of room: declined
    // One filler byte fewer gives 30,719 characters, which with the NUL fill the buffer exactly.
    filler.pop_back();
    out = Pass(CasRewriteExponentMarks, filler + "+" + text, &result);
    EXPECT_EQ(result, 1) << marks;
    EXPECT_EQ(out.size(), kCasInputTextCapacity - 1);
  }
}

TEST(InputPreparation, SupplyMantissaAndSigns) {
  int result = -1;
  EXPECT_EQ(Pass(CasSupplyExponentMantissa, "\xE4\x04" "5", &result), "1\xE4\x04" "5");
  EXPECT_EQ(result, 1);
  // Returns 1 although the text is unchanged, so here 1 does not mean that something was inserted.
  EXPECT_EQ(Pass(CasSupplyExponentMantissa, "3\xE4\x04" "5", &result), "3\xE4\x04" "5");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Pass(CasSupplyExponentMantissa, "3\xE4\x04x", &result), "31\xE4\x04x");
  EXPECT_EQ(Pass(CasSupplyExponentMantissa, "\"\"\xE4\x04" "5", &result), "\"\"\xE4\x04" "5");
  EXPECT_EQ(result, 0);
  // The text already has 30,719 characters. The extra 1 would leave no byte for the NUL, so the
  // pass returns 0 and the length stays.
  EXPECT_EQ(Pass(CasSupplyExponentMantissa, std::string(kCasInputTextCapacity - 3, '+') + "\xE4\x04", &result)
                .size(),
            kCasInputTextCapacity - 1);
  EXPECT_EQ(result, 0);

  std::vector<char> text = {'\xEC', '\xEB', '1', '\xEC', '\xEA', '\xEC', 'a', '\xEE', '\x14', 0};
  CasNormalizeSignChars(text.data());
  EXPECT_STREQ(text.data(), "-1+\xEC" "a\xEE\x14");
  std::vector<char> internal = {'\xEE', '\x14', '\xED', '\xEC', '\xEB', 0};
  // In internal evaluation 3 the pair EE 14 is rewritten as E0 0B; above, without it, the same
  // pair was kept.
  CasSetInternalEvaluation(3);
  CasNormalizeSignChars(internal.data());
  // The setting is global, so it is put back before anything else runs.
  CasSetInternalEvaluation(0);
  EXPECT_STREQ(internal.data(), "\xE0\x0B\xED\xEC\xEB");  // 0xEC after a lead is a trail byte
}

TEST(InputPreparation, EscapedQuotesAndReplaceAll) {
  int result = -1;
  EXPECT_EQ(Pass(CasEscapeQuotes, "\"a\\\"b\"", &result), "\"a\x05" "b\"");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Pass(CasEscapeQuotes, "a\\\"b", &result), "a\\\"b");
  EXPECT_EQ(result, 0);
  // The first backslash is the trail byte of the E0 character, so it does not escape the quote
  // after it.
  EXPECT_EQ(Pass(CasEscapeQuotes, "\"\xE0\\\"\\\"", &result), "\"\xE0\\\"\x05");

  char text[16] = "ab-ab";
  // The limit counts characters without the NUL: "xyz-xyz" has 7, so 6 is refused with the text
  // untouched and 7 is accepted.
  EXPECT_EQ(CasReplaceAll(text, "ab", "xyz", 6), 0);
  EXPECT_STREQ(text, "ab-ab");
  EXPECT_EQ(CasReplaceAll(text, "ab", "xyz", 7), 1);
  EXPECT_STREQ(text, "xyz-xyz");
  EXPECT_EQ(CasReplaceAll(text, "xyz", "a", 3), 1);
  EXPECT_STREQ(text, "a-a");
  // There is no match, yet the three characters of "a-a" exceed 2. The return tells whether the
  // result fits, not whether anything was replaced.
  EXPECT_EQ(CasReplaceAll(text, "q", "r", 2), 0);
  EXPECT_EQ(CasReplaceAll(text, "q", "r", 3), 1);
  // Inserted text is not searched again, or replacing a by aa would never end.
  EXPECT_EQ(CasReplaceAll(text, "a", "aa", 5), 1);
  EXPECT_STREQ(text, "aa-aa");
}

}  // namespace
