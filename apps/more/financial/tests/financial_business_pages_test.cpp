// The cash-flow, amortization, business and date pages: their solve rules
// through `qvprobe finpage`, the Cash list loaded from list variables, and
// the day-count page driven headless.
#include <gtest/gtest.h>

#include "apps/more/financial/tests/financial_test_support.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/more/financial/cash_flow_page.h"
#include "apps/more/financial/financial_application.h"
#include "apps/more/financial/financial_document.h"
#include "apps/more/financial/list_selection_dialog.h"
#include "guikit/widgets/buttons/text_button.h"
#include "host/calculator_run.h"
#include "numbers/obcd_text.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "testing/cas_entry_fixture.h"
#include "testing/probe_run.h"

namespace {

using fintest::Num;
using fintest::RunScript;

// A probe request and the one line it must print. A request gives the page, the field to solve
// for, field=value pairs and, after fmt, setting=value pairs; braces hold a list.
struct Case {
  const char* line;
  const char* printed;
};

TEST(FinancialPageRules, BusinessAndDatePagesFollowTheirRules) {
  // Printed fields follow the page's order, not the request's: 0=31, given first on page 6, comes
  // out after 27 to 32. The last item is the solved field's value, empty when nothing was solved,
  // and it can carry more digits than the field text: 44=-92.63991295 beside
  // v44=-9.26399129485854E+1. A zzz, which is no number, marks a field that the solve must leave
  // unread.
  const Case cases[] = {
      {"2 12 10={-1000} 1=10", "solved=0 help=2147 | 10={-1000} 1=10 11= 12= 13= 14= v12="},  // one value: IRR refused
      {"2 11 1=10", "solved=0 help=1886 | 10={} 1=10 11= 12= 13= 14= v11="},  // empty Cash: every target lacks it
      {"2 13 1=10", "solved=0 help=1886 | 10={} 1=10 11= 12= 13= 14= v13="},
      {"3 20 15=3 16=3 1=6 2=10000 6=-860.66 8=12 9=12", "solved=0 help=349 | 15=3 16=3 1=6 2=10000 6=-860.66 8=12 9=12 17= 18= 19= 20= 21= v20="},  // PM1 = PM2 passes the page; the engine refuses the sum
      {"3 17 15=4 16=3 1=6 2=10000 6=-860.66 8=12 9=12", "solved=0 help=2117 | 15=4 16=3 1=6 2=10000 6=-860.66 8=12 9=12 17= 18= 19= 20= 21= v17="},  // PM2 below PM1
      {"6 0 27=1 28=1 29=2000 30=1 31=1 32=2001", "solved=1 help=0 | 27=1 28=1 29=2000 30=1 31=1 32=2001 0=366 v0=3.66E+2"},  // 2000-01-01 to 2001-01-01: 366 days
      {"6 0 27=1 28=1 29=2000 30=1 31=1 32=2001 fmt 1=1", "solved=1 help=0 | 27=1 28=1 29=2000 30=1 31=1 32=2001 0=360 v0=3.6E+2"},  // the same with 360 days
      {"6 34 0=31 fmt 1=1", "solved=0 help=2136 | 27= 28= 29= 30= 31= 32= 0=31 v34="},  // 360 days: a shift is refused before any field is read
      {"6 34 27=12 28=31 29=2099 0=1 30=5 31=5 32=2005", "solved=0 help=2172 | 27=12 28=31 29=2099 30=5 31=5 32=2005 0=1 v34="},  // 2099-12-31 + 1 leaves the range; d2 unchanged
      {"6 34 27=1 28=1 29=2000 0=1.5", "solved=0 help=0 | 27=1 28=1 29=2000 30= 31= 32= 0=1.5 v34="},  // 1.5 refused by the integer edit
      {"7 38 5=5 2=1000 7=100 36=6 37=6", "solved=1 help=0 | 5=5 1= 2=1000 7=100 36=6 37=6 38=90 39= 40= 41= 42=0 v38=9E+1"},  // j = N + 1 with a partial first year
      {"7 38 5=5 2=1000 7=100 36=6 37=12", "solved=0 help=2155 | 5=5 1= 2=1000 7=100 36=6 37=12 38= 39= 40= 41= 42= v38="},  // j = N + 1 with a full first year
      {"7 38 5=5 2=1000 7=100 36=7 37=6", "solved=0 help=2150 | 5=5 1= 2=1000 7=100 36=7 37=6 38= 39= 40= 41= 42= v38="},  // j = N + 2
      {"7 38 5=5 1=-10 2=1000 7=100 36=2 37=12 42=999", "solved=1 help=0 | 5=5 1=-10 2=1000 7=100 36=2 37=12 38=180 39= 40= 41= 42=540 v38=1.8E+2"},  // SL ignores a negative I%; RDV is overwritten
      {"7 40 5=5 1=-10 2=1000 7=100 36=2 37=12", "solved=1 help=0 | 5=5 1=-10 2=1000 7=100 36=2 37=12 38= 39= 40=240 41= 42=360 v40=2.4E+2"},  // SYD ignores it too
      {"7 38 5=5 2=-1000 7=100 36=2 37=12", "solved=0 help=2278 | 5=5 1= 2=-1000 7=100 36=2 37=12 38= 39= 40= 41= 42= v38="},  // a negative PV for SL
      {"7 41 5=5 1=20 2=-1000 7=100 36=2 37=12", "solved=0 help=2148 | 5=5 1=20 2=-1000 7=100 36=2 37=12 38= 39= 40= 41= 42= v41="},  // and for DB
      {"8 44 27=1 28=1 29=2000 30=1 31=1 32=2010 5=zzz 42=100 43=5 45=6 fmt 4=0", "solved=1 help=0 | 27=1 28=1 29=2000 30=1 31=1 32=2010 5=zzz 42=100 43=5 44=-92.63991295 45=6 18=0 24=-92.63991295 v44=-9.26399129485854E+1"},  // date mode ignores N
      {"8 44 5=10 42=100 43=5 45=6 27=99 fmt 4=1", "solved=1 help=0 | 27=99 28= 29= 30= 31= 32= 5=10 42=100 43=5 44=-92.63991295 45=6 18=0 24=-92.63991295 v44=-9.26399129485854E+1"},  // term mode ignores the dates
      {"8 45 5=10 42=100 43=-5 44=-90 fmt 4=1", "solved=0 help=454 | 27= 28= 29= 30= 31= 32= 5=10 42=100 43=-5 44=-90 45= 18= 24= v45="},  // a negative CPN skips both checks (the engine refuses)
      {"8 45 5=10 42=100 43=5 44=90 fmt 4=1", "solved=0 help=2153 | 27= 28= 29= 30= 31= 32= 5=10 42=100 43=5 44=90 45= 18= 24= v45="},  // CPN > 0 with PRC > 0
      {"9 49 46=10 47=6 48=1000 50=300 fmt 5=1", "solved=0 help=1886 | 46=10 47=6 48=1000 49= 50=300 51= 52= v49="},  // ratio setting: r% required even for PRF
      {"9 50 46=10 47=6 48=1000 49=0 fmt 6=1", "solved=0 help=1886 | 46=10 47=6 48=1000 49=0 50= 51= 52= v50="},  // sales setting: SBE required even for QBE
      {"10 55 53=100 54=75", "solved=1 help=0 | 53=100 54=75 55=0.25 v55=2.5E-1"},  // margin of safety
      {"5 25 24=75", "solved=0 help=1886 | 24=75 25= 26= v25="},  // Cost alone
      {"14 62 53=100 46=25 47=zzz 56=zzz 63=zzz", "solved=1 help=0 | 53=100 46=25 62=4 56=zzz 47=zzz 63=zzz v62=4E+0"},  // QTY sold reads SAL and PRC only
      {"14 63 56=60 47=3 53=zzz 46=zzz 62=zzz", "solved=1 help=0 | 53=zzz 46=zzz 62=zzz 56=60 47=3 63=20 v63=2E+1"},  // QTY manufactured reads VC and VCU only
  };
  // One probe run serves the whole table, so the answers must come back in the order of the
  // requests.
  std::string input, expected;
  for (const Case& c : cases) {
    input += std::string(c.line) + "\n";
    expected += std::string(c.printed) + "\n";
  }
  // The quoted 'END' keeps the shell from expanding anything in the requests, and the newline
  // after each request leaves END alone on its line, as a here-document needs.
  const qvtesting::ProbeResult r = qvtesting::RunProbe("finpage <<'END'\n" + input + "END\n");
  // A failed run stops here and shows what the probe printed, before the long text comparison.
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, expected);
}


