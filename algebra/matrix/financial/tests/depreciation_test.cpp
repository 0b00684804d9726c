// Depreciation schedules of the four methods and the checks of their values.
#include <gtest/gtest.h>

#include <string>

#include "algebra/matrix/financial/depreciation.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// "status out1 out2 out3" for one year.
std::string Year(uint8_t code, const char* n, const char* rate, const char* pv, const char* fv, const char* j,
                 const char* yr1) {
  OBCD o1, o2, o3;
  const uint16_t s = FinDepreciation(code, &o1, &o2, &o3, Num(n), Num(rate), Num(pv), Num(fv), Num(j), Num(yr1));
  return std::to_string(s) + " " + Text(o1) + " " + Text(o2) + " " + Text(o3);
}

TEST(Depreciation, StraightLine) {
  for (const char* j : {"1", "2", "3", "4"}) {
    EXPECT_EQ(Year(kFinDepreciationSl, "5", "0", "1000", "0", j, "12").substr(0, 7), "0 2E+2 ") << j;
  }
  EXPECT_EQ(Year(kFinDepreciationSl, "5", "0", "1000", "0", "5", "12"), "0 2E+2 0E+0 5E+0");
  // A first year of six months: six years, the first and the last 100.
  EXPECT_EQ(Year(kFinDepreciationSl, "5", "0", "1000", "0", "1", "6"), "0 1E+2 9E+2 1E+0");
  EXPECT_EQ(Year(kFinDepreciationSl, "5", "0", "1000", "0", "3", "6"), "0 2E+2 5E+2 3E+0");
  EXPECT_EQ(Year(kFinDepreciationSl, "5", "0", "1000", "0", "6", "6"), "0 1E+2 0E+0 6E+0");
  // One year: everything at once.
  EXPECT_EQ(Year(kFinDepreciationDb, "1", "10", "1000", "100", "1", "12"), "0 9E+2 0E+0 1E+0");
}

TEST(Depreciation, FixedPercentageAndDecliningBalanceAreCapped) {
  EXPECT_EQ(Year(kFinDepreciationFp, "5", "150", "1000", "100", "1", "12"), "0 9E+2 0E+0 1E+0");
  EXPECT_EQ(Year(kFinDepreciationFp, "5", "150", "1000", "100", "2", "12"), "0 0E+0 0E+0 2E+0");
  EXPECT_EQ(Year(kFinDepreciationDb, "2", "400", "1000", "100", "1", "12"), "0 9E+2 0E+0 1E+0");
  // FP 20 %: 200, then 20 % of the book value 800.
  EXPECT_EQ(Year(kFinDepreciationFp, "5", "20", "1000", "0", "2", "12"), "0 1.6E+2 6.4E+2 2E+0");
  // DB 200 % over 5 years: 40 % a year.
  EXPECT_EQ(Year(kFinDepreciationDb, "5", "200", "1000", "0", "2", "12"), "0 2.4E+2 3.6E+2 2E+0");
}

TEST(Depreciation, SumOfTheYearsDigits) {
  EXPECT_EQ(Year(kFinDepreciationSyd, "5", "0", "1500", "0", "1", "12"), "0 5E+2 1E+3 1E+0");
  EXPECT_EQ(Year(kFinDepreciationSyd, "5", "0", "1500", "0", "2", "12"), "0 4E+2 6E+2 2E+0");
  // A first year of six months: 250, then 4.5 / 12.5 of the remaining 1250.
  EXPECT_EQ(Year(kFinDepreciationSyd, "5", "0", "1500", "0", "2", "6"), "0 4.5E+2 8E+2 2E+0");
}

TEST(Depreciation, ValuesOutOfRangeGiveCantSolve) {
  const char* fail = "15 err27 err27 err27";
  EXPECT_EQ(Year(kFinDepreciationSl, "5", "0", "1000", "0", "0", "12"), fail);
  EXPECT_EQ(Year(kFinDepreciationSl, "5", "0", "1000", "0", "6", "12"), fail);
  EXPECT_EQ(Year(kFinDepreciationSl, "5", "0", "1000", "2000", "1", "12"), fail);
  EXPECT_EQ(Year(kFinDepreciationSl, "5", "0", "1000", "0", "1", "13"), fail);
  EXPECT_EQ(Year(kFinDepreciationSl, "5", "0", "1000", "0", "1.5", "12"), fail);
  EXPECT_EQ(Year(kFinDepreciationSl, "255", "0", "1000", "0", "1", "6"), fail);
  EXPECT_EQ(Year(kFinDepreciationFp, "5", "-1", "1000", "0", "1", "12"), fail);
  EXPECT_EQ(Year(133, "5", "0", "1000", "0", "1", "12"), fail);
  EXPECT_EQ(Year(kFinDepreciationSl, "255", "0", "1000", "0", "255", "12").substr(0, 2), "0 ");
}

}  // namespace
