#include <gtest/gtest.h>

#include <string>

#include "framework/controls/qv_notebooks.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/buttons/spin_button.h"
#include "platform/host_display.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;


class QVNotebookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetHostDisplay();
    window = qvtest::MakeWindow(0, 0, 319, 527, kFramePlain);
    window->signal_mask = 0xFFFF;
    run.manager().AddChild(window, false);
  }
  void TearDown() override { platform::ResetHostDisplay(); }

  // A column notebook whose page area is `height` pixels high.
  template <typename Book>
  Book* Column(uint8_t pages, int height, Book* book) {
    book->id = 21;
    book->LayoutTabs();
    const int extra = book->outer.Height() - book->PageArea().Height();
    book->Resize(PegRect::Make(10, 10, 300, 10 + height + extra - 1));
    for (uint8_t i = 0; i < pages; ++i) book->SetPageClient(i, qvtest::MakeWindow(0, 0, 5, 5));
    window->AddChild(book, true);
    return book;
  }
  int Signals() { return qvtest::CountQueued(run.queue(), PegSignalType(21, 8)); }

  KitRun run;
  qvtest::RecordingWindow* window = nullptr;
};

TEST_F(QVNotebookTest, ColumnSpinButtonAppearsOnePixelShortOfTheTabs) {
  auto* fits = Column(4, 4 * 35, new QVVNotebook(PegRect::Make(10, 10, 300, 200), 0, 4, 0, 0));
  EXPECT_EQ(fits->PageArea().Height(), 140);
  EXPECT_EQ(fits->ColumnSpinButton(), nullptr);
  EXPECT_EQ(fits->VisibleTabs(), 4);
  EXPECT_EQ(fits->PageArea().left, fits->client.left + 63);
  auto* short_one = Column(4, 4 * 35 - 1, new QVVNotebook(PegRect::Make(10, 10, 300, 200), 0, 4, 0, 0));
  ASSERT_NE(short_one->ColumnSpinButton(), nullptr);
  EXPECT_EQ(short_one->VisibleTabs(), (139 - 34) / 35);
  EXPECT_EQ(short_one->ColumnSpinButton()->outer.top, short_one->outer.bottom - 35);
}

TEST_F(QVNotebookTest, ColumnTabsSelectByPointerOnly) {
  auto* book = Column(3, 3 * 35, new QVVNotebook(PegRect::Make(10, 10, 300, 200), 0, 3, 0, 0));
  const int x = book->outer.left + 10;
  EXPECT_EQ(book->SelectTabAt(PegPackPoint(I16(x), I16(book->outer.top + 35 + 3))), 1);
  EXPECT_EQ(book->CurrentPage(), 1);
  EXPECT_EQ(Signals(), 1);
  EXPECT_EQ(book->SelectTabAt(PegPackPoint(I16(x), I16(book->outer.top + 35 + 3))), 0);  // already current
  book->SetCurrentPage(1);
  EXPECT_EQ(Signals(), 1);
  // A point in the page area answers false.
  EXPECT_EQ(book->SelectTabAt(PegPackPoint(I16(book->PageArea().left + 5), I16(book->outer.top + 3))), 0);
  EXPECT_TRUE(book->GetPageClient(1)->outer.Equals(book->PageArea()));
}

TEST_F(QVNotebookTest, RightColumnAnswersOnlyRightOfThePage) {
  auto* book = Column(3, 3 * 35, new QVVRNotebook(PegRect::Make(10, 10, 300, 200), 0, 3, 0));
  EXPECT_EQ(book->PageArea().right, book->client.right - 63);
  const int y = book->outer.top + 2 * 35 + 1;
  EXPECT_EQ(book->SelectTabAt(PegPackPoint(I16(book->outer.left + 5), I16(y))), 0);
  EXPECT_EQ(book->SelectTabAt(PegPackPoint(I16(book->outer.right - 5), I16(y))), 1);
  EXPECT_EQ(book->CurrentPage(), 2);
}

TEST_F(QVNotebookTest, RowNotebookHasFourEqualTabs) {
  auto* book = new QVHNotebook(PegRect::Make(10, 10, 213, 200), kNotebookTextTabs, 6, 0);
  for (uint8_t i = 0; i < 6; ++i) book->SetTabText(i, "T");
  window->AddChild(book, true);
  EXPECT_EQ(book->TabWidth(), (book->client.Width() - 4) / 4);
  EXPECT_EQ(book->TabHeight(), 31);
  EXPECT_EQ(book->VisibleTabs(), 4);
  EXPECT_EQ(book->SpinButton(), nullptr);
  EXPECT_EQ(book->PageArea().top, book->client.top + 32);
}

TEST_F(QVNotebookTest, TabSpinButtonStepsWithinItsRange) {
  auto* spin = new QVTabSpinButton(PegRect::Make(10, 300, 72, 335), nullptr, 0, 1, 1, 30, 0x9000);
  spin->signal_mask = 0x300;
  window->AddChild(spin, false);
  EXPECT_TRUE(spin->DecrementButton()->IsGreyed());
  EXPECT_FALSE(spin->IncrementButton()->IsGreyed());
  const PegMessage up(PegSignalType(kSpinArrowDown, kSignalClicked));
  spin->HandleMessage(up);
  EXPECT_EQ(spin->Position(), 1);
  EXPECT_TRUE(spin->IncrementButton()->IsGreyed());
  spin->HandleMessage(up);  // at the maximum: ignored, no signal
  EXPECT_EQ(spin->Position(), 1);
  EXPECT_EQ(qvtest::CountQueued(run.queue(), PegSignalType(30, 8)), 1);
  spin->HandleMessage(PegMessage(PegSignalType(kSpinArrowUp, kSignalClicked)));
  EXPECT_EQ(qvtest::CountQueued(run.queue(), PegSignalType(30, 9)), 1);
}

