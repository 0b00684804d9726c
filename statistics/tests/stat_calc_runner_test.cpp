// The list calculation runner through `qvprobe statapp`: the stored result
// variables, the list checks' codes, residuals, the collected record and
// the model of the last fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statistics/tests/stat_probe_cases.h"

namespace {

std::vector<std::string> RunApp(const std::string& input) {
  return statprobecases::RunProbeLines("let list1 {1,2,3,4,5}\nlet list2 {2,4,5,4,5}\n" + input, "statapp");
}

TEST(StatCalcRunner, LinearRegressionStoresItsResults) {
  const auto out = RunApp("calc 3 list1 list2 1\ncollect\nmodel 2\n");
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[2], "code=0 aCoef=6E-1 bCoef=2.2E+0 rCorr=7.74596669241483E-1 r²Corr=6E-1 MSe=8E-1");
  EXPECT_EQ(out[3].rfind("code=0 type=3 flags=0x0 slots=6E-1,2.2E+0,0E+0,", 0), 0u) << out[3];
  EXPECT_EQ(out[4], "code=0 y=3.4E+0");
}

TEST(StatCalcRunner, OneVariableWithAndWithoutFrequencies) {
  // A frequency of 0 drops the first value; frequencies all 1 change nothing.
  const auto out = RunApp("let list5 {0,1,1,1,1}\nlet list6 {1,1,1,1,1}\ncalc 1 list1 - list5\ncalc 1 list1 - list6\n"
                          "calc 1 list1 - 1\n");
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[4].rfind("code=0 nStat=4E+0 ", 0), 0u) << out[4];
  EXPECT_NE(out[4].find("=3.5E+0 Σx=1.4E+1 Σx²=5.4E+1"), std::string::npos) << out[4];
  EXPECT_NE(out[4].find("minX=2E+0"), std::string::npos) << out[4];
  EXPECT_EQ(out[5], out[6]);
  EXPECT_NE(out[6].find("Q₁Stat=1.5E+0 MedStat=3E+0 Q₃Stat=4.5E+0 maxX=5E+0 ModeNStat=5E+0 ModeFStat=1E+0"),
            std::string::npos)
      << out[6];
}

TEST(StatCalcRunner, ListChecksAndTheirCodes) {
  const auto out = RunApp(
      "let list3 {}\nlet list4 {1,2,3}\nlet main\\s {1,\"a\"}\n"
      "calc 1 list3 - 1\ncalc 2 list1 list4 1\ncalc 1 main\\s - 1\ncalc 1 main\\nothere - 1\ncollect\n");
  ASSERT_EQ(out.size(), 10u);
  EXPECT_EQ(out[5], "code=9");   // empty list
  EXPECT_EQ(out[6], "code=9");   // unequal two-variable lists
  EXPECT_EQ(out[7], "code=32");  // string elements
  EXPECT_EQ(out[8], "code=65");  // no such list
  EXPECT_EQ(out[9].rfind("code=33 type=0", 0), 0u) << out[9];
}

TEST(StatCalcRunner, ResidualsReachTheListAndResidual) {
  const auto out = RunApp("calc 3 list1 list2 1 list3\ncell read list3 1\ncell read residual 5\n"
                          "calc 3 list1 list2 1 Off\ncell read residual 1\n");
  ASSERT_EQ(out.size(), 7u);
  // y - (0.6 x + 2.2): row 1 2 - 2.8, row 5 5 - 5.2.
  EXPECT_NE(out[3].find("edit=-0.8"), std::string::npos) << out[3];
  EXPECT_NE(out[4].find("edit=-0.2"), std::string::npos) << out[4];
  EXPECT_EQ(out[6].find("edit=-0.8"), std::string::npos) << out[6];
}

}  // namespace
