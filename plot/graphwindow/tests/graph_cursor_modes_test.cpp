// The G-Solve choice of the graph and the stepping through results, the
// bound phase of the integrals between roots, Sketch Tangent, Normal and
// Inverse with the routine that draws a graph given as text, and the start
// of the cursor modes.
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/qv_resizable_line_edit.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/cursor/graph_table_link.h"
#include "plot/graphwindow/point/graph_record_making.h"
#include "plot/graphwindow/point/stat_graph_data.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "storage/objects/qv_string.h"

namespace {

using namespace graphtest;

// Texts of the message boxes raised during the running test, in order. The list outlives a test,
// so SetUp empties it.
std::vector<std::string> g_shownBoxes;

// Takes the place of the box display: it notes the text and answers 1002 at once, so no test waits
// for a key. A null text is kept as an empty string, so the box still counts in the size of the
// list.
uint32_t RecordShownBox(const char*, const char* text, uint16_t) {
  g_shownBoxes.push_back(text != nullptr ? text : "");
  return 1002;
}

// Statistics settings of n points (x = i, y = 2i): the setting points at
// its index into g_points.
std::vector<int32_t> g_points;
// Gives the same type for any setting, so the graphs of a test differ only in their number of
// points.
bool ScatterSummary(const void*, StatGraphSummary* out) {
  out->type = 1;
  return true;
}
// Elements count from 1. With g_points = {3, 2} and a setting holding 1, element 2 gives (2, 4),
// while element 3 returns 4 and leaves x and y untouched.
uint32_t ScatterElement(const void* setting, int32_t element, OBCD* x, OBCD* y) {
  const int index = *static_cast<const int*>(setting);
  if (element < 1 || element > g_points[size_t(index)]) return 4;
  *x = ObcdFromInt(element);
  *y = ObcdFromInt(2 * element);
  return 0;
}

// Adds a recorder of message boxes to the redraw fixture, with short readers for the cursor's x,
// the text line and the pixels of layer 0.
class CursorModesTest : public GraphRedrawTest {
 protected:
  // The recorder goes in after the base set-up and comes out before the base tear-down, so it is
  // in place only while the test body runs.
  void SetUp() override {
    GraphRedrawTest::SetUp();
    g_shownBoxes.clear();
    shell::SetBoxRunner(RecordShownBox);
  }
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    GraphRedrawTest::TearDown();
  }
  // Reads through the point state, which is gone once a mode has ended. A test therefore checks
  // the state code or the pointer before it calls this.
  std::string X() { return T(Point().x); }
  std::string TextLine() {
    QVString text;
    window->TextLine()->GetText(text);
    return text.Text();
  }
  // Searches the boxes since SetUp for a part of their text, so a match does not tell which key
  // raised the box.
  bool Shown(const char* text) {
    for (const std::string& box : g_shownBoxes)
      if (box.find(text) != std::string::npos) return true;
    return false;
  }
  // Counts over the whole layer, not just the graph area in use, so a zero means the colour is
  // nowhere on layer 0.
  int32_t Count(uint16_t colour) const {
    int32_t n = 0;
    for (int row = 0; row < GraphLayerHeight(); ++row)
      for (int column = 0; column < GraphLayerWidth(); ++column) n += Pixel(0, column, row) == colour;
    return n;
  }
};

// The roots of x^2-1 are -1 and 1 and the search begins at the left, so -1 comes first. With a
// single graph there is nothing to choose, and the state goes straight to the result.
TEST_F(CursorModesTest, OneGraphGoesStraightToItsFirstRootAndStepsToTheNext) {
  DrawSheet({"x^2-1"});
  Click(3060);
  EXPECT_EQ(window->StateCode(), kStateSolveResult);
  EXPECT_EQ(X(), "-1E+0");
  Key(609);
  EXPECT_EQ(X(), "1E+0");
  // Past the last root the cursor stays.
  Key(609);
  EXPECT_EQ(window->StateCode(), kStateSolveResult);
  EXPECT_EQ(X(), "1E+0");
  // Root stays silent past its last result, unlike the integral between roots, which reports it
  // and ends.
  EXPECT_TRUE(g_shownBoxes.empty());
  // EXE leaves a mark at the result and the mode goes on. Key 27 then ends the mode and drops the
  // point state.
  Key(13);
  EXPECT_EQ(Engine().ResultMarkCount(), 1);
  Key(27);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(Engine().Point(), nullptr);
}

