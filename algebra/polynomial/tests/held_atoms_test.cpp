// Held atoms: which sub-terms the polynomial code treats as opaque kernels.
#include <functional>
#include <string>

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class HeldAtomsTest : public CasEvaluationTest {};

TEST_F(HeldAtomsTest, NonPolynomialParts) {
  EXPECT_EQ(Shown([] { return CasHoldNonPolynomialParts(Prod({Real("2.5"), Var("x")})); }), "(op89(2.5E+0)*x)");
  EXPECT_EQ(Shown([] { return CasHoldNonPolynomialParts(Pow(Var("x"), Int(-1))); }), "op89((x^-1))");
  EXPECT_EQ(Shown([] { return CasHoldNonPolynomialParts(Pow(Var("x"), Int(5))); }), "(x^5)");
  // A positive base with an exponent 2·z: (held e^z)².
  EXPECT_EQ(Shown([] { return CasHoldNonPolynomialParts(Pow(CasEuler(), Prod({Int(2), Var("z")}))); }), "(op89((e^z))^2)");
  // A base of unknown sign is held whole.
  EXPECT_EQ(Shown([] { return CasHoldNonPolynomialParts(Pow(Var("b"), Prod({Int(2), Var("z")}))); }), "op89((b^(2*z)))");
}

TEST_F(HeldAtomsTest, FractionExponentsSplitOffTheirWholePart) {
  EXPECT_EQ(Shown([] { return CasHoldNonPolynomialPartsEx(Pow(Var("x"), Frac(7, 3))); }), "((x^2)*op89((x^1/3)))");
  EXPECT_EQ(Shown([] { return CasHoldNonPolynomialPartsEx(Pow(Var("x"), Frac(2, 3))); }), "op89((x^2/3))");
}

TEST_F(HeldAtomsTest, ReleaseEvaluatesAgain) {
  EXPECT_EQ(Shown([] { return CasReleaseHeldAtoms(CasHoldNonPolynomialParts(Prod({Real("2.5"), Var("x")}))); }), "(2.5E+0*x)");
}

}  // namespace
