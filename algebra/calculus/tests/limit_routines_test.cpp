// The limit routines other kernel parts call (the constant-factor split, the
// internal entry, the quotient rule), and the words the limits save and
// restore when a Break unwinds through them.
#include <gtest/gtest.h>

#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "platform/break_poll.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using qvtest::Var;

// The constant part and the rest of each split, compared with the typed
// expectations by structure after evaluation.
TEST_F(CalculusTest, SplitConstantFactorSeparatesTheFactorsFreeOfTheVariable) {
  struct Case {
    const char* expression;
    const char* constant;
    const char* rest;
  };
  const Case cases[] = {
      {"a*x^2/(b*(x+1))", "a/b", "x^2/(x+1)"},
      {"3*2^x", "3", "2^x"},
      {"(4*x)^(1/2)", "2", "x^(1/2)"},
      {"y*sin(x)", "y", "sin(x)"},
      {"7", "7", "1"},
  };
  for (const Case& c : cases) {
    int code = KernelRaise([&] {
      CasNode* constant = nullptr;
      CasNode* rest = nullptr;
      CasNode* x = Var("x");
      CasSplitConstantFactor(Parsed(c.expression), x, &constant, &rest, CasDependsOn);
      CasNode* wantConstant = Parsed(c.constant);
      CasNode* wantRest = Parsed(c.rest);
      EXPECT_TRUE(CasTreesEqual(CasEvaluate(constant), wantConstant)) << c.expression;
      EXPECT_TRUE(CasTreesEqual(CasEvaluate(rest), wantRest)) << c.expression;
    });
    EXPECT_EQ(code, 0) << c.expression;
  }
}

TEST_F(CalculusTest, SplitTermsByVariableMovesOutTheFreeTerms) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    CasNode* sum = Parsed("x^2+y+3+sin(x)");
    CasNode* free = CasSplitTermsByVariable(&sum, x, kOpSum);
    EXPECT_TRUE(CasTreesEqual(CasEvaluate(free), Parsed("y+3")));
    EXPECT_TRUE(CasTreesEqual(CasEvaluate(sum), Parsed("x^2+sin(x)")));
    CasNode* lone = Parsed("x^2");
    EXPECT_TRUE(CasIsZero(CasSplitTermsByVariable(&lone, x, kOpSum)));
  });
  EXPECT_EQ(code, 0);
}

// A quotient whose derivatives turn into each other stops: with the bound
// 12 at the first repeated quotient, with the bound 7 at the bound.
TEST_F(CalculusTest, CyclingQuotientStops) {
  for (int32_t bound : {kLimCommandBound, kLimInternalBound}) {
    int code = KernelRaise([bound] {
      CasLimBoundScope scope(bound);
      CasNode* x = Var("x");
      CasNode* inf = Parsed("∞");
      CasNode* r = CasLimitByQuotientRule(Parsed("(e^x+e^(-x))*(e^x-e^(-x))^(-1)"), x, inf, -1, 0, 0);
      EXPECT_TRUE(CasResultWordHasCode(r, kCasErrLimitDepth) || CasIsOne(r)) << bound;
    });
    EXPECT_EQ(code, 0);
  }
}

// The internal entry answers with the bound 7 and gives the command's bound
// back afterwards.
TEST_F(CalculusTest, InternalLimitLeavesTheCommandBound) {
  int code = KernelRaise([] {
    CasNode* node = Parsed("lim(sin(x)/x,x,0)");
    EXPECT_EQ(CasLimDepthBound(), kLimCommandBound);
    EXPECT_TRUE(CasIsOne(node));
    CasNode* held = Parsed("lim(1/x,x,0,a)");
    CasNode* r = CasLimInternal(held);
    EXPECT_EQ(r->opcode, kOpLim);
    EXPECT_EQ(CasLimDepthBound(), kLimCommandBound);
  });
  EXPECT_EQ(code, 0);
}

// A Break while the quotient rule differentiates (complex-mode word
// switched, internal bound 7) leaves the bound 12 and the user's real mode.
uint32_t BreakWhileDifferentiating() {
  return CasLimDepthBound() == kLimInternalBound && CasGetKernelComplexFlag() == 1 ? 1 : 0;
}

TEST_F(CalculusTest, BreakInsideAnInternalLimitRestoresBoundAndComplexMode) {
  CasSetKernelComplexFlag(0);
  platform::SetBreakPoll(BreakWhileDifferentiating);
  int code = KernelRaise([] {
    CasLimBoundScope scope(kLimInternalBound);
    CasNode* x = Var("x");
    CasNode* zero = Parsed("0");
    CasLimitByQuotientRule(Parsed("x*ln(x)"), x, zero, 1, 0, 0);
  });
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(CasLimDepthBound(), kLimCommandBound);
  EXPECT_EQ(CasGetKernelComplexFlag(), 0u);
  EXPECT_EQ(Run("lim(sin(x)/x,x,0)"), "1");
}

}  // namespace

namespace {

using calctest::CalculusTest;

// Nested structures restart nothing: a sum of logarithms inside gamma inside
// a quotient ends (with an answer or unevaluated) within the depth budget.
TEST_F(CalculusTest, LogarithmSumInsideGammaInsideAQuotientEnds) {
  for (const char* entry : {"lim(gamma(ln(x)+ln(x+1))/x,x,0,1)", "lim(x/gamma(ln(x)+ln(2x)),x,∞)",
                            "lim(gamma(ln(x)-ln(x+1))/(x-1),x,1,1)"}) {
    const std::string r = Run(entry);
    EXPECT_EQ(r.find("ERROR"), std::string::npos) << entry << " gave " << r;
    EXPECT_EQ(CasLimDepthBound(), kLimCommandBound);
  }
}

}  // namespace

// The series route of a limit binds a fresh variable for the expansion and
// must unbind it again: a binding left behind on every expansion piled up
// until a nested limit failed with "Insufficient Memory".
TEST_F(CalculusTest, LimitBySeriesUnbindsItsFreshVariable) {
  int code = KernelRaise([] {
    CasNode* fresh = CasNewVariable("_wwwwwww");
    CasNode* r = Parsed("lim(x*sin(1/x)+x*ln(1+1/x),x,\xE2\x88\x9E)");
    EXPECT_TRUE(CasTreesEqual(r, Parsed("2")));
    EXPECT_EQ(CasIsVariableUnbound(fresh), 1u);
  });
  EXPECT_EQ(code, 0);
}
