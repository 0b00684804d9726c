// The G-Solve integrals' texts and a full graph table (their values are
// checked through qvprobe, which runs the kernel's numeric integration) and
// the pan by a drag in the plain view (the move threshold, the drag
// threshold, the direction of the pan); the keys interactive functions let
// through.
#include <cmath>
#include <memory>
#include <string>

#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window_key_rules.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "system/busy_state.h"

namespace {

using namespace graphtest;

class IntegralDragTest : public GraphRedrawTest {
 protected:
  GraphPlotEngine* Draw(const char* text) {
    Store(1, text, kGraphBlue, true);
    Command(kCmdDrawSheet);
    EXPECT_EQ(window->LastDrawCode(), 0u);
    return window->Engine();
  }
  // The point of an integral command with its two bounds handed over.
  void Bounds(uint32_t command, const char* lower, const char* upper) {
    auto point = std::make_unique<GraphPointState>();
    point->command = command;
    point->rate1 = qvtest::Num(lower);
    point->rate2 = qvtest::Num(upper);
    window->Engine()->SetPoint(std::move(point));
  }
  void Pointer(uint16_t type, int x, int y) {
    PegMessage m(type, window);
    m.SetPoint(static_cast<int16_t>(window->client.left + x), static_cast<int16_t>(window->client.top + y));
    window->HandleMessage(m);
  }
  // A press, moves of one pixel each way along the line to the end, and
  // the release there.
  void Drag(int x1, int y1, int x2, int y2, int moves) {
    Pointer(kMsgPointerDown, x1, y1);
    for (int i = 1; i <= moves; ++i) Pointer(kMsgPointerMove, x1 + (x2 - x1) * i / moves, y1 + (y2 - y1) * i / moves);
    Pointer(kMsgPointerUp, x2, y2);
  }
};

TEST_F(IntegralDragTest, TheSolidOfRevolutionSquaresOnlyThePartBeforeTheBar) {
  const std::string text = SolidOfRevolutionText("x+1|x>0", qvtest::Num("0"), qvtest::Num("2"));
  EXPECT_EQ(text, "\xEE\x04*\xEE\x53((x+1)^2|x>0,x,0,2,1/100000)");
  EXPECT_EQ(SolidOfRevolutionText("x", qvtest::Num("1"), qvtest::Num("0")),
            "\xEE\x04*\xEE\x53((x)^2,x,1,0,1/100000)");
}

TEST_F(IntegralDragTest, AFullTableShadesNothingAndKeepsTheUsersGraphs) {
  GraphPlotEngine* engine = Draw("x^2");
  for (int i = 1; i < kMaxDrawnGraphs; ++i) {
    auto record = std::make_unique<PlotGraphRecord>(*engine->Graph(0));
    record->number = 100 + i;
    engine->AddDrawnGraph(std::move(record));
  }
  ASSERT_EQ(engine->GraphCount(), kMaxDrawnGraphs);
  Bounds(3071, "0", "1");
  EXPECT_EQ(engine->ShadeAndIntegrate(0), 3u);  // 149 shown
  // The error clears the drawn graphs, as every failed integral does; no
  // shading record was ever among them.
  EXPECT_EQ(engine->GraphCount(), 0);
}

TEST_F(IntegralDragTest, TheIntersectionIntegralShadesOnlyBetweenTheTwoGraphs) {
  Store(1, "x", kGraphBlue, true);
  Store(2, "x^2", kGraphRed, true);
  Command(kCmdDrawSheet);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  GraphPlotEngine* engine = window->Engine();
  ASSERT_EQ(engine->GraphCount(), 2);
  Bounds(3071, "0", "1");
  engine->Point()->secondGraph = 1;
  // Coordinates off: the region shaded, no value computed (the values are
  // checked through qvprobe).
  engine->SetAxisFlags(static_cast<uint16_t>(engine->AxisFlags() & ~kAxisCoordinates));
  shell::IdleNotify();
  const uint32_t periods = shell::BusyPeriodCount();
  EXPECT_EQ(engine->ShadeAndIntegrateBetween(0, 1), 5u);
  // The busy indicator ran while shading.
  EXPECT_EQ(shell::BusyPeriodCount(), periods + 1);
  EXPECT_EQ(shell::ShellBusyFlag(), 1);
  // A model of the rows in the graph layer: the region's pattern (style
  // 20) between x^2 (below) and x (above) in the first graph's colour,
  // nothing between x^2 and the axis; rows within 1.5 of a curve are
  // left to the rounding.
  const int offset = window->IsFullHeight() ? 0 : HalfLayoutRowOffset();
  const double xmin = -7.7, xdot = 0.05, ymax = 4.6, ydot = 0.05;
  const int left = engine->Area().left;
  for (double x : {0.5, 0.6, 0.7}) {
    const int column = left + static_cast<int>(std::lround((x - xmin) / xdot));
    const double top = (ymax - x) / ydot, curve = (ymax - x * x) / ydot, axis = ymax / ydot;
    int between = 0, below = 0, rowsBelow = 0;
    for (int row = static_cast<int>(top) + 2; row < curve - 1.5; ++row)
      between += Pixel(0, column, row + offset) == kGraphBlue;
    for (int row = static_cast<int>(curve) + 2; row < axis - 1.5; ++row, ++rowsBelow)
      below += Pixel(0, column, row + offset) != kGraphWhite;
    EXPECT_GT(between, 0) << x;
    EXPECT_GE(rowsBelow, 2) << x;
    EXPECT_EQ(below, 0) << x;
  }
}

TEST_F(IntegralDragTest, TheFifthMoveAfterAPressMovesThePanHandle) {
  Draw("x");
  Pointer(kMsgPointerDown, 100, 60);
  for (int i = 1; i <= 4; ++i) Pointer(kMsgPointerMove, 100 + i, 60);
  EXPECT_EQ(window->Overlay(GraphWindow::kOverlayPan), nullptr);
  EXPECT_EQ(window->StateCode(), 2);
  Pointer(kMsgPointerMove, 105, 60);
  EXPECT_NE(window->Overlay(GraphWindow::kOverlayPan), nullptr);
  Pointer(kMsgPointerUp, 105, 60);  // 5 pixels: no pan
  EXPECT_EQ(window->Overlay(GraphWindow::kOverlayPan), nullptr);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(View().xmin, "-7.7E+0");
}

TEST_F(IntegralDragTest, ADragPansFrom10PixelsAgainstThePen) {
  Draw("x");
  struct Case {
    int dx, dy;
    const char *xmin, *ymin;
  } cases[] = {
      {9, 9, "-7.7E+0", "-4.6E+0"},     // no drag
      {40, 0, "-9.7E+0", "-4.6E+0"},    // right: what lay to the left
      {0, 10, "-9.7E+0", "-4.1E+0"},    // down: what lay above
      {-20, -10, "-8.7E+0", "-4.6E+0"},
  };
  for (const Case& c : cases) {
    Drag(100, 60, 100 + c.dx, 60 + c.dy, 6);
    EXPECT_EQ(window->StateCode(), 1);
    const ViewText v = View();
    EXPECT_EQ(v.xmin, c.xmin) << c.dx << "," << c.dy;
    EXPECT_EQ(v.ymin, c.ymin) << c.dx << "," << c.dy;
  }
}

TEST_F(IntegralDragTest, TheKeysAnInteractiveFunctionLetsThrough) {
  for (int16_t key : {0, 8, 9, 13, 27, 61, 600, 608, 616, 650, 661}) EXPECT_EQ(IsPassThroughKey(key), 0) << key;
  for (int16_t key : {1, 12, 28, 60, 62, 599, 617, 649, 662, 48}) EXPECT_EQ(IsPassThroughKey(key), 1) << key;
  EXPECT_EQ(ShowErrorUnlessExitKey(27, 602), 0);
  EXPECT_EQ(ShowErrorUnlessExitKey(27, 13), 2);
}

}  // namespace
