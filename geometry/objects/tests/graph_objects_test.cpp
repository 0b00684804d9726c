// Function-graph objects: bounds (none for y = f(x), the box of a point
// plot), the point plot's capacity, matrix and stream form, one clone a pass,
// undo exchanging whole graphs, a point on the curve keeping its parameter,
// shifts of polar and parametric curves, a stored x, formula comparison,
// the graphability hook, the world and pixel rectangle tests, the marks of a
// marked graph, stream texts in plain names and a written and read parabola
// drawn alike, in any view.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/canvas/tz_window.h"
#include "geometry/objects/application_services.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gparametric_curve.h"
#include "geometry/objects/gpointplot.h"
#include "geometry/objects/tests/test_objects.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/engine/host_double.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/data_plot.h"
#include "plot/framework/tz_world_window.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace {

using qvtest::Num;

// Point texts and formulas need the kernel's number services.
class KernelGraphObjects : public qvtest::CasEntryTest {};
using qvtest::Text;

std::string At(const OBCDPoint& p) { return Text(p.x) + "," + Text(p.y); }

// A stream round trip: the object written (the list takes it over) and
// read back.
struct Stored {
  gob_list written;
  gob_list read;
  std::string bytes;
  gobject* Back(gobject* o) {
    written.Append(o);
    bytes = geomtest::WriteList(written);
    EXPECT_EQ(geomtest::ReadList(bytes, read), 0);
    EXPECT_EQ(read.RawCount(), 1u);
    return read.RawCount() == 1 ? read.RawAt(0) : nullptr;
  }
};

gpointplot* Plot(std::initializer_list<const char*> values, int32_t capacity) {
  auto* p = new gpointplot(capacity);
  for (auto it = values.begin(); it != values.end(); it += 2) p->AddPoint(Num(*it), Num(*(it + 1)));
  return p;
}

TEST_F(KernelGraphObjects, PointPlotCapacityMatrixAndBounds) {
  std::unique_ptr<gpointplot> p(Plot({"1", "2", "3", "-4.123456"}, 3));
  EXPECT_EQ(p->Count(), 2);
  EXPECT_STREQ(p->GetDataText().Text(), "[[1,2],[3,-4.1235]]");
  OBCDRect box;
  ASSERT_TRUE(p->GetBounds(box, 0));
  EXPECT_EQ(Text(box.xmin) + " " + Text(box.xmax) + " " + Text(box.ymin) + " " + Text(box.ymax),
            "1E+0 3E+0 -4.123456E+0 2E+0");
  // A smaller capacity keeps the points; a full plot refuses more.
  p->EnsureCapacity(2);
  EXPECT_EQ(p->Count(), 2);
  EXPECT_TRUE(p->AddPoint(Num("5"), Num("6")));
  EXPECT_FALSE(p->AddPoint(Num("7"), Num("8")));
  EXPECT_EQ(p->Count(), 3);
  // A larger one empties the plot.
  p->EnsureCapacity(10);
  EXPECT_EQ(p->Count(), 0);
  EXPECT_EQ(p->Capacity(), 10);
  EXPECT_STREQ(p->GetDataText().Text(), "");
  EXPECT_FALSE(p->GetBounds(box, 0));
  p->AddPoint(Num("1"), Num("1"));
  p->Clear();
  EXPECT_EQ(p->Count(), 0);
}

TEST_F(KernelGraphObjects, PointPlotStreamFormKeepsCapacityAndPoints) {
  gpointplot* p = Plot({"1.5", "2", "-3", "4"}, 5);
  Stored once;
  auto* q = dynamic_cast<gpointplot*>(once.Back(p));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Count(), 2);
  EXPECT_EQ(q->Capacity(), 5);
  EXPECT_STREQ(q->GetDataText().Text(), p->GetDataText().Text());
  EXPECT_EQ(geomtest::WriteList(once.read), once.bytes);
}

TEST_F(KernelGraphObjects, ExplicitFunctionIsUnbounded) {
  gfunction f;
  OBCDRect box;
  EXPECT_FALSE(f.GetBounds(box, 0));
}

