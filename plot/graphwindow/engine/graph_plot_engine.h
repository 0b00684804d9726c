// Folder plot/graphwindow/engine: the plot engine — the engine with its
// table of drawn graphs and their records, the current point, the graph
// loop, the plot area and its conversions, the background of axes, the
// sweeps of curves, the pixel stage, the point pool, the layers' pixels,
// zoom and pan, the result marks, the draws other applications supply and
// the numeric guards. It calls the graph window and its bitmap window, the
// View Window record and the services hook table (plot/graphwindow), the
// data graphs and conics it draws, the kernel, the numbers and the shell.
//
// GraphPlotEngine: what a graph window draws. It holds the View Window in
// plotting form (logarithmic axes as common logarithms, dots recomputed), the
// plot area, the table of drawn graphs, the current point of an interactive
// function and the drawing state; it converts between world values and the
// pixels of the graph layers. The graph window makes it in its constructor.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "guikit/core/peg_rect.h"
#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/engine/graph_sweep_curve.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/view_window_record.h"

class GraphWindow;
struct GraphPointState;
struct GSolveImages;
struct GSolveSpan;

// Outside codes of the world-to-pixel conversions (combined as bits).
enum : uint32_t {
  kOutsideNone = 0,
  kOutsideAbove = 256,
  kOutsideBelow = 512,
  kOutsideRight = 1024,
  kOutsideLeft = 2048,
  kOutsideYNotFinite = 4096,
  kOutsideXNotFinite = 8192,
};

// Axis flags.
enum : uint16_t {
  kAxisConnect = 0x1,
  kAxisDerivative = 0x2,
  kAxisCoordinates = 0x4,
  kAxisNames = 0x8,
  kAxisFormula = 0x10,
  kAxisByte21 = 0x20,
  kAxisShown = 0x40,
  kAxisGrid = 0x80,
  kAxisLeadingCursor = 0x200,
  kAxisXLog = 0x400,
  kAxisYLog = 0x800,
};

// Drawing flags of the engine.
enum : uint16_t {
  kDrawMeasuring = 0x2,   // the Zoom Auto pass: samples measured, not drawn
  kDrawStripRight = 0x4,  // the strip is at the right edge
  kDrawStrip = 0x8,       // only a strip of 25 columns after a sideways scroll
  kDrawNoEcho = 0x20,     // pixels not echoed to the screen
};

// The line style that does not draw the curve itself.
constexpr int32_t kNoCurveStyle = 21;

constexpr int kMaxDrawnGraphs = 32;
constexpr int kGraphsPerSheet = 20;

struct PlotArea {
  int16_t right = 0, bottom = 0, width = 0, height = 0, left = 0, top = 0;
};

class GraphPlotEngine {
 public:
  explicit GraphPlotEngine(GraphWindow* window);
  ~GraphPlotEngine();
  GraphPlotEngine(const GraphPlotEngine&) = delete;
  GraphPlotEngine& operator=(const GraphPlotEngine&) = delete;

  // ---- plot area and conversions ----
  void SetPlotArea(bool fullHeight);
  void PixelToWorldX(OBCD* out, uint16_t column) const;
  void PixelToWorldY(OBCD* out, uint16_t row) const;
  uint32_t WorldToPixelX(int32_t* column, const OBCD& x) const;
  uint32_t WorldToPixelY(int32_t* row, const OBCD& y) const;
  uint32_t WorldToPixelYForRecord(int32_t* row, const OBCD& y, const ViewWindowRecord& record) const;
  uint32_t WorldToPixelXWithMargin(int32_t* column, const OBCD& x) const;
  uint32_t WorldToPixelYWithMargin(int32_t* row, const OBCD& y) const;
  bool IsYRangeWithinOneDecade() const;
  int32_t StepIndexOfT(const OBCD& t) const;
  uint32_t IsValueOutsideView(const OBCD& value) const;
  uint32_t ClampToTRange(OBCD* value, OBCD* min, OBCD* max) const;

  // ---- the View Window ----
  // Reads, checks and converts the stored View Window for plotting; 0 with
  // out written, or the first failing code with out left as it was.
  uint32_t LoadViewWindow(ViewWindowRecord& out, bool fullHeight);
  // Stores a record held in plotting form (back to the half-height form and
  // out of logarithms); 0.
  uint32_t StoreViewWindow(ViewWindowRecord& record);
  // The Initial preset and the t-theta preset stored through StoreViewWindow.
  void InitialiseViewWindow();

  // ---- the graph table ----
  void ClearDrawnGraphs();
  void RemoveLastDrawnGraph();
  // After a failed drawing: the graphs drawn before the one that failed
  // stay in the table, the failing one and those after it go (all of them
  // when the failure came before the graphs or from a sweep of all kinds).
  void KeepGraphsDrawnBeforeFailure();
  // Set by the last redraw when the automatic View Window could not be made:
  // nothing was drawn and nothing is to be reported.
  bool AutomaticViewRefused() const { return automaticViewRefused_; }
  void BuildGraphTable();
  // Appends while fewer than 32 records exist (a further one is dropped).
  void AddDrawnGraph(std::unique_ptr<PlotGraphRecord> record);
  void InitTextGraphRecord(PlotGraphRecord& record, bool marks, uint32_t flags, const std::string& text,
                           int32_t number, int32_t style, uint16_t colour, bool option);
  void InitParametricTextRecord(PlotGraphRecord& record, bool marks, uint32_t flags, const std::string& xText,
                                const std::string& yText, int32_t number, int32_t style, uint16_t colour,
                                bool option);
  void InitSequenceRecord(PlotGraphRecord& record, const std::string& text, int32_t number, uint16_t typeId,
                          uint8_t kind, bool connected, bool web, uint16_t colour);
  int32_t GraphCount() const { return graphCount_; }
  const PlotGraphRecord* Graph(int32_t index) const;

