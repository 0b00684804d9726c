/*
 * Runs the graph window's sketch tools as a state machine kept in the window's state code.
 * RunSketchCommand starts a tool or opens its value dialog, HandleSketchPointer takes a figure
 * from press through drag preview to release, and HandleSketchKey opens the dialog from a typed
 * key or commits a waiting figure. Line, circle and distance take two press and release rounds,
 * the first fixing the pointer start; the other tools take one. The window holds the state, the
 * pointer points and the sketch text between calls, while a figure waiting for EXE lives in the
 * plot engine's point.
 */
#include "plot/graphwindow/sketch/graph_sketch_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/engine/host_double.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/overlays/graph_overlays.h"
#include "plot/graphwindow/graph_window_key_rules.h"
#include "plot/graphwindow/sketch/graph_sketch_draws.h"
#include "system/input_popup.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

constexpr uint16_t kCmdPlot = 3015, kCmdLine = 3019, kCmdText = 3021, kCmdCircle = 3025, kCmdVertical = 3027,
                   kCmdHorizontal = 3028, kCmdDistance = 3073;
// IsSketchCommand tests these as one range from kCmdKeyPlot to kCmdKeyDistance, so they must stay
// consecutive with those two at the ends.
constexpr uint16_t kCmdKeyPlot = 3029, kCmdKeyLine = 3030, kCmdKeyCircle = 3031, kCmdKeyVertical = 3032,
                   kCmdKeyHorizontal = 3033, kCmdKeyDistance = 3034;
constexpr int32_t kMsgPlot = 700, kMsgText = 150, kMsgDistance = 705, kMsgInputText = 893, kMsgEnterValue = 86,
                  kMsgXValue = 157, kMsgYValue = 158;
constexpr uint16_t kSketchTextLimit = 100;
constexpr uint16_t kPreviewColour = 0xF99B;

// The states: waiting for the first point, its press, and so on.
enum : int32_t {
  // The numbers carry meaning: a pointer press adds 1 to the state, so each state that waits for a
  // press must be followed directly by its drag state (kLineSecond 11, kLineDrag 12). The Waits
  // states come after a finished figure and take keys only.
  kLineFirst = 9, kLinePressed = 10, kLineSecond = 11, kLineDrag = 12, kLineWaits = 13,
  kPlotFirst = 14, kPlotDrag = 15, kTextFirst = 16, kTextDrag = 17,
  kCircleFirst = 18, kCirclePressed = 19, kCircleSecond = 20, kCircleDrag = 21, kCircleWaits = 22,
  kVerticalFirst = 23, kVerticalDrag = 24, kVerticalWaits = 25,
  kHorizontalFirst = 26, kHorizontalDrag = 27, kHorizontalWaits = 28,
  kDistanceFirst = 32, kDistancePressed = 33, kDistanceSecond = 34, kDistanceDrag = 35,
};

bool IsPressState(int32_t s) {
  // A new tool's press states must be listed here; the drag states follow from this list through
  // IsDragState.
  return s == kLineFirst || s == kLineSecond || s == kPlotFirst || s == kTextFirst || s == kCircleFirst ||
         s == kCircleSecond || s == kVerticalFirst || s == kHorizontalFirst || s == kDistanceFirst ||
         s == kDistanceSecond;
}

// True for the state right after a press state: 12 is one because 11 is kLineSecond, 13 is not
// because 12 is itself a drag state. The Pressed states of a first point count as drag states too.
bool IsDragState(int32_t s) { return IsPressState(s - 1); }

bool IsWaitingState(int32_t s) {
  return s == kLineWaits || s == kCircleWaits || s == kVerticalWaits || s == kHorizontalWaits;
}

const char* Text(int32_t message, const char* fallback) { return shell::MessageTextOr(message, fallback); }

// The sketch commands' start: the prelude, the prompt, the state.
void StartSketch(GraphWindow& window, int32_t message, const char* name, int32_t state, bool wide) {
  // When the prelude refuses, neither the text line nor the state is touched. The state is set
  // last, and from then on the pointer and key handlers take part.
  if (!window.RunSketchPrelude()) return;
  if (wide) window.ShowWideValueText(Text(message, name));
  else window.ShowExtraFieldText(Text(message, name));
  window.SetStateCode(state);
}