// An intersection needs two graphs and there are exactly two, so no question is asked. x^2-1 = x
// gives (1-√5)/2 = -0.618 and (1+√5)/2 = 1.618, the left one first. Root needs one graph out of
// two and has to ask.
TEST_F(CursorModesTest, TwoGraphsIntersectAtOnceAndRootAsksWhichGraph) {
  DrawSheet({"x^2-1", "x"});
  Click(3064);
  EXPECT_EQ(window->StateCode(), kStateSolveResult);
  EXPECT_EQ(X(), "-6.18033988749895E-1");
  Key(27);
  Click(3060);
  ASSERT_EQ(window->StateCode(), kStateSelecting);
  EXPECT_EQ(Point().selection[0], 0);
  // Moves the candidate from graph 0 to graph 1, the line y = x, whose root is 0. A result of -1
  // here would mean the first graph had been analysed.
  Key(607);
  EXPECT_EQ(Point().selection[0], 1);
  Key(13);
  EXPECT_EQ(window->StateCode(), kStateSolveResult);
  EXPECT_EQ(Point().analysedGraph, 1);
  EXPECT_EQ(X(), "0E+0");
}

// With three graphs both partners have to be chosen, and a graph cannot be its own partner.
TEST_F(CursorModesTest, ExeOnTheFirstGraphWhileChoosingTheSecondMovesTheCandidateOn) {
  DrawSheet({"x^2-1", "x", "-x"});
  Click(3064);
  ASSERT_EQ(window->StateCode(), kStateSelecting);
  Key(13);  // the first graph chosen: the candidate is the next one
  EXPECT_EQ(Point().selectPhase, kSelectSecond);
  EXPECT_EQ(Point().graph, 1);
  Key(606);  // back on the first graph
  EXPECT_EQ(Point().graph, 0);
  // EXE on the graph already chosen does not complete the pair. The selection stays open and the
  // candidate goes to graph 1 again, so one more step reaches graph 2.
  Key(13);
  EXPECT_EQ(window->StateCode(), kStateSelecting);
  EXPECT_EQ(Point().graph, 1);
  Key(607);
  Key(13);
  ASSERT_EQ(window->StateCode(), kStateSolveResult);
  EXPECT_EQ(Point().analysedGraph, 0);
  EXPECT_EQ(Point().secondGraph, 2);
  // Graphs 0 and 2 meet where x^2-1 = -x, that is at (-1-√5)/2 = -1.618 and (-1+√5)/2 = 0.618. The
  // value also tells this pair from graphs 0 and 1, which begin at -0.618.
  EXPECT_EQ(X(), "-1.61803398874989E+0");
}

// The lowest of these lines is still above 92 at the left edge, far over the top of the view.
// Three graphs would normally open a choice, but with no candidate to offer the mode ends and no
// point state is left behind.
TEST_F(CursorModesTest, GraphsWithoutAVisiblePointEndTheChoiceAtOnce) {
  DrawSheet({"x+100", "x+200", "x+300"});
  Click(3060);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(Engine().Point(), nullptr);
}

// Command 3213 runs on as 3214 while the lower bound is being chosen. Stepping past the last root
// in this phase ends the function with a box, where Root would just stay.
TEST_F(CursorModesTest, IntegralBetweenRootsEndsWithNotFoundPastTheLastRoot) {
  DrawSheet({"x^2-1"});
  Click(3213);
  ASSERT_EQ(window->StateCode(), kStateSolveResult);
  EXPECT_EQ(Point().command, 3214u);
  Key(609);
  EXPECT_EQ(X(), "1E+0");
  Key(609);
  EXPECT_TRUE(Shown("Not Found"));
  EXPECT_EQ(window->StateCode(), 1);
}

