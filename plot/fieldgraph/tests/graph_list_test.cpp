// Equation lists: variable names, clamped axis settings, the components of
// two axes on one variable, the range, equations set and kept, the stored
// form with its version gate, null entries and damaged streams, and the
// oldest form.
#include "plot/fieldgraph/graph_list.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd_values.h"
#include "plot/fieldgraph/graph_list_old.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"

namespace {

using fieldtest::StreamBytes;
using qvtest::Num;
using qvtest::Text;

// Equation lists are driven directly here, with no window and no drawn graph. A list is filled
// through its setters or from bytes made with StreamBytes, and then its names, fields and counts
// are compared. Writer and reader are both told a stream version, which decides whether the axis
// and range settings follow the equations. The fixture adds nothing to FieldTest, which brings up
// the kernel and supplies Expr.
class GraphListTest : public fieldtest::FieldTest {};

TEST_F(GraphListTest, VariableNamesAndClampedSettings) {
  const struct {
    int32_t k;
    // Indices from 3 on name the system variables, with the number two below the index: 12 gives
    // y10 and 102 gives y100. A negative index falls back to t.
    const char* name;
  } names[] = {{0, "t"}, {1, "x"}, {2, "y"}, {3, "y1"}, {12, "y10"}, {102, "y100"}, {-4, "t"}};
  for (const auto& c : names) EXPECT_STREQ(VarName(c.k).Text(), c.name) << c.k;
  VGraphList l;
  // The setters return the value actually stored, so a clamped setting shows at once: 500 becomes
  // 102, the index of y100.
  EXPECT_EQ(l.SetXAxisVar(500), 102);
  EXPECT_EQ(l.SetYAxisVar(-3), 0);
  EXPECT_EQ(l.SetIndependentVar(7), 1);
  EXPECT_EQ(l.SetIndependentVar(-1), 0);
}

TEST_F(GraphListTest, AxesAndComponentsOfTheThreeKinds) {
  VGraphList system;
  system.SetEquation(0, Expr("y2"));
  system.SetEquation(1, Expr("-y1"));
  system.EquationAt(0)->active = system.EquationAt(1)->active = 1;
  system.SetXAxisVar(4);
  system.SetYAxisVar(4);
  // Components count from 0 at y1, so axis variable 4 (y2) is component 1. With both axes on y2
  // the y component moves on to 2, which keeps the two apart.
  EXPECT_EQ(system.XComponent(), 1);
  EXPECT_EQ(system.YComponent(), 2);
  EXPECT_EQ(system.XAxisVar(), 4);
  // The argument chooses between the moved variable, 5, and the stored one, 4; the setting itself
  // is not changed by the clash.
  EXPECT_EQ(system.YAxisVar(true), 5);
  EXPECT_EQ(system.YAxisVar(false), 4);

  VGraphDField field;
  // A direction field ignores the stored x axis variable 7: its x axis follows the independent
  // variable, here 1 and then 0.
  field.SetXAxisVar(7);
  EXPECT_EQ(field.XAxisVar(), 1);
  field.SetIndependentVar(0);
  EXPECT_EQ(field.XAxisVar(), 0);
  EXPECT_STREQ(field.XAxisVarName().Text(), "t");
  EXPECT_STREQ(field.YAxisVarName().Text(), "y");

  VGraphPPlane plane;
  plane.independentVar = 1;
  // Asking for the name also puts the field back to 0, so this call has to come before the check
  // of independentVar.
  EXPECT_STREQ(plane.IndependentVarName().Text(), "t");
  EXPECT_EQ(plane.independentVar, 0);
  EXPECT_STREQ(plane.DependentVarName(0).Text(), "x");
  EXPECT_STREQ(plane.DependentVarName(1).Text(), "y");
}

TEST_F(GraphListTest, RangeIsOrderedAndComparedAsGiven) {
  VGraphList l;
  // The arguments are start, low and high. Low 5 and high -5 are stored swapped, but the
  // comparison uses them as passed, so each repeat again differs from the stored -5 and 5 and
  // reports a change. Only the ordered call below matches and returns false.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(l.SetRange(Num("0"), Num("5"), Num("-5")));
  EXPECT_EQ(Text(l.rangeLow), "-5E+0");
  EXPECT_EQ(Text(l.rangeHigh), "5E+0");
  EXPECT_FALSE(l.SetRange(Num("0"), Num("-5"), Num("5")));
}

TEST_F(GraphListTest, SameTextKeepsTheExpressionAndGapsStayNull) {
  VGraphList l;
  // Setting index 2 of an empty list fills places 0 and 1 with null, so a caller must expect null
  // from GetAt below the count.
  EXPECT_TRUE(l.SetEquation(2, Expr("x*y")));
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.GetAt(0), nullptr);
  const CasAppNode* tree = l.EquationAt(2)->expression.QVExpression::GetTree();
  EXPECT_FALSE(l.SetEquation(2, Expr("x*y")));
  // The same tree pointer shows that the equal text did not replace the expression.
  EXPECT_EQ(l.EquationAt(2)->expression.QVExpression::GetTree(), tree);
  EXPECT_EQ(l.ActiveCount(), 0);
  l.EquationAt(2)->active = 1;
  // NthActive counts active equations only, passing over the nulls: number 0 is the entry at index
  // 2.
  EXPECT_EQ(l.NthActive(0), l.EquationAt(2));
  EXPECT_EQ(l.NthActive(1), nullptr);
  EXPECT_EQ(l.GetOrAppend(7), l.EquationAt(2));  // past the count: the last
  EXPECT_NE(l.GetOrAppend(3), nullptr);          // at the count: appended
  EXPECT_EQ(l.Count(), 4);
  // Removing a null entry reports false, and the && keeps the order: index 0 is tried first, then
  // the entry appended at 3.
  EXPECT_TRUE(l.RemoveAt(0) == false && l.RemoveAt(3));
}

