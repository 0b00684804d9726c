/*
 * Wraps a typed function's graph so that it takes and returns plotted values while computing in
 * data values.
 */
#include "plot/charts/regression/scaled_function.h"

#include "plot/framework/functions/tz_function.h"

OBCD CGScaledGraph::YAt(const OBCD& x) {
  // With scales 2 and -1, plotted 300 becomes 3, x^2+1 gives 10, and 1 is returned.
  OBCD t = x;
  if (data_->GetXScale() != 0) data_->UnscaleX(t);
  OBCD y = SimpleGraph::YAt(t);
  data_->ScaleY(y);
  return y;
}

Graph* CGScaledGraph::Clone() const {
  auto* copy = new CGScaledGraph(function != nullptr ? function->Clone() : nullptr, data_.Get());
  copy->CopyFrom(*this);
  return copy;
}

CGScaledFunction::CGScaledFunction(const char* text, CalcGraphData* data) : gfunction(text) {
  auto* plain = dynamic_cast<SimpleGraph*>(graph);
  if (plain == nullptr || plain->function == nullptr) return;
  SetGraph(new CGScaledGraph(plain->function->Clone(), data));
}
