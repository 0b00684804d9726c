// Counting and replacing patterns in calculator text and in the string
// leaves of a kernel tree; escaping quotes within a capacity.
#include "algebra/numbers/expressions/text_substitution.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

// Matches are counted from left to right without overlap, so "aa" occurs twice in "aaaa". In the
// row starting with \xEE, the following \x41 equals 'A' but belongs to the two-byte character, so
// just the last 'A' is replaced.
TEST(TextSubstitution, CountAndReplace) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
    uint32_t count;
    const char* result;
  } cases[] = {
      {"A1+A1*2", "A1", "B22", 2, "B22+B22*2"},
      {"aaaa", "aa", "b", 2, "bb"},
      {"abc", "", "x", 0, "abc"},                              // an empty pattern changes nothing
      {"\xEE\x41" "A", "A", "x", 1, "\xEE\x41" "x"},           // a trail byte never starts a match
      {"xyz", "q", "long", 0, "xyz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextCountOccurrences(c.text, c.pattern), c.count) << c.text;
    // TextReplaceInto receives no capacity, so the buffer must hold the longest result, here nine
    // characters and the terminator.
    char into[64];
    TextReplaceInto(into, c.text, c.pattern, c.replacement);
    EXPECT_STREQ(into, c.result);
    char* block = static_cast<char*>(std::malloc(std::strlen(c.text) + 1));
    std::strcpy(block, c.text);
    // The block comes from malloc because the call may hand back a different one; from here on the
    // returned pointer is the one to use and free.
    block = TextReplaceAll(block, c.pattern, c.replacement);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, c.result);
    std::free(block);
  }
}

// Quotes and backslashes each gain a backslash, so the four characters of the first input grow to
// six.
TEST(TextSubstitution, EscapeQuotesWithinCapacity) {
  char out[16];
  ASSERT_TRUE(TextEscapeQuotes("a\"b\\", out, sizeof out));
  EXPECT_STREQ(out, "a\\\"b\\\\");
  // Two quotes need four characters plus the terminator, one more than fits. The old content shows
  // that a failed call leaves an empty string.
  char small[4] = "xyz";
  EXPECT_FALSE(TextEscapeQuotes("\"\"", small, sizeof small));
  EXPECT_STREQ(small, "");
}

class TreeStringsTest : public qvtest::CasEvaluationTest {};

// The replacement changes the tree in place and reaches strings inside nested lists.
TEST_F(TreeStringsTest, ReplacesInStringLeavesButNotHeldNames) {
  std::string shown;
  EXPECT_EQ(KernelRaise([&] {
              CasNode* tree = qvtest::Node(kOpList, {CasNewString("A1+1"), qvtest::Var("A1"),
                                                      qvtest::Node(kOpList, {CasNewString("xA1")})});
              CasTreeReplaceInStrings(tree, "A1", "B2");
              // The first argument hangs directly on the node and the others on a chain of cells,
              // so rest leads to the second argument and its next to the third, the inner list.
              CasNode* inner = static_cast<CasNode*>(CasPtr(static_cast<CasArgCell*>(CasPtr(
                  static_cast<CasArgCell*>(CasPtr(tree->rest))->next))->item));
              shown = std::string(CasStringText(static_cast<CasNode*>(CasPtr(tree->first)))) + "|" +
                      CasStringText(static_cast<CasNode*>(CasPtr(inner->first)));
            }),
            0);
  EXPECT_EQ(shown, "B2+1|xB2");
}

}  // namespace
