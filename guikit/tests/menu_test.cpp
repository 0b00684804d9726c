/*
 * Tests menus built from description tables: the items a table yields, the signals they send to
 * their owner, and how pull-downs and submenus open, move and close. Input enters in three ways:
 * by Activate or HandleMessage called directly, by Send to one button, and by Route or RouteKey
 * through the manager. Open pull-downs are children of the manager, not of the bar, so a child
 * count of 1 there shows that they have all closed. Pointers to menu items are fetched after the
 * menu opens, since thin menus exist only while open.
 */
#include <gtest/gtest.h>

#include "guikit/core/shell_hooks.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/peg_menu.h"
#include "testing/kit_input.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;
using qvtest::RecordingWindow;
using qvtest::CountQueued;
using qvtest::Route;
using qvtest::RouteKey;
using qvtest::Send;

constexpr uint16_t kOn = kMenuEnabled;
constexpr PegMenuDescription kEnd = {nullptr, -1, 0, 0, nullptr};
// The id is 0 as in kEnd; only the non-zero style keeps a separator from ending the table.
constexpr PegMenuDescription kSeparator = {nullptr, -1, 0, kMenuSeparator, nullptr};

// Walks the sibling chain, so separators count as items. An index past the end gives null. The
// cast is unchecked: the child found must be a PegMenuButton.
PegMenuButton* Item(PegThing* container, int index) {
  PegThing* c = container->first_child;
  for (int i = 0; i < index && c != nullptr; ++i) c = c->next;
  return static_cast<PegMenuButton*>(c);
}

// Direct children only. On the manager these are the top-level windows, open menus included.
int ChildCount(const PegThing* thing) {
  int n = 0;
  for (const PegThing* c = thing->first_child; c != nullptr; c = c->next) ++n;
  return n;
}

PegPoint Centre(const PegThing* thing) {
  return PegPoint{static_cast<int16_t>((thing->outer.left + thing->outer.right) / 2),
                  static_cast<int16_t>((thing->outer.top + thing->outer.bottom) / 2)};
}

// The centre is read at the time of the call, so the thing must be laid out and alive here and
// again at the release.
void RoutePress(KitRun& run, const PegThing* thing) {
  const PegPoint p = Centre(thing);
  Route(run, kMsgPointerDown, p.x, p.y);
}

void RouteRelease(KitRun& run, const PegThing* thing) {
  const PegPoint p = Centre(thing);
  Route(run, kMsgPointerUp, p.x, p.y);
}

// A tap: keys are dropped while the pen is down.
void RouteTap(KitRun& run, const PegThing* thing) {
  RoutePress(run, thing);
  RouteRelease(run, thing);
}

TEST(MenuTable, OnlyAnEntryWithIdAndStyleZeroEndsIt) {
  KitRun run;
  const PegMenuDescription table[] = {{"A", -1, 1, kOn, nullptr}, kSeparator, {"B", -1, 2, kOn, nullptr}, kEnd};
  PegMenu menu(table, false, false);
  EXPECT_EQ(ChildCount(&menu), 3);
  EXPECT_TRUE(Item(&menu, 1)->IsSeparator());
  EXPECT_STREQ(Item(&menu, 2)->DataGet(), "B");
  // Building stops at the first end entry, so the item after it is never made; an empty menu still
  // measures 6 rows.
  const PegMenuDescription empty[] = {kEnd, {"A", -1, 1, kOn, nullptr}, kEnd};
  PegMenu none(empty, false, false);
  EXPECT_EQ(ChildCount(&none), 0);
  EXPECT_EQ(none.MeasureSize().Height(), 6);
}

TEST(MenuTable, OnlyTheItemsThatFitTheScreenAreBuilt) {
  KitRun run;
  // 30 items plus the end entry. All of them would need 5 + 30 x 24 = 725 rows.
  PegMenuDescription table[31];
  for (int i = 0; i < 30; ++i) table[i] = {"A", -1, static_cast<uint16_t>(i + 1), kOn, nullptr};
  table[30] = kEnd;
  PegMenu menu(table, false, false);
  EXPECT_EQ(ChildCount(&menu), 21);  // 5 + 21 x 24 = 509; a 22nd item would pass 528
  EXPECT_LE(menu.MeasureSize().Height(), 528);
}

