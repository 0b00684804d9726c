// The pinch-zoom preview's pixel engine over a small made-up screen whose
// pixels name their own place (row · 256 + column), so a scaled copy shows
// where each pixel came from.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plot/graphwindow/graph_gesture_buffers.h"

namespace {

constexpr int kRows = 80, kPitch = 96;
constexpr uint16_t kWhite = 0xFFFF;

struct Screen {
  std::vector<uint16_t> pixels = std::vector<uint16_t>(kRows * kPitch);
  std::vector<uint16_t*> rows;
  Screen() {
    for (int r = 0; r < kRows; ++r) {
      rows.push_back(pixels.data() + r * kPitch);
      for (int c = 0; c < kPitch; ++c) rows[r][c] = static_cast<uint16_t>(r * 256 + c);
    }
  }
  // The pixel at region (x, y) of the region starting at (left, top);
  // transposed screens keep logical (x, y) in row x.
  uint16_t At(int left, int top, int x, int y, bool transposed = false) const {
    return transposed ? rows[left + x][top + y] : rows[top + y][left + x];
  }
};

PegRect Touch(int cx, int cy, int half) {
  return PegRect::Make(static_cast<int16_t>(cx - half), static_cast<int16_t>(cy), static_cast<int16_t>(cx + half),
                       static_cast<int16_t>(cy));
}

// Region 64 × 40 at (left, 4); the gesture centred on region (32, 20).
void Prepared(GraphGestureBuffers& g, Screen& s, int left, int mode = 0, bool transposed = false) {
  ASSERT_EQ(g.SetTransposed(transposed ? 1 : 0), 0);
  ASSERT_EQ(g.SetZoomMode(mode, 0), 0);
  ASSERT_EQ(g.SetSource(s.rows.data(), kRows, kPitch), 0);
  ASSERT_EQ(g.SetRegion(static_cast<int16_t>(left), 4, static_cast<int16_t>(left + 63), 43), 0);
  g.ResetGesture();
  g.CaptureRegion();
}

void Pinch(GraphGestureBuffers& g, int left, std::initializer_list<int> distances) {
  for (int d : distances) g.TrackPinch(Touch(left + 32, 4 + 20, d / 2), static_cast<uint32_t>(d));
}

}  // namespace

TEST(GraphGestureBuffersTest, RefusesNarrowRegionsSmallPitchesAndBadSettings) {
  GraphGestureBuffers g;
  Screen s;
  EXPECT_EQ(g.SetRegion(0, 0, 40, 10), 3);  // no source yet
  EXPECT_EQ(g.SetSource(nullptr, kRows, kPitch), 1);
  EXPECT_EQ(g.SetSource(s.rows.data(), kRows, 31), 2);
  EXPECT_EQ(g.SetSource(s.rows.data(), kRows, kPitch), 0);
  EXPECT_EQ(g.SetRegion(0, 0, 30, 10), 2);  // 31 wide
  EXPECT_EQ(g.SetRegion(0, 0, 31, 10), 0);  // 32 wide
  EXPECT_EQ(g.SetRegion(0, 0, kPitch, 10), 2);  // past the source's columns
  EXPECT_EQ(g.SetRegion(0, 0, 40, kRows), 2);   // past its rows
  EXPECT_EQ(g.SetTransposed(2), 2);
  EXPECT_EQ(g.SetZoomMode(3, 0), 2);
  EXPECT_EQ(g.SetZoomMode(0, 2), 2);
  g.ResetGesture();
  EXPECT_EQ(g.ApplyZoom(), 3);  // not zooming
  double x = 0, y = 0;
  EXPECT_EQ(g.GetZoomFactors(&x, &y), 3);
  PegPoint c{};
  EXPECT_EQ(g.GetZoomCentre(&c), 3);
}

