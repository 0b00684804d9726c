// The chi-square and discrete distributions end to end through `qvprobe
// stat`: the values, codes and edge cases the kernels promise, and the
// bounded searches and summations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statistics/tests/stat_probe_cases.h"

namespace {

using statprobecases::Case;
using statprobecases::Check;
using statprobecases::RunProbeLines;

// The cumulative command takes lower bound, upper bound and degrees of freedom. The inverse works
// on the upper tail: area 0.05 with 1 degree gives 3.84, area 0 gives infinity and area 1 gives 0.
TEST(ChiSquareDistribution, ValuesAndCodes) {
  Check({
      {"chisquarepdf 2 2", "code=0 density=1.8393972058571", true},  // e^-1 / 2
      {"chisquarepdf 0 2", "code=0 density=0E+0", false},
      {"chisquarepdf 2 2.5", "code=53 density=undef", false},
      {"chisquarecdf -inf inf 5", "code=0 probability=1E+0", false},
      {"chisquarecdf -3 -1 5", "code=0 probability=0E+0", false},
      {"chisquarecdf 3 2 5", "code=16 probability=undef", false},
      {"chisquarecdf 0 1 1E16", "code=53 probability=undef", false},
      {"chisquarecdf 1E16 1E17 3", "code=53 probability=undef", false},
      {"chisquarecdf 0 3.84145882069412 1", "code=0 probability=9.5E-1", false},
      {"invchisquarecdf 0.05 1", "code=0 out=3.841458820694", true},
      {"invchisquarecdf 0 1", "code=0 out=inf", false},
      {"invchisquarecdf 1 1", "code=0 out=0E+0", false},
      {"invchisquarecdf 1.2 1", "code=53 out=undef", false},
      {"invchisquarecdf 1 2.5", "code=53 out=undef", false},
  });
  // The area that the kernel itself gives at 10 is found exactly at 10.
  std::vector<std::string> q = RunProbeLines("chisquarecdf 10 inf 4\n");
  // Stops the test before q[0] is read from an empty result.
  ASSERT_EQ(q.size(), 1u);
  // The line starts with "code=", whose equals sign is at index 4. Searching from 5 finds the one
  // after "probability", and the rest of the line is the area with all its printed digits.
  std::string area = q[0].substr(q[0].find('=', 5) + 1);
  // The joined string is a temporary that lives until this statement ends, so its c_str() pointer
  // has to be used within the same call.
  Check({{("invchisquarecdf " + area + " 4").c_str(), "code=0 out=1E+1", false}});
}

// The point command takes the mean before the count. A negative count has probability 0, but a
// fractional one is refused with 53. For mean 3 the point at 90 is about 2.9E-97 and is kept,
// while for mean 2 it is about 1.1E-112 and becomes 0. The inverse gives the smallest count that
// reaches the area: for mean 2, P(X <= 1) = 0.406 and P(X <= 2) = 0.677, so 0.5 answers 2.
TEST(PoissonDistribution, ValuesAndCodes) {
  Check({
      {"poissonpdf 2 0", "code=0 result=1.3533528323661", true},
      {"poissonpdf 2 2.5", "code=53 result=undef", false},
      {"poissonpdf 2 -1", "code=0 result=0E+0", false},
      {"poissonpdf 0 1", "code=53 result=undef", false},
      {"poissonpdf 2 90", "code=0 result=0E+0", false},
      {"poissonpdf 3 90", "code=0 result=2.9247832645", true},
      {"poissoncdf - 3 2", "code=0 out=8.571234604985", true},
      {"poissoncdf - -1 2", "code=16 out=undef", false},
      {"poissoncdfrange 0 -1 2", "code=16 out=0E+0", false},  // lower above upper
      {"poissoncdfrange 2 1 2", "code=16 out=0E+0", false},
      {"poissoncdfrange 1.5 3 2", "code=16 out=0E+0", false},
      {"poissoncdfrange -5 0 2", "code=0 out=1.353352832366", true},
      {"poissoncdfrange 60 70 10", "code=0 out=6.52190332162", true},  // summed point by point
      {"poissoncdfrange 200 210 2", "code=0 out=0E+0", false},
      {"invpoissoncdf 0.5 2", "code=0 out=2E+0", false},
      {"invpoissoncdf 0 2", "code=0 out=0E+0", false},
      {"invpoissoncdf 1 2", "code=0 out=inf", false},
      {"invpoissoncdf 0.5 -1", "code=53 out=undef", false},
  });
}

// With n = 5 and p = 0.5 the points are 1, 5, 10, 10, 5 and 1 thirty-seconds, so the range 1 to 2
// is 15/32 = 0.46875 and the inverse of 0.4 is 2, because P(X <= 1) is only 0.1875. A p of 0 is
// accepted and so is 1E-15, but 1E-16 is refused. The lists have n + 1 slots, one for each count
// from 0 to n.
TEST(BinomialDistribution, ValuesAndCodes) {
  Check({
      {"binomialpdf 5 0.5 3", "code=0 result=3.125E-1", false},
      {"binomialpdf 5 0.5 6", "code=0 result=0E+0", false},
      {"binomialpdf 5 0.5 2.5", "code=53 result=undef", false},
      {"binomialpdf 5 1E-16 3", "code=53 result=undef", false},
      {"binomialpdf 5 1E-15 0", "code=0 result=1E+0", false},
      {"binomialpdf 5 0 0", "code=0 result=1E+0", false},
      {"binomialpdf 5 1 5", "code=0 result=1E+0", false},
      {"binomialcumulative 5 0.5 5", "code=0 result=1E+0", false},
      {"binomialcumulative 5 0.5 -1", "code=0 result=0E+0", false},
      {"binomialcumulative 5 0.5 2", "code=0 result=5E-1", false},
      {"binomialcdfrange 1 2 5 0.5", "code=0 out=4.6875E-1", false},
      {"binomialcdfrange 3 2 5 0.5", "code=16 out=0E+0", false},
      {"binomialcdf - 2 5 0.5", "code=0 out=5E-1", false},
      {"invbinomialcdf 0.4 5 0.5", "code=0 out=2E+0", false},
      {"invbinomialcdf 1 5 0.5", "code=0 out=5E+0", false},
      {"invbinomialcdf 0 5 0.5", "code=0 out=0E+0", false},
      {"invbinomialcdf 0 5 1", "code=53 out=undef", false},
      {"binomialpdflist 3 0.5", "code=0 slots={1.25E-1,3.75E-1,3.75E-1,1.25E-1}", true},
      {"binomialcdflist 3 0.5", "code=0 slots={1.25E-1,5E-1,8.75E-1,1E+0}", true},
      {"binomialpdflist 1000 0.5", "code=16", false},
      {"binomialpdflist 0 0.5", "code=53", false},
  });
}

// Counts start at 1, so the point at 0 is 0 and the range 2 to 3 with p = 0.5 is 0.25 + 0.125. The
// range 325 to 330 is 0.5^324 · (1 - 0.5^6) = 2.88E-98; a sum of flushed points would lose 329 and
// 330, which are both below 1E-99. The long inverse is ln(5.1E-14) / ln(1 - p), about 524361.
TEST(GeometricDistribution, ValuesAndCodes) {
  Check({
      {"geometricpdf 0.5 3", "code=0 result=1.25E-1", false},
      {"geometricpdf 0.5 0", "code=0 result=0E+0", false},
      {"geometricpdf 0 3", "code=0 result=0E+0", false},
      {"geometricpdf 1 1", "code=0 result=1E+0", false},
      {"geometricpdf 1 2", "code=0 result=0E+0", false},
      {"geometricpdf 0.9 300", "code=0 result=0E+0", false},
      {"geometriccumulative 0.9 150", "code=0 result=1E+0", false},
      {"geometriccdf - 3 0.5", "code=0 result=8.75E-1", false},
      {"geometriccdf 2 3 0.5", "code=0 result=3.75E-1", false},
      {"geometriccdf - -1 0.5", "code=16 result=undef", false},
      // Ranges from lower 2 on: bounds checked first, p = 1 and p = 0 exact,
      // a range past the points' 1E-99 flush still its (1 - p)^(lower - 1)
      // times the range's share.
      {"geometriccdf 2.5 3 0.5", "code=16 result=0E+0", false},
      {"geometriccdf 3 2 0.5", "code=16 result=0E+0", false},
      {"geometriccdf -4 -2 0.5", "code=0 result=0E+0", false},
      {"geometriccdf 0 5 1", "code=0 result=1E+0", false},
      {"geometriccdf 2 5 1", "code=0 result=0E+0", false},
      {"geometriccdf 2 5 0", "code=0 result=0E+0", false},
      {"geometriccdf 325 330 0.5", "code=0 result=2.88032822603", true},
      {"invgeometriccdf 0.999999999999949 5.836834782E-5", "code=0 out=5.24361E+5", false},
      {"invgeometriccdf 0.875 0.5", "code=0 out=3E+0", false},
      {"invgeometriccdf 0.5 0.5", "code=0 out=1E+0", false},
      {"invgeometriccdf 1 0.5", "code=0 out=inf", false},
      {"invgeometriccdf 1.5 0.5", "code=53 out=undef", false},
  });
}

// The point command takes the count, the sample size, the number of marked items and the
// population. For 1 3 4 10 that is C(4,1) · C(6,2) / C(10,3) = 4 · 15 / 120 = 0.5. A sample larger
// than the population gives 16, but a count X cannot take is simply 0.
TEST(HypergeometricDistribution, ValuesAndCodes) {
  Check({
      {"hypergeometricpdf 1 3 4 10", "code=0 result=5E-1", false},
      {"hypergeometricpdf 5 3 4 10", "code=0 result=0E+0", false},
      {"hypergeometricpdf -1 3 4 10", "code=0 result=0E+0", false},
      {"hypergeometricpdf 1 11 4 10", "code=16 result=undef", false},
      {"hypergeometricpdf 5 10 20 40", "code=0 result=2.835734448", true},
      {"hypergeometriccdf -5 -3 3 4 10", "code=0 result=0E+0", false},
      {"hypergeometriccdf 3 2 3 4 10", "code=16 result=0E+0", false},
      {"invhypergeometriccdf 0 3 4 10", "code=0 result=0E+0", false},
      {"invhypergeometriccdf 1 3 4 10", "code=0 result=3E+0", false},
      {"invhypergeometriccdf 1.5 3 4 10", "code=53 result=undef", false},
      {"lncombination 10 3", "code=0 result=4.787491742782", true},
      {"factorial 5", "code=0 result=1.2E+2 error=0", false},
      {"combination 10 3", "code=0 result=1.2E+2 error=0", false},
  });
}

// Guards running time as much as values. The large point lies at the centre of a distribution with
// standard deviation of about 7906, so its probability is near 0.399 / 7906 = 5.04E-5.
TEST(HypergeometricDistribution, BoundedWork) {
  // The upper bound beyond what X can take ends at min(n, M) at once.
  std::vector<std::string> a = RunProbeLines("hypergeometriccdf 0 1000000000 5 10 40\nhypergeometriccdf 0 5 5 10 40\n");
  ASSERT_EQ(a.size(), 2u);
  // Whole lines are compared, so code and value must both be unaffected by the oversized bound; a
  // sample of 5 cannot yield more than 5.
  EXPECT_EQ(a[0], a[1]);
  // Area 1 with M < n: the largest value X takes.
  Check({{"invhypergeometriccdf 1 10 3 40", "code=0 result=3E+0", false}});
  // 2.5·10^8 logarithm pairs would take minutes (past the test's time-out):
  // the ln-gamma route answers at once.
  Check({{"hypergeometricpdf 250000000 500000000 500000000 1000000000", "code=0 result=5.04", true}});
}

// One break setting covers both commands, so the second is stopped as well. What they leave behind
// differs: the Poisson range answers the error value err1, the hypergeometric one 0.
TEST(DiscreteDistributions, SummationsStopOnBreak) {
  Check({
      {"break 1", "code=0", false},
      {"poissoncdfrange 60 70 10", "code=1 out=err1", false},
      {"hypergeometriccdf 0 3 3 4 10", "code=1 result=0E+0", false},
      {"break 0", "code=0", false},
  });
}

}  // namespace