void StartText(GraphWindow& window) {
  if (!window.RunSketchPrelude()) return;
  char buffer[kSketchTextLimit * 2 + 4] = {};
  // The text is asked for before a position is chosen. Leaving the popup without OK keeps the
  // previous sketch text and does not enter kTextFirst.
  if (shell::RunInputPopup(Text(kMsgInputText, "Input Text"), "", buffer, kSketchTextLimit, 0) != kButtonOk) return;
  window.SketchText() = buffer;
  window.ShowExtraFieldText(Text(kMsgText, "Text"));
  window.SetStateCode(kTextFirst);
}

void ShowCode(uint32_t code) {
  if (code != 0) shell::ShowErrorBox(static_cast<int32_t>(code), 0);
}

// The key entries: the dialog started with the key, on OK the function left
// and the figure drawn from its values.
void RunKeyEntry(GraphWindow& window, uint16_t command, uint16_t key) {
  // The slots depend on the command: x and y for a plot, x1, y1, x2, y2 for a line or distance,
  // centre x, centre y and radius for a circle. A vertical or horizontal line uses slot 0 alone,
  // which holds a y value for the horizontal one.
  OBCD values[4] = {ObcdZero(), ObcdZero(), ObcdZero(), ObcdZero()};
  const char* title = Text(kMsgEnterValue, "Enter Value");
  const char* xLabel = Text(kMsgXValue, "x-value:");
  const char* yLabel = Text(kMsgYValue, "y-value:");
  uint32_t answer = kButtonCancel;
  switch (command) {
    case kCmdKeyPlot: answer = RunGraphInputNumbers(title, xLabel, &values[0], yLabel, &values[1], 0, 0, key); break;
    case kCmdKeyVertical: answer = RunGraphInputNumbers(title, xLabel, &values[0], nullptr, nullptr, 0, 0, key); break;
    case kCmdKeyHorizontal: answer = RunGraphInputNumbers(title, yLabel, &values[0], nullptr, nullptr, 0, 0, key); break;
    case kCmdKeyCircle: answer = RunSketchValuesDialog(3, values, key); break;
    // Line and distance share the four-value dialog. Any command not named above also lands here,
    // so callers must pass a key command only.
    default: answer = RunSketchValuesDialog(4, values, key); break;
  }
  // Any other answer returns before the function is left, so a sketch waiting for its first point
  // goes on waiting for it.
  if (answer != kButtonOk) return;
  window.CancelFunctionMode(true, true, false, false);
  const uint16_t colour = GetGraphCursorColor();
  switch (command) {
    // Typed values may lie outside the view, so these calls ask for the outside code and ShowCode
    // turns it into an error box. The pen's plot in Release passes false instead.
    case kCmdKeyPlot: ShowCode(PlotSketchDotAt(values[0], values[1], window, colour, true, false)); break;
    case kCmdKeyLine:
      ShowCode(SketchLineAt(values[0], values[1], values[2], values[3], window, colour, true, false, false));
      break;
    case kCmdKeyCircle: ShowCode(SketchCircleAt(values[0], values[1], values[2], window, colour, true)); break;
    case kCmdKeyVertical: ShowCode(SketchVerticalAt(values[0], window, colour, true)); break;
    case kCmdKeyHorizontal: ShowCode(SketchHorizontalAt(values[0], window, colour, true)); break;
    default:
      // The label appears only when the distance was drawn; a non-zero code shows the error box
      // alone.
      if (const uint32_t code = SketchDistanceAt(values[0], values[1], values[2], values[3], window)) ShowCode(code);
      else window.ShowWideValueText(Text(kMsgDistance, "Distance"));
      break;
  }
}

// The key entry of the sketch waiting for its first point.
uint16_t KeyEntryOf(int32_t state) {
  // Only first-point states have an entry. Text and the second-point and drag states give 0, so
  // values cannot be typed once the pen has begun a figure.
  switch (state) {
    case kPlotFirst: return kCmdKeyPlot;
    case kLineFirst: return kCmdKeyLine;
    case kCircleFirst: return kCmdKeyCircle;
    case kVerticalFirst: return kCmdKeyVertical;
    case kHorizontalFirst: return kCmdKeyHorizontal;
    case kDistanceFirst: return kCmdKeyDistance;
    default: return 0;
  }
}

