// Statistics on lists, seq and percent, angle and unitV entered as text:
// exact results, frequencies, the quartile setting and the error words.
#include <gtest/gtest.h>

#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/matrix/lists/list_statistics.h"

namespace {

using calctest::CalculusTest;
using calctest::EntryTable;
using Case = calctest::EntryCase;

constexpr Case kListStatisticsEntryCases[] = {
    Case{"mean({1,2,3,4})", "5/2"}, Case{"mean({1,2},{3,1})", "5/4"}, Case{"mean({1,2},{1,-1})", "ERROR:Domain"},
    Case{"mean({1,2},{1})", "ERROR:Invalid Dimension"}, Case{"mean({a,b})", "(a+b)/2"},
    Case{"median({3,1,2})", "2"}, Case{"median({4,1,3,2})", "5/2"}, Case{"median({1,2,3},{1,1,2})", "5/2"},
    Case{"median({1,2},{1E-11,1})", "ERROR:Domain"}, Case{"median({1,2},{0,0})", "Undefined"},
    Case{"median({x,1})", "ERROR:Domain"},
    Case{"mode({1,2,2,3,3})", "{2,3}"}, Case{"mode({5})", "5"}, Case{"mode({1,2},{0,0})", "Undefined"},
    Case{"mode({1,2,3},{1,3,2})", "2"}, Case{"mode({1,2},{1,-1})", "ERROR:Domain"},
    Case{"mode({1,0.5,1/2})", "1/2"},
    Case{"percentile({1,2,3,4,5},50)", "3"}, Case{"percentile({1,2,3,4},50)", "5/2"},
    Case{"percentile({1,2},101)", "ERROR:Domain"}, Case{"percentile({1,2},-1)", "ERROR:Domain"},
    Case{"percentile({1,2},1/2)", "ERROR:Wrong Argument Type"}, Case{"percentile({4,1,3,2},25)", "7/4"},
    Case{"percentile({1,2,3},{1,1,2},50)", "5/2"}, Case{"percentile({1,2,3},{2,0,1},0)", "1"},
    Case{"percentile({1,2},{20000,20000},50)", "ERROR:Overflow"},
    Case{"Q₁({1,2,3,4,5,6,7,8})", "5/2"}, Case{"Q₃({1,2,3,4,5,6,7,8})", "13/2"},
    Case{"Q₁({1,2,3,4,5})", "3/2"}, Case{"Q₃({1,2,3,4,5})", "9/2"},
    Case{"Q₁({1,2,3,4},{2,2,2,2})", "3/2"}, Case{"Q₃({1,2,3,4},{2,2,2,2})", "7/2"},
    Case{"Q₁({1,2,3,4},{1,1,1,1})", "3/2"}, Case{"Q₃({1,2,3,4,5},{1,1,1,1,1})", "9/2"},
    Case{"Q₁({1,2},{0,0})", "Undefined"}, Case{"Q₁({1,2},{1/2,1/2})", "1"},
};
INSTANTIATE_TEST_SUITE_P(
    ListStatistics, EntryTable,
    ::testing::ValuesIn(kListStatisticsEntryCases));

// The end value is included when a step lands on it, and a step that passes it ends the list: π/2
// from 0 is already beyond 1, so {0} remains. A step of 0, or one leading away from the end, is a
// Domain error, and a range of 60001 elements overflows. percent gives shares of the sum, 1/(1+3)
// being 25; {0,0} and {1,-1} both sum to 0, but the negative element makes the second a Domain
// error.
constexpr Case kSeqAndPercentEntryCases[] = {
    Case{"seq(x^2,x,1,4)", "{1,4,9,16}"}, Case{"seq(x,x,5,1,-2)", "{5,3,1}"}, Case{"seq(x,x,1,0)", "ERROR:Domain"},
    Case{"seq(x,x,1,2,0)", "ERROR:Domain"}, Case{"seq(x,2,1,2)", "ERROR:Wrong Argument Type"},
    Case{"seq(x,x,0,1,1/2)", "{0,1/2,1}"}, Case{"seq(x,x,0,1,0.5)", "{0,1/2,1}"},
    Case{"seq(x,x,1,2,∞)", "{1}"}, Case{"seq(x,x,0,1,π/2)", "{0}"}, Case{"seq(x,x,0,a,a)", "{0,a}"}, Case{"seq(x,x,-30000,30000)", "ERROR:Overflow"}, Case{"seq(x,x,1,2,{1})", "ERROR:Wrong Argument Type"},
    Case{"percent({1,3})", "{25,75}"}, Case{"percent({0,0})", "Undefined"}, Case{"percent({1,-1})", "ERROR:Domain"},
    Case{"percent({x,1})", "ERROR:Domain"},
};
INSTANTIATE_TEST_SUITE_P(
    SeqAndPercent, EntryTable,
    ::testing::ValuesIn(kSeqAndPercentEntryCases));

// A zero vector is not an error: angle returns Undefined and unitV returns a vector of Undefined
// elements. unitV keeps the row or column shape, dividing [3,4] by its length 5.
constexpr Case kAngleAndUnitVectorEntryCases[] = {
    Case{"angle([1,0],[0,1])", "π/2"}, Case{"angle([1,0],[-1,0])", "π"}, Case{"angle([1,2],[1,2])", "0"},
    Case{"angle([0,0],[0,0])", "Undefined"}, Case{"angle([1,0],[1,2,3])", "ERROR:Invalid Dimension"},
    Case{"angle({1,0},[1,0])", "ERROR:Wrong Argument Type"}, Case{"angle([[1,2][3,4]],[1,0])", "ERROR:Wrong Argument Type"},
    Case{"unitV([3,4])", "[[3/5,4/5]]"}, Case{"unitV([[3][4]])", "[[3/5],[4/5]]"},
    Case{"unitV([0,0])", "[[Undefined,Undefined]]"}, Case{"unitV({3,4})", "ERROR:Wrong Argument Type"},
    Case{"unitV([[1,2][3,4]])", "ERROR:Wrong Argument Type"},
};
INSTANTIATE_TEST_SUITE_P(
    AngleAndUnitVector, EntryTable,
    ::testing::ValuesIn(kAngleAndUnitVectorEntryCases));

// With rule 1 each quartile is an element of the list and never an average. The position is a
// quarter or three quarters of the count, rounded up: 8 elements give the 2nd and 6th, and 5
// elements give 1.25 and 3.75, so the 2nd and 4th.
TEST_F(CalculusTest, QuartilesOnData) {
  CasShellSetSetupFlag(kSetupQuartileRule, 1);
  EXPECT_EQ(Run("Q₁({1,2,3,4,5,6,7,8})"), "2");
  EXPECT_EQ(Run("Q₃({1,2,3,4,5,6,7,8})"), "6");
  EXPECT_EQ(Run("Q₁({1,2,3,4,5})"), "2");
  EXPECT_EQ(Run("Q₃({1,2,3,4,5})"), "4");
  EXPECT_EQ(Run("Q₁({1,2,3,4},{1,1,1,1})"), "1");
  EXPECT_EQ(Run("Q₃({1,2,3,4},{1,1,1,1})"), "3");
  CasShellSetSetupFlag(kSetupQuartileRule, 0);
}

// The same right and straight angles are measured in the two units that the table above does not
// cover; the flag goes back to 1 at the end.
TEST_F(CalculusTest, AngleInDegreesAndGrads) {
  CasShellSetSetupFlag(2, 0);  // degree
  EXPECT_EQ(Run("angle([1,0],[0,1])"), "90");
  EXPECT_EQ(Run("angle([1,0],[-1,0])"), "180");
  CasShellSetSetupFlag(2, 2);  // grad
  EXPECT_EQ(Run("angle([1,0],[0,1])"), "100");
  EXPECT_EQ(Run("angle([1,0],[-1,0])"), "200");
  CasShellSetSetupFlag(2, 1);
}

// Conjugation moves inward through sums, products and sin, drops away on real parts such as abs(x)
// and √(2), and stays as a held conjg around a variable of unknown kind. It applies to both sides
// of ≠, but an order relation is refused.
TEST_F(CalculusTest, ConjugationRules) {
  CasShellSetSetupFlag(3, 2);  // complex mode
  EXPECT_EQ(Run("conjg(x)"), "conjg(x)");
  EXPECT_EQ(Run("conjg(abs(x))"), "abs(x)");
  EXPECT_EQ(Run("conjg(sin(2+ⅈ))"), Run("sin(2-ⅈ)"));
  EXPECT_EQ(Run("conjg(√(2)+ⅈ)"), Run("√(2)-ⅈ"));
  EXPECT_EQ(Run("conjg(3*x+ⅈ)"), Run("3*conjg(x)-ⅈ"));
  EXPECT_EQ(Run("conjg(x<1)"), "ERROR:Wrong Argument Type");
  EXPECT_EQ(Run("conjg(x≠ⅈ)"), "conjg(x)≠-ⅈ");
  // Once variables count as real, conjg(x) reduces to x although complex mode is still on.
  CasShellSetSetupFlag(37, 1);  // variables taken as real
  EXPECT_EQ(Run("conjg(x)"), "x");
  CasShellSetSetupFlag(37, 0);
  CasShellSetSetupFlag(3, 1);
  EXPECT_EQ(Run("conjg(x^2)"), "x^2");
}

}  // namespace
