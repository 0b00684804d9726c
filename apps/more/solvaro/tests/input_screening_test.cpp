// The rewriting of a line's text: empty arguments, " or " joins.
#include "apps/more/solvaro/input_screening.h"

#include <gtest/gtest.h>

namespace {

TEST(SolvaroInputScreening, EmptyArgumentsAndOrJoins) {
  const struct {
    const char* text;
    const char* filled;
  } fills[] = {{"f(,)", "f(0,0)"}, {"( )", "( 0)"}, {"f(1,2)", "f(1,2)"}, {"[ ,x]", "[ 0,x]"}, {"x", "x"}, {"", ""}};
  for (const auto& c : fills) {
    EXPECT_EQ(solvaro::FillEmptyArguments(c.text), c.filled) << c.text;
    EXPECT_EQ(solvaro::HasEmptyArgument(c.text), std::string(c.text) != c.filled) << c.text;
  }
  const struct {
    const char* text;
    const char* joined;
  } ors[] = {{"x=1 or x=2", "x=1,x=2"}, {"x=1 OR x=2 Or x=3", "x=1,x=2,x=3"}, {"x=1or x=2", "x=1or x=2"},
             {" or", " or"}, {"\xEE\x04 or 1", "\xEE\x04,1"}};
  for (const auto& c : ors) EXPECT_EQ(solvaro::ReplaceOrWithComma(c.text), c.joined) << c.text;
}

}  // namespace
