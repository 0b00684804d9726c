// Selections stored inside measurements: a figure measuring a segment, a
// vector, a line, a circle, an ellipse, a polygon, a point and the three
// pairs is written, read into a new engine and written again unchanged, and
// the measurements read back show the same values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/math/obcd_ellipse.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gobject_factory.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/selection/pair_selections.h"
#include "geometry/selection/single_selections.h"
#include "geometry/selection/tests/selection_fixture.h"
#include "testing/memory_file_system.h"

namespace {

using geomseltest::SelectionFigure;
using qvtest::Num;

// Writes the engine twice into one writer, with Open between the passes. Both engines go through
// this same sequence, so their bytes can be compared.
std::string Written(constraint_engine& engine) {
  qvtesting::MemoryWriteFile writer;
  engine.Write(writer);
  writer.Open();
  engine.Write(writer);
  return writer.Bytes();
}

// The texts of the figure's measurements, in list order.
std::vector<std::string> MeasurementTexts(constraint_engine& engine) {
  std::vector<std::string> out;
  gob_iterator it;
  // One iterator carries the position from First to Next, and objects that are not measurements
  // are passed over.
  for (gobject* o = engine.userObjects.First(it); o != nullptr; o = engine.userObjects.Next(it))
    if (auto* m = dynamic_cast<gmeasurement*>(o)) {
      GeometrySelection* s = m->Selection();
      QVString text;
      if (s != nullptr) s->GetText(&text);
      // The kind goes before the text, as in "1:4", so a selection read back as another class
      // shows even if its value agrees. A measurement without a selection gives "999:".
      out.push_back(std::to_string(s != nullptr ? s->GetKind() : 999) + ":" + text.Text());
    }
  return out;
}

TEST_F(SelectionFigure, MeasuredKindsReadBackEqual) {
  // The corners make a right triangle with sides 4, 5 and 3, which gives the whole numbers
  // expected below.
  gpoint* a = Point("0", "0");
  gpoint* b = Point("4", "0");
  gpoint* c = Point("0", "3");
  gsegment* ab = Join<gsegment>(a, b);
  gsegment* bc = Join<gsegment>(b, c);
  gsegment* ca = Join<gsegment>(c, a);
  gsegment* v = Join<gvector>(b, c);
  gline* line = Line("1", "1", "-2");
  gcircle* circle = Circle(a, c);
  // The coefficients stand for x² + 4y² = 4, with half axes 2 and 1 and so the area 2π.
  auto* ellipse = new gellipse(OBCDEllipse(Num("1"), Num("4"), Num("0"), Num("0"), Num("0"), Num("-4")));
  engine.AddObject(ellipse);
  ASSERT_EQ(engine.Solve(), 0u);
  gob_list corners;
  for (gobject* p : {a, b, c}) {
    Select(p);
    corners.Append(p);
  }
  gobject* triangle = gpolygon::FromSelection(corners);
  ASSERT_NE(triangle, nullptr);
  engine.AddObject(triangle);
  // The marks served to build the polygon and are cleared before the figure is measured and
  // written.
  engine.objects.SetMarkedAll(false);
  (void)ca;
  struct Made {
    GeometrySelection* selection;
    int32_t code;
  };
  // Kept in a variable because its acute field is set before the measurement is made.
  auto* pair = new geomsel::LineAndLineGeometrySelection(line, ab);
  const Made made[] = {
      {new geomsel::SegmentGeometrySelection(ab), 2070},
      {new geomsel::VectorGeometrySelection(v), 2067},
      {new geomsel::LineGeometrySelection(line), 2076},
      {new geomsel::CircleGeometrySelection(circle), 2074},
      {new geomsel::EllipseGeometrySelection(ellipse), 2059},
      {new geomsel::PolygonGeometrySelection(triangle, true), 2060},
      {new geomsel::PointGeometrySelection(c), 2063},
      {pair, 2057},
      {new geomsel::SegmentAndSegmentGeometrySelection(ab, bc), 2077},
      {new geomsel::PointAndPointGeometrySelection(a, c), 2070},
  };
  pair->acute = 0;
  for (const Made& m : made) {
    // The code picks which value the measurement shows, so it is set before the selection is
    // handed over.
    m.selection->SetValueIndex(m.code);
    engine.AddObject(new gmeasurement(m.selection, OBCDPoint{Num("0"), Num("0")}, gmeasurement::kNoAttachment));
  }
  ASSERT_EQ(engine.Solve(), 0u);
  const std::vector<std::string> texts = MeasurementTexts(engine);
  // The order is that of the table above. The vector from (4,0) to (0,3) is (-4,3), and the
  // triangle's 12 is its perimeter 4+5+3. The line of slope -1 meets the horizontal segment at 45
  // degrees, and the directions (1,0) and (-4,3) differ by 143.1301.
  EXPECT_EQ(texts, (std::vector<std::string>{"1:4", "2:(-4,3)", "3:-1", "4:3", "5:6.2831853", "6:12", "7:[0,3]",
                                             "16:45", "17:143.1301", "18:3"}));
  const std::string bytes = Written(engine);

  constraint_engine back;
  qvtesting::MemoryReadFile reader(bytes);
  // The factory and both version numbers are given to the reader before Read, which has to rebuild
  // the objects from the bytes.
  reader.AddFactory(new gobject_factory());
  reader.SetDocumentVersion(12);
  reader.SetVersion(12);
  back.Read(reader);
  ASSERT_EQ(reader.GetError(), 0);
  EXPECT_EQ(MeasurementTexts(back), texts);
  // Equal bytes go further than equal texts: they also cover stored state that no measurement
  // shows.
  EXPECT_EQ(Written(back), bytes);
}

}  // namespace
