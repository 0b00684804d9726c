/*
 * Checks the calculation charts over small in-memory tables: ranges, drawn shapes and pixels,
 * picking, dragging with undo, and the derived pie, box and histogram data. Cell texts become
 * decimal numbers, a chart or data wrapper reads them, and results are compared as texts, as
 * recorded shapes or as canvas pixels. Picking sets the chart's selection, which later position
 * texts and drags act on, and drags write back into the table. So the steps within a test depend
 * on their order: a changed pick or drag changes what the following lines expect.
 */
#include <cstddef>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geometry/objects/gob_list.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/box_whisker_calc_graph_data.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/histogram_calc_graph_data.h"
#include "plot/charts/data/pie_calc_graph_data.h"
#include "plot/charts/data/stacked_calc_graph_data.h"
#include "plot/charts/graphs/box_whisker_calc_graph.h"
#include "plot/charts/graphs/column_calc_graph.h"
#include "plot/charts/graphs/histogram_calc_graph.h"
#include "plot/charts/graphs/line_calc_graph.h"
#include "plot/charts/graphs/pie_calc_graph.h"
#include "plot/framework/tests/plot_canvas_fixture.h"
#include "sheet/model/charts/chart_settings.h"

namespace {

// Numbers are compared in this exponent form, such as "2.5E-1" for a quarter, so expected strings
// must use it too.
std::string Text(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

// A text that does not parse records a test failure but does not stop the test; the value is
// returned regardless.
OBCD N(const char* text) {
  OBCD v;
  EXPECT_TRUE(BcdFromText(text, &v)) << text;
  return v;
}

// A table of numbers by point and series ("" no value), editable except
// where a cell text starts with '=', with every write counted.
class TableData : public CalcGraphData {
 public:
  // The table needs at least one row, since the series count is read from row 0, and rows of equal
  // length, since cells are indexed without a bounds check.
  explicit TableData(std::vector<std::vector<std::string>> cells) : cells_(std::move(cells)) {}
  // A missing value reads as 0, so only HasValue tells it from a real zero. A leading '=' is
  // skipped, so "=2" reads as 2.
  void GetValue(OBCD& out, int32_t p, int32_t s) override {
    const std::string& c = Cell(p, s);
    out = c.empty() ? ObcdZero() : N(c[0] == '=' ? c.c_str() + 1 : c.c_str());
  }
  // The cell is rewritten in exponent form: writing 2 over "2" leaves "2E+0". Tests use this to
  // tell an untouched cell from one written back with the same value. Editability is not checked
  // here, so a chart that writes to a formula cell would show up in the count.
  void SetValue(int32_t p, int32_t s, OBCD v) override {
    cells_[static_cast<size_t>(p)][static_cast<size_t>(s)] = Text(v);
    ++writes;
  }
  bool HasValue(int32_t p, int32_t s) override { return !Cell(p, s).empty(); }
  bool IsEditable(int32_t p, int32_t s) override { return HasValue(p, s) && Cell(p, s)[0] != '='; }
  int32_t GetPointCount() override { return static_cast<int32_t>(cells_.size()); }
  int32_t GetSeriesCount() override { return static_cast<int32_t>(cells_[0].size()); }
  const std::string& Cell(int32_t p, int32_t s) const { return cells_[static_cast<size_t>(p)][static_cast<size_t>(s)]; }
  int writes = 0;

 private:
  std::vector<std::vector<std::string>> cells_;
};

// Low end, a space, then the high end, so one string comparison covers both.
std::string Range(const OBCDRange& r) { return Text(r.low) + " " + Text(r.high); }

// Adds drawing, shape filtering and picking helpers to the canvas fixture, whose canvas, world
// window and pixel access the tests use directly.
class CalcGraphTest : public plottest::CanvasTest {
 protected:
  // The chart over the table, drawn on the canvas over the view.
  void DrawOver(CalcGraph& chart, const char* x0, const char* x1, const char* y0, const char* y1) {
    // The view must be set before drawing, because the chart's ranges decide where world points
    // land on the canvas.
    chart.xRange = OBCDRange(N(x0), N(x1));
    chart.yRange = OBCDRange(N(y0), N(y1));
    Draw(chart);
  }
  // Returns copies in drawing order, so the result outlives the next draw and can be indexed.
  static std::vector<ChartDrawnShape> Drawn(const CalcGraph& chart, ChartDrawnShape::Kind kind) {
    std::vector<ChartDrawnShape> out;
    for (const ChartDrawnShape& d : chart.DrawnShapes())
      if (d.kind == kind) out.push_back(d);
    return out;
  }
  // Picks with a square of half-size h around (x, y) and takes the result.
  std::string Pick(CalcGraph& chart, const char* x, const char* y, const char* h = "0.1") {
    // The pick rectangle spans h each way in world units, not pixels, so a fitting h depends on
    // the scale of the test's data.
    const OBCDPoint at(N(x), N(y));
    const OBCDRect rect(OBCDPoint(ObcdMinus(at.x, N(h)), ObcdMinus(at.y, N(h))),
                        OBCDPoint(ObcdPlus(at.x, N(h)), ObcdPlus(at.y, N(h))));
    bool same = false, second = false;
    GeometrySelection* found = chart.PickAt(rect, at, same, second);
    // The pick becomes the chart's selection even when nothing was found, which clears the old
    // one. " same" is added when the picked point was already selected, so a repeated pick gives a
    // different text from the first.
    chart.SetSelection(found);
    int32_t p = 0, s = 0;
    if (!chart.GetSelectedPoint(p, s)) return "none";
    return std::to_string(p) + " " + std::to_string(s) + (same ? " same" : "");
  }
  // The list handed to each chart as owner; it stays empty unless something such as a regression
  // is added to it.
  gob_list owner;
};

TEST_F(CalcGraphTest, RangesAndTheLowEndRule) {
  // Values this close to zero count as no spread at all, so the range falls back to −1 to 1
  // instead of a sliver around zero.
  CalcGraphDataRef zeros(new TableData({{"0", "1E-11"}, {"-1E-12", "0"}}));
  LineAndColumnCalcGraph zero(zeros.Get(), &owner, 1);
  OBCDRange x, y;
  zero.GetExtent(x, y);
  EXPECT_EQ(Range(y), "-1E+0 1E+0");

  CalcGraphDataRef four(new TableData({{"1"}, {"2"}, {"3"}, {"-4"}}));
  // With a single series there is nothing to stack on, so the sums equal the values and the y
  // range is still −4 to 3.
  LineCalcGraph line(new StackedCalcGraphData(four.Get()), &owner);
  line.GetExtent(x, y);
  EXPECT_EQ(Range(x), "0E+0 4.5E+0");
  EXPECT_EQ(Range(y), "-4E+0 3E+0");
  ColumnCalcGraph column(four.Get(), &owner);
  column.GetExtent(x, y);
  EXPECT_EQ(Range(x), "0E+0 5E+0");
  // Bars lie on their side: the values set the x range and the points the y range, the reverse of
  // the columns above.
  BarCalcGraph bar(four.Get(), &owner);
  bar.GetExtent(x, y);
  EXPECT_EQ(Range(x), "-4E+0 3E+0");
  EXPECT_EQ(Range(y), "0E+0 5E+0");

  // A positive low end that is small against the high end is moved below zero, so the axis comes
  // into view: 3 to 10 starts at −1.4. 30 to 40 is too far from zero and −5 to 10 already contains
  // it, so both stay.
  const struct {
    const char *low, *high, *want;
  } cases[] = {{"3", "10", "-1.4E+0 1E+1"}, {"30", "40", "3E+1 4E+1"}, {"-5", "10", "-5E+0 1E+1"}};
  for (const auto& c : cases) {
    OBCDRange r(N(c.low), N(c.high));
    ApplyChartLowEndRule(r);
    EXPECT_EQ(Range(r), c.want) << c.low;
  }
}

TEST_F(CalcGraphTest, SevenMarkShapesFromOnePixelLines) {
  CalcGraphDataRef data(new TableData({{"0"}}));
  CalcGraph chart(data.Get(), &owner);
  // A world unit is 10 pixels: (0, 0) lies at pixel (100, 100).
  const auto expected = [](int32_t shape) {
    // A set ignores order and repeats, so pixels shared by crossing lines or triangle corners
    // count once on both sides.
    std::set<std::pair<int, int>> pixels;
    const auto line = [&](int x1, int y1, int x2, int y2) {
      // One step per pixel along the longer axis, with the other coordinate truncated towards the
      // start. A line of one pixel has n = 0, which is why the division is guarded below.
      const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
      for (int i = 0; i <= n; ++i)
        pixels.emplace(x1 + (n == 0 ? 0 : (x2 - x1) * i / n), y1 + (n == 0 ? 0 : (y2 - y1) * i / n));
    };
    const auto triangle = [&](int ax, int ay, int bx, int by, int cx, int cy) {
      line(ax, ay, bx, by);
      line(bx, by, cx, cy);
      line(cx, cy, ax, ay);
    };
    const int x = 100, y = 100;
    // Shapes repeat after seven, so 7 must look like 0 and 9 like 2.
    switch (shape % 7) {
      case 0:
        // A filled diamond from nine upright lines: one pixel high at i = −4 and 4, nine pixels
        // high at i = 0.
        for (int i = -4; i <= 4; ++i) line(x + i, y - (4 - std::abs(i)), x + i, y + (4 - std::abs(i)));
        break;
      case 1: line(x - 4, y, x + 4, y), line(x, y - 4, x, y + 4); break;
      case 2: line(x - 4, y - 4, x + 4, y + 4), line(x - 4, y + 4, x + 4, y - 4); break;
      // Pixel y grows downwards, so y + 3 is the lower tip and this triangle points down; the next
      // one points up.
      case 3: triangle(x, y + 3, x - 5, y - 2, x + 5, y - 2); break;
      case 4: triangle(x, y - 3, x - 5, y + 2, x + 5, y + 2); break;
      case 5: triangle(x + 3, y, x - 2, y - 5, x - 2, y + 5); break;
      default: triangle(x - 3, y, x + 2, y - 5, x + 2, y + 5); break;
    }
    return pixels;
  };
  for (int32_t shape : {0, 1, 2, 3, 4, 5, 6, 7, 9}) {
    PegScreen* screen = PegGetScreen();
    // The canvas is cleared for each shape, otherwise pixels of the previous mark would be counted
    // with this one.
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    canvas->ClearClient();
    // The clip is prepared by hand because the mark is drawn directly, without the chart's whole
    // drawing pass.
    chart.PrepareClip(*world);
    chart.DrawMark(*world, shape, OBCDPoint(ObcdZero(), ObcdZero()), 0xF800);
    screen->EndDraw();
    const auto marked = Marked(0xF800);
    const std::set<std::pair<int, int>> got(marked.begin(), marked.end());
    EXPECT_EQ(got, expected(shape)) << "shape " << shape;
  }
}

TEST_F(CalcGraphTest, LinesBreakAtMissingValuesAndMarksFollowTheSeries) {
  // Series 0 has no value at point 2; ten series carry shapes 0 to 6, 0, 1, 2.
  std::vector<std::vector<std::string>> cells(5, std::vector<std::string>(10, "1"));
  cells[2][0] = "";
  CalcGraphDataRef data(new TableData(cells));
  LineAndColumnCalcGraph chart(data.Get(), &owner, 1);
  DrawOver(chart, "-1", "9", "-4", "6");
  // Shapes start at −1, so a series that drew no mark stands out in the comparison.
  std::vector<int32_t> points, shapes(10, -1);
  for (const ChartDrawnShape& m : Drawn(chart, ChartDrawnShape::kMark)) {
    if (m.series == 0) points.push_back(m.point);
    shapes[static_cast<size_t>(m.series)] = m.shape;
    // Point p is plotted at x = p + 1, so the first point does not sit on the y axis.
    EXPECT_EQ(m.left, world->WorldToScreen(OBCDPoint(ObcdFromInt(m.point + 1), ObcdFromInt(1))).x) << m.point;
  }
  EXPECT_EQ(points, (std::vector<int32_t>{0, 1, 3, 4}));
  EXPECT_EQ(shapes, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 0, 1, 2}));
  // For a segment the shape field holds the starting point and the point field the end, so {3, 4}
  // is the line from point 3 to point 4. The gap at point 2 removes both 1–2 and 2–3.
  std::vector<std::pair<int32_t, int32_t>> lines;
  for (const ChartDrawnShape& l : Drawn(chart, ChartDrawnShape::kSegment))
    if (l.series == 0) lines.emplace_back(l.shape, l.point);
  EXPECT_EQ(lines, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {3, 4}}));

  // Marks and lines off: nothing drawn, the points still picked.
  chart.SetMarkers(false);
  chart.SetLines(false);
  DrawOver(chart, "-1", "9", "-4", "6");
  EXPECT_TRUE(chart.DrawnShapes().empty());
  // All ten series have the value 1 here, so their positions coincide and the first series is
  // taken.
  EXPECT_EQ(Pick(chart, "4", "1"), "3 0");
  EXPECT_EQ(Pick(chart, "4", "1"), "3 0 same");
  // Series 0 has no value at point 2, so the pick falls through to series 1.
  EXPECT_EQ(Pick(chart, "3", "1"), "2 1");
}

