// Drawing the graph window: the table from the current sheet's selected
// functions, the background alone for an empty table, a failed plot, and a
// curve leaving through the top edge.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/input/tokeniser.h"
#include "framework/framework_services.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_resizable_line_edit.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_layer_pixels.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/plot_graph_record.h"
#include "plot/graphwindow/tests/graph_fixture.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

struct StoredFunction {
  std::string tokens, second;
  GraphFunctionInfo info;
};
std::map<int32_t, StoredFunction> g_functions;

bool FindStored(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info) {
  auto it = g_functions.find(number);
  if (it == g_functions.end()) return false;
  if (text != nullptr) *text = it->second.tokens;
  if (second != nullptr) *second = it->second.second;
  if (info != nullptr) *info = it->second.info;
  return true;
}

class GraphRedrawTest : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    ASSERT_TRUE(shell::StartAlgebraKernel());
    g_functions.clear();
    GraphAppServices services;
    services.findGraphFunctionByNumber = FindStored;
    SetGraphAppServices(services);
    run = std::make_unique<qvtest::KitRun>();
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    run->manager().AddChild(frame, false);
    window = new GraphWindow(QVMainFrame::LowerHalf(), frame, 0);
    frame->ShowPrimaryWindow(window, true);
    PegMessage show(kMsgShow, window);
    window->HandleMessage(show);
  }
  void TearDown() override {
    run.reset();
    g_functions.clear();
    GraphFixture::TearDown();
  }
  static std::string Tokens(const char* text) {
    std::vector<uint8_t> tokens(4096, 0);
    uint32_t length = 0, position = 0;
    EXPECT_EQ(TokeniseText(text, tokens.data(), &length, &position), 0) << text;
    return std::string(reinterpret_cast<const char*>(tokens.data()));
  }
  static void Store(int32_t number, const char* text, uint16_t colour, bool selected, uint16_t type = 3123,
                    const char* second = nullptr, uint8_t style = 0) {
    StoredFunction f;
    f.tokens = Tokens(text);
    if (second != nullptr) f.second = Tokens(second);
    f.info.typeCode = type;
    f.info.selected = selected ? 1 : 0;
    f.info.colour = colour;
    f.info.lineStyle = style;
    g_functions[number] = f;
  }
  // Radian, with the t-theta variables already in radians.
  static void Radian() {
    shell::SetSetupFlag(2, 1);
    CasConvertAngleRangeVariables();
  }
  void Command(uint16_t command) {
    PegMessage m(kMsgCommand, window);
    m.iData = command;
    window->HandleMessage(m);
  }
  uint16_t Pixel(int layer, int column, int row) const {
    return ReadLayerPixel(column, row, window->BitmapWindow()->LayerBytes(layer));
  }
  int32_t Ink(int layer) const {
    int32_t n = 0;
    for (int row = 0; row < GraphLayerHeight(); ++row)
      for (int column = 0; column < GraphLayerWidth(); ++column) n += Pixel(layer, column, row) != kGraphWhite;
    return n;
  }

  // The stored View Window as texts.
  struct ViewText {
    std::string xmin, xmax, xscl, xdot, ymin, ymax;
  };
  static ViewText View() {
    ViewWindowRecord r;
    LoadViewWindowVariables(r);
    return ViewText{T(r.xmin), T(r.xmax), T(r.xscl), T(r.xdot), T(r.ymin), T(r.ymax)};
  }

  std::unique_ptr<qvtest::KitRun> run;
  QVMainFrame* frame = nullptr;
  GraphWindow* window = nullptr;
};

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

