// The chart base's interaction: the selection and picking, the position
// and selection texts, dragging a value with undo, regression curves in
// the owner list, the curves' colours and removal, and the stored settings.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/selection/geometry_object_selector.h"
#include "geometry/selection/graph_selections.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/derived_views.h"
#include "plot/charts/data/spread_graph_data.h"
#include "plot/charts/data/stacked_calc_graph_data.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/regression/regression_function.h"
#include "plot/charts/regression/selection_clipboard.h"
#include "sheet/model/charts/chart_settings.h"
#include "system/messages.h"

namespace {

// Handles a chart's interaction through one current selection, which is either a data point or a
// curve of the owner list. PickAt finds a candidate and SetSelection makes it current; the kind is
// tested before each cast to the matching type. A drag keeps a snapshot of the point, changes the
// value in the data and can be exchanged back and forth by UndoDrag. Regression curves live only
// in the owner list, so questions about them walk that list and find nothing when it is null.
// Settings are gathered from the same data, flags and list.
constexpr uint32_t kInsufficientDataText = 1499;
constexpr uint32_t kValuesIgnoredText = 1500;

// The display bits a curve gets when it is chosen or added: not marked,
// pen bit 14 off, pen bits 12 and 13 on.
void SetChosenCurveBits(gobject* o) {
  o->displayFlags = static_cast<uint16_t>((o->displayFlags & ~(gdisplay::kMarked | 0x4000)) | 0x3000);
}

CGRegressionFunction* AsRegression(gobject* o) {
  // The type code is compared before the cast, so this can be applied to any object of the owner
  // list, null included.
  return o != nullptr && o->GetCEType() == CGRegressionFunction::kCEType ? static_cast<CGRegressionFunction*>(o)
                                                                          : nullptr;
}

QVString RegressionFormulaText(const gobject* curve) {
  QVString out;
  // The hook passes a const object while AsRegression takes a plain one, hence the cast. Other
  // curves give an empty text.
  if (CGRegressionFunction* r = AsRegression(const_cast<gobject*>(curve))) r->GetFormulaText(out);
  return out;
}

// The selection of a chart curve; for a regression curve its text is the
// fitted formula.
GeometrySelection* NewCurveSelection(gobject* curve) {
  // Installed before the selection is created, so the formula is available whenever its text is
  // asked for.
  geomsel::SetRegressionFormulaTextHook(RegressionFormulaText);
  return new geomsel::FunctionGeometrySelection(curve);
}

}  // namespace

// ---- selection ----

void CalcGraph::SetSelection(GeometrySelection* selection) {
  // PickAt may return the selection already held; handing it back here changes nothing.
  if (selection == selection_.Get()) return;
  selection_ = GeometrySelectionRef(selection);
}

// Point 0 stands for the series, whether or not it has a value.
void CalcGraph::SelectSeries(int32_t series) { SetSelection(new CalcGraphSelection(data_.Get(), 0, series, 0)); }

bool CalcGraph::IsDataSelection() const {
  return selection_.Get() != nullptr && selection_.Get()->GetKind() == CalcGraphSelection::kKind;
}

CalcGraphSelection* CalcGraph::SelectedPoint() const {
  // Only the kind is tested. A caller that needs the selection to be of this chart's data compares
  // Data() itself, as MoveSelectedValue does.
  if (!IsDataSelection()) return nullptr;
  return static_cast<CalcGraphSelection*>(selection_.Get());
}

bool CalcGraph::GetSelectedPoint(int32_t& point, int32_t& series) const {
  const CalcGraphSelection* s = SelectedPoint();
  // On failure the outputs are left as they were, so callers set them beforehand.
  if (s == nullptr) return false;
  point = s->Point();
  series = s->Series();
  return true;
}

bool CalcGraph::GetSelectedPosition(OBCDPoint& out) {
  int32_t p = 0, s = 0;
  if (!GetSelectedPoint(p, s)) return false;
  GetPointPosition(out, p, s);
  return true;
}

int32_t CalcGraph::GetSelectedPositionMask() {
  int32_t p = 0, s = 0;
  // A point that cannot be edited gives mask 0, and FormatPosition then produces an empty text.
  if (!GetSelectedPoint(p, s) || !data_->IsEditable(p, s)) return 0;
  return GetPositionMask();
}

