// The Financial window driven headless as the user drives it, and the
// pages' solve rules through `qvprobe finpage`.
#include <gtest/gtest.h>

#include "apps/more/financial/tests/financial_test_support.h"

#include <cstdio>
#include <string>
#include <vector>

#include "apps/more/financial/financial_application.h"
#include "host/calculator_run.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/messages.h"
#include "testing/probe_run.h"

namespace {

using fintest::RunScript;

// Consents to message boxes at once, so a headless script never waits at one; Clear All depends on
// it.
uint32_t AnswerYes(const char*, const char*, uint16_t) { return 1002; }


// Runs the application through scripts instead of building its window directly. Storage is set up
// afresh for each test but not between two scripts of one test, which lets the history test close
// and reopen the application.
class FinancialWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::SetBoxRunner(AnswerYes);
    // Registration has to come before a script, whose first command launches FINANCE by name.
    RegisterFinancialApplication();
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  }
  // The box runner, the current application and the application list are global, so they are put
  // back for whichever test runs next.
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }
};

TEST_F(FinancialWindowTest, SimpleThenCompoundInterestFromTheMenu) {
  // Key 13 stores a field and moves on. On the compound page the three presses after 10 leave N
  // and pass the copied I% and PV, so the 0 lands in PMT.
  const std::string out = RunScript({"launch FINANCE", "dump", "click 2900", "type 365", "key 13", "type 5", "key 13",
                               "type -1000", "key 13", "click 3203", "dump", "click 2901", "dump", "type 10",
                               "key 13", "key 13", "key 13", "type 0", "key 13", "click 3207", "dump"});
  std::string menu = "financial page=15 history=1/1\n";
  const char* titles[15] = {"Simple Interest",     "Compound Interest", "Cash Flow",          "Amortization",
                            "Interest Conversion", "Cost/Sell/Margin",  "Day Count",          "Depreciation",
                            "Bond Calculation",    "Break-Even Point",  "Margin of Safety",   "Operating Leverage",
                            "Financial Leverage",  "Combined Leverage", "Quantity Conversion"};
  // The menu's choices run from 2900 to 2914, in the order of the page numbers.
  for (int k = 0; k < 15; ++k) menu += "choice " + std::to_string(2900 + k) + " " + titles[k] + "\n";
  menu += "status |||\nnotebook page=0 raised=0\n";
  const std::string simple =
      "financial page=0 history=1/1\nfield 0 Days|365\nfield 1 I%|5\nfield 2 PV|-1000\nfield 3 SI|50\n"
      "field 4 SFV|\nstatus Solve|365||\nhelp Calculates and displays simple interest\nnotebook page=0 raised=0\n";
  // I% and PV arrive from the simple interest page as common fields; N, PMT and FV start blank,
  // and P/Y and C/Y start at 1.
  const std::string compound =
      "financial page=1 history=2/2\nfield 5 N|\nfield 1 I%|5\nfield 2 PV|-1000\nfield 6 PMT|\nfield 7 FV|\n"
      "field 8 P/Y|1\nfield 9 C/Y|1\nstatus Solve||End|\nhelp Number of installment periods\n"
      "notebook page=0 raised=0\n";
  const std::string solved =
      "financial page=1 history=2/2\nfield 5 N|10\nfield 1 I%|5\nfield 2 PV|-1000\nfield 6 PMT|0\n"
      "field 7 FV|1628.894627\nfield 8 P/Y|1\nfield 9 C/Y|1\nstatus Solve||End|\nhelp Future value\n"
      "notebook page=0 raised=0\n";
  // The four dumps are compared as one text, so an additional or missing line anywhere fails the
  // test.
  EXPECT_EQ(out, menu + simple + compound + solved);
}

TEST_F(FinancialWindowTest, BackForwardStatusToggleAndMissingInput) {
  // The last click asks for I% on a compound page with no inputs, which must raise the notebook
  // with the message about missing fields.
  const std::string out = RunScript({"launch FINANCE", "click 2900", "click 2201", "dump", "click 2901", "click 1998",
                               "dump", "click 1997", "click 3201", "dump"});
  // The status field switches 365 to 360; Back returns to the first node.
  EXPECT_NE(out.find("financial page=0 history=1/1\nfield 0 Days|\n"), std::string::npos) << out;
  EXPECT_NE(out.find("status |360||"), std::string::npos) << out;
  // Going back moves the position but keeps the later node, hence 1 of 2.
  EXPECT_NE(out.find("financial page=0 history=1/2"), std::string::npos) << out;
  EXPECT_NE(out.find("financial page=1 history=2/2"), std::string::npos) << out;
  EXPECT_NE(out.find("help One or more required fields needed to calculate this value are not filled in.\n"
                     "notebook page=0 raised=1"),
            std::string::npos)
      << out;
}

TEST_F(FinancialWindowTest, HistoryIsKeptInTheItemOnlyWhileClosed) {
  RunScript({"launch FINANCE", "click 2900", "type 100", "key 13", "item system finance", "close"});
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // The closing of the first script wrote the item, so it must be present between the two runs.
  ASSERT_EQ(McsFindItem("system", "finance", &type, nullptr, &data, &size), 0);
  EXPECT_EQ(type, 78);
  const std::string out = RunScript({"launch FINANCE", "item system finance", "dump", "click 1031", "dump"});
  // The item is deleted once read: it exists only while the application is
  // closed; the stored node and its value come back.
  EXPECT_NE(out.find("item system finance missing\nfinancial page=0 history=1/1\nfield 0 Days|100\n"),
            std::string::npos)
      << out;
  // Clear All, answered with consent, leaves just the menu page in the history.
  EXPECT_NE(out.find("financial page=15 history=1/1"), std::string::npos) << out;
}

TEST_F(FinancialWindowTest, SolveRulesOfTheInterestPages) {
  // A line gives the page, the field to solve and the inputs as field=value; "fmt 1=1" selects the
  // 360 day year. The first four lines must be refused, each with its own message: no money
  // flowing at all, N of zero, I% of -100, and I% missing when N is wanted.
  const qvtesting::ProbeResult r = qvtesting::RunProbe(
      "finpage <<'END'\n"
      "1 1 5=10 2=0 6=0 7=0\n"
      "1 1 5=0 2=-100 6=0 7=200\n"
      "1 7 5=10 1=-100 2=-1000 6=0\n"
      "1 5 2=-1000 6=0 7=2000\n"
      "0 3 0=365 1=5 2=-1000 fmt 1=1\n"
      "1 7 5=10 1=5 2=-1000 6=0\n"
      "END\n");
  ASSERT_EQ(r.status, 0) << r.output;
  // The part after "|" shows the fields as displayed, and the closing v entry the stored value
  // with its further digits: 1628.894627 against 1.62889462677744E+3.
  EXPECT_EQ(r.output,
            "solved=0 help=2143 | 5=10 1= 2=0 6=0 7=0 8=1 9=1 v1=\n"
            "solved=0 help=2144 | 5=0 1= 2=-100 6=0 7=200 8=1 9=1 v1=\n"
            "solved=0 help=2142 | 5=10 1=-100 2=-1000 6=0 7= 8=1 9=1 v7=\n"
            "solved=0 help=1886 | 5= 1= 2=-1000 6=0 7=2000 8=1 9=1 v5=\n"
            "solved=1 help=0 | 0=365 1=5 2=-1000 3=50.69444444 4= v3=5.06944444444445E+1\n"
            "solved=1 help=0 | 5=10 1=5 2=-1000 6=0 7=1628.894627 8=1 9=1 v7=1.62889462677744E+3\n");
}

}  // namespace