TEST_F(GraphRedrawTest, AFailedPlotEmptiesTheTable) {
  Store(1, "x", kGraphBlue, true);
  Store(2, "{1,2}+{1,2,3}", kGraphRed, true);
  Command(kCmdDrawSheet);
  EXPECT_NE(window->LastDrawCode(), 0u);
  EXPECT_EQ(window->Engine()->GraphCount(), 0);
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

// ---- the background ----

TEST_F(GraphRedrawTest, ScaleMarksGiveWayToABandOrToNothing) {
  // xscl 0: neither marks nor band along the x axis.
  Set(kXscl, "0");
  Command(kCmdReDraw);
  for (int row = 196; row <= 199; ++row) EXPECT_EQ(Pixel(2, 176, row), kGraphWhite) << row;
  EXPECT_EQ(Pixel(2, 176, 200), kGraphBlack);
  // xscl = xdot: the 4-row band from the axis up, edge to edge.
  Set(kXscl, "0.05");
  Command(kCmdReDraw);
  for (int row = 197; row <= 200; ++row) {
    EXPECT_EQ(Pixel(2, 2, row), kGraphBlack) << row;
    EXPECT_EQ(Pixel(2, 177, row), kGraphBlack) << row;
  }
  EXPECT_EQ(Pixel(2, 177, 196), kGraphWhite);
}

TEST_F(GraphRedrawTest, AnAxisAboveTheAreaHasShortMarksAtTheTopAndNoNumbers) {
  shell::SetSetupFlag(16, 2);
  // -19.6 +- 10 in the full-height mapping: y = 0 lies above.
  Set(kYmin, "-24.2");
  Set(kYmax, "-15");
  Command(kCmdReDraw);
  // No axis line; the marks are rows 0 to 2 at the top edge.
  EXPECT_EQ(Pixel(2, 100, 0), kGraphWhite);
  for (int row = 0; row <= 2; ++row) EXPECT_EQ(Pixel(2, 176, row), kGraphBlack) << row;
  EXPECT_EQ(Pixel(2, 176, 3), kGraphWhite);
  // Nothing under the marks where the x numbers would be.
  for (int row = 3; row <= 20; ++row)
    for (int column = 170; column <= 182; ++column) EXPECT_EQ(Pixel(2, column, row), kGraphWhite) << column << " " << row;
}

TEST_F(GraphRedrawTest, ScaleNumbersThatCrowdShowOnlyTheOuterTwo) {
  shell::SetSetupFlag(16, 2);
  auto numberInk = [&](int from, int to) {
    int n = 0;
    for (int row = 203; row <= 215; ++row)
      for (int column = from; column <= to; ++column) n += column != 156 && Pixel(2, column, row) == kGraphBlack;
    return n;
  };
  Command(kCmdReDraw);
  EXPECT_GT(numberInk(170, 182), 0);  // "1" under x = 1
  EXPECT_EQ(numberInk(150, 162), 0);  // "0" never
  // Marks 0.1 apart (2 pixels): the numbers cannot fit, the first and last
  // that fit stay.
  Set(kXscl, "0.1");
  Command(kCmdReDraw);
  EXPECT_GT(numberInk(2, 30), 0);
  EXPECT_GT(numberInk(282, 310), 0);
  EXPECT_EQ(numberInk(40, 270), 0);
}

TEST_F(GraphRedrawTest, TheAxisNamesAndTheOriginGlyph) {
  shell::SetSetupFlag(17, 1);
  Command(kCmdReDraw);
  // O: its top-left corner 12 columns left of and 5 rows below the origin.
  EXPECT_EQ(Pixel(2, 144 + 2, 205), kGraphBlack);
  EXPECT_EQ(Pixel(2, 144 + 3, 206), 0xE71C);  // the shadow
  EXPECT_EQ(Pixel(2, 144, 205), kGraphWhite);
  // x: right - 7, 9 rows above the axis; y: axis + 5 at the top of the
  // half-height view (top + 3 + 108).
  EXPECT_EQ(Pixel(2, 303, 191), kGraphBlack);
  EXPECT_EQ(Pixel(2, 161, 111), kGraphBlack);
}

TEST_F(GraphRedrawTest, GridDotsAndGridLines) {
  shell::SetSetupFlag(15, 1);
  Command(kCmdReDraw);
  EXPECT_EQ(Pixel(2, 176, 180), kGraphCyan);  // x = 1, y = 1
  EXPECT_EQ(Pixel(2, 177, 181), kGraphCyan);
  EXPECT_EQ(Pixel(2, 186, 180), kGraphWhite);
  shell::SetSetupFlag(15, 2);
  Command(kCmdReDraw);
  EXPECT_EQ(Pixel(2, 186, 180), kGraphCyan);
  EXPECT_EQ(Pixel(2, 176, 190), kGraphCyan);
  // Too many divisions (30 across): no grid.
  Set(kXscl, "0.5");
  Command(kCmdReDraw);
  EXPECT_EQ(Pixel(2, 186, 180), kGraphWhite);
}

TEST_F(GraphRedrawTest, LogarithmicMarksByDecades) {
  SetViewWindowXLog(1);
  Set(kXmin, "1");
  Set(kXmax, "1000");
  shell::SetSetupFlag(16, 2);
  Command(kCmdReDraw);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  // Columns 2 + log10(v) * 308 / 3: 1 at 2, 2 at 33, 10 at 105, 100 at 207.
  for (int column : {33, 105, 207}) EXPECT_EQ(Pixel(2, column, 197), kGraphBlack) << column;
  EXPECT_EQ(Pixel(2, 40, 197), kGraphWhite);
  // 30 decades take the scale -1: one mark a decade, 1, 11, 111, ... (10.27
  // columns a decade).
  Set(kXmax, "1E30");
  Command(kCmdReDraw);
  ASSERT_EQ(window->LastDrawCode(), 0u);
  EXPECT_EQ(Pixel(2, 13, 197), kGraphBlack);  // 11
  EXPECT_EQ(Pixel(2, 23, 197), kGraphBlack);  // 111
  EXPECT_EQ(Pixel(2, 5, 197), kGraphWhite);   // no 2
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

TEST_F(GraphRedrawTest, TheZoomAutoPassMeasuresWithoutDrawing) {
  Store(1, "x^2", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->BitmapWindow()->ClearAllLayers();
  ASSERT_EQ(window->Engine()->MeasureGraphs(), 0u);
  EXPECT_EQ(Ink(0), 0);
  OBCD low{}, high{};
  ASSERT_TRUE(window->Engine()->TrackedY(&low, &high));
  EXPECT_EQ(T(high), "5.929E+1");
  ASSERT_TRUE(window->Engine()->TrackedX(&low, &high));
  EXPECT_EQ(T(low), "-7.7E+0");
}

// ---- zoom, pan and the keys ----

TEST_F(GraphRedrawTest, ZoomKeysPostTheirCommandsOnlyInState0) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  PegMessage plus(kMsgKey, window);
  plus.iData = 43;
  window->SetStateCode(1);
  window->HandleMessage(plus);
  run->Flush();
  EXPECT_EQ(View().xmax, "7.7E+0");
  window->SetStateCode(0);
  window->HandleMessage(plus);
  run->Flush();
  EXPECT_EQ(View().xmax, "3.85E+0");
}

TEST_F(GraphRedrawTest, TheXKeyStepsTheAxesDisplay) {
  shell::SetSetupFlag(15, 0);
  shell::SetSetupFlag(16, 0);
  window->SetStateCode(0);
  PegMessage x(kMsgKey, window);
  x.iData = 120;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    window->HandleMessage(x);
    seen.push_back(shell::GetSetupFlag(16));
    if (i == 0) {
      EXPECT_EQ(shell::GetSetupFlag(15), 2);
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 2}));
  EXPECT_EQ(shell::GetSetupFlag(15), 0);
}

