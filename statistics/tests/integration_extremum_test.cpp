// The numeric integral and the extremum search on functions given as C++
// code (a fake evaluator stands in for the algebra kernel), and the kernel's
// entries to them once the engine is installed.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>

#include "algebra/core/runtime/statistics_engine.h"
#include "numbers/obcd.h"
#include "numbers/powers.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"
#include "statistics/core/install_statistics_engine.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/numeric/extremum_search.h"
#include "statistics/numeric/image_evaluation.h"
#include "statistics/numeric/numeric_integration.h"
#include "testing/bcd_literals.h"

namespace integration_extremum_test {

using qvtest::Num;
using qvtest::Text;

const uint8_t kImage[4] = {1};
const uint8_t kVar[4] = {3};

class FakeEvaluator : public StatImageEvaluator {
 public:
  std::function<uint32_t(const OBCD& x, OBCD* out)> f;
  std::function<OBCD(const OBCD& x)> im;  // the imaginary part (none: 0)
  uint32_t calls = 0;
  uint32_t breakAt = 0;  // the call that answers Break (0: none)

  uint32_t At(const uint8_t*, const uint8_t*, CasNumberRecord* record) override {
    ++calls;
    if (breakAt != 0 && calls >= breakAt) return BcdSetError(1, &record->re);
    OBCD out{};
    if (uint32_t code = f(record->re, &out)) return BcdSetError(code, &record->re);
    record->im = im ? im(record->re) : StatDigit(0);
    record->re = out;
    return 0;
  }
  uint32_t AtRetry(const uint8_t* image, const uint8_t* var, CasNumberRecord* record) override {
    return At(image, var, record);
  }
  uint32_t AtExact(const uint8_t* image, const uint8_t* var, CasNumberRecord* record) override {
    return At(image, var, record);
  }
};

class IntegralExtremumTest : public ::testing::Test {
 protected:
  FakeEvaluator fake;
  void SetUp() override {
    fake.f = [](const OBCD& x, OBCD* out) { return *out = StatProduct(x, x), 0u; };
    StatSetImageEvaluator(&fake);
  }
  void TearDown() override {
    StatSetImageEvaluator(nullptr);
    SetStatisticsEngineHooks(nullptr);
  }
  uint16_t Integrate(const char* a, const char* b, const char* tol, CBCD* result) {
    OBCD lo = Num(a), hi = Num(b), t = Num(tol);
    return StatIntegrate(kImage, kVar, &lo, &hi, &t, 1, 1, result);
  }
};

TEST_F(IntegralExtremumTest, IntegralEdges) {
  CBCD r{};
  EXPECT_EQ(Integrate("0", "1", "1E-5", &r), 0u);
  EXPECT_EQ(Text(r.re), "3.3333333333E-1");
  EXPECT_EQ(Integrate("1", "0", "1E-5", &r), 0u);
  EXPECT_EQ(Text(r.re), "-3.3333333333E-1");
  fake.calls = 0;
  EXPECT_EQ(Integrate("2", "2", "1E-5", &r), 0u);
  EXPECT_EQ(Text(r.re), "0E+0");
  EXPECT_EQ(fake.calls, 2u);  // the two end values only
  EXPECT_EQ(Integrate("0", "1", "0", &r), 8u);
  EXPECT_EQ(Integrate("0", "1", "-1E-5", &r), 8u);
  OBCD lo = Num("0"), hi = Num("1"), undefinedTol{};
  BcdSetUndefined(&undefinedTol);
  EXPECT_EQ(StatIntegrate(kImage, kVar, &lo, &hi, &undefinedTol, 1, 1, &r), 0u);
  EXPECT_EQ(BcdClassify(&r.re), kBcdClassUndefined);
  // Undefined at the midpoint, an interior node of the first rule.
  fake.f = [](const OBCD& x, OBCD* out) {
    if (StatEqual(x, Num("0.5"))) BcdSetUndefined(out);
    else *out = x;
    return 0u;
  };
  EXPECT_EQ(Integrate("0", "1", "1E-5", &r), 27u);
  fake.breakAt = 5;
  EXPECT_EQ(Integrate("0", "1", "1E-5", &r), 1u);
}

// A Kronrod-Gauss difference of exactly 0.02 on the whole interval is a
// real disagreement, not the last digit's rounding: the interval is split
// instead of the root's Kronrod value (0.02) being returned. The integrand
// is v at the Kronrod-only node 0.991455371120813 of [-1, 1] (which no
// later node hits) and 0 elsewhere, so the Gauss value is 0 and the
// Kronrod value w * v = 0.02.
TEST_F(IntegralExtremumTest, IntegralRefinesASmallRoundDifference) {
  const OBCD node = Num("0.991455371120813"), weight = Num("0.0229353220105292"), target = Num("0.02");
  OBCD v = StatQuotient(target, weight);
  ASSERT_EQ(Text(StatProduct(weight, v)), "2E-2");
  fake.f = [&](const OBCD& x, OBCD* out) { return *out = StatEqual(x, node) ? v : StatDigit(0), 0u; };
  CBCD r{};
  EXPECT_EQ(Integrate("-1", "1", "1E-5", &r), 0u);
  EXPECT_GT(fake.calls, 15u);
  EXPECT_EQ(Text(r.re), "0E+0");
}

// e^(ix) over [0, 1] in Complex mode: sin 1 + i (1 - cos 1)
// (0.84147098480790, 0.45969769413186).
TEST_F(IntegralExtremumTest, ComplexIntegrand) {
  fake.f = [](const OBCD& x, OBCD* out) {
    *out = x;
    return static_cast<uint32_t>(BcdCos(out, kBcdRadians));
  };
  fake.im = [](const OBCD& x) {
    OBCD s = x;
    BcdSin(&s, kBcdRadians);
    return s;
  };
  CBCD r{};
  OBCD lo = Num("0"), hi = Num("1"), t = Num("1E-5");
  EXPECT_EQ(StatIntegrate(kImage, kVar, &lo, &hi, &t, 1, 2, &r), 0u);
  EXPECT_EQ(Text(r.re), "8.4147098481E-1");
  EXPECT_EQ(Text(r.im), "4.5969769413E-1");
}

TEST_F(IntegralExtremumTest, IntegralRestoresTheSetup) {
  SetSetupFlag(kSetupAngleUnit, 0);
  SetSetupFlag(kSetupComplexMode, 1);
  fake.breakAt = 7;
  CBCD r{};
  OBCD lo = Num("0"), hi = Num("1"), t = Num("1E-5");
  EXPECT_EQ(StatIntegrate(kImage, kVar, &lo, &hi, &t, 1, 2, &r), 1u);
  EXPECT_EQ(GetSetupFlag(kSetupAngleUnit), 0);
  EXPECT_EQ(GetSetupFlag(kSetupComplexMode), 1);
}

// A caller to whom 27 and 29 are the same (the kernel) lets a walk whose
// far end cannot settle stop early: sin(x)/x over [0, inf) gives 29 after a
// few hundred integrand values (the walk spends 3,500 rules of 15), while
// integrals that converge give the same bytes with or without the early
// stop, whichever end is infinite.
TEST_F(IntegralExtremumTest, FarEndThatCannotSettleStopsEarly) {
  fake.f = [](const OBCD& x, OBCD* out) -> uint32_t {
    if (!StatIsFinite(x)) return *out = StatDigit(0), 0u;
    OBCD s = x;
    if (uint16_t code = BcdSin(&s, kBcdRadians)) return code;
    *out = BcdTestZero(&s) == 1 ? StatDigit(1) : StatQuotient(s, x);
    return 0;
  };
  OBCD zero = Num("0"), infinity{}, t = Num("1E-5");
  BcdSetPlusInfinity(&infinity);
  CBCD r{};
  EXPECT_EQ(StatIntegrate(kImage, kVar, &zero, &infinity, &t, 1, 1, &r, true), 29u);
  EXPECT_LE(fake.calls, 2u + 15u * 43u);
  const std::pair<const char*, const char*> bounds[] = {{"0", "+"}, {"-", "0"}, {"1", "+"}, {"-", "-2"}};
  for (const auto& [from, to] : bounds) {
    for (int which = 0; which < 2; ++which) {
      fake.f = which == 0 ? std::function<uint32_t(const OBCD&, OBCD*)>([](const OBCD& x, OBCD* out) {
        *out = StatQuotient(StatDigit(1), StatSum(StatDigit(1), StatProduct(x, x)));
        return 0u;
      })
                          : [](const OBCD& x, OBCD* out) {
                              OBCD e = StatProduct(x, x);
                              BcdNegate(&e);
                              BcdExp(&e);
                              *out = StatProduct(x, e);
                              return 0u;
                            };
      auto bound = [](const char* b) {
        OBCD v = Num("0");
        if (b[0] == '+') BcdSetPlusInfinity(&v);
        else if (b[0] == '-' && b[1] == '\0') BcdSetMinusInfinity(&v);
        else v = Num(b);
        return v;
      };
      OBCD a = bound(from), b = bound(to);
      CBCD walked{}, stopped{};
      const uint16_t plain = StatIntegrate(kImage, kVar, &a, &b, &t, 1, 1, &walked);
      EXPECT_EQ(StatIntegrate(kImage, kVar, &a, &b, &t, 1, 1, &stopped, true), plain) << from << " " << to;
      EXPECT_EQ(Text(stopped.re), Text(walked.re)) << from << " " << to << " " << which;
      EXPECT_EQ(Text(stopped.im), Text(walked.im));
    }
  }
}

TEST_F(IntegralExtremumTest, KernelEntriesAreTheEngines) {
  InstallStatisticsEngine();
  OBCD lo = Num("0"), hi = Num("1"), t = Num("1E-5"), result8[2], result9[2];
  CBCD direct{};
  ASSERT_EQ(StatIntegrate(kImage, kVar, &lo, &hi, &t, 1, 1, &direct), 0u);
  // The trigonometric flag changes nothing.
  EXPECT_EQ(StatEngine().numIntegrate(kImage, kVar, &lo, &hi, &t, 1, 1, result8, 0), 0u);
  EXPECT_EQ(StatEngine().numIntegrate(kImage, kVar, &lo, &hi, &t, 1, 1, result9, 1), 0u);
  EXPECT_EQ(Text(result8[0]), Text(direct.re));
  EXPECT_EQ(Text(result9[0]), Text(direct.re));
  EXPECT_EQ(Text(result9[1]), Text(direct.im));
  OBCD n = Num("4"), low = Num("-1"), high = Num("2"), x{}, y{};
  EXPECT_EQ(StatEngine().numericExtremum(0, kImage, kVar, &low, &high, &n, 1, 1, &x, &y), 0u);
  EXPECT_EQ(Text(x), "0E+0");
  EXPECT_EQ(Text(y), "0E+0");
}

TEST_F(IntegralExtremumTest, ExtremumEdges) {
  OBCD x{}, y{};
  auto find = [&](uint16_t mode, const char* lo, const char* hi, const char* n) {
    OBCD a = Num(lo), b = Num(hi), digits = Num(n);
    return StatFindExtremum(mode, kImage, kVar, &a, &b, &digits, 1, 1, &x, &y);
  };
  EXPECT_EQ(find(0, "-1", "2", "4"), 0u);
  EXPECT_EQ(Text(x), "0E+0");
  EXPECT_EQ(Text(y), "0E+0");
  EXPECT_EQ(find(1, "-1", "2", "4"), 0u);
  EXPECT_EQ(Text(x), "2E+0");
  for (auto [lo, hi, n, code] : {std::tuple{"5", "5", "4", 16u}, {"6", "5", "4", 16u}, {"1", "2", "0", 8u},
                                 {"1", "2", "10", 8u}, {"1", "2", "2.5", 8u}}) {
    EXPECT_EQ(find(0, lo, hi, n), code) << lo << " " << hi << " " << n;
    EXPECT_EQ(BcdErrorCode(&x), code);
    EXPECT_EQ(BcdErrorCode(&y), code);
  }
  // A constant: ties move the best point to the upper end.
  fake.f = [](const OBCD&, OBCD* out) { return *out = StatDigit(3), 0u; };
  EXPECT_EQ(find(0, "1", "2", "4"), 0u);
  EXPECT_EQ(Text(x), "2E+0");
  // The snap to multiples of pi/120: the maximum of sin found to 9 digits
  // (about 1.57079632) moves to pi/2 where the value is no worse; found to
  // 4 digits (1.5708) it stays.
  fake.f = [](const OBCD& v, OBCD* out) {
    *out = v;
    return static_cast<uint32_t>(BcdSin(out, kBcdRadians));
  };
  EXPECT_EQ(find(1, "1", "2", "9"), 0u);
  EXPECT_EQ(Text(x), "1.5707963267949E+0");
  EXPECT_EQ(Text(y), "1E+0");
  EXPECT_EQ(find(1, "1", "2", "4"), 0u);
  EXPECT_EQ(Text(x), "1.5708E+0");
}

// An infinite bound where the function is already at the extremum's
// infinity: the result is that bound and value, nothing else evaluated.
TEST_F(IntegralExtremumTest, ExtremumAtAnInfiniteBound) {
  fake.f = [](const OBCD& v, OBCD* out) { return *out = v, 0u; };
  OBCD a{}, b = Num("5"), n = Num("4"), x{}, y{};
  BcdSetMinusInfinity(&a);
  EXPECT_EQ(StatFindExtremum(0, kImage, kVar, &a, &b, &n, 1, 1, &x, &y), 0u);
  EXPECT_EQ(BcdClassify(&x), kBcdClassMinusInfinity);
  EXPECT_EQ(BcdClassify(&y), kBcdClassMinusInfinity);
  EXPECT_EQ(fake.calls, 1u);
  // For a maximum the bound becomes -9E299 and the search runs.
  EXPECT_EQ(StatFindExtremum(1, kImage, kVar, &a, &b, &n, 1, 1, &x, &y), 0u);
  EXPECT_EQ(Text(x), "5E+0");
  EXPECT_GT(fake.calls, 2u);
}

TEST_F(IntegralExtremumTest, ExtremumDomainSearch) {
  // sqrt(x - 1) is undefined left of 1: the search narrows towards 1 and
  // the minimum lies there.
  fake.f = [](const OBCD& v, OBCD* out) {
    OBCD d = StatDifference(v, StatDigit(1));
    if (BcdSign(&d) == 2) return static_cast<uint32_t>(BcdSetError(17, out));
    return *out = StatSqrtOf(d), 0u;
  };
  OBCD a = Num("-5"), b = Num("5"), n = Num("4"), x{}, y{};
  EXPECT_EQ(StatFindExtremum(0, kImage, kVar, &a, &b, &n, 1, 1, &x, &y), 0u);
  EXPECT_EQ(Text(x), "1E+0");
  EXPECT_EQ(Text(y), "0E+0");
  // Defined only on [0.295, 0.305] (just one grid point, 0.3): the zoom
  // walks open the interval, whose left end is the minimum of x.
  fake.f = [](const OBCD& v, OBCD* out) {
    if (StatLess(v, Num("0.295")) || StatGreater(v, Num("0.305")))
      return static_cast<uint32_t>(BcdSetError(17, out));
    return *out = v, 0u;
  };
  EXPECT_EQ(StatFindExtremum(0, kImage, kVar, &a, &b, &n, 1, 1, &x, &y), 0u);
  EXPECT_EQ(Text(x), "2.95E-1");
  EXPECT_EQ(Text(y), "2.95E-1");
  EXPECT_EQ(StatFindExtremum(1, kImage, kVar, &a, &b, &n, 1, 1, &x, &y), 0u);
  EXPECT_EQ(Text(x), "3.05E-1");
  // Defined at the single point 0.3: the zoom ends there.
  fake.f = [](const OBCD& v, OBCD* out) {
    if (!StatEqual(v, Num("0.3"))) return static_cast<uint32_t>(BcdSetError(17, out));
    return *out = StatDigit(7), 0u;
  };
  EXPECT_EQ(StatFindExtremum(0, kImage, kVar, &a, &b, &n, 1, 1, &x, &y), 0u);
  EXPECT_EQ(Text(x), "3E-1");
  EXPECT_EQ(Text(y), "7E+0");
  // x on [0.25, 5] with an infinite value at 0.28, a non-real band
  // [0.2, 0.25) and undefined further left: the outward walk from 0.3 stops
  // at 0.28, the inward walk from 0.2 passes the band and finds 0.25.
  fake.f = [](const OBCD& v, OBCD* out) {
    if (StatLess(v, Num("0.2"))) return BcdSetUndefined(out), 0u;
    if (StatLess(v, Num("0.25"))) return static_cast<uint32_t>(BcdSetError(17, out));
    if (StatEqual(v, Num("0.28"))) return BcdSetPlusInfinity(out), 0u;
    return *out = v, 0u;
  };
  EXPECT_EQ(StatFindExtremum(0, kImage, kVar, &a, &b, &n, 1, 1, &x, &y), 0u);
  EXPECT_EQ(Text(x), "2.5E-1");
  EXPECT_EQ(Text(y), "2.5E-1");
  // sqrt(x): the boundary is 0, where no step is below the resolution.
  fake.f = [](const OBCD& v, OBCD* out) {
    if (StatLess(v, StatDigit(0))) return static_cast<uint32_t>(BcdSetError(17, out));
    return *out = StatSqrtOf(v), 0u;
  };
  EXPECT_EQ(StatFindExtremum(0, kImage, kVar, &a, &b, &n, 1, 1, &x, &y), 0u);
  EXPECT_EQ(Text(x), "0E+0");
  // Nowhere defined: 27.
  fake.f = [](const OBCD&, OBCD* out) { return static_cast<uint32_t>(BcdSetError(17, out)); };
  EXPECT_EQ(StatFindExtremum(0, kImage, kVar, &a, &b, &n, 1, 1, &x, &y), 27u);
}

}  // namespace integration_extremum_test
