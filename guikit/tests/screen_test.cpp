#include "guikit/screen/l16_screen.h"

#include <gtest/gtest.h>

#include "platform/host_display.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;

PegRect ScreenRect(int l, int t, int r, int b) { return PegRect::Make(l, t, r, b); }

TEST(Screen, InvalidAreaAndNestedBrackets) {
  KitRun run;
  qvtest::CountingScreen& s = run.screen();
  s.Invalidate(ScreenRect(5, 5, 4, 10));       // empty
  s.Invalidate(ScreenRect(-50, -50, -10, -10));  // outside the screen
  EXPECT_EQ(s.InvalidCount(), 0);
  s.Invalidate(ScreenRect(0, 0, 10, 10));
  s.Invalidate(ScreenRect(20, 20, 30, 30));
  EXPECT_EQ(s.InvalidRect(), ScreenRect(0, 0, 30, 30));
  EXPECT_EQ(s.InvalidCount(), 2);
  for (int i = 0; i < 3; ++i) s.BeginDraw(nullptr);
  for (int i = 0; i < 3; ++i) s.EndDraw();
  EXPECT_EQ(s.presented, 1);
  EXPECT_EQ(s.InvalidCount(), 0);
  s.EndDraw();  // unmatched: nothing
  EXPECT_EQ(s.presented, 1);
  s.Invalidate(ScreenRect(100, 100, 101, 101));
  EXPECT_EQ(s.InvalidRect(), ScreenRect(100, 100, 101, 101));
}

TEST(Screen, HalfCoveredWindowDrawsOnlyItsVisibleHalf) {
  KitRun run;
  PegWindow* back = MakeWindow(0, 0, 99, 99, kFramePlain, 0x001F);
  PegWindow* front = MakeWindow(0, 0, 49, 99, kFramePlain, 0xF800);
  run.manager().AddChild(back, false);
  run.manager().AddChild(front, false);
  // The back window keeps only its right half.
  ASSERT_NE(back->viewports, nullptr);
  EXPECT_EQ(back->viewports->rect, ScreenRect(50, 0, 99, 99));
  EXPECT_EQ(back->viewports->next, nullptr);
  run.DrawAll();
  EXPECT_EQ(run.Pixel(10, 10), 0xF800);
  EXPECT_EQ(run.Pixel(70, 10), 0x001F);
  // Drawing the back window across its whole area leaves the front one alone.
  run.screen().Invalidate(back->outer);
  run.screen().BeginDraw(back);
  run.screen().Rectangle(back, back->outer, PegColor{0x07E0, 0x07E0, kColorFill}, 0);
  run.screen().EndDraw();
  EXPECT_EQ(run.Pixel(10, 10), 0xF800);
  EXPECT_EQ(run.Pixel(49, 50), 0xF800);
  EXPECT_EQ(run.Pixel(50, 50), 0x07E0);

  // A window wholly inside an earlier sibling has no viewport at all.
  PegWindow* hidden = MakeWindow(10, 10, 20, 20, kFramePlain, 0);
  run.manager().AddChildToEnd(hidden, false);
  EXPECT_EQ(hidden->viewports, nullptr);

  // Records released by a removed window are reused without allocating.
  const uint16_t records = run.screen().ViewportRecordCount();
  run.manager().RemoveChild(front, false);
  delete front;
  run.manager().AddChild(MakeWindow(0, 0, 49, 99, kFramePlain, 0xF800), false);
  EXPECT_EQ(run.screen().ViewportRecordCount(), records);
}

