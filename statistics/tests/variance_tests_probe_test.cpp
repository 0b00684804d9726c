// The two-sample F test and the linear-regression T test end to end through `qvprobe stat`: codes, exact
// ratios and the edge cases the kernel promises (the values against outside
// references are in oracle/variance_tests_oracle.py).
#include <gtest/gtest.h>

#include "statistics/tests/stat_probe_cases.h"

namespace {

using statprobecases::Check;

TEST(TwoSampleFTest, EdgeCasesAndErrors) {
  Check({
      // Equal deviations: F exactly 1, the two-sided p limited to 1.
      {"twosampleftest 0 2 5 2 5", "code=0 f=1E+0 p=1E+0", true},
      {"twosampleftest 0 3 4 1.5 7", "code=0 f=4E+0 p=", true},
      {"twosampleftest -1 2 5 1 5", "code=0 f=4E+0 p=", true},
      {"twosampleftest 0 2 5 0 9", "code=53 f=undef p=undef", true},  // sx2 = 0
      {"twosampleftest 0 1E151 5 1 9", "code=53 f=undef", true},      // ratio of 1E150 or more
      {"twosampleftest 0 1 5 1E-151 9", "code=53 f=undef", true},
      {"twosampleftest 0 2 2000001 3 9", "code=53 f=undef", true},
      {"twosampleftest 0 2 9 3 2000001", "code=53 f=undef", true},
      {"twosampleftest 0 2 2000000 3 2000000", "code=0 f=4.444444444444", true},
      {"twosampleftest 0 -2 5 3 9", "code=53 f=undef", true},
      {"twosampleftest 0 2 5.5 3 9", "code=53 f=undef", true},
      {"twosampleftest 0 2 0 3 9", "code=53 f=undef", true},
      // n1 = 1: F is written, the F distribution refuses df 0.
      {"twosampleftest 0 2 1 3 9", "code=53 f=4.444444444444", true},
      {"twosampleftest 0 inf 5 3 9", "code=8 f=undef", true},
      // Lists: an empty list, lists of other lengths, a frequency of 0.5.
      {"twosampleftest 0 {} - {1,2,3} -", "code=9 f=undef", true},
      {"twosampleftest 0 {1,2,3} {1,1} {1,2,3} -", "code=9 f=undef", true},
      {"twosampleftest 0 {1,2,3} {1,0.5,1} {1,2,3} -", "code=16 f=undef", true},
      // A constant second list: sx2 = 0.
      {"twosampleftest 0 {1,2,3} - {4,4,4} -", "code=53 f=undef p=undef sx1=1E+0 sx2=0E+0 xbar1=2E+0 xbar2=4E+0 n1=3E+0 n2=3E+0", false},
      {"twosampleftest 1 {1,2,3} - {2,4,6} -", "code=0 f=2.5E-1 p=", true},
  });
}

TEST(TwoSampleFTest, TypedSamplesLeaveListResultsUnwritten) {
  std::vector<std::string> out = statprobecases::RunProbeLines("twosampleftest 1 3 4 1.5 7\n");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].find(" sx1=undef sx2=undef xbar1=undef xbar2=undef n1=undef n2=undef"), std::string::npos)
      << out[0];
}

TEST(LinRegTTest, EdgeCasesAndErrors) {
  Check({
      {"linregttest 0 {1,2} {3,5} -", "code=53 t=undef", true},  // two points
      // Three points: df 1.
      {"linregttest 0 {1,2,3} {3,6,6} -", "code=0 t=", true},
      {"linregttest 0 {1,2,3} {3,5} -", "code=9 t=undef", true},
      {"linregttest 0 {1,2,3,4} {3,5,7} -", "code=9 t=undef", true},
      // A perfect fit: r^2 exactly 1, t infinite with the sign of r, p from
      // the bounded t (se keeps the rounding of Syy = sy^2 (n - 1)).
      {"linregttest 0 {1,2,3,4} {3,5,7,9} -", "code=0 t=inf p=0E+0 df=2E+0 a=1E+0 b=2E+0 se=", true},
      {"linregttest 1 {1,2,3,4} {9,7,5,3} -", "code=0 t=-inf p=0E+0 df=2E+0 a=1.1E+1 b=-2E+0 se=", true},
      {"linregttest -1 {1,2,3,4} {9,7,5,3} -", "code=0 t=-inf p=1E+0", true},
      // Frequencies for both lists; a fractional one fails in the summary.
      {"linregttest 0 {1,2,3} {2,4,5} {2,1,1}", "code=0 t=", true},
      {"linregttest 0 {1,2,3} {2,4,5} {2,0.5,1}", "code=16 t=undef", true},
      {"linregttest 0 {1,2,3} {2,4,5} {2,1}", "code=9 t=undef", true},
      // All x equal: no slope.
      {"linregttest 0 {2,2,2} {1,2,3} -", "code=53 t=undef", true},
  });
}

}  // namespace