TEST_F(KernelGraphObjects, CloneIsMadeOncePerPass) {
  std::unique_ptr<gpointplot> p(Plot({"1", "2"}, 4));
  p->SetName(QVString("P"));
  p->attrB = 0x1234;
  gob_list target;
  gobject* c = p->CloneInto(target);
  EXPECT_EQ(p->CloneInto(target), c);
  auto* q = dynamic_cast<gpointplot*>(c);
  ASSERT_NE(q, nullptr);
  EXPECT_NE(q->graph, p->graph);
  EXPECT_EQ(q->attrB, 0x1234);
  EXPECT_STREQ(q->GetDataText().Text(), "[[1,2]]");
  // The name is not copied.
  EXPECT_STREQ(q->GetNameString().Text(), "");
}

TEST_F(KernelGraphObjects, UndoExchangesWholeGraphs) {
  std::unique_ptr<gpointplot> p(Plot({"1", "2"}, 4));
  Graph* before = p->graph;
  p->SaveState();
  EXPECT_EQ(p->savedGraph, before);
  p->EnsureCapacity(8);
  EXPECT_NE(p->graph, before);
  EXPECT_EQ(p->savedGraph, before);
  p->SwapState();
  EXPECT_EQ(p->graph, before);
  EXPECT_STREQ(p->GetDataText().Text(), "[[1,2]]");
  p->SwapState();
  EXPECT_EQ(p->Count(), 0);
  // A second save frees the older graph it no longer needs.
  p->SaveState();
  EXPECT_EQ(p->savedGraph, p->graph);
  // Undone past its making, a plot has no graph: it is empty, takes no
  // points and stores two empty lists.
  auto* fresh = new gpointplot(2);
  fresh->SwapState();
  EXPECT_EQ(fresh->graph, nullptr);
  EXPECT_EQ(fresh->Count(), 0);
  EXPECT_FALSE(fresh->AddPoint(Num("1"), Num("1")));
  EXPECT_STREQ(fresh->GetDataText().Text(), "");
  Stored once;
  auto* back = dynamic_cast<gpointplot*>(once.Back(fresh));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Count(), 0);
}

TEST_F(KernelGraphObjects, FunctionCloneCarriesItsFormula) {
  gfunction f("x^2+1");
  gob_list target;
  auto* c = dynamic_cast<gfunction*>(f.CloneInto(target));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(f.CloneInto(target), c);
  EXPECT_STREQ(c->GetExpressionText().Text(), "x^2+1");
  EXPECT_EQ(At(c->PointAtParameter(nullptr, Num("2"), 0, 0)), "2E+0,5E+0");
}

TEST_F(KernelGraphObjects, UndoRestoresTheFormulaWithItsGraph) {
  gfunction f("x^2");
  f.SaveState();
  f.TranslateBy(Num("0"), Num("3"));
  EXPECT_STREQ(f.GetExpressionText().Text(), "x^2+3");
  f.SwapState();
  EXPECT_STREQ(f.GetExpressionText().Text(), "x^2");
  EXPECT_EQ(At(f.PointAtParameter(nullptr, Num("2"), 0, 0)), "2E+0,4E+0");
  f.SwapState();
  EXPECT_EQ(At(f.PointAtParameter(nullptr, Num("2"), 0, 0)), "2E+0,7E+0");
}

TEST_F(KernelGraphObjects, PointOnTheCurveKeepsItsParameter) {
  gparametric_curve c("3*t", "t^2", Num("-5"), Num("5"));
  OBCD t = Num("1.5");
  const OBCDPoint on = c.PointAtParameter(nullptr, t, 0, 0);
  OBCDPoint got;
  c.NearestPointNear(&got, on, &t);
  EXPECT_EQ(Text(t), "1.5E+0");
  EXPECT_EQ(At(got), At(on));
  // From another parameter the search finds the point's own.
  OBCD u = Num("1.8");
  c.NearestPointNear(&got, OBCDPoint(Num("6"), Num("4")), &u);
  EXPECT_NEAR(BcdObcdToDouble(&u), 2.0, 1e-4);
}

