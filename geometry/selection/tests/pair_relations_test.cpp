// The relations of two selected objects beyond distances: the angle and
// supplementary angle of line pairs and the angle edges they make, the
// congruence of two segments with its marks, the transformation of two
// points (its parameter typed, its dialog), a point on a curve, a line
// touching a conic and the system of two equations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/qv_drop_down_button.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gcongruence.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/curve_pair_selections.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/pair_selections.h"
#include "geometry/selection/point_line_circle_selections.h"
#include "geometry/selection/selection_host.h"
#include "geometry/selection/tests/selection_fixture.h"
#include "numbers/obcd_values.h"
#include "testing/kit_fixture.h"

namespace {

using geomseltest::SelectionFigure;
using qvtest::Num;

// Puts two objects of a solved figure into a pair selection, reads a relation as text, applies an
// edit, and checks the text together with the coordinates, edges and marks the edit leaves.
// ApplyEdit, IsLocked and Unlock work on the code last set by SetValueIndex, so tests set it
// first; relations that are chosen and not typed get a null text. MapHost answers the map dialog
// from a prepared matrix, and MeetingHost records the contact points it is asked for. Tests that
// read angles set the units first, and those that build a code button hold a KitRun.
std::string RelationTextOf(GeometrySelection& s, int32_t code) {
  QVString out;
  s.GetText(&out, code);
  return out.Text();
}

// Allows a difference below 1E-9, since solved coordinates need not be exact decimals.
bool RelationNear(const OBCD& a, const char* b) { return ObcdLess(ObcdAbs(ObcdMinus(a, Num(b))), Num("1E-9")) != 0; }

// The caller owns the button, hence the unique_ptr. A null button, which some pairs return, gives
// an empty list. The item array has no count: it ends at the entry whose bitmap is null, and the
// ids come out in the button's order.
std::vector<uint16_t> RelationCodes(GeometrySelection& s) {
  std::unique_ptr<QVDropDownButton> button(s.CreateCodeButton());
  std::vector<uint16_t> out;
  if (button == nullptr) return out;
  for (const QVDropDownItem* item = button->Items(); item->bitmap != nullptr; ++item) out.push_back(item->id);
  return out;
}

// Walks the engine's whole object list, which may still hold objects marked as removed; those are
// left out, so the count is that of the marks in force.
int32_t CountOfType(constraint_engine& e, uint32_t type) {
  int32_t n = 0;
  gob_iterator it;
  for (gobject* o = e.objects.First(it); o != nullptr; o = e.objects.Next(it))
    if (o->GetTypeCode() == type && !o->IsRemoved()) ++n;
  return n;
}

// A host whose map dialog answers with prepared values.
class MapHost : public GeometrySelectionHost {
 public:
  explicit MapHost(constraint_engine& e) : engine(e) {}
  constraint_engine& Engine() override { return engine; }
  // Plays a user who overwrites the whole map: each value is first saved in shown, then replaced
  // by the one in answer. The first two columns are the matrix and the third is the shift. The
  // values are written through the pointer, so the caller sees them after the return.
  uint16_t EditGeneralTransform(OBCD (*values)[2][3], bool filled) override {
    shownFilled = filled;
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) {
        shown[r][c] = (*values)[r][c];
        (*values)[r][c] = answer[r][c];
      }
    return 1002;
  }
  void UpdateCodeButton() override { ++buttons; }
  void FinishSelectionEdit() override { ++finished; }
  constraint_engine& engine;
  OBCD answer[2][3] = {};
  OBCD shown[2][3] = {};
  bool shownFilled = false;
  int buttons = 0;
  int finished = 0;
};

