// The plot framework's decimal helper: Gaussian elimination with its
// singular pivots.
#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd_values.h"
#include "plot/math/linear_system.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

TEST(PlotMath, SolveLinearSystem) {
  // 2x + y − z = 8, −3x − y + 2z = −11, −2x + y + 2z = −3: (2, 3, −1).
  const OBCD a[9] = {Num("2"), Num("1"), Num("-1"), Num("-3"), Num("-1"), Num("2"), Num("-2"), Num("1"), Num("2")};
  const OBCD b[3] = {Num("8"), Num("-11"), Num("-3")};
  OBCD x[3];
  uint32_t singular = 9;
  EXPECT_EQ(SolveLinearSystem(3, a, b, x, &singular, 3), 0);
  EXPECT_EQ(singular, 0u);
  const char* want[3] = {"2", "3", "-1"};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(x[i], Num(want[i]))), Num("1E-12"))) << Text(x[i]);
  // Rows in a wider array (stride 4).
  const OBCD wide[8] = {Num("0"), Num("1"), Num("99"), Num("99"), Num("1"), Num("0"), Num("99"), Num("99")};
  EXPECT_EQ(SolveLinearSystem(2, wide, b, x, &singular, 4), 0);
  EXPECT_EQ(Text(x[0]) + " " + Text(x[1]), "-1.1E+1 8E+0");
  // The last pivot vanishes: the third row is the sum of the others.
  const OBCD last[9] = {Num("1"), Num("2"), Num("3"), Num("0"), Num("1"), Num("4"), Num("1"), Num("3"), Num("7")};
  EXPECT_EQ(SolveLinearSystem(3, last, b, x, &singular, 3), 1);
  EXPECT_EQ(singular, 1u);
  const OBCD tiny[1] = {Num("1E-31")};
  EXPECT_EQ(SolveLinearSystem(1, tiny, b, x, &singular, 1), 1);
  const OBCD small[1] = {Num("1E-29")};
  EXPECT_EQ(SolveLinearSystem(1, small, b, x, &singular, 1), 0);
  EXPECT_EQ(Text(x[0]), "8E+29");
}

}  // namespace
