// The Financial window's parts in a kit run: the notebook's tabs, the format
// window, copying common fields, Clear All, the "=" key, Delete and the
// date fields of the calendar pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/matrix/financial/financial_format.h"
#include "apps/more/financial/financial_calendar_page.h"
#include "apps/more/financial/financial_document.h"
#include "apps/more/financial/financial_format_window.h"
#include "apps/more/financial/financial_module_window.h"
#include "apps/more/financial/spring_loaded_notebook.h"
#include "system/kernel_start.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/message_queue.h"
#include "numbers/obcd_values.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/text/text_box.h"
#include "guikit/widgets/windows/status_bar.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "testing/kit_fixture.h"

namespace {

// The answer message boxes get during a test. The Clear All test uses 1007 as a refusal and 1002
// as consent.
uint32_t g_answer = 1002;
uint32_t Answer(const char*, const char*, uint16_t) { return g_answer; }

// Builds a frame holding the Financial window on a kit run and acts on it as a user would. The
// helpers that send messages also flush the kit, so a test can check the outcome on its next line.
// Type only sets a field's text; storing it takes a later message to the page, such as the one
// Solve sends.
class FinancialKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::StartAlgebraKernel();
    // The variable is global and outlives a test, so the 1007 set by the Clear All test must not
    // carry over.
    g_answer = 1002;
    shell::SetBoxRunner(Answer);
    frame_ = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    window_ = new FinancialModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame_);
    frame_->ShowPrimaryWindow(window_, false);
    kit_.manager().AddChild(frame_, false);
    kit_.Flush();
  }
  // The box runner is global too; clearing it keeps Answer out of tests that run later in the same
  // process.
  void TearDown() override { shell::SetBoxRunner(nullptr); }

  void Click(uint16_t id) {
    window_->HandleMessage(PegMessage(PegSignalType(id, kSignalClicked), window_));
    kit_.Flush();
  }
  // A label button's click, which its page receives.
  void Solve(uint32_t field) {
    FinancialPage* page = window_->CurrentPage();
    // A label button's id is 3200 plus the field, so Solve(3) signals 3203. The message goes to
    // the page, not to the window as in Click.
    page->HandleMessage(PegMessage(PegSignalType(static_cast<uint16_t>(3200 + field), kSignalClicked), page));
    kit_.Flush();
  }
  void Type(uint32_t field, const char* text) {
    window_->CurrentPage()->FieldEdit(field)->SetText(text);
  }
  // A std::string must not be built from a null pointer, so a null text reads as empty.
  static std::string Safe(const char* text) { return text != nullptr ? text : ""; }
  std::string Text(uint32_t field) { return Safe(window_->CurrentPage()->FieldEdit(field)->DataGet()); }
  std::string Status(uint16_t k) {
    // Status field k has the id 2200 + k: Status(1) reads field 2201, the one the odd period test
    // clicks.
    return Safe(window_->StatusBar()->FindField(static_cast<uint16_t>(2200 + k))->DataGet());
  }
  void Tap(uint8_t tab) {
    QVSpringLoadedNotebook* book = window_->Notebook();
    PegMessage down(kMsgPointerDown, book);
    // The point lies 3 pixels inside the tab's top left corner. It is worked out from the
    // notebook's present position, so a tap hits its tab whether the notebook is raised or
    // collapsed.
    down.SetPoint(static_cast<int16_t>(book->outer.left + tab * book->TabWidth() + 3),
                  static_cast<int16_t>(book->outer.top + 3));
    book->HandleMessage(down);
    kit_.Flush();
  }

  qvtest::KitRun kit_;
  // Neither pointer is deleted by the fixture: the frame is handed to the manager and the window
  // to the frame.
  QVMainFrame* frame_ = nullptr;
  FinancialModuleWindow* window_ = nullptr;
};

TEST_F(FinancialKitTest, NotebookTabsRaiseDropAndSwitch) {
  QVSpringLoadedNotebook* book = window_->Notebook();
  const int16_t collapsedTop = book->outer.top;
  // Collapsed, only the tab row lies inside the client area.
  EXPECT_EQ(window_->client.bottom - book->outer.top, 26);
  Tap(0);
  EXPECT_FALSE(book->IsCollapsed());
  EXPECT_LT(book->outer.top, collapsedTop);
  // A second tap on the current tab drops the notebook again, back to exactly the top it had at
  // the start.
  Tap(0);
  EXPECT_TRUE(book->IsCollapsed());
  EXPECT_EQ(book->outer.top, collapsedTop);
  Tap(0);
  // While raised, a tap on another tab switches pages and leaves the notebook up.
  Tap(1);
  EXPECT_FALSE(book->IsCollapsed());
  EXPECT_EQ(book->CurrentPage(), 1);
  // The Format page rises higher than the Help page.
  const int16_t formatTop = book->outer.top;
  Tap(0);
  EXPECT_EQ(book->CurrentPage(), 0);
  EXPECT_FALSE(book->IsCollapsed());
  // Screen coordinates grow downwards, so the lower Help page has the greater top.
  EXPECT_GT(book->outer.top, formatTop);
  // The current tab carries the arrow: down while raised.
  EXPECT_EQ(std::string(book->TabText(0)), std::string("\xEE\x87") + "Help");
}

