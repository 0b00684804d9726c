// Sketch Tangent, Normal and Inverse: the line through the cursor point with
// the slope of its graph (or the perpendicular one), the graph drawn with x
// and y exchanged, and the silent tangent that follows the trace cursor.
// Setup byte 26 decides whether the equation is shown in the text line:
// 0 never, 1 at once, 2 (StepDisp) at the second EXE.
#include <string>

#include "algebra/core/output/number_text.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/graph_analysis_ops.h"
#include "plot/graphwindow/sketch/graph_sketch_draws.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

constexpr uint32_t kNoSolution = 18;
constexpr int32_t kMsgInverse = 697, kMsgTangent = 702, kMsgNormal = 699;
constexpr uint8_t kEquationOff = 0, kEquationOn = 1, kEquationStepDisp = 2;

// The Break check off for the life of the guard, as it was afterwards
// whatever way the scope is left.
class BreakCheckOff {
 public:
  BreakCheckOff() : saved_(shell::SwapBreakCheckSuppressed(1)) {}
  ~BreakCheckOff() { shell::SetBreakCheckSuppressed(saved_); }
  // A copied guard would restore the saved value a second time, perhaps inside a scope that still
  // needs the check off, so copying is barred.
  BreakCheckOff(const BreakCheckOff&) = delete;
  BreakCheckOff& operator=(const BreakCheckOff&) = delete;

 private:
  uint8_t saved_;
};

// Does nothing without a window or a text line, so callers need not test for either. An empty text
// empties the line.
void SetTextLine(GraphWindow* window, const std::string& text) {
  QVResizableLineEdit* line = window != nullptr ? window->TextLine() : nullptr;
  if (line == nullptr) return;
  line->SetText(text.c_str());
  line->Invalidate();
  line->Draw();
}

// The single-byte characters a name holds: letters and the underscore,
// and digits after its first letter (so the x of "2x" stands alone, that of
// "x2" does not).
bool IsNameStartByte(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameByte(unsigned char c) { return IsNameStartByte(c) || (c >= '0' && c <= '9'); }

// Plotted with the Graph Function flag off for the call.
uint32_t PlotWithoutFormula(GraphPlotEngine& engine, const std::string& text, uint32_t type, uint16_t colour,
                            PlotTextMode mode) {
  // Only the formula bit is put back afterwards, ORed into the flags as they then stand, so other
  // bits changed during the plot survive.
  const uint16_t flags = engine.AxisFlags();
  engine.SetAxisFlags(static_cast<uint16_t>(flags & ~kAxisFormula));
  const uint32_t result = PlotFunctionText(engine, text, type, false, colour, mode);
  engine.SetAxisFlags(static_cast<uint16_t>(engine.AxisFlags() | (flags & kAxisFormula)));
  return result;
}

// The formula shown is that of the graph under analysis, not of the sketched line. It relies on
// PlotWithoutFormula having put the flag back first.
void ShowSelectedFormula(GraphPlotEngine& engine, const GraphPointState& point, PlotTextMode mode) {
  if ((engine.AxisFlags() & kAxisFormula) != 0 && !mode.silent) engine.ShowGraphFormula(point.analysedGraph);
}

}  // namespace

uint16_t GetSketchColor() { return GetGraphCursorColor(); }

// Swaps only an x or y that stands alone, one byte for one byte, so the length never changes.
// "x2+2x" becomes "x2+2y": the first x has a name byte after it and stays, the last has a digit
// before it that belongs to no name.
std::string ExchangeXAndY(const std::string& text) {
  std::string out = text;
  bool afterName = false;  // the character before was a one-byte name character
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The second byte is skipped unread, since it may be below 0x80 and would otherwise pass for a
    // letter, even an x or y.
    if (c >= 0x80) {
      // A two-byte character goes over as it is.
      ++i;
      afterName = false;
      continue;
    }
    const bool nameAfter = i + 1 < text.size() && IsNameByte(static_cast<unsigned char>(text[i + 1]));
    if ((c == 'x' || c == 'y') && !afterName && !nameAfter) out[i] = c == 'x' ? 'y' : 'x';
    // A digit continues a name but cannot start one: after "x" the 2 counts as part of the name,
    // after "+" it does not.
    afterName = IsNameStartByte(c) || (afterName && IsNameByte(c));
  }
  return out;
}

