// Curve plotting: the pen lifted at poles and domain ends, the coarse walk
// of a parametric curve and its fine repetition, the hit test and the
// bounding rectangles.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/graphs/point_cache.h"
#include "plot/framework/tests/plot_canvas_fixture.h"
#include "plot/framework/tests/plot_test_functions.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace {

using plottest::DoubleGraph;
using plottest::ToDouble;
using qvtest::Num;
using qvtest::Text;

class CurvePlottingTest : public plottest::CanvasTest {
 protected:
  void Plot(Graph& g) {
    PegScreen* screen = PegGetScreen();
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    g.PlotCurve(*world, &cache, 0x001F);
    screen->EndDraw();
  }
  PointCache cache;
};

TEST_F(CurvePlottingTest, PolesLiftThePen) {
  DoubleGraph g([](double t) { return t; }, [](double t) { return 1 / t; }, true);
  Plot(g);
  EXPECT_EQ(Text(g.pixelWidth), "1E-1");
  int segments = 0;
  cache.Rewind();
  QVSegment s;
  while (cache.NextSegment(s)) {
    ++segments;
    const QVPoint a = QVPoint::FromPacked(s.start), b = QVPoint::FromPacked(s.end);
    // No segment joins the two branches across x = 0 (pixel column 100).
    EXPECT_FALSE((a.x < 100 && b.x > 100) || (a.x > 100 && b.x < 100)) << a.x << "," << a.y << " " << b.x << "," << b.y;
  }
  EXPECT_GT(segments, 20);
  // Both branches are drawn near the pole.
  EXPECT_EQ(run.Pixel(199, 105), 0xFFFF);
  EXPECT_EQ(run.Pixel(200, 99), 0x001F);  // (10, 0.1)
  EXPECT_EQ(run.Pixel(0, 101), 0x001F);   // (−10, −0.1)
}

TEST_F(CurvePlottingTest, DomainEndsStartTheCurve) {
  DoubleGraph g([](double t) { return t; }, [](double t) { return t < 0 ? NAN : std::sqrt(t); }, true);
  Plot(g);
  // Nothing left of x = 0; the curve starts within δ of it.
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y <= 200; ++y) ASSERT_NE(run.Pixel(x, y), 0x001F) << x << "," << y;
  cache.Rewind();
  QVSegment s;
  ASSERT_TRUE(cache.NextSegment(s));
  EXPECT_EQ(QVPoint::FromPacked(s.start).x, 100);
  EXPECT_EQ(QVPoint::FromPacked(s.start).y, 100);
}

TEST_F(CurvePlottingTest, CoarseParametricWalkIsRepeated) {
  // A straight parametric line: the coarse walk (step 0.327 of the range)
  // grows its step and takes fewer than 20 steps, so it is walked again
  // with 1/20 of the range and the window is asked for a second pass.
  DoubleGraph line([](double t) { return t; }, [](double t) { return t / 2; }, false);
  line.SetParameterRange(OBCDRange(Num("-8"), Num("8")));
  Plot(line);
  EXPECT_EQ(world->redrawRequested, 1);
  EXPECT_EQ(Text(line.step), "8E-1");
  // The cache holds the second walk alone: one polyline.
  int starts = 0;
  for (int i = 0; i < cache.PointCount(); ++i) starts += (cache.WordAt(i) & PointCache::kMoveFlag) != 0;
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(QVPoint::FromPacked(PointCache::Unpack(cache.WordAt(0)).Packed()) == QVPoint(20, 140));
  // A circle refines its coarse walk to more than 20 steps: one walk.
  DoubleGraph circle([](double t) { return 5 * std::cos(t); }, [](double t) { return 5 * std::sin(t); }, false);
  circle.SetParameterRange(OBCDRange(Num("0"), Num("6.28318530717959")));
  world->redrawRequested = 0;
  cache.Reset();
  Plot(circle);
  EXPECT_EQ(world->redrawRequested, 0);
  cache.Rewind();
  QVSegment s;
  int segments = 0;
  while (cache.NextSegment(s)) {
    ++segments;
    const QVPoint a = QVPoint::FromPacked(s.start);
    EXPECT_NEAR(std::hypot(a.x - 100, a.y - 100), 50, 1.5);
  }
  EXPECT_GE(segments, 20);
  // With fine sampling asked for, the line is walked once, finely.
  world->fineSampling = 1;
  cache.Reset();
  Plot(line);
  EXPECT_EQ(world->redrawRequested, 0);
  EXPECT_EQ(Text(line.step), "8E-1");
}

TEST_F(CurvePlottingTest, IntersectsRect) {
  DoubleGraph line([](double t) { return t; }, [](double t) { return 2 * t; }, true);
  EXPECT_TRUE(line.IntersectsRect(OBCDRect(Num("0.9"), Num("1.9"), Num("1.1"), Num("2.1"))));
  EXPECT_EQ(Text(line.step), "4E-3");  // 0.02 of the rectangle's width
  EXPECT_FALSE(line.IntersectsRect(OBCDRect(Num("0.9"), Num("3"), Num("1.1"), Num("4"))));
  DoubleGraph reciprocal([](double t) { return t; }, [](double t) { return 1 / t; }, true);
  // The walk does not join the branches across the pole.
  EXPECT_FALSE(reciprocal.IntersectsRect(OBCDRect(Num("-0.01"), Num("-1"), Num("0.01"), Num("1"))));
}

TEST_F(CurvePlottingTest, BoundingRects) {
  DoubleGraph root([](double t) { return t; }, [](double t) { return t < 0 ? NAN : std::sqrt(t); }, true);
  OBCDRect r(Num("1"), Num("2"), Num("3"), Num("4"));
  EXPECT_FALSE(root.GetBoundingRect(r));
  EXPECT_EQ(Text(r.xmin) + " " + Text(r.ymax), "1E+0 4E+0");  // untouched
  // A tall curve gets exactly the visible height.
  DoubleGraph cube([](double t) { return t; }, [](double t) { return t * t * t; }, true);
  ASSERT_TRUE(cube.GetBoundingRect(r));
  EXPECT_EQ(Text(r.ymin) + " " + Text(r.ymax), "-1E+1 1E+1");
  DoubleGraph low([](double t) { return t; }, [](double t) { return t * t + 5; }, true);
  ASSERT_TRUE(low.GetBoundingRect(r));
  EXPECT_GE(ToDouble(r.ymin), 5);
  EXPECT_LT(ToDouble(r.ymin), 6.5);
  EXPECT_EQ(Text(ObcdMinus(r.ymax, r.ymin)), "2E+1");
  // The coarse rectangle of the parabola; √ walks over undefined points
  // only, up to one defined middle point, which the point before skips.
  bool found = false;
  OBCDRect coarse;
  low.GetCoarseBoundingRect(coarse, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(Text(coarse.xmin), "-1E+1");
  EXPECT_EQ(Text(coarse.ymax), "1.05E+2");
  root.GetCoarseBoundingRect(coarse, found);
  EXPECT_FALSE(found);
}

}  // namespace