  // ---- state ----
  ViewWindowRecord& ViewWindow() { return viewWindow_; }
  const ViewWindowRecord& ViewWindow() const { return viewWindow_; }
  const PlotArea& Area() const { return area_; }
  uint16_t AxisFlags() const { return axisFlags_; }
  // The angle unit (setup byte 2) the engine last drew in.
  uint16_t AngleUnit() const { return angleUnit_; }
  void SetAngleUnit(uint16_t unit) { angleUnit_ = unit; }
  void SetAxisFlags(uint16_t flags) { axisFlags_ = flags; }
  GraphWindow* Window() const { return window_; }
  GraphPointState* Point() const { return point_.get(); }
  void SetPoint(std::unique_ptr<GraphPointState> point);
  // The command of the point state deleted when the last function ended,
  // kept when it is one of the integrals whose result fields stay on the
  // graph (3213 to 3218), else 0.
  uint32_t LastAnalysisCommand() const { return lastAnalysisCommand_; }
  void SetLastAnalysisCommand(uint32_t command) { lastAnalysisCommand_ = command; }
  // Whether leaving the G-Solve results removes every overlay (1) or keeps
  // those of a finished integral (0, set by the key that finished it).
  uint8_t OverlayRemoval() const { return overlayRemoval_; }
  void SetOverlayRemoval(uint8_t on) { overlayRemoval_ = on; }
  uint16_t CurveColour() const { return curveColour_; }
  void SetCurveColour(uint16_t colour) { curveColour_ = colour; }
  // The current colour steps through the colour cycle.
  void StepCurveColour();
  // The slider expression: emptied by the floating slider window at each of
  // its refreshes and, for a conics owner, the equation with the sliders'
  // current values ("approx(" equation "|a=..." ")"), which Dynamic Graph
  // then draws in place of the stored equation.
  const std::string& SliderExpression() const { return sliderExpression_; }
  void SetSliderExpression(const std::string& text) { sliderExpression_ = text; }

