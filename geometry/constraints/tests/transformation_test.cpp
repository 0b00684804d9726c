// Transformations and images in the engine: images follow their sources and
// drag them back, a transformation nothing defines keeps its parameters, the
// reflection by a point and its image, the centre moved from its saved place,
// the choice rows, the image lookup and removal with the defining object.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/constraints/tests/figure_helpers.h"
#include "geometry/constraints/transform_constructions.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/image_relations.h"
#include "numbers/obcd_values.h"
#include "testing/bcd_literals.h"

namespace {

using geomfig::AddPoint;
using geomfig::At;
using geomfig::Drag;
using qvtest::Num;
using qvtest::Text;

// Checks transformations and the images they make, mostly inside an engine. A transformation is
// added first, CreateImage or CreateTransformedCopyOf derives objects from it, and Solve brings
// sources, images and parameters into agreement after a Drag. Some tests bypass the engine and
// attach relations or set ranks directly to look at one choice of construction. Results that went
// through trigonometry or a normalised mirror are rounded to ten digits before they are compared
// as text.
std::string CentreOf(const gcentral_transform* t) { return Text(t->centre.x) + "," + Text(t->centre.y); }

// To ten significant digits, past the rounding of the trigonometry.
OBCD ObcdRoundTo(OBCD x, uint16_t digits) {
  // Rounds the by-value copy in place, so the caller's number keeps its full digits.
  ObcdRoundSignificant(x, digits);
  return x;
}

TEST(GeometryTransformations, AnImageFollowsItsSourceAndDragsItBack) {
  constraint_engine e;
  gpoint* c = AddPoint(e, "C", "0", "0");
  gpoint* p = AddPoint(e, "P", "1", "1");
  gcentral_transform* d = e.AddDilatation(c, Num("2"));
  gobject* q = e.CreateImage(d, p, nullptr, 0, 0, 254);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->GetNameString().Text(), std::string("P'"));
  EXPECT_EQ(At(q), "2E+0,2E+0");
  // Asked again, the image is the one it has.
  EXPECT_EQ(e.CreateImage(d, p, nullptr, 0, 0, 254), q);
  // An object given as the third argument is returned as the image, here even the source itself.
  EXPECT_EQ(e.CreateImage(d, p, p, 0, 0, 254), p);
  ASSERT_EQ(e.Solve(), 0u);
  Drag(e, p, "3", "1");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(At(q), "6E+0,2E+0");
  // Dragging the image runs the map backwards: (4,6) halved about the centre (0,0) puts P at
  // (2,3).
  Drag(e, static_cast<gpoint*>(q), "4", "6");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(At(p), "2E+0,3E+0");
  // The centre moves the dilatation with it.
  Drag(e, c, "1", "1");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(CentreOf(d), "1E+0,1E+0");
  const OBCDPoint pp = p->GetPoint(), pq = q->GetPoint();
  // With the centre at (1,1) and factor 2 the image is 1 + 2(x − 1) = 2x − 1. The difference is
  // tested against zero, so it does not matter whether P or its image moved.
  EXPECT_EQ(Text(ObcdMinus(pq.x, ObcdMinus(ObcdPlus(pp.x, pp.x), Num("1")))), "0E+0");
  EXPECT_EQ(Text(ObcdMinus(pq.y, ObcdMinus(ObcdPlus(pp.y, pp.y), Num("1")))), "0E+0");
}

