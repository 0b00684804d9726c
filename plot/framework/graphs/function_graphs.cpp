// The graph kinds of real functions: evaluation, extents, the walk of a
// function graph over a rectangle's x interval, the vertical snap of its
// marked point, and the clones.
#include "plot/framework/graphs/function_graphs.h"

#include "geometry/math/measure_angle_unit.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/graph_walker.h"
#include "plot/framework/plot_numbers.h"

namespace {

// Turns a parameter into curve coordinates by calling the functions that each graph owns and
// deletes; the clones therefore duplicate the functions. The simple graph inherits x = t, which
// lets it test a rectangle over that rectangle's x interval and snap its mark without a search.
// Simple and parametric extents come from samples cut to a fixed limit, while the polar graph
// keeps the base's extent.
const OBCDRange& ExtentLimit() {
  static const OBCDRange limit(PlotDecimal("-100000"), PlotDecimal("100000"));
  return limit;
}

// The values of f over [lo, hi] at 41 samples, within the extent limit.
OBCDRange LimitedValueRange(TZFunction& f, const OBCDRange& over) {
  OBCDRange out;
  // The cut keeps a pole from swamping the extent: samples from −5 to 3000000 give [−5, 100000].
  OBCDRange::Intersect(&out, SampleValueRange(f, over.low, over.high, ObcdZero()), ExtentLimit());
  return out;
}

OBCD Undefined() { return ObcdFromClass(0); }

}  // namespace

SimpleGraph::~SimpleGraph() { delete function; }

OBCD SimpleGraph::YAt(const OBCD& t) { return function != nullptr ? function->Evaluate(t) : Undefined(); }

void SimpleGraph::GetExtent(OBCDRange& x, OBCDRange& y) {
  x = xRange;
  if (function == nullptr) {
    y = OBCDRange(ObcdZero(), ObcdZero());
    return;
  }
  y = LimitedValueRange(*function, xRange);
}

bool SimpleGraph::IntersectsRect(const OBCDRect& r) {
  const OBCDRange over = r.GetXRange();
  const OBCD width = over.Width();
  const bool pixels = ObcdGreater(pixelWidth, 0) != 0;
  const OBCD h0 = pixels ? pixelWidth : ObcdMultiply(PlotDecimal("0.01"), width);
  // Overwrites the graph's own sampling step, so a hit test leaves it changed until it is next
  // set. For a rectangle 10 wide and no positive pixelWidth, step becomes 2 and h0 0.1.
  step = ObcdMultiply(PlotDecimal("0.2"), width);
  GraphWalker walker(this, over.low, over.high, step, h0, r, h0);
  if (pixels) walker.minStep = pixelWidth;
  while (walker.Step())
    if (StepIntersectsRect(walker, r)) return true;
  return false;
}

Graph* SimpleGraph::Clone() const {
  auto* copy = new SimpleGraph(function != nullptr ? function->Clone() : nullptr);
  copy->CopyFrom(*this);
  return copy;
}

void SimpleGraph::SnapMarkedPoint() {
  const OBCD x = markedPoint.x;
  const OBCD y = YAt(x);
  // Without a finite y there is no point above or below the mark, so the base's search for the
  // nearest curve point takes over, and it may drop the mark.
  if (!PlotIsFinite(y)) {
    Graph::SnapMarkedPoint();
    return;
  }
  markedPoint = OBCDPoint(x, y);
  SetMarkedParameter(x);
}

ParametricGraph::ParametricGraph(TZFunction* x, TZFunction* y, OBCD tLow, OBCD tHigh)
    : yFunction(y), xFunction(x), tRange(tLow, tHigh) {
  flags |= kGraphEqualScales;
}

ParametricGraph::~ParametricGraph() {
  delete xFunction;
  delete yFunction;
}

OBCD ParametricGraph::XAt(const OBCD& t) { return xFunction->Evaluate(t); }
OBCD ParametricGraph::YAt(const OBCD& t) { return yFunction->Evaluate(t); }

void ParametricGraph::GetExtent(OBCDRange& x, OBCDRange& y) {
  x = LimitedValueRange(*xFunction, tRange);
  y = LimitedValueRange(*yFunction, tRange);
}

Graph* ParametricGraph::Clone() const {
  return new ParametricGraph(xFunction->Clone(), yFunction->Clone(), tRange.low, tRange.high);
}

PolarGraph::PolarGraph(TZFunction* r, OBCD thetaLow, OBCD thetaHigh) : function(r), thetaRange(thetaLow, thetaHigh) {
  flags |= kGraphEqualScales;
}

PolarGraph::~PolarGraph() { delete function; }

OBCD PolarGraph::RadiusAt(const OBCD& theta) {
  OBCD inUnit;
  // The function sees the converted angle, while XAt and YAt keep radians for cos and sin. With
  // degrees as the unit, theta = π/2 evaluates the function at 90 and multiplies by sin(π/2) = 1.
  RadiansToAngleUnit(&inUnit, theta);
  return function->Evaluate(inUnit);
}

OBCD PolarGraph::XAt(const OBCD& theta) { return ObcdMultiply(RadiusAt(theta), ObcdCos(theta)); }
OBCD PolarGraph::YAt(const OBCD& theta) { return ObcdMultiply(RadiusAt(theta), ObcdSin(theta)); }

Graph* PolarGraph::Clone() const { return new PolarGraph(function->Clone(), thetaRange.low, thetaRange.high); }

QVExpression ThetaExpression() { return QVExpression("\xED\x6E", 0); }
