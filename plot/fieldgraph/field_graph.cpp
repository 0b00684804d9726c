// The differential-equation graph object: construction, the equation
// lists, the field settings and the view record.
#include "plot/fieldgraph/field_graph.h"

#include "geometry/graph_editing/graph_object_fields.h"
#include "geometry/objects/gobject.h"

#include "numbers/obcd_values.h"
#include "plot/framework/plot_numbers.h"

namespace {

// Keeps the state behind the graph: three equation lists it owns, the view ranges, the field
// settings and the dirty flags. currentList points to one of the three lists, and SetKind chooses
// which. Changes to equations, axes or the grid go through ResetComputations, which drops the
// cached vectors and the curves so that the next Draw computes them again. GetViewSettings and
// ApplyViewSettings carry the settings to and from a FieldViewRecord.
OBCD Rounded7(OBCD v) {
  if (FieldIsFinite(v)) ObcdRoundSignificant(v, 8);  // keeps 7 digits
  return v;
}

// Swaps reversed limits: (5, -5) becomes (-5, 5).
OBCDRange Ordered(const OBCDRange& r) {
  return ObcdLess(r.high, r.low) ? OBCDRange(r.high, r.low) : r;
}

}  // namespace

OBCDRange DefaultXRange() { return {PlotDecimal("-7.7"), PlotDecimal("7.7")}; }
OBCDRange DefaultYRange() { return {PlotDecimal("-4.6"), PlotDecimal("4.6")}; }

FieldViewRecord::FieldViewRecord(VFieldGraph& graph) { graph.GetViewSettings(*this); }

VFieldGraph::VFieldGraph()
    : fieldList(new VGraphDField()), planeList(new VGraphPPlane()), systemList(new VGraphList()), currentList(nullptr) {
  flags &= static_cast<uint16_t>(~kGraphEqualScales);
  xRange = DefaultXRange();
  UpdateScale();
  yRange = DefaultYRange();
  UpdateScale();
  // For the default range this is (-7.7 + 7.7) / 2 = 0, the first start value of all three lists.
  const OBCD mid = ObcdDivideByInt(ObcdPlus(xRange.low, xRange.high), 2);
  fieldList->SetRange(mid, xRange.low, xRange.high);
  planeList->SetRange(mid, xRange.low, xRange.high);
  systemList->SetRange(mid, xRange.low, xRange.high);
  // currentList is null up to this point, so nothing that reads it may run earlier. The null also
  // lets SetKind pass its check for an unchanged kind.
  SetKind(1);
}

// The base is default-constructed, so the ranges and graph objects are copied by hand below. The
// vector cache is not copied; the new graph computes its own field.
VFieldGraph::VFieldGraph(const VFieldGraph& other)
    : Graph(),
      fieldList(static_cast<VGraphDField*>(other.fieldList->Clone())),
      planeList(static_cast<VGraphPPlane*>(other.planeList->Clone())),
      systemList(other.systemList->Clone()),
      currentList(nullptr),
      solutionDirection(other.solutionDirection),
      fieldColumns(other.fieldColumns),
      fieldRows(other.fieldRows),
      axesSetting(other.axesSetting),
      fieldVisible(other.fieldVisible),
      unitVectors(other.unitVectors),
      fieldMarkStyle(other.fieldMarkStyle),
      savedViewOrigin(other.savedViewOrigin),
      bindTogether(other.bindTogether) {
  flags &= static_cast<uint16_t>(~kGraphEqualScales);
  savedViewScale[0] = other.savedViewScale[0];
  savedViewScale[1] = other.savedViewScale[1];
  xRange = other.xRange;
  UpdateScale();
  yRange = other.yRange;
  UpdateScale();
  for (size_t i = 0; i < other.graphObjects.RawCount(); ++i) {
    const gobject* o = other.graphObjects.RawAt(i);
    if (GraphObjectType(o) == 0) continue;
    gobject* copy = CloneGraphObject(o);
    copy->displayFlags = o->displayFlags;
    graphObjects.Append(copy);
  }
  // Selects the matching list among the clones. Copying the pointer would tie this graph to a list
  // that the other one deletes.
  SetKind(other.GetKind());
}

VFieldGraph::~VFieldGraph() {
  ClearCaches();
  conditions.ClearCurves();
  // currentList is only an alias of one of these three and must not be deleted as well.
  delete fieldList;
  delete planeList;
  delete systemList;
}

