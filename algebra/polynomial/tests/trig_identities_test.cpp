// The fixed trigonometric and hyperbolic identities of simplification,
// called directly on evaluated trees (the hyperbolic nodes are built as
// they are, so the cases hold with or without their handlers).
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/simplify/trig_identities.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class TrigIdentitiesTest : public CasEvaluationTest {};

CasNode* F(uint8_t op, CasNode* a) { return Node(op, {a}); }
CasNode* Sq(CasNode* a) { return Pow(a, Int(2)); }
// The rewrite can leave parts that still combine, so its result is evaluated again where it
// changed. For sin² + cos² + 1 the identity gives 1 + 1, and this second step turns it into 2.
CasNode* Apply(CasNode* tree) { return CasReevaluateChanged(CasTrigIdentities(tree)); }

// A pair needs the same argument and exponents of opposite sign. The smaller size of the two
// exponents goes to the tangent and the rest stays with its own function: 2 against −3 gives tan²
// and leaves cos⁻¹.
TEST_F(TrigIdentitiesTest, QuotientsOfSineAndCosineBecomeTangents) {
  EXPECT_EQ(Shown([] { return Apply(CasEvaluate(Prod({F(kOpSin, Var("x")), Pow(F(kOpCos, Var("x")), Int(-1))}))); }),
            "tan(x)");
  // sin²·cos⁻³ = tan²·cos⁻¹.
  EXPECT_EQ(Shown([] { return Apply(CasEvaluate(Prod({Sq(F(kOpSin, Var("x"))), Pow(F(kOpCos, Var("x")), Int(-3))}))); }),
            "((cos(x)^-1)*(tan(x)^2))");
  // cos/sin: 1/tan.
  EXPECT_EQ(Shown([] { return Apply(CasEvaluate(Prod({Pow(F(kOpSin, Var("x")), Int(-1)), F(kOpCos, Var("x"))}))); }),
            "(tan(x)^-1)");
  // Same signs, or different arguments: left alone.
  EXPECT_EQ(Shown([] { return Apply(CasEvaluate(Prod({F(kOpSin, Var("x")), F(kOpCos, Var("x"))}))); }),
            "(sin(x)*cos(x))");
  // The signs fit here, but the arguments x and y differ, so the product is only put in sorted
  // order.
  EXPECT_EQ(Shown([] { return Apply(CasEvaluate(Prod({F(kOpSin, Var("x")), Pow(F(kOpCos, Var("y")), Int(-1))}))); }),
            "((cos(y)^-1)*sin(x))");
  // sinh/cosh = tanh.
  EXPECT_EQ(Shown([] { return Apply(Prod({F(kOpSinh, Var("x")), Pow(F(kOpCosh, Var("x")), Int(-1))})); }),
            "op29(x)");
}

TEST_F(TrigIdentitiesTest, PairsOfTermsInSums) {
  // The two squares need not be the whole sum; the remaining term 1 is kept and added to the
  // result.
  EXPECT_EQ(Shown([] { return Apply(CasEvaluate(Sum({Sq(F(kOpSin, Var("x"))), Sq(F(kOpCos, Var("x"))), Int(1)}))); }),
            "2");
  // Squares of different arguments do not add up to 1, so both terms must survive.
  EXPECT_EQ(Shown([] { return Apply(CasEvaluate(Sum({Sq(F(kOpSin, Var("x"))), Sq(F(kOpCos, Var("y")))}))); }),
            "((cos(y)^2)+(sin(x)^2))");
  // The two inverse functions of one argument add up to π/2, which is printed as a rational factor
  // times pi.
  EXPECT_EQ(Shown([] { return Apply(CasEvaluate(Sum({F(kOpArcSin, Var("x")), F(kOpArcCos, Var("x"))}))); }),
            "(1/2*pi)");
  EXPECT_EQ(Shown([] { return Apply(CasEvaluate(Sum({F(kOpArcSin, Var("x")), F(kOpArcCos, Var("y"))}))); }),
            "(acos(y)+asin(x))");
  // cosh² − sinh² = 1 and sinh² − cosh² = −1.
  EXPECT_EQ(Shown([] { return Apply(Sum({Sq(F(kOpCosh, Var("x"))), Prod({Int(-1), Sq(F(kOpSinh, Var("x")))})})); }), "1");
  // The sign of the result follows the term that carries the factor −1, so swapping the two
  // functions gives −1 instead of 1.
  EXPECT_EQ(Shown([] { return Apply(Sum({Sq(F(kOpSinh, Var("x"))), Prod({Int(-1), Sq(F(kOpCosh, Var("x")))})})); }),
            "-1");
}

// The root of a square is an absolute value, so op16 has to stay around sine and cosine. At x =
// −π/2 the radicand 1 − cos² is 1 and its root is 1, while sin(x) is −1.
TEST_F(TrigIdentitiesTest, SquareRoots) {
  EXPECT_EQ(Shown([] {
              return Apply(CasEvaluate(Pow(Sum({Int(1), Prod({Int(-1), Sq(F(kOpCos, Var("x")))})}), Frac(1, 2))));
            }),
            "op16(sin(x))");
  EXPECT_EQ(Shown([] {
              return Apply(CasEvaluate(Pow(Sum({Int(1), Prod({Int(-1), Sq(F(kOpSin, Var("x")))})}), Frac(1, 2))));
            }),
            "op16(cos(x))");
  // (1 + sinh²)^(1/2) = cosh without an absolute value; (cosh² − 1)^(1/2) = |sinh|.
  EXPECT_EQ(Shown([] { return Apply(Pow(Sum({Int(1), Sq(F(kOpSinh, Var("x")))}), Frac(1, 2))); }), "op28(x)");
  // The hyperbolic sine can be negative and keeps op16, whereas the hyperbolic cosine in the case
  // above is at least 1 for real x and needs none.
  EXPECT_EQ(Shown([] { return Apply(Pow(Sum({Int(-1), Sq(F(kOpCosh, Var("x")))}), Frac(1, 2))); }), "op16(op27(x))");
  // Other radicands stay.
  EXPECT_EQ(Shown([] { return Apply(CasEvaluate(Pow(Sum({Int(2), Prod({Int(-1), Sq(F(kOpCos, Var("x")))})}), Frac(1, 2)))); }),
            "((2+(-1*(cos(x)^2)))^1/2)");
}

}  // namespace
