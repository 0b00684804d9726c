// The point operations of trace and the analyses: evaluation into xc and
// yc, the first visible point, the records made from texts, the selection,
// the View Window check, zero snapping, integrals and the web trace.
#include <memory>
#include <string>

#include "numbers/obcd_text.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/point/graph_record_making.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "numbers/obcd_values.h"

namespace {

using namespace graphtest;

// A nonzero code from ReadSystemValue becomes the text "none", so a variable that was not stored
// fails a comparison as readable text and not as a stray number.
std::string SystemText(const char* token) {
  OBCD v{};
  if (shell::ReadSystemValue(token, v.b) != 0) return "none";
  return qvtest::Text(v);
}

class GraphPointTest : public GraphRedrawTest {
 protected:
  // The table drawn from the stored functions.
  GraphPlotEngine* Drawn() {
    Command(kCmdDrawSheet);
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. A failed
    // draw is reported and the engine still comes back to the caller.
    EXPECT_EQ(window->LastDrawCode(), 0u);
    return window->Engine();
  }
  // Makes a record without storing or drawing a function, so a test can hand it to AddDrawnGraph
  // and evaluate it without any plot. A second text chooses the parametric maker; without one the
  // text is a single function of the type's variable.
  static std::unique_ptr<PlotGraphRecord> Record(uint16_t type, const char* text, const char* second = nullptr) {
    const uint32_t flags = FunctionTypeFlags(type);
    if (second != nullptr) return MakeParametricGraphRecord(flags, Tokens(text), Tokens(second), 1, 0, kGraphBlue);
    return MakeFunctionGraphRecord(flags, Tokens(text), 1, 0, kGraphBlue);
  }
  // Gives the engine a fresh point state and hands over its ownership, so anything set on an
  // earlier point, such as element, is gone. The traced and the analysed graph start out equal; a
  // test that needs another graph analysed changes analysedGraph afterwards.
  void StartTrace(int32_t graph, uint32_t command = 3008) {
    auto point = std::make_unique<GraphPointState>();
    point->command = command;
    point->graph = point->analysedGraph = graph;
    window->Engine()->SetPoint(std::move(point));
  }
};

TEST_F(GraphPointTest, EvaluationWritesTheCursorVariablesByTheGraphsVariable) {
  GraphPlotEngine* engine = window->Engine();
  engine->AddDrawnGraph(Record(3123, "x^3-3x"));
  engine->AddDrawnGraph(Record(3126, "y^2"));  // x = f(y)
  OBCD v{};
  // 2^3 - 3*2 = 2, so argument and value coincide here. The next graph, with 3 and 9, is the one
  // that shows which variable receives which.
  ASSERT_EQ(engine->EvaluateGraphAt(*engine->MutableGraph(0), &v, qvtest::Num("2"), 0, 0, 0), 0u);
  EXPECT_EQ(qvtest::Text(v), "2E+0");
  EXPECT_EQ(SystemText(kCursorX), "2E+0");
  EXPECT_EQ(SystemText(kCursorY), "2E+0");
  ASSERT_EQ(engine->EvaluateGraphAt(*engine->MutableGraph(1), &v, qvtest::Num("3"), 0, 0, 0), 0u);
  EXPECT_EQ(qvtest::Text(v), "9E+0");
  // For x = f(y) the roles swap: the argument 3 goes to the y variable and the value 3^2 = 9 to
  // the x variable.
  EXPECT_EQ(SystemText(kCursorX), "9E+0");
  EXPECT_EQ(SystemText(kCursorY), "3E+0");
}

// Two kinds of failure are kept apart. 1/x at 0 returns code 0 and marks only the value as
// undefined, so a sweep can go on past it; adding lists of two and three elements returns a
// nonzero code and an error value.
TEST_F(GraphPointTest, UndefinedIsAMissingPointAndOtherCodesComeBack) {
  GraphPlotEngine* engine = window->Engine();
  engine->AddDrawnGraph(Record(3123, "1/x"));
  engine->AddDrawnGraph(Record(3123, "{1,2}+{1,2,3}"));
  OBCD v{};
  EXPECT_EQ(engine->EvaluateGraphAt(*engine->MutableGraph(0), &v, qvtest::Num("0"), 0, 0, 0), 0u);
  EXPECT_EQ(BcdClassify(&v), kBcdClassUndefined);
  EXPECT_NE(engine->EvaluateGraphAt(*engine->MutableGraph(1), &v, qvtest::Num("1"), 0, 0, 0), 0u);
  EXPECT_EQ(BcdClassify(&v), kBcdClassError);
}

TEST_F(GraphPointTest, ARecordOfThetaEvaluatesInThetaAndWritesItsVariables) {
  Radian();
  auto polar = Record(3125, "2");
  EXPECT_EQ(polar->typeFlags, 0x40Au);
  EXPECT_EQ(polar->displayKind, 2);
  EXPECT_EQ(polar->typeByte, 4);
  OBCD x{}, y{}, r{};
  // r = 2 at theta = 0 gives x = 2 cos 0 = 2 and y = 2 sin 0 = 0. The point comes back in
  // Cartesian form while r and theta go to their own cursor variables.
  ASSERT_EQ(EvaluateRecordCurvePoint(*polar, ObcdZero(), 0, &x, &y, &r), 0u);
  EXPECT_EQ(qvtest::Text(x), "2E+0");
  EXPECT_EQ(qvtest::Text(y), "0E+0");
  EXPECT_EQ(SystemText(kCursorR), "2E+0");
  EXPECT_EQ(SystemText(kCursorTheta), "0E+0");
  auto pair = Record(3124, "t", "2t");
  EXPECT_EQ(pair->typeByte, 14);
  EXPECT_EQ(pair->displayKind, 3);
  // t = 3 gives the pair (3, 6). The parameter itself is kept in the t variable, apart from x and
  // y.
  ASSERT_EQ(EvaluateRecordCurvePoint(*pair, qvtest::Num("3"), 0, &x, &y, &r), 0u);
  EXPECT_EQ(SystemText(kCursorT), "3E+0");
  EXPECT_EQ(SystemText(kCursorY), "6E+0");
}

// Elements of a list graph are numbered from 1, and a graph without a list has element 0. Key 609
// steps forward and 606 back, passing through all curves of one graph before going to the next.
TEST_F(GraphPointTest, AListResultKeepsItsCountAndTheSelectionStepsThroughIt) {
  GraphPlotEngine* engine = window->Engine();
  engine->AddDrawnGraph(Record(3123, "{1,2,3}"));
  engine->AddDrawnGraph(Record(3123, "x"));
  EXPECT_EQ(engine->Graph(0)->count, 3);
  EXPECT_NE(engine->Graph(0)->typeFlags & kGraphListDefined, 0u);
  EXPECT_EQ(engine->Graph(1)->typeFlags & kGraphListDefined, 0u);
  StartTrace(0);
  engine->Point()->element = 1;
  struct Step {
    uint16_t key;
    // The result is 0 for a plain step, 1 when a forward step wraps from the last curve to the
    // first, and -1 when a backward step wraps the other way. Stepping back into the list graph
    // lands on its last element, 3, not its first. The rows depend on each other, since each
    // starts where the previous one ended.
    int32_t result, graph, element;
  } steps[] = {{609, 0, 0, 2}, {609, 0, 0, 3}, {609, 0, 1, 0}, {609, 1, 0, 1}, {606, -1, 1, 0}, {606, 0, 0, 3}};
  for (const Step& s : steps) {
    EXPECT_EQ(engine->StepGraphSelection(s.key), s.result);
    EXPECT_EQ(engine->Point()->graph, s.graph);
    EXPECT_EQ(engine->Point()->element, s.element);
  }
  int32_t total = 0;
  EXPECT_EQ(engine->ValidateGraphElementCounts(&total), 0u);
  // Three curves of the list and one of the plain graph.
  EXPECT_EQ(total, 4);
}

TEST_F(GraphPointTest, ElementCountsRefuseUnequalParametricListsAndTooManyCurves) {
  GraphPlotEngine* engine = window->Engine();
  auto pair = std::make_unique<PlotGraphRecord>();
  pair->typeFlags = FunctionTypeFlags(3124);
  pair->text = Tokens("{t,2t}");
  pair->second = Tokens("{t,2t,3t}");
  engine->AddDrawnGraph(std::move(pair));
  int32_t total = 0;
  // A parametric graph pairs its lists element by element, so two x values against three y values
  // are refused with code 9.
  EXPECT_EQ(engine->ValidateGraphElementCounts(&total), 9u);
  // Without clearing, the unequal pair would still be in the table and the next check could not
  // show the curve limit alone.
  engine->ClearDrawnGraphs();
  engine->AddDrawnGraph(Record(3123, "seq(k,k,1,256)"));
  // One graph is enough to pass the limit, as the curves are counted and not the records. The
  // total is still written when the count is refused.
  EXPECT_EQ(engine->ValidateGraphElementCounts(&total), 2u);
  EXPECT_EQ(total, 256);
}

TEST_F(GraphPointTest, EligibleGraphsFollowTheCommandsMasks) {
  GraphPlotEngine* engine = window->Engine();
  engine->AddDrawnGraph(Record(3126, "y"));       // 0x208
  engine->AddDrawnGraph(Record(3123, "x"));       // 0x108
  engine->AddDrawnGraph(Record(3124, "t", "t"));  // 0x409
  struct Case {
    uint32_t command;
    int32_t first, count;
  } cases[] = {{3060, 1, 1}, {3066, 1, 2}, {3067, 1, 1}, {3024, 0, 2}, {3008, 0, 3}};
  for (const Case& c : cases) {
    // Eligibility is read from the command in the point state, so each case needs its own state
    // before the search.
    StartTrace(0, c.command);
    int32_t index = -1;
    uint32_t found = 0;
    EXPECT_EQ(engine->FindFirstEligibleGraph(&index, &found), 0u) << c.command;
    EXPECT_EQ(index, c.first) << c.command;
    EXPECT_EQ(engine->CountEligibleGraphs(), c.count) << c.command;
  }
  EXPECT_FALSE(engine->AreAllFunctionsOfX());
  engine->ClearDrawnGraphs();
  engine->AddDrawnGraph(Record(3123, "x"));
  EXPECT_TRUE(engine->AreAllFunctionsOfX());
  StartTrace(0, 3009);  // a table graph is needed
  int32_t index = -1;
  // Starts at 1 so that the check below proves the search clears it when no graph fits.
  uint32_t found = 1;
  EXPECT_EQ(engine->FindFirstEligibleGraph(&index, &found), 1u);
  EXPECT_EQ(found, 0u);
}

// On a logarithmic axis the record holds exponents: -1 and 2 stand for 0.1 and 100. A negative
// bound is therefore valid, while 1000 would mean 10^1000, beyond the number range, and gives 84.
TEST_F(GraphPointTest, TheViewWindowCheckOfLogarithmicAxes) {
  GraphPlotEngine* engine = window->Engine();
  engine->SetAxisFlags(kAxisXLog);
  ViewWindowRecord r;
  LoadViewWindowVariables(r);
  r.xmin = qvtest::Num("-1");  // 0.1 in log form
  r.xmax = qvtest::Num("2");
  EXPECT_EQ(engine->ValidateViewWindowRecord(r), 0u);
  r.xmax = qvtest::Num("1000");  // 10^1000
  EXPECT_EQ(engine->ValidateViewWindowRecord(r), 84u);
  // The good bound goes back first, so that 81 can come only from the zero dot width.
  r.xmax = qvtest::Num("2");
  r.xdot = qvtest::Num("0");
  EXPECT_EQ(engine->ValidateViewWindowRecord(r), 81u);
}

// SnapToExactZero replaces a numeric result by a nearby exact solution and returns 0, or returns
// -1 and leaves the value as it was. TestZeroSolution asks another question: whether x = 0 itself
// solves the equation, however far the given x is from it.
TEST_F(GraphPointTest, RootSnapsToAnExactZero) {
  GraphPlotEngine* engine = window->Engine();
  engine->AddDrawnGraph(Record(3123, "x-2"));
  engine->AddDrawnGraph(Record(3123, "x^2"));
  StartTrace(0, kCmdRoot);
  OBCD x = qvtest::Num("2.0000000001");
  EXPECT_EQ(engine->SnapToExactZero(&x, ObcdZero(), kCmdRoot), 0);
  EXPECT_EQ(qvtest::Text(x), "2E+0");
  x = qvtest::Num("2.1");
  EXPECT_EQ(engine->SnapToExactZero(&x, ObcdZero(), kCmdRoot), -1);
  EXPECT_EQ(qvtest::Text(x), "2.1E+0");
  // x - 2 is -2 at 0, so 0 is no root of the first graph, and x keeps 2.1 for the next call.
  EXPECT_EQ(engine->TestZeroSolution(&x, ObcdZero(), kCmdRoot), -1);
  engine->Point()->analysedGraph = 1;  // x^2 is zero at 0
  EXPECT_EQ(engine->TestZeroSolution(&x, ObcdZero(), kCmdRoot), 0);
  EXPECT_EQ(qvtest::Text(x), "0E+0");
  // x-Cal: x - 2 = -2 at 0.
  engine->Point()->analysedGraph = 0;
  // The second argument is the wanted function value. The same graph that refused 0 as a root
  // accepts it here, because 0 - 2 = -2 meets the target.
  EXPECT_EQ(engine->TestZeroSolution(&x, qvtest::Num("-2"), kCmdXCal), 0);
}

TEST_F(GraphPointTest, RelativeTestAndDifferenceStep) {
  // A relative difference of 1E-7 counts as equal and one of 1E-5 does not.
  EXPECT_TRUE(IsRelativelyClose(qvtest::Num("1"), qvtest::Num("1.0000001")));
  EXPECT_FALSE(IsRelativelyClose(qvtest::Num("1"), qvtest::Num("1.00001")));
  OBCD h{};
  // The step grows with the argument: 250 is 2.5E+2 and gets 1E-6, eight powers of ten below. Zero
  // has no magnitude to scale by and gets 1E-8.
  DifferenceStep(qvtest::Num("250"), &h);
  EXPECT_EQ(qvtest::Text(h), "1E-6");
  DifferenceStep(ObcdZero(), &h);
  EXPECT_EQ(qvtest::Text(h), "1E-8");
}

// The values of the integrals are checked through qvprobe (the kernel's
// numeric integration needs the services the program installs).
TEST_F(GraphPointTest, TheIntegralTextCarriesTheBoundsAsGiven) {
  // The lower bound is larger than the upper one on purpose: the text keeps the order given and
  // does not sort the bounds.
  const std::string text = IntegralText("x", qvtest::Num("3"), qvtest::Num("-1.5"));
  EXPECT_EQ(text, "\xEE\x53(x,x,3,-1.5,1/100000)");
}

TEST_F(GraphPointTest, TheFirstVisiblePointOfATrace) {
  Store(1, "x^3-3x", kGraphBlue, true);
  Store(2, "ln(-1-x^2)", kGraphRed, true);  // nowhere real
  Store(3, "x+100", kGraphGreen, true);               // only above the view
  GraphPlotEngine* engine = Drawn();
  ASSERT_EQ(engine->GraphCount(), 3);
  PegPoint pixel{};
  uint32_t outside = 0;
  EXPECT_EQ(engine->FindFirstVisiblePoint(&pixel, &outside, 0, 0), 0);
  // Column 112 is x = (112 - 156) / 20 = -2.2, where y = -10.648 + 6.6 = -4.048, about 81 rows
  // below y = 0 at row 92. One column to the left y is already -4.64, under the lower edge of the
  // half-height view.
  EXPECT_EQ(pixel.x, 112);
  EXPECT_EQ(pixel.y, 173);
  EXPECT_EQ(outside, 0u);
  // 1 reports that no sample has a real value. The third graph has real values, all outside the
  // view, so it returns 0 with the side it lies on in outside.
  EXPECT_EQ(engine->FindFirstVisiblePoint(&pixel, &outside, 1, 0), 1);
  EXPECT_EQ(engine->FindFirstVisiblePoint(&pixel, &outside, 2, 0), 0);
  EXPECT_EQ(pixel.x, 310);  // the last sample
  EXPECT_EQ(outside, kOutsideAbove);
}

TEST_F(GraphPointTest, SlopesByCentralDifferences) {
  GraphPlotEngine* engine = window->Engine();
  engine->AddDrawnGraph(Record(3123, "x^2"));
  engine->AddDrawnGraph(Record(3126, "y^2"));
  GraphPointState p;
  p.x = qvtest::Num("3");
  ASSERT_EQ(engine->SlopeOfFunctionAt(p, 0, 0), 0u);
  // Compared with a tolerance, since a difference quotient only approximates 2x = 6.
  EXPECT_NEAR(std::stod(qvtest::Text(p.slope)), 6.0, 1e-5);
  EXPECT_NEAR(std::stod(qvtest::Text(p.dxdy)), 1.0 / 6, 1e-6);
  // p.x stays 3 although this graph has x = 4 at y = 2; the slope 1 / (2 * 2) = 0.25 shows that y
  // alone is the argument here.
  p.y = qvtest::Num("2");  // x = y^2: dy/dx = 1 / (2y)
  ASSERT_EQ(engine->SlopeOfFunctionAt(p, 1, 0), 0u);
  EXPECT_NEAR(std::stod(qvtest::Text(p.slope)), 0.25, 1e-6);
}

// ---- the web trace ----

class WebTraceTest : public GraphPointTest {
 protected:
  void SetUp() override {
    GraphPointTest::SetUp();
    // Redrawn before the record is added, so the layers hold the background only and the trace
    // draws on a clean picture.
    Command(kCmdReDraw);
    // a(n+1) = a(n)/2: its term a with the subscript n.
    std::string text = Tokens("x/2");
    // The x must be present as a plain byte in the tokens: with no match, replace would throw
    // std::out_of_range.
    text.replace(text.find('x'), 1, "a\xEC\xFE");
    web = text;
    auto record = std::make_unique<PlotGraphRecord>();
    record->text = text;
    record->typeFlags = kGraphWeb | kGraphFunctionOfX | kGraphOwnedText;
    window->Engine()->AddDrawnGraph(std::move(record));
    StartTrace(0);
  }
  std::string web;
};

TEST_F(WebTraceTest, TheCobwebStartsAtA1AndAlternates) {
  shell::SetSetupFlag(30, 1);
  const OBCD start = qvtest::Num("4");
  // Flag and start value must both be set before StartWebTrace, which takes the first x from them
  // and puts the point on the x axis.
  ASSERT_EQ(shell::WriteSystemValue("\xE4\x4A", start.b), 0u);  // a1
  GraphPlotEngine* engine = window->Engine();
  ASSERT_EQ(engine->StartWebTrace(), 0u);
  EXPECT_EQ(qvtest::Text(engine->Point()->x), "4E+0");
  EXPECT_EQ(qvtest::Text(engine->Point()->y), "0E+0");
  EXPECT_NE(window->Overlay(GraphWindow::kOverlayCursor), nullptr);
  EXPECT_EQ(engine->HandleWebTraceKey(13), 0u);  // up to the graph
  EXPECT_EQ(qvtest::Text(engine->Point()->y), "2E+0");
  EXPECT_EQ(engine->HandleWebTraceKey(13), 0u);  // across to y = x
  EXPECT_EQ(qvtest::Text(engine->Point()->x), "2E+0");
  // From (4, 0) the first step goes up to (4, 4/2) = (4, 2), the second across to (2, 2). Each
  // step counts one.
  EXPECT_EQ(engine->WebTraceCount(), 2);
  // The segment from (2, 2) down... is magenta in layer 0: x = 3, y = 2.
  EXPECT_EQ(Pixel(0, 156 + 60, 200 - 40), 0xF99B);
  // Another key restarts the alternation: the next EXE goes up again.
  EXPECT_EQ(engine->HandleWebTraceKey(609), 0u);
  EXPECT_EQ(engine->WebTraceCount(), 0);
  EXPECT_EQ(engine->HandleWebTraceKey(13), 0u);
  // The restart keeps the point at x = 2, so going up gives 2/2 = 1.
  EXPECT_EQ(qvtest::Text(engine->Point()->y), "1E+0");
  EXPECT_EQ(engine->HandleWebTraceKey(27), 2u);
  // The steps evaluate the graph for changing values of a, yet its text must end byte for byte as
  // it was added.
  EXPECT_EQ(engine->Graph(0)->text, web);
  shell::SetSetupFlag(30, 0);
}

TEST_F(WebTraceTest, AFailedStepLeavesTheTextAndAMissingStartIsZero) {
  GraphPlotEngine* engine = window->Engine();
  ASSERT_EQ(engine->StartWebTrace(), 0u);  // no a0 stored
  // A start value that was never stored counts as 0 and is no error.
  EXPECT_EQ(qvtest::Text(engine->Point()->x), "0E+0");
  std::string broken = web + ")";
  // The extra bracket makes the evaluation fail, which shows that the text is also left intact on
  // the error path.
  engine->MutableGraph(0)->text = broken;
  OBCD y{};
  EXPECT_NE(engine->EvaluateGraphAt(*engine->MutableGraph(0), &y, ObcdZero(), 0, 0, 1), 0u);
  EXPECT_EQ(engine->Graph(0)->text, broken);
}

}  // namespace
