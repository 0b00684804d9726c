// The complex status of trees (structural mode) and the blocking operators
// of the complex rewrite.
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/matrix/lists/conjugate.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// The complex flag is kernel state that outlasts a single test, so the fixture clears it
// afterwards. Tests that do not set it therefore run in Real mode, where a variable counts as
// real.
class ComplexStatusTest : public CasKernelTest {
 protected:
  void TearDown() override {
    CasSetKernelComplexFlag(0);
    CasKernelTest::TearDown();
  }
};

// Asks for the structural status and frees the tree, which the query leaves with its caller. The
// answers are 0 for real, 1 for not real and 2 for undecided.
int Status(CasNode* tree) {
  int s = CasComplexStatus(tree, 0);
  CasFreeTree(tree);
  return s;
}

TEST_F(ComplexStatusTest, StructuralAnswers) {
  KernelRaise([] {
    CasSetKernelComplexFlag(1);
    EXPECT_EQ(Status(Int(3)), 0);
    EXPECT_EQ(Status(CasPi()), 0);
    EXPECT_EQ(Status(Node(kOpComplex, {Int(1), Int(2)})), 1);
    EXPECT_EQ(Status(Var("x")), 2);  // Complex mode, flag 37 clear
    // One part that is surely not real settles the sum, as the other term is real.
    EXPECT_EQ(Status(Sum({Int(1), Node(kOpComplex, {Int(0), Int(1)})})), 1);
    // The sign of the base decides for an exponent of 1/2: the root of -2 is not real, the root of
    // 2 is.
    EXPECT_EQ(Status(Pow(Int(-2), Frac(1, 2))), 1);
    EXPECT_EQ(Status(Pow(Int(2), Frac(1, 2))), 0);
    EXPECT_EQ(Status(Pow(Var("x"), Int(2))), 2);  // an undecided base decides first
    // An absolute value is real even when its argument is undecided.
    EXPECT_EQ(Status(Node(kOpAbs, {Var("x")})), 0);
    CasSetKernelFlag37(1);
    EXPECT_EQ(Status(Var("x")), 0);
    CasSetKernelFlag37(0);
    CasSetKernelComplexFlag(0);
    EXPECT_EQ(Status(Var("x")), 0);  // Real mode: variables are real
  });
}

TEST_F(ComplexStatusTest, BlockingOperators) {
  KernelRaise([] {
    // The query only reads the tree, so both trees are still there to be freed at the end.
    CasNode* blocked = Node(kOpMax, {Var("x"), Int(2)});
    EXPECT_EQ(CasContainsSpecialFunction(blocked), 1);
    CasNode* plain = Sum({Var("x"), Int(2)});
    EXPECT_EQ(CasContainsSpecialFunction(plain), 0);
    CasFreeTree(blocked);
    CasFreeTree(plain);
  });
}

TEST_F(ComplexStatusTest, ConjugateOfTheExpandedForm) {
  KernelRaise([] {
    // Real mode holds here, so x is real and (x + i)² expands to x² - 1 with the imaginary part
    // 2x. The conjugate takes over the tree it is given: z is not freed here, and c is copied
    // before it is conjugated again because it is still needed below.
    CasNode* z = CasComplexExpand(Pow(Sum({Var("x"), Node(kOpComplex, {Int(0), Int(1)})}), Int(2)));
    CasNode* c = CasConjugateExpr(z);
    CasNode* back = CasConjugateExpr(CasCopyTree(c));
    EXPECT_EQ(CasComplexStatus(c, 0), 1);
    // The expansion is built a second time for the comparison, since the first one was given away
    // to the conjugate.
    CasNode* expanded = CasComplexExpand(Pow(Sum({Var("x"), Node(kOpComplex, {Int(0), Int(1)})}), Int(2)));
    EXPECT_EQ(Show(back), Show(expanded));  // conjugating twice gives the expansion
    EXPECT_NE(Show(c), Show(expanded));
    CasFreeTree(c);
    CasFreeTree(back);
    CasFreeTree(expanded);
  });
}

TEST_F(ComplexStatusTest, FunctionsAndInfinities) {
  KernelRaise([] {
    CasSetKernelComplexFlag(1);
    EXPECT_EQ(Status(Node(kOpLn, {Int(2)})), 0);
    EXPECT_EQ(Status(Node(kOpLn, {Int(-2)})), 2);  // structural: undecided
    // With 1 as the second argument the status may go by the argument's value: ln(-2) has the
    // imaginary part pi, arcsin is real only from -1 to 1, and arccosh only from 1 upwards.
    EXPECT_EQ(CasComplexStatus(Node(kOpLn, {Int(-2)}), 1), 1);
    EXPECT_EQ(Status(Node(kOpLn, {Var("x")})), 2);
    EXPECT_EQ(CasComplexStatus(Node(kOpArcSin, {Int(2)}), 1), 1);
    EXPECT_EQ(CasComplexStatus(Node(kOpArcSin, {Frac(1, 2)}), 1), 0);
    EXPECT_EQ(CasComplexStatus(Node(kOpArcCosh, {Frac(1, 2)}), 1), 1);
    EXPECT_EQ(Status(CasPlusInfinity()), 0);
    // Plus infinity lies on the real line, but the unsigned one has no direction, so it stays
    // undecided.
    EXPECT_EQ(Status(CasUnsignedInfinity()), 2);
  });
}

