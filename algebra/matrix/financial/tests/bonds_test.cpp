// Bond schedules, prices and yields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/matrix/financial/bonds.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// A B D N days, or "15".
std::string Schedule(int y1, int m1, int d1, int y2, int m2, int d2, int mode, int semi) {
  // A nonzero status replaces the whole result, so "15" alone means failure, while a success
  // always prints five numbers.
  int32_t a = 0, b = 0, d = 0, n = 0, days = 0;
  const uint16_t s = FinBondSchedule(&a, &b, &d, &n, &days, y1, m1, d1, y2, m2, d2, mode, semi);
  if (s != 0) return std::to_string(s);
  return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(d) + " " + std::to_string(n) + " " +
         std::to_string(days);
}

// In these cases mode 1 counts 30-day months and semi 1 pays twice a year. From the coupon on 15
// March to 1 May is 30 + 16 = 46 days, which leaves 180 - 46 = 134 to 15 September. Twelve coupons
// remain, so the days to maturity are 134 + 11 * 180 = 2114.
TEST(BondSchedule, ThirtyThreeSixty) {
  EXPECT_EQ(Schedule(2024, 5, 1, 2030, 3, 15, 1, 1), "46 134 180 12 2114");
  // Settlement on a coupon date: no accrued days and one coupon fewer.
  EXPECT_EQ(Schedule(2024, 3, 15, 2030, 3, 15, 1, 1), "0 180 180 12 2160");
  EXPECT_EQ(Schedule(2024, 3, 16, 2030, 3, 15, 1, 1), "1 179 180 12 2159");
  // With semi 0 the period doubles to 360 days and the coupons halve to 6, but the days to
  // maturity stay at 6 * 360 = 2160.
  EXPECT_EQ(Schedule(2024, 3, 15, 2030, 3, 15, 1, 0), "0 360 360 6 2160");
  // Settlement after maturity: no coupons.
  EXPECT_EQ(Schedule(2031, 1, 1, 2030, 3, 15, 1, 0), "0 0 0 0 -286");
}

TEST(BondSchedule, ActualDaysWalkBack) {
  // Mode 0 counts calendar days: 47 from 15 March to 1 May and 137 on to 15 September, a period of
  // 184. The yearly case below shares the 47 accrued days but runs to 15 March 2025, 47 + 318 =
  // 365.
  EXPECT_EQ(Schedule(2024, 5, 1, 2030, 3, 15, 0, 1), "47 137 184 12 2144");
  EXPECT_EQ(Schedule(2024, 5, 1, 2030, 3, 15, 0, 0), "47 318 365 6 2144");
  // Maturity 31 August: the coupons alternate between the last days of
  // February and August (29 February in 2028).
  EXPECT_EQ(Schedule(2024, 9, 1, 2030, 8, 31, 0, 1), "1 180 181 12 2190");
  EXPECT_EQ(Schedule(2028, 3, 1, 2030, 8, 31, 0, 1), "1 183 184 5 913");
  // On the coupon date 29 February 2028 itself.
  EXPECT_EQ(Schedule(2028, 2, 29, 2030, 8, 31, 0, 1), "0 184 184 5 914");
}

TEST(BondSchedule, DatesOutOfRange) {
  // The range is narrower than that of the day serials: FinActualSerial takes years 1901 and 2099,
  // but a bond dated 1901 or 2098 fails here. Month and day are checked on both dates.
  EXPECT_EQ(Schedule(1901, 5, 1, 2030, 3, 15, 0, 1), "15");
  EXPECT_EQ(Schedule(2024, 5, 1, 2098, 3, 15, 0, 1), "15");
  EXPECT_EQ(Schedule(2024, 13, 1, 2030, 3, 15, 0, 1), "15");
  EXPECT_EQ(Schedule(2024, 5, 1, 2030, 14, 15, 1, 1), "15");
  EXPECT_EQ(Schedule(2024, 5, 0, 2030, 3, 15, 0, 1), "15");
  EXPECT_EQ(Schedule(2024, 5, 1, 2030, 3, 32, 0, 0), "15");
}

std::string Price(const char* rdv, const char* cpn, const char* yld, const char* n, int comp, int interval = 1,
                  std::vector<int> dates = {0, 0, 0, 0, 0, 0}, int mode = 0) {
  // The outputs are price, accrued interest and their sum, in that order, and all are printed even
  // on failure, so the error stored in each is tested along with the status.
  OBCD p, i, c;
  const uint16_t s = FinBondPrice(&p, &i, &c, Num(rdv), Num(cpn), Num(yld), Num(n), dates[0], dates[1], dates[2],
                                  dates[3], dates[4], dates[5], comp, interval, mode);
  return std::to_string(s) + " " + Text(p) + " " + Text(i) + " " + Text(c);
}

