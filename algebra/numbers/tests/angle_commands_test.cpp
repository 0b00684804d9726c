// Angle marks, polar values, the angle-mark check of input, coordinate
// conversions and the polar form of complex values. The trigonometric
// functions stay symbolic in this kernel, so conversions are checked by
// their shape, their exact parts and their errors.
#include <gtest/gtest.h>

#include "algebra/core/angles/angle_marks.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/trigonometry/angle_commands.h"
#include "algebra/numbers/tests/number_entry.h"
#include "testing/cas_trees.h"

namespace {

using numtest::EntryCase;
using qvtest::Int;
using qvtest::Node;
using AngleTest = numtest::NumberEntryTest;

// With one child kOpPolar is an angle mark; the two-child form, built directly in
// VectorCheckPlacesMarks, is a polar value of radius and angle.
CasNode* Mark(CasNode* t) { return Node(kOpPolar, {t}); }
// A vector is a matrix node holding row nodes, so a row vector needs two levels; a column has one
// row node for each entry.
CasNode* Row(std::initializer_list<CasNode*> e) { return Node(kOpMatrix, {Node(kOpMatrix, e)}); }

// A marked angle is converted to the active unit: 30° in unit 2 is 30·200/180 = 100/3, and (π/2)ʳ
// gives 90, π/2 and 100 in units 0, 1 and 2.
TEST_F(AngleTest, MarksFollowTheAngleUnit) {
  struct Case {
    int unit;
    const char* entry;
    const char* result;
  };
  const Case cases[] = {
      {0, "30°", "30"}, {1, "30°", "π/6"}, {2, "30°", "100/3"}, {0, "(π/2)ʳ", "90"}, {1, "(π/2)ʳ", "π/2"},
      {2, "(π/2)ʳ", "100"},
  };
  for (const Case& c : cases) {
    // The unit must be set before the entry is evaluated, because the same text gives a different
    // result in each unit.
    CasSetAngleUnit(c.unit);
    EXPECT_EQ(Typed(c.entry), c.result) << c.entry << " unit " << c.unit;
  }
}

TEST_F(AngleTest, PolarValuesAndConversions) {
  CasSetAngleUnit(0);
  // A polar value passes in real mode only if it comes out real: angle 0 gives the radius and
  // radius 0 gives 0. A zero vector has no defined angle, so each angle becomes a numbered
  // constant, two of them for toSph. The second argument of toPol picks one component counted from
  // 1, so 0 and 3 are outside a two-entry vector.
  const EntryCase cases[] = {
      {"∠(2,0)", "2"},
      {"∠(0,30)", "0"},
      {"∠(2,30)", "ERROR:Non-Real in Calc"},
      {"toRect([[1,2]])", "[[1,2]]"},
      {"toRect([[1],[2]])", "[[1],[2]]"},
      {"toPol([[0,0]])", "[[0,∠(const(1))]]"},
      {"toPol([[-1,0]])", "[[1,∠(180)]]"},
      {"toPol([[3,0]])", "[[3,∠(0)]]"},
      {"toPol([[1,1]],1)", "2^(1/2)"},
      {"toPol([[1,1]],3)", "ERROR:Domain"},
      {"toPol([[1,1]],0)", "ERROR:Domain"},
      {"toPol([[1,1]],{1})", "ERROR:Wrong Argument Type"},
      {"toPol([[1,2,3]])", "ERROR:Invalid Dimension"},
      {"toSph([[1,2]])", "ERROR:Invalid Dimension"},
      {"toPol(3)", "ERROR:Wrong Argument Type"},
      {"toSph([[0,0,0]])", "[[0,∠(const(1)),∠(const(2))]]"},
      {"toCyl([[3,0,5]])", "[[3,∠(0),5]]"},
      {"toRect([[∠(3),1]])", "ERROR:Wrong Argument Type"},
      {"[[∠(30),2]]", "ERROR:Wrong Argument Type"},
      {"[[1,2,∠(30)]]", "ERROR:Wrong Argument Type"},
      {"∠(30)", "ERROR:Wrong Argument Type"},
  };
  for (const EntryCase& c : cases) EXPECT_EQ(Typed(c.entry), c.result) << c.entry;
}

TEST_F(AngleTest, PolarCoordinatesBecomeRectangularInRadians) {
  CasSetAngleUnit(1);
  // The entries are 2·cos(π/2) = 0 and 2·sin(π/2) = 2. A column stays a column, and an unmarked
  // third entry passes through as the height.
  EXPECT_EQ(Typed("toRect([[2,∠(π/2)]])"), "[[0,2]]");
  EXPECT_EQ(Typed("toRect([[2],[∠(π/2)]])"), "[[0],[2]]");
  EXPECT_EQ(Typed("toRect([[2,∠(π/2),5]])"), "[[0,2,5]]");
  EXPECT_EQ(Typed("toPol([[-1,0]])"), "[[1,∠(π)]]");
}

// The first entry must be unmarked, and a third may be marked only if the second is. A mark inside
// another mark or a sum is refused, as is one in a four-entry vector, though four plain entries
// pass.
TEST_F(AngleTest, VectorCheckPlacesMarks) {
  struct Case {
    CasNode* (*make)();
    bool accepted;
  };
  const Case cases[] = {
      {[] { return Row({Int(1), Mark(Int(30))}); }, true},
      {[] { return Row({Int(1), Mark(Int(30)), Int(2)}); }, true},
      {[] { return Row({Int(1), Mark(Int(30)), Mark(Int(60))}); }, true},
      {[] { return Node(kOpMatrix, {Node(kOpMatrix, {Int(1)}), Node(kOpMatrix, {Mark(Int(30))})}); }, true},
      {[] { return Row({Int(1), Int(2), Mark(Int(30))}); }, false},
      {[] { return Row({Mark(Int(30)), Int(2)}); }, false},
      {[] { return Row({Int(1), Mark(Mark(Int(30)))}); }, false},
      {[] { return Row({Int(1), qvtest::Sum({Int(1), Mark(Int(30))})}); }, false},
      {[] { return Row({Int(1), Mark(Int(30)), Int(2), Int(3)}); }, false},
      {[] { return Row({Int(1), Int(2), Int(3), Int(4)}); }, true},
  };
  for (const Case& c : cases) {
    std::string shown = Shown([&] { return CasCheckAngleVector(c.make()); });
    // Comparing the two truth values tests both directions: a refused vector must show word(43)
    // and an accepted one anything else.
    EXPECT_EQ(shown == "word(43)", !c.accepted) << shown;
  }
  EXPECT_EQ(Shown([] { return CasScanAngleMarks(qvtest::Sum({Int(1), Mark(Int(3))})); }), "word(43)");
  EXPECT_EQ(Shown([] {
              // Cleared first, so that the 1 read afterwards can only come from the scan meeting a
              // two-child polar value.
              CasSetPolarResultFlag(0);
              CasFreeTree(CasScanAngleMarks(Node(kOpPolar, {Int(2), Int(3)})));
              return CasIntSmall(CasGetPolarResultFlag());
            }),
            "1");
}

TEST_F(AngleTest, PolarFormOfComplexValues) {
  CasShellSetSetupFlag(3, 2);  // complex mode
  CasSetAngleUnit(1);
  // The value -3i has modulus 3 and angle -π/2; zero has no angle and stays a plain 0.
  EXPECT_EQ(Shown([] { return CasComplexToPolar(qvtest::Node(kOpComplex, {Int(0), Int(-3)})); }),
            "op188(3,(-1/2*pi))");
  EXPECT_EQ(Shown([] { return CasComplexToPolar(qvtest::Node(kOpComplex, {Int(0), Int(2)})); }), "op188(2,(1/2*pi))");
  EXPECT_EQ(Shown([] { return CasComplexToPolar(Int(0)); }), "0");
  EXPECT_EQ(Shown([] { return CasComplexToPolar(qvtest::Var("x")); }), "word(2)");
  CasSetAngleUnit(0);
  EXPECT_EQ(Shown([] { return CasComplexToPolarForm(qvtest::Node(kOpComplex, {Int(0), Int(-3)})); }), "op188(3,-90)");
  EXPECT_EQ(CasGetPolarResultFlag(), 0);
  // Switched last, since the conversions above need complex mode; in real mode 1+i ends in an
  // error word.
  CasShellSetSetupFlag(3, 1);  // real mode
  EXPECT_EQ(Shown([] { return CasComplexToPolar(qvtest::Node(kOpComplex, {Int(1), Int(1)})); }), "word(17)");
}

}  // namespace