// A list of reals in "main".
void MakeList(const char* name, const std::vector<std::string>& values) {
  // 12 is the byte size of a real element. An ASSERT here returns from this helper only: the test
  // is marked failed, but its body goes on with a list that may be missing or half filled.
  ASSERT_EQ(McsCreateList("main", name, 12, static_cast<uint32_t>(values.size()), kElementReal), 0);
  for (uint32_t i = 0; i < values.size(); ++i) {
    const OBCD x = Num(values[i].c_str());
    ASSERT_EQ(McsWriteListElement("main", name, 12, i, kElementReal, &x), 0);
  }
}

// Runs the cash-flow page without a window or the application around it. The document is declared
// before the page because the page is built with its address: members are destroyed in reverse
// order, so the page goes first.
class CashListTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    // The push has to come before Attach: until then the current node is the menu's, and the page
    // would be tied to that node's calculation.
    document_.PushPage(2);
    page_ = std::make_unique<FinancialCashFlowTabPage>(&document_, PegRect::Make(0, 0, 319, 400));
    page_->Attach(document_.Current()->calculation.get());
  }
  std::string Button() const { return page_->ListButton()->DataGet(); }

  FinancialDocument document_{nullptr};
  std::unique_ptr<FinancialCashFlowTabPage> page_;
};