// A figure waiting for EXE committed from the current point: world values
// (outside code 1) or bitmap pixels (0).
void CommitWaitingFigure(GraphWindow& window) {
  GraphPlotEngine* engine = window.Engine();
  const GraphPointState* p = engine != nullptr ? engine->Point() : nullptr;
  if (p != nullptr) {
    // The same fields are read in two ways. With code 1 a line runs from (x, y) to (rate1, rate2)
    // in world values. Otherwise it runs from (column, row) to (chosen, command) in pixels, as
    // CommitPenFigure stores it: a line from (10, 20) to (50, 60) keeps 50 in chosen and 60 in
    // command.
    const bool world = p->outsideCode == 1;
    switch (window.StateCode()) {
      case kLineWaits:
        if (world) ShowLineEquation(p->x, p->y, p->rate1, p->rate2, window);
        else ShowLineEquationAtPixels(p->column, p->row, static_cast<int32_t>(p->chosen),
                                      static_cast<int32_t>(p->command), window);
        break;
      case kCircleWaits:
        if (world) ShowCircleEquation(p->x, p->y, p->value, window);
        else ShowCircleEquationAtPixel(p->column, p->row, p->value, window);
        break;
      case kVerticalWaits:
        if (world) ShowVerticalEquation(p->x, window);
        else ShowVerticalEquationAtPixel(p->column, window);
        break;
      default:
        if (world) ShowHorizontalEquation(p->y, window);
        else ShowHorizontalEquationAtPixel(p->row, window);
        break;
    }
  }
  // The function is left even when no point was found, so Enter cannot leave the window stuck in a
  // waiting state.
  window.CancelFunctionMode(true, true, false, false);
}

// The circle's radius in world units from the pixel distances, and its
// half axes in pixels (cut to whole numbers).
OBCD PenRadius(GraphWindow& window, const PegPoint& a, const PegPoint& b, int32_t* rx, int32_t* ry) {
  *rx = *ry = 0;
  // Without an engine there is no pixel scale: the radius and both half axes are 0.
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return ObcdZero();
  const double xdot = BcdObcdToDouble(&engine->ViewWindow().xdot), ydot = BcdObcdToDouble(&engine->ViewWindow().ydot);
  // Each axis has its own world size per pixel, so a world circle is an ellipse in pixels. With
  // xdot 0.5 and ydot 0.25, a drag of 6 columns and 16 rows gives dx 3, dy 4 and r 5, hence rx 10
  // and ry 20.
  const double dx = (b.x - a.x) * xdot, dy = (b.y - a.y) * ydot;
  const double r = std::sqrt(dx * dx + dy * dy);
  // The sizes are tested before the divisions, which avoids dividing by zero. If either half axis
  // would reach 32767 both stay 0, and Release then draws no ellipse although the world radius is
  // still returned.
  if (xdot > 0 && ydot > 0 && r / xdot < 0x7FFF && r / ydot < 0x7FFF) {
    *rx = static_cast<int32_t>(r / xdot);
    *ry = static_cast<int32_t>(r / ydot);
  }
  // The radius is converted from the uncut r, so the equation does not inherit the rounding of the
  // pixel axes.
  OBCD radius = ObcdZero();
  BcdObcdFromDouble(r, &radius);
  return radius;
}

// The cross cursor's pattern with its centre mark, centred on the point
// (screen coordinates) and drawn straight on the bitmap window in the
// cursor colour, without an overlay object.
void DrawCursorShapeAt(GraphBitmapWindow& bitmap, const PegPoint& at) {
  DrawOverlayArtwork(&bitmap, "cursorA", static_cast<int16_t>(at.x - 9), static_cast<int16_t>(at.y - 9),
                     GetGraphCursorColor());
}

