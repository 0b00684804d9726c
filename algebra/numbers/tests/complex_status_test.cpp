// The complex status of trees (structural mode) and the blocking operators
// of the complex rewrite.
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/complex_expansion.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class ComplexStatusTest : public CasKernelTest {
 protected:
  void TearDown() override {
    CasSetKernelComplexFlag(0);
    CasKernelTest::TearDown();
  }
};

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
    EXPECT_EQ(Status(Sum({Int(1), Node(kOpComplex, {Int(0), Int(1)})})), 1);
    EXPECT_EQ(Status(Pow(Int(-2), Frac(1, 2))), 1);
    EXPECT_EQ(Status(Pow(Int(2), Frac(1, 2))), 0);
    EXPECT_EQ(Status(Pow(Var("x"), Int(2))), 2);  // an undecided base decides first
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
    CasNode* z = Pow(Sum({Var("x"), Node(kOpComplex, {Int(0), Int(1)})}), Int(2));
    CasNode* c = CasConjugateExpression(z);
    CasNode* back = CasConjugateExpression(CasCopyTree(c));
    EXPECT_EQ(CasComplexStatus(c, 0), 1);
    CasNode* expanded = CasComplexExpand(Pow(Sum({Var("x"), Node(kOpComplex, {Int(0), Int(1)})}), Int(2)));
    EXPECT_EQ(Show(back), Show(expanded));  // conjugating twice gives the expansion
    EXPECT_NE(Show(c), Show(expanded));
    CasFreeTree(c);
    CasFreeTree(back);
    CasFreeTree(expanded);
  });
}

}  // namespace