TEST_F(CashListTest, AtMost80RealsLoadAndTheButtonCountsThem) {
  std::vector<std::string> values;
  // 100 reals, -50 to 49, so 20 of them are over the limit. The load still returns true: a list
  // that is too long is cut, not refused.
  for (int i = 0; i < 100; ++i) values.push_back(std::to_string(i - 50));
  MakeList("cf", values);
  EXPECT_TRUE(page_->LoadCashList("main", "cf"));
  EXPECT_EQ(page_->GetValueCount(10), 80u);
  EXPECT_EQ(Button(), "80 entries");
  MakeList("twelve", std::vector<std::string>(12, "7"));
  // A second load replaces the values instead of adding to them: the count goes from 80 to 12.
  EXPECT_TRUE(page_->LoadCashList("main", "twelve"));
  EXPECT_EQ(Button(), "12 entries");
  page_->ClearFields();
  EXPECT_EQ(Button(), "<empty>");
}

TEST_F(CashListTest, ANonRealElementOrAMissingListLeavesCashAsItWas) {
  // Cash starts with two values, so a failed load that emptied it, or took over part of the new
  // list, would show in the count.
  MakeList("cf", {"-1000", "300"});
  ASSERT_TRUE(page_->LoadCashList("main", "cf"));
  // A complex element.
  ASSERT_EQ(McsCreateList("main", "cplx", 24, 1, kElementComplex), 0);
  // The element is 24 bytes, twice the size of a real. The load reports the refusal both by
  // returning false and through the page's help message.
  EXPECT_FALSE(page_->LoadCashList("main", "cplx"));
  EXPECT_EQ(page_->LastHelpMessage(), 2156u);
  EXPECT_EQ(page_->GetValueCount(10), 2u);
  // The list deleted between the dialog and the load.
  EXPECT_FALSE(page_->LoadCashList("main", "gone"));
  EXPECT_EQ(page_->GetValueCount(10), 2u);
  // An empty list changes nothing either.
  ASSERT_EQ(McsCreateList("main", "none", 12, 0, kElementReal), 0);
  // True here means only that nothing went wrong, not that Cash was changed; a caller can't tell
  // an empty list from a loaded one by the result.
  EXPECT_TRUE(page_->LoadCashList("main", "none"));
  EXPECT_EQ(page_->GetValueCount(10), 2u);
}

