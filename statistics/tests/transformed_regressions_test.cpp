// The logarithm-transformed regressions' failures, end to end through
// `qvprobe stat`; their fits are checked against mpmath in
// oracle/regression_oracle.py.
#include "statistics/tests/stat_probe_cases.h"

namespace {

using statprobecases::Check;

constexpr const char* kZeros = " a=0E+0 b=0E+0 c=0E+0 d=0E+0 e=0E+0 r=0E+0 r2=0E+0";

TEST(StatTransformedRegressions, Failures) {
  std::string z = kZeros;
  std::string c53 = "code=53" + z, c8 = "code=8" + z;
  // A logarithm of zero or a negative value: 53, and no work list is left.
  Check({
      {"logregression {0,1,2} {1,2,3} - 0", c53.c_str(), false},
      {"powerregression {1,2,3} {1,-2,3} - 0", c53.c_str(), false},
      {"expregression {1,2,3} {1,0,3} - 0", c53.c_str(), false},
      {"abexpregression {1,2,3} {-1,2,3} - 0", c53.c_str(), false},
      {"powerregression {1} {2} - 0", c53.c_str(), false},
      {"logregression {1,@x+1,3,4} {1,2,3,4} - 0", c8.c_str(), false},
      {"expregression {1,2,3,4} {1,@x+1,3,4} - 0", c8.c_str(), false},
      {"abexpregression {1,@x+1,3,4} {1,2,3,4} - 0", c8.c_str(), false},
      {"powerregression {1,2,3,4} {1,2,@x+1,4} - 0", c8.c_str(), false},
      {"logregression {1,2,3} {1,2} - 0", "code=9", true},
      {"expregression {1,2,3} {1,2,3} {1,1} 1", "code=9", true},
      {"powerregression {1,(2,1),3} {1,2,3} - 0", "code=16", true},
      {"logregression main\\nosuch {1,2,3} - 0", "code=65", true},
      // Two points give the line through them.
      {"logregression {1,1E+1} {2,3} - 0", "code=0 a=2E+0 b=4.3429448190325", true},
  });
}

}  // namespace
