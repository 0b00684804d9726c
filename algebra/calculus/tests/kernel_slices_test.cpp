// Services built here for other parts of the kernel: numbered variables,
// the polynomial test, zero tests with a tolerance, trial approximation and
// the light simplification of matrix entries.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/calculus/series/series.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/matrix/matrices/zero_tests.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using qvtest::Real;
using qvtest::Show;

// Each body runs inside KernelRaise and the code it returns must be 0, so an error raised by the
// kernel fails the test instead of passing unnoticed. The name is two underscores and the decimal
// number, without padding, up to 65535, the largest 16-bit value.
TEST_F(CalculusTest, NumberedVariablesAreNamedByTheirNumber) {
  int code = KernelRaise([] {
    EXPECT_EQ(Show(CasNumberedVariable(0)), "__0");
    EXPECT_EQ(Show(CasNumberedVariable(100)), "__100");
    EXPECT_EQ(Show(CasNumberedVariable(65535)), "__65535");
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, PolynomialInTheVariable) {
  int code = KernelRaise([] {
    CasNode* x = qvtest::Var("x");
    struct Row {
      const char* expression;
      // Only the dependence on x counts: sin(y) is a mere coefficient and a constant passes, while
      // a fractional or negative power of x fails.
      int polynomial;
    } rows[] = {{"x^3+2*x*y+sin(y)", 1}, {"5", 1}, {"x^(1/2)+1", 0}, {"1/x", 0}, {"sin(x)", 0}, {"ⅇ^x", 0}};
    for (const Row& r : rows) EXPECT_EQ(CasIsPolynomialIn(Parsed(r.expression), x), r.polynomial) << r.expression;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, ZeroWithinTheModesTolerance) {
  int code = KernelRaise([] {
    // 5E-8 passes in mode 1 but not in mode 2, which still takes -5E-11: the size counts, not the
    // sign, and mode 2 is the stricter.
    CasNode* small = Real("5E-8");
    EXPECT_EQ(CasIsZeroWithin(small, 1), 1);
    EXPECT_EQ(CasIsZeroWithin(small, 2), 0);
    EXPECT_EQ(CasIsZeroWithin(small, 0), 0);
    EXPECT_EQ(CasIsZeroWithin(Real("-5E-11"), 2), 1);
    EXPECT_EQ(CasIsZeroWithin(CasIntZero(), 1), 1);
    // Mode 0 accepts an exact zero only.
    EXPECT_EQ(CasIsZeroWithin(CasRealZero(), 0), 1);
    EXPECT_EQ(CasIsZeroWithin(qvtest::Var("x"), 1), 0);
    OBCD zero = CasRealValue(Real("0"));
    OBCD tiny = CasRealValue(Real("1E-12"));
    // The imaginary part is tested too: 1E-12 passes in mode 2 and fails in mode 0.
    EXPECT_EQ(CasIsZeroWithin(CasNewComplexReal(zero, tiny), 2), 1);
    EXPECT_EQ(CasIsZeroWithin(CasNewComplexReal(zero, tiny), 0), 0);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, TryApproximateOnlyNumericTrees) {
  int code = KernelRaise([] {
    CasNode* out = nullptr;
    EXPECT_EQ(CasTryApproximate(Parsed("π/2"), &out), 1);
    // Stops the body here on null, before out is dereferenced.
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->opcode, kOpReal);
    // A recognisable pointer put in out beforehand shows that a refused tree leaves the caller's
    // variable unwritten.
    CasNode* untouched = qvtest::Var("marker");
    out = untouched;
    EXPECT_EQ(CasTryApproximate(Parsed("x+1"), &out), 0);
    EXPECT_EQ(out, untouched);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, SimplifyEntryMapsOverListsAndReleasesHeldNodes) {
  int code = KernelRaise([] {
    EXPECT_EQ(Show(CasSimplifyEntry(Parsed("{x+x,2*3}"))), "op7((2*x),6)");
    // The hold is built directly around 1+2; the result is the bare sum, without its wrapper.
    EXPECT_EQ(Show(CasSimplifyEntry(qvtest::Node(kOpHeld, {qvtest::Sum({qvtest::Int(1), qvtest::Int(2)})}))), "3");
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
