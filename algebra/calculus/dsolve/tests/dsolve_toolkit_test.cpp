// The dSolve toolkit called directly: coefficient lists, separation,
// equations from method results, constant tidying; and the first-order
// methods on the forms they are built for.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/tree/expression_node.h"
#include "mathml/unicode_converter.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;

// The tree in display form, printed (consumed).
std::string Printed(CasNode* tree) {
  if (tree == nullptr) return "null";
  // CasDisplayForm is given the tree itself, so a caller that still needs the tree must pass a
  // copy.
  CasPrint(CasDisplayForm(tree, 1), CasOutputBuffer());
  return Utf8FromCalcText(CasOutputBuffer());
}

class ToolkitTest : public CalculusTest {
 protected:
  // Runs body inside a trap level and expects no raise.
  template <class Body>
  void InKernel(Body&& body) {
    // The static_cast forwards the body with its value category. An error raised inside the body
    // shows up as a nonzero code and fails the test here.
    EXPECT_EQ(KernelRaise(static_cast<Body&&>(body)), 0);
  }
};

// Each entry pairs a power of the derivative with its coefficient, highest power first. For 5 the
// derivative is absent, yet its entry stays with coefficient 0: {{1,0},{0,5}}.
TEST_F(ToolkitTest, CoefficientListsReadTheFormOfTheEquation) {
  InKernel([] {
    CasNode* y = Parsed("y");
    CasNode* e = Parsed("y'");
    EXPECT_EQ(Printed(CasDSolveCoefficients(e, y, 1)), "{{1,1}}");
    CasFreeTree(e);
    e = Parsed("5");
    EXPECT_EQ(Printed(CasDSolveCoefficients(e, y, 1)), "{{1,0},{0,5}}");
    CasFreeTree(e);
    e = Parsed("y'+1/y'");
    CasNode* terms = CasDSolveCoefficients(e, y, 1);
    // Clearing the denominator of y'+1/y' gives y'^2+1, so the leading power is 2.
    EXPECT_EQ(qvtest::Show(CasGetArg(CasGetArg(terms, 0), 0)), "2");
    CasFreeTree(terms);
    CasFreeTree(e);
    // Order 4 is not supported and yields a result word instead of a list.
    EXPECT_EQ(qvtest::Show(CasDSolveCoefficients(y, y, 4)), "word(16)");
    CasFreeTree(y);
  });
}

// The input is the part P of y'+P=0. With P=x·y this means dy/y = -x dx, so the Y side is 1/y and
// the minus sign lands on the X side.
TEST_F(ToolkitTest, SeparationSplitsFactorsInYFromFactorsInX) {
  InKernel([] {
    CasNode* x = Parsed("x");
    CasNode* y = Parsed("y");
    CasNode* Y = nullptr;
    CasNode* X = nullptr;
    ASSERT_EQ(CasDSolveSeparate(Parsed("x*y"), &Y, &X, x, y), 1);
    EXPECT_EQ(Printed(Y), "1/y");
    EXPECT_EQ(Printed(X), "-x");
    // A sum of x and y does not split into factors, so the answer is 0.
    EXPECT_EQ(CasDSolveSeparate(Parsed("x+y"), &Y, &X, x, y), 0);
    // ⅇ^(x+y) counts as the product ⅇ^x·ⅇ^y, and dividing by ⅇ^y leaves 1/ⅇ^y on the Y side.
    ASSERT_EQ(CasDSolveSeparate(CasDSolveFlatten(Parsed("ⅇ^(x+y)")), &Y, &X, x, y), 1);
    EXPECT_EQ(Printed(Y), "1/ⅇ^y");
    EXPECT_EQ(Printed(X), "-ⅇ^x");
    CasFreeTree(x);
    CasFreeTree(y);
  });
}