TEST_F(CalcGraphTest, FarValuesAreClampedBeforeTheyBecomePixels) {
  CalcGraphDataRef data(new TableData({{"1E99"}, {"-1E99"}, {"1"}}));
  LineAndColumnCalcGraph chart(data.Get(), &owner, 5);
  DrawOver(chart, "-1", "4", "-2", "2");
  // The bars would end at 1E99 and −1E99; the window's overflow count stays at 0 only if they are
  // cut before conversion to pixels.
  EXPECT_EQ(world->overflowed, 0);
  const auto bars = Drawn(chart, ChartDrawnShape::kBar);
  ASSERT_EQ(bars.size(), 3u);
  // At the clip rectangle: a view's height above its top, one below its bottom.
  EXPECT_EQ(bars[0].top, world->WorldToScreen(OBCDPoint(ObcdZero(), ObcdFromInt(6))).y);
  EXPECT_EQ(bars[1].bottom, world->WorldToScreen(OBCDPoint(ObcdZero(), ObcdFromInt(-6))).y);
  EXPECT_EQ(world->overflowed, 0);
}

TEST_F(CalcGraphTest, ScatterPointsNeedTheirXAndPairWithColumnZero) {
  CalcGraphDataRef data(new TableData({{"1", "2", "5"}, {"", "3", "6"}, {"2", "4", "7"}}));
  // Column 0 supplies x and the other columns are the y series, so row 1, without an x, has no
  // points at all.
  ScatterCalcGraph chart(data.Get(), &owner);
  OBCDRange x, y;
  chart.GetExtent(x, y);
  EXPECT_EQ(Range(x), "1E+0 2E+0");
  EXPECT_EQ(Range(y), "0E+0 7E+0");
  DrawOver(chart, "-1", "3", "-1", "8");
  for (const ChartDrawnShape& m : Drawn(chart, ChartDrawnShape::kMark)) EXPECT_NE(m.point, 1);
  // Two rows with an x times two y series.
  EXPECT_EQ(Drawn(chart, ChartDrawnShape::kMark).size(), 4u);
  // The rectangle covers every point. If row 1's missing x were read as 0, its point would lie
  // exactly at (0, 3) and win; instead (1, 2), the nearest real point, is picked.
  EXPECT_EQ(Pick(chart, "0", "3", "10"), "0 1");
  // Three columns: a regression needs a selected point; two need none.
  CalcGraphDataRef regression;
  // The pick above left a selection, which would name the series for the regression, so it is
  // cleared first.
  chart.SetSelection(nullptr);
  EXPECT_FALSE(chart.GetRegressionData(regression));
  CalcGraphDataRef two(new TableData({{"1", "2"}, {"2", "3"}}));
  ScatterCalcGraph pair(two.Get(), &owner);
  ASSERT_TRUE(pair.GetRegressionData(regression));
  OBCD v;
  regression->GetValue(v, 1, 1);
  EXPECT_EQ(Text(v), "3E+0");

  // A horizontal drag writes only the x value.
  auto* table = static_cast<TableData*>(data.Get());
  ASSERT_EQ(Pick(chart, "2", "7"), "2 2");
  // The snapshot fixes the starting position that the drag offsets are added to, here x = 2,
  // giving 2.5.
  chart.SnapshotSelection();
  chart.DragSelection(N("0.5"), ObcdZero(), N("0.01"));
  EXPECT_EQ(table->Cell(2, 0), "2.5E+0");
  // Still "7" and not "7E+0": the y cell was not written, not even with its old value.
  EXPECT_EQ(table->Cell(2, 2), "7");
  EXPECT_EQ(table->writes, 1);
  chart.UndoDrag();
  EXPECT_EQ(table->Cell(2, 0), "2E+0");
}

