/*
 * Runs the Program's drawing commands on the graph window by finding or making that window,
 * bringing the engine's settings in step with the setup, and handing the work to the sketch
 * functions. The sketch commands pass through OnGraphWindow, which calls their drawing step once
 * DrawableGraphWindow has supplied a window with an engine. If the settings differ from those last
 * drawn, that request redraws the window and returns kGraphSettingsRedrawn without drawing, so the
 * caller has to issue it again. The comparison must come before RedrawIfSettingsChanged, because
 * that function overwrites the engine's flags being compared.
 */
#include "plot/graphwindow/sketch/graph_program_drawing.h"

#include <string>
#include <vector>

#include "algebra/core/input/input_preparation.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/output/number_text.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "plot/graphwindow/sketch/stat_graph_draw.h"
#include "plot/graphwindow/sketch/graph_draw_from_texts.h"
#include "plot/graphwindow/sketch/graph_draw_shade.h"
#include "plot/graphwindow/sketch/graph_program_windows.h"
#include "plot/graphwindow/sketch/graph_sketch_draws.h"
#include "system/applications.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

constexpr int32_t kStateCoordinates = 36;
constexpr int kValueDigits = 9;
constexpr uint32_t kShadeGraphFlags = 0xA008;

// Works on a copy, so the caller keeps full precision: 0.66666666666 is converted as 0.666666667.
// A value that is not finite skips the rounding and goes to the text conversion as it is.
std::string FieldNumber(const OBCD& value) {
  OBCD v = value;
  if (IsFiniteValue(v)) BcdRoundSignificant(&v, kValueDigits);
  char text[64] = {};
  ObcdToTextNormal(&v, text, 1);
  return text;
}

// Writes up to two value fields along the bottom of the bitmap; a null label leaves out its field.
// The window is redrawn and put in the coordinates state even when the coordinates are switched
// off, and the result is 0 in every case.
uint32_t ShowCoordinates(GraphWindow& window, const OBCD& x, const OBCD& y, const char* xLabel, const char* yLabel,
                         bool raised) {
  GraphPlotEngine* engine = window.Engine();
  GraphBitmapWindow* bitmap = window.BitmapWindow();
  if (engine != nullptr && bitmap != nullptr && (engine->AxisFlags() & kAxisCoordinates) != 0) {
    const PegRect& b = bitmap->outer;
    const int middle = (b.left + b.right) / 2;
    // Raised fields sit 17 rows higher and use slots 2 and 3, so they can stand above a first pair
    // without replacing it. With a bottom of 200, the plain fields span rows 184 to 200 and the
    // raised ones 167 to 183.
    const int lift = raised ? 17 : 0;
    const int slot = raised ? 2 : 0;
    if (xLabel != nullptr)
      window.ShowValueField(slot, PegRect::Make(b.left + 1, b.bottom - 16 - lift, middle, b.bottom - lift),
                            (std::string(xLabel) + FieldNumber(x)).c_str(), kGraphValueFieldId);
    if (yLabel != nullptr)
      window.ShowValueField(slot + 1, PegRect::Make(middle + 14, b.bottom - 16 - lift, b.right, b.bottom - lift),
                            (std::string(yLabel) + FieldNumber(y)).c_str(), kGraphValueFieldId);
  }
  // A plotted dot may have covered an axis name: the names are drawn again,
  // with or without the coordinates (the raised pair follows a first one
  // that did so).
  if (engine != nullptr && !raised) engine->RefreshLabels();
  window.Invalidate();
  window.Draw();
  window.SetStateCode(kStateCoordinates);
  return 0;
}

}  // namespace

// Returns a window that is ready to draw on, with code 0, or null with kGraphSettingsRedrawn. The
// code is preset to that value, so a window that could not be made and a window that was just
// redrawn look the same to the caller.
GraphWindow* DrawableGraphWindow(uint32_t* code) {
  GraphWindow* window = GetOrCreateGraphWindow();
  *code = kGraphSettingsRedrawn;
  if (window == nullptr || window->Engine() == nullptr) return nullptr;
  if (GraphSettingsChanged(*window)) {
    RedrawIfSettingsChanged(*window);
    return nullptr;
  }
  // Needed although nothing changed: it still rewrites the axis flags and angle unit, gives the
  // window the focus and dispatches the waiting messages before the drawing starts.
  RedrawIfSettingsChanged(*window);
  *code = 0;
  return window;
}