// A refused point also returns 0, so the caller must look at failed as well as the result to know
// whether a line was plotted. The point's coordinates and derivatives must be filled in
// beforehand.
uint32_t DrawTangentOrNormal(GraphPlotEngine& engine, GraphPointState& point, uint32_t* failed, PlotTextMode mode) {
  *failed = 0;
  // One finite derivative is enough: at a vertical tangent the slope has no finite value, but
  // dx/dy is 0 and still gives the line.
  const bool slopeFinite = IsFiniteValue(point.slope), reciprocalFinite = IsFiniteValue(point.dxdy);
  if (!IsFiniteValue(point.x) || !IsFiniteValue(point.y) || (!slopeFinite && !reciprocalFinite)) {
    *failed = 1;
    if (!mode.silent) shell::ShowErrorBox(static_cast<int32_t>(kNoSolution), 0);
    return 0;
  }
  const uint32_t command = point.command;
  // The two Calculus commands skip the vertical and horizontal cases below and keep the slope form
  // even at slope 0.
  const bool general = command == kCmdCalculusTangent || command == kCmdCalculusTangentLine;
  const bool normal = command == kCmdNormal;
  const bool slopeZero = slopeFinite && ObcdIsZero(point.slope);
  const bool reciprocalZero = reciprocalFinite && ObcdIsZero(point.dxdy);
  uint32_t type = kGraphFunctionOfX;
  std::string text;
  {
    // The guard covers only the making of the texts; the plot further down runs with the Break
    // check as it was.
    BreakCheckOff breakOff;
    const std::string x0 = ObcdFullText(point.x), y0 = ObcdFullText(point.y);
    // A vertical line: the normal where the slope is 0, or the tangent where dx/dy is 0. At x = 2
    // the text is just the number 2, plotted as a function of y.
    if (!general && ((normal && slopeZero) || (!normal && reciprocalZero))) {
      type = kGraphFunctionOfY;
      text = SketchEquationText(x0);
    } else if (!general && ((normal && reciprocalZero) || (!normal && slopeZero))) {
      text = SketchEquationText(y0);
    } else {
      // The parentheses keep negative numbers intact inside the expression. With slope 2 at (3, 5)
      // the tangent is (2)*x+((5)-(2)*(3)), that is 2x-1, and the normal is
      // (-1/(2))*x+((5)-(-1/(2))*(3)), that is -x/2+6.5.
      const std::string m = normal ? "(-1/(" + ObcdFullText(point.slope) + "))" : "(" + ObcdFullText(point.slope) + ")";
      text = SketchEquationText(m + "*x+((" + y0 + ")-" + m + "*(" + x0 + "))");
    }
  }
  if (text.empty()) {
    *failed = 1;
    if (!mode.silent) shell::ShowErrorBox(static_cast<int32_t>(kNoSolution), 0);
    return 0;
  }
  const uint8_t equation = shell::GetSetupFlag(26);
  // A colour given by the caller wins over both the green of the Calculus tangent and the sketch
  // colour.
  const uint16_t colour = mode.ownColour                        ? mode.colour
                          : general && equation == kEquationOn ? uint16_t{kGraphGreen}
                                                               : GetSketchColor();
  if (equation == kEquationStepDisp) {
    // The first EXE plots the line and sets the toggle; the second plots nothing, clears it and
    // goes on to the text line. A third would plot again.
    if (point.stepToggle == 0) {
      const uint32_t result = PlotWithoutFormula(engine, text, type, colour, mode);
      ShowSelectedFormula(engine, point, mode);
      point.stepToggle = 1;
      return result;
    }
    point.stepToggle = 0;
  } else if (equation == kEquationOff) {
    return PlotWithoutFormula(engine, text, type, colour, mode);
  } else if (PlotWithoutFormula(engine, text, type, colour, mode) != 0) {
    // With the equation on, any plot failure becomes 1 and the text line is left alone; the other
    // two settings hand on the plot's own code.
    return 1;
  }
  ShowSelectedFormula(engine, point, mode);
  if (!mode.silent) SetTextLine(engine.Window(), (type == kGraphFunctionOfX ? "y=" : "x=") + text);
  return 0;
}