TEST_F(CalcGraphTest, ColumnsSideBySideStackedAndHanging) {
  CalcGraphDataRef data(new TableData({{"1", "-2", "3"}, {"4", "5", "6"}}));
  ColumnCalcGraph column(data.Get(), &owner);
  EXPECT_EQ(Text(column.ColumnWidth()), "2.5E-1");
  // Three columns of 0.25 are centred on x = 1, starting at 1 − 1.5 × 0.25 = 0.625. They fill 0.75
  // of a unit and leave 0.25 to the next point's group.
  const char* const spans[] = {"6.25E-1 8.75E-1", "8.75E-1 1.125E+0", "1.125E+0 1.375E+0"};
  for (int32_t s = 0; s < 3; ++s) {
    OBCDRect r;
    column.GetBarRect(r, 0, s);
    EXPECT_EQ(Text(r.xmin) + " " + Text(r.xmax), spans[s]);
  }
  // The negative column hangs from 0; its highlight point is its bottom.
  OBCDRect r;
  column.GetBarRect(r, 0, 1);
  EXPECT_EQ(Text(r.ymin) + " " + Text(r.ymax), "-2E+0 0E+0");
  OBCDPoint p;
  column.GetPointPosition(p, 0, 1);
  EXPECT_EQ(Text(p.x) + " " + Text(p.y), "1E+0 -2E+0");

  // Stacked series share one column, so it is 0.5 wide whatever the series count, and series 2 has
  // the full width at each point.
  StackedColumnCalcGraph stacked(new StackedColumnCalcGraphData(data.Get()), &owner);
  for (int32_t point = 0; point < 2; ++point) {
    stacked.GetBarRect(r, point, 2);
    EXPECT_EQ(Text(r.xmin) + " " + Text(r.xmax), point == 0 ? "7.5E-1 1.25E+0" : "1.75E+0 2.25E+0");
  }

  // A click inside a tall column away from its top selects it; a point
  // whose position lies in the pick rectangle wins over it.
  CalcGraphDataRef mixed(new TableData({{std::string("10"), std::string("1")}}));
  // Series 0 is a column up to 10 and series 1 a line point at (1, 1), which lies inside that
  // column.
  LineAndColumnCalcGraph both(mixed.Get(), &owner, std::vector<int32_t>{1, 0});
  EXPECT_EQ(Pick(both, "0.9", "3", "0.05"), "0 0");
  EXPECT_EQ(Pick(both, "1", "1", "0.2"), "0 1");
}