GeometrySelection* CalcGraph::PickAt(const OBCDRect& rect, const OBCDPoint& at, bool& same, bool& second) {
  same = false;
  second = false;
  int32_t sp = 0, ss = 0;
  // The selected point is tried before everything else, so it stays selected even where a lower
  // series overlaps it.
  if (GetSelectedPoint(sp, ss) && HitTestSelection(rect, sp, ss)) {
    same = true;
    return selection_.Get();
  }
  const ChartEdgeRules edges = GetChartEdgeRules(data_.Get());
  // Type 13 is exempt from the point-edge rule because its points are not only the two ends of a
  // series: every one can be picked.
  const bool everyPoint = GetChartType() == 13;
  const int32_t first = GetFirstSeries(), last = data_->GetSeriesCount() - 1;
  // The first pass tests positions over all series and the second tests shapes, so a point's
  // position in a high series wins over the area of a column in a low one.
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t s = first; s <= last; ++s) {
      // Of five series starting at 0, the edge rule leaves 0 and 4.
      if (edges.series && s != first && s != last) continue;
      const int32_t count = data_->GetPointCountOf(s);
      for (int32_t p = 0; p < count; ++p) {
        if (edges.points && !everyPoint && p != 0 && p != count - 1) continue;
        if (!(pass == 0 ? HitTestPosition(rect, p, s) : HitTestShape(rect, p, s))) continue;
        // Choosing a data point takes the mark off all curves, so the two kinds never appear
        // chosen together.
        if (owner_ != nullptr) owner_->SetMarkedAll(false);
        return new CalcGraphSelection(data_.Get(), p, s, GetSelectionKind());
      }
    }
  }
  (void)at;
  // Curves are considered only after no data element was hit.
  if (owner_ == nullptr) return nullptr;
  owner_->SetMarkedAll(false);
  geomsel::GeometryObjectSelector selector(owner_);
  gobject* found = selector.PickAt(rect, 0);
  if (found == nullptr) return nullptr;
  found->displayFlags |= gdisplay::kMarked;
  GeometrySelection* current = selection_.Get();
  // The object is compared, not the selection, since every pick of a curve would otherwise make a
  // new selection for it.
  same = current != nullptr && current->GetKind() == kChartCurveSelectionKind && current->GetObject(0) == found;
  // The curve already selected answers the current selection, as a selected
  // point does: the caller keeps no element it is told is the same.
  if (same) return current;
  return NewCurveSelection(found);
}

void CalcGraph::DrawSelection(TZWorldWindow& w, uint32_t, GeometrySelection* selection) {
  // Data points are left to the chart classes, which know where their points lie.
  if (selection == nullptr || selection->GetKind() != kChartCurveSelectionKind) return;
  if (gobject* curve = selection->GetObject(0)) curve->DrawMarked(&w, true);
}

// ---- texts ----

void CalcGraph::GetSelectionText(QVString& out) {
  out = QVString();
  GeometrySelection* s = selection_.Get();
  if (s == nullptr) return;
  if (s->GetKind() == kChartCurveSelectionKind) {
    gobject* o = s->GetObject(0);
    if (o == nullptr) return;
    if (CGRegressionFunction* r = AsRegression(o))
      r->GetFormulaText(out);
    else if (auto* f = dynamic_cast<gfunction*>(o))
      out = f->GetExpressionText();
    // Asking for the text also changes the curve: it clears the mark that PickAt set and adjusts
    // the pen bits.
    SetChosenCurveBits(o);
    return;
  }
  if (s->GetKind() == CalcGraphSelection::kKind) s->GetText(&out);
}

void CalcGraph::FormatPosition(QVString& out, OBCD x, OBCD y) {
  out = QVString();
  const int32_t mask = GetSelectedPositionMask();
  const int32_t kind = data_->GetKind();
  // Data stacked to 100 keeps its coordinates as they are; for other data they are turned back
  // into data values.
  if (kind != kCalcGraphDataStacked100 && kind != kCalcGraphDataStacked100Column) {
    const int32_t type = GetChartType();
    // These types have their values along x, so the two unscalings change places.
    if (type == 6 || type == 9 || type == 10) {
      data_->UnscaleY(x);
      UnscaleX(y);
    } else {
      UnscaleX(x);
      data_->UnscaleY(y);
    }
  }
  if ((mask & 1) != 0) out = FormatChartValue(x, 4);
  if ((mask & 2) != 0) {
    // The comma appears only when x was written: mask 3 gives both numbers, mask 2 gives y alone.
    if (!out.IsEmpty()) out.AppendCString(",");
    out.Append(FormatChartValue(y, 4));
  }
}

