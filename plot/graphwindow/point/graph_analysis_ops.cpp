// The operations trace and the analyses stand on: which graphs a command
// accepts and how the selection steps between them, the element counts of
// list graphs, the View Window check of the zoom commands, the relative
// test, the difference step, exact-zero snapping, the start of a scan and
// the numeric slopes of functions, parametric and polar curves.
#include <string>

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/entries/solver_entries.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "numbers/operation_steps.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"

namespace {

// Supplies the steps between a trace or analysis command and its result: choosing graphs, stepping
// between them, finding where a scan starts, testing candidate solutions and taking slopes. The
// shared state is the point state, which holds the command, the selected graph and element and the
// analysed graphs; several methods fall back to a default when there is none.
// ValidateGraphElementCounts stores the list flag and element count that SubCount reads later, so
// stepping through list elements depends on it. Slopes are central differences, with the step from
// DifferenceStep.
constexpr uint32_t kAnyGraph = 0xFFFFFFFFu;
// Graphs with this bit are left out of CountEligibleGraphs and passed over when stepping, but
// FindFirstEligibleGraph does not look at it.
constexpr uint32_t kUncountedGraph = 1u << 26;
constexpr uint32_t kTooManyElements = 2, kUnequalLists = 9, kNotFinite = 21;
constexpr uint16_t kKeyUp = 606, kKeyRight = 609;

// The codes a slope does not report: the value is then undefined.
bool IsQuietSlopeCode(uint32_t code) { return code == 3 || code == 17 || code == 29; }

// The number of sub-selections of a graph: the elements of a list graph,
// two for a two-valued graph (0x8000), else one.
int32_t SubCount(const PlotGraphRecord& g) {
  // This test comes first, so a two-valued graph has two sub-selections even if it is also flagged
  // as a list.
  if ((g.typeFlags & kGraphEvaluatedInX) != 0) return 2;
  if ((g.typeFlags & kGraphListDefined) != 0 && g.count > 1) return g.count;
  return 1;
}

// The sub-index of a point state (1 based) and back.
int32_t SubIndexOf(const GraphPointState& p) { return p.element > 0 ? p.element : 1; }
// Element 0 marks a graph without sub-selections; SubIndexOf reads it as 1, so both kinds can be
// stepped with the same arithmetic.
int32_t ElementOfSub(const PlotGraphRecord& g, int32_t sub) { return SubCount(g) > 1 ? sub : 0; }

}  // namespace

bool IsRelativelyClose(const OBCD& a, const OBCD& b) {
  OBCD limit{};
  BcdFromText("1E-6", &limit);
  // The difference is measured against a, so the order of the arguments matters. For a = 1000 and
  // b = 1000.0005 the quotient is 5E-7 and the values are close; for b = 1000.002 it is 2E-6 and
  // they are not. A quotient that is not finite counts as not close.
  OBCD q = NormalisedBcd(ObcdDivide(ObcdMinus(a, b), a));
  BcdAbs(&q);
  return IsFiniteValue(q) && ObcdLess(q, limit) != 0;
}

void DifferenceStep(const OBCD& x, OBCD* step) {
  // The step follows the size of x: exponent 2, as for 250, gives 1E-6, and x = 0 gives 1E-8. A
  // fixed step would vanish in the rounding of a large x.
  const int exponent = ObcdIsZero(x) || !IsFiniteValue(x) ? 0 : BcdGetExponent(&x);
  const std::string text = "1E" + std::to_string(exponent - 8);
  if (!BcdFromText(text, step)) bcd_steps::MakeError(step, 3);
}

