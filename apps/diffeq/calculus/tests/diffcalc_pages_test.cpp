// The page notebook's leave protocol, the rows of the Function page growing
// with their content, and the status bar's buttons, on the GUI kit alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "algebra/core/runtime/shell_services.h"
#include "apps/diffeq/calculus/diffcalc_base_window.h"
#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_edit_box.h"
#include "apps/diffeq/calculus/diffcalc_equation_window.h"
#include "apps/diffeq/calculus/diffcalc_notebook.h"
#include "apps/diffeq/calculus/diffcalc_status_bar.h"
#include "guikit/core/presentation_manager.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace diffcalc {
namespace {

// A page window that counts the protocol's calls and answers as told.
class FakePage : public IADiffCalcBaseWindow {
 public:
  // The answer is fixed when the page is built, so a test needing both a refusal and a permission
  // makes two pages.
  explicit FakePage(bool allow) : IADiffCalcBaseWindow(PegRect::Make(0, 0, 100, 100), 0), allow_(allow) {}
  // The row is an out parameter, written only on a refusal. The value 2 differs from the initial
  // -1 of refusedRow, so finding 2 there proves the notebook passed this very row on.
  bool CanLeavePage(int16_t& row) override {
    ++asked;
    if (!allow_) row = 2;
    return allow_;
  }
  // Only counts and shows no message box, so a refusal here needs nobody to answer it.
  uint16_t ReportLeaveRefusal() override {
    ++reported;
    return 0;
  }
  void OnLeaveRefused(int16_t row) override { refusedRow = row; }
  int asked = 0;
  int reported = 0;
  int16_t refusedRow = -1;

 private:
  bool allow_;
};

// The kit is a member, so it exists before SetUp and outlives the test body. Tests allocate their
// windows, add them to its manager, and must remove and delete them themselves before returning.
class DiffCalcPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // The arena comes first because the folder is created in main memory.
    McsInitArena();
    McsCreateFolder("@APLWORK", nullptr);
    CasResetDefaultSetupFlags();
    ASSERT_TRUE(shell::StartAlgebraKernel());
  }
  // A pen press and lift at the middle of a page's tab.
  void Tap(IADiffCalcNoteBook& book, uint8_t page) {
    // A failed check ends only Tap, not the calling test, which would then go on without the tap.
    // For a tab from 80 to 159 the pen lands at x = 119.
    const PegRect tab = book.TabRect(page);
    ASSERT_LT(tab.left, tab.right) << int{page};
    const PegPoint p{static_cast<int16_t>((tab.left + tab.right) / 2), static_cast<int16_t>((tab.top + tab.bottom) / 2)};
    PegMessage down(kMsgPointerDown, &book);
    down.SetPoint(p.x, p.y);
    book.HandleMessage(down);
    PegMessage up(kMsgPointerUp, &book);
    up.SetPoint(p.x, p.y);
    book.HandleMessage(up);
  }
  qvtest::KitRun kit_;
};

TEST_F(DiffCalcPages, ATapOnAnotherTabAsksThePageAndARefusalIsReportedOnItsRow) {
  IADiffCalcDocument document;
  // The book holds a pointer to the local document, so it has to be deleted before the document
  // leaves scope.
  auto* book = new IADiffCalcNoteBook(PegRect::Make(0, 60, 319, 400), nullptr, &document, nullptr, 0);
  auto* refusing = new FakePage(false);
  auto* allowing = new FakePage(true);
  book->SetPageClient(0, refusing);
  book->SetPageClient(1, allowing);
  kit_.manager().AddChild(book);
  // The current page's tab asks nothing.
  Tap(*book, 0);
  EXPECT_EQ(refusing->asked, 0);
  // Another tab: asked, refused, reported, the row handed back; the page stays.
  Tap(*book, 2);
  EXPECT_EQ(refusing->asked, 1);
  EXPECT_EQ(refusing->reported, 1);
  EXPECT_EQ(refusing->refusedRow, 2);
  EXPECT_EQ(book->CurrentPage(), 0);
  EXPECT_EQ(document.GetPage(), 0);
  // Page 1 lets the user go: the document learns the page.
  book->SetCurrentPage(1);
  Tap(*book, 3);
  EXPECT_EQ(allowing->asked, 1);
  EXPECT_EQ(book->CurrentPage(), 3);
  EXPECT_EQ(document.GetPage(), 3);
  kit_.manager().RemoveChild(book);
  delete book;
}