TEST(GeometryTransformations, ATransformationNothingDefinesKeepsItsParameters) {
  constraint_engine e;
  gpoint* p = AddPoint(e, "P", "1", "0");
  auto* r = new grotation({Num("0"), Num("0")}, Num("1.5707963267949"));
  // Registered directly with no defining object, so nothing in the figure can supply its centre or
  // angle. The angle is a quarter turn in radians: P at (2,0) goes to (0,2).
  e.Register(r);
  gobject* q = e.CreateImage(r, p, nullptr, 0, 0, 254);
  ASSERT_EQ(e.Solve(), 0u);
  Drag(e, p, "2", "0");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(CentreOf(r), "0E+0,0E+0");
  EXPECT_EQ(Text(r->parameter), "1.5707963267949E+0");
  EXPECT_EQ(Text(ObcdRoundTo(q->GetPoint().y, 10)), "2E+0");
  construction* c = nullptr;
  r->rank = 0;
  ASSERT_TRUE(r->GetConstruction(&c, true));
  std::unique_ptr<construction> held(c);
  EXPECT_STREQ(c->Name(), "null_construction");
  // A rotation refuses rank 4, whereas the reflection in the next test is built from its two image
  // relations at that rank.
  r->rank = 4;
  EXPECT_FALSE(r->GetConstruction(nullptr, false));
}

TEST(GeometryTransformations, AReflectionByAPointAndItsImageTakesTheSourceSide) {
  // Both orders of attaching are tried, because the construction must start from the source P and
  // not from whichever relation was attached first.
  for (bool sourceFirst : {true, false}) {
    auto* reflection = new greflection();
    QVLinkableRef hold(reflection);
    auto* p = new gpoint({Num("0"), Num("0")});
    auto* q = new gpoint({Num("4"), Num("2")});
    QVLinkableRef hp(p), hq(q);
    // The last argument tells the sides apart: 1 for the source P, 0 for its image Q.
    auto* from = new gimage(reflection, p, 1);
    auto* to = new gimage(reflection, q, 0);
    QVLinkableRef hf(from), ht(to);
    gimage* order[2] = {sourceFirst ? from : to, sourceFirst ? to : from};
    for (gimage* g : order) g->Attach();
    from->SetPartner(to);
    to->SetPartner(from);
    // No engine keeps the rank here, so it is brought up to date by hand once both relations are
    // attached; the choice of construction depends on it.
    reflection->UpdateRank();
    ASSERT_EQ(reflection->rank, 4u);
    construction* c = nullptr;
    ASSERT_TRUE(reflection->GetConstruction(&c, true));
    std::unique_ptr<construction> held(c);
    auto* pp = dynamic_cast<construct_reflection_p_p*>(c);
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(HeldObject(pp->point), p) << sourceFirst;
    c->Compute();
    // The mirror is the perpendicular bisector of P and Q: it maps P onto Q.
    const OBCDPoint m = OBCDTransform::ApplyToPoint(reflection->transform, p->GetPoint());
    // P = (0,0) and Q = (4,2) have the bisector 2x + y = 5 through (2,1), and mirroring the origin
    // in it gives (4,2).
    EXPECT_EQ(Text(ObcdRoundTo(m.x, 10)) + "," + Text(ObcdRoundTo(m.y, 10)), "4E+0,2E+0");
    // The relations were attached by hand, so they are detached by hand before the references to
    // them go.
    from->Detach();
    to->Detach();
  }
}

TEST(GeometryTransformations, OnlyTheCentralOnesFollowApplyTransformFromTheSavedCentre) {
  grotation r({Num("1"), Num("2")}, Num("0.5"));
  gdilatation d({Num("1"), Num("2")}, Num("3"));
  r.SaveState();
  d.SaveState();
  const OBCDTransform shift = OBCDTransform::Translation({Num("10"), Num("0")});
  // Applying the same shift twice shows that it starts from the saved centre each time: x becomes
  // 1 + 10 = 11, not 21.
  for (int i = 0; i < 2; ++i) {
    r.ApplyTransform(shift);
    d.ApplyTransform(shift);
  }
  EXPECT_EQ(CentreOf(&r), "1.1E+1,2E+0");
  EXPECT_EQ(CentreOf(&d), "1.1E+1,2E+0");
  // The matrix has to follow the centre. For factor 3 about x = 11 the map is 3x + (1 − 3)·11, so
  // the constant term is −22.
  EXPECT_EQ(Text(d.transform.matrix.m[0][2]), "-2.2E+1");
  greflection m(OBCDLine(Num("1"), Num("0"), Num("-1")));
  gtranslation t({Num("1"), Num("1")});
  m.ApplyTransform(shift);
  t.ApplyTransform(shift);
  // The shift leaves the mirror and the translation vector as they were built.
  EXPECT_EQ(Text(m.mirror.c), "-1E+0");
  EXPECT_EQ(Text(t.vector.x), "1E+0");
  // SwapState twice restores; once gives the saved centre back.
  EXPECT_EQ(r.SwapState(), 0);
  EXPECT_EQ(CentreOf(&r), "1E+0,2E+0");
  r.SwapState();
  EXPECT_EQ(CentreOf(&r), "1.1E+1,2E+0");
}

