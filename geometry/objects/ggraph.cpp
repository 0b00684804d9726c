// The function-graph base over the plot framework's graphs: ownership of the
// graph and its undo copy, the drawing cache, marks, hit tests, bounds,
// clones and the curve operations points and tangents use.
#include "geometry/objects/ggraph.h"

#include "geometry/constraints/construction.h"
#include "geometry/objects/gob_list.h"
#include "mathobjects/interchange/geometry_classification.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/functions/root_finders.h"
#include "plot/framework/tz_world_window.h"
#include "framework/canvas/tz_window.h"
#include "storage/stream/qv_write_file.h"

// Owns the graph behind a curve and answers drawing, picking and point queries from it. An edit
// hands a new graph to SetGraph, which marks the cache stale; the next Draw samples the curve
// again and records the scales and origin it used. Picking and selection marks work from that
// cache while it holds. After SaveState, graph and savedGraph are one object until an edit
// replaces the graph, so the two pointers are compared before either is given up.
QVExpression PrivateGraphExpression(const char* text) {
  QVExpression e(text, 0);
  if (e.IsValid()) RenameToInternalVariables(e.GetTree());
  return e;
}

QVString PlainGraphText(const QVExpression& formula) {
  QVString text;
  if (!formula.IsValid()) return text;
  QVExpression plain(formula);
  // The renaming changes the tree it is given, so it runs on a detached local expression and the
  // formula keeps its private names.
  plain.Detach();
  RenameToPlainVariables(plain.GetTree());
  int32_t status = 0;
  plain.GetText(&text, &status);
  return text;
}

void WriteGraphFormula(QVWriteFile& file, const QVExpression& formula) {
  QVString text;
  int32_t status = 0;
  if (formula.IsValid()) formula.GetText(&text, &status);
  // Written even when there is no valid formula, because the readers take a string at this place
  // in the stream unconditionally.
  text.Write(file);
}

ggraph::~ggraph() {
  // Without an edit since SaveState both pointers name one graph, which must be deleted once.
  if (savedGraph != graph) delete savedGraph;
  delete graph;
}

void ggraph::SetGraph(Graph* replacement) {
  // Just after SaveState the current graph is also the undo copy and has to survive the edit. On a
  // second edit the two differ, and the intermediate graph is destroyed. The replacement must be a
  // new object, not the current graph.
  if (graph != savedGraph) delete graph;
  graph = replacement;
  InvalidatePlot();
}

void ggraph::SetParameterRange(const OBCD& low, const OBCD& high) {
  if (graph != nullptr) graph->SetParameterRange(OBCDRange(low, high));
  InvalidatePlot();
}

void ggraph::SaveState() {
  // Only an older undo copy is destroyed; when no edit followed the last save, savedGraph is the
  // live graph itself.
  if (savedGraph != nullptr && savedGraph != graph) delete savedGraph;
  savedGraph = graph;
  SaveFormulas();
  gobject::SaveState();
}

int ggraph::SwapState() {
  // Graph and formulas are exchanged together, so a second call brings the first state back. The
  // cache was sampled from the other graph and has to be redone.
  std::swap(savedGraph, graph);
  SwapFormulas();
  gobject::SwapState();
  SetUnlinked(true);
  InvalidatePlot();
  return 0;
}

gobject* ggraph::CloneInto(gob_list& target) {
  // The clone field makes repeated requests in one pass return the same copy, so objects that
  // refer to this curve share it.
  if (clone != nullptr) return clone;
  ggraph* copy = CreateEmpty();
  if (graph != nullptr) copy->SetGraph(graph->Clone());
  copy->CopyFormulasFrom(*this);
  copy->CopyWordsFrom(this);
  target.Append(copy);
  clone = copy;
  return copy;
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
    // The graph samples across the view as it is now.
    graph->xRange = view->worldRect.GetXRange();
    graph->UpdateScale();
    graph->yRange = view->worldRect.GetYRange();
    graph->UpdateScale();
    graph->PlotCurve(*view, &plotCache, attrB);
    plotCache.Trim();
    plotDirty = 0;
    // The view's mapping is recorded with the fresh samples; IsPlotCurrent compares against it,
    // and IntersectsRect maps rectangles with it.
    viewKeyA = view->xPixelsPerUnit;
    viewKeyB = view->yPixelsPerUnit;
    viewKeyOrigin = view->origin;
  }
  if (view->canvas != nullptr) view->canvas->LineWidth = 1;
}

void ggraph::DrawMarked(TZWorldWindow* view, bool) {
  if (view == nullptr || graph == nullptr || !IsDefined() || !IsShown()) return;
  if (alwaysReplot == 0 && IsPlotCurrent(view)) {
    plotCache.DrawHandles(*view, attrB);
    return;
  }
  // Marks at five parameters across the range; when the curve is undefined
  // at all of them, once more across the part of the range where it is
  // defined.
  OBCDRange range = graph->GetParameterRange();
  for (int round = 0; round < 2; ++round) {
    // A quarter of the width gives five marks with both ends included: a range of 0 to 8 has step
    // 2 and marks at 0, 2, 4, 6 and 8. A range of almost no width gets none.
    const OBCD step = ObcdMultiply(range.Width(), PlotDecimal("0.25"));
    if (ObcdIsNearlyZero(step)) return;
    int drawn = 0;
    OBCD t = range.low;
    for (int i = 0; i < 5; ++i, t = ObcdPlus(t, step)) {
      const OBCDPoint p(graph->XAt(t), graph->YAt(t));
      if (!PlotIsFinite(p.x) || !PlotIsFinite(p.y)) continue;
      view->DrawPointMark(p, 3, attrB);
      ++drawn;
    }
    if (drawn != 0) return;
    range = graph->GetDefinedParameterRange(ObcdMultiply(range.Width(), PlotDecimal("0.01")));
  }
}