namespace {

// Needs a window with an engine, which OnGraphWindow guarantees to the drawing steps that call
// this.
bool LogarithmicAxis(const GraphWindow& window) {
  return (window.Engine()->AxisFlags() & (kAxisXLog | kAxisYLog)) != 0;
}

// The drawing step runs at most once, and its result becomes the command's result; without a
// window the code of DrawableGraphWindow is returned instead.
template <class Draw>
uint32_t OnGraphWindow(Draw draw) {
  uint32_t code = 0;
  GraphWindow* window = DrawableGraphWindow(&code);
  return window != nullptr ? draw(*window) : code;
}

// "{f,g}" split at its one comma outside brackets, two-byte tokens stepped
// over whole; false for any other form.
bool SplitShadeList(const std::string& list, std::string* lower, std::string* upper) {
  // The shortest valid list, "{a,b}", has five bytes. The size test comes first, so front and back
  // are not read from an empty string.
  if (list.size() < 5 || list.front() != '{' || list.back() != '}') return false;
  int depth = 0;
  size_t comma = std::string::npos;
  for (size_t i = 1; i + 1 < list.size(); ++i) {
    const uint8_t byte = static_cast<uint8_t>(list[i]);
    // The second byte of a token may have the value of a comma or bracket, so it must not be
    // examined by itself.
    if (CasIsTokenLead(byte)) {
      ++i;
      continue;
    }
    if (byte == '(' || byte == '{' || byte == '[') ++depth;
    else if (byte == ')' || byte == '}' || byte == ']') --depth;
    else if (byte == ',' && depth == 0) {
      // A second comma at depth 0 would mean three parts. In "{(1,2),3}" the comma at index 3 has
      // depth 1 and is passed over, the one at index 6 splits the list, and the parts are "(1,2)"
      // and "3".
      if (comma != std::string::npos) return false;
      comma = i;
    }
  }
  // A comma at index 1 means an empty lower part, and one right before the closing brace an empty
  // upper part.
  if (comma == std::string::npos || comma == 1 || comma + 2 == list.size()) return false;
  *lower = list.substr(1, comma - 1);
  *upper = list.substr(comma + 1, list.size() - comma - 2);
  return true;
}

// A bound as token text (its full display text tokenised).
bool BoundTokens(const OBCD& value, std::string* out) {
  char text[64] = {};
  ObcdToTextFull(&value, text);
  return TokeniseTextToString(text, out) == 0;
}

}  // namespace

GraphWindow* GetOrCreateGraphWindow() { return GetOrCreateGraphWindowOfKind(kGraphWindowKind); }

// Reuses a shown window of the kind or has one made; null when there is no main frame to make it
// in or the making fails. A reused window is also reset: its waiting messages are purged and its
// function mode is cancelled.
GraphWindow* GetOrCreateGraphWindowOfKind(uint32_t kind) {
  shell::TestAndClearChangeFlag(kGraphWindowKind);
  QVMainFrame* frame = GetMainFrame();
  GraphWindow* window = FindShownGraphWindow(kind);
  if (window == nullptr && frame != nullptr) {
    QVModuleWindow* made = shell::CreateModuleWindow(static_cast<uint16_t>(kind), frame, true, 0);
    // Whatever kind was asked for, the module must carry the graph window's type code; the
    // static_cast further down relies on this test.
    if (made == nullptr || made->type_code != kGraphWindowKind) return nullptr;
    // A window made beside another application takes the second place.
    if (made->parent == nullptr) {
      frame->ShowSecondaryWindow(made, true);
      frame->ActivateWindow(made, true);
    }
    window = static_cast<GraphWindow*>(made);
  }
  if (window == nullptr) return nullptr;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(window);
  window->CancelFunctionMode(false, true, false, false);
  if (GraphBitmapWindow* bitmap = window->BitmapWindow()) bitmap->UpdateScrollArrows();
  return window;
}

// Compares what the engine last drew with against the present setup, without changing either. A
// window without an engine counts as unchanged.
bool GraphSettingsChanged(const GraphWindow& window) {
  const GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return false;
  const uint16_t drawn = engine->AxisFlags();
  auto agrees = [drawn](uint16_t bit, bool wanted) { return ((drawn & bit) != 0) == wanted; };
  const uint8_t connect = shell::GetSetupFlag(25), grid = shell::GetSetupFlag(15);
  bool same = engine->AngleUnit() == shell::GetSetupFlag(2);
  same = same && agrees(kAxisXLog, IsViewWindowXLog() != 0) && agrees(kAxisYLog, IsViewWindowYLog() != 0);
  // Setup value 0 wants connected plots and 1 wants them unconnected; any other value leaves this
  // setting out of the comparison.
  if (connect == 0 || connect == 1) same = same && agrees(kAxisConnect, connect == 0);
  same = same && agrees(kAxisShown, shell::GetSetupFlag(16) != 0);
  // Values 1 and 2 both want the grid bit, so a switch between those two is not noticed here.
  // Values above 2 are left out.
  if (grid <= 2) same = same && agrees(kAxisGrid, grid == 1 || grid == 2);
  return !same;
}