// The view is 15.4 wide and so holds about 49 roots, more than enough to pass the limit of twenty
// from the first one.
TEST_F(CursorModesTest, SectorsFromTheLowerBoundAreCountedAndLimitedToTwenty) {
  Radian();
  DrawSheet({"cos(10x)"});  // roots 0.314 apart
  Click(3213);
  ASSERT_EQ(window->StateCode(), kStateSolveResult);
  Key(13);  // the lower bound
  EXPECT_EQ(Point().command, 3215u);
  EXPECT_EQ(Point().sectorCount, 1);
  Key(609);
  // A step that ended the function would leave no point state, and the next check would read
  // through a null pointer.
  ASSERT_NE(Engine().Point(), nullptr);
  EXPECT_EQ(Point().sectorCount, 2);
  Key(608);  // back at the lower bound
  EXPECT_EQ(Point().sectorCount, 1);
  // The count is 1 on the lower bound and 2 one root further, so it runs one ahead of the roots
  // stepped over. Twenty presses reach the twentieth sector without a box, and the next press is
  // the first one refused.
  for (int i = 0; i < 20; ++i) Key(609);
  ASSERT_TRUE(g_shownBoxes.empty());
  const std::string kept = X();
  Key(609);
  EXPECT_TRUE(Shown("Too Many Sectors"));
  // Too many sectors is not fatal: the cursor keeps its root and the bound can still be chosen,
  // unlike the end after Not Found.
  EXPECT_EQ(window->StateCode(), kStateSolveResult);
  EXPECT_EQ(X(), kept);
}

// The world coordinates are what the cursor keeps; its row and column follow from the layout. Key
// 602 lays the window out again, and x must survive that too.
TEST_F(CursorModesTest, AResizeKeepsTheWorldPoint) {
  DrawSheet({"x^2-1"});
  Click(3060);
  Key(609);
  const int32_t row = Point().row;
  window->Resize(QVMainFrame::ModuleArea());  // full height: the row moves, the point stays
  EXPECT_EQ(X(), "1E+0");
  EXPECT_NE(Point().row, row);
  EXPECT_EQ(window->StateCode(), kStateSolveResult);
  Key(602);
  EXPECT_EQ(X(), "1E+0");
}

// Calls the drawing routine with a hand-made point, the minimum (0, -1) of x^2-1 with slope 0. The
// tangent is y=-1. The normal is vertical and cannot be written as y of x, so it is added as a
// function of y: type flags 0x208 instead of 0x108.
TEST_F(CursorModesTest, TangentAndNormalAtTheMinimum) {
  DrawSheet({"x^2-1"});
  shell::SetSetupFlag(26, 1);
  struct Case {
    uint32_t command;
    const char* text;
    uint32_t flags;
  };
  for (const Case c : {Case{3022, "y=-1", 0x108}, Case{3023, "x=0", 0x208}}) {
    GraphPointState point;
    point.command = c.command;
    point.x = ObcdZero();
    point.y = ObcdFromInt(-1);
    point.slope = ObcdZero();
    // At slope 0 the inverse derivative has no value, so the point carries it as undefined and the
    // normal has to come out right without it.
    BcdSetUndefined(&point.dxdy);
    uint32_t failed = 0;
    EXPECT_EQ(DrawTangentOrNormal(Engine(), point, &failed), 0u);
    EXPECT_EQ(failed, 0u);
    EXPECT_EQ(TextLine(), c.text);
    EXPECT_EQ(Engine().Graph(Engine().GraphCount() - 1)->typeFlags, c.flags);
  }
}

// With set-up flag 26 at 2 the work is spread over two calls: the first adds the graph and leaves
// the text line empty, the second shows the equation. The count of 2 after both calls proves that
// the line is not added twice.
TEST_F(CursorModesTest, StepDispDrawsFirstAndShowsTheEquationSecond) {
  DrawSheet({"x^2-1"});
  shell::SetSetupFlag(26, 2);
  GraphPointState point;
  point.command = 3022;
  point.y = ObcdFromInt(-1);
  BcdSetUndefined(&point.dxdy);
  uint32_t failed = 0;
  EXPECT_EQ(DrawTangentOrNormal(Engine(), point, &failed), 0u);
  EXPECT_EQ(Engine().GraphCount(), 2);
  EXPECT_EQ(TextLine(), "");
  EXPECT_EQ(DrawTangentOrNormal(Engine(), point, &failed), 0u);
  EXPECT_EQ(Engine().GraphCount(), 2);
  EXPECT_EQ(TextLine(), "y=-1");
}

// The return value stays 0 although nothing could be solved. A caller learns of it through the
// failed flag, and the user through the box.
TEST_F(CursorModesTest, ANonFinitePointHasNoTangent) {
  DrawSheet({"x^2-1"});
  GraphPointState point;
  point.command = 3022;
  BcdSetUndefined(&point.x);
  uint32_t failed = 0;
  EXPECT_EQ(DrawTangentOrNormal(Engine(), point, &failed), 0u);
  EXPECT_EQ(failed, 1u);
  EXPECT_TRUE(Shown("No Solution"));
}

