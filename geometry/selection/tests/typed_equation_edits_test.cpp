// Equations typed into the measurement box: a line takes the typed line and
// keeps its orientation, a basic circle the typed circle, a conic a typed
// conic of its kind; each is held by its equation lock, and texts of
// another curve or of none leave the object as it was. And the exact
// equation of a segment between integer points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_ellipse.h"
#include "geometry/objects/gcentral_conic.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gellipse3points.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/gpoint.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/single_selections.h"
#include "geometry/selection/tests/selection_fixture.h"
#include "numbers/engine/host_double.h"

namespace {

using geomseltest::MathText;
using geomseltest::SelectionFigure;
using qvtest::Num;

double D(const OBCD& v) { return BcdObcdToDouble(&v); }

TEST_F(SelectionFigure, TypedLineEquationMovesTheLineKeepingItsOrientation) {
  gline* l = Line("0", "-1", "0");  // y = 0, direction (-1, 0)
  engine.Solve();
  geomsel::LineGeometrySelection s(l);
  s.SetValueIndex(geomsel::kEquationCode);
  EXPECT_FALSE(s.IsLocked(engine));
  ASSERT_TRUE(s.ApplyEdit(engine, "y=x+1"));
  EXPECT_TRUE(s.IsLocked(engine));
  const OBCDLine g = l->GetLine();
  // The normal (1, -1)/√2 of the typed line turned to the old normal's side.
  EXPECT_NEAR(D(g.a), 0.7071067811865475, 1e-12);
  EXPECT_NEAR(D(g.b), -0.7071067811865475, 1e-12);
  EXPECT_NEAR(D(g.c), 0.7071067811865475, 1e-12);
  QVString text;
  s.GetText(&text, geomsel::kEquationCode);
  EXPECT_EQ(std::string(text.Text()), "y=x+1");
  s.Unlock(engine);
  EXPECT_FALSE(s.IsLocked(engine));
  // Not a line, or no curve at all: nothing changes.
  for (const char* typed : {"x^2+y^2=1", "y=", "sin(x)"}) {
    EXPECT_FALSE(s.ApplyEdit(engine, typed)) << typed;
    EXPECT_NEAR(D(l->GetLine().c), 0.7071067811865475, 1e-12) << typed;
  }
}

TEST_F(SelectionFigure, TypedCircleEquationMovesABasicCircle) {
  auto* c = new gbasic_circle(OBCDCircle(Num("0"), Num("0"), Num("1")));
  engine.AddObject(c);
  engine.Solve();
  geomsel::CircleGeometrySelection s(c);
  s.SetValueIndex(geomsel::kEquationCode);
  ASSERT_TRUE(s.ApplyEdit(engine, "(x-1)^2+(y+2)^2=9"));
  EXPECT_TRUE(s.IsLocked(engine));
  EXPECT_NEAR(D(c->GetCircle().centre.x), 1, 1e-12);
  EXPECT_NEAR(D(c->GetCircle().centre.y), -2, 1e-12);
  EXPECT_NEAR(D(c->GetRadius()), 3, 1e-12);
  s.Unlock(engine);
  EXPECT_FALSE(s.IsLocked(engine));
  // Another curve, a circle without points, a malformed text: unchanged, false.
  for (const char* typed : {"y=2x", "x^2+y^2=-1", "2x^2+y^2=1", "((x"}) {
    EXPECT_FALSE(s.ApplyEdit(engine, typed)) << typed;
    EXPECT_NEAR(D(c->GetRadius()), 3, 1e-12) << typed;
  }
}

TEST_F(SelectionFigure, TypedConicEquationReplacesAConicOfItsKind) {
  auto* e = new gellipse(OBCDEllipse(Num("1"), Num("4"), Num("0"), Num("0"), Num("0"), Num("-4")));  // x²/4 + y² = 1
  engine.AddObject(e);
  engine.Solve();
  geomsel::EllipseGeometrySelection s(e);
  s.SetValueIndex(geomsel::kEquationCode);
  ASSERT_TRUE(s.ApplyEdit(engine, "x^2/9+y^2/4=1"));
  EXPECT_TRUE(s.IsLocked(engine));
  EXPECT_NEAR(D(e->Area()), 6 * 3.14159265358979, 1e-9);
  s.Unlock(engine);
  EXPECT_FALSE(s.IsLocked(engine));
  // A parabola or a line: taken, the ellipse unchanged and not locked.
  for (const char* typed : {"y=x^2", "y=x"}) {
    EXPECT_TRUE(s.ApplyEdit(engine, typed)) << typed;
    EXPECT_NEAR(D(e->Area()), 6 * 3.14159265358979, 1e-9) << typed;
    EXPECT_FALSE(s.IsLocked(engine)) << typed;
  }
  EXPECT_FALSE(s.ApplyEdit(engine, "x^2+"));
  // A central conic's kinds go together: a hyperbola replaces the ellipse.
  ASSERT_TRUE(s.ApplyEdit(engine, "x^2-y^2=1"));
  EXPECT_EQ(e->Conic().flag, kConicHyperbola);
  EXPECT_TRUE(s.IsLocked(engine));
}

// The conics as the drawing tools make them: an ellipse by its centre and
// the ends of its axes, an ellipse or a hyperbola by its foci and a point
// on it, a parabola by its directrix (a line held on two points) and its
// focus. A typed equation of the kind replaces the curve, and the points
// that define it follow it.
TEST_F(SelectionFigure, TypedConicEquationMovesTheDefiningPointsOfADrawnConic) {
  const double pi = 3.14159265358979;
  struct Case {
    const char* what;
    const char* typed;
    // The conic's area afterwards (0: not closed), and where the first and
    // second defining points go (foci, or centre and first axis end).
    double area;
    double x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"ellipse by axes", "x^2/16+y^2/9=1", 12 * pi, 0, 0, 0, -3},
      {"ellipse by foci", "x^2/25+y^2/16=1", 20 * pi, -3, 0, 3, 0},
      {"hyperbola", "x^2/9-y^2/16=1", 0, -5, 0, 5, 0},
      {"parabola", "y=x^2/8", 0, 0, 2, 0, -2},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    engine.Clear();
    gpoint* first = nullptr;
    gpoint* second = nullptr;
    gellipse* conic = nullptr;
    if (what == "ellipse by axes") {
      first = Point("0", "0");
      second = Point("3", "0");
      conic = new gellipse3points(first, second, Point("0", "2"));
    } else if (what == "parabola") {
      // The focus, and a point of the directrix y = -1.
      first = Point("0", "1");
      second = Point("-3", "-1");
      gpoint* other = Point("3", "-1");
      gline* directrix = Line("0", "1", "1");
      engine.AddObject(new gincidence(second, directrix));
      engine.AddObject(new gincidence(other, directrix));
      conic = new gcentral_conic(directrix, first);
    } else {
      first = Point("-1", "0");
      second = Point("1", "0");
      const bool hyperbola = what == "hyperbola";
      conic = new gcentral_conic(first, second, hyperbola ? Point("0.5", "0") : Point("0", "1"), hyperbola ? 1 : 0);
    }
    engine.AddObject(conic);
    ASSERT_EQ(engine.Solve(), 0u) << c.what;
    geomsel::EllipseGeometrySelection s(conic);
    s.SetValueIndex(geomsel::kEquationCode);
    ASSERT_TRUE(s.ApplyEdit(engine, c.typed)) << c.what;
    EXPECT_TRUE(s.IsLocked(engine)) << c.what;
    if (c.area != 0) {
      EXPECT_NEAR(D(conic->Area()), c.area, 1e-9) << c.what;
    }
    EXPECT_NEAR(D(first->GetPoint().x), c.x1, 1e-9) << c.what;
    EXPECT_NEAR(D(first->GetPoint().y), c.y1, 1e-9) << c.what;
    if (what == "parabola") {
      // The directrix's points lie on y = -2.
      EXPECT_NEAR(D(second->GetPoint().y), c.y2, 1e-9) << c.what;
    } else {
      EXPECT_NEAR(std::abs(D(second->GetPoint().x)) + std::abs(D(second->GetPoint().y)),
                  std::abs(c.x2) + std::abs(c.y2), 1e-9)
          << c.what;
    }
    // Solved again, the typed curve stays.
    ASSERT_EQ(engine.Solve(), 0u) << c.what;
    if (c.area != 0) {
      EXPECT_NEAR(D(conic->Area()), c.area, 1e-9) << c.what;
    }
    engine.Clear();
  }
}

