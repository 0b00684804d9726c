// PicturePlotTXTYWindow: construction and teardown, the graph over the
// view record, drawing, resizing, the refresh from the sheet, picking,
// dragging into the sheet, drops and the messages.
#include "apps/pictureplot/txty/picture_plot_txty_window.h"

#include <memory>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "plot/charts/graphs/chart_pointer_services.h"
#include "apps/pictureplot/modes/picture_plot_trace.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/status_bar.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/prescaled_spread_graph_data.h"
#include "plot/charts/data/spread_graph_data.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/grid/ellipsis_prompts.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/sheet_undo.h"
#include "storage/objects/qv_string.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kTxtyStatusField = 1;
// Handled here only when iData is kTxtySetupResetData; with other data the message goes on to the
// base class.
constexpr uint16_t kTxtyMsgSetupCommand = 3841;
constexpr uint16_t kTxtySetupResetData = 1907;
constexpr uint16_t kTxtyMsgSwallowedNotice = 3849;
constexpr uint16_t kTxtyMsgXYView = 3881;
constexpr uint16_t kTxtyMsgMakeCurrent = 3885;
constexpr uint16_t kTxtyMsgGraphButton = 4024;
constexpr uint16_t kTxtyMsgKitDelete = 47;
constexpr uint16_t kTxtyKeyDelete = 8;
// The mode event kinds of the pointer entering and leaving.
constexpr int32_t kTxtyModeEventEnter = 4;
constexpr int32_t kTxtyModeEventLeave = 5;
constexpr uint32_t kTxtyCannotModifyText = 1506;
constexpr uint32_t kTxtyChartScatterKind = 4;

}  // namespace

// ---- construction -----------------------------------------------------------------------------------

PicturePlotTXTYWindow::PicturePlotTXTYWindow(QVMainFrame* frame, PicturePlotModuleWindow* main, int32_t mode,
                                             const PegRect& rect, QVDocument* document)
    : QVModuleWindow(rect, nullptr, document, frame), axisMode(mode) {
  type_code = kPicturePlotGraphWindowKind;
  RegisterPicturePlotTXTYDump();
  PegRect area = client;
  area = area.ShrinkByOne();
  drawingArea = new PicturePlotGeomWindow(area);
  drawingArea->viewKind = static_cast<uint32_t>(axisMode);
  AddChild(drawingArea, false);
  // The window starts out waiting for a drop; the select mode comes with the focus, through
  // ResetSelectMode.
  drawingArea->SetMode(new PicturePlotTXTYWaitForDropMode(drawingArea, this));
  // The main window is kept only if its type code confirms it. The other methods therefore test
  // mainWindow before using it.
  if (main != nullptr && main->type_code == kPicturePlotWindowKind) {
    mainWindow = main;
    dispStat = main->DispStat();
    main->SetGraphWorkState(2);
    saveItemName = main->DocumentItemName();
    saveFolderName = main->DocumentFolderName();
    main->FillTimeColumn();
  }
  // Gives Resize a rectangle to restore even before the first fit.
  StoreLastView();
}

PicturePlotTXTYWindow::~PicturePlotTXTYWindow() {
  // The trace must end first, so that the drawing area's graph is looked at as the chart and not
  // as the trace.
  EndTrace();
  if (PPCalcGraph* graph = drawingArea != nullptr ? AsPPCalcGraph(drawingArea->GetGraph()) : nullptr) {
    CalcGraphData* data = graph->Chart().GetData();
    data->SaveCustomColours(static_cast<uint32_t>(graph->Chart().GetChartTypeOf()));
  }
  // The settings record is shared with the main window and can outlive this one, while sourceData
  // points at data belonging to the chart that is about to go.
  if (viewSettings) viewSettings->definition.sourceData = nullptr;
  if (mainWindow != nullptr) {
    // Cleared only if it still names this window: OpenPicturePlotTXTYWindow clears the pointer
    // before closing and registers a successor.
    if (mainWindow->TXTYWindow() == this) mainWindow->SetTXTYWindow(nullptr);
    mainWindow->SetXYGraphWindow(nullptr);
  }
  // The graph refers to the object list, which goes before the children.
  if (drawingArea != nullptr) drawingArea->SetGraph(nullptr);
}

