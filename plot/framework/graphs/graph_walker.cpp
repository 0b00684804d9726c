/*
 * Follows a graph by keeping three parameter values with the x and y the graph gives for each, and
 * judges from them whether the current step suits the curve. Both constructors set the thresholds
 * and finish through Start, which makes the two evaluators and computes a first point. SetPoint
 * and CopyPoint change parameter, x and y together, and Classify relies on that agreement.
 */
#include "plot/framework/graphs/graph_walker.h"

#include "numbers/obcd_values.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"

// breakTolerance is computed from the parameter res because it is declared, and so initialised,
// before resolution.
GraphWalker::GraphWalker(Graph* g, OBCD lo, OBCD hi, OBCD h, OBCD res, const OBCDRect& clip, OBCD tolerance)
    : VariableStepWalker(lo, hi, h, true), graph(g), breakTolerance(ObcdMultiply(res, PlotDecimal("0.3"))),
      resolution(res), clipRect(clip), lowThreshold(tolerance), highThreshold(ObcdTimesInt(tolerance, 5)) {
  Start(g, lo);
}

GraphWalker::GraphWalker(Graph* g, OBCD lo, OBCD hi, OBCD h, OBCD res, const TZWorldWindow& w)
    : VariableStepWalker(lo, hi, h, true), graph(g), breakTolerance(ObcdMultiply(res, PlotDecimal("0.3"))),
      resolution(res), clipRect(w.worldRect) {
  // One pixel of height in world units: at 20 pixels per unit it is 0.05, giving thresholds of
  // 0.025 and 0.125.
  const OBCD unit = ObcdIntDivide(1, w.yPixelsPerUnit);
  lowThreshold = ObcdMultiply(PlotHalf(), unit);
  highThreshold = ObcdMultiply(PlotDecimal("2.5"), unit);
  Start(g, lo);
}

void GraphWalker::Start(Graph* g, OBCD lo) {
  xFunction = new TZGraphX(g);
  yFunction = new TZGraphY(g);
  checkBothCoordinates = g->IsFunctionOfX() ? 0 : 1;
  // Evaluates through both function objects, so they must exist by now.
  SetPoint(2, lo);
}

GraphWalker::~GraphWalker() {
  delete xFunction;
  delete yFunction;
  xFunction = nullptr;
  yFunction = nullptr;
}

void GraphWalker::CopyPoint(int32_t from, int32_t to) {
  points[to] = points[from];
  xs[to] = xs[from];
  ys[to] = ys[from];
}

void GraphWalker::SetPoint(int32_t index, OBCD t) {
  points[index] = t;
  xs[index] = xFunction->Evaluate(t);
  ys[index] = yFunction->Evaluate(t);
}

void GraphWalker::SaveState() {
  VariableStepWalker::SaveState();
  for (int i = 0; i < 3; ++i) {
    savedXs[i] = xs[i];
    savedYs[i] = ys[i];
  }
}

void GraphWalker::RestoreState() {
  VariableStepWalker::RestoreState();
  for (int i = 0; i < 3; ++i) {
    xs[i] = savedXs[i];
    ys[i] = savedYs[i];
  }
}

int32_t GraphWalker::CountDefinedPoints() const {
  int32_t n = 0;
  for (int i = 0; i < 3; ++i)
    if (PlotIsFinite(xs[i]) && PlotIsFinite(ys[i])) ++n;
  return n;
}

// Returns 1 for too fine, −1 for too coarse and 0 for a fitting step. With heights 0, 3 and 4 the
// chord's middle is 2, so d is 1. A window with no defined point counts as too fine.
int32_t GraphWalker::Classify() {
  const int32_t defined = CountDefinedPoints();
  if (defined == 0) return 1;
  if (defined < 3) return -1;
  OBCD d = ObcdAbs(ObcdMinus(ys[1], ObcdMultiply(ObcdPlus(ys[0], ys[2]), PlotHalf())));
  if (checkBothCoordinates != 0) {
    const OBCD dx = ObcdAbs(ObcdMinus(xs[1], ObcdMultiply(ObcdPlus(xs[0], xs[2]), PlotHalf())));
    if (ObcdGreater(dx, d)) d = dx;
  }
  if (ObcdLess(d, lowThreshold)) return 1;
  if (ObcdGreater(d, highThreshold)) return -1;
  return 0;
}

bool GraphWalker::StepMayBeVisible() {
  if (checkBothCoordinates == 0) {
    for (int i = 0; i < 3; ++i)
      if (ObcdLessOrEqual(clipRect.ymin, ys[i]) && ObcdLessOrEqual(ys[i], clipRect.ymax)) return true;
    return false;
  }
  // Each half is clipped as a segment, because a chord can cross the rectangle while both its ends
  // lie outside.
  for (int i = 0; i < 2; ++i) {
    OBCDSegment piece;
    uint32_t visible = 0;
    OBCDSegment(xs[i], ys[i], xs[i + 1], ys[i + 1]).ClipToRect(&piece, clipRect, &visible);
    if (visible != 0) return true;
  }
  return false;
}

void GraphWalker::ExtendBoundingRect(OBCDRect& r, OBCD x, OBCD y, bool& started) {
  if (ObcdIsBooleanOrUndefined(x) || ObcdIsBooleanOrUndefined(y)) {
    skipNext = true;
    return;
  }
  if (skipNext) {
    skipNext = false;
    return;
  }
  if (!started) {
    r = OBCDRect(OBCDPoint(x, y), OBCDPoint(x, y));
    started = true;
  } else {
    r.Include(OBCDPoint(x, y));
  }
}
