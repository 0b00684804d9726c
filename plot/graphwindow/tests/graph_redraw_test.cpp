// Drawing the graph window: the table from the current sheet's selected
// functions, every kind of graph swept, inequalities shaded, the recorded
// points, a failed plot, the first show and the View Window state.
#include <memory>
#include <string>
#include <vector>

#include "plot/graphwindow/tests/graph_redraw_fixture.h"

namespace {

using namespace graphtest;

TEST_F(GraphRedrawTest, DrawFillsTheTableFromTheSelectedFunctionsOfTheSheet) {
  Store(1, "x", kGraphBlue, true);
  Store(2, "2", kGraphRed, false);
  Store(3, "-x", kGraphGreen, true);
  Store(21, "1", kGraphBlack, true);  // the second sheet
  Command(kCmdDrawSheet);
  const GraphPlotEngine* engine = window->Engine();
  ASSERT_EQ(engine->GraphCount(), 2);
  EXPECT_EQ(engine->Graph(0)->number, 1);
  EXPECT_EQ(engine->Graph(0)->typeFlags, 0x108u);
  EXPECT_EQ(engine->Graph(1)->number, 3);
  EXPECT_EQ(window->LastDrawCommand(), kCmdDrawSheet);
  EXPECT_EQ(window->LastDrawCode(), 0u);
  // y = x through the origin at (156, 200), y = -x through (166, 210).
  EXPECT_EQ(Pixel(0, 156, 200) == kGraphBlue || Pixel(0, 156, 200) == kGraphGreen, true);
  EXPECT_EQ(Pixel(0, 166, 190), kGraphBlue);
  EXPECT_EQ(Pixel(0, 166, 210), kGraphGreen);
  EXPECT_EQ(Pixel(0, 166, 200), kGraphWhite);
  EXPECT_TRUE(AnySheetGraphSelected());
}

TEST_F(GraphRedrawTest, AnEmptyTableDrawsTheBackgroundOnly) {
  Command(kCmdReDraw);
  EXPECT_EQ(window->LastDrawCode(), 0u);
  EXPECT_EQ(Ink(0), 0);
  // The axes cross at (156, 200); scale marks stand on them every 20 pixels.
  EXPECT_EQ(Pixel(2, 2, 200), kGraphBlack);
  EXPECT_EQ(Pixel(2, 156, 0), kGraphBlack);
  EXPECT_EQ(Pixel(2, 176, 197), kGraphBlack);
  EXPECT_EQ(Pixel(2, 176, 196), kGraphWhite);
  EXPECT_EQ(Pixel(2, 159, 180), kGraphBlack);
  EXPECT_EQ(Pixel(2, 160, 180), kGraphWhite);
  EXPECT_FALSE(AnySheetGraphSelected());
}

TEST_F(GraphRedrawTest, NoAxesWhenTheFormatHidesThem) {
  shell::SetSetupFlag(16, 0);
  Command(kCmdReDraw);
  EXPECT_EQ(Ink(2), 0);
}

TEST_F(GraphRedrawTest, AFailedPlotKeepsTheGraphsDrawnBeforeIt) {
  Store(1, "x", kGraphBlue, true);
  Store(2, "{1,2}+{1,2,3}", kGraphRed, true);
  Store(3, "x+1", kGraphBlue, true);
  Command(kCmdDrawSheet);
  EXPECT_NE(window->LastDrawCode(), 0u);
  EXPECT_EQ(window->Engine()->GraphCount(), 1);
}

TEST_F(GraphRedrawTest, ACurveLeavingThroughTheTopEndsInARunToTheTopRow) {
  // 3x^2 is 9.72 at x = 1.8 (column 192, row 6) and above 10 from the next column.
  Store(1, "3x^2", kGraphBlue, true);
  Command(kCmdDrawSheet);
  for (int row = 0; row <= 6; ++row) EXPECT_EQ(Pixel(0, 192, row), kGraphBlue) << row;
  for (int row = 0; row <= 400; ++row) EXPECT_EQ(Pixel(0, 193, row), kGraphWhite) << row;
}

TEST_F(GraphRedrawTest, NoLineAcrossThePolesOfTan) {
  shell::SetSetupFlag(2, 1);  // radian
  Store(1, "tan(x)", kGraphBlue, true);
  Command(kCmdDrawSheet);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  for (int column = 185; column <= 190; ++column)
    for (int row = 100; row <= 300; ++row) EXPECT_NE(Pixel(0, column, row), kGraphBlue) << column << " " << row;
  // x = 1.45, the last sample inside, runs up to the top row.
  for (int row = 0; row <= 35; ++row) EXPECT_EQ(Pixel(0, 185, row), kGraphBlue) << row;
  // A stepped graph is not joined across its jumps either.
  Store(1, "int(x)", kGraphBlue, true);
  Command(kCmdDrawSheet);
  EXPECT_EQ(Pixel(0, 176, 180), kGraphBlue);  // x = 1
  EXPECT_EQ(Pixel(0, 175, 190), kGraphWhite);  // between the steps at x = 0.95 and 1
}

TEST_F(GraphRedrawTest, RepeatedRedrawsKeepTheGraphs) {
  // Each plot parses its functions again; the algebra heap must not fill.
  Store(1, "sin(x)", kGraphBlue, true);
  Store(2, "x^3-3x", kGraphRed, true);
  Command(kCmdDrawSheet);
  for (int i = 0; i < 60; ++i) {
    Command(kCmdReDraw);
    ASSERT_EQ(window->LastDrawCode(), 0u) << i;
  }
  EXPECT_EQ(window->Engine()->GraphCount(), 2);
}

TEST_F(GraphRedrawTest, FunctionsOfYAreSweptRowByRow) {
  Store(1, "y^2", kGraphBlue, true, 3126);
  Command(kCmdDrawSheet);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  EXPECT_EQ(window->Engine()->Graph(0)->typeFlags, 0x208u);
  // Sample rows every third from the bottom: y = 2 (row 160) at x = 4, y =
  // 0.5 (row 190) at x = 0.25; the vertex at the origin.
  EXPECT_EQ(Pixel(0, 236, 160), kGraphBlue);
  EXPECT_EQ(Pixel(0, 161, 190), kGraphBlue);
  EXPECT_EQ(Pixel(0, 156, 200), kGraphBlue);
  EXPECT_EQ(Pixel(0, 150, 200), kGraphWhite);  // nothing left of the vertex
}

TEST_F(GraphRedrawTest, ParametricAndPolarGraphsAreSweptInTAndTheta) {
  Radian();
  Set(kTmin, "0");
  Set(kTmax, "6.28318530717959");
  Set(kTstep, "0.05235987755983");
  Store(1, "3cos(t)", kGraphRed, true, 3124, "3sin(t)");
  Store(2, "2", kGraphGreen, true, 3125);
  Command(kCmdDrawSheet);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  // The circles of radius 3 and 2 through their axis points.
  EXPECT_EQ(Pixel(0, 216, 200), kGraphRed);
  EXPECT_EQ(Pixel(0, 156, 140), kGraphRed);
  EXPECT_EQ(Pixel(0, 96, 200), kGraphRed);
  EXPECT_EQ(Pixel(0, 196, 200), kGraphGreen);
  EXPECT_EQ(Pixel(0, 156, 240), kGraphGreen);
  EXPECT_EQ(Pixel(0, 156, 200), kGraphWhite);
}

TEST_F(GraphRedrawTest, AStepLargerThanTheRangeDrawsTheEndPoints) {
  shell::SetSetupFlag(25, 1);  // Plot
  Set(kTmin, "0");
  Set(kTmax, "1");
  Set(kTstep, "2");
  Store(1, "t", kGraphBlue, true, 3124, "t");
  Command(kCmdDrawSheet);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  EXPECT_EQ(Ink(0), 2);
  EXPECT_EQ(Pixel(0, 156, 200), kGraphBlue);
  EXPECT_EQ(Pixel(0, 176, 180), kGraphBlue);
}

TEST_F(GraphRedrawTest, StepCountsOutOfRangeFailWith28) {
  Store(1, "t", kGraphBlue, true, 3124, "t");
  // 36,000 steps (a negative count cannot be loaded: the step takes the
  // sign of the range).
  Set(kTstep, "0.01");
  Command(kCmdDrawSheet);
  EXPECT_EQ(window->LastDrawCode(), 28u);
  EXPECT_EQ(Ink(0), 0);
}

TEST_F(GraphRedrawTest, AListGraphDrawsItsCurvesInTheColourCycle) {
  Store(1, "{1,2,3}x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  EXPECT_EQ(window->Engine()->Graph(0)->typeFlags, 0x2108u);
  EXPECT_EQ(window->Engine()->Graph(0)->count, 3);
  // x = 0.55 (sample column 167): rows 189, 178, 167.
  EXPECT_EQ(Pixel(0, 167, 189), kGraphBlue);
  EXPECT_EQ(Pixel(0, 167, 178), kGraphRed);
  EXPECT_EQ(Pixel(0, 167, 167), kGraphGreen);
  // Cyan and yellow give way to the colour of the graph's number.
  Store(1, "{1,2}x", kGraphCyan, true);
  Store(2, "x", kGraphYellow, true);
  Command(kCmdDrawSheet);
  EXPECT_EQ(window->Engine()->ChooseCurveColour(0, 1), kGraphBlue);
  EXPECT_EQ(window->Engine()->ChooseCurveColour(0, 2), kGraphRed);
  EXPECT_EQ(window->Engine()->ChooseCurveColour(1, 1), kGraphRed);
}

TEST_F(GraphRedrawTest, AListGraphInThetaIsRetriedAsPolar) {
  Radian();
  Set(kTmin, "0");
  Set(kTmax, "6.28318530717959");
  Set(kTstep, "0.05235987755983");
  Store(1, "{1,2}\xED\x6E", kGraphBlue, true);
  Command(kCmdDrawSheet);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  EXPECT_EQ(window->Engine()->Graph(0)->typeFlags, 0x2108u);
  // The spirals r = theta and r = 2 theta at theta = pi / 2: y = 1.571
  // (row 169) and y = 3.142 (row 137).
  EXPECT_EQ(Pixel(0, 156, 169), kGraphBlue);
  EXPECT_EQ(Pixel(0, 156, 137), kGraphRed);
}

TEST_F(GraphRedrawTest, InequalitiesShadeTheCommonRegionOrHatchEach) {
  Store(1, "x", kGraphBlue, true, 3127);  // y > x
  Store(2, "2", kGraphRed, true, 3129);   // y < 2
  Command(kCmdDrawSheet);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  // Setup byte 33 = 0: only the band between the lines, in the first one's
  // colour on odd column + row.
  EXPECT_EQ(Pixel(1, 101, 200), kGraphBlue);   // x = -2.75, y = 0
  EXPECT_EQ(Pixel(1, 101, 201), kGraphWhite);
  EXPECT_EQ(Pixel(1, 101, 150), kGraphWhite);  // above y = 2
  EXPECT_EQ(Pixel(1, 211, 250), kGraphWhite);  // below y = x
  // Union: the first hatched in style 10, the second in style 11 over it.
  shell::SetSetupFlag(33, 1);
  Command(kCmdReDraw);
  EXPECT_EQ(Pixel(1, 101, 150), kGraphBlue);   // only y > x
  EXPECT_EQ(Pixel(1, 211, 250), kGraphRed);    // only y < 2
  EXPECT_EQ(Pixel(1, 101, 200), kGraphBlue);   // both: odd s the first
  EXPECT_EQ(Pixel(1, 101, 201), kGraphRed);    // even s the second
  EXPECT_EQ(Pixel(GraphBitmapWindow::kWork1, 101, 201), kGraphBlue);
  EXPECT_EQ(Pixel(GraphBitmapWindow::kWork2, 101, 201), kGraphRed);
  EXPECT_TRUE(window->BitmapWindow()->IsShown(GraphBitmapWindow::kShown1));
}

TEST_F(GraphRedrawTest, EqualBoundsFailWith81AndDrawNothing) {
  Store(1, "x", kGraphBlue, true);
  Set(kXmin, "1");
  Set(kXmax, "1");
  Set(kXdot, "0");
  Command(kCmdDrawSheet);
  EXPECT_EQ(window->LastDrawCode(), 81u);
  EXPECT_EQ(Ink(0), 0);
  EXPECT_EQ(window->Engine()->GraphCount(), 0);
}

TEST_F(GraphRedrawTest, RecordedPointsKeepARepeatedPixelOnce) {
  Set(kTmin, "0");
  Set(kTmax, "10");
  Set(kTstep, "1");
  Store(1, "0", kGraphBlue, true, 3124, "0");
  Command(kCmdDrawSheet);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  const PlotGraphRecord* g = window->Engine()->Graph(0);
  EXPECT_EQ(g->pointCapacity, 13);  // 10 steps + 3
  GraphPlotEngine::RecordedPoint p;
  ASSERT_TRUE(window->Engine()->ReadRecordedPoint(g->pointFirst, &p));
  EXPECT_EQ(p.column, 156);
  EXPECT_EQ(p.row, 200);
  EXPECT_EQ(p.separator, 0);
  ASSERT_TRUE(window->Engine()->ReadRecordedPoint(g->pointFirst + 1, &p));
  EXPECT_EQ(p.separator, 1);  // the rest of the room: run breaks
}

TEST_F(GraphRedrawTest, AFullPointPoolStopsThePlotWith4) {
  // 30,000 steps of a curve that moves every step: more points than the
  // pool's 19,200 entries.
  Set(kTmin, "0");
  Set(kTmax, "30000");
  Set(kTstep, "1");
  Store(1, "7sin(t)", kGraphBlue, true, 3124, "4cos(1.1t)");
  Command(kCmdDrawSheet);
  EXPECT_EQ(window->LastDrawCode(), 4u);
  EXPECT_EQ(window->Engine()->GraphCount(), 0);
}

TEST_F(GraphRedrawTest, TheViewWindowStateFallsBackToInitialWithoutAnAutomaticOne) {
  Store(1, "x", kGraphBlue, true);
  Set(kXmin, "-20");
  Set(kXmax, "20");
  Set(kXdot, "0.2");
  SetViewWindowStateFlag(1);
  SetViewWindowXLog(1);
  Command(kCmdDrawSheet);
  EXPECT_EQ(window->LastDrawCode(), 1u);
  EXPECT_EQ(window->Engine()->GraphCount(), 0);
  EXPECT_EQ(Ink(0), 0);
  EXPECT_EQ(GetViewWindowStateFlag(), 0);
  EXPECT_EQ(IsViewWindowXLog(), 0);
  ViewWindowRecord r;
  ASSERT_EQ(LoadViewWindowVariables(r), 0u);
  EXPECT_EQ(T(r.xmin), "-7.7E+0");
  EXPECT_EQ(T(r.xdot), "5E-2");
  // Drawn again, the graphs are there.
  Command(kCmdDrawSheet);
  EXPECT_EQ(window->LastDrawCode(), 0u);
  EXPECT_GT(Ink(0), 0);
}

TEST_F(GraphRedrawTest, DrawingEntersTheBusyStateUnlessQuiet) {
  Store(1, "x", kGraphBlue, true);
  shell::IdleNotify();
  const uint32_t before = shell::BusyPeriodCount();
  Command(kCmdDrawSheet);
  EXPECT_EQ(shell::BusyPeriodCount(), before + 1);
  shell::IdleNotify();
  window->SetQuietDrawing(true);
  Command(kCmdDrawSheet);
  EXPECT_EQ(shell::BusyPeriodCount(), before + 1);
}

TEST_F(GraphRedrawTest, RegionShadingFillsToTheXAxisInsideItsRange) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  auto record = std::make_unique<PlotGraphRecord>();
  record->text = Tokens("2");
  record->typeFlags = kGraphFunctionOfX | kGraphRegionShading;
  record->colour = kGraphRed;
  record->rangeLow = qvtest::Num("0");
  record->rangeHigh = qvtest::Num("1");
  engine->AddDrawnGraph(std::move(record));
  Command(kCmdReDraw);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  // x = 0.5 (column 166): from y = 2 (row 160) to y = 0, white on even
  // column + row; nothing at x = 1.5.
  EXPECT_EQ(Pixel(0, 166, 181), kGraphRed);
  EXPECT_EQ(Pixel(0, 166, 180), kGraphWhite);
  EXPECT_EQ(Pixel(0, 166, 199), kGraphRed);
  EXPECT_EQ(Pixel(0, 186, 181), kGraphWhite);
}

TEST_F(GraphRedrawTest, TheFirstShowDrawsTheBackgroundAndADrawKeepsTheLayoutMapping) {
  // Shown in SetUp without a command: the axes are there.
  EXPECT_EQ(Pixel(2, 2, 200), kGraphBlack);
  EXPECT_EQ(window->LastDrawCommand(), 0);
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  // The half-height window's plot area is layer rows 107 to 291 again.
  EXPECT_TRUE(window->IsRectInPlotArea(2, 310, 107, 291));
  EXPECT_FALSE(window->IsRectInPlotArea(2, 310, 107, 292));
}

TEST_F(GraphRedrawTest, ASilentStraightLineIsOneThickSegmentInTheTraceOverlay) {
  Store(1, "x/2", kGraphRed, true);
  Command(kCmdDrawSheet);
  GraphPlotEngine* engine = window->Engine();
  window->BitmapWindow()->ClearAllLayers();
  engine->SetSilentLine(true);
  ASSERT_EQ(engine->PlotYFunction(0), 0u);
  engine->SetSilentLine(false);
  EXPECT_EQ(Ink(0), 0);
  // Half-height mapping (rows 107 to 291 of the layers): y = 0 at row 199
  // minus the offset; three rows thick at x = 2 (column 196).
  int32_t row = 0;
  ASSERT_EQ(engine->WorldToPixelY(&row, qvtest::Num("1")), 0u);
  for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(Pixel(3, 196, row + dy), kGraphRed) << dy;
  EXPECT_EQ(Pixel(3, 196, row + 3), kGraphWhite);
}

TEST_F(GraphRedrawTest, AStripPlotDrawsOnly25ColumnsAtOneEdge) {
  Store(1, "1", kGraphBlue, true);
  Command(kCmdDrawSheet);
  GraphPlotEngine* engine = window->Engine();
  int32_t row = 0;
  ASSERT_EQ(engine->WorldToPixelY(&row, qvtest::Num("1")), 0u);
  for (uint16_t flags : {uint16_t{kDrawStrip}, uint16_t{kDrawStrip | kDrawStripRight}}) {
    window->BitmapWindow()->ClearAllLayers();
    engine->SetDrawingFlags(flags);
    ASSERT_EQ(engine->PlotFunctionsOfX(0, 0), 0u);
    engine->SetDrawingFlags(0);
    const bool right = (flags & kDrawStripRight) != 0;
    EXPECT_EQ(Ink(0), 25) << flags;
    EXPECT_EQ(Pixel(0, right ? 286 : 26, row), kGraphBlue) << flags;
    EXPECT_EQ(Pixel(0, right ? 285 : 27, row), kGraphWhite) << flags;
  }
}

}  // namespace
