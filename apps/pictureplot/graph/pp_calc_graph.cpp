// Picture Plot's graphs: the marks, the selection text by view, the refits
// in the view of "@PPMODE", the regression and function curves and the
// drag that may keep x.
#include "apps/pictureplot/graph/pp_calc_graph.h"

#include <cstring>
#include <memory>
#include <string>

#include "algebra/core/input/text_variables.h"
#include "numbers/obcd_values.h"
#include "apps/pictureplot/graph/picture_plot_mark.h"
#include "apps/pictureplot/picture_plot_document_format.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/ggraph.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/framework/tz_world_window.h"
#include "storage/memory/item_services.h"

namespace {

constexpr uint32_t kFunctionTypeCode = 17;
constexpr uint32_t kRegressionCEType = CGRegressionFunction::kCEType;

// The type code alone does not tell a PPCGRegressionFunction from a plain CGRegressionFunction, so
// the dynamic_cast decides after the cheap test. A null object gives null.
PPCGRegressionFunction* AsPPRegression(gobject* o) {
  return o != nullptr && o->GetCEType() == kRegressionCEType ? dynamic_cast<PPCGRegressionFunction*>(o) : nullptr;
}

// Clears kMarked and 0x4000, sets 0x3000 and leaves the other flags as they were.
void SetChosenCurveBits(gobject* o) {
  o->displayFlags = static_cast<uint16_t>((o->displayFlags & ~(gdisplay::kMarked | 0x4000)) | 0x3000);
}

// "@PPMODE" of "@APLWORK", stored big-endian; false when it cannot be read.
bool ReadViewMode(int32_t& mode) {
  uint32_t raw = 0;
  if (McsReadIntegerVariable("@APLWORK", "@PPMODE", &raw) != 0) return false;
  // Assembled byte by byte, so the result does not depend on the host's byte order: bytes 00 00 00
  // 02 give 2.
  const auto* b = reinterpret_cast<const uint8_t*>(&raw);
  mode = static_cast<int32_t>((uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3]);
  return true;
}

}  // namespace

// PPCalcGraph does not derive from Graph, so this is a cast sideways through the complete object.
// It needs the dynamic_cast, and gives null for a graph without a Picture Plot side.
PPCalcGraph* AsPPCalcGraph(Graph* graph) { return dynamic_cast<PPCalcGraph*>(graph); }

// ---- texts ----

void PPCalcGraph::GetSelectionText(QVString& out, int32_t axes, int32_t tool) {
  // Cleared first, so the early returns below leave an empty text and not the caller's old one.
  out = QVString();
  GeometrySelection* s = chart_.GetSelection();
  if (s == nullptr) {
    if (tool != 3) out = QVString(axes == 1 ? "t-x" : axes == 2 ? "t-y" : "x-y");
    return;
  }
  // The chart's text: a point's own text, or a curve's formula (or its
  // defining text) with the curve's chosen bits set.
  QVString own;
  chart_.GetSelectionText(own);
  if (s->GetKind() != kChartCurveSelectionKind) {
    const char* colon = std::strchr(own.Text(), ':');
    // With no colon, or nothing before it, the text stays empty. The rest keeps its colon: "P:2,3"
    // becomes "t,x:2,3" for axes 1.
    if (colon == nullptr || colon == own.Text()) return;
    const QVString rest(colon);
    out.Format(axes == 1 ? "t,x%s" : axes == 2 ? "t,y%s" : "x,y%s", rest.Text());
    return;
  }
  // A formula "2x+1" reads "y=2x+1" for axes 0, "x=2t+1" for axes 1 and "y=2t+1" for axes 2.
  if (axes == 1 || axes == 2) own.ReplaceAll('x', 't');
  out.Format(axes == 1 ? "x=%s" : "y=%s", own.Text());
}

// ---- refits ----

