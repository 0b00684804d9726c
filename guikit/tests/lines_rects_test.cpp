/*
 * Checks the drawing primitives by reading the frame buffer back. The fixture shows a full-screen
 * window, invalidates it and opens the drawing bracket, in that order, and closes the bracket
 * after each test. The tests draw through the screen object, or through a child of the window, and
 * compare single pixels or the whole set of inked ones. White, 0xFFFF, counts as untouched.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "guikit/screen/peg_screen.h"
#include "testing/kit_fixture.h"
#include "testing/recording_thing.h"

namespace {

using qvtest::KitRun;
using qvtest::MakeWindow;

// A run with one visible full-screen window and an open bracket over the
// whole LCD, so drawing calls reach the frame buffer.
class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = MakeWindow(0, 0, 319, 527, kFramePlain);
    run_.manager().AddChild(window_, false);
    run_.screen().Invalidate(window_->outer);
    run_.screen().BeginDraw(window_);
  }
  void TearDown() override { run_.screen().EndDraw(); }

  // The set of non-white pixels inside (0,0)-(w,h).
  std::set<std::pair<int, int>> Inked(int w = 60, int h = 60) {
    // Bounds are inclusive, so the default scans 61 x 61 pixels; ink beyond that goes unnoticed,
    // and drawing in white never counts.
    std::set<std::pair<int, int>> inked;
    for (int y = 0; y <= h; ++y)
      for (int x = 0; x <= w; ++x)
        if (run_.Pixel(x, y) != 0xFFFF) inked.insert({x, y});
    return inked;
  }
  PegScreen& screen() { return run_.screen(); }

  KitRun run_;
  PegWindow* window_ = nullptr;
};

TEST_F(Canvas, ThinLineDrawsBothEndsAndFourMinorSteps) {
  screen().Line(window_, 10, 10, 20, 14, PegColor{0x0000, 0, 0}, 1);
  // dx is 10 and dy 4: x leads with one pixel per column, 11 in all, and y grows by one at x 12,
  // 14, 17 and 19.
  const std::set<std::pair<int, int>> expected = {{10, 10}, {11, 10}, {12, 11}, {13, 11}, {14, 12}, {15, 12},
                                                  {16, 12}, {17, 13}, {18, 13}, {19, 14}, {20, 14}};
  EXPECT_EQ(Inked(), expected);
}

TEST_F(Canvas, WideLinesBecomeRectangles) {
  screen().Line(window_, 10, 10, 10, 40, PegColor{0x0000, 0, 0}, 3);
  // Three columns by 31 rows, both end rows included. The width grows rightwards from the given x:
  // 10 to 12 are inked, 9 and 13 stay white.
  EXPECT_EQ(Inked().size(), 3u * 31u);
  EXPECT_EQ(run_.Pixel(12, 40), 0x0000);
  EXPECT_EQ(run_.Pixel(13, 40), 0xFFFF);
  EXPECT_EQ(run_.Pixel(9, 10), 0xFFFF);
}

TEST_F(Canvas, ShortWideLineIsCentredRectangle) {
  screen().Line(window_, 10, 10, 12, 30, PegColor{0x0000, 0, 0}, 5);
  const auto inked = Inked();
  // The slant is dropped: the rectangle is centred on x 11, halfway between 10 and 12, so width 5
  // covers columns 9 to 13.
  EXPECT_EQ(inked.size(), 5u * 21u);
  EXPECT_TRUE(inked.count({9, 10}) && inked.count({13, 30}));
  EXPECT_FALSE(inked.count({8, 20}) || inked.count({14, 20}) || inked.count({11, 31}));
}

TEST_F(Canvas, RawLineOfWidthTwoDrawsSpansThreeWide) {
  // LineRaw takes a clip rectangle as well as the end points. Width 2 reaches one pixel to each
  // side of the centre, hence three per row.
  screen().LineRaw(10, 10, 20, 40, PegRect::Make(0, 0, 100, 100), PegColor{0x0000, 0, 0}, 2, kRopCopy);
  // Steep line: horizontal spans x-1..x+1 at each row.
  for (int y = 10; y <= 40; ++y) {
    int count = 0;
    for (int x = 0; x < 60; ++x) count += run_.Pixel(x, y) != 0xFFFF;
    EXPECT_EQ(count, 3) << "row " << y;
  }
}

TEST_F(Canvas, PatternLineRunsFourOnFourOffFromBothEnds) {
  screen().PatternLineRaw(0, 5, 31, 5, PegRect::Make(0, 0, 100, 100), PegColor{0x0000, 0, 0}, 1, 0xF0F0F0F0,
                          kRopCopy);
  std::string row;
  for (int x = 0; x < 32; ++x) row += run_.Pixel(x, 5) != 0xFFFF ? '#' : '.';
  // Each half of 16 pixels reads the pattern from its own end. Both finish on four blank pixels,
  // so a gap of eight, x 12 to 19, appears in the middle.
  EXPECT_EQ(row, "####....####........####....####");
}

TEST_F(Canvas, RectangleFrameFillAndPatterns) {
  screen().Rectangle(window_, PegRect::Make(10, 10, 20, 15), PegColor{0x0000, 0x07E0, kColorFill}, 1);
  EXPECT_EQ(run_.Pixel(10, 10), 0x0000);
  EXPECT_EQ(run_.Pixel(20, 15), 0x0000);
  EXPECT_EQ(run_.Pixel(15, 10), 0x0000);
  EXPECT_EQ(run_.Pixel(11, 11), 0x07E0);
  EXPECT_EQ(run_.Pixel(19, 14), 0x07E0);
  EXPECT_EQ(run_.Pixel(21, 12), 0xFFFF);

  screen().Rectangle(window_, PegRect::Make(30, 30, 40, 40), PegColor{0x0000, 0x0000, 0}, 0);  // nothing
  EXPECT_EQ(run_.Pixel(30, 30), 0xFFFF);

  // Pattern 9 (any index outside 1..8) is the ninth: 136 68 34 17 ... rows.
  screen().Rectangle(window_, PegRect::Make(0, 48, 7, 55), PegColor{0x0000, 0x001F, kColorFill}, 0, kRopCopy, 9);
  // The rectangle begins at x 0 and y 48, both multiples of 8, so the top bit falls on x 0 and the
  // first pattern row on y 48.
  EXPECT_EQ(run_.Pixel(0, 48), 0x001F);   // 136 = 10001000: x 0 and 4
  EXPECT_EQ(run_.Pixel(4, 48), 0x001F);
  // A clear bit leaves the pixel as it was, white, and does not paint it in the frame colour.
  EXPECT_EQ(run_.Pixel(1, 48), 0xFFFF);
  EXPECT_EQ(run_.Pixel(1, 49), 0x001F);   // 68 = 01000100
  EXPECT_EQ(run_.Pixel(3, 51), 0x001F);   // 17 = 00010001
}

TEST_F(Canvas, WideFrameDrawsFourBands) {
  screen().Rectangle(window_, PegRect::Make(10, 10, 29, 29), PegColor{0x0000, 0x07E0, kColorFill}, 3);
  // Width 3 grows inwards from the outer edges: bands at 10 to 12 and 27 to 29 on both axes, fill
  // from 13 to 26.
  EXPECT_EQ(run_.Pixel(10, 10), 0x0000);
  EXPECT_EQ(run_.Pixel(12, 20), 0x0000);
  EXPECT_EQ(run_.Pixel(13, 20), 0x07E0);
  EXPECT_EQ(run_.Pixel(27, 20), 0x0000);
  EXPECT_EQ(run_.Pixel(20, 27), 0x0000);
  EXPECT_EQ(run_.Pixel(20, 26), 0x07E0);
}

TEST_F(Canvas, InvertFrameTwiceRestores) {
  screen().Rectangle(window_, PegRect::Make(0, 0, 40, 40), PegColor{0x1234, 0x1234, kColorFill}, 0);
  screen().InvertFrame(window_, PegRect::Make(5, 5, 30, 20));
  EXPECT_EQ(run_.Pixel(5, 5), 0x1234);  // corners are inverted twice and keep their colour
  EXPECT_EQ(run_.Pixel(15, 5), 0xEDCB);
  EXPECT_EQ(run_.Pixel(15, 20), 0xEDCB);
  EXPECT_EQ(run_.Pixel(15, 12), 0x1234);
  screen().InvertFrame(window_, PegRect::Make(5, 5, 30, 20));
  for (int y = 0; y <= 40; ++y)
    for (int x = 0; x <= 40; ++x) ASSERT_EQ(run_.Pixel(x, y), 0x1234);
}

TEST_F(Canvas, DecorationsAndPanels) {
  screen().DrawHighlightBar(window_, PegRect::Make(0, 0, 50, 8));  // 9 rows: nothing
  EXPECT_TRUE(Inked().empty());
  screen().DrawHighlightBar(window_, PegRect::Make(0, 0, 50, 20));
  EXPECT_EQ(run_.Pixel(20, 0), 0x23D5);
  EXPECT_EQ(run_.Pixel(20, 10), 0x569F);
  EXPECT_EQ(run_.Pixel(20, 20), 0x2373);
  EXPECT_EQ(run_.Pixel(0, 10), 0x23D5);
  EXPECT_EQ(run_.Pixel(1, 1), 0x54D8);
  screen().DrawPanelFrame(PegRect::Make(0, 100, 319, 130), 4);  // only the separator
  EXPECT_EQ(run_.Pixel(100, 100), 0xFFFF);
  // The separator takes columns 270 and 271 in different colours, and column 271 changes colour
  // along its height.
  EXPECT_EQ(run_.Pixel(270, 110), 0xDEFB);
  EXPECT_EQ(run_.Pixel(271, 100), 0x8C71);
  EXPECT_EQ(run_.Pixel(271, 120), 0xE73C);
}

TEST_F(Canvas, StandardFramesByStyle) {
  struct Case {
    uint16_t style;
    uint16_t corner;  // (L, T)
    uint16_t inside;  // (L+1, T+1)
  };
  // Two pixels tell the borders apart: plain shows the fill at both, thin has one border pixel,
  // raised a white second pixel and recessed the same grey twice.
  const Case cases[] = {{kFramePlain, 0x07E0, 0x07E0},
                        {kFrameThin, 0x8410, 0x07E0},
                        {kFrameRaised, 0xC618, 0xFFFF},
                        {kFrameRecessed, 0x8410, 0x8410}};
  int top = 0;
  for (const Case& c : cases) {
    qvtest::RecordingThing* t = qvtest::MakeThing(200, top, 240, top + 20);
    t->style = c.style;
    window_->AddChild(t, false);
    t->DrawStandardFrame(0x07E0);
    EXPECT_EQ(run_.Pixel(200, top), c.corner) << "style " << c.style;
    EXPECT_EQ(run_.Pixel(201, top + 1), c.inside) << "style " << c.style;
    EXPECT_EQ(run_.Pixel(220, top + 10), 0x07E0) << "style " << c.style;
    top += 30;
  }
}

}  // namespace
