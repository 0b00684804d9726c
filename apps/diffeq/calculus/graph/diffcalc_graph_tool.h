// Folder apps/diffeq/calculus/graph: the graph view beside the Tangent,
// Deriv and D Trace pages (the graph module, window kind 255) and the graph
// tool through which it puts the application's graphs into the graph
// window's plot engine and draws its own marks. It calls the graph window
// layer (plot/graphwindow) and the application's variables and texts.
//
// IADiffCalcGraphTool owns no graph data: the graphs live in the engine's
// table, their texts in main memory. It keeps the label ("y=" text) of each
// entry it added, the trace step of the application and the marked points
// (D is point 0 and E point 1 on the Tangent page).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "numbers/engine/bcd_records.h"

class GraphBitmapWindow;
class GraphPlotEngine;

namespace diffcalc {

// The colours and entry numbers of the graphs the tool adds.
inline constexpr uint16_t kFunctionColour = 0x633F;
inline constexpr uint16_t kDerivativeColour = 0xF986;
inline constexpr uint16_t kSecondDerivativeColour = 0xF99B;
inline constexpr uint16_t kFitColour = 0xFD40;
inline constexpr uint32_t kToolEntryFlags = 0x108;
inline constexpr uint8_t kToolEntryType = 13;

// A cursor record: the point, its pixel and the outside codes of the pixel
// (column codes | row codes), on a graph entry.
struct DiffCalcCursor {
  OBCD x{}, y{};
  int32_t column = 0, row = 0;
  uint32_t code = 0;
  int32_t graph = 0;
};

class IADiffCalcGraphTool {
 public:
  virtual ~IADiffCalcGraphTool() = default;

  int32_t SetEngine(GraphPlotEngine* engine);
  // Also makes the first overlay layer the current one.
  int32_t SetBitmapWindow(GraphBitmapWindow* window);
  GraphPlotEngine* Engine() const { return engine_; }
  int32_t SelectLayer(bool first);
  int32_t CurrentLayer() const { return layer_; }
  void ShowSecondLayer(uint8_t on);
  void ClearLayer();
  void SetPlotAreaAndClear(bool full);

  // The six graphs; each -1 without an engine.
  int32_t AddFunctionGraph(int32_t number);
  int32_t AddSecantGraph(int32_t number);
  int32_t AddDerivativeGraph();
  int32_t AddSecondDerivativeGraph();
  // 0 when added, -1 when the variable is missing or empty.
  int32_t AddPredictedGraph();
  int32_t AddRegressionGraph();
  // The entry's expression and label become those of "y=" + text: 0, or -1
  // for an index outside the list.
  int32_t SetGraphText(int32_t index, const std::string& text);
  bool HasGraph(int32_t index) const;
  void SetGraphHidden(int32_t index, uint8_t hidden);
  bool GraphHidden(int32_t index) const;
  // The label of an entry ("y=..."); empty outside the list.
  std::string GraphLabel(int32_t index) const;
  int32_t ClearGraphs();
  // The View Window loaded for the half-height area; the trace step 2 × its
  // x dot. 0 or the load's code.
  int32_t ResetTraceStep();
  const OBCD& TraceStep() const { return traceStep_; }
  // Every graph drawn again: 0 or the engine's code (-1 without an engine).
  int32_t Replot(bool full);
  // The graphs of the table drawn over what is there: the engine's code.
  int32_t PlotAll();
  // An engine command run with the first entry's flags widened by
  // entryFlags | 0x1800000 (kept) and the engine's axis flags by
  // engineFlags, its formula bit inverted (put back afterwards): 3231 draws
  // every graph, another command starts the cursor of that command on the
  // first entry. The command's code, -1 without an engine.
  int32_t RunEngineCommand(uint32_t command, uint32_t entryFlags, uint16_t engineFlags);
  // The tangent at (x, y) of an entry, its cursor flags set first (a clears
  // the auxiliary lines' flag, b the coordinate label's, c sets the
  // supplied label's; the entry keeps them): the code, -1 for no entry.
  int32_t SketchTangent(int32_t entry, const OBCD& x, const OBCD& y, bool a, bool b, bool c);

