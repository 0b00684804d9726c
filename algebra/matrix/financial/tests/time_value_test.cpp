// Simple and compound interest: the checks, the closed-form solves, the
// rate solve and the engine mode kept for the caller.
#include <gtest/gtest.h>

#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/time_value.h"
#include "numbers/engine/engine_dispatch.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// One compound-interest call with its values as text.
struct Ci {
  uint8_t code;
  const char *n, *rate, *pv, *pmt, *fv, *py, *cy;
  int payment = 0;
  int odd = 2;
};

std::string Solve(const Ci& c, uint16_t* status = nullptr) {
  OBCD out;
  const uint16_t s = FinCompoundInterest(c.code, &out, Num(c.n), Num(c.rate), Num(c.pv), Num(c.pmt), Num(c.fv),
                                         Num(c.py), Num(c.cy), c.payment, c.odd);
  if (status != nullptr) *status = s;
  return Text(out);
}

double Value(const std::string& text) { return std::stod(text); }

TEST(SimpleInterest, DayBasesAndFutureValue) {
  OBCD out;
  FinSimpleInterest(&out, Num("120"), Num("7"), Num("1000"), 0);
  EXPECT_NEAR(Value(Text(out)), -1000 * 0.07 * 120 / 365, 1e-11);
  FinSimpleInterest(&out, Num("120"), Num("7"), Num("1000"), 1);
  EXPECT_EQ(Text(out), "-2.33333333333333E+1");
  FinSimpleFutureValue(&out, Num("120"), Num("7"), Num("1000"), 1);
  EXPECT_EQ(Text(out), "-1.02333333333333E+3");
}

TEST(CompoundInterest, DomainChecksGiveTheirCodes) {
  const struct {
    Ci ci;
    uint16_t status;
    const char* out;
  } cases[] = {
      {{34, "0", "0", "-1000", "0", "1100", "1", "1"}, 16, "err16"},      // n = 0 solving I%
      {{38, "-1", "0", "-1000", "0", "1100", "1", "1"}, 16, "err16"},     // n negative for the residual
      {{34, "5", "0", "-1", "-1", "-1", "1", "1"}, 16, "err16"},         // all values negative
      {{35, "5", "-100", "0", "-1", "100", "1", "1"}, 16, "err16"},      // I% <= -100
      {{34, "360", "0", "10000", "-300", "0", "0", "12"}, 16, "err16"},
      {{34, "360", "0", "10000", "-300", "0", "10000", "12"}, 16, "err16"},
      {{34, "360", "0", "10000", "-300", "0", "2.5", "12"}, 43, "err43"},
      {{34, "360", "0", "10000", "-300", "0", "12", "err27"}, 43, "err43"},
      {{39, "360", "5", "10000", "-300", "0", "12", "12"}, 0, "err27"},  // unknown code keeps the preset
  };
  for (const auto& c : cases) {
    uint16_t status = 0;
    EXPECT_EQ(Solve(c.ci, &status), c.out) << int(c.ci.code) << " " << c.ci.n;
    EXPECT_EQ(status, c.status);
  }
}

TEST(CompoundInterest, RateSolves) {
  // The first estimate 0.1 is already the root.
  EXPECT_EQ(Solve({34, "1", "0", "-1000", "0", "1100", "1", "1"}), "1E+1");
  // n * PMT + PV + FV = 0: exactly zero, no iteration.
  EXPECT_EQ(Solve({34, "10", "7", "-1000", "100", "0", "1", "1"}), "0E+0");
  // n = 1, PV = 0, payments at the end: the rate is not determined.
  EXPECT_EQ(Solve({34, "1", "0", "0", "-100", "110", "1", "1"}), "err27");
  // Signs that cannot balance.
  EXPECT_EQ(Solve({34, "10", "0", "1000", "100", "0", "1", "1"}), "err27");
  // A monthly loan: 360 payments of 599.55 on 100000 is 6 % a year.
  EXPECT_NEAR(Value(Solve({34, "360", "0", "100000", "-599.550525152752", "0", "12", "12"})), 6, 1e-10);
}

TEST(CompoundInterest, SmallRatesConvergeThroughDirectPowers) {
  // Rates near 0: with the cached powers the residual's rounding noise keeps
  // the relative step above 1e-9 until the step limit; the solve then runs
  // again on direct powers. References: the roots of the balance equations
  // solved at 30 digits (mpmath).
  EXPECT_NEAR(Value(Solve({34, "2", "0", "-9399.001201", "-849.909845", "11096.207423", "1", "1"})),
              -0.0133023513382351, 1e-11);
  // Payments at the beginning, 12 a year: a nominal 0.048 %. The annuity
  // factor ((1 + i)^m - 1)/i at i = 4E-5 comes from its series (the
  // difference of the power and 1 kept 7 digits, the rate 8); what is left
  // is the balance's own cancellation of terms near 1E6.
  EXPECT_NEAR(Value(Solve({34, "2", "0", "751174.17", "210503.36", "-1172266.4", "12", "12", 1, 0})),
              0.0480866705791992, 1e-11);
}