TEST(MenuTable, CatalogueTextWithTheEntryTextAsFallback) {
  KitRun run;
  // Only id 40 has a text; the null returned for 41 makes the item fall back on "Other".
  KitHooks().GetMessageText = [](uint32_t id) -> const char* { return id == 40 ? "Schliessen" : nullptr; };
  const PegMenuDescription table[] = {{"Close", 40, 1, kOn, nullptr}, {"Other", 41, 2, kOn, nullptr}, kEnd};
  PegMenu menu(table, false, false);
  EXPECT_STREQ(Item(&menu, 0)->DataGet(), "Schliessen");
  EXPECT_STREQ(Item(&menu, 1)->DataGet(), "Other");
}

TEST(MenuItems, CheckItemSendsNineAndTenRadioItemOnlyEleven) {
  KitRun run;
  RecordingWindow* owner = MakeWindow(0, 0, 319, 527, kFramePlain);
  run.manager().AddChild(owner, false);
  // By index: 0 is the check item, 1 the separator, 2 to 4 the radio items R1 to R3.
  const PegMenuDescription table[] = {{"C", -1, 7, kOn | kMenuCheckItem, nullptr},
                                      kSeparator,
                                      {"R1", -1, 11, kOn | kMenuRadioItem, nullptr},
                                      {"R2", -1, 12, kOn | kMenuRadioItem, nullptr},
                                      {"R3", -1, 13, kOn | kMenuRadioItem, nullptr},
                                      kEnd};
  PegMenu menu(table, false, false);
  menu.SetOwner(owner);
  EXPECT_TRUE(Item(&menu, 0)->HasCheckRoom());
  Item(&menu, 0)->Activate();
  Item(&menu, 0)->Activate();
  // Counted while still queued: two activations give one signal of each kind and leave the item
  // unchecked.
  EXPECT_EQ(CountQueued(run.queue(), PegSignalType(7, 9)), 1);
  EXPECT_EQ(CountQueued(run.queue(), PegSignalType(7, 10)), 1);
  EXPECT_FALSE(Item(&menu, 0)->IsChecked());
  Item(&menu, 3)->Activate();
  Item(&menu, 4)->Activate();
  run.Flush();
  EXPECT_EQ(owner->Count(PegSignalType(12, 11)), 1);
  EXPECT_EQ(owner->Count(PegSignalType(13, 11)), 1);
  // The item that loses its dot stays silent: R2 is cleared when R3 is chosen, yet no signal 12 is
  // sent.
  for (uint16_t id : {11, 12, 13}) EXPECT_EQ(owner->Count(PegSignalType(id, 12)), 0);
  EXPECT_FALSE(Item(&menu, 2)->IsDotted());
  EXPECT_FALSE(Item(&menu, 3)->IsDotted());
  EXPECT_TRUE(Item(&menu, 4)->IsDotted());
  // Disabled items and id 0 send nothing.
  const size_t before = owner->log.size();
  Item(&menu, 1)->Activate();
  Item(&menu, 0)->SetEnabled(false);
  Item(&menu, 0)->Activate();
  run.Flush();
  EXPECT_EQ(owner->log.size(), before);
}

