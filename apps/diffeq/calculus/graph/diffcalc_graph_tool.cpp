/*
 * Feeds the calculus pages' curves, points and tangents to a graph engine and keeps the lists that
 * go with them. Function texts become token records in the engine's table, and their labels and
 * hidden marks are held here under the same index. Points and the cursor are kept as records of
 * world coordinates, pixels and an outside code, so whoever moves one must bring all three into
 * step. SetEngine and SetBitmapWindow come first, and ResetTraceStep loads the view window that
 * stepping and range tests rely on. Guide lines are written straight into one of two overlay
 * layers, which can be cleared without redrawing the curves.
 */
#include "apps/diffeq/calculus/graph/diffcalc_graph_tool.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "plot/graphwindow/view_window_record.h"
#include "storage/objects/qv_string.h"

namespace diffcalc {

namespace {

constexpr int kFirstOverlay = GraphBitmapWindow::kLayer6;
constexpr int kSecondOverlay = GraphBitmapWindow::kLayer7;
constexpr uint16_t kStepLeft = 608, kStepRight = 609;
constexpr uint16_t kFiniteClass = 4;

std::string ReadText(const char* folder, const char* name) {
  QVString text;
  ReadTextVariable(folder, name, text);
  return text.Text();
}

// The function text without its "y=".
// The stored function, "x" while none is stored.
std::string StoredFunction() {
  const std::string f = ReadText(kSystemFolder, kFunctionVariable);
  return f.empty() ? std::string("x") : f;
}

// Only a prefix is cut: "y=2x" becomes "2x", and a text with "y=" further in stays whole.
std::string Expression(const std::string& label) { return label.rfind("y=", 0) == 0 ? label.substr(2) : label; }

bool IsFinite(const OBCD& value) { return BcdClassify(&value) == kFiniteClass; }

}  // namespace

int32_t IADiffCalcGraphTool::SetEngine(GraphPlotEngine* engine) {
  engine_ = engine;
  return 0;
}

// A new window always starts on the first overlay, whatever SelectLayer had chosen before.
int32_t IADiffCalcGraphTool::SetBitmapWindow(GraphBitmapWindow* window) {
  bitmapWindow_ = window;
  layer_ = kFirstOverlay;
  return 0;
}

// The result is -1 in every case and says nothing about success. Without a window the choice is
// not changed.
int32_t IADiffCalcGraphTool::SelectLayer(bool first) {
  if (bitmapWindow_ != nullptr) layer_ = first ? kFirstOverlay : kSecondOverlay;
  return -1;
}

void IADiffCalcGraphTool::ShowSecondLayer(uint8_t on) {
  if (bitmapWindow_ != nullptr) bitmapWindow_->SetShown(GraphBitmapWindow::kShown7, on != 0);
}

void IADiffCalcGraphTool::ClearLayer() {
  if (bitmapWindow_ != nullptr) bitmapWindow_->ClearLayer(layer_);
}

// Only the first overlay is wiped, even when the second is the selected one; ClearLayer is the
// call that follows the selection.
void IADiffCalcGraphTool::SetPlotAreaAndClear(bool full) {
  if (bitmapWindow_ != nullptr) bitmapWindow_->ClearLayer(kFirstOverlay);
  if (engine_ != nullptr) engine_->SetPlotArea(full);
}

// The caller must have checked engine_. A non-zero code from the tokeniser is returned but does
// not keep the record out; only a full table does.
int32_t IADiffCalcGraphTool::AddTextGraph(const std::string& label, int32_t number, uint16_t colour) {
  std::vector<uint8_t> tokens;
  const int32_t code = TokeniseQVString(tokens, QVString(Expression(label).c_str()));
  // A full table shows no further graph; its label is not kept either.
  if (engine_->GraphCount() >= kMaxDrawnGraphs) return code;
  auto record = std::make_unique<PlotGraphRecord>();
  // The record takes the tokens up to the first zero, or all of them when there is none.
  const auto end = std::find(tokens.begin(), tokens.end(), 0);
  record->text.assign(tokens.begin(), end);
  record->typeFlags = kToolEntryFlags;
  record->typeByte = kToolEntryType;
  record->displayKind = 1;
  record->number = number;
  record->colour = colour;
  engine_->AddDrawnGraph(std::move(record));
  // Both lists grow with the engine's table, so index i means the same graph in all three. A graph
  // added to the engine elsewhere must be taken off again, as DrawTangentAtPoint does, or the
  // labels would shift.
  labels_.push_back(label);
  hidden_.push_back(0);
  return code;
}

int32_t IADiffCalcGraphTool::AddFunctionGraph(int32_t number) {
  if (engine_ == nullptr) return -1;
  AddTextGraph(FunctionText(StoredFunction()), number, kFunctionColour);
  // The connect bit is added to the flags already set, so the other axis settings stay.
  engine_->SetAxisFlags(static_cast<uint16_t>(engine_->AxisFlags() | kAxisConnect));
  return 0;
}

// An empty or undefined secant adds no graph and still returns 0, so the caller cannot tell from
// the result whether there is one.
int32_t IADiffCalcGraphTool::AddSecantGraph(int32_t number) {
  if (engine_ == nullptr) return -1;
  const std::string secant = ReadText(kWorkFolder, kSecantVariable);
  if (!secant.empty() && secant != kUndefinedText) AddTextGraph("y=" + secant, number, kFitColour);
  return 0;
}

// Unlike AddFunctionGraph, this hands back the tokeniser's code, so a text that cannot be
// tokenised shows in the result.
int32_t IADiffCalcGraphTool::AddDerivativeGraph() {
  if (engine_ == nullptr) return -1;
  return AddTextGraph(FirstDerivativeText(StoredFunction()), 1, kDerivativeColour);
}

int32_t IADiffCalcGraphTool::AddSecondDerivativeGraph() {
  if (engine_ == nullptr) return -1;
  return AddTextGraph(SecondDerivativeText(StoredFunction()), 2, kSecondDerivativeColour);
}

// Here a missing text gives -1, where AddSecantGraph gives 0.
int32_t IADiffCalcGraphTool::AddPredictedGraph() {
  if (engine_ == nullptr) return -1;
  const std::string text = ReadText(kSystemFolder, kPredictedVariable);
  if (text.empty()) return -1;
  AddTextGraph("y=" + text, 3, kDerivativeColour);
  return 0;
}

int32_t IADiffCalcGraphTool::AddRegressionGraph() {
  if (engine_ == nullptr) return -1;
  const std::string text = ReadText(kSystemFolder, kRegressionVariable);
  if (text.empty()) return -1;
  AddTextGraph("y=" + text, 4, kFitColour);
  return 0;
}

// Replaces the text of a graph in place, keeping its number, colour and hidden mark. The text must
// come without "y=", which is put in front for the label: "2x+1" is listed as "y=2x+1". A graph
// that does not exist gives 0 and changes nothing.
int32_t IADiffCalcGraphTool::SetGraphText(int32_t index, const std::string& text) {
  if (engine_ == nullptr || index < 0 || index >= kMaxDrawnGraphs) return -1;
  PlotGraphRecord* graph = engine_->MutableGraph(index);
  if (graph == nullptr || index >= static_cast<int32_t>(labels_.size())) return 0;
  std::vector<uint8_t> tokens;
  // The tokens are made before the record is touched, so a text that fails leaves the old curve
  // and label as they were.
  if (TokeniseQVString(tokens, QVString(text.c_str())) != 0) return -1;
  graph->text.assign(tokens.begin(), std::find(tokens.begin(), tokens.end(), 0));
  labels_[index] = "y=" + text;
  return 0;
}

bool IADiffCalcGraphTool::HasGraph(int32_t index) const {
  return engine_ != nullptr && engine_->Graph(index) != nullptr;
}

// The mark is kept twice, in hidden_ for GraphHidden and as a line style for the engine. Showing
// the graph again sets style 0, not a style it may have had before.
void IADiffCalcGraphTool::SetGraphHidden(int32_t index, uint8_t hidden) {
  PlotGraphRecord* graph = engine_ != nullptr ? engine_->MutableGraph(index) : nullptr;
  if (graph == nullptr || index >= static_cast<int32_t>(hidden_.size())) return;
  hidden_[index] = hidden;
  // A hidden entry keeps its place in the table and draws no curve.
  graph->lineStyle = hidden != 0 ? kNoCurveStyle : 0;
}

bool IADiffCalcGraphTool::GraphHidden(int32_t index) const {
  return index >= 0 && index < static_cast<int32_t>(hidden_.size()) && hidden_[index] != 0;
}

std::string IADiffCalcGraphTool::GraphLabel(int32_t index) const {
  return HasGraph(index) && index < static_cast<int32_t>(labels_.size()) ? labels_[index] : std::string();
}

// The table and both lists are emptied together, so the next graph gets index 0 in each. Points
// and cursor are left alone.
int32_t IADiffCalcGraphTool::ClearGraphs() {
  if (engine_ != nullptr) engine_->ClearDrawnGraphs();
  labels_.clear();
  hidden_.clear();
  return 0;
}

int32_t IADiffCalcGraphTool::ResetTraceStep() {
  if (engine_ == nullptr) return -1;
  ViewWindowRecord view{};
  const uint32_t code = engine_->LoadViewWindow(view, false);
  if (code != 0) return static_cast<int32_t>(code);
  engine_->ViewWindow() = view;
  engine_->SetPlotArea(false);
  OBCD two{};
  BcdFromInt32(2, &two);
  traceStep_ = view.xdot;
  BcdMultiply(&traceStep_, &two);
  return 0;
}

// Both overlays are wiped because their lines belong to the old picture. The view window is loaded
// again after the redraw, so later pixel conversions use the stored one; the result is the
// redraw's code even if that load fails.
int32_t IADiffCalcGraphTool::Replot(bool full) {
  if (engine_ == nullptr) return -1;
  if (bitmapWindow_ != nullptr) {
    bitmapWindow_->ClearLayer(kFirstOverlay);
    bitmapWindow_->ClearLayer(kSecondOverlay);
  }
  (void)full;  // the redraw clears the graph layer itself
  const auto code = static_cast<int32_t>(engine_->RedrawGraphWindow());
  ViewWindowRecord view{};
  if (engine_->LoadViewWindow(view, false) == 0) engine_->ViewWindow() = view;
  engine_->SetPlotArea(false);
  return code;
}

// Code 2 stands for a missing engine or graph, and y is then left as it was.
uint32_t IADiffCalcGraphTool::EvaluateOn(int32_t entry, const OBCD& x, OBCD* y) {
  PlotGraphRecord* graph = engine_ != nullptr ? engine_->MutableGraph(entry) : nullptr;
  if (graph == nullptr) return 2;
  return engine_->EvaluateGraphAt(*graph, y, x, 0, 0, 0);
}

// Works in two ways. With y, column and row all given, y is computed on the graph and the three
// are filled in, overwriting the y passed. If one is missing, the point is stored with the x and y
// it was given and no pixels are worked out.
int32_t IADiffCalcGraphTool::AddPoint(int32_t entry, const OBCD& x, OBCD* y, int32_t* column, int32_t* row,
                                      uint8_t hidden) {
  if (engine_ == nullptr || !HasGraph(entry)) return -1;
  Point point;
  point.record.graph = entry;
  point.record.x = x;
  if (y != nullptr) point.record.y = *y;
  if (y != nullptr && column != nullptr && row != nullptr) {
    uint32_t code = engine_->WorldToPixelX(&point.record.column, x);
    EvaluateOn(entry, x, &point.record.y);
    *y = point.record.y;
    // The codes of the two directions are joined in one word; SetCursorRecord later separates them
    // again by their bits.
    code |= engine_->WorldToPixelY(&point.record.row, point.record.y);
    point.record.code = code;
    *column = point.record.column;
    *row = point.record.row;
  }
  point.hidden = hidden;
  points_.push_back(point);
  return 0;
}

int32_t IADiffCalcGraphTool::AddLabelledPoint(int32_t entry, const OBCD& x, OBCD* y, int32_t* column, int32_t* row,
                                              const uint8_t label[16], uint8_t labelShown, uint8_t hidden) {
  const int32_t code = AddPoint(entry, x, y, column, row, hidden);
  if (code != 0) return code;
  // AddPoint has just appended the point, so it is the last one. The label, if given, must have 16
  // readable bytes, since all 16 are copied.
  points_.back().labelShown = labelShown;
  if (label != nullptr) std::copy(label, label + 16, points_.back().label);
  return 0;
}

bool IADiffCalcGraphTool::PointLabelShown(int32_t point) const {
  return point >= 0 && point < PointCount() && points_[point].labelShown != 0;
}

// Copies the cursor's whole record, with its pixels and graph, into the point; SetPointAndCursor
// goes the other way and gives both the same new record.
int32_t IADiffCalcGraphTool::StoreCursorAsPoint(int32_t point, DiffCalcCursor* out) {
  if (point < 0 || point >= PointCount()) return -1;
  points_[point].record = cursor_;
  if (out != nullptr) *out = cursor_;
  return 0;
}

int32_t IADiffCalcGraphTool::SetPointAndCursor(int32_t point, DiffCalcCursor* out, const DiffCalcCursor& record) {
  if (point < 0 || point >= PointCount()) return -1;
  if (out != nullptr) *out = record;
  cursor_ = record;
  points_[point].record = record;
  return 0;
}

// Only record->x is taken as input; y, pixels and code are worked out from it. The y comes from
// graph 0, whatever graph the record names.
int32_t IADiffCalcGraphTool::MovePointTo(int32_t point, DiffCalcCursor* record) {
  if (engine_ == nullptr || record == nullptr || point < 0 || point >= PointCount()) return -1;
  // The column's code is fetched here because ComputePointAt returns only the row's; without this
  // step a point off the left or right side would not be marked.
  const uint32_t columnCode = engine_->WorldToPixelX(&record->column, record->x);
  record->code = columnCode | ComputePointAt(record->x, &record->column, &record->y, &record->row);
  points_[point].record = *record;
  return 0;
}

int32_t IADiffCalcGraphTool::GetPoint(int32_t point, DiffCalcCursor* out) const {
  if (point < 0 || point >= PointCount() || out == nullptr) return -1;
  *out = points_[point].record;
  return 0;
}

int32_t IADiffCalcGraphTool::SetPointHidden(int32_t point, uint8_t hidden) {
  if (point < 0 || point >= PointCount()) return -1;
  points_[point].hidden = hidden;
  return 0;
}

bool IADiffCalcGraphTool::PointHidden(int32_t point) const {
  return point >= 0 && point < PointCount() && points_[point].hidden != 0;
}

// The result is -1 whether or not a point was removed. Points after the removed one move down by
// one index.
int32_t IADiffCalcGraphTool::RemovePoint(int32_t point) {
  if (point >= 0 && point < PointCount()) points_.erase(points_.begin() + point);
  return -1;
}

uint32_t IADiffCalcGraphTool::ComputePointAt(const OBCD& x, int32_t* column, OBCD* y, int32_t* row) {
  if (engine_ == nullptr) return kOutsideYNotFinite;
  engine_->WorldToPixelX(column, x);
  EvaluateOn(0, x, y);
  return engine_->WorldToPixelY(row, *y);
}

// Takes y as given without evaluating a graph, and leaves the cursor's graph unchanged.
int32_t IADiffCalcGraphTool::SetCursor(const OBCD& x, const OBCD& y) {
  if (engine_ == nullptr) return -1;
  cursor_.x = x;
  cursor_.y = y;
  cursor_.code = engine_->WorldToPixelX(&cursor_.column, x) | engine_->WorldToPixelY(&cursor_.row, y);
  return 0;
}

int32_t IADiffCalcGraphTool::SetCursorRecord(DiffCalcCursor* record) {
  if (engine_ == nullptr || record == nullptr) return -1;
  const uint32_t rowCode = engine_->WorldToPixelY(&record->row, record->y);
  // The record's column is trusted as it stands, so its x bits are kept and only the y bits are
  // replaced by those of the new row.
  record->code = (record->code & (kOutsideLeft | kOutsideRight | kOutsideXNotFinite)) | rowCode;
  cursor_ = *record;
  return 0;
}

int32_t IADiffCalcGraphTool::StepPoint(uint16_t key, OBCD* x, OBCD* y, int32_t* column, int32_t* row) {
  DiffCalcCursor next;
  const int32_t code = StepCursor(key, &next);
  // On -1 none of the outputs is written, so the caller's old values remain. Any other code comes
  // with a cursor that has moved.
  if (code == -1) return -1;
  if (x != nullptr) *x = next.x;
  if (y != nullptr) *y = next.y;
  if (column != nullptr) *column = next.column;
  if (row != nullptr) *row = next.row;
  return code;
}

// The caller must have checked engine_. A temporary point is put into the engine, its slope
// computed and the line drawn only if that succeeded.
int32_t IADiffCalcGraphTool::DrawTangentAtPoint(int32_t entry, const DiffCalcCursor& at) {
  // The engine draws the tangent of its current point; the trace's point,
  // if any, is put back afterwards.
  std::unique_ptr<GraphPointState> saved;
  if (engine_->Point() != nullptr) saved = std::make_unique<GraphPointState>(*engine_->Point());
  auto point = std::make_unique<GraphPointState>();
  point->x = at.x;
  point->y = at.y;
  point->column = at.column;
  point->row = at.row;
  point->graph = entry;
  point->analysedGraph = entry;
  point->command = kCmdCalculusTangent;
  // The engine owns the point after the move, so this plain pointer is good only until SetPoint is
  // called again at the end.
  GraphPointState* p = point.get();
  engine_->SetPoint(std::move(point));
  const auto code = static_cast<int32_t>(engine_->ComputeSlopeAtPoint(entry, *p, 0));
  if (code == 0) {
    uint32_t failed = 0;
    PlotTextMode mode;
    mode.quiet = true;
    const uint16_t overlay = engine_->OverlayFlags();
    engine_->SetOverlayFlags(static_cast<uint16_t>(overlay | 0x20));
    // The count is noted because drawing the line may add graphs to the table; those above it are
    // removed so the table matches labels_ again.
    const int32_t graphs = engine_->GraphCount();
    DrawTangentOrNormal(*engine_, *p, &failed, mode);
    // The line stays drawn; the graph list keeps only the application's.
    while (engine_->GraphCount() > graphs) engine_->RemoveLastDrawnGraph();
    engine_->SetOverlayFlags(overlay);
    if (bitmapWindow_ != nullptr) bitmapWindow_->Invalidate();
  }
  // This runs after a failed slope too. If there was no point before, saved is null and the engine
  // is left without one again.
  engine_->SetPoint(std::move(saved));
  return code;
}

// Needs both points and graph 0. The result is 0 even when nothing could be drawn.
int32_t IADiffCalcGraphTool::DrawTangentAtE() {
  if (engine_ == nullptr || PointCount() < 2 || !HasGraph(0)) return 0;
  DrawTangentAtPoint(0, points_[1].record);
  return 0;
}

int32_t IADiffCalcGraphTool::SketchTangent(int32_t entry, const OBCD& x, const OBCD& y, bool a, bool b, bool c) {
  PlotGraphRecord* graph = engine_ != nullptr ? engine_->MutableGraph(entry) : nullptr;
  if (graph == nullptr) return -1;
  // The first two switches clear a "no" bit to show something, while the third sets its bit. With
  // a true and b and c false, auxiliary lines are allowed, the coordinates label is off and no
  // supplied label is used. The flags stay on the graph after the drawing.
  uint32_t flags = graph->typeFlags & ~kNoCursorSymbol;
  flags = a ? flags & ~kNoAuxiliaryLines : flags | kNoAuxiliaryLines;
  flags = b ? flags & ~kNoCoordinatesLabel : flags | kNoCoordinatesLabel;
  flags = c ? flags | kSuppliedLabel : flags & ~kSuppliedLabel;
  graph->typeFlags = flags;
  DiffCalcCursor at;
  at.x = x;
  at.y = y;
  at.code = engine_->WorldToPixelX(&at.column, x) | engine_->WorldToPixelY(&at.row, y);
  return DrawTangentAtPoint(entry, at);
}

int32_t IADiffCalcGraphTool::PlotAll() {
  if (engine_ == nullptr) return -1;
  return static_cast<int32_t>(engine_->DrawGraphs());
}

int32_t IADiffCalcGraphTool::RunEngineCommand(uint32_t command, uint32_t entryFlags, uint16_t engineFlags) {
  if (engine_ == nullptr) return -1;
  const uint16_t saved = engine_->AxisFlags();
  // The formula bit is flipped, not set, so it comes out as the opposite of the saved one. The
  // axis flags are put back after the run, but the entry flags added to graph 0 remain.
  engine_->SetAxisFlags(static_cast<uint16_t>((saved ^ kAxisFormula) | engineFlags));
  if (PlotGraphRecord* first = engine_->MutableGraph(0)) first->typeFlags |= entryFlags | 0x1800000;
  const auto code = static_cast<int32_t>(command == kCmdCalculusTangentLine
                                             ? engine_->RedrawGraphWindow()
                                             : StartGraphCursor(*engine_, command, 0, true, false));
  engine_->SetAxisFlags(saved);
  return code;
}

int32_t IADiffCalcGraphTool::StepCursor(uint16_t key, DiffCalcCursor* out) {
  if (engine_ == nullptr) return -1;
  // The step is tried on a copy, so a refused one leaves the cursor where it was: at 6.3 with xmax
  // 6.3 and a step of 0.1, right would give 6.4 and returns -1.
  DiffCalcCursor next = cursor_;
  if (key == kStepLeft) BcdSubtract(&next.x, &traceStep_);
  else if (key == kStepRight) BcdAdd(&next.x, &traceStep_);
  const ViewWindowRecord& view = engine_->ViewWindow();
  if (!IsBetween(true, view.xmin, next.x, view.xmax)) return -1;
  // A key other than left or right moves nothing; x, column and its code stay, and only y and the
  // row are computed anew.
  uint32_t columnCode = next.code & (kOutsideLeft | kOutsideRight | kOutsideXNotFinite);
  if (key == kStepLeft || key == kStepRight) columnCode = engine_->WorldToPixelX(&next.column, next.x);
  const uint32_t code = EvaluateOn(next.graph, next.x, &next.y);
  next.code = columnCode | engine_->WorldToPixelY(&next.row, next.y);
  // The cursor is stored even when the evaluation returned a code, so the trace can step on across
  // an x where the function has no value.
  cursor_ = next;
  if (out != nullptr) *out = next;
  return static_cast<int32_t>(code);
}

// Brings points 0 and 1 back when their x has left the view window. The result has bit 0 for the
// first and bit 1 for the second; 0 means nothing was touched, the cursor included.
uint32_t IADiffCalcGraphTool::KeepPointsInView(bool cursorOnE) {
  if (engine_ == nullptr) return 0;
  const ViewWindowRecord& view = engine_->ViewWindow();
  uint32_t mask = 0;
  for (int32_t i = 0; i < 2 && i < PointCount(); ++i)
    if (!IsBetween(true, view.xmin, points_[i].record.x, view.xmax)) mask |= 1u << i;
  if (mask == 0) return 0;
  OBCD middle{};
  Midpoint(&middle, view.xmin, view.xmax);
  int32_t centre = 0;
  engine_->WorldToPixelX(&centre, middle);
  // The first point to be moved lands 20 columns right of the middle, the second 40, so they never
  // coincide. If only point 1 is out, it gets the 20.
  int32_t offset = 20;
  for (int32_t i = 0; i < 2; ++i) {
    // A bit is set only for a point that exists, so the index below is always within the list.
    if ((mask & (1u << i)) == 0) continue;
    DiffCalcCursor& p = points_[i].record;
    p.column = centre + offset;
    offset += 20;
    // The x is taken back from the pixel column, so the point sits exactly on a column, and y
    // follows from that x.
    engine_->PixelToWorldX(&p.x, static_cast<uint16_t>(p.column));
    EvaluateOn(p.graph, p.x, &p.y);
    p.code = engine_->WorldToPixelY(&p.row, p.y);
  }
  const int32_t which = cursorOnE ? 1 : 0;
  // The cursor takes the chosen point's record even if only the other point was moved.
  if (which < PointCount()) cursor_ = points_[which].record;
  return mask;
}

void IADiffCalcGraphTool::Midpoint(OBCD* x, const OBCD& a, const OBCD& b) {
  OBCD two{};
  BcdFromInt32(2, &two);
  *x = a;
  BcdAdd(x, &b);
  BcdDivide(x, &two);
}

// Gives the rows by which guide lines shift when the view is not tall. For a height of 320, full
// is 192 and half is (213 / 2 - 25) & ~1 = 80, so the offset is 56. Both are made even, so the
// halving leaves no remainder.
int32_t IADiffCalcGraphTool::GuideRowOffset(int32_t lcdHeight) {
  const int32_t full = (lcdHeight - 128) & ~1;
  const int32_t half = ((lcdHeight - 107) / 2 - 25) & ~1;
  return (full - half) / 2;
}

// Paints a bar at one fixed coordinate between two values, straight into the selected layer. The
// caller must have checked the engine and the window. A value that is not finite, or a fixed
// coordinate outside the plot area, means no line.
void IADiffCalcGraphTool::DrawGuideSegment(bool horizontal, const OBCD& at, const OBCD& a, const OBCD& b,
                                           int32_t offset, uint16_t colour, int32_t width) {
  OBCD low = a, high = b;
  if (NumbersEqual(low, high) == 0) return;
  // From here end 0 is the smaller value: the left end of a horizontal line but the lower end,
  // with the larger row, of a vertical one. The signs below depend on this.
  if (BcdCompare(&low, &high) == 1) std::swap(low, high);
  const PlotArea& area = engine_->Area();
  const int32_t half = width / 2;
  // The fixed coordinate must lie inside the plot area.
  int32_t fixed = 0;
  const uint32_t fixedCode = horizontal ? engine_->WorldToPixelY(&fixed, at) : engine_->WorldToPixelX(&fixed, at);
  if (fixedCode != 0) return;
  int32_t ends[2] = {0, 0};
  const OBCD* values[2] = {&low, &high};
  for (int e = 0; e < 2; ++e) {
    if (!IsFinite(*values[e])) return;
    int32_t pixel = 0;
    const uint32_t code =
        horizontal ? engine_->WorldToPixelX(&pixel, *values[e]) : engine_->WorldToPixelY(&pixel, *values[e]);
    if ((code & (kOutsideXNotFinite | kOutsideYNotFinite)) != 0) return;
    // An end outside the area is placed by the area's edge, not at its own pixel. An end inside is
    // lengthened by half the width, so that the two lines fill their corner: with width 3, columns
    // 50 to 80 become 49 to 81.
    if (horizontal) {
      if ((code & kOutsideRight) != 0) pixel = area.right + (e == 0 ? width : -width);
      else if ((code & kOutsideLeft) != 0) pixel = area.left - width;
      else pixel += e == 0 ? -half : half;
    } else {
      if ((code & kOutsideAbove) != 0) pixel = area.top - width;
      else if ((code & kOutsideBelow) != 0) pixel = area.bottom + width;
      else pixel += e == 0 ? half : -half;
    }
    ends[e] = pixel;
  }
  uint8_t* bytes = bitmapWindow_->LayerBytes(layer_);
  if (bytes == nullptr) return;
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  if (horizontal) {
    left = std::min(ends[0], ends[1]);
    right = std::max(ends[0], ends[1]);
    // The bar is centred on the fixed row: row 100 with offset 56 and width 3 covers 155 to 157. A
    // width of 0 still paints one row.
    top = fixed + offset - half;
    bottom = top + std::max(width, 1) - 1;
  } else {
    top = std::min(ends[0], ends[1]) + offset;
    bottom = std::max(ends[0], ends[1]) + offset;
    if (top == bottom) return;
    left = fixed - half;
    right = left + std::max(width, 1) - 1;
  }
  for (int32_t r = top; r <= bottom; ++r)
    for (int32_t c = left; c <= right; ++c) WriteLayerPixel(c, r, bytes, colour);
}

// Draws the two legs between the points, meeting at (x1, y2). For (1, 2) and (4, 8) the horizontal
// leg runs at y 8 from x 1 to 4 and the vertical one at x 1 from y 2 to 8. With drawNow false the
// pixels are only in the layer until the window is next drawn.
int32_t IADiffCalcGraphTool::DrawRiseRunLines(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2,
                                              uint32_t tall, uint16_t colour, int32_t width, bool drawNow) {
  if (engine_ == nullptr || bitmapWindow_ == nullptr) return -1;
  const int32_t offset = tall != 0 ? 0 : GuideRowOffset(platform::LcdHeight());
  DrawGuideSegment(true, y2, x1, x2, offset, colour, width);
  DrawGuideSegment(false, x1, y1, y2, offset, colour, width);
  if (drawNow) bitmapWindow_->Draw();
  return 0;
}

}  // namespace diffcalc
