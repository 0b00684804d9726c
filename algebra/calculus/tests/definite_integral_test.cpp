// Definite integrals: values at the bounds, divergence at poles, jumps of
// the antiderivative, abs remainders, swapped bounds, the walk over periodic
// solution families; and the numeric driver against a scripted numeric
// integration service that records the calls it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/calculus/integration/definite_bounds.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/numeric_driver.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/statistics_engine.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/numbers/exact/approximation.h"
#include "numbers/arithmetic.h"
#include "numbers/obcd.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using Case = calctest::EntryCase;
using calctest::EntryTable;

constexpr Case kDefiniteEntryCases[] = {
    // Values at the bounds; swapped bounds negate.
    Case{"∫(x,x,0,1)", "1/2"}, Case{"∫(1/x,x,1,2)", "ln(2)"}, Case{"∫(x^2,x,1,0)", "-1/3"},
    Case{"∫(ⅇ^(-x),x,0,∞)", "1"},
    // Poles at a bound or inside decide divergence.
    Case{"∫(1/x,x,0,1)", "∞"}, Case{"∫(-1/x^2,x,-1,1)", "-∞"}, Case{"∫(1/x^2,x,-1,1)", "∞"},
    Case{"∫(1/(x-1),x,0,1)", "-∞"},
    // Jumps of the antiderivative at the zeros of abs, heaviside and
    // signum arguments.
    Case{"∫(abs(x-1),x,0,3)", "5/2"}, Case{"∫(heaviside(x-1),x,0,3)", "2"},
    Case{"∫(signum(x),x,-1,2)", "1"},
    // A periodic domain boundary: unevaluated (no numeric service here).
    Case{"∫(ln(sin(x)),x,1,2)", "∫(ln(sin(x)),x,1,2)"},
};
INSTANTIATE_TEST_SUITE_P(
    Definite, EntryTable,
    ::testing::ValuesIn(kDefiniteEntryCases));

// The integer constant constn(1).
CasNode* Constn() { return qvtest::Node(kOpConstn, {qvtest::Int(1)}); }

// The instances of a family π/2 + n·π (n the integer constant) inside
// (0, 10), in increasing order.
TEST_F(CalculusTest, PeriodicFamilyInsideInterval) {
  EXPECT_EQ(KernelRaise([] {
              CasNode* v = CasAdd(Parsed("π/2"), CasMul(Constn(), Parsed("π")));
              CasNode* s = CasNewNode(kOpList, 0);
              CasAppendArg(s, CasNewBinary(kOpEqual, qvtest::Var("x"), v));
              CasNode* points = CasSolutionsInRange(s, CasIntZero(), CasNewIntegerFromInt32(10), 0, nullptr);
              EXPECT_EQ(qvtest::Show(points), "op7((1/2*pi),(3/2*pi),(5/2*pi))");
            }),
            0);
}

// A family walked from one bound stops at the limit and says so; the jump
// search then leaves the integral to the numeric driver.
TEST_F(CalculusTest, PeriodicFamilyReportsTheLimit) {
  EXPECT_EQ(KernelRaise([] {
              CasNode* v = CasMul(Constn(), Parsed("π"));
              int cut = 0;
              CasNode* few = CasEnumeratePeriodicSolutions(v, CasIntZero(), CasNewIntegerFromInt32(1000), nullptr, 3,
                                                           &cut);
              EXPECT_EQ(cut, 1);
              EXPECT_EQ(few->opcode, kOpList);
              EXPECT_LE(few->count, 5u);
              cut = 0;
              CasNode* all = CasEnumeratePeriodicSolutions(v, CasIntZero(), CasNewIntegerFromInt32(10), nullptr, 0,
                                                           &cut);
              EXPECT_EQ(cut, 0);
              EXPECT_EQ(qvtest::Show(all), "op7(0,pi,(2*pi),(3*pi))");
              // abs(sin(1000x)) over [0, 100] has 31,830 interior jumps: the
              // search is undecided instead of using a cut list.
              int undecided = 0;
              CasNode* f = CasNewNode(kOpIntegral, 0);
              CasAppendArg(f, Parsed("abs(sin(1000*x))"));
              CasAppendArg(f, qvtest::Var("x"));
              CasAppendArg(f, CasIntZero());
              CasAppendArg(f, CasNewIntegerFromInt32(100));
              CasNode* points = CasFindJumpPoints(f, nullptr, &undecided);
              EXPECT_EQ(undecided, 1);
              EXPECT_EQ(points, nullptr);
            }),
            0);
}

// The scripted numeric integration service: each call is recorded (the
// integrand printed, the bounds as decimals) and answered with the scripted
// status and the value b − a times the scripted factor.
struct Call {
  std::string f;
  OBCD a;
  OBCD b;
};
std::vector<Call> g_calls;
uint32_t g_status = 0;
int32_t g_factor = 1;

uint32_t FakeNumIntegrate(const uint8_t* f, const uint8_t* x, const OBCD* a, const OBCD* b, const OBCD* tolerance,
                          uint32_t one, uint32_t domain, OBCD result[2], uint32_t trigonometric) {
  (void)x;
  (void)tolerance;
  (void)one;
  (void)domain;
  (void)trigonometric;
  CasNode* decoded = ExprDecodeImage(f);
  g_calls.push_back({qvtest::Show(decoded), *a, *b});
  CasFreeTree(decoded);
  OBCD factor;
  BcdFromInt32(g_factor, &factor);
  result[0] = *b;
  BcdSubtract(&result[0], a);
  BcdMultiply(&result[0], &factor);
  BcdSetZero(&result[1]);
  return g_status;
}