TEST(MenuItems, SubmenusOpenAboveOrLeftNearTheScreenEdges) {
  KitRun run;
  static const PegMenuDescription sub[] = {
      {"A", -1, 21, kOn, nullptr}, {"B", -1, 22, kOn, nullptr}, {"C", -1, 23, kOn, nullptr}, kEnd};
  // A bar item near the bottom of the screen: the pull-down opens above it.
  const PegMenuDescription bar_table[] = {{"File", -1, 20, kOn, sub}, kEnd};
  // From row 470 to the last row, 527, there are 58 rows, too few for three items of 24 rows.
  RecordingWindow* low = MakeWindow(0, 470, 319, 527, kFramePlain);
  low->AddChild(new PegMenuBar(bar_table, kTypeMenuBar), false);
  run.manager().AddChild(low, false);
  PegMenuBar* bar = static_cast<PegMenuBar*>(low->first_child);
  PegMenuButton* file = Item(bar, 0);
  Send(file, kMsgPointerDown, file->outer.left + 2, file->outer.top + 2);
  ASSERT_TRUE(file->IsSubmenuOpen());
  EXPECT_EQ(file->Submenu()->outer.bottom, file->outer.top - 2);
  EXPECT_EQ(file->Submenu()->outer.left, file->outer.left);

  // A pop-up item near the right edge: its submenu opens on its left.
  const PegMenuDescription popup_table[] = {{"More", -1, 30, kOn, sub}, kEnd};
  // Opened at x 250, the item leaves too little of the 320 columns for a submenu on its right.
  PegMenu* popup = new PegMenu(popup_table, true, false);
  popup->PopupAt(250, 100);
  PegMenuButton* more = Item(popup, 0);
  Send(more, kMsgPointerDown, more->outer.left + 2, more->outer.top + 2);
  ASSERT_TRUE(more->IsSubmenuOpen());
  EXPECT_EQ(more->Submenu()->outer.right, more->outer.left - 3);
  EXPECT_EQ(more->Submenu()->outer.top, more->outer.top - 1);
  popup->HandleMessage(PegMessage(kMsgLoseFocus, popup));  // closes and leaves the manager's tree
  EXPECT_EQ(popup->parent, nullptr);
  // Once detached, the menu belongs to the test, which must delete it.
  delete popup;
}

TEST(PopupMenu, UpAndDownWrapOverSelectableItems) {
  KitRun run;
  RecordingWindow* owner = MakeWindow(0, 0, 319, 527, kFramePlain);
  run.manager().AddChild(owner, false);
  // A, B and C can be selected; the separator and D, which lacks the enabled flag, are passed
  // over, so C at index 3 is the last stop.
  const PegMenuDescription table[] = {{"A", -1, 1, kOn, nullptr}, {"B", -1, 2, kOn, nullptr}, kSeparator,
                                      {"C", -1, 3, kOn, nullptr}, {"D", -1, 4, 0, nullptr},    kEnd};
  PegMenu* menu = new PegMenu(table, true, false);
  menu->SetOwner(owner);
  menu->PopupAt(20, 20);
  // The focus message is sent by hand; it lights the first item, from which the key steps below
  // start.
  menu->HandleMessage(PegMessage(kMsgGainFocus, menu));
  EXPECT_TRUE(Item(menu, 0)->IsHighlighted());
  RouteKey(run, 606);  // up from the first item: the last selectable one
  EXPECT_TRUE(Item(menu, 3)->IsHighlighted());
  EXPECT_FALSE(Item(menu, 0)->IsHighlighted());
  RouteKey(run, 607);  // down from the last selectable one wraps to the first
  EXPECT_TRUE(Item(menu, 0)->IsHighlighted());
  RouteKey(run, 607);
  RouteKey(run, 607);  // over the separator
  EXPECT_TRUE(Item(menu, 3)->IsHighlighted());
  RouteKey(run, kKeyEsc);  // removes the pop-up and gives the focus back
  EXPECT_EQ(menu->parent, nullptr);
  EXPECT_EQ(run.manager().GetFocus(), owner);
  delete menu;
}

class MenuBarTest : public ::testing::Test {
 protected:
  static constexpr PegMenuDescription kInner[] = {{"S1", -1, 41, kOn, nullptr}, {"S2", -1, 42, kOn, nullptr}, kEnd};
  // Each table points to the one declared before it, so the innermost comes first. All three bar
  // items share kPull, yet each opens and closes a pull-down of its own.
  static constexpr PegMenuDescription kPull[] = {
      {"P1", -1, 31, kOn, kInner}, {"P2", -1, 32, kOn, nullptr}, kEnd};
  static constexpr PegMenuDescription kBar[] = {{"A", -1, 21, kOn, kPull},
                                                {"B", -1, 22, kOn, kPull},
                                                {"C", -1, 23, kOn, kPull},
                                                kEnd};

  void SetUp() override {
    window = MakeWindow(0, 0, 319, 527, kFramePlain);
    bar = new PegMenuBar(kBar, kTypeMenuBar);
    window->AddChild(bar, false);
    run.manager().AddChild(window, false);
  }

  KitRun run;
  RecordingWindow* window = nullptr;
  PegMenuBar* bar = nullptr;
};