  // ---- the current point (point/graph_point_evaluation.cpp) ----
  // The value of a graph at a value of its variable (x for a function of x
  // or a graph with 0x8000, else y): 0 (an undefined value counts as
  // success) or the kernel's code with value an error value. webGraph is
  // the graph's index + 1 for a web-trace step (the recursion's term read as
  // x), else 0. The point is written to xc and yc.
  uint32_t EvaluateGraphAt(PlotGraphRecord& graph, OBCD* value, const OBCD& argument, int32_t element,
                           uint32_t listIndex, int32_t webGraph);
  // The first point of a graph inside the plot area of the window's own
  // layout, its x, y (and t) kept in the point state: 0 found, 0 with the
  // last sample when every finite one lies off screen, 1 when the graph has
  // no value in the range, -1 after an evaluation error (shown).
  int32_t FindFirstVisiblePoint(PegPoint* pixel, uint32_t* outside, int32_t graph, int32_t element);
  // A point state made on a graph at x (a function of x), y (a function of
  // y) or t: evaluated, published, placed and shown with the cursor; 0 or
  // the code (no point state kept then).
  uint32_t StartPointAt(int32_t graph, const OBCD& value);
  // The web trace of a recursion graph (the point's graph, web flag): the
  // start at the first term (a0, or a1 with setup byte 30 = 1 or 3; 0 when
  // it holds no number), each EXE a step (odd: up to the graph, even:
  // across to y = x, the segment drawn), the up and down keys to the next
  // web graph, the refresh key and ESC (2: the function ends); every other
  // key restarts the alternation.
  uint32_t StartWebTrace();
  uint32_t StepWebTrace();
  uint32_t HandleWebTraceKey(uint16_t key);
  int32_t WebTraceCount() const { return webCounter_; }
  // The cursor overlay (magenta for trace and the analyses, else the cursor
  // colour of the setup) moved onto the current point, parked at (0, 0)
  // when the point lies outside.
  void ShowGraphCursor(uint32_t noBlink);
  // The cursor and pointer-bitmap overlays removed; with alsoValueFields
  // the value fields and the extra field too.
  void RemoveCursor(bool alsoValueFields);
  void RemoveValueFields();
  void RemoveTitleBoxes();
  void RemoveAuxiliaryLines();
  void RemovePanCursor();
  // The area symbol removed; the bitmap window activated again when the
  // graph window is still the frame's active window.
  void RemoveAreaBitmap();
  void RemoveLeadingCursor();
  // The value fields a point gets (A and B, with C or D by its display kind
  // and derivative flag) made along the bottom of the plot area, the fields
  // there before removed.
  void CreateValueFields(const GraphPointState& point);
  // The fields' labels and numbers for the point by its display kind (9
  // digits for coordinates, 6 for derivatives); "xc=" and "yc=".
  void SetValueFieldLabels(const GraphPointState& point);
  void ShowXYValueFields(const OBCD& x, const OBCD& y);
  // A G-Solve result shown: with the coordinate display on, the fields and
  // their labels (xc and yc in the conics window); then the title.
  void ShowAnalysisResult(const GraphPointState& point);
  // The integral of graph - second from lower to upper and the area between
  // them (kept as the area value) in the four fields with the bounds, the
  // area symbol placed: 0 or the first integration's code; nothing (0) with
  // the coordinate display off.
  uint32_t ShowIntegralResult(const OBCD& lower, const OBCD& upper, int32_t graph, int32_t second);
  // ---- G-Solve integrals (point/graph_integral_shading.cpp) ----
  // The region of ∫dx, ∫dx Root or (its second-bound state 3076 shading -f
  // too) π∫f(x)²dx shaded between the bounds and the value shown: 5, or 3
  // after an error shown (every drawn-graph record deleted then). With no
  // room for the shading records in the table: 149, nothing shaded.
  uint32_t ShadeAndIntegrate(int32_t graph);
  // The region between two graphs (∫dx Intersection) the same way.
  uint32_t ShadeAndIntegrateBetween(int32_t graph, int32_t second);
  // The integral of the graph text through the kernel, the bounds written
  // as given (∫ for 3071 and 3213, π∫ of the square for the other states),
  // the fields shown with the coordinate display on: 0 or the kernel's code.
  uint32_t IntegrateByAlgebra(const OBCD& lower, const OBCD& upper, const std::string& graphText);
  // The bounds picked among found roots or intersections: the first kept
  // (0), at the second the shading of the analysed graph (kind 1) or the
  // point's graph pair (kind 2) with the root-bounds flag set: 5 or 3.
  uint32_t FinishIntegral(const OBCD& bound, int32_t kind);
  // No bound kept: the next FinishIntegral keeps its bound as the first.
  void ResetIntegralBounds() { firstBoundKept_ = false; }
  const OBCD& AreaValue() const { return areaValue_; }
  // The selection moved in the key's direction to the next graph the
  // command accepts (the analysed graph follows): 0, 1 when it wrapped past
  // the last graph, -1 past the first; it stays in the integral bound
  // states and in Tangent and Normal once a point was chosen.
  int32_t SelectNextGraph(uint16_t key);
  // A table graph's point from row (1-based) of the table's result matrix:
  // the variable, the graph's values and, with the derivative shown, its
  // derivatives (a missing element reads as undefined); tc, or rc and
  // theta-c, written for parametric and polar graphs.
  void LoadTablePoint(GraphPointState& point, int32_t graph, int32_t row);
  // Text in font 32 with its top-left corner at a layer pixel, drawn into
  // the layer of a draw target in the colour (pixels outside the plot area
  // left out).
  void DrawLabelText(int32_t column, int32_t row, const char* text, uint32_t target, uint16_t colour);
  // The formula line of a graph (with second >= 0 a pair: graph on line 1,
  // second on line 2; a parametric graph's yt on line 2) in the title boxes
  // in the graphs' colours, the texts kept; rawText shows the expression
  // alone. Nothing while the formula is disabled or for a kind without one.
  void ShowGraphFormula(int32_t graph, int32_t second = -1, bool rawText = false);
  const std::string& FormulaText(int line) const { return formula_[line == 0 ? 0 : 1]; }
  void SetFormulaEnabled(bool on) { formulaEnabled_ = on ? 1 : 0; }
  // The title of an analysis command (its message): in the extra field for
  // Inverse (3024), else in the wide fourth value field; message 0 for a
  // command without one.
  void ShowCommandTitle(uint32_t command);
  // With the coordinate display on (setup byte 14) and outside the
  // sequence graph window: the point's coordinate label beside the cursor.
  void ShowPointCoordinates();
  void RemoveCoordinateLabel();
  // The blink overlay over the selected curves (secondGraph -1: one), and
  // its removal (the blink layer white and no longer shown).
  void ShowBlink(int32_t graph, int32_t curve, int32_t secondGraph = -1, int32_t secondCurve = 1);
  void RemoveBlink();
  // The curve'th curve of a graph drawn again from its recorded points in
  // the colour into layer 5 (the full-height mapping, nothing echoed); false
  // when the graph has no such recorded curve.
  bool RedrawRun(int32_t graph, int32_t curve, uint16_t colour);
  // The pan handle centred on a point of the screen; the area symbol below
  // the middle of the plot area showing the area value.
  void PlacePanCursor(PegPoint point);
  void PlaceAreaSymbol();
  void SetAreaValue(const OBCD& value) { areaValue_ = value; }
  // The leading cursor centred on a layer pixel of the drawing mapping.
  void PlaceLeadingCursor(int32_t column, int32_t row, uint16_t colour);
  // The dotted lines from the current point to the axes: the column span
  // of the horizontal one and its screen row; false where none is drawn.
  bool HorizontalAuxiliarySpan(int32_t* from, int32_t* to, int32_t* row) const;
  bool VerticalAuxiliarySpan(int32_t* from, int32_t* to, int32_t* column) const;
  // Both lines placed over their spans with the axes shown (outside the
  // sequence graph window), the cursor kept in front; both removed when a
  // span is not visible.
  void PlaceAuxiliaryLines();

