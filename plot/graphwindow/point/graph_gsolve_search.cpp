// The numeric searches of G-Solve on a drawn graph: the next root,
// intersection or x-Cal solution (a scan one step at a time for a sign
// change or a value within half a pixel of zero, then a damped Newton
// iteration in the bracket) and the next maximum or minimum (a scan by half
// steps for a bracket, 32 refinements, then the slope test). The images of
// the graphs are parsed once a search and freed on every way out.
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/point_evaluation.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/graph_numeric_guards.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_point_state.h"
#include "plot/graphwindow/graph_sweep_curve.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"

namespace {

constexpr uint32_t kNotFound = 21, kCantSolve = 27;
constexpr uint16_t kRightKey = 609;
constexpr int kNewtonSteps = 100, kHalvingPhases = 9, kHalvings = 9, kDampingPhases = 50, kDampings = 30;
constexpr int kExtremumRounds = 32;

bool IsZero(const OBCD& x) { return IsFiniteValue(x) && ObcdIsZero(x); }

OBCD Abs(OBCD x) {
  BcdAbs(&x);
  return x;
}

OBCD Rounded(OBCD x, uint16_t digits) {
  BcdRoundSignificant(&x, digits);
  return x;
}

OBCD Half(const OBCD& x) { return NormalisedBcd(ObcdDivideByInt(x, 2)); }

}  // namespace

// The graph (and second graph) of a search as parsed images with their
// variable: d(x) = f(x) - g(x) for Intersection, f(x) - target for x-Cal,
// else f(x).
struct GSolveImages {
  CurveImagePtr f, g;
  const char* variable = "x";
  uint32_t element = 0, secondElement = 0;
  uint32_t command = 0;
  OBCD target{};

  // 0 with the value (undefined where the graph has none), or the code.
  uint32_t Value(const uint8_t* image, uint32_t index, const OBCD& x, OBCD* out) const {
    CasNumberRecord record{};
    record.re = x;
    const uint32_t code = CasEvaluateFunctionAt(image, variable, &record, 0, index);
    *out = record.re;
    if (AcceptUndefinedResult(code, *out) != 0) return code;
    BooleanToNumber(*out);
    return 0;
  }
  uint32_t F(const OBCD& x, OBCD* out) const { return Value(f.get(), element, x, out); }
  uint32_t D(const OBCD& x, OBCD* out) const {
    if (uint32_t code = F(x, out)) return code;
    if (command == kCmdIntersection) {
      OBCD other{};
      if (uint32_t code = Value(g.get(), secondElement, x, &other)) return code;
      *out = NormalisedBcd(ObcdMinus(*out, other));
    } else if (command == kCmdXCal) {
      *out = NormalisedBcd(ObcdMinus(*out, target));
    }
    return 0;
  }
};

uint32_t GraphPlotEngine::PrepareGSolveImages(GSolveImages& images, uint32_t command, const OBCD& target) const {
  const GraphPointState empty;
  const GraphPointState& p = point_ != nullptr ? *point_ : empty;
  const PlotGraphRecord* f = Graph(p.analysedGraph);
  const PlotGraphRecord* g = command == kCmdIntersection ? Graph(p.secondGraph) : nullptr;
  if (f == nullptr || (command == kCmdIntersection && g == nullptr)) return kNotFound;
  images.command = command;
  images.target = target;
  images.element = static_cast<uint32_t>(p.analysedElement);
  images.secondElement = static_cast<uint32_t>(p.secondElement);
  images.variable = (f->typeFlags & (kGraphFunctionOfX | kGraphEvaluatedInX)) != 0 ? "x" : "\xED\x6E";
  int32_t status = 0;
  images.f.reset(CasParseFunctionText(f->text.c_str(), CurveAllocate, &status));
  if (images.f != nullptr && g != nullptr) images.g.reset(CasParseFunctionText(g->text.c_str(), CurveAllocate, &status));
  CasHeapReset();
  if (images.f == nullptr || (g != nullptr && images.g == nullptr)) return status != 0 ? static_cast<uint32_t>(status) : 4u;
  return 0;
}