TEST_F(MenuBarTest, RightWrapsAndLeftGoesToTheLastItem) {
  RouteTap(run, Item(bar, 2));
  EXPECT_TRUE(Item(bar, 2)->IsSubmenuOpen());
  // 609 is the right key and 608 the left one. With a pull-down open, moving also closes the old
  // one and opens that of the item reached.
  RouteKey(run, 609);
  EXPECT_TRUE(Item(bar, 0)->IsHighlighted());
  EXPECT_TRUE(Item(bar, 0)->IsSubmenuOpen());
  EXPECT_FALSE(Item(bar, 2)->IsHighlighted());
  EXPECT_FALSE(Item(bar, 2)->IsSubmenuOpen());
  RouteKey(run, 608);
  EXPECT_TRUE(Item(bar, 2)->IsHighlighted());
  EXPECT_TRUE(Item(bar, 2)->IsSubmenuOpen());
}

TEST_F(MenuBarTest, EscPeelsSubmenuThenPullDownThenBar) {
  PegMenuButton* a = Item(bar, 0);
  RouteTap(run, a);
  RouteKey(run, 607);  // into the pull-down: P1
  PegMenuButton* p1 = Item(a->Submenu(), 0);
  EXPECT_TRUE(p1->IsHighlighted());
  // On an item with a submenu the right key goes in instead of moving to the next bar item.
  RouteKey(run, 609);  // into P1's submenu: S1
  ASSERT_TRUE(p1->IsSubmenuOpen());
  PegMenuButton* s1 = Item(p1->Submenu(), 0);
  EXPECT_TRUE(s1->IsHighlighted());
  // Each of the first two Escs closes one level and leaves the highlight on the item that opened
  // it; the third takes the highlight off the bar and returns the focus to the window.
  RouteKey(run, kKeyEsc);
  EXPECT_FALSE(p1->IsSubmenuOpen());
  EXPECT_TRUE(p1->IsHighlighted());
  EXPECT_TRUE(a->IsSubmenuOpen());
  RouteKey(run, kKeyEsc);
  EXPECT_FALSE(a->IsSubmenuOpen());
  EXPECT_TRUE(a->IsHighlighted());
  RouteKey(run, kKeyEsc);
  EXPECT_FALSE(a->IsHighlighted());
  EXPECT_EQ(run.manager().GetFocus(), window);
  EXPECT_EQ(ChildCount(&run.manager()), 1);  // no pull-down left on screen
}

TEST_F(MenuBarTest, ChosenCommandReachesTheOwnerAndTheMenusClose) {
  PegMenuButton* a = Item(bar, 0);
  RoutePress(run, a);
  RouteRelease(run, a);
  PegMenuButton* p2 = Item(a->Submenu(), 1);
  RoutePress(run, p2);
  RouteRelease(run, p2);
  // The pull-down hangs under the manager, yet its command arrives at the window that holds the
  // bar.
  EXPECT_EQ(window->Count(PegSignalType(32, kSignalClicked)), 1);
  EXPECT_FALSE(a->IsSubmenuOpen());
  EXPECT_EQ(bar->IsActive(), 0);
  EXPECT_EQ(ChildCount(&run.manager()), 1);
}

