// The point constructions of mirror images, displacements, stored records,
// points on curves, on a line and a conic and animated points, and the rows
// of the point and circle choice that select them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/constraints/point_constructions.h"
#include "geometry/constraints/tests/figure_helpers.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gcentral_conic.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"
#include "testing/bcd_literals.h"

namespace {

using geomfig::AddPoint;
using geomfig::At;
using qvtest::Num;
using qvtest::Text;

// Holds the objects of a test: constructions count their objects, so they
// live on the heap, held here until the test ends.
class Held {
 public:
  template <typename T>
  T* operator()(T* object) {
    refs_.emplace_back(object);
    return object;
  }

 private:
  std::vector<QVLinkableRef> refs_;
};

// Runs a construction once as the plan does.
void RunOnce(construction* c) {
  c->Bind();
  if (c->InputsDefined()) c->Compute();
  else c->MarkUndefined();
}

TEST(GeometryPointConstructions, AMidpointInverseOfTwoEqualPointsIsThatPoint) {
  Held keep;
  gpoint* p = keep(new gpoint({Num("3"), Num("-2")}));
  gpoint* out = keep(new gpoint({Num("9"), Num("9")}));
  construct_mid_point c(p, p, out, 0);
  RunOnce(&c);
  EXPECT_EQ(At(out), "3E+0,-2E+0");
}

TEST(GeometryPointConstructions, MirrorImagesOfPointsAndLines) {
  Held keep;
  gline* mirror = keep(new gline(OBCDLine(Num("1"), Num("0"), Num("-1"))));  // x = 1
  gpoint* p = keep(new gpoint({Num("3"), Num("2")}));
  gpoint* image = keep(new gpoint({Num("0"), Num("0")}));
  construct_reflection c(p, mirror, image);
  RunOnce(&c);
  EXPECT_EQ(At(image), "-1E+0,2E+0");
  // A line keeps the side of its normal: the image's normal points as the
  // output's did at Bind.
  gline* source = keep(new gline(OBCDLine(Num("0"), Num("1"), Num("-2"))));
  gline* out = keep(new gline(OBCDLine(Num("0"), Num("-1"), Num("2"))));
  construct_reflection l(source, mirror, out);
  RunOnce(&l);
  EXPECT_EQ(geomfig::LineText(out), "0E+0,-1E+0,2E+0");
}

TEST(GeometryPointConstructions, ADisplacedPointComesBackAfterItWasUndefined) {
  Held keep;
  gpoint* a = keep(new gpoint({Num("1"), Num("1")}));
  gpoint* b = keep(new gpoint({Num("0"), Num("0")}));
  auto* v = keep(new gvector_difference(a, b, {Num("2"), Num("3")}));
  construct_p_vector_difference c(b, v);
  EXPECT_EQ(c.negate, 0);
  a->SetDefined(false);
  RunOnce(&c);
  EXPECT_FALSE(b->IsDefined());
  a->SetDefined(true);
  RunOnce(&c);
  EXPECT_TRUE(b->IsDefined());
  EXPECT_EQ(At(b), "3E+0,4E+0");
  // Seen from the first point the vector is negated.
  construct_p_vector_difference back(a, v);
  EXPECT_EQ(back.negate, 1);
  RunOnce(&back);
  EXPECT_EQ(At(a), "1E+0,1E+0");
}

TEST(GeometryPointConstructions, AStoredDefinitionIsCopiedWhateverTheOutputHeld) {
  Held keep;
  gline* out = keep(new gline(OBCDLine(Num("1"), Num("0"), Num("0"))));
  out->SetDefined(false);
  gpoint* owner = keep(new gpoint({Num("0"), Num("0")}));
  GeometryRecord record;
  record.SetPoint(Num("4"), Num("5"));
  gdefinition* d = keep(new gdefinition(owner, out, record));
  construct_ob_definition c(d, out);
  EXPECT_TRUE(c.InputsDefined());
  c.Compute();
  EXPECT_EQ(out->geometry.kind, record.kind);
  EXPECT_EQ(Text(out->geometry.a) + "," + Text(out->geometry.b), "4E+0,5E+0");
}

TEST(GeometryPointConstructions, APointOnALineAndAConicKeepsItsSide) {
  Held keep;
  gellipse* conic = keep(new gellipse(OBCDEllipse::FromCircle(OBCDCircle({Num("0"), Num("0")}, Num("5")))));
  gline* line = keep(new gline(OBCDLine(Num("0"), Num("1"), Num("0"))));  // y = 0
  gpoint* p = keep(new gpoint({Num("5"), Num("0")}));
  gincidence* on = keep(new gincidence(p, line));
  gon_curve* curve = keep(new gon_curve(p, conic, 72));
  construct_p_on_line_on_conic c(p, on, curve);
  RunOnce(&c);
  EXPECT_EQ(Text(ObcdAbs(ObcdMinus(p->GetPoint().x, Num("5")))), "0E+0") << At(p);
  const int32_t side = c.choice;
  line->AssignLine(Num("0"), Num("1"), Num("-9"));  // y = 9 leaves the circle
  c.Compute();
  EXPECT_FALSE(p->IsDefined());
  line->AssignLine(Num("0"), Num("1"), Num("-3"));  // y = 3: (±4, 3)
  c.Compute();
  EXPECT_TRUE(p->IsDefined());
  EXPECT_EQ(c.choice, side);
  EXPECT_EQ(At(p), "4E+0,3E+0");
}

TEST(GeometryPointConstructions, AnAnimatedPointAtNoPlaceIsUndefined) {
  Held keep;
  gpoint* a = keep(new gpoint({Num("0"), Num("0")}));
  gpoint* b = keep(new gpoint({Num("4"), Num("0")}));
  gsegment* path = keep(new gsegment(a, b));
  gpoint* p = keep(new gpoint({Num("0"), Num("0")}));
  ganimation* animation = keep(new ganimation(p, path));
  animation->SetRange(Num("0"), Num("1"));
  animation->SetPositionFromFraction(Num("0.25"));
  construct_p_animation c(p, animation);
  RunOnce(&c);
  EXPECT_TRUE(p->IsDefined());
  EXPECT_EQ(At(p), "1E+0,0E+0");
  animation->position = ObcdFromClass(7);
  RunOnce(&c);
  EXPECT_FALSE(p->IsDefined());
}

TEST(GeometryPointConstructions, TheChoiceRowsOfCurvesAnimationsAndDistances) {
  constraint_engine e;
  gpoint* o = AddPoint(e, "O", "0", "0");
  gpoint* a = AddPoint(e, "A", "3", "0");
  auto* circle = new gcircle(o, a);
  e.AddObject(circle);
  const auto freed = [](gpoint* p) {
    p->optionFlags &= static_cast<uint16_t>(~(goption::kPinnedTentatively | goption::kPinned));
    return p;
  };
  // An animation on a circle moves a point, never a circle.
  gpoint* p = freed(AddPoint(e, "P", "3", "0"));
  e.AddObject(new ganimation(p, circle));
  EXPECT_EQ(ChosenConstructionName(p), "construct_p_animation");
  auto* c2 = new gbasic_circle(OBCDCircle({Num("1"), Num("1")}, Num("1")));
  e.AddObject(c2);
  e.AddObject(new ganimation(c2, circle));
  EXPECT_EQ(ChosenConstructionName(c2), "none");
  // A point on a curve alone follows it.
  gpoint* q = freed(AddPoint(e, "Q", "3", "0"));
  e.AddObject(new gon_curve(q, circle, 72));
  EXPECT_EQ(ChosenConstructionName(q), "construct_p_on_curve");
  // Three incidences place a circle until its radius is fixed.
  auto* k = new gbasic_circle(OBCDCircle({Num("0"), Num("0")}, Num("1")));
  e.AddObject(k);
  for (const char* y : {"0", "1", "2"}) e.AddObject(new gincidence(AddPoint(e, "X", "5", y), k));
  EXPECT_EQ(ChosenConstructionName(k), "construct_c_d_d_d");
  e.SetCircleRadius(k, Num("2"));
  EXPECT_EQ(ChosenConstructionName(k), "none");
  // A point on a parabola and on its own directrix.
  auto* directrix = new gline(OBCDLine(Num("0"), Num("1"), Num("1")));
  e.AddObject(directrix);
  gpoint* focus = AddPoint(e, "F", "0", "1");
  auto* parabola = new gcentral_conic(directrix, focus);
  e.AddObject(parabola);
  gpoint* r = freed(AddPoint(e, "R", "0", "-1"));
  e.AddObject(new gincidence(r, directrix));
  e.AddObject(new gon_curve(r, parabola, 72));
  EXPECT_EQ(ChosenConstructionName(r), "none");
  // The same on a line that is not the directrix meets the parabola.
  auto* across = new gline(OBCDLine(Num("1"), Num("0"), Num("-2")));
  e.AddObject(across);
  gpoint* s = freed(AddPoint(e, "S", "2", "1"));
  e.AddObject(new gincidence(s, across));
  e.AddObject(new gon_curve(s, parabola, 72));
  EXPECT_EQ(ChosenConstructionName(s), "construct_p_on_line_on_conic");
  // A pinned point with one relation (rank 3).
  gpoint* t = AddPoint(e, "T", "3", "0");
  t->optionFlags |= goption::kPinned;
  e.AddObject(new gincidence(t, k));
  EXPECT_EQ(ChosenConstructionName(t), "none");
}

}  // namespace