uint32_t GraphPlotEngine::SlopeOfDifference(OBCD* slope, const OBCD& x, const GSolveImages& images) const {
  auto difference = [](const void* context, const OBCD& at, OBCD* value) {
    return static_cast<const GSolveImages*>(context)->D(at, value);
  };
  return DifferenceSlope(x, difference, &images, slope);
}

uint32_t GraphPlotEngine::SolveInBracket(const OBCD& low, const OBCD& high, OBCD* x, const GSolveImages& images) {
  OBCD epsilon{}, tiny{};
  BcdFromText("1E-10", &epsilon);
  BcdFromText("1E-15", &tiny);
  const OBCD small = NearZeroThreshold(GSolveStep());
  auto zeroAtOrigin = [&]() {
    OBCD d0{};
    return images.D(ObcdZero(), &d0) == 0 && IsZero(d0);
  };
  OBCD x0 = *x, d0{};
  if (uint32_t code = images.D(x0, &d0)) return code;
  bool converged = IsZero(d0);
  int halvingPhases = 0, dampingPhases = 0;
  for (int step = 0; step < kNewtonSteps && !converged; ++step) {
    OBCD slope{};
    if (uint32_t code = SlopeOfDifference(&slope, x0, images)) return code;
    if (!IsFiniteValue(slope) || ObcdIsZero(slope) || !IsFiniteValue(d0)) break;
    OBCD next = NormalisedBcd(ObcdMinus(x0, NormalisedBcd(ObcdDivide(d0, slope))));
    OBCD dn{};
    if (uint32_t code = images.D(next, &dn)) return code;
    if (!IsFiniteValue(dn) && IsFiniteValue(next)) {
      // Back towards x0 until the graph has a value again.
      if (++halvingPhases > kHalvingPhases) break;
      for (int i = 0; i < kHalvings && !IsFiniteValue(dn); ++i) {
        next = Rounded(Half(NormalisedBcd(ObcdPlus(next, x0))), 5);
        if (uint32_t code = images.D(next, &dn)) return code;
      }
      if (!IsFiniteValue(dn)) break;
      x0 = next;
      d0 = dn;
      continue;
    }
    if (!IsFiniteValue(next)) break;
    if (ObcdLess(next, low) != 0 || ObcdGreater(next, high) != 0) return kNotFound;
    if (IsZero(dn)) {
      x0 = next;
      converged = true;
      break;
    }
    OBCD relative = NormalisedBcd(ObcdDivide(NormalisedBcd(ObcdMinus(next, x0)), ObcdIsZero(x0) ? tiny : x0));
    BcdAbs(&relative);
    if (ObcdLess(relative, epsilon) != 0) {
      x0 = next;
      converged = true;
      break;
    }
    if (ObcdLess(Abs(dn), Abs(d0)) != 0) {
      x0 = next;
      d0 = dn;
      if (ObcdLess(Abs(x0), small) != 0 && zeroAtOrigin()) {
        x0 = ObcdZero();
        converged = true;
      }
      continue;
    }
    // Damped: the slope at next must agree in sign with the slope at x0.
    OBCD slopeNext{};
    if (uint32_t code = SlopeOfDifference(&slopeNext, next, images)) return code;
    if (!IsFiniteValue(slopeNext) || (ObcdGreater(slopeNext, 0) != 0) != (ObcdGreater(slope, 0) != 0) ||
        ++dampingPhases > kDampingPhases)
      break;
    bool decreased = false;
    for (int i = 0; i < kDampings && !decreased; ++i) {
      next = NormalisedBcd(ObcdPlus(x0, NormalisedBcd(ObcdDivideByInt(NormalisedBcd(ObcdMinus(next, x0)), 3))));
      if (uint32_t code = images.D(next, &dn)) return code;
      decreased = IsFiniteValue(dn) && ObcdLess(Abs(dn), Abs(d0)) != 0;
    }
    if (!decreased) break;
    x0 = next;
    d0 = dn;
  }
  // Finishing: exact zeros at 0, at a short decimal or at an integer.
  bool snapped = false;
  if (ObcdLess(Abs(x0), small) != 0 && zeroAtOrigin()) {
    x0 = ObcdZero();
    snapped = true;
  }
  for (uint16_t digits : {uint16_t{6}, uint16_t{11}}) {
    if (snapped) break;
    const OBCD r = Rounded(x0, digits);
    OBCD dr{};
    if (images.D(r, &dr) == 0 && IsZero(dr)) {
      x0 = r;
      snapped = true;
    }
  }
  if (!converged && !snapped) {
    OBCD half{};
    BcdSetHalf(&half);
    OBCD whole = NormalisedBcd(ObcdPlus(x0, half));
    BcdIntg(&whole);
    OBCD dw{};
    if (images.D(whole, &dw) != 0 || !IsZero(dw)) return kCantSolve;
    x0 = whole;
  }
  if (!IsFiniteValue(x0) || ObcdLess(x0, low) != 0 || ObcdGreater(x0, high) != 0) return kNotFound;
  *x = x0;
  return 0;
}