// A pull-down with a submenu laid out as a drawing's Animate menu: three
// items, a separator, one item, a separator, four items. A tap anywhere on
// a row runs that row's command, and the row lit on the press is the row
// tapped: the hit areas are where the rows are drawn, also below the
// separators.
TEST_F(MenuBarTest, TapsAcrossRowsBelowSeparatorsRunTheRowTapped) {
  static constexpr PegMenuDescription kAnimate[] = {{"Add", -1, 61, kOn, nullptr}, {"Replace", -1, 62, kOn, nullptr},
                                                    {"Trace", -1, 63, kOn, nullptr}, kSeparator,
                                                    {"Edit", -1, 64, kOn, nullptr},  kSeparator,
                                                    {"Once", -1, 65, kOn, nullptr},  {"Repeat", -1, 66, kOn, nullptr},
                                                    {"Fro", -1, 67, kOn, nullptr},   {"Stop", -1, 68, kOn, nullptr},
                                                    kEnd};
  // A constexpr table may hold the address of kAnimate because that array is static; an automatic
  // one has no constant address.
  static constexpr PegMenuDescription kPullDown[] = {{"Undo", -1, 71, kOn, nullptr}, kSeparator,
                                                     {"Animate", -1, 72, kOn, kAnimate}, kEnd};
  static constexpr PegMenuDescription kEditBar[] = {{"Edit", -1, 70, kOn, kPullDown}, kEnd};
  // The old bar is detached before it is deleted, so the window is not left with a deleted child;
  // bar then names the new one for the rest of the test.
  window->RemoveChild(bar, false);
  delete bar;
  bar = new PegMenuBar(kEditBar, kTypeMenuBar);
  window->AddChild(bar, false);
  run.DrawAll();
  PegMenuButton* edit = Item(bar, 0);
  // Rows from the top of "Add" (drawn 24 pixels a row, a separator one
  // pixel) and the command a tap on that row runs.
  struct Row {
    int top;
    int bottom;
    uint16_t id;
  };
  // The ranges follow from the heights: three items fill 0 to 71, the separator takes 72, Edit 73
  // to 96, the next separator 97, and Once starts at 98.
  const Row rows[] = {{0, 23, 61}, {24, 47, 62}, {48, 71, 63}, {73, 96, 64}, {98, 121, 65}, {122, 145, 66},
                      {146, 169, 67}, {170, 193, 68}};
  for (const Row& row : rows) {
    for (int dy = row.top; dy <= row.bottom; ++dy) {
      // Running a command closes everything, so each pass opens both menus again and fetches the
      // inner items anew.
      RouteTap(run, edit);
      PegMenuButton* animate = Item(edit->Submenu(), 2);
      RouteTap(run, animate);
      ASSERT_TRUE(animate->IsSubmenuOpen());
      PegMenuButton* first = Item(animate->Submenu(), 0);
      const int x = first->outer.left + 20;
      const int y = first->outer.top + dy;
      SCOPED_TRACE(testing::Message() << "row of " << row.id << ", y " << y);
      Route(run, kMsgPointerDown, x, y);
      // The press lights the row tapped, from its top to its bottom, and no
      // other row (read right of the texts, where a row is white unlit).
      const int right = first->outer.right - 3;
      EXPECT_NE(run.Pixel(right, first->outer.top + row.top), 0xFFFF);
      EXPECT_NE(run.Pixel(right, first->outer.top + row.bottom), 0xFFFF);
      // The probe sits in the middle of each row, for Edit at (73 + 96) / 2 = 84, and only the
      // tapped row may differ from white.
      for (const Row& other : rows)
        EXPECT_EQ(run.Pixel(right, first->outer.top + (other.top + other.bottom) / 2) != 0xFFFF, other.id == row.id)
            << other.id;
      Route(run, kMsgPointerUp, x, y);
      for (const Row& other : rows)
        EXPECT_EQ(window->Count(PegSignalType(other.id, kSignalClicked)), other.id == row.id ? 1 : 0);
      // Without this the count for a row would reach 2 on its second pass.
      window->log.clear();
      EXPECT_FALSE(edit->IsSubmenuOpen());
    }
  }
  // On a separator nothing runs and the menu stays open.
  RouteTap(run, edit);
  PegMenuButton* animate = Item(edit->Submenu(), 2);
  RouteTap(run, animate);
  PegMenuButton* first = Item(animate->Submenu(), 0);
  // Offset 72 is the one-pixel separator between Trace and Edit. The log was cleared in the last
  // pass, so the zero counts below speak for the taps made since then.
  Route(run, kMsgPointerDown, first->outer.left + 20, first->outer.top + 72);
  Route(run, kMsgPointerUp, first->outer.left + 20, first->outer.top + 72);
  for (uint16_t id = 61; id <= 68; ++id) EXPECT_EQ(window->Count(PegSignalType(id, kSignalClicked)), 0);
  EXPECT_TRUE(animate->IsSubmenuOpen());
}

