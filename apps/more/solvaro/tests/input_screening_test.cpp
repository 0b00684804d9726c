// The rewriting and the text queries of a line: empty arguments, " or " and
// " and " joins, the spacing of the logic words, the case-blind search,
// line kinds, one-letter names, the split at "|" and the character
// functions. (Screening and multiplication dots are checked through
// `qvprobe solvaro`, tools/qvprobe/tests/solvaro.in.)
#include "apps/more/solvaro/input_screening.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace solvaro;

TEST(SolvaroInputScreening, EmptyArgumentsAndOrJoins) {
  const struct {
    const char* text;
    const char* filled;
  } fills[] = {{"f(,)", "f(0,0)"}, {"( )", "( 0)"}, {"f(1,2)", "f(1,2)"}, {"[ ,x]", "[ 0,x]"}, {"x", "x"}, {"", ""}};
  for (const auto& c : fills) {
    EXPECT_EQ(FillEmptyArguments(c.text), c.filled) << c.text;
    EXPECT_EQ(HasEmptyArgument(c.text), std::string(c.text) != c.filled) << c.text;
  }
  const struct {
    const char* text;
    const char* joined;
  } ors[] = {{"x=1 or x=2", "x=1,x=2"}, {"x=1 OR x=2 Or x=3", "x=1,x=2,x=3"}, {"x=1or x=2", "x=1or x=2"},
             {" or", " or"}, {"\xEE\x04 or 1", "\xEE\x04,1"}};
  for (const auto& c : ors) EXPECT_EQ(ReplaceOrWithComma(c.text), c.joined) << c.text;
}

TEST(SolvaroInputScreening, AndJoinsAndLogicWordSpacing) {
  // Whole words only: 'rand' and 'android' keep their letters.
  const struct {
    const char* text;
    const char* joined;
  } ands[] = {{"x>1 and x<3", "x>1 , x<3"}, {"x>1 AND x<3", "x>1 , x<3"}, {"rand", "rand"},
              {"android+x", "android+x"}, {"1<x)and(x<3", "1<x),(x<3"}, {"", ""}};
  for (const auto& c : ands) EXPECT_EQ(ReplaceAndWithComma(c.text), c.joined) << c.text;
  const struct {
    const char* text;
    const char* spaced;
  } words[] = {{"x=1or  x=2", "x=1 or x=2"}, {"x>1  AND x<3", "x>1 AND x<3"}, {"x in R", "x in R"},
               {"xin R", "xinR"}, {"2 x + 1", "2x+1"}};
  for (const auto& c : words) EXPECT_EQ(SpaceLogicWords(c.text), c.spaced) << c.text;
  // SpaceLogicWords first makes the join one that ReplaceOrWithComma reads.
  EXPECT_EQ(ReplaceOrWithComma(SpaceLogicWords("x=1or x=2")), "x=1,x=2");
}

TEST(SolvaroInputScreening, TextQueries) {
  EXPECT_EQ(FindText("x+1", "X"), 0);
  EXPECT_EQ(FindText("x+1", ""), -1);
  EXPECT_EQ(FindText("", "x"), -1);
  EXPECT_EQ(FindText("x", "x+1"), -1);
  EXPECT_EQ(FindText("x in R", "IN r"), 2);
  // Positions count characters: the two-byte pi before the pattern is one.
  EXPECT_EQ(FindText("\xEE\x04+x", "x"), 2);
  EXPECT_EQ(FindText("\xEC\xB8", "\xED\xB8"), 0);  // the variable letters X and x

  const struct {
    const char* text;
    int kind;
  } kinds[] = {{"x+1|x=2", 0}, {"2x=4", 1}, {"x\xEE\x11" "3", 2}, {"x\xEE\x13" "3", 2}, {"x<3=y", 2},
               {"2x+1", 0}, {"", 0}};
  for (const auto& c : kinds) EXPECT_EQ(LineKind(c.text), c.kind) << c.text;

  uint8_t flags[52];
  CollectLetters(flags, "b+t=sin(x)\xEE\x92y or Z");
  std::string letters;
  for (int k = 0; k < 52; ++k)
    if (flags[k]) letters.push_back(static_cast<char>(k < 26 ? 'A' + k : 'a' + k - 26));
  EXPECT_EQ(letters, "Zbtxy");

  EXPECT_EQ(SplitAt("x^2=4|x>0|y=1", '|', 0), "x^2=4");
  EXPECT_EQ(SplitAt("x^2=4|x>0|y=1", '|', 1), "x>0|y=1");
  EXPECT_EQ(SplitAt("x=1", '|', 0), "x=1");
  EXPECT_EQ(SplitAt("x=1", '|', 1), "");
  EXPECT_EQ(SplitAt("x=1|y", '|', 2), "");
  EXPECT_EQ(CountChar("x|y|\xEE\x50(2)\xEE\x50", kCharRoot), 2);
  EXPECT_TRUE(HasRelation("x\xEE\x12" "1"));
  EXPECT_FALSE(HasRelation("x+1"));
  EXPECT_TRUE(HasTopLevelComma("x=1,x=2"));
  EXPECT_FALSE(HasTopLevelComma("f(1,2)=x"));
  EXPECT_FALSE(HasTopLevelComma(""));
}

TEST(SolvaroInputScreening, CharacterFunctions) {
  EXPECT_EQ(VariableLetterToAscii(0xECA1), 'A');
  EXPECT_EQ(VariableLetterToAscii(0xEDBA), 'z');
  EXPECT_EQ(VariableLetterToAscii(0xEE04), 0xEE04);
  EXPECT_EQ(AsciiToVariableLetter('b'), 0xEDA2);
  EXPECT_EQ(AsciiToVariableLetter('7'), '7');
  EXPECT_TRUE(IsAsciiLetter('q'));
  EXPECT_FALSE(IsAsciiLetter(0xEDB8));
  EXPECT_FALSE(IsAsciiDigit(0xEE30));
  EXPECT_TRUE(StartsWithChar("\xEE\x04x", 0xEE04));
  EXPECT_FALSE(StartsWithChar("", 'x'));
  const char* text = "\xEE\x04x";
  AdvanceCharPointer(&text);
  EXPECT_STREQ(text, "x");
  const char lone[] = "\xEE";  // a lead byte that ends the text
  const char* p = lone;
  AdvanceCharPointer(&p);
  EXPECT_EQ(p, lone + 1);
  AdvanceCharPointer(&p);
  EXPECT_EQ(p, lone + 1);
}

}  // namespace
