// Curve plotting: a GraphWalker walks the graph's curve and each accepted
// window is drawn as a clipped segment from its first to its middle point,
// the pen lifted at undefined points and at the jumps and poles that the
// break searches find. The same walk answers whether the curve passes
// through a rectangle and what its bounding rectangle is.
#include "numbers/obcd_values.h"
#include "plot/framework/functions/curve_breaks.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/graphs/graph_walker.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/graphs/point_cache.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"

namespace {

bool CurvePointFinite(const CurvePoint& p) { return PlotIsFinite(p.x) && PlotIsFinite(p.y); }

CurvePoint WalkerPoint(const GraphWalker& w, int i) { return {w.points[i], w.xs[i], w.ys[i]}; }

// Built from its decimal text once, at the first call, then shared by later ones.
const OBCD& Twentieth() {
  static const OBCD x = PlotDecimal("0.05");
  return x;
}

// Steps until the walk ends, calling each(walker) after every accepted one;
// the busy indicator moves on every 100 steps. The number of steps.
template <class Each>
int32_t WalkCurve(GraphWalker& walker, Each&& each) {
  int32_t count = 0;
  while (walker.Step()) {
    each(walker);
    if (++count % 100 == 0) shell::AnimateBusyIndicator();
  }
  return count;
}

}  // namespace

// Sets the members pixelWidth and step as it goes; IntersectsRect later reads pixelWidth. With 10
// pixels per unit and a parameter range of [-10, 10], pixelWidth is 0.1, the resolution 0.005 and
// the fine step 1.
void Graph::PlotCurve(TZWorldWindow& w, PointCache* cache, uint16_t colour) {
  pixelWidth = ObcdReciprocal(w.xPixelsPerUnit);
  const OBCD resolution = ObcdMultiply(Twentieth(), pixelWidth);
  const OBCDRange p = GetParameterRange();
  step = ObcdMultiply(Twentieth(), p.Width());
  // Only curves that are not functions of x start coarsely, and only if the window does not ask
  // for fine sampling. A parameter range 10 wide then starts with a step of 3.27 instead of 0.5.
  const bool coarse = !IsFunctionOfX() && w.fineSampling == 0;
  if (coarse) step = ObcdMultiply(PlotDecimal("0.327"), p.Width());
  const auto draw = [&](GraphWalker& walker) { DrawWalkerStep(walker, w, colour, cache); };
  int32_t count = 0;
  {
    GraphWalker walker(this, p.low, p.high, step, resolution, w);
    // For a function of x the parameter is x itself, so a pixel's width is a meaningful smallest
    // step; for other curves t has no such relation to pixels.
    if (IsFunctionOfX()) walker.minStep = pixelWidth;
    count = WalkCurve(walker, draw);
  }
  if (!coarse || count >= 20) return;
  // Too few steps to trust the coarse walk: walk again finely and ask the
  // window for a second drawing pass.
  if (cache != nullptr) cache->Clear();
  // Set only when a coarse walk ended in fewer than 20 steps.
  w.redrawRequested = 1;
  step = ObcdMultiply(Twentieth(), p.Width());
  GraphWalker fine(this, p.low, p.high, step, resolution, w);
  WalkCurve(fine, draw);
}

void Graph::DrawWalkerStep(GraphWalker& walker, TZWorldWindow& w, uint16_t colour, PointCache* cache) {
  if (walker.CountDefinedPoints() == 0) return;
  OBCD tJump;
  if (FindJump(walker, tJump)) {
    DrawAcrossJump(walker, w, tJump, colour, cache);
    return;
  }
  // Only the first half of the window is drawn; after the slide set below, the second half comes
  // up as the first half of a later window.
  DrawCurvePiece(walker, w, WalkerPoint(walker, 0), WalkerPoint(walker, 1), colour, cache);
  walker.mode = kWalkSlide;
}