TEST_F(CashListTest, AnExpressionElementLoadsWhenItsValueIsReal) {
  std::vector<uint8_t> half = Image("1/2");
  // The image begins with its length in two bytes, low byte first, and the element size is that
  // length rounded up to a multiple of 4: 13 becomes 16, and 16 stays 16.
  const uint32_t size = ((uint32_t{half[0]} | uint32_t{half[1]} << 8) + 3u) & ~3u;
  ASSERT_EQ(McsCreateList("main", "mixed", 12, 2, kElementReal), 0);
  // Only element 1 becomes an expression; element 0 stays as the list was created, and both have
  // to arrive as values.
  ASSERT_EQ(McsWriteListElement("main", "mixed", size, 1, kElementImage, half.data()), 0);
  ASSERT_TRUE(page_->LoadCashList("main", "mixed"));
  ASSERT_EQ(page_->GetValueCount(10), 2u);
  char text[64];
  BcdToText(&page_->GetValues(10)[1], text, sizeof text);
  // 1/2 was evaluated to 0.5 during the load, as Cash holds numbers and not expressions.
  EXPECT_STREQ(text, "5E-1");
}

TEST_F(CashListTest, TheSelectionListsUserListsAndTheSystemListsByName) {
  MakeList("cf", {"1", "2"});
  uint8_t index = 0;
  McsCreateFolder("system", &index);
  ASSERT_EQ(McsCreateList("system", "\xE4\x5D", 12, 3, kElementReal), 0);
  // Built only now because the constructor fills in the items: nothing else is called between it
  // and the walk below, so both lists must already exist.
  QVListSelection list(PegRect::Make(0, 0, 200, 100), kListSelectionId, 2);
  std::vector<std::string> shown;
  for (PegThing* c = list.first_child; c != nullptr; c = c->next) {
    if (auto* item = dynamic_cast<ListPrompt*>(c)) shown.push_back(item->DataGet());
  }
  EXPECT_NE(std::find(shown.begin(), shown.end(), "main\\cf"), shown.end());
  // ASSERT and not EXPECT: if list1 were missing, the loop below would skip every item and its
  // checks would pass without having run.
  ASSERT_NE(std::find(shown.begin(), shown.end(), "list1"), shown.end());
  for (PegThing* c = list.first_child; c != nullptr; c = c->next) {
    auto* item = dynamic_cast<ListPrompt*>(c);
    if (item == nullptr || std::string(item->DataGet()) != "list1") continue;
    list.SetSelected(item);
    std::string folder, name;
    ASSERT_TRUE(list.GetSelection(&folder, &name));
    EXPECT_EQ(folder, "system");
    // The stored name is these two bytes, while the item shows list1. Loading by the display text
    // would look for another item, so the dialog has to hand back the folder and name kept in the
    // prompt.
    EXPECT_EQ(name, "\xE4\x5D");
    EXPECT_TRUE(page_->LoadCashList(folder.c_str(), name.c_str()));
    EXPECT_EQ(page_->GetValueCount(10), 3u);
  }
}


// Runs scripts against the registered application, with the icon menu as the current application
// before and after each test.
class FinancialScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    RegisterFinancialApplication();
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  }
  void TearDown() override {
    // The current index goes back to the icon menu before the applications are reset, so it
    // doesn't keep pointing at the Financial entry.
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }
};