TEST_F(FinancialKitTest, FormatListChangesTheSettingAndEachCalculationKeepsItsOwn) {
  Click(2900);
  FinancialFormatWindow* format = window_->FormatWindow();
  ASSERT_NE(format, nullptr);
  PegComboBox* days = format->List(1);
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(days->GetSelectedIndex(), 1);  // "365 days"
  days->SetSelectedIndex(0);
  // The selection was set from code, so the list's signal to the format window is sent by hand.
  // The list of setting 1 has the id 2101.
  format->HandleMessage(PegMessage(PegSignalType(2101, 13), format, days));
  kit_.Flush();
  EXPECT_EQ(Status(1), "360");
  // The setting's value is not the list's index: index 0, "360", is stored as 1, while the "365"
  // in force before is 0.
  EXPECT_EQ(FinancialFormatGet(1), 1);
  Type(0, "365");
  Type(1, "5");
  Type(2, "-1000");
  Solve(3);
  // Simple interest on a 360 day year: 1000 x 5% x 365 / 360 = 50.69444444. With the 365 day
  // setting it would be 50.
  EXPECT_EQ(Text(3), "50.69444444");
  // A new calculation takes the setting in force; back on the first, its own.
  FinancialFormatSet(1, 0);
  Click(2900);
  EXPECT_EQ(Status(1), "365");
  // Going back shows the first calculation's own 360 and also puts it back into the global
  // setting, which was 0 a moment ago.
  Click(1998);
  EXPECT_EQ(Status(1), "360");
  EXPECT_EQ(FinancialFormatGet(1), 1);
  // The menu page has no format rows.
  Click(1031);
  EXPECT_EQ(window_->FormatWindow()->first_child, nullptr);
}

TEST_F(FinancialKitTest, OddPeriodStatusCyclesThroughItsThreeChoices) {
  Click(2901);
  EXPECT_EQ(Status(1), "");
  // The closing empty text proves that the cycle wraps round to the choice it started from.
  const char* expected[] = {"CI", "SI", ""};
  for (const char* text : expected) {
    window_->HandleMessage(PegMessage(PegSignalType(2201, kSignalClicked), window_));
    kit_.Flush();
    EXPECT_EQ(Status(1), text);
  }
  // The list on the Format page follows without taking the focus.
  EXPECT_EQ(window_->FormatWindow()->List(2)->GetSelectedIndex(), 2);
}

TEST_F(FinancialKitTest, CommonFieldsAreCopiedOnlyWhenTheSettingIsOn) {
  Click(2900);
  Type(1, "5");
  Solve(3);  // commits I% (the solve itself lacks inputs)
  Click(2901);
  EXPECT_EQ(Text(1), "5");
  // As the system's financial format dialog switches it off (command 1950).
  FinancialFormatSet(8, 0);
  PegMessage changed(kMsgCommand, window_);
  changed.iData = 1950;
  window_->HandleMessage(changed);
  // Both earlier calculations hold 5 for I%, yet with the setting off the new one starts blank.
  Click(2900);
  EXPECT_EQ(Text(1), "");
}

TEST_F(FinancialKitTest, ClearAllAskedAndRefusedChangesNothing) {
  Click(2900);
  Type(0, "7");
  Solve(3);
  // Refusing must leave both the page and its typed 7 as they were.
  g_answer = 1007;
  Click(1031);
  EXPECT_EQ(window_->CurrentPage()->PageIndex(), 0);
  EXPECT_EQ(Text(0), "7");
  g_answer = 1002;
  Click(1031);
  EXPECT_EQ(window_->CurrentPage()->PageIndex(), 15);
  // After consent one node is left, and it is the menu page itself: a cleared history is not an
  // empty one.
  EXPECT_EQ(window_->FinDocument()->NodeCount(), 1u);
}

