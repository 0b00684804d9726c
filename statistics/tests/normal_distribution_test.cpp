// The normal distribution kernels and the error function: edge cases of
// the bounds, tails and ranges (values against references run in the
// mpmath oracle).
#include "statistics/distributions/normal_distribution.h"

#include <gtest/gtest.h>

#include <cstring>

#include "statistics/distributions/distribution_shared.h"
#include "statistics/distributions/error_function.h"
#include "numbers/rounding.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

struct Cdf {
  uint16_t code;
  std::string p, zLow, zUp;
};

Cdf RunCdf(const char* lower, const char* upper, const char* sigma, const char* mu) {
  StatNormalRecord r;
  r.lower = Num(lower);
  r.upper = Num(upper);
  r.sigma = Num(sigma);
  r.mu = Num(mu);
  uint16_t code = StatNormalCdf(0, &r);
  return {code, Text(r.p), Text(r.zLow), Text(r.zUp)};
}

TEST(StatNormalCdf, BoundsAndEdges) {
  Cdf whole = RunCdf("-inf", "inf", "1", "0");
  EXPECT_EQ(whole.code, 0);
  EXPECT_EQ(whole.p, "1E+0");
  EXPECT_EQ(whole.zLow, "-inf");
  EXPECT_EQ(whole.zUp, "inf");
  EXPECT_EQ(RunCdf("30", "40", "1", "0").p, "0E+0");
  EXPECT_EQ(RunCdf("-40", "-30", "1", "0").p, "0E+0");
  EXPECT_EQ(RunCdf("1.5", "1.5", "1", "0").p, "0E+0");
  Cdf half = RunCdf("-inf", "0", "1", "0");
  EXPECT_EQ(half.p, "5E-1");
  EXPECT_EQ(half.zUp, "0E+0");
  EXPECT_EQ(RunCdf("0", "1", "0", "0").code, 53);
  EXPECT_EQ(RunCdf("0", "1", "-1", "0").code, 53);
  EXPECT_EQ(RunCdf("2", "1", "1", "0").code, 16);
  EXPECT_EQ(RunCdf("0", "1", "undef", "0").code, 8);
  EXPECT_EQ(RunCdf("0", "1", "1", "err9").code, 9);
}

TEST(StatNormalCdf, LargeBoundsFollowTheEngineMode) {
  qvtest::EngineModeGuard builtin(1);
  OBCD bound{};
  StatPlusInfinityBound(&bound);
  EXPECT_EQ(Text(bound), "1E+999");
  {
    qvtest::EngineModeGuard doubles(0);
    StatMinusInfinityBound(&bound);
    EXPECT_EQ(Text(bound), "-1E+299");
    EXPECT_EQ(RunCdf("-inf", "inf", "1", "0").zUp, "inf");
  }
}

TEST(StatInvNormalCdf, TailsAndAreas) {
  struct Case {
    int32_t tail;
    const char* area;
    const char* mu;
    uint16_t code;
    const char* x1;
    const char* x2;
  };
  const Case cases[] = {
      {kStatTailLeft, "1", "0", 0, "inf", "0E+0"},
      {kStatTailRight, "1", "0", 0, "-inf", "0E+0"},
      {kStatTailCenter, "1", "0", 0, "inf", "-inf"},
      {kStatTailLeft, "0", "0", 0, "-inf", "0E+0"},
      {kStatTailRight, "0", "0", 0, "inf", "0E+0"},
      {kStatTailCenter, "0", "5", 0, "5E+0", "5E+0"},
      {kStatTailLeft, "0.5", "2", 0, "2E+0", "0E+0"},
      {kStatTailLeft, "1.5", "0", 53, "0E+0", "0E+0"},
  };
  for (const Case& c : cases) {
    StatNormalRecord r;
    r.tail = c.tail;
    r.area = Num(c.area);
    r.sigma = Num("1");
    r.mu = Num(c.mu);
    EXPECT_EQ(StatInvNormalCdf(0, &r), c.code) << c.tail << " " << c.area;
    EXPECT_EQ(Text(r.x1), c.x1) << c.tail << " " << c.area;
    EXPECT_EQ(Text(r.x2), c.x2) << c.tail << " " << c.area;
  }
  StatNormalRecord r;
  r.area = Num("0.5");
  r.sigma = Num("0");
  EXPECT_EQ(StatInvNormalCdf(0, &r), 53);
}

