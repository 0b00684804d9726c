// Function graphs in a figure: the drawing cache sampled once for an
// unchanged view and again after a pan, nothing drawn when hidden or
// undefined; a shifted formula; the meeting point of a vertical line and a
// graph without a search; a line moved off the graph makes the point
// undefined; the distance function's clone frees its own graph copy; an
// annotation anchored to the screen and freed again; a tangent tie at a
// point of a graph follows the curve.
#include <gtest/gtest.h>

#include "framework/canvas/tz_window.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/constraints/function_constructions.h"
#include "geometry/constraints/tests/figure_helpers.h"
#include "geometry/objects/gannotation.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gtie.h"
#include "geometry/objects/relations.h"
#include "guikit/core/kit_globals.h"
#include "numbers/engine/host_double.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/function_graphs.h"
#include "plot/framework/tz_world_window.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::Num;

// y = x² counting its evaluations.
class CountedSquare : public TZFunction {
 public:
  // The counter belongs to the test and must outlive the function and its clones, since they hold
  // only a pointer to it.
  explicit CountedSquare(int* count) : evaluations(count) {}
  OBCD Evaluate(OBCD x) override {
    ++*evaluations;
    return ObcdMultiply(x, x);
  }
  // Clones share the counter, so evaluations are counted even when the graph samples a copy.
  TZFunction* Clone() const override { return new CountedSquare(evaluations); }
  int* evaluations;
};

// Member order matters: the kit run comes first because the window needs it, and the canvas must
// exist before the world window is built on it. The view spans 20 world units each way on 320 by
// 528 pixels.
struct Drawn {
  qvtest::KitRun run;
  TZWindow* canvas = new TZWindow(PegRect::Make(0, 0, 319, 527), 0, kTZColourDefault, 0);
  TZWorldWindow world{canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false};
  Drawn() { run.manager().AddChild(canvas, false); }
  // Invalidates the whole canvas before drawing, so that a repeated draw covers the full view
  // again. An unchanged evaluation count then comes from the graph's cache.
  void Draw(gobject& o) {
    PegScreen* screen = PegGetScreen();
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    o.Draw(&world);
    screen->EndDraw();
  }
};

TEST(FunctionGraph, UnchangedViewSamplesOnceAPanSamplesAgain) {
  Drawn d;
  int count = 0;
  ggraph g;
  g.SetGraph(new SimpleGraph(new CountedSquare(&count)));
  g.SetDefined(true);
  d.Draw(g);
  const int first = count;
  // Without this check the comparison after the second draw would also hold for a graph that never
  // sampled at all.
  EXPECT_GT(first, 0);
  d.Draw(g);
  EXPECT_EQ(count, first);
  // Shifts the view one unit to the right at the same size, so the pan alone must cause the new
  // samples.
  d.world.SetWorldRect(OBCDRect(Num("-9"), Num("-10"), Num("11"), Num("10")), false);
  d.Draw(g);
  EXPECT_GT(count, first);
  const int panned = count;
  g.displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  // Drops the cached plot, so that the unchanged count at the end is owed to the hidden and
  // undefined states and not to a cache that still fits. That one check covers both draws.
  g.InvalidatePlot();
  d.Draw(g);
  g.displayFlags |= gdisplay::kShown;
  g.SetDefined(false);
  d.Draw(g);
  EXPECT_EQ(count, panned);
}

TEST(FunctionGraph, MarkedPenIsTwoWider) {
  Drawn d;
  int count = 0;
  ggraph g;
  g.SetGraph(new SimpleGraph(new CountedSquare(&count)));
  g.SetDefined(true);
  g.attrB = 0xF800;
  // Counts the pixels in the graph's colour down one column. At the vertex the curve runs level,
  // so this count is the pen's thickness; on a slope the column would cut a longer stretch.
  auto pixelsAt = [&](int x) {
    int n = 0;
    for (int y = 0; y < 528; ++y) n += d.run.Pixel(x, y) == 0xF800;
    return n;
  };
  d.Draw(g);
  const QVPoint vertex = d.world.WorldToScreen(OBCDPoint(Num("0"), Num("0")));
  const int plain = pixelsAt(vertex.x);
  g.displayFlags |= gdisplay::kMarked;
  // The marked draw must come second: nothing is wiped between the two, so a wide stroke drawn
  // first would still be counted in the plain one.
  d.Draw(g);
  EXPECT_EQ(pixelsAt(vertex.x), plain + 2);
}

TEST(FunctionGraph, DistanceCloneFreesItsOwnGraph) {
  int count = 0;
  SimpleGraph graph(new CountedSquare(&count));
  TZDistanceFromLinearFunction d(&graph, OBCDLine(Num("0"), Num("1"), Num("-4")));
  // The original only borrows the graph on the stack, while the clone must own a separate one that
  // deleting it can free.
  EXPECT_FALSE(d.ownsGraph);
  TZFunction* copy = d.Clone();
  auto* c = static_cast<TZDistanceFromLinearFunction*>(copy);
  EXPECT_TRUE(c->ownsGraph);
  EXPECT_NE(c->graph, &graph);
  // The line is y = 4 and the graph gives 3² = 9, so the distance is 9 - 4 = 5. The copied graph
  // therefore really evaluates.
  EXPECT_EQ(qvtest::Text(copy->Evaluate(Num("3"))), "5E+0");
  delete copy;
}