TEST_F(QVNotebookTest, TabSpinButtonRewritesItsNumberText) {
  struct Case {
    uint16_t arrow;
    const char* after;
  };
  for (const Case& c : {Case{kSpinArrowRight, "010"}, Case{kSpinArrowLeft, "002"}}) {
    auto* field = new PegString(PegRect::Make(10, 350, 80, 375), "7", 3, 0);
    window->AddChild(field, false);
    auto* spin = new QVTabSpinButton(PegRect::Make(90, 350, 150, 375), field, 0, 10, 5, 31, 0x8000);
    spin->SetDigitCount(3);
    window->AddChild(spin, false);
    spin->HandleMessage(PegMessage(PegSignalType(c.arrow, kSignalClicked)));
    EXPECT_STREQ(field->DataGet(), c.after);
  }
}

// Keypad pages 0 to 8 in groups; the landscape (rotated-skin) groups are
// reached by setting the host's skinned mode with a landscape LCD.
TEST_F(QVNotebookTest, KeypadGroupsFollowTheSkin) {
  struct Case {
    bool rotated;
    uint16_t signal_type;
    uint8_t from;
    uint8_t page;
    uint8_t first;
  };
  const Case cases[] = {
      {false, PegSignalType(kKeypadHomeId, 8), 7, 0, 0},
      {false, PegSignalType(kNotebookSpinId, 8), 1, 6, 6},
      {false, PegSignalType(kNotebookSpinId, 9), 7, 0, 0},
      {true, PegSignalType(kKeypadHomeId, 8), 1, 6, 6},
      {true, PegSignalType(kNotebookSpinId, 8), 1, 3, 3},
      {true, PegSignalType(kNotebookSpinId, 8), 4, 6, 6},
      {true, PegSignalType(kNotebookSpinId, 9), 7, 3, 3},
      {true, PegSignalType(kNotebookSpinId, 9), 4, 0, 0},
  };
  for (const Case& c : cases) {
    if (c.rotated) {
      platform::SetWindowMode(platform::kWindowModeSkinned);
      platform::LcdWidth() = 528;
      platform::LcdHeight() = 320;
    } else {
      platform::ResetHostDisplay();
    }
    ASSERT_EQ(platform::IsScreenRotatedInSkin(), c.rotated);
    auto* keypad = new QVKeyboardManager(PegRect::Make(0, 0, 319, 240), 0, 9, 0, 0);
    keypad->id = 21;
    for (uint8_t i = 0; i < 9; ++i) keypad->SetPageClient(i, qvtest::MakeWindow(0, 0, 5, 5));
    window->AddChild(keypad, true);
    keypad->ShowPage(c.from);
    EXPECT_EQ(keypad->CurrentPage(), c.from);
    EXPECT_EQ(keypad->FirstVisibleTab(), QVCKeyboadNotebook::GroupStart(c.from));
    keypad->HandleMessage(PegMessage(c.signal_type));
    EXPECT_EQ(keypad->CurrentPage(), c.page) << c.rotated << " " << c.signal_type << " " << int(c.from);
    EXPECT_EQ(keypad->FirstVisibleTab(), c.first);
    ASSERT_NE(keypad->ColumnSpinButton(), nullptr);
    EXPECT_EQ(keypad->ColumnSpinButton()->Position(), QVCKeyboadNotebook::GroupOf(c.page));
    window->Destroy(keypad, false);
  }
}

TEST_F(QVNotebookTest, KeypadLettersPageHasItsFixedArea) {
  platform::SetWindowMode(platform::kWindowModeSkinned);
  auto* keypad = new QVKeyboardManager(PegRect::Make(0, 200, 319, 527), 0, 9, 0, 1);
  for (uint8_t i = 0; i < 9; ++i) keypad->SetPageClient(i, qvtest::MakeWindow(0, 0, 5, 5));
  window->AddChild(keypad, true);
  EXPECT_EQ(keypad->TabHeight(), 30);  // compact tabs
  keypad->ShowPage(5);
  EXPECT_TRUE(keypad->PageArea().Equals(PegRect::Make(0, 285, 319, 495)));
  EXPECT_TRUE(keypad->GetPageClient(5)->outer.Equals(keypad->PageArea()));
  keypad->ShowPage(2);
  EXPECT_EQ(keypad->PageArea().left, keypad->client.left + 63);
  // In the LCD-only window modes the area moves left by 2 onto the client's bottom.
  platform::SetWindowMode(platform::kWindowModeLcd);
  keypad->ShowPage(5);
  EXPECT_TRUE(keypad->PageArea().Equals(PegRect::Make(-2, keypad->client.bottom - 210, 317, keypad->client.bottom)));
}

}  // namespace
