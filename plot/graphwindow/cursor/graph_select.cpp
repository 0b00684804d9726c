// The G-Solve choice of the graph: the first graph the command takes that
// has a point inside the plot area, the candidate blinking while more than
// one qualifies (up and down move it, EXE takes it; Intersection asks for a
// second graph after the first).
#include "numbers/obcd.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"

namespace {


bool TakesTwoGraphs(uint32_t command) { return command == kCmdIntersection || command == kCmdBetweenIntersections; }

// The first sub-selection of a graph: element 1 of a list or two-valued
// graph, else 0.
int32_t FirstElement(const PlotGraphRecord& g) {
  const bool several = (g.typeFlags & kGraphEvaluatedInX) != 0 || ((g.typeFlags & kGraphListDefined) != 0 && g.count > 1);
  return several ? 1 : 0;
}

// Whether the point's current graph has a point inside the plot area (the
// point and its pixel set): 1, 0 when it has none, -1 after an error shown.
int32_t HasVisiblePoint(GraphPlotEngine& engine, GraphPointState& p) {
  PegPoint pixel{};
  uint32_t outside = 0;
  const int32_t r = engine.FindFirstVisiblePoint(&pixel, &outside, p.graph, p.element);
  if (r < 0) return -1;
  if (r != 0 || outside != kOutsideNone) return 0;
  p.column = pixel.x;
  p.row = pixel.y;
  p.outsideCode = 0;
  return 1;
}

bool IsAt(const GraphPointState& p, int32_t graph, int32_t element) { return p.graph == graph && p.element == element; }

// Moves down (or up) to the next qualifying graph that has a visible point
// and is neither of the avoided (graph, element) pairs: 1 found, 0 back at
// the start without one (one full cycle), -1 after an error.
int32_t MoveToVisible(GraphPlotEngine& engine, uint16_t key, int32_t avoidGraph, int32_t avoidElement,
                      int32_t alsoGraph = -1, int32_t alsoElement = 0) {
  GraphPointState& p = *engine.Point();
  const int32_t startGraph = p.graph, startElement = p.element;
  // The engine's step makes the current graph the analysed one; here the
  // analysed graph is the first one chosen and stays.
  const int32_t analysed = p.analysedGraph, analysedElement = p.analysedElement;
  for (int32_t guard = 0; guard < kMaxDrawnGraphs * 256; ++guard) {
    engine.SelectNextGraph(key);
    p.analysedGraph = analysed;
    p.analysedElement = analysedElement;
    if (IsAt(p, startGraph, startElement)) return 0;
    if (IsAt(p, avoidGraph, avoidElement) || IsAt(p, alsoGraph, alsoElement)) continue;
    const int32_t visible = HasVisiblePoint(engine, p);
    if (visible != 0) return visible;
  }
  return 0;
}

// The blink overlay and the cursor overlays removed.
void RemoveSelectionOverlays(GraphPlotEngine& engine) {
  engine.RemoveCursor(false);
  engine.RemoveCoordinateLabel();
  engine.RemoveAuxiliaryLines();
  engine.RemoveBlink();
  engine.RemoveAreaBitmap();
}

void ShowFormulaOfCurrent(GraphPlotEngine& engine) {
  const GraphPointState& p = *engine.Point();
  if ((engine.AxisFlags() & kAxisFormula) != 0) engine.ShowGraphFormula(p.graph);
}

// The candidate shown: in the selection pair, blinking, with the cursor.
void ShowCandidate(GraphPlotEngine& engine) {
  GraphPointState& p = *engine.Point();
  const int at = p.selectPhase == kSelectSecond ? 2 : 0;
  p.selection[at] = p.graph;
  p.selection[at + 1] = p.element;
  ShowFormulaOfCurrent(engine);
  engine.RemoveBlink();
  ShowSelectionBlink(engine);
  ShowCursorOverlays(engine, true);
}

}  // namespace

void ShowCursorOverlays(GraphPlotEngine& engine, bool selecting) {
  const GraphPointState* p = engine.Point();
  const PlotGraphRecord* g = p != nullptr ? engine.Graph(p->graph) : nullptr;
  if (g == nullptr) return;
  if ((g->typeFlags & kNoAuxiliaryLines) != 0) engine.RemoveAuxiliaryLines();
  else engine.PlaceAuxiliaryLines();
  if ((g->typeFlags & kNoCoordinatesLabel) != 0) engine.RemoveCoordinateLabel();
  else engine.ShowPointCoordinates();
  engine.ShowGraphCursor(selecting ? 1 : 0);
}

void ShowSelectionBlink(GraphPlotEngine& engine) {
  GraphWindow* window = engine.Window();
  const GraphPointState* p = engine.Point();
  if (window == nullptr || p == nullptr || window->Overlay(GraphWindow::kOverlayBlink) != nullptr) return;
  const bool two = p->selectPhase == kSelectSecond;
  engine.ShowBlink(p->selection[0], p->selection[1] > 0 ? p->selection[1] : 1, two ? p->selection[2] : -1,
                   p->selection[3] > 0 ? p->selection[3] : 1);
}

