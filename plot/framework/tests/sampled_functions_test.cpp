// Sampled real functions: the curve adapters and the value range of a
// function sampled on a grid.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "plot/framework/functions/tz_function.h"
#include "plot/framework/tests/plot_test_functions.h"
#include "testing/bcd_literals.h"

namespace {

using plottest::DoubleFunction;
using plottest::DoubleGraph;
using qvtest::Num;
using qvtest::Text;

TEST(SampledFunctions, CurveAdaptersReadTheGraph) {
  DoubleGraph circle([](double t) { return 3 * std::cos(t); }, [](double t) { return 3 * std::sin(t); }, false);
  TZGraphX x(&circle);
  TZGraphY y(&circle);
  EXPECT_EQ(Text(x.Evaluate(Num("0"))), "3E+0");
  EXPECT_EQ(Text(y.Evaluate(Num("0"))), "0E+0");
  // At the curve point itself the distance is 0, not undefined.
  TZGraphDist atPoint(&circle, OBCDPoint(Num("3"), Num("0")));
  EXPECT_EQ(Text(atPoint.Evaluate(Num("0"))), "0E+0");
  TZGraphDist fromCentre(&circle, OBCDPoint(Num("0"), Num("0")));
  EXPECT_EQ(Text(fromCentre.Evaluate(Num("0"))), "3E+0");
  // An undefined curve point stays undefined.
  DoubleGraph gap([](double) { return NAN; }, [](double t) { return t; }, true);
  TZGraphX gx(&gap);
  EXPECT_EQ(Text(gx.Evaluate(Num("1"))), "undef");
  // A clone shares the graph.
  std::unique_ptr<TZFunction> copy(fromCentre.Clone());
  EXPECT_EQ(static_cast<TZGraphDist*>(copy.get())->graph, &circle);
  EXPECT_EQ(Text(copy->Evaluate(Num("0"))), "3E+0");
  // The base kind is the identity, with or without a parameter.
  EXPECT_EQ(Text(x.EvaluateWithParameter(Num("7"), Num("1"))), "7E+0");
}

TEST(SampledFunctions, ValueRangeOfTheSamples) {
  DoubleFunction square([](double x) { return x * x; });
  struct Case {
    const char *lo, *hi, *step, *min, *max;
    int samples;
  } cases[] = {
      {"-1", "2", "0.5", "0E+0", "4E+0", 7},
      // A zero step samples 41 points 0.075 apart: 0 is not among them.
      {"-1", "2", "0", "6.25E-4", "4E+0", 41},
      // The end is reached with 1e-10 to spare.
      {"0", "0.3", "0.1", "0E+0", "9E-2", 4},
  };
  for (const Case& c : cases) {
    square.evaluations = 0;
    const OBCDRange r = SampleValueRange(square, Num(c.lo), Num(c.hi), Num(c.step));
    EXPECT_EQ(Text(r.low) + " " + Text(r.high), std::string(c.min) + " " + c.max) << c.step;
    EXPECT_EQ(square.evaluations, c.samples) << c.step;
  }
  DoubleFunction nowhere([](double) { return NAN; });
  const OBCDRange none = SampleValueRange(nowhere, Num("0"), Num("1"), Num("0.1"));
  EXPECT_EQ(Text(none.low) + " " + Text(none.high), "0E+0 0E+0");
  // Values that are no numbers are skipped.
  DoubleFunction reciprocal([](double x) { return x == 0 ? NAN : 1 / x; });
  const OBCDRange r = SampleValueRange(reciprocal, Num("-1"), Num("1"), Num("0.5"));
  EXPECT_EQ(Text(r.low) + " " + Text(r.high), "-2E+0 2E+0");
  // A step that makes no progress samples once instead of hanging.
  DoubleFunction one([](double) { return 1; });
  const OBCDRange huge = SampleValueRange(one, Num("1E20"), Num("2E20"), Num("1"));
  EXPECT_EQ(Text(huge.low), "1E+0");
  EXPECT_EQ(one.evaluations, 1);
}

TEST(SampledFunctions, RangeMembers) {
  const OBCDRange unit;
  EXPECT_EQ(Text(unit.low) + " " + Text(unit.high), "0E+0 1E+0");
  const OBCDRange r(Num("-2"), Num("6"));
  EXPECT_EQ(Text(r.Width()), "8E+0");
  OBCDRange scaled;
  r.ScaleAboutCentre(&scaled, Num("0.5"));
  EXPECT_EQ(Text(scaled.low) + " " + Text(scaled.high), "0E+0 4E+0");
  OBCDRange both;
  OBCDRange::Intersect(&both, r, OBCDRange(Num("1"), Num("9")));
  EXPECT_EQ(Text(both.low) + " " + Text(both.high), "1E+0 6E+0");
  EXPECT_TRUE(r.IsFinite());
  EXPECT_FALSE(OBCDRange(Num("0"), Num("inf")).IsFinite());
  EXPECT_FALSE(OBCDRange(Num("undef"), Num("1")).IsFinite());
}

}  // namespace