// The inverse of y = 2x is drawn as x = 2y, a function of y, without solving for y. One graph
// leaves nothing to choose, so the state is back at 1 right after the command.
TEST_F(CursorModesTest, InverseExchangesXAndYAndShowsTheEquation) {
  shell::SetSetupFlag(26, 1);
  DrawSheet({"2x"});
  Click(3024);
  EXPECT_EQ(window->StateCode(), 1);
  ASSERT_EQ(Engine().GraphCount(), 2);
  EXPECT_EQ(Engine().Graph(1)->typeFlags, 0x208u);
  EXPECT_EQ(Engine().Graph(1)->colour, GetSketchColor());
  EXPECT_EQ(TextLine().substr(0, 2), "x=");
  EXPECT_NE(TextLine().find('y'), std::string::npos);
  // The search starts at index 1 to skip the x of "x=". The right side must hold y and no x.
  EXPECT_EQ(TextLine().find('x', 1), std::string::npos);
}

// Both names are exchanged in one go: y^2-x becomes x^2-y, where two replacements one after the
// other would merge the names. The x inside xmax stays, and so does the byte \x78 after \xEE,
// which has the code of the letter x but belongs to a pair.
TEST_F(CursorModesTest, OnlyWholeNamesXAndYAreExchanged) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case c : {Case{"2x", "2y"}, Case{"x+xmax*2", "y+xmax*2"}, Case{"y^2-x", "x^2-y"},
                       Case{"\xEE\x78x", "\xEE\x78y"}, Case{"", ""}})
    EXPECT_EQ(ExchangeXAndY(c.in), c.out) << c.in;
}

// The list makes one record with a count of 3, not three records. Green is the colour passed in;
// red is not, so its pixels show that the elements change colour.
TEST_F(CursorModesTest, AListDrawsOneLineAnElementInTheColourCycle) {
  DrawSheet({"x^2-1"});
  ASSERT_EQ(PlotFunctionText(Engine(), "{1,2,3}x", kGraphFunctionOfX, false, kGraphGreen), 0u);
  EXPECT_GT(Count(kGraphRed), 0);
  EXPECT_GT(Count(kGraphGreen), 0);
  EXPECT_EQ(Engine().Graph(1)->count, 3);
}

// The call asks for a function of x, but the text decides. x = y+1 crosses the view from bottom to
// top, which gives well over 100 pixels.
TEST_F(CursorModesTest, ATextWithoutXIsDrawnAsAFunctionOfY) {
  DrawSheet({"x^2-1"});
  ASSERT_EQ(PlotFunctionText(Engine(), "y+1", kGraphFunctionOfX, false, kGraphRed), 0u);
  EXPECT_EQ(Engine().Graph(1)->typeFlags, 0x208u);
  EXPECT_GT(Count(kGraphRed), 100);
}

TEST_F(CursorModesTest, AFullGraphTableDrawsNothingAndSays149) {
  DrawSheet({"x^2-1"});
  // Fills the table with records that are added but not drawn, so layer 0 still holds no red
  // before the call under test.
  while (Engine().GraphCount() < kMaxDrawnGraphs) {
    auto record = std::make_unique<PlotGraphRecord>();
    record->text = Tokens("x");
    record->typeFlags = 0x108;
    Engine().AddDrawnGraph(std::move(record));
  }
  EXPECT_EQ(PlotFunctionText(Engine(), "x+1", kGraphFunctionOfX, false, kGraphRed), 1u);
  EXPECT_EQ(Engine().GraphCount(), kMaxDrawnGraphs);
  EXPECT_EQ(Count(kGraphRed), 0);
  EXPECT_EQ(g_shownBoxes.size(), 1u);
}

// Neither kind of graph has a tangent, so the start returns 2. The list is emptied on each pass,
// so that each kind is met alone.
TEST_F(CursorModesTest, TangentWithOnlyShadeOrStatisticsGraphsStartsNothing) {
  for (uint32_t flags : {0x8100u, 0x10800u}) {
    Engine().ClearDrawnGraphs();
    auto record = std::make_unique<PlotGraphRecord>();
    record->typeFlags = flags;
    Engine().AddDrawnGraph(std::move(record));
    EXPECT_EQ(StartSketchCursor(Engine(), 3022, true, true), 2u);
  }
}