// The order is xmin, xmax, ymin, ymax, but OBCDRect is constructed as xmin, ymin, xmax, ymax.
// Resize therefore reads the entries as 0, 2, 1, 3.
void PicturePlotTXTYWindow::StoreLastView() {
  if (drawingArea == nullptr) return;
  const OBCDRect v = drawingArea->View();
  lastView[0] = v.xmin;
  lastView[1] = v.xmax;
  lastView[2] = v.ymin;
  lastView[3] = v.ymax;
}

PegStatusBar* PicturePlotTXTYWindow::CreateStatusBar() { return new EllipsisPegStatusBar; }

// ---- the graph ----------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::RestoreView(const CalcGraphSettingsRef& viewRecord) {
  if (mainWindow == nullptr || !viewRecord || drawingArea == nullptr) return;
  ClearSelection();
  // The old graph refers to the object list, so it has to leave the drawing area before the list
  // is emptied.
  drawingArea->SetGraph(nullptr);
  objects.Clear();
  viewSettings = viewRecord;
  CalcGraphSettings* record = viewSettings.Get();
  CalcGraphDataRef data(new PrescaledSpreadGraphData(record->definition));
  Graph* made = nullptr;
  // More than one series gives the ordinary scatter graph, with the X-first flag set before
  // Refresh so that the data is read with it. A single series gets the single-column graph.
  if (data->GetSeriesCount() > 1) {
    data->SetXFirst(true);
    data->Refresh();
    made = new PPScatterCalcGraph(data.Get(), &objects);
  } else {
    data->Refresh();
    made = new PPSingleColumnScatterCalcGraph(data.Get(), &objects);
  }
  auto* chart = dynamic_cast<CalcGraph*>(made);
  if (Frame() != nullptr) mainWindow->SetMenuItemChecked(kCmdPictDispStat, mainWindow->DispStat() != 0);
  mainWindow->Refresh();
  if (record->chartType == kTxtyChartScatterKind) {
    chart->SetLines(false);
    // A borrowed pointer to the chart's data, which the destructor resets. For other chart types
    // it is cleared, so no pointer from an earlier chart stays in the record.
    record->definition.sourceData = chart->GetData();
  } else {
    record->definition.sourceData = nullptr;
  }
  drawingArea->SetGraph(made);
  chart->SetShowOutliers((record->flags & kChartOutliers) != 0);
  drawingArea->axesSetting = 2;
  drawingArea->ApplyAxesSetting();
  ColorAllPoints(mainWindow->PlotColour());
  // The fit itself waits for the next Draw.
  fitPending = 1;
  UpdateDispStatMark();
}

// Ends a running trace as a side effect, so that the caller gets the chart. Code that must leave a
// trace running, such as Draw, SaveViewSettings and UpdateStatusLabel, reads the drawing area's
// graph directly.
PPCalcGraph* PicturePlotTXTYWindow::GetGraph() {
  EndTrace();
  return drawingArea != nullptr ? AsPPCalcGraph(drawingArea->GetGraph()) : nullptr;
}

void PicturePlotTXTYWindow::SaveViewSettings() {
  // While tracing, the drawing area holds the trace's graph, whose view must not overwrite the
  // chart's saved one; nothing is saved then.
  PPCalcGraph* graph = drawingArea != nullptr && tracing == 0 ? AsPPCalcGraph(drawingArea->GetGraph()) : nullptr;
  if (graph == nullptr || !viewSettings) return;
  CalcGraphSettings* record = viewSettings.Get();
  graph->Chart().SaveSettings(record);
  const OBCDRect v = drawingArea->View();
  record->view[0] = v.xmin;
  record->view[1] = v.xmax;
  record->view[2] = v.ymin;
  record->view[3] = v.ymax;
  record->viewWord = drawingArea->axesSetting;
}

// Returns without a repaint when nothing is selected. It does not go through GetGraph, so losing
// the focus or being hidden does not end a trace by this call.
void PicturePlotTXTYWindow::ClearSelection() {
  PPCalcGraph* graph = drawingArea != nullptr ? AsPPCalcGraph(drawingArea->GetGraph()) : nullptr;
  if (graph == nullptr || graph->Chart().GetSelection() == nullptr) return;
  graph->Chart().SetSelection(nullptr);
  drawingArea->Invalidate();
}

