// A function typed in data values drawn over a chart whose values are
// prescaled: CGScaledGraph evaluates its function at the data x of a
// plotted x and returns the plotted y; CGScaledFunction is the function
// graph built over it (a formula dropped or pasted onto a chart).
#pragma once

#include "geometry/objects/ggraph.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/framework/graphs/function_graphs.h"

class CGScaledGraph : public SimpleGraph {
 public:
  // Takes the function; holds the data.
  CGScaledGraph(TZFunction* f, CalcGraphData* data) : SimpleGraph(f), data_(data) {}

  // x a plotted value: f at the data x, as a plotted value.
  OBCD YAt(const OBCD& x) override;
  Graph* Clone() const override;

 private:
  CalcGraphDataRef data_;
};

class CGScaledFunction : public gfunction {
 public:
  CGScaledFunction(const char* text, CalcGraphData* data);
};
