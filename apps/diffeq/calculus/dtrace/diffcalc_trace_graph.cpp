/*
 * Gives the graph module its behaviour on the derivative trace page: ApplyDerivativeTraceKind
 * installs the hooks, through which refreshes, commands, keys and pointer events arrive here. The
 * partner's table row leads and the cursor follows: a move changes the row, then TgTakeRowX copies
 * that row's x to the trace cursor and to "iadctcur". A change of the View Window stores a new
 * step first, then has the partner rebuild its range, and only then replots and brings a row into
 * view. Codes from stores and plots go to ReportPageGraphCode.
 */
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_graph.h"

#include <algorithm>
#include <new>

#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_module.h"
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_range.h"
#include "apps/diffeq/calculus/generated/trace_module_menus.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/graph/diffcalc_page_graph.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_tool.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "framework/draw_bracket.h"
#include "framework/framework_shell_hooks.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_multi_button.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window_key_rules.h"
#include "plot/graphwindow/view_window_record.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace diffcalc {

namespace {

constexpr uint16_t kTgRangeCmd = 3005;
constexpr int32_t kTgDomain = 16;
constexpr int32_t kTgEnterValueText = 86, kTgXValueText = 157;
// A press from 21 dots left to 27 dots right of the cursor's column takes hold of it. The 4 dots
// are taken off the release position before it becomes a column.
constexpr int32_t kTgGrabLeft = 21, kTgGrabRight = 27, kTgDragOffset = 4;
// Bounds the walk over the table's x values to indexes 0 to 10000, whatever range and step are
// stored.
constexpr int32_t kTgWalkLimit = 10001;
constexpr uint16_t kTgRelLess = 2, kTgRelGreater = 4;

TraceKindBlock& TgBlock(IADiffCalcGraphModule* module) { return module->trace; }

// The answer can be null, and the callers test it before use.
IADiffCalcDerivativeTraceModule* TgPartner(IADiffCalcGraphModule* module) {
  return PagePartner<IADiffCalcDerivativeTraceModule>(module);
}

OBCD TgNumber(const char* folder, const char* name) {
  OBCD value{};
  ReadNumberVariable(folder, name, value);
  return value;
}

// Judges by the View Window the engine holds, bounds included, where IsXInViewWindow loads the
// stored variables.
bool TgInView(IADiffCalcGraphModule* module, const OBCD& x) {
  const ViewWindowRecord& view = module->Engine()->ViewWindow();
  return IsBetween(true, view.xmin, x, view.xmax);
}

// The Break check off for one step, put back on every way out.
class TgNoBreak {
 public:
  // The swap hands back the earlier setting, so a nested use puts back 1 and only the outermost
  // restores the original state.
  TgNoBreak() : saved_(shell::SwapBreakCheckSuppressed(1)) {}
  ~TgNoBreak() { shell::SetBreakCheckSuppressed(saved_); }
  TgNoBreak(const TgNoBreak&) = delete;
  TgNoBreak& operator=(const TgNoBreak&) = delete;

