// The G-Solve results after the choice of the graph: the first result, the
// left and right keys stepping to the previous or next one through the
// searches, EXE marking the point, and for the integrals between roots or
// intersections the lower and upper bound fixed among the results with the
// sectors stepped through counted.
#include "numbers/comparisons.h"
#include <memory>

#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/cursor/graph_table_link.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kCmdBetweenRootsLower = 3214, kCmdBetweenRootsUpper = 3215, kCmdBetweenIntersectionsLower = 3217,
                   kCmdBetweenIntersectionsUpper = 3218;
constexpr uint32_t kNotFound = 21, kTooManySectors = 147;
constexpr uint32_t kCmdYCal = 3066, kCmdIntegralTraced = 3069, kCmdSolidTraced = 3074;
constexpr int32_t kMaxMoves = 20, kMaxSectors = 21;
constexpr int32_t kMsgXValue = 157, kMsgYValue = 158, kMsgRValue = 775, kMsgThetaValue = 776, kMsgTValue = 777;

bool IsIntegralCommand(uint32_t command) { return command >= kCmdBetweenRoots && command <= kCmdBetweenIntersectionsUpper; }

// The search a command steps with: the integral variants search as Root or
// as Intersection.
uint32_t SearchCommand(uint32_t command) {
  if (command >= kCmdBetweenRoots && command <= kCmdBetweenRootsUpper) return kCmdRoot;
  if (command >= kCmdBetweenIntersections && command <= kCmdBetweenIntersectionsUpper) return kCmdIntersection;
  return command;
}

bool Steps(uint32_t command) {
  switch (SearchCommand(command)) {
    case kCmdRoot: case kCmdIntersection: case kCmdXCal: case kCmdMax: case kCmdMin: case kCmdFMax: case kCmdFMin:
    case kCmdInflection: return true;
    default: return false;
  }
}

// One search step with the point's command taken as its search; the
// point's own command kept.
uint32_t SearchStep(GraphPlotEngine& engine, GraphPointState& p, uint16_t key) {
  const uint32_t command = p.command;
  const int32_t second = p.secondGraph, secondElement = p.secondElement;
  p.command = SearchCommand(command);
  const uint32_t code = engine.RunGSolveStep(p.command, p.analysedGraph, key, p.target);
  GraphPointState* now = engine.Point();
  now->command = command;
  now->secondGraph = second;
  now->secondElement = secondElement;
  return code;
}

void WriteResultVariables(const GraphPointState& p) {
  WriteCursorVariable(kCursorX, p.x);
  WriteCursorVariable(kCursorY, p.y);
}

void EndWithError(GraphPlotEngine& engine, uint32_t code) {
  shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  if (GraphWindow* window = engine.Window()) window->ClearTextLine();
}

// The sector count of a step in the bound phase: false when the move
// would pass 20 in one direction (147 shown, the point put back).
bool CountSector(GraphPointState& p, uint16_t key) {
  if (p.lowerFixed == 0) return true;
  const int32_t move = key == kModeKeyLeft ? -1 : 1;
  if (p.moveCount + move < -kMaxMoves || p.moveCount + move > kMaxMoves) {
    p.sectorCount = kMaxMoves;
    shell::ShowErrorBox(static_cast<int32_t>(kTooManySectors), 0);
    return false;
  }
  p.moveCount += move;
  if (BcdCompareEqual(&p.x, &p.lowerBound) == kBcdRelEqual) {
    p.sectors[0] = p.lowerBound;
    p.sectorCount = 1;
    return true;
  }
  if (p.sectorCount >= 0 && p.sectorCount < kMaxSectors) p.sectors[p.sectorCount] = p.x;
  const bool left = ObcdLess(p.x, p.lowerBound) != 0;
  const bool away = (left && move < 0) || (!left && move > 0);
  p.sectorCount += away ? 1 : -1;
  if (p.sectorCount < 1) p.sectorCount = 1;
  if (p.sectorCount > kMaxSectors) p.sectorCount = kMaxSectors;
  return true;
}

