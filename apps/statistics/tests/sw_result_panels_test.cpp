// The result panels that add to the general one: the inverse discrete
// distributions' rounding rows (shown exactly when a probability one step
// smaller changes the inverse, xInv the same afterwards) and the first
// row's help of InvNormCD by the tail; the chi-squared matrices and the
// goodness-of-fit contributions as formulas.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/statistics/tests/wizard_kernel_fixture.h"
#include "apps/statistics/wizard/sw_result_panel.h"
#include "apps/statistics/wizard/wizard_rounding.h"
#include "matheditor/math_line_containers.h"
#include "mathml/unicode_converter.h"
#include "matheditor/math_window.h"
#include "numbers/obcd.h"
#include "statistics/app/stat_variables.h"
#include "algebra/core/entries/expressions/qv_expression.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kXInv = 0xE4DE;

class WizardResultPanels : public WizardKernelTest {
 protected:
  // The panel of a run of calc with the field texts by position.
  std::unique_ptr<SWResultPanel> Panel(int calc, const std::vector<std::string>& texts, int tail = 3) {
    for (size_t i = 0; i < texts.size(); ++i) values_[i].text = texts[i];
    const std::string command = WizardCommandText(calc, kWizardInputList, values_, nullptr);
    EXPECT_EQ(RunWizardCommand(command, &record_), 0) << command;
    return std::unique_ptr<SWResultPanel>(
        CreateResultPanel(rect_, calc, kWizardInputList, record_, false, values_, command, tail));
  }
  static std::vector<std::string> Shown(const SWResultPanel& panel) {
    std::vector<std::string> out;
    for (const WizardResultRow& row : panel.Rows())
      if (!row.hidden) out.push_back(row.label + "=" + row.value);
    return out;
  }
  const PegRect rect_ = PegRect::Make(0, 40, 319, 400);
  std::vector<WizardArgValue> values_ = std::vector<WizardArgValue>(4);
  StatCalcSetup record_;
};

TEST_F(WizardResultPanels, StepsOfAProbability) {
  const struct {
    const char* shown;
    const char* step;
  } kCases[] = {{"0.35", "0.01"}, {"1", "0.1"}, {"0.5", "0.1"}, {"0.0625", "0.0001"},
                {"3.5\xee\x03-3", "0.1\xee\x03-3"}};
  for (const auto& c : kCases) EXPECT_EQ(WizardProbabilityStep(c.shown), c.step) << c.shown;
}

TEST_F(WizardResultPanels, AProbabilityOnAStepShowsTheRoundingRows) {
  // binomcdf(10, 0.35, 3) = 0.513827016355859375 shows as 0.5138270164,
  // a hair above the step: typed back it gives 4, one step less 3.
  auto panel = Panel(35, {"0.5138270164", "10", "0.35"});
  ASSERT_NE(dynamic_cast<SWDiscreteInvResultPanel*>(panel.get()), nullptr);
  EXPECT_EQ(Shown(*panel), (std::vector<std::string>{"xInv=4", "prob=0.5138270164", "Numtrial=10", "pos=0.35",
                                                     "----------=", "prob-0.0000000001=prob-0.0000000001",
                                                     "*xInv=3"}));
  SWLabeledThing* other = panel->FindRowByLabel("*xInv");
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->Attached());
  EXPECT_STREQ(other->GetText(), "3");
  EXPECT_EQ(panel->FindRowByLabel("prob-", 5)->LabelText(), "prob-0.0000000001");
  // The rows follow the separator, 32 pixels apart.
  EXPECT_EQ(other->Top() - panel->FindRowByLabel("prob-", 5)->Top(), 32);
  // xInv holds the run's own inverse again.
  OBCD xInv;
  ASSERT_TRUE(StatVarRead(kXInv, &xInv));
  int32_t value = 0;
  ASSERT_EQ(BcdToInt32(&xInv, &value), 0);
  EXPECT_EQ(value, 4);
}

TEST_F(WizardResultPanels, InsideAStepOrAtZeroTheRoundingRowsHide) {
  for (const char* prob : {"0.35", "0"}) {
    auto panel = Panel(35, {prob, "10", "0.4"});
    EXPECT_EQ(Shown(*panel).size(), 4u) << prob;
    for (const char* label : {"----------", "*xInv"}) EXPECT_FALSE(panel->FindRowByLabel(label)->Attached());
    EXPECT_FALSE(panel->FindRowByLabel("prob-", 5)->Attached());
  }
}

