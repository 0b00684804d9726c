// The logistic and sinusoidal regressions end to end through `qvprobe
// stat`, and the Brent search's iteration cap; noisy fits are checked
// against mpmath in oracle/iterative_fit_oracle.py.
#include "statistics/regression/sinusoidal_regression.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/tests/stat_probe_cases.h"

namespace {

using statprobecases::Check;

constexpr const char* kUndef = " a=undef b=undef c=undef d=undef";

TEST(StatIterativeRegressions, Logistic) {
  std::string c53 = std::string("code=53") + kUndef, c8 = std::string("code=8") + kUndef;
  // y = 10 / (1 + 4 e^(-x)) at x = 0..6 (15 digits), in order and shuffled.
  const std::string ys[7] = {"2", "4.0460967519169", "6.48785644283939", "8.33925230201154",
                             "9.31738459358572", "9.73755546938648", "9.90182333541747"};
  std::string inOrder = "logisticregression {0,1,2,3,4,5,6} {" + ys[0];
  for (int i = 1; i < 7; ++i) inOrder += "," + ys[i];
  inOrder += "}";
  std::string shuffled = "logisticregression {3,1,0,6,2,5,4} {" + ys[3] + "," + ys[1] + "," + ys[0] + "," + ys[6] +
                         "," + ys[2] + "," + ys[5] + "," + ys[4] + "}";
  Check({
      {inOrder.c_str(), "code=0 a=4E+0 b=1E+0 c=1E+1 d=0E+0", false},
      {shuffled.c_str(), "code=0 a=4E+0 b=1E+0 c=1E+1 d=0E+0", false},
      // Three points with two distinct x; two points; the x changes are
      // counted in the given order ({1,2,1,2} passes the count and meets a
      // singular system).
      {"logisticregression {1,1,2} {1,2,3}", c53.c_str(), false},
      {"logisticregression {1,2} {1,2}", c53.c_str(), false},
      {"logisticregression {1,2,1,2} {1,2,3,4}", c53.c_str(), false},
      {"logisticregression {1,1,2,2} {1,2,3,4}", c53.c_str(), false},
      {"logisticregression {1,@x+1,3,4} {1,2,3,4}", c8.c_str(), false},
      {"logisticregression {1,2,3,4} {1,2,@x+1,4}", c8.c_str(), false},
      {"logisticregression {1,2,3} {1,2}", "code=9", true},
      {"logisticregression {1,(2,1),3} {1,2,3}", "code=16", true},
  });
}

TEST(StatIterativeRegressions, LogisticParametersAgree) {
  // Both orders give the very same digits.
  std::vector<std::string> lines = statprobecases::RunProbeLines(
      "logisticregression {0,1,2,3,4,5,6} {2,4.0460967519169,6.48785644283939,8.33925230201154,"
      "9.31738459358572,9.73755546938648,9.90182333541747}\n"
      "logisticregression {6,5,4,3,2,1,0} {9.90182333541747,9.73755546938648,9.31738459358572,8.33925230201154,"
      "6.48785644283939,4.0460967519169,2}\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_EQ(lines[0], "code=0 a=4E+0 b=1E+0 c=1E+1 d=0E+0");
}

TEST(StatIterativeRegressions, Sinusoidal) {
  std::string c53 = std::string("code=53") + kUndef, c8 = std::string("code=8") + kUndef;
  // y = 2 sin(0.5 x + 1) + 3 at x = 0..20, equally spaced and not.
  const char* equal =
      "sinusoidalregression {0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20} "
      "{"
      "4.68294196961579,4.99498997320811,4.81859485365136,4.19694428820791,3.28224001611973,"
      "2.29843354462076,1.48639500938414,1.04493976466981,1.08215145067372,1.58891934885922,"
      "2.44116900360215,3.43023997617563,4.31397319743758,4.87599995354948,4.97871649324676,"
      "4.59697422524698,3.82423697048351,2.84969775907638,1.91195777822126,1.24060848005666,"
      "1.00001958689859"
      "}";
  const char* unequal =
      "sinusoidalregression {0,1,2.5,3,4,5.5,6,7,8.25,9,10,11,12,13.5,14,15,16,17,18,19,20} "
      "{"
      "4.68294196961579,4.99498997320811,4.55614639377584,4.19694428820791,3.28224001611973,"
      "1.85687736251531,1.48639500938414,1.04493976466981,1.16784615794751,1.58891934885922,"
      "2.44116900360215,3.43023997617563,4.31397319743758,4.98919755822235,4.97871649324676,"
      "4.59697422524698,3.82423697048351,2.84969775907638,1.91195777822126,1.24060848005666,"
      "1.00001958689859"
      "}";
  std::vector<std::string> lines =
      statprobecases::RunProbeLines(std::string("setup 2 1\n") + equal + "\n" + unequal + "\nsetup 2 0\n" + equal + "\n");
  ASSERT_EQ(lines.size(), 5u);
  auto value = [](const std::string& line, const char* name) {
    size_t at = line.find(std::string(" ") + name + "=");
    return at == std::string::npos ? -1e300 : std::stod(line.substr(at + 3));
  };
  const double expected[4] = {2, 0.5, 1, 3};
  const char* names[4] = {"a", "b", "c", "d"};
  for (int k : {1, 2}) {
    ASSERT_EQ(lines[k].rfind("code=0 ", 0), 0u) << lines[k];
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(value(lines[k], names[i]), expected[i], 1e-8) << lines[k];
  }
  // Degrees: b about 28.6479 and c about 57.2958 (Brent's tolerance is
  // 5E-7 of b).
  EXPECT_NEAR(value(lines[4], "b"), 28.6478897565, 1e-6) << lines[4];
  EXPECT_NEAR(value(lines[4], "c"), 57.2957795131, 1e-6) << lines[4];
  Check({
      {"setup 2 1", "code=0", false},
      // Constant y: b = pi / range, no search.
      {"sinusoidalregression {1,2,3,5} {2,2,2,2}", "code=0 a=0E+0 b=7.853981633974", true},
      {"sinusoidalregression {1,2,2,3} {1,2,3,4}", c53.c_str(), false},
      {"sinusoidalregression {1,2,3} {1,2,3}", c53.c_str(), false},
      {"sinusoidalregression {1,@x+1,3,4} {1,2,3,4}", c8.c_str(), false},
      {"sinusoidalregression {1,2,3,4} {1,2,3}", "code=9", true},
      {"sinusoidalregression {1,(2,1),3,4} {1,2,3,4}", "code=16", true},
  });
}

TEST(StatIterativeRegressions, BrentStopsAfterOneHundredIterations) {
  // A D that jumps at 0 without ever being 0: the bracket closes in on 0,
  // where the tolerance 5E-7 max(|b|, step) (step 0) shrinks with it.
  int calls = 0;
  StatSinusoidalD d = [&](const OBCD& b, OBCD* value) {
    ++calls;
    *value = StatLess(b, StatDigit(0)) ? StatDigit(1) : StatNegated(StatDigit(1));
    return uint16_t{0};
  };
  OBCD root = StatDigit(7);
  uint16_t code = StatSinusoidalBrent(d, StatNegated(StatDigit(1)), StatDigit(1), StatDecimal("0.7"),
                                      StatNegated(StatDigit(1)), StatDigit(0), &root);
  EXPECT_EQ(code, kStatCalculation);
  EXPECT_EQ(calls, 100);
}

}  // namespace