TEST_F(CalcGraphTest, SwitchingVariantsAndSavedTypes) {
  CalcGraphDataRef data(new TableData({{std::string("1"), "2", "3", "4"}}));
  LineAndColumnCalcGraph one(data.Get(), &owner, std::vector<int32_t>{0, 0, 1, 0});
  LineAndColumnCalcGraph two(data.Get(), &owner, std::vector<int32_t>{0, 1, 1, 0});
  CalcGraphSettings settings{SpreadGraphDefinition()};
  one.SaveSettings(&settings);
  // Three lines and one column are saved as type 1, while the even split below is saved as type 5.
  // The number of saved modes equals the number of series given as 1.
  EXPECT_EQ(settings.chartType, 1u);
  EXPECT_EQ(settings.SeriesModeCount(), 1);
  two.SaveSettings(&settings);
  EXPECT_EQ(settings.chartType, 5u);
  // The same settings object is saved into twice: the count is 2, not 3, so a save replaces the
  // earlier modes.
  ASSERT_EQ(settings.SeriesModeCount(), 2);
  EXPECT_EQ(settings.SeriesMode(0), 1u);
  EXPECT_EQ(settings.SeriesMode(1), 2u);

  ColumnCalcGraph column(data.Get(), &owner);
  column.SetMarkers(false);
  // The clones are owned by the caller. Going to stacked and back returns to type 5 with the flags
  // of a new chart, so the markers are on again, while a plain Clone keeps them off.
  std::unique_ptr<CalcGraph> stacked(column.CloneStacked());
  EXPECT_EQ(stacked->GetChartType(), 7);
  std::unique_ptr<CalcGraph> back(stacked->CloneUnstacked());
  EXPECT_EQ(back->GetChartType(), 5);
  EXPECT_EQ(back->ChartFlags(), kChartNewFlags);
  std::unique_ptr<CalcGraph> copy(static_cast<CalcGraph*>(column.Clone()));
  EXPECT_EQ(copy->ChartFlags(), kChartNewFlags & ~kChartMarks);
}

