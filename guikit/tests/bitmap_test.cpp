#include <gtest/gtest.h>

#include <vector>

#include "guikit/core/peg_window.h"
#include "guikit/screen/peg_bitmap.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::KitRun;

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;

PegWindow* BitmapCanvas(KitRun& run) {
  PegWindow* w = new PegWindow(PegRect::Make(0, 0, 199, 199), kFramePlain);
  w->colors[0] = kWhite;
  run.manager().AddChild(w, false);
  run.DrawAll();
  return w;
}

struct Pixels16 {
  std::vector<uint16_t> data;
  PegBitmap bitmap;
  Pixels16(uint16_t w, uint16_t h, uint16_t fill) : data(static_cast<size_t>(w) * h, fill) {
    bitmap.bits_per_pixel = 16;
    bitmap.width = w;
    bitmap.height = h;
    bitmap.data = reinterpret_cast<uint8_t*>(data.data());
  }
  void Set(int x, int y, uint16_t p) { data[static_cast<size_t>(y) * bitmap.width + x] = p; }
};

// Draws inside a bracket over the whole canvas.
template <typename F>
void InBracket(KitRun& run, PegThing* caller, F&& f) {
  run.screen().Invalidate(PegRect::Make(0, 0, 199, 199));
  run.screen().BeginDraw(caller);
  f(run.screen());
  run.screen().EndDraw();
}

TEST(Bitmaps, TransparentColourWhiteInMode4AndNegativePositions) {
  KitRun run;
  PegWindow* w = BitmapCanvas(run);
  Pixels16 b(3, 1, kRed);
  b.Set(1, 0, kTransparentColor);
  b.Set(2, 0, kWhite);
  InBracket(run, w, [&](PegScreen& s) {
    s.Rectangle(w, PegRect::Make(0, 0, 20, 20), PegColor{kBlue, kBlue, kColorFill}, 0);
    s.Bitmap(w, PegPoint{0, 0}, &b.bitmap, false, 0);
    s.Bitmap(w, PegPoint{0, 1}, &b.bitmap, false, 4);
    s.Bitmap(w, PegPoint{-2, 2}, &b.bitmap, false, 0);
  });
  EXPECT_EQ(run.Pixel(0, 0), kRed);
  EXPECT_EQ(run.Pixel(1, 0), kBlue);   // transparent colour
  EXPECT_EQ(run.Pixel(2, 0), kWhite);  // white is drawn in mode 0
  EXPECT_EQ(run.Pixel(2, 1), kBlue);   // and skipped in mode 4
  EXPECT_EQ(run.Pixel(0, 2), kWhite);  // only the part inside shows
  EXPECT_EQ(run.Pixel(1, 2), kBlue);
}

TEST(Bitmaps, OneBitRowsUseWholeBytesAndDrawOnlySetBitsInTheInk) {
  KitRun run;
  PegWindow* w = BitmapCanvas(run);
  // 10 wide: 2 bytes a row; the low 6 bits of each second byte are never drawn.
  uint8_t rows[] = {0xFF, 0xFF, 0x81, 0x40};
  PegBitmap b;
  b.bits_per_pixel = 1;
  b.width = 10;
  b.height = 2;
  b.transparent = kRed;
  b.data = rows;
  InBracket(run, w, [&](PegScreen& s) { s.Bitmap(w, PegPoint{50, 50}, &b, false, 0); });
  for (int x = 0; x < 10; ++x) EXPECT_EQ(run.Pixel(50 + x, 50), kRed) << x;
  EXPECT_EQ(run.Pixel(60, 50), kWhite);
  EXPECT_EQ(run.Pixel(50, 51), kRed);
  EXPECT_EQ(run.Pixel(51, 51), kWhite);
  EXPECT_EQ(run.Pixel(57, 51), kRed);
  EXPECT_EQ(run.Pixel(59, 51), kRed);
}

