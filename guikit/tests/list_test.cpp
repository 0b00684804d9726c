/*
 * Exercises lists and combo boxes through the selection they keep and the signals their parent
 * window records. ListRun fills a widget with three texts, puts it in a window and shows that
 * window last, so that showing already selects the first item. Keys go straight to the widget, and
 * the message queue is flushed before results are read. Signal 13 reports a changed selection; a
 * list with id 0 sends no signal.
 */
#include <gtest/gtest.h>

#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/lists/peg_list.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;
using qvtest::RecordingWindow;

const char* const kTexts[] = {"A", "B", "AB", nullptr};

// A list (or combo box) of three items in a shown window that has the focus.
template <typename List>
struct ListRun {
  ListRun(uint16_t id, uint16_t style, const PegRect& rect = PegRect::Make(20, 20, 199, 199)) {
    window = MakeWindow(0, 0, 319, 400, kFramePlain);
    list = new List(rect, id, style);
    list->FillFromTexts(kTexts);
    window->AddChild(list, false);
    run.manager().AddChild(window, false);
  }
  // Counts what the parent window has received, so the queue must be flushed first.
  int Signals13() { return window->Count(PegSignalType(list->id, 13)); }
  void Key(uint16_t code) {
    PegMessage key(kMsgKey, list);
    key.SetKey(code);
    list->HandleMessage(key);
    run.Flush();
  }

  KitRun run;
  RecordingWindow* window = nullptr;
  List* list = nullptr;
};

TEST(List, ShowingSelectsTheFirstItemAndReselectingSendsNothing) {
  ListRun<PegVertList> l(5, 0);
  l.run.Flush();
  ASSERT_NE(l.list->GetSelected(), nullptr);
  EXPECT_EQ(l.list->GetSelectedIndex(), 0);
  l.run.manager().SetFocus(l.list);
  l.run.Flush();
  // Taken after showing and focusing, so that signals from those steps stay out of the comparison.
  const int before = l.Signals13();
  l.list->SetSelectedIndex(0);  // already the selection: no second signal
  l.run.Flush();
  EXPECT_EQ(l.Signals13(), before);
  l.Key(607);
  EXPECT_EQ(l.list->GetSelectedIndex(), 1);
  EXPECT_EQ(l.Signals13(), before + 1);
  // Item ids start at 1: index 1 carries id 2.
  EXPECT_EQ(l.window->log.back().iData, 2);  // the item's id
}

TEST(List, UpOnTheFirstItemWrapsOnlyWithStyle) {
  for (bool wraps : {false, true}) {
    ListRun<PegVertList> l(5, wraps ? kListWraps : 0);
    l.run.manager().SetFocus(l.list->GetSelected());
    l.run.Flush();
    l.Key(606);
    // Wrapping from index 0 lands on 2, the last of three; without the style the key changes
    // nothing.
    EXPECT_EQ(l.list->GetSelectedIndex(), wraps ? 2 : 0) << wraps;
  }
}

TEST(List, IdZeroChangesSilentlyAndIndexOfCountsEveryChild) {
  ListRun<PegVertList> l(0, 0);
  l.run.Flush();
  l.Key(607);
  EXPECT_EQ(l.list->GetSelectedIndex(), 1);
  for (const PegMessage& m : l.window->log) EXPECT_LT(m.type, kMsgFirstSignal);
  EXPECT_EQ(l.list->IndexOf(l.list->GetSelected()), 1);
  EXPECT_EQ(l.list->Clear(), 3);
  EXPECT_EQ(l.list->GetSelected(), nullptr);
}

TEST(ComboBox, IdZeroGivesOpenButton1000AndItsClickToggles) {
  ListRun<PegComboBox> c(0, 0, PegRect::Make(20, 20, 199, 140));
  EXPECT_EQ(c.list->OpenButton()->id, 1000);
  // Closed, the box is 26 rows high although the rectangle asks for 121.
  EXPECT_EQ(c.list->outer.Height(), 26);
  qvtest::Send(c.list->OpenButton(), kMsgPointerDown, 190, 30);
  qvtest::Send(c.list->OpenButton(), kMsgPointerUp, 190, 30);
  c.run.Flush();
  EXPECT_TRUE(c.list->IsOpen());
  EXPECT_EQ(c.run.manager().CaptureTop(), c.list);
  EXPECT_STREQ(c.list->Field()->DataGet(), "A");
}

TEST(ComboBox, PressOutsideAnOpenBoxClosesItAndStillReachesItsTarget) {
  ListRun<PegComboBox> c(8, 0, PegRect::Make(20, 20, 199, 140));
  RecordingWindow* other = MakeWindow(220, 300, 300, 380, kFramePlain);
  c.run.manager().AddChild(other, false);
  c.list->HandleMessage(PegMessage(kComboToggle, c.list));
  ASSERT_TRUE(c.list->IsOpen());
  // Routed through the manager, unlike Send: (250,350) lies in the other window and outside the
  // box, whose right edge is 199.
  qvtest::Route(c.run, kMsgPointerDown, 250, 350);
  EXPECT_FALSE(c.list->IsOpen());
  EXPECT_EQ(other->Count(kMsgPointerDown), 1);
  qvtest::Route(c.run, kMsgPointerUp, 250, 350);
}

TEST(ComboBox, KeysWhileClosedUpdateTheFieldAndSignal) {
  ListRun<PegComboBox> c(8, 0, PegRect::Make(20, 20, 199, 140));
  c.run.manager().SetFocus(c.list->GetSelected());
  c.run.Flush();
  c.Key(607);
  EXPECT_STREQ(c.list->Field()->DataGet(), "B");
  EXPECT_EQ(c.Signals13(), 1);
  // Clearing the items also clears the field: its text becomes null, not an empty string.
  c.list->Clear();
  EXPECT_EQ(c.list->Field()->DataGet(), nullptr);
}

TEST(ComboBox, FitDropHeightCountsTheItems) {
  ListRun<PegComboBox> c(8, 0, PegRect::Make(20, 20, 199, 140));
  c.list->FitDropHeight(false);
  EXPECT_EQ(c.list->OpenHeight(), 108);
}

}  // namespace
