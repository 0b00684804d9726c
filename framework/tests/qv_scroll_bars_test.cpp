// The framework's scroll bars leave the focus where it is when pressed.
#include "framework/controls/qv_scroll_bars.h"

#include <gtest/gtest.h>

#include "framework/framework_services.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"

namespace {

// Works for a bar that is built from a rectangle, scroll info and an id and that offers Thumb().
// List and bar stand side by side in one window, and the list gets the focus before the thumb is
// pressed and released at its middle.
template <typename Bar>
bool FocusStaysAfterThumbPress(qvtest::KitRun& run) {
  auto* window = new PegWindow(PegRect::Make(0, 0, 199, 199), 0);
  run.manager().AddChild(window, false);
  auto* list = new PegWindow(PegRect::Make(0, 0, 149, 199), 0);
  window->AddChild(list, true);
  PegScrollInfo info;
  info.maximum = 100;
  info.step = 1;
  info.visible = 10;
  auto* bar = new Bar(PegRect::Make(150, 0, 169, 199), info, 7);
  window->AddChild(bar, true);
  run.manager().SetFocus(list);
  const PegRect thumb = bar->Thumb()->outer;
  // A press and release (the thumb holds the pointer, and the focus with
  // it, only while it is pressed).
  qvtest::Route(run, kMsgPointerDown, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
  qvtest::Route(run, kMsgPointerUp, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
  // Read before the window is removed, while the list is still there to hold the focus.
  const bool stayed = run.manager().GetFocus() == list;
  run.manager().RemoveChild(window, false);
  delete window;
  return stayed;
}

TEST(QVScrollBars, PressingTheThumbKeepsTheFocusOnTheList) {
  qvtest::KitRun run;
  EXPECT_TRUE(FocusStaysAfterThumbPress<QVVScroll>(run));
  // This bar joins no window and receives no press; only the status bits of the bar, its thumb and
  // both arrows are checked.
  QVHScroll horizontal(PegRect::Make(0, 0, 99, 15), PegScrollInfo{0, 50, 0, 1, 5}, 3);
  for (PegThing* part : {static_cast<PegThing*>(&horizontal), static_cast<PegThing*>(horizontal.Thumb()),
                         static_cast<PegThing*>(horizontal.FirstArrow()), static_cast<PegThing*>(horizontal.SecondArrow())})
    EXPECT_NE(part->status & kStatusPressKeepsFocus, 0) << part->type_code;
  PegVScroll plain(PegRect::Make(0, 0, 15, 99), PegScrollInfo{0, 50, 0, 1, 5}, 4);
  // A plain kit bar starts without the bit on its thumb, and marking the bar must reach that part
  // too.
  EXPECT_EQ(plain.Thumb()->status & kStatusPressKeepsFocus, 0);
  MarkNoFocusOnPress(&plain);
  EXPECT_NE(plain.Thumb()->status & kStatusPressKeepsFocus, 0);
}

}  // namespace