// A parametric curve can break in x or in y, so both functions are searched; otherwise y alone.
// Only a result of 1 counts as a jump, and tJump is meant to be used only then.
bool Graph::FindJump(GraphWalker& walker, OBCD& tJump) {
  if (walker.checkBothCoordinates != 0) {
    const ParametricBreakContext c{walker.xFunction, walker.yFunction, walker.breakTolerance};
    return LocateParametricBreak(c, walker.points, walker.xs, walker.ys, tJump) == 1;
  }
  const BreakContext c{walker.yFunction, walker.breakTolerance, ObcdFromInt(10)};
  return LocateBreak(c, walker.points, walker.ys, tJump) == 1;
}

void Graph::DrawCurvePiece(GraphWalker& walker, TZWorldWindow& w, CurvePoint a, CurvePoint b, uint16_t colour,
                           PointCache* cache) {
  const OBCD& delta = walker.resolution;
  // An undefined end is moved once, by one resolution, towards the other end. For ln x with a.t =
  // 0 and a resolution of 0.005, the piece starts at 0.005, so the curve is drawn close up to the
  // edge of its domain.
  if (!CurvePointFinite(a)) {
    a.t = ObcdPlus(a.t, delta);
    a.x = XAt(a.t);
    a.y = YAt(a.t);
  }
  if (!CurvePointFinite(b)) {
    b.t = ObcdMinus(b.t, delta);
    b.x = XAt(b.t);
    b.y = YAt(b.t);
  }
  // If an end still has no number after the move, the piece is dropped, which leaves a gap in the
  // curve.
  for (const OBCD* v : {&a.x, &a.y, &b.x, &b.y})
    if (ObcdIsBooleanOrUndefined(*v)) return;
  OBCDSegment piece;
  uint32_t visible = 0;
  OBCDSegment(a.x, a.y, b.x, b.y).ClipToRect(&piece, w.worldRect, &visible);
  // The clipped piece is used only when some of it is visible; the cache then gets the same
  // clipped ends in screen coordinates.
  if (visible == 0) return;
  w.DrawSegment(piece.start, piece.end, colour);
  if (cache != nullptr) cache->AppendSegment(w.WorldToScreen(piece.start), w.WorldToScreen(piece.end));
}

void Graph::DrawAcrossJump(GraphWalker& walker, TZWorldWindow& w, OBCD tJump, uint16_t colour, PointCache* cache) {
  const OBCD& delta = walker.resolution;
  const OBCD before = ObcdMinus(tJump, delta), after = ObcdPlus(tJump, delta);
  // A side is drawn only if it has some length left. With points 1, 2, 3, a resolution of 0.005
  // and a jump at 1.003, before is 0.998 and the left side is skipped, while the right side runs
  // from 1.008 to 3.
  if (ObcdGreater(before, walker.points[0]))
    DrawCurvePiece(walker, w, WalkerPoint(walker, 0), {before, XAt(before), YAt(before)}, colour, cache);
  if (ObcdLess(after, walker.points[2]))
    DrawCurvePiece(walker, w, {after, XAt(after), YAt(after)}, WalkerPoint(walker, 2), colour, cache);
  // Both sides together reach the window's third point, so sliding by one point would draw the
  // second half again.
  walker.mode = kWalkLayAfresh;
}

bool Graph::IntersectsRect(const OBCDRect& r) {
  const OBCD width = r.GetXRange().Width();
  // pixelWidth is positive once PlotCurve has set it; without it the resolution comes from the
  // rectangle: a width of 20 gives 0.2, and a first step of 0.4.
  const OBCD h0 = ObcdGreater(pixelWidth, 0) ? ObcdMultiply(PlotDecimal("0.1"), pixelWidth)
                                             : ObcdMultiply(PlotDecimal("0.01"), width);
  step = ObcdMultiply(PlotDecimal("0.02"), width);
  const OBCDRange p = GetParameterRange();
  GraphWalker walker(this, p.low, p.high, step, h0, r, h0);
  if (IsFunctionOfX() && ObcdGreater(pixelWidth, 0)) walker.minStep = pixelWidth;
  bool meets = false;
  WalkCurve(walker, [&](GraphWalker& wk) {
    if (StepIntersectsRect(wk, r)) meets = true;
  });
  return meets;
}

