// The sweep of parametric and polar graphs: every curve advanced together,
// step by step in t or theta from tθmin to tθmax, with a final sample at
// exactly tθmax when the last step falls short of it.
#include <cstdint>
#include <vector>

#include "algebra/core/entries/points/point_evaluation.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"

namespace {

constexpr uint32_t kInvalidRange = 28;
// SweepInT rejects step counts from this value upwards, so the whole part always fits count and
// bounds the loop.
constexpr int32_t kMaxSteps = 32766;

}  // namespace

// Both results start undefined and are filled only after every evaluation has succeeded, so a
// parametric point whose y-text fails does not keep a lone x.
uint32_t GraphPlotEngine::EvaluateCurvePoint(const SweepCurve& curve, const OBCD& t, OBCD* x, OBCD* y) const {
  const bool parametric = (curve.flags & kGraphParametric) != 0;
  CasNumberRecord first{}, second{};
  first.re = t;
  // The record carries t in and the function's value out, so the y-text needs a second record
  // loaded with t again.
  uint32_t status = CasEvaluateFunctionAt(curve.image.get(), parametric ? "t" : "\xED\x6E", &first, 0, curve.element);
  if (status == 0 && parametric) {
    second.re = t;
    status = CasEvaluateFunctionAt(curve.second.get(), "t", &second, 0, curve.element);
  }
  BcdSetUndefined(x);
  BcdSetUndefined(y);
  // An undefined sample returns 0 with x and y left undefined, so the sweep goes on and the curve
  // breaks there. Other codes go back to SweepInT and end the sweep.
  if (status != 0) return IsUndefinedSampleCode(status) ? 0 : status;
  if (parametric) {
    *x = first.re;
    *y = second.re;
  } else if (BcdClassify(&first.re) == kBcdClassFinite) {
    // first.re is the radius here and t the angle.
    PolarToRectangular(x, y, first.re, t);
  }
  return 0;
}

uint32_t GraphPlotEngine::SweepInT(int32_t only, uint32_t excludeMask) {
  const OBCD& tmin = viewWindow_.tmin;
  const OBCD& tmax = viewWindow_.tmax;
  const OBCD& tstep = viewWindow_.tstep;
  const OBCD n = ObcdDivide(ObcdMinus(tmax, tmin), tstep);
  // Checked before the conversion to int32_t. A step pointing away from tmax is refused: tmin 0,
  // tmax 10, tstep -1 gives n = -10.
  if (BcdClassify(&n) != kBcdClassFinite || ObcdLess(n, 0) || ObcdGreaterOrEqual(n, kMaxSteps)) return kInvalidRange;
  OBCD whole = n;
  BcdIntPart(&whole);
  int32_t count = 0;
  BcdToInt32(&whole, &count);
  // Room for count + 3 points a curve, or an equal share of what is left.
  std::vector<SweepCurve> curves;
  uint32_t curveCount = 0;
  // Must select the same graphs as PrepareSweepCurves is asked for below; a list-defined graph
  // with count 5 adds five curves.
  for (int32_t i = 0; i < graphCount_; ++i) {
    const PlotGraphRecord* g = graphs_[i].get();
    if ((only < 0 || i == only) && (g->typeFlags & kGraphInT) != 0 && (g->typeFlags & excludeMask) == 0)
      curveCount += (g->typeFlags & kGraphListDefined) != 0 && g->count > 1 ? static_cast<uint32_t>(g->count) : 1;
  }
  // This exit also keeps curveCount from being a zero divisor in the sharing of the pool.
  if (curveCount == 0) return 0;
  uint32_t room = static_cast<uint32_t>(count) + 3;
  if (RecordingOn() && PoolFreeEntries() < room * curveCount) room = PoolFreeEntries() / curveCount;
  if (uint32_t code = PrepareSweepCurves(curves, kGraphInT, only, excludeMask, room)) return code;
  auto finish = [&](uint32_t code) {
    RemoveLeadingCursor();
    CasHeapReset();
    return code;
  };
  const bool connect = (axisFlags_ & kAxisConnect) != 0;
  auto plot = [&](SweepCurve& curve, const OBCD& t, bool first) -> uint32_t {
    OBCD x{}, y{};
    if (uint32_t status = EvaluateCurvePoint(curve, t, &x, &y)) return status;
    int32_t column = 0, row = 0;
    // Starting from outside on both axes lets an undefined sample pass through the same path as
    // one off the screen.
    uint32_t code = kOutsideXNotFinite | kOutsideYNotFinite;
    if (BcdClassify(&x) == kBcdClassFinite && BcdClassify(&y) == kBcdClassFinite)
      code = WorldToPixelX(&column, x) | WorldToPixelY(&row, y);
    if ((drawingFlags_ & kDrawMeasuring) != 0) {
      TrackPointRange(x, y, code);
    } else if (code == kOutsideNone && curve.style != kNoCurveStyle) {
      const bool joined = connect || (curve.flags & kGraphAlwaysConnect) != 0;
      // A line needs a previous sample inside the window; after a break, or at the first sample,
      // the curve restarts with a single point.
      if (first || !joined || curve.code != kOutsideNone) {
        PlotStyledPoint(column, row, joined ? curve.style : (first ? 0 : curve.style), curve.colour);
      } else if (column != curve.along || row != curve.across) {
        DrawLine(curve.along, curve.across, column, row, curve.colour, curve.style);
      }
      if ((axisFlags_ & kAxisLeadingCursor) != 0 && (overlayFlags_ & 0x20) == 0) PlaceLeadingCursor(column, row, curve.colour);
    } else if (code != kOutsideNone && (axisFlags_ & kAxisLeadingCursor) != 0) {
      RemoveLeadingCursor();
    }
    // Recording does not depend on drawing: outside samples are offered too, with their code. A
    // room of size 0 turns recording off for that curve.
    if (RecordingOn() && curve.room.size > 0)
      if (uint32_t status = AppendPointIfNew(curve.room, column, row, code)) return status;
    curve.along = column;
    curve.across = row;
    // Kept for undefined samples as well, since the next sample reads it to decide between a point
    // and a line.
    curve.code = code;
    return 0;
  };
  // Snapped to zero where it is zero but for the rounding of the steps.
  OBCD tiny{};
  BcdFromText("1E-10", &tiny);
  const OBCD snap = ObcdMultiply(ObcdAbs(tstep), tiny);
  OBCD t = tmin;
  for (int32_t k = 0; k <= count; ++k) {
    // Computed from k instead of adding tstep repeatedly, so rounding errors do not build up along
    // the sweep.
    t = ObcdPlus(tmin, ObcdMultiply(ObcdFromInt(k), tstep));
    if (ObcdLess(ObcdAbs(t), snap)) t = ObcdZero();
    for (SweepCurve& curve : curves)
      if (uint32_t status = plot(curve, t, k == 0)) return finish(status);
  }
  // With tmin 0, tmax 1, tstep 0.3, count is 3 and the loop ends at t = 0.9, so one more sample is
  // taken at 1. A negative step compares the other way round.
  const bool short_ = ObcdGreater(tstep, 0) ? ObcdLess(t, tmax) : ObcdGreater(t, tmax);
  if (short_)
    for (SweepCurve& curve : curves)
      if (uint32_t status = plot(curve, tmax, false)) return finish(status);
  for (SweepCurve& curve : curves) CloseRoom(curve.room);
  return finish(0);
}

uint32_t GraphPlotEngine::PlotGraphsInT(uint32_t excludeMask) { return SweepInT(-1, excludeMask); }

uint32_t GraphPlotEngine::PlotOneGraphInT(int32_t graph) { return SweepInT(graph, 0); }