TEST_F(WizardResultPanels, AFailedCheckHidesTheRowsAndKeepsXInv) {
  OBCD seven;
  BcdFromInt32(7, &seven);
  ASSERT_TRUE(StatVarWrite(kXInv, seven));
  WizardRoundingCheck check = CheckInverseRounding("InvPoissonCD 0.5,-3", "0.5");
  EXPECT_FALSE(check.differs);
  OBCD xInv;
  ASSERT_TRUE(StatVarRead(kXInv, &xInv));
  int32_t value = 0;
  ASSERT_EQ(BcdToInt32(&xInv, &value), 0);
  EXPECT_EQ(value, 7);
  // Without xInv before the check, none after it.
  StatVarDelete(kXInv);
  check = CheckInverseRounding("InvPoissonCD 0.5,3", "0.5");
  EXPECT_TRUE(check.differs);
  EXPECT_FALSE(StatVarRead(kXInv, &xInv));
}

TEST_F(WizardResultPanels, InvNormFirstRowHelpFollowsTheTail) {
  values_[0].selected = 1;  // Left
  auto left = Panel(19, {"Left", "0.7", "2", "1"}, 52);
  EXPECT_STREQ(left->GetHelpText(), shell::MessageTextOr(2054));
  values_[0].selected = 2;
  auto right = Panel(19, {"Right", "0.7", "2", "1"}, 54);
  EXPECT_STREQ(right->GetHelpText(), shell::MessageTextOr(2055));
}

// The values the kernel stores from typed lines, such as {1,2}⇒list1.
void Store(const char* line) {
  int32_t status = 0;
  uint32_t errorPos = 0;
  QVExpression expression(QVString(CalcTextFromUtf8(line).c_str()), &status, 1, &errorPos, 1);
  ASSERT_EQ(status, 0) << line;
}

// The math line of a matrix row, which shows the row's text as a formula.
const MathWindowQV* MathLineOf(SWLabeledThing* row) {
  auto* line = dynamic_cast<TabArrowMathWindowQV*>(row != nullptr ? row->Control() : nullptr);
  return line != nullptr ? line->GetMathWindow() : nullptr;
}

TEST_F(WizardResultPanels, ChiSquaredMatricesShowAsFormulasOneBelowTheOther) {
  Store("[[10,20][30,25]]\xe2\x87\x92m");
  auto panel = Panel(7, {"m"});
  SWLabeledThing* observed = panel->FindRowByLabel("Observed");
  SWLabeledThing* expected = panel->FindRowByLabel("Expected");
  ASSERT_NE(dynamic_cast<SWLabeledTwoD*>(observed), nullptr);
  ASSERT_NE(dynamic_cast<SWLabeledTwoD*>(expected), nullptr);
  EXPECT_STREQ(observed->GetText(), "[[10,20],[30,25]]");
  EXPECT_EQ(std::string(expected->GetText()).rfind("[[14.1176", 0), 0u) << expected->GetText();
  // Label at the box's top left, the math line below it and 29 pixels
  // short of the panel's right edge; the next row 8 pixels below.
  EXPECT_EQ(observed->Control()->outer.right, panel->client.right - 29);
  EXPECT_GT(observed->Control()->outer.top, observed->Top());
  EXPECT_EQ(expected->Top(), observed->Top() + observed->Height() + 8);
  for (SWLabeledThing* row : {observed, expected}) {
    const MathWindowQV* line = MathLineOf(row);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsReadOnly());
    EXPECT_TRUE(line->GetContent().IsSet());
  }
}

TEST_F(WizardResultPanels, GoodnessOfFitContributionsShowAsAList) {
  Store("{1,2,3,4}\xe2\x87\x92list1");
  Store("{2,2,3,3}\xe2\x87\x92list2");
  // Observed and Expected as lists (the number forms unused), then df.
  values_.resize(5);
  auto panel = Panel(56, {"list1", "list2", "", "", "2"});
  SWLabeledThing* contrib = panel->FindRowByLabel("Contrib");
  ASSERT_NE(dynamic_cast<SWLabeledTwoD*>(contrib), nullptr);
  EXPECT_EQ(std::string(contrib->GetText()).rfind("{0.5,0,0,0.3333", 0), 0u) << contrib->GetText();
  ASSERT_NE(MathLineOf(contrib), nullptr);
  EXPECT_TRUE(MathLineOf(contrib)->GetContent().IsSet());
}

}  // namespace