  // ---- analysis operations (point/graph_analysis_ops.cpp) ----
  // The graphs the current point's command accepts: a graph with a required
  // flag and no excluded one (required all ones: any graph).
  void CommandGraphMask(uint32_t* required, uint32_t* excluded) const;
  bool IsEligibleGraph(int32_t index) const;
  // 0 with the first eligible index, or 1 (found 0) when none is.
  uint32_t FindFirstEligibleGraph(int32_t* index, uint32_t* found) const;
  // The eligible graphs, without those never selected (bit 26).
  int32_t CountEligibleGraphs() const;
  bool AreAllFunctionsOfX() const;
  // The point's selection moved (key 606 back, any other forward) through
  // the elements of list graphs and the two values of two-valued ones: 1
  // when it wrapped past the last graph, -1 past the first, else 0.
  int32_t StepGraphSelection(uint16_t key);
  // The list lengths of the graphs kept in their records; the total of
  // curves in total: 0, 2 above 255, 9 for parametric lists of unequal
  // lengths, or the evaluation's code.
  uint32_t ValidateGraphElementCounts(int32_t* total);
  // The check of a new View Window in plotting form: 0, 81 or 84.
  uint32_t ValidateViewWindowRecord(const ViewWindowRecord& record) const;
  // The analysed graph at 0 (Root; less the second graph for Intersection,
  // less target for x-Cal): 0 with x = 0 when it is exactly zero, -1 when
  // it is another number, 21 when not finite, or the evaluation's code.
  int32_t TestZeroSolution(OBCD* x, const OBCD& target, uint32_t command);
  // x rounded to 6, then 11 significant digits, the first rounding whose
  // residual is exactly zero kept (0); -1 with x as it was; 21 not finite.
  int32_t SnapToExactZero(OBCD* x, const OBCD& target, uint32_t command);
  // Where a scan starts: the upper end of the variable's range with key 609,
  // else the lower; for Intersection the later of the two graphs' ends.
  void ScanStartValue(uint32_t command, uint16_t key, OBCD* value) const;
  // Central differences at the point: slope and dx/dy (and the rates of t
  // or theta), the cursor variables written from the point; 0 (an
  // undefined value for the codes 3, 17 and 29) or the evaluation's code.
  uint32_t SlopeOfFunctionAt(GraphPointState& point, int32_t graph, int32_t element);
  uint32_t SlopeOfParametricCurveAt(GraphPointState& point, int32_t graph, int32_t element);
  uint32_t SlopeOfPolarCurveAt(GraphPointState& point, int32_t graph, int32_t element);

  // The orange marker three columns wide down a column, and the dashed
  // green bound line at x (the kept bound solid while bound marking is on),
  // in the sketch layer for the commands 3230 and 3231, else the analysis
  // layer (the bound lines clear it first).
  void DrawColumnMarker(int32_t column);
  void DrawBoundLines(const OBCD& x);
  void SetBoundMarking(bool on, const OBCD& kept) {
    boundMarking_ = on;
    keptBound_ = kept;
  }
  // The function and its derivatives at a column into the point list of
  // the window's differential-calculus module (none: nothing); 0.
  uint32_t DerivativeAtColumnByAlgebra(int32_t column);

  // The x and y of element (from 1) of a statistics graph's data, written
  // to xc and yc (the second y variable for the types 4 and 8): 0 or 4.
  uint32_t StatGraphPointValues(int32_t graph, int32_t element, OBCD* x, OBCD* y);
  // The box plot of a statistics graph record from its setting's summary
  // (nothing without one): 0, or 1 when Break stopped it (what was drawn
  // stays).
  uint32_t DrawBoxPlot(int32_t graph);
  // The box plot's five entries {column, row, outside code} after a draw,
  // three 32-bit words each, low byte first.
  const std::vector<uint8_t>& BoxPlotBuffer() const { return boxPlotBuffer_; }

  // ---- G-Solve searches (point/graph_gsolve_search.cpp) ----
  // The next root (3060), intersection with the point's second graph (3064)
  // or x-Cal solution for target (3067) of the point's analysed graph, from
  // the search position to the right (key 609) or left: 0 with the result in
  // lastResult (an error value before the first), 21 at the window's end,
  // 27, or the evaluation's code. The search position is left on the sample
  // before the result.
  uint32_t FindNextZero(uint16_t key, const OBCD& target, OBCD* searchPosition, OBCD* lastResult, uint32_t command);
  // The next maximum (3061) or minimum (3062) the same way.
  uint32_t FindNextExtremum(uint32_t command, uint16_t key, OBCD* searchPosition, OBCD* lastResult);
  // The next inflection point (3072) through the kernel: the solutions of
  // the second derivative inside the window where it changes sign, the
  // candidate index kept in the point (element, -1 before the first; the
  // count in graph): 0 with x, 1 Break, 21 none (or a right search past the
  // last on the first search), 27 when the kernel cannot say.
  uint32_t FindInflectionByAlgebra(uint16_t key, OBCD* x, bool first);
  // fMax (3205) or fMin (3206) of the analysed graph over the window's x
  // range through the kernel: the extremum at or after the search position
  // in the key's direction (key 0: a first search, rightwards), the search
  // position moved past it; 0, or 21 when the kernel gives no list.
  uint32_t FindFunctionExtremumByAlgebra(uint32_t command, uint16_t key, OBCD* searchPosition, OBCD* result);
  // The slope and dx/dy at the point of a function of x or y (undefined
  // where x or y is not a number): for Tangent (3022) the kernel's
  // derivative there first ("Undefined": 27), for 3230 and 3231 that
  // derivative itself, else central differences; xc and yc written.
  uint32_t ComputeSlopeAtPoint(int32_t graph, GraphPointState& point, int32_t element);
  // The derivative routine of the graph's kind (none for other graphs: 0).
  uint32_t ComputeDerivativeForGraph(int32_t graph, GraphPointState& point, int32_t element);
  // One step of a G-Solve command on a drawn graph: key 0 (or another
  // command or graph) starts from the left end with no result, 609 and 608
  // go on from the last; the result becomes the point (xc and yc written,
  // the cursor shown). 0 or the search's code; 1 for a command without a
  // search here.
  uint32_t RunGSolveStep(uint32_t command, int32_t graph, uint16_t key, const OBCD& target);
  // The first function of x (not a table graph) after graph, wrapping
  // round the table; -1 when there is none.
  int32_t NextFunctionOfX(int32_t graph) const;