OBCD GraphPlotEngine::GSolveStep() const {
  const GraphPointState empty;
  const GraphPointState& p = point_ != nullptr ? *point_ : empty;
  const PlotGraphRecord* g = Graph(p.analysedGraph);
  const bool ofX = g != nullptr && (g->typeFlags & (kGraphFunctionOfX | kGraphEvaluatedInX)) != 0;
  return ofX ? viewWindow_.xdot : viewWindow_.tstep;
}

namespace {

// Whether a lies beyond b in the search direction (forward: increasing).
bool Beyond(const OBCD& a, const OBCD& b, bool forward) {
  return forward ? ObcdGreater(a, b) != 0 : ObcdLess(a, b) != 0;
}

// Whether x is a new result after the last one: beyond it and not nearly
// equal; any x is new before the first result.
bool IsNewResult(const OBCD& x, const OBCD& last, bool forward) {
  if (!IsFiniteValue(last)) return true;
  if (!Beyond(x, last, forward) || (ObcdIsZero(x) && ObcdIsZero(last))) return false;
  return ObcdIsZero(last) || !IsRelativelyClose(last, x);
}

// start + k * step with the residue at zero removed.
OBCD Sample(const OBCD& start, int32_t k, const OBCD& step) {
  OBCD v = NormalisedBcd(ObcdPlus(start, NormalisedBcd(ObcdTimesInt(step, k))));
  SnapToZeroRelative(v, step);
  return v;
}

}  // namespace

uint32_t GraphPlotEngine::RefineZeroNear(uint16_t key, const OBCD& sample, OBCD* lastResult,
                                         const GSolveImages& images) {
  const OBCD step = GSolveStep();
  const bool negativeStep = ObcdLess(step, 0) != 0;
  const bool forward = (key == kRightKey) != negativeStep;
  const OBCD h = Abs(step);
  const OBCD other = forward ? NormalisedBcd(ObcdPlus(sample, h)) : NormalisedBcd(ObcdMinus(sample, h));
  const OBCD low = forward ? sample : other, high = forward ? other : sample;
  const OBCD halfStep = Half(h);
  const OBCD starts[3] = {sample, forward ? NormalisedBcd(ObcdPlus(sample, halfStep)) : NormalisedBcd(ObcdMinus(sample, halfStep)),
                          other};
  for (const OBCD& start : starts) {
    OBCD x = start;
    const uint32_t code = SolveInBracket(low, high, &x, images);
    if (code == kNotFound) continue;
    if (code != 0) return code;
    if (IsNewResult(x, *lastResult, forward)) {
      *lastResult = x;
      return 0;
    }
  }
  return kNotFound;
}

