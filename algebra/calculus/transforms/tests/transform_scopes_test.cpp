// What the transforms set for their run and must give back on every exit:
// the complex-mode word, the binding of Lp and of the fresh "LAPLARG" and
// "FOURARG" variables, also when a Break stops the calculation.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/calculus/transforms/transforms.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/variables/bound_names.h"
#include "platform/break_poll.h"

namespace {

using calctest::CalculusTest;
using calctest::EntryTable;
using calctest::Parsed;
using Case = calctest::EntryCase;

// The decisions the rules were built with, through typed entries (radians,
// Real mode).
constexpr Case kDecisionsEntryCases[] = {
    // A pole of symbolic order keeps a numerator free of s, leaves others.
    Case{"invLaplace(1/(s-2)^m·3,s,t)", "3·ⅇ^(2·t)·t^(m-1)/gamma(m)"},
    Case{"invLaplace(s/(s-2)^m,s,t)", "invLaplace(s/(s-2)^m,s,t)"},
    // The inner laplace of the same transform variable is inverted as it stands.
    Case{"invLaplace(laplace(ln(x),x,s),s,t)", "ln(t)"},
    // A transform variable that is not a variable with a diff left: unevaluated.
    Case{"laplace(diff(y(t),t),t,2)", "∫(diff(y(t),t)/ⅇ^(2·t),t,0,∞)"},
    // Definitions outside 0..4 and non-integers.
    Case{"fourier(f,x,w,5)", "ERROR:Domain"}, Case{"fourier(f,x,w,1.5)", "ERROR:Wrong Argument Type"},
};
INSTANTIATE_TEST_SUITE_P(
    Decisions, EntryTable,
    ::testing::ValuesIn(kDecisionsEntryCases));

int g_pollsLeft = 0;
uint32_t CountdownPoll() { return --g_pollsLeft <= 0 ? 1u : 0u; }

bool NothingBound() {
  return CasIsNameBound("Lp") == 0 && CasIsNameBound("LAPLARG0") == 0 && CasIsNameBound("FOURARG0") == 0;
}

class TransformScopesTest : public CalculusTest {
 protected:
  // A Break at every Break check in turn (the entry typed as in Main, Real
  // mode) leaves Real mode and no binding.
  static void BreakAtEveryCheck(const char* entry) {
    bool completed = false;
    for (int polls = 1; polls < 1000000 && !completed; polls += polls < 40 ? 1 : polls / 6) {
      CasSetKernelComplexFlag(0);
      g_pollsLeft = polls;
      platform::SetBreakPoll(CountdownPoll);
      std::string out = Run(entry);
      platform::SetBreakPoll(nullptr);
      EXPECT_EQ(CasGetKernelComplexFlag(), 0u) << polls;
      EXPECT_TRUE(NothingBound()) << polls;
      if (out != "ERROR:Break") completed = true;
      CasSetKernelComplexFlag(1);
      CasKernelReset();
    }
    EXPECT_TRUE(completed);
  }
};

TEST_F(TransformScopesTest, ABreakInsideInvLaplaceLeavesRealModeAndNoBinding) {
  BreakAtEveryCheck("invLaplace((s+3)/((s-1)·(s^2+4)),s,t)");
}

TEST_F(TransformScopesTest, ABreakInsideLaplaceLeavesNoBinding) {
  BreakAtEveryCheck("laplace(t^2·ⅇ^(-t)+sin(3t)+heaviside(t-1),t,s)");
}

TEST_F(TransformScopesTest, ABreakInsideFourierLeavesRealModeAndNoBinding) {
  BreakAtEveryCheck("fourier(cos(x)+1/(1+x^2),x,w,1)");
}

TEST_F(TransformScopesTest, FinishedTransformsLeaveRealModeAndNoBinding) {
  CasSetKernelComplexFlag(0);
  EXPECT_EQ(Run("laplace(a·t,t,s)"), "a/s^2");
  EXPECT_TRUE(NothingBound());
  EXPECT_EQ(CasGetKernelComplexFlag(), 0u);
  EXPECT_EQ(Run("invLaplace(a/(s-1),s,t)"), "ⅇ^t·a");
  EXPECT_EQ(CasGetKernelComplexFlag(), 0u);
  EXPECT_TRUE(NothingBound());
}

}  // namespace