  // ---- result marks (at most 30, each a copy of its point) ----
  struct ResultMark {
    GraphPointState point;
    int32_t placement = 1;  // 1 or 2, the label placements
    uint16_t colour = 0;    // the mark colour when it was made
    std::string label;      // its own label text; empty: the coordinates
  };
  static constexpr int32_t kMaxResultMarks = 30;
  // Appends a mark of the point: 0, or -1 when refused (the table
  // analyses' commands, a point outside the view, the 31st mark with error
  // 149); the sequence graph window keeps none and answers 0.
  int32_t AddResultMark(const GraphPointState& point);
  void ClearResultMarks();
  // The mark colour steps blue, red, green, magenta, black, blue; any other
  // colour becomes blue.
  void NextMarkColor();
  uint16_t MarkColour() const { return markColour_; }
  void RemoveResultMark(int32_t index);
  int32_t ResultMarkCount() const { return static_cast<int32_t>(resultMarks_.size()); }
  const ResultMark* ResultMarkAt(int32_t index) const;
  // Gives a mark its own label text (empty: the coordinates again); false
  // for no such mark.
  bool SetResultMarkLabel(int32_t index, const std::string& text);
  // A column of number labels (a value and its pixel row each, centred on
  // the row, font 32; the text "0" left out): whether neighbouring labels
  // keep at least 3 pixels apart, the first whose lower edge lies above the
  // plot area's bottom row and the last whose upper edge lies below its top
  // row in the current layout (-1 for none).
  struct ValueLabel {
    OBCD value;
    int32_t row;
  };
  struct ValueLabelCheck {
    uint32_t apart = 1;
    int32_t first = -1, last = -1;
  };
  void CheckValueLabelColumn(ValueLabelCheck* result, const ValueLabel* labels, int32_t count);
  // The label placement of a point's mark: 2 for an inequality whose
  // boundary is not included, else 1 (Intersection asks its second graph).
  int32_t MarkPlacement(const GraphPointState& point) const;
  // A typed expression added to the graph table with the type flags and
  // colour and drawn over the graphs (PlotFunctionText): 0 when drawn or
  // its tokenising error was shown, 1 when the plot failed (its error
  // shown, the table emptied for the window's next drawing to rebuild).
  uint32_t DrawExpression(const std::string& text, uint32_t flags, uint16_t colour);

