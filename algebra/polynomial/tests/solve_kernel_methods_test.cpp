// The kernel rewriting methods of solve: power bases to primes, logarithms
// split with their domain conditions, square roots recognised, the
// trigonometric square swap and the kernel counts.
#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class SolveKernelMethodsTest : public CasEvaluationTest {};

CasNode* VarX() { return Var("x"); }

TEST_F(SolveKernelMethodsTest, PowerBasesBecomePrimePowers) {
  // 4^x = 2^(2x) = (2^x)²; (1/8)^x = 1/2^(3x) = 1/(2^x)³; 6^x has two primes
  // and stays; a sum in the exponent splits.
  EXPECT_EQ(Shown([] { return CasExpandPowerBases(Pow(Int(4), VarX())); }), "((2^x)^2)");
  EXPECT_EQ(Shown([] { return CasExpandPowerBases(Pow(Frac(1, 8), VarX())); }), "(1*(((2^x)^3)^-1))");
  EXPECT_EQ(Shown([] { return CasExpandPowerBases(Pow(Int(6), VarX())); }), "(6^x)");
  EXPECT_EQ(Shown([] { return CasExpandPowerBases(Pow(Int(3), Sum({VarX(), Int(1)}))); }), "((3^x)*(3^1))");
  EXPECT_EQ(Shown([] { return CasExpandPowerBases(Prod({Int(2), Pow(Int(9), VarX())})); }), "(2*((3^x)^2))");
}

TEST_F(SolveKernelMethodsTest, LogarithmsSplitWithTheDomainOfTheWholeArgument) {
  CasNode* conditions = nullptr;
  const std::string split = Shown([&] {
    conditions = CasNewNode(kOpList, 0);
    CasNode* e = CasEvaluate(Node(kOpLn, {Prod({VarX(), Sum({VarX(), Int(-1)})})}));
    CasNode* r = CasSplitLogsForSolve(e, Var("x"), &conditions, 1);
    CasFreeTree(e);
    return r;
  });
  EXPECT_EQ(split, "(op19((-1+x))+op19(x))");
  // One condition on the whole argument, x·(x − 1) ≥ 0, not one a factor
  // (which would lose x = −1); solve's check decides it at each candidate.
  EXPECT_EQ(Shown([&] { return conditions; }), "op7(op74(((-1+x)*x),0))");
  EXPECT_EQ(Shown([] {
              CasNode* none = CasNewNode(kOpList, 0);
              CasNode* e = CasEvaluate(Node(kOpLn, {Pow(VarX(), Int(3))}));
              CasNode* r = CasSplitLogsForSolve(e, Var("x"), &none, 0);
              CasFreeTree(e);
              return CasNewBinaryRaw(kOpList, r, none);
            }),
            "op7((3*op19(x)),op7())");
}

TEST_F(SolveKernelMethodsTest, SquareRootsAndNestedRoots) {
  EXPECT_EQ(Shown([] {
              CasNode* k = CasEvaluate(Pow(Sum({VarX(), Int(1)}), Frac(1, 2)));
              CasNode* list = CasNewNode(kOpList, 0);
              CasAppendArg(list, k);
              CasAppendArg(list, CasEvaluate(Node(kOpLn, {VarX()})));
              const int few = CasHasFewSqrtKernels(list);
              CasFreeTree(list);
              return Int(few);
            }),
            "1");
  // √(x + y) holds another variable; √x and √2 do not count.
  EXPECT_EQ(Shown([] {
              CasNode* a = CasEvaluate(Sum({Int(1), Pow(Sum({VarX(), Var("y")}), Frac(1, 2))}));
              CasNode* b = CasEvaluate(Sum({Pow(VarX(), Frac(1, 2)), Pow(Int(2), Frac(1, 2))}));
              const int r = CasHasNestedSqrt(a, Var("x")) * 10 + CasHasNestedSqrt(b, Var("x"));
              CasFreeTree(a);
              CasFreeTree(b);
              return Int(r);
            }),
            "10");
}

TEST_F(SolveKernelMethodsTest, SinCosSquareSwapAndKernelCounts) {
  // sin(x)² + cos(x)² − 1 + sin(x): swapping cos² leaves one kernel.
  EXPECT_EQ(Shown([] {
              CasNode* s = Node(kOpSin, {VarX()});
              CasNode* c = CasEvaluate(Node(kOpCos, {VarX()}));
              CasNode* e = CasEvaluate(Sum({Pow(s, Int(2)), Pow(Node(kOpCos, {VarX()}), Int(2)),
                                            Node(kOpSin, {VarX()}), Int(-1)}));
              CasNode* list = CasNewNode(kOpList, 0);
              CasAppendArg(list, CasEvaluate(Node(kOpSin, {VarX()})));
              CasNode* r = CasSwapSinCosSquares(e, c, list);
              CasFreeTree(c);
              CasFreeTree(list);
              return r;
            }),
            "sin(x)");
  EXPECT_EQ(Shown([] {
              CasNode* a = CasEvaluate(Prod({Node(kOpSin, {VarX()}), Sum({Node(kOpCos, {VarX()}), Node(kOpLn, {VarX()})})}));
              CasNode* b = CasEvaluate(Node(kOpSin, {VarX()}));
              uint32_t count = 0;
              const int smaller = CasCompareKernelCounts(a, b, &count);
              CasFreeTree(a);
              CasFreeTree(b);
              return Prod({Int(smaller), Int(static_cast<int32_t>(count))});
            }),
            "(1*1)");
}

}  // namespace