// The rubber band over the freshly composed bitmap window, in screen
// coordinates.
void DrawPreview(GraphWindow& window, const PegPoint& point) {
  GraphBitmapWindow* bitmap = window.BitmapWindow();
  PegScreen* screen = PegGetScreen();
  if (bitmap == nullptr) return;
  // Composing and drawing the window again removes the band of the previous move; without it every
  // pointer position would leave its figure on the screen.
  bitmap->RedrawLayers();
  bitmap->Draw();
  if (screen == nullptr) return;
  // The pointer points count from the client area's corner, while the screen draws in its own
  // coordinates, so the corner is added to both the current point and the start.
  const int16_t ox = window.client.left, oy = window.client.top;
  const PegPoint at{static_cast<int16_t>(point.x + ox), static_cast<int16_t>(point.y + oy)};
  const PegPoint start{static_cast<int16_t>(window.PointerStart().x + ox),
                       static_cast<int16_t>(window.PointerStart().y + oy)};
  const PegColor magenta{kPreviewColour, kPreviewColour, 0};
  const PegRect& box = bitmap->outer;
  screen->BeginDraw(bitmap);
  switch (window.StateCode()) {
    case kLineDrag: screen->Line(bitmap, start.x, start.y, at.x, at.y, magenta, 1); break;
    case kTextDrag: {
      const PegFont* font = PegGetFont(kSketchTextFont);
      const int16_t height = font != nullptr ? static_cast<int16_t>(font->height) : 16;
      // The pointer marks the bottom left of the text: the top is raised by the font height, or by
      // 16 without a font. Release uses the same height so that the text lands where it was
      // previewed.
      screen->DrawText(bitmap, PegPackPoint(at.x, static_cast<int16_t>(at.y - height)),
                       window.SketchText().c_str(), magenta, font);
      break;
    }
    case kVerticalDrag:
      // One column left of the pointer, as DrawSketchVerticalPixels places the final line; the
      // horizontal preview is likewise one row higher.
      screen->Line(bitmap, at.x - 1, box.top, at.x - 1, box.bottom, magenta, 1);
      DrawCursorShapeAt(*bitmap, at);
      break;
    case kHorizontalDrag:
      screen->Line(bitmap, box.left, at.y - 1, box.right, at.y - 1, magenta, 1);
      DrawCursorShapeAt(*bitmap, at);
      break;
    case kCircleDrag: {
      int32_t rx = 0, ry = 0;
      PenRadius(window, window.PointerStart(), point, &rx, &ry);
      // The rubber circle's rectangle stays within the 16-bit coordinates
      // of the screen (a radius of some 30,000 pixels on axes of very
      // different scales would wrap round).
      rx = std::min<int32_t>(rx, 0x7FFF - std::abs(int32_t{start.x}));
      // With start.y = 100 the half axis stops at 32667, so the rectangle's bottom is 32767 and
      // its top -32567, both within 16 bits.
      ry = std::min<int32_t>(ry, 0x7FFF - std::abs(int32_t{start.y}));
      const uint16_t cursor = GetGraphCursorColor();
      screen->Ellipse(bitmap,
                      PegRect::Make(static_cast<int16_t>(start.x - rx), static_cast<int16_t>(start.y - ry),
                                    static_cast<int16_t>(start.x + rx), static_cast<int16_t>(start.y + ry)),
                      PegColor{cursor, cursor, 0}, 1, kRopCopy);
      screen->Line(bitmap, start.x - 4, start.y, start.x + 4, start.y, magenta, 1);
      screen->Line(bitmap, start.x, start.y - 4, start.x, start.y + 4, magenta, 1);
      break;
    }
    default:
      // The sketch marker at the pointer.
      screen->Line(bitmap, at.x - 4, at.y, at.x + 4, at.y, magenta, 1);
      screen->Line(bitmap, at.x, at.y - 4, at.x, at.y + 4, magenta, 1);
      break;
  }
  screen->EndDraw();
  // The pointer's position, its row taken one pixel higher.
  ShowGraphPointerPosition(&window, point.x, static_cast<int16_t>(point.y - 1));
}

void DrawBitmap(GraphWindow& window) {
  if (GraphBitmapWindow* bitmap = window.BitmapWindow()) bitmap->Draw();
}

// What setup byte 26 asks of a figure drawn by pen: 1 its equation at once
// (the function then left), 2 the figure kept with its name shown until
// EXE.
void CommitPenFigure(GraphWindow& window, const PegPoint& start, const PegPoint& end, const OBCD& radius) {
  // Read before CancelFunctionMode, since the choice of figure below depends on the drag state
  // that was active at the release.
  const int32_t state = window.StateCode();
  const uint8_t mode = shell::GetSetupFlag(26);
  if (mode == 2) {
    // The function is left first; the name, the kept point and the waiting state are set
    // afterwards so that they belong to the figure now waiting.
    window.CancelFunctionMode(true, true, false, false);
    auto kept = std::make_unique<GraphPointState>();
    kept->outsideCode = 0;
    // The horizontal line is the fallback, so its branch below sets only the row.
    int32_t waits = kHorizontalWaits;
    if (state == kLineDrag) {
      window.ShowExtraFieldText(Text(kSketchMsgLine, "Line"));
      kept->column = start.x;
      kept->row = start.y;
      // The end point travels in two unsigned fields; CommitWaitingFigure casts them back to
      // signed, so a negative coordinate survives the round trip.
      kept->chosen = static_cast<uint32_t>(end.x);
      kept->command = static_cast<uint32_t>(end.y);
      waits = kLineWaits;
    } else if (state == kCircleDrag) {
      window.ShowExtraFieldText(Text(kSketchMsgCircle, "Circle"));
      kept->column = start.x;
      kept->row = start.y;
      kept->value = radius;
      waits = kCircleWaits;
    } else if (state == kVerticalDrag) {
      window.ShowExtraFieldText(Text(kSketchMsgVertical, "Vertical"));
      kept->column = end.x;
      waits = kVerticalWaits;
    } else {
      window.ShowExtraFieldText(Text(kSketchMsgHorizontal, "Horizontal"));
      kept->row = end.y;
    }
    // The engine takes ownership of the kept point. Without an engine the point is dropped, and a
    // later Enter merely leaves the function.
    if (window.Engine() != nullptr) window.Engine()->SetPoint(std::move(kept));
    window.SetStateCode(waits);
    return;
  }
  if (mode == 1) {
    // These calls take the pointer's own pixels, without the row offset that Release adds for
    // drawing into the layers.
    if (state == kLineDrag) ShowLineEquationAtPixels(start.x, start.y, end.x, end.y, window);
    else if (state == kCircleDrag) ShowCircleEquationAtPixel(start.x, start.y, radius, window);
    else if (state == kVerticalDrag) ShowVerticalEquationAtPixel(end.x, window);
    else ShowHorizontalEquationAtPixel(end.y, window);
  }
  window.CancelFunctionMode(false, true, false, false);
}