void PPCalcGraph::UpdatePP(bool refit) {
  gob_list* owner = chart_.Owner();
  int32_t mode = 0;
  // The order of the tests matters: the variable is read only for a refit with an owner list, and
  // a failed read leaves the curves with their present fit.
  if (refit && owner != nullptr && ReadViewMode(mode)) {
    gob_iterator it;
    for (gobject* o = owner->First(it); o != nullptr; o = owner->Next(it))
      if (PPCGRegressionFunction* r = AsPPRegression(o)) r->Recompute(false, mode);
  }
  // Runs without a refit too, since the selected point can have lost its value either way. The two
  // numbers are meaningful only once GetSelectedPoint has returned true, hence its place first in
  // the test.
  int32_t p = 0, series = 0;
  if (chart_.GetSelectedPoint(p, series) && !chart_.IsPointValid(p, series)) chart_.SetSelection(nullptr);
}

void PPCalcGraph::UpdateWithMode(bool refit, int32_t mode) {
  gob_list* owner = chart_.Owner();
  if (refit && owner != nullptr) {
    gob_iterator it;
    for (gobject* o = owner->First(it); o != nullptr; o = owner->Next(it)) {
      PPCGRegressionFunction* r = AsPPRegression(o);
      if (r == nullptr) continue;
      QVString formula;
      r->GetFormulaText(formula);
      // An empty formula text marks the curve to be rebuilt from its function, with the curve
      // itself passed as the source. The mode plays no part in that call.
      if (formula.IsEmpty())
        r->RecomputeFromFunction(r, false);
      else
        r->Recompute(false, mode);
    }
  }
  int32_t p = 0, series = 0;
  if (chart_.GetSelectedPoint(p, series) && !chart_.IsPointValid(p, series)) chart_.SetSelection(nullptr);
}

// ---- regressions ----

bool PPCalcGraph::GetRegressionSeries(int32_t& series) {
  int32_t p = 0;
  // A selected point wins whatever the number of series. Without one, three or more series leave
  // the choice open and the answer is false.
  if (chart_.GetSelectedPoint(p, series)) return true;
  const int32_t count = chart_.GetSeriesCount();
  if (count != 1 && count != 2) return false;
  series = chart_.GetFirstSeries();
  return true;
}

bool PPCalcGraph::HasRegression(int32_t type) {
  int32_t s = 0;
  gob_list* owner = chart_.Owner();
  if (!GetRegressionSeries(s) || owner == nullptr) return false;
  gob_iterator it;
  for (gobject* o = owner->First(it); o != nullptr; o = owner->Next(it)) {
    if (o->GetCEType() != kRegressionCEType) continue;
    auto* r = static_cast<CGRegressionFunction*>(o);
    if (!r->IsDefined() || !r->IsVisible()) continue;
    RegressionInfo info{};
    r->GetRegressionInfo(info);
    // The neighbour counts as well: with s = 1 a curve fitted to series 1 or 2 matches, one fitted
    // to series 3 does not.
    if (info.typeCode == type && (info.series == s || info.series == s + 1)) return true;
  }
  return false;
}

PPCGRegressionFunction* PPCalcGraph::AddRegression(int32_t type, bool showResults, int32_t mode) {
  if (type < 1 || type > 12) return nullptr;
  CalcGraphDataRef data;
  gob_list* owner = chart_.Owner();
  if (owner == nullptr || !chart_.GetRegressionData(data)) return nullptr;
  // The unique_ptr frees the calculator on the early returns; release() hands it to the curve once
  // nothing can refuse any more. The mode is set before HasEnoughPoints, so the points are judged
  // with the requested view already in place.
  std::unique_ptr<PPCGRegressionCalculator> calculator(NewPicturePlotRegressionCalculator(type, data.Get()));
  if (calculator == nullptr) return nullptr;
  calculator->SetViewMode(mode);
  if (!calculator->HasEnoughPoints()) return nullptr;
  auto* curve = new PPCGRegressionFunction(calculator.release(), showResults, mode);
  curve->SetChangeState(2);
  owner->Append(curve);
  return curve;
}