TEST_F(DiffCalcPages, ScrollingTheTabsLeftToTheFirstTabChangesThePageWithoutAsking) {
  IADiffCalcDocument document;
  // The document carries the starting page and tab scroll; they are set before the notebook is
  // built, which takes them over.
  document.SetPage(1);
  document.SetFirstVisibleTab(1);
  // Narrow enough that the tabs scroll.
  auto* book = new IADiffCalcNoteBook(PegRect::Make(0, 60, 199, 300), nullptr, &document, nullptr, 0);
  // A refusing page makes the check stricter: if it were asked, the page change could be blocked
  // as well as counted.
  auto* page = new FakePage(false);
  book->SetPageClient(1, page);
  kit_.manager().AddChild(book);
  ASSERT_NE(book->SpinButton(), nullptr);
  ASSERT_EQ(book->CurrentPage(), 1);
  ASSERT_GT(book->FirstVisibleTab(), 0);
  // The bound of 4 keeps a notebook that never scrolls from looping forever; the checks below then
  // fail instead.
  for (int i = 0; i < 4 && book->FirstVisibleTab() > 0; ++i) {
    PegMessage left(PegSignalType(kNotebookSpinId, 9), book);
    book->HandleMessage(left);
  }
  EXPECT_EQ(page->asked, 0);
  EXPECT_EQ(book->CurrentPage(), 0);
  EXPECT_EQ(document.GetPage(), 0);
  EXPECT_EQ(document.GetFirstVisibleTab(), 0);
  kit_.manager().RemoveChild(book);
  delete book;
}

TEST_F(DiffCalcPages, AFractionGrowsItsRowAndPushesTheRowsBelow) {
  auto* window = new IADiffCalcEquationWindow(PegRect::Make(0, 60, 319, 480), nullptr, 0);
  kit_.manager().AddChild(window);
  IADiffCalc2DEditBox* rows[3] = {window->Row(0), window->Row(1), window->Row(2)};
  EXPECT_EQ(rows[0]->outer.top, 60);
  // Each row ends 4 pixels below its editor.
  EXPECT_EQ(rows[0]->outer.bottom, rows[0]->GetEditor()->outer.bottom + 4);
  // Bottom edges belong to the rectangle, so a step of 5 leaves four free pixel lines between
  // rows.
  EXPECT_EQ(rows[1]->outer.top, rows[0]->outer.bottom + 5);
  EXPECT_EQ(rows[0]->outer.right, 319 - 26);
  // Copied before the text changes, since the rows themselves move. With a growth of 30, both
  // lower rows must sit exactly 30 below these values.
  const int16_t tops[3] = {rows[0]->outer.top, rows[1]->outer.top, rows[2]->outer.top};
  const int16_t height = rows[0]->outer.Height();
  rows[0]->SetText(QVString("1/2"));
  const int growth = rows[0]->outer.Height() - height;
  EXPECT_GT(growth, 0);
  EXPECT_EQ(rows[0]->outer.top, tops[0]);
  EXPECT_EQ(rows[1]->outer.top, tops[1] + growth);
  EXPECT_EQ(rows[2]->outer.top, tops[2] + growth);
  EXPECT_EQ(rows[1]->outer.top, rows[0]->outer.bottom + 5);
  // The separator follows the content.
  EXPECT_STREQ(rows[0]->Separator()->DataGet(), "=");
  rows[0]->Clear();
  EXPECT_STREQ(rows[0]->Separator()->DataGet(), ":");
  // Returning to the exact old height shows that the size follows the content and does not build
  // up over edits.
  EXPECT_EQ(rows[0]->outer.Height(), height);
  EXPECT_EQ(rows[1]->outer.top, tops[1]);
  kit_.manager().RemoveChild(window);
  delete window;
}

