// The statistics wizard driven headless as the user drives it: opened from
// the list editor's Calc menu, a calculation chosen, its arguments typed,
// Next >> for the results and << Back to change them; the shell's boxes are
// recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/statistics/statistics_application.h"
#include "apps/statistics/tests/statistics_script_fixture.h"
#include "host/calculator_run.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"
#include "testing/headless_snapshot.h"

namespace {

class StatWizardScript : public StatisticsScriptTest {
 protected:
  static std::string Run(std::vector<std::string> script) {
    script.insert(script.begin(), "launch STAT");
    return RunScript(script);
  }
};

const std::vector<std::string> kZTestOnSummaries = {"click 3200",  "tap 545",     "tap 502",     "settext 2 0",
                                                    "settext 3 1", "settext 6 0.5", "settext 7 10", "tap 502"};

TEST_F(StatWizardScript, OneSampleZTestOnSummaryNumbers) {
  std::vector<std::string> script = kZTestOnSummaries;
  script.insert(script.begin() + 3, "dump");
  script.push_back("dump");
  EXPECT_EQ(Run(script),
            "wizard step=2 calc=0 input=45\n"
            "arg 1 \xce\xbc condition \xe2\x89\xa0\n"
            "arg 2 \xce\xbc\xe2\x82\x80 \n"
            "arg 3 \xcf\x83 \n"
            "arg 6 x \n"
            "arg 7 n \n"
            "wizard step=4 calc=0 input=45\n"
            "row 1 \xce\xbc\xe2\x89\xa0 0\n"
            "row 2 z 1.5811388\n"
            "row 3 prob 0.1138463\n"
            "row 4 x 0.5\n"
            "row 6 n 10\n");
  EXPECT_TRUE(Boxes().empty());
}

// What the LCD shows after Next >> is the result panel: the start and
// argument panels are gone and so is the Next >> button (its place, at the
// bottom right, is blank), while the first result row's field is drawn.
TEST_F(StatWizardScript, TheResultPanelIsDrawnInPlaceOfTheOthers) {
  std::vector<std::string> script = kZTestOnSummaries;
  script.insert(script.begin(), "launch STAT");
  qvtest::RgbImage image;
  ASSERT_TRUE(qvtest::SnapshotAfterScript(script, image));
  auto ink = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += image.Pixel565(x, y) != 0xFFFF ? 1 : 0;
    return n;
  };
  EXPECT_EQ(ink(220, 458, 308, 484), 0);
  EXPECT_GT(ink(150, 80, 286, 105), 0);
}

TEST_F(StatWizardScript, ListInputShowsListAndFrequencyFields) {
  const std::string out = Run({"click 3200", "tap 502", "dump"});
  // The hidden summary arguments keep their positions: ids 4 and 5 follow 3.
  EXPECT_TRUE(Has(out, "arg 4 List list1")) << out;
  EXPECT_TRUE(Has(out, "arg 5 Freq 1")) << out;
  EXPECT_EQ(out.find("arg 6"), std::string::npos) << out;
}

TEST_F(StatWizardScript, InvDistributionOpensOnInverseNormalWithItsHelp) {
  const std::string out = Run({"click 3211", "tap 546", "dump"});
  EXPECT_TRUE(Has(out, "type Inv. Distribution")) << out;
  EXPECT_TRUE(Has(out, "calculation Inverse Normal CD")) << out;
  // No List/Variable choice for a distribution.
  EXPECT_EQ(out.find("radio"), std::string::npos) << out;
  EXPECT_TRUE(Has(out, std::string("help ") + shell::MessageTextOr(1977))) << out;
}

TEST_F(StatWizardScript, OnePropZTestHidesTheInputChoiceAndResetsToList) {
  const std::string out = Run({"click 3200", "tap 545", "select 542 2", "dump", "tap 502", "dump"});
  EXPECT_TRUE(Has(out, "calculation One-Prop Z-Test")) << out;
  EXPECT_EQ(out.find("radio"), std::string::npos) << out;
  EXPECT_TRUE(Has(out, "wizard step=2 calc=2 input=44")) << out;
}