// ⅇ^(x+const(1)) is ⅇ^const(1)·ⅇ^x, and the constant factor may be renamed const(1). That renaming
// is not allowed when const(1) also occurs outside the exponent, as in the second case. Solutions
// that differ in the sign of the constant describe one family, so one of them is dropped.
TEST_F(ToolkitTest, ConstantsAreTidiedAfterASolve) {
  InKernel([] {
    EXPECT_EQ(Printed(CasDSolveAbsorbExpConstant(Parsed("{y=ⅇ^(x+const(1))}"), 0)), "{y=const(1)·ⅇ^x}");
    EXPECT_EQ(Printed(CasDSolveAbsorbExpConstant(Parsed("{y=const(1)*ⅇ^(const(1))}"), 0)),
              "{y=const(1)·ⅇ^const(1)}");
    EXPECT_EQ(Printed(CasDSolveDropSignTwins(Parsed("{y=const(1)*x,y=-const(1)*x}"), 0)), "{y=const(1)·x}");
    EXPECT_EQ(qvtest::Show(CasDSolveTidyConstants(Parsed("{y=x}"), 4)), "word(16)");
  });
}

// A method result is a left side equal to zero. ln(y)-x-const(1) is therefore solved for y, which
// gives y=ⅇ^(x+const(1)).
TEST_F(ToolkitTest, MethodResultsBecomeEquations) {
  InKernel([] {
    CasNode* y = Parsed("y");
    CasNode* v = Parsed("v");
    EXPECT_EQ(Printed(CasDSolveToEquation(Parsed("y-const(1)"), y)), "y=const(1)");
    EXPECT_EQ(Printed(CasDSolveToEquation(Parsed("ln(y)-x-const(1)"), y)), "y=ⅇ^(x+const(1))");
    EXPECT_EQ(Printed(CasDSolveUnsolvedForm(Parsed("y'-x*y"), y, 0)), "y'=y·x");
    EXPECT_EQ(Printed(CasDSolveScaleByIntegral(Parsed("x*y+x"), y, y, v)), "v·x+x");
    CasFreeTree(y);
    CasFreeTree(v);
  });
}

// Each first-order method on the equation it is built for: found set, and
// the result printed.
struct MethodCase {
  const char* name;
  // Takes the left side of d=0, then x, y and the flag it has to set.
  CasNode* (*method)(CasNode*, const CasNode*, const CasNode*, uint8_t*);
  const char* d;
  uint8_t found;
};

class MethodTable : public ToolkitTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(MethodTable, SolvesItsForm) {
  const MethodCase& c = GetParam();
  InKernel([&] {
    CasNode* x = Parsed("x");
    CasNode* y = Parsed("y");
    // 7 is neither of the expected values, so a method that leaves the flag unwritten fails the
    // next check.
    uint8_t found = 7;
    CasNode* d = Parsed(c.d);
    CasNode* r = c.method(d, x, y, &found);
    // Printed consumes its argument, and r is still needed below, hence the copy.
    EXPECT_EQ(found, c.found) << c.name << ": " << Printed(CasCopyTree(r));
    if (found == 0) {
      EXPECT_EQ(r, d) << c.name << ": a failing method hands its input back";
    }
    // After a failure r and d are the same node, so this one call frees both.
    CasFreeTree(r);
    CasFreeTree(x);
    CasFreeTree(y);
  });
}

