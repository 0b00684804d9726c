// The list editor's Calc menu driven headless: Set Calculation with its
// list choices, OK running the calculation into the Stat Calculation result
// dialog, DispStat showing the last results again, and a failing run's box.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/statistics/statistics_application.h"
#include "apps/statistics/tests/statistics_script_fixture.h"
#include "host/calculator_run.h"
#include "statistics/app/list_variables.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

class SetCalculationScript : public StatisticsScriptTest {
 protected:
  static std::string Run(std::vector<std::string> script) {
    // list1 {1,2,3,4,5} and list2 {2,4,5,4,5}, typed as a user does.
    std::vector<std::string> lines{"launch STAT"};
    for (const char* v : {"1", "2", "3", "4", "5"}) lines.insert(lines.end(), {std::string("type ") + v, "key 13"});
    lines.insert(lines.end(), {"key 609", "click 1114"});
    for (const char* v : {"2", "4", "5", "4", "5"}) lines.insert(lines.end(), {std::string("type ") + v, "key 13"});
    lines.insert(lines.end(), script.begin(), script.end());
    return RunScript(lines);
  }
};

TEST_F(SetCalculationScript, LinearRegressionFromOkToTheResultDialog) {
  const std::string out = Run({"click 1311", "dump", "tap 1002", "dump"});
  EXPECT_EQ(out,
            "dialog Set Calculation\n"
            "combo 100 list1\n"
            "combo 101 list2\n"
            "combo 102 1\n"
            "combo 103 Off\n"
            "combo 104 Off\n"
            "prompt Linear Reg\n"
            "prompt XList:\n"
            "prompt YList:\n"
            "prompt Freq:\n"
            "prompt Copy Formula:\n"
            "prompt Copy Residual:\n"
            "result Stat Calculation\n"
            "title Linear Reg\n"
            "form y=a·x+b\n"
            "row a = 0.6\n"
            "row b = 2.2\n"
            "row r = 0.7745967\n"
            "row r² = 0.6\n"
            "row MSe = 0.8\n");
  EXPECT_TRUE(Boxes().empty()) << (Boxes().empty() ? "" : Boxes()[0]);
}

TEST_F(SetCalculationScript, OneVariableRowsAndDispStatAgain) {
  // Enter is the result dialog's OK.
  const std::string out = Run({"click 1313", "tap 1002", "dump", "key 13", "click 1300", "dump"});
  ASSERT_NE(out.find("title One-Variable\n"), std::string::npos) << out;
  for (const char* line : {"row n = 5\n", "row Σx = 15\n", "row Σx² = 55\n", "row minX = 1\n", "row Q₁ = 1.5\n",
                           "row Med = 3\n", "row Q₃ = 4.5\n", "row maxX = 5\n", "row ModeN = 5\n", "row ModeF = 1\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  // DispStat shows the same result again.
  const size_t second = out.find("result Stat Calculation", out.find("result Stat Calculation") + 1);
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_EQ(out.substr(0, second), out.substr(second));
}

TEST_F(SetCalculationScript, FormSelectorSwapsTheLineAndResidualsReachTheList) {
  // Copy Residual item 2 is the first list not chosen as XList or YList.
  const std::string out = Run({"click 1311", "select 104 2", "dump", "tap 1002", "select 509 1", "dump", "key 13",
                               "click 1300", "dump"});
  EXPECT_NE(out.find("combo 104 list3\n"), std::string::npos) << out;
  const std::string swapped =
      "result Stat Calculation\n"
      "title Linear Reg\n"
      "form y=a+b·x\n"
      "row a = 2.2\n"
      "row b = 0.6\n"
      "row r = 0.7745967\n"
      "row r² = 0.6\n"
      "row MSe = 0.8\n";
  // The switched dialog, then DispStat of the stored a+b·x result.
  EXPECT_NE(out.find(swapped + swapped), std::string::npos) << out;
  EXPECT_EQ(shell::GetSetupFlag(51), 1);
  OBCD residual;
  ASSERT_EQ(ListReadReal("system", SystemListName(3), 1, &residual), 0);
  EXPECT_EQ(ListLength("system", SystemListName(3)), 5);
  shell::SetSetupFlag(51, 0);
}

TEST_F(SetCalculationScript, LinearFormAPlusBxRunsTypeFourteen) {
  shell::SetSetupFlag(51, 1);
  const std::string out = Run({"click 1311", "tap 1002", "dump"});
  shell::SetSetupFlag(51, 0);
  EXPECT_NE(out.find("form y=a+b·x\nrow a = 2.2\nrow b = 0.6\n"), std::string::npos) << out;
  uint32_t words[2] = {};
  ASSERT_EQ(McsReadItemData("system", "STATCALC", 0, sizeof words, words), 0);
  EXPECT_EQ(words[0], 14u);
}

TEST_F(SetCalculationScript, CopyResidualChoicesFollowTheChosenLists) {
  // list3 as XList leaves list3 out of Copy Residual: its item 2 is list1,
  // and with "1" as Freq (the default) item 5 is the last list, list6.
  const std::string out = Run({"click 1311", "select 100 2", "select 104 2", "dump", "select 104 5", "dump", "key 27"});
  EXPECT_NE(out.find("combo 100 list3\n"), std::string::npos) << out;
  EXPECT_NE(out.find("combo 104 list1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("combo 104 list6\n"), std::string::npos) << out;
  // Sinusoidal Reg has no Freq row.
  const std::string sin = Run({"click 1302", "dump", "key 27"});
  EXPECT_NE(sin.find("prompt Sinusoidal Reg\n"), std::string::npos) << sin;
  EXPECT_EQ(sin.find("combo 102"), std::string::npos) << sin;
  EXPECT_EQ(sin.find("prompt Freq:"), std::string::npos) << sin;
}

TEST_F(SetCalculationScript, FailingRunShowsItsErrorAndNoResult) {
  // A sixth value in list2: Two-Variable of lists of different lengths.
  const std::string out = Run({"type 9", "key 13", "click 1312", "tap 1002", "dump"});
  EXPECT_EQ(out.find("result Stat Calculation"), std::string::npos) << out;
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "ERROR!|Invalid Dimension");
  // The failed run left no work list behind.
  uint8_t type = 0;
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  EXPECT_NE(McsFindItem("@APLWORK", "staHCALX", &type, &record, &data, &size), 0);
}

}  // namespace