 private:
  uint8_t saved_;
};

// The cursor's cross in the mark layer (in Trace) and the pad.
void TgDrawCursor(IADiffCalcGraphModule* module) {
  GraphBitmapWindow* bitmap = module->BitmapWindow();
  GraphPlotEngine* engine = module->Engine();
  uint8_t* layer = bitmap != nullptr ? bitmap->LayerBytes(kPageMarkLayer) : nullptr;
  if (layer == nullptr || engine == nullptr || module->Tool() == nullptr) return;
  // Clearing the whole mark layer removes the old cross, so the cursor can move without a replot
  // of the curves.
  bitmap->ClearLayer(kPageMarkLayer);
  // The row offset applies only while the graph has the lower half of the screen; at full height
  // it is 0.
  DrawTraceCross(module, layer, module->IsFullHeight() ? 0 : GraphLayerRowOffset());
  bitmap->SetShown(GraphBitmapWindow::kShown6, true);
  bitmap->Invalidate();
}

// Redraws cross, pad and window inside one drawing pair. The key is the one the pad is to show, or
// kPadNoKey for none.
void TgShow(IADiffCalcGraphModule* module, uint16_t key) {
  DrawBracket bracket(module);
  TgDrawCursor(module);
  module->DrawCursorPad(key);
  module->Invalidate();
  module->Draw();
}

// The trace cursor on the first drawn curve at x.
void TgPlaceCursorAt(IADiffCalcGraphModule* module, const OBCD& x) {
  // The cursor is set to x whatever code ComputePointAt answers; the code is kept in the local
  // record only.
  IADiffCalcGraphTool* tool = module->Tool();
  if (tool == nullptr) return;
  DiffCalcCursor record;
  record.x = x;
  record.code = tool->ComputePointAt(x, &record.column, &record.y, &record.row);
  tool->SetCursor(record.x, record.y);
}

// 10 x the View Window's x dot as the step, the View Window record stored:
// 0 or 4.
int32_t TgStepFromView(IADiffCalcGraphModule* module) {
  // The order matters: storing the record also fills view, from which the step is then computed. A
  // dot of 0.1 gives a step of 1. Only a memory shortage counts as failure, and it leaves the
  // tool's trace step as it was.
  ViewWindowRecord view{};
  if (StoreErrorToMessageCode(StoreTraceViewRecord(&view)) == kCodeNoMemory ||
      StoreErrorToMessageCode(StoreNumberVariable(kSystemFolder, kTracePitchVariable, TraceStepOfView(view))) ==
          kCodeNoMemory)
    return kCodeNoMemory;
  if (module->Tool() != nullptr) module->Tool()->ResetTraceStep();
  return 0;
}

// The partner rebuilds its range from the stored step and View Window.
void TgTellPartner(IADiffCalcGraphModule* module) {
  if (IADiffCalcDerivativeTraceModule* partner = TgPartner(module)) partner->RangeChanged();
}

// The cursor's x from the table's current row, stored as "iadctcur".
int32_t TgTakeRowX(IADiffCalcGraphModule* module) {
  // The common last step of every row move. Column 1 of the table holds x. Without a partner, or
  // with a cell that cannot be read or is not finite, the cursor and "iadctcur" stay as they are
  // and the answer is 0.
  IADiffCalcDerivativeTraceModule* partner = TgPartner(module);
  if (partner == nullptr) return 0;
  OBCD x{};
  if (partner->ReadCell(partner->CurrentRow(), 1, &x) != 0 || BcdClassify(&x) != kBcdClassFinite) return 0;
  TgPlaceCursorAt(module, x);
  return StoreErrorToMessageCode(StoreNumberVariable(kWorkFolder, kTraceCurrentVariable, x)) == kCodeNoMemory
             ? kCodeNoMemory
             : 0;
}

// Left or Right from the graph: the table's row before or after the current
// one, when its x lies in the View Window.
int32_t TgStepKey(IADiffCalcGraphModule* module, uint16_t key) {
  IADiffCalcDerivativeTraceModule* partner = TgPartner(module);
  if (partner == nullptr) return 0;
  TraceKindBlock& b = TgBlock(module);
  const int32_t row = partner->CurrentRow() + (key == kKeyLeft ? -1 : 1);
  // Rows count from 1, so Left on the first row does nothing.
  if (row < 1) return 0;
  // The x of row r is start + (r - 1)·step. With start -3 and step 0.5, Right on row 3 aims at row
  // 4, which is -3 + 3·0.5 = -1.5.
  OBCD target = TgNumber(kSystemFolder, kTracePitchVariable), index{};
  BcdFromInt32(row - 1, &index);
  BcdMultiply(&target, &index);
  const OBCD start = TgNumber(kSystemFolder, kTraceStartVariable);
  BcdAdd(&target, &start);
  b.stepTarget = target;
  // Tested before the table moves, so a target outside the view changes neither row nor cursor.
  if (!TgInView(module, b.stepTarget)) return 0;
  // The table lists x downwards, so Left and Right on the graph become Up and Down there.
  const uint16_t rowKey = key == kKeyLeft ? kKeyUp : kKeyDown;
  PegMessage move(kMsgKey, partner, module);
  move.SetKey(rowKey);
  // When the table refuses the step, the cursor stays too.
  if (!partner->StepCurrentRow(rowKey)) return 0;
  partner->FocusCellAndShow(move);
  return TgTakeRowX(module);
}

// A drag from the press to the release column: the rows of whole steps it
// covers.
int32_t TgDragTo(IADiffCalcGraphModule* module, int32_t pixelX) {
  IADiffCalcDerivativeTraceModule* partner = TgPartner(module);
  GraphPlotEngine* engine = module->Engine();
  if (partner == nullptr || engine == nullptr || module->Tool() == nullptr) return 0;
  GraphBitmapWindow* bitmap = module->BitmapWindow();
  const PlotArea& area = engine->Area();
  // The pen's screen position is made relative to the bitmap window, or to the module without one,
  // and clamped, so a release beyond the plot counts as its edge.
  const int32_t column =
      std::clamp(pixelX - kTgDragOffset - (bitmap != nullptr ? bitmap->outer.left : module->outer.left),
                 static_cast<int32_t>(area.left), static_cast<int32_t>(area.right));
  OBCD v{};
  engine->PixelToWorldX(&v, static_cast<uint16_t>(column));
  const OBCD from = module->Tool()->Cursor().x, step = TgNumber(kSystemFolder, kTracePitchVariable);
  // The rows to move are the whole part of (release x - cursor x) / step. From 1 to 2.3 with step
  // 0.5 that is 2.6, so 2 rows; a drag shorter than one step moves none.
  BcdSubtract(&v, &from);
  BcdDivide(&v, &step);
  BcdIntPart(&v);
  int32_t n = 0;
  // A quotient that does not convert to an integer leaves row and cursor alone.
  if (BcdToInt32(&v, &n) != 0) return 0;
  {
    DrawBracket bracket(partner);
    partner->MoveCursorRows(static_cast<int16_t>(n));
    partner->FormatCell();
  }
  return TgTakeRowX(module);
}

// A key typed in Trace: the trace's "Enter Value" ("x-value:") opened with
// it. The x is taken only when it is one of the table's x values: the
// table's cursor moves to its row and the graph's cursor follows. Any other
// x is dropped (the cursor stays at "iadctcur"), with "Domain" (16) for a
// number the table cannot place.
int32_t TgEnterValue(IADiffCalcGraphModule* module, uint16_t key) {
  IADiffCalcDerivativeTraceModule* partner = TgPartner(module);
  if (partner == nullptr || module->Tool() == nullptr) return 0;
  OBCD pending{};
  // Any way out of the dialog other than OK leaves the table and the cursor untouched.
  if (RunGraphInputNumbers(shell::MessageTextOr(kTgEnterValueText, "Enter Value"),
                           shell::MessageTextOr(kTgXValueText, "x-value:"), &pending, nullptr, nullptr, 0, 0,
                           key) != kDialogOk)
    return 0;
  int16_t offset = 0;
  const int32_t found = partner->FindRowOfX(&offset, pending);
  if (found != 0) {
    TgPlaceCursorAt(module, TgNumber(kWorkFolder, kTraceCurrentVariable));
    return found == -2 ? kTgDomain : 0;
  }
  {
    DrawBracket bracket(partner);
    partner->MoveCursorRows(offset);
    partner->FormatCell();
  }
  return TgTakeRowX(module);
}

// A command of the graph window run inside a drawing pair without leaving
// the function, the Break check off.
int32_t TgPass(IADiffCalcGraphModule* module, const PegMessage& message) {
  DrawBracket bracket(module);
  return module->PassKeepingFunctionNoBreak(message);
}

// ---- refresh ----

void TgRefresh(IADiffCalcGraphModule* module, const PegMessage&) {
  if (module->Tool() == nullptr) return;
  TraceKindBlock& b = TgBlock(module);
  module->SetLeaveOnViewChange(false);
  // The flag is cleared at once, so the switch to Trace happens a single time after the kind is
  // set. Later refreshes keep the tool the user chose.
  if (b.firstRefreshPending != 0) {
    b.firstRefreshPending = 0;
    module->CancelFunctionMode(false, false, false, false);
    module->SetStateCode(kGraphTrace);
    module->SetCursorTapEnabled(true);
  }
  // Trace stays on while the toolbar shows it (a redraw of the graph window
  // puts it back to its plain state).
  const GraphToolState* tools = module->ToolState();
  if (tools != nullptr && tools->graphTools != nullptr && tools->graphTools->CurrentIndex() == kToolTrace)
    module->SetStateCode(kGraphTrace);
  int32_t code = 0;
  {
    DrawBracket bracket(module);
    // Command 0 names no curve set, so the graphs already chosen are plotted again.
    code = SetupDerivativeTraceGraphs(module, 0);
    if (code == 0) {
      // The cursor must have the row's x first, because PlaceDerivativeTraceInView decides by the
      // cursor whether a row has to be moved. A failed plot skips both.
      TgTakeRowX(module);
      PlaceDerivativeTraceInView(module);
    }
    b.tableCommandData = 0;
  }
  ReportPageGraphCode(code);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(module, kPadTimerId);
}

// ---- commands ----

int16_t TgZoomOrTool(IADiffCalcGraphModule* module, const PegMessage& message, uint16_t command) {
  GraphToolState* tools = module->ToolState();
  // The toolbar hears of the command first; TgRefresh later relies on its current index to keep
  // Trace on.
  if (tools != nullptr && module->derivativeTraceToolbar != nullptr)
    module->derivativeTraceToolbar->OnGraphToolCommand(message, module);
  if (command == kTraceCommand) {
    // Trace needs no replot, just the state and the cross.
    module->SetStateCode(kGraphTrace);
    TgShow(module, kPadNoKey);
    return 0;
  }
  if (command == kPanCommand) {
    module->SetStateCode(kGraphPan);
    TgPass(module, message);
    TgShow(module, kPadNoKey);
    return 0;
  }
  // Remembers the state to return to after a zoom. The box state itself is not saved, so choosing
  // the box twice still leads back to the earlier tool.
  if (module->StateCode() != kGraphBox) module->SetSavedState(module->StateCode());
  // Here the box is only started. The step and the table follow in TgPointer, when the pen is
  // released.
  if (command == kGraphToolBoxCommand) return static_cast<int16_t>(TgPass(module, message));
  const int32_t code = ZoomDerivativeTrace(module, command == kZoomInCommand);
  if (code == 1 || code == kCodeNoMemory) {
    ReportPageGraphCode(code);
    return 0;
  }
  const int32_t saved = module->SavedState();
  // Only Pan and Trace are put back; after any other saved state the current one stays.
  if (saved == kGraphPan || saved == kGraphTrace) module->SetStateCode(saved);
  TgShow(module, kPadNoKey);
  return 0;
}

int16_t TgViewWindow(IADiffCalcGraphModule* module) {
  // Without a dialog hook, or when the dialog ends other than with OK, nothing is changed.
  if (FrameworkHooks().RunViewWindowDialog == nullptr ||
      FrameworkHooks().RunViewWindowDialog(module) != kDialogOk)
    return 0;
  DrawBracket bracket(module);
  // The step must be stored before the partner is told, since it rebuilds its range from that
  // step.
  if (const int32_t code = TgStepFromView(module)) {
    ReportPageGraphCode(code);
    return 0;
  }
  TgTellPartner(module);
  PegMessage refresh(PegSignalType(kGraphRefreshId, kSignalClicked), module, module);
  // The message is handled by a direct call and not queued, so the refresh is done before this
  // drawing pair closes.
  refresh.iData = kGraphRefreshId;
  module->HandleMessage(refresh);
  return 0;
}

int16_t TgCommand(IADiffCalcGraphModule* module, const PegMessage& message) {
  const uint16_t command = CommandOf(message);
  // A synchronisation this view posted to its partner that came back.
  if (message.source == module && message.target != module) return 0;
  if (module->Tool() == nullptr) return static_cast<int16_t>(module->GraphHandle(message));
  if (command >= kCurveSetFirst && command <= kCurveSetLast) {
    if (module->derivativeTraceToolbar != nullptr) module->derivativeTraceToolbar->OnCurveSetCommand(message, module);
    // Plots with the new set first. The cursor is placed only after success, while the code is
    // reported either way.
    const int32_t code = SetupDerivativeTraceGraphs(module, command);
    if (code == 0) {
      TgTakeRowX(module);
      TgShow(module, kPadNoKey);
    }
    ReportPageGraphCode(code);
    return 0;
  }
  if (command == kTraceTableCommandId) {
    // The low 16 bits are kept as data, and a high half of 1 asks the graph to follow the table:
    // 0x00010003 keeps 3 and moves the cursor, 0x00000003 only keeps 3.
    TgBlock(module).tableCommandData = static_cast<int32_t>(message.Word(0) & 0xFFFF);
    if ((message.Word(0) >> 16) == 1) {
      ReportPageGraphCode(TgTakeRowX(module));
      TgShow(module, kPadNoKey);
    }
    return 0;
  }
  switch (command) {
    case kViewWindowCommand:
      return TgViewWindow(module);
    case kTraceCommand:
    case kPanCommand:
    case kGraphToolBoxCommand:
    case kZoomInCommand:
    case kZoomOutCommand:
      return TgZoomOrTool(module, message, command);
    case kTgRangeCmd:
      // This command goes to the toolbar alone and is not passed on to the graph window.
      if (module->derivativeTraceToolbar != nullptr) module->derivativeTraceToolbar->OnGraphToolCommand(message, module);
      return 0;
    default:
      return static_cast<int16_t>(module->GraphHandle(message));
  }
}

// ---- keys ----

int16_t TgKey(IADiffCalcGraphModule* module, const PegMessage& message) {
  // The order of the tests decides: arrows first, then Esc, zooming in Pan, value entry in Trace,
  // and the other Trace keys. What is left goes to the graph window, except "+" and "-", which are
  // swallowed.
  const uint16_t key = message.iData;
  const int32_t state = module->StateCode();
  if (module->Tool() == nullptr) return static_cast<int16_t>(module->GraphHandle(message));
  if (key >= kKeyUp && key <= kKeyRight) {
    if (state != kGraphTrace && state != kGraphNoFunction && state != kGraphPan)
      return static_cast<int16_t>(module->GraphHandle(message));
    TgNoBreak noBreak;
    QVMainFrame* frame = module->Frame();
    const bool graphActive = frame != nullptr && frame->ActiveWindow() == module;
    int32_t code = 0;
    // With the graph active, Left and Right move the table's row, and Up and Down move nothing.
    // With another window active, the graph only takes over the table's current row.
    if (graphActive && (key == kKeyLeft || key == kKeyRight)) code = TgStepKey(module, key);
    else if (!graphActive) code = TgTakeRowX(module);
    ReportPageGraphCode(code);
    // Up and Down mean an earlier or later row, so the pad shows them as Left and Right.
    TgShow(module, key == kKeyUp ? kKeyLeft : key == kKeyDown ? kKeyRight : key);
    return 0;
  }
  if (key == kKeyEsc) return 0;
  if ((key == '+' || key == '-') && state == kGraphPan) {
    module->SetSavedState(kGraphPan);
    const int32_t code = ZoomDerivativeTrace(module, key == '+');
    if (code == 1 || code == kCodeNoMemory) ReportPageGraphCode(code);
    // Set again because the zoom sends a command through the graph window, and Pan has to outlast
    // it.
    module->SetStateCode(kGraphPan);
    TgShow(module, kPadNoKey);
    return 0;
  }
  if (state == kGraphTrace && IsPassThroughKey(static_cast<int16_t>(key)) != 0) {
    TgNoBreak noBreak;
    ReportPageGraphCode(TgEnterValue(module, key));
    TgShow(module, kPadNoKey);
    return 0;
  }
  if (state == kGraphTrace) {
    // A key the graph window takes may move the cursor: the table follows
    // when it lands on one of the table's x values.
    const int32_t result = module->GraphHandle(message);
    IADiffCalcDerivativeTraceModule* partner = TgPartner(module);
    if (partner != nullptr) {
      int16_t offset = 0;
      if (partner->FindRowOfX(&offset, module->Tool()->Cursor().x) == 0) {
        DrawBracket bracket(partner);
        partner->MoveCursorRows(offset);
        partner->FormatCell();
      }
      // Runs even when the cursor landed on no table value. It then goes back to the current row's
      // x, so that graph and table agree.
      TgTakeRowX(module);
    }
    TgShow(module, kPadNoKey);
    return static_cast<int16_t>(result);
  }
  if (key == '+' || key == '-') return 0;
  return static_cast<int16_t>(module->GraphHandle(message));
}

// ---- pointer ----

int16_t TgPointer(IADiffCalcGraphModule* module, const PegMessage& message) {
  TraceKindBlock& b = TgBlock(module);
  // Taken before the message is passed on, because the branch after a pan or zoom box needs the
  // state from before that call.
  const int32_t state = module->StateCode();
  const PegPoint pen = PegUnpackPoint(message.Point());
  if (module->Tool() == nullptr) return static_cast<int16_t>(module->PassKeepingFunctionNoBreak(message));
  GraphBitmapWindow* bitmap = module->BitmapWindow();
  const int32_t left = bitmap != nullptr ? bitmap->outer.left : module->outer.left;
  if (message.type == kMsgPointerDown && state == kGraphTrace) {
    // The cursor pad's Left and Right step a table row as the keys do.
    if (const uint16_t key = PadKeyUnderPen(module, pen, {kKeyLeft, kKeyRight})) {
      TgNoBreak noBreak;
      ReportPageGraphCode(TgStepKey(module, key));
      TgShow(module, key);
      return 0;
    }
    // The cursor's column is relative to the bitmap window, so its left edge is added to compare
    // it with the pen. With column 100 and left edge 0, presses from 79 to 127 take hold.
    const int32_t cursor = module->Tool()->Cursor().column + left;
    if (pen.x >= cursor - kTgGrabLeft && pen.x <= cursor + kTgGrabRight && pen.y >= module->outer.top &&
        pen.y <= module->outer.bottom) {
      module->SetLeaveOnViewChange(false);
      b.dragging = 1;
      // Kept to tell a tap from a drag: a release at the same x moves nothing.
      b.pressX = pen.x;
      return 0;
    }
    return static_cast<int16_t>(module->PassKeepingFunctionNoBreak(message));
  }
  // A pen that leaves the window ends a drag just as lifting it does.
  const bool release = message.type == kMsgPointerUp || message.type == kMsgPointerLeave;
  if (release && state == kGraphTrace && b.dragging != 0) {
    b.dragging = 0;
    if (pen.x != b.pressX) {
      TgNoBreak noBreak;
      ReportPageGraphCode(TgDragTo(module, pen.x));
      TgShow(module, kPadNoKey);
    }
    return 0;
  }
  // Moves are swallowed during a drag, so the cursor jumps once, at the release.
  if (message.type == kMsgPointerMove && state == kGraphTrace && b.dragging != 0) return 0;
  const int32_t result = module->PassKeepingFunctionNoBreak(message);
  if (release && state != kGraphTrace && state != kGraphNoFunction) {
    // A pan or a zoom box moved the view: ten dots a step again.
    DrawBracket bracket(module);
    const int32_t code = TgStepFromView(module);
    // The partner hears of the change only when the step was stored. The graph is plotted again in
    // either case, and the code is reported last.
    if (code == 0) TgTellPartner(module);
    SetupDerivativeTraceGraphs(module, 0);
    TgTakeRowX(module);
    PlaceDerivativeTraceInView(module);
    LeaveTemporaryState(module, state);
    ReportPageGraphCode(code);
  }
  return static_cast<int16_t>(result);
}

}  // namespace

