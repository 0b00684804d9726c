/*
 * Checks the status area by redrawing it and reading pixels back from the LCD. Three variables
 * stand in for shell state; Install zeroes them and points the hooks at their getters, so a test
 * sets a variable, redraws and looks at the result. Busy animation tests compare frame numbers
 * relative to a starting value, because the counter runs in a cycle of 8.
 */
#include <gtest/gtest.h>

#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/screen/status_icons.h"
#include "platform/host_display.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::KitRun;

// The hooks are plain functions without a context argument, so their values live at namespace
// scope. They outlast a test, which is why Install resets them.
uint32_t g_suppressed = 0;
uint8_t g_shift = 0;
uint8_t g_flag1 = 0;
uint32_t Suppressed() { return g_suppressed; }
uint8_t Shift() { return g_shift; }
uint8_t Flag1() { return g_flag1; }

void Install() {
  g_suppressed = 0;
  g_shift = 0;
  g_flag1 = 0;
  KitHooks().StatusAreaSuppressed = Suppressed;
  KitHooks().ShiftLatchState = Shift;
  KitHooks().ShellIndicatorFlag1 = Flag1;
}

// Pixels of the LCD that differ from white inside r.
int Inked(KitRun& run, const PegRect& r) {
  // Both bounds of the rectangle are inclusive.
  int n = 0;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) n += run.Pixel(x, y) != 0xFFFF ? 1 : 0;
  return n;
}

TEST(StatusArea, FollowsTheOrientation) {
  // The area hangs off the bottom right corner: width − 50, height − 23, width − 3, height − 3.
  // For 320 x 528 that gives 270, 505, 317, 525.
  EXPECT_EQ(PegStatusAreaRect(320, 528), PegRect::Make(270, 505, 317, 525));
  EXPECT_EQ(PegStatusAreaRect(528, 320), PegRect::Make(478, 297, 525, 317));
  // The cell spans 485..502 by 298..315, so 18 x 18 pixels; the icon arrays are indexed with the
  // same row length of 18.
  EXPECT_EQ(PegStatusIconCell(528, 320), PegRect::Make(485, 298, 502, 315));
  EXPECT_EQ(PegStatusRightIconCell(528, 320), PegRect::Make(507, 299, 525, 314));
}

TEST(StatusArea, DrawsPanelIconsAndTheShiftStateInBothOrientations) {
  for (int landscape = 0; landscape < 2; ++landscape) {
    SCOPED_TRACE(landscape);
    KitRun run(landscape ? 528 : 320, landscape ? 320 : 528);
    if (landscape) {
      platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
      platform::LcdWidth() = 528;
      platform::LcdHeight() = 320;
    }
    Install();
    // Read after the switch to landscape, so both passes use the size in force.
    const int w = platform::LcdWidth(), h = platform::LcdHeight();
    const PegRect cell = PegStatusIconCell(w, h);
    run.screen().RedrawStatusArea();
    EXPECT_GT(Inked(run, PegStatusRightIconCell(w, h)), 0);
    // Row 2, column 2 of the icon, index 38.
    const uint16_t shift_ink = PegStateIconPixels(2)[2 * 18 + 2];
    EXPECT_NE(run.Pixel(cell.left + 2, cell.top + 2), shift_ink);  // no state icon
    EXPECT_EQ(Inked(run, PegRect::Make(0, 0, w - 60, h - 30)), 0);  // nothing outside the area
    g_shift = 3;
    run.screen().RedrawStatusArea();
    EXPECT_EQ(run.Pixel(cell.left + 2, cell.top + 2), shift_ink);
    // The first indicator wins over Shift.
    g_flag1 = 1;
    run.screen().RedrawStatusArea();
    EXPECT_EQ(run.Pixel(cell.left + 8, cell.top + 1), PegStateIconPixels(0)[1 * 18 + 8]);
  }
}

TEST(StatusArea, SuppressionStopsThePanelButNotTheBusyStep) {
  KitRun run;
  Install();
  g_suppressed = 1;
  run.screen().RedrawStatusArea();
  EXPECT_EQ(Inked(run, PegStatusAreaRect(320, 528)), 0);
  // From frame 7 the next one is 0.
  const int before = PegBusyFrame();
  run.screen().StepBusyAnimation(true);
  EXPECT_EQ(PegBusyFrame(), (before + 1) % 8);
  EXPECT_GT(Inked(run, PegStatusIconCell(320, 528)), 0);
}

TEST(StatusArea, BusyFramesCycleAndAnIndicatorStopsThem) {
  KitRun run;
  Install();
  const int start = PegBusyFrame();
  PegSetBusyIndicator(true);
  EXPECT_TRUE(run.screen().BusyAnimationOn());
  // Switching on already takes one step, so seven more close the cycle: from 3, the switch gives 4
  // and the loop ends on 3 again.
  for (int i = 0; i < 7; ++i) PegStepBusyIndicator();
  EXPECT_EQ(PegBusyFrame(), start);  // eight steps in all
  const PegRect cell = PegStatusIconCell(320, 528);
  // The frame is drawn in 0x5ACB over its 0xE71C shadow two rows lower.
  bool ink = false, shadow = false;
  // Two extra rows take in the shadow below the cell.
  for (int y = cell.top; y <= cell.bottom + 2; ++y)
    for (int x = cell.left; x <= cell.right; ++x) {
      ink |= run.Pixel(x, y) == 0x5ACB;
      shadow |= run.Pixel(x, y) == 0xE71C;
    }
  EXPECT_TRUE(ink);
  EXPECT_TRUE(shadow);
  // Off: one more repaint without a frame.
  PegSetBusyIndicator(false);
  EXPECT_FALSE(run.screen().BusyAnimationOn());
  int frame_pixels = 0;
  for (int y = cell.top; y <= cell.bottom; ++y)
    for (int x = cell.left; x <= cell.right; ++x) frame_pixels += run.Pixel(x, y) == 0x5ACB ? 1 : 0;
  EXPECT_EQ(frame_pixels, 0);
  // An indicator flag stops the animation (the counter still moves).
  g_flag1 = 1;
  const int frame = PegBusyFrame();
  PegSetBusyIndicator(true);
  EXPECT_EQ(PegBusyFrame(), (frame + 1) % 8);
}

TEST(StatusArea, RedrawInsideABracketKeepsTheBracket) {
  KitRun run;
  Install();
  PegScreen& s = run.screen();
  s.Invalidate(PegRect::Make(1, 2, 3, 4));
  s.BeginDraw(nullptr);
  s.BeginDraw(nullptr);
  const int presented = run.screen().presented;
  s.RedrawStatusArea();
  // The redraw presents at once although two brackets are open, then must put back the depth, the
  // invalid rectangle and its count.
  EXPECT_EQ(run.screen().presented, presented + 1);
  EXPECT_EQ(s.DrawNesting(), 2);
  EXPECT_EQ(s.InvalidRect(), PegRect::Make(1, 2, 3, 4));
  EXPECT_EQ(s.InvalidCount(), 1);
  s.EndDraw();
  s.EndDraw();
}

}  // namespace
