// Curves and selection-wide operations of a drawing: arcs (an arc standing
// already is refused), ellipses with their centre first, conics and
// parabolas, tangents, a tap on an ellipse, measurements, annotations,
// copies, a segment moved with its ends and the images of a selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gcentral_conic.h"
#include "geometry/objects/gellipse3points.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/relations.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_values.h"
#include "system/install_shell.h"
#include "testing/bcd_literals.h"

namespace {

using geomapp::GeometryDocument;
using qvtest::Num;
using qvtest::Text;

class CurveConstructions : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::InstallSystemShell();
    d.SetGridMode(2);
  }
  static OBCDPoint At(const char* x, const char* y) { return {Num(x), Num(y)}; }
  // Compares the exact decimal text, without tolerance, so a solved coordinate must come out as
  // precisely 2E+0 and not merely close to it.
  static std::string Where(const gobject* o) { return Text(o->GetPoint().x) + "," + Text(o->GetPoint().y); }
  // Counts instead of answering yes or no, so an expected 1 also rules out a doubled tie.
  static int Relations(gobject* o, uint32_t type) {
    int n = 0;
    gob_iterator it;
    for (gobject* r = o->Relations()->First(it); r != nullptr; r = o->Relations()->Next(it))
      n += r->GetTypeCode() == type ? 1 : 0;
    return n;
  }
  // Replaces the selection. The marks are the input and d.selection is derived from them, so old
  // marks go first and the rebuild comes last; without it d.selection would not follow the new
  // marks.
  void Select(std::initializer_list<gobject*> objects) {
    d.DeselectAllMarks();
    for (gobject* o : objects) o->displayFlags |= gdisplay::kMarked;
    d.RebuildSelection();
  }
  GeometryDocument d;
  const OBCD pick = Num("0.1875");
  const OBCD snap = Num("0.015625");
};

TEST_F(CurveConstructions, ArcsAndTheArcThatStandsAlready) {
  // The positions are centre, start and end, in that order; the radius of 2 is the distance from
  // the centre to the start.
  auto* arc = dynamic_cast<garc*>(d.MakeArcThrough(At("0", "0"), At("2", "0"), At("0", "2"), pick, snap));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(Where(arc->CentrePoint()) + " " + Where(arc->StartPoint()) + " " + Where(arc->EndPoint()),
            "0E+0,0E+0 2E+0,0E+0 0E+0,2E+0");
  EXPECT_EQ(Text(arc->GetCircle().radius), "2E+0");
  // The count is taken to show that the refused arc leaves nothing behind: the same three
  // positions find the points already there, and no new object may remain.
  const uint32_t count = d.Objects().Count();
  EXPECT_EQ(d.MakeArcThrough(At("0", "0"), At("2", "0"), At("0", "2"), pick, snap), nullptr);
  EXPECT_EQ(d.Objects().Count(), count);
  // A start on the centre gets a point of its own.
  auto* own = dynamic_cast<garc*>(d.MakeArcThrough(At("5", "5"), At("5", "5"), At("5", "7"), pick, snap));
  // Centre and start are given the same position, where a plain pick would return the centre's own
  // point for both.
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own->StartPoint(), own->CentrePoint());
}

TEST_F(CurveConstructions, EllipsesConicsAndATapOnAnEllipse) {
  auto* e = dynamic_cast<gellipse3points*>(d.MakeEllipseThrough(At("0", "0"), At("3", "0"), At("0", "1"), pick, snap));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(Where(e->CentrePoint()) + " " + Where(e->AxisPoint1()) + " " + Where(e->AxisPoint2()),
            "0E+0,0E+0 3E+0,0E+0 0E+0,1E+0");
  // A tap on the ellipse puts a point on the curve, not an incidence.
  gpoint* on = d.CreatePointAt(At("-3.05", "0"), pick, snap);
  // The tap lies 0.05 outside the vertex at x = -3, within the pick distance, and the new point is
  // pulled onto the curve at exactly -3.
  EXPECT_EQ(Relations(on, gtype::kOnCurve), 1);
  EXPECT_EQ(Relations(on, gtype::kIncidence), 0);
  EXPECT_EQ(Where(on), "-3E+0,0E+0");
  // Two equal foci make no ellipse.
  EXPECT_EQ(d.MakeEllipseThrough(At("9", "9"), At("9", "9"), At("9", "10"), pick, snap)->GetTypeCode(),
            gtype::kPoint);
  // The 1 after the three positions is the value expected back as the declared conic kind.
  auto* h = dynamic_cast<gcentral_conic*>(
      d.MakeCentralConicThrough(At("-2", "10"), At("2", "10"), At("3", "10"), 1, pick, snap));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetDeclaredConicKind(), 1u);
  // A parabola has the same class as the other conics here, so the cast alone proves little and
  // IsParabola tells them apart.
  auto* p = dynamic_cast<gcentral_conic*>(
      d.MakeParabolaThrough(At("-5", "-11"), At("5", "-11"), At("0", "-9"), pick, snap));
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsParabola());
}