class NumericDriverTest : public CalculusTest {
 protected:
  void SetUp() override {
    CalculusTest::SetUp();
    StatisticsEngineHooks hooks{};
    hooks.numIntegrate = FakeNumIntegrate;
    SetStatisticsEngineHooks(&hooks);
    g_calls.clear();
    g_status = 0;
    g_factor = 1;
  }
  void TearDown() override {
    SetStatisticsEngineHooks(nullptr);
    CalculusTest::TearDown();
  }
  // CasIntegrateNumeric of ∫(f, x, a, b, 10^-5), printed.
  static std::string Numeric(const char* f, const char* a, const char* b) {
    std::string shown;
    EXPECT_EQ(KernelRaise([&] {
                CasNode* node = CasNewNode(kOpIntegral, 0);
                CasAppendArg(node, Parsed(f));
                CasAppendArg(node, qvtest::Var("x"));
                CasAppendArg(node, Parsed(a));
                CasAppendArg(node, Parsed(b));
                CasAppendArg(node, Parsed("10^(-5)"));
                shown = qvtest::Show(CasIntegrateNumeric(node));
              }),
              0);
    return shown;
  }
  static std::string Shown(const OBCD& x) {
    std::string s;
    KernelRaise([&] { s = qvtest::Show(CasNewReal(x)); });
    return s;
  }
};

TEST_F(NumericDriverTest, RefusesFreeParametersAndDeltaZerosInside) {
  EXPECT_EQ(Numeric("1/(x+a)", "0", "1"), "op35(((a+x)^-1),x,0,1,1/100000)");
  EXPECT_EQ(Numeric("delta(2*x-1)*x+1", "0", "1"), "op35((1+(1/2*op227((-1/2+x))*x)),x,0,1,1/100000)");
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(NumericDriverTest, LogarithmZeroAtABoundIsInfiniteWithoutACall) {
  EXPECT_EQ(Numeric("3/ln(x)", "1", "2"), "inf(1)");
  EXPECT_EQ(Numeric("3/ln(x)", "1/2", "1"), "inf(-1)");
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(NumericDriverTest, ConstantFactorIsTakenOut) {
  g_factor = 2;
  EXPECT_EQ(Numeric("5*ⅇ^(x^2)", "0", "1"), "1E+1");
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].f, "(e^(x^2))");
}

TEST_F(NumericDriverTest, WholeLineIsSplitNearZero) {
  Numeric("ⅇ^(-x^2)", "-∞", "∞");
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(Shown(g_calls[0].a), "inf(-1)");
  EXPECT_EQ(Shown(g_calls[0].b), "1E-5");
  EXPECT_EQ(Shown(g_calls[1].a), "1E-5");
  EXPECT_EQ(Shown(g_calls[1].b), "inf(1)");
}

TEST_F(NumericDriverTest, JumpsInsideGiveOneCallPerPieceInOrder) {
  EXPECT_EQ(Numeric("signum(x-1)*ⅇ^(x^2)+signum(x-2)", "0", "3"), "3E+0");
  ASSERT_EQ(g_calls.size(), 3u);
  const char* ends[4] = {"0E+0", "1E+0", "2E+0", "3E+0"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Shown(g_calls[i].a), ends[i]);
    EXPECT_EQ(Shown(g_calls[i].b), ends[i + 1]);
  }
}

TEST_F(NumericDriverTest, StatusCodesBecomeValuesWordsOrNoValue) {
  g_status = 29;
  EXPECT_EQ(Numeric("ⅇ^(x^2)", "0", "1"), "op35((e^(x^2)),x,0,1,1/100000)");
  g_status = 14;
  EXPECT_EQ(Numeric("ⅇ^(x^2)", "0", "1"), "word(251)");
  g_status = 16;
  EXPECT_EQ(Numeric("ⅇ^(x^2)", "0", "1"), "word(16)");
  g_status = 4;
  EXPECT_EQ(KernelRaise([] {
              CasNode* node = CasNewNode(kOpIntegral, 0);
              CasAppendArg(node, Parsed("ⅇ^(x^2)"));
              CasAppendArg(node, qvtest::Var("x"));
              CasAppendArg(node, CasIntZero());
              CasAppendArg(node, CasIntOne());
              CasAppendArg(node, CasIntOne());
              CasIntegrateNumeric(node);
            }),
            4);
}

// Many numeric integrals in one calculation enter x in the table of bound
// names once: the 256th no longer overflows its count.
TEST_F(NumericDriverTest, VariableIsBoundOnceOverManyIntegrals) {
  EXPECT_EQ(KernelRaise([] {
              for (int32_t upper = 1; upper <= 300; ++upper) {
                CasNode* node = CasNewNode(kOpIntegral, 0);
                CasAppendArg(node, Parsed("ⅇ^(-x^2)"));
                CasAppendArg(node, qvtest::Var("x"));
                CasAppendArg(node, CasIntZero());
                CasAppendArg(node, CasNewIntegerFromInt32(upper));
                CasAppendArg(node, CasIntOne());
                CasNode* r = CasIntegrateNumeric(node);
                ASSERT_EQ(r->opcode, kOpReal) << upper;
                CasFreeTree(r);
              }
            }),
            0);
  EXPECT_EQ(CasIsNameBound("x"), 1u);
  EXPECT_EQ(CasUnbindName("x"), 1u);
}

// Through the integral command: a definite integral without closed form
// goes to the service with the tolerance 10^-5.
TEST_F(NumericDriverTest, CommandFallsBackToTheService) {
  g_factor = 3;
  EXPECT_EQ(Run("∫(ⅇ^(x^2),x,0,2)"), "6");
  ASSERT_EQ(g_calls.size(), 1u);
}

}  // namespace
