// The straight objects on their own: directions, names and snap labels,
// parameters along a segment, the ray's rectangle test, the stream form
// read back, cloning that shares end points, the construction each would
// get, and the orientation bits of an angle between segments.
#include <gtest/gtest.h>

#include <string>

#include "geometry/constraints/construction.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/tests/test_objects.h"
#include "geometry/objects/type_codes.h"
#include "testing/bcd_literals.h"

namespace {

using qvtest::Num;
using qvtest::Text;

// The comparison is on text, so expected values must be in the form Text gives, such as 1E+0 for
// one and 2.5E-1 for a quarter.
std::string Pair(const OBCDPoint& p) { return Text(p.x) + "," + Text(p.y); }

// Hands back the pointer it was given, so a point can be created and named in one expression.
gpoint* Named(gpoint* p, const char* name) {
  p->SetName(QVString(name));
  return p;
}

std::string ChoiceOf(gobject* o) { return ChosenConstructionName(o); }

TEST(GeometryLineObjects, DirectionsAndFootPoints) {
  // The line is a·x + b·y + c = 0 and its direction is (b, -a). For x = 0 the coefficients are (1,
  // 0, 0), which gives (0, -1).
  gline x0(OBCDLine(Num("1"), Num("0"), Num("0")));
  EXPECT_EQ(Pair(x0.GetDirection()), "0E+0,-1E+0");
  // (0.6, 0.8) has length one, so the foot of the origin is -c·(a, b) = 2·(0.6, 0.8) = (1.2, 1.6),
  // with no division by the normal's length.
  gline slanted(OBCDLine(Num("0.6"), Num("0.8"), Num("-2")));
  EXPECT_EQ(Pair(slanted.GetDirection()), "8E-1,-6E-1");
  EXPECT_EQ(Pair(slanted.GetFootOfOrigin()), "1.2E+0,1.6E+0");
  gline axis;
  EXPECT_EQ(Text(axis.GetLine().b), "1E+0");
  EXPECT_EQ(axis.GetTypeCode(), 6u);
  EXPECT_EQ(axis.GetCEType(), 9u);
}

TEST(GeometryLineObjects, NamesAndSnapLabels) {
  gpoint* a = Named(new gpoint({Num("0"), Num("0")}), "A");
  gpoint* b = Named(new gpoint({Num("1"), Num("0")}), "B");
  // No SetName here: an unnamed segment takes its name from its end points, A and B.
  gsegment s(a, b);
  EXPECT_STREQ(s.GetName().Text(), "AB");
  EXPECT_STREQ(s.GetSnapLabel().Text(), "Snap toAB");
  // CreateLike makes a heap object of the kind it is called on, though the static type is
  // gsegment. The prototype is a temporary that is gone after this statement, and the test deletes
  // the result itself.
  gsegment* v = gvector().CreateLike(a, b);
  v->SetName(QVString("u"));
  EXPECT_STREQ(v->GetName().Text(), "Vector u");
  EXPECT_STREQ(v->GetSnapLabel().Text(), "Snap to Vectoru");
  EXPECT_TRUE(v->displayFlags & gdisplay::kLabel);
  EXPECT_EQ(v->AsBasicGeometry(), nullptr);
  gsegment* r = gsemi_infinite_line().CreateLike(a, b);
  r->SetName(QVString("r"));
  EXPECT_STREQ(r->GetName().Text(), "Ray r");
  EXPECT_STREQ(r->GetSnapLabel().Text(), "Snap to Liner");
  EXPECT_STREQ(gline().GetName().Text(), "Line");
  delete v;
  delete r;
}

TEST(GeometryLineObjects, ParameterAlongTheSegment) {
  struct Case {
    const char* qx;
    const char* x;
    const char* y;
    const char* foot;
    const char* t;
  };
  const Case cases[] = {
      {"4", "1", "3", "1E+0,0E+0", "2.5E-1"},
      {"4", "6", "-1", "6E+0,0E+0", "1.5E+0"},  // beyond Q: not clamped
      {"0", "1", "3", "0E+0,3E+0", "0E+0"},     // P = Q: the fallback line x = 0
  };
  // With P at the origin and Q on the x axis the parameter is x / qx: 1 / 4 = 0.25 and 6 / 4 =
  // 1.5. For P = Q that division has no meaning. The fallback line x = 0 then gives the foot (0,
  // 3) of the point (1, 3), and the parameter is 0.
  for (const Case& c : cases) {
    auto* p = new gpoint({Num("0"), Num("0")});
    auto* q = new gpoint({Num(c.qx), Num("0")});
    gsegment s(p, q);
    OBCDPoint foot;
    OBCD t;
    s.NearestPointNear(&foot, {Num(c.x), Num(c.y)}, &t);
    EXPECT_EQ(Pair(foot), c.foot) << c.qx << " " << c.x;
    EXPECT_EQ(Text(t), c.t) << c.qx << " " << c.x;
    OBCDPoint at;
    s.PointAtParameter(&at, t, 0, 0);
    // The way back from parameter to point is checked only for a real segment. With P = Q the foot
    // (0, 3) lies off the single point both ends share, so no parameter could lead to it.
    if (std::string(c.qx) != "0") {
      EXPECT_EQ(Pair(at), c.foot);
    }
  }
}

TEST(GeometryLineObjects, RayMeetsOnlyViewsAhead) {
  auto* p = new gpoint({Num("0"), Num("0")});
  auto* q = new gpoint({Num("1"), Num("0")});
  // The ray starts at the origin and passes through (1, 0). It crosses the box with x from 2 to 5,
  // but the box with x from -5 to -2 lies behind its start.
  gsemi_infinite_line ray(p, q);
  const OBCDRect ahead(Num("2"), Num("-1"), Num("5"), Num("1"));
  const OBCDRect behind(Num("-5"), Num("-1"), Num("-2"), Num("1"));
  EXPECT_TRUE(ray.IntersectsRect(ahead, 0));
  EXPECT_FALSE(ray.IntersectsRect(behind, 0));
  // The same end points as a segment stop at x = 1, short of the box that starts at x = 2. Being
  // finite, the segment has bounds to report, while the ray returns false.
  gsegment seg(p, q);
  EXPECT_FALSE(seg.IntersectsRect(ahead, 0));
  OBCDRect bounds;
  EXPECT_TRUE(seg.GetBounds(bounds, 0));
  EXPECT_FALSE(ray.GetBounds(bounds, 0));
}

TEST(GeometryLineObjects, CloneSharesEndPoints) {
  auto* a = Named(new gpoint({Num("0"), Num("0")}), "A");
  auto* b = Named(new gpoint({Num("1"), Num("0")}), "B");
  auto* c = Named(new gpoint({Num("0"), Num("1")}), "C");
  gob_list figure;
  auto* s = new gsegment(a, b);
  auto* t = new gvector(b, c);
  for (gobject* o : std::initializer_list<gobject*>{a, b, c, s, t}) figure.Append(o);
  gob_list copy;
  // Only the two segments are cloned, and they bring their end points along. The shared point b
  // must be copied once, so the count is three points plus two segments.
  for (gobject* o : std::initializer_list<gobject*>{s, t}) o->CloneInto(copy);
  ASSERT_EQ(copy.Count(), 5u);
  // Each original's clone field leads to its copy, which is how the test finds the new objects
  // without searching the list.
  auto* s2 = static_cast<gsegment*>(s->clone);
  auto* t2 = static_cast<gsegment*>(t->clone);
  // The copies share one end point as the originals did, and it is a new point, not b itself.
  EXPECT_EQ(s2->EndPoint(), t2->StartPoint());
  EXPECT_NE(s2->EndPoint(), b);
  EXPECT_EQ(t2->GetTypeCode(), 13u);
  EXPECT_EQ(s2->CommonEndpoint(t2), s2->EndPoint());
  // Swapping the ends leaves a segment the same but makes a different vector, because a vector's
  // direction counts in IsSameAs.
  gsegment reversed(s2->EndPoint(), s2->StartPoint());
  EXPECT_TRUE(s2->IsSameAs(&reversed));
  gvector backwards(t2->EndPoint(), t2->StartPoint());
  EXPECT_FALSE(t2->IsSameAs(&backwards));
  gvector same(t2->StartPoint(), t2->EndPoint());
  EXPECT_TRUE(t2->IsSameAs(&same));
}

TEST(GeometryLineObjects, StreamFormReadsBack) {
  auto* a = Named(new gpoint({Num("0"), Num("0")}), "A");
  auto* b = Named(new gpoint({Num("3"), Num("4")}), "B");
  auto* v = static_cast<gsegment*>(gvector().CreateLike(a, b));
  v->SetName(QVString("u"));
  v->congruenceGroup = 7;
  // The relations are added before the list is filled, because the two end point incidences are
  // written as objects of their own.
  v->AddImplicitRelations(nullptr);
  gob_list list;
  for (gobject* o : std::initializer_list<gobject*>{a, b, v, v->StartIncidence(), v->EndIncidence()})
    list.Append(o);
  const std::string bytes = geomtest::WriteList(list);
  gob_list back;
  ASSERT_EQ(geomtest::ReadList(bytes, back), 0);
  ASSERT_EQ(back.Count(), 5u);
  gsegment* v2 = nullptr;
  gob_iterator it;
  // The order of the objects is not relied on here: the vector is recognised by its type code, 13.
  for (gobject* o = back.First(it); o != nullptr; o = back.Next(it))
    if (o->GetTypeCode() == 13) v2 = static_cast<gsegment*>(o);
  ASSERT_NE(v2, nullptr);
  EXPECT_STREQ(v2->GetNameString().Text(), "u");
  EXPECT_EQ(v2->congruenceGroup, 7u);
  EXPECT_EQ(Pair(v2->EndPoint()->GetPoint()), "3E+0,4E+0");
  // The incidences read back must refer to the objects of the new list, with the point as a and
  // the vector as b.
  EXPECT_EQ(v2->StartIncidence()->a, v2->StartPoint());
  EXPECT_EQ(v2->EndIncidence()->b, v2);
  // Writing the read list again must give identical bytes, which also covers fields that are not
  // compared one by one above.
  EXPECT_EQ(geomtest::WriteList(back), bytes);
  list.DetachAll();
  back.DetachAll();
}

TEST(GeometryLineObjects, ConstructionChoiceByRelations) {
  struct Case {
    const char* what;
    uint32_t code;
    bool pinned;
    bool tieOutput;
    const char* expected;
  };
  const Case cases[] = {
      {"free", 0, false, false, "null_construction"},
      {"incidence", gtype::kIncidence, false, false, "construct_l_d"},
      {"angle", gtype::kAngle, false, false, "construct_l_a"},
      {"direction", gtype::kDirection, false, false, "construct_l_dir"},
      {"tangent to an ellipse", gtype::kEllipseTangency, false, false, "construct_l_tangent_to_conic"},
      {"dependency, output of the tie", gtype::kDependency, false, true, "null_construction"},
      {"dependency, not its output", gtype::kDependency, false, false, "none"},
      {"pinned and free", 0, true, false, "null_construction"},
      {"pinned with an incidence", gtype::kIncidence, true, false, "none"},
  };
  for (const Case& c : cases) {
    auto* line = new gline();
    // The three holds are released in reverse order at the end of each pass, so the relation goes
    // before the two objects it joins.
    QVLinkableRef hold(line);
    auto* other = new gpoint();
    QVLinkableRef holdOther(other);
    if (c.pinned) line->optionFlags |= goption::kPinned;
    edge* r = nullptr;
    // The argument order differs by relation: the line comes second for an incidence or an angle,
    // and first for a direction or a tangency.
    if (c.code == gtype::kIncidence) r = new gincidence(other, line);
    if (c.code == gtype::kAngle) r = new gangle(other, line, Num("1"));
    if (c.code == gtype::kDirection) r = new gdirection(line, other, {Num("1"), Num("1")});
    if (c.code == gtype::kEllipseTangency) r = new gellipse_tangency(line, other);
    // The second argument is the output of the tie. A line that is the output needs no
    // construction of its own, while as the input it gets "none".
    if (c.code == gtype::kDependency) r = c.tieOutput ? new gdependency(other, line) : new gdependency(line, other);
    QVLinkableRef holdRelation(r);
    // The choice depends on the relations attached to the line, so the relation is attached before
    // ChoiceOf and detached only after it.
    if (r != nullptr) r->Attach();
    EXPECT_EQ(ChoiceOf(line), c.expected) << c.what;
    if (r != nullptr) r->Detach();
  }
}

TEST(GeometryLineObjects, PinnedLineAtRankTwoKeepsItsValue) {
  auto* p = new gpoint();
  auto* q = new gpoint({Num("1"), Num("0")});
  auto* s = new gsegment(p, q);
  QVLinkableRef hold(s);
  // This adds the incidences of both end points, so the segment has rank 2 and is built as the
  // line through two points.
  s->AddImplicitRelations(nullptr);
  EXPECT_EQ(ChoiceOf(s), "construct_l_d_d");
  // A tentative pin counts two, on top of one for each incidence: 2 + 2 = 4, for which there is no
  // construction.
  s->optionFlags |= goption::kPinnedTentatively;
  // Rank 4 now: nothing.
  EXPECT_EQ(ChoiceOf(s), "none");
  s->Detach();
}

TEST(GeometryLineObjects, AngleOrientationOfSegmentsUsesTheirMidpoints) {
  struct Case {
    const char* qx;
    const char* qy;
    uint32_t orientation;
  };
  // Two segments from a common corner at the origin; the second end of the
  // second segment on either side.
  const Case cases[] = {{"0", "2", 2}, {"0", "-2", 0}, {"-2", "2", 2}};
  for (const Case& c : cases) {
    auto* o = new gpoint();
    auto* a = new gpoint({Num("2"), Num("0")});
    auto* b = new gpoint({Num(c.qx), Num(c.qy)});
    gsegment s(o, a);
    gsegment t(o, b);
    // The midpoints of the segments, not the origin (the lines' own foot
    // point), decide.
    EXPECT_EQ(Pair(s.GetFootOfOrigin()), "1E+0,0E+0");
    // Nine is no bit value. If AngleOrientation left both outputs unset, the combined number would
    // be 9 | 18 = 27, which matches no case.
    uint32_t bit0 = 9, bit1 = 9;
    AngleOrientation(&s, &t, &bit0, &bit1, false);
    // bit1 is the high bit, so an expected 2 means bit0 clear and bit1 set.
    EXPECT_EQ(bit0 | (bit1 << 1), c.orientation) << c.qx << "," << c.qy;
  }
}

}  // namespace