// ---- dragging ----

void CalcGraph::SnapshotSelection() {
  CalcGraphSelection* s = SelectedPoint();
  if (s == nullptr) return;
  delete dragSnapshot_;
  // A copy, so the snapshot keeps its point when the selection later changes.
  dragSnapshot_ = new CalcGraphSelection(*s);
  dragOldValue_ = dragSnapshot_->GetValue();
  // For this point kind x comes from column 0 of the source data, so it is saved separately along
  // with the value.
  if (dragSnapshot_->PointKind() == 1) {
    CalcGraphDataRef source;
    s->Data()->GetSource(source);
    source->GetValue(dragOldX_, s->Point(), 0);
  }
}

void CalcGraph::MoveSelectedValue(OBCD d) {
  CalcGraphSelection* s = SelectedPoint();
  if (s == nullptr || s->Data() != data_.Get() || !data_->IsEditable(s->Point(), s->Series())) return;
  // The selection mode snapshots when a drag starts; a drag without one
  // keeps the value it starts from.
  if (dragSnapshot_ == nullptr || dragSnapshot_->Point() != s->Point() || dragSnapshot_->Series() != s->Series())
    SnapshotSelection();
  OBCD v;
  data_->GetValue(v, s->Point(), s->Series());
  // Each step adds to the present value: from 3, two moves of 0.5 give 4, while the snapshot still
  // holds 3 for undo.
  data_->SetValue(s->Point(), s->Series(), ObcdPlus(v, d));
}

void CalcGraph::DragSelection(OBCD, OBCD dy, OBCD) {
  MoveSelectedValue(dy);
  // Curves are not fitted again during a drag; the call still drops the selection if its point has
  // lost its value.
  Update(false);
}

void CalcGraph::UndoDrag() {
  if (dragSnapshot_ == nullptr) return;
  // The present value is read before it is overwritten and becomes the next old value. After a
  // drag from 3 to 5, the first call writes 3 and keeps 5, the second writes 5 and keeps 3. The
  // snapshot's point is used, whatever is selected now.
  const OBCD now = dragSnapshot_->GetValue();
  dragSnapshot_->SetValue(dragOldValue_);
  dragOldValue_ = now;
  if (dragSnapshot_->PointKind() == 1) {
    CalcGraphDataRef source;
    dragSnapshot_->Data()->GetSource(source);
    OBCD x;
    source->GetValue(x, dragSnapshot_->Point(), 0);
    source->SetValue(dragSnapshot_->Point(), 0, dragOldX_);
    // x was written to the source beneath the data, so the data must be computed anew.
    dragSnapshot_->Data()->Recalculate();
    dragOldX_ = x;
  }
  std::swap(currentView, previousView);
}

void CalcGraph::ForgetDrag() {
  delete dragSnapshot_;
  dragSnapshot_ = nullptr;
  // Both views are made equal, so no earlier view is left to return to.
  previousView = currentView;
}

void CalcGraph::Update(bool refit) {
  if (refit && owner_ != nullptr) {
    CGRegressionFunction* last = nullptr;
    gob_iterator it;
    // The first walk only finds the last regression curve; the second fits all of them and lets
    // that one alone show results, so earlier curves do not present theirs too.
    for (gobject* o = owner_->First(it); o != nullptr; o = owner_->Next(it))
      if (CGRegressionFunction* r = AsRegression(o)) last = r;
    const bool show = ChartResultsShown();
    for (gobject* o = owner_->First(it); o != nullptr; o = owner_->Next(it))
      if (CGRegressionFunction* r = AsRegression(o)) r->Recompute(show && r == last);
  }
  int32_t p = 0, s = 0;
  // Done after the fitting and also without it, so no later call works on a point that has no
  // value.
  if (GetSelectedPoint(p, s) && !IsPointValid(p, s)) SetSelection(nullptr);
}

// ---- regressions ----

int32_t CalcGraph::GetRegressionSeries() {
  int32_t p = 0, s = 0;
  // A selected point decides even when the chart has several series; with no selection, several
  // series are ambiguous and give −1.
  if (GetSelectedPoint(p, s)) return s;
  if (GetSeriesCount() == 1) return GetFirstSeries();
  return -1;
}