TEST(GeometryTransformations, PreservesCirclesOfTheNamedKindsAndThePlainMap) {
  EXPECT_TRUE(grotation().PreservesCircles());
  EXPECT_TRUE(gdilatation().PreservesCircles());
  EXPECT_TRUE(greflection().PreservesCircles());
  EXPECT_TRUE(gtranslation().PreservesCircles());
  // The general transformation denies it unless it is constructed with true, since its matrix may
  // stretch the axes unequally, as the scaling by 2 and 1 further down does.
  EXPECT_FALSE(gtransform().PreservesCircles());
  EXPECT_TRUE(gtransform(true).PreservesCircles());
}

TEST(GeometryTransformations, TheChoiceRowsOfImagesAndCentres) {
  constraint_engine e;
  gpoint* c = AddPoint(e, "C", "0", "0");
  gpoint* p = AddPoint(e, "P", "1", "1");
  gcentral_transform* d = e.AddDilatation(c, Num("2"));
  gobject* q = e.CreateImage(d, p, nullptr, 0, 0, 254);
  // Freed of their tentative pins: the image from the source, the centre
  // from the dilatation.
  for (gobject* o : {static_cast<gobject*>(q), static_cast<gobject*>(c)})
    o->optionFlags &= static_cast<uint16_t>(~goption::kPinnedTentatively);
  EXPECT_EQ(ChosenConstructionName(q), "construct_transformation_image");
  EXPECT_EQ(ChosenConstructionName(c), "construct_p_central_transform");
  // The dilatation itself waits for its image relations to be placed.
  EXPECT_EQ(ChosenConstructionName(d), "none");
}

TEST(GeometryTransformations, RemovedWithTheDefiningObjectAndThePairTogether) {
  constraint_engine e;
  gpoint* c = AddPoint(e, "C", "0", "0");
  gpoint* p = AddPoint(e, "P", "1", "1");
  gcentral_transform* d = e.AddDilatation(c, Num("2"));
  gobject* q = e.CreateImage(d, p, nullptr, 0, 0, 254);
  // The dilatation is defined by C and goes with it; P was just the source of an image and must
  // survive.
  e.RemoveWithDependents(c);
  EXPECT_TRUE(d->IsRemoved());
  gob_iterator it;
  for (gobject* o = e.objects.First(it); o != nullptr; o = e.objects.Next(it))
    EXPECT_NE(o->GetTypeCode(), 40u);
  EXPECT_FALSE(p->IsRemoved());
  (void)q;
}

// The object the figure took last that is not a relation.
gobject* NewestObject(const constraint_engine& e) {
  // Searches from the back and skips relations, which may have been added after the object they
  // belong to. The index is tested before it is decremented, so the unsigned count stops at zero
  // without wrapping, and an empty list gives null.
  for (size_t i = e.userObjects.RawCount(); i-- > 0;)
    if (!e.userObjects.RawAt(i)->IsEdge()) return e.userObjects.RawAt(i);
  return nullptr;
}