TEST_F(GraphRedrawTest, ZoomInAndOutHandTheFactorsOver) {
  // Zoom In with -2 as Zoom Out with 2: the ranges double; Zoom In with 2
  // halves them.
  const OBCD minus2 = qvtest::Num("-2");
  ASSERT_EQ(shell::WriteSystemValue("\xE4\x24", minus2.b), 0u);
  ASSERT_EQ(shell::WriteSystemValue("\xE4\x25", minus2.b), 0u);
  Command(3037);
  EXPECT_EQ(View().xmax, "1.54E+1");
  EXPECT_EQ(View().ymax, "9.2E+0");
  Command(3044);  // Previous
  EXPECT_EQ(View().xmax, "7.7E+0");
  const OBCD two = qvtest::Num("2");
  ASSERT_EQ(shell::WriteSystemValue("\xE4\x24", two.b), 0u);
  Command(3037);
  EXPECT_EQ(View().xmax, "3.85E+0");
  EXPECT_EQ(View().ymax, "9.2E+0");  // the y factor still -2
}

TEST_F(GraphRedrawTest, ZoomPreviousTwiceComesBack) {
  Command(3037);
  Command(3044);
  EXPECT_EQ(View().xmax, "7.7E+0");
  Command(3044);
  EXPECT_EQ(View().xmax, "3.85E+0");
}

TEST_F(GraphRedrawTest, ZoomMenuCommands) {
  // Auto on y = 3: the height kept, centred on 3.
  Store(1, "3", kGraphBlue, true);
  Command(kCmdDrawSheet);
  Command(3039);
  EXPECT_EQ(View().ymin, "-1.6E+0");
  EXPECT_EQ(View().ymax, "7.6E+0");
  EXPECT_EQ(View().xmax, "7.7E+0");
  // Integer: dot 1 around the integer centre, scales 10.
  Command(3043);
  EXPECT_EQ(View().xmin, "-1.54E+2");
  EXPECT_EQ(View().xdot, "1E+0");
  EXPECT_EQ(View().xscl, "1E+1");
  EXPECT_EQ(View().ymin, "-8.9E+1");  // centre 3
  // Round: a dot of 0.0234 becomes 0.023.
  Command(3045);
  Set(kXdot, "0.0234");
  Command(3042);
  EXPECT_EQ(View().xdot, "2.3E-2");
  EXPECT_EQ(View().xmax, "3.542E+0");
  // Square: the x dot follows the y dot.
  Command(3045);
  Set(kYdot, "0.1");
  Command(3041);
  EXPECT_EQ(View().xmax, "1.54E+1");
  EXPECT_EQ(View().xdot, "1E-1");
  // A Quick preset.
  Command(3051);
  EXPECT_EQ(View().xmax, "9.99999999999999E+0");  // the recentred Standard
}

