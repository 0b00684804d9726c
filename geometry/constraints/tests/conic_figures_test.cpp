// Conics in figures: the plain conic's value, bounds, measures and maps, what
// each kind draws and fills on the headless kit, the three-point ellipse's
// flattened and perpendicular drawings, the conic by foci's degenerate
// drawings, and the conic constructions as a dragged figure sees them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/canvas/tz_window.h"
#include "geometry/constraints/conic_constructions.h"
#include "geometry/constraints/tests/figure_helpers.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gcentral_conic.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gellipse3points.h"
#include "geometry/objects/relations.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace {

using geomfig::AddPoint;
using geomfig::Drag;
using qvtest::Num;
using qvtest::Text;

constexpr double kConicPi = 3.14159265358979323846;
// Red is the outline colour and blue the fill colour of each shape passed through Styled, so a
// pixel test can tell Draw from DrawFill.
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kBlue = 0x001F;

// Goes through the printed text, so a result carries only the digits that Text prints; the
// comparisons made with it therefore use a tolerance. std::stod throws on text that is not a
// number.
double ConicDouble(const OBCD& x) { return std::stod(Text(x)); }

OBCDPoint P(const char* x, const char* y) { return {Num(x), Num(y)}; }

// The kind comes first here but last in the constructor. For an ellipse the last two points are
// ends of the axes in plane coordinates, not offsets: centre (1, 2) with end (4, 2) means a
// semi-axis of 3. For a parabola the first two are the vertex and the focus.
OBCDEllipse Conic(uint32_t kind, const char* cx, const char* cy, const char* e1x, const char* e1y, const char* e2x,
                  const char* e2y) {
  return OBCDEllipse(P(cx, cy), P(e1x, e1y), P(e2x, e2y), kind);
}

TEST(GeometryConics, DefaultIsTheUnitCircle) {
  gellipse e;
  EXPECT_EQ(e.GetTypeCode(), 2u);
  EXPECT_EQ(e.GetConicKind(), 0u);
  OBCDRect box;
  ASSERT_TRUE(e.GetBounds(box, 0));
  EXPECT_NEAR(ConicDouble(box.xmin), -1, 1e-12);
  EXPECT_NEAR(ConicDouble(box.xmax), 1, 1e-12);
  EXPECT_NEAR(ConicDouble(box.ymin), -1, 1e-12);
  EXPECT_NEAR(ConicDouble(box.ymax), 1, 1e-12);
  EXPECT_EQ(Text(e.Area()), "3.14159265358979E+0");
  // The text ends in 58, twice the 15-digit π printed for the area, whereas 2π rounded to 15
  // digits would end in 59.
  EXPECT_EQ(Text(e.Perimeter()), "6.28318530717958E+0");
}

TEST(GeometryConics, OnlyEllipsesHaveBounds) {
  const struct {
    OBCDEllipse value;
    bool bounded;
  } cases[] = {
      {Conic(0, "1", "2", "4", "2", "1", "3"), true},
      {Conic(1, "0", "0", "1", "0", "0", "1"), false},
      {Conic(2, "0", "0", "0", "1", "0", "0"), false},
      {Conic(3, "0", "0", "1", "1", "1", "-1"), false},
  };
  for (const auto& c : cases) {
    gellipse e(c.value);
    // The box starts with recognisable numbers, so the check below can tell that a refused call
    // left xmin alone. For the ellipse, centre x 1 and semi-axis 3 give xmin = 1 − 3 = −2.
    OBCDRect box(Num("7"), Num("7"), Num("8"), Num("8"));
    EXPECT_EQ(e.GetBounds(box, 0), c.bounded) << c.value.flag;
    if (!c.bounded) EXPECT_EQ(Text(box.xmin), "7E+0");
    else EXPECT_NEAR(ConicDouble(box.xmin), -2, 1e-12);
  }
}

