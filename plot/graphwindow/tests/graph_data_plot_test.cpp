// The data-point graphs: table points inside the View Window only, joined
// only from an inside point, xc and yc left on the last point; a histogram
// bar clamped at the area's edge; a parametric G-Connect plot drawn over the
// table's range.
#include <memory>
#include <vector>

#include "numbers/obcd_values.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/engine/graph_data_graphs.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/point/graph_record_making.h"
#include "plot/graphwindow/point/stat_graph_data.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "storage/memory/element_variables.h"

namespace {

using namespace graphtest;

constexpr char kFunctionResult[] = "\xe4\x2f";

// The rows of "FResult", x first.
void StoreResult(const std::vector<std::vector<double>>& rows) {
  McsDeleteItem("system", kFunctionResult);
  ASSERT_EQ(McsCreateMatrix("system", kFunctionResult, 12, static_cast<uint32_t>(rows.size()),
                            static_cast<uint32_t>(rows[0].size()), kElementReal),
            0);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const OBCD v = qvtest::Num(std::to_string(rows[r][c]).c_str());
      ASSERT_EQ(McsWriteMatrixElement("system", kFunctionResult, 12, static_cast<uint32_t>(r),
                                      static_cast<uint32_t>(c), kElementReal, v.b),
                0);
    }
}

// A histogram setting: bars at the given x with the interval 1.
std::vector<double> g_bars;
bool HistogramSummary(const void*, StatGraphSummary* out) {
  out->type = 4;
  out->interval = qvtest::Num("1");
  return true;
}
uint32_t HistogramElement(const void*, int32_t element, OBCD* x, OBCD* y) {
  if (element < 1 || element > static_cast<int32_t>(g_bars.size())) return 4;
  *x = qvtest::Num(std::to_string(g_bars[size_t(element - 1)]).c_str());
  *y = qvtest::Num("2");
  return 0;
}

class DataPlotTest : public GraphRedrawTest {
 protected:
  void TearDown() override {
    ResetStatGraphDataServices();
    GraphRedrawTest::TearDown();
  }
  // The layer pixel of a world point (the layers hold the full-height area).
  uint16_t At(const char* x, const char* y) {
    int32_t column = 0, row = 0;
    Engine().WorldToPixelX(&column, qvtest::Num(x));
    Engine().WorldToPixelY(&row, qvtest::Num(y));
    return Pixel(0, column, row + HalfLayoutRowOffset());
  }
  // The colour within a pixel of the point.
  bool Near(const char* x, const char* y, uint16_t colour) {
    int32_t column = 0, row = 0;
    Engine().WorldToPixelX(&column, qvtest::Num(x));
    Engine().WorldToPixelY(&row, qvtest::Num(y));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Pixel(0, column + dx, row + HalfLayoutRowOffset() + dy) == colour) return true;
    return false;
  }
  PlotGraphRecord& AddTablePlot(bool withCurve, uint32_t flags, const char* text, const char* second = nullptr) {
    auto record = std::make_unique<PlotGraphRecord>();
    if (second != nullptr)
      Engine().InitParametricTextRecord(*record, withCurve, flags, Tokens(text), Tokens(second), 1, 6, kGraphRed,
                                        false);
    else
      Engine().InitTextGraphRecord(*record, withCurve, flags, Tokens(text), 1, 6, kGraphRed, false);
    PlotGraphRecord& kept = *record;
    Engine().AddDrawnGraph(std::move(record));
    return kept;
  }
  static std::string Variable(const char* token) {
    OBCD v{};
    shell::ReadSystemValue(token, v.b);
    return T(v);
  }
};

TEST_F(DataPlotTest, TablePointsOutsideAreNotDrawnNorJoinedFrom) {
  StoreResult({{1, 1}, {2, 2}, {100, 1}, {3, 3}, {4, -20}});
  PlotGraphRecord& plot = AddTablePlot(false, 0x400908, "x");
  plot.flags2 |= 2;  // joined
  ASSERT_EQ(Engine().RedrawGraphWindow(), 0u);
  EXPECT_EQ(At("1", "1"), kGraphRed);
  EXPECT_EQ(At("2", "2"), kGraphRed);
  EXPECT_EQ(At("1.5", "1.5"), kGraphRed);    // the join of two inside points
  EXPECT_EQ(At("3", "3"), kGraphRed);
  EXPECT_EQ(At("2.5", "2.5"), kGraphWhite);  // no line through the outside point
  // xc and yc hold the last point.
  EXPECT_EQ(Variable(kCursorX), "4E+0");
  EXPECT_EQ(Variable(kCursorY), "-2E+1");
}

TEST_F(DataPlotTest, AHistogramBarPastTheAreaIsClamped) {
  g_bars = {7};  // the bar from 7 to 9 reaches past xmax = 7.7
  StatGraphDataServices services;
  services.summary = HistogramSummary;
  services.elementValues = HistogramElement;
  SetStatGraphDataServices(services);
  auto record = MakeStatGraphRecord(nullptr, kGraphRed);
  Engine().AddDrawnGraph(std::move(record));
  ASSERT_EQ(Engine().RedrawGraphWindow(), 0u);
  EXPECT_EQ(At("7.6", "1"), kGraphRed);
  EXPECT_EQ(At("6.9", "1"), kGraphWhite);
  EXPECT_EQ(Variable(kCursorX), "7E+0");
}

TEST_F(DataPlotTest, AParametricTablePlotIsDrawnOverTheTablesRange) {
  Radian();
  Set(kTmin, "0");
  Set(kTmax, "3.14");
  const OBCD start = qvtest::Num("0"), end = qvtest::Num("6.3");
  ASSERT_EQ(shell::WriteSystemValue("\xe4\x2c", start.b), 0u);
  ASSERT_EQ(shell::WriteSystemValue("\xe4\x2d", end.b), 0u);
  StoreResult({{0, 1, 0}});
  AddTablePlot(true, 0x400C09, "4cos(t)", "4sin(t)");
  ASSERT_EQ(Engine().RedrawGraphWindow(), 0u);
  EXPECT_TRUE(Near("0", "4", kGraphRed));
  EXPECT_TRUE(Near("0", "-4", kGraphRed));  // t = 3π/2, beyond tθmax
  EXPECT_EQ(T(Engine().ViewWindow().tmax), "3.14E+0");
}

TEST_F(DataPlotTest, TraceOnATablePlotStepsThroughItsRows) {
  StoreResult({{1, 1}, {2, 4}, {3, 9}});
  AddTablePlot(false, 0x400908, "x^2");
  ASSERT_EQ(Engine().RedrawGraphWindow(), 0u);
  ASSERT_EQ(StartGraphCursor(Engine(), 3008, -1, true, true), 0u);
  PegMessage right(kMsgKey, window);
  right.iData = 609;
  EXPECT_EQ(T(Engine().Point()->y), "1E+0");
  DataCursorKey(Engine(), right);
  DataCursorKey(Engine(), right);
  EXPECT_EQ(T(Engine().Point()->x), "3E+0");
  EXPECT_EQ(T(Engine().Point()->y), "9E+0");
  DataCursorKey(Engine(), right);  // the last row: nothing
  EXPECT_EQ(Engine().Point()->element, 3);
  EXPECT_EQ(Variable(kCursorY), "9E+0");
}

}  // namespace