uint32_t GraphPlotEngine::FindNextZero(uint16_t key, const OBCD& target, OBCD* searchPosition, OBCD* lastResult,
                                       uint32_t command) {
  GSolveImages images;
  if (uint32_t code = PrepareGSolveImages(images, command, target)) return code;
  OBCD limit{};
  ScanStartValue(command, key, &limit);
  const OBCD step = GSolveStep();
  const bool negativeStep = ObcdLess(step, 0) != 0;
  const bool forward = (key == kRightKey) != negativeStep;
  if (command == kCmdIntersection && Beyond(*searchPosition, limit, forward)) return kNotFound;
  // The band of a touching zero: half a pixel row, or half a step in theta.
  const OBCD tau = images.variable[0] == 'x' ? Half(viewWindow_.ydot) : Half(Abs(step));
  const int32_t direction = key == kRightKey ? 1 : -1;
  const OBCD c = *searchPosition;
  int32_t k = key == kRightKey ? 0 : 1;
  OBCD x = Sample(c, k, step), d{};
  *searchPosition = x;
  if (uint32_t code = images.D(x, &d)) return code;
  auto exactZero = [&](const OBCD& at, const OBCD& value) {
    return IsZero(value) && IsNewResult(at, *lastResult, forward);
  };
  if (exactZero(x, d)) {
    *lastResult = x;
    return 0;
  }
  auto signOf = [](const OBCD& v) { return !IsFiniteValue(v) ? -1 : ObcdLess(v, 0) != 0 ? 1 : 0; };
  auto inBand = [&](const OBCD& v) { return IsFiniteValue(v) && ObcdLess(Abs(v), tau) != 0; };
  int sign = signOf(d);
  OBCD previous = x, dPrevious = d;
  for (;;) {
    k += direction;
    x = Sample(c, k, step);
    if (Beyond(x, limit, forward)) {
      *searchPosition = previous;
      return kNotFound;
    }
    if (uint32_t code = images.D(x, &d)) return code;
    if (exactZero(x, d)) {
      *lastResult = x;
      if (key == kRightKey) *searchPosition = previous;
      return 0;
    }
    const int newSign = signOf(d);
    if (newSign != sign || inBand(d) || inBand(dPrevious)) {
      const uint32_t code = RefineZeroNear(key, previous, lastResult, images);
      if (code != kNotFound && code != kCantSolve) {
        if (code == 0 && key == kRightKey) *searchPosition = previous;
        return code;
      }
    }
    sign = newSign;
    previous = x;
    dPrevious = d;
  }
}