// ---- drawing ------------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::Draw() {
  // A requested fit is done here, before anything is painted: FitToCurve sets the graph's ranges,
  // these become the world rectangle, and the result goes to the settings record and to lastView.
  // Doing it after painting would show the old view for one frame.
  if (fitPending != 0 && drawingArea != nullptr && drawingArea->GetGraph() != nullptr) {
    Graph* graph = drawingArea->GetGraph();
    graph->FitToCurve();
    drawingArea->SetWorldRect(OBCDRect(graph->xRange.low, graph->yRange.low, graph->xRange.high, graph->yRange.high));
    SaveViewSettings();
    fitPending = 0;
    StoreLastView();
  }
  // Lives to the end of the method, so the base class's drawing and the saved chart below both use
  // these colours.
  PicturePlotColourScope colours(drawingArea != nullptr ? drawingArea->axesSetting : 0);
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr) screen->BeginDraw(this);
  QVModuleWindow::Draw();
  // The trace graph has nothing of its own to draw: the chart it replaced
  // stays on the screen under the trace.
  if (tracing != 0 && savedGraph != nullptr && drawingArea != nullptr && drawingArea->World() != nullptr &&
      drawingArea->IsVisible())
    savedGraph->Draw(*drawingArea->World());
  UpdateStatusLabel(false);
  if (screen != nullptr) screen->EndDraw();
}

void PicturePlotTXTYWindow::Redraw() {
  shell::BusyBegin();
  if (drawingArea != nullptr) drawingArea->Invalidate();
  Invalidate();
  // Without a parent the window is not attached, and the areas are only marked for a later draw.
  if (parent != nullptr) Draw();
}

void PicturePlotTXTYWindow::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  if (drawingArea != nullptr) {
    PegRect area = client;
    area = area.ShrinkByOne();
    drawingArea->Resize(area);
    // The view last stored is put back after the size change, so the visible range stays the same
    // and only its scale in pixels changes.
    if (IsVisible()) drawingArea->SetWorldRect(OBCDRect(lastView[0], lastView[2], lastView[1], lastView[3]));
    // A trace goes on over the drawing area where it is now.
    KeepPicturePlotTraceOver(traceWindow, *drawingArea);
  }
}

// Copies the sheet column into the chart data row by row, then updates the chart. It goes through
// GetGraph, so a running trace ends. Without a main window there is no sheet to read and nothing
// happens.
void PicturePlotTXTYWindow::Refresh() {
  if (mainWindow == nullptr) return;
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr) return;
  CalcGraph& chart = graph->Chart();
  CalcGraphData* data = chart.GetData();
  QVSpreadSheetDocument* sheet = mainWindow->Sheet();
  // The view's coordinate: data column 2 of the t-x range, 1 of the t-y one.
  const int32_t column = axisMode == kPicturePlotAxisTX ? 2 : 1;
  for (int32_t i = 0; i < mainWindow->RowCount() && sheet != nullptr; ++i) {
    // The axis mode doubles as the sheet's column number, and sheet rows count from 1: data row 0
    // is read from row 1.
    const SheetDataCell* cell = sheet->DataCellAt(i + 1, static_cast<int16_t>(axisMode));
    // A missing cell or a value that cannot be edited leaves the chart data as it was.
    if (cell == nullptr || !data->IsEditable(i, column)) continue;
    // A cell that holds no number becomes undefined, so the point does not keep its former value.
    data->SetValue(i, column, cell->IsNumeric() ? cell->NumericValue() : ObcdFromClass(kBcdClassUndefined));
  }
  // A new fit is asked for only if the data reports a change; otherwise the user's view stays.
  if (data->Refresh()) fitPending = 1;
  chart.Update(true);
  if (parent != nullptr) {
    SetStatusText("");
    Redraw();
    // The first point's colour is passed back, so that the main window uses it for the next chart
    // RestoreView builds.
    if (auto* cached = dynamic_cast<CachedSpreadGraphData*>(data)) mainWindow->SetPlotColour(cached->GetColour(0, 0));
  } else if (drawingArea != nullptr) {
    drawingArea->Invalidate();
    Invalidate();
  }
}

// ---- status -------------------------------------------------------------------------------------------

void PicturePlotTXTYWindow::SetStatusText(const char* text) {
  // Kept beside the bar's own text, so StatusText has an answer when there is no bar or no such
  // field.
  statusText_ = text;
  if (PegStatusBar* bar = StatusBar()) bar->SetFieldText(kTxtyStatusField, text);
}