void Release(GraphWindow& window, const PegPoint& point) {
  const int32_t state = window.StateCode();
  // Layer rows differ from pointer rows by this offset when the graph is not at full height. Only
  // drawing into a layer uses layerPoint; the stored start and the equations keep the plain point.
  const int32_t d = SketchRowOffset(window);
  const PegPoint layerPoint{point.x, static_cast<int16_t>(point.y + d)};
  const uint16_t colour = GetGraphCursorColor();
  switch (state) {
    // The first point is where the pointer is released, not where it was pressed, so it can still
    // be moved during the drag. Nothing is drawn into the layer yet for a line or circle.
    case kLinePressed: window.SetPointerStart(point); window.SetStateCode(kLineSecond); return;
    case kCirclePressed: window.SetPointerStart(point); window.SetStateCode(kCircleSecond); return;
    case kDistancePressed:
      window.SetPointerStart(point);
      // Distance, unlike line and circle, draws a marker into the layer for each of its two
      // points, the first already here.
      DrawPointMarker(window, layerPoint);
      DrawBitmap(window);
      window.SetStateCode(kDistanceSecond);
      return;
    case kDistanceDrag: {
      DrawPointMarker(window, layerPoint);
      DrawBitmap(window);
      // Distance sets its closing state itself instead of calling CancelFunctionMode: 0 while the
      // text is shown, then 0 for a draw-only view and 1 otherwise.
      window.SetStateCode(0);
      const PegPoint start = window.PointerStart();
      ShowDistanceAtPixels(start.x, start.y, point.x, point.y, window);
      window.SetStateCode(window.IsDrawOnlyView() ? 0 : 1);
      return;
    }
    case kPlotDrag:
      PlotSketchDot(point.x, point.y, window, colour, false, false);
      window.CancelFunctionMode(true, true, false, false);
      return;
    case kTextDrag: {
      const PegFont* font = PegGetFont(kSketchTextFont);
      const int32_t height = font != nullptr ? font->height : 16;
      DrawSketchTextPixels(window, layerPoint.x, layerPoint.y - height, window.SketchText().c_str(), colour);
      DrawBitmap(window);
      window.CancelFunctionMode(true, true, false, false);
      return;
    }
    default: break;
  }
  // The line, circle, vertical and horizontal line as previewed.
  const PegPoint start = window.PointerStart();
  // Stays zero except for a circle, the only figure for which CommitPenFigure reads it.
  OBCD radius = ObcdZero();
  if (state == kLineDrag) {
    // The start was stored without the offset, so it is added here to match layerPoint.
    DrawSketchSegmentPixels(window, start.x, start.y + d, point.x, layerPoint.y, colour);
  } else if (state == kCircleDrag) {
    int32_t rx = 0, ry = 0;
    radius = PenRadius(window, start, point, &rx, &ry);
    // One axis may be cut to 0 while the other is not, when the scales differ strongly; the
    // ellipse is skipped only if both are 0.
    if (rx > 0 || ry > 0) DrawSketchEllipsePixels(window, start.x, start.y + d, rx, ry, colour);
  } else if (state == kVerticalDrag) {
    DrawSketchVerticalPixels(window, point.x, colour);
  } else {
    DrawSketchHorizontalPixels(window, layerPoint.y, colour);
  }
  DrawBitmap(window);
  // Must run while the state is still the drag state, because CommitPenFigure reads the window's
  // state again to tell the figures apart.
  CommitPenFigure(window, start, point, radius);
}

}  // namespace

