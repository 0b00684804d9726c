// The selection base and its shared operations: counted handles, the range
// of typed values, the remembered codes, the stored kinds without a class,
// the angle units and the point texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/math/measure_angle_unit.h"
#include "geometry/objects/application_services.h"
#include "geometry/objects/relations.h"
#include "geometry/selection/pair_selections.h"
#include "geometry/selection/point_text.h"
#include "geometry/selection/single_selections.h"
#include "geometry/selection/tests/selection_fixture.h"
#include "numbers/obcd_values.h"
#include "system/geometry_settings.h"
#include "system/setup_flags.h"
#include "testing/memory_file_system.h"

namespace {

using geomseltest::SelectionFigure;
using geomseltest::SetUnits;
using qvtest::Num;
using qvtest::Text;

// Counts destructor runs outside the object, so a test can still read it once the object is gone.
int g_deleted = 0;

class CountedSelection : public geomsel::PointGeometrySelection {
 public:
  // Being an override, this runs even when the handle deletes through a base class pointer.
  ~CountedSelection() override { ++g_deleted; }
};

// Gives the value as four bytes, highest first: 2073 is 0x819 and becomes 00 00 08 19. The braces
// build the string from a list of characters, so zero bytes stay in it and the length is always 4.
std::string U32(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

TEST(SelectionBase, TheLastHandleDeletes) {
  g_deleted = 0;
  // The handles own the object. This raw pointer is kept just to read refCount and must not be
  // used after the last Release.
  auto* s = new CountedSelection();
  GeometrySelectionRef one(s);
  {
    GeometrySelectionRef two(one);
    EXPECT_EQ(s->refCount, 2u);
    // Released by hand before the scope ends. The destructor of this handle must then not lower
    // the count again, or the object would be gone before the first handle lets go.
    two.Release();
    EXPECT_EQ(s->refCount, 1u);
    EXPECT_EQ(g_deleted, 0);
  }
  one.Release();
  EXPECT_EQ(g_deleted, 1);
  EXPECT_EQ(one.Get(), nullptr);
}

TEST(SelectionBase, TypedValuesStayBelowTenMillion) {
  geomsel::PointGeometrySelection s;
  // The bounds are open: 9999999 is accepted while 1E7 itself is refused, and the same holds on
  // the negative side. Infinity and an undefined number count as out of range.
  const struct {
    const char* value;
    bool in;
  } cases[] = {{"9999999", true}, {"-9999999.9", true}, {"0", true}, {"1E7", false}, {"-1E7", false},
               {"inf", false},     {"undef", false}};
  for (const auto& c : cases) EXPECT_EQ(s.IsValueInRange(Num(c.value)), c.in) << c.value;
}

TEST_F(SelectionFigure, EachClassRemembersTheLastCode) {
  gpoint* a = Point("0", "0");
  gpoint* b = Point("1", "1");
  geomsel::LineGeometrySelection line(Line("1", "0", "0"));
  EXPECT_EQ(line.GetRememberedCode(), 2067);
  line.SetValueIndex(2066);
  // A fresh selection without an object reads the code set through another instance, so the code
  // belongs to the class and not to the object.
  EXPECT_EQ(geomsel::LineGeometrySelection().GetRememberedCode(), 2066);
  geomsel::SegmentGeometrySelection segment(Join<gsegment>(a, b));
  // The line's change to 2066 must not reach the segments, which still start from their own 2070.
  EXPECT_EQ(segment.GetRememberedCode(), 2070);
  EXPECT_EQ(geomsel::PointGeometrySelection(a).GetRememberedCode(), 2063);
  // Polar functions share the functions' code.
  geomsel::RememberedCodeOf(8) = 2064;
  // The code was written through the reference for kind 8 and is read back through kind 9, so both
  // must lead to the same slot.
  EXPECT_EQ(geomsel::RememberedCodeOf(9), 2064);
  // The many-object selection remembers nothing.
  geomsel::MultipleEntityGeometrySelection many;
  many.SetValueIndex(2059);
  // The selection itself answers with the code just set, but the shared slot 0 read next stays 0.
  EXPECT_EQ(many.GetRememberedCode(), 2059);
  EXPECT_EQ(geomsel::RememberedCodeOf(0), 0);
}

TEST(SelectionBase, StoredKindsWithoutAClass) {
  const struct {
    uint32_t kind;
    std::string body;
    size_t consumed;
    int32_t error;
  } cases[] = {
      {0, U32(2073), 8, 0},                              // the code read and dropped
      {11, "", 4, 0},                                    // nothing more
      {20, "", 4, 0},                                    // nothing more
      {27, "", 4, 1509},                                 // damaged
  };
  for (const auto& c : cases) {
    // The last word is a marker. Reading it back intact shows that ReadSelection took exactly its
    // own bytes: for kind 0 that is the kind and one code, for 11 and 20 the kind alone.
    const std::string bytes = U32(c.kind) + c.body + U32(0x12345678);
    qvtesting::MemoryReadFile reader(bytes);
    // The result is null in every case, so the reader's error is what tells a kind that is skipped
    // from one that is damaged.
    EXPECT_EQ(ReadSelection(reader), nullptr) << c.kind;
    EXPECT_EQ(reader.GetError(), c.error) << c.kind;
    if (c.error == 0) {
      EXPECT_EQ(reader.ReadU32(), 0x12345678u) << c.kind;
    }
  }
}

// A circle-and-conic pair reads its code and two references into its class.
TEST(SelectionBase, CircleAndConicPairReadsIntoItsClass) {
  // A plain TEST does not run the figure's SetUp, which registers the classes for the other tests,
  // so it is done here.
  geomsel::RegisterGeometrySelections();
  // The order is kind, value code, two references and then the marker, each a 32-bit word.
  qvtesting::MemoryReadFile reader(U32(26) + U32(2078) + U32(0) + U32(0) + U32(0x12345678));
  std::unique_ptr<GeometrySelection> read(ReadSelection(reader));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetKind(), 26u);
  EXPECT_EQ(read->valueIndex, 2078);
  EXPECT_EQ(reader.GetError(), 0);
  EXPECT_EQ(reader.ReadU32(), 0x12345678u);
}

TEST_F(SelectionFigure, AngleUnitsAgainstMpmath) {
  // mpmath at 30 digits: x·180/π and x·200/π, and back.
  const struct {
    uint8_t unit;
    const char* radians;
    const char* shown;
  } cases[] = {
      {2, "1", "57.295779513082320877"},   {3, "1", "63.661977236758134308"},
      {2, "-2.25", "-128.91550390443522197"}, {3, "3", "190.98593171027440292"},
      {1, "0.5", "0.5"},
  };
  const OBCD tolerance = Num("1E-13");
  for (const auto& c : cases) {
    // Both units are set alike so that one expected value serves both conversions, although they
    // read different setup bits.
    SetUnits(c.unit, c.unit);
    OBCD measure{};
    OBCD function{};
    RadiansToMeasureAngleUnit(&measure, Num(c.radians));
    RadiansToAngleUnit(&function, Num(c.radians));
    // The error is relative: the difference is divided by the expected value, so no row may expect
    // 0.
    for (const OBCD& got : {measure, function})
      EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdDivide(ObcdMinus(got, Num(c.shown)), Num(c.shown))), tolerance))
          << c.radians << " gives " << Text(got);
    OBCD back1{};
    OBCD back2{};
    // The way back starts from the table's value and not from the result above, so an error in one
    // direction cannot hide one in the other.
    MeasureAngleUnitToRadians(&back1, Num(c.shown));
    AngleUnitToRadians(&back2, Num(c.shown));
    for (const OBCD& got : {back1, back2})
      EXPECT_TRUE(ObcdLess(ObcdAbs(ObcdDivide(ObcdMinus(got, Num(c.radians)), Num(c.radians))), tolerance))
          << c.shown << " gives " << Text(got);
  }
  // The last row leaves both units at radian; this puts them at degree.
  SetUnits(2, 2);
}