TEST_F(FinancialKitTest, EqualsSolvesOnlyInAComputableFieldAndDeleteClears) {
  Click(2901);
  Type(5, "10");
  Type(1, "5");
  Type(2, "-1000");
  Type(6, "0");
  FinancialPage* page = window_->CurrentPage();
  PegMessage equals(kMsgKey);
  // 61 is the character code of "=".
  equals.SetKey(0, 61);
  page->FieldEdit(7)->HandleMessage(equals);
  kit_.Flush();
  // 1000 x 1.05^10 = 1628.894627; the sign is opposite to that of PV.
  EXPECT_EQ(Text(7), "1628.894627");
  // P/Y is an input: "=" there is typed as a character and solves nothing.
  Type(7, "");
  page->FieldEdit(8)->HandleMessage(equals);
  kit_.Flush();
  EXPECT_NE(Text(8).find('='), std::string::npos);
  EXPECT_EQ(Text(7), "");
  // Delete acts on the field with the focus, so the focus is set before the command is sent.
  kit_.manager().SetFocus(page->FieldEdit(7));
  window_->HandleMessage(PegMessage(PegSignalType(1029, kSignalClicked), window_));
  EXPECT_EQ(Text(7), "");
  // The text was blank already, so it is this count that shows the stored value gone.
  EXPECT_EQ(page->GetValueCount(7), 0u);
}

TEST_F(FinancialKitTest, NavigationButtonsFollowTheHistory) {
  PegThing* toolbar = window_->Toolbar();
  ASSERT_NE(toolbar, nullptr);
  // A button counts as enabled when its style has the bit 0x8000, and one that is not found counts
  // as disabled.
  auto enabled = [&](uint16_t id) {
    PegThing* button = toolbar->FindChildById(id, true);
    return button != nullptr && (button->style & 0x8000) != 0;
  };
  EXPECT_FALSE(enabled(1998));
  EXPECT_FALSE(enabled(1997));
  Click(2900);
  Click(2901);
  // The first choice takes over the menu's node, so three choices make three nodes, with the third
  // current.
  Click(2905);
  EXPECT_TRUE(enabled(1998));
  EXPECT_FALSE(enabled(1997));
  Click(1998);
  Click(1998);
  EXPECT_FALSE(enabled(1998));
  EXPECT_TRUE(enabled(1997));
  Click(1998);  // at the first node: nothing
  EXPECT_EQ(window_->FinDocument()->CurrentPosition(), 1u);
  // Choosing in the middle drops the later nodes.
  Click(2903);
  // From position 1 of 3 the choice removes nodes 2 and 3 and adds its own, which makes two.
  EXPECT_EQ(window_->FinDocument()->NodeCount(), 2u);
  EXPECT_FALSE(enabled(1997));
  Click(1997);  // at the last node: nothing
  EXPECT_EQ(window_->CurrentPage()->PageIndex(), 3);
}