// The fourth argument decides between going on with the present state and starting a new one. With
// false, x = 5 and the lower bound 2 stay, while graph, element and command are set anew. With
// true, x is back at 0.
TEST_F(CursorModesTest, TraceStartsOnTheFirstDataGraphAndAReusedStateKeepsItsValues) {
  for (uint32_t flags : {0x10800u, 0x400908u}) {
    auto record = std::make_unique<PlotGraphRecord>();
    record->typeFlags = flags;
    Engine().AddDrawnGraph(std::move(record));
  }
  Engine().SetPoint(std::make_unique<GraphPointState>());
  Engine().Point()->x = ObcdFromInt(5);
  Engine().Point()->lowerBound = ObcdFromInt(2);
  Engine().Point()->graph = 1;
  StartGraphCursor(Engine(), 3008, -1, false, true);
  ASSERT_NE(Engine().Point(), nullptr);
  EXPECT_EQ(Point().graph, 0);
  EXPECT_EQ(Point().element, 1);
  EXPECT_EQ(T(Point().x), "5E+0");
  EXPECT_EQ(T(Point().lowerBound), "2E+0");
  EXPECT_EQ(Point().command, 3008u);
  StartGraphCursor(Engine(), 3008, -1, true, true);
  EXPECT_EQ(T(Point().x), "0E+0");
}

// The view is 15.4 wide with a dot of 0.05, so column 156 is x = 0 and two pixels are 0.1. At x =
// 0.1 the value is 0.01-1 = -0.99.
TEST_F(CursorModesTest, TraceStartsInTheMiddleAndStepsTwoPixels) {
  DrawSheet({"x^2-1"});
  Click(3008);
  ASSERT_EQ(window->StateCode(), kStateCursor);
  EXPECT_EQ(X(), "0E+0");
  EXPECT_EQ(Point().column, 156);
  Key(609);
  EXPECT_EQ(X(), "1E-1");
  EXPECT_EQ(T(Point().y), "-9.9E-1");
  EXPECT_EQ(Point().column, 158);
  Key(608);
  Key(608);
  EXPECT_EQ(X(), "-1E-1");
}

TEST_F(CursorModesTest, AtTheRightEdgeTheViewScrollsAndTheCursorLandsBeyondTheOldEdge) {
  DrawSheet({"x"});
  Click(3008);
  const int32_t right = Engine().Area().right;
  while (Point().column + 2 <= right) Key(609);
  const std::string edge = X();
  EXPECT_EQ(edge, "7.7E+0");
  // The view moves by 24 pixels, or 1.2, while the cursor goes two pixels on in the world. From
  // the right edge that makes right-24+2 = right-22, and xmin goes from -7.7 to -6.5.
  Key(609);
  EXPECT_EQ(Point().column, right - 22);
  EXPECT_EQ(X(), "7.8E+0");  // two pixels' worth beyond the old edge
  EXPECT_EQ(T(Engine().ViewWindow().xmin), "-6.5E+0");
}

// With a data graph in the list the view must not scroll, even though the traced graph is an
// ordinary function.
TEST_F(CursorModesTest, WithADataGraphInTheListTheCursorStopsAtTheEdge) {
  DrawSheet({"x"});
  auto record = std::make_unique<PlotGraphRecord>();
  record->typeFlags = 0x10800;
  Engine().AddDrawnGraph(std::move(record));
  Click(3008);
  ASSERT_EQ(window->StateCode(), kStateCursor);
  // From the middle 77 steps reach the edge at 7.7, so 90 presses push against it for a while.
  for (int i = 0; i < 90; ++i) Key(609);
  EXPECT_EQ(X(), "7.7E+0");
  EXPECT_EQ(T(Engine().ViewWindow().xmin), "-7.7E+0");
}

// An undefined value is an ordinary place for the cursor while tracing. Laying the window out
// again there must neither end the mode nor raise a box.
TEST_F(CursorModesTest, TheRelayoutKeyOnAnUndefinedPointIsSilent) {
  DrawSheet({"1/x"});
  Click(3008);  // x = 0: undefined, no error
  ASSERT_EQ(window->StateCode(), kStateCursor);
  Key(602);
  EXPECT_EQ(window->StateCode(), kStateCursor);
  EXPECT_TRUE(g_shownBoxes.empty());
}