uint32_t StepResult(GraphPlotEngine& engine, GraphPointState& p, uint16_t key) {
  if (!Steps(p.command)) {
    WriteResultVariables(p);
    engine.ShowAnalysisResult(p);
    ShowCursorOverlays(engine, false);
    return 0;
  }
  const GraphPointState before = p;
  const uint32_t code = SearchStep(engine, p, key);
  GraphPointState& now = *engine.Point();
  if (code != 0 && code != kNotFound) {
    EndWithError(engine, code);
    return 2;
  }
  if (IsIntegralCommand(now.command) && (code == kNotFound || BcdCompareEqual(&now.x, &before.previousX) == kBcdRelEqual)) {
    EndWithError(engine, kNotFound);
    return 2;
  }
  if (code == kNotFound) {
    // No further result that way: the cursor stays on the last one.
    WriteResultVariables(now);
    engine.ShowAnalysisResult(now);
    ShowCursorOverlays(engine, false);
    return 0;
  }
  if (IsIntegralCommand(now.command)) {
    if (!CountSector(now, key)) {
      // The point of before the step again, search position included.
      const int32_t sectors = now.sectorCount;
      now = before;
      now.sectorCount = sectors;
      now.moveCount = before.moveCount;
    }
    engine.DrawBoundLines(now.x);
  }
  WriteResultVariables(now);
  engine.ShowAnalysisResult(now);
  ShowCursorOverlays(engine, false);
  now.previousX = now.x;
  now.previousY = now.y;
  return 0;
}

}  // namespace

uint32_t RunGraphSolve(GraphPlotEngine& engine, uint32_t command) {
  GraphWindow* window = engine.Window();
  if (window == nullptr) return 2;
  ClearSketchOverlay(engine);
  if (command != 0) {
    // The graph chosen first: at once when only one suits the command.
    auto point = std::make_unique<GraphPointState>();
    point->command = command;
    engine.SetPoint(std::move(point));
    const uint32_t chosen = SelectGraphForCommand(engine);
    if (chosen == 0) {
      window->SetStateCode(kStateSelecting);
      return 0;
    }
    if (chosen != 5) return 2;
  }
  GraphPointState* point = engine.Point();
  if (point == nullptr) return 2;
  GraphPointState& p = *point;
  if (p.command == kCmdIntegralTraced || p.command == kCmdSolidTraced) {
    // Their bounds are chosen by tracing the graph.
    const uint32_t bound = p.command == kCmdIntegralTraced ? kCmdIntegralLower : kCmdSolidLower;
    if (StartGraphCursor(engine, bound, p.analysedGraph, false, true) != 0) return 2;
    window->SetStateCode(kStateCursor);
    return 0;
  }
  p.selectPhase = kSelectResult;
  p.derivativeShown = 0;
  p.target = ObcdZero();
  if (p.command == kCmdBetweenRoots) p.command = kCmdBetweenRootsLower;
  if (p.command == kCmdBetweenIntersections) p.command = kCmdBetweenIntersectionsLower;
  engine.ResetIntegralBounds();
  const ViewWindowRecord& view = engine.ViewWindow();
  PlotGraphRecord* graph = engine.MutableGraph(p.analysedGraph);
  if (graph == nullptr) return 2;
  if (p.command == kCmdYIntercept) {
    // 0 must lie in the view; nothing is evaluated otherwise.
    const OBCD zero = ObcdZero();
    if (ObcdLess(zero, view.xmin) != 0 || ObcdGreater(zero, view.xmax) != 0) {
      EndWithError(engine, kNotFound);
      return 2;
    }
  }
  const bool inT = (graph->typeFlags & (kGraphParametric | kGraphPolar)) != 0;
  if (p.command == kCmdYCal && inT) {
    // A parametric or polar graph at a typed t or θ within the range.
    OBCD t{};
    const int32_t label = (graph->typeFlags & kGraphPolar) != 0 ? kMsgThetaValue : kMsgTValue;
    if (!AskForValue(0, shell::MessageTextOr(label), view.tmin, view.tmax, &t) || engine.Point() != &p) return 2;
    if (uint32_t code = EvaluateRecordCurvePoint(*graph, t, static_cast<uint32_t>(p.analysedElement), &p.x, &p.y,
                                                 &p.value)) {
      EndWithError(engine, code);
      return 2;
    }
    p.t = t;
    PlaceCursorPixel(engine, p);
    engine.ShowAnalysisResult(p);
  } else if (p.command == kCmdYCal) {
    OBCD x{};
    if (!AskForValue(0, shell::MessageTextOr(kMsgXValue), view.xmin, view.xmax, &x) || engine.Point() != &p) return 2;
    if (uint32_t code = engine.EvaluateGraphAt(*graph, &p.y, x, p.analysedElement, 0, 0)) {
      EndWithError(engine, code);
      return 2;
    }
    p.x = x;
    PlaceCursorPixel(engine, p);
    WriteResultVariables(p);
    engine.ShowAnalysisResult(p);
  } else {
    if (p.command == kCmdXCal) {
      OBCD low{}, high{};
      BcdSetMinusInfinity(&low);
      BcdSetPlusInfinity(&high);
      OBCD target{};
      // A polar graph is asked for r, the others for y.
      const int32_t label = (graph->typeFlags & kGraphPolar) != 0 ? kMsgRValue : kMsgYValue;
      if (!AskForValue(0, shell::MessageTextOr(label), low, high, &target) || engine.Point() != &p) return 2;
      p.target = target;
    }
    // The first search runs rightwards from the left end of the range.
    BcdSetUndefined(&p.rate1);
    engine.ScanStartValue(SearchCommand(p.command), 0, &p.rate2);
    const uint32_t code = SearchStep(engine, p, kModeKeyRight);
    if (code == 0 && p.command == kCmdYIntercept && !IsFiniteValue(engine.Point()->y)) {
      EndWithError(engine, kNotFound);
      return 2;
    }
    if (code != 0) {
      EndWithError(engine, code);
      return 2;
    }
  }
  GraphPointState& now = *engine.Point();
  now.previousX = now.x;
  now.previousY = now.y;
  if (IsIntegralCommand(now.command)) engine.DrawBoundLines(now.x);
  ShowCursorOverlays(engine, false);
  window->SetStateCode(kStateSolveResult);
  return 0;
}

