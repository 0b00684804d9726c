// The numeric operations under ln and arg: the principal angle, the numeric
// logarithm of decimals and the modulus and argument of numbers.
#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/exp_ln.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Runs the numeric routines on small trees and compares the text that Shown returns with the
// expected form, so a change in number formatting or term order fails here too. Most trees reach
// the routine as built; the angles and complex numbers go through CasEvaluate first.
class ExpLnTest : public CasEvaluationTest {};

TEST_F(ExpLnTest, PrincipalAngle) {
  struct Case {
    const char* what;
    CasNode* (*make)();
    const char* shown;
  };
  // Whole turns are removed until the angle lies above -π and at most π: 7π/2 - 4π = -π/2, and -π
  // itself becomes π. A plain 1, with no π in it, comes back unchanged.
  const Case cases[] = {
      {"7π/2", [] { return Prod({Frac(7, 2), CasPi()}); }, "(-1/2*pi)"},
      {"-π", [] { return Prod({Int(-1), CasPi()}); }, "pi"},
      {"π", [] { return CasPi(); }, "pi"},
      {"3π", [] { return Prod({Int(3), CasPi()}); }, "pi"},
      {"4π", [] { return Prod({Int(4), CasPi()}); }, "0"},
      {"-5π/4", [] { return Prod({Frac(-5, 4), CasPi()}); }, "(3/4*pi)"},
      {"0", [] { return Int(0); }, "0"},
      {"1", [] { return Int(1); }, "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown([&] { return CasPrincipalAngle(CasEvaluate(c.make())); }), c.shown) << c.what;
}

TEST_F(ExpLnTest, NumericLogarithmsModulusAndArgument) {
  // These two decimals are neighbours in the last digit on either side of e, and both must give
  // exactly 1.
  EXPECT_EQ(Shown([] { return CasLnNumber(Real("2.71828182845904")); }), "1E+0");
  EXPECT_EQ(Shown([] { return CasLnNumber(Real("2.71828182845905")); }), "1E+0");
  EXPECT_EQ(Shown([] { return CasLnNumber(Real("0")); }), "word(251)");
  // An exact integer is returned as it came; no decimal logarithm is taken.
  EXPECT_EQ(Shown([] { return CasLnNumber(Int(5)); }), "5");
  // The complex flag decides the result for a negative decimal, so each lambda sets it right
  // before the call.
  EXPECT_EQ(Shown([] { CasSetKernelComplexFlag(0); return CasLnNumber(Real("-1")); }), "word(17)");
  EXPECT_EQ(Shown([] { CasSetKernelComplexFlag(1); return CasLnNumber(Real("-1")); }), "(0E+0+3.14159265358979E+0*i)");
  EXPECT_EQ(Shown([] { return CasNumberModulus(CasEvaluate(Node(kOpComplex, {Int(3), Int(-4)}))); }), "5");
  EXPECT_EQ(Shown([] { return CasNumberModulus(Frac(-3, 4)); }), "3/4");
  EXPECT_EQ(Shown([] { return CasArgOfNumber(Int(-2)); }), "pi");
  // Zero has no direction, yet the expected answer is π/2, the same as for 2i below.
  EXPECT_EQ(Shown([] { return CasArgOfNumber(Int(0)); }), "(1/2*pi)");
  EXPECT_EQ(Shown([] { return CasArgOfNumber(CasEvaluate(Node(kOpComplex, {Int(0), Int(2)}))); }), "(1/2*pi)");
}

}  // namespace
