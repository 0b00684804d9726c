// The screen polyline cache: packing, polylines and their gaps, the chunk
// limit, reuse and trimming, the hit test and the handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "plot/framework/graphs/point_cache.h"
#include "plot/framework/tz_world_window.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace {

// Each test feeds points or segments into a cache of its own, then checks what it stores or what
// it gives back. This helper makes most of those checks readable: it rewinds the cache, drains the
// iteration and unpacks both ends of each segment into text such as "0,0-5,5". Rewinding first
// lets a test list the same cache repeatedly, also after appending more. The last test works on
// pixels instead, so it needs a running kit, a canvas and a draw bracket.
std::vector<std::string> Segments(PointCache& cache) {
  std::vector<std::string> out;
  cache.Rewind();
  QVSegment s;
  while (cache.NextSegment(s)) {
    const QVPoint a = QVPoint::FromPacked(s.start), b = QVPoint::FromPacked(s.end);
    out.push_back(std::to_string(a.x) + "," + std::to_string(a.y) + "-" + std::to_string(b.x) + "," +
                  std::to_string(b.y));
  }
  return out;
}

TEST(PointCache, PolylinesAndGaps) {
  PointCache cache;
  EXPECT_EQ(cache.empty, 1u);
  EXPECT_TRUE(Segments(cache).empty());
  ASSERT_TRUE(cache.AppendSegment(QVPoint(0, 0), QVPoint(5, 5)));
  ASSERT_TRUE(cache.AppendSegment(QVPoint(5, 5), QVPoint(9, 1)));
  // The second segment starts where the first ended, so (5, 5) is stored once: three points for
  // two segments.
  EXPECT_EQ(cache.PointCount(), 3);
  EXPECT_EQ(Segments(cache), (std::vector<std::string>{"0,0-5,5", "5,5-9,1"}));
  cache.Reset();
  ASSERT_TRUE(cache.AppendSegment(QVPoint(0, 0), QVPoint(5, 5)));
  ASSERT_TRUE(cache.AppendSegment(QVPoint(6, 6), QVPoint(9, 1)));
  EXPECT_EQ(cache.PointCount(), 4);
  // Word 2 is (6, 6), which differs from the last point (5, 5). Its move flag starts a new
  // polyline, so no segment bridges the gap.
  EXPECT_NE(cache.WordAt(2) & PointCache::kMoveFlag, 0u);
  EXPECT_EQ(cache.WordAt(3) & PointCache::kMoveFlag, 0u);
  EXPECT_EQ(Segments(cache), (std::vector<std::string>{"0,0-5,5", "6,6-9,1"}));
}

TEST(PointCache, Packing) {
  // Each coordinate takes 15 bits in two's complement, x in the low bits and y above it, so −1
  // becomes 0x7FFF and must not spill into its neighbour.
  EXPECT_EQ(PointCache::Pack(QVPoint(-1, 0), 0), 0x7FFFu);
  EXPECT_EQ(PointCache::Pack(QVPoint(0, -1), 1), (0x7FFFu << 15) | PointCache::kMoveFlag);
  EXPECT_TRUE(PointCache::Unpack(PointCache::Pack(QVPoint(-1, -1), 0)) == QVPoint(-1, -1));
  EXPECT_TRUE(PointCache::Unpack(PointCache::Pack(QVPoint(16383, -16384), 1)) == QVPoint(16383, -16384));
  // Beyond 15 bits a coordinate is clamped: it stays on its side.
  EXPECT_TRUE(PointCache::Unpack(PointCache::Pack(QVPoint(20000, -32768), 0)) == QVPoint(16383, -16384));
}

TEST(PointCache, FullAfterOneHundredChunks) {
  PointCache cache;
  // The modulo keeps x far below 16383, where packing would start to clamp.
  for (int i = 0; i < PointCache::kMaxChunks * PointCache::kChunkPoints; ++i)
    ASSERT_TRUE(cache.AppendPoint(QVPoint(static_cast<int16_t>(i % 100), 0), 0)) << i;
  EXPECT_FALSE(cache.AppendPoint(QVPoint(1, 1), 0));  // the 25,601st
  EXPECT_EQ(cache.PointCount(), 25600);
  EXPECT_EQ(cache.chunks.Size(), 100);
  // Reset keeps the chunks; Trim gives back what a short plot did not use.
  cache.Reset();
  EXPECT_EQ(cache.PointCount(), 0);
  ASSERT_TRUE(cache.AppendSegment(QVPoint(1, 2), QVPoint(3, 4)));
  EXPECT_EQ(cache.chunks.Size(), 100);
  cache.Trim();
  ASSERT_EQ(cache.chunks.Size(), 1);
  // Trim also shrinks the remaining chunk to its two used points, leaving no room in it.
  EXPECT_EQ(cache.chunks[0]->capacity, 2);
  EXPECT_EQ(Segments(cache), (std::vector<std::string>{"1,2-3,4"}));
  // After a trim the next point takes a new chunk.
  ASSERT_TRUE(cache.AppendPoint(QVPoint(5, 6), 0));
  EXPECT_EQ(Segments(cache), (std::vector<std::string>{"1,2-3,4", "3,4-5,6"}));
  cache.Clear();
  EXPECT_EQ(cache.chunks.Size(), 0);
}

TEST(PointCache, SegmentsAcrossChunks) {
  PointCache cache;
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(cache.AppendPoint(QVPoint(static_cast<int16_t>(i), 0), i == 0));
  EXPECT_EQ(Segments(cache).size(), 299u);
  // A chunk holds 256 points, so segment 255 joins the last point of the first chunk to the first
  // point of the second.
  EXPECT_EQ(Segments(cache)[255], "255,0-256,0");
}

TEST(PointCache, HitTestAndHandles) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(qvtest::Num("-10"), qvtest::Num("-10"), qvtest::Num("10"), qvtest::Num("10")),
                      false);
  PointCache cache;
  for (int i = 0; i < 10; ++i)
    cache.AppendSegment(QVPoint(static_cast<int16_t>(20 * i), 100), QVPoint(static_cast<int16_t>(20 * i + 20), 100));
  // The rectangle lies between the stored points at x = 40 and x = 60, so a test of the points
  // alone would miss this hit.
  EXPECT_TRUE(cache.HitsRect(QVRect(50, 95, 55, 105)));
  EXPECT_FALSE(cache.HitsRect(QVRect(50, 110, 55, 120)));
  PegScreen* screen = PegGetScreen();
  screen->Invalidate(PegRect::Make(0, 0, 319, 527));
  screen->BeginDraw(canvas);
  cache.DrawHandles(world, 0xF800);
  cache.Draw(world, 0x001F);
  screen->EndDraw();
  // n = 10, k = 2: handles at segments 2, 5 and 8 (midpoints 50, 110, 170),
  // each a 7 × 7 square under the line drawn after it.
  for (int x : {47, 53, 107, 113, 167, 173}) EXPECT_EQ(run.Pixel(x, 97), 0xF800) << x;
  // These are midpoints of segments without a handle. Row 97 is the top row of the squares, three
  // pixels clear of the line at y = 100.
  for (int x : {30, 90, 130, 150, 190}) EXPECT_EQ(run.Pixel(x, 97), 0xFFFF) << x;
  EXPECT_EQ(run.Pixel(50, 100), 0x001F);
}

}  // namespace