std::string PicturePlotTXTYWindow::StatusText() const {
  PegStatusBar* bar = StatusBar();
  PegPrompt* field = bar != nullptr ? bar->FindField(kTxtyStatusField) : nullptr;
  if (field == nullptr) return statusText_;
  // The field's text can be null, which must not reach the std::string.
  return field->DataGet() != nullptr ? field->DataGet() : "";
}

// force has a lasting effect: showLabel stays set, so later calls without force also write the
// selection's text. While tracing, the status is left alone.
void PicturePlotTXTYWindow::UpdateStatusLabel(bool force) {
  if (force) showLabel = 1;
  hintShown = 0;
  PPCalcGraph* graph = drawingArea != nullptr && tracing == 0 ? AsPPCalcGraph(drawingArea->GetGraph()) : nullptr;
  if (graph == nullptr) return;
  QVString text;
  graph->GetSelectionText(text, axisMode, 0);
  if (showLabel != 0) SetStatusText(text.Text());
}

void PicturePlotTXTYWindow::ResetSelectMode(bool syncButtons) {
  if (graphButton != nullptr) graphButton->SetLatched(false);
  if (traceButton != nullptr) traceButton->SetLatched(false);
  // Without syncButtons, a picker that shows another tool keeps that item, and the regression
  // button keeps its latch. The drawing area gets the select mode in either case.
  if (pickerButton != nullptr && (syncButtons || pickerButton->CurrentId() == kPicturePlotSelectModeKind)) {
    pickerButton->SelectItemById(kPicturePlotSelectModeKind, true);
    if (regressionButton != nullptr) regressionButton->SetLatched(false);
  }
  if (drawingArea != nullptr) drawingArea->SetMode(new PicturePlotTXTYSelectMode(drawingArea, this));
}

// ---- picking and dragging -----------------------------------------------------------------------------

bool PicturePlotTXTYWindow::PickAt(const QVPoint& point, bool select) {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr) return false;
  const ChartPick pick = PickChartAt(*drawingArea, graph->Chart(), point, select, pickRadius);
  if (pick.changed) {
    drawingArea->Invalidate();
    drawingArea->Redraw();
  }
  QVString text;
  text.Format(axisMode == kPicturePlotAxisTX ? "t,x:(%f,%f)" : "t,y:(%f,%f)", pick.world.x, pick.world.y);
  if (parent != nullptr) SetStatusText(text.Text());
  return pick.onSelection;
}

QVRect PicturePlotTXTYWindow::SelectionPixelRect() {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr) return QVRect();
  return ChartSelectionPixelRect(&graph->Chart(), drawingArea->World(), drawingArea->client);
}

// Bit 1 allows movement along x and bit 2 along y, as ApplyDrag reads them; 0 means the selection
// cannot be moved, or there is no graph.
uint16_t PicturePlotTXTYWindow::DragDirections() {
  PPCalcGraph* graph = GetGraph();
  return graph != nullptr ? static_cast<uint16_t>(graph->Chart().GetSelectedPositionMask()) : 0;
}

PegClipboard* PicturePlotTXTYWindow::MakeSelectionClipboard() {
  PPCalcGraph* graph = GetGraph();
  return graph != nullptr ? graph->Chart().CopySelectionObject() : nullptr;
}

// Previews the drag without changing the chart: the pixel distances are turned into world
// distances and added to the selected position. An empty text from FormatPosition means the
// position cannot be edited, and the message is shown instead.
void PicturePlotTXTYWindow::ShowDragStatus(int32_t dx, int32_t dy) {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr) return;
  CalcGraph& chart = graph->Chart();
  OBCDPoint p;
  chart.GetSelectedPosition(p);
  const OBCD x = ObcdPlus(p.x, ChartDragChange(*drawingArea, chart, dx, false));
  const OBCD y = ObcdPlus(p.y, ChartDragChange(*drawingArea, chart, dy, true));
  QVString text;
  chart.FormatPosition(text, x, y);
  SetStatusText(!text.IsEmpty() ? text.Text() : shell::MessageTextOr(kTxtyCannotModifyText, "Cannot modify formula"));
}