uint32_t SelectGraphForCommand(GraphPlotEngine& engine) {
  GraphPointState* point = engine.Point();
  if (point == nullptr) return 1;
  GraphPointState& p = *point;
  int32_t first = 0;
  uint32_t found = 0;
  if (engine.FindFirstEligibleGraph(&first, &found) != 0) return 1;
  p.graph = first;
  p.element = FirstElement(*engine.Graph(first));
  const int32_t visible = HasVisiblePoint(engine, p);
  if (visible < 0) return 2;
  if (visible == 0) {
    const int32_t moved = MoveToVisible(engine, kModeKeyDown, -1, -1);
    if (moved < 0) return 2;
    if (moved == 0) return 1;
  }
  p.previousX = p.x;
  p.previousY = p.y;
  p.analysedGraph = p.graph;
  p.analysedElement = p.element;
  p.graphFlags = engine.Graph(p.graph)->typeFlags;
  p.selectPhase = kSelectFirst;
  if (TakesTwoGraphs(p.command)) {
    const int32_t moved = MoveToVisible(engine, kModeKeyDown, p.analysedGraph, p.analysedElement);
    if (moved < 0) return 2;
    if (moved == 0) return 1;
    p.secondGraph = p.graph;
    p.secondElement = p.element;
  }
  // A further candidate: the choice is the user's.
  const int32_t further = MoveToVisible(engine, kModeKeyDown, p.analysedGraph, p.analysedElement,
                                        TakesTwoGraphs(p.command) ? p.secondGraph : -1, p.secondElement);
  if (further < 0) return 2;
  p.graph = p.analysedGraph;
  p.element = p.analysedElement;
  p.x = p.previousX;
  p.y = p.previousY;
  PlaceCursorPixel(engine, p);
  if (further == 0) return 5;
  p.secondGraph = -1;
  p.secondElement = 0;
  engine.ShowCommandTitle(p.command);
  ShowFormulaOfCurrent(engine);
  p.selection[0] = p.graph;
  p.selection[1] = p.element;
  p.selection[2] = p.selection[3] = 0;
  engine.RemoveBlink();
  ShowSelectionBlink(engine);
  ShowCursorOverlays(engine, true);
  return 0;
}

uint32_t HandleGraphSelectKey(GraphPlotEngine& engine, uint16_t key) {
  GraphPointState* point = engine.Point();
  if (point == nullptr) return 2;
  GraphPointState& p = *point;
  switch (key) {
    case kModeKeyRelayout:
      PlaceCursorPixel(engine, p);
      if (p.selectPhase == kSelectSecond) {
        engine.WorldToPixelX(&p.firstColumn, p.previousX);
        engine.WorldToPixelY(&p.firstRow, p.previousY);
      }
      ShowCursorOverlays(engine, true);
      return 0;
    case kModeKeyUp:
    case kModeKeyDown: {
      const int32_t moved = MoveToVisible(engine, key, -1, -1);
      if (moved < 0) return 2;
      if (moved > 0) ShowCandidate(engine);
      return 0;
    }
    case kModeKeyExe:
      if (TakesTwoGraphs(p.command) && p.selectPhase == kSelectFirst) {
        p.selectPhase = kSelectSecond;
        p.analysedGraph = p.graph;
        p.analysedElement = p.element;
        p.firstColumn = p.column;
        p.firstRow = p.row;
        p.firstOutside = static_cast<uint32_t>(p.outsideCode);
        p.previousX = p.x;
        p.previousY = p.y;
        p.selection[0] = p.graph;
        p.selection[1] = p.element;
        const int32_t moved = MoveToVisible(engine, kModeKeyDown, p.analysedGraph, p.analysedElement);
        if (moved < 0) return 2;
        ShowCandidate(engine);
        return 0;
      }
      if (p.selectPhase == kSelectSecond) {
        if (IsAt(p, p.analysedGraph, p.analysedElement)) {
          const int32_t moved = MoveToVisible(engine, kModeKeyDown, p.analysedGraph, p.analysedElement);
          if (moved < 0) return 2;
          ShowCandidate(engine);
          return 0;
        }
        p.secondGraph = p.graph;
        p.secondElement = p.element;
        p.selectPhase = kSelectFirst;
        // The cursor goes back to the first graph's point.
        p.graph = p.analysedGraph;
        p.element = p.analysedElement;
        p.x = p.previousX;
        p.y = p.previousY;
        RemoveSelectionOverlays(engine);
        return 5;
      }
      p.analysedGraph = p.graph;
      p.analysedElement = p.element;
      p.previousX = p.x;
      p.previousY = p.y;
      RemoveSelectionOverlays(engine);
      return 5;
    case kModeKeyEsc:
      if (GraphWindow* window = engine.Window()) window->ClearTextLine();
      return 2;
    default:
      return 0;
  }
}