TEST(GeometryConics, MapThatChangesTheKindLeavesItUndefined) {
  gellipse kept(Conic(0, "0", "0", "2", "0", "0", "1"));
  kept.ApplyTransform(OBCDTransform::Rotation(Num("0.5")));
  EXPECT_TRUE(kept.IsDefined());
  EXPECT_EQ(kept.GetConicKind(), 0u);
  // A map whose inverse flattens the plane onto the x axis: the circle's
  // image equation x² = 1 is no ellipse.
  gellipse flattened(Conic(0, "0", "0", "2", "0", "0", "1"));
  const OBCDPoint zero = P("0", "0");
  // The first three arguments are the identity and the last three drop y, so the two halves do not
  // undo each other. The test depends on the conic's equation being carried over by the second
  // half.
  flattened.ApplyTransform(OBCDTransform(P("1", "0"), P("0", "1"), zero, P("1", "0"), zero, zero));
  EXPECT_NE(flattened.GetConicKind(), 0u);
  EXPECT_FALSE(flattened.IsDefined());
}

TEST(GeometryConics, CopiesTheValueOfConicsAndCirclesButNotOfArcs) {
  gellipse e;
  gbasic_circle circle(OBCDCircle(P("1", "2"), Num("3")));
  // A circle becomes a conic with end1 one radius to the right of the centre: 1 + 3 = 4.
  e.CopyValueFrom(&circle);
  EXPECT_EQ(Text(e.conic.centre.x), "1E+0");
  EXPECT_EQ(Text(e.conic.end1.x), "4E+0");
  EXPECT_TRUE(e.HasSameGeometry(&circle));
  garc arc;
  // A copy by value, so that a change made to e.conic by the next call would show in the
  // comparison.
  const OBCDEllipse before = e.conic;
  e.CopyValueFrom(&arc);
  EXPECT_EQ(Text(e.conic.end1.x), Text(before.end1.x));
  EXPECT_FALSE(e.HasSameGeometry(&arc));
  EXPECT_TRUE(e.IsSameKind(&circle));
  EXPECT_FALSE(e.IsSameKind(&arc));
}

TEST(GeometryConics, TangentLineAndMeasuresOfAnEllipse) {
  gellipse e(Conic(0, "0", "0", "2", "0", "0", "1"));
  OBCDLine l;
  // The point need not lie on the conic, and the line need not pass through it: (0, 3) gives the
  // tangent at (0, 1), not one of the two tangents drawn from (0, 3).
  ASSERT_TRUE(e.GetTangentLine(&l, P("0", "3")));
  // The tangent at (0, 1): y = 1.
  EXPECT_NEAR(ConicDouble(l.a), 0, 1e-12);
  // The normal may point either way. The absolute value and the ratio c / b = −1 hold for both
  // signs of the line's equation.
  EXPECT_NEAR(std::fabs(ConicDouble(l.b)), 1, 1e-12);
  EXPECT_NEAR(ConicDouble(l.c) / ConicDouble(l.b), -1, 1e-12);
  OBCD a, b;
  e.GetSemiAxes(&a, &b);
  EXPECT_EQ(Text(a), "2E+0");
  EXPECT_EQ(Text(b), "1E+0");
  // The expected value is the approximation 2π·√((a² + b²) / 2) with a = 2 and b = 1, about 9.935.
  // The exact arc length is about 9.688, so an exact formula would fail here.
  EXPECT_NEAR(ConicDouble(e.Perimeter()), 2 * kConicPi * std::sqrt(2.5), 1e-12);
  EXPECT_TRUE(e.HasCompatibleKind(Conic(1, "0", "0", "1", "0", "0", "1")));
  EXPECT_FALSE(e.HasCompatibleKind(Conic(2, "0", "0", "0", "1", "0", "0")));
}

TEST(GeometryConics, ParameterRangeOfAParabolaOutsideTheView) {
  gellipse e(Conic(2, "0", "0", "0", "1", "0", "0"));
  // Both start at 9 so that the fallback range −1 … 1 is seen to be written. The parabola y = x² /
  // 4 has no point in a view whose y runs from −20 to −10.
  OBCD lo = Num("9"), hi = Num("9");
  e.GetParameterRange(OBCDRect(Num("10"), Num("-20"), Num("20"), Num("-10")), P("0", "0"), &lo, &hi);
  EXPECT_EQ(Text(lo), "-1E+0");
  EXPECT_EQ(Text(hi), "1E+0");
  gellipse pair(Conic(3, "0", "0", "1", "1", "1", "-1"));
  pair.GetParameterRange(OBCDRect(Num("-1"), Num("-1"), Num("1"), Num("1")), P("0", "0"), &lo, &hi);
  EXPECT_EQ(Text(lo), "-1E+0");
}