TEST_F(StatWizardScript, BackKeepsTheValuesAndNextRecomputes) {
  std::vector<std::string> script = kZTestOnSummaries;
  for (const char* line : {"tap 503", "settext 6 0.25", "tap 502", "dump", "tap 503", "tap 503", "tap 502", "dump"})
    script.push_back(line);
  const std::string out = Run(script);
  EXPECT_TRUE(Has(out, "row 4 x 0.25")) << out;
  EXPECT_TRUE(Has(out, "row 2 z 0.7905694")) << out;
  // Back to the start and Next with the same choice: the typed values stay.
  EXPECT_TRUE(Has(out, "arg 6 x 0.25")) << out;
  EXPECT_TRUE(Has(out, "arg 7 n 10")) << out;
}

TEST_F(StatWizardScript, AnotherCalculationReplacesTheArguments) {
  std::vector<std::string> script = kZTestOnSummaries;
  for (const char* line : {"tap 503", "tap 503", "select 547 2", "tap 502", "dump"}) script.push_back(line);
  const std::string out = Run(script);
  // Normal PD with its defaults.
  EXPECT_TRUE(Has(out, "wizard step=2 calc=17 input=44")) << out;
  EXPECT_TRUE(Has(out, "arg 2 \xcf\x83 1")) << out;
  EXPECT_TRUE(Has(out, "arg 3 \xce\xbc 0")) << out;
}

TEST_F(StatWizardScript, ExeInTheLastFieldActsAsNext) {
  std::vector<std::string> script = kZTestOnSummaries;
  script.pop_back();
  for (const char* line : {"tap 7", "key 13", "dump"}) script.push_back(line);
  const std::string out = Run(script);
  EXPECT_TRUE(Has(out, "wizard step=4 calc=0 input=45")) << out;
  EXPECT_TRUE(Has(out, "row 2 z 1.5811388")) << out;
}

TEST_F(StatWizardScript, AFailedRunStaysOnTheArguments) {
  const std::string out = Run({"click 3200", "tap 545", "tap 502", "tap 502", "dump"});
  EXPECT_TRUE(Has(out, "wizard step=2 calc=0 input=45")) << out;
  ASSERT_EQ(Boxes().size(), 1u);
}

TEST_F(StatWizardScript, OneWayAnovaWithEveryListOffFails) {
  const std::string out = Run({"click 3200", "select 542 10", "tap 502", "dump", "tap 502", "dump"});
  EXPECT_TRUE(Has(out, "arg 6 List Off")) << out;
  EXPECT_TRUE(Has(out, "wizard step=2 calc=9 input=44")) << out;
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find(shell::MessageTextOr(shell::ErrorCodeToMessageId(45))), std::string::npos) << Boxes()[0];
}

TEST_F(StatWizardScript, TwoWayAnovaChoosesItsTableThenTheLists) {
  const std::string out = Run({"click 3200", "select 542 11", "tap 502", "tap 534", "tap 502", "dump", "tap 503",
                               "dump", "tap 502", "tap 502", "dump"});
  // Next >> on the dimensions shows the 3 x 4 table.
  EXPECT_TRUE(Has(out, "wizard step=3 calc=10 input=44")) << out;
  EXPECT_TRUE(Has(out, "arg 1 (1,1) list1")) << out;
  EXPECT_TRUE(Has(out, "arg 12 (3,4) list1")) << out;
  // << Back returns to the dimensions with the choice kept.
  EXPECT_TRUE(Has(out, "radio 534 on")) << out;
  EXPECT_TRUE(Has(out, "radio 522 off")) << out;
  // Every cell on the empty list1: the engine's error, and the table stays.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(out.rfind("wizard step=3 calc=10"), out.rfind("wizard step="));
}

}  // namespace