TEST(StatInvNormalCdf, ByValueCenterGivesTheLowerEndFirst) {
  OBCD first{}, second{};
  ASSERT_EQ(StatInvNormalCdfByValue(kStatTailCenter, Num("0.95"), Num("1"), Num("0"), &first, &second), 0);
  EXPECT_EQ(Text(first), "-1.95996398454005E+0");
  EXPECT_EQ(Text(second), "1.95996398454005E+0");
  StatNormalRecord r;
  r.tail = kStatTailCenter;
  r.area = Num("0.95");
  r.sigma = Num("1");
  ASSERT_EQ(StatInvNormalCdf(0, &r), 0);
  EXPECT_EQ(Text(r.x1), "1.95996398454005E+0");  // the record keeps the upper end in x1
}

TEST(StatNormalPdf, FarTailIsExactlyZero) {
  OBCD density{};
  EXPECT_EQ(StatNormalPdfByValue(Num("3E50"), Num("1"), Num("0"), &density), 0);
  EXPECT_EQ(Text(density), "0E+0");
  EXPECT_EQ(StatNormalPdfByValue(Num("0"), Num("-2"), Num("0"), &density), 53);
}

TEST(StatErf, RangesAndSymmetry) {
  OBCD out{};
  OBCD x = Num("0");
  StatErf(&x, 0, &out);
  EXPECT_EQ(Text(out), "0E+0");
  StatErf(&x, 1, &out);
  EXPECT_EQ(Text(out), "1E+0");
  x = Num("16");
  StatErf(&x, 1, &out);
  EXPECT_EQ(Text(out), "0E+0");
  x = Num("-16");
  StatErf(&x, 1, &out);
  EXPECT_EQ(Text(out), "2E+0");
  for (const char* value : {"0.3", "0.5", "2", "4", "7"}) {
    OBCD plus = Num(value), minus = Num(value), a{}, b{};
    BcdNegate(&minus);
    StatErf(&plus, 0, &a);
    StatErf(&minus, 0, &b);
    BcdNegate(&b);
    EXPECT_EQ(std::memcmp(a.b, b.b, sizeof a.b), 0) << value;
  }
  OBCD y = Num("0");
  EXPECT_EQ(StatErfInverse(&y, &out), 0);
  EXPECT_EQ(Text(out), "0E+0");
}

TEST(StatDistributionShared, TailEdgesAndVanishedDifferences) {
  struct Case {
    const char* p;
    int32_t result;
    const char* out;
    uint16_t error;
  };
  const Case cases[] = {{"0", 0, "inf", 0}, {"1", 0, "0E+0", 0}, {"0.5", 1, "7E+0", 0}, {"1.5", -1, "7E+0", 53}};
  for (const Case& c : cases) {
    OBCD p = Num(c.p), out = Num("7");
    uint16_t error = 0;
    EXPECT_EQ(StatInverseTailEdges(&p, &out, &error), c.result) << c.p;
    EXPECT_EQ(Text(out), c.out) << c.p;
    EXPECT_EQ(error, c.error) << c.p;
  }
  EXPECT_FALSE(StatDifferenceVanished(Num("0"), Num("0")));
  EXPECT_TRUE(StatDifferenceVanished(Num("0"), Num("0.3")));
  EXPECT_FALSE(StatDifferenceVanished(Num("1E-900"), Num("0.3")));
  EXPECT_TRUE(StatDifferenceVanishedAtOne(Num("0"), Num("1")));
  EXPECT_FALSE(StatDifferenceVanishedAtOne(Num("0"), Num("0.9")));
}

}  // namespace