TEST(GeometryConics, QuarterRangeCoversBothParameterRanges) {
  // The view [2, 3] × [0.5, 1] in the unit hyperbola's own frame: x gives
  // [acosh 2, acosh 3], y [asinh 0.5, asinh 1]; the cover of both.
  OBCD s0, s1;
  // The numbers are about [1.317, 1.763] from x and [0.481, 0.881] from y. The lower end of the
  // cover thus comes from y and the upper end from x.
  ASSERT_TRUE(gellipse::QuarterRange(OBCDRect(Num("2"), Num("0.5"), Num("3"), Num("1")), OBCDTransform(), &s0, &s1));
  EXPECT_NEAR(ConicDouble(s0), std::asinh(0.5), 1e-12);
  EXPECT_NEAR(ConicDouble(s1), std::acosh(3.0), 1e-12);
  // The view's x ends at 0.5, short of the branch x ≥ 1, so there is no range. The left branch
  // does cross this view, which shows that the caller has to ask for each branch in its own frame.
  EXPECT_FALSE(gellipse::QuarterRange(OBCDRect(Num("-3"), Num("0.5"), Num("0.5"), Num("1")), OBCDTransform(), &s0,
                                      &s1));
}

// ---- drawing on the headless kit -------------------------------------------------------------

// A 201 × 201 canvas showing −100 … 100 on both axes, one pixel a unit.
class ConicDrawing : public ::testing::Test {
 protected:
  ConicDrawing() {
    canvas_ = new TZWindow(PegRect::Make(0, 0, 200, 200), 0, kTZColourDefault, 0);
    run_.manager().AddChild(canvas_, false);
    world_ = std::make_unique<TZWorldWindow>(canvas_, OBCDRect(Num("-100"), Num("-100"), Num("100"), Num("100")),
                                             false);
  }
  // The step must run between BeginDraw and EndDraw, and pixels are read after Paint returns.
  // Paint has no clearing step of its own, so the tests that expect a count of zero take it before
  // they draw a shape that should show.
  template <typename Step>
  void Paint(Step step) {
    PegScreen* screen = PegGetScreen();
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas_);
    step(world_.get());
    screen->EndDraw();
  }
  // The canvas starts at the screen's origin, so canvas and screen coordinates are the same and
  // the converted point can be read directly.
  uint16_t At(const char* x, const char* y) {
    const QVPoint p = world_->WorldToScreen({Num(x), Num(y)});
    return run_.Pixel(p.x, p.y);
  }
  // Both bounds are inclusive, which covers the 201 × 201 pixels of the canvas.
  int Count(uint16_t colour) {
    int n = 0;
    for (int y = 0; y <= 200; ++y)
      for (int x = 0; x <= 200; ++x) n += run_.Pixel(x, y) == colour ? 1 : 0;
    return n;
  }
  // Takes charge of a newly made object through held_, so the caller must not delete it. The label
  // is switched off because its pixels could be mistaken for the curve's, and the pen bits are
  // cleared so that the line width does not depend on the object's defaults.
  template <typename Kind>
  Kind* Styled(Kind* made) {
    held_.emplace_back(made);
    made->attrB = kRed;
    made->attrC = kBlue;
    made->displayFlags &= static_cast<uint16_t>(~(gdisplay::kLabel | gdisplay::kPenMask));
    return made;
  }
  gpoint* Point(const char* x, const char* y) {
    auto* p = new gpoint(P(x, y));
    held_.emplace_back(p);
    return p;
  }

  // Members are destroyed in reverse order: the held objects go first, then the world window, and
  // the kit last. Moving run_ down would end the kit while objects that use it still exist.
  qvtest::KitRun run_;
  TZWindow* canvas_ = nullptr;
  std::unique_ptr<TZWorldWindow> world_;
  std::vector<QVLinkableRef> held_;
};

