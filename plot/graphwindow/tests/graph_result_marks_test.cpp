// The result marks: at most 30, refused for the table analyses and points
// outside the view, the label placement from the marked graph's kind.
#include <string>

#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "system/setup_flags.h"

namespace {

using namespace graphtest;

std::string g_boxText;
uint32_t RecordBox(const char*, const char* text, uint16_t) {
  g_boxText = text != nullptr ? text : "";
  return 1002;
}

GraphPointState PointOf(uint32_t command, int32_t graph = 0, int32_t outside = 0) {
  GraphPointState p;
  p.command = command;
  p.graph = p.analysedGraph = graph;
  p.outsideCode = outside;
  return p;
}

TEST_F(GraphRedrawTest, TheThirtyFirstResultMarkIsRefusedWithError149) {
  GraphPlotEngine* engine = window->Engine();
  for (int i = 0; i < 30; ++i) ASSERT_EQ(engine->AddResultMark(PointOf(3060)), 0) << i;
  EXPECT_TRUE(window->BitmapWindow()->MarksPresent());
  g_boxText.clear();
  shell::SetBoxRunner(RecordBox);
  EXPECT_EQ(engine->AddResultMark(PointOf(3060)), -1);
  shell::SetBoxRunner(nullptr);
  EXPECT_FALSE(g_boxText.empty());
  EXPECT_EQ(g_boxText, shell::MessageTextOr(shell::ErrorCodeToMessageId(149)));
  EXPECT_EQ(engine->ResultMarkCount(), 30);
  engine->RemoveResultMark(0);
  EXPECT_EQ(engine->ResultMarkCount(), 29);
  engine->ClearResultMarks();
  EXPECT_EQ(engine->ResultMarkCount(), 0);
}

// Emptying the layers empties the marks too, except while the window draws
// (its own redraws put them back) and before the first layout.
TEST_F(GraphRedrawTest, ClearingTheLayersForgetsTheMarksUnlessTheWindowDraws) {
  GraphPlotEngine* engine = window->Engine();
  GraphBitmapWindow* bitmap = window->BitmapWindow();
  ASSERT_EQ(engine->AddResultMark(PointOf(3060)), 0);
  window->SetDrawingFlag(true);
  bitmap->ClearAllLayers();
  window->SetDrawingFlag(false);
  EXPECT_EQ(engine->ResultMarkCount(), 1);
  GraphWindow::SetFirstLayoutPending(true);
  bitmap->ClearAllLayers();
  GraphWindow::SetFirstLayoutPending(false);
  EXPECT_EQ(engine->ResultMarkCount(), 1);
  bitmap->ClearAllLayers();
  EXPECT_EQ(engine->ResultMarkCount(), 0);
  // ReDraw draws with the drawing byte set: a mark outlives it.
  ASSERT_EQ(engine->AddResultMark(PointOf(3060)), 0);
  window->RunDrawCommand(kCmdReDraw);
  EXPECT_EQ(engine->ResultMarkCount(), 1);
}

TEST_F(GraphRedrawTest, TableAnalysesAndPointsOutsideTheViewAreNotMarked) {
  GraphPlotEngine* engine = window->Engine();
  for (uint32_t command : {3078u, 3080u, 3082u, 3084u}) EXPECT_EQ(engine->AddResultMark(PointOf(command)), -1);
  EXPECT_EQ(engine->AddResultMark(PointOf(3060, 0, 3)), -1);
  EXPECT_EQ(engine->AddResultMark(PointOf(3081)), 0);
  EXPECT_EQ(engine->ResultMarkCount(), 1);
}

TEST_F(GraphRedrawTest, AMarkOnAnOpenInequalityIsPlacedSecond) {
  GraphPlotEngine* engine = window->Engine();
  auto add = [&](uint32_t flags) {
    auto record = std::make_unique<PlotGraphRecord>();
    record->text = Tokens("x");
    record->typeFlags = flags;
    engine->AddDrawnGraph(std::move(record));
  };
  add(kGraphFunctionOfX);                             // 0
  add(kGraphFunctionOfX | kGraphInequality);          // 1: open boundary
  add(kGraphFunctionOfX | kGraphInequality | 0x20);   // 2: boundary included
  struct Case {
    uint32_t command;
    int32_t graph, analysed, second;
    uint8_t orMode;
    int32_t placement;
  } cases[] = {
      {3060, 1, 0, -1, 0, 2}, {3060, 2, 0, -1, 0, 1}, {3060, 0, 1, -1, 0, 1},
      {3063, 0, 1, -1, 0, 2},  // y-Intercept: the analysed graph decides
      {3064, 0, 0, 1, 0, 2},   // Intersection of a plain graph: the second decides
      {3064, 0, 1, 0, 0, 2},   // "and" with an open boundary
      {3064, 0, 2, 1, 0, 2},   // "and", closed: the second decides
      {3064, 0, 2, 0, 1, 1},   // "or" with a closed boundary
      {3064, 0, 1, 1, 1, 2},   // "or", open: the second decides
  };
  for (const Case& c : cases) {
    shell::SetSetupFlag(33, c.orMode);
    GraphPointState p = PointOf(c.command, c.graph);
    p.analysedGraph = c.analysed;
    p.secondGraph = c.second;
    EXPECT_EQ(engine->MarkPlacement(p), c.placement) << c.command << " " << c.graph << " " << c.analysed;
  }
  shell::SetSetupFlag(33, 0);
}

}  // namespace

namespace {

using namespace graphtest;

TEST_F(GraphRedrawTest, TheMarkColourStepsThroughTheCycle) {
  GraphPlotEngine* engine = window->Engine();
  engine->SetCurveColour(kGraphBlue);
  for (uint16_t next : {kGraphRed, kGraphGreen, kGraphMagenta, kGraphBlack, kGraphBlue}) {
    engine->StepCurveColour();
    EXPECT_EQ(engine->CurveColour(), next);
  }
  engine->SetCurveColour(0x1234);  // outside the cycle
  engine->StepCurveColour();
  EXPECT_EQ(engine->CurveColour(), kGraphBlue);
}

}  // namespace