TEST_F(FinancialKitTest, AnEmbeddedWindowKeepsItsOwnItem) {
  // The last two arguments name the folder and item this window saves to, in place of "system" and
  // "finance".
  auto* embedded = new FinancialModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, nullptr, "main", "fin2");
  embedded->SetupToolbar();
  embedded->ChooseCalculation(4);
  EXPECT_EQ(embedded->SaveDocument(), 0);
  uint8_t type = 0;
  EXPECT_EQ(McsFindItem("main", "fin2", &type, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(type, 78);
  // A result other than 0 means not found: saving the embedded window must not create the
  // application's own item.
  EXPECT_NE(McsFindItem("system", "finance", nullptr, nullptr, nullptr, nullptr), 0);
  // This window was never given to a frame or manager, so the test deletes it.
  delete embedded;
}

TEST_F(FinancialKitTest, LeavingAFieldThatShowsItsValueKeepsFullPrecision) {
  Click(2901);
  Type(5, "10");
  Type(1, "5");
  Type(2, "-1000");
  Type(6, "0");
  Solve(7);
  FinancialPage* page = window_->CurrentPage();
  ASSERT_EQ(page->GetValueCount(7), 1u);
  // A copy of the stored value, because the page may overwrite its own. It has more digits than
  // the ten the field shows.
  const OBCD exact = page->GetValues(7)[0];
  EXPECT_EQ(Text(7), "1628.894627");
  // EXE in FV: the shown text is the stored value's, which stays unrounded.
  page->HandleMessage(PegMessage(PegSignalType(3107, 13), page, page->FieldEdit(7)));
  kit_.Flush();
  ASSERT_EQ(page->GetValueCount(7), 1u);
  // Comparing bytes catches a change in any digit, even one that the display rounds away.
  EXPECT_EQ(std::memcmp(&page->GetValues(7)[0], &exact, sizeof exact), 0);
  // A changed text is stored as typed.
  Type(7, "1628.8946");
  page->HandleMessage(PegMessage(PegSignalType(3107, 13), page, page->FieldEdit(7)));
  kit_.Flush();
  EXPECT_NE(std::memcmp(&page->GetValues(7)[0], &exact, sizeof exact), 0);
}

TEST_F(FinancialKitTest, EngineFailureShowsItsMessageAndStoresNothing) {
  Click(2901);
  Type(5, "29");
  Type(2, "-4751.45");
  Type(6, "1300.73");
  Type(7, "-39487.26");
  Type(8, "12");
  Type(9, "12");
  Solve(1);
  EXPECT_EQ(Text(1), "");
  EXPECT_EQ(window_->CurrentPage()->GetValueCount(1), 0u);
  // The help line must carry the message that belongs to the engine's error code 27, not one about
  // missing input.
  EXPECT_EQ(window_->CurrentPage()->LastHelpMessage(),
            static_cast<uint32_t>(shell::ErrorCodeToMessageId(27)));
  // The notebook has to be raised for the user to see the message.
  EXPECT_FALSE(window_->Notebook()->IsCollapsed());
}

// A calendar page of two dates, as the day-count page lays them out.
class DatePage : public FinancialCalenderTabPage {
 public:
  DatePage(FinancialDocument* document, const PegRect& rect) : FinancialCalenderTabPage(document, rect, 6) {
    // The ids are given as month, day, year; the order on screen comes from the date format.
    AddDateFields(27, 28, 29, 2000, false);
    AddDateFields(30, 31, 32, 2010, true);
  }
  // The tests here look at layout, limits and reading of the dates, so nothing is solved.
  int Solve(SolveStatus&, uint32_t, OBCD*) override { return 0; }
  const FinancialFieldRow* GetFieldTable() override {
    // The table is static because the caller gets a pointer to it. The last two columns are a
    // field's limits, 1 to 12 for a month for instance, and the kFinancialTableEnd row closes the
    // list.
    static const FinancialFieldRow rows[] = {
        {27, 1772, 0, kFieldPlain, 1, 1, 1, 12}, {28, 0, 0, kFieldPlain, 1, 1, 1, 31},
        {29, 0, 0, kFieldPlain, 1, 1, 1901, 2099}, {30, 1773, 0, kFieldPlain, 1, 1, 1, 12},
        {31, 0, 0, kFieldPlain, 1, 1, 1, 31}, {32, 0, 0, kFieldPlain, 1, 1, 1902, 2097},
        {kFinancialTableEnd, 0, 0, kFieldPlain, 0, 0, 0, 0}};
    return rows;
  }
};

TEST_F(FinancialKitTest, DateFieldsFollowTheDateFormatAndKeepTheirWidths) {
  FinancialDocument document(nullptr);
  document.PushPage(6);
  // The page is declared after the document and so destroyed before it. That order matters, since
  // Attach below hands it a plain pointer to a calculation the document owns.
  DatePage page(&document, PegRect::Make(0, 0, 319, 300));
  page.Attach(document.Current()->calculation.get());
  EXPECT_EQ(page.FieldEdit(27)->outer.left, 100);  // month first
  EXPECT_LT(page.FieldEdit(28)->outer.left, page.FieldEdit(29)->outer.left);
  EXPECT_EQ(page.FieldEdit(29)->outer.right - page.FieldEdit(29)->outer.left + 1, 70);
  EXPECT_EQ(ObcdToIntSaturated(page.FieldEdit(29)->Minimum()), 1901);
  EXPECT_EQ(ObcdToIntSaturated(page.FieldEdit(32)->Minimum()), 1902);
  EXPECT_EQ(ObcdToIntSaturated(page.FieldEdit(32)->Maximum()), 2097);
  FinancialFormatSet(kFormatDateOrder, 2);  // year-month-day
  // The changed order shows once the page redisplays its values: the year moves to the left edge
  // at 100 and the month comes before the day.
  page.ShowValues();
  EXPECT_EQ(page.FieldEdit(29)->outer.left, 100);
  EXPECT_EQ(page.FieldEdit(32)->outer.left, 100);
  EXPECT_LT(page.FieldEdit(27)->outer.left, page.FieldEdit(28)->outer.left);
  // A narrower page must not squeeze the fields; the day keeps its 40 pixels.
  page.Resize(PegRect::Make(0, 0, 250, 300));
  EXPECT_EQ(page.FieldEdit(28)->outer.right - page.FieldEdit(28)->outer.left + 1, 40);
  // Dates are read as three saturated integers.
  page.FieldEdit(27)->SetText("2");
  page.FieldEdit(28)->SetText("29");
  page.FieldEdit(29)->SetText("2000");
  SolveStatus status;
  int m = 0, d = 0, y = 0;
  EXPECT_EQ(page.GetDate(status, 27, 28, 29, m, d, y), 1);
  // One number checks all three parts: 2 x 10000 + 29 x 100 + 2000 % 100 = 22900. The date is a
  // leap day, which 2000 does have.
  EXPECT_EQ(m * 10000 + d * 100 + y % 100, 22900);
  // The second date was left blank, so it is not accepted.
  EXPECT_EQ(page.GetDate(status, 30, 31, 32, m, d, y), 0);
}

}  // namespace