uint32_t DifferenceSlope(const OBCD& x, GraphValueFn f, const void* context, OBCD* slope) {
  OBCD delta{};
  DifferenceStep(x, &delta);
  // Both points are normalised first and the quotient divides by their actual distance, so
  // rounding in x + h or x - h does not distort the slope. For f = x^2 at 3, h is 1E-8 and 1.2E-7
  // / 2E-8 gives 6.
  const OBCD high = NormalisedBcd(ObcdPlus(x, delta)), low = NormalisedBcd(ObcdMinus(x, delta));
  OBCD fh{}, fl{};
  uint32_t code = f(context, high, &fh);
  if (code == 0) code = f(context, low, &fl);
  // A point without a value is no failure of the search: the slope becomes undefined and the code
  // 0. Callers therefore have to test the slope itself and not only the code.
  if (IsQuietSlopeCode(code) || (code == 0 && (!IsFiniteValue(fh) || !IsFiniteValue(fl)))) {
    BcdSetUndefined(slope);
    return 0;
  }
  if (code != 0) return code;
  *slope = NormalisedBcd(ObcdDivide(NormalisedBcd(ObcdMinus(fh, fl)), NormalisedBcd(ObcdMinus(high, low))));
  if (!IsFiniteValue(*slope)) BcdSetUndefined(slope);
  return 0;
}

void GraphPlotEngine::CommandGraphMask(uint32_t* required, uint32_t* excluded) const {
  // Without a point state the command is 0, which matches no branch and leaves the widest mask.
  const uint32_t c = point_ != nullptr ? point_->command : 0;
  *required = kAnyGraph;
  *excluded = 0;
  if (c == 3007) *required = 0x100, *excluded = 0x6880;
  else if (c == 3009 || c == 3010) *required = 0x800;
  else if (c == 3011 || (c >= 3060 && c <= 3065) || c == 3205 || c == 3206) *required = 0x100, *excluded = 0x800;
  else if (c == 3022 || c == 3023 || c == 3230 || c == 3231) *excluded = 0x18000;
  else if (c == 3024) *required = 0x300, *excluded = 0x2880;
  else if (c == 3066) *required = 0x500, *excluded = 0x800;
  else if (c == 3067) *required = 0x500, *excluded = 0x801;
  else if (c == 3069 || c == 3074 || (c >= 3213 && c <= 3218)) *required = 0x100, *excluded = 0x22880;
  else if (c == 3072) *required = 0x100, *excluded = 0x66800;
}

bool GraphPlotEngine::IsEligibleGraph(int32_t index) const {
  const PlotGraphRecord* g = Graph(index);
  if (g == nullptr) return false;
  uint32_t required = 0, excluded = 0;
  CommandGraphMask(&required, &excluded);
  // One of the required bits is enough, but a single excluded bit rejects the graph. For command
  // 3024, flags 0x200 pass and 0x280 fail on 0x80. A graph with no type bits is never eligible,
  // not even under kAnyGraph.
  return (g->typeFlags & required) != 0 && (g->typeFlags & excluded) == 0;
}

// When no graph fits, the result is 1, found is 0 and index keeps its old value.
uint32_t GraphPlotEngine::FindFirstEligibleGraph(int32_t* index, uint32_t* found) const {
  for (int32_t i = 0; i < graphCount_; ++i)
    if (IsEligibleGraph(i)) {
      *index = i;
      *found = 1;
      return 0;
    }
  *found = 0;
  return 1;
}

int32_t GraphPlotEngine::CountEligibleGraphs() const {
  int32_t n = 0;
  for (int32_t i = 0; i < graphCount_; ++i)
    if (IsEligibleGraph(i) && (graphs_[i]->typeFlags & kUncountedGraph) == 0) ++n;
  return n;
}

// An empty graph list gives true unless the command is one of those refused at the start.
bool GraphPlotEngine::AreAllFunctionsOfX() const {
  const uint32_t c = point_ != nullptr ? point_->command : 0;
  if (c == 3071 || c == 3076 || c == 3230 || c == 3231) return false;
  for (int32_t i = 0; i < graphCount_; ++i)
    if ((graphs_[i]->typeFlags & kGraphFunctionOfX) == 0 || (graphs_[i]->typeFlags & kGraphTable) != 0) return false;
  return true;
}

