// The cursor on a function of x: Trace, Sketch Tangent and Normal, and the
// two bounds of ∫dx and π∫f(x)²dx. It starts in the middle of the plot
// area; left and right walk it two pixels a press (the view scrolls by 24
// pixels at an edge while every graph is a function of x), up and down move
// it to the next graph at the same x, a typed key opens the value entry,
// EXE marks the point, fixes the line or the bound; a tap on the cursor
// (where the window enables it) moves it to the pen.
#include <algorithm>

#include "guikit/core/peg_message.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/cursor/graph_table_link.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/graph_window_key_rules.h"
#include "system/messages.h"

namespace {

// The graphs the function cursor steps between: functions of x (or graphs
// evaluated in x) that are not table plots.
bool IsFunctionKind(uint32_t flags) {
  return (flags & (kGraphFunctionOfX | kGraphEvaluatedInX)) != 0 && (flags & kGraphTable) == 0;
}

constexpr int32_t kMsgLower = 747, kMsgUpper = 748;
constexpr int32_t kTraceStepPixels = 2, kScrollPixels = 24, kScrollLanding = 22;
constexpr uint32_t kDomainError = 16;
constexpr uint16_t kOkAnswer = 1002;

bool IsLowerBoundCommand(uint32_t c) { return c == kCmdIntegralLower || c == kCmdSolidLower; }
bool IsUpperBoundCommand(uint32_t c) { return c == kCmdIntegralUpper || c == kCmdSolidUpper; }

void ShowPromptText(GraphPlotEngine& engine, int32_t message) {
  if (GraphWindow* window = engine.Window()) window->ShowExtraFieldText(shell::MessageTextOr(message));
}

// y at the cursor's x, and its row: 0 or the evaluation's code.
uint32_t EvaluateAtCursor(GraphPlotEngine& engine, GraphPointState& p) {
  PlotGraphRecord* g = engine.MutableGraph(p.graph);
  if (g == nullptr) return 0;
  if (uint32_t code = engine.EvaluateGraphAt(*g, &p.y, p.x, p.element, 0, 0)) return code;
  uint32_t outside = kOutsideYNotFinite;
  if (IsFiniteValue(p.y)) outside = engine.WorldToPixelY(&p.row, p.y);
  p.outsideCode = static_cast<int32_t>(outside);
  return 0;
}

// The integral between the bounds drawn (the cursor overlays gone first):
// 5 done, 3 after an error shown.
uint32_t FinishIntegralByBounds(GraphPlotEngine& engine, GraphPointState& p) {
  engine.RemoveCursor(false);
  engine.RemoveCoordinateLabel();
  engine.RemoveAuxiliaryLines();
  engine.RemoveAreaBitmap();
  ClearSketchOverlay(engine);
  p.rate1 = p.lowerBound;
  p.rate2 = p.upperBound;
  return engine.ShadeAndIntegrate(p.graph);
}

// Both bounds of an integral typed: false when cancelled, the point state
// gone meanwhile (gone set) or an evaluation failed (failed set, shown).
bool AskForBounds(GraphPlotEngine& engine, uint16_t firstKey, const GraphPointState* point, bool* failed) {
  const int32_t graph = point->graph, element = point->element;
  for (;;) {
    OBCD lower{}, upper{};
    if (RunGraphInputNumbers("Enter Value", shell::MessageTextOr(kMsgLower), &lower, shell::MessageTextOr(kMsgUpper),
                             &upper, 0, 0, firstKey) != kOkAnswer)
      return false;
    // A value dialog outlives nothing: a function ended meanwhile ends here.
    PlotGraphRecord* g = engine.MutableGraph(graph);
    if (engine.Point() != point || g == nullptr) {
      *failed = true;
      return false;
    }
    OBCD fLower{}, fUpper{};
    const uint32_t code = engine.EvaluateGraphAt(*g, &fLower, lower, element, 0, 0);
    const uint32_t code2 = code != 0 ? code : engine.EvaluateGraphAt(*g, &fUpper, upper, element, 0, 0);
    if (code2 != 0) {
      shell::ShowErrorBox(static_cast<int32_t>(code2), 0);
      *failed = true;
      return false;
    }
    const ViewWindowRecord& view = engine.ViewWindow();
    auto inView = [&](const OBCD& v) { return IsFiniteValue(v) && ObcdLess(v, view.xmin) == 0 && ObcdGreater(v, view.xmax) == 0; };
    if (inView(lower) && inView(upper) && IsFiniteValue(fLower) && IsFiniteValue(fUpper)) {
      engine.Point()->lowerBound = lower;
      engine.Point()->upperBound = upper;
      return true;
    }
    shell::ShowErrorBox(static_cast<int32_t>(kDomainError), 0);
    firstKey = 0;
  }
}

// The view scrolled by 24 pixels in the key's direction with the cursor
// moved back by 22: the cursor lands two pixels beyond the old edge.
void TraceScroll(GraphPlotEngine& engine, int32_t* column, uint16_t key) {
  const bool right = key == kModeKeyRight;
  *column += right ? -kScrollLanding : kScrollLanding;
  if (uint32_t code = engine.PanByPixels(right ? kScrollPixels : -kScrollPixels, 0, true)) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return;
  }
  if (GraphWindow* window = engine.Window()) window->DrawResultMarks();
}