TEST_F(FinancialScreenTest, DayCountCountsAndShiftsDates) {
  // Click 2906 opens page 6, and key 13 moves on after each typed field, in the order month, day,
  // year for both dates. Clicks 3200 and 3234 solve fields 0 and 34. The three dumps catch the
  // count, the shift, and the shift refused after click 2201 has changed the year to 360 days.
  const std::string out =
      RunScript({"launch FINANCE", "click 2906", "type 1", "key 13", "type 1", "key 13", "type 2000", "key 13",
                 "type 1", "key 13", "type 1", "key 13", "type 2001", "key 13", "click 3200", "dump",
                 "signal 1029", "type 31", "click 3234", "dump", "click 2201", "click 3234", "dump"});
  const std::string dates1 = "field 27 d1|1\nfield 28 |1\nfield 29 |2000\n";
  const std::string buttons = "button 34 d2 = d1+Days\nbutton 35 d1 = d2-Days\n";
  const std::string first = "financial page=6 history=1/1\n" + dates1 +
                            "field 30 d2|1\nfield 31 |1\nfield 32 |2001\nfield 0 Days|366\n" + buttons +
                            "status Solve|365||\nhelp Number of days from d1 to d2\nnotebook page=0 raised=0\n";
  // 1 January 2000 plus 31 days is 1 February 2000, so field 30, the month, becomes 2 and field 32
  // goes back from 2001 to 2000.
  const std::string shifted = "financial page=6 history=1/1\n" + dates1 +
                              "field 30 d2|2\nfield 31 |1\nfield 32 |2000\nfield 0 Days|31\n" + buttons;
  const std::string second =
      shifted + "status Solve|365||\nhelp Number of days from d1 to d2\nnotebook page=0 raised=0\n";
  // The refused shift leaves the fields of the second dump as they were; only the setting, the
  // help text and the raised notebook differ.
  const std::string third = shifted +
                            "status Solve|360||\nhelp The 360 Days in Year setting isn't valid for this "
                            "calculation\nnotebook page=0 raised=1\n";
  EXPECT_EQ(out, first + second + third);
}

TEST_F(FinancialScreenTest, EveryMenuButtonOpensItsPageAndCancelKeepsCash) {
  std::vector<std::string> script = {"launch FINANCE"};
  for (int k = 0; k < 15; ++k) {
    script.push_back("click " + std::to_string(2900 + k));
    script.push_back("dump");
    // Closes the page, so that the next menu button can be clicked.
    script.push_back("click 1998");
  }
  const std::string out = RunScript(script);
  for (int k = 0; k < 15; ++k) {
    // The first page takes the place of the menu node, hence 1/1. Each later one reads 2/2 and not
    // k+1, which shows that closed pages don't pile up in the history. The text after the page
    // number also keeps page=1 from matching page=10.
    const std::string head = "financial page=" + std::to_string(k) + " history=" + std::to_string(k == 0 ? 1 : 2) +
                             "/" + std::to_string(k == 0 ? 1 : 2) + "\n";
    EXPECT_NE(out.find(head), std::string::npos) << k << "\n" << out;
  }
  // Opens the list dialog on the cash-flow page, dumps it, cancels with key 27 and dumps again.
  const std::string cash = RunScript({"launch FINANCE", "click 2902", "click 3410", "dump", "key 27", "dump"});
  EXPECT_NE(cash.find("dialog Choose a list\ncombo 3410 \n"), std::string::npos) << cash;
  // The search starts just past the first match, so a dialog still open in the second dump would
  // be found.
  EXPECT_EQ(cash.find("dialog", cash.find("dialog") + 1), std::string::npos) << cash;
  // First and last match differ only when the line occurs at least twice. If it were missing, both
  // searches would give npos and the check would fail too.
  EXPECT_NE(cash.rfind("cash <empty>\n"), cash.find("cash <empty>\n")) << cash;
}

}  // namespace
