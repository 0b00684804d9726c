// The graph window's cursor modes and what they draw: the start of a
// cursor mode and the dispatch of its keys by the kind of graph under the
// cursor, the G-Solve choice of the graph with the result stepping and the
// integral bounds after it, and the sketches derived from a graph (Tangent,
// Normal, Inverse) with the routine that draws a graph given as text.
//
// Result codes of the key handlers, as the graph window uses them: 0 stay
// in the mode, 2 leave it (the window cancels the function), 3 leave after
// a completed sketch (the window redraws itself first), 5 a choice is
// complete (in the cursor mode: the function is done, its result kept), 7
// (between a kind's handler and TraceKey) the cursor moved to
// a graph of another kind.
#pragma once

#include <cstdint>
#include <string>

#include "guikit/core/peg_message.h"
#include "numbers/engine/bcd_records.h"

class GraphPlotEngine;
class GraphWindow;
struct GraphPointState;
struct PlotGraphRecord;

// The phases of GraphPointState::selectPhase.
enum : uint32_t {
  kSelectNone = 0,
  kSelectFirst = 1,   // choosing the (first) graph
  kSelectSecond = 2,  // choosing the second graph of an intersection
  kSelectResult = 3,  // stepping through the results
  kSelectBounds = 4,  // the integrals: the lower bound fixed, the upper one chosen
};

// The keys of the modes (602: the window was resized, positions are
// recomputed) and the commands they share.
constexpr uint16_t kModeKeyExe = 13, kModeKeyEsc = 27, kModeKeyRelayout = 602, kModeKeyUp = 606,
                   kModeKeyDown = 607, kModeKeyLeft = 608, kModeKeyRight = 609;
constexpr uint32_t kCmdTrace = 3008, kCmdTangent = 3022, kCmdNormal = 3023, kCmdInverse = 3024,
                   kCmdBetweenRoots = 3213, kCmdBetweenIntersections = 3216;
constexpr uint32_t kCmdCalculusTangent = 3230, kCmdCalculusTangentLine = 3231;
// ∫dx and π∫f(x)²dx while their lower, then their upper bound is chosen.
constexpr uint32_t kCmdIntegralLower = 3070, kCmdIntegralUpper = 3071, kCmdSolidLower = 3075, kCmdSolidUpper = 3076;
// Graph flags the cursor read-outs test.
constexpr uint32_t kResultsNotMarked = 0x400000, kNoAuxiliaryLines = 0x800000, kNoCoordinatesLabel = 0x1000000,
                   kNoCursorSymbol = 0x10000000, kSuppliedLabel = 0x20000000, kMarkerLine = 0x40000000;

// The table windows' link message (signal 8 of id 3120): the table's
// function index and row in the low and high half of word 0, a cancel flag
// in word 1; the summary table's linked x (word 0: 1 when it has none).
constexpr uint16_t kMsgTableLink = PegSignalType(3120, kSignalClicked);
constexpr uint32_t kCmdTableLinkFirst = 3009, kCmdTableLinkSecond = 3010, kCmdSummaryLink = 3011;
inline bool IsTableLinkCommand(uint32_t c) { return c >= kCmdTableLinkFirst && c <= kCmdSummaryLink; }

// The window states of the modes.
constexpr int32_t kStateCursor = 5, kStateSelecting = 6, kStateSolveResult = 7;

// ---- graph selection and result stepping ----
// The graph (or the two graphs of an intersection) of the point's command:
// 1 none qualifies or none has a point inside the plot area, 2 an
// evaluation failed (shown), 5 the choice is made already, 0 the selection
// phase began (the candidate blinking).
uint32_t SelectGraphForCommand(GraphPlotEngine& engine);
// One key of the selection phase: 0 stay, 2 leave, 5 the choice is complete.
uint32_t HandleGraphSelectKey(GraphPlotEngine& engine, uint16_t key);
// One key of the result phase: 0 stay, 2 leave.
uint32_t HandleSolveResultKey(GraphPlotEngine& engine, uint16_t key);
// EXE in the bound phase (kind 1 between roots, 2 between intersections):
// 5 after the lower bound was fixed, else the integral's code.
uint32_t FixIntegralBound(GraphPlotEngine& engine, uint32_t kind);
// The cursor overlays of the point's graph: the auxiliary lines and the
// coordinates label unless its flags refuse them, then the cursor symbol.
void ShowCursorOverlays(GraphPlotEngine& engine, bool selecting);
// The blinking overlay over the point's selection pair, made when the
// window has none.
void ShowSelectionBlink(GraphPlotEngine& engine);
// A G-Solve command: with a command its graph chosen (the selection phase
// begun, state 6, when several suit it) and, once chosen, or with 0 for the
// point's chosen command, the first result computed (y-Cal and x-Cal ask
// for their value first) and the result phase begun (state 7): 0, or 2
// after an error was shown, when nothing suits the command or the entry
// was cancelled.
uint32_t RunGraphSolve(GraphPlotEngine& engine, uint32_t command);

