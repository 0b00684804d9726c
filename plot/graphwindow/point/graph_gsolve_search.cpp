// The numeric searches of G-Solve on a drawn graph: the next root,
// intersection or x-Cal solution and the next maximum or minimum, the
// searches of point/gsolve_numeric_search.h on d(x) = f(x), f(x) - g(x) or
// f(x) - y0 under the function-graph window's rules. The images of the
// graphs are parsed once a search and freed on every way out.
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/points/point_evaluation.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/engine/graph_sweep_curve.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/point/gsolve_numeric_search.h"

namespace {

constexpr uint32_t kNotFound = 21;
constexpr uint16_t kRightKey = 609, kLeftKey = 608;

OBCD Abs(OBCD x) {
  BcdAbs(&x);
  return x;
}

OBCD Half(const OBCD& x) { return NormalisedBcd(ObcdDivideByInt(x, 2)); }

// Whether a lies beyond b in the search direction (forward: increasing).
bool Beyond(const OBCD& a, const OBCD& b, bool forward) {
  return forward ? ObcdGreater(a, b) != 0 : ObcdLess(a, b) != 0;
}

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

OBCD GraphPlotEngine::GSolveStep() const {
  const GraphPointState empty;
  const GraphPointState& p = point_ != nullptr ? *point_ : empty;
  const PlotGraphRecord* g = Graph(p.analysedGraph);
  const bool ofX = g != nullptr && (g->typeFlags & (kGraphFunctionOfX | kGraphEvaluatedInX)) != 0;
  return ofX ? viewWindow_.xdot : viewWindow_.tstep;
}

namespace {

// The difference d of the graphs a search works on, and its slope.
class GraphGSolveFunction : public GSolveFunction {
 public:
  explicit GraphGSolveFunction(const GSolveImages& images) : images_(images) {}
  uint32_t Value(const OBCD& x, OBCD* y) const override { return images_.D(x, y); }
  uint32_t Slope(const OBCD& x, OBCD* slope) const override {
    auto difference = [](const void* context, const OBCD& at, OBCD* value) {
      return static_cast<const GSolveImages*>(context)->D(at, value);
    };
    return DifferenceSlope(x, difference, &images_, slope);
  }

 private:
  const GSolveImages& images_;
};

}  // namespace

GSolveSpan GraphPlotEngine::GSolveSpanFor(uint32_t command, const GSolveImages& images) const {
  GSolveSpan span;
  span.step = GSolveStep();
  span.flushReference = span.step;
  ScanStartValue(command, kRightKey, &span.rightEdge);
  ScanStartValue(command, kLeftKey, &span.leftEdge);
  // The band of a touching zero: half a pixel row, or half a step in theta.
  span.band = images.variable[0] == 'x' ? Half(viewWindow_.ydot) : Half(Abs(span.step));
  span.nearZero = NearZeroThreshold(span.step);
  return span;
}

uint32_t GraphPlotEngine::FindNextZero(uint16_t key, const OBCD& target, OBCD* searchPosition, OBCD* lastResult,
                                       uint32_t command) {
  GSolveImages images;
  if (uint32_t code = PrepareGSolveImages(images, command, target)) return code;
  const GSolveSpan span = GSolveSpanFor(command, images);
  const bool right = key == kRightKey;
  const bool forward = right != (ObcdLess(span.step, 0) != 0);
  if (command == kCmdIntersection && Beyond(*searchPosition, right ? span.rightEdge : span.leftEdge, forward))
    return kNotFound;
  return FindNextGSolveZero(GraphGSolveFunction(images), span, kFunctionGraphGSolveRules, right, searchPosition,
                            lastResult);
}

uint32_t GraphPlotEngine::FindNextExtremum(uint32_t command, uint16_t key, OBCD* searchPosition, OBCD* lastResult) {
  GSolveImages images;
  if (uint32_t code = PrepareGSolveImages(images, command, ObcdZero())) return code;
  GSolveSpan span = GSolveSpanFor(command, images);
  // The half steps' samples are flushed against the half step.
  span.flushReference = Half(span.step);
  return FindNextGSolveExtremum(GraphGSolveFunction(images), span, kFunctionGraphGSolveRules, command == kCmdMax,
                                key == kRightKey, searchPosition, lastResult, nullptr);
}
