// The t and F distributions, the t critical value, the sample summaries and
// the Z and T tests and intervals end to end through `qvprobe stat`: codes,
// exact values, infinities and the edge cases the kernels promise (the
// values against outside references are in oracle/inference_oracle.py).
#include <gtest/gtest.h>

#include "statistics/tests/stat_probe_cases.h"

namespace {

using statprobecases::Check;

TEST(TDistribution, EdgeCases) {
  Check({
      // P(T > 0) = 0.5 by each method: series, incomplete beta, normal.
      {"tuppertail 0 1", "code=0 out=5E-1", false},
      {"tuppertail 0 7", "code=0 out=5E-1", false},
      {"tuppertail 0 7.5", "code=0 out=5E-1", false},
      {"tuppertail 0 3E6", "code=0 out=5E-1", false},
      // The symmetric interval with infinite bounds, replaced by 1E999.
      {"tcdf -inf inf 5", "code=0 probability=1E+0 lowerbound=-1E+999 upperbound=1E+999", false},
      {"tcdf 1 1 4", "code=0 probability=0E+0 lowerbound=1E+0 upperbound=1E+0", false},
      {"tcdf 2 1 4", "code=16 probability=undef", true},
      {"tcdf -2 3 0", "code=53 probability=undef", true},
      {"tcdf (1,2) 3 4", "error=argument 1 is no number", false},
      {"tpdf 1 0.5", "code=0 density=1.183046570", true},  // df 0.5 admitted
      {"tpdf 1 0", "code=53 density=undef", false},
      {"tpdf inf 3", "code=8 density=undef", false},
      {"invtcdf 0 10", "code=0 out=inf", false},
      {"invtcdf 0.5 10", "code=0 out=0E+0", false},
      {"invtcdf 1 10", "code=0 out=-inf", false},
      {"invtcdf 1.5 10", "code=53 out=undef", false},
      {"invtcdf 0.3 -1", "code=53 out=undef", false},
      {"tcdfbyvalue -inf inf 5", "code=0 probability=1E+0 lowerbound=-1E+999 upperbound=1E+999", false},
      // In the other engine mode the bounds are 1E299.
      {"mode 0", "code=0", false},
      {"tcdf -inf inf 5", "code=0 probability=1E+0 lowerbound=-1E+299 upperbound=1E+299", false},
  });
}

TEST(TCriticalValue, EdgeCases) {
  Check({
      {"tcriticalvalue 0.95 1", "code=0 lowerbound=-1.27062047361", true},  // tan(0.475 pi)
      {"tcriticalvalue 0 10", "code=0 lowerbound=0E+0 upperbound=0E+0", false},
      {"tcriticalvalue 0.95 0", "code=53 lowerbound=undef upperbound=undef", false},
      {"tcriticalvalue 1.5 10", "code=53 lowerbound=undef upperbound=undef", false},
      {"tcriticalvalue 0.95 4.5", "code=0 lowerbound=-2.658912347", true},
  });
}

TEST(FDistribution, EdgeCases) {
  Check({
      {"fpdf 0 2 3", "code=0 density=0E+0", false},
      {"fpdf 1E10 2 3", "code=0 density=0E+0", false},
      {"fpdf 1 2.5 3", "code=53 density=undef", false},
      {"fpdf 1 1E10 3", "code=53 density=undef", false},
      {"fcdf 0 inf 5 7", "code=0 probability=1E+0", false},
      {"fcdf 2 2 5 7", "code=0 probability=0E+0", false},
      {"fcdf 3 2 5 7", "code=16 probability=0E+0", false},
      {"fcdf -5 -1 5 7", "code=0 probability=0E+0", false},
      // ndf 2000001: refused by the cumulative kernel only.
      {"fcdf 1 2 2000001 3", "code=53 probability=undef", false},
      {"fpdf 1 2000001 3", "code=0 density=", true},
      {"invfcdf 0 2 2", "code=0 out=inf", false},
      {"invfcdf 1 2 2", "code=0 out=0E+0", false},
      {"invfcdf 0.5 0 2", "code=53 out=undef", false},
      {"fratiopvalue 0 3 0 10", "code=53 f=undef p=err53", false},
      {"fratiopvalue 0 3 5 10", "code=0 f=0E+0 p=1E+0", false},
      {"fratiopvalue 1E200 3 1E-200 10", "code=0 f=9.99E+99 p=0E+0", false},
      // A ratio beyond the ceiling with ms2 >= 1 alike.
      {"fratiopvalue 1E200 3 2 10", "code=0 f=9.99E+99 p=0E+0", false},
  });
}

TEST(SampleSummary, Lists) {
  Check({
      {"samplesummary {2,4,4,4,5,5,7,9} -", "code=0 n=8E+0 xbar=5E+0 sx=2.13808993529939E+0", false},
      // Frequencies must be integers here.
      {"samplesummary {1,2} {1,0.5}", "code=16 n=err16 xbar=err16 sx=err16", false},
      {"samplesummary {7} -", "code=0 n=1E+0 xbar=7E+0 sx=err53", false},
      {"samplesummary {1,@x+1} -", "code=0 n=2E+0 xbar=err8 sx=err8", false},
      {"samplesummary {1,2,3} {1,2}", "code=9 n=undef", true},
      {"samplesummary {} -", "code=9 n=undef", true},
      {"samplesummary nolist -", "code=4 n=undef", true},
      {"samplesummary {1,2,3} {0,0,0}", "code=9", true},
      // Frequencies totalling 0: n = 0 and 53 in the others.
      {"testonevarsumsfreq {1,2} {1,-1}",
       "code=1 n=0E+0 xbar=err53 sumx=err53 sumx2=err53 sigmax=err53 sx=err53", false},
      {"samplesummary {1,2,3} {1,-1,0}", "code=53 n=0E+0", true},
      // Nothing classified: an infinite sum stays infinite.
      {"testonevarsums {1E999,1E999}", "code=0 n=2E+0 xbar=1E+999 sumx=2E+999 sumx2=inf", true},
  });
}

TEST(ZTests, EdgeCases) {
  Check({
      {"onesampleztest 0 0 1 0 10", "code=0 z=0E+0 p=1E+0 xbar=0E+0 sx=undef n=undef", false},
      {"onesampleztest 1 5 2 5 10", "code=0 z=0E+0 p=5E-1", true},
      {"onesampleztest -1 5 2 5 10", "code=0 z=0E+0 p=5E-1", true},
      {"onesampleztest 0 0 0 1 1", "code=53", true},
      {"onesampleztest 0 0 1 1 1.5", "code=53", true},
      {"onesampleztest 0 0 1 undef 1", "code=8", true},
      {"onesampleztest 0 0 1 {1,2,3} {1,2,1}", "code=0 z=4E+0 p=6.334248366", true},
      // Number mode: sx = -1, mean and n results untouched.
      {"onesamplezint 0.95 1 0 1",
       "code=0 lower=-1.95996398454005E+0 upper=1.95996398454005E+0 sx=-1E+0 xbar=undef n=undef", false},
      {"onesamplezint 1 1 0 1", "code=53", true},
      {"onepropztest 0 0 5 10", "code=53", true},
      {"onepropztest 0 1 5 10", "code=53", true},
      {"onepropztest 0 0.5 11 10", "code=53", true},
      {"onepropztest 0 0.5 2.5 10", "code=53", true},
      // x = n: p̂ = 1, no margin; proportion intervals are not clipped.
      {"onepropzint 0.95 10 10", "code=0 lower=1E+0 upper=1E+0 phat=1E+0", false},
      {"twopropzint 0.95 1 10 9 10", "code=0 lower=-1.06", true},
      {"twopropztest 0 0 10 0 10", "code=53 z=err53", true},
      {"twosamplezint 0.95 1 1 {1,2} - 3 2", "error=both samples must be typed or both lists", false},
  });
}

TEST(ZTests, OverwhelmingTwoSampleEvidence) {
  // z below -1E11: "<" gives p = 0 and ">" p = 1 rather than a failure.
  Check({
      {"twosampleztest 1 1 1 -3E11 1 0 1", "code=0 z=-2.12132034355964E+11 p=0E+0", true},
      {"twosampleztest -1 1 1 -3E11 1 0 1", "code=0 z=-2.12132034355964E+11 p=1E+0", true},
      {"twosampleztest 0 1 1 -3E11 1 0 1", "code=0 z=-2.12132034355964E+11 p=0E+0", true},
      {"twopropztest 1 0 100000 100000 100000", "code=0 z=-4.47213595499958E+2 p=0E+0", true},
  });
}

TEST(TTests, EdgeCases) {
  Check({
      // n = 1 in all four kernels.
      {"onesamplettest 0 0 1 2 1", "code=53", true},
      {"twosamplettest 0 1 2 1 1 2 5 0", "code=53", true},
      {"onesampletint 0.95 1 2 1", "code=53", true},
      {"twosampletint 0.95 1 2 1 1 2 5 1", "code=53", true},
      // sx = 0: the test fails, the interval shrinks to the mean.
      {"onesamplettest 0 0 1 0 5", "code=53", true},
      {"onesampletint 0.95 3 0 5", "code=0 lower=3E+0 upper=3E+0", true},
      {"twosamplettest 0 1 0 5 2 0 5 1", "code=53", true},
      {"twosampletint 0.95 1 0 5 2 0 5 0", "code=53", true},
      // Unpooled: sp = 0; the sample results stay unwritten in number mode.
      {"twosamplettest 0 1 0 5 2 1 5 0",
       "code=0 t=-2.23606797749979E+0 p=8.9009342500085E-2 df=4E+0 xbar1=undef xbar2=undef sx1=undef sx2=undef "
       "n1=undef n2=undef sp=0E+0",
       false},
      {"onesampletint 1 1 2 5", "code=53", true},
      {"twosampletint 1 1 2 5 2 1 5 0", "code=53", true},
      {"onesampletint 0.95 0 9E999 5", "code=0 lower=-inf upper=inf", true},
      {"onesamplettest 1 0 0 1 5", "code=0 t=0E+0 p=5E-1", true},
      {"onesamplettest 0 0 0 1 5", "code=0 t=0E+0 p=1E+0", true},
      // A p below 1E-99 flushes to 0.
      {"onesamplettest -1 0 1E60 1 5", "code=0 t=2.23606797749979E+60 p=0E+0", true},
      {"twosamplettest 0 20 3 12 18 4 15 1",
       "code=0 t=1.43665705306872E+0 p=1.63212988776352E-1 df=2.5E+1 xbar1=undef xbar2=undef sx1=undef "
       "sx2=undef n1=undef n2=undef sp=3.59444015112228E+0",
       false},
      {"onesamplettest 0 0 {1,@x+1} - -", "code=8", true},
      {"onesamplettest 0 0 {1,2,3} - -", "code=0 t=3.46410161513776E+0 p=7.4179900227449E-2 xbar=2E+0 sx=1E+0 n=3E+0",
       false},
  });
}

}  // namespace