bool CalcGraph::GetRegressionData(CalcGraphDataRef& out) {
  const int32_t s = GetRegressionSeries();
  if (s < 0) return false;
  // The fit gets two parts joined into one data object: an index over the points, and the single
  // series s cut out of the data.
  CalcGraphDataRef index(new CalcGraphDataIndex(data_->GetPointCount()));
  CalcGraphDataRef column(new CalcGraphDataSubinterval(data_.Get(), s, s));
  out.Assign(new CalcGraphDataUnion(index.Get(), column.Get()));
  return true;
}

CGRegressionFunction* CalcGraph::AddRegression(int32_t type, bool showResults, uint16_t colour) {
  CalcGraphDataRef regression;
  if (!GetRegressionData(regression)) return nullptr;
  // The smart pointer frees the calculator if there are too few points; release() hands it over to
  // the curve.
  std::unique_ptr<CGRegressionCalculator> calculator(NewRegressionCalculator(type, regression.Get()));
  if (calculator == nullptr || !calculator->HasEnoughPoints()) return nullptr;
  auto* curve = new CGRegressionFunction(calculator.release(), showResults, colour);
  curve->SetChangeState(2);
  if (owner_ != nullptr)
    owner_->Append(curve);
  else
    delete curve;
  // Without a list the curve has just been deleted, so null is returned in its place.
  return owner_ != nullptr ? curve : nullptr;
}

bool CalcGraph::HasRegression(int32_t type) {
  const int32_t s = GetRegressionSeries();
  if (s < 0 || owner_ == nullptr) return false;
  gob_iterator it;
  for (gobject* o = owner_->First(it); o != nullptr; o = owner_->Next(it)) {
    CGRegressionFunction* r = AsRegression(o);
    // A curve that is undefined or hidden does not count as present, even if its model and series
    // match.
    if (r == nullptr || !r->IsDefined() || !r->IsVisible()) continue;
    RegressionInfo info{};
    r->GetRegressionInfo(info);
    if (info.series == s && info.typeCode == type) return true;
  }
  return false;
}

int32_t CalcGraph::CheckRegressions() {
  CGRegressionFunction* last = nullptr;
  if (owner_ != nullptr) {
    gob_iterator it;
    for (gobject* o = owner_->First(it); o != nullptr; o = owner_->Next(it))
      if (CGRegressionFunction* r = AsRegression(o)) last = r;
  }
  if (last != nullptr) {
    // Only the last curve is judged. Its data check takes precedence, and 1499 appears only when
    // that check finds nothing yet the curve is undefined.
    const int32_t code = last->Calculator()->CheckData();
    if (code != 0) return code;
    if (!last->IsDefined()) return 1499;
  }
  return 0;
}

const char* CalcGraph::RegressionNotice() {
  // The check runs once, and its code picks a message with a built-in text to fall back on; code
  // 1499 leads to no notice.
  const int32_t check = CheckRegressions();
  if (check == 1) return shell::MessageTextOr(kInsufficientDataText, "Insufficient Data");
  if (check == 2) return shell::MessageTextOr(kValuesIgnoredText, "Values \xEE\x12 0 ignored");
  return nullptr;
}

// ---- the owner list's curves ----

QVClipboard* CalcGraph::CopySelectionObject() {
  GeometrySelection* s = selection_.Get();
  if (s == nullptr) return nullptr;
  // Each branch creates a new selection object, so the clipboard does not share the one held by
  // the chart.
  if (s->GetKind() == kChartCurveSelectionKind)
    return new SingleGeometrySelectionClipboard(NewCurveSelection(s->GetObject(0)));
  if (s->GetKind() == CalcGraphSelection::kKind)
    return new SingleGeometrySelectionClipboard(new CalcGraphSelection(*static_cast<CalcGraphSelection*>(s)));
  return nullptr;
}

bool CalcGraph::BeginCurveColour() {
  GeometrySelection* s = selection_.Get();
  gobject* curve = s != nullptr && s->GetKind() == kChartCurveSelectionKind ? s->GetObject(0) : nullptr;
  if (curve == nullptr) return false;
  // The curve is remembered apart from the selection, so SetCurveColour goes on changing this one
  // even if another is selected meanwhile.
  curveForColour_ = curve;
  curveOldColour_ = curve->attrB;
  return true;
}

void CalcGraph::SetCurveColour(uint16_t colour) {
  // Does nothing until BeginCurveColour has succeeded, or after the remembered curve was deleted.
  if (curveForColour_ == nullptr) return;
  SetChosenCurveBits(curveForColour_);
  curveForColour_->attrB = colour;
}

