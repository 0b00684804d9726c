// Folder apps/pictureplot/graph: the graphs of Picture Plot's graph
// windows, the chart's scatter graphs (plot/charts/graphs) with what
// Picture Plot changes: every point drawn with Picture Plot's own mark in
// its colour and never joined by lines, the selection text by the window's
// view (x-y, t-x, t-y), curves refitted in the view of "@PPMODE", the
// regression and function curves of picture_plot_regression.h, a drag that
// may leave x alone, and a function curve's colour written back into its
// stored "py n". It calls the chart layers, the regressions and the stored
// functions, nothing of the windows.
//
// PPCalcGraph is the Picture Plot side both graphs share: the window holds
// it beside the chart (Chart()).
#pragma once

#include <cstdint>
#include <vector>

#include "apps/pictureplot/picture_plot_regression.h"
#include "plot/charts/graphs/line_calc_graph.h"
#include "storage/objects/qv_string.h"

class gfunction;
class gobject;
class TZWorldWindow;

class PPCalcGraph {
 public:
  explicit PPCalcGraph(CalcGraph& chart) : chart_(chart) {}
  virtual ~PPCalcGraph() = default;
  PPCalcGraph(const PPCalcGraph&) = delete;
  PPCalcGraph& operator=(const PPCalcGraph&) = delete;

  CalcGraph& Chart() const { return chart_; }

  // The status text: with nothing selected the view's name ("x-y", "t-x",
  // "t-y"; empty in tool state 3), a point's text after its first ':' as
  // "x,y", "t,x" or "t,y", a curve's formula as "y=" (t for x and "x=" in
  // the t-x view, t for x in the t-y view). axes: 0 x-y, 1 t-x, 2 t-y.
  void GetSelectionText(QVString& out, int32_t axes, int32_t tool);
  // With refit every regression curve is fitted again in the view of
  // "@PPMODE" (skipped when it cannot be read); a selected point that lost
  // its value is deselected.
  void UpdatePP(bool refit);
  // With refit function curves take their own text again and regression
  // curves are fitted in the mode; then as UpdatePP.
  void UpdateWithMode(bool refit, int32_t mode);

  // The series a regression fits: the selected point's, else the first
  // when the graph has one or two series.
  bool GetRegressionSeries(int32_t& series);
  // A defined, visible curve of the model for the regression series or the
  // next one.
  bool HasRegression(int32_t type);
  // A regression curve of the model (1 to 12) fitted in the mode; null
  // when the points do not suffice.
  PPCGRegressionFunction* AddRegression(int32_t type, bool showResults, int32_t mode);
  // The chart's own curve of the model (the stored chart settings').
  CGRegressionFunction* AddChartRegression(int32_t type, bool showResults, uint16_t colour);
  // The curve of the stored function "py" + functionNumber.
  PPCGRegressionFunction* AddFunctionCurve(bool showResults, uint16_t colour, const gfunction* function,
                                           int32_t functionNumber);
  // The selected curve in the colour; a function curve's "py n" is stored
  // again with it.
  void SetCurveColour(uint16_t colour);
  // Exactly one object of the owner list is a function (type code 17).
  bool HasSingleFunction();
  gobject* FindFirstFunction();

  // The screen centres of the marks the last drawing made, by sheet row
  // (0-based point number).
  struct DrawnMark {
    int32_t point;
    int16_t x, y;
  };
  const std::vector<DrawnMark>& DrawnMarks() const { return marks_; }

 protected:
  // The marks of every drawn series (the scatter graphs' drawing).
  void DrawPoints(TZWorldWindow& w);

 private:
  CalcGraph& chart_;
  std::vector<DrawnMark> marks_;
};

// x column and y series: the data's x values scaled first.
class PPScatterCalcGraph : public ScatterCalcGraph, public PPCalcGraph {
 public:
  PPScatterCalcGraph(CalcGraphData* data, gob_list* owner);
  Graph* Clone() const override;
  void Update(bool refit) override { UpdatePP(refit); }
  void DragSelection(OBCD dx, OBCD dy, OBCD) override { DragPoint(dx, dy, nullptr); }
  // The drag of a chart point: y moved by dy (newY, when given, receives
  // the new value), x by dx only without newY; then a refit.
  void DragPoint(OBCD dx, OBCD dy, OBCD* newY);

 protected:
  void DrawChart(TZWorldWindow& w) override { DrawPoints(w); }
};

// One column against the point number.
class PPSingleColumnScatterCalcGraph : public SingleColumnScatterCalcGraph, public PPCalcGraph {
 public:
  PPSingleColumnScatterCalcGraph(CalcGraphData* data, gob_list* owner);
  Graph* Clone() const override;
  void Update(bool refit) override { UpdatePP(refit); }
  int32_t GetChartTypeOf() override { return 4; }

 protected:
  void DrawChart(TZWorldWindow& w) override { DrawPoints(w); }
};

// The Picture Plot side of a graph, or null.
PPCalcGraph* AsPPCalcGraph(Graph* graph);
