// The bounded solver and the scanning root finder on functions given as C++
// code: a fake evaluator stands in for the algebra kernel, counts its calls
// and records the points asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/statistics_engine.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/powers.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"
#include "statistics/core/install_statistics_engine.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/numeric/bounded_solver.h"
#include "statistics/numeric/image_evaluation.h"
#include "statistics/numeric/scan_root_finder.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// Two images that only name the sides; the fake tells them apart by address.
const uint8_t kLeft[4] = {1};
const uint8_t kRight[4] = {2};
const uint8_t kVar[4] = {3};

// Every side is a captureless lambda or a function: a plain function pointer.
using Function = uint32_t (*)(const OBCD& x, OBCD* out);

class FakeEvaluator : public StatImageEvaluator {
 public:
  Function left = nullptr;
  Function right = [](const OBCD&, OBCD* out) { return *out = StatDigit(0), 0u; };
  uint32_t calls = 0;
  uint32_t breakAt = 0;  // the call that answers Break (0: none)
  std::vector<OBCD> points;

  uint32_t At(const uint8_t* image, const uint8_t*, CasNumberRecord* record) override {
    ++calls;
    points.push_back(record->re);
    if (breakAt != 0 && calls >= breakAt) return Fail(record, 1);
    OBCD out{};
    uint32_t code = (image == kRight ? right : left)(record->re, &out);
    if (code != 0) return Fail(record, code);
    record->re = out;
    record->im = StatDigit(0);
    return 0;
  }
  uint32_t AtRetry(const uint8_t* image, const uint8_t* var, CasNumberRecord* record) override {
    return At(image, var, record);
  }
  // The exact evaluation knows no more than the decimal one.
  uint32_t AtExact(const uint8_t* image, const uint8_t*, CasNumberRecord* record) override {
    OBCD out{};
    uint32_t code = (image == kRight ? right : left)(record->re, &out);
    if (code != 0) return Fail(record, code);
    record->re = out;
    record->im = StatDigit(0);
    return 0;
  }

 private:
  static uint32_t Fail(CasNumberRecord* record, uint32_t code) {
    BcdSetError(code, &record->re);
    record->im = StatDigit(0);
    return code;
  }
};

class NumericSolve : public ::testing::Test {
 protected:
  FakeEvaluator fake;
  void SetUp() override {
    StatSetImageEvaluator(&fake);
    SetSetupFlag(kSetupAngleUnit, 1);
    SetSetupFlag(kSetupComplexMode, 1);
  }
  void TearDown() override { StatSetImageEvaluator(nullptr); }

  uint16_t Bounded(uint16_t mode, const char* lo, const char* hi, const char* start, OBCD* x, OBCD* l = nullptr,
                   OBCD* r = nullptr, const char* tolerance = "1E-10") {
    OBCD lower = Num(lo), upper = Num(hi), s = Num(start), tol = Num(tolerance), lv{}, rv{};
    return NumSolveBounded(mode, kLeft, kRight, kVar, &lower, &upper, 1, 1, &s, x, l ? l : &lv, r ? r : &rv, &tol);
  }
  uint16_t Scan(const char* lo, const char* hi, const char* start, std::vector<OBCD>* roots, uint16_t kind = 0,
                uint8_t angleUnit = 1) {
    OBCD lower = Num(lo), upper = Num(hi), s = Num(start), tol = Num("1E-10"), results[kNumSolveMaxRoots];
    uint32_t count = 0;
    uint16_t code = NumSolveScan(kLeft, kRight, kVar, &lower, &upper, angleUnit, 1, &s, results, &count, &tol, kind);
    roots->assign(results, results + count);
    return code;
  }
};

uint32_t Sine(const OBCD& x, OBCD* out) {
  *out = x;
  return BcdSin(out, 1);
}

double AsDouble(const OBCD& x) { return std::stod(Text(x)); }

TEST_F(NumericSolve, BoundedChecksBoundsBeforeEvaluating) {
  fake.left = [](const OBCD& x, OBCD* out) { return *out = StatDifference(x, StatDigit(3)), 0u; };
  OBCD x{};
  EXPECT_EQ(Bounded(0, "2", "2", "1", &x), 16);
  EXPECT_EQ(Text(x), "err16");
  EXPECT_EQ(Bounded(0, "3", "2", "1", &x), 16);
  EXPECT_EQ(Bounded(0, "true", "2", "1", &x), 8);
  EXPECT_EQ(Bounded(0, "err5", "2", "1", &x), 5);
  EXPECT_EQ(fake.calls, 0u);
}