TEST_F(CalcGraphTest, PositionTextsDragsAndRegressionSeries) {
  CalcGraphDataRef data(new TableData({{"1", "=2"}, {"3", "4"}}));
  auto* table = static_cast<TableData*>(data.Get());
  LineAndColumnCalcGraph line(data.Get(), &owner, 1);
  QVString text;
  line.FormatPosition(text, N("1"), N("2.5"));
  // Nothing is selected yet, so there is no value to show.
  EXPECT_TRUE(text.IsEmpty());
  ASSERT_EQ(Pick(line, "1", "2"), "0 1");
  line.FormatPosition(text, N("1"), N("2.5"));
  EXPECT_TRUE(text.IsEmpty()) << "a formula is not dragged";
  ASSERT_EQ(Pick(line, "2", "3"), "1 0");
  line.FormatPosition(text, N("1"), N("2.5"));
  EXPECT_STREQ(text.Text(), "2.5");
  BarCalcGraph bar(data.Get(), &owner);
  bar.SelectSeries(0);
  // A bar's value runs along x, so the text shows 1.5 and ignores y.
  bar.FormatPosition(text, N("1.5"), N("2.5"));
  EXPECT_STREQ(text.Text(), "1.5");

  // Undo without a drag does nothing; twice in a row it redoes.
  line.UndoDrag();
  EXPECT_EQ(table->writes, 0);
  line.SnapshotSelection();
  line.DragSelection(ObcdZero(), N("0.5"), N("0.01"));
  EXPECT_EQ(table->Cell(1, 0), "3.5E+0");
  // Undo swaps the current value with the remembered one, so the cell goes 3.5, 3, 3.5 over the
  // two calls.
  line.UndoDrag();
  EXPECT_EQ(table->Cell(1, 0), "3E+0");
  line.UndoDrag();
  EXPECT_EQ(table->Cell(1, 0), "3.5E+0");
  // A bar moves by the horizontal offset.
  bar.SetSelection(new CalcGraphSelection(data.Get(), 0, 0, 0));
  // Only the offset along the value axis counts: 1 + 2 = 3, and the 7 is ignored.
  bar.DragSelection(N("2"), N("7"), N("0.01"));
  EXPECT_EQ(table->Cell(0, 0), "3E+0");

  // Two series and no selection: no regression series; one series: that one.
  line.SetSelection(nullptr);
  EXPECT_EQ(line.GetRegressionSeries(), -1);
  EXPECT_EQ(line.AddRegression(1, false, 0), nullptr);
  CalcGraphDataRef single(new TableData({{"1"}, {"2"}, {"4"}}));
  LineAndColumnCalcGraph alone(single.Get(), &owner, 1);
  EXPECT_EQ(alone.GetRegressionSeries(), 0);
  // Series 0 is available here, so it is the types 13 and 0 themselves that are refused. No
  // refused call leaves anything in the owner list.
  EXPECT_EQ(alone.AddRegression(13, false, 0), nullptr);
  EXPECT_EQ(alone.AddRegression(0, false, 0), nullptr);
  EXPECT_EQ(owner.Count(), 0u);
}

TEST_F(CalcGraphTest, PieDataFractionsSharesAndTheDragInverse) {
  CalcGraphDataRef table(new TableData({{"1"}, {"2"}, {"1"}}));
  PieCalcGraphData pie(table.Get());
  OBCD v;
  const char* const ends[] = {"2.5E-1", "7.5E-1", "1E+0"};
  const char* const percents[] = {"2.5E+1", "5E+1", "2.5E+1"};
  for (int32_t p = 0; p < 3; ++p) {
    // GetValue gives the fraction of the turn where the sector ends, GetDataValue its share in
    // percent. For 1, 2, 1 the total is 4, so the ends are 1/4, 3/4 and 1.
    pie.GetValue(v, p, 0);
    EXPECT_EQ(Text(v), ends[p]);
    pie.GetDataValue(v, p, 0);
    EXPECT_EQ(Text(v), percents[p]);
  }
  EXPECT_EQ(Text(pie.Total()), "4E+0");
  pie.GetValueAtAngle(v, ObcdZero(), ObcdFromInt(1));
  EXPECT_EQ(Text(v), "1E+0");
  // SetValue takes an end fraction, not a table value. The other points add up to 3, and v / (v +
  // 3) = 0.5 gives v = 3.
  pie.SetValue(0, 0, N("0.5"));
  EXPECT_EQ(static_cast<TableData*>(table.Get())->Cell(0, 0), "3E+0");

  CalcGraphDataRef signs(new TableData({{"1"}, {"-3"}}));
  PieCalcGraphData signed_(signs.Get());
  // Signs are ignored for the sizes: the total is 1 + 3 = 4, so the shares are 25 and 75 percent.
  signed_.GetValue(v, 0, 0);
  EXPECT_EQ(Text(v), "2.5E-1");
  signed_.GetDataValue(v, 1, 0);
  EXPECT_EQ(Text(v), "7.5E+1");
  // The sector starts at 0.25, so ending at 0.75 makes it half the pie. Against the other point's
  // 1 that is a size of 1, and the cell keeps its minus sign.
  signed_.SetValue(1, 0, N("0.75"));
  EXPECT_EQ(static_cast<TableData*>(signs.Get())->Cell(1, 0), "-1E+0");

  CalcGraphDataRef one(new TableData({{"5"}, {""}}));
  PieCalcGraphData single(one.Get());
  // A lone sector is the whole pie whatever its value, so there is nothing to drag.
  EXPECT_FALSE(single.IsEditable(0, 0));
}

