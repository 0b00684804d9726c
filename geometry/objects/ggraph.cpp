// The function-graph objects over the plot framework's graphs.
#include "geometry/objects/ggraph.h"

#include "geometry/constraints/construction.h"
#include "mathobjects/geometry_classification.h"
#include "numbers/obcd_values.h"
#include "plot/framework/cas_expression_function.h"
#include "plot/framework/function_graphs.h"
#include "plot/framework/root_finders.h"
#include "plot/framework/tz_world_window.h"
#include "framework/tz_window.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// The expression of text with x, y, t, r and θ given their private names.
QVExpression PrivateExpression(const char* text) {
  QVExpression e(text, 0);
  if (e.IsValid()) RenameToInternalVariables(e.GetTree());
  return e;
}

}  // namespace

ggraph::~ggraph() {
  if (savedGraph != graph) delete savedGraph;
  delete graph;
}

void ggraph::SetGraph(Graph* replacement) {
  if (graph != savedGraph) delete graph;
  graph = replacement;
  InvalidatePlot();
}

bool ggraph::IsPlotCurrent(const TZWorldWindow* view) const {
  return plotDirty == 0 && ObcdEqual(view->xPixelsPerUnit, viewKeyA) && ObcdEqual(view->yPixelsPerUnit, viewKeyB) &&
         ObcdEqual(view->origin.x, viewKeyOrigin.x) && ObcdEqual(view->origin.y, viewKeyOrigin.y);
}

void ggraph::Draw(TZWorldWindow* view) {
  if (view == nullptr || graph == nullptr || !IsDefined() || !IsShown()) return;
  const uint32_t style = (displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift;
  const int32_t width = (style == 0 ? 1 : static_cast<int32_t>(style)) + (IsMarked() ? 2 : 0);
  if (view->canvas != nullptr) view->canvas->LineWidth = static_cast<uint8_t>(width);
  if (alwaysReplot == 0 && IsPlotCurrent(view)) {
    plotCache.Draw(*view, attrB);
  } else {
    plotCache.Reset();
    graph->PlotCurve(*view, &plotCache, attrB);
    plotCache.Trim();
    plotDirty = 0;
    viewKeyA = view->xPixelsPerUnit;
    viewKeyB = view->yPixelsPerUnit;
    viewKeyOrigin = view->origin;
  }
  if (view->canvas != nullptr) view->canvas->LineWidth = 1;
}

bool ggraph::GetConstruction(construction** out, bool make) {
  if (rank != 0) return false;
  return GiveConstruction<null_construction>(out, make, this);
}

OBCDPoint ggraph::PointAtParameter(OBCDPoint* out, OBCD t, int32_t, int32_t) {
  OBCDPoint p;
  if (graph != nullptr) p = OBCDPoint(graph->XAt(t), graph->YAt(t));
  if (out != nullptr) *out = p;
  return p;
}

OBCDPoint ggraph::NearestPointNear(OBCDPoint* out, OBCDPoint near, OBCD* parameter) {
  OBCDPoint p = near;
  if (graph != nullptr && parameter != nullptr) {
    // The distance from `near` falls to a minimum at the nearest point;
    // searched in a window about the parameter (about near's x on a graph
    // of y = f(x)), the parameter kept when nothing better is found.
    const OBCDRange range = graph->GetParameterRange();
    const OBCD h = ObcdDivideByInt(ObcdMinus(range.high, range.low), 20);
    const OBCD centre = graph->IsFunctionOfX() ? near.x : *parameter;
    TZGraphDist distance(graph, near);
    GoldenSectionMinFinder finder(&distance, ObcdMinus(centre, h), ObcdPlus(centre, h), -1,
                                  ObcdDivideByInt(ObcdDivideByInt(h, 10000), 1000));
    OBCD t = centre;
    OBCD d;
    if (finder.FindExtremum(t, d) == 2 || ObcdLess(d, distance.Evaluate(*parameter))) *parameter = t;
    p = PointAtParameter(nullptr, *parameter, 0, 0);
  }
  if (out != nullptr) *out = p;
  return p;
}

bool ggraph::GetTangentLine(OBCDLine* out, const OBCDPoint& at) {
  if (graph == nullptr || out == nullptr) return false;
  OBCD t = graph->IsFunctionOfX() ? at.x : OBCD{};
  if (!graph->IsFunctionOfX()) NearestPointNear(nullptr, at, &t);
  graph->TangentLineAt(t, out->a, out->b, out->c);
  return true;
}

gfunction::gfunction(const char* text) { SetExpression(text); }

bool gfunction::SetExpression(const char* text) {
  QVExpression e = PrivateExpression(text);
  if (!e.IsValid()) return false;
  formula = e;
  BuildGraph();
  return true;
}

void gfunction::BuildGraph() {
  auto* f = new CASExpressionFunction(formula, PrivateExpression("x"), true, 0);
  SetGraph(new SimpleGraph(f));
  SetDefined(true);
}

QVString gfunction::GetExpressionText() const {
  QVString text;
  if (!formula.IsValid()) return text;
  QVExpression plain(formula);
  plain.Detach();
  RenameToPlainVariables(plain.GetTree());
  int32_t status = 0;
  plain.GetText(&text, &status);
  return text;
}

void gfunction::TranslateBy(const OBCD& dx, const OBCD& dy) {
  if (!formula.IsValid()) return;
  const QVExpression x = PrivateExpression("x");
  QVExpression moved(formula);
  moved.Detach();
  moved.Substitute(x, x - QVExpression(dx, false));
  formula = moved + QVExpression(dy, false);
  BuildGraph();
}

int gfunction::Write(QVWriteFile& file) {
  gobject::Write(file);
  QVString text;
  int32_t status = 0;
  if (formula.IsValid()) formula.GetText(&text, &status);
  text.Write(file);
  return 1;
}

int gfunction::Read(QVReadFile& file) {
  gobject::Read(file);
  QVString text;
  text.Read(file);
  const uint16_t flags = displayFlags;
  // A text that does not parse leaves the object without a graph, undefined.
  if (!SetExpression(text.Text())) SetDefined(false);
  else displayFlags = flags;
  return 1;
}

gpolar_function::gpolar_function(const char* text, const OBCD& low, const OBCD& high) : thetaLow(low), thetaHigh(high) {
  SetExpression(text);
}

void gpolar_function::BuildGraph() {
  auto* r = new CASExpressionFunction(formula, PrivateExpression("\xED\x6E"), true, 0);
  SetGraph(new PolarGraph(r, thetaLow, thetaHigh));
  SetDefined(true);
}

int gpolar_function::Write(QVWriteFile& file) {
  gfunction::Write(file);
  file.WriteOBCD(thetaLow);
  file.WriteOBCD(thetaHigh);
  return 1;
}

int gpolar_function::Read(QVReadFile& file) {
  // The range comes after the text: read it before the graph is built.
  gobject::Read(file);
  QVString text;
  text.Read(file);
  file.ReadOBCD(&thetaLow);
  file.ReadOBCD(&thetaHigh);
  const uint16_t flags = displayFlags;
  if (!SetExpression(text.Text())) SetDefined(false);
  else displayFlags = flags;
  return 1;
}