// With y = x/10 the thirty steps end at x = 3, y = 0.3, so neither the edge nor scrolling plays a
// part and each EXE can leave a mark. The thirty-first is refused with a box.
TEST_F(CursorModesTest, ExeMarksInsidePointsOnlyAndThirtyAtMost) {
  DrawSheet({"x/10"});
  Click(3008);
  for (int i = 0; i < 30; ++i) {
    Key(13);
    Key(609);
  }
  EXPECT_EQ(Engine().ResultMarkCount(), 30);
  EXPECT_TRUE(g_shownBoxes.empty());
  Key(13);
  EXPECT_EQ(Engine().ResultMarkCount(), 30);
  EXPECT_EQ(g_shownBoxes.size(), 1u);
  Key(27);
  DrawSheet({"x^2+10"});  // y = 10: above the view
  // Without this the thirty old marks could refuse the new one, and the test would not show that a
  // point above the view takes no mark.
  Engine().ClearResultMarks();
  Click(3008);
  Key(13);
  EXPECT_EQ(Engine().ResultMarkCount(), 0);
}

// Command 3070 is the phase of the lower bound and 3071 that of the upper. Two steps left give
// -0.2, which EXE keeps, and four steps right from there give 0.2 without touching the bound.
TEST_F(CursorModesTest, TheIntegralsBoundsAreChosenByTracing) {
  DrawSheet({"x^2-1"});
  Click(3069);
  ASSERT_EQ(window->StateCode(), kStateCursor);
  EXPECT_EQ(Point().command, 3070u);
  Key(608);
  Key(608);
  Key(13);
  EXPECT_EQ(Point().command, 3071u);
  for (int i = 0; i < 4; ++i) Key(609);
  EXPECT_EQ(T(Point().lowerBound), "-2E-1");
  EXPECT_EQ(X(), "2E-1");
  // The upper bound's EXE ends the function; the integral itself and the
  // fields it leaves are checked through qvprobe (graph_cursor_screen.py).
  Key(13);
  EXPECT_EQ(window->StateCode(), 1);
  EXPECT_EQ(Engine().Point(), nullptr);
}

// The grid is 0, 0.3, 0.6, 0.9. The next step would be 1.2, so t stops at the end value 1, while
// secondElement stays 3, the number of whole steps.
TEST_F(CursorModesTest, AParametricCursorStepsByTThetaStepAndIsClampedAtTheEnd) {
  Set(kTmin, "0");
  Set(kTmax, "1");
  Set(kTstep, "0.3");
  Store(1, "t", kGraphBlue, true, 3124, "t");
  Command(kCmdDrawSheet);
  Click(3008);
  ASSERT_EQ(window->StateCode(), kStateCursor);
  EXPECT_EQ(T(Point().t), "0E+0");
  std::string walked;
  for (int i = 0; i < 5; ++i) {
    Key(609);
    walked += T(Point().t) + "/" + std::to_string(Point().secondElement) + " ";
  }
  EXPECT_EQ(walked, "3E-1/1 6E-1/2 9E-1/3 1E+0/3 1E+0/3 ");
  EXPECT_EQ(X(), "1E+0");
  // A t between grid values snaps to the grid on the side of the key.
  Engine().Point()->t = qvtest::Num("0.45");
  Engine().Point()->secondElement = 2;  // k of 0.6, the nearest
  Key(608);
  EXPECT_EQ(T(Point().t), "3E-1");
}

// The right key follows the sign of the step, here from 1 down to 0, so a limit test written for
// rising t would fail at once. The third press finds t at the end value and leaves it there.
TEST_F(CursorModesTest, ANegativeTThetaStepWalksDownwards) {
  Set(kTmin, "1");
  Set(kTmax, "0");
  Set(kTstep, "-0.5");
  Store(1, "t", kGraphBlue, true, 3124, "t");
  Command(kCmdDrawSheet);
  Click(3008);
  ASSERT_EQ(window->StateCode(), kStateCursor);
  Key(609);
  EXPECT_EQ(T(Point().t), "5E-1");
  Key(609);
  Key(609);
  EXPECT_EQ(T(Point().t), "0E+0");
  Key(608);
  EXPECT_EQ(T(Point().t), "5E-1");
}

