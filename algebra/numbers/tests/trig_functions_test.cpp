// The shared operations of sin, cos and tan called directly, and the rules
// that depend on settings the probe cannot reach (Assistant mode).
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/trigonometry/trig_functions.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class TrigFunctionsTest : public CasEvaluationTest {};

// The factor comes first and pi second, the order the expected texts show.
CasNode* PiTimes(CasNode* c) { return Prod({c, CasPi()}); }

// With Assistant mode on, a shift by pi or pi/2 inside a sum stays in the argument, while a pure
// multiple of pi such as pi/6 is still looked up.
TEST_F(TrigFunctionsTest, AssistantModeKeepsSumsUnshifted) {
  CasEnableAssistant();
  ASSERT_EQ(CasSetAssistantMode(1), 0u);
  EXPECT_EQ(Shown([] { return CasEvaluate(Node(kOpSin, {Sum({Var("x"), CasPi()})})); }), "sin((pi+x))");
  EXPECT_EQ(Shown([] { return CasEvaluate(Node(kOpTan, {Sum({Var("x"), CasHalfPi()})})); }), "tan(((1/2*pi)+x))");
  // Exact values still come out.
  EXPECT_EQ(Shown([] { return CasEvaluate(Node(kOpSin, {PiTimes(Frac(1, 6))})); }), "1/2");
  // Assistant mode is switched off within the test, so that the last check sees the ordinary rule
  // sin(x+pi) = -sin(x).
  CasSetAssistantMode(0);
  CasDisableAssistant();
  EXPECT_EQ(Shown([] { return CasEvaluate(Node(kOpSin, {Sum({Var("x"), CasPi()})})); }), "(-1*sin(x))");
}

// Whole turns are removed until the multiple lies above -1 and at most 1: 7/3-2 = 1/3, 11/9-2 =
// -7/9 and -3/2+2 = 1/2.
TEST_F(TrigFunctionsTest, ReductionIntoTheHalfOpenTurn) {
  struct Case {
    int32_t p, q;
    const char* reduced;
  } cases[] = {{7, 3, "(1/3*pi)"}, {-7, 3, "(-1/3*pi)"}, {5, 3, "(-1/3*pi)"}, {-5, 3, "(1/3*pi)"},
               {11, 9, "(-7/9*pi)"}, {1, 2, "(1/2*pi)"}, {-3, 2, "(1/2*pi)"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Shown([&] {
                CasNode* angle = PiTimes(Frac(c.p, c.q));
                // The function may replace the node, hence the address. An answer of 1 means the
                // angle was taken as a multiple of pi, not that it changed: 1/2 is already in
                // range and still gives 1.
                EXPECT_EQ(CasReducePiMultiple(&angle), 1);
                return angle;
              }),
              c.reduced)
        << c.p << "/" << c.q;
  }
  // -5+6 = 1, and the upper end belongs to the range, so the result is pi and not -pi.
  EXPECT_EQ(Shown([] {
              CasNode* angle = PiTimes(Int(-5));
              EXPECT_EQ(CasReducePiMultiple(&angle), 1);
              return angle;
            }),
            "pi");
  // An even multiple reduces to a plain 0 with no pi left.
  EXPECT_EQ(Shown([] {
              CasNode* angle = PiTimes(Int(4));
              EXPECT_EQ(CasReducePiMultiple(&angle), 1);
              return angle;
            }),
            "0");
  // A decimal multiple and a numerator in a special state stay as they are.
  EXPECT_EQ(Shown([] {
              CasNode* angle = PiTimes(Real("1.5"));
              EXPECT_EQ(CasReducePiMultiple(&angle), 0);
              return angle;
            }),
            "(1.5E+0*pi)");
  KernelRaise([] {
    CasNode* k = Int(7);
    // Puts the factor into the overflow state directly. The reduction must then answer 0 and leave
    // the product as it was.
    BigIntSetOverflow(CasIntegerValue(k));
    CasNode* angle = PiTimes(k);
    EXPECT_EQ(CasReducePiMultiple(&angle), 0);
    EXPECT_EQ(angle->opcode, kOpProduct);
    CasFreeTree(angle);
  });
}

// An angle without a table value, such as pi/7, comes back as the node that was passed in.
TEST_F(TrigFunctionsTest, SineTableIgnoresTheOpcode) {
  // cos looks its values up as sin((c + 1/2)·π): the table reads only the angle.
  EXPECT_EQ(Shown([] { return CasSinExactValue(Node(kOpCos, {PiTimes(Frac(5, 6))})); }), "1/2");
  EXPECT_EQ(Shown([] { return CasSinExactValue(Node(kOpSin, {PiTimes(Frac(-1, 2))})); }), "-1");
  EXPECT_EQ(Shown([] { return CasSinExactValue(Node(kOpSin, {PiTimes(Frac(1, 7))})); }), "sin((1/7*pi))");
  EXPECT_EQ(Shown([] { return CasTanExactValue(Node(kOpTan, {PiTimes(Frac(-1, 2))})); }), "inf(0)");
}

// A term 2·pi·constn is a full period for sin but not for sinh, so the sinh node has to come back
// unchanged. The expected texts show opcodes by number here, op27 for sinh and op98 for constn.
TEST_F(TrigFunctionsTest, ConstnPeriodsOnlyForTrigonometricNodes) {
  auto n = [] { return Node(kOpConstn, {Int(1)}); };
  EXPECT_EQ(Shown([&] { return CasDropConstnPeriods(Node(kOpSinh, {Prod({Int(2), CasPi(), n()})})); }),
            "op27((2*pi*op98(1)))");
  // A decimal anywhere in the node leaves it alone.
  EXPECT_EQ(Shown([&] { return CasDropConstnPeriods(Node(kOpSin, {Sum({Prod({Int(2), CasPi(), n()}), Real("1")})})); }),
            "sin(((2*pi*op98(1))+1E+0))");
}

// cos(-x) loses its sign and the answer is 1. Without a leading minus the node stays and the
// answer is 0.
TEST_F(TrigFunctionsTest, EvenSymmetryNeedsALeadingMinus) {
  EXPECT_EQ(Shown([] {
              CasNode* node = Node(kOpCos, {Prod({Int(-1), Var("x")})});
              EXPECT_EQ(CasApplyEvenSymmetry(&node), 1);
              return node;
            }),
            "cos(x)");
  EXPECT_EQ(Shown([] {
              CasNode* node = Node(kOpCos, {Var("x")});
              EXPECT_EQ(CasApplyEvenSymmetry(&node), 0);
              return node;
            }),
            "cos(x)");
}

}  // namespace
