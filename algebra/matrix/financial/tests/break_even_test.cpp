// Break-even, margin of safety, leverage and quantity conversion.
#include <gtest/gtest.h>

#include "algebra/matrix/financial/break_even.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// With profit and r% both zero the two profit modes must agree: 400 / (10 - 6) = 100 pieces, and
// 100 * 10 = 1000 in sales.
TEST(BreakEven, QuantityAndSalesInBothProfitModes) {
  OBCD out;
  for (int pm : {0, 1}) {
    FinBreakEvenQuantity(&out, Num("400"), Num("10"), Num("0"), Num("0"), Num("6"), pm);
    EXPECT_EQ(Text(out), "1E+2");
    FinBreakEvenSales(&out, Num("400"), Num("10"), Num("0"), Num("0"), Num("6"), pm);
    EXPECT_EQ(Text(out), "1E+3");
  }
}

TEST(BreakEven, EachValueBackFromTheOthers) {
  // PRC 10, VCU 6, FC 400, PRF 200: QBE 150, SBE 1500; r% 20 with QBE 200.
  OBCD out;
  // The last but one argument picks the break-even value used, 0 for the quantity and 1 for the
  // sales. By quantity the price is 6 + (400 + 200) / 150 = 10.
  FinBreakEvenPrice(&out, Num("400"), Num("200"), Num("150"), Num("0"), Num("0"), Num("6"), 0, 0);
  EXPECT_EQ(Text(out), "1E+1");
  // By sales the zero quantity is not used: 6 * 1500 / (1500 - 400 - 200) = 10.
  FinBreakEvenPrice(&out, Num("400"), Num("200"), Num("0"), Num("0"), Num("1500"), Num("6"), 1, 0);
  EXPECT_EQ(Text(out), "1E+1");
  // The fixed cost and profit per piece come off the price: 10 - 600 / 150 = 6.
  FinBreakEvenUnitCost(&out, Num("400"), Num("10"), Num("200"), Num("150"), Num("0"), Num("0"), 0, 0);
  EXPECT_EQ(Text(out), "6E+0");
  FinBreakEvenFixedCost(&out, Num("10"), Num("200"), Num("150"), Num("0"), Num("0"), Num("6"), 0, 0);
  EXPECT_EQ(Text(out), "4E+2");
  // Sales of 1500 at price 10 are 150 pieces, so the profit is 150 * 4 - 400 = 200.
  FinBreakEvenProfit(&out, Num("400"), Num("10"), Num("0"), Num("1500"), Num("6"), 1);
  EXPECT_EQ(Text(out), "2E+2");
  // 200 pieces earn 200 * 4 - 400 = 400 on sales of 2000, which is 20 %.
  FinBreakEvenRatio(&out, Num("400"), Num("10"), Num("200"), Num("0"), Num("6"), 0);
  EXPECT_EQ(Text(out), "2E+1");
  // In profit mode 1 the 20 % comes off the price first: 400 / (10 * 0.8 - 6) = 200.
  FinBreakEvenQuantity(&out, Num("400"), Num("10"), Num("0"), Num("20"), Num("6"), 1);
  EXPECT_EQ(Text(out), "2E+2");
}