  // ---- the pixel stage ----
  // Writes a pixel of the plot area into the drawing layer and echoes it on
  // the screen (unless the overlay flags hold 0x20).
  void PlotPixel(int32_t column, int32_t row, uint16_t colour);
  // One point of a graph in a line or shading style; the dot counter drives
  // the dashed styles, a repeated point counts once.
  void PlotStyledPoint(int32_t column, int32_t row, int32_t style, uint16_t colour);
  void PlotStyledRunH(int32_t column1, int32_t column2, int32_t row, int32_t style, uint16_t colour);
  void PlotStyledRunV(int32_t column, int32_t row1, int32_t row2, int32_t style, uint16_t colour);
  // Statistics marks 1 to 6 (squares and a cross); any other one pixel.
  void PlotStatMark(int32_t column, int32_t row, uint16_t mark, uint16_t colour);
  // A bar from (column1, row1) down or up to the row of y = 0, ending at
  // column2; ends clamped by their outside codes, nothing for a value that
  // is not finite.
  void FillBarToAxis(int32_t column1, int32_t row1, uint32_t code1, int32_t column2, uint32_t code2, uint16_t colour);
  void InitDefaultColors();
  uint16_t DefaultColour(int32_t index) const { return defaultColours_[index % 100]; }
  // Cells 2 black pixels, cells 1 light grey, in layer 2.
  void DrawCellPattern(PegPoint origin, const uint8_t* cells, int32_t width, int32_t height);
  void CountShadedGraph(int32_t graph);
  void TrackPointRange(const OBCD& x, const OBCD& y, uint32_t codes);
  void InitRegionShadingState(int32_t graph);
  uint32_t DrawTarget() const { return drawTarget_; }
  void SetDrawTarget(uint32_t target) { drawTarget_ = target; }
  int32_t DotCounter() const { return dotCounter_; }
  void SetThickLine(bool on) { thickLine_ = on; }
  uint16_t OverlayFlags() const { return overlayFlags_; }
  void SetOverlayFlags(uint16_t flags) { overlayFlags_ = flags; }
  uint32_t ShadingCounter() const { return shadingCounter_; }
  // The bounds kept by TrackPointRange (false before the first finite value).
  bool TrackedX(OBCD* low, OBCD* high) const;
  bool TrackedY(OBCD* low, OBCD* high) const;
  // ---- drawing ----
  // The graph table filled from the selected functions of the current
  // sheet, then the redraw.
  uint32_t DrawSheetGraphs();
  // Every layer cleared, the background and the graphs of the table drawn
  // in the full-height mapping, the layers composed; 0 or the code.
  uint32_t RedrawGraphWindow();
  void DrawBackgroundAndAxes();
  // The axis names (x, y and the origin's O) drawn again into the axis
  // layer in the full-height mapping, as the background draws them: only
  // with the Label setting (setup byte 17) on, never in the sequence graph
  // window. A dot plotted over a name does not hide it for good.
  void RefreshLabels();
  // Every graph of the table: one graph after the other, or (setup byte
  // 21) all of a kind together; the first code stops the loop.
  uint32_t DrawGraphs();
  // Every graph with flag 0x100 (functions of x, column by column) or 0x200
  // (functions of y, row by row) and none of excludeMask.
  uint32_t PlotFunctionsOfX(uint16_t first, uint32_t excludeMask);
  uint32_t PlotFunctionsOfY(uint32_t excludeMask, uint16_t first);
  // Every graph with flag 0x400 step by step in t or theta: 28 for a step
  // count that is negative or not below 32766.
  uint32_t PlotGraphsInT(uint32_t excludeMask);
  // The one-graph forms of the three sweeps.
  uint32_t PlotYFunction(int32_t graph);
  uint32_t PlotXFunction(int32_t graph);
  uint32_t PlotOneGraphInT(int32_t graph);
  // The Zoom Auto measuring pass: every graph swept without drawing, the
  // finite samples kept by TrackPointRange.
  uint32_t MeasureGraphs();
  // Bresenham line without its first pixel; style 21 draws nothing.
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour, int32_t style);
  // Only vertical and horizontal lines (a diagonal draws nothing).
  void DrawStraightLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour, int32_t style);
  // A 3 x 3 dot clipped to the plot area.
  void PlotDot(int32_t column, int32_t row, uint16_t colour);
  void DrawPixel(int32_t column, int32_t row, int32_t style, uint16_t colour);
  void DrawPixelAndLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t style, uint16_t colour);
  // The colour of a curve of a graph: curve 1 the graph's own (cyan and
  // yellow replaced by the colour of its number), each further curve the
  // next of the colour cycle.
  uint16_t ChooseCurveColour(int32_t graph, int32_t curve) const;
  // The silent straight-line mode: a function of x known to be a straight
  // line is drawn as one thick segment into the trace overlay.
  void SetSilentLine(bool on) { silentLine_ = on; }
  uint16_t DrawingFlags() const { return drawingFlags_; }
  void SetDrawingFlags(uint16_t flags) { drawingFlags_ = flags; }

  // ---- recorded points ----
  struct RecordedPoint {
    int32_t column = 0, row = 0, separator = 0;
    uint32_t code = 0;
  };
  static constexpr uint32_t kPointEntryBytes = 16;
  // The pool cursor back at the start, every graph's list empty.
  void ResetPointPool();
  uint32_t PoolFreeEntries() const;
  // Takes entries from the pool: 0, or 4 when they are not there.
  uint32_t ReservePointRoom(PointRoom* room, uint32_t entries);
  // Appends a point unless it equals the last entry of the room (a run
  // break is never equal): 0, or 4 when the room is full.
  uint32_t AppendPointIfNew(PointRoom& room, int32_t column, int32_t row, uint32_t code);
  uint32_t AppendRunBreak(PointRoom& room);
  // The entries of the room not filled become run breaks.
  void CloseRoom(PointRoom& room);
  bool ReadRecordedPoint(uint32_t entry, RecordedPoint* out) const;

  // ---- zoom and pan ----
  // Each makes a new View Window from the current one, recomputes the dots
  // from the plot area, checks it, keeps the current one for Zoom Previous,
  // stores the new one and draws: 0, or the code (nothing changed when the
  // view was refused).
  // kx, ky multiply the half-widths around the centre (0.5 halves them).
  uint32_t ZoomByFactors(const OBCD& kx, const OBCD& ky);
  // Zoom Auto (3039), Original, Square, Round, Integer, Previous, Initialize
  // and the Quick presets (3040 to 3051); 28 for a view that cannot be made.
  uint32_t ApplyZoomCommand(uint32_t command);
  // The view of a pixel rectangle (corners in any order; an empty one does
  // nothing).
  uint32_t ZoomToBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The view moved by pixels (dx right, dy up); drawn with draw, else only
  // stored.
  uint32_t PanByPixels(int32_t dx, int32_t dy, bool draw);
  // The pinch: r = 1 / k around a pixel point; a refused view is kept
  // silently.
  uint32_t ZoomAtPoint(const OBCD& kx, const OBCD& ky, int32_t column, int32_t row, bool keepPrevious);

  // ---- the background ----
  // Where the axes lie: the column of x = 0 and the row of y = 0 with their
  // outside codes; an axis outside (or logarithmic) at the edge it lies
  // beyond (the left and bottom edges for a logarithmic one).
  struct AxisPlace {
    int32_t column = 0, row = 0;
    uint32_t columnCode = 0, rowCode = 0;
  };
  struct ScaleMark {
    OBCD value{};
    int32_t column = 0, row = 0;
  };
  struct PixelBox {
    int32_t left = 0, top = 0, right = -1, bottom = -1;
    bool Hits(const PixelBox& o) const {
      return right >= left && o.right >= o.left && left <= o.right && o.left <= right && top <= o.bottom &&
             o.top <= bottom;
    }
  };
  AxisPlace AxisPosition() const;
  // The mark walks: the count of marks drawn, each stored in out.
  int32_t WalkXMarks(const AxisPlace& axis, OBCD first, std::vector<ScaleMark>* out);
  int32_t WalkYMarks(const AxisPlace& axis, OBCD first, std::vector<ScaleMark>* out);
  int32_t WalkLogMarks(bool ofY, const AxisPlace& axis, bool grid, std::vector<ScaleMark>* out);
  void DrawDenseXAxis(const AxisPlace& axis);
  void DrawDenseYAxis(const AxisPlace& axis);
  // The names' top-left corners.
  void PlaceAxisNames(const AxisPlace& axis, int32_t* xColumn, int32_t* xRow, int32_t* yColumn, int32_t* yRow) const;

  PlotGraphRecord* MutableGraph(int32_t index) { return index >= 0 && index < graphCount_ ? graphs_[index].get() : nullptr; }

 private:
  bool WindowFullHeight() const;
  uint8_t* LayerData(int layer) const;
  void Block(int32_t column, int32_t row, int32_t half, uint16_t colour);
  void Shade(int32_t column, int32_t row, int32_t style, uint16_t colour);
  void PlotOne(int32_t column, int32_t row, int32_t style, uint16_t colour, int32_t count);
  uint32_t XToPixel(int32_t* column, const OBCD& x, int32_t margin) const;
  uint32_t YToPixel(int32_t* row, const OBCD& y, const OBCD& ymin, const OBCD& ydot, int32_t margin) const;
  void DrawGrid(uint8_t kind);
  uint32_t CommitView(ViewWindowRecord& record, bool draw, bool keepPrevious);
  void DrawSilentLine(int32_t c0, int32_t r0, int32_t c1, int32_t r1, uint16_t colour);
  // The trace overlay a silent line is drawn in, whitened (the second
  // overlay of the differential-calculus commands is left).
  void ClearSilentLineOverlay();
  void JoinLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour);
  void DrawLayerText(int32_t column, int32_t row, const char* text);
  void DrawLayerTextIn(int32_t column, int32_t row, const char* text, uint16_t colour);
  void DrawGlyph(char name, int32_t column, int32_t row);
  // Whether the background shows the axis names, and the names drawn at
  // their places.
  bool AxisNamesShown() const;
  void DrawAxisNames(const AxisPlace& axis, int32_t xColumn, int32_t xRow, int32_t yColumn, int32_t yRow);
  void DrawScaleNumbers(const std::vector<ScaleMark>& xs, const std::vector<ScaleMark>& ys, const AxisPlace& axis,
                        bool names, const PixelBox* xName, const PixelBox* yName);
  uint32_t SweepFunctions(bool ofY, int32_t only, uint32_t excludeMask);
  uint32_t PrepareSweepCurves(std::vector<SweepCurve>& curves, uint32_t kindFlag, int32_t only, uint32_t excludeMask,
                              uint32_t roomPerCurve);
  uint32_t SampleCurve(const SweepCurve& curve, bool ofY, int32_t along, int32_t* across, uint32_t* code, OBCD* value);
  uint32_t PlotSample(SweepCurve& curve, bool ofY, int32_t along, int32_t across, uint32_t code, const OBCD& value,
                      bool first);
  void ConnectSweepSamples(SweepCurve& curve, bool ofY, int32_t along, int32_t across, uint32_t code);
  void JoinSweepPixels(SweepCurve& curve, bool ofY, int32_t along0, int32_t across0, int32_t along1, int32_t across1);
  void ShadeLine(const SweepCurve& curve, bool ofY, int32_t along, int32_t across, uint32_t code);
  void ShadeRegionColumn(const SweepCurve& curve, int32_t column, int32_t row, uint32_t code, const OBCD& x);
  bool DiscontinuityBetween(const SweepCurve& curve, bool ofY, const OBCD& a, const OBCD& b, int32_t delta) const;
  uint32_t SweepInT(int32_t only, uint32_t excludeMask);
  uint32_t EvaluateCurvePoint(const SweepCurve& curve, const OBCD& t, OBCD* x, OBCD* y) const;
  uint32_t PlotGraphOfKind(int32_t graph);
  bool RecordingOn() const;

  ViewWindowRecord viewWindow_{};
  uint16_t axisFlags_ = 0;
  GraphWindow* window_ = nullptr;
  std::unique_ptr<GraphPointState> point_;
  int32_t graphCount_ = 0;
  int32_t graphsBeforeFailure_ = 0;  // graphs the last drawing drew before its failure
  bool automaticViewRefused_ = false;
  std::array<std::unique_ptr<PlotGraphRecord>, kMaxDrawnGraphs> graphs_;
  uint16_t angleUnit_ = 0;
  uint32_t drawTarget_ = 0;
  PlotArea area_;
  uint16_t drawingFlags_ = 0;
  uint32_t inequalityCounter_ = 0;
  uint32_t poolCursor_ = 0;  // entries of the point pool taken
  bool silentLine_ = false;
  std::vector<uint8_t> boxPlotBuffer_;  // five {column, row, state} entries and their work space
  uint8_t labelFlags_[2] = {};
  std::vector<ResultMark> resultMarks_;
  uint16_t markColour_ = 0x633F;
  int32_t webCounter_ = 0;
  bool boundMarking_ = false;
  OBCD keptBound_{};
  void PlaceWebPoint(bool columnToo);
  uint32_t ResidualAt(const OBCD& x, const OBCD& target, uint32_t command, OBCD* residual);
  void SetValueField(int slot, const std::string& label, const OBCD& value, int digits);
  // Field A the integral's name, "=" and the value; field B "=" and the
  // area when given; fields C and D the bounds.
  void SetIntegralFields(const char* name, const OBCD& value, const OBCD* area);
  void SetBoundFields(const OBCD& lower, const OBCD& upper);
  void BoundsOfIntegral(OBCD* lower, OBCD* upper) const;
  uint32_t DrawShadingRecords(std::vector<std::unique_ptr<PlotGraphRecord>>& records);
  uint32_t FailIntegral(uint32_t code);
  bool rootBounds_ = false, firstBoundKept_ = false;
  OBCD chosenBounds_[2]{};
  uint32_t SlopeOfCurveAt(GraphPointState& point, int32_t graph, int32_t element);
  uint32_t PrepareGSolveImages(GSolveImages& images, uint32_t command, const OBCD& target) const;
  OBCD GSolveStep() const;
  // The span of a search of the command over the images (the scan by the
  // x dot or the t or θ step, the limits of ScanStartValue).
  GSolveSpan GSolveSpanFor(uint32_t command, const GSolveImages& images) const;
  void RemoveOverlay(int slot);
  std::string formula_[2];              // the two formula lines
  uint16_t curveColour_ = 0x633F;
  uint32_t axisNamesAllowed_ = 1;
  uint8_t blinkDrawing_ = 0, twoLineFormula_ = 0, formulaEnabled_ = 1;
  OBCD areaValue_{};
  uint32_t lastAnalysisCommand_ = 0;
  uint8_t overlayRemoval_ = 1;
  OBCD defaultValue_{}, zeros_[3]{};
  int16_t marks_[2] = {-1, -1};
  uint32_t leadingCursor_[2] = {};
  OBCD undefined_{};
  std::string sliderExpression_;
  int32_t dotCounter_ = 0;
  int32_t lastColumn_ = INT32_MIN, lastRow_ = INT32_MIN, lastStyle_ = INT32_MIN;
  bool thickLine_ = false;
  uint16_t overlayFlags_ = 0;
  uint16_t defaultColours_[100] = {};
  uint32_t shadingCounter_ = 0;
  bool trackedX_ = false, trackedY_ = false;
  OBCD trackedXLow_{}, trackedXHigh_{}, trackedYLow_{}, trackedYHigh_{};
  std::string scratch_;
};

