// The chi-square tests and the one- and two-way analyses of variance end to
// end through `qvprobe stat`: codes, exact results, the work variables left
// behind (none), and the edge cases the kernels promise (the values against
// outside references are in oracle/anova_oracle.py).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statistics/tests/stat_probe_cases.h"

namespace {

using statprobecases::Check;

TEST(ChiSquareTests, IndependenceEdgeCases) {
  Check({
      // Counts all 4: nothing to explain, the expected table is the observed one.
      {"chitest [[4,4],[4,4]]",
       "code=0 chi=0E+0 p=1E+0 df=1E+0 expected=[[4E+0,4E+0],[4E+0,4E+0]]", false},
      {"chitest [[10,20],[30,40]]", "code=0 chi=7.936507936507", true},
      {"chitest [[1],[2]]", "code=16 chi=undef p=undef df=undef", true},  // one column
      {"chitest nothere", "code=65 chi=undef p=undef df=undef expected=missing", false},
      {"chitest {1,2}", "code=4 chi=undef", true},  // a list is no table
      // A row of zeros: no work matrix left behind.
      {"chitest [[0,0],[1,2]]", "code=53 chi=undef p=undef df=undef expected=[[0E+0,0E+0],[1E+0,2E+0]]", false},
      {"chitest [[1,0],[2,0]]", "code=53 chi=undef", true},  // a column of zeros
      {"chitest [[1,2.5],[2,3]]", "code=16 chi=undef", true},
      {"chitest [[1,-2],[2,3]]", "code=16 chi=undef", true},
      {"chitest [[1,(2,1)],[2,3]]", "code=16 chi=undef", true},
      // An expression element is refused before anything is read.
      {"chitest [[1,@x+1],[2,3]]", "code=8 chi=undef", true},
      {"chitest [[1,@2],[2,3]]", "code=8 chi=undef", true},
      // One row: E = S/C in every cell, df = C - 1, non-integer counts accepted.
      {"chitest [[1,2,3,4,5,6,7,8,9,10,11,12]]", "code=0 chi=2.2E+1 p=", true},
      {"chitest [[2,2,2,2,2,2,2,2,2,2,2]]",
       "code=0 chi=0E+0 p=1E+0 df=1E+1 expected=[[2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0,2E+0]]", false},
      {"chitest [[1.5,2.5]]", "code=0 chi=2.5E-1 p=", true},
      {"chitest [[1,-2]]", "code=16 chi=undef", true},
  });
  std::vector<std::string> out = statprobecases::RunProbeLines("chitest [[12,3],[4,9]]\n");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find(" df=1E+0 expected=[[8.57142857142857E+0,6.42857142857143E+0],"
                        "[7.42857142857143E+0,5.57142857142857E+0]]"),
            std::string::npos)
      << out[0];
}

TEST(ChiSquareTests, GoodnessOfFitEdgeCases) {
  // chi = 10 on 2 degrees of freedom: p = e^-5 = 6.737946999085467E-3.
  Check({
      {"chigoftest {10,20,30} {20,20,20} 2",
       "code=0 chi=1E+1 p=6.73794699908546E-3 df=2E+0 contrib={5E+0,0E+0,5E+0}", false},
      // Expression elements are taken by their real values.
      {"chigoftest {@5+5,20,30} {20,@40/2,20} 2", "code=0 chi=1E+1 p=6.73794699908546E-3", true},
      {"chigoftest {@x,20} {20,20} 1", "code=43 chi=undef p=undef df=undef contrib=missing", false},
      {"chigoftest {\"a\",20} {20,20} 1", "code=43 chi=undef", true},
      {"chigoftest {(1,2),20} {20,20} 1", "code=43 chi=undef", true},
      // An expected count of 0 or lists of other lengths: no contribution list.
      {"chigoftest {1,2} {0,3} 1", "code=53 chi=undef p=undef df=undef contrib=missing", false},
      {"chigoftest {1,2,3} {1,2} 1", "code=9 chi=undef p=undef df=undef contrib=missing", false},
      {"chigoftest {} {} 1", "code=9 chi=undef", true},
      {"chigoftest {1.5,2} {1,3} 1", "code=16 chi=undef p=undef df=undef contrib=missing", false},
      {"chigoftest {1,2} {1,3} 0", "code=53 chi=undef", true},
      {"chigoftest {1,2} {1,3} 1.5", "code=53 chi=undef", true},
  });
}

TEST(ChiSquareTests, BreakLeavesNoWorkVariables) {
  Check({
      {"break 3", "code=0", false},
      {"chitest [[1,2],[3,4]]", "code=1 chi=undef p=undef df=undef expected=[[1E+0,2E+0],[3E+0,4E+0]]", false},
      {"break 2", "code=0", false},
      {"chigoftest {1,2,3} {2,2,2} 2", "code=1 chi=undef p=undef df=undef contrib=missing", false},
  });
}

