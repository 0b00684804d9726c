// The numeric derivative (chord limits extrapolated to a zero step) and the
// Neville interpolation it extrapolates with.
#include <gtest/gtest.h>

#include <cmath>

#include "numbers/obcd_values.h"
#include "plot/framework/functions/numeric_derivative.h"
#include "plot/framework/tests/plot_test_functions.h"
#include "plot/framework/functions/tz_lagrange.h"
#include "testing/bcd_literals.h"

namespace {

using plottest::DoubleFunction;
using plottest::ToDouble;
using qvtest::Num;
using qvtest::Text;

TEST(NumericDerivative, QuadraticsAreFoundWithStatusTwo) {
  const struct {
    double a, b, c, x;
  } cases[] = {{1, 0, 0, 3}, {2, -3, 1, -1.5}, {-0.5, 4, 7, 10}, {3, 0, -2, 0}};
  for (const auto& c : cases) {
    DoubleFunction f([&](double x) { return c.a * x * x + c.b * x + c.c; });
    TZChordGradient chord(&f, plottest::FromDouble(c.x));
    int32_t status = 0;
    const OBCD slope = DerivativeLimit(chord, plottest::FromDouble(c.x), 0, &status);
    EXPECT_EQ(status, kLimitFound) << c.a << " " << c.x;
    EXPECT_NEAR(ToDouble(slope), 2 * c.a * c.x + c.b, 1e-5) << c.a << " " << c.x;
    // One evaluation at the anchor, one at x itself, a few halvings a side.
    EXPECT_LE(f.evaluations, 2 + 2 * 4) << c.a << " " << c.x;
  }
}

TEST(NumericDerivative, CornersAverageAndGapsAreUndefined) {
  DoubleFunction abs([](double x) { return std::fabs(x); });
  EXPECT_EQ(Text(TZApproximateDerivative(&abs, 1).Evaluate(Num("0"))), "0E+0");
  DoubleFunction root([](double x) { return x < 0 ? NAN : std::sqrt(x); });
  TZChordGradient chord(&root, Num("0"));
  int32_t status = 0;
  EXPECT_EQ(Text(DerivativeLimit(chord, Num("0"), 0, &status)), "undef");
  EXPECT_EQ(status, kLimitNone);
  // From the right alone the slopes grow without a limit in ten halvings.
  OneSidedLimit(chord, Num("0"), 1, &status);
  EXPECT_EQ(status, kLimitNone);
  // A chord that is a finite number at x itself is the answer at once.
  DoubleFunction constant([](double) { return 4; });
  status = 0;
  EXPECT_EQ(Text(DerivativeLimit(constant, Num("1"), 0, &status)), "4E+0");
  EXPECT_EQ(status, kLimitFound);
  EXPECT_EQ(constant.evaluations, 1);
  // A jump: flat on the right, without a limit on the left: undefined.
  DoubleFunction step([](double x) { return x < 0 ? 0 : 1; });
  EXPECT_EQ(Text(TZApproximateDerivative(&step, 1).Evaluate(Num("0"))), "undef");
}

TEST(NumericDerivative, HigherOrdersNestTheLimit) {
  DoubleFunction cube([](double x) { return x * x * x; });
  EXPECT_NEAR(ToDouble(TZApproximateDerivative(&cube, 2).Evaluate(Num("2"))), 12, 1e-4);
  DoubleFunction sine([](double x) { return std::sin(x); });
  EXPECT_NEAR(ToDouble(TZApproximateDerivative(&sine, 2).Evaluate(Num("1"))), -std::sin(1.0), 1e-4);
  std::unique_ptr<TZFunction> copy(TZApproximateDerivative(&cube, 1).Clone());
  EXPECT_NEAR(ToDouble(copy->Evaluate(Num("-1"))), 3, 1e-5);
}

TEST(NumericDerivative, LagrangeThroughTheTable) {
  const OBCD xs[] = {Num("0"), Num("1")};
  const OBCD ys[] = {Num("1"), Num("3")};
  TZLagrange line(xs, ys, 2);
  EXPECT_EQ(Text(line.lastCorrection), "0E+0");
  EXPECT_EQ(Text(line.Evaluate(Num("2"))), "5E+0");
  EXPECT_EQ(Text(line.lastCorrection), "2E+0");
  // At a node the value is that node's exactly.
  const OBCD px[] = {Num("-1"), Num("0.5"), Num("2"), Num("3.25")};
  const OBCD py[] = {Num("7"), Num("-2.5"), Num("0.125"), Num("11")};
  TZLagrange cubic(px, py, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Text(cubic.Evaluate(px[i])), Text(py[i])) << i;
    EXPECT_EQ(Text(cubic.lastCorrection), "0E+0") << i;
  }
  // The polynomial through samples of x^3 − x is x^3 − x.
  const OBCD sx[] = {Num("-2"), Num("-1"), Num("1"), Num("3")};
  const OBCD sy[] = {Num("-6"), Num("0"), Num("0"), Num("24")};
  TZLagrange samples(sx, sy, 4);
  EXPECT_EQ(Text(samples.Evaluate(Num("2"))), "6E+0");
  EXPECT_EQ(samples.NearestIndex(Num("0")), 1);  // equally near: the first
  EXPECT_EQ(samples.NearestIndex(Num("2.5")), 3);
  // Two equal abscissae give the undefined value.
  const OBCD twice[] = {Num("1"), Num("1")};
  TZLagrange degenerate(twice, ys, 2);
  EXPECT_EQ(Text(degenerate.Evaluate(Num("2"))), "undef");
  // One point: its value, the correction kept.
  TZLagrange single(xs, ys, 1);
  EXPECT_EQ(Text(single.Evaluate(Num("5"))), "1E+0");
  EXPECT_EQ(Text(single.lastCorrection), "0E+0");
  // A clone copies the table and starts without a correction.
  std::unique_ptr<TZFunction> copy(samples.Clone());
  EXPECT_EQ(Text(static_cast<TZLagrange*>(copy.get())->lastCorrection), "0E+0");
  EXPECT_EQ(Text(copy->Evaluate(Num("2"))), "6E+0");
}

}  // namespace
