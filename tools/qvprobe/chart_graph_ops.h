// The `chart` subcommand's drawable-chart lines: a chart over the current
// chart data with an empty object list for its curves, its ranges, bars,
// positions, picking, position text, dragging with undo and regressions
// (see README.md).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plot/charts/data/calc_graph_data.h"

class CalcGraph;
class CalcGraphSettings;
class gob_list;

struct ChartGraphState {
  ChartGraphState();
  ~ChartGraphState();
  // No chart, no curves.
  void Reset();
  std::unique_ptr<gob_list> owner;
  std::unique_ptr<CalcGraph> chart;
  // The box-and-whisker data of the last `box` line, the histogram data of
  // the last `hist` line.
  CalcGraphDataRef box;
  CalcGraphDataRef histogram;
};

// The chart of a kind name over the data (wrapped as the kind needs); null
// for an unknown name.
CalcGraph* NewProbeChart(const std::string& kind, CalcGraphData* data, gob_list* owner);

// One line: true with the result in out when it is a chart line. `save`
// writes the chart's settings into the record (made when null) and leaves
// the output to the caller (out "save").
bool RunChartGraphLine(ChartGraphState& state, CalcGraphData* data, const std::vector<std::string>& w,
                       CalcGraphSettings* settings, std::string* out);
