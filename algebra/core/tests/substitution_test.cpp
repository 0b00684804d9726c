// Substitution of subtrees and patterns: replacements marked and only the
// operators above them evaluated again, partial matching of products and
// reciprocal powers, and the special places (bound variables, held nodes,
// assignments, user-function calls).
#include <string>

#include "algebra/core/tree/opcodes.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/tree/expression_node.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class SubstitutionTest : public CasEvaluationTest {
 protected:

  // Show of tree after the pattern substitution and re-evaluation, and the
  // substitution's answer.
  static std::string Substituted(CasNode* tree, CasNode* old, CasNode* replacement, uint32_t partial,
                                 int* answer = nullptr) {
    std::string shown;
    int code = KernelRaise([&] {
      int r = CasSubstitutePattern(&tree, old, replacement, partial);
      if (answer != nullptr) *answer = r;
      if (r != 0) tree = CasReevaluateChanged(tree);
      shown = Show(tree);
    });
    EXPECT_EQ(code, 0);
    return shown;
  }
};

TEST_F(SubstitutionTest, EveryOccurrenceReplacedAndTheSumAboveEvaluated) {
  std::string shown;
  ASSERT_EQ(KernelRaise([&] {
              CasNode* tree = CasEvaluate(Sum({Prod({Var("x"), Var("y")}), Var("x")}));
              CasNode* x = Var("x");
              CasNode* two = Int(2);
              ASSERT_NE(CasSubstituteAndReevaluate(&tree, x, two), nullptr);
              shown = Show(tree);
              EXPECT_EQ(Show(x), "x");  // old and new are only read
              EXPECT_EQ(Show(two), "2");
            }),
            0);
  EXPECT_EQ(shown, "(2+(2*y))");
}

TEST_F(SubstitutionTest, OnlyNodesAboveAReplacementAreEvaluatedAgain) {
  // The unevaluated 1+1 beside x stays as it is: the list above x is
  // re-applied, its other argument is not evaluated.
  std::string shown;
  ASSERT_EQ(KernelRaise([&] {
              CasNode* tree = Node(kOpList, {Var("x"), Sum({Int(1), Int(1)})});
              CasNode* x = Var("x");
              CasNode* three = Int(3);
              CasSubstituteAndReevaluate(&tree, x, three);
              shown = Show(tree);
            }),
            0);
  EXPECT_EQ(shown, "op7(3,(1+1))");
}

TEST_F(SubstitutionTest, NothingReplacedLeavesTheTreeAndAnswersNothing) {
  ASSERT_EQ(KernelRaise([&] {
              CasNode* tree = Sum({Var("y"), Int(1)});
              CasNode* x = Var("x");
              CasNode* two = Int(2);
              EXPECT_EQ(CasSubstituteAndReevaluate(&tree, x, two), nullptr);
              EXPECT_EQ(CasReplaceAndReevaluate(&tree, x, two), nullptr);
              EXPECT_EQ(Show(tree), "(y+1)");
            }),
            0);
}

TEST_F(SubstitutionTest, PartialMatchingFindsAProductInsideALargerProduct) {
  auto abd = [] { return CasEvaluate(Prod({Var("a"), Var("b"), Var("d")})); };
  auto ab = [] { return CasEvaluate(Prod({Var("a"), Var("b")})); };
  int answer = -1;
  EXPECT_EQ(Substituted(abd(), ab(), Var("c"), 1, &answer), "(d*c)");
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(Substituted(abd(), ab(), Var("c"), 0, &answer), "(d*b*a)");
  EXPECT_EQ(answer, 0);
}

TEST_F(SubstitutionTest, PartialMatchingReplacesTheReciprocalOfAPower) {
  int answer = -1;
  EXPECT_EQ(Substituted(Pow(Var("x"), Int(-2)), Pow(Var("x"), Int(2)), Var("u"), 1, &answer), "(u^-1)");
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(Substituted(Pow(Var("x"), Int(-2)), Pow(Var("x"), Int(2)), Var("u"), 0, &answer), "(x^-2)");
  EXPECT_EQ(answer, 0);
}