// ---- sketches from a graph ----
struct PlotTextMode {
  bool silent = false;  // drawn into the trace overlay as a thick line, nothing redrawn
  bool quiet = false;   // errors not shown
  bool ownColour = false;  // drawn in colour instead of the sketch colour (the Program's commands)
  uint16_t colour = 0;
};
// The text drawn as a new graph record with the type flags (0x100 y = f(x),
// 0x200 x = f(y), 0x400 polar or parametric) in the colour; temporary
// removes the record after drawing. 0 when drawn or a tokenising error was
// reported, 1 when plotting failed or the engine holds 32 records already
// (error 149 shown unless quiet).
uint32_t PlotFunctionText(GraphPlotEngine& engine, const std::string& text, uint32_t typeFlags, bool temporary,
                          uint16_t colour, PlotTextMode mode = {});
// The tangent (3022, 3230, 3231) or normal (3023) at the point: 0 or 1;
// failed is set when the point or its slopes are not finite (error 18
// shown unless silent).
uint32_t DrawTangentOrNormal(GraphPlotEngine& engine, GraphPointState& point, uint32_t* failed,
                             PlotTextMode mode = {});
// The inverse of the point's first selected graph: 0 or 1.
uint32_t DrawInverseGraph(GraphPlotEngine& engine, PlotTextMode mode = {});
// The silent tangent or normal that follows the trace cursor.
uint32_t ShowTraceTangent(GraphPlotEngine& engine, GraphPointState& point);
// The colour of sketches by setup byte 52.
uint16_t GetSketchColor();
// "x" and "y" exchanged where each is a whole one-byte name.
std::string ExchangeXAndY(const std::string& text);

// ---- the cursor modes ----
uint32_t StartGraphCursor(GraphPlotEngine& engine, uint32_t command, int32_t graph, bool newRecord,
                          bool showErrors);
uint32_t StartSketchCursor(GraphPlotEngine& engine, uint32_t command, bool newRecord, bool showErrors);
uint32_t TraceKey(GraphPlotEngine& engine, const PegMessage& message, bool showErrors);
// The read-out after a placement or a move (the cursor, coordinates,
// derivative, formula, auxiliary lines and label in their order): 0, or 2
// (the error shown) or the derivative's code.
uint32_t ShowCursorReadout(GraphPlotEngine& engine, bool showErrors);

// The placements and key handlers of the graph kinds.
uint32_t PlaceFunctionCursor(GraphPlotEngine& engine, bool showErrors);
uint32_t PlaceParamCursor(GraphPlotEngine& engine);
uint32_t PlaceXofYCursor(GraphPlotEngine& engine);
uint32_t PlaceDataCursor(GraphPlotEngine& engine);
uint32_t PlaceRegionCursor(GraphPlotEngine& engine);
uint32_t FunctionCursorKey(GraphPlotEngine& engine, const PegMessage& message, bool showErrors);
uint32_t ParamCursorKey(GraphPlotEngine& engine, const PegMessage& message);
uint32_t XofYCursorKey(GraphPlotEngine& engine, const PegMessage& message);
uint32_t DataCursorKey(GraphPlotEngine& engine, const PegMessage& message);
uint32_t RegionCursorKey(GraphPlotEngine& engine, const PegMessage& message);

// What the kinds' handlers share: an error shown (2) or returned, the
// sketch overlay cleared (the second one for 3230 and 3231), the point
// marked (not for graphs that refuse it or a point outside) with the marks
// drawn again, and a typed value asked for until it lies in [low, high]
// (false when the entry was cancelled; "Domain" and again otherwise).
uint32_t ModeError(uint32_t code, bool showErrors);
// The point takes the kind flags and display kind of the graph it is on.
void TakeGraphKind(GraphPointState& point, const PlotGraphRecord& graph);
// Up and down: the point moves to the next graph that suits the command;
// 1 when that graph is of the same kind (sameKind), 0 when nothing changed,
// 7 for another kind.
uint32_t ChangeGraph(GraphPlotEngine& engine, GraphPointState& point, uint16_t key, bool (*sameKind)(uint32_t));
// The point's pixel and outside codes from its x and y.
void PlaceCursorPixel(GraphPlotEngine& engine, GraphPointState& point);
void ClearSketchOverlay(GraphPlotEngine& engine);
void MarkCursorPoint(GraphPlotEngine& engine, const GraphPointState& point);
bool AskForValue(uint16_t firstKey, const char* label, const OBCD& low, const OBCD& high, OBCD* value);
// EXE on Tangent or Normal: the derivative at the point and the line
// fixed; 3 after a failed draw, else 0 (the point marked unless StepDisp
// waits for its second EXE); an error of the derivative as ModeError.
uint32_t FixTangentOrNormal(GraphPlotEngine& engine, GraphPointState& point, bool showErrors);
// Esc (the overlay and the text line cleared, 2) and EXE (Trace marks the
// point, Tangent and Normal fix their line, other commands nothing), the
// same on every kind of graph: true with the result for either key.
bool ExitOrExe(GraphPlotEngine& engine, GraphPointState& point, uint16_t key, bool showErrors, uint32_t* result);

// A key in the window's cursor, selection or result states (5, 6, 7): the
// mode's handler run and its answer carried out; false in any other state.
bool HandleCursorModeKey(GraphWindow& window, const PegMessage& message);