TEST(Screen, NothingIsDrawnOutsideABracketOrForAnInvisibleCaller) {
  KitRun run;
  PegWindow* w = MakeWindow(0, 0, 99, 99, kFramePlain);
  run.manager().AddChild(w, false);
  run.screen().Invalidate(w->outer);
  run.screen().Rectangle(w, w->outer, PegColor{0, 0, kColorFill}, 0);  // no bracket
  EXPECT_EQ(run.Pixel(5, 5), 0xFFFF);
  PegWindow* detached = MakeWindow(0, 0, 99, 99, kFramePlain);
  run.screen().BeginDraw(w);
  run.screen().Rectangle(detached, detached->outer, PegColor{0, 0, kColorFill}, 0);
  run.screen().PutPixel(w, 300, 5, 0);  // outside the caller's clip
  run.screen().EndDraw();
  EXPECT_EQ(run.Pixel(5, 5), 0xFFFF);
  EXPECT_EQ(run.Pixel(300, 5), 0xFFFF);
  delete detached;
}

struct RopCase {
  uint8_t rop;
  uint16_t pixel;
  uint16_t colour;
  uint16_t expected;
};

TEST(Screen, RasterOperationsInNormalAndRotatedAddressing) {
  const RopCase cases[] = {
      {kRopCopy, 0x1234, 0x00FF, 0x00FF},     {kRopAnd, 0x1234, 0x00FF, 0x0034},
      {kRopInvert, 0x1234, 0x0000, 0xEDCB},   {kRopXorWhite, 0xFFFF, 0x001F, 0x001F},
      {kRopXorWhite, 0x001F, 0x001F, 0xFFFF}, {kRopXorWhite, 0x1234, 0x00FF, 0x12CB},
      {kRopOr, 0x1234, 0x00FF, 0x12FF},       {9, 0x1234, 0x00FF, 0x1234},
  };
  for (int mode : {platform::kWindowModeLcd, platform::kWindowModeSkinned}) {
    KitRun run(528, 528);
    platform::SetWindowMode(mode);
    if (mode == platform::kWindowModeSkinned) std::swap(platform::LcdWidth(), platform::LcdHeight());
    for (const RopCase& c : cases) {
      run.screen().PutPixelRaw(3, 4, c.pixel, kRopCopy);
      run.screen().PutPixelRaw(3, 4, c.colour, c.rop);
      EXPECT_EQ(run.screen().GetPixelRaw(3, 4), c.expected) << "mode " << mode << " rop " << int(c.rop);
    }
  }
}

TEST(Screen, RotatedAddressingTurnsTheLandscapeScreen) {
  KitRun run(528, 528);
  platform::SetWindowMode(platform::kWindowModeSkinned);
  platform::LcdWidth() = 528;
  platform::LcdHeight() = 320;
  ASSERT_TRUE(platform::IsScreenRotatedInSkin());
  const uint16_t* fb = run.screen().FrameBuffer();
  run.screen().PutPixelRaw(0, 0, 0x1111, kRopCopy);
  EXPECT_EQ(fb[527 * 528 + 0], 0x1111);  // first pixel of the last physical row
  EXPECT_EQ(run.screen().GetPixelRaw(0, 0), 0x1111);
  run.screen().PutPixelRaw(1, 0, 0x2222, kRopCopy);  // one to the right: one row up
  EXPECT_EQ(fb[526 * 528 + 0], 0x2222);
  // Three columns of a vertical run, in both addressings.
  run.screen().VLineRaw(10, 11, 20, 0x3333, 3, kRopCopy);
  for (int x = 20; x < 23; ++x) EXPECT_EQ(run.screen().GetPixelRaw(static_cast<int16_t>(x), 11), 0x3333);
  EXPECT_EQ(fb[(527 - 22) * 528 + 11], 0x3333);
  platform::SetWindowMode(platform::kWindowModeLcd);
  run.screen().VLineRaw(10, 11, 20, 0x4444, 3, kRopCopy);
  for (int x = 20; x < 23; ++x) EXPECT_EQ(fb[11 * 528 + x], 0x4444);
}