// Left or right: two pixels (a cursor between pixels snaps first), the
// scroll at an edge, or the stop there: 0, or the evaluation's code.
uint32_t StepSideways(GraphPlotEngine& engine, GraphPointState& p, uint16_t key, bool showErrors) {
  const PlotArea& area = engine.Area();
  OBCD x0{};
  engine.PixelToWorldX(&x0, static_cast<uint16_t>(p.column));
  const bool right = key == kModeKeyRight;
  const int32_t before = p.column;
  if (right && ObcdLess(p.x, x0) == 0) p.column += kTraceStepPixels;
  if (!right && ObcdGreater(p.x, x0) == 0) p.column -= kTraceStepPixels;
  if (p.column >= area.left && p.column <= area.right) {
    engine.PixelToWorldX(&p.x, static_cast<uint16_t>(p.column));
    return EvaluateAtCursor(engine, p);
  }
  p.column = before;
  engine.PixelToWorldX(&p.x, static_cast<uint16_t>(p.column));
  if (!engine.AreAllFunctionsOfX()) return EvaluateAtCursor(engine, p);
  engine.RemoveCursor(false);
  engine.RemoveAuxiliaryLines();
  TraceScroll(engine, &p.column, key);
  engine.PixelToWorldX(&p.x, static_cast<uint16_t>(p.column));
  if (uint32_t code = EvaluateAtCursor(engine, p)) return ModeError(code, showErrors);
  return 0;
}

// The cursor tap (a release the window hands over while the press hit the
// cursor's column): the cursor on the pen's screen column less 4 (the plot's
// column), clamped into the plot area, moved by the columns the press lay
// off the cursor, and kept within the View Window's x range.
void FollowPen(GraphPlotEngine& engine, GraphPointState& p, const GraphWindow& window, const PegMessage& message) {
  const PlotArea& area = engine.Area();
  const int32_t penX = static_cast<int16_t>(message.Point() & 0xFFFF);
  p.column = std::clamp<int32_t>(penX - 4, area.left, std::max(area.left, area.right)) + window.TracePointerOffset();
  engine.PixelToWorldX(&p.x, static_cast<uint16_t>(std::max<int32_t>(p.column, 0)));
  const ViewWindowRecord& view = engine.ViewWindow();
  const OBCD* edge = ObcdGreater(p.x, view.xmax) != 0 ? &view.xmax : ObcdLess(p.x, view.xmin) != 0 ? &view.xmin : nullptr;
  if (edge == nullptr) return;
  p.x = *edge;
  engine.WorldToPixelX(&p.column, p.x);
}

// The summary table's link (command 3011): the cursor on its x, kept on
// the plot area's edge when x lies beyond it; y's failure is ignored.
uint32_t FollowSummaryTable(GraphPlotEngine& engine, GraphPointState& p, const PegMessage& message) {
  OBCD x{};
  if (p.command != kCmdSummaryLink || message.Word(0) != 0 || !ReadLinkedValue(message.source, &x)) return 0;
  const PlotArea& area = engine.Area();
  const ViewWindowRecord& view = engine.ViewWindow();
  p.x = x;
  if (ObcdGreater(x, view.xmax) != 0) p.column = area.right;
  else if (ObcdLess(x, view.xmin) != 0) p.column = area.left;
  else engine.WorldToPixelX(&p.column, x);
  if (EvaluateAtCursor(engine, p) != 0) BcdSetUndefined(&p.y);
  ShowCursorReadout(engine, false);
  return 0;
}

}  // namespace

