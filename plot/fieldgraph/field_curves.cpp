// The graph object's solution curves: the integration job built from the
// current equation list, one condition's curve and all of them.
#include "framework/canvas/tz_window.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"

// Turns the current equation list and one initial condition into a VFieldSolver job.
// ComputeAllCurves walks the conditions and calls ComputeICCurve, which sets the pen width,
// empties the old curve and passes the condition's values and curve arrays to
// ComputeSolutionCurve. That method gives the solver its right sides, variables, axes, view and
// range, then runs it with the window. A solver error goes into lastError for Draw to report; a
// false return means that no job was run.
bool VFieldGraph::ComputeSolutionCurve(TZWorldWindow* world, const OBCDArray& startValues, FieldCurveArrays curve) {
  if (world == nullptr || world->canvas == nullptr) return false;
  VGraphList& list = *currentList;
  const QVExpression independent(list.IndependentVarName(), 0);
  const QVExpression xName(list.XAxisVarName(), 0);
  const QVExpression yName(list.YAxisVarName(), 0);
  const int32_t count = list.ActiveCount();
  if (count == 0) return false;
  OBCDArray start(startValues);
  // Slot 0 belongs to the independent variable and one slot follows for each active equation. With
  // three equations and a condition of two values, slots 2 and 3 are filled with OBCD{}; start is
  // a copy, so the condition keeps its two values.
  if (start.count < count + 1) {
    start.SetCapacity(count + 1);
    for (int32_t i = start.count; i < count + 1; ++i) start.Set(i, OBCD{});
  }
  VFieldSolver solver;
  switch (list.Kind()) {
    case 1: {
      const VGraphEquation* e = list.NthActive(0);
      if (e == nullptr || !e->IsValid()) return false;
      solver.rightSides.Append(e->expression);
      // The x-axis variable takes the leading place that the independent variable has in the other
      // kinds.
      solver.variables.Append(xName);
      solver.variables.Append(yName);
      break;
    }
    case 2: {
      const VGraphEquation* f = list.NthActive(0);
      const VGraphEquation* g = list.NthActive(1);
      if (f == nullptr || g == nullptr || !f->IsValid() || !g->IsValid()) return false;
      solver.rightSides.Append(f->expression);
      solver.rightSides.Append(g->expression);
      solver.variables.Append(independent);
      solver.variables.Append(xName);
      solver.variables.Append(yName);
      break;
    }
    default:
      solver.variables.Append(independent);
      // rightSides[i] pairs with variables[i + 1], because the independent variable was appended
      // first.
      for (int32_t i = 0; i < count; ++i) {
        solver.rightSides.Append(list.NthActive(i)->expression);
        solver.variables.Append(QVExpression(list.DependentVarName(i), 0));
      }
      break;
  }
  solver.originIndex = 0;
  solver.xComponent = static_cast<uint32_t>(list.XComponent());
  solver.yComponent = static_cast<uint32_t>(list.YComponent());
  solver.xView = xRange;
  solver.yView = yRange;
  // If an axis shows the independent variable, these return that axis's view limits; otherwise
  // they return the range stored in the list.
  RangeStart(solver.rangeLow);
  RangeEnd(solver.rangeHigh);
  // With the independent variable on neither axis, a point of the plane says nothing about it, so
  // the list's startValue replaces the condition's slot 0.
  if (list.XAxisVar() != list.IndependentVar() && list.YAxisVar(true) != list.IndependentVar())
    start.Set(0, list.startValue);
  solver.direction = static_cast<uint32_t>(solutionDirection);
  solver.bindTogether = bindTogether;
  const int32_t code = solver.ComputeCurve(world, start, curve);
  // A zero code leaves lastError alone, so an error from one curve survives the curves computed
  // after it.
  if (code != 0) lastError = code;
  return true;
}

void VFieldGraph::ComputeICCurve(TZWorldWindow* world, ICList& list, int32_t index) {
  IC* ic = list.At(index);
  if (ic == nullptr || !ic->IsActive() || world == nullptr || world->canvas == nullptr) return;
  TZWindow* canvas = world->canvas;
  canvas->LineWidth = ic->style == 1 ? 1 : 2;
  shell::BusyBegin();
  // The solver gets pointers to these same two arrays, so the points of the previous run are
  // dropped first.
  if (ic->curveX.count > 0 || ic->curveY.count > 0) ic->ClearCurve();
  ComputeSolutionCurve(world, ic->values, FieldCurveArrays{&ic->curveX, &ic->curveY});
  // The width belongs to the shared canvas and must not carry over to whatever is drawn next.
  canvas->LineWidth = 1;
}

void VFieldGraph::ComputeAllCurves(TZWorldWindow* world, ICList& list) {
  shell::BusyBegin();
  for (int32_t i = 0; i < list.Count(); ++i) ComputeICCurve(world, list, i);
}