TEST(Leverage, ClosedFormsAndTheirEdges) {
  OBCD out;
  // The margin is a fraction of the sales, not a percentage: (1000 - 800) / 1000 = 0.2. The next
  // two calls solve the same relation for sales and for break-even sales.
  FinMarginOfSafety(&out, Num("1000"), Num("800"));
  EXPECT_EQ(Text(out), "2E-1");
  FinMosSales(&out, Num("0.2"), Num("800"));
  EXPECT_EQ(Text(out), "1E+3");
  FinMosBreakEven(&out, Num("1000"), Num("0.2"));
  EXPECT_EQ(Text(out), "8E+2");
  // DFL is EBIT / (EBIT - interest), so without interest it is exactly 1. The 1.25 used below is
  // 500 / (500 - 100).
  FinDfl(&out, Num("0"), Num("500"));
  EXPECT_EQ(Text(out), "1E+0");
  FinDflInterest(&out, Num("1.25"), Num("500"));
  EXPECT_EQ(Text(out), "1E+2");
  FinDflEbit(&out, Num("1.25"), Num("100"));
  EXPECT_EQ(Text(out), "5E+2");
  // DOL with SAL = VC + FC divides by zero: the library's value comes through.
  FinDol(&out, Num("100"), Num("900"), Num("1000"));
  EXPECT_EQ(Text(out), "undef");
  // DOL is (1000 - 900) / (1000 - 900 - 50) = 2; the three calls after it each recover one of
  // these inputs from the 2.
  FinDol(&out, Num("50"), Num("900"), Num("1000"));
  EXPECT_EQ(Text(out), "2E+0");
  FinDolSales(&out, Num("2"), Num("50"), Num("900"));
  EXPECT_EQ(Text(out), "1E+3");
  FinDolVariableCost(&out, Num("2"), Num("50"), Num("1000"));
  EXPECT_EQ(Text(out), "9E+2");
  FinDolFixedCost(&out, Num("2"), Num("900"), Num("1000"));
  EXPECT_EQ(Text(out), "5E+1");
  // DCL: SAL 1000, VC 600, FC 200, ITR 100 -> 400 / 100 = 4.
  FinDcl(&out, Num("1000"), Num("200"), Num("100"), Num("600"));
  EXPECT_EQ(Text(out), "4E+0");
  // The remaining DCL calls solve 4 = (SAL - VC) / (SAL - VC - FC - ITR) for one value each. For
  // the interest: 400 - 200 - 400 / 4 = 100.
  FinDclInterest(&out, Num("4"), Num("200"), Num("600"), Num("1000"));
  EXPECT_EQ(Text(out), "1E+2");
  FinDclFixedCost(&out, Num("4"), Num("100"), Num("1000"), Num("600"));
  EXPECT_EQ(Text(out), "2E+2");
  FinDclSales(&out, Num("4"), Num("200"), Num("100"), Num("600"));
  EXPECT_EQ(Text(out), "1E+3");
  FinDclVariableCost(&out, Num("4"), Num("200"), Num("100"), Num("1000"));
  EXPECT_EQ(Text(out), "6E+2");
}

TEST(QuantityConversion, ByCode) {
  // a unit price 5, b quantity 10, c sales 200, d variable costs 120, e per unit 3.
  OBCD out;
  // Each code uses only some of the five values: 241 is 5 * 10, 242 is 200 / 10, 243 is 10 * 3 and
  // 244 is 120 / 10.
  FinQuantityConversion(241, &out, Num("5"), Num("10"), Num("200"), Num("120"), Num("3"));
  EXPECT_EQ(Text(out), "5E+1");
  FinQuantityConversion(242, &out, Num("5"), Num("10"), Num("200"), Num("120"), Num("3"));
  EXPECT_EQ(Text(out), "2E+1");
  FinQuantityConversion(243, &out, Num("5"), Num("10"), Num("200"), Num("120"), Num("3"));
  EXPECT_EQ(Text(out), "3E+1");
  FinQuantityConversion(244, &out, Num("5"), Num("10"), Num("200"), Num("120"), Num("3"));
  EXPECT_EQ(Text(out), "1.2E+1");
  FinQuantityConversion(245, &out, Num("5"), Num("10"), Num("200"), Num("120"), Num("3"));
  EXPECT_EQ(Text(out), "4E+1");
  // A code outside 241 to 245 raises no error and gives the same value as 245.
  FinQuantityConversion(7, &out, Num("5"), Num("10"), Num("200"), Num("120"), Num("3"));
  EXPECT_EQ(Text(out), "4E+1");
}

}  // namespace
