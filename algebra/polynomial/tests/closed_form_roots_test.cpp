// Integer constants of solution families, linear roots and the cubic by
// Cardano's formula.
#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/polynomial/solve/closed_form_roots.h"
#include "algebra/polynomial/terms/integer_constants.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Complex mode: the cubic formula passes through complex intermediate values
// (the solver's factor stage also holds the complex-results flag at 1).
class ClosedFormRootsTest : public CasEvaluationTest {
 protected:
  // The modes are set after the base fixture's SetUp, so they hold whatever state that leaves
  // behind.
  void SetUp() override {
    CasEvaluationTest::SetUp();
    CasSetComplexMode(2);
    CasSetKernelComplexFlag(1);
  }
};

// x³ + a2·x² + a1·x + a0.
CasNode* Cubic(int a2, int a1, int a0) {
  // A zero coefficient is still passed on as a term: Cubic(0, 1, 1) includes 0·x².
  return Sum({Pow(Var("x"), Int(3)), Prod({Int(a2), Pow(Var("x"), Int(2))}), Prod({Int(a1), Var("x")}), Int(a0)});
}

// The approximated roots of a product of differences x − root.
std::string Roots(CasNode* product) {
  // Every argument of the node is taken as one factor, so the caller must pass a real product; a
  // bare sum x − r would be read term by term. A single root gives text without a semicolon.
  std::string out;
  for (uint32_t i = 0; i < product->count; ++i) {
    CasNode* f = CasCopyTree(CasGetArg(product, i));
    // Subtracting the factor from x recovers the root: x − (3 + x) = −3. Tiny reals are zeroed
    // after the approximation, when rounding leftovers exist. The factor is a copy because the
    // product is freed as a whole below.
    CasNode* root = CasZeroTinyReals(CasApproximateTree(CasEvaluate(CasSub(Var("x"), f))));
    out += (i ? ";" : "") + Show(root);
    CasFreeTree(root);
  }
  CasFreeTree(product);
  return out;
}

TEST_F(ClosedFormRootsTest, ConstnCounterWrapsAndAdvances) {
  EXPECT_EQ(Shown([] {
              // 257 lies past the highest number, so the constant gets 1 and the counter moves on
              // to 2.
              CasSetConstnCounter(257);
              CasNode* c = CasNewConstn(1);
              EXPECT_EQ(CasGetConstnCounter(), 2);
              return c;
            }),
            "op98(1)");
  EXPECT_EQ(Shown([] {
              // Argument 0 uses the current number without advancing, and 256 itself does not wrap
              // yet.
              CasSetConstnCounter(256);
              CasNode* c = CasNewConstn(0);
              EXPECT_EQ(CasGetConstnCounter(), 256);
              return c;
            }),
            "op98(256)");
  EXPECT_EQ(KernelRaise([] {
              // A negative counter raises 16 before any constant is returned.
              CasSetConstnCounter(-1);
              CasFreeTree(CasNewConstn(1));
            }),
            16);
}

TEST_F(ClosedFormRootsTest, LinearRootsAndKeptEquations) {
  EXPECT_EQ(Shown([] {
              return CasSolveLinearTerms(CasPolynomialTerms(Sum({Prod({Int(2), Var("x")}), Int(-6)}), Var("x")),
                                         Var("x"));
            }),
            "op70(x,3)");
  EXPECT_EQ(Shown([] {
              // Degree 2 is not linear, so the polynomial is kept as the equation x² − 1 = 0
              // instead of being solved for x.
              return CasSolveLinearOrKeep(CasPolynomialTerms(Sum({Pow(Var("x"), Int(2)), Int(-1)}), Var("x")),
                                          Var("x"));
            }),
            "op70((-1+(x^2)),0)");
}

TEST_F(ClosedFormRootsTest, CardanoRootsCleanedUp) {
  std::string roots;
  // The roots leave through the captured string; the integer 0 returned at the end only gives
  // Shown a tree to print.
  Shown([&roots] {
    CasNode* x = Var("x");
    roots = Roots(CasSolveCubic(Cubic(-6, 11, -6), x, kCasCubicClean));
    CasFreeTree(x);
    return CasNewInteger(0);
  });
  // 3, 2 and 1 in that order, real.
  ASSERT_EQ(roots.find('i'), std::string::npos) << roots;
  // Different first and last separators mean at least three roots. With one separator, or none,
  // both searches give the same position and the assertion stops the test before the substrings
  // are cut.
  size_t a = roots.find(';'), b = roots.rfind(';');
  ASSERT_NE(a, b) << roots;
  EXPECT_NEAR(std::stod(roots.substr(0, a)), 3, 1e-12);
  EXPECT_NEAR(std::stod(roots.substr(a + 1, b - a - 1)), 2, 1e-12);
  EXPECT_NEAR(std::stod(roots.substr(b + 1)), 1, 1e-12);
}

TEST_F(ClosedFormRootsTest, PureCubicRouteAndSymbolicCoefficients) {
  std::string first;
  Shown([&first] {
    CasNode* x = Var("x");
    // x³ + 3x² + 3x + 9 is (x + 1)³ + 8, so the shifted cubic has no linear term: x + 1 = −2 gives
    // the root −3 and the factor 3 + x.
    CasNode* product = CasSolveCubic(Cubic(3, 3, 9), x, kCasCubicClean);
    CasFreeTree(x);
    first = Show(CasGetArg(product, 0));
    CasFreeTree(product);
    return CasNewInteger(0);
  });
  EXPECT_EQ(first, "(3+x)");
  EXPECT_EQ(Shown([] {
              CasNode* x = Var("x");
              // With the symbol p as a coefficient, the cubic comes back unfactored and in its
              // input order.
              CasNode* r = CasSolveCubic(Sum({Pow(Var("x"), Int(3)), Prod({Var("p"), Var("x")}), Int(1)}), x, 1);
              CasFreeTree(x);
              return r;
            }),
            "((x^3)+(p*x)+1)");
}

TEST_F(ClosedFormRootsTest, RealOnlyModeKeepsTheRealRoot) {
  std::string roots;
  Shown([&roots] {
    CasNode* x = Var("x");
    // x³ + x + 1 has the discriminant −4·1³ − 27·1² = −31, which is negative, so two roots are
    // complex and only one factor may remain.
    roots = Roots(CasSolveCubic(Cubic(0, 1, 1), x, kCasCubicRealOnly));
    CasFreeTree(x);
    return CasNewInteger(0);
  });
  // One real root, −0.6823278038280193...
  ASSERT_EQ(roots.find(';'), std::string::npos);
  EXPECT_NEAR(std::stod(roots), -0.6823278038280193, 1e-12);
}

}  // namespace