// Returns false, with nothing reset, if the kind is already current. Any value other than 1 and 2
// selects the system list.
bool VFieldGraph::SetKind(int32_t kind) {
  if (currentList != nullptr && currentList->Kind() == kind) return false;
  bool activated = false;
  auto activate = [&](VGraphList* list, int32_t index) {
    VGraphEquation* e = list->EquationAt(index);
    if (e == nullptr) {
      // An empty equation is put into the slot first, so that there is an entry to activate.
      list->SetEquation(index, QVExpression());
      e = list->EquationAt(index);
    }
    if (e != nullptr && e->active == 0) {
      e->active = 1;
      activated = true;
    }
  };
  if (kind == 1) {
    currentList = fieldList;
    activate(fieldList, 0);
  } else if (kind == 2) {
    currentList = planeList;
    activate(planeList, 0);
    activate(planeList, 1);
  } else {
    currentList = systemList;
  }
  // Must follow the switch, because ResetComputations works on the equations of currentList.
  if (activated) ResetComputations(true);
  ResetCurves();
  MarkAllDirty();
  UpdateConditionAxes();
  return true;
}

bool VFieldGraph::SetEquation(int32_t index, const QVExpression& e) {
  if (index > 9 || index < 0) return false;
  if (!currentList->SetEquation(index, e)) return false;
  ResetComputations(true);
  return true;
}

void VFieldGraph::SetEquationActive(int32_t index, bool on) {
  if (index > 9 || index < 0) return;
  VGraphEquation* e = currentList->GetOrAppend(index);
  // Without a real change the cached field and the curves are kept.
  if (e == nullptr || (e->active != 0) == on) return;
  e->active = on ? 1 : 0;
  ResetComputations(true);
}

// Only a system list loses the entry itself. In kinds 1 and 2 the slot is set to an empty
// expression, and the result is false because nothing was removed.
bool VFieldGraph::DeleteEquation(int32_t index) {
  if (GetKind() != 0 || currentList->Count() == 0) {
    SetEquation(index, QVExpression());
    return false;
  }
  if (index < 0 || index >= currentList->Count()) return false;
  const VGraphEquation* e = currentList->EquationAt(index);
  // Checked before RemoveAt, while the entry still exists. An inactive or invalid equation has no
  // part in the curves, so they stay.
  if (e != nullptr && e->IsActiveAndValid()) ResetCurves();
  return currentList->RemoveAt(index);
}

bool VFieldGraph::EquationActive(int32_t index) {
  const VGraphEquation* e = EquationAt(index);
  return e != nullptr && e->IsActiveAndValid();
}

VGraphEquation* VFieldGraph::EquationAt(int32_t index) { return currentList->GetOrAppend(index); }

bool VFieldGraph::HasSecondEquation() const { return GetKind() == 2 && currentList->NthActive(1) != nullptr; }

// One active condition is enough, even without an active equation.
bool VFieldGraph::HasSomethingToDraw() {
  for (int32_t i = 0; i < conditions.Count(); ++i)
    if (const IC* ic = conditions.At(i); ic != nullptr && ic->IsActive()) return true;
  return currentList->NthActive(0) != nullptr;
}

bool VFieldGraph::SetXAxisVar(int32_t v) {
  const int32_t before = currentList->xAxisVar;
  currentList->SetXAxisVar(v);
  // The conditions must read their x value from the same component as the axis, or start points
  // and curves would not match.
  conditions.SetXIndex(currentList->XComponent());
  ResetComputations(true);
  // Compares the stored value, not v, so the result tells whether the list really changed.
  return before != currentList->xAxisVar;
}

bool VFieldGraph::SetYAxisVar(int32_t v) {
  const int32_t before = currentList->yAxisVar;
  currentList->SetYAxisVar(v);
  conditions.SetYIndex(currentList->YComponent());
  ResetComputations(true);
  return before != currentList->yAxisVar;
}

bool VFieldGraph::SetIndependentVar(int32_t v) {
  const int32_t before = currentList->independentVar;
  currentList->SetIndependentVar(v);
  ResetComputations(true);
  return before != currentList->independentVar;
}

bool VFieldGraph::SetRange(const OBCD& start, const OBCD& a, const OBCD& b) {
  SyncConditionKind();
  if (!currentList->SetRange(start, a, b)) return false;
  // Only the curves depend on this range. The field vectors are evaluated from x and y alone, so
  // their cache stays.
  conditions.ClearCurves();
  MarkChanged();
  return true;
}

bool VFieldGraph::IndependentOnX() const { return currentList->XAxisVar() == currentList->IndependentVar(); }
bool VFieldGraph::IndependentOnY() const { return currentList->YAxisVar(true) == currentList->IndependentVar(); }

// The x axis is asked first. With the independent variable on x and the default view the start is
// -7.7; on neither axis it is the list's rangeLow.
void VFieldGraph::RangeStart(OBCD& out) const {
  out = IndependentOnX() ? xRange.low : IndependentOnY() ? yRange.low : currentList->rangeLow;
}

void VFieldGraph::RangeEnd(OBCD& out) const {
  out = IndependentOnX() ? xRange.high : IndependentOnY() ? yRange.high : currentList->rangeHigh;
}