// Here y is the independent value, so the keys move the cursor by two rows: left is down, which
// raises the row number. At the bottom it stops, and one press the other way moves it again at
// once.
TEST_F(CursorModesTest, AnXOfYCursorMovesDownWithTheLeftKeyAndStopsAtTheBottom) {
  Store(1, "y", kGraphBlue, true, 3126);
  Command(kCmdDrawSheet);
  Click(3008);
  ASSERT_EQ(window->StateCode(), kStateCursor);
  const int32_t start = Point().row;
  Key(608);
  EXPECT_EQ(Point().row, start + 2);
  for (int i = 0; i < 100; ++i) Key(608);
  EXPECT_EQ(Point().row, Engine().Area().bottom);
  Key(609);
  EXPECT_EQ(Point().row, Engine().Area().bottom - 2);
}

TEST_F(CursorModesTest, ADataCursorStepsPointByPointWithinEachGraph) {
  g_points = {3, 2};
  StatGraphDataServices services;
  services.summary = ScatterSummary;
  services.elementValues = ScatterElement;
  SetStatGraphDataServices(services);
  for (int i = 0; i < 2; ++i) {
    // The records get the address of these numbers, and ScatterElement reads through it later.
    // They are static so that the addresses outlive the loop.
    static int settings[2] = {0, 1};
    Engine().AddDrawnGraph(MakeStatGraphRecord(&settings[i], kGraphBlue));
  }
  Click(3008);
  ASSERT_EQ(window->StateCode(), kStateCursor);
  EXPECT_EQ(Point().element, 1);
  Key(608);  // at point 1: nothing
  EXPECT_EQ(Point().element, 1);
  Key(609);
  Key(609);
  Key(609);  // at the last: nothing
  EXPECT_EQ(Point().element, 3);
  EXPECT_EQ(X(), "3E+0");
  // The cursor takes its element number along to the other graph, limited to the points there:
  // from element 3 to element 2.
  Key(607);  // the second graph has two points
  EXPECT_EQ(Point().graph, 1);
  EXPECT_EQ(Point().element, 2);
  ResetStatGraphDataServices();
}

TEST_F(CursorModesTest, TheTableLinkMovesTheLinkedCursorToTheTablesRowAndItsCancelEndsIt) {
  g_points = {3, 2};
  StatGraphDataServices services;
  services.summary = ScatterSummary;
  services.elementValues = ScatterElement;
  SetStatGraphDataServices(services);
  for (int i = 0; i < 2; ++i) {
    static int settings[2] = {0, 1};
    Engine().AddDrawnGraph(MakeStatGraphRecord(&settings[i], kGraphBlue));
  }
  // The low half of the first word is the graph and the high half the row, so graph 1 and row 5
  // are packed as 0x00050001. The second word ends the trace when it is not 0.
  auto link = [&](uint16_t graph, uint16_t row, uint16_t cancel) {
    PegMessage m(kMsgTableLink, window, nullptr);
    m.SetWord(0, graph | (uint32_t{row} << 16));
    m.SetWord(1, cancel);
    window->HandleMessage(m);
  };
  // Plain Trace ignores the table.
  Click(3008);
  ASSERT_EQ(window->StateCode(), kStateCursor);
  link(0, 3, 0);
  EXPECT_EQ(Point().element, 1);
  // Starts the linked trace directly instead of through the window, so the window's state has to
  // be set by hand before it takes the link messages.
  ASSERT_EQ(StartGraphCursor(Engine(), kCmdTableLinkFirst, -1, false, true), 0u);
  window->SetStateCode(kStateCursor);
  struct Case { uint16_t graph, row; int32_t wantGraph, wantElement; const char* x; };
  // Rows count from 1 like elements. Row 5 is limited to the last of the two points of graph 1,
  // and after the link to graph 7 the cursor still stands where the link before it left it.
  for (const Case& c : {Case{0, 2, 0, 2, "2E+0"}, Case{1, 5, 1, 2, "2E+0"}, Case{0, 3, 0, 3, "3E+0"},
                        Case{7, 1, 0, 3, "3E+0"}}) {  // no such graph: nothing moves
    link(c.graph, c.row, 0);
    ASSERT_NE(Engine().Point(), nullptr);
    EXPECT_EQ(Point().graph, c.wantGraph) << c.graph << " " << c.row;
    EXPECT_EQ(Point().element, c.wantElement) << c.graph << " " << c.row;
    EXPECT_EQ(X(), c.x);
  }
  link(0, 0, 1);  // the table left its function column: the trace ends
  EXPECT_NE(window->StateCode(), kStateCursor);
  ResetStatGraphDataServices();
}

