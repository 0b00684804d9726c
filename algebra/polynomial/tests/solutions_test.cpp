// Tidying solution lists (integers among reals, merged periodic families,
// renumbered constants), the flags of solve and the end of the passes.
#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/integer_constants.h"
#include "algebra/polynomial/solve/solutions.h"
#include "algebra/polynomial/solve/solve.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Builds small solution lists and equations as trees, runs the tidying, renumbering or solve
// functions inside a guarded kernel call, and compares the printed results. Expected values are
// either a second tree printed the same way or literal text in which op7 is the list, op70 the
// equation and op98 the numbered constant. The last tests turn to kernel state that outlives one
// call: flags and a lock count that must survive a nested solve and be cleared by a reset.
class SolutionsTest : public CasEvaluationTest {};

CasNode* K(int k) { return Node(kOpConstn, {Int(k)}); }
// Evaluated at once, so the tidying functions receive equations already in canonical form.
CasNode* XEquals(CasNode* value) { return CasEvaluate(Node(kOpEqual, {Var("x"), value})); }

TEST_F(SolutionsTest, FamiliesHalfAPeriodApartMerge) {
  // 2πk and π + 2πk become πk.
  EXPECT_EQ(Shown([] {
              return CasRenumberConstn(List({XEquals(Prod({Int(2), K(1), CasPi()})),
                                             XEquals(Sum({CasPi(), Prod({Int(2), K(2), CasPi()})}))}),
                                       1);
            }),
            Shown([] { return List({XEquals(Prod({K(1), CasPi()}))}); }));
}

TEST_F(SolutionsTest, LargerFamilyTakesThePlaceOfItsPart) {
  // Every 2πk is a πk with k even, so one family is enough. The survivor came in with constant 2
  // and leaves with constant 1.
  EXPECT_EQ(Shown([] { return CasTidySolutions(List({XEquals(Prod({Int(2), K(1), CasPi()})), XEquals(Prod({K(2), CasPi()}))})); }),
            Shown([] { return List({XEquals(Prod({K(1), CasPi()}))}); }));
  // x = πk after x = 4πk: the larger family is not dropped.
  const std::string both = Shown([] {
    return CasTidySolutions(List({XEquals(Prod({Int(4), K(1), CasPi()})), XEquals(Prod({K(2), CasPi()}))}));
  });
  EXPECT_EQ(both, "op7(op70(x,(4*op98(1)*pi)),op70(x,(op98(2)*pi)))");
}

TEST_F(SolutionsTest, IntegersAmongRealsBecomeReal) {
  EXPECT_EQ(Shown([] { return CasTidySolutions(List({XEquals(Real("1.5")), XEquals(Int(2))})); }),
            Shown([] { return List({XEquals(Real("1.5")), XEquals(Real("2"))}); }));
  // 32767 stays an integer even beside a real, and it is listed ahead of the smaller 1.5.
  EXPECT_EQ(Shown([] { return CasTidySolutions(List({XEquals(Real("1.5")), XEquals(Int(32767))})); }),
            "op7(op70(x,32767),op70(x,1.5E+0))");
}

TEST_F(SolutionsTest, RenumberingStartsAtOne) {
  EXPECT_EQ(Shown([] {
              // Numbers follow the order of the tidied list, not of the input: 1 + k comes out
              // first, so its 9 becomes 1 and the 7 becomes 2.
              return CasTidySolutions(List({XEquals(Prod({Int(2), K(7), CasPi()})), XEquals(Sum({Int(1), K(9)}))}));
            }),
            "op7(op70(x,(1+op98(1))),op70(x,(2*op98(2)*pi)))");
}

TEST_F(SolutionsTest, TheKernelResetClearsEveryFlagAnErrorLeftSet) {
  EXPECT_EQ(KernelRaise([] {
              CasSetSolveCommandFlag(1);
              CasSetSolveConditionsFlag(1);
              CasSetSolveInequalityFlag(2);
              CasSetSolveFinalPassFlag(1);
              CasSetInexactRootsMark(1);
              CasSetStrictDenominatorFlag(1);
              // Locked twice so that the count stands at 2: a reset that released one level would
              // still leave 1.
              CasLockArctanSimplify();
              CasLockArctanSimplify();
              CasRaiseError(1);
            }),
            1);
  CasKernelReset();
  // The values are ORed, so a single one left non-zero fails the check.
  EXPECT_EQ(CasGetSolveCommandFlag() | CasGetSolveConditionsFlag() | CasGetSolveInequalityFlag() |
                CasGetSolveFinalPassFlag() | CasGetInexactRootsMark() | CasStrictDenominatorFlag() |
                CasArctanSimplifyLocked(),
            0u);
}

TEST_F(SolutionsTest, ArctanLockCountsNestedSolves) {
  CasLockArctanSimplify();
  // The solution is ignored; what matters is that solve leaves the caller's lock at 1 instead of
  // clearing it.
  Shown([] { return CasSolve(Sum({Var("x"), Int(-1)}), Var("x")); });
  EXPECT_EQ(CasArctanSimplifyLocked(), 1u);
  CasUnlockArctanSimplify();
  EXPECT_EQ(CasArctanSimplifyLocked(), 0u);
}

TEST_F(SolutionsTest, UnreducedKernelsEndAsUnsolvedEquations) {
  // x·ln(x) − 1 = 0: the logarithm method cannot remove the kernel; the
  // passes end and the equation stays unsolved for the numeric fall-back.
  EXPECT_EQ(Shown([] { return CasSolve(Sum({Prod({Var("x"), Node(kOpLn, {Var("x")})}), Int(-1)}), Var("x")); }),
            Shown([] { return List({Node(kOpEqual, {CasEvaluate(Sum({Prod({Var("x"), Node(kOpLn, {Var("x")})}), Int(-1)})), Int(0)})}); }));
}

}  // namespace