CGRegressionFunction* PPCalcGraph::AddChartRegression(int32_t type, bool showResults, uint16_t colour) {
  return chart_.AddRegression(type, showResults, colour);
}

PPCGRegressionFunction* PPCalcGraph::AddFunctionCurve(bool showResults, uint16_t colour, const gfunction* function,
                                                       int32_t functionNumber) {
  gob_list* owner = chart_.Owner();
  if (owner == nullptr) return nullptr;
  CalcGraphDataRef data;
  // Missing regression data is no failure here, unlike in AddRegression: the curve follows its
  // function, so the calculator is built on an empty reference instead.
  if (!chart_.GetRegressionData(data)) data = CalcGraphDataRef();
  auto* curve = new PPCGRegressionFunction(new PPCGFunctionRegressionCalculator(data.Get()), showResults, colour,
                                           function, functionNumber);
  curve->SetChangeState(2);
  owner->Append(curve);
  return curve;
}

void PPCalcGraph::SetCurveColour(uint16_t colour) {
  GeometrySelection* s = chart_.GetSelection();
  gobject* curve = s != nullptr && s->GetKind() == kChartCurveSelectionKind ? s->GetObject(0) : nullptr;
  if (curve == nullptr) return;
  SetChosenCurveBits(curve);
  // The curve on screen takes the colour before the stored function is looked at, so it changes
  // even when one of the returns below is taken.
  curve->attrB = colour;
  PPCGRegressionFunction* r = AsPPRegression(curve);
  const int32_t n = r != nullptr ? r->FunctionNumber() : 0;
  if (n < 1 || n > 5) return;
  // The stored function keeps the colour for the next rebuild of the graph:
  // its attribute words take it, its text stays as it is.
  StoredFunction stored;
  // The two reads report in opposite ways: ReadStoredFunction gives 0 on failure,
  // ReadTextVarAttributes gives 0 on success.
  if (ReadStoredFunction(n, &stored) == 0) return;
  const std::string name = "py" + std::to_string(n);
  uint8_t attributes[8] = {};
  if (ReadTextVarAttributes("system", name.c_str(), attributes) != 0) return;
  uint32_t words[2] = {};
  std::memcpy(words, attributes, sizeof words);
  // The colour is the low half of the second word, and the high half is the record's last word,
  // which must survive: 0xFFFF0000 with colour 0xF986 becomes 0xFFFFF986.
  words[1] = (words[1] & 0xFFFF0000u) | colour;
  std::memcpy(attributes, words, sizeof words);
  WriteTextVarAttributes("system", name.c_str(), attributes);
}

bool PPCalcGraph::HasSingleFunction() {
  gob_list* owner = chart_.Owner();
  if (owner == nullptr) return false;
  int32_t count = 0;
  gob_iterator it;
  for (gobject* o = owner->First(it); o != nullptr; o = owner->Next(it))
    if (o->GetTypeCode() == kFunctionTypeCode) ++count;
  return count == 1;
}

gobject* PPCalcGraph::FindFirstFunction() {
  gob_list* owner = chart_.Owner();
  if (owner == nullptr) return nullptr;
  gob_iterator it;
  for (gobject* o = owner->First(it); o != nullptr; o = owner->Next(it))
    if (o->GetTypeCode() == kFunctionTypeCode) return o;
  return nullptr;
}

// ---- drawing ----

