// Equations typed into the measurement box: a line takes the typed line and
// keeps its orientation, a basic circle the typed circle, a conic a typed
// conic of its kind; each is held by its equation lock, and texts of
// another curve or of none leave the object as it was. And the exact
// equation of a segment between integer points.
#include <gtest/gtest.h>

#include <string>

#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_ellipse.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gline.h"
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

}  // namespace