TEST(OneWayAnova, EdgeCases) {
  Check({
      {"onewayanova {1,1,2,2} {1,3,5,7}",
       "code=0 adf=1E+0 ass=1.6E+1 ams=1.6E+1 af=8E+0 ap=1.055728090000", true},
      // Levels in order of first appearance: the same results.
      {"onewayanova {2,1,2,1} {5,1,7,3}", "code=0 adf=1E+0 ass=1.6E+1 ams=1.6E+1 af=8E+0 ap=1.055728090000", true},
      {"onewayanova {1,2,3,4} {1,3,5,7}", "code=53 adf=undef", true},        // every factor its own level
      {"onewayanova {1,1,2,2} {5,5,5,5}", "code=53 adf=undef", true},        // no spread at all
      {"onewayanova {1,1,2,2} {1,3,1,3}", "code=0 adf=1E+0 ass=0E+0 ams=0E+0 af=0E+0 ap=1E+0", true},
      {"onewayanova {7,7,7,7} {1,3,5,7}", "code=53 adf=undef", true},        // one level
      {"onewayanova {1} {5}", "code=53 adf=undef", true},
      {"onewayanova {1,2} {5,6,7}", "code=9 adf=undef", true},
      {"onewayanova {} {}", "code=9 adf=undef", true},
      {"onewayanova {1,1,2,2} {1,3,@5,7}", "code=8 adf=undef", true},
      {"onewayanova {1,1,2,2} {1,3,(5,1),7}", "code=8 adf=undef", true},
      {"break 5", "code=0", false},
      {"onewayanova {1,1,2,2} {1,3,5,7}", "code=1 adf=undef", true},
  });
}

TEST(TwoWayAnova, EdgeCases) {
  Check({
      // One observation per cell: no repetition, the interaction is the error.
      {"twowayanova {1,1,2,2} {1,2,1,2} {1,2,3,5}",
       "code=0 norep=1 adf=1E+0 ass=6.25000000000", true},
      // Two per cell: df 1, 1, 1 and 4.
      {"twowayanova {1,1,1,1,2,2,2,2} {1,1,2,2,1,1,2,2} {1,2,3,5,4,6,8,9}", "code=0 norep=0 adf=1E+0", true},
      // A missing cell, a factor with one level: no work variable left.
      {"twowayanova {1,1,2} {1,2,1} {1,2,3}", "code=53 norep=9 adf=undef", true},
      {"twowayanova {1,1,1,1} {1,2,1,2} {1,2,3,4}", "code=53 norep=9", true},
      {"twowayanova {1,1,2,2} {1,2,1,2} {1,2,3}", "code=9 norep=9", true},
      {"twowayanova {} {} {}", "code=9 norep=9", true},
      {"twowayanova {1,1,2,2} {1,2,1,2} {1,2,@3,4}", "code=8 norep=9", true},
      {"break 7", "code=0", false},
      {"twowayanova {1,1,2,2} {1,2,1,2} {1,2,3,5}", "code=1 norep=9", true},
      {"break 40", "code=0", false},
      {"twowayanova {1,1,2,2} {1,2,1,2} {1,2,3,5}", "code=1 norep=1", true},
  });
  std::vector<std::string> out = statprobecases::RunProbeLines(
      "twowayanova {1,1,2,2} {1,2,1,2} {1,2,3,5}\n"
      "twowayanova {1,1,1,1,2,2,2,2} {1,1,2,2,1,1,2,2} {1,2,3,5,4,6,8,9}\n");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out[0].find(" abdf=0E+0 abss=0E+0 abms=0E+0 abf=0E+0 abp=0E+0 errdf=1E+0 errss=2.49999999999"),
            std::string::npos)
      << out[0];
  EXPECT_NE(out[1].find(" bdf=1E+0 "), std::string::npos) << out[1];
  EXPECT_NE(out[1].find(" abdf=1E+0 "), std::string::npos) << out[1];
  EXPECT_NE(out[1].find(" errdf=4E+0 errss=5E+0 "), std::string::npos) << out[1];
}

// Every failing call of the kernels leaves "@APLWORK" as it found it.
TEST(ChiSquareAndAnova, FailuresLeaveNoWorkVariables) {
  std::vector<std::string> out = statprobecases::RunProbeLines(
      "chitest [[0,0],[1,2]]\nchitest [[1,0],[2,0]]\nchitest [[1,-2],[2,3]]\nchitest [[1,2],[2,3.5]]\n"
      "onewayanova {1,2,3,4} {1,3,5,7}\nonewayanova {1,1,2,2} {5,5,5,5}\n"
      "twowayanova {1,1,2} {1,2,1} {1,2,3}\ntwowayanova {1,1,1,1} {1,2,1,2} {1,2,3,4}\n"
      "twowayanova {1,2,1,2,3} {1,1,2,2,1} {1,2,3,4,5}\n"
      "break 4\nchitest [[1,2],[3,4]]\nbreak 9\nonewayanova {1,1,2,2} {1,3,5,7}\n"
      "break 30\ntwowayanova {1,1,2,2} {1,2,1,2} {1,2,3,5}\n");
  ASSERT_EQ(out.size(), 15u);
  for (const std::string& line : out) {
    if (line == "code=0") continue;  // a break line
    EXPECT_NE(line.substr(0, 7), "code=0 ") << line;
    EXPECT_EQ(line.find("leftover"), std::string::npos) << line;
  }
}

}  // namespace