int32_t SetupDerivativeTraceGraphs(IADiffCalcGraphModule* module, uint16_t command) {
  IADiffCalcGraphTool* tool = module->Tool();
  if (tool == nullptr) return 0;
  // No display bits means that no set was chosen yet. The stored choice then replaces the command,
  // is created as 0 when missing, and is clamped: a stored 5 counts as 2 and draws all three
  // curves.
  if (module->DisplayBits() == 0) {
    int32_t stored = 0;
    if (ReadIntegerVariableOr(kSystemFolder, kTraceGraphsVariable, stored, 0, true) != 0) stored = 0;
    command = static_cast<uint16_t>(kCurveSetFirst + std::clamp(stored, 0, 2));
  }
  // Bit 1 is f, bit 2 is f' and bit 4 is f'': the first set is 3 (f and f'), the second 6 (f' and
  // f''), the last 7. Any other command keeps the bits.
  if (command == kCurveSetFirst) module->SetDisplayBits(3);
  else if (command == kCurveSetFirst + 1) module->SetDisplayBits(6);
  else if (command == kCurveSetLast) module->SetDisplayBits(7);
  const uint32_t bits = module->DisplayBits();
  DrawBracket bracket(module);
  tool->ClearGraphs();
  tool->SelectLayer(true);
  // f is added even when it is not to be seen, and then hidden, so graph 0 is f in every set.
  tool->AddFunctionGraph(0);
  if ((bits & 1) == 0) tool->SetGraphHidden(0, 1);
  if ((bits & 2) != 0) tool->AddDerivativeGraph();
  if ((bits & 4) != 0) tool->AddSecondDerivativeGraph();
  module->SetDrawingFlag(true);
  // The code is kept until the cursor and pad are drawn, so the window is redrawn after a failed
  // plot too.
  const int32_t code = tool->Replot(true);
  module->SetDrawingFlag(false);
  TgDrawCursor(module);
  module->DrawCursorPad(kPadNoKey);
  module->Invalidate();
  module->Draw();
  return code;
}