TEST(BondPrice, AtParInTermMode) {
  // When coupon and yield are equal the price is the redemption value for any n. For n = 2 at 5 %:
  // 5 / 1.05 + 105 / 1.1025 = 100. The sign is negative because the buyer pays it, and a term
  // given as n has no accrued days.
  for (const char* n : {"1", "2", "10", "60"}) {
    EXPECT_EQ(Price("100", "5", "5", n, 0), "0 -1E+2 0E+0 -1E+2") << n;
    EXPECT_EQ(Price("100", "5", "5", n, 1), "0 -1E+2 0E+0 -1E+2") << n;
  }
  EXPECT_EQ(Price("100", "0", "0", "10", 0), "0 -1E+2 0E+0 -1E+2");  // no yield: the coupons undiscounted
}

TEST(BondPrice, Failures) {
  // The status and the stored error are separate codes: a negative redemption value returns 16 but
  // stores err27, while a bad n stores the code it returns.
  EXPECT_EQ(Price("-1", "5", "5", "10", 0), "16 err27 err27 err27");
  EXPECT_EQ(Price("100", "5", "5", "2.5", 0), "43 err43 err43 err43");
  EXPECT_EQ(Price("100", "5", "5", "0", 0), "16 err16 err16 err16");
  EXPECT_EQ(Price("100", "5", "5", "10000", 0), "16 err16 err16 err16");
  // With interval 0 the dates decide instead of n, so the 0 passed for n is not what fails; the
  // status 15 matches the one FinBondSchedule gives for the year 2098.
  EXPECT_EQ(Price("100", "5", "5", "0", 0, 0, {2024, 1, 1, 2098, 1, 1}), "15 err27 err27 err27");
  // Settlement not before maturity: no coupon left.
  EXPECT_EQ(Price("100", "5", "5", "0", 0, 0, {2031, 1, 1, 2030, 1, 1}), "16 err16 err16 err16");
}

TEST(BondPrice, AccruedInterestByDates) {
  // 46 of 180 days of a 3 % half-year coupon.
  OBCD p, i, c;
  // The dates are those of the first schedule case. The assertion ends the test on a failure,
  // since std::stod would throw on an error text.
  ASSERT_EQ(FinBondPrice(&p, &i, &c, Num("100"), Num("6"), Num("5"), Num("0"), 2024, 5, 1, 2030, 3, 15, 1, 0, 1), 0);
  EXPECT_NEAR(std::stod(Text(i)), -46.0 / 180 * 3, 1e-14);
  EXPECT_NEAR(std::stod(Text(c)), std::stod(Text(p)) + std::stod(Text(i)), 1e-12);
}

// Redemption value 100 and coupon 5 are fixed, so a price of -100 must give back a yield of 5.
std::string Yield(const char* price, const char* n, int comp, int interval = 1,
                  std::vector<int> dates = {0, 0, 0, 0, 0, 0}) {
  OBCD y;
  const uint16_t s = FinBondYield(&y, Num("100"), Num("5"), Num(price), Num(n), dates[0], dates[1], dates[2],
                                  dates[3], dates[4], dates[5], comp, interval, 0);
  return std::to_string(s) + " " + Text(y);
}

TEST(BondYield, ParAndChecks) {
  // substr(2) drops the "0 " of a successful status and leaves the yield for std::stod.
  EXPECT_NEAR(std::stod(Yield("-100", "10", 0).substr(2)), 5, 1e-9);
  EXPECT_NEAR(std::stod(Yield("-100", "10", 1).substr(2)), 5, 1e-9);
  EXPECT_NEAR(std::stod(Yield("-100", "1", 0).substr(2)), 5, 1e-12);
  EXPECT_EQ(Yield("100", "10", 0), "16 err27");   // a price must be paid
  EXPECT_EQ(Yield("-100", "0", 0), "16 err16");
  EXPECT_EQ(Yield("-100", "1.5", 0), "43 err43");
  // The same dates make FinBondPrice store err16; here the status is also 16 but the stored error
  // is err27.
  EXPECT_EQ(Yield("-100", "0", 0, 0, {2031, 1, 1, 2030, 1, 1}), "16 err27");
}

}  // namespace