// For the form y'+M/N, the equation (2xy+1)dx+(x²+2y)dy=0 is exact because both cross derivatives
// are 2x; it is used for the exact method and for the integrating factor method. The lines x+y+1=0
// and 2x+2y+3=0 are parallel, so that case has no centre to shift to.
constexpr MethodCase kFirstOrderMethodCases[] = {
    MethodCase{"separable y'=0", CasDSolveSeparable, "y'", 1},
    MethodCase{"separable y'=x*y", CasDSolveSeparable, "y'-x*y", 1},
    MethodCase{"separable y'=x+y", CasDSolveSeparable, "y'-x-y", 0},
    MethodCase{"linear y'+y=x", CasDSolveLinear, "y'+y-x", 1},
    MethodCase{"Bernoulli y'=y²+x*y", CasDSolveLinear, "y'-y^2-x*y", 1},
    MethodCase{"homogeneous", CasDSolveHomogeneous, "y'-(x+y)/(x-y)", 1},
    MethodCase{"shifted centre", CasDSolveLinearFraction, "y'-(x+y+1)/(x-y+3)", 1},
    MethodCase{"parallel lines", CasDSolveLinearFraction, "y'-(x+y+1)/(2*x+2*y+3)", 1},
    MethodCase{"linear argument power", CasDSolveLinearArgumentPower, "y'-(2*x+3*y+1)^2", 1},
    MethodCase{"integrating factor", CasDSolveIntegratingFactor, "y'+(2*x*y+1)/(x^2+2*y)", 1},
    MethodCase{"exact", CasDSolveExact, "y'+(2*x*y+1)/(x^2+2*y)", 1},
    MethodCase{"no factor", CasDSolveIntegratingFactor, "y'-sin(x*y)", 0},
};
INSTANTIATE_TEST_SUITE_P(
    FirstOrder, MethodTable,
    ::testing::ValuesIn(kFirstOrderMethodCases));

TEST_F(ToolkitTest, ShiftCentreFindsTheIntersectionOrTheParallelSubstitution) {
  InKernel([] {
    CasNode* x = Parsed("x");
    CasNode* y = Parsed("y");
    // The numerator is negated because the equation is y'+num/den=0, as for y'=(x+y+1)/(x-y+3).
    CasNode* num = Parsed("-(x+y+1)");
    CasNode* den = Parsed("x-y+3");
    CasNode* bx = nullptr;
    CasNode* by = nullptr;
    uint8_t found = 0;
    ASSERT_EQ(CasDSolveShiftCentre(&num, &den, &bx, &by, x, y, &found), 1);
    // x+y+1=0 and x-y+3=0 meet at x=-2, y=1, so the shifted variables are x+2 and y-1.
    EXPECT_EQ(Printed(bx), "x+2");
    EXPECT_EQ(Printed(by), "y-1");
    CasFreeTree(num);
    CasFreeTree(den);
    num = Parsed("-(x+y+1)");
    den = Parsed("2*x+2*y+3");
    // Parallel lines return 0 for "no intersection" but still set found, since another
    // substitution applies. Both results have to be read to tell this from a failure.
    EXPECT_EQ(CasDSolveShiftCentre(&num, &den, &bx, &by, x, y, &found), 0);
    EXPECT_EQ(found, 1);
    CasFreeTree(num);
    CasFreeTree(den);
    CasFreeTree(x);
    CasFreeTree(y);
  });
}

// The potential x²y+y²+x has the x-derivative 2xy+1 and the y-derivative x²+2y, which are the
// numerator and denominator of the input.
TEST_F(ToolkitTest, ExactEquationGivesItsPotential) {
  InKernel([] {
    CasNode* x = Parsed("x");
    CasNode* y = Parsed("y");
    uint8_t found = 0;
    CasNode* r = CasDSolveExact(Parsed("y'+(2*x*y+1)/(x^2+2*y)"), x, y, &found);
    ASSERT_EQ(found, 1);
    // Compared by meaning: the left side minus y²+x²y+x is free of x and y.
    CasNode* check = Parsed("y^2+x^2*y+x");
    // Subtraction makes the check independent of the order in which the terms come out. The left
    // side is copied because r is read again below.
    EXPECT_EQ(Printed(CasSub(CasCopyTree(CasGetArg(r, 0)), check)), "0");
    EXPECT_EQ(Printed(CasCopyTree(CasGetArg(r, 1))), "const(1)");
    CasFreeTree(r);
    CasFreeTree(x);
    CasFreeTree(y);
  });
}

}  // namespace
