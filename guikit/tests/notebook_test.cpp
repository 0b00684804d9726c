#include <gtest/gtest.h>

#include <string>

#include "guikit/screen/peg_font.h"
#include "guikit/widgets/windows/notebook.h"
#include "guikit/widgets/buttons/spin_button.h"
#include "guikit/widgets/text/widget_text.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;

class NotebookTest : public ::testing::Test {
 protected:
  // A notebook of `pages` text tabs "P0", "P1", ..., each page with a client
  // window, in a shown window; extra widens every tab.
  PegNotebook* Book(int width, uint8_t pages, uint8_t extra, bool shown = true) {
    window = qvtest::MakeWindow(0, 0, 319, 400, kFramePlain);
    book = new PegNotebook(PegRect::Make(10, 10, 10 + width - 1, 200), kNotebookTextTabs, pages, extra);
    book->id = 12;
    for (uint8_t i = 0; i < pages; ++i) {
      book->SetTabText(i, ("P" + std::to_string(i)).c_str());
      book->SetPageClient(i, qvtest::MakeWindow(0, 0, 10, 10));
    }
    window->AddChild(book, false);
    if (shown) run.manager().AddChild(window, false);
    return book;
  }
  void Key(uint16_t code) {
    PegMessage key(kMsgKey, book);
    key.SetKey(code);
    book->HandleMessage(key);
  }
  int Signals() { return qvtest::CountQueued(run.queue(), PegSignalType(12, 8)); }
  int TextTabWidth(uint8_t extra) {
    return std::max<int>(24, WidgetTextWidth("P0", PegGetFont(13))) + extra;
  }

  KitRun run;
  qvtest::RecordingWindow* window = nullptr;
  PegNotebook* book = nullptr;
};

TEST_F(NotebookTest, TabsThatFitNeedNoSpinButton) {
  Book(300, 3, 20);
  EXPECT_EQ(book->TabWidth(), TextTabWidth(20));
  EXPECT_EQ(book->SpinButton(), nullptr);
  EXPECT_EQ(book->FirstVisibleTab(), 0);
  EXPECT_EQ(book->PageArea().top, book->outer.top + book->TabHeight() + 3);
  // The current page's client fills the page area.
  EXPECT_TRUE(book->GetPageClient(0)->outer.Equals(book->PageArea()));
  EXPECT_EQ(book->GetPageClient(0)->parent, book);
}

TEST_F(NotebookTest, TooManyTabsGetASpinButtonThatAlsoSwitchesPages) {
  Book(200, 8, 30);
  ASSERT_NE(book->SpinButton(), nullptr);
  const int tab = book->TabWidth();
  EXPECT_EQ(book->VisibleTabs(), (book->PageArea().Width() - 69) / tab);
  book->HandleMessage(PegMessage(PegSignalType(kNotebookSpinId, 8)));
  EXPECT_EQ(book->FirstVisibleTab(), 1);
  EXPECT_EQ(book->CurrentPage(), 1);
  book->HandleMessage(PegMessage(PegSignalType(kNotebookSpinId, 9)));
  EXPECT_EQ(book->FirstVisibleTab(), 0);
  EXPECT_EQ(book->CurrentPage(), 0);
  EXPECT_EQ(Signals(), 2);
}

TEST_F(NotebookTest, SwitchingByPointerAndKeys) {
  Book(300, 3, 20);
  const int tab = book->TabWidth();
  const int y = book->outer.top + 5;
  qvtest::Send(book, kMsgPointerDown, book->outer.left + tab + 2, y);  // the second tab
  EXPECT_EQ(book->CurrentPage(), 1);
  ASSERT_EQ(Signals(), 1);
  // The signal carries the page, the notebook's id and goes to the parent.
  qvtest::Send(book, kMsgPointerDown, book->outer.left + tab + 2, y);  // again: nothing
  EXPECT_EQ(Signals(), 1);
  book->SetCurrentPage(1);
  EXPECT_EQ(Signals(), 1);
  qvtest::Send(book, kMsgPointerDown, book->outer.left + 2, book->PageArea().top + 1);  // the page area
  EXPECT_EQ(book->CurrentPage(), 1);
  Key(609);
  Key(609);  // last page: consumed without effect
  EXPECT_EQ(book->CurrentPage(), 2);
  Key(608);
  Key(608);
  Key(608);
  EXPECT_EQ(book->CurrentPage(), 0);
  EXPECT_EQ(Signals(), 4);
  EXPECT_EQ(book->GetPageClient(2)->parent, nullptr);  // only the current client is a child
}

TEST_F(NotebookTest, HiddenNotebookSwitchesWithoutSignal) {
  Book(300, 3, 20, false);
  book->SetCurrentPage(2);
  EXPECT_EQ(book->CurrentPage(), 2);
  EXPECT_EQ(Signals(), 0);
  delete window;
  window = nullptr;
}

TEST_F(NotebookTest, PageClientsAreReplacedRemovedAndDeletedOnce) {
  Book(300, 3, 20);
  PegThing* shared = qvtest::MakeWindow(0, 0, 5, 5);
  book->SetPageClient(1, shared);
  book->SetPageClient(2, shared);
  PegThing* taken = book->RemovePageClient(0);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->parent, nullptr);
  EXPECT_EQ(book->GetPageClient(0), nullptr);
  EXPECT_EQ(book->RemovePageClient(0), nullptr);
  EXPECT_EQ(book->GetPageClient(7), nullptr);
  delete taken;
  // The notebook's destructor deletes the shared client once (checked by the sanitizers).
}

TEST_F(NotebookTest, DrawsTheCurrentTabOpenIntoThePage) {
  Book(300, 3, 20);
  run.DrawAll();
  const int tab = book->TabWidth();
  const int row = book->outer.top + book->TabHeight();
  // Under the current (first) tab the dividing line is white; under the others grey.
  EXPECT_EQ(run.Pixel(book->outer.left + tab / 2, row), 0xFFFF);
  EXPECT_EQ(run.Pixel(book->outer.left + tab + tab / 2, row), 0x8410);
}

}  // namespace
