// The function graphs over the field: a new graph takes a blank entry's
// place (drawn, the blank deleted) or goes at the end; the texts of the
// three kinds, converting a function to a polar graph in degrees, changing
// a field and copying; y = f pasted adds a function; the nearest point of a
// shown graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/graph_editing/graph_object_fields.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gobject_factory.h"
#include "geometry/objects/gparametric_curve.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_paste.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"
#include "testing/memory_file_system.h"

namespace {

using qvtest::Num;
using qvtest::Text;

class GraphObjectsTest : public fieldtest::FieldTest {
 protected:
  VFieldGraph g;
};

TEST_F(GraphObjectsTest, ANewGraphFillsABlankEntryOrGoesAtTheEnd) {
  auto* blank = new gfunction("");
  blank->displayFlags &= static_cast<uint16_t>(~kGraphObjectDrawn);
  g.graphObjects.Append(blank);
  auto* line = new gfunction("2*x");
  line->displayFlags &= static_cast<uint16_t>(~kGraphObjectDrawn);
  ASSERT_TRUE(g.AddGraphObject(line));
  ASSERT_EQ(g.graphObjects.RawCount(), 1u);
  EXPECT_EQ(g.GraphObjectAt(0), line);
  EXPECT_NE(line->displayFlags & kGraphObjectDrawn, 0);
  for (const char* f : {"x^2", "1"}) ASSERT_TRUE(g.AddGraphObject(new gfunction(f)));
  auto* fourth = new gfunction("x-1");
  ASSERT_TRUE(g.AddGraphObject(fourth));
  ASSERT_EQ(g.graphObjects.RawCount(), 4u);
  EXPECT_EQ(g.GraphObjectAt(3), fourth);
  // A graph that cannot be drawn is refused (and deleted).
  OBCD undefined{};
  BcdSetUndefined(&undefined);
  EXPECT_FALSE(g.AddGraphObject(new gpolar_function("1", Num("0"), undefined)));
  EXPECT_TRUE(g.HasDrawableGraphObject());
}

TEST_F(GraphObjectsTest, TextsConversionsAndCopies) {
  CasSetAngleUnit(0);  // degrees
  std::unique_ptr<gobject> f(new gfunction("x^2"));
  std::unique_ptr<gobject> polar(ConvertGraphObject(f.get(), kFieldObjectPolar));
  ASSERT_NE(polar, nullptr);
  const auto* p = static_cast<const gpolar_function*>(polar.get());
  EXPECT_EQ(Text(p->thetaLow), "0E+0");
  // 2π to the last digits but one.
  const OBCD off = ObcdAbs(ObcdMinus(p->thetaHigh, ObcdMultiply(ObcdFromInt(2), ObcdPiValue())));
  EXPECT_TRUE(ObcdLess(off, Num("1E-13"))) << Text(p->thetaHigh);
  const GraphObjectTexts shown = GetGraphObjectTexts(polar.get());
  EXPECT_EQ(shown[0], GetGraphObjectTexts(f.get())[0]);
  EXPECT_EQ(shown[2], "0");
  EXPECT_EQ(shown[3], "360");
  EXPECT_EQ(ConvertGraphObject(f.get(), kFieldObjectFunction), nullptr);
  // A parametric curve's field changed: the other text and the range stay.
  std::unique_ptr<gobject> curve(new gparametric_curve("t", "t^2", Num("0"), Num("1")));
  std::unique_ptr<gobject> changed(SetGraphObjectField(curve.get(), "sin(t)", 1));
  ASSERT_NE(changed, nullptr);
  const GraphObjectTexts before = GetGraphObjectTexts(curve.get()), after = GetGraphObjectTexts(changed.get());
  EXPECT_EQ(after[0], before[0]);
  EXPECT_NE(after[1], before[1]);
  EXPECT_EQ(after[3], "1");
  EXPECT_EQ(SetGraphObjectField(curve.get(), "1", -1), nullptr);
  std::unique_ptr<gobject> copy(CloneGraphObject(changed.get()));
  EXPECT_EQ(GetGraphObjectTexts(copy.get()), GetGraphObjectTexts(changed.get()));
  std::unique_ptr<gobject> none(CloneGraphObject(nullptr));
  EXPECT_EQ(none->GetTypeCode(), kFieldObjectFunction);
  EXPECT_TRUE(VFieldGraph::HasEmptyDefinition(none.get()));
}

TEST_F(GraphObjectsTest, PastedFunctionsAndTheNearestPoint) {
  ASSERT_TRUE(FieldPasteText(g, "y=2"));
  ASSERT_EQ(g.graphObjects.RawCount(), 1u);
  EXPECT_FALSE(FieldPasteText(g, "x=2"));
  OBCDPoint p(Num("1"), Num("0"));
  int32_t index = -1, point = -1;
  ASSERT_TRUE(g.NearestGraphObject(p, index, point));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(point, 0);
  EXPECT_EQ(Text(p.y), "2E+0");
  // Kept and read back with the graph.
  qvtesting::MemoryWriteFile out;
  g.WriteBody(out);
  out.Open();
  g.WriteBody(out);
  VFieldGraph back;
  qvtesting::MemoryReadFile in(out.Bytes());
  in.AddFactory(new gobject_factory());
  in.SetVersion(kFieldStoredVersion);
  in.SetDocumentVersion(kFieldStoredVersion);
  back.ReadBody(in, kFieldStoredVersion);
  ASSERT_TRUE(in.IsOk());
  ASSERT_NE(back.GraphObjectAt(0), nullptr);
  EXPECT_EQ(GetGraphObjectTexts(back.GraphObjectAt(0))[0], "2");
}

}  // namespace
