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

TEST(StatCalcRunner, BoxStatisticsWithAndWithoutFences) {
  struct Case {
    const char* lines;
    const char* want;
  };
  // Q1 3, Q3 8: the fences are -4.5 and 15.5.
  const Case cases[] = {
      // Without fences only the five numbers; no outlier is flagged.
      {"let list3 {1,2,3,4,5,6,7,8,9,40}\nbox 0 list3 1\n",
       "code=0 min=1E+0 q1=3E+0 med=5.5E+0 q3=8E+0 max=4E+1 outliers=0,0"},
      // 40 lies above the upper fence: the whisker ends at 9, the largest value inside.
      {"let list3 {1,2,3,4,5,6,7,8,9,40}\nbox 1 list3 1\n",
       "code=0 min=1E+0 whisker1=1E+0 q1=3E+0 med=5.5E+0 q3=8E+0 whisker2=9E+0 max=4E+1 fence1=-4.5E+0 "
       "fence2=1.55E+1 outliers=0,1"},
      // -30 lies below the lower fence.
      {"let list3 {-30,2,3,4,5,6,7,8,9,10}\nbox 1 list3 1\n",
       "code=0 min=-3E+1 whisker1=2E+0 q1=3E+0 med=5.5E+0 q3=8E+0 whisker2=1E+1 max=1E+1 fence1=-4.5E+0 "
       "fence2=1.55E+1 outliers=1,0"},
      // Nothing beyond either fence: the whiskers reach the minimum and the maximum.
      {"box 1 list1 1\n",
       "code=0 min=1E+0 whisker1=1E+0 q1=1.5E+0 med=3E+0 q3=4.5E+0 whisker2=5E+0 max=5E+0 fence1=-3E+0 "
       "fence2=9E+0 outliers=0,0"},
      // Frequencies: 3 five times and 1 once (2 not at all) put 1 beyond the fences at 3.
      {"let list3 {1,2,3}\nlet list4 {1,0,5}\nbox 1 list3 list4\n",
       "code=0 min=1E+0 whisker1=3E+0 q1=3E+0 med=3E+0 q3=3E+0 whisker2=3E+0 max=3E+0 fence1=3E+0 fence2=3E+0 "
       "outliers=1,0"},
      {"let list3 {}\nbox 1 list3 1\n", "code=9"},
      {"box 0 main\\nothere 1\n", "code=65"},
  };
  for (const Case& c : cases) {
    const auto out = RunApp(c.lines);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), c.want) << c.lines;
  }
}

TEST(StatCalcRunner, CollectReadsTheEngineResultsInTheirLayouts) {
  struct Case {
    const char* command;
    const char* want;
  };
  const Case cases[] = {
      // Summary input (flags bit 0): the header's byte 0 is 1, the alternative
      // ">" is 2 at byte 4, and the sample deviation (slot 4) is not read.
      {"cmd OneSampleZTest \">\",0,1,0.5,10",
       "code=0 type=100 flags=0x101 header=0100000002000000 slots=0E+0,1.58113883008419E+0,5.69231490033295E-2,"
       "5E-1,0E+0,1E+1,0E+0,"},
      // Pooled (bit 3): byte 1 is 1 and slot 7 holds the pooled deviation.
      {"cmd TwoSampleTTest \">\",5,1,10,4,2,12,On",
       "code=0 type=105 flags=0x109 header=0101000002000000 slots=1.43468429957643E+0,8.3415109990659E-2,2E+1,5E+0,"
       "4E+0,1E+0,2E+0,1.62788205960997E+0,1E+1,1.2E+1,0E+0,"},
      // One-sided InvNormCD (bit 4): only the first bound.
      {"cmd InvNormCD \"L\",.95,1,0", "code=0 type=120 flags=0x11 header=01000000 slots=1.64485362695147E+0,0E+0,"},
      {"cmd InvNormCD \"C\",.95,1,0",
       "code=0 type=120 flags=0x21 header=00000000 slots=1.95996398454005E+0,-1.95996398454005E+0,0E+0,"},
      {"cmd NormCD -1,1,1,0", "code=0 type=119 flags=0x1 slots=6.82689492137085E-1,-1E+0,1E+0,0E+0,"},
  };
  for (const Case& c : cases) {
    const auto out = RunApp(std::string(c.command) + "\ncollect\n");
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().rfind(c.want, 0), 0u) << c.command << "\n" << out.back();
  }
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

TEST(StatCalcRunner, OtherFitsStoreTheirCoefficientsAndModels) {
  const auto out = statprobecases::RunProbeLines(
      "let list1 {1,2,3,4,5,6,7,8}\nlet list2 {1,3,7,12,16,18,19,19.5}\n"
      "calc 13 list1 list2 1\nmodel 4\ncalc 5 list1 list2 1\nmodel 4\ncalc 4 list1 list2 1\ncollect\n",
      "statapp");
  ASSERT_EQ(out.size(), 8u);
  // Logistic: no Freq, a to c and MSe; c / (1 + a e^(-4b)).
  EXPECT_EQ(out[2].rfind("code=0 aCoef=4.53985628143837E+1 bCoef=1.06947802838459E+0 cCoef=1.95057040428461E+1 MSe=", 0),
            0u)
      << out[2];
  EXPECT_EQ(out[3].rfind("code=0 y=1.196852202897", 0), 0u) << out[3];
  // Quadratic: a x² + b x + c at 4, and its r² from the fit quality.
  EXPECT_NE(out[4].find(" r²Corr=9.79298592149344E-1 "), std::string::npos) << out[4];
  EXPECT_EQ(out[5].rfind("code=0 y=1.194345238095", 0), 0u) << out[5];
  // Med-Med: the group medians are stored, only a and b collected.
  EXPECT_EQ(out[6], "code=0 aCoef=3.2E+0 bCoef=-2.4E+0 medx₁=2E+0 medx₂=4.5E+0 medx₃=7E+0 medy₁=3E+0 medy₂=1.4E+1 medy₃=1.9E+1");
  EXPECT_EQ(out[7].rfind("code=0 type=4 flags=0x0 slots=3.2E+0,-2.4E+0,0E+0,", 0), 0u) << out[7];
}

}  // namespace