// Lets the graph catch up with the table's current row without moving that row.
void FollowTraceTableRow(IADiffCalcGraphModule* module) {
  TgTakeRowX(module);
  TgShow(module, kPadNoKey);
}

void PlaceDerivativeTraceInView(IADiffCalcGraphModule* module) {
  IADiffCalcGraphTool* tool = module->Tool();
  GraphPlotEngine* engine = module->Engine();
  if (tool == nullptr || engine == nullptr) return;
  IADiffCalcDerivativeTraceModule* partner = TgPartner(module);
  // A cursor already in view keeps its row. Otherwise the row whose x lies nearest the middle of
  // the view is looked for.
  if (partner != nullptr && !TgInView(module, tool->Cursor().x)) {
    const PlotArea& area = engine->Area();
    OBCD middle{};
    engine->PixelToWorldX(&middle, static_cast<uint16_t>((area.right + area.left) / 2));
    BcdNormalize(&middle);
    const OBCD start = TgNumber(kSystemFolder, kTraceStartVariable),
               end = TgNumber(kSystemFolder, kTraceEndVariable),
               step = TgNumber(kSystemFolder, kTracePitchVariable);
    OBCD best{}, bestDistance{};
    bool found = false;
    // With start 0, step 1 and a middle of 6.5, the distances are 1.5 at 5, 0.5 at 6 and 0.5 at 7.
    // The last is no longer smaller, so the walk ends with 6.
    for (int32_t i = 0; i < kTgWalkLimit; ++i) {
      OBCD v = step, index{};
      // Each x is start + i·step, as in TgStepKey, and not a running sum, so rounding does not
      // pile up along the walk.
      BcdFromInt32(i, &index);
      BcdMultiply(&v, &index);
      BcdAdd(&v, &start);
      if (TgInView(module, v)) {
        OBCD distance = v;
        BcdSubtract(&distance, &middle);
        BcdAbs(&distance);
        // BcdCompare gets a copy as its first operand, so distance itself remains for
        // bestDistance.
        OBCD relation = distance;
        if (found && BcdCompare(&relation, &bestDistance) != kTgRelLess) break;
        best = v;
        bestDistance = distance;
        found = true;
      } else if (found) {
        // The walk has left the view again, and further steps only lead away from it.
        break;
      }
      OBCD past = v;
      // Tested after v was considered, so a value equal to the end of the range can still be
      // chosen.
      if (BcdCompare(&past, &end) != kTgRelLess) break;
    }
    if (found) {
      int16_t offset = 0;
      if (partner->FindRowOfX(&offset, best) == 0) {
        DrawBracket bracket(partner);
        partner->MoveCursorRows(offset);
        partner->FormatCell();
      }
    }
  }
  // Done even when no row was found in view; the cursor then takes the current row's x as it is.
  TgTakeRowX(module);
  TgShow(module, kPadNoKey);
}

