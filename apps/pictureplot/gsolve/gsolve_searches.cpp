// The root and extremum searches of G-Solve on Picture Plot's curve: the
// shared searches over the curve, in the view's span, under Picture Plot's
// rules.
#include "apps/pictureplot/gsolve/gsolve_searches.h"

#include "apps/pictureplot/gsolve/gsolve_curve.h"
#include "numbers/rounding.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/point/gsolve_numeric_search.h"

namespace {

class CurveFunction : public GSolveFunction {
 public:
  explicit CurveFunction(const GSolveCurve& curve) : curve_(curve) {}
  uint32_t Value(const OBCD& x, OBCD* y) const override { return EvaluateGSolveCurve(curve_, x, y); }
  uint32_t Slope(const OBCD& x, OBCD* slope) const override { return GSolveCurveDerivative(curve_, x, slope); }

 private:
  const GSolveCurve& curve_;
};

// The scans run over the view by its x dot, flushed to 0 against it, from
// xmin to xmax; a root bracket is half a y dot either side of 0.
GSolveSpan ViewSpan(const GSolveView& view) {
  GSolveSpan span;
  span.step = span.flushReference = view.record.xdot;
  span.rightEdge = view.record.xmax;
  span.leftEdge = view.record.xmin;
  OBCD band = view.record.ydot;
  BcdAbs(&band);
  span.band = NormalisedBcd(ObcdDivideByInt(band, 2));
  span.nearZero = NearZeroThreshold(view.record.xdot);
  // The columns of the plot area twice over, in half dots, and a margin: a
  // scan from inside the view passes the edge long before.
  span.sampleLimit = 4 * (view.right - view.left + 4);
  return span;
}

}  // namespace

uint32_t FindNextRoot(const GSolveView& view, const GSolveFunctionEntry& entry, uint16_t direction,
                      OBCD* previousResult, OBCD* scanPosition) {
  GSolveCurve curve;
  if (ParseGSolveCurve(entry, &curve) != 0) return kGSolveSilent;
  return FindNextGSolveZero(CurveFunction(curve), ViewSpan(view), kPicturePlotGSolveRules,
                            direction == kGSolveKeyRight, scanPosition, previousResult);
}

uint32_t FindNextExtremum(const GSolveView& view, const GSolveFunctionEntry& entry, uint32_t command,
                          uint16_t direction, OBCD* previousResult, OBCD* scanPosition, OBCD* derivative) {
  GSolveCurve curve;
  if (ParseGSolveCurve(entry, &curve) != 0) return kGSolveSilent;
  return FindNextGSolveExtremum(CurveFunction(curve), ViewSpan(view), kPicturePlotGSolveRules, command == kGSolveMax,
                                direction == kGSolveKeyRight, scanPosition, previousResult, derivative);
}