TEST_F(SubstitutionTest, DiffGetsOrderAndPointOfEvaluationOnlyWithPartialMatching) {
  auto diff = [] { return Node(kOpDiff, {Var("f"), Var("x")}); };
  int answer = -1;
  // The point is appended, and re-evaluation then takes the derivative there
  // (f does not depend on x).
  EXPECT_EQ(Substituted(diff(), Var("x"), Int(3), 1, &answer), "0");
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(Substituted(diff(), Var("x"), Int(3), 0, &answer), "op34(f,x)");
  EXPECT_EQ(answer, 0);
  // A variable other than the bound one goes through as everywhere (and the
  // derivative of 3*x is then taken).
  EXPECT_EQ(Substituted(Node(kOpDiff, {Prod({Var("a"), Var("x")}), Var("x")}), Var("a"), Int(3), 0, &answer),
            "3");
  EXPECT_EQ(answer, 1);
}

TEST_F(SubstitutionTest, IntegralGetsTheWithFormAndReportsNoReplacement) {
  int answer = -1;
  EXPECT_EQ(Substituted(Node(kOpIntegral, {Var("f"), Var("x")}), Var("x"), Int(3), 1, &answer),
            "op79(op35(f,x),op70(x,3))");
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(Substituted(Node(kOpIntegral, {Var("f"), Var("x")}), Var("x"), Int(3), 0, &answer), "op35(f,x)");
  EXPECT_EQ(answer, 0);
}

TEST_F(SubstitutionTest, HeldNodesAndDerivativePrimesAreNeverEntered) {
  int answer = -1;
  EXPECT_EQ(Substituted(Sum({Node(kOpHeld, {Var("x")}), Var("y")}), Var("x"), Int(2), 1, &answer),
            "(op89(x)+y)");
  EXPECT_EQ(answer, 0);
  ASSERT_EQ(KernelRaise([&] {
              CasNode* tree = Node(kOpPrime1, {Var("x")});
              CasNode* x = Var("x");
              CasNode* two = Int(2);
              EXPECT_EQ(CasReplaceSubtree(&tree, x, two), 0);
              EXPECT_EQ(Show(tree), "op93(x)");
            }),
            0);
}

TEST_F(SubstitutionTest, AssignmentsAndUserFunctionCallsTakeOnlyOneArgument) {
  EXPECT_EQ(Substituted(Node(kOpBindScope, {Var("x"), Var("x")}), Var("x"), Int(2), 1), "op116(2,x)");
  EXPECT_EQ(Substituted(Node(kOpUserFunction, {Var("x"), Node(kOpList, {Var("x")})}), Var("x"), Int(2), 0),
            "op255(x,op7(2))");
}

TEST_F(SubstitutionTest, WithConditionOnTheSubstitutedVariableIsJudged) {
  // (√x | x > 0) at x = -1: the condition -1 > 0 is judged false and the
  // with node becomes Undefined.
  int answer = -1;
  CasNode* tree = nullptr;
  ASSERT_EQ(KernelRaise([&] {
              tree = Node(kOpWith, {Pow(Var("x"), Frac(1, 2)), Node(kOpGreater, {Var("x"), Int(0)})});
            }),
            0);
  EXPECT_EQ(Substituted(tree, Var("x"), Int(-1), 0, &answer), "op85()");
  EXPECT_EQ(answer, 0);
  // A with node whose condition is no inequality is left alone.
  ASSERT_EQ(KernelRaise([&] { tree = Node(kOpWith, {Var("x"), Node(kOpEqual, {Var("x"), Int(0)})}); }), 0);
  EXPECT_EQ(Substituted(tree, Var("x"), Int(-1), 0, &answer), "op79(x,op70(x,0))");
}

TEST_F(SubstitutionTest, ReplaceInTermsEntersOnlySumsProductsAndBases) {
  ASSERT_EQ(KernelRaise([&] {
              CasNode* tree = Sum({Node(kOpSin, {Var("x")}), Pow(Var("x"), Var("x")), Var("x")});
              CasNode* x = Var("x");
              CasNode* two = Int(2);
              EXPECT_EQ(CasReplaceInTerms(&tree, x, two), 1);
              EXPECT_EQ(Show(tree), "(sin(x)+(2^x)+2)");
            }),
            0);
}

TEST_F(SubstitutionTest, DeepNestingEndsInInsufficientMemory) {
  int code = KernelRaise([&] {
    CasNode* tree = Var("x");
    for (int i = 0; i < 5000; ++i) tree = CasNewUnary(kOpSin, tree);
    CasNode* x = Var("y");
    CasNode* two = Int(2);
    CasSubstitutePattern(&tree, x, two, 1);
  });
  EXPECT_EQ(code, 4);
}

}  // namespace