TEST_F(CalcGraphTest, PieSectorsClockwiseFromTwelveAndTheirPicking) {
  const auto sectors = [](const CalcGraph& chart) {
    std::vector<std::string> out;
    // For sectors the left and top fields hold angles in degrees, not pixels, counted
    // anticlockwise from three o'clock with twelve o'clock at 90.
    for (const ChartDrawnShape& d : chart.DrawnShapes())
      if (d.kind == ChartDrawnShape::kSector)
        out.push_back(std::to_string(d.point) + ":" + std::to_string(d.left) + ".." + std::to_string(d.top));
    return out;
  };
  CalcGraphDataRef two(new TableData({{"1"}, {"0"}, {""}, {"3"}}));
  PieCalcGraph pie(new PieCalcGraphData(two.Get()), &owner);
  DrawOver(pie, "-2", "2", "-2", "2");
  // The value 1 of 4 covers 90 down to 0, a clockwise quarter from twelve. The 3 covers the rest,
  // from 0 down to −270, which is twelve again. The zero and the missing value draw no sector.
  EXPECT_EQ(sectors(pie), (std::vector<std::string>{"0:0..90", "3:-270..0"}));
  // Quadrant colours: the first sector at one o'clock, the second elsewhere.
  const QVPoint c = world->WorldToScreen(OBCDPoint(ObcdZero(), ObcdZero()));
  const int32_t r = world->WorldToScreen(OBCDPoint(ObcdFromInt(1), ObcdZero())).x - c.x;
  // Screen y grows downwards, so minus r / 2 is above the centre. The pixel is about 0.6 of a
  // radius out, clear of the outline and the radii.
  EXPECT_EQ(run.Pixel(c.x + r / 3, c.y - r / 2), pie.GetSeriesColour(0, 0));
  EXPECT_EQ(run.Pixel(c.x - r / 3, c.y + r / 2), pie.GetSeriesColour(3, 0));
  EXPECT_EQ(run.Pixel(c.x, c.y - r / 2), 0x0000) << "the radius at twelve o'clock";

  EXPECT_EQ(Pick(pie, "0.4", "0.4"), "0 0");
  EXPECT_EQ(Pick(pie, "-0.4", "-0.4"), "3 0");
  EXPECT_EQ(Pick(pie, "0", "0"), "none") << "the centre";
  EXPECT_EQ(Pick(pie, "1.5", "1.5"), "none") << "outside the circle";
  // This pick also leaves sector 0 selected for the drags below.
  EXPECT_EQ(Pick(pie, "1", "0", "0.05"), "0 0") << "the first sector's end";

  // The drag example: the end to three o'clock with pixels of 0.01 gives 1.
  OBCD v;
  ASSERT_TRUE(pie.ValueAtPointer(ObcdFromInt(1), ObcdZero(), 0, 0, N("0.01"), v));
  EXPECT_EQ(Text(v), "1E+0");
  // Nine o'clock is three quarters of the turn, so v / (v + 3) = 0.75 gives 9.
  ASSERT_TRUE(pie.ValueAtPointer(ObcdFromInt(-1), ObcdZero(), 0, 0, N("0.01"), v));
  EXPECT_EQ(Text(v), "9E+0");
  auto* table = static_cast<TableData*>(two.Get());
  // Offsets are added to the sector's end, now at (1, 0), so this one lands on the centre, which
  // has no angle.
  pie.DragSelection(ObcdFromInt(-1), ObcdZero(), N("0.01"));
  EXPECT_EQ(table->Cell(0, 0), "1") << "onto the centre: nothing";
  // To (−1, −1): five eighths of the turn, 5 against 3.
  pie.DragSelection(ObcdFromInt(-2), ObcdFromInt(-1), N("0.01"));
  EXPECT_EQ(table->Cell(0, 0), "5E+0");
  pie.UndoDrag();
  EXPECT_EQ(table->Cell(0, 0), "1E+0");

  // One sector: a full disc without radii; zoomed past 10000 pixels a unit: nothing.
  CalcGraphDataRef lone(new TableData({{"4"}}));
  PieCalcGraph disc(new PieCalcGraphData(lone.Get()), &owner);
  DrawOver(disc, "-2", "2", "-2", "2");
  EXPECT_EQ(sectors(disc), (std::vector<std::string>{"0:-270..90"}));
  // The same view is used as for the first pie, so c and r still fit. This pixel was black there;
  // here it has the sector's colour because no radius is drawn.
  EXPECT_EQ(run.Pixel(c.x, c.y - r / 2), disc.GetSeriesColour(0, 0));
  DrawOver(disc, "0", "0.01", "0", "0.01");
  EXPECT_TRUE(sectors(disc).empty());
}