TEST_F(SelectionFigure, LinePairAnglesAndTheirSupplements) {
  geomseltest::SetUnits(2, 2);
  gline* horizontal = Line("0", "1", "0");
  gline* vertical = Line("1", "0", "0");
  gline* thirty = Line("-0.5", "0.8660254037844386", "0");  // 30 degrees
  gpoint* o = Point("0", "0");
  gpoint* a = Point("1", "0");
  // At 120 degrees from the x axis as seen from o, while a lies at 0 degrees.
  gpoint* b = Point("-0.5", "0.8660254037844386");
  gpoint* c = Point("2", "2");
  gsegment* oa = Join<gsegment>(o, a);
  gsegment* ob = Join<gsegment>(o, b);
  // Two separate points at the same place: the segment exists but has length 0.
  gsegment* zero = Join<gsegment>(c, Point("2", "2"));
  ASSERT_EQ(engine.Solve(), 0u);
  // Full lines meet at the smaller angle, so the line at 30 degrees gives 30. The segments share
  // the end o and are measured between their directions, which gives 120 and not 60. In each case
  // the supplement is 180 minus the angle, as 180 - 120 = 60.
  const struct {
    gobject* first;
    gobject* second;
    bool segments;
    const char* angle;
    const char* supplement;
  } cases[] = {
      {horizontal, vertical, false, "90", "90"},
      {horizontal, thirty, false, "30", "150"},
      {oa, ob, true, "120", "60"},
  };
  for (const auto& k : cases) {
    // A segment pair is a line pair too, so one pointer type holds both and the checks below run
    // unchanged for either.
    std::unique_ptr<geomsel::LineAndLineGeometrySelection> s(
        k.segments ? new geomsel::SegmentAndSegmentGeometrySelection(k.first, k.second)
                   : new geomsel::LineAndLineGeometrySelection(k.first, k.second));
    EXPECT_EQ(RelationTextOf(*s, geomsel::kAngleCode), k.angle);
    EXPECT_EQ(RelationTextOf(*s, geomsel::kSupplementaryAngleCode), k.supplement);
  }
  // A segment of length 0 has no direction: the angle is an error value.
  geomsel::LineAndLineGeometrySelection degenerate(zero, horizontal);
  OBCD v{};
  degenerate.GetValue(&v, geomsel::kAngleCode);
  // Checks the class of the number, because an error value has no figure to compare with.
  EXPECT_NE(ObcdKindClass(v), kBcdClassFinite);
}

TEST_F(SelectionFigure, TypedAnglesTurnTheLines) {
  geomseltest::SetUnits(2, 2);
  gpoint* o = Point("0", "0");
  gpoint* a = Point("3", "0");
  gpoint* b = Point("1", "1");
  gsegment* oa = Join<gsegment>(o, a);
  gsegment* ob = Join<gsegment>(o, b);
  // With o and a pinned, oa stays on the x axis and b is the free end, so a typed angle has to be
  // met by turning ob about o.
  o->optionFlags |= goption::kPinned;
  a->optionFlags |= goption::kPinned;
  ASSERT_EQ(engine.Solve(), 0u);
  geomsel::SegmentAndSegmentGeometrySelection s(oa, ob);
  // The button of two segments from one point lets the angle be obtuse.
  qvtest::KitRun kit;
  // Building the button also prepares the steps below: it comes before the typed angles, and acute
  // is 0 afterwards, so 120 can be typed and is read back as 120.
  EXPECT_EQ(RelationCodes(s), (std::vector<uint16_t>{2057, 2077, 2062, 2070, 2299}));
  EXPECT_EQ(s.acute, 0);
  for (const char* typed : {"120", "30"}) {
    s.SetValueIndex(geomsel::kAngleCode);
    // Takes off the lock of the angle typed before; otherwise 30 would have to be solved against
    // an edge that still holds 120.
    s.Unlock(engine);
    ASSERT_TRUE(s.ApplyEdit(engine, typed)) << typed;
    EXPECT_EQ(RelationTextOf(s, geomsel::kAngleCode), typed);
    EXPECT_TRUE(s.IsLocked(engine));
  }
  s.SetValueIndex(geomsel::kSupplementaryAngleCode);
  s.Unlock(engine);
  // Typing the supplement sets the angle to 180 - 45 = 135.
  ASSERT_TRUE(s.ApplyEdit(engine, "45"));
  EXPECT_EQ(RelationTextOf(s, geomsel::kAngleCode), "135");
  // A text that ends in an operator is refused.
  EXPECT_FALSE(s.ApplyEdit(engine, "x+"));
}