uint32_t GraphPlotEngine::FindNextExtremum(uint32_t command, uint16_t key, OBCD* searchPosition, OBCD* lastResult) {
  GSolveImages images;
  if (uint32_t code = PrepareGSolveImages(images, command, ObcdZero())) return code;
  const bool maximum = command == kCmdMax;
  const bool forward = key == kRightKey;
  OBCD limit{};
  ScanStartValue(command, key, &limit);
  const OBCD h = Half(GSolveStep());
  const int32_t direction = forward ? 1 : -1;
  // Whether u is better than v (both defined).
  auto better = [&](const OBCD& u, const OBCD& v) {
    if (!IsFiniteValue(u) || !IsFiniteValue(v)) return false;
    return maximum ? ObcdGreater(u, v) != 0 : ObcdLess(u, v) != 0;
  };
  auto defined = [](const OBCD& v) { return IsFiniteValue(v); };
  // The trend from v to u: better or equal (both defined).
  auto notWorse = [&](const OBCD& u, const OBCD& v) { return defined(u) && defined(v) && !better(v, u); };
  const OBCD c = *searchPosition;
  int32_t k = 0;
  OBCD a = Sample(c, k, h), b = Sample(c, k + direction, h), ya{}, yb{};
  if (uint32_t code = images.F(a, &ya)) return code;
  if (uint32_t code = images.F(b, &yb)) return code;
  k += direction;
  for (;;) {
    // The scan: on until b is not worse than both neighbours.
    bool improving = notWorse(yb, ya);
    OBCD cc{}, yc{};
    for (;;) {
      k += direction;
      cc = Sample(c, k, h);
      if (Beyond(cc, limit, forward)) {
        *searchPosition = b;
        return kNotFound;
      }
      if (uint32_t code = images.F(cc, &yc)) return code;
      if (improving && defined(yc) && !better(yc, yb)) break;
      improving = notWorse(yc, yb);
      a = b;
      ya = yb;
      b = cc;
      yb = yc;
    }
    // The bracket a, b, cc in scan order.
    OBCD lo = a, mid = b, hi = cc, ylo = ya, ymid = yb, yhi = yc;
    auto resume = [&]() {
      a = b;
      ya = yb;
      b = cc;
      yb = yc;
    };
    OBCD m1 = Half(NormalisedBcd(ObcdPlus(lo, mid))), m2 = Half(NormalisedBcd(ObcdPlus(mid, hi))), y1{}, y2{};
    if (uint32_t code = images.F(m1, &y1)) return code;
    if (uint32_t code = images.F(m2, &y2)) return code;
    const bool flat = (defined(y1) && defined(ylo) && ObcdIsZero(NormalisedBcd(ObcdMinus(y1, ylo)))) ||
                      (defined(y2) && defined(yhi) && ObcdIsZero(NormalisedBcd(ObcdMinus(y2, yhi))));
    if (flat || (IsFiniteValue(*lastResult) && Beyond(*lastResult, lo, forward))) {
      resume();
      continue;
    }
    *searchPosition = mid;
    bool dropped = false;
    for (int round = 0; round < kExtremumRounds && !dropped; ++round) {
      if (better(y2, ymid)) {
        lo = mid, ylo = ymid, mid = m2, ymid = y2;
      } else if (better(y1, ymid)) {
        hi = mid, yhi = ymid, mid = m1, ymid = y1;
      } else {
        lo = m1, ylo = y1, hi = m2, yhi = y2;
      }
      m1 = Half(NormalisedBcd(ObcdPlus(lo, mid)));
      m2 = Half(NormalisedBcd(ObcdPlus(mid, hi)));
      if (uint32_t code = images.F(m1, &y1)) return code;
      if (uint32_t code = images.F(m2, &y2)) return code;
      dropped = !defined(y1) || !defined(y2);
    }
    if (dropped) {
      resume();
      continue;
    }
    // The candidate: at 0, at 6 or 11 digits with a zero slope, or itself
    // with a slope below 10^6.
    OBCD tiny{};
    BcdFromText("1E-13", &tiny);
    auto accepts = [&](const OBCD& at, bool zeroSlope) -> int {
      OBCD y{}, slope{};
      if (uint32_t code = images.F(at, &y)) return -static_cast<int>(code);
      if (!defined(y)) return 0;
      if (uint32_t code = SlopeOfDifference(&slope, at, images)) return -static_cast<int>(code);
      if (!IsFiniteValue(slope)) return 0;
      if (zeroSlope) return ObcdIsZero(slope) ? 1 : 0;
      return ObcdIsZero(slope) || BcdGetExponent(&slope) < 6 ? 1 : 0;
    };
    const OBCD candidates[4] = {ObcdZero(), Rounded(mid, 6), Rounded(mid, 11), mid};
    bool found = false;
    for (int i = 0; i < 4 && !found; ++i) {
      if (i == 0 && !(ObcdLess(Abs(mid), tiny) != 0)) continue;
      const int verdict = accepts(candidates[i], i < 3);
      if (verdict < 0) return static_cast<uint32_t>(-verdict);
      if (verdict == 1) {
        *lastResult = candidates[i];
        found = true;
      }
    }
    if (found) return 0;
    resume();
  }
}