TEST_F(GraphListTest, StoredFormRoundTripsAndVersionEightKeepsTheSettings) {
  VGraphList l;
  l.SetEquation(0, Expr("y2"));
  l.SetEquation(1, Expr("-y1"));
  l.EquationAt(1)->active = 1;
  l.SetXAxisVar(3);
  l.SetYAxisVar(4);
  l.SetRange(Num("1"), Num("-2"), Num("3"));
  const std::string bytes = StreamBytes(20, [&](QVWriteFile& w) { l.Write(w); });

  VGraphList back;
  qvtesting::MemoryReadFile r(bytes);
  r.SetVersion(20);
  back.Read(r);
  EXPECT_TRUE(r.IsOk());
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.EquationAt(0)->active, 0);
  EXPECT_EQ(back.EquationAt(1)->active, 1);
  QVString text;
  int32_t status = 0;
  back.EquationAt(1)->expression.GetText(&text, &status);
  EXPECT_STREQ(text.Text(), "-y1");
  EXPECT_EQ(back.xAxisVar, 3);
  EXPECT_EQ(back.yAxisVar, 4);
  EXPECT_EQ(Text(back.startValue), "1E+0");
  EXPECT_EQ(Text(back.rangeLow), "-2E+0");

  // Version 8 holds only the equations: the settings stay as they were.
  const std::string old = StreamBytes(8, [&](QVWriteFile& w) { l.Write(w); });
  EXPECT_LT(old.size(), bytes.size());
  VGraphList kept;
  kept.SetXAxisVar(9);
  kept.SetRange(Num("7"), Num("8"), Num("9"));
  qvtesting::MemoryReadFile r8(old);
  r8.SetVersion(8);
  kept.Read(r8);
  EXPECT_EQ(kept.Count(), 2);
  EXPECT_EQ(kept.xAxisVar, 9);
  EXPECT_EQ(Text(kept.rangeHigh), "9E+0");
}