TEST_F(SelectionFigure, CongruenceMarksAreReusedImpliedAndUndoneOnFailure) {
  // The lengths start at 2 for ab and 3 for cd and ef. No point is pinned, so the engine is free
  // to change them to satisfy a mark.
  gpoint* a = Point("0", "0");
  gpoint* b = Point("2", "0");
  gpoint* c = Point("0", "1");
  gpoint* d = Point("0", "4");
  gpoint* e = Point("5", "5");
  gpoint* f = Point("5", "8");
  gsegment* ab = Join<gsegment>(a, b);
  gsegment* cd = Join<gsegment>(c, d);
  gsegment* ef = Join<gsegment>(e, f);
  ASSERT_EQ(engine.Solve(), 0u);
  geomsel::SegmentAndSegmentGeometrySelection s(ab, cd);
  s.SetValueIndex(geomsel::kCongruenceCode);
  EXPECT_EQ(RelationTextOf(s, geomsel::kCongruenceCode), "No");
  EXPECT_FALSE(s.IsLocked(engine));
  ASSERT_TRUE(s.ApplyEdit(engine, nullptr));
  EXPECT_EQ(RelationTextOf(s, geomsel::kCongruenceCode), "Yes");
  EXPECT_TRUE(s.IsLocked(engine));
  const int32_t marks = CountOfType(engine, gtype::kCongruence4);
  EXPECT_EQ(marks, 1);
  // Again: the mark is kept, no second one.
  ASSERT_TRUE(s.ApplyEdit(engine, nullptr));
  // cd ~ ef, then ab ~ ef is implied by the groups: no mark for it.
  geomsel::SegmentAndSegmentGeometrySelection t(cd, ef);
  t.SetValueIndex(geomsel::kCongruenceCode);
  ASSERT_TRUE(t.ApplyEdit(engine, nullptr));
  // The pair ab, ef has no mark of its own; it is tied through cd, which is marked with both.
  geomsel::SegmentAndSegmentGeometrySelection u(ab, ef);
  u.SetValueIndex(geomsel::kCongruenceCode);
  ASSERT_TRUE(u.ApplyEdit(engine, nullptr));
  // Four accepted edits have left two marks: the repeated one and the implied one added nothing.
  EXPECT_EQ(CountOfType(engine, gtype::kCongruence4), 2);
  EXPECT_EQ(RelationTextOf(u, geomsel::kCongruenceCode), "Yes");
  // Unlocked: the mark between the two goes.
  s.Unlock(engine);
  EXPECT_FALSE(s.IsLocked(engine));
  // The mark left is that of cd and ef; Unlock takes away the one between its own two segments.
  EXPECT_EQ(CountOfType(engine, gtype::kCongruence4), 1);
}

TEST_F(SelectionFigure, ACongruenceTheFigureCannotHoldLeavesItAsBefore) {
  gpoint* a = Point("0", "0");
  gpoint* b = Point("2", "0");
  gpoint* c = Point("0", "1");
  gpoint* d = Point("0", "4");
  // Four pinned ends fix the lengths at 2 and 3, so no solution can make the segments congruent.
  for (gpoint* p : {a, b, c, d}) p->optionFlags |= goption::kPinned;
  gsegment* ab = Join<gsegment>(a, b);
  gsegment* cd = Join<gsegment>(c, d);
  ASSERT_EQ(engine.Solve(), 0u);
  geomsel::SegmentAndSegmentGeometrySelection s(ab, cd);
  s.SetValueIndex(geomsel::kCongruenceCode);
  EXPECT_FALSE(s.ApplyEdit(engine, nullptr));
  // The refused edit must take its own mark back out; a mark left behind would ask for the
  // impossible at each later solve.
  EXPECT_EQ(CountOfType(engine, gtype::kCongruence4), 0);
  EXPECT_FALSE(s.IsLocked(engine));
  EXPECT_TRUE(RelationNear(b->GetPoint().x, "2"));
  EXPECT_TRUE(RelationNear(d->GetPoint().y, "4"));
  // Solving once more proves that the engine is free of the failed attempt, which the coordinates
  // alone would not show.
  EXPECT_EQ(engine.Solve(), 0u);
}