uint32_t FixIntegralBound(GraphPlotEngine& engine, uint32_t kind) {
  GraphPointState& p = *engine.Point();
  if (p.lowerFixed == 0) {
    p.lowerBound = p.x;
    p.sectors[0] = p.x;
    p.sectorCount = 1;
    p.moveCount = 0;
    engine.SetBoundMarking(true, p.x);
    engine.DrawBoundLines(p.x);
    engine.FinishIntegral(p.x, static_cast<int32_t>(kind));
    return 5;
  }
  engine.RemoveCursor(false);
  engine.RemoveCoordinateLabel();
  engine.RemoveAuxiliaryLines();
  p.upperBound = p.x;
  // The shading and the value: the integral's own command while it runs.
  const uint32_t command = p.command;
  p.command = kind == 1 ? kCmdBetweenRoots : kCmdBetweenIntersections;
  const uint32_t code = engine.FinishIntegral(p.x, static_cast<int32_t>(kind));
  if (GraphPointState* now = engine.Point()) now->command = command;
  engine.SetBoundMarking(false, ObcdZero());
  return code;
}

uint32_t HandleSolveResultKey(GraphPlotEngine& engine, uint16_t key) {
  GraphPointState* point = engine.Point();
  GraphWindow* window = engine.Window();
  if (point == nullptr || window == nullptr) return 2;
  GraphPointState& p = *point;
  switch (key) {
    case kModeKeyLeft:
    case kModeKeyRight:
      return StepResult(engine, p, key);
    case kModeKeyRelayout: {
      const uint32_t outside = engine.WorldToPixelX(&p.column, p.x) | engine.WorldToPixelY(&p.row, p.y);
      p.outsideCode = static_cast<int32_t>(outside);
      if (p.command != kCmdBetweenRoots && p.command != kCmdBetweenIntersections) engine.ShowAnalysisResult(p);
      ShowCursorOverlays(engine, false);
      return 0;
    }
    case kModeKeyEsc:
      p.sectorCount = 0;
      window->ClearTextLine();
      return 2;
    case kModeKeyExe: {
      if (!IsIntegralCommand(p.command)) {
        const PlotGraphRecord* g = engine.Graph(p.analysedGraph);
        if (g != nullptr && (g->typeFlags & kResultsNotMarked) == 0 && engine.AddResultMark(p) == 0)
          window->DrawResultMarks();
        NotifyTableOfPoint(engine, p.x, 0);
        return 0;
      }
      const uint32_t kind = SearchCommand(p.command) == kCmdRoot ? 1 : 2;
      const bool lower = p.command == kCmdBetweenRootsLower || p.command == kCmdBetweenIntersectionsLower;
      if (lower && p.lowerFixed == 0) {
        FixIntegralBound(engine, kind);
        p.lowerFixed = 1;
        p.command = kind == 1 ? kCmdBetweenRootsUpper : kCmdBetweenIntersectionsUpper;
        engine.ShowCommandTitle(p.command);
        return 0;
      }
      engine.RemoveBlink();
      const uint32_t code = FixIntegralBound(engine, kind);
      // The finished integral's shading, fields and area symbol stay.
      if (code == 5) engine.SetOverlayRemoval(0);
      if (code != 5) {
        engine.RedrawGraphWindow();
        window->CancelFunctionMode(false, true, false, false);
      }
      return 2;
    }
    default:
      return 0;
  }
}