TEST_F(ConicDrawing, EachKindDrawsItsCurve) {
  gellipse* ellipse = Styled(new gellipse(Conic(0, "0", "0", "80", "0", "0", "40")));
  Paint([&](TZWorldWindow* w) { ellipse->Draw(w); });
  EXPECT_EQ(At("80", "0"), kRed);
  EXPECT_EQ(At("0", "40"), kRed);
  // The centre stays unpainted because Draw gives the outline only; the interior belongs to
  // DrawFill.
  EXPECT_NE(At("0", "0"), kRed);
  EXPECT_EQ(canvas_->LineWidth, 1);

  gellipse* hyperbola = Styled(new gellipse(Conic(1, "0", "0", "20", "0", "0", "20")));
  Paint([&](TZWorldWindow* w) { hyperbola->Draw(w); });
  // Both branches, the vertices (±20, 0) on them.
  EXPECT_EQ(At("20", "0"), kRed);
  EXPECT_EQ(At("-20", "0"), kRed);

  // Vertex (0, −50) and focus (0, −40) are 10 apart, so the curve is y = x² / 40 − 50. It opens
  // upwards and leaves the view at the top near x = ±77.5.
  gellipse* parabola = Styled(new gellipse(Conic(2, "0", "-50", "0", "-40", "0", "0")));
  Paint([&](TZWorldWindow* w) { parabola->Draw(w); });
  EXPECT_EQ(At("0", "-50"), kRed);
  EXPECT_GT(Count(kRed), 0);
}

TEST_F(ConicDrawing, AnEllipseOutsideTheViewDrawsNothing) {
  // The ellipse covers x from 250 to 350, wholly to the right of the view's edge at 100.
  gellipse* e = Styled(new gellipse(Conic(0, "300", "0", "350", "0", "300", "20")));
  Paint([&](TZWorldWindow* w) { e->Draw(w); });
  EXPECT_EQ(Count(kRed), 0);
}

TEST_F(ConicDrawing, OnlyEllipsesAreFilled) {
  for (uint32_t kind : {1u, 2u}) {
    gellipse* open = Styled(new gellipse(Conic(kind, "0", "0", "10", "0", "0", "10")));
    Paint([&](TZWorldWindow* w) { open->DrawFill(w); });
  }
  // Nor an undefined or hidden ellipse.
  gellipse* hidden = Styled(new gellipse(Conic(0, "60", "60", "80", "60", "60", "80")));
  hidden->displayFlags &= static_cast<uint16_t>(~gdisplay::kShown);
  gellipse* undefined = Styled(new gellipse(Conic(0, "-60", "60", "-40", "60", "-60", "80")));
  undefined->SetDefined(false);
  Paint([&](TZWorldWindow* w) {
    hidden->DrawFill(w);
    undefined->DrawFill(w);
  });
  // One count checks all four refused fills: the hyperbola, the parabola, the hidden ellipse and
  // the undefined one. It has to come before the visible ellipse below, which does leave blue
  // pixels.
  EXPECT_EQ(Count(kBlue), 0);
  gellipse* ellipse = Styled(new gellipse(Conic(0, "0", "0", "50", "0", "0", "30")));
  Paint([&](TZWorldWindow* w) { ellipse->DrawFill(w); });
  EXPECT_EQ(At("0", "0"), kBlue);
  // The point (45, 0) is inside the semi-axis of 50, while (0, 50) is beyond the semi-axis of 30,
  // so the fill is checked to follow both axes.
  EXPECT_EQ(At("45", "0"), kBlue);
  EXPECT_NE(At("0", "50"), kBlue);
}

TEST_F(ConicDrawing, ThreePointEllipseWithAnAxisPointOnTheCentreIsASegment) {
  gpoint* c = Point("10", "0");
  // With the first axis point on the centre that semi-axis is zero, and the ellipse collapses onto
  // the line of the other axis.
  gpoint* a1 = Point("10", "0");
  gpoint* a2 = Point("60", "0");
  gellipse3points* e = Styled(new gellipse3points(c, a1, a2));
  Paint([&](TZWorldWindow* w) { e->Draw(w); });
  // From 2C − A2 = (−40, 0) to A2.
  EXPECT_EQ(At("-35", "0"), kRed);
  EXPECT_EQ(At("55", "0"), kRed);
  EXPECT_NE(At("-45", "0"), kRed);
  EXPECT_NE(At("10", "20"), kRed);
}