TEST_F(CalcGraphTest, BoxDataPointsAreTheSummaryAndItsOutliers) {
  std::vector<std::vector<std::string>> cells;
  // Series 0 holds 1 to 9 and 100. Series 1 holds 5 in the first five rows, and clearing row 0
  // below leaves four.
  for (int i = 1; i <= 10; ++i) cells.push_back({i == 10 ? "100" : std::to_string(i), i <= 5 ? "5" : ""});
  cells[0][1] = "";
  CalcGraphDataRef table(new TableData(cells));
  BoxWhiskerCalcGraphData box(table.Get());
  std::string points;
  OBCD v;
  for (int32_t p = 0; p < box.GetPointCountOf(0); ++p) {
    box.GetValue(v, p, 0);
    points += Text(v) + " ";
  }
  // The points are minimum, lower quartile, median, upper quartile and maximum, then the outliers.
  // The quartiles 3 and 8 are the medians of the two halves, and the fifth point is 9 because 100
  // is listed as an outlier.
  EXPECT_EQ(points, "1E+0 3E+0 5.5E+0 8E+0 9E+0 1E+2 ");
  // The quartiles are 5 apart, so 100 lies even beyond the outer fence at 8 + 3 × 5 = 23.
  EXPECT_TRUE(box.IsFarOutlier(0, 0));
  QVString label;
  box.GetPointLabel(label, 5);
  EXPECT_STREQ(label.Text(), "Outlier");
  box.showOutliers = 0;
  // With outliers off, the fifth point is the true maximum again.
  box.GetValue(v, 4, 0);
  EXPECT_EQ(Text(v), "1E+2");
  // One value 5 (four times): every point 5, no outliers.
  EXPECT_EQ(box.GetPointCountOf(1), 5);
  for (int32_t p = 0; p < 5; ++p) {
    box.GetValue(v, p, 1);
    EXPECT_EQ(Text(v), "5E+0");
  }
}

TEST_F(CalcGraphTest, BoxesSitOnTheirMiddleLinesAndPickEveryNumber) {
  CalcGraphDataRef table(
      new TableData({{"1", "2"}, {"1", "3"}, {"3", "4"}, {"5", "5"}, {"7", "6"}, {"9", "7"}, {"11", "16"}}));
  BoxWhiskerCalcGraph chart(new BoxWhiskerCalcGraphData(table.Get()), &owner);
  OBCDRange x, y;
  chart.GetExtent(x, y);
  // Each box has a middle line half a unit up its own band, 0.5 and 1.5, and reaches 0.3 to either
  // side.
  EXPECT_EQ(Range(y), "0E+0 2.5E+0");
  DrawOver(chart, "-5", "20", "0", "2.5");
  const auto boxes = Drawn(chart, ChartDrawnShape::kBox);
  ASSERT_EQ(boxes.size(), 2u);
  for (int32_t s = 0; s < 2; ++s) {
    const auto pixel = [&](const char* yv) { return world->WorldToScreen(OBCDPoint(ObcdZero(), N(yv))).y; };
    EXPECT_EQ(boxes[s].top, pixel(s == 0 ? "0.8" : "1.8"));
    EXPECT_EQ(boxes[s].bottom, pixel(s == 0 ? "0.2" : "1.2"));
  }
  ASSERT_EQ(Drawn(chart, ChartDrawnShape::kOutlier).size(), 1u);
  // The second series has quartiles 3 and 7, so the inner fence is 7 + 1.5 × 4 = 13 and the outer
  // 7 + 3 × 4 = 19; 16 lies between them.
  EXPECT_EQ(Drawn(chart, ChartDrawnShape::kOutlier)[0].shape, 0) << "16 is beyond the inner fence only";
  // The minimum equals q1 on the first box; each number is picked.
  OBCDPoint p;
  chart.GetPointPosition(p, 1, 0);
  EXPECT_EQ(Text(p.x) + " " + Text(p.y), "1E+0 5E-1");
  EXPECT_EQ(Pick(chart, "9", "0.5"), "3 0");
  EXPECT_EQ(Pick(chart, "16", "1.5"), "5 1");
  QVString text;
  chart.FormatPosition(text, N("3"), N("0.5"));
  EXPECT_TRUE(text.IsEmpty());
  // The points are computed from the whole column, so no single cell could take the dragged value
  // and nothing is written.
  chart.DragSelection(N("1"), N("1"), N("0.01"));
  EXPECT_EQ(static_cast<TableData*>(table.Get())->writes, 0);
  chart.SetShowOutliers(false);
  DrawOver(chart, "-5", "20", "0", "2.5");
  EXPECT_TRUE(Drawn(chart, ChartDrawnShape::kOutlier).empty());
  chart.GetPointPosition(p, 4, 1);
  EXPECT_EQ(Text(p.x), "1.6E+1") << "the whisker runs to the maximum";
}