TEST_F(SelectionFigure, SegmentBetweenIntegerPointsGivesTheExactEquation) {
  struct Case {
    const char *x1, *y1, *x2, *y2, *expected;
  } cases[] = {
      {"1", "2", "3", "3", "y=((x)/(2))+((3)/(2))"},
      {"2", "-1", "2", "7", "x=2"},
      {"-4", "5", "9", "5", "y=5"},
  };
  for (const Case& c : cases) {
    geomsel::SegmentGeometrySelection s(Join<gsegment>(Point(c.x1, c.y1), Point(c.x2, c.y2)));
    EXPECT_EQ(MathText(s), c.expected) << c.x1 << "," << c.y1;
  }
  // Not integer, or too large for 32 bits: the plain equation text.
  geomsel::SegmentGeometrySelection half(Join<gsegment>(Point("0.5", "0"), Point("1", "1")));
  QVString plain;
  half.GetText(&plain, geomsel::kEquationCode);
  EXPECT_EQ(MathText(half), std::string(plain.Text()));
  geomsel::SegmentGeometrySelection big(Join<gsegment>(Point("0", "0"), Point("3E9", "1")));
  QVString bigPlain;
  big.GetText(&bigPlain, geomsel::kEquationCode);
  EXPECT_EQ(MathText(big), std::string(bigPlain.Text()));
  EXPECT_EQ(geomsel::ExactSegmentEquationText(1, 2, 3, 3), "y=x\xEE\x92" "1/2+2-1/2\xEE\x92" "1");
}