TEST(Bitmaps, TilingCutsAtTheRectangleAndAlignsPatternsToTheirGrid) {
  KitRun run;
  PegWindow* w = BitmapCanvas(run);
  Pixels16 tile(24, 24, kBlue);
  tile.Set(0, 0, kRed);  // marks each tile's corner
  InBracket(run, w, [&](PegScreen& s) { s.TileBitmap(w, PegRect::Make(10, 10, 59, 39), &tile.bitmap); });
  int corners = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) corners += run.Pixel(x, y) == kRed ? 1 : 0;
  EXPECT_EQ(corners, 6);  // 3 x 2 tiles
  EXPECT_EQ(run.Pixel(58, 34), kRed);
  EXPECT_EQ(run.Pixel(59, 39), kBlue);
  EXPECT_EQ(run.Pixel(60, 39), kWhite);  // cut at the rectangle
  EXPECT_EQ(run.Pixel(59, 40), kWhite);
  EXPECT_EQ(w->clip, PegRect::Make(0, 0, 199, 199));  // restored

  Pixels16 pattern(8, 8, kBlue);
  pattern.Set(0, 0, kRed);
  InBracket(run, w, [&](PegScreen& s) {
    s.TileBitmapInClip(PegRect::Make(103, 103, 120, 120), &pattern.bitmap, PegRect::Make(0, 0, 199, 199));
  });
  EXPECT_EQ(run.Pixel(104, 104), kRed);  // grid from (0, 0): corners at multiples of 8
  EXPECT_EQ(run.Pixel(112, 112), kRed);
  EXPECT_EQ(run.Pixel(103, 103), kBlue);
  EXPECT_EQ(run.Pixel(102, 104), kWhite);
  EXPECT_EQ(run.Pixel(121, 120), kWhite);
}

TEST(Captures, CaptureDrawAndMoveRectangles) {
  KitRun run;
  PegWindow* w = BitmapCanvas(run);
  InBracket(run, w, [&](PegScreen& s) {
    for (int x = 0; x < 10; ++x) s.PutPixel(w, static_cast<int16_t>(x), 0, static_cast<uint16_t>(x + 1));
  });
  PegCapture capture;
  PegRect r = PegRect::Make(0, 0, 9, 0);
  run.screen().CaptureRect(&capture, r);
  ASSERT_EQ(capture.valid, 1u);
  EXPECT_EQ(capture.capacity, 20u);
  EXPECT_EQ(capture.bitmap.Pixels16()[9], 10);
  // A smaller capture reuses the buffer.
  const uint8_t* buffer = capture.bitmap.data;
  r = PegRect::Make(0, 0, 4, 0);
  run.screen().CaptureRect(&capture, r);
  EXPECT_EQ(capture.bitmap.data, buffer);
  EXPECT_EQ(capture.capacity, 20u);
  // Drawn back elsewhere.
  capture.rect.Shift(0, 5);
  InBracket(run, w, [&](PegScreen& s) { s.DrawBitmapRecord(w, &capture, false); });
  EXPECT_EQ(run.Pixel(4, 5), 5);
  EXPECT_EQ(run.Pixel(5, 5), kWhite);
  // An empty capture is invalid and ignored.
  PegRect empty = PegRect::Make(5, 5, 4, 4);
  run.screen().CaptureRect(&capture, empty);
  EXPECT_EQ(capture.valid, 0u);
  InBracket(run, w, [&](PegScreen& s) { s.DrawBitmapRecord(w, &capture, false); });
  capture.Release();
  EXPECT_EQ(capture.capacity, 0u);

  // MoveRect of (0, 0, 9, 0) to (5, 0): shifted 5 right, the uncovered strip keeps its pixels.
  InBracket(run, w, [&](PegScreen& s) { s.MoveRect(w, PegRect::Make(0, 0, 9, 0), PegPoint{5, 0}); });
  EXPECT_EQ(run.Pixel(0, 0), 1);
  EXPECT_EQ(run.Pixel(4, 0), 5);
  EXPECT_EQ(run.Pixel(5, 0), 1);
  EXPECT_EQ(run.Pixel(14, 0), 10);
  InBracket(run, w, [&](PegScreen& s) { s.MoveRectInView(w, PegRect::Make(5, 0, 14, 0), PegPoint{5, 10}); });
  EXPECT_EQ(run.Pixel(5, 10), 1);
  EXPECT_EQ(run.Pixel(14, 10), 10);
}

TEST(Bitmaps, DrawingIntoAOneBitRecordConvertsExplicitly) {
  KitRun run;
  PegWindow* w = BitmapCanvas(run);
  uint8_t rows[2] = {0x80, 0x00};  // 9 x 1: first pixel set
  PegBitmap mono;
  mono.bits_per_pixel = 1;
  mono.width = 9;
  mono.height = 1;
  mono.transparent = kRed;
  mono.data = rows;
  PegScreen& s = run.screen();
  s.BeginDrawToBitmap(w, &mono);
  EXPECT_EQ(s.GetPixelRaw(0, 0), kRed);  // set bits read as the ink
  EXPECT_EQ(s.GetPixelRaw(1, 0), kWhite);
  s.PutPixel(w, 0, 0, kWhite);  // white clears a bit
  s.PutPixel(w, 8, 0, kBlue);   // any other colour sets one
  s.EndDrawToBitmap(w);
  EXPECT_EQ(rows[0], 0x00);
  EXPECT_EQ(rows[1], 0x80);
  EXPECT_EQ(run.Pixel(0, 0), kWhite);  // the screen was not touched
}

}  // namespace
