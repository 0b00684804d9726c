// The value fields of a G-Solve or trace point: which fields a point gets,
// their labels by display kind and relation, and the graph selection.
#include <memory>
#include <string>

#include "guikit/widgets/text/peg_prompt.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_point_state.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"

namespace {

using namespace graphtest;

class ValueFieldTest : public GraphRedrawTest {
 protected:
  // Which of the fields A to D exist, as "AB.D".
  std::string Fields() const {
    std::string out;
    for (int i = 0; i < 4; ++i) out += window->ValueField(i) != nullptr ? "ABCD"[i] : '.';
    return out;
  }
  std::string Text(int slot) const {
    const PegPrompt* f = window->ValueField(slot);
    return f != nullptr && f->DataGet() != nullptr ? f->DataGet() : "";
  }
  GraphPointState Point(uint16_t kind, uint32_t command, bool derivative) {
    GraphPointState p;
    p.displayKind = kind;
    p.command = command;
    p.derivativeShown = derivative ? 1 : 0;
    p.x = qvtest::Num("1.5");
    p.y = qvtest::Num("-2");
    p.t = qvtest::Num("0.25");
    p.value = qvtest::Num("3");
    p.slope = qvtest::Num("4");
    return p;
  }
};

TEST_F(ValueFieldTest, TheFieldsOfAPointFollowItsKindAndDerivative) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  struct Case {
    uint16_t kind;
    uint32_t command;
    bool derivative;
    const char* fields;
  } cases[] = {{1, kCmdRoot, true, "ABC."}, {1, kCmdMax, true, "AB.D"}, {1, kCmdMax, false, "AB.."},
               {1, 3231, false, "AB.D"},   {2, kCmdRoot, false, "AB.."}, {2, kCmdRoot, true, "ABCD"},
               {3, kCmdRoot, false, "ABC."}, {18, kCmdRoot, false, "A..."}, {22, kCmdRoot, false, "A.CD"}};
  for (const Case& c : cases) {
    engine->CreateValueFields(Point(c.kind, c.command, c.derivative));
    EXPECT_EQ(Fields(), c.fields) << c.kind << " " << c.command << " " << c.derivative;
  }
}

TEST_F(ValueFieldTest, LabelsByKindAndRelation) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  GraphPointState polar = Point(2, kCmdRoot, false);
  engine->CreateValueFields(polar);
  engine->SetValueFieldLabels(polar);
  EXPECT_EQ(Text(0), "rc=3");
  EXPECT_EQ(Text(1), "\xED\x6E" "c=0.25");
  GraphPointState traced = Point(1, 3008, false);
  traced.graphFlags = 0x280 | 0x90;  // x > f(y)
  engine->CreateValueFields(traced);
  engine->SetValueFieldLabels(traced);
  EXPECT_EQ(Text(0), "xc>1.5");
  EXPECT_EQ(Text(1), "yc=-2");
  GraphPointState root = Point(1, kCmdRoot, true);
  engine->ShowAnalysisResult(root);
  EXPECT_EQ(Text(0), "xc=1.5");
  EXPECT_EQ(Text(2), "dy/dx=4");
  EXPECT_EQ(Text(3), "Root");
}

TEST_F(ValueFieldTest, UpFromTheFirstGraphWrapsToTheLastEligible) {
  Store(1, "x", kGraphBlue, true);
  Store(2, "y", kGraphRed, true, 3126);  // x = f(y): no Root
  Store(3, "x^2", kGraphGreen, true);
  Command(kCmdDrawSheet);
  GraphPlotEngine* engine = window->Engine();
  ASSERT_EQ(engine->RunGSolveStep(kCmdRoot, 0, 0, ObcdZero()), 0u);
  EXPECT_EQ(engine->SelectNextGraph(606), -1);
  EXPECT_EQ(engine->Point()->analysedGraph, 2);
  EXPECT_EQ(engine->SelectNextGraph(607), 1);  // forward past the last: graph 0 again
  EXPECT_EQ(engine->Point()->analysedGraph, 0);
  EXPECT_EQ(engine->SelectNextGraph(607), 0);  // graph 1 (x = f(y)) is passed over
  EXPECT_EQ(engine->Point()->analysedGraph, 2);
}

TEST_F(ValueFieldTest, TheFormulaLineShowsTheAnalysedGraphFirst) {
  Store(1, "x", kGraphBlue, true);
  Store(2, "x^2", kGraphRed, true, 3131);  // y2 >= x^2
  Store(3, "3-x", kGraphGreen, true);
  Store(4, "t", kGraphBlack, true, 3124, "2t");
  Command(kCmdDrawSheet);
  GraphPlotEngine* engine = window->Engine();
  engine->ShowGraphFormula(1);
  EXPECT_EQ(engine->FormulaText(0), "y2\xEE\x13x^2");
  EXPECT_EQ(engine->FormulaText(1), "");
  engine->ShowGraphFormula(3);
  EXPECT_EQ(engine->FormulaText(0), "xt4=t");
  EXPECT_EQ(engine->FormulaText(1), "yt4=2\xEE\x92t");
  ASSERT_NE(window->TitleBox(1), nullptr);
  // An intersection of graphs 3 and 1 found on graph 3: graph 3 on line 1.
  engine->ShowGraphFormula(2, 0);
  EXPECT_EQ(engine->FormulaText(0), "y3=3-x");
  EXPECT_EQ(engine->FormulaText(1), "y1=x");
  EXPECT_STREQ(window->TitleBox(0)->DataGet(), "y3=3-x");
  engine->ShowGraphFormula(0, 2);
  EXPECT_EQ(engine->FormulaText(0), "y1=x");
  // With the formula off nothing is stored.
  engine->SetFormulaEnabled(false);
  engine->ShowGraphFormula(2);
  EXPECT_EQ(engine->FormulaText(0), "y1=x");
}

}  // namespace