TEST_F(ConicDrawing, ThreePointEllipsePullsItsSecondAxisPointOntoThePerpendicular) {
  gpoint* c = Point("0", "0");
  gpoint* a1 = Point("40", "0");
  // The offset (12, 16) is not at right angles to (40, 0): their dot product is 480. The first
  // drawing leaves the point there, as the unchanged x of 12 shows.
  gpoint* a2 = Point("12", "16");
  gellipse3points* e = Styled(new gellipse3points(c, a1, a2));
  Paint([&](TZWorldWindow* w) { e->Draw(w); });
  EXPECT_EQ(Text(a2->GetPoint().x), "1.2E+1");
  // From here on, drawing has a side effect: Draw moves the second axis point itself, and the
  // conic's end2 goes with it. At right angles to (40, 0) its x must be 0.
  e->secondAxisFree = false;
  Paint([&](TZWorldWindow* w) { e->Draw(w); });
  const OBCDPoint moved = a2->GetPoint();
  EXPECT_NEAR(ConicDouble(OBCDPoint::Dot(moved, P("40", "0"))), 0, 1e-9);
  EXPECT_NEAR(ConicDouble(e->conic.end2.x), ConicDouble(moved.x), 1e-12);
  // A point moved onto the centre would also give a dot product of zero, so the length is checked
  // to rule that out.
  EXPECT_GT(ConicDouble(moved.Length()), 1);
}

TEST_F(ConicDrawing, EllipseByFociWithItsPointBetweenThemIsTheirSegment) {
  // The distances from (10, 0) to the foci are 50 and 30. Their sum of 80 equals the distance
  // between the foci, which leaves a minor semi-axis of zero and only the segment from −40 to 40.
  gcentral_conic* flat = Styled(new gcentral_conic(Point("-40", "0"), Point("40", "0"), Point("10", "0"), 0));
  Paint([&](TZWorldWindow* w) { flat->Draw(w); });
  EXPECT_EQ(At("0", "0"), kRed);
  EXPECT_EQ(At("-30", "0"), kRed);
  EXPECT_NE(At("50", "0"), kRed);
}

TEST_F(ConicDrawing, HyperbolaByFociWithItsPointOutsideThemOnTheirLineDrawsNothing) {
  // The distances are 100 and 20, and their difference of 80 equals the distance between the foci,
  // so no proper hyperbola exists.
  gcentral_conic* none = Styled(new gcentral_conic(Point("-40", "0"), Point("40", "0"), Point("60", "0"), 1));
  Paint([&](TZWorldWindow* w) { none->Draw(w); });
  EXPECT_EQ(Count(kRed), 0);
  // Off the line the distances are about 70.7 and 14.1. The difference of about 56.6 is below 80,
  // which gives a real curve with both semi-axes about 28.3.
  gcentral_conic* some = Styled(new gcentral_conic(Point("-40", "0"), Point("40", "0"), Point("30", "10"), 1));
  Paint([&](TZWorldWindow* w) { some->Draw(w); });
  EXPECT_GT(Count(kRed), 0);
}