TEST(SelectionBase, SplitPointText) {
  // The brackets must be of one kind and the closing one must end the text, so a trailing space is
  // refused. A name may stand before the opening bracket. The split is at the first comma:
  // "[1,2,3]" gives "1" and "2,3".
  const struct {
    const char* text;
    bool ok;
    const char* first;
    const char* second;
  } cases[] = {
      {"[1,2]", true, "1", "2"},       {"(3,-4)", true, "3", "-4"},   {"P[1.5,x+1]", true, "1.5", "x+1"},
      {"[1,2,3]", true, "1", "2,3"},   {"[1,2)", false, "", ""},     {"(1,2]", false, "", ""},
      {"[12]", false, "", ""},         {"1,2", false, "", ""},       {"[1,2] ", false, "", ""},
      {"", false, "", ""},
  };
  for (const auto& c : cases) {
    QVString first;
    QVString second;
    EXPECT_EQ(geomsel::SplitPointText(c.text, &first, &second), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_STREQ(first.Text(), c.first) << c.text;
    EXPECT_STREQ(second.Text(), c.second) << c.text;
  }
}

TEST_F(SelectionFigure, ParsePointTextEvaluatesBothParts) {
  OBCDPoint p;
  ASSERT_TRUE(geomsel::ParsePointText("[1+2,-4/8]", &p));
  EXPECT_EQ(Text(p.x) + "," + Text(p.y), "3E+0,-5E-1");
  // This text splits well, but its second part has no value, and one bad part refuses the whole
  // point. The next text already fails at the split.
  EXPECT_FALSE(geomsel::ParsePointText("[1,1/0]", &p));
  EXPECT_FALSE(geomsel::ParsePointText("(1,", &p));
}

TEST_F(SelectionFigure, LockProtocolAddsKeepsAndRemovesTheConstraint) {
  // A stand-in class whose code 2070 binds the two points of a segment.
  class DistanceSelection : public geomsel::SegmentGeometrySelection {
   public:
    using SegmentGeometrySelection::SegmentGeometrySelection;
    // With null text the distance stays 0 and the constraint is still made. A given text must
    // evaluate and lie in range, otherwise null is returned and the edit is refused.
    edge* MakeConstraint(const char* text) override {
      OBCD d = ObcdZero();
      if (text != nullptr && (!geomsel::EvaluateTypedValue(text, geomsel::TypedUnit::kFunctionAngle, &d) ||
                              !IsValueInRange(d)))
        return nullptr;
      auto* s = static_cast<gsegment*>(Object());
      return new gdistance(s->StartPoint(), s->EndPoint(), d);
    }
  };
  gpoint* a = Point("0", "0");
  gpoint* b = Point("3", "4");
  gsegment* s = Join<gsegment>(a, b);
  Point("9", "9");
  ASSERT_EQ(engine.Solve(), 0u);
  DistanceSelection selection(s);
  selection.SetValueIndex(2070);
  EXPECT_FALSE(selection.IsLocked(engine));
  // The text evaluates, but 1E7 is just outside the open range, so no constraint is made.
  EXPECT_FALSE(selection.ApplyEdit(engine, "1E7"));
  // The points (0,0) and (3,4) are already 5 apart, so the typed value agrees with the figure.
  EXPECT_TRUE(selection.ApplyEdit(engine, "5"));
  EXPECT_TRUE(selection.IsLocked(engine));
  // A second value for a locked length keeps the first.
  EXPECT_TRUE(selection.ApplyEdit(engine, "7"));
  EXPECT_EQ(Text(OBCDPoint::Distance(a->GetPoint(), b->GetPoint())), "5E+0");
  selection.Unlock(engine);
  EXPECT_FALSE(selection.IsLocked(engine));
  EXPECT_EQ(selection.locked, 0);
}

}  // namespace
