// The decimal linear solver: solutions with and without a row exchange,
// singular systems (a zero first column, a zero last pivot), the one-by-one
// case at the pivot limit, and the back substitution's two zero tests.
#include "plot/framework/functions/linear_solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// "code singular x1 x2 …" (the x only when solved).
std::string Solve(int32_t n, std::vector<const char*> a, std::vector<const char*> b) {
  std::vector<OBCD> A, B, X(static_cast<size_t>(n), Num("99"));
  for (const char* v : a) A.push_back(Num(v));
  for (const char* v : b) B.push_back(Num(v));
  uint32_t singular = 7;
  const uint32_t code = SolveLinearSystem(n, A.data(), B.data(), X.data(), &singular, static_cast<uint32_t>(n));
  std::string out = std::to_string(code) + " " + std::to_string(singular);
  if (singular == 0)
    for (const OBCD& x : X) out += " " + Text(x);
  return out;
}

TEST(LinearSolverTest, Systems) {
  const struct {
    int32_t n;
    std::vector<const char*> a, b;
    const char* expected;
  } cases[] = {
      {2, {"2", "1", "1", "3"}, {"3", "5"}, "0 0 8E-1 1.4E+0"},
      {2, {"0", "1", "1", "0"}, {"2", "3"}, "0 0 3E+0 2E+0"},  // a row exchange
      {2, {"0", "0", "0", "1"}, {"1", "1"}, "1 1"},            // a zero first column
      {2, {"1", "2", "2", "4"}, {"1", "2"}, "1 1"},            // the last pivot is zero
      {3, {"1", "1", "1", "0", "2", "5", "2", "5", "-1"}, {"6", "-4", "27"}, "0 0 5E+0 3E+0 -2E+0"},
      {1, {"1E-31"}, {"1"}, "1 1"},
      {1, {"1E-20"}, {"2"}, "1 0 2E+20"},
      {1, {"4"}, {"2"}, "1 0 5E-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Solve(c.n, c.a, c.b), c.expected) << c.expected;
}

TEST(LinearSolverTest, StrideAndZeroTolerance) {
  // Rows of 3 values of which the solver uses 2.
  std::vector<OBCD> A = {Num("2"), Num("1"), Num("77"), Num("1"), Num("3"), Num("77")};
  std::vector<OBCD> b = {Num("3"), Num("5")}, x(2);
  uint32_t singular = 1;
  EXPECT_EQ(SolveLinearSystem(2, A.data(), b.data(), x.data(), &singular, 3), 0u);
  EXPECT_EQ(Text(x[0]) + " " + Text(x[1]) + " " + Text(A[2]), "8E-1 1.4E+0 7.7E+1");
  // The back substitution's zero: 1e-10 coarse, 1e-30 fine.
  EXPECT_TRUE(LinearSolveIsZero(Num("5E-11")));
  coarsePivotTolerance = 0;
  EXPECT_FALSE(LinearSolveIsZero(Num("5E-11")));
  EXPECT_TRUE(LinearSolveIsZero(Num("5E-31")));
  // A last pivot of 1e-12: solved under the fine tolerance, singular under
  // the coarse one (its back substitution would make x2 a made-up 0).
  EXPECT_EQ(Solve(2, {"1", "1", "1", "1.000000000001"}, {"2", "2.000000000001"}), "0 0 1E+0 1E+0");
  coarsePivotTolerance = 1;
  EXPECT_EQ(Solve(2, {"1", "1", "1", "1.000000000001"}, {"2", "2.000000000001"}), "1 1");
  // The first of equal pivots wins.
  const std::vector<OBCD> P = {Num("-3"), Num("0"), Num("3"), Num("0")};
  EXPECT_EQ(LinearSolveFindPivot(2, P.data(), 2, 0), 0);
}

}  // namespace