void PPCalcGraph::DrawPoints(TZWorldWindow& w) {
  // Emptied before the early return, so DrawnMarks never reports marks of an earlier drawing when
  // nothing is drawn now.
  marks_.clear();
  chart_.PrepareClip(w);
  CalcGraphData* data = chart_.GetData();
  if (data == nullptr || (chart_.ChartFlags() & kChartMarks) == 0) return;
  const ChartEdgeRules edges = GetChartEdgeRules(data);
  const int32_t seriesCount = data->GetSeriesCount(), count = data->GetPointCount();
  for (int32_t s = chart_.GetFirstSeries(); s < seriesCount; ++s) {
    // The edge rules thin out the drawing: edges.series leaves just the last series, and
    // edges.points just the first and last point, so 0 and 3 of four.
    if (edges.series && s != seriesCount - 1) continue;
    for (int32_t p = 0; p < count; ++p) {
      if (edges.points && p != 0 && p != count - 1) continue;
      if (!chart_.IsPointValid(p, s)) continue;
      OBCDPoint at;
      chart_.GetPointPosition(at, p, s);
      chart_.ClampPoint(at);
      const QVPoint c = w.WorldToScreen(at);
      const uint16_t colour = chart_.GetSeriesColour(p, s);
      // Each set pixel as a one-pixel line.
      for (int32_t row = 0; row < kPicturePlotMarkSide; ++row) {
        // Half the side is 9 in integer division, so rows 0 to 18 cover c.y - 9 to c.y + 9 and row
        // 9 lies on the point. Columns work the same way.
        const int32_t y = c.y + row - kPicturePlotMarkSide / 2;
        for (int32_t col = 0; col < kPicturePlotMarkSide; ++col) {
          if ((kPicturePlotMarkRows[row] >> col & 1u) == 0) continue;
          // The sums are made in 32 bits and clamped, because a mark near the limit of the 16-bit
          // screen coordinates would otherwise wrap round.
          const QVPoint pixel(QVClamp16(c.x + col - kPicturePlotMarkSide / 2), QVClamp16(y));
          w.DrawScreenSegmentPoints(pixel, pixel, colour);
        }
      }
      // Only the point number is kept, so points of several series in the same row give entries
      // with equal numbers.
      marks_.push_back({p, c.x, c.y});
    }
  }
}

// ---- the two graphs ----

PPScatterCalcGraph::PPScatterCalcGraph(CalcGraphData* data, gob_list* owner)
    : ScatterCalcGraph(data, owner), PPCalcGraph(static_cast<CalcGraph&>(*this)) {
  data_->SetXFirst(true);
}

Graph* PPScatterCalcGraph::Clone() const {
  // Built through the constructor so that the copy's chart reference is bound to the copy itself
  // and not to this graph. Data and owner are shared, and the list of drawn marks starts empty.
  auto* copy = new PPScatterCalcGraph(data_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

void PPScatterCalcGraph::DragPoint(OBCD dx, OBCD dy, OBCD* newY) {
  int32_t p = 0, s = 0;
  // The selection must belong to this graph's own data; otherwise the numbers would address a
  // point in the wrong table.
  if (!GetSelectedPoint(p, s) || SelectedPoint()->Data() != data_.Get()) return;
  {
    // Must come before the writes, while the data still holds the old values.
    SnapshotSelection();
    OBCD v;
    // A y that cannot be edited is skipped and newY is then left untouched, so the caller should
    // give it a value beforehand.
    if (data_->IsEditable(p, s)) {
      data_->GetValue(v, p, s);
      v = ObcdPlus(v, dy);
      data_->SetValue(p, s, v);
      if (newY != nullptr) *newY = v;
    }
    // Passing newY is what holds x still. Column 0 holds the x values and has its own test, so x
    // can move even where y is fixed.
    if (newY == nullptr && data_->IsEditable(p, 0)) {
      data_->GetValue(v, p, 0);
      data_->SetValue(p, 0, ObcdPlus(v, dx));
    }
  }
  Update(true);
}

PPSingleColumnScatterCalcGraph::PPSingleColumnScatterCalcGraph(CalcGraphData* data, gob_list* owner)
    : SingleColumnScatterCalcGraph(data, owner), PPCalcGraph(static_cast<CalcGraph&>(*this)) {}

Graph* PPSingleColumnScatterCalcGraph::Clone() const {
  auto* copy = new PPSingleColumnScatterCalcGraph(data_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}
