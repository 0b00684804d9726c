/*
 * Drives a list box and a combo box with key and pointer messages and checks the selection, the
 * scrolling and the signals they send. The fixture places each list in a recording window and
 * gives it rows from a null-terminated array. List signals are counted while still queued; the
 * combo box test flushes the queue first and counts what the window received.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/controls/qv_list_box.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/lists/combo_box.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;


const char* const kRows[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", nullptr};

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = qvtest::MakeWindow(0, 0, 319, 527, kFramePlain);
    window->signal_mask = 0xFFFF;
    run.manager().AddChild(window, false);
  }
  // The frame's thickness is not known beforehand, so the list is built once, the difference
  // between outer and client height is measured, and the list is resized to make the client area
  // exactly 18 * visible high, 54 for three rows.
  QVListBox* List(const char* const* rows, uint16_t style, int visible = 3) {
    auto* list = new QVListBox(PegRect::Make(10, 10, 200, 10 + 18 * visible + 1), nullptr, 40, style);
    const int inset = list->outer.Height() - list->client.Height();
    list->Resize(PegRect::Make(10, 10, 200, 10 + 18 * visible + inset - 1));
    // Bit 8 matches the notification number 8 that Signals looks for.
    list->signal_mask = 1 << 8;
    if (rows != nullptr) {
      QVListBoxConstantContents contents(rows);
      list->SetContents(&contents);
    }
    window->AddChild(list, true);
    return list;
  }
  void Key(PegThing* thing, uint16_t code) {
    PegMessage key(kMsgKey, thing);
    key.SetKey(code);
    thing->HandleMessage(key);
  }
  int Signals(uint16_t id) { return qvtest::CountQueued(run.queue(), PegSignalType(id, 8)); }

  KitRun run;
  qvtest::RecordingWindow* window = nullptr;
};

TEST_F(ListBoxTest, WithoutContentsOnlyTheFrame) {
  QVListBox* list = List(nullptr, 0x8000);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->SelectedText(), nullptr);
  // The point lies inside the list, yet without rows there is none to report.
  EXPECT_EQ(list->RowAt(PegPackPoint(20, 20)), -1);
  run.DrawAll();
  EXPECT_EQ(run.Pixel(list->outer.left, list->outer.top + 10), 0x8410);
}

TEST_F(ListBoxTest, FocuslessListSelectsRowZero) {
  QVListBox* focusless = List(kRows, 0);
  EXPECT_EQ(focusless->Selected(), 0);
  EXPECT_STREQ(focusless->SelectedText(), "alpha");
  QVListBox* focusing = List(kRows, 0x8000);
  EXPECT_EQ(focusing->Selected(), -1);
}

TEST_F(ListBoxTest, KeysMoveAndScroll) {
  QVListBox* list = List(kRows, 0);
  // The scroll positions below hold only with three rows in view.
  ASSERT_EQ(list->VisibleRows(), 3);
  Key(list, 606);  // up from row 0: nothing
  EXPECT_EQ(list->Selected(), 0);
  Key(list, 607);
  Key(list, 607);
  EXPECT_EQ(list->Top(), 0);
  // Rows 0 to 2 are in view, so selecting row 3 moves the top to 1 and shows rows 1 to 3. At the
  // last row, 5, the top is 6 - 3 = 3.
  Key(list, 607);  // below the last visible row: one row of scrolling
  EXPECT_EQ(list->Selected(), 3);
  EXPECT_EQ(list->Top(), 1);
  Key(list, 605);
  EXPECT_EQ(list->Selected(), 5);
  EXPECT_EQ(list->Top(), 3);
  Key(list, 13);
  EXPECT_EQ(Signals(40), 1);
}

TEST_F(ListBoxTest, ConfirmModeNeedsASecondClick) {
  QVListBox* list = List(kRows, 0);
  list->SetFlags(kListConfirm);
  const int x = list->client.left + 10;
  const int y = list->client.top + 18 + 5;  // row 1
  // Row 0 is already selected in this style, so the first click only moves the selection to row 1;
  // the click on the row now selected sends the signal.
  qvtest::Send(list, kMsgPointerDown, x, y);
  qvtest::Send(list, kMsgPointerUp, x, y);
  EXPECT_EQ(list->Selected(), 1);
  EXPECT_EQ(Signals(40), 0);
  qvtest::Send(list, kMsgPointerDown, x, y);
  qvtest::Send(list, kMsgPointerUp, x, y);
  EXPECT_EQ(Signals(40), 1);
  // The pixel row at client top + row height still belongs to the upper row.
  EXPECT_EQ(list->RowAt(PegPackPoint(I16(x), I16(list->client.top + 18))), 0);
  EXPECT_EQ(list->RowAt(PegPackPoint(I16(x), I16(list->client.top + 19))), 1);
}

TEST_F(ListBoxTest, ComboBoxChoosesWithEnter) {
  QVListBoxConstantContents contents(kRows);
  auto* combo = new QVComboBox(PegRect::Make(20, 300, 200, 425), 55, &contents);
  combo->signal_mask = 1 << 8;
  window->AddChild(combo, true);
  EXPECT_FALSE(combo->IsOpen());
  // The rectangle passed in is 126 high, but the closed box takes only 26 of it.
  EXPECT_EQ(combo->outer.Height(), 26);
  EXPECT_STREQ(combo->Prompt()->DataGet(), "alpha");
  combo->HandleMessage(PegMessage(PegSignalType(1000, 8)));  // the open button
  EXPECT_TRUE(combo->IsOpen());
  Key(combo, 607);
  Key(combo, 607);
  Key(combo, 13);
  // Delivers the queued messages; the window's count below sees only signals that have reached it.
  run.Flush();
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_STREQ(combo->Prompt()->DataGet(), "gamma");
  EXPECT_EQ(window->Count(PegSignalType(55, 8)), 1);
}

}  // namespace