TEST_F(SelectionFigure, PointPairsOfferAndEditTheirTransformation) {
  geomseltest::SetUnits(2, 2);
  qvtest::KitRun kit;
  gpoint* centre = Point("0", "0");
  gpoint* source = Point("2", "1");
  // Both maps start out moving nothing: this rotation is by 0, and the dialog below finds the new
  // general map with 1 in its first place and no shift in y. The two images therefore begin at (2,
  // 1) with the source.
  gcentral_transform* turn = engine.AddRotation(centre, ObcdZero());
  engine.CreateTransformedCopyOf(source, turn, centre, 0, 0, 0);
  auto* map = new gtransform();
  engine.Register(map);
  engine.CreateTransformedCopyOf(source, map, nullptr, 0, 0, 0);
  ASSERT_EQ(engine.Solve(), 0u);
  // Both images come from the same source, so they are told apart by the map they were made under.
  gobject* turned = source->FindImageUnder(turn);
  gobject* mapped = source->FindImageUnder(map);
  ASSERT_NE(turned, nullptr);
  ASSERT_NE(mapped, nullptr);
  geomsel::PointAndPointGeometrySelection rotation(source, turned);
  // The code between 2070 and 2299 follows the map that relates the points: 2075 for the rotation,
  // 2079 for the general map. The source and the centre are related by no map and get neither.
  EXPECT_EQ(RelationCodes(rotation), (std::vector<uint16_t>{2070, 2075, 2299}));
  geomsel::PointAndPointGeometrySelection plain(source, mapped);
  EXPECT_EQ(RelationCodes(plain), (std::vector<uint16_t>{2070, 2079, 2299}));
  geomsel::PointAndPointGeometrySelection none(source, centre);
  EXPECT_EQ(RelationCodes(none), (std::vector<uint16_t>{2070, 2299}));

  // A typed rotation angle of 90 (degrees) turns the image a quarter turn.
  rotation.SetValueIndex(geomsel::kRotationCode);
  ASSERT_TRUE(rotation.ApplyEdit(engine, "90"));
  // A quarter turn about the origin takes (x, y) to (-y, x), so (2, 1) goes to (-1, 2).
  EXPECT_TRUE(RelationNear(turned->GetPoint().x, "-1"));
  EXPECT_TRUE(RelationNear(turned->GetPoint().y, "2"));
  EXPECT_EQ(RelationTextOf(rotation, geomsel::kRotationCode), "90");
  // A readable number can be refused as well: 1E8 is not taken as an angle.
  EXPECT_FALSE(rotation.ApplyEdit(engine, "1E8"));

  // 2079: the dialog shows the map filled, its answer moves the image, and
  // the distance is shown after.
  MapHost host(engine);
  // Applied to the source (2, 1), the first row gives 0*2 - 1*1 + 1 = 0 and the second 1*2 + 0*1 +
  // 0 = 2, so the image must land on (0, 2).
  const char* answer[2][3] = {{"0", "-1", "1"}, {"1", "0", "0"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) host.answer[r][c] = Num(answer[r][c]);
  plain.SetValueIndex(geomsel::kTransformationCode);
  QVString error;
  EXPECT_TRUE(plain.OnCodeChosen(host, &error));
  EXPECT_TRUE(host.shownFilled);
  EXPECT_TRUE(RelationNear(host.shown[0][0], "1"));
  EXPECT_TRUE(RelationNear(host.shown[1][2], "0"));
  EXPECT_TRUE(RelationNear(mapped->GetPoint().x, "0"));
  EXPECT_TRUE(RelationNear(mapped->GetPoint().y, "2"));
  // The selection leaves the transformation code by itself once the map is applied. A test that
  // went on to edit would have to set the code again.
  EXPECT_EQ(plain.valueIndex, geomsel::kLengthCode);
  EXPECT_EQ(geomseltest::MathText(plain), "[[0,-1],[1,0]]\xEE\x92[[x],[y]]+[[1],[0]]");
  EXPECT_EQ(host.buttons, 1);
  EXPECT_EQ(host.finished, 1);
  // Without a relating map: only the distance is shown after.
  none.SetValueIndex(geomsel::kTransformationCode);
  // The code counts as taken although the points have no map to edit, and the finished count stays
  // at 1.
  EXPECT_TRUE(none.OnCodeChosen(host, &error));
  EXPECT_EQ(none.valueIndex, geomsel::kLengthCode);
  EXPECT_EQ(host.finished, 1);
}

// A host that records the meeting points it is asked to make.
class MeetingHost : public GeometrySelectionHost {
 public:
  explicit MeetingHost(constraint_engine& e) : engine(e) {}
  constraint_engine& Engine() override { return engine; }
  // Reports success without making a point, so the figure stays as the test built it and the
  // record shows what was asked, the line before the circle.
  bool IntersectLineAndCircle(gobject* line, gobject* circle) override {
    asked.emplace_back(line, circle);
    return true;
  }
  constraint_engine& engine;
  std::vector<std::pair<gobject*, gobject*>> asked;
};

TEST_F(SelectionFigure, TangencyMakesAPointOfContactOnlyWhenThereIsNone) {
  gpoint* centre = Point("0", "0");
  gcircle* circle = Circle(centre, Point("2", "0"));
  gline* line = Line("0", "1", "-2");  // y = 2
  // The centres are 5 apart and the radii are 2 and 3, so the circles touch, at (2, 0).
  gcircle* other = Circle(Point("5", "0"), Point("8", "0"));
  ASSERT_EQ(engine.Solve(), 0u);
  MeetingHost host(engine);
  geomsel::LineAndCircleGeometrySelection touching(line, circle);
  touching.SetValueIndex(geomsel::kLengthCode);
  // The length code of a line and a circle asks for no contact point, whereas two circles ask for
  // one under the same code below.
  EXPECT_FALSE(touching.EnsureIntersection(host));
  touching.SetValueIndex(geomsel::kTangencyCode);
  EXPECT_TRUE(touching.EnsureIntersection(host));
  geomsel::CircleAndCircleGeometrySelection circles(circle, other);
  circles.SetValueIndex(geomsel::kLengthCode);
  EXPECT_TRUE(circles.EnsureIntersection(host));
  using Asked = std::vector<std::pair<gobject*, gobject*>>;
  // Two requests for three calls: the one that returned false asked for nothing.
  EXPECT_EQ(host.asked, (Asked{{line, circle}, {circle, other}}));
  // A point on both already: nothing is asked.
  gpoint* contact = Point("0", "2");
  // One incidence for each object records that the contact lies on both; (0, 2) satisfies y = 2
  // and is 2 away from the centre.
  engine.AddObject(new gincidence(contact, line));
  engine.AddObject(new gincidence(contact, circle));
  ASSERT_EQ(engine.Solve(), 0u);
  // Still true, since a contact exists, but the record below keeps its two entries.
  EXPECT_TRUE(touching.EnsureIntersection(host));
  EXPECT_EQ(host.asked.size(), 2u);
}

TEST_F(SelectionFigure, PointsOnCurvesAndLinesTouchingConics) {
  auto* f = new gfunction("x^2");
  engine.AddObject(f);
  gpoint* on = Point("1", "1");
  gpoint* off = Point("1", "3");
  // The ellipse x^2 + 4y^2 = 4 reaches 2 along x and 1 along y. The line y = 1 touches it at (0,
  // 1), and y = 0 cuts it at (-2, 0) and (2, 0).
  auto* ellipse = new gellipse(OBCDEllipse(Num("1"), Num("4"), Num("0"), Num("0"), Num("0"), Num("-4")));
  engine.AddObject(ellipse);
  gline* touching = Line("0", "1", "-1");  // y = 1
  gline* crossing = Line("0", "1", "0");   // y = 0
  ASSERT_EQ(engine.Solve(), 0u);
  geomsel::PointAndCurveGeometrySelection yes(on, f);
  geomsel::PointAndCurveGeometrySelection no(off, f);
  EXPECT_EQ(RelationTextOf(yes, geomsel::kOnObjectCode), "Yes");
  EXPECT_EQ(RelationTextOf(no, geomsel::kOnObjectCode), "No");
  no.SetValueIndex(geomsel::kOnObjectCode);
  // Adds an edge that holds the point on the graph, and the engine moves the point to meet it: (1,
  // 3) is off the curve, as 1*1 is not 3.
  ASSERT_TRUE(no.ApplyEdit(engine, nullptr));
  EXPECT_TRUE(no.IsLocked(engine));
  EXPECT_EQ(RelationTextOf(no, geomsel::kOnObjectCode), "Yes");
  auto* edge = static_cast<gon_curve*>(off->FindRelationByCEType(30));
  // An assert, because the tag is read through the pointer next.
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->tag, geomsel::kOnCurveSetting);
  // Where on the graph the point ends up is left open; what counts is that y and x*x agree within
  // 1E-9.
  EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdMinus(off->GetPoint().y, ObcdMultiply(off->GetPoint().x, off->GetPoint().x))),
                       Num("1E-9")) != 0);

  geomsel::LineAndConicGeometrySelection tangent(touching, ellipse);
  geomsel::LineAndConicGeometrySelection secant(crossing, ellipse);
  EXPECT_EQ(RelationTextOf(tangent, geomsel::kTangencyCode), "Yes");
  EXPECT_EQ(RelationTextOf(secant, geomsel::kTangencyCode), "No");
  secant.SetValueIndex(geomsel::kTangencyCode);
  // The system checked at the end still shows the ellipse as x^2+4y^2-4=0, so it is the line that
  // gives way here.
  ASSERT_TRUE(secant.ApplyEdit(engine, nullptr));
  EXPECT_EQ(RelationTextOf(secant, geomsel::kTangencyCode), "Yes");

  gpoint* c0 = Point("5", "5");
  gcircle* circle = Circle(c0, Point("6", "5"));
  ASSERT_EQ(engine.Solve(), 0u);
  geomsel::CircleAndConicGeometrySelection pair(circle, ellipse);
  qvtest::KitRun kit;
  // This pair offers no codes, so null is its regular answer and callers must expect it.
  EXPECT_EQ(pair.CreateCodeButton(), nullptr);
  // Centre (5, 5) and radius 1 give (x-5)^2 + (y-5)^2 = 1, and expanded the constant is 25 + 25 -
  // 1 = 49.
  EXPECT_EQ(geomseltest::MathText(pair),
            "solve({x^2+y^2-10\xEE\x92x-10\xEE\x92y+49=0,x^2+4\xEE\x92y^2-4=0},{x,y})");
}