// The summary table's linked x, read from the window that sent the link.
const PegThing* g_summarySource = nullptr;
OBCD g_summaryX{};
// Gives a value only for the expected sender. For another one it returns false and leaves x alone,
// and the cursor must then stay.
bool ReadSummaryX(const PegThing* source, OBCD* x) {
  if (source != g_summarySource) return false;
  *x = g_summaryX;
  return true;
}

// Column 196 is x = 2, forty pixels from the middle. Of the links that follow, one says there is
// no value and one comes from another sender, so both leave the cursor there. For 20 and -9 the
// column stops at the edge, while x and y keep the true values, such as 20^2-1 = 399.
TEST_F(CursorModesTest, TheSummaryTablesLinkPutsTheCursorOnItsXClampedToTheEdges) {
  DrawSheet({"x^2-1"});
  SetLinkedValueReader(ReadSummaryX);
  g_summarySource = window;
  auto link = [&](const char* x, uint32_t none, const PegThing* from) {
    g_summaryX = qvtest::Num(x);
    PegMessage m(kMsgTableLink, window, const_cast<PegThing*>(from));
    m.SetWord(0, none);
    window->HandleMessage(m);
  };
  ASSERT_EQ(StartGraphCursor(Engine(), kCmdSummaryLink, -1, false, true), 0u);
  window->SetStateCode(kStateCursor);
  const int32_t middle = Point().column;
  struct Case { const char* x; uint32_t none; const PegThing* from; const char* wantX; const char* wantY; int32_t column; };
  const PegThing* other = frame;
  const int32_t right = Engine().Area().right, left = Engine().Area().left;
  for (const Case& c : {Case{"2", 0, window, "2E+0", "3E+0", 196}, Case{"3", 1, window, "2E+0", "3E+0", 196},
                        Case{"3", 0, other, "2E+0", "3E+0", 196}, Case{"20", 0, window, "2E+1", "3.99E+2", right},
                        Case{"-9", 0, window, "-9E+0", "8E+1", left}}) {
    link(c.x, c.none, c.from);
    EXPECT_EQ(X(), c.wantX) << c.x;
    EXPECT_EQ(T(Point().y), c.wantY) << c.x;
    EXPECT_EQ(Point().column, c.column) << c.x;
  }
  EXPECT_EQ(window->StateCode(), kStateCursor);
  // Plain Trace does not follow the summary table.
  Click(3008);
  link("2", 0, window);
  EXPECT_EQ(Point().column, middle);
  // The reader is not part of the window, so it is taken out before the next test.
  SetLinkedValueReader(nullptr);
}

// A result counts only when its x lies in the view. With xmin at 0.5 the intercept at x = 0 is
// outside and the function ends; with xmin at -0.5 the root at -1 is passed over and 1 is the
// first result.
TEST_F(CursorModesTest, YInterceptOutsideTheViewIsNotFoundAndRootFindsTheFirstInside) {
  // Ranges 15.4 wide, as the dot of 0.05 keeps them.
  Set(kXmin, "0.5");
  Set(kXmax, "15.9");
  DrawSheet({"x^2-1"});
  Click(3063);
  EXPECT_TRUE(Shown("Not Found"));
  EXPECT_EQ(window->StateCode(), 1);
  Set(kXmin, "-0.5");
  Set(kXmax, "14.9");
  Command(kCmdDrawSheet);
  Click(3060);  // the root at -1 lies left of xmin
  ASSERT_EQ(window->StateCode(), kStateSolveResult);
  EXPECT_EQ(X(), "1E+0");
}

TEST_F(CursorModesTest, MaxLeavesTheViewWindowsDotAsItWas) {
  DrawSheet({"-x^2+1"});
  // Taken before the search and compared as text afterwards, so that a dot changed during the
  // search and not put back is noticed.
  const std::string dot = T(Engine().ViewWindow().xdot);
  Click(3061);
  ASSERT_EQ(window->StateCode(), kStateSolveResult);
  EXPECT_EQ(X(), "0E+0");
  EXPECT_EQ(T(Point().y), "1E+0");
  EXPECT_EQ(T(Engine().ViewWindow().xdot), dot);
}

}  // namespace