// Steps through elements first and then through graphs; every key except up goes forward. With
// graphs 0 to 2, graph 1 being a list of three, forward steps from graph 0 give 1/1, 1/2, 1/3,
// graph 2 and then graph 0 again. The result is 1 when the step wraps past the last graph, -1 when
// it wraps past the first and 0 otherwise.
int32_t GraphPlotEngine::StepGraphSelection(uint16_t key) {
  if (point_ == nullptr || graphCount_ == 0) return 0;
  GraphPointState& p = *point_;
  const PlotGraphRecord* g = Graph(p.graph);
  if (g == nullptr) return 0;
  int32_t result = 0;
  if (key != kKeyUp) {
    if (SubIndexOf(p) < SubCount(*g)) {
      p.element = SubIndexOf(p) + 1;
      return 0;
    }
    int32_t next = p.graph;
    // The loop also stops on reaching the starting graph, so it ends even if every other graph is
    // uncounted. With a single graph it comes back to that graph and reports the wrap.
    do {
      if (++next >= graphCount_) {
        next = 0;
        result = 1;
      }
    } while ((graphs_[next]->typeFlags & kUncountedGraph) != 0 && next != p.graph);
    p.graph = next;
    p.element = ElementOfSub(*graphs_[next], 1);
  } else {
    if (SubIndexOf(p) > 1) {
      p.element = SubIndexOf(p) - 1;
      return 0;
    }
    int32_t next = p.graph;
    do {
      if (--next < 0) {
        next = graphCount_ - 1;
        result = -1;
      }
    } while ((graphs_[next]->typeFlags & kUncountedGraph) != 0 && next != p.graph);
    p.graph = next;
    // Going back enters a graph at its last element, so up retraces exactly the order of the
    // forward steps.
    p.element = ElementOfSub(*graphs_[next], SubCount(*graphs_[next]));
  }
  // The point state keeps copies of the graph's flags and display kind, which must follow the
  // selection. Steps within a graph return earlier, since neither changes there.
  p.graphFlags = graphs_[p.graph]->typeFlags;
  p.displayKind = graphs_[p.graph]->displayKind;
  return result;
}

uint32_t GraphPlotEngine::ValidateGraphElementCounts(int32_t* total) {
  *total = 0;
  for (int32_t i = 0; i < graphCount_; ++i) {
    PlotGraphRecord& g = *graphs_[i];
    // Graphs of other types, or with one of the excluding bits, count as one element and are not
    // parsed.
    if ((g.typeFlags & 0x703) == 0 || (g.typeFlags & 0x80800) != 0) {
      ++*total;
      continue;
    }
    const bool parametric = (g.typeFlags & kGraphParametric) != 0;
    const char* variable = (g.typeFlags & kGraphFunctionOfY) != 0   ? "y"
                           : (g.typeFlags & kGraphFunctionOfX) != 0 ? "x"
                           : parametric                             ? "t"
                                                                    : "\xED\x6E";
    // Both counts start at 1 and change only for a successful count above 1, so an expression
    // whose count fails is taken as a single element.
    uint32_t counts[2] = {1, 1};
    for (int k = 0; k < (parametric ? 2 : 1); ++k) {
      int32_t status = 0;
      CurveImagePtr image(CasParseFunctionText(k == 0 ? g.text.c_str() : g.second.c_str(), CurveAllocate, &status));
      uint32_t n = 0;
      const uint32_t code = image != nullptr ? CasCountListResult(image.get(), variable, &n) : static_cast<uint32_t>(status);
      CasHeapReset();
      // A missing image with status 0 is reported as 4, so a failed parse cannot pass for success.
      if (image == nullptr) return code != 0 ? code : 4u;
      if (code == 0 && n > 1) counts[k] = n;
    }
    // A single value pairs with a list of any length, but two lists must match: 3 and 1 give three
    // curves, 3 and 2 give code 9.
    if (parametric && counts[0] != counts[1] && counts[0] > 1 && counts[1] > 1) return kUnequalLists;
    const uint32_t n = counts[0] > counts[1] ? counts[0] : counts[1];
    if (n > 1) {
      g.typeFlags |= kGraphListDefined;
      g.count = static_cast<int32_t>(n);
    }
    *total += static_cast<int32_t>(n);
  }
  // The limit holds for the sum over the graphs: 255 is accepted, 256 gives code 2.
  return *total > 255 ? kTooManyElements : 0;
}