TEST_F(GraphListTest, AxesReadOnOneVariableArePulledApart) {
  const std::string bytes = StreamBytes(20, [&](QVWriteFile& w) {
    // Built by hand because the layout must hold a clash: a count of 0, one byte each for the x
    // axis, y axis and independent variable, then three numbers.
    w.WriteU16(0);
    for (uint8_t b : {uint8_t{5}, uint8_t{5}, uint8_t{200}}) w.WriteByte(b);
    for (int i = 0; i < 3; ++i) w.WriteOBCD(ObcdFromInt(i));
  });
  VGraphList l;
  qvtesting::MemoryReadFile r(bytes);
  r.SetVersion(20);
  l.Read(r);
  EXPECT_EQ(l.xAxisVar, 5);
  // Unlike the clash made through the setters, this one changes the stored field: y moves from 5
  // to 6.
  EXPECT_EQ(l.yAxisVar, 6);
  // The negative value clamps to 0; read as unsigned, 200 would have clamped to 1.
  EXPECT_EQ(l.independentVar, 0);  // 200 is −56 as a signed byte
}

TEST_F(GraphListTest, NullEntriesCloseUpAndDamageKeepsWhatWasRead) {
  VGraphEquation e;
  e.SetExpression(Expr("x"));
  const std::string bytes = StreamBytes(20, [&](QVWriteFile& w) {
    // The count covers null entries too: four places, each led by a byte that is 0 for null or 1
    // when an equation follows.
    w.WriteU16(4);
    w.WriteByte(0);
    w.WriteByte(1);
    e.Write(w);
    w.WriteByte(0);
    w.WriteByte(1);
    e.Write(w);
  });
  VGraphList l;
  qvtesting::MemoryReadFile r(bytes);
  // At version 8 the list expects no settings after the equations, so the stream may end with the
  // last one.
  r.SetVersion(8);
  l.Read(r);
  EXPECT_EQ(l.Count(), 2);
  EXPECT_NE(l.GetAt(0), nullptr);
  EXPECT_NE(l.GetAt(1), nullptr);

  // Cut inside the second element: the first stays.
  VGraphList cut;
  qvtesting::MemoryReadFile damaged(bytes.substr(0, bytes.size() - 3));
  damaged.SetVersion(8);
  cut.Read(damaged);
  EXPECT_FALSE(damaged.IsOk());
  // The bound leaves open whether the partly read second equation stays in the list.
  EXPECT_GE(cut.Count(), 1);
  EXPECT_TRUE(cut.EquationAt(0)->IsValid());

  // A writer compacts the null entries of a list first.
  VGraphList gaps;
  gaps.SetEquation(3, Expr("y"));
  const std::string written = StreamBytes(8, [&](QVWriteFile& w) { gaps.Write(w); });
  // Write changes the list itself: the three nulls before index 3 are gone afterwards, so indices
  // held from before no longer fit.
  EXPECT_EQ(gaps.Count(), 1);
  // The stream opens with the 16-bit count, high byte first, so byte 1 holds the 1.
  EXPECT_EQ(static_cast<uint8_t>(written[1]), 1);
}

TEST_F(GraphListTest, OldestFormCountsItsEquations) {
  for (uint16_t version : {uint16_t{1}, uint16_t{2}}) {
    const std::string bytes = StreamBytes(version, [&](QVWriteFile& w) {
      Expr("x").Write(w);
      Expr("y").Write(w);
      QVExpression().Write(w);
      QVExpression().Write(w);
      // Version 1 has no count, so it comes from the valid expressions, x and y, giving 2. From
      // version 2 on the stored number wins, here 1 although two expressions are valid.
      if (version >= 2) w.WriteU16(1);
    });
    VGraphDataOld d;
    qvtesting::MemoryReadFile r(bytes);
    r.SetVersion(version);
    d.Read(r);
    EXPECT_TRUE(r.IsOk());
    EXPECT_EQ(d.count, version >= 2 ? 1 : 2) << version;
    EXPECT_TRUE(d.first.IsValid());
  }
}

}  // namespace
