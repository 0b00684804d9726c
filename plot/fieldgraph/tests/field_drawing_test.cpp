// The field: cell centres, equal-length and proportional segments in the
// cache, the cache kept while the view stays and refilled after a pan, a
// Break filling the rest with undefined vectors, the arrowhead directions
// and the snap to the grid.
#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"

namespace {

using qvtest::Num;
using qvtest::Text;

class FieldDrawingTest : public fieldtest::FieldTest {
 protected:
  static bool Near(const OBCD& a, const char* b) {
    return ObcdLess(ObcdAbs(ObcdMinus(a, Num(b))), Num("1E-12")) != 0;
  }
  VFieldGraph g;
};

TEST_F(FieldDrawingTest, FlatFieldSegmentsAreHorizontalAndEqual) {
  g.SetEquation(0, Expr("0"));
  View(g);
  g.DrawField(*g.view);
  EXPECT_EQ(g.lastError, 0);
  ASSERT_EQ(g.cacheSize, 144);
  EXPECT_EQ(g.fieldEvaluations, 144);
  // m = min(15.4 / 12, 9.2 / 12) = 0.7666…; the half-length is m·√2/5.
  for (int32_t k : {0, 77, 143}) {
    EXPECT_TRUE(Near(g.cacheU[k], "0.216846079563875")) << Text(g.cacheU[k]);
    EXPECT_EQ(Text(g.cacheV[k]), "0E+0");
  }
  EXPECT_TRUE(Near(g.FieldColumnWidth(), "1.28333333333333"));
  // The same view again: nothing evaluated; a pan: every cell.
  g.DrawField(*g.view);
  EXPECT_EQ(g.fieldEvaluations, 0);
  g.view->SetWorldRect(OBCDRect(Num("-6.7"), Num("-4.6"), Num("8.7"), Num("4.6")), false);
  g.DrawField(*g.view);
  EXPECT_EQ(g.fieldEvaluations, 144);
}

TEST_F(FieldDrawingTest, CellCentresAndTheSnap) {
  g.SetEquation(0, Expr("x+y"));
  View(g);
  OBCDPoint p(Num("-7"), Num("0.1")), value;
  EXPECT_FALSE(g.SnapToFieldGrid(p, value));  // no cache yet
  g.DrawField(*g.view);
  ASSERT_TRUE(g.SnapToFieldGrid(p, value));
  // Centres at −7.7 + 0.641666…·(2c + 1) and −4.6 + 0.383333…·(2r + 1).
  EXPECT_TRUE(Near(p.x, "-7.05833333333333")) << Text(p.x);
  EXPECT_TRUE(Near(p.y, "0.383333333333333")) << Text(p.y);
  EXPECT_TRUE(Near(value.x, "-6.675")) << Text(value.x);
  EXPECT_EQ(Text(value.y), "0E+0");
}

TEST_F(FieldDrawingTest, ProportionalPhasePlaneSegments) {
  g.SetKind(2);
  g.SetEquation(0, Expr("y"));
  g.SetEquation(1, Expr("-x"));
  View(g);
  g.DrawField(*g.view);
  ASSERT_EQ(g.cacheSize, 144);
  // Raw vectors: (y, −x) at the centre of cell (0, 0).
  EXPECT_TRUE(Near(g.cacheU[0], "-4.21666666666667")) << Text(g.cacheU[0]);
  EXPECT_TRUE(Near(g.cacheV[0], "7.05833333333333")) << Text(g.cacheV[0]);
  // The longest vector is at a corner cell (it will span 0.6·m each way).
  EXPECT_TRUE(ObcdEqual(g.maxLength, OBCDPoint(g.cacheU[0], g.cacheV[0]).Length()));
  g.SetUnitVectors(true);
  g.ClearCaches();
  g.DrawField(*g.view);
  EXPECT_TRUE(Near(OBCDPoint(g.cacheU[5], g.cacheV[5]).Length(), "0.216846079563875"));
}

TEST_F(FieldDrawingTest, BreakLeavesTheRestUndefinedAndNoCurves) {
  g.SetEquation(0, Expr("x*y"));
  View(g);
  g.AddIC(Num("0"), Num("1"), false);
  fieldtest::ArmBreak(30);
  g.Draw(*g.view);
  EXPECT_EQ(Text(g.cacheU[143]), "undef");
  EXPECT_EQ(g.CurvePointCount(0), 0);
  EXPECT_EQ(g.fieldDirty, 0);
  EXPECT_EQ(g.lastError, 0);  // reported, then cleared
}

TEST_F(FieldDrawingTest, ArrowheadDirections) {
  const struct {
    const char* dx;
    const char* dy;
    int32_t glyph;
  } cases[] = {{"1", "0.42", 0}, {"1", "0.43", 1}, {"1", "-0.1", 8}, {"0", "1", 2},
               {"-1", "0", 4},   {"0", "-1", 6},   {"1", "-1", 7},  {"-1", "-1", 5},
               // No direction: a segment that never left its start, an end
               // that is undefined or infinite.
               {"0", "0", -1},   {"1E-99", "0", 0}, {"undef", "1", -1}, {"1", "inf", -1}};
  for (const auto& c : cases) EXPECT_EQ(FieldArrowheadIndex(Num(c.dx), Num(c.dy)), c.glyph) << c.dx << " " << c.dy;
}

}  // namespace