int32_t ZoomDerivativeTrace(IADiffCalcGraphModule* module, bool in) {
  TgNoBreak noBreak;
  DrawBracket bracket(module);
  PegMessage zoom(PegSignalType(in ? kZoomInCommand : kZoomOutCommand, kSignalClicked), module, module);
  zoom.iData = in ? kZoomInCommand : kZoomOutCommand;
  // The graph window changes its View Window first, so that the record stored below is the one
  // after the zoom.
  module->PassKeepingFunctionNoBreak(zoom);
  OBCD step = TgNumber(kSystemFolder, kTracePitchVariable), factor{};
  // Zooming in halves the step and zooming out doubles it: 0.4 becomes 0.2 or 0.8.
  if (in) BcdSetHalf(&factor);
  else BcdFromInt32(2, &factor);
  BcdMultiply(&step, &factor);
  ViewWindowRecord view{};
  // A memory shortage ends here, before the partner is told and before the curves are plotted
  // again.
  if (StoreErrorToMessageCode(StoreNumberVariable(kSystemFolder, kTracePitchVariable, step)) == kCodeNoMemory ||
      StoreErrorToMessageCode(StoreTraceViewRecord(&view)) == kCodeNoMemory)
    return kCodeNoMemory;
  if (module->Tool() != nullptr) module->Tool()->ResetTraceStep();
  TgTellPartner(module);
  const int32_t code = SetupDerivativeTraceGraphs(module, 0);
  PlaceDerivativeTraceInView(module);
  return code;
}

