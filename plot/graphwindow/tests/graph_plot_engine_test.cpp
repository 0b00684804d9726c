// The plot engine: loading the View Window for plotting with its codes, and
// the table of drawn graphs.
#include "plot/graphwindow/engine/graph_plot_engine.h"

#include <utility>
#include <vector>

#include "plot/graphwindow/tests/graph_fixture.h"

namespace {

using GraphPlotEngineTest = GraphFixture;

// Loads the stored View Window through an engine that has no window and checks the resulting code
// and record, then the table of graphs the engine builds. The tests set global system values first
// and load afterwards, since a load works from the values stored at that moment. Load hands back
// the record along with the code, even when the code reports a failure. The graph table is filled
// through a callback, here AnyFunction, which records the numbers it is asked for.
uint32_t Load(ViewWindowRecord* out = nullptr, bool full = false) {
  GraphPlotEngine engine(nullptr);
  ViewWindowRecord r{};
  const uint32_t code = engine.LoadViewWindow(r, full);
  if (out) *out = r;
  return code;
}

TEST_F(GraphPlotEngineTest, LoadingCodes) {
  // Each case starts from the defaults and changes just the listed fields. In the first, the range
  // of 1E-14 over 308 steps gives the dot 3.24675324675325E-17, far below the last digit of the
  // bounds, so neighbouring columns could not be told apart.
  struct Case {
    const char* what;
    bool xLog;
    std::vector<std::pair<int, const char*>> values;
    uint32_t code;
  } cases[] = {
      {"precision lost", false, {{kXmin, "1"}, {kXmax, "1.00000000000001"}, {kXdot, "3.24675324675325E-17"}}, 28},
      {"empty range", false, {{kXmin, "1"}, {kXmax, "1"}, {kXdot, "0"}}, 81},
      {"reversed range", false, {{kXdot, "-0.05"}}, 81},
      {"log bound 0", true, {{kXmin, "0"}, {kXmax, "10"}}, 82},
      {"negative scale", false, {{kXscl, "-1"}}, 83},
      {"log x beyond 1E+999", true, {{kXmin, "1"}, {kXmax, "9E999"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell::ResetGraphViewDefaults();
    SetViewWindowXLog(c.xLog ? 1 : 0);
    for (const auto& [field, value] : c.values) Set(field, value);
    EXPECT_EQ(Load(), c.code);
  }
}

// The record is filled only on success: 42 is put in beforehand and must still be there after code
// 83.
TEST_F(GraphPlotEngineTest, FailedLoadLeavesTheRecord) {
  Set(kXscl, "-1");
  ViewWindowRecord r{};
  r.xmin = qvtest::Num("42");
  GraphPlotEngine engine(nullptr);
  EXPECT_EQ(engine.LoadViewWindow(r, false), 83u);
  EXPECT_EQ(T(r.xmin), "4.2E+1");
}

// With a logarithmic x axis the record holds exponents: 1 to 1E30 becomes 0 to 30. The stored
// values themselves are not in that form.
TEST_F(GraphPlotEngineTest, LogarithmicScaleAndParameterStep) {
  SetViewWindowXLog(1);
  Set(kXmin, "1");
  Set(kXmax, "1E30");
  ViewWindowRecord r;
  ASSERT_EQ(Load(&r), 0u);
  EXPECT_EQ(T(r.xmin), "0E+0");
  EXPECT_EQ(T(r.xmax), "3E+1");
  EXPECT_EQ(T(r.xscl), "-1E+0");
  shell::ResetGraphViewDefaults();
  Set(kTmax, "6.28318530717959");
  Set(kTstep, "-0.1");
  ASSERT_EQ(Load(&r), 0u);
  // The stored step of -0.1 arrives as 0.1.
  EXPECT_EQ(T(r.tstep), "1E-1");
}

TEST_F(GraphPlotEngineTest, FullHeightLoadWidensY) {
  ViewWindowRecord r;
  ASSERT_EQ(Load(&r, true), 0u);
  EXPECT_EQ(T(r.ymin), "-1E+1");
  EXPECT_EQ(T(r.ymax), "1E+1");
  // At this dot the 20 units of y make 400 steps, while the half-height range of 9.2 makes 184.
  EXPECT_EQ(T(r.ydot), "5E-2");
  // Back to the half-height form.
  AdjustViewWindowForLayout(r, false, true, true);
  EXPECT_EQ(T(r.ymin), "-4.6E+0");
  EXPECT_EQ(T(r.ymax), "4.6E+0");
}

TEST_F(GraphPlotEngineTest, ConstructionKeepsTheFirstViewWindowAsOriginal) {
  GraphPlotEngine engine(nullptr);
  EXPECT_EQ(engine.GraphCount(), 0);
  EXPECT_EQ(engine.CurveColour(), 0x633F);
  ViewWindowRecord r;
  EXPECT_EQ(RestoreOriginalViewWindow(r), 0u);
  EXPECT_EQ(T(r.xmax), "7.7E+0");
  // Construction saves an original but no previous View Window, hence code 1 here.
  EXPECT_EQ(RestorePreviousViewWindow(r), 1u);
}

TEST_F(GraphPlotEngineTest, StoreAndInitialiseKeepTheStoredForm) {
  GraphPlotEngine engine(nullptr);
  ViewWindowRecord r = engine.ViewWindow();
  r.xmin = qvtest::Num("-1");
  r.xmax = qvtest::Num("1");
  EXPECT_EQ(engine.StoreViewWindow(r), 0u);
  OBCD v;
  // Read from system storage rather than from the engine, to show that the store reached it.
  shell::ReadSystemValue("xmax", v.b);
  EXPECT_EQ(T(v), "1E+0");
  engine.InitialiseViewWindow();
  shell::ReadSystemValue("xmax", v.b);
  EXPECT_EQ(T(v), "7.7E+0");
  OBCD a, b;
  DoublesToNumbers(&a, &b, 1.25, -0.0000004);
  EXPECT_EQ(T(a), "1.25E+0");
  // A magnitude as small as 0.0000004 becomes plain zero, without its minus sign.
  EXPECT_EQ(T(b), "0E+0");
}

// Functions 1 to 25 exist and are selected; the sheet's graph functions are
// numbered 1 to 20.
std::vector<int32_t> g_asked;
// Number 2 is given another type code and number 3 is unselected, so one build covers both
// exceptions. The second text is "y" for all of them, which lets the test see where it is kept.
bool AnyFunction(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info) {
  g_asked.push_back(number);
  if (number > 25) return false;
  *text = "x";
  *second = "y";
  info->typeCode = number == 2 ? 3124 : 3123;
  info->selected = number == 3 ? 0 : 1;
  info->colour = 0xF986;
  return true;
}

TEST_F(GraphPlotEngineTest, GraphTableTakesTheSheetsSelectedFunctions) {
  GraphAppServices services;
  services.findGraphFunctionByNumber = AnyFunction;
  SetGraphAppServices(services);
  g_asked.clear();
  GraphPlotEngine engine(nullptr);
  engine.BuildGraphTable();
  // The callback would answer up to 25, so 20 calls show that the builder sets the limit itself.
  ASSERT_EQ(g_asked.size(), 20u);
  EXPECT_EQ(g_asked.front(), 1);
  EXPECT_EQ(g_asked.back(), 20);
  ASSERT_EQ(engine.GraphCount(), 19);  // function 3 is not selected
  EXPECT_EQ(engine.Graph(0)->typeFlags, 0x108u);
  EXPECT_EQ(engine.Graph(1)->typeFlags, 0x409u);
  EXPECT_EQ(engine.Graph(1)->second, "y");
  EXPECT_EQ(engine.Graph(0)->second, "");
  // Skipped functions leave no gap: index 2 holds function 4 because function 3 was left out.
  EXPECT_EQ(engine.Graph(2)->number, 4);
  // A full table drops further records silently.
  engine.BuildGraphTable();
  // Building doesn't clear the table, so the second pass appends to the first 19 records until the
  // limit is reached.
  EXPECT_EQ(engine.GraphCount(), kMaxDrawnGraphs);
  engine.AddDrawnGraph(std::make_unique<PlotGraphRecord>());
  EXPECT_EQ(engine.GraphCount(), kMaxDrawnGraphs);
  engine.RemoveLastDrawnGraph();
  EXPECT_EQ(engine.GraphCount(), kMaxDrawnGraphs - 1);
  engine.ClearDrawnGraphs();
  EXPECT_EQ(engine.GraphCount(), 0);
}

TEST_F(GraphPlotEngineTest, FunctionTypeFlagsOfTheTypeIds) {
  EXPECT_EQ(FunctionTypeFlags(3123), 0x108u);
  EXPECT_EQ(FunctionTypeFlags(3125), 0x40Au);
  EXPECT_EQ(FunctionTypeFlags(3134), 0x2A8u);
  EXPECT_EQ(FunctionTypeFlags(3199), 0xA008u);
  // A type id without flags of its own gives 0.
  EXPECT_EQ(FunctionTypeFlags(3135), 0u);
  EXPECT_EQ(BuildAxisFlagsWord() & (kAxisXLog | kAxisYLog), 0);
  SetViewWindowYLog(1);
  // The mask keeps the other axis flags out of the comparison; turning on the y logarithm must
  // leave the x bit clear.
  EXPECT_EQ(BuildAxisFlagsWord() & (kAxisXLog | kAxisYLog), kAxisYLog);
}

}  // namespace
