/*
 * Gives a graph window a trace cursor on f whose x and slope can be collected with EXE, drawn as
 * squares and fitted with a regression. ApplyDerivativeKind installs the handlers as hooks.
 * Refresh, commands, keys and pointer events change the window state or the stored variables, and
 * RedrawDerivativePicture then rebuilds the graphs, reads the points from the slope table and
 * draws the marks. The module's derivative block and the system variables hold the shared state,
 * and the table page beside the graph works on the same variables. Handlers that keep the trace
 * save the cursor's x before a redraw and restore it afterwards, ending in PlaceTraceInView.
 */
#include "apps/diffeq/calculus/deriv/diffcalc_derivative_graph.h"

#include <new>
#include <string>
#include <vector>

#include "apps/diffeq/calculus/deriv/diffcalc_derivative_module.h"
#include "apps/diffeq/calculus/deriv/diffcalc_predicted_dialog.h"
#include "apps/diffeq/calculus/deriv/diffcalc_slope_table.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/generated/derivative_graph_menus.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/graph/diffcalc_page_graph.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_tool.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "framework/draw_bracket.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/table/function_table.h"
#include "plot/table/table_evaluation.h"
#include "storage/memory/element_variables.h"
#include "system/messages.h"

namespace diffcalc {

namespace {

constexpr uint16_t kDvClearAllCmd = 1914, kDvEditorCmd = 3309, kDvClearRegressionCmd = 3310,
                   kDvClearPredictedCmd = 3311, kDvInitializeViewCmd = 3045;
constexpr int32_t kDvTooManyPoints = 149, kDvTooFewPoints = 159;
constexpr int32_t kDvMinRegressionPoints = 4;
// Element size and element type go together: creating, inserting, reading and writing on both
// slope lists must use the same pair.
constexpr uint32_t kDvNumberBytes = 12;
constexpr uint8_t kDvElementNumber = 1;
constexpr uint16_t kDvPointColour = 0xF986;

DerivativeKindBlock& DvBlockOf(IADiffCalcGraphModule* module) { return module->derivative; }

// The result is null when no table page stands beside the graph. Callers test for this and then do
// the table's share of the work themselves.
IADiffCalcDerivativeModule* DvPartner(IADiffCalcGraphModule* module) {
  return PagePartner<IADiffCalcDerivativeModule>(module);
}

// A temporary state keeps the state to return to in SavedState, so a trace that is merely
// interrupted still counts as Trace.
bool DvInTrace(IADiffCalcGraphModule* module) {
  const int32_t s = module->StateCode();
  return s == kGraphTrace || (s == kGraphTemporary && module->SavedState() == kGraphTrace);
}

// The trace cursor put on f at x.
void DvPlaceCursorAt(IADiffCalcGraphModule* module, const OBCD& x) {
  IADiffCalcGraphTool* tool = module->Tool();
  if (tool == nullptr) return;
  DiffCalcCursor record;
  record.x = x;
  // Only x is an input; y and the pixel position come from the function. This is why the handlers
  // need to save nothing but x across a redraw.
  record.code = tool->ComputePointAt(x, &record.column, &record.y, &record.row);
  tool->SetCursor(record.x, record.y);
}

void DvDot(uint8_t* layer, int32_t column, int32_t row, uint16_t colour) { WriteLayerPixel(column, row, layer, colour); }

// The collected points as squares and, in Trace, the cursor's cross.
void DvDrawMarks(IADiffCalcGraphModule* module) {
  GraphBitmapWindow* bitmap = module->BitmapWindow();
  GraphPlotEngine* engine = module->Engine();
  uint8_t* layer = bitmap != nullptr ? bitmap->LayerBytes(kPageMarkLayer) : nullptr;
  if (layer == nullptr || engine == nullptr) return;
  bitmap->ClearLayer(kPageMarkLayer);
  // Engine rows and layer rows differ by this offset unless the graph has the full height. The
  // area test below works in engine rows, so the offset is added only when pixels are written.
  const int32_t offset = module->IsFullHeight() ? 0 : GraphLayerRowOffset();
  const PlotArea& area = engine->Area();
  const auto inside = [&](int32_t c, int32_t r) {
    return c >= area.left && c <= area.right && r >= area.top && r <= area.bottom;
  };
  for (const auto& point : DvBlockOf(module).points) {
    int32_t column = 0, row = 0;
    // The two codes are joined with OR, so a point is skipped if either coordinate cannot be
    // converted.
    const uint32_t code = engine->WorldToPixelX(&column, point.first) | engine->WorldToPixelY(&row, point.second);
    if (code != 0 || !inside(column, row)) continue;
    // Each point is a square of 5 by 5 pixels round its centre: column 40, row 30 with offset 10
    // fills columns 38 to 42 and layer rows 38 to 42.
    for (int32_t dy = -2; dy <= 2; ++dy)
      for (int32_t dx = -2; dx <= 2; ++dx) DvDot(layer, column + dx, row + offset + dy, kDvPointColour);
  }
  // Drawn after the squares, so the cross stays visible on top of a collected point.
  DrawTraceCross(module, layer, offset);
  bitmap->SetShown(GraphBitmapWindow::kShown6, true);
  bitmap->Invalidate();
}

int32_t DvReplotMarked(IADiffCalcGraphModule* module) {
  // The flag covers just the replot and is cleared before the code is returned, so a failed replot
  // does not leave it set.
  module->SetDrawingFlag(true);
  const int32_t code = module->Tool()->Replot(true);
  module->SetDrawingFlag(false);
  return code;
}

// The points read from the table's rows 1 to 30 (the first unreadable row
// ends them).
void DvReadTablePoints(IADiffCalcGraphModule* module) {
  DerivativeKindBlock& b = DvBlockOf(module);
  // Cleared before the table is looked at, so a missing table or one with fewer than two columns
  // leaves no points.
  b.points.clear();
  uint16_t rows = 0, columns = 0;
  if (McsGetMatrixSize(kSystemFolder, kSlopeTableVariable, nullptr, nullptr, nullptr, &rows, &columns) != 0 ||
      columns < 2)
    return;
  // Table rows count from 1, with x in column 1 and the slope in column 2. Both limits matter: the
  // table may be shorter than the maximum or longer.
  for (int32_t row = 1; row <= kMaxCollectedPoints && row <= rows; ++row) {
    OBCD x{}, slope{};
    if (graphtable::ReadSystemMatrixElement(kSlopeTableVariable, row, 1, &x) != 0 ||
        graphtable::ReadSystemMatrixElement(kSlopeTableVariable, row, 2, &slope) != 0)
      break;
    b.points.emplace_back(x, slope);
  }
}

// The slope at x without a table beside the view: f' evaluated as the table
// would.
int32_t DvOwnSlope(const OBCD& x, OBCD* slope) {
  OBCD values[5];
  const int32_t code = graphtable::EvaluateTableFunction(DerivativeEntry(), x, 0, values);
  *slope = values[0];
  return code;
}

// Indexes count from 0, so the old size is the place of the new element: with three numbers
// stored, the fourth goes to index 3. The insertion makes the room and the write fills it; a
// failure of any step is returned as kCodeNoMemory.
int32_t DvAppendNumber(const char* name, const OBCD& value) {
  uint16_t count = 0;
  if (McsGetListSize(kSystemFolder, name, nullptr, nullptr, nullptr, &count) != 0) return kCodeNoMemory;
  if (McsInsertListElement(kSystemFolder, name, kDvNumberBytes, count, kDvElementNumber) != 0 ||
      McsWriteListElement(kSystemFolder, name, kDvNumberBytes, count, kDvElementNumber, value.b) != 0)
    return kCodeNoMemory;
  return 0;
}

// EXE: the traced x collected.
int32_t DvCollectPoint(IADiffCalcGraphModule* module) {
  DerivativeKindBlock& b = DvBlockOf(module);
  // Tested before anything is stored, so a refused point changes nothing. The box is shown here,
  // and the key and pointer handlers report only code 1 and kCodeNoMemory, so the user does not
  // get a second message.
  if (static_cast<int32_t>(b.points.size()) >= kMaxCollectedPoints) {
    shell::ShowErrorBox(kDvTooManyPoints, 0);
    return kDvTooManyPoints;
  }
  const OBCD x = module->Tool()->Cursor().x;
  uint16_t count = 0;
  // If the x list does not exist yet, both lists are created empty and the new point becomes
  // number 0.
  if (McsGetListSize(kSystemFolder, kSlopeXVariable, nullptr, nullptr, nullptr, &count) != 0) {
    count = 0;
    if (McsCreateList(kSystemFolder, kSlopeXVariable, kDvNumberBytes, 0, kDvElementNumber) != 0 ||
        McsCreateList(kSystemFolder, kSlopeYVariable, kDvNumberBytes, 0, kDvElementNumber) != 0)
      return kCodeNoMemory;
  } else {
    // An x that is already in the list ends the call as a success with nothing added. NumbersEqual
    // returns 0 for equal numbers.
    for (uint16_t i = 0; i < count; ++i) {
      OBCD element{};
      uint8_t type = 0;
      if (McsReadListElement(kSystemFolder, kSlopeXVariable, kDvNumberBytes, i, &type, element.b) == 0 &&
          NumbersEqual(element, x) == 0)
        return 0;
    }
  }
  // The x has to be in the list before the table is rebuilt, because the new row is read back from
  // the table just below.
  if (DvAppendNumber(kSlopeXVariable, x) != 0) return kCodeNoMemory;
  DrawBracket bracket(module);
  OBCD slope{};
  IADiffCalcDerivativeModule* partner = DvPartner(module);
  // The count was taken before the append and table rows start at 1, so the new x belongs to row
  // count + 1: with three earlier points, list index 3 and row 4. The table is rebuilt only if
  // that row cannot be read yet, and the slope is then read again.
  if (partner != nullptr &&
      graphtable::ReadSystemMatrixElement(kSlopeTableVariable, count + 1, 2, &slope) != 0) {
    if (const int32_t code = partner->RebuildTable()) return code;
    graphtable::ReadSystemMatrixElement(kSlopeTableVariable, count + 1, 2, &slope);
    b.points.emplace_back(x, slope);
    partner->ScrollToLastRow();
    partner->ShowTable();
  } else if (partner == nullptr) {
    // With no table page present, the slope is evaluated directly for this x.
    DvOwnSlope(x, &slope);
    b.points.emplace_back(x, slope);
  }
  // A y list that lost step with the x list (made elsewhere) starts again.
  uint16_t slopes = 0;
  if (McsGetListSize(kSystemFolder, kSlopeYVariable, nullptr, nullptr, nullptr, &slopes) != 0 &&
      McsCreateList(kSystemFolder, kSlopeYVariable, kDvNumberBytes, 0, kDvElementNumber) != 0)
    return kCodeNoMemory;
  if (DvAppendNumber(kSlopeYVariable, slope) != 0) return kCodeNoMemory;
  return 0;
}

void DvShowPicture(IADiffCalcGraphModule* module, bool pad, uint16_t key) {
  // The marks go into their layer before the window is invalidated, so one draw shows the graph,
  // the marks and the pad together.
  DvDrawMarks(module);
  if (pad) module->DrawCursorPad(key);
  module->Invalidate();
  module->Draw();
}

// The picture drawn again with the cursor back at the x it had.
int32_t DvRedrawKeepingX(IADiffCalcGraphModule* module) {
  // Reports an error itself, so its callers can ignore the returned code. After a failure the
  // cursor is not placed again, but the x it had remains in currentX.
  DerivativeKindBlock& b = DvBlockOf(module);
  b.currentX = module->Tool()->Cursor().x;
  const int32_t code = RedrawDerivativePicture(module, false, true);
  if (code != 0) {
    ReportPageGraphCode(code);
    return code;
  }
  DvPlaceCursorAt(module, b.currentX);
  // PlaceTraceInView reads the cursor from the tool, so the cursor must be back at its x before
  // this call.
  PlaceTraceInView(module);
  return 0;
}

// A command of the graph window run with the trace kept at its x.
int32_t DvPassKeepingTrace(IADiffCalcGraphModule* module, const PegMessage& message) {
  // Saved before the message is passed on, because the command may move the cursor. Unlike
  // DvRedrawKeepingX, this function puts the cursor back even when the redraw fails, and it leaves
  // reporting the code to the caller.
  const OBCD saved = module->Tool()->Cursor().x;
  DrawBracket bracket(module);
  module->PassKeepingFunctionNoBreak(message);
  module->Tool()->ResetTraceStep();
  const int32_t code = RedrawDerivativePicture(module, false, true);
  DvPlaceCursorAt(module, saved);
  // Set before PlaceTraceInView, which replaces it with the middle of the view if the saved x now
  // lies outside.
  DvBlockOf(module).currentX = saved;
  PlaceTraceInView(module);
  return code;
}

// ---- refresh ----

void DvDerivativeRefresh(IADiffCalcGraphModule* module, const PegMessage& message) {
  IADiffCalcGraphTool* tool = module->Tool();
  if (tool == nullptr) return;
  const int32_t fit = AutoFitViewWindow(module, module->FunctionText().c_str());
  // The trace step is kept only when the fit returns 2 and the message has the same source and
  // target; any other refresh starts the step anew.
  if (!(fit == 2 && message.source == message.target)) tool->ResetTraceStep();
  module->SetLeaveOnViewChange(false);
  DerivativeKindBlock& b = DvBlockOf(module);
  // Runs once after the kind has been applied: the view leaves function mode and opens in Trace
  // with cursor taps enabled. Later refreshes skip this and so keep a state the user has chosen.
  if (b.firstRefreshPending != 0) {
    b.firstRefreshPending = 0;
    module->CancelFunctionMode(false, false, false, false);
    module->SetStateCode(kGraphTrace);
    module->SetCursorTapEnabled(true);
  }
  // Trace stays on while the toolbar shows it.
  const GraphToolState* tools = module->ToolState();
  if (tools != nullptr && tools->graphTools != nullptr && tools->graphTools->CurrentIndex() == kToolTrace)
    module->SetStateCode(kGraphTrace);
  int32_t partnerCode = 0, code = 0;
  {
    DrawBracket bracket(module);
    uint16_t count = 0;
    IADiffCalcDerivativeModule* partner = DvPartner(module);
    // The partner goes first because the redraw below takes its points from the table. With no
    // collected points there are no rows to renew, and the rebuild is skipped.
    if (partner != nullptr) {
      partner->BuildDerivativeFunction();
      if (partner->GetCollectedPointCount(&count) == 0 && count > 0) partnerCode = partner->RebuildTable();
    }
    code = RedrawDerivativePicture(module, false, true);
    if (code == 0) {
      DvPlaceCursorAt(module, b.currentX);
      PlaceTraceInView(module);
    }
  }
  // Reported only after the inner block has closed its draw bracket, so the message does not
  // appear in the middle of a drawing.
  if (code == 1) ReportPageGraphCode(code);
  if (partnerCode == kCodeNoMemory) ReportPageGraphCode(partnerCode);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(module, kPadTimerId);
}

// ---- commands ----

int16_t DvRegression(IADiffCalcGraphModule* module, const PegMessage& message, uint16_t command) {
  // Fewer than four points are refused before the toolbar or the stored regression is touched.
  if (static_cast<int32_t>(DvBlockOf(module).points.size()) < kDvMinRegressionPoints) {
    shell::ShowErrorBox(kDvTooFewPoints, 0);
    return 0;
  }
  if (module->derivativeToolbar != nullptr) module->derivativeToolbar->OnRegressionCommand(message, module);
  QVString shown;
  // The fit comes before the old regression is deleted, so a failed fit leaves the earlier curve
  // in place.
  if (const int32_t code = FitCollectedSlopes(command, &shown)) {
    ReportPageGraphCode(code);
    return 0;
  }
  DeleteSystemVariable(kRegressionVariable);
  if (StoreTextVariable(kSystemFolder, kRegressionVariable, shown) != 0) {
    ReportPageGraphCode(kCodeNoMemory);
    return 0;
  }
  // The redraw adds the regression graph again, which is how the newly stored text gets onto the
  // screen.
  DvRedrawKeepingX(module);
  return 0;
}

int16_t DvClearAll(IADiffCalcGraphModule* module) {
  // Nothing is deleted until the user has confirmed.
  if (!shell::AnswerConfirms(shell::ConfirmClearAll())) return 0;
  PegMessage reset(PegSignalType(kDvInitializeViewCmd, kSignalClicked), module, module);
  module->PassKeepingFunctionNoBreak(reset);
  module->Tool()->ResetTraceStep();
  DeleteSystemVariable(kPointDxVariable);
  DeleteSystemVariable(kPointExVariable);
  // The table page clears the collected data itself when it is present. Otherwise the two lists
  // and the table are deleted here, so that no old points can be read back by the redraw.
  if (IADiffCalcDerivativeModule* partner = DvPartner(module)) partner->ClearCollectedPoints();
  else {
    DeleteSystemVariable(kSlopeXVariable);
    DeleteSystemVariable(kSlopeYVariable);
    DeleteSystemVariable(kSlopeTableVariable);
  }
  DeleteSystemVariable(kPredictedVariable);
  DeleteSystemVariable(kRegressionVariable);
  module->CancelFunctionMode(false, false, false, false);
  module->SetStateCode(kGraphTrace);
  DvBlockOf(module).points.clear();
  const int32_t code = RedrawDerivativePicture(module, false, true);
  // The cursor returns to the x it last had. If the reset view does not contain that x,
  // PlaceTraceInView moves it to the middle.
  DvPlaceCursorAt(module, DvBlockOf(module).currentX);
  PlaceTraceInView(module);
  if (code != 0) {
    ReportPageGraphCode(code);
  } else if (module->derivativeToolbar != nullptr) {
    // The window state is Trace already; this message makes the toolbar show it as well, and it is
    // sent only after a successful redraw.
    PegMessage trace(PegSignalType(kTraceCommand, kSignalClicked), nullptr, module);
    module->derivativeToolbar->SelectGraphToolByCommand(trace);
  }
  return 0;
}

int16_t DvZoomOrTool(IADiffCalcGraphModule* module, const PegMessage& message, uint16_t command) {
  if (module->derivativeToolbar != nullptr) module->derivativeToolbar->OnGraphToolCommand(message, module);
  // Trace and Pan are lasting states, so they are set before the message is passed on and no state
  // is saved to return to.
  if (command == kTraceCommand || command == kPanCommand) {
    module->SetStateCode(command == kTraceCommand ? kGraphTrace : kGraphPan);
    const int32_t code = DvPassKeepingTrace(module, message);
    if (code == 1 || code == kCodeNoMemory) ReportPageGraphCode(code);
    return 0;
  }
  // The other tools are passing ones and return to the saved state. Box itself is not saved: after
  // Trace, Box, Box the saved state is still Trace, whereas saving Box would leave nothing to go
  // back to.
  if (module->StateCode() != kGraphBox) module->SetSavedState(module->StateCode());
  if (command == kGraphToolBoxCommand) {
    DrawBracket bracket(module);
    module->SetStateCode(kGraphBox);
    // The picture is drawn without the pad before the window starts the box, so the pad does not
    // cover the area to be selected.
    DvShowPicture(module, false, kPadNoKey);
    return static_cast<int16_t>(module->PassKeepingFunctionNoBreak(message));
  }
  const int32_t code = DvPassKeepingTrace(module, message);
  if (code == 1 || code == kCodeNoMemory) {
    ReportPageGraphCode(code);
    return 0;
  }
  // A zoom is finished at this point, so Pan or Trace is restored at once. Other saved states are
  // left alone.
  const int32_t saved = module->SavedState();
  if (saved == kGraphPan || saved == kGraphTrace) {
    DrawBracket bracket(module);
    module->SetStateCode(saved);
    DvShowPicture(module, true, kPadNoKey);
  }
  return 0;
}

int16_t DvDerivativeCommand(IADiffCalcGraphModule* module, const PegMessage& message) {
  const uint16_t command = CommandOf(message);
  IADiffCalcGraphTool* tool = module->Tool();
  if (tool == nullptr) return static_cast<int16_t>(module->GraphHandle(message));
  // A synchronisation this view posted to its partner that came back.
  if (message.source == module && message.target != module) return 0;
  switch (command) {
    case 1311:
    case 1309:
    case 1308:
    case 1302:
      return DvRegression(module, message, command);
    case kDvEditorCmd: {
      // The editor has the same minimum of four points as the regressions, and the picture is
      // redrawn only when the dialog ends with OK.
      if (static_cast<int32_t>(DvBlockOf(module).points.size()) < kDvMinRegressionPoints) {
        shell::ShowErrorBox(kDvTooFewPoints, 0);
        return 0;
      }
      if (RunPredictedFunctionDialog() == kDialogOk) DvRedrawKeepingX(module);
      return 0;
    }
    case kDvClearRegressionCmd:
      DeleteSystemVariable(kRegressionVariable);
      DvRedrawKeepingX(module);
      return 0;
    case kDvClearPredictedCmd:
      DeleteSystemVariable(kPredictedVariable);
      DvRedrawKeepingX(module);
      return 0;
    case kDvClearAllCmd:
      return DvClearAll(module);
    case kViewWindowCommand: {
      // The window handles the command first; the step is then reset and the graphs are redrawn
      // for the view it leaves behind.
      const int32_t result = module->GraphHandle(message);
      tool->ResetTraceStep();
      DvRedrawKeepingX(module);
      return static_cast<int16_t>(result);
    }
    case kZoomInCommand:
    case kZoomOutCommand:
    case kTraceCommand:
    case kPanCommand:
    case kGraphToolBoxCommand:
      return DvZoomOrTool(module, message, command);
    default:
      return static_cast<int16_t>(module->GraphHandle(message));
  }
}

// ---- keys ----

int16_t DvDerivativeKey(IADiffCalcGraphModule* module, const PegMessage& message) {
  const uint16_t key = message.iData;
  const int32_t state = module->StateCode();
  if (module->Tool() == nullptr) return static_cast<int16_t>(module->GraphHandle(message));
  // In Trace these keys step the cursor or collect a point. Without a function they are swallowed,
  // and in the remaining states the window handles them.
  if (key == kKeyLeft || key == kKeyRight || key == kKeyEnter) {
    if (state == kGraphTrace) {
      const int32_t code = DerivativeTraceKey(module, key, true);
      if (code == 1 || code == kCodeNoMemory) ReportPageGraphCode(code);
      return 0;
    }
    if (state == kGraphNoFunction) return 0;
    return static_cast<int16_t>(module->GraphHandle(message));
  }
  if (key == kKeyUp || key == kKeyDown || key == kKeyEsc) return 0;
  // In Pan the two signs act as the zoom buttons. Pan is stored as the saved state first, so it
  // can be restored after the zoom command has run.
  if ((key == '+' || key == '-') && state == kGraphPan) {
    module->SetSavedState(kGraphPan);
    PegMessage zoom(PegSignalType(key == '+' ? kZoomInCommand : kZoomOutCommand, kSignalClicked), module, module);
    const int32_t code = DvPassKeepingTrace(module, zoom);
    if (code == 1 || code == kCodeNoMemory) ReportPageGraphCode(code);
    module->SetStateCode(module->SavedState());
    return 0;
  }
  // Other keys in Trace, including + and −, go to the window, which may move the cursor. Its x is
  // therefore read back into currentX, and the pad is drawn again.
  if (state == kGraphTrace) {
    const int32_t result = module->GraphHandle(message);
    DvBlockOf(module).currentX = module->Tool()->Cursor().x;
    module->DrawCursorPad(kPadNoKey);
    return static_cast<int16_t>(result);
  }
  // Pan and Trace have been dealt with above, so this swallows the two signs in all other states.
  if (key == '+' || key == '-') return 0;
  return static_cast<int16_t>(module->GraphHandle(message));
}

// ---- pointer ----

int16_t DvDerivativePointer(IADiffCalcGraphModule* module, const PegMessage& message) {
  DerivativeKindBlock& b = DvBlockOf(module);
  const int32_t state = module->StateCode();
  const PegPoint pen = PegUnpackPoint(message.Point());
  if (module->Tool() == nullptr) return static_cast<int16_t>(module->PassKeepingFunctionNoBreak(message));
  if (message.type == kMsgPointerDown && state == kGraphTrace) {
    // The pad lies over the graph, so it is tested first; otherwise a press on one of its keys
    // would also count as a press on the plot.
    if (const uint16_t key = PadKeyUnderPen(module, pen, {kKeyLeft, kKeyRight, kKeyEnter})) {
      const int32_t code = DerivativeTraceKey(module, key, true);
      if (code == 1 || code == kCodeNoMemory) ReportPageGraphCode(code);
      return 0;
    }
    GraphBitmapWindow* bitmap = module->BitmapWindow();
    // The pen position is turned into a column relative to the bitmap's left edge, so that it can
    // be compared with the cursor's column.
    const int32_t column = pen.x - (bitmap != nullptr ? bitmap->outer.left : module->outer.left);
    const int32_t cursor = module->Tool()->Cursor().column;
    // The grip reaches 6 columns to the left and 12 to the right of the cursor: with the cursor at
    // column 100, a press from 94 to 112 starts a drag.
    if (column >= cursor - 6 && column <= cursor + 12) {
      b.dragging = 1;
      b.pointerX = pen.x;
      return 0;
    }
    return static_cast<int16_t>(module->PassKeepingFunctionNoBreak(message));
  }
  if (message.type == kMsgPointerDown && state == kGraphPan) {
    // Handling the press may move the cursor, so its x is kept and put back afterwards.
    const OBCD saved = module->Tool()->Cursor().x;
    b.currentX = saved;
    const int32_t result = module->PassKeepingFunctionNoBreak(message);
    DvPlaceCursorAt(module, saved);
    return static_cast<int16_t>(result);
  }
  if (message.type == kMsgPointerMove && state == kGraphTrace) {
    // During a drag only the pen's x is noted. The cursor itself moves once, when the pen is
    // lifted or leaves.
    b.pointerX = pen.x;
    if (b.dragging != 0) return 0;
    return static_cast<int16_t>(module->PassKeepingFunctionNoBreak(message));
  }
  if ((message.type == kMsgPointerUp || message.type == kMsgPointerLeave) && state == kGraphTrace && b.dragging != 0) {
    b.dragging = 0;
    GraphBitmapWindow* bitmap = module->BitmapWindow();
    const PlotArea& area = module->Engine()->Area();
    int32_t column = b.pointerX - 2 - (bitmap != nullptr ? bitmap->outer.left : module->outer.left);
    // The column is limited to the plot area before the conversion, because the cast to an
    // unsigned 16-bit number would turn a negative column into a large one. With an area from 10
    // to 150, a pen at −5 gives 10 and one at 170 gives 150.
    column = column < area.left ? area.left : (column > area.right ? area.right : column);
    OBCD x{};
    module->Engine()->PixelToWorldX(&x, static_cast<uint16_t>(column));
    DvPlaceCursorAt(module, x);
    b.currentX = x;
    // Key 0 neither steps nor collects; the call just records the cursor's x and draws the marks
    // and the pad.
    const int32_t code = DerivativeTraceKey(module, 0, true);
    if (code == 1 || code == kCodeNoMemory) ReportPageGraphCode(code);
    return 0;
  }
  const int32_t result = module->PassKeepingFunctionNoBreak(message);
  if (message.type == kMsgPointerUp && state != kGraphTrace && state != kGraphNoFunction) {
    // A pan or a zoom box may have moved the view.
    const OBCD saved = module->Tool()->Cursor().x;
    module->Tool()->ResetTraceStep();
    const int32_t code = RedrawDerivativePicture(module, false, true);
    DvPlaceCursorAt(module, saved);
    PlaceTraceInView(module);
    // This gets the state read before the message was passed on, since handling the release may
    // already have changed it.
    LeaveTemporaryState(module, state);
    if (code == 1 || code == kCodeNoMemory) ReportPageGraphCode(code);
  }
  return static_cast<int16_t>(result);
}

}  // namespace

int32_t RedrawDerivativePicture(IADiffCalcGraphModule* module, bool, bool drawPad) {
  IADiffCalcGraphTool* tool = module->Tool();
  if (tool == nullptr) return 0;
  DrawBracket bracket(module);
  // All graphs are removed and added again, so a predicted function or regression whose variable
  // was deleted disappears with the next redraw.
  tool->ClearGraphs();
  tool->SelectLayer(true);
  tool->AddFunctionGraph(0);
  tool->AddPredictedGraph();
  tool->AddRegressionGraph();
  const int32_t code = DvReplotMarked(module);
  // After a failed replot the window is still drawn, but the points and the mark layer are left as
  // they were.
  if (code != 0) {
    module->Invalidate();
    module->Draw();
    return code;
  }
  // The points must be read before the picture is shown, because the marks are drawn from them.
  DvReadTablePoints(module);
  // The pad needs both the caller's request and an active or interrupted Trace.
  DvShowPicture(module, drawPad && DvInTrace(module), kPadNoKey);
  return 0;
}

// EXE collects at the present x, the left and right keys step first, and any other key, such as 0,
// only copies the cursor's x to currentX. The picture is drawn in each case, even when collecting
// failed, and the code is returned for the caller to report.
int32_t DerivativeTraceKey(IADiffCalcGraphModule* module, uint16_t key, bool drawPad) {
  IADiffCalcGraphTool* tool = module->Tool();
  if (tool == nullptr) return 0;
  int32_t code = 0;
  if (key == kKeyEnter) {
    code = DvCollectPoint(module);
  } else {
    if (key == kKeyLeft || key == kKeyRight) tool->StepCursor(key, nullptr);
    DvBlockOf(module).currentX = tool->Cursor().x;
  }
  DrawBracket bracket(module);
  DvShowPicture(module, drawPad, key == 0 ? kPadNoKey : key);
  return code;
}

void PlaceTraceInView(IADiffCalcGraphModule* module) {
  IADiffCalcGraphTool* tool = module->Tool();
  GraphPlotEngine* engine = module->Engine();
  if (tool == nullptr || engine == nullptr) return;
  DerivativeKindBlock& b = DvBlockOf(module);
  OBCD x = tool->Cursor().x;
  const ViewWindowRecord& view = engine->ViewWindow();
  // An x outside the view is replaced by that of the middle pixel column: an area from 1 to 159
  // gives column 80. The new x also goes into currentX, so later redraws do not bring the old one
  // back.
  if (!IsBetween(true, view.xmin, x, view.xmax)) {
    const PlotArea& area = engine->Area();
    engine->PixelToWorldX(&x, static_cast<uint16_t>((area.right + area.left) / 2));
    BcdNormalize(&x);
    b.currentX = x;
  }
  DvPlaceCursorAt(module, x);
  // The call with key 0 shows the new cursor position without stepping it.
  DerivativeTraceKey(module, 0, true);
}

// The index counts from 0, and one out of range removes nothing. The redraw fills the points from
// the slope table again, so the table must have lost the row by then or the point comes back.
void DropCollectedPoint(IADiffCalcGraphModule* module, int32_t index) {
  DerivativeKindBlock& b = DvBlockOf(module);
  if (index >= 0 && index < static_cast<int32_t>(b.points.size())) b.points.erase(b.points.begin() + index);
  DrawBracket bracket(module);
  RedrawDerivativePicture(module, false, true);
}

OBCD DerivativeCursorX(IADiffCalcGraphModule* module) {
  // Without a graph tool there is no cursor, and the result is a zero-initialised number.
  return module->Tool() != nullptr ? module->Tool()->Cursor().x : OBCD{};
}

int32_t DerivativeRedrawMessage(IADiffCalcGraphModule* module) {
  const int32_t code = RedrawDerivativePicture(module, false, true);
  // Uses the stored currentX, not the tool's cursor, and places the cursor even when the redraw
  // returned an error, which is left to the caller.
  DvPlaceCursorAt(module, DvBlockOf(module).currentX);
  PlaceTraceInView(module);
  return code;
}

void ApplyDerivativeKind(IADiffCalcGraphModule* module) {
  IADiffCalcGraphModule::Hooks& hooks = module->KindHooks();
  // The hooks and the block are reset first, so no handler, point or drag from an earlier use of
  // the window is carried over.
  hooks = {};
  module->derivative = DerivativeKindBlock{};
  // The allocation does not throw and may leave this null, which is why the toolbar is tested
  // before each use.
  module->derivativeToolbar.reset(new (std::nothrow) DerivativeToolbar);
  hooks.menu = [](IADiffCalcGraphModule*) {
    return static_cast<const PegMenuDescription*>(kDiffCalcDerivativeGraphMenusDescription);
  };
  hooks.toolbarFill = [](IADiffCalcGraphModule* m) {
    if (m->derivativeToolbar != nullptr) m->derivativeToolbar->Fill(m->Toolbar());
  };
  hooks.menuUpdate = [](IADiffCalcGraphModule*) {};
  hooks.release = [](IADiffCalcGraphModule* m) { m->derivativeToolbar.reset(); };
  hooks.refresh = DvDerivativeRefresh;
  hooks.command = DvDerivativeCommand;
  hooks.pointer = DvDerivativePointer;
  hooks.key = DvDerivativeKey;
}

void DumpDerivativePoints(IADiffCalcGraphModule& module, std::FILE* out) {
  std::fprintf(out, "points %zu\n", module.derivative.points.size());
}

}  // namespace diffcalc