void ApplyDerivativeTraceKind(IADiffCalcGraphModule* module) {
  IADiffCalcGraphModule::Hooks& hooks = module->KindHooks();
  // Emptied first so that no hook of a kind set earlier stays behind; the trace block likewise
  // starts anew.
  hooks = {};
  module->trace = TraceKindBlock{};
  // The allocation may fail and leave null, which is why the toolbar is tested before each use.
  module->derivativeTraceToolbar.reset(new (std::nothrow) DerivativeTraceToolbar);
  hooks.menu = [](IADiffCalcGraphModule*) {
    return static_cast<const PegMenuDescription*>(kDiffCalcTraceMenusDescription);
  };
  // The curve-set button shows the graphs drawn (or the stored choice
  // before the first set-up) when it is made: the frame drops the buttons
  // of a window that is not current.
  hooks.toolbarFill = [](IADiffCalcGraphModule* m) {
    DerivativeTraceToolbar* bar = m->derivativeTraceToolbar.get();
    if (bar == nullptr) return;
    bar->Fill(m->Toolbar());
    int32_t index = CurveSetIndex(m->DisplayBits());
    // Read without storing back, so filling the toolbar does not create the variable. A failed
    // read shows the first set.
    if (m->DisplayBits() == 0 && ReadIntegerVariableOr(kSystemFolder, kTraceGraphsVariable, index, 0, false) != 0)
      index = 0;
    if (bar->curveSet != nullptr) bar->curveSet->SetIndex(index);
  };
  hooks.menuUpdate = [](IADiffCalcGraphModule*) {};
  hooks.release = [](IADiffCalcGraphModule* m) { m->derivativeTraceToolbar.reset(); };
  hooks.refresh = TgRefresh;
  hooks.command = TgCommand;
  hooks.pointer = TgPointer;
  hooks.key = TgKey;
}

// The x comes from the tool's cursor and stays "-" without a tool, while the step comes from the
// stored variable.
void DumpDerivativeTrace(IADiffCalcGraphModule& module, std::FILE* out) {
  char x[48] = "-", step[48] = "-";
  if (module.Tool() != nullptr) {
    OBCD cursor = module.Tool()->Cursor().x;
    BcdToText(&cursor, x, sizeof x);
  }
  OBCD pitch = TgNumber(kSystemFolder, kTracePitchVariable);
  BcdToText(&pitch, step, sizeof step);
  std::fprintf(out, "trace x=%s step=%s bits=%u\n", x, step, module.DisplayBits());
}

}  // namespace diffcalc
