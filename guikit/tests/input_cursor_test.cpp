/*
 * Drives the one shared text caret over a shown window and judges it by the pixels and rectangles
 * it leaves. The fixture draws the owner first, then registers a cursor user, fetches the cursor,
 * attaches it and enables it, so that Show, Blink, the timer queue and the suspend functions have
 * something to work on. TearDown gives the registration back. The last test does without the
 * fixture and counts registrations by itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "guikit/widgets/text/input_cursor.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;
using qvtest::RecordingWindow;

// A shown green window that owns the shared caret (height 12, enabled).
class CaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = MakeWindow(20, 20, 219, 119, kFramePlain, 0x07E0);
    run.manager().AddChild(owner, false);
    run.DrawAll();
    PegAddTextCursorUser();
    cursor = PegGetTextCursor();
    PegCursorAttach record;
    record.height = 12;
    cursor->Attach(owner, kCaretThick, record);
    cursor->SetEnabled(true);
  }
  void TearDown() override { PegReleaseTextCursor(); }

  std::vector<uint16_t> Pixels(const PegRect& r) {
    std::vector<uint16_t> out;
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x) out.push_back(run.Pixel(x, y));
    return out;
  }

  KitRun run;
  RecordingWindow* owner = nullptr;
  // Borrowed, never deleted here: the cursor goes when the last registration is released.
  PegTextInputCursor* cursor = nullptr;
};

TEST_F(CaretTest, ShowLeftOfTheScreenFailsAndDrawsNothing) {
  const std::vector<uint16_t> before = Pixels(owner->outer);
  EXPECT_FALSE(cursor->Show(PegPoint{-1, 40}, false, -1));
  EXPECT_FALSE(cursor->IsCaretVisible());
  EXPECT_EQ(Pixels(owner->outer), before);
}

TEST_F(CaretTest, BlinkErasesWithTheSavedPixelsAndDrawsAgain) {
  // The area is wider and taller than the caret, so a restore that missed or overran by a pixel
  // would show.
  const PegRect area = PegRect::Make(45, 35, 55, 55);
  const std::vector<uint16_t> before = Pixels(area);
  ASSERT_TRUE(cursor->Show(PegPoint{50, 40}, false, -1));
  // The caret takes columns x-1 and x and starts one row under the given point: for (50,40) that
  // is columns 49 and 50, rows 41 to 51.
  EXPECT_EQ(cursor->CaretRect(), PegRect::Make(49, 41, 50, 41 + 10));
  EXPECT_EQ(run.Pixel(49, 45), 0x0000);
  EXPECT_EQ(run.Pixel(50, 45), 0x0000);
  cursor->Blink();
  EXPECT_EQ(Pixels(area), before);
  cursor->Blink();
  EXPECT_EQ(run.Pixel(49, 45), 0x0000);
  // The caret may not leave the owner's client area.
  EXPECT_FALSE(cursor->Show(PegPoint{50, 115}, false, -1));
  // At y 115 the caret would span rows 116 to 126, past the owner's bottom row 119; passing true
  // lifts the refusal.
  EXPECT_TRUE(cursor->Show(PegPoint{50, 115}, true, -1));
}

TEST_F(CaretTest, TimerBlinksTheCaret) {
  ASSERT_TRUE(cursor->Show(PegPoint{50, 40}, false, -1));
  for (int i = 0; i < 9; ++i) run.queue().TickTimers();
  run.Flush();
  EXPECT_EQ(cursor->BlinkState(), kBlinkDrawNext);
  // With the caret erased the pixel shows the owner's fill; nine more ticks draw the caret back.
  EXPECT_EQ(run.Pixel(49, 45), 0x07E0);
  for (int i = 0; i < 9; ++i) run.queue().TickTimers();
  run.Flush();
  EXPECT_EQ(run.Pixel(49, 45), 0x0000);
}

TEST_F(CaretTest, SuspendedAndShiftedCaretComesBackHigher) {
  ASSERT_TRUE(cursor->Show(PegPoint{50, 70}, false, -1));
  const PegRect before = cursor->CaretRect();
  ASSERT_TRUE(PegIsCursorInside(&run.manager()));
  PegSuspendCursor();
  EXPECT_FALSE(cursor->Show(PegPoint{50, 70}, false, -1));  // refused while suspended
  // The shift is applied while the caret is hidden: it comes back with its top at 71 - 24 = 47 and
  // its column unchanged.
  PegShiftSuspendedCursor(0, -24);
  PegResumeCursor(false);
  EXPECT_TRUE(cursor->IsCaretVisible());
  EXPECT_EQ(cursor->CaretRect().top, before.top - 24);
  EXPECT_EQ(cursor->CaretRect().left, before.left);
}

TEST(TextCursorUsers, LastReleaseDeletesTheSharedCursor) {
  KitRun run;
  PegAddTextCursorUser();
  PegAddTextCursorUser();
  EXPECT_EQ(PegTextCursorUsers(), 2);
  PegReleaseTextCursor();
  EXPECT_TRUE(PegHasTextCursor());
  PegReleaseTextCursor();
  EXPECT_FALSE(PegHasTextCursor());
  PegReleaseTextCursor();  // nothing left: no effect
  EXPECT_EQ(PegTextCursorUsers(), 0);
}

}  // namespace