uint32_t RedrawIfSettingsChanged(GraphWindow& window) {
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return 0;
  // Must be taken before the flags and angle unit are stored below, after which the comparison
  // would find them equal.
  const bool changed = GraphSettingsChanged(window);
  engine->SetAxisFlags(BuildAxisFlagsWord());
  engine->SetAngleUnit(shell::GetSetupFlag(2));
  shell::TestAndClearChangeFlag(kGraphWindowKind);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(&window);
  if (!changed) {
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
    return 0;
  }
  // The Cls command is handed straight to the window's handler rather than queued, so the handler
  // has run before this function returns.
  PegMessage cls(PegSignalType(kCmdCls, kSignalClicked), &window, nullptr);
  cls.iData = kCmdCls;
  // The low 16 bits of the handler's answer decide the result, which is reduced to 0 or 1.
  return static_cast<uint16_t>(window.HandleMessage(cls)) != 0 ? 1 : 0;
}

uint32_t ShowPlotCoordinates(GraphWindow& window, const OBCD& x, const OBCD& y, const char* xLabel,
                             const char* yLabel) {
  return ShowCoordinates(window, x, y, xLabel, yLabel, false);
}

uint32_t ShowPlotCoordinatesRaised(GraphWindow& window, const OBCD& x, const OBCD& y, const char* xLabel,
                                   const char* yLabel) {
  return ShowCoordinates(window, x, y, xLabel, yLabel, true);
}

uint32_t CommandToGraphTypeFlags(uint16_t command) {
  // Commands outside 3123 to 3134 have no graph type and give 0.
  return command >= 3123 && command <= 3134 ? FunctionTypeFlags(command) : 0;
}

uint32_t ProgramSketchPlot(const OBCD& x, const OBCD& y, uint16_t colour) {
  return OnGraphWindow([&](GraphWindow& w) {
    const uint32_t code = ProgramPlot(x, y, colour, w);
    // The coordinates are shown after a successful plot; a failing one returns its code and leaves
    // the fields as they were.
    if (code == 0) ShowPlotCoordinates(w, x, y, "xc=", "yc=");
    return code;
  });
}

uint32_t ProgramSketchPlotOn(const OBCD& x, const OBCD& y, uint16_t colour) {
  return OnGraphWindow([&](GraphWindow& w) { return ProgramPlotOn(x, y, colour, w); });
}

uint32_t ProgramSketchPlotOff(const OBCD& x, const OBCD& y) {
  return OnGraphWindow([&](GraphWindow& w) { return ProgramPlotOff(x, y, w); });
}

uint32_t ProgramSketchPlotChange(const OBCD& x, const OBCD& y, uint16_t colour) {
  return OnGraphWindow([&](GraphWindow& w) { return ProgramPlotChange(x, y, colour, false, w); });
}

uint32_t ProgramSketchPixelOn(int32_t column, int32_t row, uint16_t colour) {
  return OnGraphWindow([&](GraphWindow& w) { return ProgramPixelOn(column, row, colour, w); });
}

uint32_t ProgramSketchPixelOff(int32_t column, int32_t row) {
  return OnGraphWindow([&](GraphWindow& w) { return ProgramPixelOff(column, row, w); });
}

uint32_t ProgramSketchPixelChange(int32_t column, int32_t row, uint16_t colour) {
  return OnGraphWindow([&](GraphWindow& w) { return ProgramPixelChange(column, row, colour, false, w); });
}

uint32_t ProgramLine(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2, uint16_t colour) {
  return OnGraphWindow([&](GraphWindow& w) -> uint32_t {
    // On a logarithmic axis the line is skipped and 0 returned, so the command does not count as
    // failed. ProgramCircle does the same.
    if (LogarithmicAxis(w)) return 0;
    return SketchLineAt(x1, y1, x2, y2, w, colour, false, false, false);
  });
}

uint32_t ProgramVertical(const OBCD& x, uint16_t colour) {
  return OnGraphWindow([&](GraphWindow& w) { return SketchVerticalAt(x, w, colour, false); });
}

uint32_t ProgramHorizontal(const OBCD& y, uint16_t colour) {
  return OnGraphWindow([&](GraphWindow& w) { return SketchHorizontalAt(y, w, colour, false); });
}