// A segment's or ray's ends, and a circle's centre and rim point, carry the
// typed curve: the ends keep their distance and their order along the line
// (their middle at its foot on the typed line), the rim point its direction
// from the centre; the lock then holds the object on the typed curve. A
// fixed end that would have to move refuses the edit and puts it all back.
TEST_F(SelectionFigure, TypedEquationsCarryTheDefiningPoints) {
  gpoint* p = Point("0", "0");
  gpoint* q = Point("3", "4");
  gsegment* segment = Join<gsegment>(p, q);
  engine.Solve();
  geomsel::SegmentGeometrySelection s(segment);
  s.SetValueIndex(geomsel::kEquationCode);
  ASSERT_TRUE(s.ApplyEdit(engine, "y=2"));
  EXPECT_TRUE(s.IsLocked(engine));
  EXPECT_NEAR(D(p->GetPoint().x), -1, 1e-12);
  EXPECT_NEAR(D(p->GetPoint().y), 2, 1e-12);
  EXPECT_NEAR(D(q->GetPoint().x), 4, 1e-12);
  EXPECT_NEAR(D(q->GetPoint().y), 2, 1e-12);
  QVString text;
  s.GetText(&text, geomsel::kEquationCode);
  EXPECT_EQ(std::string(text.Text()), "y=2");

  // A ray turned across its old line keeps its length.
  gpoint* r0 = Point("0", "0");
  gpoint* r1 = Point("1", "1");
  geomsel::LineGeometrySelection ray(Join<gsemi_infinite_line>(r0, r1));
  engine.Solve();
  ray.SetValueIndex(geomsel::kEquationCode);
  ASSERT_TRUE(ray.ApplyEdit(engine, "x+y=2"));
  EXPECT_NEAR(D(r0->GetPoint().x) + D(r0->GetPoint().y), 2, 1e-12);
  EXPECT_NEAR(D(r1->GetPoint().x) + D(r1->GetPoint().y), 2, 1e-12);
  EXPECT_NEAR(D(OBCDPoint::Distance(r0->GetPoint(), r1->GetPoint())), 1.4142135623731, 1e-12);

  gpoint* centre = Point("5", "5");
  gpoint* rim = Point("5", "6");
  gcircle* circle = Circle(centre, rim);
  engine.Solve();
  geomsel::CircleGeometrySelection c(circle);
  c.SetValueIndex(geomsel::kEquationCode);
  ASSERT_TRUE(c.ApplyEdit(engine, "(x-1)^2+(y-2)^2=9"));
  EXPECT_NEAR(D(centre->GetPoint().x), 1, 1e-12);
  EXPECT_NEAR(D(centre->GetPoint().y), 2, 1e-12);
  EXPECT_NEAR(D(rim->GetPoint().x), 1, 1e-12);
  EXPECT_NEAR(D(rim->GetPoint().y), 5, 1e-12);
  EXPECT_NEAR(D(circle->GetRadius()), 3, 1e-12);

  // A fixed end stays where it is: the edit is refused, nothing moved.
  gpoint* fixed = Point("7", "7");
  gpoint* free = Point("8", "9");
  fixed->optionFlags |= goption::kPinned;
  geomsel::SegmentGeometrySelection held(Join<gsegment>(fixed, free));
  engine.Solve();
  held.SetValueIndex(geomsel::kEquationCode);
  EXPECT_FALSE(held.ApplyEdit(engine, "y=0"));
  EXPECT_FALSE(held.IsLocked(engine));
  EXPECT_NEAR(D(fixed->GetPoint().y), 7, 1e-12);
  EXPECT_NEAR(D(free->GetPoint().x), 8, 1e-12);
  EXPECT_NEAR(D(free->GetPoint().y), 9, 1e-12);
}

}  // namespace