  // The marked points (at most 2 are used by the pages).
  int32_t AddPoint(int32_t entry, const OBCD& x, OBCD* y, int32_t* column, int32_t* row, uint8_t hidden);
  // AddPoint with a 16-byte label bitmap and its shown flag.
  int32_t AddLabelledPoint(int32_t entry, const OBCD& x, OBCD* y, int32_t* column, int32_t* row,
                           const uint8_t label[16], uint8_t labelShown, uint8_t hidden);
  int32_t GetPoint(int32_t point, DiffCalcCursor* out) const;
  // The trace cursor copied into the point (and into out).
  int32_t StoreCursorAsPoint(int32_t point, DiffCalcCursor* out);
  // The record copied into out, the trace cursor and the point.
  int32_t SetPointAndCursor(int32_t point, DiffCalcCursor* out, const DiffCalcCursor& record);
  int32_t SetPointShown(int32_t point, uint8_t shown) { return SetPointHidden(point, shown == 0 ? 1 : 0); }
  // The point moved to the record's x on entry 0: the record's column, y,
  // row and codes filled and copied into the point.
  int32_t MovePointTo(int32_t point, DiffCalcCursor* record);
  bool PointLabelShown(int32_t point) const;
  int32_t PointCount() const { return static_cast<int32_t>(points_.size()); }
  int32_t SetPointHidden(int32_t point, uint8_t hidden);
  bool PointHidden(int32_t point) const;
  int32_t RemovePoint(int32_t point);
  // Column of x, y = the value of entry 0 at x, row of y: the row's codes.
  uint32_t ComputePointAt(const OBCD& x, int32_t* column, OBCD* y, int32_t* row);

  // The trace cursor (the tool's own record on an entry).
  const DiffCalcCursor& Cursor() const { return cursor_; }
  int32_t SetCursor(const OBCD& x, const OBCD& y);
  // x, y and column from the record, the row computed from y (and written
  // back into the record).
  int32_t SetCursorRecord(DiffCalcCursor* record);
  // Key 608 left, 609 right by the trace step (other keys keep x): -1 when
  // the new x leaves the View Window's x range (the cursor stays), else the
  // evaluation's code with the record filled and the cursor moved there.
  int32_t StepCursor(uint16_t key, DiffCalcCursor* out);
  // D and E moved into the View Window (20 and 40 columns right of its
  // centre when both lie outside, 20 for one); the cursor takes E (or D).
  // Bit 1 D was moved, bit 2 E.
  uint32_t KeepPointsInView(bool cursorOnE);
  // StepCursor, its result as numbers and pixels.
  int32_t StepPoint(uint16_t key, OBCD* x, OBCD* y, int32_t* column, int32_t* row);
  // The tangent at E (point 1) on entry 0 drawn into the tangent layer: 0.
  int32_t DrawTangentAtE();
  static void Midpoint(OBCD* x, const OBCD& a, const OBCD& b);

  // The guide lines of the slope triangle into the current layer: 0.
  int32_t DrawRiseRunLines(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2, uint32_t tall,
                           uint16_t colour, int32_t width, bool drawNow);
  // The rows the guides move down by in a window that is not tall.
  static int32_t GuideRowOffset(int32_t lcdHeight);

 private:
  int32_t AddTextGraph(const std::string& label, int32_t number, uint16_t colour);
  uint32_t EvaluateOn(int32_t entry, const OBCD& x, OBCD* y);
  // The engine's tangent of command 3230 at the point of the entry, drawn
  // without leaving a graph in the table: 0 or the slope's code.
  int32_t DrawTangentAtPoint(int32_t entry, const DiffCalcCursor& at);
  void DrawGuideSegment(bool horizontal, const OBCD& at, const OBCD& a, const OBCD& b, int32_t offset,
                        uint16_t colour, int32_t width);

  GraphPlotEngine* engine_ = nullptr;
  GraphBitmapWindow* bitmapWindow_ = nullptr;
  int32_t layer_ = 0;
  OBCD traceStep_{};
  DiffCalcCursor cursor_{};
  std::vector<std::string> labels_;
  std::vector<uint8_t> hidden_;
  struct Point {
    DiffCalcCursor record;
    uint8_t hidden = 0;
    uint8_t labelShown = 0;
    uint8_t label[16] = {};
  };
  std::vector<Point> points_;
};

}  // namespace diffcalc
