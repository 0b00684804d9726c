// The steps the inverse functions share, called directly, and the arctan
// simplification lock that solve holds while it tidies its results.
#include <functional>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/numbers/trigonometry/inverse_trig.h"
#include "algebra/polynomial/solve/solve.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class InverseFunctionStepsTest : public CasEvaluationTest {};

CasNode* Recognized(CasNode* product, uint32_t expectChanged) {
  uint32_t changed = 2;
  CasNode* r = CasRecognizeTrigQuotient(product, &changed);
  EXPECT_EQ(changed, expectChanged);
  return r;
}

TEST_F(InverseFunctionStepsTest, QuotientsOfCircularAndHyperbolicFunctions) {
  static constexpr auto f = [](uint8_t op) { return Node(op, {Var("x")}); };
  static constexpr auto inv = [](CasNode* n) { return Pow(n, Int(-1)); };
  // Constant data: each product from a captureless lambda's function pointer.
  struct Case {
    CasNode* (*product)();
    const char* shown;
  };
  static constexpr Case cases[] = {
      {[] { return Prod({f(kOpSin), inv(f(kOpCos))}); }, "tan(x)"},
      {[] { return Prod({inv(f(kOpSin)), f(kOpCos)}); }, "(tan(x)^-1)"},
      {[] { return Prod({f(kOpSin), inv(f(kOpTan))}); }, "cos(x)"},
      {[] { return Prod({f(kOpCos), f(kOpTan)}); }, "sin(x)"},
      {[] { return Prod({f(kOpSinh), inv(f(kOpCosh))}); }, "op29(x)"},
      {[] { return Prod({inv(f(kOpSinh)), f(kOpCosh)}); }, "(op29(x)^-1)"},
      {[] { return Prod({f(kOpSinh), inv(f(kOpTanh))}); }, "op28(x)"},
      {[] { return Prod({f(kOpCosh), f(kOpTanh)}); }, "op27(x)"},
  };
  // The test printer writes sinh, cosh and tanh as op27, op28 and op29.
  for (const Case& c : cases) EXPECT_EQ(Shown([&] { return Recognized(c.product(), 1); }), c.shown);
  // Different arguments, three factors, a reciprocal of cos: unchanged.
  EXPECT_EQ(Shown([&] { return Recognized(Prod({f(kOpSin), inv(Node(kOpCos, {Var("y")}))}), 0); }),
            "(sin(x)*(cos(y)^-1))");
  EXPECT_EQ(Shown([&] { return Recognized(Prod({inv(f(kOpCos)), f(kOpSin)}), 0); }), "((cos(x)^-1)*sin(x))");
  EXPECT_EQ(Shown([&] { return Recognized(Node(kOpSin, {Var("x")}), 0); }), "sin(x)");
}

TEST_F(InverseFunctionStepsTest, SurdProductsMultipliedOut) {
  // (1/2)·(4 − 2·3^(1/2)) = 2 − 3^(1/2); anything else stays.
  EXPECT_EQ(Shown([] {
              return CasDistributeOverSurd(
                  Prod({Frac(1, 2), Sum({Int(4), Prod({Int(-2), Pow(Int(3), Frac(1, 2))})})}));
            }),
            Shown([] { return CasSub(CasIntTwo(), CasPow(CasIntThree(), CasHalf())); }));
  EXPECT_EQ(Shown([] { return CasDistributeOverSurd(Prod({Int(2), Sum({Var("x"), Int(1)})})); }),
            "(2*(x+1))");
}

TEST_F(InverseFunctionStepsTest, LockLeavesArctanUnsimplified) {
  // 1/(2 + 3^(1/2)) is 2 − 3^(1/2) once simplified: π/12.
  auto entry = [] {
    CasNode* q = CasPow(CasAdd(CasIntTwo(), CasPow(CasIntThree(), CasHalf())), CasIntMinusOne());
    return CasEvaluate(Node(kOpArcTan, {q}));
  };
  const std::string free = Shown(entry);
  EXPECT_EQ(free, "(1/12*pi)");
  CasLockArctanSimplify();
  CasLockArctanSimplify();
  CasUnlockArctanSimplify();  // a nested solve releases only its own hold
  const std::string locked = Shown(entry);
  CasUnlockArctanSimplify();
  EXPECT_NE(locked, free);
  EXPECT_EQ(locked.rfind("atan(", 0), 0u) << locked;
  EXPECT_EQ(Shown(entry), free);
}

}  // namespace