TEST_F(NumericSolve, BoundedNewtonAndTidyValues) {
  OBCD x{}, l{}, r{};
  fake.left = [](const OBCD& x, OBCD* out) { return *out = StatDifference(x, StatDigit(3)), 0u; };
  EXPECT_EQ(Bounded(0, "-inf", "inf", "1", &x, &l, &r), 0);
  EXPECT_EQ(Text(x), "3E+0");
  EXPECT_EQ(Text(l), "0E+0");
  // Found as 0.999999999999, where both sides are equal; 1 is a solution too.
  fake.left = [](const OBCD& x, OBCD* out) {
    *out = StatDifference(x, Num("0.999999999999"));
    if (StatEqual(x, StatDigit(1))) *out = StatDigit(0);
    return 0u;
  };
  EXPECT_EQ(Bounded(0, "0", "5", "0.5", &x), 0);
  EXPECT_EQ(Text(x), "1E+0");
  // 40 steps that halve the distance to a double root: 29, outputs filled.
  fake.left = [](const OBCD& x, OBCD* out) {
    return *out = StatSquareOf(StatDifference(x, Num("2.123456789"))), 0u;
  };
  EXPECT_EQ(Bounded(1, "0", "10", "3", &x, &l, &r, "1E-300"), 29);
  EXPECT_NEAR(AsDouble(x), 2.123456789, 1e-9);
  EXPECT_GT(AsDouble(l), 0.0);
  EXPECT_EQ(Text(r), "0E+0");
}

TEST_F(NumericSolve, BoundedInfiniteBoundSkipsItsStartValue) {
  fake.left = [](const OBCD& x, OBCD* out) { return *out = StatSum(StatSquareOf(x), StatDigit(1)), 0u; };
  OBCD x{};
  EXPECT_EQ(Bounded(0, "-5", "inf", "1", &x), 27);
  EXPECT_EQ(Text(x), "err27");
  bool sawLower = false;
  for (const OBCD& p : fake.points) {
    EXPECT_FALSE(StatEqual(p, Num("9E999")));
    sawLower = sawLower || StatEqual(p, Num("-5"));
  }
  EXPECT_TRUE(sawLower);
}

TEST_F(NumericSolve, BoundedRecoveryHalvesBackAtMostEightTimes) {
  // Undefined above 1E-3: the start 100 moves halfway to 0 eight times
  // (a midpoint is snapped to 4 digits only when that moves it by less
  // than 1E-4 relative), then start value 0 gives the root 0.
  fake.left = [](const OBCD& x, OBCD* out) {
    if (StatGreater(x, Num("1E-3"))) return BcdSetUndefined(out), 0u;
    return *out = x, 0u;
  };
  OBCD x{};
  EXPECT_EQ(Bounded(0, "-10", "1000", "100", &x), 0);
  EXPECT_EQ(Text(x), "0E+0");
  std::vector<std::string> firstRun;
  for (const OBCD& p : fake.points) {
    if (StatEqual(p, StatDigit(0))) break;
    firstRun.push_back(Text(p));
  }
  EXPECT_EQ(firstRun, (std::vector<std::string>{"1E+2", "5E+1", "2.5E+1", "1.25E+1", "6.25E+0", "3.125E+0",
                                                "1.5625E+0", "7.8125E-1", "3.90625E-1"}));
}

TEST_F(NumericSolve, BoundedBreakRestoresTheSetup) {
  fake.left = [](const OBCD& x, OBCD* out) { return *out = StatSum(StatSquareOf(x), StatDigit(1)), 0u; };
  fake.breakAt = 30;
  SetSetupFlag(kSetupAngleUnit, 0);
  SetSetupFlag(kSetupComplexMode, 2);
  OBCD x{};
  EXPECT_EQ(Bounded(0, "-5", "5", "1", &x), 1);
  EXPECT_EQ(GetSetupFlag(kSetupAngleUnit), 0);
  EXPECT_EQ(GetSetupFlag(kSetupComplexMode), 2);
  NumSolveResetUsed();
  EXPECT_EQ(NumSolveWasUsed(), 0);
  Bounded(0, "-5", "5", "1", &x);
  EXPECT_EQ(NumSolveWasUsed(), 1);
}

