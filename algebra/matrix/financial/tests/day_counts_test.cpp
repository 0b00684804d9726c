// Day serials, days between dates in the three day modes, shifted dates,
// and the cost / selling price / margin conversions.
#include <gtest/gtest.h>

#include "algebra/matrix/financial/day_counts.h"
#include "algebra/matrix/financial/prices.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

std::string Between(int y1, int m1, int d1, int y2, int m2, int d2, int mode) {
  OBCD out;
  FinDaysBetween(&out, y1, m1, d1, y2, m2, d2, mode);
  return Text(out);
}

TEST(DayCounts, Serials) {
  int32_t s = 0;
  FinActualSerial(1901, 1, 1, &s);
  EXPECT_EQ(s, 1);
  FinActualSerial(2099, 12, 31, &s);
  EXPECT_EQ(s, kFinLastSerial);
  int32_t feb28 = 0, mar1 = 0;
  FinActualSerial(2000, 2, 28, &feb28);
  FinActualSerial(2000, 3, 1, &mar1);
  EXPECT_EQ(mar1 - feb28, 2);  // 29 February 2000 counts
  Fin360Serial(1902, 3, 5, &s);
  EXPECT_EQ(s, 360 + 60 + 5);
  for (int32_t serial : {1, 59, 60, 365, 366, 1461, 36525, kFinLastSerial}) {
    int32_t y = 0, m = 0, d = 0, back = 0;
    FinSerialToDate(&y, &m, &d, serial);
    FinActualSerial(y, m, d, &back);
    EXPECT_EQ(back, serial) << y << "-" << m << "-" << d;
  }
}

TEST(DayCounts, DaysBetweenByMode) {
  EXPECT_EQ(Between(2024, 1, 15, 2024, 2, 14, 0), "3E+1");
  EXPECT_EQ(Between(2024, 2, 14, 2024, 1, 15, 0), "-3E+1");
  // 28 February 2023 is the month's last day: d1 30, then d2 31 becomes 30.
  EXPECT_EQ(Between(2023, 2, 28, 2023, 3, 31, 1), "3E+1");
  // 28 February 2024 is not: three days to 1 March.
  EXPECT_EQ(Between(2024, 2, 28, 2024, 3, 1, 1), "3E+0");
  // Both last days of February: both count as 30.
  EXPECT_EQ(Between(2023, 2, 28, 2024, 2, 29, 1), "3.6E+2");
  // Mode 2: 30/360 without the end-of-month rules.
  EXPECT_EQ(Between(2023, 2, 28, 2023, 3, 31, 2), "3.3E+1");
  EXPECT_EQ(Between(2023, 1, 31, 2023, 3, 31, 1), "6E+1");
}

TEST(DayCounts, DatesOutsideTheTablesGiveDomain) {
  EXPECT_EQ(Between(2024, 13, 1, 2024, 1, 1, 0), "err16");
  EXPECT_EQ(Between(2024, 1, 1, 2024, 0, 1, 1), "err16");
  EXPECT_EQ(Between(2024, 1, 32, 2024, 1, 1, 2), "err16");
  EXPECT_EQ(Between(2024, 1, 1, 2024, 1, 0, 0), "err16");
  EXPECT_EQ(Between(2024, -2147483647, 1, 2024, 1, 1, 0), "err16");
  // Years are not validated and cannot overflow the count.
  EXPECT_EQ(Between(-2147483647 - 1, 1, 1, 2147483647, 12, 31, 0).substr(0, 2), "7.");
}

TEST(DayCounts, ShiftDate) {
  int32_t y1 = 2099, m1 = 12, d1 = 1, y2 = 0, m2 = 0, d2 = 0;
  EXPECT_EQ(FinShiftDate(kFinShiftForward, 0, &y1, &m1, &d1, &y2, &m2, &d2, Num("30")), 0);
  EXPECT_EQ(y2 * 10000 + m2 * 100 + d2, 20991231);
  y2 = m2 = d2 = 7;
  for (const char* days : {"31", "1.5", "-72684", "inf", "err3"}) {
    EXPECT_EQ(FinShiftDate(kFinShiftForward, 0, &y1, &m1, &d1, &y2, &m2, &d2, Num(days)), 15) << days;
    EXPECT_EQ(y2 * 10000 + m2 * 100 + d2, 70707);  // unchanged
  }
  // 30/360 mode does not shift; a source month out of range neither.
  EXPECT_EQ(FinShiftDate(kFinShiftForward, 1, &y1, &m1, &d1, &y2, &m2, &d2, Num("1")), 15);
  int32_t bad = 14;
  EXPECT_EQ(FinShiftDate(kFinShiftForward, 0, &y1, &bad, &d1, &y2, &m2, &d2, Num("1")), 15);
  // Backward from date 2 into date 1.
  y2 = 2024, m2 = 2, d2 = 14;
  EXPECT_EQ(FinShiftDate(kFinShiftBackward, 0, &y1, &m1, &d1, &y2, &m2, &d2, Num("30")), 0);
  EXPECT_EQ(y1 * 10000 + m1 * 100 + d1, 20240115);
  y2 = 1901, m2 = 1, d2 = 1;
  EXPECT_EQ(FinShiftDate(kFinShiftBackward, 2, &y1, &m1, &d1, &y2, &m2, &d2, Num("1")), 15);
}

TEST(Prices, CostSellAndMargin) {
  OBCD out;
  FinMargin(&out, Num("75"), Num("100"));
  EXPECT_EQ(Text(out), "2.5E+1");
  FinCost(&out, Num("25"), Num("100"));
  EXPECT_EQ(Text(out), "7.5E+1");
  FinSell(&out, Num("75"), Num("25"));
  EXPECT_EQ(Text(out), "1E+2");
  // Nothing is checked: the decimal library's division by zero comes through.
  FinSell(&out, Num("75"), Num("100"));
  EXPECT_EQ(Text(out), "undef");
  FinMargin(&out, Num("75"), Num("0"));
  EXPECT_EQ(Text(out), "undef");
}

}  // namespace