// Returns 0, 84 for a value outside the exponent range or 81 for an unusable step. The range tests
// on the plain values come first, so a record that fails both ways gives 84.
uint32_t GraphPlotEngine::ValidateViewWindowRecord(const ViewWindowRecord& r) const {
  const bool xLog = (axisFlags_ & kAxisXLog) != 0, yLog = (axisFlags_ & kAxisYLog) != 0;
  for (const OBCD* v : {&r.tmax, &r.tmin, &r.tstep, &r.xdot})
    if (BcdGetExponent(v) > 997) return 84;
  for (const OBCD* v : {&r.xmax, &r.xmin, &r.ydot, &r.ymax, &r.ymin})
    if (CheckViewValueExponent(*v) != 0) return 84;
  // The scale of a logarithmic axis is not checked, here and for y below.
  if (!xLog && CheckViewValueExponent(r.xscl) != 0) return 84;
  if (!yLog && CheckViewValueExponent(r.yscl) != 0) return 84;
  // The pixel steps must be positive, while tstep only has to differ from zero, so a negative one
  // is accepted.
  if (!(ObcdGreater(r.xdot, 0) != 0) || !(ObcdGreater(r.ydot, 0) != 0) || ObcdIsZero(r.tstep)) return 81;
  // Limits of a logarithmic axis are held as exponents: 2 stands for 100. The limit may be in
  // range while its power of ten is not, so the power is tested too.
  auto powerFails = [](const OBCD& v) {
    const OBCD p = ViewPow10(v);
    return !IsFiniteValue(p) || CheckViewValueExponent(p) != 0;
  };
  if (xLog && (powerFails(r.xmin) || powerFails(r.xmax))) return 84;
  if (yLog && (powerFails(r.ymin) || powerFails(r.ymax))) return 84;
  return 0;
}

// Gives the quantity whose zero is sought: f - g for an intersection, f - target for X-Cal and f
// itself for any other command. For f = x^2 and target 9, x = 3 leaves 0. Code 0 does not promise
// a finite value, so both callers test for that.
uint32_t GraphPlotEngine::ResidualAt(const OBCD& x, const OBCD& target, uint32_t command, OBCD* residual) {
  const GraphPointState empty;
  const GraphPointState& p = point_ != nullptr ? *point_ : empty;
  PlotGraphRecord* g = MutableGraph(p.analysedGraph);
  if (g == nullptr) return 1;
  const bool ofX = (g->typeFlags & (kGraphFunctionOfX | kGraphEvaluatedInX | kGraphFunctionOfY)) != 0;
  // The second graph of an intersection is evaluated in this same variable, chosen by the first
  // graph alone.
  const char* variable = (g->typeFlags & kGraphFunctionOfY) != 0 ? "y" : ofX ? "x" : "\xED\x6E";
  if (uint32_t code = EvaluateGraphText(g->text, variable, x, static_cast<uint32_t>(p.analysedElement), residual))
    return code;
  if (command == kCmdIntersection) {
    PlotGraphRecord* second = MutableGraph(p.secondGraph);
    if (second == nullptr) return 1;
    OBCD other{};
    if (uint32_t code = EvaluateGraphText(second->text, variable, x, static_cast<uint32_t>(p.secondElement), &other))
      return code;
    *residual = NormalisedBcd(ObcdMinus(*residual, other));
  } else if (command == kCmdXCal) {
    *residual = NormalisedBcd(ObcdMinus(*residual, target));
  }
  return 0;
}

// Zero needs its own test, because rounding to significant digits never turns a small number into
// 0: 3E-14 stays 3E-14 in SnapToExactZero. The result is 0 with x set, -1 if 0 is no solution, or
// a positive code.
int32_t GraphPlotEngine::TestZeroSolution(OBCD* x, const OBCD& target, uint32_t command) {
  OBCD residual{};
  if (uint32_t code = ResidualAt(ObcdZero(), target, command, &residual)) return static_cast<int32_t>(code);
  if (!IsFiniteValue(residual)) return static_cast<int32_t>(kNotFinite);
  if (!ObcdIsZero(residual)) return -1;
  BcdSetZero(x);
  return 0;
}