TEST_F(CurveConstructions, TangentsToCirclesAndCurves) {
  // Centre (0,0) through (2,0) gives radius 2, so the tangent position (0,2) lies on the circle.
  gobject* circle = d.MakeCircleThrough(At("0", "0"), At("2", "0"), pick, snap);
  auto* t = dynamic_cast<gline*>(d.CreateTangentAt(circle, At("0", "2")));
  ASSERT_NE(t, nullptr);
  // The line y = 2: its normal is vertical.
  OBCDLine l = t->GetLine();
  l.Normalize();
  // A zero x coefficient makes the line horizontal; its height is not compared here.
  EXPECT_EQ(Text(l.a), "0E+0");
  EXPECT_EQ(Relations(t, gtype::kTangency), 1);
  // The tangent at a parabola's point: a point on the curve and the tie.
  gobject* parabola = d.MakeParabolaThrough(At("-5", "-11"), At("5", "-11"), At("0", "-9"), pick, snap);
  gobject* u = d.MakeTangentAtPosition(parabola, At("2", "-8"), pick, snap);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->GetTypeCode(), gtype::kLine);
  // For a circle the tie is a relation of the tangent line itself. Here the whole drawing is
  // searched for it, which shows that a tie exists but not which line it belongs to.
  bool tie = false;
  gob_iterator it;
  for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it))
    tie = tie || o->GetTypeCode() == gtype::kCurveTangent;
  EXPECT_TRUE(tie);
}

TEST_F(CurveConstructions, MeasurementsAnnotationsAndCopies) {
  gobject* s = d.MakeSegmentBetween(At("0", "0"), At("3", "4"), pick, snap);
  // A measurement is made of the selection. With nothing marked the call yields null, and the same
  // call succeeds once the segment is selected.
  EXPECT_EQ(d.MakeMeasurement(1, gmeasurement::kNoAttachment, QVString("Length: "), true), nullptr);
  Select({s});
  auto* m = dynamic_cast<gmeasurement*>(d.MakeMeasurement(1, gmeasurement::kNoAttachment, QVString("Length: "), true));
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(d.Objects().Contains(m));
  EXPECT_STREQ(m->name, "1");
  gobject* text = d.MakeAnnotation(LMORef(new StringMathObject(QVString("hi"))), At("1", "1"));
  EXPECT_TRUE(d.Objects().Contains(text));
  // The copy of a selected segment carries its two ends along.
  Select({s});
  gob_list copies;
  // Only the segment is marked, yet its ends must come along because a segment is defined by them.
  // The counts are exact, so neither end may be copied twice.
  d.CopySelectionToClipboard(&copies);
  uint32_t points = 0;
  uint32_t segments = 0;
  gob_iterator it;
  for (gobject* o = copies.First(it); o != nullptr; o = copies.Next(it)) {
    points += o->GetTypeCode() == gtype::kPoint ? 1 : 0;
    segments += o->GetTypeCode() == gtype::kSegment ? 1 : 0;
  }
  EXPECT_EQ(points, 2u);
  EXPECT_EQ(segments, 1u);
  // A selected segment moves with its ends.
  EXPECT_TRUE(d.MoveSelection(At("0", "0"), At("1", "0"), snap));
  // The segment is still marked from before the copy, and its ends are not. Both shift by the drag
  // vector (1,0): (0,0) becomes (1,0) and (3,4) becomes (4,4).
  auto* seg = static_cast<gsegment*>(s);
  EXPECT_EQ(Where(seg->StartPoint()) + " " + Where(seg->EndPoint()), "1E+0,0E+0 4E+0,4E+0");
}