// Carries out the drag whose preview ShowDragStatus gives: moves the chart's data, writes a moved
// point back to the sheet, then refreshes the windows that show it.
void PicturePlotTXTYWindow::ApplyDrag(int32_t dx, int32_t dy) {
  PPCalcGraph* graph = GetGraph();
  if (graph == nullptr) return;
  CalcGraph& chart = graph->Chart();
  const int32_t directions = chart.GetSelectedPositionMask();
  const OBCD zero = ObcdFromInt(0);
  // A direction the selection does not allow counts as no movement: with a mask of 2, dx = 5 and
  // dy = -3, cx is zero and only cy is converted.
  const OBCD cy = (directions & 2) != 0 ? ChartDragChange(*drawingArea, chart, dy, true) : zero;
  const OBCD cx = (directions & 1) != 0 ? ChartDragChange(*drawingArea, chart, dx, false) : zero;
  bool moved = false;
  auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
  int32_t point = 0, series = 0;
  // The undo step is taken before any change and only when there is something to move; if it
  // fails, the drag is dropped.
  if (directions != 0 && sheet != nullptr && PushUndo(sheet)) {
    // Read before the drag, because the row is needed afterwards for writing the cell.
    const bool pointSelected = chart.GetSelectedPoint(point, series);
    OBCD value = zero;
    if (auto* scatter = dynamic_cast<PPScatterCalcGraph*>(&chart)) scatter->DragPoint(cx, cy, &value);
    else chart.DragSelection(cx, cy, ObcdDivide(ObcdFromInt(1), drawingArea->World()->xPixelsPerUnit));
    // The moved value is in the chart data's own sheet; its cache shows it
    // now, also without a main window whose sheet is read back.
    chart.GetData()->Refresh();
    chart.Update(true);
    // Only a dragged point has a cell behind it; a dragged curve changes no cell here.
    if (mainWindow != nullptr && pointSelected) {
      char text[kObcdTextSize] = {};
      ObcdFormat(value, text);
      // The chart's point 3 belongs to sheet row 4, and the axis mode is the column.
      sheet->SetTextAt(text, point + 1, axisMode, 2);
      // Cells that depend on the moved value must be up to date before the windows refresh from
      // the sheet.
      RecalculateSheet(sheet);
    }
    moved = true;
  }
  // Runs also when nothing moved, so the drawing matches the chart after a refused drag.
  Redraw();
  QVMainFrame* frame = Frame();
  if (!moved || frame == nullptr) return;
  QVModuleWindow* active = frame->ActiveWindow();
  QVModuleWindow* other = active != nullptr ? frame->GetOtherWindow(active) : nullptr;
  for (QVModuleWindow* w : {active, other})
    if (w != nullptr) w->Refresh();
  // If the main window is one of the two on screen, the loop has refreshed it already; otherwise
  // it would keep the old value and is refreshed here.
  const bool mainShown = (active != nullptr && active->type_code == kPicturePlotWindowKind) ||
                         (other != nullptr && other->type_code == kPicturePlotWindowKind);
  if (!mainShown && mainWindow != nullptr) mainWindow->Refresh();
}

// ---- drops --------------------------------------------------------------------------------------------

bool PicturePlotTXTYWindow::CanAcceptDrop() {
  PPCalcGraph* graph = GetGraph();
  return ChartDropObject(graph != nullptr ? &graph->Chart() : nullptr, this) != nullptr;
}

// The drop position plays no part. The object is owned here and freed on return, so PasteFunction
// gets only a borrowed pointer.
void PicturePlotTXTYWindow::AcceptDrop(const QVPoint&) {
  PPCalcGraph* graph = GetGraph();
  const std::unique_ptr<PegClipboard> dropped = ChartDropObject(graph != nullptr ? &graph->Chart() : nullptr, this);
  if (dropped != nullptr) PasteFunction(dropped.get());
}

void PicturePlotTXTYWindow::ToggleDropHighlight() { ToggleChartDropHighlight(drawingArea); }

// ---- the undo record ----------------------------------------------------------------------------------

void PicturePlotTXTYWindow::MakeCurrent() {
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  if (frame->ActiveWindow() != this) frame->ActivateWindow(this, true);
  // The record of this window's frame.
  frame->SetUndoRecord(this);
}

// ---- messages -----------------------------------------------------------------------------------------