uint32_t DrawInverseGraph(GraphPlotEngine& engine, PlotTextMode mode) {
  GraphPointState* point = engine.Point();
  const PlotGraphRecord* graph = point != nullptr ? engine.Graph(point->analysedGraph) : nullptr;
  if (graph == nullptr) return 1;
  std::string shown;
  // A text that cannot be turned back into characters counts as empty, and the text line is then
  // emptied instead of showing a bare "x=".
  if (!DetokeniseGraphText(graph->text, &shown)) shown.clear();
  const std::string exchanged = ExchangeXAndY(shown);
  const bool wasOfX = (graph->typeFlags & kGraphFunctionOfX) != 0;
  // The record type with y = f(x) and x = f(y) exchanged.
  uint32_t type = graph->typeFlags & (kGraphInT | kGraphParametric | kGraphPolar);
  // Both tests read the graph's own flags, not the type being built, so the second cannot undo the
  // first.
  if ((graph->typeFlags & kGraphFunctionOfX) != 0) type |= kGraphFunctionOfY;
  if ((graph->typeFlags & kGraphFunctionOfY) != 0) type |= kGraphFunctionOfX;
  GraphWindow* window = engine.Window();
  const uint8_t equation = shell::GetSetupFlag(26);
  const uint16_t colour = mode.ownColour ? mode.colour : GetSketchColor();
  uint32_t result = 0;
  if (equation == kEquationStepDisp && point->stepToggle == 0) {
    result = PlotWithoutFormula(engine, exchanged, type, colour, mode);
    engine.RemoveCursor(false);
    SetTextLine(window, "");
    if (window != nullptr) window->ShowExtraFieldText(shell::MessageTextOr(kMsgInverse));
    point->stepToggle = 1;
    return result;
  }
  // The second EXE only writes the equation, so the result stays 0.
  if (equation == kEquationStepDisp) point->stepToggle = 0;
  else result = PlotWithoutFormula(engine, exchanged, type, colour, mode);
  // The label is exchanged along with the text: y=x+1 is shown as "x=y+1".
  if (equation != kEquationOff)
    SetTextLine(window, exchanged.empty() ? std::string() : (wasOfX ? "x=" : "y=") + exchanged);
  return result;
}

uint32_t ShowTraceTangent(GraphPlotEngine& engine, GraphPointState& point) {
  GraphWindow* window = engine.Window();
  const PlotGraphRecord* graph = engine.Graph(point.graph);
  if (graph == nullptr || graph->lineStyle == kNoCurveStyle) return 0;
  const uint16_t axis = engine.AxisFlags();
  const uint32_t target = engine.DrawTarget();
  engine.SetDrawTarget(3);
  // The count tells whether the call really added a record. Without it, removing the last graph
  // could take one that was there before.
  const int32_t before = engine.GraphCount();
  uint32_t failed = 0;
  const uint32_t result = DrawTangentOrNormal(engine, point, &failed, PlotTextMode{true, true});
  if (result == 0 && failed == 0 && engine.GraphCount() > before) engine.RemoveLastDrawnGraph();
  if (window != nullptr && point.command != kCmdCalculusTangent && point.command != kCmdCalculusTangentLine)
    window->ShowExtraFieldText(shell::MessageTextOr(point.command == kCmdTangent ? kMsgTangent : kMsgNormal));
  // Draw target and axis flags are put back whether or not the tangent was drawn; the early return
  // above comes before either is changed.
  engine.SetDrawTarget(target);
  engine.SetAxisFlags(axis);
  return result;
}