TEST_F(KernelGraphObjects, ShiftsOfPolarAndParametricCurves) {
  gpolar_function p("2", Num("0"), Num("3"));
  p.TranslateBy(Num("1"), Num("2"));
  EXPECT_STREQ(p.GetExpressionText().Text(), "2");
  gparametric_curve c("t", "t^2", Num("0"), Num("1"));
  c.TranslateBy(Num("1"), Num("-2"));
  EXPECT_STREQ(c.GetName().Text(), "[t+1,t^2-2]");
  EXPECT_EQ(At(c.PointAtParameter(nullptr, Num("1"), 0, 0)), "2E+0,-1E+0");
  EXPECT_EQ(Text(c.tHigh), "1E+0");
}

TEST_F(KernelGraphObjects, AStoredXChangesNothing) {
  EXPECT_EQ(Run("5\xEE\x0Fx"), "5");
  EXPECT_EQ(Run("7\xEE\x0Ft"), "7");
  gfunction f("x^2");
  EXPECT_EQ(At(f.PointAtParameter(nullptr, Num("3"), 0, 0)), "3E+0,9E+0");
  gparametric_curve c("t", "2*t", Num("0"), Num("1"));
  EXPECT_EQ(At(c.PointAtParameter(nullptr, Num("3"), 0, 0)), "3E+0,6E+0");
  EXPECT_STREQ(c.GetXText().Text(), "t");
}

TEST_F(KernelGraphObjects, SameGeometryByTheKernelsComparison) {
  gfunction a("x^2"), b("x^2"), c("x^3");
  EXPECT_TRUE(a.HasSameGeometry(&b));
  EXPECT_FALSE(a.HasSameGeometry(&c));
  EXPECT_EQ(a.formula.CompareTrees(c.formula), 1);
  EXPECT_EQ(a.formula.CompareTrees(QVExpression()), 2);
  gparametric_curve p("t", "t", Num("0"), Num("1")), q("t", "t", Num("0"), Num("2"));
  EXPECT_TRUE(p.HasSameGeometry(&q));
  // A copy takes the formula and keeps its own range.
  gpolar_function r("1", Num("0"), Num("2"));
  gpolar_function s("3", Num("1"), Num("4"));
  r.CopyValueFrom(&s);
  EXPECT_STREQ(r.GetExpressionText().Text(), "3");
  EXPECT_EQ(Text(r.thetaHigh), "2E+0");
}

bool NeverGraphable(const QVExpression&) { return false; }

TEST_F(KernelGraphObjects, GraphabilityFollowsTheApplicationsTest) {
  gfunction f("x^2");
  gparametric_curve c("t", "t", Num("0"), Num("1"));
  EXPECT_TRUE(f.IsGraphable());
  SetIsGraphableExpressionHook(NeverGraphable);
  EXPECT_FALSE(f.IsGraphable());
  EXPECT_FALSE(c.IsGraphable());
  SetIsGraphableExpressionHook(nullptr);
  EXPECT_TRUE(gpointplot().IsGraphable());
}

TEST_F(KernelGraphObjects, TangentIsUnitNormal) {
  gfunction f("x^2");
  OBCDLine l;
  ASSERT_TRUE(f.GetTangentLine(&l, OBCDPoint(Num("1"), Num("1"))));
  // 2x − y − 1 = 0 divided by √5.
  const double a = BcdObcdToDouble(&l.a), b = BcdObcdToDouble(&l.b), c = BcdObcdToDouble(&l.c);
  EXPECT_NEAR(a * a + b * b, 1.0, 1e-9);
  EXPECT_NEAR(a / b, -2.0, 1e-6);
  EXPECT_NEAR(c / b, 1.0, 1e-6);
}

TEST_F(KernelGraphObjects, WrittenAndReadParabolaDrawsAlike) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 319, 527), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(Num("-5"), Num("-2"), Num("5"), Num("20")), false);
  auto draw = [&](ggraph& g) {
    std::string words;
    PegGetScreen()->BeginDraw(canvas);
    g.Draw(&world);
    PegGetScreen()->EndDraw();
    for (int32_t i = 0; i < g.plotCache.PointCount(); ++i) words += std::to_string(g.plotCache.WordAt(i)) + " ";
    return words;
  };
  auto* f = new gfunction("x^2");
  const std::string drawn = draw(*f);
  EXPECT_FALSE(drawn.empty());
  Stored once;
  auto* g = dynamic_cast<gfunction*>(once.Back(f));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(draw(*g), drawn);
  // A view far from where the graph was made: it is sampled across the view.
  world.SetWorldRect(OBCDRect(Num("30"), Num("900"), Num("40"), Num("1600")), false);
  EXPECT_FALSE(draw(*g).empty());
}

