// The calculus memo: an answer kept under one setting is not given under
// another (the angle unit, the complex and decimal modes, the number format,
// the by-parts guards, the factoring, partial-fraction and elimination
// switches, the limit depth bound, a bound name), and comes back when the
// setting does; the by-parts memo is keyed the same way; a remembered
// integral sets the by-parts mark again; a limit or an integral whose work
// runs out answers itself unevaluated.
#include <gtest/gtest.h>

#include <optional>

#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/services/calculus_memo.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/polynomial/factor/factor_driver.h"
#include "algebra/polynomial/simplify/simplify_trig.h"
#include "algebra/polynomial/terms/term_lists.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;

// One setting of the kernel: switched away from its start and back.
struct Setting {
  const char* name;
  void (*change)(bool away);
};

std::optional<CasLimBoundScope> g_bound;

const Setting kSettings[] = {
    {"angle unit", [](bool away) { CasSetAngleUnit(away ? 0 : 1); }},
    {"complex mode", [](bool away) { CasSetComplexMode(away ? 2 : 1); }},
    {"decimal mode", [](bool away) { CasSetDecimalMode(away ? 1 : 0); }},
    {"number format", [](bool away) { CasShellSetSetupFlag(0, away ? 2 : 0); }},
    {"by-parts depth", [](bool away) { CasSetByPartsDepth(away ? 1 : 0); }},
    {"partial-fraction word", [](bool away) { CasSetPartialFractionFlag(away ? 2 : 0); }},
    {"factor command", [](bool away) { CasSetFactorCommandFlag(away ? 1 : 0); }},
    {"elimination limit", [](bool away) { CasSetEliminationSizeLimit(away ? 1 : 0); }},
    {"simplify re-evaluation", [](bool away) { CasSetSimplifyReevaluate(away ? 1 : 0); }},
    {"limit depth bound",
     [](bool away) {
       if (away)
         g_bound.emplace(kLimInternalBound);
       else
         g_bound.reset();
     }},
    {"bound name", [](bool away) { away ? CasBindName("x") : static_cast<void>(CasUnbindName("x")); }},
};

TEST_F(CalculusTest, AnAnswerKeptUnderOneSettingIsNotGivenUnderAnother) {
  for (const Setting& setting : kSettings) {
    int code = KernelRaise([&] {
      CasCalculusMemoScope scope;
      CasNode* input = Parsed("sin(x)+x^2");
      CasNode* answer = Parsed("2*x");
      {
        CasRewriteMemoCall call(CasRewriteKind::kEvaluateExpanded, {input});
        ASSERT_FALSE(call.Found());
        call.Keep({answer});
      }
      setting.change(true);
      EXPECT_FALSE(CasRewriteMemoCall(CasRewriteKind::kEvaluateExpanded, {input}).Found()) << setting.name;
      setting.change(false);
      CasRewriteMemoCall again(CasRewriteKind::kEvaluateExpanded, {input});
      ASSERT_TRUE(again.Found()) << setting.name;
      EXPECT_TRUE(CasTreesEqual(again.Answer(0), answer)) << setting.name;
    });
    EXPECT_EQ(code, 0) << setting.name;
  }
}

// x·|x − 1|^3 by parts fails in Complex mode and succeeds in Real mode: the
// failure kept in Complex mode does not answer in Real mode.
TEST_F(CalculusTest, AFailedByPartsAttemptIsKeptForItsOwnSettings) {
  int code = KernelRaise([] {
    CasByPartsMemoScope memo;
    CasNode* x = qvtest::Var("x");
    CasNode* f = Parsed("x*abs(x-1)^3");
    int refused = 0;
    CasSetComplexMode(2);
    EXPECT_EQ(CasTryIntegrationByParts(f, x, &refused), nullptr);
    EXPECT_EQ(refused, 0);
    CasSetComplexMode(1);
    CasNode* found = CasTryIntegrationByParts(f, x, &refused);
    EXPECT_NE(found, nullptr);
    CasSetComplexMode(2);
    EXPECT_EQ(CasTryIntegrationByParts(f, x, &refused), nullptr);
    CasSetComplexMode(1);
    CasSetByPartsMark(0);
  });
  EXPECT_EQ(code, 0);
}

// The back-end's answer comes from the memo the second time, with the
// by-parts mark its computation left and the power-to-one mark it raised
// (x^0 met on the way), the second call made in the state of the first.
TEST_F(CalculusTest, ARememberedIntegralLeavesTheByPartsMarkItsWorkLeft) {
  int code = KernelRaise([] {
    CasCalculusMemoScope scope;
    CasNode* x = qvtest::Var("x");
    CasNode* rest = nullptr;
    CasSetByPartsMark(0);
    CasNode* first = CasIntegrateExpr(Parsed("x*signum(x^2-1)*sin(x)"), x, '0', &rest);
    const uint8_t mark = CasByPartsMark();
    EXPECT_EQ(mark, 1);
    CasNode* firstRest = rest;
    EXPECT_EQ(CasPowerToOneMark(), 1u);
    CasSetByPartsMark(0);
    CasSetPowerToOneMark(0);
    CasNode* f = Parsed("x*signum(x^2-1)*sin(x)");
    EXPECT_TRUE(CasRewriteMemoCall(CasRewriteKind::kIntegrate, {f, x}, {'0', 0}).Found());
    CasNode* second = CasIntegrateExpr(Parsed("x*signum(x^2-1)*sin(x)"), x, '0', &rest);
    EXPECT_EQ(CasByPartsMark(), mark);
    EXPECT_EQ(CasPowerToOneMark(), 1u);
    EXPECT_TRUE(CasTreesEqual(first, second));
    EXPECT_TRUE(CasTreesEqual(firstRest, rest));
    CasSetByPartsMark(0);
    CasSetPowerToOneMark(0);
  });
  EXPECT_EQ(code, 0);
}

// Attempts that used to run out of memory: their work runs out first and
// they come back unevaluated, never as Undefined (a sub-limit given up on
// reads like a bounded unknown factor).
TEST_F(CalculusTest, AttemptsWhoseWorkRunsOutComeBackUnevaluated) {
  const char* kEntries[][2] = {
      {"lim(x^2*(1+1/x)^(-x*ln(x)),x,∞)", "lim(x^2/(1/x+1)^(x·ln(x)),x,∞)"},
      {"lim(ⅇ^x*(sin(1/x+ⅇ^(-x))-sin(1/x+ⅇ^(-x^2))),x,∞)", "lim(-ⅇ^x·(sin(1/ⅇ^x^2+1/x)-sin(1/ⅇ^x+1/x)),x,∞)"},
      {"∫(sin(x)/√(x),x,0,∞)", "∫(sin(x)/x^(1/2),x,0,∞)"},
  };
  for (const auto& entry : kEntries) EXPECT_EQ(Run(entry[0]), entry[1]) << entry[0];
}

}  // namespace
