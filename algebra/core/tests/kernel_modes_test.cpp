// Calculator modes through the setup store, the kernel flags, and the
// conversion of trees and range variables between angle units.
#include <gtest/gtest.h>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/runtime/shell_services.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Frac;
using qvtest::Int;
using qvtest::Node;
using qvtest::Num;
using qvtest::Prod;
using qvtest::Real;
using qvtest::Show;
using qvtest::Var;

// Checks that modes written through kernel functions land in the setup store, that the flag reset
// touches the right flags, and that trees and stored range values are converted when the angle
// unit changes. The fixture puts setup flags, system values and kernel flags back around each
// test, because all three are global. SetUnit chooses the unit on which the conversion tests
// depend.
class KernelModesTest : public qvtest::CasKernelTest {
 protected:
  void SetUp() override {
    qvtest::CasKernelTest::SetUp();
    // The setup store goes back before the kernel flags, since a kernel flag can be loaded from
    // it, as flag 37 is.
    CasResetDefaultSetupFlags();
    CasResetDefaultSystemValues();
    CasInitKernelFlags();
  }
  void TearDown() override {
    // Repeated on the way out so that modes and range values written by a test do not reach other
    // fixtures.
    CasResetDefaultSetupFlags();
    CasResetDefaultSystemValues();
    CasInitKernelFlags();
    qvtest::CasKernelTest::TearDown();
  }
  // Setup flag 2 holds the angle unit: 0 scales by pi/180, 1 is radians and 2 scales by pi/200.
  static void SetUnit(uint8_t unit) { CasShellSetSetupFlag(2, unit); }
};

TEST_F(KernelModesTest, AssistantModeCountsOnlyWhileAvailable) {
  // The request is echoed back even though it is not carried out, so this return does not prove
  // that the mode is on.
  EXPECT_EQ(CasSetAssistantMode(1), 1u);
  EXPECT_EQ(CasShellGetSetupFlag(5), 0);  // nothing written
  CasShellSetSetupFlag(5, 1);
  // A stored 1 reads as 0 until the Assistant is enabled; the same stored value counts as soon as
  // it is, with no second write.
  EXPECT_EQ(CasGetAssistantMode(), 0);
  EXPECT_FALSE(CasIsAlgebraMode());  // follows flag 5 whatever the availability
  CasEnableAssistant();
  EXPECT_EQ(CasGetAssistantMode(), 1);
  EXPECT_EQ(CasSetAssistantMode(0), 0u);
  EXPECT_TRUE(CasIsAlgebraMode());
  // TearDown does not withdraw availability, so the test does it itself.
  CasDisableAssistant();
}

TEST_F(KernelModesTest, SetupModesAndFlags) {
  EXPECT_EQ(CasGetComplexMode(), 1);
  CasSetComplexMode(2);
  EXPECT_EQ(CasShellGetSetupFlag(3), 2);
  // 0 here reports that the stored value changed.
  EXPECT_EQ(CasSetDecimalMode(1), 0u);
  EXPECT_EQ(CasSetDecimalMode(1), 1u);  // already stored
  EXPECT_EQ(CasGetDecimalMode(), 1);

  EXPECT_EQ(CasGetImplicitAns(), 1u);
  EXPECT_EQ(CasGetKernelComplexFlag(), 1u);
  EXPECT_EQ(CasSetKernelComplexFlag(0), 0u);
  EXPECT_EQ(CasSetApproxFlag(1), 1u);
  EXPECT_EQ(CasSetRecurrenceFlag(1), 1u);
  EXPECT_EQ(CasSetKernelFlag37(1), 1u);
  CasSetPiecewiseHold(1);
  CasEnterAppEvaluation();
  EXPECT_EQ(CasInAppEvaluation(), 1u);
  // Entering the application evaluation dropped the hold that was set just before.
  EXPECT_EQ(CasGetPiecewiseHold(), 0u);
  CasLeaveAppEvaluation();
  EXPECT_EQ(CasInAppEvaluation(), 0u);

  CasSetParseMode(2);
  CasSetAssistantDisplay(1);
  CasSetPowerSplitMark();
  CasSetSolveContext();
  CasSetEvaluationContext(kCasWithContext, 1);
  EXPECT_EQ(CasInWithContext(), 1);
  // Kernel flag 37 is still 1 from above while the setup now holds 0, so the read after the reset
  // tells the two sources apart.
  CasShellSetSetupFlag(37, 0);
  CasResetKernelFlags();
  EXPECT_EQ(CasGetParseMode(), 0u);
  EXPECT_EQ(CasGetAssistantDisplay(), 0u);
  EXPECT_EQ(CasGetPowerSplitMark(), 0u);
  EXPECT_EQ(CasInSolveContext(), 0);
  EXPECT_EQ(CasInWithContext(), 0);
  EXPECT_EQ(CasGetKernelFlag37(), 0u);  // reloaded from setup flag 37
  EXPECT_EQ(CasGetApproxFlag(), 1u);    // not the reset's
}

TEST_F(KernelModesTest, SideResultText) {
  // CasGetResultText is given no size, so the buffer must have the full capacity.
  char text[kCasResultTextCapacity];
  EXPECT_EQ(CasGetResultText(text), 0u);
  CasSetResultText("PV=100");
  EXPECT_EQ(CasGetResultText(text), 1u);
  EXPECT_STREQ(text, "PV=100");
  // Clearing drops the text but stores the 7, which can still be read afterwards.
  CasClearResultText(7);
  EXPECT_EQ(CasGetResultText(text), 0u);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(CasGetResultTextCode(), 7u);
  // Must stay longer than the capacity, or the cut to capacity minus one checked below would not
  // happen.
  std::string longText(1000, 'a');
  CasSetResultText(longText.c_str());
  CasGetResultText(text);
  EXPECT_EQ(std::string(text).size(), kCasResultTextCapacity - 1);
}

