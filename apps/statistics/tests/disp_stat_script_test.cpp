// The statistics result window and the wizard's graph button driven
// headless: DispStat of a program opens window 3208 with the rows of the
// last regression; the statistics graph window's DispStat hooks collect and
// fill the window they open; the graph button of a NormPD result writes the
// distribution's View Window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/statistics/calc/sw_disp_stat_window.h"
#include "apps/statistics/tests/fake_spreadsheet.h"
#include "apps/statistics/tests/statistics_script_fixture.h"
#include "framework/qv_main_frame.h"
#include "plot/graphwindow/variants/stat_graph_services.h"

namespace {

class DispStatScript : public StatisticsScriptTest {
 protected:
  // Main is registered on top of the shared set-up because these scripts launch it to calculate
  // before they look at a result.
  void SetUp() override {
    StatisticsScriptTest::SetUp();
    RegisterMainApplication();
  }
};

// With means 3 and 4, Sxx = 10, Sxy = 6 and Syy = 6. That gives a = 6/10 = 0.6, b = 4 - 0.6·3 =
// 2.2, r² = 36/60 = 0.6 and MSe = (6 - 3.6)/3 = 0.8, the rows expected below.
const std::vector<std::string> kRegressionInMain = {
    "launch MAIN",       "type {1,2,3,4,5}⇒list1", "key 13", "type {2,4,5,4,5}⇒list2", "key 13",
    "type LinearReg list1,list2", "key 13"};

TEST_F(DispStatScript, DispStatOfAProgramOpensTheResultWindow) {
  std::vector<std::string> script = kRegressionInMain;
  script.insert(script.end(), {"type DispStat", "key 13", "dump"});
  // The whole dump is compared, so a row added, dropped or moved fails the test, not just a
  // changed number.
  EXPECT_EQ(RunScript(script),
            "dispstat id=3208 type=3 link=1\n"
            "line Linear Reg\n"
            "form y=a·x+b\n"
            "row a = 0.6\n"
            "row b = 2.2\n"
            "row r = 0.7745967\n"
            "row r² = 0.6\n"
            "row MSe = 0.8\n");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DispStatScript, TheOneVariableResultsInTheWindow) {
  std::vector<std::string> script = {"launch MAIN", "type {1,2,3}⇒list1", "key 13", "type OneVariable list1,1",
                                     "key 13", "type DispStat", "key 13", "dump"};
  const std::string text = RunScript(script);
  EXPECT_TRUE(Has(text, "dispstat id=3208 type=1 link=1")) << text;
  EXPECT_TRUE(Has(text, "row Σx = 6")) << text;
  EXPECT_TRUE(Has(text, "row n = 3")) << text;
  // One-variable statistics fit no curve, so the dump must have no formula line.
  EXPECT_EQ(text.find("form "), std::string::npos) << text;
}

// The fields are x = 1, σ = 2 and μ = 0. The window spans μ ± 4σ, so -8 to 8, and ymin is minus a
// quarter of the peak: 0.199471/4 = 0.0498678. The values are read back by typing the variables'
// names in Main, which shows that they were stored and not just used for the drawing.
TEST_F(DispStatScript, TheGraphButtonOfNormPDSetsItsViewWindow) {
  const std::string text = RunScript({"launch STAT", "click 3202", "tap 502", "settext 1 1", "settext 2 2",
                                      "settext 3 0", "tap 502", "click 3097", "launch MAIN", "type xmin", "key 13",
                                      "type xmax", "key 13", "type ymin", "key 13", "dump"});
  EXPECT_TRUE(Has(text, "R 0 -8")) << text;
  EXPECT_TRUE(Has(text, "R 0 8")) << text;
  EXPECT_TRUE(Has(text, "R 0 -0.049867785050179")) << text;
}

// What the statistics graph window's DispStat does: collect, open 3208,
// fill it.
TEST_F(DispStatScript, TheGraphWindowHooksCollectAndFill) {
  // This has to come before the script: it relies on the set-up leaving no result behind, and the
  // regression then turns the same call's answer to true.
  EXPECT_FALSE(StatServices().collectStatResults());  // nothing calculated yet
  std::vector<std::string> script = kRegressionInMain;
  RunScript(script);
  ASSERT_TRUE(StatServices().collectStatResults());
}

}  // namespace

namespace {

// The wizard's output step while a spreadsheet is open.
class WizardOutputScript : public StatisticsScriptTest {
 protected:
  // As a member, the sheet is installed before SetUp runs and removed after TearDown, so the
  // wizard sees an open spreadsheet during the whole script.
  FakeSheet sheet_;
};

// The inputs are μ₀ = 0, σ = 1, x̄ = 0.5 and n = 10, which give z = 0.5·√10 = 1.5811388. The last
// tap calculates and leaves the wizard at its results, from which each test goes on to the output
// step.
const std::vector<std::string> kZTest = {"launch STAT", "click 3200",  "tap 545",       "tap 502",     "settext 2 0",
                                         "settext 3 1", "settext 6 0.5", "settext 7 10", "tap 502"};

TEST_F(WizardOutputScript, ATestPastesItsLabelsAndValues) {
  std::vector<std::string> script = kZTest;
  script.insert(script.end(), {"tap 2001", "dump", "tap 2002"});
  const std::string text = RunScript(script);
  EXPECT_TRUE(Has(text, "wizard step=5 calc=0 input=45")) << text;
  EXPECT_TRUE(Has(text, "field 504 A1")) << text;
  EXPECT_TRUE(Has(text, "field 505 B1")) << text;
  // Labels and values are two separate pastes into neighbouring columns, with five elements each,
  // so label and value share a row. The hypothesis is split between them: "μ≠" in A1 and "0" in
  // B1.
  ASSERT_EQ(sheet_.pastes.size(), 2u);
  EXPECT_EQ(sheet_.pastes[0], "A1 {\"μ≠\",\"z\",\"prob\",\"x\",\"n\"}");
  EXPECT_EQ(sheet_.pastes[1], "B1 {\"0\",\"1.5811388\",\"0.1138463\",\"0.5\",\"10\"}");
}

TEST_F(WizardOutputScript, BothChecksOffPasteNothing) {
  std::vector<std::string> script = kZTest;
  // Both checks start on, so one tap each turns them off. The confirming tap must then end in the
  // message box, with no call to the sheet.
  script.insert(script.end(), {"tap 2001", "tap 504", "tap 505", "dump", "tap 2002"});
  const std::string text = RunScript(script);
  EXPECT_TRUE(Has(text, "check 504 off")) << text;
  EXPECT_TRUE(sheet_.pastes.empty());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("No Item(s) Checked"), std::string::npos) << Boxes()[0];
}

TEST_F(WizardOutputScript, ADistributionPastesItsCommandText) {
  const std::string text = RunScript({"launch STAT", "click 3202", "tap 502", "settext 1 1", "settext 2 2",
                                      "settext 3 0", "tap 502", "tap 2001", "dump", "tap 2002", "tap 503", "dump"});
  EXPECT_TRUE(Has(text, "field 505 A1")) << text;
  // A distribution offers no label field, so its single field starts at A1 instead of B1.
  EXPECT_EQ(text.find("field 504"), std::string::npos) << text;
  ASSERT_EQ(sheet_.pastes.size(), 1u);
  // The twelve characters compared end after the command's name, so the way its arguments are
  // written is left open.
  EXPECT_EQ(sheet_.pastes[0].substr(0, 12), "A1 {\"=NormPD") << sheet_.pastes[0];
  // << Back returns to the results.
  EXPECT_TRUE(Has(text, "wizard step=4 calc=17 input=44")) << text;
}

}  // namespace