TEST(Screen, HorizontalRunOperationsFiveAndSix) {
  KitRun run;
  run.screen().PutPixelRaw(0, 0, 0x0000, kRopCopy);
  run.screen().PutPixelRaw(1, 0, 0x1234, kRopCopy);
  run.screen().HLineRaw(0, 2, 0, 0x07E0, 1, kRopRunSwapSecond, 0x0000);
  EXPECT_EQ(run.Pixel(0, 0), 0xFFFF);  // black turns white
  EXPECT_EQ(run.Pixel(1, 0), 0x07E0);
  EXPECT_EQ(run.Pixel(2, 0), 0x07E0);
  run.screen().HLineRaw(0, 1, 0, 0x07E0, 1, kRopRunSwapFirst, 0x0000);
  EXPECT_EQ(run.Pixel(0, 0), 0x0000);
  EXPECT_EQ(run.Pixel(1, 0), 0xFFFF);
}

TEST(Screen, CaptureClampsAndMovesKeepTransparentPixels) {
  KitRun run;
  PegCapture capture;
  PegRect r = ScreenRect(-5, -5, 400, 600);
  run.screen().CaptureRect(&capture, r);
  EXPECT_EQ(r, ScreenRect(0, 0, 319, 527));
  EXPECT_EQ(capture.valid, 1u);
  EXPECT_EQ(capture.bitmap.width, 320);

  PegWindow* w = MakeWindow(0, 0, 99, 99, kFramePlain);
  run.manager().AddChild(w, false);
  run.screen().PutPixelRaw(10, 10, 0x1234, kRopCopy);
  run.screen().PutPixelRaw(11, 10, kTransparentColor, kRopCopy);
  run.screen().PutPixelRaw(21, 10, 0x5555, kRopCopy);
  run.screen().MoveRectRaw(w, ScreenRect(10, 10, 11, 10), 10, 0);
  EXPECT_EQ(run.Pixel(20, 10), 0x1234);
  EXPECT_EQ(run.Pixel(21, 10), 0x5555);  // source pixel transparent: left alone
}

TEST(Screen, ToggleOrientationTwice) {
  KitRun run(528, 528);
  run.screen().ToggleOrientation();
  EXPECT_EQ(platform::LcdWidth(), 528);
  EXPECT_EQ(platform::LcdHeight(), 320);
  run.screen().ToggleOrientation();
  EXPECT_EQ(platform::LcdWidth(), 320);
  EXPECT_EQ(platform::LcdHeight(), 528);
  EXPECT_EQ(run.screen().GetPixelRaw(100, 100), 0x0000);
  int resizes = 0, redraws = 0;
  for (const PegMessage* m = run.queue().Head(); m != nullptr; m = m->link) {
    resizes += m->type == kMsgResize && m->target == &run.manager();
    redraws += m->type == kMsgRedraw && m->target == &run.manager();
  }
  EXPECT_EQ(resizes, 2);
  EXPECT_EQ(redraws, 2);
}

TEST(Screen, DrawingIntoABitmap) {
  KitRun run;
  PegWindow* w = MakeWindow(0, 0, 99, 99, kFramePlain);
  run.manager().AddChild(w, false);
  PegBitmap* bitmap = run.screen().CreateBitmap(4, 3);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Pixels16()[0], 0xFFFF);
  run.screen().BeginDrawToBitmap(w, bitmap);
  run.screen().Line(w, 0, 1, 3, 1, PegColor{0x1234, 0, 0}, 1);  // no bracket needed
  run.screen().EndDrawToBitmap(w);
  EXPECT_EQ(bitmap->Pixels16()[4 + 0], 0x1234);
  EXPECT_EQ(bitmap->Pixels16()[4 + 3], 0x1234);
  EXPECT_EQ(bitmap->Pixels16()[0], 0xFFFF);
  EXPECT_EQ(run.Pixel(0, 1), 0xFFFF);  // the frame buffer is untouched
  run.screen().DestroyBitmap(bitmap);
  EXPECT_EQ(run.screen().CreateBitmap(0, 5), nullptr);
}

}  // namespace