TEST_F(KernelGraphObjects, RectangleTestsInTheWorldAndOnTheLastDrawing) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 319, 527), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(Num("-10"), Num("-10"), Num("10"), Num("10")), false);
  gfunction f("x^2");
  const OBCDRect onCurve(Num("1.9"), Num("3.9"), Num("2.1"), Num("4.1"));
  const OBCDRect offCurve(Num("1.9"), Num("-3"), Num("2.1"), Num("-2"));
  EXPECT_TRUE(f.OverlapsRect(onCurve));
  EXPECT_FALSE(f.OverlapsRect(offCurve));
  // With a pick size the polylines of the last drawing are tested.
  PegGetScreen()->BeginDraw(canvas);
  f.Draw(&world);
  PegGetScreen()->EndDraw();
  EXPECT_TRUE(f.IntersectsRect(onCurve, 5));
  EXPECT_FALSE(f.IntersectsRect(offCurve, 5));
  EXPECT_TRUE(f.IntersectsRect(onCurve, 0));
}

TEST_F(KernelGraphObjects, StreamTextsInPlainNamesAreAccepted) {
  // Writers that kept the plain names in their formulas.
  auto* c = new gparametric_curve();
  c->xFormula = QVExpression("2*t", 0);
  c->yFormula = QVExpression("t^2", 0);
  c->tHigh = Num("1");
  Stored curve;
  auto* d = dynamic_cast<gparametric_curve*>(curve.Back(c));
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsDefined());
  EXPECT_EQ(At(d->PointAtParameter(nullptr, Num("3"), 0, 0)), "6E+0,9E+0");
  EXPECT_EQ(Text(d->tHigh), "1E+0");
  auto* f = new gfunction();
  f->formula = QVExpression("x^2+1", 0);
  Stored function;
  auto* g = dynamic_cast<gfunction*>(function.Back(f));
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(g->GetExpressionText().Text(), "x^2+1");
  EXPECT_EQ(At(g->PointAtParameter(nullptr, Num("2"), 0, 0)), "2E+0,5E+0");
}

TEST_F(KernelGraphObjects, MarksAtFiveParametersThenAlongTheCachedCurve) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 319, 527), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(Num("-12"), Num("-12"), Num("12"), Num("12")), false);
  gfunction f("x");
  f.attrB = 0xF800;
  const auto marked = [&](const char* x) {
    const QVPoint p = world.WorldToScreen(OBCDPoint(Num(x), Num(x)));
    int n = 0;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) n += run.Pixel(p.x + dx, p.y + dy) == 0xF800;
    return n;
  };
  // Not drawn yet: marks at −10, −5, 0, 5 and 10 of the graph's range.
  PegGetScreen()->Invalidate(PegRect::Make(0, 0, 319, 527));
  PegGetScreen()->BeginDraw(canvas);
  f.DrawMarked(&world, false);
  PegGetScreen()->EndDraw();
  for (const char* x : {"-10", "-5", "0", "5", "10"}) EXPECT_GT(marked(x), 4) << x;
  EXPECT_EQ(marked("2.5"), 0);
  // Drawn: the handles follow the cached polylines instead.
  PegGetScreen()->Invalidate(PegRect::Make(0, 0, 319, 527));
  PegGetScreen()->BeginDraw(canvas);
  f.Draw(&world);
  PegGetScreen()->EndDraw();
  ASSERT_TRUE(f.IsPlotCurrent(&world));
  f.attrB = 0x07E0;
  PegGetScreen()->Invalidate(PegRect::Make(0, 0, 319, 527));
  PegGetScreen()->BeginDraw(canvas);
  f.DrawMarked(&world, false);
  PegGetScreen()->EndDraw();
  int handles = 0;
  for (int y = 0; y < 528; ++y)
    for (int x = 0; x < 320; ++x) handles += run.Pixel(x, y) == 0x07E0;
  EXPECT_GT(handles, 20);
}

}  // namespace
