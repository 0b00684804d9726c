// The engine's view of its neighbours: the kernel's entry table with its
// stand-ins and installation, the busy-period count, and the decimal names
// the engine uses for operations the number library names otherwise.
#include <gtest/gtest.h>

#include "algebra/core/runtime/statistics_engine.h"
#include "statistics/core/decimal_names.h"
#include "statistics/core/install_statistics_engine.h"
#include "statistics/core/shell_services.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

uint32_t FakeChiPD(const OBCD*, const OBCD*, OBCD* out) {
  *out = Num("0.25");
  return 0;
}

TEST(StatisticsEngineTable, StandInsAnswerUntilAnEntryIsInstalled) {
  SetStatisticsEngineHooks(nullptr);
  OBCD x = Num("1.5"), p{}, q{}, out = Num("9");
  EXPECT_EQ(StatEngine().bcdToFraction(&x, &p, &q, 15), 18u);
  EXPECT_EQ(Text(x), "1.5E+0");  // left alone
  EXPECT_EQ(StatEngine().chiPD(&x, &x, &out), 4u);
  EXPECT_EQ(Text(out), "9E+0");

  StatisticsEngineHooks hooks{};
  hooks.chiPD = FakeChiPD;
  SetStatisticsEngineHooks(&hooks);
  EXPECT_EQ(StatEngine().chiPD(&x, &x, &out), 0u);
  EXPECT_EQ(Text(out), "2.5E-1");
  EXPECT_EQ(StatEngine().tPD(&x, &x, &out), 4u);  // gaps keep their defaults

  InstallStatisticsEngine();
  EXPECT_NE(StatEngine().randomNext, StatEngineDefaults().randomNext);
  EXPECT_NE(StatEngine().numIntegrate, StatEngineDefaults().numIntegrate);
  EXPECT_NE(StatEngine().numericExtremum, StatEngineDefaults().numericExtremum);
  // The t density with df 1 at 0 is 1/pi.
  OBCD zero = Num("0"), one = Num("1");
  EXPECT_EQ(StatEngine().tPD(&zero, &one, &out), 0u);
  EXPECT_EQ(Text(out).substr(0, 12), "3.1830988618");
  // The engine's own: df 1.5 is no positive integer; ln C(5, 2) = ln 10.
  EXPECT_EQ(StatEngine().chiPD(&x, &x, &out), 53u);
  OBCD five = Num("5"), two = Num("2");
  EXPECT_EQ(StatEngine().lnBinomial(&five, &two, &out), 0u);
  EXPECT_EQ(Text(out).substr(0, 12), "2.3025850929");
  SetStatisticsEngineHooks(nullptr);
}

TEST(StatisticsShellServices, SetupBytesAndBusyPeriods) {
  CasResetDefaultSetupFlags();
  EXPECT_EQ(SetSetupFlag(kSetupAngleUnit, 1), 0u);
  EXPECT_EQ(SetSetupFlag(kSetupAngleUnit, 1), 1u);
  EXPECT_EQ(GetSetupFlag(kSetupAngleUnit), 1);
  CasResetDefaultSetupFlags();

  IdleNotify();  // a busy period an earlier test in this process left open
  uint32_t start = BusyPeriodCount();
  BusyBegin();
  BusyBegin();  // already busy: no new period
  EXPECT_EQ(BusyPeriodCount(), start + 1);
  IdleNotify();
  BusyBegin();
  EXPECT_EQ(BusyPeriodCount(), start + 2);
  IdleNotify();
}

TEST(StatisticsDecimalNames, ComplexArgumentLeavesTheImaginaryPart) {
  OBCD re = Num("0"), im = Num("1");
  EXPECT_EQ(BcdComplexArgument(&re, &im, 0), 0);
  EXPECT_EQ(Text(re), "9E+1");
  EXPECT_EQ(Text(im), "1E+0");
  OBCD x = Num("-7"), y = Num("3");
  EXPECT_EQ(BcdRemainder(&x, &y), 0);
  EXPECT_EQ(Text(x), "-1E+0");
  OBCD r = Num("3.14159265358979");
  EXPECT_EQ(BcdFromRadians(&r, 0), 0);
  EXPECT_EQ(Text(r), "1.8E+2");
}

}  // namespace