TEST(GraphGestureBuffersTest, TheFactorFollowsTheFingersPastItsThresholds) {
  struct Case {
    std::vector<int> distances;
    float factor;
  } cases[] = {
      {{100, 150}, 1.0f},            // the first change needs more than 80 pixels
      {{100, 150, 200}, 2.0f},       //
      {{100, 150, 200, 233}, 2.33f}, // later changes 20
      {{100, 70}, 0.7f},             // closer: the threshold drops to 20 at once
      {{100, 190, 100}, 1.0f},       // back where it began
  };
  Screen s;
  for (const Case& c : cases) {
    GraphGestureBuffers g;
    Prepared(g, s, 8);
    for (int d : c.distances) g.TrackPinch(Touch(40, 24, d / 2), static_cast<uint32_t>(d));
    EXPECT_EQ(g.Scale(), c.factor) << c.distances.back();
    EXPECT_EQ(g.IsZoomed(), c.factor != 1.0f);
    double x = 0, y = 0;
    ASSERT_EQ(g.GetZoomFactors(&x, &y), 0);
    EXPECT_EQ(x, static_cast<double>(c.factor));
  }
}

TEST(GraphGestureBuffersTest, EnlargingKeepsTheCentreAndDoublesEveryPixel) {
  // Regions starting at different alignments, so that the head and tail
  // segments differ.
  for (int left : {8, 13, 16, 23}) {
    Screen s;
    const Screen original;
    GraphGestureBuffers g;
    Prepared(g, s, left);
    Pinch(g, left, {100, 200});
    ASSERT_EQ(g.ApplyZoom(), 0);
    PegPoint c{};
    ASSERT_EQ(g.GetZoomCentre(&c), 0);
    EXPECT_EQ(c.x, 32);
    EXPECT_EQ(c.y, 20);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 64; ++x) {
        // Destination k shows source (c + k) / 2.
        const int sx = (32 + x) / 2, sy = (20 + y) / 2;
        ASSERT_EQ(s.At(left, 4, x, y), original.At(left, 4, sx, sy)) << left << " " << x << " " << y;
      }
    // Outside the region nothing changed.
    EXPECT_EQ(s.rows[3][left], original.rows[3][left]);
    EXPECT_EQ(s.rows[4][left - 1], original.rows[4][left - 1]);
    EXPECT_EQ(s.rows[4][left + 64], original.rows[4][left + 64]);
    EXPECT_EQ(g.ApplyZoom(), 0);  // an unchanged factor draws nothing
  }
}

TEST(GraphGestureBuffersTest, ShrinkingShowsTheGraphCentredWithWhiteAround) {
  Screen s;
  const Screen original;
  GraphGestureBuffers g;
  Prepared(g, s, 8);
  Pinch(g, 8, {100, 70});
  ASSERT_EQ(g.ApplyZoom(), 0);
  // 64 · 0.7 = 44 columns from column 10 (|trunc(32 · 0.7) − 32|), 28 rows
  // from row 6.
  EXPECT_EQ(s.At(8, 4, 0, 0), kWhite);
  EXPECT_EQ(s.At(8, 4, 9, 20), kWhite);
  EXPECT_EQ(s.At(8, 4, 54, 20), kWhite);
  EXPECT_EQ(s.At(8, 4, 32, 5), kWhite);
  EXPECT_EQ(s.At(8, 4, 32, 34), kWhite);
  EXPECT_EQ(s.At(8, 4, 10, 6), original.At(8, 4, 0, 0));
  // The last copied pixel: trunc(43 / 0.7) and trunc(27 / 0.7).
  EXPECT_EQ(s.At(8, 4, 53, 33), original.At(8, 4, 61, 38));
  // The centre shows (nearly) what it showed.
  const uint16_t centre = s.At(8, 4, 32, 20);
  EXPECT_NEAR(centre & 0xFF, original.At(8, 4, 32, 20) & 0xFF, 1);
  EXPECT_NEAR(centre >> 8, original.At(8, 4, 32, 20) >> 8, 1);
}

TEST(GraphGestureBuffersTest, ModeOneStretchesOnlyHorizontallyAlsoWhenTransposed) {
  for (bool transposed : {false, true}) {
    Screen s;
    const Screen original;
    GraphGestureBuffers g;
    Prepared(g, s, 8, 1, transposed);
    Pinch(g, 8, {100, 200});
    ASSERT_EQ(g.ApplyZoom(), 0);
    double x = 0, y = 0;
    ASSERT_EQ(g.GetZoomFactors(&x, &y), 0);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, 1.0);
    for (int ry = 0; ry < 40; ++ry)
      for (int rx = 0; rx < 64; ++rx)
        ASSERT_EQ(s.At(8, 4, rx, ry, transposed), original.At(8, 4, (32 + rx) / 2, ry, transposed))
            << transposed << " " << rx << " " << ry;
  }
}