TEST(GeometryConics, DefiningPointsOfTheConicObjects) {
  std::vector<QVLinkableRef> held;
  auto point = [&held](const char* x, const char* y) {
    auto* p = new gpoint(P(x, y));
    held.emplace_back(p);
    return p;
  };
  gpoint* c = point("0", "0");
  gpoint* a1 = point("2", "0");
  gpoint* a2 = point("0", "1");
  // The centre is not counted as a defining point though it is passed to the constructor like the
  // two axis points. A defining point here is one that the curve takes its size from by passing
  // through it.
  QVLinkableRef e(new gellipse3points(c, a1, a2));
  auto* three = static_cast<gellipse3points*>(HeldObject(e));
  EXPECT_FALSE(three->IsDefiningPoint(c));
  EXPECT_TRUE(three->IsDefiningPoint(a1));
  EXPECT_TRUE(three->IsDefiningPoint(a2));
  auto* directrix = new gline(OBCDLine(Num("0"), Num("1"), Num("1")));
  held.emplace_back(directrix);
  gpoint* focus = point("0", "1");
  // No kind is passed: a line and a point are enough to make the declared kind 2, a parabola.
  // Neither of them lies on the curve, so neither is a defining point.
  QVLinkableRef q(new gcentral_conic(directrix, focus));
  auto* parabola = static_cast<gcentral_conic*>(HeldObject(q));
  EXPECT_EQ(parabola->GetDeclaredConicKind(), 2u);
  EXPECT_FALSE(parabola->IsDefiningPoint(focus));
  EXPECT_FALSE(parabola->IsDefiningPoint(directrix));
  gpoint* p = point("0", "4");
  QVLinkableRef k(new gcentral_conic(point("-3", "0"), point("3", "0"), p, 0));
  EXPECT_TRUE(static_cast<gcentral_conic*>(HeldObject(k))->IsDefiningPoint(p));
}

// ---- the constructions in a figure -------------------------------------------------------------

gellipse* AddConic(constraint_engine& e, const OBCDEllipse& value) {
  auto* c = new gellipse(value);
  c->SetName(QVString("k"));
  e.AddObject(c);
  return c;
}

TEST(GeometryConicConstructions, DraggingTheOnlyFocusKeepsTheFartherFocusAndTheMinorAxis) {
  constraint_engine e;
  gellipse* k = AddConic(e, Conic(0, "0", "0", "5", "0", "0", "4"));
  gpoint* f = AddPoint(e, "F", "-3", "0");
  e.AddObject(new gconic_focus(f, k, 0));
  ASSERT_EQ(e.Solve(), 0u);
  // The other focus stays at x = 3, so the centre moves to x = 1 and the half distance between the
  // foci becomes 2. With the minor semi-axis kept at 4, the major one becomes √(16 + 4), about
  // 4.47.
  Drag(e, f, "-1", "0");
  ASSERT_EQ(e.Solve(), 0u);
  OBCDPoint g0, g1;
  k->conic.GetFoci(g0, g1);
  // GetFoci may return the two in either order, hence the smallest and largest x below.
  const double x0 = ConicDouble(g0.x), x1 = ConicDouble(g1.x);
  EXPECT_NEAR(std::fmin(x0, x1), -1, 1e-12);
  EXPECT_NEAR(std::fmax(x0, x1), 3, 1e-12);
  EXPECT_NEAR(ConicDouble(k->conic.GetMinorSemiAxis()), 4, 1e-12);
}

TEST(GeometryConicConstructions, AnEllipseOnItsCentreOnlyIsTranslated) {
  constraint_engine e;
  gellipse* k = AddConic(e, Conic(0, "1", "1", "4", "1", "1", "2"));
  gpoint* c = AddPoint(e, "C", "1", "1");
  e.AddObject(new gellipse_center(c, k));
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(ChosenConstructionName(k), "construct_ellipse_c");
  // The centre moves by (2, −3) and both ends move by the same amount: end1 from (4, 1) to (6,
  // −2), end2 from (1, 2) to (3, −1). Size and direction stay as they were.
  Drag(e, c, "3", "-2");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(geomfig::At(c), "3E+0,-2E+0");
  EXPECT_EQ(Text(k->conic.end1.x), "6E+0");
  EXPECT_EQ(Text(k->conic.end1.y), "-2E+0");
  EXPECT_EQ(Text(k->conic.end2.y), "-1E+0");
}