TEST_F(KernelModesTest, ArgumentsOfTrigonometricFunctionsInEachUnit) {
  SetUnit(0);
  // 30 degrees times pi/180 is pi/6; the factor is merged with the number instead of being left as
  // a product.
  EXPECT_EQ(Show(CasTreeToRadian(Node(kOpSin, {Int(30)}))), "sin((1/6*pi))");
  EXPECT_EQ(Show(CasTreeToRadian(Node(kOpCos, {Var("x")}))), "cos((1/180*pi*x))");
  SetUnit(2);
  // In unit 2 the factor is pi/200, so 50 becomes pi/4.
  EXPECT_EQ(Show(CasTreeToRadian(Node(kOpTan, {Int(50)}))), "tan((1/4*pi))");
  EXPECT_EQ(Show(CasTreeToRadian(Node(kOpSin, {Real("100")}))), "sin(1.5707963267949E+0)");  // a decimal approximates pi
  // An inverse function's radian result is brought into the unit.
  SetUnit(0);
  // The argument 1/2 is a ratio and stays as it is; only the function's result is multiplied by
  // 180/pi.
  EXPECT_EQ(Show(CasTreeToRadian(Node(kOpArcSin, {Frac(1, 2)}))), "(180*(pi^-1)*asin(1/2))");
  SetUnit(2);
  EXPECT_EQ(Show(CasRadianResultToUnit(Var("t"))), "(200*(pi^-1)*t)");
  // Logical arguments are refused.
  EXPECT_EQ(Show(CasToRadianArgument(Node(kOpAnd, {Var("a"), Var("b")}))), "word(43)");
  // An argument that is itself a result word gets the same error 43, so its own code 296 is not
  // passed on.
  EXPECT_EQ(Show(CasToRadianArgument(CasNewResultWord(296))), "word(43)");
}

TEST_F(KernelModesTest, ResultsBackFromRadians) {
  SetUnit(0);
  // The mirror image of CasTreeToRadian: a direct function's argument is multiplied by 180/pi, an
  // inverse function's result by pi/180.
  EXPECT_EQ(Show(CasTreeFromRadian(Node(kOpSin, {Var("t")}))), "sin((180*(pi^-1)*t))");
  EXPECT_EQ(Show(CasTreeFromRadian(Node(kOpArcCos, {Var("t")}))), "(1/180*pi*acos(t))");
  // A product with an inverse factor is evaluated again and loses a leading 1.
  EXPECT_EQ(Show(CasTreeFromRadian(Prod({Int(2), Node(kOpArcTan, {Var("t")})}))), "(1/90*pi*atan(t))");
  EXPECT_EQ(Show(CasTreeFromRadian(Prod({Int(1), Var("t")}))), "t");
  EXPECT_TRUE(CasHasInverseTrigFactor(Prod({Int(2), Node(kOpArcTan, {Var("t")})})));
  // The inverse function has to be a factor of a product; standing alone it does not count.
  EXPECT_FALSE(CasHasInverseTrigFactor(Node(kOpArcTan, {Var("t")})));
}

TEST_F(KernelModesTest, RangeVariablesFollowTheAngleUnit) {
  auto write = [](const char* name, const char* value) {
    OBCD x = Num(value);
    CasShellWriteSystemValue(name, x.b);
  };
  auto read = [](const char* name) {
    OBCD x;
    EXPECT_EQ(CasShellReadSystemValue(name, x.b), 0u);
    return x;
  };
  SetUnit(0);
  // The first call only records the current unit and converts nothing. Later calls compare against
  // that record.
  EXPECT_EQ(CasConvertAngleRangeVariables(), 0u);  // no record yet: made
  write("t\xed" "nmin", "0");
  write("t\xed" "nmax", "360");
  write("t\xed" "nStep", "3.6");
  EXPECT_EQ(CasConvertAngleRangeVariables(), 0u);  // same unit
  SetUnit(1);
  // Converts from the recorded unit to the new one: 360 becomes 2*pi and the step 3.6 becomes
  // pi/50.
  EXPECT_EQ(CasConvertAngleRangeVariables(), 1u);
  // Zero stays exactly zero under scaling, so it can be compared as text.
  EXPECT_EQ(qvtest::Text(read("t\xed" "nmin")), "0E+0");
  OBCD max = read("t\xed" "nmax");
  EXPECT_NEAR(std::stod(qvtest::Text(max)), 6.283185307179586, 1e-13);
  EXPECT_NEAR(std::stod(qvtest::Text(read("t\xed" "nStep"))), 0.06283185307179586, 1e-15);
  // The record now holds the new unit; without that update a second call would scale the values
  // again.
  EXPECT_EQ(CasConvertAngleRangeVariables(), 0u);
  SetUnit(2);
  EXPECT_EQ(CasConvertAngleRangeVariables(), 1u);
  EXPECT_NEAR(std::stod(qvtest::Text(read("t\xed" "nmax"))), 400, 1e-11);
  SetUnit(0);
  EXPECT_EQ(CasConvertAngleRangeVariables(), 1u);
  // This value has been through three conversions, each of which may round, hence a wider
  // tolerance than after the first.
  EXPECT_NEAR(std::stod(qvtest::Text(read("t\xed" "nmax"))), 360, 1e-11);
}

}  // namespace
