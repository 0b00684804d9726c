// The gamma and beta functions: known values, the branch points of the
// incomplete gamma and beta functions, refused arguments and Break.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/break_poll.h"
#include "statistics/distributions/beta_functions.h"
#include "statistics/distributions/gamma_functions.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// std::stod throws on text such as "undef" or "err53", so this is for numeric results only.
double D(const OBCD& x) { return std::stod(Text(x)); }

// Without a code pointer a failure code is dropped, so callers that omit it rely on the value
// check alone.
OBCD LnGamma(const char* x, uint16_t* code = nullptr) {
  OBCD a = Num(x), out{};
  uint16_t c = StatLnGamma(&a, &out);
  if (code != nullptr) *code = c;
  return out;
}

OBCD Gamma(uint16_t (*f)(const OBCD*, const OBCD*, OBCD*), const char* a, const char* x) {
  OBCD av = Num(a), xv = Num(x), out{};
  EXPECT_EQ(f(&av, &xv, &out), 0u);
  return out;
}

TEST(GammaFunctions, LnGammaKnownValues) {
  EXPECT_LT(std::fabs(D(LnGamma("1"))), 1e-13);
  EXPECT_LT(std::fabs(D(LnGamma("2"))), 1e-13);
  EXPECT_NEAR(D(LnGamma("0.5")), std::log(std::sqrt(M_PI)), 1e-13);
  uint16_t code = 99;
  // A negative integer is answered with this marker value and code 0, so the code alone does not
  // reveal it.
  EXPECT_EQ(Text(LnGamma("-1", &code)), "-2.147483648E+9");
  EXPECT_EQ(code, 0u);
}

TEST(GammaFunctions, IncompleteGammaBothSides) {
  // With a = 1 the method changes at x = a + 1 = 2, so 1.9999, 2 and 2.0001 check that both sides
  // meet. Here P(1, x) is simply 1 - e^(-x).
  for (const char* x : {"0.3", "1", "1.9999", "2", "2.0001", "7", "30"}) {
    double p = D(Gamma(StatGammaP, "1", x));
    EXPECT_NEAR(p, 1 - std::exp(-std::stod(x)), 1e-13) << x;  // chi-square with 2 degrees of freedom
    double q = D(Gamma(StatGammaQ, "1", x));
    EXPECT_NEAR(p + q, 1, 1e-14) << x;
  }
  // At x = a + 1 the continued fraction: Q = e^(-x)·x^a·F/Γ(a).
  OBCD f = Gamma(StatGammaContinuedFraction, "2.5", "3.5");
  double expected = std::exp(-3.5) * std::pow(3.5, 2.5) * D(f) / std::tgamma(2.5);
  EXPECT_NEAR(D(Gamma(StatGammaQ, "2.5", "3.5")), expected, 1e-13);
}

TEST(GammaFunctions, SeriesStopsOnBreak) {
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  OBCD a = Num("2"), x = Num("1"), out{};
  EXPECT_EQ(StatGammaSeries(&a, &x, &out), 1u);
  // x = 1 is below a + 1 = 3, so P takes the series and must hand its Break code on.
  EXPECT_EQ(StatGammaP(&a, &x, &out), 1u);
  // The poll outlives the test unless removed, and would then break off later series in this
  // process.
  platform::SetBreakPoll(nullptr);
}

TEST(GammaFunctions, TLogKernel) {
  OBCD zero = Num("0"), n = Num("4"), out{};
  StatTLogKernel(&zero, &n, &out);
  EXPECT_NEAR(D(out), -std::log(2.0), 1e-14);
  // With n = 4 the factor (n + 1)/2 is 2.5. At 1E30 the result is about -342.6, so the tolerance
  // grows with its size.
  for (const char* x : {"0.1", "2", "-2", "5", "1E30"}) {
    OBCD xv = Num(x);
    StatTLogKernel(&xv, &n, &out);
    double xd = std::stod(x);
    EXPECT_NEAR(D(out), -2.5 * std::log1p(xd * xd / 4) - std::log(2.0), 1e-12 * (1 + std::fabs(D(out)))) << x;
  }
}

// y is passed as 1 - x, and i and j are the two complementary results, adding up to 1.
struct BetaCase {
  const char *a, *b, *x, *y;
  uint16_t code;
  double i, j;
};

TEST(BetaFunctions, IncompleteBeta) {
  const BetaCase cases[] = {
      {"2", "3", "0", "1", 0, 0, 1},
      {"2", "3", "1", "0", 0, 1, 0},
      {"1", "1", "0.5", "0.5", 0, 0.5, 0.5},
      {"2", "5", "0.2", "0.8", 0, 0.34464, 0.65536},  // direct
      {"2", "5", "0.8", "0.2", 0, 0.99840, 0.0016},   // swapped
      {"2", "5", "0.3", "0.700000000001", 0, 0.579825, 0.420175},
  };
  for (const BetaCase& c : cases) {
    OBCD a = Num(c.a), b = Num(c.b), x = Num(c.x), y = Num(c.y), i{}, j{};
    ASSERT_EQ(StatIncompleteBeta(&a, &b, &x, &y, &i, &j), c.code) << c.x;
    EXPECT_NEAR(D(i), c.i, 5e-6) << c.x;
    EXPECT_NEAR(D(j), c.j, 5e-6) << c.x;
  }
  // Each row breaks one rule: x + y is off by 1E-7 (the 1E-12 excess above still passes), a is
  // zero, b is negative.
  const char* refused[][4] = {{"2", "3", "0.3", "0.7000001"}, {"0", "3", "0.3", "0.7"}, {"2", "-1", "0.3", "0.7"}};
  for (const auto& r : refused) {
    OBCD a = Num(r[0]), b = Num(r[1]), x = Num(r[2]), y = Num(r[3]), i{}, j = Num("7");
    EXPECT_EQ(StatIncompleteBeta(&a, &b, &x, &y, &i, &j), 53u);
    EXPECT_EQ(Text(j), "7E+0");  // not written
  }
}

TEST(BetaFunctions, LogarithmsOfBeta) {
  // This is ln B(x, 1/2). For tiny x, B is close to 1/x, so 1E-16 gives about 16 ln 10 = 36.84.
  OBCD x = Num("20"), out{};
  StatLnBetaHalf(&x, &out);
  EXPECT_NEAR(D(out), -0.91925184440660, 1e-14);
  x = Num("1E-16");
  StatLnBetaHalf(&x, &out);
  EXPECT_NEAR(D(out), 36.841361487904, 1e-11);
  // B(2, 3) = 1!·2!/4! = 1/12.
  OBCD a = Num("2"), b = Num("3");
  StatLnBeta(&a, &b, &out);
  EXPECT_NEAR(D(out), std::log(1.0 / 12), 1e-12);  // ln-gamma accuracy
  // B(1/2, 1/2) = pi, whose logarithm is twice ln-gamma of 1/2; one object serves as both
  // arguments.
  a = Num("0.5");
  StatLnBeta(&a, &a, &out);
  EXPECT_NEAR(D(out), 2 * 0.5723649429247, 1e-13);
}

}  // namespace