TEST(CompoundInterest, ClosedFormSolvesAndResidual) {
  const Ci pmt{36, "360", "6", "100000", "0", "0", "12", "12"};
  EXPECT_EQ(Solve(pmt), "-5.99550525152753E+2");
  EXPECT_NEAR(Value(Solve({33, "0", "6", "100000", "-599.550525152753", "0", "12", "12"})), 360, 1e-7);
  EXPECT_NEAR(Value(Solve({35, "360", "6", "0", "-599.550525152753", "0", "12", "12"})), 100000, 1e-6);
  EXPECT_NEAR(Value(Solve({37, "360", "6", "100000", "-599.550525152753", "0", "12", "12"})), 0, 1e-6);
  // Zero rate: the zero-rate form, n * PMT + PV + FV = 0.
  EXPECT_EQ(Solve({37, "10", "0", "-1000", "50", "0", "1", "1"}), "5E+2");
  EXPECT_EQ(Solve({33, "0", "0", "-1000", "50", "500", "1", "1"}), "1E+1");
  // Code 38 is the residual: 0 for a consistent set.
  EXPECT_EQ(Solve({38, "1", "10", "-1000", "0", "1100", "1", "1"}), "0E+0");
  // Monthly payments, quarterly compounding: a different rate per period
  // than monthly compounding.
  EXPECT_NE(Solve({36, "12", "12", "1000", "0", "0", "12", "4"}), Solve({36, "12", "12", "1000", "0", "0", "12", "12"}));
}

TEST(CompoundInterest, OddPeriodSettingsDifferForFractionalN) {
  const std::string ci = Solve({35, "10.5", "5", "0", "-100", "0", "1", "1", 0, 0});
  const std::string si = Solve({35, "10.5", "5", "0", "-100", "0", "1", "1", 0, 1});
  const std::string off = Solve({35, "10.5", "5", "0", "-100", "0", "1", "1", 0, 2});
  EXPECT_NE(ci, si);
  EXPECT_NE(si, off);
  // A whole n: the odd-period settings agree.
  EXPECT_EQ(Solve({35, "10", "5", "0", "-100", "0", "1", "1", 0, 0}), Solve({35, "10", "5", "0", "-100", "0", "1", "1", 0, 2}));
}

TEST(CompoundInterest, EngineModeIsRestoredOnEveryPath) {
  for (uint32_t mode : {0u, 1u}) {
    qvtest::EngineModeGuard guard(mode);
    Solve({34, "0", "0", "-1000", "0", "1100", "1", "1"});  // early domain failure
    EXPECT_EQ(BcdGetEngineMode(), mode);
    Solve({34, "360", "0", "100000", "-599.55", "0", "12", "12"});  // full solve
    EXPECT_EQ(BcdGetEngineMode(), mode);
  }
}

TEST(NewtonStep, GivesUpAfter256StepsWithTheBestRate) {
  FinTvmState s{};
  s.i = Num("0.5");
  s.f = Num("1");
  s.df = Num("1");
  s.bestAbsF = Num("2");
  s.bestRate = Num("0");
  OBCD out;
  int steps = 0;
  uint16_t status = 1;
  while (status == 1 && steps < 1000) {
    status = FinNewtonStep(&s, &out);
    ++steps;
  }
  EXPECT_EQ(status, 15);
  EXPECT_EQ(steps, 256);
  EXPECT_EQ(Text(out), "err27");
  EXPECT_EQ(Text(s.i), "5E-1");  // the rate where |f| was smallest
}

TEST(NewtonStep, FinalRateInPercentAndBelowMinusOneFails) {
  FinTvmState s{};
  s.bestAbsF = Num("1");
  s.f = Num("0");
  s.i = Num("0.025");
  OBCD out;
  EXPECT_EQ(FinNewtonStep(&s, &out), 0);
  EXPECT_EQ(Text(out), "2.5E+0");
  s.i = Num("-1");
  EXPECT_EQ(FinNewtonStep(&s, &out), 15);
  EXPECT_EQ(Text(out), "err27");
}

TEST(Conventions, StatusErrorsAndIntegerRule) {
  OBCD out;
  const struct {
    uint16_t status, code;
  } map[] = {{1, 1}, {15, 27}, {16, 8}, {3, 4}, {0, 4}};
  for (const auto& m : map) {
    EXPECT_EQ(FinSetStatusError(&out, m.status), m.code);
    EXPECT_EQ(Text(out), "err" + std::to_string(m.code));
  }
  int32_t v = 0;
  EXPECT_EQ(FinIntegerInRange(Num("12.7"), 1, 9999, &v), 0);
  EXPECT_EQ(v, 12);
  EXPECT_EQ(FinIntegerInRange(Num("40000"), 1, 99999, &v), 15);
  EXPECT_EQ(FinIntegerInRange(Num("0"), 1, 9999, &v), 15);
  EXPECT_EQ(FinIntegerInRange(Num("inf"), 1, 9999, &v), 15);
  OBCD p;
  FinPowOnePlus(Num("0.1"), Num("2"), &p);
  EXPECT_EQ(Text(p), "1.21E+0");
}

}  // namespace