uint32_t ProgramCircle(const OBCD& x, const OBCD& y, const OBCD& r, uint16_t colour) {
  return OnGraphWindow([&](GraphWindow& w) -> uint32_t {
    if (LogarithmicAxis(w)) return 0;
    OBCD radius = r;
    // A negative radius is taken by its size: -3 draws the same circle as 3.
    if (BcdSign(&radius) == kBcdRelLess) radius = ObcdNegate(radius);
    return SketchCircleAt(x, y, radius, w, colour, false);
  });
}

// The result of the sketch call is not passed on, so once the window is ready the command reports
// 0.
uint32_t ProgramDistance(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2) {
  return OnGraphWindow([&](GraphWindow& w) -> uint32_t {
    SketchDistanceAt(x1, y1, x2, y2, w);
    return 0;
  });
}

uint32_t ProgramTextCommand(int32_t column, int32_t row, const char* text, uint16_t colour) {
  return OnGraphWindow([&](GraphWindow& w) { return ProgramText(column, row, text, colour, w); });
}

// Gives 0 for a null or empty list, since there is nothing to draw, and 2 for a malformed list or
// a bound that cannot be tokenised.
uint32_t ProgramDrawShade(const char* listTokens, const OBCD* xMin, const OBCD* xMax, uint16_t colour) {
  return OnGraphWindow([&](GraphWindow& w) -> uint32_t {
    if (listTokens == nullptr || listTokens[0] == 0) return 0;
    std::string lower, upper;
    // The split serves as a check of the form; its two parts are not used further, and the graph
    // receives the whole list text.
    if (!SplitShadeList(listTokens, &lower, &upper)) return 2;
    // The shade graph's text: the list and the interval, "|xmin<x<xmax".
    std::string text = listTokens;
    // An upper bound counts only together with a lower one; xMax alone adds no interval. For
    // "{f,g}" with bounds 1 and 4 the text becomes "{f,g}|1<x<4".
    if (xMin != nullptr) {
      std::string bound;
      if (!BoundTokens(*xMin, &bound)) return 2;
      text += "|" + bound + "<x";
      if (xMax != nullptr) {
        if (!BoundTokens(*xMax, &bound)) return 2;
        text += "<" + bound;
      }
    }
    // Switched on before the graph is drawn, because DrawGraphFromTexts redraws the layers and the
    // bitmap itself.
    if (GraphBitmapWindow* bitmap = w.BitmapWindow()) bitmap->SetShown(GraphBitmapWindow::kShown7, true);
    // The text is copied into the graph record, so the local string may end with this call. The
    // final true puts shade graphs under the limit of 30 kept graphs.
    return DrawGraphFromTexts(reinterpret_cast<const uint8_t*>(text.c_str()), nullptr, kShadeGraphFlags, 0, w,
                              colour, 0, true);
  });
}

// Follows the steps of DrawableGraphWindow for a window of the given kind, which OnGraphWindow
// cannot select. For two rows of values the plain call should come first, since a raised call does
// not refresh the axis names.
uint32_t ShowDistributionValues(uint32_t kind, const OBCD& first, const char* firstLabel, const OBCD& second,
                                const char* secondLabel, bool raised) {
  GraphWindow* window = GetOrCreateGraphWindowOfKind(kind);
  if (window == nullptr || window->Engine() == nullptr) return kGraphSettingsRedrawn;
  if (GraphSettingsChanged(*window)) {
    RedrawIfSettingsChanged(*window);
    return kGraphSettingsRedrawn;
  }
  RedrawIfSettingsChanged(*window);
  return raised ? ShowPlotCoordinatesRaised(*window, first, second, firstLabel, secondLabel)
                : ShowPlotCoordinates(*window, first, second, firstLabel, secondLabel);
}

uint32_t DrawStatGraphs() {
  constexpr uint32_t kNoStatGraph = 134;
  constexpr uint16_t kCmdStatDraw = 3092;
  GraphWindow* window = GetOrCreateGraphWindowOfKind(kStatisticsGraphVariant);
  if (window == nullptr) return kGraphSettingsRedrawn;
  // The settings are compared only while setup byte 24 is 1; with any other value the draw command
  // goes out directly, even if they differ.
  if (shell::GetSetupFlag(24) == 1 && GraphSettingsChanged(*window)) {
    RedrawIfSettingsChanged(*window);
    return kGraphSettingsRedrawn;
  }
  PegMessage draw(PegSignalType(kCmdStatDraw, kSignalClicked), window, window);
  draw.iData = kCmdStatDraw;
  // Any non-zero answer from the window's handler is reported as 134, so the handler's own code
  // does not reach the caller.
  return window->HandleMessage(draw) != 0 ? kNoStatGraph : 0;
}