TEST_F(NumericSolve, ScanTouchingRootPoleAndBounds) {
  std::vector<OBCD> roots;
  fake.left = [](const OBCD& x, OBCD* out) { return *out = StatSquareOf(x), 0u; };
  EXPECT_EQ(Scan("-10", "10", "1", &roots), 0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(Text(roots[0]), "0E+0");
  fake.left = [](const OBCD& x, OBCD* out) {
    if (BcdTestZero(&(*out = x)) == 1) return BcdSetUndefined(out), 0u;
    return *out = StatQuotient(StatDigit(1), x), 0u;
  };
  EXPECT_EQ(Scan("-5", "5", "1", &roots), 27);
  EXPECT_TRUE(roots.empty());
  fake.left = [](const OBCD& x, OBCD* out) { return *out = StatDifference(x, StatDigit(1)), 0u; };
  EXPECT_EQ(Scan("-5", "5", "20", &roots), 0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(Text(roots[0]), "1E+0");
  EXPECT_EQ(Scan("2", "2", "2", &roots), 27);
  EXPECT_EQ(Scan("1", "1", "7", &roots), 0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(Scan("3", "2", "2", &roots), 16);
}

TEST_F(NumericSolve, ScanOfSineGivesMultiplesOfPi) {
  fake.left = Sine;
  std::vector<OBCD> roots;
  EXPECT_EQ(Scan("-10", "10", "1", &roots), 0);
  ASSERT_EQ(roots.size(), 7u);
  std::vector<int> ks;
  for (const OBCD& r : roots) {
    double v = AsDouble(r), k = std::round(v / M_PI);
    EXPECT_LE(std::fabs(v - k * M_PI), 1e-12 * std::max(1.0, std::fabs(v))) << Text(r);
    ks.push_back(static_cast<int>(k));
  }
  std::sort(ks.begin(), ks.end());
  EXPECT_EQ(ks, (std::vector<int>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST_F(NumericSolve, ScanUpwardPassStopsAtItsFifthRoot) {
  fake.left = Sine;
  std::vector<OBCD> roots;
  auto multiples = [&] {
    std::vector<int> ks;
    for (const OBCD& r : roots) ks.push_back(static_cast<int>(std::lround(AsDouble(r) / M_PI)));
    return ks;
  };
  EXPECT_EQ(Scan("-40", "40", "0.5", &roots), 0);
  EXPECT_EQ(multiples(), (std::vector<int>{1, 2, 3, 4, 5, 0, -1, -2, -3, -4}));
  // A start that is a root counts as the first of six.
  EXPECT_EQ(Scan("-40", "40", "0", &roots), 0);
  EXPECT_EQ(multiples(), (std::vector<int>{0, 1, 2, 3, 4, 5, -1, -2, -3, -4}));
}

TEST_F(NumericSolve, ScanGivesUpAfterItsEvaluations) {
  // No root and a slope that keeps turning: every evaluation of the scan
  // is spent (the bounded solver's own evaluations come on top).
  fake.left = [](const OBCD& x, OBCD* out) {
    OBCD s = StatProduct(x, StatDigit(10));
    BcdSin(&s, 1);
    return *out = StatSum(s, StatDigit(2)), 0u;
  };
  std::vector<OBCD> roots;
  EXPECT_EQ(Scan("1E5", "2E5", "1E5", &roots), 18);
  EXPECT_GE(fake.calls, kNumSolveMaxEvaluations);
}

TEST_F(NumericSolve, ScanWalksAroundUndefinedStretches) {
  std::vector<OBCD> roots;
  // The step jumps from f > 0 into the undefined part beyond 2; the walk
  // back finds the edge, where f < 0, and the root between.
  fake.left = [](const OBCD& x, OBCD* out) {
    OBCD d = StatDifference(StatDigit(2), x);
    if (StatLess(d, StatDigit(0))) return BcdSetUndefined(out), 0u;
    return *out = StatDifference(StatSqrtOf(d), Num("0.05")), 0u;
  };
  EXPECT_EQ(Scan("0", "10", "0", &roots), 0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(Text(roots[0]), "1.9975E+0");
  // Defined only above 0, with a root at e: the downward pass walks into
  // the undefined part once, back to its edge, then on to its end.
  fake.left = [](const OBCD& x, OBCD* out) {
    OBCD v = x;
    if (!StatGreater(x, StatDigit(0)) || BcdLn(&v) != 0) return BcdSetUndefined(out), 0u;
    return *out = StatDifference(v, StatDigit(1)), 0u;
  };
  EXPECT_EQ(Scan("-5", "5", "1", &roots), 0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_NEAR(AsDouble(roots[0]), M_E, 1e-12);
  EXPECT_LT(fake.calls, 2000u);
}

TEST_F(NumericSolve, ScanOfTrigonometrySnapsToThePeriod) {
  // sqrt(sin x) ends at a multiple of the half period, where its slope is
  // infinite: the edge of the domain snaps onto it in every angle unit.
  fake.left = [](const OBCD& x, OBCD* out) {
    OBCD v = x;
    uint16_t code = BcdSin(&v, static_cast<uint16_t>(GetSetupFlag(kSetupAngleUnit)));
    if (code != 0 || StatLess(v, StatDigit(0))) return BcdSetUndefined(out), 0u;
    return *out = StatSqrtOf(v), 0u;
  };
  struct Case {
    uint8_t unit;
    const char *lo, *hi, *start, *root;
  };
  for (const Case& c : {Case{0, "100", "300", "100", "1.8E+2"}, Case{2, "120", "350", "120", "2E+2"},
                        Case{1, "2", "5", "2", nullptr}}) {
    std::vector<OBCD> roots;
    EXPECT_EQ(Scan(c.lo, c.hi, c.start, &roots, 1, c.unit), 0) << int(c.unit);
    ASSERT_EQ(roots.size(), 1u) << int(c.unit);
    if (c.root != nullptr) EXPECT_EQ(Text(roots[0]), c.root);
    else EXPECT_NEAR(AsDouble(roots[0]), M_PI, 1e-13);
  }
}

TEST_F(NumericSolve, ScanProbesFarOutWhereFBehavesLikeAPower) {
  // x - 1E-20 x^3 looks like x for a long way; its root at 1E10 is found
  // by the probe far out.
  fake.left = [](const OBCD& x, OBCD* out) {
    OBCD cube = StatProduct(StatSquareOf(x), x);
    return *out = StatDifference(x, StatProduct(Num("1E-20"), cube)), 0u;
  };
  std::vector<OBCD> roots;
  EXPECT_EQ(Scan("0.5", "1E30", "1", &roots), 0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(Text(roots[0]), "1E+10");
}

TEST_F(NumericSolve, ScanOnHostDoublesFindsATouchingRoot) {
  uint32_t previous = BcdSetEngineMode(0);
  fake.left = [](const OBCD& x, OBCD* out) { return *out = StatSquareOf(StatDifference(x, Num("1.5"))), 0u; };
  std::vector<OBCD> roots;
  EXPECT_EQ(Scan("-10", "10", "0", &roots), 0);
  BcdSetEngineMode(previous);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(Text(roots[0]), "1.5E+0");
}

TEST_F(NumericSolve, IntegerSearchHalvesBlocksOnTheSign) {
  // Defined only at integers, so the scan finds nothing; the integer
  // search of kind 2 brackets 137 by blocks and bisection instead of
  // testing all 301 integers.
  fake.left = [](const OBCD& x, OBCD* out) {
    OBCD whole = x;
    BcdIntPart(&whole);
    if (!StatEqual(whole, x)) return BcdSetUndefined(out), 0u;
    return *out = StatDifference(x, Num("137")), 0u;
  };
  std::vector<OBCD> roots;
  EXPECT_EQ(Scan("-1000", "1000", "0.5", &roots, 2), 0);
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(Text(roots[0]), "1.37E+2");
  size_t integers = 0;
  for (const OBCD& p : fake.points) {
    OBCD whole = p;
    BcdIntPart(&whole);
    if (StatEqual(whole, p) && !StatLess(p, StatDigit(0)) && !StatGreater(p, Num("300"))) ++integers;
  }
  EXPECT_LT(integers, 40u);
  EXPECT_EQ(Scan("-1000", "1000", "0.5", &roots, 0), 27);
}

TEST_F(NumericSolve, BreakThroughTheKernelEntry) {
  InstallStatisticsEngine();
  fake.left = Sine;
  fake.breakAt = 50;
  SetSetupFlag(kSetupAngleUnit, 0);
  OBCD lower = Num("-10"), upper = Num("10"), start = Num("1"), tol = Num("1E-10"), results[kNumSolveMaxRoots];
  uint32_t count = 0;
  EXPECT_EQ(StatEngine().solveEquation(kLeft, kRight, kVar, &lower, &upper, 1, 1, &start, results, &count, &tol, 1),
            1u);
  EXPECT_EQ(GetSetupFlag(kSetupAngleUnit), 0);
  EXPECT_EQ(CasGetNumericSolving(), 0u);
  SetStatisticsEngineHooks(nullptr);
}

}  // namespace