int32_t PicturePlotTXTYWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  const uint16_t command = PegSignalSource(type);
  const uint8_t signal = PegSignalOf(type);
  {
    PicturePlotColourScope colours(drawingArea != nullptr ? drawingArea->axesSetting : 0);
    // A command that belongs to one of the two drop-down buttons makes that button show the item
    // and unlatches the other, so just one tool looks active. The message is not used up: the
    // switch below still carries the command out.
    if (IsVisible() && command != 0 && type >= kMsgFirstSignal) {
      for (QVDropDownButton* button : {pickerButton, regressionButton}) {
        if (button == nullptr || button->IndexOfId(command) < 0) continue;
        button->SelectItemById(command, true);
        QVDropDownButton* other = button == pickerButton ? regressionButton : pickerButton;
        if (other != nullptr) other->SetLatched(false);
      }
    }
    switch (type) {
      case kMsgResize:
        // Handled here only for a running trace, which has to follow the new size; either way the
        // base class also receives the message.
        if (tracing != 0) {
          Resize(message.Rect());
          Redraw();
        }
        break;
      case kMsgClose:
      case kMsgCloseRequest:
      case kMsgPause:
        // Keeps a focus message that arrives during closing from setting up the select mode again.
        closing = 1;
        SaveViewSettings();
        break;
      case kMsgHide:
        SaveViewSettings();
        ClearSelection();
        break;
      case kMsgGainFocus:
      case kMsgMayGainFocus:
        if (closing == 0) {
          // On gaining the focus the select tool is chosen again, whatever tool was active before.
          UpdateDispStatMark();
          ResetSelectMode(true);
        }
        break;
      case kMsgLoseFocus:
        // Settings are saved before the selection goes and the window returns to the mode it was
        // constructed with.
        SaveViewSettings();
        ClearSelection();
        if (parent != nullptr) Draw();
        if (drawingArea != nullptr) drawingArea->SetMode(new PicturePlotTXTYWaitForDropMode(drawingArea, this));
        break;
      case kMsgPointerEnter:
      case kMsgPointerLeave: {
        if (drawingArea == nullptr) return 0;
        // The position relative to the drawing area's client area.
        TZEvent event;
        event.kind = type == kMsgPointerEnter ? kTxtyModeEventEnter : kTxtyModeEventLeave;
        // x is in the low 16 bits and y in the high 16, both signed. 0x00320064 is x 100, y 50;
        // with a client area starting at 10, 20 the event gets 90, 30.
        const uint32_t packed = message.Point();
        const PegRect& c = drawingArea->client;
        event.point = QVPoint(QVClamp16(static_cast<int16_t>(packed & 0xFFFF) - c.left),
                              QVClamp16(static_cast<int16_t>(packed >> 16) - c.top));
        if (type == kMsgPointerEnter) drawingArea->DispatchModeEvent4(&event);
        else drawingArea->DispatchModeEvent5(&event);
        return 0;
      }
      case kMsgKey:
        // Other keys go on to the base class.
        if (message.iData == kTxtyKeyDelete) {
          DeleteSelection();
          return 0;
        }
        break;
      case kMsgCut:
        // Copying must come first, since the deletion takes away what is to be copied.
        CopySelection();
        DeleteSelection();
        return 0;
      case kMsgCopy: CopySelection(); return 0;
      case kMsgPaste:
        if (Frame() != nullptr) PasteFunction(Frame()->GetClipboardContents());
        return 0;
      case kTxtyMsgKitDelete: DeleteSelection(); return 0;
      case kTxtyMsgSetupCommand:
        if (message.iData != kTxtySetupResetData) break;
        if (drawingArea != nullptr) {
          drawingArea->axesSetting = 2;
          drawingArea->ApplyAxesSetting();
          fitPending = 1;
          Redraw();
        }
        return 0;
      // Returning 0 keeps this message from the base class.
      case kTxtyMsgSwallowedNotice: return 0;
      case kTxtyMsgXYView:
        if (mainWindow != nullptr) mainWindow->StoreAxesKind(0);
        return 0;
      case kTxtyMsgMakeCurrent: MakeCurrent(); return 0;
      // The button's own message is turned into the menu command, so both take the same path
      // through HandleCommand.
      case kTxtyMsgGraphButton: HandleCommand(kCmdPictOpenGraph, kSignalClicked); return 0;
      default:
        // A command that HandleCommand does not accept still reaches the base class.
        if (command != 0 && type >= kMsgFirstSignal && HandleCommand(command, signal)) return 0;
        break;
    }
  }
  // The colour settings are back before the base handler runs.
  return QVModuleWindow::HandleMessage(message);
}