// A stored bitmap item drawn into a layer of the window's bitmap at (0, 0):
// whether it had pixels.
bool DrawStoredBitmap(GraphWindow* window, int layer, const char* name, const char* folder);

// Whether a function of the current sheet exists and is selected.
bool AnySheetGraphSelected();

// The graph applications' data reset: the Initial preset and the t-theta
// preset of the angle unit stored, both logarithmic axes off.
void ResetViewWindowToInitial();
// Each double printed with six decimals and read back as a number.
void DoublesToNumbers(OBCD* a, OBCD* b, double x, double y);
uint16_t BuildAxisFlagsWord();
bool IsSameOutsideCode(uint32_t a, uint32_t b);
// The checks of a View Window made by a zoom or a pan (plotting form, dots
// computed): 0, 28 for a dot lost in its bounds, 48, 81 or 84.
uint32_t CheckViewWindowRanges(const ViewWindowRecord& record);
// The y values of a record between the half-height and full-height plot
// areas (logY: the record holds the real bounds of a logarithmic axis).
void ConvertYRangeBetweenLayouts(ViewWindowRecord& record, bool logY, bool fullToHalf, bool recomputeDot);
// The same between plot areas of any two row counts (from the record's
// present area to the target's): the centre and, unless recomputed from the
// range over `from` rows, the y dot kept; bounds past 1E998 in size clamped
// to ±9.99999999999992E996.
void ConvertYRangeBetweenLayouts(ViewWindowRecord& record, bool logY, int32_t from, int32_t to, bool recomputeDot);
// The conversion the plotting code asks for: (1, 0, 1) half to full after
// loading, (0, 1, 1) full to half before storing; the record is in plotting
// form.
void AdjustViewWindowForLayout(ViewWindowRecord& record, bool toFull, bool toHalf, bool recomputeDot);
// The graph colour cycle from a colour: blue, red, green, magenta, black.
void ColorCycleFrom(uint16_t colour, uint16_t out[5]);
// A finite non-integer value: up, the greatest integer not above value + 1;
// otherwise its integer part. Integers and infinities stay.
void RoundTowards(OBCD& value, bool up);

// x = cos(theta) × r, y = sin(theta) × r in the angle unit of setup byte 2.
void PolarToRectangular(OBCD* x, OBCD* y, const OBCD& r, const OBCD& theta);
// Tests on the stored View Window: xmin and xmax in one decade; few enough
// scale marks (at most 25 by 13, 42 by 6 in landscape).
bool IsXRangeWithinOneDecade();
bool AreScaleMarksSparse();