TEST(GeometryConicConstructions, EndOneLiesOnTheSideOfTheIndexZeroFocus) {
  for (bool indexZeroFirst : {true, false}) {
    constraint_engine e;
    gellipse* k = AddConic(e, Conic(0, "0", "0", "5", "0", "0", "4"));
    gpoint* left = AddPoint(e, "L", "-3", "0");
    gpoint* right = AddPoint(e, "R", "3", "0");
    // The right focus is index 0.
    if (indexZeroFirst) {
      e.AddObject(new gconic_focus(right, k, 0));
      e.AddObject(new gconic_focus(left, k, 1));
    } else {
      e.AddObject(new gconic_focus(left, k, 1));
      e.AddObject(new gconic_focus(right, k, 0));
    }
    // The relations are taken in the order the conic lists them, and the limit of two keeps the
    // loop within the array. The construction must find the index 0 focus itself rather than rely
    // on which argument comes first.
    gob_iterator it;
    edge* r[2] = {nullptr, nullptr};
    int n = 0;
    for (gobject* x = k->relations->First(it); x != nullptr && n < 2; x = k->relations->Next(it))
      r[n++] = static_cast<edge*>(x);
    ASSERT_EQ(n, 2);
    construct_central_conic_focus_focus c(k, r[0], r[1], 0);
    c.Bind();
    c.Compute();
    EXPECT_GT(ConicDouble(k->conic.end1.x), 0) << indexZeroFirst;
    EXPECT_NEAR(ConicDouble(k->conic.GetMinorSemiAxis()), 4, 1e-12);
  }
}

TEST(GeometryConicConstructions, PresentKindsThreeAndFourGiveTheUnitCircle) {
  for (uint32_t kind : {3u, 4u}) {
    constraint_engine e;
    gellipse* k = AddConic(e, Conic(kind, "5", "5", "6", "6", "6", "4"));
    gpoint* p = AddPoint(e, "P", "2", "2");
    auto* on = new gon_curve(p, k, 72);
    e.AddObject(on);
    // The kind given to the construction is what Compute acts on. The point at (2, 2) is not on
    // the unit circle and is not moved, so the result is a fallback that does not meet the
    // relation.
    construct_central_conic_oncurve c(k, on, kind);
    c.Bind();
    c.Compute();
    EXPECT_EQ(k->conic.flag, 0u);
    EXPECT_EQ(geomfig::At(p), "2E+0,2E+0");
    EXPECT_EQ(Text(k->conic.centre.x), "0E+0");
    EXPECT_EQ(Text(k->conic.end1.x), "1E+0");
    EXPECT_EQ(Text(k->conic.end2.y), "1E+0");
    EXPECT_TRUE(k->IsDefined());
  }
}

TEST(GeometryConicConstructions, AnAxisEndPointOnTheFarSideLandsOppositeTheEnd) {
  constraint_engine e;
  gellipse* k = AddConic(e, Conic(0, "0", "0", "2", "0", "0", "1"));
  gpoint* p = AddPoint(e, "P", "-2", "0");
  auto* axis = new gellipse_axis_point(p, k);
  e.AddObject(axis);
  // The last argument selects the target: 0 an axis end, 1 the centre. Which axis is settled in
  // the constructor, but the side is known only after Bind.
  construct_c_ellipse_special_point c(p, axis, 0);
  EXPECT_EQ(c.which, 1u);
  c.Bind();
  EXPECT_EQ(c.side, -1);
  // The conic changes after Bind, so Compute has to use the remembered side: the centre's x of 1
  // minus the semi-axis of 2 gives −1.
  k->SetConic(Conic(0, "1", "0", "3", "0", "1", "1"));
  c.Compute();
  EXPECT_EQ(geomfig::At(p), "-1E+0,0E+0");
  construct_c_ellipse_special_point centre(p, axis, 1);
  centre.Compute();
  EXPECT_EQ(geomfig::At(p), "1E+0,0E+0");
}

TEST(GeometryConicConstructions, ParabolaByItsDirectrixKeepsTwoDegrees) {
  constraint_engine e;
  gellipse* k = AddConic(e, Conic(2, "0", "0", "0", "1", "0", "0"));
  gline* d = geomfig::AddPinnedLine(e, "d", "0", "1", "2");
  auto* rel = new gparabola_directrix(d, k);
  e.AddObject(rel);
  EXPECT_EQ(ChosenConstructionName(k), "construct_parabola_directrix");
  construct_parabola_directrix c(k, rel);
  c.SetOutputDegrees();
  EXPECT_EQ(k->Degrees(), 2u);
  c.Bind();
  c.Compute();
  // The focus kept at (0, 1), the directrix y = −2: the vertex (0, −0.5).
  EXPECT_EQ(Text(k->conic.centre.y), "-5E-1");
  EXPECT_EQ(Text(k->conic.end1.y), "1E+0");
  // Only the degrees are asked of this construction, so the same relation can stand in all three
  // places; it is not bound or computed. Three conditions leave the conic no freedom, while the
  // directrix alone leaves two degrees.
  construct_ellipse_c_ax_ax other(k, rel, rel, rel);
  other.SetOutputDegrees();
  EXPECT_EQ(k->Degrees(), 0u);
}

