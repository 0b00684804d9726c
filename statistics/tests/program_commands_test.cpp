// The Program statistics commands end to end through `qvprobe stat`
// (`cmd KEYWORD ARGS`): calculation records, hypothesised values, result
// variables, argument errors, the reset after a failure and the work lists
// left behind (none); the texts of the condition and tail readers and the
// calculation table in process. The values against the kernels called
// directly are in oracle/program_commands_oracle.py.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "statistics/commands/argument_readers.h"
#include "statistics/commands/calc_table.h"
#include "statistics/commands/graph_function_name.h"
#include "statistics/tests/stat_probe_cases.h"

namespace {

// A probe line, texts its output must hold and texts it must not.
struct CommandCase {
  const char* line;
  std::vector<const char*> has;
  std::vector<const char*> lacks;
};

void CheckCommands(const std::vector<CommandCase>& cases) {
  std::string input;
  for (const CommandCase& c : cases) input += std::string(c.line) + "\n";
  std::vector<std::string> out = statprobecases::RunProbeLines(input);
  ASSERT_EQ(out.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    for (const char* text : cases[i].has) EXPECT_NE(out[i].find(text), std::string::npos) << cases[i].line << "\n" << out[i];
    for (const char* text : cases[i].lacks) EXPECT_EQ(out[i].find(text), std::string::npos) << cases[i].line << "\n" << out[i];
    EXPECT_EQ(out[i].find("leftover"), std::string::npos) << cases[i].line;
  }
}

constexpr const char* kReset = "statcalc=0,0x0 statans=none";

TEST(ProgramStatCommands, OneSampleZTestRecordsAndConditions) {
  CheckCommands({
      {"cmd OneSampleZTest \">\",0,1,0.5,10",
       {"code=0 statcalc=100,0x101 statans=0E+0 E49D=1.5811388300841", " E49C=5.6923149003", " E477=5E-1 E476=1E+1"},
       {"E47B", "E4E1"}},
      {"cmd OneSampleZTest \"≠\",0,1,0.5,10", {"code=0 statcalc=100,0x1 "}, {}},
      {"cmd OneSampleZTest \"<\",0,1,0.5,10", {"code=0 statcalc=100,0x201 "}, {}},
      {"cmd OneSampleZTest \"!=\",0,1,0.5,10", {"code=2 ", kReset}, {"E49D"}},
      // The condition is a string literal.
      {"cmd OneSampleZTest >,0,1,0.5,10", {"code=2 ", kReset}, {}},
      // Number mode needs n; one argument too many; fewer than the keyword permits.
      {"cmd OneSampleZTest \">\",0,1,0.5", {"code=45 ", kReset}, {}},
      {"cmd OneSampleZTest \">\",0,1,0.5,10,3", {"code=8 ", kReset}, {}},
      {"cmd OneSampleZTest \">\",0", {"code=45 ", kReset}, {}},
      // A non-real number; a list where a number is due; a list literal.
      {"setup 3 2", {"code=0"}, {}},  // complex results in rectangular form
      {"cmd OneSampleZTest \">\",3+4ⅈ,1,0.5,10", {"code=16 ", kReset}, {}},
      {"let L1 {1,2,3,4}", {"code=0"}, {}},
      {"cmd OneSampleZTest \">\",0,L1,0.5,10", {"code=43 ", kReset}, {}},
      {"cmd TwoSampleZTest \">\",1,1,0.5,10,L1,10", {"code=32 ", kReset}, {}},
      {"cmd OneSampleZTest \">\",0,1,{1,2,3}", {"code=43 ", kReset}, {}},
  });
}

TEST(ProgramStatCommands, ListModeAndWorkLists) {
  CheckCommands({
      {"let L1 {1,2,3,4}", {"code=0"}, {}},
      {"let X1 {@1+1,2,3,4}", {"code=0"}, {}},
      {"let FQ {1,2,1,2}", {"code=0"}, {}},
      // List mode with frequency 1 when left off; sx stored twice.
      {"cmd OneSampleZTest \">\",0,1,L1", {"code=0 statcalc=100,0x102 ", " E477=2.5E+0", " E4E1="}, {}},
      // Expression elements go through the work list, which does not remain.
      {"cmd OneSampleZTest \">\",0,1,X1", {"code=0 statcalc=100,0x102 ", " E477=2.75E+0"}, {}},
      {"cmd OneSampleTTest \">\",0,L1,FQ", {"code=0 statcalc=104,0x102 ", " E476=6E+0"}, {}},
      {"cmd OneSampleTTest \">\",0,L1,{1,2,1,2}", {"code=0 statcalc=104,0x102 ", " E476=6E+0"}, {}},
      // Frequency 2 given as a number; n's position in list mode.
      {"cmd OneSampleTTest \">\",0,L1,2", {"code=16 ", kReset}, {}},
      {"cmd OneSampleTTest \">\",0,L1,1,5", {"code=2 ", kReset}, {}},
      {"cmd OneSampleTTest \">\",0,nothere", {"code=65 ", kReset}, {}},
      // A list of a local folder.
      {"let @LOCAL1\\LL {1,2,3}", {"code=0"}, {}},
      {"cmd OneSampleZTest \">\",0,1,@LOCAL1\\LL", {"code=38 ", kReset}, {}},
      // The regression formula: a function name of the form y1, stored in "system".
      {"let L2 {2,1,4,3}", {"code=0"}, {}},
      {"cmd LinRegTTest \">\",L1,L2,1,y1", {"code=0 statcalc=106,0x102 ", " E486=1E+0 E487=6E-1"}, {}},
      {"show system\\y1", {"code=0 value=#"}, {}},
      {"cmd LinRegTTest \">\",L1,L2,1,yt1", {"code=2 ", kReset}, {}},
      {"cmd LinRegTTest \">\",L1,L2,1,x1", {"code=2 ", kReset}, {}},
  });
}

TEST(ProgramStatCommands, DistributionsAndInverses) {
  CheckCommands({
      {"cmd BinomialCD 5,10,0.5", {"code=0 statcalc=129,0x1 ", " E49C=6.2304687"}, {}},
      {"cmd BinomialCD 2,5,10,0.5", {"code=0 statcalc=129,0x1 ", " E49C=6.1230468"}, {}},
      {"cmd NormCD -∞,0,1,0", {"code=0 statcalc=119,0x1 ", " E49C=5E-1"}, {}},
      {"cmd NormPD ∞,1,0", {"code=43 ", kReset}, {}},
      {"cmd InvNormCD \"C\",.95,1,0", {"code=0 statcalc=120,0x21 ", " E4C9=", " E4CA="}, {}},
      {"cmd InvNormCD \"L\",.95,1,0", {"code=0 statcalc=120,0x11 ", " E4C9=1.6448536269514"}, {"E4CA"}},
      {"cmd InvNormCD \"l\",.95,1,0", {"code=0 statcalc=120,0x11 ", " E4C9=1.6448536269514"}, {"E4CA"}},
      {"cmd InvNorm \"X\",.95,1,0", {"code=2 ", kReset}, {}},
      {"cmd InvHypergeoCD 0.5,3,4,10", {"code=0 statcalc=142,0x1 "}, {}},
      {"cmd InvGeoCD 0.5,0.25", {"code=0 statcalc=139,0x1 "}, {}},
      // One argument too many: 8 from the plain-number reader, 45 from the one with infinities.
      {"cmd InvTCD 0.05,4,1", {"code=8 ", kReset}, {}},
      {"cmd TPD 0.5,4,1", {"code=45 ", kReset}, {}},
  });
}

TEST(ProgramStatCommands, PooledOnOffAndTwoWayAnova) {
  CheckCommands({
      {"cmd TwoSampleTTest \">\",5,1,10,4,2,12,On", {"code=0 statcalc=105,0x109 ", " E4A2=", " E4E6="}, {}},
      {"cmd TwoSampleTTest \">\",5,1,10,4,2,12", {"code=0 statcalc=105,0x105 "}, {"E4A2", "E4E6"}},
      {"cmd TwoSampleTTest \">\",5,1,10,4,2,12,Off", {"code=0 statcalc=105,0x105 "}, {"E4A2", "E4E6"}},
      {"cmd TwoSampleTTest \">\",5,1,10,4,2,12,on", {"code=2 ", kReset}, {}},
      {"let AA {1,1,2,2}", {"code=0"}, {}},
      {"let BB {1,2,1,2}", {"code=0"}, {}},
      {"let DD {3,5,4,9}", {"code=0"}, {}},
      // One observation per cell: no interaction results.
      {"cmd TwoWayANOVA AA,BB,DD", {"code=0 statcalc=111,0x1 ", " E4BF="}, {"E4BB"}},
      {"cmd TwoWayANOVA AA,BB,nothere", {"code=65 ", kReset}, {}},
  });
}

TEST(ProgramStatCommands, FailedStoreLeavesNoResults) {
  // "zLower" is locked: the store fails after "prob"; prob is cleared again
  // and STATCALC is {0, 0}.
  CheckCommands({
      {"cmd OneSampleZTest \">\",0,1,0.5,10", {"code=0 statcalc=100,0x101 "}, {}},
      {"lockresult E4C7", {"code=0"}, {}},
      {"cmd NormCD -1,1,1,0", {"code=47 ", kReset}, {"E49C", "E4C8"}},
      {"unlockresult E4C7", {"code=0"}, {}},
      {"cmd NormCD -1,1,1,0", {"code=0 statcalc=119,0x1 ", " E4C7=-1E+0 E4C8=1E+0"}, {}},
  });
}

TEST(ProgramStatReaders, ConditionAndTailTexts) {
  struct TextCase {
    const char* text;
    int32_t condition, tail;
  };
  const TextCase cases[] = {
      {"\">\"", -1, 2}, {"\"\xee\x11\"", 0, 2}, {"\"<\"", 1, 2},  {">", 2, 2},    {"\"!=\"", 2, 2},
      {"\"L\"", 2, -1}, {"\"l\"", 2, -1},       {"\"C\"", 2, 0},  {"\"c\"", 2, 0}, {"\"R\"", 2, 1},
      {"\"r\"", 2, 1},  {"L", 2, 2},            {"\"LL\"", 2, 2},
  };
  for (const TextCase& c : cases) {
    uint32_t n = static_cast<uint32_t>(std::strlen(c.text));
    EXPECT_EQ(StatConditionCode(c.text, n), c.condition) << c.text;
    EXPECT_EQ(StatTailCode(c.text, n), c.tail) << c.text;
  }
}

TEST(ProgramStatReaders, GraphFunctionNames) {
  uint32_t number = 0;
  EXPECT_TRUE(ParseGraphFunctionName("y1", 2, &number));
  EXPECT_EQ(number, 1u);
  EXPECT_TRUE(ParseGraphFunctionName("y99", 3, &number));
  EXPECT_EQ(number, 99u);
  EXPECT_TRUE(ParseGraphFunctionName("yt3", 3, &number));
  EXPECT_FALSE(ParseGraphFunctionName("y", 1, &number));
  EXPECT_FALSE(ParseGraphFunctionName("y0", 2, &number));
  EXPECT_FALSE(ParseGraphFunctionName("y100", 4, &number));
  EXPECT_FALSE(ParseGraphFunctionName("ya", 2, &number));
}

TEST(StatCalcTable, RecordsAsTheWizardReadsThem) {
  EXPECT_EQ(kStatCalcTable[38].handler, nullptr);
  EXPECT_EQ(kStatCalcTable[38].argumentCount, 0u);
  EXPECT_EQ(kStatCalcTable[38].arguments, nullptr);
  EXPECT_EQ(kStatCalcTable[38].results, nullptr);
  for (uint32_t i = 0; i < kStatCalcRecordCount; ++i) {
    bool withChoice = i == 0 || i == 1 || i == 4 || i == 5 || i == 8 || i == 11 || i == 12 || i == 15 || i == 16;
    EXPECT_EQ(kStatCalcTable[i].resultOffset, withChoice || i == 19 ? 4u : 0u) << i;
    EXPECT_EQ(kStatCalcTable[i].modeChoice, withChoice ? 1u : 0u) << i;
    EXPECT_EQ(kStatCalcTable[i].handler == nullptr, i >= 38 && i <= 52) << i;
  }
  EXPECT_EQ(kStatCalcTable[19].handler, &StatCmdInvNormCD);
  EXPECT_STREQ(kStatCalcTable[56].name, "ChiGOFTest");
  const StatCalcRecord& twoWay = kStatCalcTable[10];
  ASSERT_EQ(twoWay.argumentCount, 16u);
  EXPECT_EQ(twoWay.arguments[0].labelMessage, 1903u);
  EXPECT_EQ(twoWay.arguments[1].labelMessage, 1904u);
  EXPECT_EQ(twoWay.arguments[2].labelMessage, 1901u);
  for (uint32_t i = 3; i < 16; ++i) {
    EXPECT_EQ(twoWay.arguments[i].labelMessage, 0u);
    EXPECT_EQ(twoWay.arguments[i].labelText, nullptr);
  }
  EXPECT_EQ(twoWay.resultCount, 18u);
  // A label text in the calculator character set: the first argument of
  // OneSampleZTest is message 1887, its second the text mu-zero.
  EXPECT_EQ(kStatCalcTable[0].arguments[0].labelText, nullptr);
  EXPECT_STREQ(kStatCalcTable[0].arguments[1].labelText, "\xed" "r\xec\xf0");
  EXPECT_EQ(kStatCalcTable[9].argumentCount, 6u);
  EXPECT_EQ(kStatCalcTable[9].arguments[5].kind, 8u);
}

}  // namespace
