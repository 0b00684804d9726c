// The logarithm passes of simplification called directly on evaluated trees.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/simplify/combine_logs.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class LogRulesTest : public CasEvaluationTest {};

CasNode* Ln(CasNode* a) { return Node(kOpLn, {a}); }
CasNode* Log(CasNode* a) { return Node(kOpLog, {a}); }
CasNode* Inverse(CasNode* a) { return Pow(a, Int(-1)); }

TEST_F(LogRulesTest, PowersOfInverseLogarithms) {
  // x^(1/ln(x)) = e; 2^(3/log(2)) = 10^3.
  EXPECT_EQ(Shown([] { return CasPowerOfInverseLog(CasEvaluate(Pow(Var("x"), Inverse(Ln(Var("x")))))); }), "e");
  EXPECT_EQ(Shown([] { return CasPowerOfInverseLog(CasEvaluate(Pow(Int(2), Prod({Int(3), Inverse(Log(Int(2)))})))); }),
            "(10^3)");
  // Inside other operators, and a base that does not match.
  EXPECT_EQ(Shown([] { return CasPowerOfInverseLog(CasEvaluate(Prod({Var("y"), Pow(Var("x"), Inverse(Log(Var("x"))))}))); }),
            "(y*10)");
  EXPECT_EQ(Shown([] { return CasPowerOfInverseLog(CasEvaluate(Pow(Var("y"), Inverse(Ln(Var("x")))))); }),
            "(y^(op19(x)^-1))");
}

TEST_F(LogRulesTest, CommonLogarithmsThroughNaturalOnes) {
  EXPECT_EQ(Shown([] { return CasLog10ToLn(CasEvaluate(Sum({Log(Var("x")), Var("y")}))); }),
            "(y+((op19(10)^-1)*op19(x)))");
}

TEST_F(LogRulesTest, MixedLogarithmsMergeWherePositive) {
  EXPECT_EQ(Shown([] {
              CasNode* s = CasEvaluate(Sum({Ln(CasPi()), Log(Int(3)), Var("y")}));
              EXPECT_EQ(CasCountLogTerms(s), 2u);
              return CasMergeMixedLogs(s);
            }),
            // log(3) comes first and takes ln(π) as log(π^ln(10)).
            "(op20((3*(pi^op19(10))))+y)");
  // log(x) joins ln(π) only when x is known positive.
  EXPECT_EQ(Shown([] { return CasMergeMixedLogs(CasEvaluate(Sum({Ln(CasPi()), Log(Var("x")), Var("y")}))); }),
            "(op19(pi)+y+op20(x))");
  // Fewer than two log terms: unchanged.
  EXPECT_EQ(Shown([] { return CasMergeMixedLogs(CasEvaluate(Sum({Ln(Var("x")), Var("y")}))); }), "(y+op19(x))");
}

TEST_F(LogRulesTest, LogArgumentsCombined) {
  EXPECT_EQ(Shown([] {
              return CasCombineLogArguments(
                  CasEvaluate(Ln(Sum({Inverse(Var("x")), Inverse(Var("y"))}))));
            }),
            "op19(((y^-1)*(y+x)*(x^-1)))");
}

}  // namespace
