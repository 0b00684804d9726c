// The wizard text table and the argument lookups on the calculation table.
#include <gtest/gtest.h>

#include <string>

#include "statistics/commands/calc_table.h"
#include "statistics/commands/wizard_argument_text.h"
#include "statistics/commands/wizard_text.h"

namespace {

std::string OrNull(const char* text) { return text != nullptr ? text : "(null)"; }

TEST(WizardText, MapsIndexesToMessagesAndNothingOutside) {
  EXPECT_EQ(OrNull(WizardText(2)), "Next >>");
  EXPECT_EQ(OrNull(WizardText(3)), "<< Back");
  EXPECT_EQ(OrNull(WizardText(44)), "List");
  EXPECT_EQ(OrNull(WizardText(45)), "Variable");
  EXPECT_EQ(OrNull(WizardText(51)), "Inv. Distribution");
  EXPECT_EQ(OrNull(WizardText(62)), "\xedr condition");
  EXPECT_EQ(WizardText(-1), nullptr);
  EXPECT_EQ(WizardText(63), nullptr);
}

TEST(WizardText, NthVariableArgumentSkipsListOnlyArguments) {
  // One-Sample Z-Test: condition, mu0, sigma, List, Freq (list only), then
  // x-bar and n (summary only).
  const StatCalcRecord& z = kStatCalcTable[0];
  EXPECT_EQ(StatCalcNthVariableArgument(z, 0), 0u);
  EXPECT_EQ(StatCalcNthVariableArgument(z, 3), 5u);
  EXPECT_EQ(StatCalcNthVariableArgument(z, 4), 6u);
  EXPECT_EQ(StatCalcNthVariableArgument(z, 5), z.argumentCount);
  const StatCalcRecord empty{};
  EXPECT_EQ(StatCalcNthVariableArgument(empty, 0), 0u);
}

TEST(WizardText, ArgumentTextServesTheDistributionsOnly) {
  EXPECT_EQ(OrNull(StatWizardArgumentText(637, 0, false)), "x");
  EXPECT_EQ(OrNull(StatWizardArgumentText(637, 1, true)), "population standard deviation (\xedx > 0)");
  for (uint16_t id : {620, 658, 677}) EXPECT_EQ(StatWizardArgumentText(id, 0, false), nullptr) << id;
  EXPECT_EQ(StatWizardArgumentText(637, -1, false), nullptr);
}

TEST(WizardText, ChiGofArgumentsCountAsSummaryInput) {
  // ChiGOFTest has List-only and Variable-only arguments: the numbers count
  // the Variable ones (group 2) and df, never the List ones.
  EXPECT_EQ(OrNull(StatWizardArgumentText(676, 0, false)), "Observed");
  EXPECT_EQ(OrNull(StatWizardArgumentText(676, 1, false)), "Expected");
  EXPECT_EQ(OrNull(StatWizardArgumentText(676, 2, false)), "df");
  EXPECT_EQ(StatWizardArgumentText(676, 3, false), nullptr);
  const StatCalcRecord& gof = kStatCalcTable[56];
  EXPECT_EQ(StatCalcNthVariableArgument(gof, 0), 2u);
}

}  // namespace
