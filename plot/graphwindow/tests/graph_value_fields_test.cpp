// The value fields of a G-Solve or trace point: which fields a point gets,
// their labels by display kind and relation, the graph selection, the
// formula line and the point of a table graph.
#include <initializer_list>
#include <memory>
#include <string>

#include "guikit/widgets/text/peg_prompt.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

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

TEST_F(ValueFieldTest, TheAreaBetweenTwoGraphsIsNotComputedWithTheCoordinatesOff) {
  Store(1, "x", kGraphBlue, true);
  Store(2, "x^2", kGraphRed, true);
  Command(kCmdDrawSheet);
  GraphPlotEngine* engine = window->Engine();
  engine->SetAreaValue(qvtest::Num("7"));
  engine->SetAxisFlags(static_cast<uint16_t>(engine->AxisFlags() & ~kAxisCoordinates));
  EXPECT_EQ(engine->ShowIntegralResult(ObcdZero(), qvtest::Num("1"), 0, 1), 0u);
  EXPECT_EQ(Fields(), "....");
  EXPECT_EQ(T(engine->AreaValue()), "7E+0");  // nothing computed
}

TEST_F(ValueFieldTest, TheFormulaLineOfSequencesAndOfRecordsWithTheirOwnText) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  auto add = [&](uint8_t typeByte, int32_t number, const char* text, const char* extra = "") {
    auto record = std::make_unique<PlotGraphRecord>();
    record->text = Tokens(text);
    record->extra = Tokens(extra);
    record->typeByte = typeByte;
    record->number = number;
    record->typeFlags = 0x908;
    engine->AddDrawnGraph(std::move(record));
    return engine->GraphCount() - 1;
  };
  struct Case {
    uint8_t typeByte;
    int32_t number;
    const char* line;
  } cases[] = {
      {9, 1, "a\xEC\xFE\xEC\xFA\xEC\xF1=x^2"},   // a with n+1
      {10, 2, "b\xEC\xFE\xEC\xFA\xEC\xF2=x^2"},  // b with n+2
      {11, 3, "c\xEC\xFE" "E=x^2"},               // the explicit form of c
  };
  for (const Case& c : cases) {
    engine->ShowGraphFormula(add(c.typeByte, c.number, "x^2"));
    EXPECT_EQ(engine->FormulaText(0), c.line) << int(c.typeByte);
    EXPECT_EQ(engine->FormulaText(1), "");
    EXPECT_EQ(window->TitleBox(1), nullptr);
  }
  // A record of type byte 13 shows its own text, as it is.
  engine->ShowGraphFormula(add(13, 0, "x", "y=x^2-1"));
  EXPECT_EQ(engine->FormulaText(0), "y=x^2-1");
  ASSERT_NE(window->TitleBox(0), nullptr);
  EXPECT_STREQ(window->TitleBox(0)->DataGet(), "y=x^2-1");
}

TEST_F(ValueFieldTest, ATablePointIsReadFromTheResultMatrix) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  // Two functions of x with their derivatives: x, f1, f1', f2, f2'.
  auto table = [](uint32_t rows, uint32_t columns, std::initializer_list<const char*> values) {
    ASSERT_EQ(McsCreateMatrix("system", "\xe4\x2f", 12, rows, columns, kElementReal), 0);
    uint32_t i = 0;
    for (const char* v : values) {
      const OBCD n = qvtest::Num(v);
      ASSERT_EQ(McsWriteMatrixElement("system", "\xe4\x2f", 12, i / columns, i % columns, kElementReal, n.b), 0);
      ++i;
    }
  };
  auto add = [&](uint32_t flags) {
    auto record = std::make_unique<PlotGraphRecord>();
    record->text = Tokens("x");
    record->typeFlags = flags | kGraphTable;
    engine->AddDrawnGraph(std::move(record));
  };
  add(kGraphFunctionOfX);
  add(kGraphFunctionOfX);
  table(2, 5, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  engine->SetAxisFlags(static_cast<uint16_t>(engine->AxisFlags() | kAxisDerivative));
  GraphPointState p;
  engine->LoadTablePoint(p, 1, 2);  // the second graph on row 2
  EXPECT_EQ(T(p.x), "6E+0");
  EXPECT_EQ(T(p.y), "9E+0");
  EXPECT_EQ(T(p.slope), "1E+1");
  // Without the derivatives each function has one column.
  engine->SetAxisFlags(static_cast<uint16_t>(engine->AxisFlags() & ~kAxisDerivative));
  engine->LoadTablePoint(p, 1, 1);
  EXPECT_EQ(T(p.y), "3E+0");
  // A row past the table's end reads as undefined.
  engine->LoadTablePoint(p, 0, 3);
  EXPECT_FALSE(IsFiniteValue(p.x));
  EXPECT_FALSE(IsFiniteValue(p.y));
  // A parametric graph with derivatives: t, xt, yt, dx/dt, dy/dt, dy/dx.
  engine->ClearDrawnGraphs();
  add(kGraphInT | kGraphParametric);
  table(1, 6, {"0.5", "1", "2", "3", "4", "5"});
  engine->SetAxisFlags(static_cast<uint16_t>(engine->AxisFlags() | kAxisDerivative));
  GraphPointState q;
  engine->LoadTablePoint(q, 0, 1);
  EXPECT_EQ(T(q.t), "5E-1");
  EXPECT_EQ(T(q.x), "1E+0");
  EXPECT_EQ(T(q.y), "2E+0");
  EXPECT_EQ(T(q.rate1), "3E+0");
  EXPECT_EQ(T(q.rate2), "4E+0");
  EXPECT_EQ(T(q.slope), "5E+0");
  // A polar graph without derivatives: theta and r; x and y from them.
  engine->ClearDrawnGraphs();
  add(kGraphInT | kGraphPolar);
  table(1, 2, {"0", "2"});
  engine->SetAxisFlags(static_cast<uint16_t>(engine->AxisFlags() & ~kAxisDerivative));
  GraphPointState r;
  engine->LoadTablePoint(r, 0, 1);
  EXPECT_EQ(T(r.value), "2E+0");
  EXPECT_EQ(T(r.x), "2E+0");
  EXPECT_EQ(T(r.y), "0E+0");
  McsDeleteItem("system", "\xe4\x2f");
}

}  // namespace