bool ggraph::GetConstruction(construction** out, bool make) {
  if (rank != 0) return false;
  return GiveConstruction<null_construction>(out, make, this);
}

bool ggraph::GetBounds(OBCDRect& out, int32_t) {
  if (GetTypeCode() == 17 || graph == nullptr) return false;
  return graph->GetBoundingRect(out);
}

bool ggraph::IntersectsRect(const OBCDRect& rect, int32_t pickPixels) {
  // A stale cache may hold another curve, so the graph itself is asked instead.
  if (pickPixels < 1 || plotDirty != 0) return OverlapsRect(rect);
  // The rectangle in the pixels of the last drawing: x · sx and −y · sy
  // from the mapping origin.
  const auto px = [&](const OBCD& x) { return SaturatedPixel(ObcdMultiply(ObcdMinus(x, viewKeyOrigin.x), viewKeyA)); };
  const auto py = [&](const OBCD& y) {
    return SaturatedPixel(ObcdNegate(ObcdMultiply(ObcdMinus(y, viewKeyOrigin.y), viewKeyB)));
  };
  QVRect pixels;
  // Pixel y grows downwards, so ymax gives the top edge. With the origin at (0, 0) and both scales
  // 10, x from 1 to 2 and y from 3 to 4 become 10 to 20 and −40 to −30.
  pixels.Set(px(rect.xmin), py(rect.ymax), px(rect.xmax), py(rect.ymin));
  return plotCache.HitsRect(pixels);
}

bool ggraph::OverlapsRect(const OBCDRect& rect) {
  if (graph == nullptr) return false;
  const OBCDRect copy = rect;
  return graph->IntersectsRect(copy);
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
    const OBCDPoint at = PointAtParameter(nullptr, *parameter, 0, 0);
    if (ObcdIsNearlyZero(ObcdMinus(at.x, near.x)) && ObcdIsNearlyZero(ObcdMinus(at.y, near.y))) {
      if (out != nullptr) *out = near;
      return near;
    }
    // The distance from `near` falls to a minimum at the nearest point;
    // searched in a window about the parameter (about near's x on a graph
    // of y = f(x)), the parameter kept when nothing better is found.
    const OBCDRange range = graph->GetParameterRange();
    // The search reaches a twentieth of the range to each side: a range of width 20 gives h = 1
    // and a tolerance of 0.0000001.
    const OBCD h = ObcdDivideByInt(ObcdMinus(range.high, range.low), 20);
    const OBCD centre = graph->IsFunctionOfX() ? near.x : *parameter;
    TZGraphDist distance(graph, near);
    GoldenSectionMinFinder finder(&distance, ObcdMinus(centre, h), ObcdPlus(centre, h), -1,
                                  ObcdDivideByInt(ObcdDivideByInt(h, 10000), 1000));
    OBCD t = centre;
    OBCD d;
    // Unless the finder answers 2, the new parameter has to be strictly closer than the one passed
    // in, so a poor search does not move the point away.
    if (finder.FindExtremum(t, d) == 2 || ObcdLess(d, distance.Evaluate(*parameter))) *parameter = t;
    p = PointAtParameter(nullptr, *parameter, 0, 0);
  }
  if (out != nullptr) *out = p;
  return p;
}

bool ggraph::MoveOntoCurve(OBCDPoint* point, OBCD* parameter) {
  if (graph == nullptr || point == nullptr) return false;
  graph->markedPoint = *point;
  graph->flags = static_cast<uint16_t>(graph->flags | kGraphHasMark);
  graph->SnapMarkedPoint();
  // The flag set above doubles as the result: if it is clear after snapping, the move failed, and
  // the caller's point and parameter stay unchanged.
  if ((graph->flags & kGraphHasMark) == 0) return false;
  *point = graph->markedPoint;
  if (parameter != nullptr) *parameter = graph->markedParameter;
  return true;
}

bool ggraph::GetTangentLine(OBCDLine* out, const OBCDPoint& at) {
  if (graph == nullptr || out == nullptr) return false;
  OBCD t = graph->IsFunctionOfX() ? at.x : OBCD{};
  if (!graph->IsFunctionOfX()) NearestPointNear(nullptr, at, &t);
  graph->TangentLineAt(t, out->a, out->b, out->c);
  const OBCD length = OBCDPoint(out->a, out->b).Length();
  // Scaling all three coefficients keeps the same line: (3, 4, 10) has length 5 and becomes (0.6,
  // 0.8, 2). A normal of almost zero length is left as it is, which avoids the division.
  if (!ObcdIsNearlyZero(length)) {
    out->a = ObcdDivide(out->a, length);
    out->b = ObcdDivide(out->b, length);
    out->c = ObcdDivide(out->c, length);
  }
  return true;
}