TEST(GeometryConicConstructions, AxisPointSelectorFollowsTheAxisThePointLiesOn) {
  constraint_engine e;
  gellipse* k = AddConic(e, Conic(0, "0", "0", "2", "0", "0", "1"));
  gpoint* along2 = AddPoint(e, "A", "0.1", "1");
  auto* r = new gellipse_axis_point(along2, k);
  e.AddObject(r);
  construct_ellipse_ax second(k, r);
  // The selector is set in the constructor, from where the point lies at that moment: (0.1, 1) is
  // close to end2 at (0, 1), which gives 0.
  EXPECT_EQ(second.endSelector, 0u);
  second.Bind();
  second.Compute();
  // The conic moved so that end2 lands on the point.
  EXPECT_EQ(Text(k->conic.end2.x), "1E-1");
  EXPECT_EQ(Text(k->conic.centre.x), "1E-1");
  // On the line of the first axis now. A new construction is needed to see the change, since the
  // selector is chosen on construction.
  along2->MoveTo(Num("5"), Num("0"));
  construct_ellipse_ax first(k, r);
  EXPECT_EQ(first.endSelector, 1u);
}

TEST(GeometryConicConstructions, ThreePointEllipseFollowsItsPoints) {
  constraint_engine e;
  gpoint* c = AddPoint(e, "C", "0", "0");
  gpoint* a1 = AddPoint(e, "A1", "2", "0");
  gpoint* a2 = AddPoint(e, "A2", "0", "1");
  auto* k = new gellipse3points(c, a1, a2);
  e.AddObject(k);
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(ChosenConstructionName(k), "construct_ellipse_c_ax_ax");
  // With the axis points left at (2, 0) and (0, 1), their offsets from the new centre would be (1,
  // −1) and (−1, 0), with a dot product of −1. The solve therefore has to move something besides
  // the centre.
  Drag(e, c, "1", "1");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(geomfig::At(c), "1E+0,1E+0");
  EXPECT_EQ(Text(k->conic.centre.x), "1E+0");
  // The axes stay at a right angle.
  EXPECT_NEAR(ConicDouble(OBCDPoint::Dot(a1->GetPoint() - c->GetPoint(), a2->GetPoint() - c->GetPoint())), 0, 1e-9);
}

TEST(GeometryConicConstructions, PointsOnAConicsSpecialPointsChooseTheirConstructions) {
  constraint_engine e;
  gellipse* k = AddConic(e, Conic(0, "0", "0", "5", "0", "0", "4"));
  gpoint* centre = AddPoint(e, "C", "0", "0");
  gpoint* focus = AddPoint(e, "F", "3", "0");
  gpoint* end = AddPoint(e, "E", "5", "0");
  // With the conic pinned the points have to follow it, so each point gets a construction that
  // places it on the conic.
  k->optionFlags |= goption::kPinned;
  e.AddObject(new gellipse_center(centre, k));
  e.AddObject(new gconic_focus(focus, k, 1));
  e.AddObject(new gellipse_axis_point(end, k));
  // A new point is pinned tentatively until the engine plans; the choice is
  // that of the unpinned point.
  for (gpoint* p : {centre, focus, end}) p->optionFlags &= static_cast<uint16_t>(~goption::kPinnedTentatively);
  EXPECT_EQ(ChosenConstructionName(centre), "construct_c_ellipse_special_point");
  EXPECT_EQ(ChosenConstructionName(focus), "construct_c_conic_focus");
  EXPECT_EQ(ChosenConstructionName(end), "construct_c_ellipse_special_point");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(geomfig::At(focus), "3E+0,0E+0");
}

}  // namespace