// A point held on a graph runs along it over the graph's domain from 0, its
// on-curve lock taken off for the animation that now holds it there; a
// point with a conic the host animates is the host's animation.
TEST_F(SelectionFigure, APointOnAGraphRunsOverTheDomainFreedOfItsLock) {
  auto* f = new gfunction("x^2");
  engine.AddObject(f);
  // The domain is 5 long and a fraction f stands for the parameter -2 + 5*f. Parameter 0 is
  // therefore the fraction 2/5 = 0.4, where the run starts.
  f->SetParameterRange(Num("-2"), Num("3"));
  gpoint* p = Point("1", "1");
  engine.AddObject(new gon_curve(p, f, geomsel::kOnCurveSetting));
  ASSERT_EQ(engine.Solve(), 0u);
  MeetingHost host(engine);
  geomsel::PointAndCurveGeometrySelection pair(p, f);
  // The animation comes back outside the engine; the caller adds it, as done below.
  ganimation* run = pair.AddAnimation(host, OBCDRect(Num("-5"), Num("-5"), Num("5"), Num("5")));
  ASSERT_NE(run, nullptr);
  // The on-curve edge is gone as soon as the animation is made, before it joins the engine, so the
  // two do not hold the point at once.
  EXPECT_EQ(p->FindRelationByCEType(30), nullptr);
  // It starts where parameter 0 puts it.
  EXPECT_EQ(ObcdEqual(run->FractionOfPosition(), Num("0.4")), 1);
  engine.AddObject(run);
  // On y = x^2 the two ends of the domain give (-2, 4) and (3, 9), and the starting fraction gives
  // (0, 0).
  const struct {
    const char* fraction;
    const char* x;
    const char* y;
  } kPlaces[] = {{"0", "-2", "4"}, {"0.4", "0", "0"}, {"1", "3", "9"}};
  for (const auto& place : kPlaces) {
    run->SetPositionFromFraction(Num(place.fraction));
    // Setting the fraction changes the animation; the point's coordinates are read after this
    // solve.
    ASSERT_EQ(engine.Solve(), 0u);
    EXPECT_EQ(ObcdEqual(p->GetPoint().x, Num(place.x)), 1) << place.fraction;
    EXPECT_EQ(ObcdEqual(p->GetPoint().y, Num(place.y)), 1) << place.fraction;
  }
  auto* ellipse = new gellipse(OBCDEllipse(Num("1"), Num("4"), Num("0"), Num("0"), Num("0"), Num("-4")));
  engine.AddObject(ellipse);
  geomsel::PointAndCurveGeometrySelection round(Point("2", "0"), ellipse);
  // Null here means that nothing is left for the caller to add, so a caller has to test the result
  // before passing it to AddObject.
  EXPECT_EQ(round.AddAnimation(host, OBCDRect()), nullptr);
}

}  // namespace