TEST_F(CurveConstructions, TheImageOfTheSelectionTakesTheNextColour) {
  gpoint* a = d.CreatePointAt(At("1", "2"), pick, snap);
  gobject* mirror = d.MakeLineThrough(At("0", "-5"), At("0", "5"), pick, snap);
  gtransform* reflection = d.MakeReflection(mirror);
  ASSERT_NE(reflection, nullptr);
  // Only the point is marked, so the mirror and its two points are not imaged themselves.
  Select({a});
  d.ApplyTransformToSelection(reflection, mirror);
  gpoint* image = nullptr;
  gob_iterator it;
  // The image is recognised by its place, (1,2) mirrored in x = 0. The search runs before Solve,
  // so ApplyTransformToSelection must already have put the image there.
  for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it))
    if (o != a && o->GetTypeCode() == gtype::kPoint && Where(o) == "-1E+0,2E+0") image = static_cast<gpoint*>(o);
  d.engine.Solve();
  ASSERT_NE(image, nullptr);
  // The image's colour follows from its source's: a point drawn in the default colour 0 gets an
  // image in 1632.
  EXPECT_EQ(image->attrA, geomapp::NextCycleColour(a->attrA));
  EXPECT_TRUE(a->IsMarked());
}

TEST_F(CurveConstructions, TheImageOfAPolygonIsAPolygonFilledAfterIt) {
  gobject* ab = d.MakeSegmentBetween(At("1", "0"), At("3", "0"), pick, snap);
  gobject* bc = d.MakeSegmentBetween(At("3", "0"), At("2", "2"), pick, snap);
  gobject* ca = d.MakeSegmentBetween(At("2", "2"), At("1", "0"), pick, snap);
  auto* s = static_cast<gsegment*>(ab);
  auto* t = static_cast<gsegment*>(bc);
  // Neighbouring sides share their corner points, since each repeated position finds the point
  // already there. Three points and three sides therefore describe the closed triangle, which the
  // selection recognises as kind 6.
  Select({s->StartPoint(), s->EndPoint(), t->EndPoint(), ab, bc, ca});
  ASSERT_NE(d.selection.Get(), nullptr);
  ASSERT_EQ(d.selection.Get()->GetKind(), 6u);
  // The fill is copied out now, because the polygon is reached through the selection and the next
  // Select rebuilds that.
  const uint16_t fill = d.selection.Get()->GetObject(0)->attrC;
  gobject* mirror = d.MakeLineThrough(At("0", "-5"), At("0", "5"), pick, snap);
  gtransform* reflection = d.MakeReflection(mirror);
  ASSERT_NE(reflection, nullptr);
  // Marked again after the mirror is built, so that the transform works on exactly the triangle
  // and not on the mirror line.
  Select({s->StartPoint(), s->EndPoint(), t->EndPoint(), ab, bc, ca});
  d.ApplyTransformToSelection(reflection, mirror);
  ASSERT_EQ(d.engine.Solve(), 0u);
  // One polygon joins the drawing: the image's, of the mirrored vertices.
  std::vector<gobject*> polygons;
  std::string images;
  gob_iterator it;
  for (gobject* o = d.Objects().First(it); o != nullptr; o = d.Objects().Next(it)) {
    if (o->GetTypeCode() == gtype::kPolygon) polygons.push_back(o);
    // A negative x singles out the images: the sources have x from 1 to 3 and the mirror's own
    // points have x = 0.
    if (o->GetTypeCode() == gtype::kPoint && ObcdIsNegative(o->GetPoint().x)) images += Where(o) + " ";
  }
  // The source polygon belongs to the selection and not to the drawing's objects, so the image's
  // is the only one counted.
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0]->attrC, geomapp::NextCycleColour(fill));
  // The string also fixes the order: (1,0), (3,0) and (2,2) must have their images listed in that
  // same sequence.
  EXPECT_EQ(images, "-1E+0,0E+0 -3E+0,0E+0 -2E+0,2E+0 ");
  // The sources are the selection again, the images are not selected.
  EXPECT_TRUE(ab->IsMarked() && bc->IsMarked() && ca->IsMarked());
  EXPECT_FALSE(polygons[0]->IsMarked());
}

}  // namespace