QVExpression VFieldGraph::IndependentVarExpression() { return QVExpression(currentList->IndependentVarName(), 0); }
QVExpression VFieldGraph::DependentVarExpression(int32_t i) {
  return QVExpression(currentList->DependentVarName(i), 0);
}
// Parses the name again only when it changes. FieldVector asks for both variables at every cell,
// up to 1600 times on a 40 by 40 grid. The reference returned refers to this object's own
// expression, which a later name replaces.
const QVExpression& VFieldGraph::ParsedVariable::Of(const QVString& variable) {
  if (expression.IsEmpty() || name != variable.Text()) {
    name = variable.Text();
    expression = QVExpression(variable, 0);
  }
  return expression;
}

const QVExpression& VFieldGraph::XAxisVarExpression() { return xAxisVariable_.Of(currentList->XAxisVarName()); }
const QVExpression& VFieldGraph::YAxisVarExpression() { return yAxisVariable_.Of(currentList->YAxisVarName()); }

// Besides marking the field, this lets Draw show one more error box.
void VFieldGraph::MarkChanged() {
  fieldDirty = 1;
  reportErrors = 1;
}

void VFieldGraph::MarkAllDirty() {
  fieldDirty = 1;
  curvesDirty = 1;
  reportErrors = 1;
}

void VFieldGraph::ClearCaches() {
  MarkChanged();
  cacheU.reset();
  cacheV.reset();
  // A size of 0 makes FieldCacheComplete fail, which forces a new evaluation even if the view has
  // not moved.
  cacheSize = 0;
}

void VFieldGraph::ResetCurves() {
  ClearCaches();
  conditions.ClearCurves();
}

// Vectors and curves are dropped in either case; all only decides whether curvesDirty is raised
// too.
void VFieldGraph::ResetComputations(bool all) {
  for (int32_t i = 0; i < currentList->Count(); ++i)
    if (VGraphEquation* e = currentList->EquationAt(i)) e->expression.Detach();
  ResetCurves();
  MarkChanged();
  if (all) curvesDirty = 1;
}

void VFieldGraph::GetViewSettings(FieldViewRecord& out) {
  out.xAxisVar = currentList->XAxisVar();
  out.yAxisVar = currentList->YAxisVar(true);
  out.kind = GetKind();
  out.xRange = OBCDRange(Rounded7(xRange.low), Rounded7(xRange.high));
  out.yRange = OBCDRange(Rounded7(yRange.low), Rounded7(yRange.high));
  out.startValue = currentList->startValue;
  // These are the effective limits, so they equal an axis's view range when that axis shows the
  // independent variable.
  RangeStart(out.rangeStart);
  RangeEnd(out.rangeEnd);
  out.fieldMarkStyle = fieldMarkStyle;
  out.unitVectors = unitVectors;
  out.fieldVisible = fieldVisible;
  // One number stands for both directions; ApplyViewSettings sets columns and rows from it.
  out.gridCount = fieldColumns;
  out.solutionDirection = solutionDirection;
  out.independentVar = currentList->IndependentVar();
}

void VFieldGraph::ApplyViewSettings(const FieldViewRecord& r) {
  xRange = Ordered(r.xRange);
  UpdateScale();
  yRange = Ordered(r.yRange);
  UpdateScale();
  // A style outside 0 to 4 falls back to 0, so 5 is stored as 0.
  fieldMarkStyle = static_cast<uint8_t>(r.fieldMarkStyle >= 0 && r.fieldMarkStyle < 5 ? r.fieldMarkStyle : 0);
  unitVectors = static_cast<uint8_t>(r.unitVectors >= 0 && r.unitVectors < 2 ? r.unitVectors : 0);
  fieldVisible = static_cast<uint8_t>(r.fieldVisible);
  // A count outside 1 to 40 is ignored and the old grid stays. Columns and rows are tested
  // separately because they may differ beforehand.
  if (r.gridCount != fieldColumns && r.gridCount >= 1 && r.gridCount <= 40) {
    fieldColumns = r.gridCount;
    ResetComputations(true);
  }
  if (r.gridCount != fieldRows && r.gridCount >= 1 && r.gridCount <= 40) {
    fieldRows = r.gridCount;
    ResetComputations(true);
  }
  if (r.solutionDirection != solutionDirection) {
    solutionDirection = r.solutionDirection;
    ResetComputations(true);
  }
  if (r.independentVar != currentList->IndependentVar()) {
    currentList->SetIndependentVar(r.independentVar);
    ResetComputations(true);
  }
  if (r.xAxisVar != currentList->XAxisVar()) {
    currentList->SetXAxisVar(r.xAxisVar);
    conditions.SetXIndex(currentList->XComponent());
    ResetComputations(true);
  }
  if (r.yAxisVar != currentList->YAxisVar(true)) {
    currentList->SetYAxisVar(r.yAxisVar);
    conditions.SetYIndex(currentList->YComponent());
    ResetComputations(true);
  }
  // Otherwise the record's range holds the view limits of an axis, and storing them would
  // overwrite the list's own range. It comes last, after the axes and the independent variable
  // have been set.
  if (r.NeitherAxisShowsIndependent()) SetRange(r.startValue, r.rangeStart, r.rangeEnd);
}