uint32_t PlaceFunctionCursor(GraphPlotEngine& engine, bool showErrors) {
  GraphPointState* point = engine.Point();
  const PlotGraphRecord* g = point != nullptr ? engine.Graph(point->graph) : nullptr;
  if (g == nullptr) return 2;
  GraphPointState& p = *point;
  p.derivativeShown = IsLowerBoundCommand(p.command) ? 0 : (engine.AxisFlags() & kAxisDerivative);
  TakeGraphKind(p, *g);
  p.element = (g->typeFlags & (kGraphListDefined | kGraphEvaluatedInX)) != 0 ? (p.element > 0 ? p.element : 1) : 0;
  const PlotArea& area = engine.Area();
  p.column = area.left + (area.right - area.left) / 2;
  engine.PixelToWorldX(&p.x, static_cast<uint16_t>(p.column));
  if (uint32_t code = EvaluateAtCursor(engine, p)) return ModeError(code, showErrors);
  // The prompt after the read-out, which lays out the value fields anew.
  const uint32_t code = ShowCursorReadout(engine, showErrors);
  if (IsLowerBoundCommand(p.command) && engine.Point() == &p) ShowPromptText(engine, kMsgLower);
  return code;
}

uint32_t FunctionCursorKey(GraphPlotEngine& engine, const PegMessage& message, bool showErrors) {
  GraphPointState* point = engine.Point();
  GraphWindow* window = engine.Window();
  if (point == nullptr || window == nullptr) return 2;
  GraphPointState& p = *point;
  if (message.type == kMsgTableLink) return FollowSummaryTable(engine, p, message);
  // A release counts only as the cursor tap the window armed with its press.
  const bool tap = message.type == kMsgPointerUp && window->CursorTapEnabled() && window->CursorTapped();
  if (message.type != kMsgKey && !tap) return 0;
  const uint16_t key = static_cast<uint16_t>(message.iData);
  if (tap && key != kModeKeyLeft && key != kModeKeyRight) return 0;
  const bool fixedLine = (p.command == kCmdTangent || p.command == kCmdNormal) && p.chosen != 0;
  switch (key) {
    case kModeKeyEsc:
    case kModeKeyExe:
      if (key == kModeKeyEsc || (!IsLowerBoundCommand(p.command) && !IsUpperBoundCommand(p.command))) {
        uint32_t result = 0;
        ExitOrExe(engine, p, key, showErrors, &result);
        return result;
      }
      if (IsLowerBoundCommand(p.command)) {
        if (!IsFiniteValue(p.x)) return 0;
        p.command = p.command == kCmdIntegralLower ? kCmdIntegralUpper : kCmdSolidUpper;
        p.lowerBound = p.x;
        ShowPromptText(engine, kMsgUpper);
        engine.SetBoundMarking(true, p.x);
        engine.DrawBoundLines(p.x);
        return 0;
      }
      if (IsUpperBoundCommand(p.command)) {
        if (!IsFiniteValue(p.x)) return 0;
        p.upperBound = p.x;
        return FinishIntegralByBounds(engine, p);
      }
      return 0;
    case kModeKeyUp:
    case kModeKeyDown: {
      if (fixedLine) return 0;
      if (const uint32_t changed = ChangeGraph(engine, p, key, IsFunctionKind); changed != 1) return changed;
      break;
    }
    case kModeKeyLeft:
    case kModeKeyRight:
      if (fixedLine) return 0;
      if (tap) {
        FollowPen(engine, p, *window, message);
        break;
      }
      if (uint32_t code = StepSideways(engine, p, key, showErrors)) return ModeError(code, showErrors);
      return ShowCursorReadout(engine, showErrors);
    case kModeKeyRelayout:
      break;
    default: {
      if (IsPassThroughKey(static_cast<int16_t>(key)) == 0) return 0;
      if (IsLowerBoundCommand(p.command) || IsUpperBoundCommand(p.command)) {
        bool failed = false;
        if (IsLowerBoundCommand(p.command)) {
          if (!AskForBounds(engine, key, point, &failed)) return failed ? 2 : 0;
          p.command = p.command == kCmdIntegralLower ? kCmdIntegralUpper : kCmdSolidUpper;
        } else {
          const ViewWindowRecord& view = engine.ViewWindow();
          OBCD upper{};
          if (!AskForValue(key, shell::MessageTextOr(kMsgUpper), view.xmin, view.xmax, &upper)) return 0;
          if (engine.Point() != point) return 2;
          p.upperBound = upper;
        }
        return FinishIntegralByBounds(engine, p);
      }
      OBCD x{};
      const bool entered = AskForValue(key, "x-value:", engine.ViewWindow().xmin, engine.ViewWindow().xmax, &x);
      if (engine.Point() != point) return 2;
      window->DrawResultMarks();
      if (!entered) return 0;
      p.x = x;
      engine.WorldToPixelX(&p.column, x);
      break;
    }
  }
  // The point at the cursor's x again; after a resize an undefined value
  // stays silent.
  if (uint32_t code = EvaluateAtCursor(engine, p)) return key == kModeKeyRelayout ? 0 : ModeError(code, showErrors);
  return ShowCursorReadout(engine, showErrors);
}