// Tells an object that is itself tied to its source by an image relation from one rebuilt on the
// images of its points.
bool HasImageRelation(const gobject* o) { return o->FindRelationByCEType(25) != nullptr; }

TEST(GeometryTransformations, ACircleIsRebuiltOnItsPointsOrBecomesAnEllipse) {
  constraint_engine e;
  gpoint* o = AddPoint(e, "O", "0", "0");
  gpoint* a = AddPoint(e, "A", "3", "0");
  auto* k = new gcircle(o, a);
  k->SetName(QVString("K"));
  e.AddObject(k);
  gpoint* c = AddPoint(e, "C", "1", "1");
  // A half turn about (1,1) keeps circles, so the copy is a real gcircle standing on the images of
  // O and A, and needs no image relation of its own.
  gcentral_transform* r = e.AddRotation(c, Num("3.14159265358979"));
  e.CreateTransformedCopyOf(k, r, nullptr, 0, 0, 254);
  // The copy is fetched by position in the list, so this must come before anything else is added
  // to the figure.
  auto* k2 = dynamic_cast<gcircle*>(NewestObject(e));
  ASSERT_NE(k2, nullptr);
  EXPECT_FALSE(HasImageRelation(k2));
  EXPECT_EQ(o->FindImageUnder(r), HeldObject(k2->centre));
  EXPECT_EQ(k2->GetNameString().Text(), std::string("K'"));
  auto* stretch = new gtransform();
  // Doubling x alone does not keep circles; the copy becomes an ellipse, held to the circle by an
  // image relation.
  stretch->transform = OBCDTransform::Scaling(Num("2"), Num("1"));
  e.AddObject(stretch);
  e.CreateTransformedCopyOf(k, stretch, nullptr, 0, 0, 254);
  auto* ellipse = dynamic_cast<gellipse*>(NewestObject(e));
  ASSERT_NE(ellipse, nullptr);
  EXPECT_TRUE(HasImageRelation(ellipse));
  ASSERT_EQ(e.Solve(), 0u);
  Drag(e, a, "4", "0");
  ASSERT_EQ(e.Solve(), 0u);
  EXPECT_EQ(Text(ObcdRoundTo(k2->GetRadius(), 10)), "4E+0");
  // A at (4,0) gives the circle radius 4. The rotated copy keeps it, while the ellipse has 2·4 = 8
  // along x and 4 along y.
  EXPECT_EQ(Text(ellipse->conic.end1.x) + "," + Text(ellipse->conic.end2.y), "8E+0,4E+0");
}

TEST(GeometryTransformations, AnArcImageUnderAMirrorSwapsItsEnds) {
  constraint_engine e;
  gpoint* o = AddPoint(e, "O", "0", "0");
  gpoint* s = AddPoint(e, "S", "2", "0");
  gpoint* t = AddPoint(e, "T", "0", "2");
  auto* arc = new garc(s, t, o, 0, 0);
  e.AddObject(arc);
  // This is the line x = 0. S at (2,0) is mirrored to (−2,0), while T lies on the axis and its
  // image falls on the same place.
  auto* axis = new gline(OBCDLine(Num("1"), Num("0"), Num("0")));
  e.AddObject(axis);
  greflection* m = e.AddReflection(axis);
  e.CreateTransformedCopyOf(arc, m, nullptr, 0, 0, 254);
  auto* arc2 = dynamic_cast<garc*>(NewestObject(e));
  ASSERT_NE(arc2, nullptr);
  // The image of T starts the mirrored arc, and its end is bound only by
  // the end point's own image pair.
  EXPECT_EQ(HeldObject(arc2->through), t->FindImageUnder(m));
  EXPECT_EQ(HeldObject(arc2->end), s->FindImageUnder(m));
  EXPECT_EQ(HeldObject(arc2->endIncidence), nullptr);
  EXPECT_FALSE(arc2->endFree);
}

}  // namespace