TEST(AnnotationAnchor, OnAndOffReturnsToThePointThePixelShows) {
  Drawn d;
  gannotation a(OBCDPoint(Num("1.23"), Num("-4.56")));
  a.SetScreenAnchored(&d.world, true);
  const QVPoint pixel = a.screenPosition;
  EXPECT_EQ(pixel.x, d.world.WorldToScreen(OBCDPoint(Num("1.23"), Num("-4.56"))).x);
  a.SetScreenAnchored(&d.world, false);
  const std::string back = geomfig::At(&a);
  // A pixel is about 0.06 units wide, so 1.23 and -4.56 need not come back exactly. The expected
  // place is the world point of the stored pixel.
  const OBCDPoint shown = d.world.ScreenToWorld(pixel);
  EXPECT_EQ(back, qvtest::Text(shown.x) + "," + qvtest::Text(shown.y));
  // A second round must give the same text, so repeated switching does not make the annotation
  // drift.
  a.SetScreenAnchored(&d.world, true);
  a.SetScreenAnchored(&d.world, false);
  EXPECT_EQ(geomfig::At(&a), back);
}

class KernelGraph : public qvtest::CasEvaluationTest {};

TEST_F(KernelGraph, ShiftedFormulaAndVerticalLineMeeting) {
  constraint_engine e;
  gpoint* a = geomfig::AddPoint(e, "A", "2", "-10");
  gpoint* b = geomfig::AddPoint(e, "B", "2", "10");
  gsegment* s = geomfig::AddBetween(e, "s", a, b);
  auto* f = new gfunction("x^2");
  ASSERT_TRUE(f->graph != nullptr);
  EXPECT_STREQ(f->GetExpressionText().Text(), "x^2");
  e.AddObject(f);
  auto* p = new gpoint({Num("2"), Num("4")});
  e.AddObject(p);
  e.AddObject(new gincidence(p, s));
  e.AddObject(new gon_curve(p, f, 72));
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(geomfig::At(p), "2E+0,4E+0");
  // Kept as text before the shift, to compare with the parameter after the next solve.
  const std::string parameter = qvtest::Text(p->GetThirdNumber());
  // The segment holds x at 2, so the shifted curve gives (2 - 1)² + 2 = 3 there.
  f->TranslateBy(Num("1"), Num("2"));
  EXPECT_STREQ(f->GetExpressionText().Text(), "(x-1)^2+2");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(geomfig::At(p), "2E+0,3E+0");
  // No search: the parameter stays.
  EXPECT_EQ(qvtest::Text(p->GetThirdNumber()), parameter);
}

TEST_F(KernelGraph, LineMovedOffTheGraphMakesThePointUndefined) {
  constraint_engine e;
  gpoint* a = geomfig::AddPoint(e, "A", "-5", "1");
  gpoint* b = geomfig::AddPoint(e, "B", "5", "1");
  gsegment* s = geomfig::AddBetween(e, "s", a, b);
  auto* f = new gfunction("x^2");
  e.AddObject(f);
  // The line y = 1 meets the curve at x = -1 and x = 1; the point starts on the second meeting and
  // is expected to stay there.
  auto* p = new gpoint({Num("1"), Num("1")});
  e.AddObject(p);
  e.AddObject(new gincidence(p, s));
  e.AddObject(new gon_curve(p, f, 72));
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_TRUE(p->IsDefined());
  EXPECT_NEAR(BcdObcdToDouble(&p->geometry.a), 1.0, 2e-4);
  // The shifted curve reaches y = 1 only at x = 99 and x = 101, far beyond the segment's ends at
  // -5 and 5. The solve still answers 0: a point without a place is a state of the point, not a
  // failed solve.
  f->TranslateBy(Num("100"), Num("0"));
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_FALSE(p->IsDefined());
}

TEST_F(KernelGraph, TangentTieAtAPointOfAGraphFollowsTheCurve) {
  constraint_engine e;
  auto* f = new gfunction("x^2");
  e.AddObject(f);
  gpoint* p = geomfig::AddPoint(e, "P", "1", "1");
  e.AddObject(new gon_curve(p, f, 72));
  OBCDLine line;
  // The line starts as the true tangent at (1, 1), which is y = 2x - 1, so the tie already holds
  // when it is added.
  ASSERT_TRUE(f->GetTangentLine(&line, p->GetPoint()));
  auto* tangent = new gline(line);
  e.AddObject(tangent);
  e.AddObject(new gcurve_tangent(f, p, tangent));
  ASSERT_EQ(e.Solve(), 0u);
  // The target (2, 3) is off the curve, which has y = 4 at x = 2, so the solve has to bring the
  // point back onto it.
  geomfig::Drag(e, p, "2", "3");
  ASSERT_EQ(e.Solve(), 0u);
  // The point stays on y = x², the line touches there with slope 2x.
  const double x = BcdObcdToDouble(&p->geometry.a), y = BcdObcdToDouble(&p->geometry.b);
  EXPECT_NEAR(y, x * x, 1e-9);
  // Shows that the point followed the drag from x = 1. Where exactly it lands is left open, so the
  // other checks use the x it reached.
  EXPECT_GT(x, 1.5);
  const OBCDLine l = tangent->GetLine();
  const double a = BcdObcdToDouble(&l.a), b = BcdObcdToDouble(&l.b), c = BcdObcdToDouble(&l.c);
  // For a x + b y + c = 0 the slope is -a / b. Together with the next check, that the point lies
  // on the line, this makes the line the tangent there.
  EXPECT_NEAR(-a / b, 2 * x, 1e-6);
  EXPECT_NEAR(a * x + b * y + c, 0.0, 1e-9);
}

}  // namespace