TEST_F(GraphRedrawTest, AZoomBoxDraggedEitherWayGivesOneView) {
  Command(kCmdReDraw);
  GraphPlotEngine* engine = window->Engine();
  ASSERT_EQ(engine->ZoomToBox(56, 40, 256, 140), 0u);
  const ViewText first = View();
  Command(3045);
  ASSERT_EQ(engine->ZoomToBox(256, 140, 56, 40), 0u);
  EXPECT_EQ(View().xmin, first.xmin);
  EXPECT_EQ(View().ymax, first.ymax);
  // Columns 56 and 256: x from -5 to 5 (recentred on the new dot).
  EXPECT_EQ(first.xmin.substr(0, 4), "-5.0");
  EXPECT_EQ(first.xmax.substr(0, 3), "5.0");
  // An empty box does nothing.
  ASSERT_EQ(engine->ZoomToBox(56, 40, 56, 140), 0u);
  EXPECT_EQ(View().xmin, first.xmin);
}

TEST_F(GraphRedrawTest, PanningMovesTheViewByPixels) {
  Command(kCmdReDraw);
  ASSERT_EQ(window->Engine()->PanByPixels(-12, 12, true), 0u);
  EXPECT_EQ(View().xmin, "-8.3E+0");
  EXPECT_EQ(View().ymax, "5.2E+0");
}

// ---- leaving an interactive function ----

TEST_F(GraphRedrawTest, LeavingTheFunctionKeepsAtMost30GraphsAndIsHarmlessTwice) {
  GraphPlotEngine* engine = window->Engine();
  for (int extra : {32, 31, 30}) {
    engine->ClearDrawnGraphs();
    for (int i = 0; i < extra; ++i) {
      auto record = std::make_unique<PlotGraphRecord>();
      record->text = Tokens("x");
      record->typeFlags = kGraphFunctionOfX;
      engine->AddDrawnGraph(std::move(record));
    }
    window->SetStateCode(5);
    EXPECT_EQ(window->CancelFunctionMode(false, true, false, false), 0u);
    EXPECT_EQ(engine->GraphCount(), 30) << extra;
    EXPECT_EQ(window->StateCode(), 1);
    EXPECT_EQ(window->CancelFunctionMode(false, true, false, false), 0u);
    EXPECT_EQ(engine->GraphCount(), 30) << extra;
    EXPECT_EQ(window->StateCode(), 1);
  }
}

TEST_F(GraphRedrawTest, EscapeEmptiesTheTextLineAndLeavesTheFunction) {
  window->TextLine()->SetText("(1,2)");
  window->SetStateCode(5);
  PegMessage esc(kMsgKey, window);
  esc.iData = kKeyEsc;
  window->HandleMessage(esc);
  EXPECT_EQ(window->StateCode(), 1);
  const char* text = window->TextLine()->DataGet();
  EXPECT_TRUE(text == nullptr || text[0] == 0);
}

// ---- the menus ----

TEST_F(GraphRedrawTest, MenuItemsFollowTheDrawnGraphsAndTheLogAxes) {
  // The menu bar with its texts, as the frame makes it for its active window.
  InstallFrameworkServices();
  shell::InstallSystemShell();
  window->DetachFromFrame();
  window->SetupToolbar();
  ASSERT_NE(window->MenuBar(), nullptr);
  auto item = [&](std::initializer_list<int32_t> path) -> PegMenuButton* {
    auto it = path.begin();
    PegMenuButton* b = window->MenuBar()->FindItemByText(shell::MessageTextOr(*it));
    for (++it; it != path.end() && b != nullptr; ++it) b = b->FindItemByText(shell::MessageTextOr(*it));
    return b;
  };
  Store(1, "x^2", kGraphBlue, true);
  Command(kCmdDrawSheet);
  ASSERT_NE(item({759, 706, 711}), nullptr);
  EXPECT_TRUE(item({759, 706, 711})->IsEnabled());   // Root
  EXPECT_FALSE(item({759, 706, 707})->IsEnabled());  // Intersection needs two
  EXPECT_TRUE(item({682, 681})->IsEnabled());        // Square
  Store(2, "x", kGraphRed, true);
  Command(kCmdDrawSheet);
  EXPECT_TRUE(item({759, 706, 707})->IsEnabled());
  // One logarithmic axis: no Square, no Round, no Quick zooms.
  SetViewWindowXLog(1);
  window->UpdateMenus();
  EXPECT_FALSE(item({682, 681})->IsEnabled());
  EXPECT_FALSE(item({682, 680})->IsEnabled());
  EXPECT_FALSE(item({682, 1676, 691})->IsEnabled());
  SetViewWindowYLog(1);
  window->UpdateMenus();
  EXPECT_TRUE(item({682, 681})->IsEnabled());
}