TEST_F(CalcGraphTest, HistogramBinsFromTheDataOrSet) {
  const auto column = [](std::vector<std::string> values) {
    std::vector<std::vector<std::string>> cells;
    for (std::string& v : values) cells.push_back({v});
    return CalcGraphDataRef(new TableData(cells));
  };
  // The text is start, width and bin count, then "bin x count" for each point. Points are the
  // non-empty bins only, so a point's index is generally not its bin number.
  const auto bins = [](HistogramCalcGraphData& h) {
    std::string out = Text(h.BinStart()) + " " + Text(h.BinWidth()) + " " + std::to_string(h.BinCount()) + ":";
    for (int32_t p = 0; p < h.GetPointCount(); ++p) {
      OBCD v;
      h.GetValue(v, p, 0);
      out += " " + std::to_string(h.GetPointBin(p)) + "x" + Text(v);
    }
    return out;
  };
  // In the second case 1.7 falls in bin 6, as (1.7 − 0.4) / 0.2 = 6.5 is rounded down. In the
  // third, 30 falls in bin 9, from (30 − 11) / 2 = 9.5.
  const struct {
    std::vector<std::string> values;
    const char* want;
  } cases[] = {
      {{"3", "4", "5", "6", "7"}, "2.5E+0 1E+0 5: 0x1E+0 1x1E+0 2x1E+0 3x1E+0 4x1E+0"},
      {{"0.5", "1.7", "2.2"}, "4E-1 2E-1 10: 0x1E+0 6x1E+0 9x1E+0"},
      {{"12", "15", "30"}, "1.1E+1 2E+0 10: 0x1E+0 2x1E+0 9x1E+0"},
      {{"4", "4", "9"}, "3.5E+0 1E+0 6: 0x2E+0 5x1E+0"},
      {{"-7", "-2"}, "-7.5E+0 1E+0 6: 0x1E+0 5x1E+0"},
      {{"0.2", "5.9"}, "0E+0 1E+0 7: 0x1E+0 5x1E+0"},
  };
  for (const auto& c : cases) {
    CalcGraphDataRef data = column(c.values);
    HistogramCalcGraphData h(data.Get());
    EXPECT_EQ(bins(h), c.want) << c.values[0];
  }
  CalcGraphDataRef nine = column({"1", "9"});
  HistogramCalcGraphData h(nine.Get());
  // A width of zero is refused, since bin numbers come from dividing by it.
  EXPECT_FALSE(h.SetBins(ObcdFromInt(1), ObcdZero()));
  // A start above all data is accepted, but recalculating pulls it down to the largest value, 9.
  // The value 1 then lies 8 bins below the start and keeps its negative bin number.
  ASSERT_TRUE(h.SetBins(ObcdFromInt(100), ObcdFromInt(1)));
  h.Recalculate();
  EXPECT_EQ(bins(h), "9E+0 1E+0 1: -8x1E+0 0x1E+0");
  QVString label;
  h.GetPointLabel(label, 1);
  const std::string bounds = label.Text();
  EXPECT_NE(bounds.find(".."), std::string::npos) << bounds;
  EXPECT_EQ(bounds.substr(0, 1), "9") << bounds;
  // 150 bins: the table lists the non-empty ones.
  ASSERT_TRUE(h.SetBins(ObcdFromInt(1), N("0.05")));
  h.Recalculate();
  EXPECT_GT(h.BinCount(), 100);
  LMORef table;
  h.MakeTable(table, 0);
  QVString text;
  table->GetLinearText(text);
  EXPECT_EQ(std::string(text.Text()).find("..") , std::string::npos);
  EXPECT_EQ(std::count(text.Text(), text.Text() + text.ByteLength(), ']') , 3) << text.Text();
}

TEST_F(CalcGraphTest, HistogramColumnsTouchAtTheirBins) {
  std::vector<std::vector<std::string>> cells = {{"10.5"}, {"16.5"}, {"17"}, {"8"}, {"19"}};
  CalcGraphDataRef table(new TableData(cells));
  // The chart uses this object as its data; the pointer is kept only to look at bins while the
  // chart is alive.
  auto* data = new HistogramCalcGraphData(table.Get());
  HistogramCalcGraph chart(data, &owner);
  chart.SetBins(ObcdFromInt(10), ObcdFromInt(2));
  // With start 10 and width 2 the bins are −1 for 8, 0 for 10.5, 3 for 16.5 and 17, and 4 for 19.
  // So point 2 is bin 3, from 16 to 18, with a count of 2.
  ASSERT_EQ(data->GetPointBin(2), 3);
  OBCDRect r;
  chart.GetBarRect(r, 2, 0);
  EXPECT_EQ(Text(r.xmin) + " " + Text(r.xmax) + " " + Text(r.ymax), "1.6E+1 1.8E+1 2E+0");
  OBCDPoint p;
  chart.GetPointPosition(p, 2, 0);
  EXPECT_EQ(Text(p.x), "1.7E+1");
  // 8 lies below the start: bin −1, nothing drawn.
  ASSERT_EQ(data->GetPointBin(0), -1);
  DrawOver(chart, "0", "25", "-1", "4");
  for (const ChartDrawnShape& b : Drawn(chart, ChartDrawnShape::kBar)) EXPECT_NE(b.point, 0);
  // Bins 0, 3 and 4 are drawn; bin −1 is still a point of the data but has no column.
  EXPECT_EQ(Drawn(chart, ChartDrawnShape::kBar).size(), 3u);
  // A new width keeps the columns adjacent once updated.
  chart.SetBins(ObcdFromInt(10), ObcdFromInt(4));
  // The column width follows the new bins only after the update.
  chart.Update(false);
  EXPECT_EQ(Text(chart.ColumnWidth()), "4E+0");
  // Regression x values count points from the first bin's centre.
  CalcGraphDataRef regression;
  ASSERT_TRUE(chart.GetRegressionData(regression));
  OBCD x;
  // With width 4, point 2 is bin 1, whose column is centred at 16. The regression's x goes by the
  // point's index instead, which gives 20.
  regression->GetValue(x, 2, 0);
  EXPECT_EQ(Text(x), "2E+1") << "10 + 2 + 2 × 4";
  EXPECT_FALSE(chart.HasBins());
}

}  // namespace
