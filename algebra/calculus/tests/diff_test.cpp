// diff typed as the user types it, in radians, through the guarded entry.
#include <gtest/gtest.h>

#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/runtime/shell_services.h"

namespace {

using calctest::CalculusTest;

using Case = calctest::EntryCase;
using calctest::EntryTable;

constexpr Case kDiffEntryCases[] = {
    // Defaults: diff(f) = diff(f, x) = diff(f, x, 1).
    Case{"diff(x^3)", "3·x^2"}, Case{"diff(x^3,x)", "3·x^2"}, Case{"diff(x^3,x,1)", "3·x^2"},
    // Orders: 0 leaves the expression, 100 is computed, above 100 unevaluated.
    Case{"diff(x^2,x,0)", "x^2"}, Case{"diff(x^2,x,100)", "0"}, Case{"diff(x^2,x,101)", "diff(x^2,x,101)"},
    Case{"diff(x^5,x,3.0)", "60·x^2"},
    Case{"diff(x^2,x,-1)", "ERROR:Domain"}, Case{"diff(x^2,x,1/2)", "ERROR:Domain"},
    Case{"diff(x^2,x,y)", "ERROR:Domain"},
    // Lists and one-row matrices element by element.
    Case{"diff({x^2,x^3},x)", "{2·x,3·x^2}"}, Case{"diff([[x^2,sin(x)]],x)", "[[2·x,cos(x)]]"},
    Case{"diff([[x^2],[x]],x)", "ERROR:Wrong Argument Type"}, Case{"diff({},x)", "ERROR:Wrong Argument Type"},
    Case{"diff(x^2,{x})", "ERROR:Wrong Argument Type"}, Case{"diff(x^2,x,{1,2})", "ERROR:Wrong Argument Type"},
    Case{"diff(x^2,x,1,2,3)", "ERROR:Incorrect Number of Arguments"},
    // At a point.
    Case{"diff(x^2,x,1,3)", "6"}, Case{"diff(x^3,x,2,-1)", "-6"}, Case{"diff(x^2,x,1,y=2)", "ERROR:Wrong Argument Type"},
    Case{"diff(abs(x),x,1,0)", "Undefined"}, Case{"diff(abs(x),x,1,2)", "1"},
    // Rules.
    Case{"diff(a=b*x,x)", "0=b"}, Case{"diff(x^x,x)", "x^x·ln(x)+x^x"},
    Case{"diff(ⅇ^(2x),x)", "2·ⅇ^(2·x)"}, Case{"diff(sin(x)^2,x)", "2·sin(x)·cos(x)"},
    Case{"diff(ln(x),x)", "1/x"}, Case{"diff(ln(abs(x)),x)", "1/x"}, Case{"diff(1/x,x)", "-1/x^2"},
    Case{"diff(tan(x),x)", "(tan(x))^2+1"}, Case{"diff(tanh(x),x)", "1/(cosh(x))^2"},
    Case{"diff(cos(3x),x)", "-3·sin(3·x)"}, Case{"diff(abs(x),x)", "signum(x)"},
    Case{"diff(∞,x)", "0"}, Case{"diff(y,x)", "0"}, Case{"diff(π,x)", "0"},
    // Held derivatives of functions without a rule.
    Case{"diff(f(x),x)", "diff(f(x),x)"}, Case{"diff(diff(f(x),x),x)", "diff(f(x),x,2)"},
    Case{"diff(f(x),x,2)", "diff(f(x),x,2)"}, Case{"diff(diff(f(x),x),y)", "0"},
    Case{"diff(f(x)^2,x)", "2·f(x)·diff(f(x),x)"},
    // Step functions.
    Case{"diff(delta(x),x)", "delta(x,1)"}, Case{"diff(delta(x,2),x)", "delta(x,3)"},
    Case{"diff(heaviside(x),x)", "delta(x)"},
};
INSTANTIATE_TEST_SUITE_P(
    Diff, EntryTable,
    ::testing::ValuesIn(kDiffEntryCases));

TEST_F(CalculusTest, AbsIsHeldInComplexModeUnlessVariablesAreReal) {
  CasShellSetSetupFlag(3, 2);  // Complex
  EXPECT_EQ(Run("diff(abs(x),x)"), "diff(abs(x),x)");
  EXPECT_EQ(Run("diff(abs(x),x,1,0)"), "Undefined");  // the at-zero mark gives signum
  CasShellSetSetupFlag(37, 1);
  EXPECT_EQ(Run("diff(abs(x),x)"), "signum(x)");
}

TEST_F(CalculusTest, DegreeModeDifferentiatesInRadiansScaled) {
  CasShellSetSetupFlag(2, 0);
  EXPECT_EQ(Run("diff(sin(x),x)"), "π·cos(x)/180");
}

}  // namespace