bool Graph::StepIntersectsRect(GraphWalker& walker, const OBCDRect& r) {
  OBCD tJump;
  // A window with an undefined point or a jump never counts as a hit, since a straight line across
  // a pole could cross a rectangle that the curve itself misses.
  if (walker.CountDefinedPoints() != 3 || FindJump(walker, tJump)) {
    walker.mode = kWalkLayAfresh;
    return false;
  }
  for (const OBCD* v : {&walker.xs[0], &walker.ys[0], &walker.xs[1], &walker.ys[1]})
    if (ObcdIsBooleanOrUndefined(*v)) return false;
  return r.IntersectsSegment(OBCDPoint(walker.xs[0], walker.ys[0]), OBCDPoint(walker.xs[1], walker.ys[1]));
}

// Adds the window's middle point. With first true the rectangle starts from that point alone,
// otherwise it grows from what it already holds.
bool Graph::ExtendRectByStep(GraphWalker& walker, OBCDRect& r, bool& first) {
  OBCD tJump;
  if (FindJump(walker, tJump)) return false;
  const OBCDPoint p1(walker.xs[1], walker.ys[1]);
  if (first) {
    r = OBCDRect(p1, p1);
    first = false;
  } else {
    r.Include(p1);
  }
  return true;
}

// Fails when the curve's first point is not finite, leaving r as it was, or at the first jump,
// when r holds only the part walked so far.
bool Graph::GetBoundingRect(OBCDRect& r) {
  const OBCDRange p = GetParameterRange();
  const OBCD x0 = XAt(p.low), y0 = YAt(p.low);
  if (!PlotIsFinite(x0) || !PlotIsFinite(y0)) return false;
  const OBCD h0 = ObcdMultiply(PlotDecimal("0.01"), xRange.Width());
  step = ObcdMultiply(Twentieth(), p.Width());
  const OBCDRect visible = OBCDRect::FromRanges(xRange, yRange);
  r = OBCDRect(OBCDPoint(x0, y0), OBCDPoint(x0, y0));
  // False because r already holds the starting point.
  bool first = false;
  {
    GraphWalker walker(this, p.low, p.high, step, h0, visible, h0);
    while (walker.Step())
      if (!ExtendRectByStep(walker, r, first)) return false;
  }
  // Fitted to the visible height.
  const OBCD height = ObcdMinus(visible.ymax, visible.ymin);
  if (ObcdGreater(ObcdMinus(r.ymax, r.ymin), height)) {
    // With a visible height of 20 from -10 to 10, a curve from -5 to 40 keeps its bottom and
    // becomes -5 to 15; one from -40 to 5 keeps its top and becomes -15 to 5. One that passes both
    // edges gives the whole visible rectangle, x range included.
    if (ObcdGreater(r.ymin, visible.ymin))
      r.ymax = ObcdPlus(r.ymin, height);
    else if (ObcdLess(r.ymax, visible.ymax))
      r.ymin = ObcdMinus(r.ymax, height);
    else
      r = visible;
  }
  return true;
}

// Unlike GetBoundingRect, this searches for no jumps and goes on to the end of the walk, in first
// steps of a tenth of the parameter range. The caller must test found before it uses out, which is
// not initialised here.
void Graph::GetCoarseBoundingRect(OBCDRect& out, bool& found) {
  found = false;
  const OBCD h0 = ObcdMultiply(PlotDecimal("0.1"), xRange.Width());
  const OBCDRange p = GetParameterRange();
  step = ObcdMultiply(PlotDecimal("0.1"), p.Width());
  const OBCDRect visible = OBCDRect::FromRanges(xRange, yRange);
  GraphWalker walker(this, p.low, p.high, step, h0, visible, h0);
  walker.ExtendBoundingRect(out, XAt(p.low), YAt(p.low), found);
  while (walker.Step()) walker.ExtendBoundingRect(out, walker.xs[1], walker.ys[1], found);
}