int32_t GraphPlotEngine::SnapToExactZero(OBCD* x, const OBCD& target, uint32_t command) {
  const OBCD kept = *x;
  // The shorter rounding is tried first. For x^2 - 4 a found 1.9999999999987 becomes 2 at 6 digits
  // and the residual is exactly 0. A root of 1.23456789 found as 1.23456789000004 fails as 1.23457
  // and is hit at 11 digits. Each attempt starts from the kept value, since rounding an already
  // rounded one would gain nothing.
  for (uint16_t digits : {uint16_t{6}, uint16_t{11}}) {
    OBCD rounded = kept;
    BcdRoundSignificant(&rounded, digits);
    OBCD residual{};
    // An error ends the attempt at once and leaves x as it was.
    if (uint32_t code = ResidualAt(rounded, target, command, &residual)) return static_cast<int32_t>(code);
    if (!IsFiniteValue(residual)) return static_cast<int32_t>(kNotFinite);
    if (ObcdIsZero(residual)) {
      *x = rounded;
      return 0;
    }
  }
  *x = kept;
  return -1;
}

void GraphPlotEngine::ScanStartValue(uint32_t command, uint16_t key, OBCD* value) const {
  const bool upper = key == kKeyRight;
  auto endOf = [&](int32_t graph) {
    const PlotGraphRecord* g = Graph(graph);
    const bool ofX = g != nullptr && (g->typeFlags & (kGraphFunctionOfX | kGraphEvaluatedInX)) != 0;
    if (ofX) return upper ? viewWindow_.xmax : viewWindow_.xmin;
    return upper ? viewWindow_.tmax : viewWindow_.tmin;
  };
  const GraphPointState empty;
  const GraphPointState& p = point_ != nullptr ? *point_ : empty;
  *value = endOf(p.analysedGraph);
  if (command == kCmdIntersection && p.secondGraph >= 0) {
    // The later of the two ends in the scan's direction.
    const OBCD other = endOf(p.secondGraph);
    // The scan has to start where both graphs have a range. Lower ends of -3 and 0 give 0, the
    // greater; upper ends of 3 and 6 give 3, the smaller.
    if (upper ? ObcdLess(other, *value) != 0 : ObcdGreater(other, *value) != 0) *value = other;
  }
}

// ---- slopes ------------------------------------------------------------

namespace {

// (a - b) / (2h) and its reciprocal, normalised; undefined where a value
// is not finite.
void Quotients(const OBCD& a, const OBCD& b, const OBCD& twoH, OBCD* rate, OBCD* inverse) {
  if (!IsFiniteValue(a) || !IsFiniteValue(b)) {
    BcdSetUndefined(rate);
    if (inverse != nullptr) BcdSetUndefined(inverse);
    return;
  }
  // The reciprocal is taken from the same difference and not from the rounded rate. Values 9.06
  // and 8.94 with twoH 0.02 give 0.12 / 0.02 = 6 and 0.02 / 0.12, about 0.1667.
  const OBCD delta = NormalisedBcd(ObcdMinus(a, b));
  *rate = NormalisedBcd(ObcdDivide(delta, twoH));
  if (inverse != nullptr) *inverse = NormalisedBcd(ObcdDivide(twoH, delta));
}

}  // namespace