TEST_F(ComplexStatusTest, StructuralRealnessTests) {
  KernelRaise([] {
    CasSetKernelComplexFlag(1);
    // Each row holds a tree and the answers expected from four tests, from the narrowest kind of
    // real value outwards. The answers are not simply nested: ln(2 + sin(1)) passes as simple and
    // as an expression but not as a term.
    struct Case {
      CasNode* tree;
      int atom, simple, term, expression;
    } cases[] = {
        {Sum({CasPi(), Int(1)}), 1, 1, 1, 1},
        {Var("x"), 0, 0, 0, 0},  // Complex mode, not a real variable
        {Pow(Int(2), Frac(1, 2)), 0, 1, 1, 1},
        {Node(kOpSin, {CasPi()}), 0, 1, 1, 1},
        // 2 + sin(1) has a decimal value, which proves it positive.
        {Node(kOpLn, {Sum({Int(2), Node(kOpSin, {Int(1)})})}), 0, 1, 0, 1},
        {Node(kOpLn, {Node(kOpLn, {Var("x")})}), 0, 0, 0, 0},
    };
    // All four tests read the same tree, which is freed only after the last of them.
    for (Case& c : cases) {
      EXPECT_EQ(CasIsRealAtom(c.tree), c.atom) << Show(c.tree);
      EXPECT_EQ(CasIsComplexSimple(c.tree), c.simple) << Show(c.tree);
      EXPECT_EQ(CasIsComplexSimpleTerm(c.tree), c.term) << Show(c.tree);
      EXPECT_EQ(CasIsComplexSimpleExpression(c.tree), c.expression) << Show(c.tree);
      CasFreeTree(c.tree);
    }
  });
}

TEST_F(ComplexStatusTest, ArgumentFromParts) {
  KernelRaise([] {
    // The parts a and b stand for a + b·i. The quadrant has to come from both signs: for -1 and 1
    // the quotient alone would give -1/4 pi, while the argument is 3/4 pi. Zero for both has no
    // argument and gives word(251).
    struct Case {
      int a, b;
      const char* arg;
    } cases[] = {
        {1, 1, "(1/4*pi)"}, {0, 2, "(1/2*pi)"}, {0, -2, "(-1/2*pi)"}, {-1, 0, "pi"},
        {3, 0, "0"}, {-1, 1, "(3/4*pi)"}, {0, 0, "word(251)"},
    };
    for (const Case& c : cases) {
      CasNode* arg = CasArgFromParts(Int(c.a), Int(c.b));
      EXPECT_EQ(Show(arg), c.arg) << c.a << " " << c.b;
      CasFreeTree(arg);
    }
    // An infinity without a direction leaves the angle open, so the answer is the same as for
    // zero.
    CasNode* arg = CasArgFromParts(CasUnsignedInfinity(), Int(1));
    EXPECT_EQ(Show(arg), "word(251)");
    CasFreeTree(arg);
  });
}

// Complex nodes built from parts: a zero imaginary part leaves the real
// part, an infinite part the unsigned infinity; the tree form applies the
// operator above a change again.
TEST_F(ComplexStatusTest, ComplexPartsTidied) {
  KernelRaise([] {
    // The imaginary part goes only when it is zero; the pair 1 and 2 below must come back
    // unchanged.
    CasNode* real = CasComplexPartNormalize(Node(kOpComplex, {Frac(1, 2), Int(0)}));
    EXPECT_TRUE(CasTreesEqual(real, Frac(1, 2)));
    CasNode* kept = CasComplexPartNormalize(Node(kOpComplex, {Int(1), Int(2)}));
    EXPECT_TRUE(CasTreesEqual(kept, Node(kOpComplex, {Int(1), Int(2)})));
    // One infinite part is enough to replace the whole node, whatever the finite part holds.
    CasNode* infinite = CasComplexPartNormalize(Node(kOpComplex, {CasPlusInfinity(), Int(2)}));
    EXPECT_TRUE(CasTreesEqual(infinite, CasUnsignedInfinity()));
    // The complex node shrinks to 3, after which the sum has to be evaluated again to join 3 and
    // 1. The expected x + 4 goes through the evaluator too, so that both sides have their terms in
    // the same order.
    CasNode* sum = CasComplexPartNormalizeTree(Sum({Var("x"), Node(kOpComplex, {Int(3), Int(0)}), Int(1)}));
    EXPECT_TRUE(CasTreesEqual(sum, CasEvaluate(Sum({Var("x"), Int(4)}))));
  });
}

}  // namespace