void CalcGraph::DeleteSelectedCurve() {
  GeometrySelection* s = selection_.Get();
  gobject* curve = s != nullptr && s->GetKind() == kChartCurveSelectionKind ? s->GetObject(0) : nullptr;
  if (curve == nullptr || owner_ == nullptr) return;
  owner_->SetMarkedAll(false);
  owner_->SetMarkedThroughOwnerAll(false);
  // Removal takes two steps: the object is flagged, then the list takes out whatever is flagged.
  curve->engineFlags |= gengine::kDoomed;
  owner_->MarkDoomedRemoved();
  // From here on the pointer is only compared, not followed. The remembered curve and the
  // selection are both cleared so that neither refers to a removed object.
  if (curve == curveForColour_) curveForColour_ = nullptr;
  SetSelection(nullptr);
}

void CalcGraph::DeleteAllCurves() {
  if (owner_ == nullptr) return;
  owner_->SetMarkedAll(false);
  owner_->SetMarkedThroughOwnerAll(false);
  gob_iterator it;
  // Every object is flagged, not just the regressions, and removal waits until the walk is over so
  // that the iterator is not disturbed.
  for (gobject* o = owner_->First(it); o != nullptr; o = owner_->Next(it)) o->engineFlags |= gengine::kDoomed;
  owner_->MarkDoomedRemoved();
  curveForColour_ = nullptr;
  // Clears the selection even when it is a data point.
  SetSelection(nullptr);
}

void CalcGraph::AddObject(gobject* object) {
  // Without a list the object is not taken, and it stays with the caller.
  if (object == nullptr || owner_ == nullptr) return;
  SetChosenCurveBits(object);
  object->SetChangeState(2);
  owner_->Append(object);
}

// ---- settings ----

void CalcGraph::SaveSettings(CalcGraphSettings* settings) {
  if (settings == nullptr) return;
  // Fills the whole definition first; its colour link is replaced at the end with the one the
  // chart reports.
  GetChartDefinition(data_.Get(), settings->definition);
  settings->chartType = static_cast<uint32_t>(GetChartTypeOf());
  settings->flags = flags_;
  // Entries are collected first because the count has to be set before any entry is stored.
  std::vector<ChartRegressionEntry> entries;
  if (owner_ != nullptr) {
    gob_iterator it;
    for (gobject* o = owner_->First(it); o != nullptr; o = owner_->Next(it)) {
      const CGRegressionFunction* r = AsRegression(o);
      if (r == nullptr) continue;
      RegressionInfo info{};
      r->GetRegressionInfo(info);
      entries.push_back({static_cast<uint32_t>(info.typeCode), static_cast<uint32_t>(info.series), r->attrB});
    }
  }
  settings->SetRegressionCount(static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) settings->SetRegression(static_cast<int32_t>(i), entries[i]);
  GetBins(settings->binStart, settings->binWidth);
  // Bit 2 is rewritten from HasBins, so whatever flags_ held there does not reach the settings.
  settings->flags = static_cast<uint16_t>(HasBins() ? settings->flags | 0x0004 : settings->flags & ~0x0004);
  settings->definition.colourLink = GetColourLink() ? 1 : 0;
}

// ---- switching variants ----

CalcGraph* CalcGraph::CloneUnstacked() {
  auto* copy = static_cast<CalcGraph*>(Clone());
  CalcGraphDataRef base;
  data_->GetBaseData(base);
  // Clone gives the copy the chart's present data, which is then exchanged for its base; this
  // chart keeps its own data.
  copy->SetData(base.Get());
  return copy;
}

CalcGraph* CalcGraph::CloneStacked() {
  auto* copy = static_cast<CalcGraph*>(Clone());
  CalcGraphDataRef base;
  data_->GetBaseData(base);
  // Stacking starts from the base and not from the present data, so a chart that is already
  // stacked is not stacked a second time.
  copy->SetData(new StackedCalcGraphData(base.Get()));
  return copy;
}

CalcGraph* CalcGraph::CloneStacked100() {
  auto* copy = static_cast<CalcGraph*>(Clone());
  CalcGraphDataRef base;
  data_->GetBaseData(base);
  // Also built on the base, so switching from plain stacking to this form does not carry the
  // earlier sums along.
  copy->SetData(new Stacked100CalcGraphData(base.Get()));
  return copy;
}