bool IsSketchCommand(uint16_t command) {
  return command == kCmdPlot || command == kCmdLine || command == kCmdText || command == kCmdCircle ||
         command == kCmdVertical || command == kCmdHorizontal || command == kCmdDistance ||
         (command >= kCmdKeyPlot && command <= kCmdKeyDistance);
}

void RunSketchCommand(GraphWindow& window, uint16_t command, const PegMessage& message) {
  switch (command) {
    case kCmdPlot: StartSketch(window, kMsgPlot, "Plot", kPlotFirst, false); return;
    case kCmdLine: StartSketch(window, kSketchMsgLine, "Line", kLineFirst, false); return;
    case kCmdText: StartText(window); return;
    case kCmdCircle: StartSketch(window, kSketchMsgCircle, "Circle", kCircleFirst, false); return;
    case kCmdVertical: StartSketch(window, kSketchMsgVertical, "Vertical", kVerticalFirst, false); return;
    case kCmdHorizontal: StartSketch(window, kSketchMsgHorizontal, "Horizontal", kHorizontalFirst, false); return;
    case kCmdDistance: StartSketch(window, kMsgDistance, "Distance", kDistanceFirst, true); return;
    // Expects a command that IsSketchCommand accepted, as everything else is taken for a key
    // entry. The message's first word carries the key that the dialog starts with.
    default: RunKeyEntry(window, command, static_cast<uint16_t>(message.Word(0))); return;
  }
}

// Covers 9 to 28 and 32 to 35; the codes between belong to other functions of the window.
bool IsSketchState(int32_t state) { return IsPressState(state) || IsDragState(state) || IsWaitingState(state); }

bool HandleSketchKey(GraphWindow& window, const PegMessage& message) {
  const int32_t state = window.StateCode();
  const uint16_t key = message.iData;
  // Escape is left to the caller in every state, so this function never ends a sketch by itself on
  // that key.
  if (key == kKeyEsc || !IsSketchState(state)) return false;
  if (IsWaitingState(state)) {
    // Other keys are swallowed while a figure waits, so they neither commit it nor reach another
    // handler through this result.
    if (key == kKeyEnter) CommitWaitingFigure(window);
    return true;
  }
  const uint16_t entry = KeyEntryOf(state);
  // The entry dialog opens at once with the key: queued, its command came
  // after the keys typed next, each of which queued a dialog of its own.
  if (entry != 0 && IsPassThroughKey(static_cast<int16_t>(key)) != 0) RunKeyEntry(window, entry, key);
  return true;
}

bool HandleSketchPointer(GraphWindow& window, const PegMessage& message, const PegPoint& point) {
  const int32_t state = window.StateCode();
  if (message.type == kMsgPointerDown) {
    // The press moves the state on but still returns false, and nothing is drawn until the pointer
    // moves or is released.
    if (IsPressState(state)) window.SetStateCode(state + 1);
    return false;
  }
  if (message.type == kMsgPointerMove) {
    if (!IsDragState(state)) return false;
    window.SetPointerCurrent(point);
    DrawPreview(window, point);
    return true;
  }
  if (message.type != kMsgPointerUp && message.type != kMsgPointerLeave) return false;
  if (!IsDragState(state)) return false;
  // The release counts inside the bitmap window less its edges.
  GraphBitmapWindow* bitmap = window.BitmapWindow();
  // The test uses the message's own screen position, because the window rectangle is in screen
  // coordinates while point counts from the client corner.
  const PegPoint screenPoint = PegUnpackPoint(message.Point());
  PegRect inside = bitmap != nullptr ? bitmap->outer : window.client;
  inside.left = static_cast<int16_t>(inside.left + 2);
  inside.top = static_cast<int16_t>(inside.top + 1);
  inside.bottom = static_cast<int16_t>(inside.bottom - 1);
  // A release outside leaves the drag state as it is: a later move continues the preview, and a
  // new press changes nothing because a drag state is not a press state.
  if (!inside.ContainsXY(screenPoint.x, screenPoint.y)) return false;
  window.SetPointerCurrent(point);
  // The layers are composed again before Release adds the figure, which then shows through the
  // bitmap's next draw.
  if (bitmap != nullptr) bitmap->RedrawLayers();
  Release(window, point);
  return true;
}
