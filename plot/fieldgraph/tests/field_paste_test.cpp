// Pasting into the graph: the kinds and equations of the reductions, the
// conditions of a matrix with the components it leaves unset, and the
// texts that change nothing.
#include "plot/fieldgraph/field_paste.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "platform/tick_clock.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"

namespace {

using qvtest::Text;

// The active equations of the current list, "|" between them.
std::string Equations(VFieldGraph& g) {
  std::string out;
  VGraphList& l = *g.CurrentList();
  for (int32_t i = 0; i < l.Count(); ++i)
    if (const VGraphEquation* e = l.EquationAt(i); e != nullptr && e->active != 0)
      out += (out.empty() ? "" : "|") + std::string(e->Text().Text());
  return out;
}

class FieldPasteTest : public fieldtest::FieldTest {
 protected:
  VFieldGraph g;
};

TEST_F(FieldPasteTest, EquationsAndTheirKinds) {
  const struct {
    const char* text;
    int32_t kind;
    const char* equations;
  } cases[] = {
      {"y'=x", 1, "x"},
      {"{x'=y,y'=-x}", 2, "y|-x"},
      {"{y'=-x,x'=y}", 2, "y|-x"},
      {"y''=-y", 0, "y2|-y1"},
      {"y'''+y'=0", 0, "y2|y3|-y2"},
      {"{x,y,x}", 0, "x|y|x"},
  };
  for (const auto& c : cases) {
    VFieldGraph fresh;
    ASSERT_TRUE(FieldPasteText(fresh, c.text)) << c.text;
    EXPECT_EQ(fresh.GetKind(), c.kind) << c.text;
    EXPECT_EQ(Equations(fresh), c.equations) << c.text;
  }
}

TEST_F(FieldPasteTest, MatrixRowsBecomeConditions) {
  g.SetEquation(0, Expr("x"));
  ASSERT_TRUE(FieldPasteText(g, "[[0,1][2,3]]"));
  ASSERT_EQ(g.ConditionCount(), 2);
  OBCD x, y;
  g.GetICStart(1, x, y);
  EXPECT_EQ(Text(x), "2E+0");
  EXPECT_EQ(Text(y), "3E+0");
  // 10^7 leaves its component unset: the condition has no start.
  ASSERT_TRUE(FieldPasteText(g, "[[4,10000000]]"));
  ASSERT_EQ(g.ConditionCount(), 3);
  EXPECT_EQ(g.GetICStart(2, x, y), 0);
  EXPECT_EQ(Text(x), "4E+0");
  EXPECT_EQ(Equations(g), "x");
}

TEST_F(FieldPasteTest, TextsThatChangeNothing) {
  ASSERT_TRUE(FieldPasteText(g, "{x,y}"));
  for (const char* text : {"{x=1,y}", "(", ""}) EXPECT_FALSE(FieldPasteText(g, text)) << text;
  // y = f adds a function graph over the field; the equations stay.
  EXPECT_TRUE(FieldPasteText(g, "y=sin(x)"));
  EXPECT_EQ(g.graphObjects.RawCount(), 1u);
  EXPECT_EQ(g.GetKind(), 0);
  EXPECT_EQ(g.CurrentList()->ActiveCount(), 2);
  // Twelve expressions: the first ten.
  ASSERT_TRUE(FieldPasteText(g, "{1,2,3,4,5,6,7,8,9,10,11,12}"));
  EXPECT_EQ(g.CurrentList()->ActiveCount(), 10);
}

// A clock that moves on by a second at every reading: the solver's budget
// runs out at its first Break check.
class RacingClock : public platform::TickClock {
 public:
  uint32_t NowMs() override { return now_ += 1000; }
  void WaitMs(uint32_t ms) override { now_ += ms; }

 private:
  uint32_t now_ = 0;
};

TEST_F(FieldPasteTest, ASolveBeyondItsBudgetPastesNothing) {
  const int32_t kind = g.GetKind();
  RacingClock clock;
  platform::SetTickClock(&clock);
  EXPECT_FALSE(FieldPasteText(g, "y''=-y"));
  platform::SetTickClock(nullptr);
  EXPECT_EQ(g.GetKind(), kind);
  EXPECT_EQ(Equations(g), "");
  EXPECT_EQ(platform::PollCalculationBreak(), 0u);  // the budget is gone with the paste
  EXPECT_TRUE(FieldPasteText(g, "y''=-y"));
}

}  // namespace