TEST_F(GraphRedrawTest, ZoomMenuClicksReachTheZoomCommands) {
  Command(kCmdReDraw);
  PegMessage click(PegSignalType(3037, kSignalClicked), window);
  click.iData = 3037;
  window->HandleMessage(click);
  EXPECT_EQ(View().xmax, "3.85E+0");
}

// ---- notifications, Cls and Clear All ----

TEST_F(GraphRedrawTest, TheViewWindowDialogRedrawsAndTheVariableManagerDropsTableGraphs) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->SetLastDrawCommand(3109);  // as if drawn from a table
  run->Flush();
  Command(1905);
  run->Flush();
  EXPECT_EQ(window->Engine()->GraphCount(), 1);
  EXPECT_EQ(window->LastDrawCommand(), 3109);
  Command(1904);
  run->Flush();
  EXPECT_EQ(window->Engine()->GraphCount(), 0);
  EXPECT_EQ(window->LastDrawCommand(), 0);
}

TEST_F(GraphRedrawTest, ClsDrawsTheLastDrawingAgain) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->BitmapWindow()->ClearAllLayers();
  Command(kCmdCls);
  EXPECT_EQ(Pixel(0, 166, 190), kGraphBlue);
  EXPECT_EQ(window->LastDrawCommand(), kCmdDrawSheet);
}

uint32_t AnswerOk(const char*, const char*, uint16_t) { return 1002; }

TEST_F(GraphRedrawTest, ClearAllResetsTheColourTheLogAxesAndTheView) {
  shell::SetBoxRunner(AnswerOk);
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->Engine()->SetCurveColour(kGraphRed);
  SetViewWindowXLog(1);
  SetViewWindowYLog(1);
  Set(kXmin, "1");
  PegMessage clear(PegSignalType(1914, kSignalClicked), window);
  clear.iData = 1914;
  window->HandleMessage(clear);
  shell::SetBoxRunner(nullptr);
  EXPECT_EQ(window->Engine()->CurveColour(), kGraphBlue);
  EXPECT_EQ(IsViewWindowXLog(), 0);
  EXPECT_EQ(IsViewWindowYLog(), 0);
  EXPECT_EQ(window->Engine()->GraphCount(), 0);
  EXPECT_EQ(View().xmin, "-7.7E+0");
  EXPECT_EQ(Ink(0), 0);
}

TEST_F(GraphRedrawTest, TraceWithoutAGraphEmptiesTheTextLineAndStaysOut) {
  window->TextLine()->SetText("(1,2)");
  PegMessage trace(PegSignalType(3008, kSignalClicked), window);
  trace.iData = 3008;
  window->HandleMessage(trace);
  const char* text = window->TextLine()->DataGet();
  EXPECT_TRUE(text == nullptr || text[0] == 0);
  EXPECT_EQ(window->StateCode(), 1);
  // With a graph the start (not built yet) leaves the function at once.
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->HandleMessage(trace);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(window->Engine()->GraphCount(), 1);
}

uint32_t FactorsThreeAndFour(const char*, const char*, OBCD* x, const char*, OBCD* y, uint32_t, uint32_t, uint16_t) {
  *x = qvtest::Num("3");
  *y = qvtest::Num("4");
  return kButtonOk;
}

TEST_F(GraphRedrawTest, ZoomFactorStoresTheFactorsZoomInUses) {
  GraphAppServices services;
  services.findGraphFunctionByNumber = FindStored;
  services.inputNumbers = FactorsThreeAndFour;
  SetGraphAppServices(services);
  PegMessage factor(PegSignalType(3036, kSignalClicked), window);
  factor.iData = 3036;
  window->HandleMessage(factor);
  Command(3037);
  EXPECT_EQ(View().xmax.substr(0, 6), "2.5666");  // 7.7 / 3
  EXPECT_EQ(View().ymax, "1.15E+0");             // 4.6 / 4
}

}  // namespace