uint32_t GraphPlotEngine::SlopeOfFunctionAt(GraphPointState& point, int32_t graph, int32_t element) {
  const PlotGraphRecord* g = Graph(graph);
  if (g == nullptr) return 1;
  const bool ofY = (g->typeFlags & kGraphFunctionOfY) != 0;
  // The step is taken along the graph's own variable. For x = y^2 at y = 3 the difference quotient
  // is 6, so dxdy gets 6 and slope 1/6.
  const OBCD v = ofY ? point.y : point.x;
  OBCD h{};
  DifferenceStep(v, &h);
  const OBCD twoH = ObcdTimesInt(h, 2);
  OBCD high{}, low{};
  uint32_t code = EvaluateGraphText(g->text, ofY ? "y" : "x", NormalisedBcd(ObcdPlus(v, h)),
                                    static_cast<uint32_t>(element), &high);
  if (code == 0)
    code = EvaluateGraphText(g->text, ofY ? "y" : "x", NormalisedBcd(ObcdMinus(v, h)), static_cast<uint32_t>(element),
                             &low);
  // A real error leaves the point's slopes and the cursor variables untouched.
  if (code != 0 && !IsQuietSlopeCode(code)) return code;
  // One undefined operand is enough to make Quotients set both results to undefined, whichever of
  // the two evaluations had no value.
  if (code != 0) BcdSetUndefined(&high);
  // For a function of y the slope is the reciprocal of df/dy.
  if (ofY) Quotients(high, low, twoH, &point.dxdy, &point.slope);
  else Quotients(high, low, twoH, &point.slope, &point.dxdy);
  WriteCursorVariable(kCursorX, point.x);
  WriteCursorVariable(kCursorY, point.y);
  return 0;
}

uint32_t GraphPlotEngine::SlopeOfCurveAt(GraphPointState& point, int32_t graph, int32_t element) {
  const PlotGraphRecord* g = Graph(graph);
  if (g == nullptr) return 1;
  const bool parametric = (g->typeFlags & kGraphParametric) != 0;
  OBCD h{};
  DifferenceStep(point.t, &h);
  const OBCD twoH = ObcdTimesInt(h, 2);
  OBCD x1{}, y1{}, r1{}, x0{}, y0{}, r0{};
  uint32_t code = EvaluateRecordCurvePoint(*g, NormalisedBcd(ObcdPlus(point.t, h)), static_cast<uint32_t>(element), &x1,
                                           &y1, &r1);
  if (code == 0)
    code = EvaluateRecordCurvePoint(*g, NormalisedBcd(ObcdMinus(point.t, h)), static_cast<uint32_t>(element), &x0, &y0,
                                    &r0);
  if (code != 0 && !IsQuietSlopeCode(code)) return code;
  if (code != 0) BcdSetUndefined(&x1);
  // A parametric curve gets the rates of x and y by t; otherwise the rate of r goes to rate1 and
  // rate2 is not written.
  if (parametric) {
    Quotients(x1, x0, twoH, &point.rate1, nullptr);
    Quotients(y1, y0, twoH, &point.rate2, nullptr);
  } else {
    Quotients(r1, r0, twoH, &point.rate1, nullptr);
  }
  // dy/dx = Δy / Δx, dx/dy = Δx / Δy.
  if (IsFiniteValue(x1) && IsFiniteValue(x0) && IsFiniteValue(y1) && IsFiniteValue(y0)) {
    // The slope comes from the raw differences, so the step cancels out. For x = t^2, y = t^3 at t
    // = 2 the rates are 4 and 12, the slope is 3 and dxdy 1/3.
    const OBCD dx = NormalisedBcd(ObcdMinus(x1, x0)), dy = NormalisedBcd(ObcdMinus(y1, y0));
    point.slope = NormalisedBcd(ObcdDivide(dy, dx));
    point.dxdy = NormalisedBcd(ObcdDivide(dx, dy));
  } else {
    BcdSetUndefined(&point.slope);
    BcdSetUndefined(&point.dxdy);
  }
  if (parametric) {
    WriteCursorVariable(kCursorT, point.t);
  } else {
    WriteCursorVariable(kCursorTheta, point.t);
    WriteCursorVariable(kCursorR, point.value);
  }
  WriteCursorVariable(kCursorX, point.x);
  WriteCursorVariable(kCursorY, point.y);
  return 0;
}

// This entry and the polar one share the same code; the graph's type flag decides the branch, not
// the entry called.
uint32_t GraphPlotEngine::SlopeOfParametricCurveAt(GraphPointState& point, int32_t graph, int32_t element) {
  return SlopeOfCurveAt(point, graph, element);
}

uint32_t GraphPlotEngine::SlopeOfPolarCurveAt(GraphPointState& point, int32_t graph, int32_t element) {
  return SlopeOfCurveAt(point, graph, element);
}