TEST(MenuBar, HeightsByTypeAndItemLayout) {
  KitRun run;
  const PegMenuDescription table[] = {{"A", -1, 21, kOn, nullptr}, {"B", -1, 22, kOn, nullptr}, kEnd};
  for (uint8_t type : {kTypeMenuBar, kTypeMenuBarTool, kTypeMenuBarSmall}) {
    RecordingWindow* window = MakeWindow(0, 0, 319, 527, kFramePlain);
    PegMenuBar* bar = new PegMenuBar(table, type);
    window->AddChild(bar, false);
    run.manager().AddChild(window, false);
    EXPECT_EQ(bar->outer.Height(), type == kTypeMenuBarSmall ? 18 : type == kTypeMenuBarTool ? 32 : 28);
    PegMenuButton* first = Item(bar, 0);
    EXPECT_EQ(first->outer.left, type == kTypeMenuBarTool ? 5 : 3);
    EXPECT_EQ(first->outer.Height(), 24);  // the item height whatever the bar's
    EXPECT_EQ(Item(bar, 1)->outer.left, first->outer.right + 1);
    // The window goes before the next type is tried, so that each bar is measured without the
    // previous one on screen.
    run.manager().Destroy(window);
    run.Flush();
  }
}

// Thin items build their menus when opened and destroy them when they close,
// also while an item of that very menu is being activated.
class ThinMenuTest : public ::testing::Test {
 protected:
  static constexpr PegMenuDescription kNested[] = {{"Go", -1, 51, kOn, nullptr}, kEnd};
  static constexpr PegMenuDescription kPull[] = {{"Sub", -1, 50, kOn, kNested}, kEnd};
  // The special id makes this a thin button; its style is the same as that of an ordinary item.
  static constexpr PegMenuDescription kBar[] = {{"Thin", -1, kMenuThinItemId, kOn, kPull}, kEnd};

  void SetUp() override {
    window = MakeWindow(0, 0, 319, 527, kFramePlain);
    bar = new PegMenuBar(kBar, kTypeMenuBar);
    window->AddChild(bar, false);
    run.manager().AddChild(window, false);
  }

  void ExpectCommandAndAllClosed() {
    // Flushing first delivers the command and whatever the closing has queued. Submenu() must be
    // null, not just closed, because a thin item destroys its menu. No menu may be left among the
    // manager's children, and nothing may still hold the capture.
    run.Flush();
    EXPECT_EQ(window->Count(PegSignalType(51, kSignalClicked)), 1);
    EXPECT_EQ(Item(bar, 0)->Submenu(), nullptr);
    EXPECT_FALSE(Item(bar, 0)->IsSubmenuOpen());
    EXPECT_EQ(ChildCount(&run.manager()), 1);
    EXPECT_EQ(run.manager().CaptureCount(), 0);
  }

  KitRun run;
  RecordingWindow* window = nullptr;
  PegMenuBar* bar = nullptr;
};

TEST_F(ThinMenuTest, ActivatedFromTheKeyboard) {
  PegMenuButton* thin = Item(bar, 0);
  EXPECT_EQ(thin->type_code, kTypeThinMenuButton);
  EXPECT_EQ(thin->Submenu(), nullptr);
  RouteTap(run, thin);
  ASSERT_NE(thin->Submenu(), nullptr);
  RouteKey(run, 607);  // to "Sub"
  RouteKey(run, 609);  // opens its submenu, to "Go"
  PegMenuButton* sub = Item(thin->Submenu(), 0);
  ASSERT_TRUE(sub->IsSubmenuOpen());
  EXPECT_TRUE(Item(sub->Submenu(), 0)->IsHighlighted());
  // Enter closes the menus and thin items destroy theirs on closing, so sub must not be used after
  // this; the checks start again from the bar.
  RouteKey(run, kKeyEnter);
  ExpectCommandAndAllClosed();
}

TEST_F(ThinMenuTest, ActivatedWithThePen) {
  PegMenuButton* thin = Item(bar, 0);
  RoutePress(run, thin);
  RouteRelease(run, thin);
  PegMenuButton* sub = Item(thin->Submenu(), 0);
  RoutePress(run, sub);
  RouteRelease(run, sub);
  ASSERT_TRUE(sub->IsSubmenuOpen());
  PegMenuButton* go = Item(sub->Submenu(), 0);
  RoutePress(run, go);
  // The release ends with go's own menu destroyed, so go and sub are dangling from here on; thin
  // belongs to the bar and lives on.
  RouteRelease(run, go);
  ExpectCommandAndAllClosed();
  // Opening again builds fresh menus.
  RouteTap(run, thin);
  EXPECT_NE(thin->Submenu(), nullptr);
  // One Esc for the pull-down, one for the highlight on the bar.
  RouteKey(run, kKeyEsc);
  RouteKey(run, kKeyEsc);
  run.Flush();
}

}  // namespace
