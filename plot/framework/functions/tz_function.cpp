/*
 * Supplies the identity base function, the adapters that read a Graph's curve as functions of its
 * parameter, and a sampler for the range of values. The adapters ask the graph anew at each
 * evaluation and hold only a pointer to it, so the graph must outlive them and their clones.
 */
#include "plot/framework/functions/tz_function.h"

#include "numbers/obcd_values.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/plot_numbers.h"

OBCD TZFunction::EvaluateWithParameter(OBCD x, OBCD) { return x; }
OBCD TZFunction::Evaluate(OBCD x) { return x; }

OBCD TZGraphX::Evaluate(OBCD t) { return graph->XAt(t); }
TZFunction* TZGraphX::Clone() const { return new TZGraphX(graph); }

OBCD TZGraphY::Evaluate(OBCD t) { return graph->YAt(t); }
TZFunction* TZGraphY::Clone() const { return new TZGraphY(graph); }

OBCD TZGraphDist::Evaluate(OBCD t) {
  const OBCD dx = ObcdMinus(graph->XAt(t), target.x);
  const OBCD dy = ObcdMinus(graph->YAt(t), target.y);
  return ObcdSqrt(ObcdPlus(ObcdMultiply(dx, dx), ObcdMultiply(dy, dy)));
}
TZFunction* TZGraphDist::Clone() const { return new TZGraphDist(graph, target); }

OBCDRange SampleValueRange(TZFunction& f, OBCD lo, OBCD hi, OBCD step) {
  static const OBCD fortieth = PlotDecimal("0.025");
  // On [-10, 10] the default step is 0.5, which gives 41 samples.
  if (ObcdIsNearlyZero(step)) step = ObcdMultiply(ObcdMinus(hi, lo), fortieth);
  const OBCD last = ObcdPlus(hi, PlotTolerance());
  OBCDRange out(ObcdZero(), ObcdZero());
  bool started = false;
  // A step that makes no progress (or is no number) samples lo alone.
  for (OBCD x = lo; ObcdLessOrEqual(x, last);) {
    const OBCD v = f.Evaluate(x);
    if (PlotIsFinite(v)) {
      // The first finite value sets both ends. Starting from the initial zeros would turn samples
      // between 5 and 7 into the range 0 to 7.
      if (!started) {
        out = OBCDRange(v, v);
        started = true;
      } else {
        if (ObcdLess(v, out.low)) out.low = v;
        if (ObcdGreater(v, out.high)) out.high = v;
      }
    }
    const OBCD next = ObcdPlus(x, step);
    if (!ObcdGreater(next, x)) break;
    x = next;
  }
  return out;
}
