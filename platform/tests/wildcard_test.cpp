/*
 * Tables of names and patterns check the matching of * and ? without regard to case, then names
 * holding two-byte characters, where a caller's function tells which bytes begin one.
 */
#include "platform/files/wildcard.h"

#include <gtest/gtest.h>

namespace {

bool HighLead(unsigned char c) { return c >= 0x80; }

TEST(WildcardMatch, Cases) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // The pattern has to cover the whole name, so "main" does not match "main.SHF". For "abcabd" and
  // "*abd" the star must try again: "ab" fits at the start, but c is not d, and only the second
  // "ab" leads to a match.
  const Case cases[] = {
      {"notes", "*", true},          {"", "*", true},
      {"", "", true},                {"a", "", false},
      {"notes", "NOTES", true},      {"notes", "n?tes", true},
      {"notes", "n?es", false},      {"notes.txt", "*.txt", true},
      {"notes.txt", "*.TX?", true},  {"notes.txt", "*.doc", false},
      {"abcabd", "*abd", true},      {"abcabc", "a*c*c", true},
      {"ab", "a*b*", true},          {"ab", "a*c", false},
      {"main.SHF", "main.SHF", true}, {"main.SHF", "main", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::WildcardMatch(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(WildcardMatch, QuestionMarkTakesATwoByteCharacterWhole) {
  const char name[] = {'a', '\xEC', '\x02', 'b', 0};
  EXPECT_TRUE(platform::WildcardMatch(name, "a?b", HighLead));
  EXPECT_FALSE(platform::WildcardMatch(name, "a?b"));
  // Without the lead-byte function each ? takes one byte, so the two bytes between a and b need
  // two.
  EXPECT_TRUE(platform::WildcardMatch(name, "a??b"));
  // The second byte of a two-byte character is compared exactly.
  const char upper[] = {'\xEC', 'A', 0};
  const char lower[] = {'\xEC', 'a', 0};
  // A and a are second bytes here, so the case folding that lets "notes" match "NOTES" does not
  // apply.
  EXPECT_FALSE(platform::WildcardMatch(upper, lower, HighLead));
}

}  // namespace
