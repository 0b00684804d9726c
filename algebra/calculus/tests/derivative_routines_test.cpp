// The derivative routines other parts of the kernel call, and the marks of
// the derivative under Break.
#include <gtest/gtest.h>

#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/derivatives/derivative_marks.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "platform/break_poll.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using qvtest::Int;
using qvtest::Node;
using qvtest::Pow;
using qvtest::Prod;
using qvtest::Show;
using qvtest::Sum;
using qvtest::Var;

constexpr uint8_t kSin = 21;

TEST_F(CalculusTest, PolyDerivativeTreatsFunctionsAsConstants) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    // d/dx (sin(x)·x^2) with sin(x) a constant: 2·x·sin(x).
    CasNode* d = CasPolyDerivative(Prod({Node(kSin, {Var("x")}), Pow(Var("x"), Int(2))}), x);
    EXPECT_EQ(Show(d), "(2*x*sin(x))");
    EXPECT_EQ(Show(CasPolyDerivative(nullptr, x)), "0");
    EXPECT_EQ(Show(CasPolyDerivative(Node(kSin, {Var("x")}), x)), "0");
    EXPECT_EQ(Show(CasPolyDerivativeN(Pow(Var("x"), Int(3)), x, 2)), "(6*x)");
    EXPECT_EQ(Show(CasPolyDerivativeN(Pow(Var("x"), Int(3)), x, 0)), "(x^3)");
    EXPECT_EQ(Show(CasPolyDerivativeN(Sum({Pow(Var("x"), Int(2)), Var("y")}), x, 1)), "(2*x)");
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, DerivativeForLimitAlwaysGivesSignumOfAbs) {
  CasSetKernelComplexFlag(1);
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    EXPECT_EQ(Show(CasDerivative(Node(16, {Var("x")}), x)), "op34(op16(x),x)");
    EXPECT_EQ(Show(CasDerivativeForLimit(Node(16, {Var("x")}), x)), "op15(x)");
    EXPECT_EQ(CasGetDerivativeMark(CasDerivativeMark::kLimit), 0u);
  });
  EXPECT_EQ(code, 0);
}

// A Break raised while a mark is set leaves every mark clear.
uint32_t BreakInsidePointEvaluation() { return CasAtPointMark() ? 1 : 0; }
uint32_t BreakInsideAtZero() { return CasGetDerivativeMark(CasDerivativeMark::kAtZero) != 0 ? 1 : 0; }

TEST_F(CalculusTest, BreakDuringTheDerivativeLeavesTheMarksClear) {
  for (auto poll : {BreakInsidePointEvaluation, BreakInsideAtZero}) {
    platform::SetBreakPoll(poll);
    EXPECT_EQ(Run("diff(abs(x)*sin(x)^3,x,1,0)"), "ERROR:Break");
    platform::SetBreakPoll(nullptr);
    EXPECT_EQ(CasGetDerivativeMark(CasDerivativeMark::kAtPoint), 0u);
    EXPECT_EQ(CasGetDerivativeMark(CasDerivativeMark::kAtZero), 0u);
    EXPECT_EQ(CasGetDerivativeMark(CasDerivativeMark::kLimit), 0u);
  }
}

TEST_F(CalculusTest, KernelResetClearsTheMarks) {
  CasSetDerivativeMark(CasDerivativeMark::kAtPoint, 1);
  CasSetDerivativeMark(CasDerivativeMark::kAtZero, 1);
  CasSetDerivativeMark(CasDerivativeMark::kLimit, 1);
  CasKernelReset();
  EXPECT_FALSE(CasAtPointMark());
  EXPECT_EQ(CasGetDerivativeMark(CasDerivativeMark::kAtZero), 0u);
  EXPECT_EQ(CasGetDerivativeMark(CasDerivativeMark::kLimit), 0u);
}

// Orders up to 100 of a product of six factors end (here within the test's
// time-out) with a result or error 4, never a hang or a crash.
TEST_F(CalculusTest, HighOrderOfASixFactorProductEnds) {
  std::string r = Run("diff(x*sin(x)*cos(x)*ⅇ^x*(x+1)*(x-2),x,100)");
  EXPECT_TRUE(r.rfind("ERROR:", 0) != 0 || r == "ERROR:Insufficient Memory") << r.substr(0, 200);
}

}  // namespace
