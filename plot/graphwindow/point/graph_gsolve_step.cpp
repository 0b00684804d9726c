// One G-Solve step on a drawn graph without the menus: the first search of
// a command from the left end of the range, or the next one from the last
// result with the right or left key; the result placed as the point with
// the cursor, and xc and yc written.
#include <memory>

#include "numbers/obcd.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "numbers/obcd_values.h"

namespace {

constexpr uint16_t kRight = 609, kFirstSearch = 0;

}  // namespace

int32_t GraphPlotEngine::NextFunctionOfX(int32_t graph) const {
  for (int32_t i = 1; i < graphCount_; ++i) {
    const int32_t other = (graph + i) % graphCount_;
    if ((graphs_[other]->typeFlags & kGraphFunctionOfX) != 0 && (graphs_[other]->typeFlags & kGraphTable) == 0)
      return other;
  }
  return -1;
}

uint32_t GraphPlotEngine::RunGSolveStep(uint32_t command, int32_t graph, uint16_t key, const OBCD& target) {
  PlotGraphRecord* record = MutableGraph(graph);
  if (record == nullptr) return 1;
  const bool fresh = key == kFirstSearch || point_ == nullptr || point_->command != command ||
                     point_->analysedGraph != graph;
  if (fresh) {
    auto point = std::make_unique<GraphPointState>();
    point->command = command;
    point->graph = point->analysedGraph = graph;
    point->analysedElement = (record->typeFlags & kGraphListDefined) != 0 ? 1 : 0;
    point->graphFlags = record->typeFlags;
    point->displayKind = record->displayKind;
    if (command == kCmdIntersection) point->secondGraph = NextFunctionOfX(graph);
    BcdSetUndefined(&point->rate1);  // no result yet
    RemoveCursor(false);
    SetPoint(std::move(point));
    ScanStartValue(command, kFirstSearch, &point_->rate2);
    key = kRight;
  }
  GraphPointState& p = *point_;
  // A point without a result yet (a fresh one, or the one the G-Solve menu
  // made for its graph) takes the command's first search, whatever key
  // asked for it.
  const bool first = fresh || !IsFiniteValue(p.rate1);
  OBCD position = p.rate2, last = p.rate1;
  uint32_t code = 0;
  switch (command) {
    case kCmdRoot:
    case kCmdIntersection:
    case kCmdXCal: code = FindNextZero(key, target, &position, &last, command); break;
    case kCmdMax:
    case kCmdMin: code = FindNextExtremum(command, key, &position, &last); break;
    case kCmdYIntercept: last = ObcdZero(); break;
    case kCmdFMax:
    case kCmdFMin: code = FindFunctionExtremumByAlgebra(command, first ? kFirstSearch : key, &position, &last); break;
    case kCmdInflection: {
      if (first) p.element = -1;
      // A search that does not move leaves the last result as it was.
      OBCD x = p.rate1;
      code = FindInflectionByAlgebra(first ? kRight : key, &x, first);
      if (code == 0 && !IsFiniteValue(x)) return 0;
      if (code == 0) last = x;
      break;
    }
    default: return 1;
  }
  p.rate2 = position;
  if (code != 0) return code;
  p.rate1 = last;
  if ((record->typeFlags & kGraphPolar) != 0) {
    // A polar graph is searched over θ: the point is the curve's there (θ
    // and r written to their cursor variables too).
    p.t = last;
    if (uint32_t evaluation = EvaluateRecordCurvePoint(*record, last, static_cast<uint32_t>(p.analysedElement), &p.x,
                                                       &p.y, &p.value))
      return evaluation;
  } else {
    p.x = last;
    OBCD y{};
    if (uint32_t evaluation = EvaluateGraphAt(*record, &y, last, p.analysedElement, 0, 0)) return evaluation;
    p.y = y;
  }
  uint32_t outside = kOutsideXNotFinite | kOutsideYNotFinite;
  if (IsFiniteValue(p.x) && IsFiniteValue(p.y)) outside = WorldToPixelX(&p.column, p.x) | WorldToPixelY(&p.row, p.y);
  p.outsideCode = static_cast<int32_t>(outside);
  ShowGraphCursor(0);
  PlaceAuxiliaryLines();
  ShowAnalysisResult(p);
  return 0;
}
