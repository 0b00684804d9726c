// The string commands and RandSeed on Main lines: results as display texts
// and the error codes of their checks, over calculator text with two-byte
// characters.
#include <gtest/gtest.h>

#include <string>

#include "algebra/core/entries/entry_text.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/tests/interpreter_fixture.h"

namespace {

using progtest::InterpreterTest;
using StringCommands = InterpreterTest;

struct Case {
  std::string line;
  int16_t code;
  std::string out;
};

// "\xcf\x80" is not calculator text; two-byte characters are written as
// their bytes: 0xEC 0x41 and 0xED 0x41 are one character each.
const std::string kTwo = "\xec\x41";
const std::string kTwoLower = "\xed\x41";

TEST_F(StringCommands, ResultsAndChecks) {
  const Case cases[] = {
      {"StrLen \"" + kTwo + "ab\",n:n", 0, "3"},
      {"StrLeft \"abc\",0,r:r", 0, "\"\""},
      {"StrLeft \"abc\",10,r:r", 0, "\"abc\""},
      {"StrLeft \"abc\",-1,r", 16, ""},
      {"StrRight \"a" + kTwo + "c\",2,r:StrLen r,n:n", 0, "2"},
      {"StrSrc \"abc\",\"x\",r:r", 0, "0"},
      {"StrSrc \"abc\",\"c\",r,4:r", 0, "0"},
      {"StrSrc \"" + kTwo + "bcbc\",\"bc\",r,3:r", 0, "4"},
      {"StrSrc \"abc\",\"c\",r,0", 16, ""},
      {"StrShift \"abc\",r:r", 0, "\"bc \""},
      {"StrShift \"abc\",r,-1:r", 0, "\" ab\""},
      {"StrRotate \"abc\",r:r", 0, "\"bca\""},
      {"StrRotate \"abc\",r,-1:r", 0, "\"cab\""},
      {"StrRotate \"abc\",r,4:r", 0, "\"bca\""},
      {"StrRotate \"\",r,3:r", 0, "\"\""},
      {"ChrToNum \"" + kTwo + "\",r:r", 0, "321"},
      {"ChrToNum \"ab\",r,2:r", 0, "98"},
      {"ChrToNum \"ab\",r,3:r", 0, "0"},
      {"ChrToNum \"ab\",r,0", 16, ""},
      {"NumToChr 321,r:ChrToNum r,s:s", 0, "321"},
      {"NumToChr 1024,r", 16, ""},
      {"NumToChr -1,r", 16, ""},
      {"NumToChr 1.5,r", 16, ""},
      {"NumToStr 2/3,\"fix2\",r:r", 0, "\"0.67\""},
      {"NumToStr 2/3,\"FiX2\",r:r", 0, "\"0.67\""},
      {"NumToStr 2/3,\"fix\",r", 112, ""},
      {"NumToStr 2/3,\"fox2\",r", 112, ""},
      {"NumToStr \"a\",\"fix2\",r", 32, ""},
      {"StrCmp \"ab\",\"b\",r:r", 0, "-1"},
      {"StrCmp \"b\",\"ab\",r:r", 0, "1"},
      {"StrCmp \"ab\",\"ab\",r:r", 0, "0"},
      {"StrCmp \"a\",\"ab\",r:r", 0, "-1"},
      {"StrUpr \"a" + kTwoLower + "Z\",r:StrCmp r,\"A" + kTwo + "Z\",s:s", 0, "0"},
      {"StrLwr \"A" + kTwo + "z\",r:StrCmp r,\"a" + kTwoLower + "z\",s:s", 0, "0"},
      {"StrInv \"a" + kTwo + "b\",r:StrCmp r,\"b" + kTwo + "a\",s:s", 0, "0"},
      {"StrJoin \"ab\",\"cd\",r:r", 0, "\"abcd\""},
      {"StrMid \"abcdef\",2,m,3:m", 0, "\"bcd\""},
      {"StrMid \"abcdef\",5,m:m", 0, "\"ef\""},
      {"StrMid \"abcdef\",0,m", 16, ""},
      {"StrLen 5,n", 32, ""},
      {"ExpToStr x^2+1,r:r", 0, "\"x^2+1\""},
      {"ExpToStr \"a\",r", 32, ""},
      {"RandSeed 9", 0, "done"},
      {"RandSeed 10", 16, ""},
      {"RandSeed 1.5", 16, ""},
      {"RandSeed -1", 16, ""},
      {"RandSeed \"a\"", 32, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string out;
    EXPECT_EQ(CasRunEntryToText(c.line.c_str(), &out), c.code);
    if (c.code == 0) {
      EXPECT_EQ(out, c.out);
    }
  }
}

// ExpToStr writes numbers in the display format of setup bytes 0 and 1.
TEST_F(StringCommands, ExpToStrFollowsTheNumberFormat) {
  std::string out;
  CasShellSetSetupFlag(0, 1);
  CasShellSetSetupFlag(1, 2);
  EXPECT_EQ(CasRunEntryToText("ExpToStr approx(2/3),r:r", &out), 0);
  EXPECT_EQ(out, "\"0.67\"");
  CasShellSetSetupFlag(0, 2);
  CasShellSetSetupFlag(1, 3);
  EXPECT_EQ(CasRunEntryToText("ExpToStr approx(2/3),r:r", &out), 0);
  EXPECT_EQ(out, "\"6.67\xee\x03\xec\xeb" "1\"");  // the exponent mark and display minus
  CasResetDefaultSetupFlags();
  EXPECT_EQ(CasRunEntryToText("ExpToStr 2/3,r:r", &out), 0);
  EXPECT_EQ(out, "\"2/3\"");
}

// A joined text of 30712 bytes or more is too long.
TEST_F(StringCommands, JoinLimit) {
  std::string out;
  ASSERT_EQ(CasRunEntryToText("\"a\"\xee\x0fs", &out), 0);
  for (int i = 0; i < 14; ++i) ASSERT_EQ(CasRunEntryToText("StrJoin s,s,s", &out), 0) << i;
  ASSERT_EQ(CasRunEntryToText("StrLeft s,15356,a", &out), 0);
  EXPECT_EQ(CasRunEntryToText("StrJoin a,a,r", &out), 128);
  EXPECT_EQ(CasRunEntryToText("StrJoin a,\"b\",r:StrLen r,n:n", &out), 0);
  EXPECT_EQ(out, "15357");
}

}  // namespace
