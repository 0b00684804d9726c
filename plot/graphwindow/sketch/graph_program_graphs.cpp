/*
 * Serves the Program's graph drawings through the graph window's own machinery. Each drawing first
 * gets the window from DrawableGraphWindow and returns that call's code when it is null.
 * DrawGraphsForProgram then plots a text or runs the sheet's draw command, with the functions'
 * attribute words swapped around the run for a common colour. The derived sketches look up a
 * function record, lend the engine a temporary point on it and call the cursor modes' drawing
 * routines; the engine is left without a point afterwards.
 */
#include "plot/graphwindow/sketch/graph_program_graphs.h"

#include <memory>
#include <string>

#include "numbers/obcd_values.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "plot/graphwindow/sketch/graph_draw_from_texts.h"
#include "plot/graphwindow/sketch/graph_program_drawing.h"

namespace {

constexpr int32_t kSheetFunctions = 20;
constexpr uint32_t kNoSuchFunction = 16;
constexpr uint32_t kFunctionOfXFlags = 0x108;
constexpr uint32_t kListFunctionFlags = 0x2108;

// The engine's record of function number: the drawn one, else one made
// from the stored function that draws nothing (a sketch only reads it);
// -1 when no function has the number.
int32_t FunctionRecord(GraphPlotEngine& engine, int32_t number) {
  // Records flagged kGraphTable are passed over even when their number matches.
  for (int32_t i = 0; i < engine.GraphCount(); ++i)
    if (engine.Graph(i)->number == number && (engine.Graph(i)->typeFlags & kGraphTable) == 0) return i;
  std::string text, second;
  GraphFunctionInfo info;
  if (!FindGraphFunctionByNumber(number, &text, &second, &info)) return -1;
  auto record = std::make_unique<PlotGraphRecord>();
  record->typeFlags = FunctionTypeFlags(info.typeCode);
  record->text = text;
  if (info.typeCode == kGraphFunctionParametric) record->second = second;
  record->number = number;
  record->lineStyle = kNoCurveStyle;
  record->colour = info.colour;
  // The new record's index is the old count, so with 3 records it becomes 3. A count that did not
  // grow means the engine took no record, and the caller then answers 16 as for a missing
  // function.
  const int32_t before = engine.GraphCount();
  engine.AddDrawnGraph(std::move(record));
  return engine.GraphCount() > before ? before : -1;
}

// A point state on the record for the sketch routines of the cursor modes,
// dropped again when the scope ends.
class ProgramPoint {
 public:
  // SetPoint replaces whatever point the engine held, and that one is not put back when the scope
  // ends.
  ProgramPoint(GraphPlotEngine& engine, int32_t graph, uint32_t command) : engine_(engine) {
    auto point = std::make_unique<GraphPointState>();
    point->graph = graph;
    point->analysedGraph = graph;
    point->command = command;
    engine_.SetPoint(std::move(point));
  }
  ~ProgramPoint() { engine_.SetPoint(nullptr); }
  ProgramPoint(const ProgramPoint&) = delete;
  ProgramPoint& operator=(const ProgramPoint&) = delete;
  GraphPointState& operator*() const { return *engine_.Point(); }

 private:
  GraphPlotEngine& engine_;
};

PlotTextMode InColour(uint16_t colour) {
  PlotTextMode mode;
  mode.ownColour = true;
  mode.colour = colour;
  return mode;
}

}  // namespace

void SwapGraphFunctionAttributes(uint16_t saved[20], uint16_t value, bool save) {
  // Function numbers start at 1 while i starts at 0: with sheet index 2, first is 40 and the loop
  // covers functions 41 to 60.
  const int32_t first = GetCurrentGraphSheet() * kSheetFunctions;
  for (int32_t i = 0; i < kSheetFunctions; ++i) {
    uint16_t word = 0;
    if (!ReadGraphFunctionAttributeWord(first + i + 1, &word)) continue;
    if (save) saved[i] = word;
    WriteGraphFunctionAttributeWord(first + i + 1, save ? value : saved[i]);
  }
}

uint32_t DrawGraphsForProgram(const uint8_t* text, bool listDefined, uint16_t colour, bool ownColours) {
  uint32_t code = 0;
  GraphWindow* window = DrawableGraphWindow(&code);
  if (window == nullptr) return code;
  if (text != nullptr) {
    code = DrawGraphFromTexts(text, nullptr, listDefined ? kListFunctionFlags : kFunctionOfXFlags, 0, *window,
                              colour, 0, true);
  } else {
    // Restoring comes straight after the draw command, before its code is looked at, so a failed
    // draw gets the functions' colours back too.
    uint16_t saved[kSheetFunctions] = {};
    if (!ownColours) SwapGraphFunctionAttributes(saved, colour, true);
    window->RunDrawCommand(kCmdDrawSheet);
    if (!ownColours) SwapGraphFunctionAttributes(saved, 0, false);
    code = window->LastDrawCode();
  }
  if (code == 0) {
    window->SetLastDrawCommand(kCmdDrawSheet);
    return 0;
  }
  window->SetLastDrawCommand(0);
  window->Invalidate();
  window->Draw();
  return kGraphSettingsRedrawn;
}

uint32_t ProgramInverse(int32_t number, uint16_t colour) {
  uint32_t code = 0;
  GraphWindow* window = DrawableGraphWindow(&code);
  if (window == nullptr) return code;
  GraphPlotEngine& engine = *window->Engine();
  const int32_t graph = FunctionRecord(engine, number);
  if (graph < 0) return kNoSuchFunction;
  // The point needs the record's index, so the lookup comes first; the point lives until the
  // drawing has returned its code.
  ProgramPoint point(engine, graph, kCmdInverse);
  return DrawInverseGraph(engine, InColour(colour));
}

uint32_t ProgramTangentOrNormal(int32_t number, const OBCD& x, uint16_t colour, bool tangent) {
  uint32_t code = 0;
  GraphWindow* window = DrawableGraphWindow(&code);
  if (window == nullptr) return code;
  GraphPlotEngine& engine = *window->Engine();
  const int32_t graph = FunctionRecord(engine, number);
  if (graph < 0) return kNoSuchFunction;
  ProgramPoint point(engine, graph, tangent ? kCmdTangent : kCmdNormal);
  GraphPointState& p = *point;
  p.x = x;
  // The slope step works on the same point, so y is filled in first, and a failure here skips both
  // the slope and the drawing.
  code = engine.EvaluateGraphAt(*engine.MutableGraph(graph), &p.y, x, 0, 0, 0);
  if (code == 0) code = engine.ComputeSlopeAtPoint(graph, p, 0);
  if (code != 0) return code;
  uint32_t failed = 0;
  PlotTextMode mode = InColour(colour);
  mode.quiet = true;
  code = DrawTangentOrNormal(engine, p, &failed, mode);
  // A set failed flag outranks the drawing's own code.
  return failed != 0 ? 18 : code;
}