// The pixels of one colour inside a rectangle of the LCD.
int CountColour(qvtest::KitRun& kit, const PegRect& r, uint16_t colour) {
  int n = 0;
  // Both edges are included, so 0 to 41 covers 42 columns; a rectangle with right below left
  // counts nothing.
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) n += kit.Pixel(x, y) == colour ? 1 : 0;
  return n;
}

TEST_F(DiffCalcPages, RowsPushedDownByAGrowingRowAreRedrawnWholeAtTheirNewPlace) {
  auto* window = new IADiffCalcEquationWindow(PegRect::Make(0, 60, 319, 480), nullptr, 0);
  kit_.manager().AddChild(window);
  // Puts the old titles on the LCD first. No full draw follows SetText, so leftovers at the old
  // places would still be found.
  kit_.DrawAll();
  constexpr uint16_t kPredicted = 0xF986, kRegression = 0xFD40;
  IADiffCalc2DEditBox* rows[3] = {window->Row(0), window->Row(1), window->Row(2)};
  rows[0]->SetText(QVString("x^3/3-x"));
  ASSERT_GT(rows[1]->outer.top, rows[0]->outer.top + 60);
  // Each pushed row shows its "y :" prompt in its own colour, and the row
  // below's old title is gone from it.
  for (int i = 1; i < 3; ++i) {
    // The strip starts 20 pixels below the row's top, and the intersection keeps it inside the
    // row.
    const PegRect prompt = rows[i]->outer & PegRect::Make(0, static_cast<int16_t>(rows[i]->outer.top + 20), 41,
                                                          rows[i]->outer.bottom);
    EXPECT_GT(CountColour(kit_, prompt, i == 1 ? kPredicted : kRegression), 0) << i;
  }
  EXPECT_EQ(CountColour(kit_, rows[1]->outer, kRegression), 0);
  EXPECT_EQ(CountColour(kit_, rows[0]->outer, kPredicted), 0);
  kit_.manager().RemoveChild(window);
  delete window;
}

TEST_F(DiffCalcPages, TheAngleUnitCyclesFromRadianThroughDegreeAndGrad) {
  // Flag 2 at 1 is radian and at 0 degree, so the first press goes from 1 to 0 and not upwards.
  shell::SetSetupFlag(2, 1);
  shell::SetSetupFlag(3, 1);
  IADiffCalcStatusBar bar;
  bar.UpdateModeFields();
  EXPECT_STREQ(bar.FieldText(kAngleField), "Rad");
  const char* expected[] = {"Deg", "Gra", "Rad"};
  for (const char* unit : expected) {
    bar.HandleMessage(PegMessage(PegSignalType(kAngleField, kSignalClicked), &bar));
    EXPECT_STREQ(bar.FieldText(kAngleField), unit);
  }
  // The presses must write the flag as well as the text; after a full cycle it is back at 1.
  EXPECT_EQ(shell::GetSetupFlag(2), 1);
  bar.HandleMessage(PegMessage(PegSignalType(kComplexField, kSignalClicked), &bar));
  EXPECT_STREQ(bar.FieldText(kComplexField), "Cplx");
  EXPECT_EQ(shell::GetSetupFlag(3), 2);
  bar.HandleMessage(PegMessage(PegSignalType(kComplexField, kSignalClicked), &bar));
  EXPECT_EQ(shell::GetSetupFlag(3), 1);
  // Runs while the bar is still in scope, so messages left by the presses are handled before it is
  // destroyed.
  kit_.Flush();
}

}  // namespace
}  // namespace diffcalc
