// The plot engine's construction and its table of drawn graphs.
#include "plot/graphwindow/engine/graph_plot_engine.h"

#include <vector>

#include "numbers/obcd.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/graph_window_tables.h"
#include "storage/memory/element_variables.h"
#include "system/setup_flags.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"

namespace {

constexpr size_t kBoxPlotBufferBytes = 2048;
constexpr int32_t kTableStyle = 5;

// Rows of a result matrix of "system" (0 when absent).
int32_t ResultRows(const char* token) {
  // A failed size query counts as an empty matrix, so callers get 0 rows and need no error path of
  // their own.
  uint16_t rows = 0, columns = 0;
  if (McsGetMatrixSize("system", token, nullptr, nullptr, nullptr, &rows, &columns) != 0) return 0;
  return rows;
}

}  // namespace

// Linear search through the table. An id without a row gives 0, that is, no kind bit at all, which
// callers testing single flags read as "neither in x nor in y".
uint32_t FunctionTypeFlags(uint16_t typeId) {
  for (const FunctionTypeFlagsRow& row : kFunctionTypeFlags)
    if (row.id == typeId) return row.flags;
  return 0;
}

GraphPlotEngine::GraphPlotEngine(GraphWindow* window) : window_(window) {
  angleUnit_ = shell::GetSetupFlag(2);
  // Zeroed at full size, so BoxPlotBuffer() returns readable bytes even before a box plot has been
  // drawn.
  boxPlotBuffer_.assign(kBoxPlotBufferBytes, 0);
  axisFlags_ = BuildAxisFlagsWord();
  LoadViewWindow(viewWindow_, false);
  // Has to follow LoadViewWindow, which fills the record handed over here.
  KeepOriginalViewWindow(viewWindow_, false);
  resultMarks_.reserve(kMaxResultMarks);
  SetPlotArea(false);
  BcdSetUndefined(&undefined_);
  InitDefaultColors();
}

GraphPlotEngine::~GraphPlotEngine() = default;

// Takes ownership and destroys the former point, so a pointer obtained earlier from Point() is
// dead after this call. Passing null leaves the engine without a point.
void GraphPlotEngine::SetPoint(std::unique_ptr<GraphPointState> point) { point_ = std::move(point); }

// The pointer is borrowed: the table still owns the record, and removing that graph invalidates
// it.
const PlotGraphRecord* GraphPlotEngine::Graph(int32_t index) const {
  return index >= 0 && index < graphCount_ ? graphs_[index].get() : nullptr;
}

// Records go from the last slot down, so slots 0 to graphCount_ - 1 stay filled at each step. The
// menus are updated once, after the loop.
void GraphPlotEngine::ClearDrawnGraphs() {
  while (graphCount_ > 0) graphs_[--graphCount_].reset();
  GraphWindowUpdateMenus(window_);
}

void GraphPlotEngine::RemoveLastDrawnGraph() {
  if (graphCount_ > 0) graphs_[--graphCount_].reset();
  GraphWindowUpdateMenus(window_);
}

// With 5 graphs in the table and 2 drawn before the failure, slots 4, 3 and 2 are emptied and
// slots 0 and 1 stay.
void GraphPlotEngine::KeepGraphsDrawnBeforeFailure() {
  while (graphCount_ > graphsBeforeFailure_) graphs_[--graphCount_].reset();
  GraphWindowUpdateMenus(window_);
}

// The record is taken by value, so one that is refused is destroyed on return and the caller can't
// retry with it.
void GraphPlotEngine::AddDrawnGraph(std::unique_ptr<PlotGraphRecord> record) {
  if (record == nullptr || graphCount_ >= kMaxDrawnGraphs) return;
  graphs_[graphCount_++] = std::move(record);
  if (!GraphWindowDrawingSuspended(window_)) GraphWindowUpdateMenus(window_);
}

