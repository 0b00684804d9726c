// The meeting point of a line and a function graph.
#include "geometry/constraints/function_constructions.h"

#include "geometry/objects/gbasic_geomobj.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/functions/root_finders.h"

namespace {

// 1e-10, below which a line's coefficient counts as zero.
OBCD TinyCoefficient() { return ObcdDivideByInt(ObcdDivideByInt(ObcdFromInt(1), 100000), 100000); }

// Borrows the finiteness test of a point by pairing the value with a zero y.
bool IsNonFinite(const OBCD& v) { return !OBCDPoint(v, ObcdZero()).IsFinite(); }

}  // namespace

TZDistanceFromLinearFunction::~TZDistanceFromLinearFunction() {
  if (ownsGraph) delete graph;
}

// A parameter where the graph has no finite x or y returns that non-finite value itself, so the
// root finder sees a gap in the domain instead of a false distance.
OBCD TZDistanceFromLinearFunction::Evaluate(OBCD t) {
  const OBCD x = graph->XAt(t);
  if (IsNonFinite(x)) return x;
  const OBCD y = graph->YAt(t);
  if (IsNonFinite(y)) return y;
  return OBCDPoint::DotPlus(OBCDPoint(line.a, line.b), OBCDPoint(x, y), line.c);
}

// The copy must be marked as owner, or its cloned graph would not be freed by the destructor; an
// object made directly leaves the graph to the function object.
TZFunction* TZDistanceFromLinearFunction::Clone() const {
  auto* copy = new TZDistanceFromLinearFunction(graph != nullptr ? graph->Clone() : nullptr, line);
  copy->ownsGraph = true;
  return copy;
}

construct_p_on_line_on_function::construct_p_on_line_on_function(gobject* out, gobject* lineRelation,
                                                                 gobject* graphRelation)
    : output_construction(out), relation1(lineRelation), relation2(graphRelation) {}

bool construct_p_on_line_on_function::InputsDefined() { return AllComputed({&object2, &relation2, &relation1}); }

void construct_p_on_line_on_function::SetOutputDegrees() {
  if (gobject* o = Held(output)) o->SetDegrees(1);
}

void construct_p_on_line_on_function::Bind() {
  gobject* out = Held(output);
  object1.Assign(OtherObject(HeldRelation(relation1), out));
  object2.Assign(OtherObject(HeldRelation(relation2), out));
  gbasic_geomobj* point = Out();
  gobject* curve = Held(object2);
  if (point == nullptr || curve == nullptr) return;
  // The point's third number holds its parameter on the curve. It goes in as the starting guess,
  // comes back as the parameter near the point's present position, and is stored as the start for
  // Compute.
  OBCD t = point->GetThirdNumber();
  curve->NearestPointNear(nullptr, point->GetPoint(), &t);
  point->AssignRadiusRaw(t);
}

void construct_p_on_line_on_function::Compute() {
  gbasic_geomobj* out = Out();
  auto* curve = dynamic_cast<ggraph*>(Held(object2));
  gobject* lineObject = Held(object1);
  // The graph is taken anew each run: a shift replaces it.
  Graph* g = curve != nullptr ? curve->graph : nullptr;
  if (out == nullptr || g == nullptr || lineObject == nullptr) return MarkUndefined();
  const OBCDLine l = lineObject->GetLine();
  const OBCD tiny = TinyCoefficient();
  if (curve->GetTypeCode() == gtype::kFunction && ObcdLess(ObcdAbs(l.b), tiny) &&
      !ObcdLess(ObcdAbs(l.a), tiny)) {
    // A vertical line meets the graph of a function at one known x, so no search is needed: a = 2,
    // b = 0, c = −6 gives x = 3. The test on a above keeps this division away from a near-zero
    // divisor.
    const OBCD x = ObcdDivide(ObcdNegate(l.c), l.a);
    out->AssignPoint(x, g->YAt(x));
    return;
  }
  const OBCD t0 = out->GetThirdNumber();
  const OBCDRange parameters = g->GetParameterRange();
  // The search window scales with the graph: parameters from −10 to 10 give h = 0.02, so the
  // search starts on t0 ± 0.02 with h / 100 = 0.0002 as the next argument.
  const OBCD h = ObcdDivideByInt(ObcdMinus(parameters.high, parameters.low), 1000);
  const OBCDRange xs = g->GetXRange();
  const OBCD tolerance = ObcdDivideByInt(ObcdMinus(xs.high, xs.low), 10000000);
  TZDistanceFromLinearFunction distance(g, l);
  UnknownDomainBisectionRootFinder finder(&distance, ObcdMinus(t0, h), ObcdPlus(t0, h), ObcdDivideByInt(h, 100),
                                          tolerance, 4, ObcdFromInt(5));
  OBCD t = t0;
  // Only the answer 2 is taken as a root. On any other the stored parameter is not rewritten here.
  if (finder.FindRootWidening(t) != 2) return MarkUndefined();
  out->AssignPoint(g->XAt(t), g->YAt(t));
  // Keeps the root as the t0 of the next run, which is what holds the point on the same branch
  // when the line meets the curve several times.
  out->AssignRadiusRaw(t);
}