// Appends to whatever the table already holds; a caller wanting only the current sheet must clear
// it first.
void GraphPlotEngine::BuildGraphTable() {
  const int32_t sheet = GetCurrentGraphSheet();
  for (int32_t n = 1; n <= kGraphsPerSheet; ++n) {
    std::string text, second;
    GraphFunctionInfo info;
    // Function numbers run on across sheets: sheet 0 covers 1 to 20, sheet 2 covers 41 to 60.
    const int32_t number = n + kGraphsPerSheet * sheet;
    // The lookup is tested first, so info is read only when the function was found.
    if (!FindGraphFunctionByNumber(number, &text, &second, &info) || info.selected == 0) continue;
    auto record = std::make_unique<PlotGraphRecord>();
    record->typeFlags = FunctionTypeFlags(info.typeCode);
    // The display kind picks the value fields a trace shows, as the record
    // constructors give it: 1 for graphs in x or y (xc, yc and, with the
    // derivative display on, dy/dx), 3 for parametric pairs, 2 for polar.
    const bool inXorY = (record->typeFlags & (kGraphFunctionOfX | kGraphFunctionOfY)) != 0 ||
                        info.typeCode == kGraphFunctionListInX;
    record->displayKind = info.typeCode == kGraphFunctionParametric ? 3 : inXorY ? 1 : 2;
    record->text = text;
    if (info.typeCode == kGraphFunctionParametric) record->second = second;
    // This kind gets an unbounded range; the other kinds keep the record's default bounds.
    if (info.typeCode == kGraphFunctionListInX) {
      BcdSetMinusInfinity(&record->rangeLow);
      BcdSetPlusInfinity(&record->rangeHigh);
    }
    record->number = number;
    record->lineStyle = info.lineStyle;
    record->colour = info.colour;
    AddDrawnGraph(std::move(record));
  }
}

void GraphPlotEngine::InitTextGraphRecord(PlotGraphRecord& record, bool marks, uint32_t flags, const std::string& text,
                                          int32_t number, int32_t style, uint16_t colour, bool option) {
  record.text = text;
  record.lineStyle = kTableStyle;
  // The row count is taken now, so the result matrix must be filled before the record is
  // initialised.
  record.count = ResultRows("\xe4\x2f");  // FResult
  record.markStyle = marks ? 20 : 21;
  record.typeFlags = flags | kGraphTable;
  const bool ofX = (flags & kGraphFunctionOfX) != 0, ofY = (flags & kGraphFunctionOfY) != 0;
  const uint8_t kind = ofX ? 1 : ofY ? 2 : 4;
  // Numbered graphs get 1, 2 or 4 and those with number 0 get 5, 6 or 8; the values 3 and 7
  // between them are set by InitParametricTextRecord.
  record.typeByte = static_cast<uint8_t>(number != 0 ? kind : kind + 4);
  record.displayKind = ofX || ofY ? 1 : 2;
  record.number = number;
  record.pointStyle = style;
  record.colour = colour;
  if (option) record.flags2 |= 4;
}

void GraphPlotEngine::InitParametricTextRecord(PlotGraphRecord& record, bool marks, uint32_t flags,
                                               const std::string& xText, const std::string& yText, int32_t number,
                                               int32_t style, uint16_t colour, bool option) {
  InitTextGraphRecord(record, marks, flags, xText, number, style, colour, option);
  record.second = yText;
  // Must come after the shared initialisation, which has already set typeByte and displayKind from
  // the x and y flags.
  record.typeByte = number != 0 ? 3 : 7;
  record.displayKind = 3;
}

void GraphPlotEngine::InitSequenceRecord(PlotGraphRecord& record, const std::string& text, int32_t number,
                                         uint16_t typeId, uint8_t kind, bool connected, bool web, uint16_t colour) {
  record.text = text;
  record.number = number;
  record.count = ResultRows("\xe4\x47");  // SqResult
  record.typeFlags = web ? kGraphWeb | kGraphFunctionOfX | kGraphOwnedText : 0x908;
  // Ids up to 3137 give 9, 3138 and 3139 give 10, and anything higher gives 11.
  record.typeByte = typeId <= 3137 ? 9 : typeId <= 3139 ? 10 : 11;
  const bool explicitForm = typeId == 3140;
  if (connected) record.flags2 |= 1;
  // With kind 1, id 3140 gives 14 connected and 11 unconnected; other ids give 8 and 5.
  record.displayKind = static_cast<uint8_t>(kind + (connected ? (explicitForm ? 13 : 7) : (explicitForm ? 10 : 4)));
  record.colour = colour;
}

void GraphPlotEngine::StepCurveColour() {
  // Blue, red, green, magenta, black and blue again; a colour outside the
  // cycle becomes blue.
  uint16_t cycle[5];
  ColorCycleFrom(curveColour_, cycle);
  // From red the cycle starts red, green, so the new colour is green.
  curveColour_ = cycle[0] == curveColour_ ? cycle[1] : static_cast<uint16_t>(kGraphBlue);
}

uint32_t GraphPlotEngine::DrawExpression(const std::string& text, uint32_t flags, uint16_t colour) {
  // The plot works on this engine's own table, so record pointers held across the call may no
  // longer be valid.
  return PlotFunctionText(*this, text, flags, false, colour);
}
