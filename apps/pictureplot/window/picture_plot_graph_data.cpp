// The graph window's data services: the undoable-change bracket, copy,
// clear, delete and paste of curves, the tool latches and the DispStat
// check, the scatter graph built again, regressions and the stored
// formulas' curves, and the Style command.
#include <memory>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/modes/picture_plot_modes.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/picture_plot_regression.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/dialogs/qv_style_dialogs.h"
#include "framework/dialogs/qv_style_samples.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/chart_environment.h"
#include "plot/charts/data/spread_graph_data.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/graphs/chart_pointer_services.h"
#include "plot/charts/regression/regression_function.h"
#include "plot/charts/regression/scaled_function.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/sheet_undo.h"
#include "storage/objects/qv_string.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

// Changes the graph's curves, colours and chart type, and keeps the tool buttons and check marks
// in step. A curve edit normally opens with BeginUndoableChange, alters the chart, saves the view
// to settings_ when there are settings, and redraws; ClearCurves turns this order round on
// purpose. HandleServiceMessage leads the edit, view, scatter and style commands here. Fits,
// formula curves and the scatter rebuild end in select mode with the DispStat check refreshed. The
// Plot button's latch, set by SetToolState, later tells EditStyle what to colour.
constexpr uint16_t kPPDataCmdDispStat = 2302;
constexpr uint16_t kPPDataMsgSyncView = 3849;
constexpr uint16_t kPPDataCmdOwnerDispStat = 1300;
constexpr uint32_t kPPDataMsgNeedSeries = 1494;
constexpr uint32_t kPPDataMsgInsufficientData = 1499;
constexpr uint32_t kPPDataMsgErrorTitle = 340;
constexpr int32_t kPPDataStatCalculationError = 53;
constexpr uint16_t kPPDataInsufficientBoxStyle = 0x22;
constexpr uint16_t kPPDataWhite = 0xFFFF;
constexpr uint16_t kPPDataNearWhite = 0xFFFE;
// The buttons_ slots of the Plot and Trace buttons.
constexpr int32_t kPPDataPlotButton = 0;
constexpr int32_t kPPDataTraceButton = 3;

void PPDataSetLatch(PegBitmapButton* button, bool on) {
  if (button != nullptr) button->SetLatched(on);
}

}  // namespace

// Call this before altering the chart. The purge comes ahead of the checkpoint, so curves removed
// by an earlier change are gone from it, while those deleted afterwards can still come back. The
// window owns undoGraph_ and deletes it here, so a caller that stores a clone must do so after
// this call.
void PicturePlotGraphModuleWindow::BeginUndoableChange(int32_t kind) {
  shell::BusyBegin();
  undoKind_ = kind;
  // The purge may free a selected curve: the window forgets its pick.
  selection_ = GeometrySelectionRef();
  objects_.PurgeRemoved(nullptr);
  objects_.Checkpoint();
  Graph* current = CurrentGraph();
  // A drag begun before the change must not carry on over the changed curves.
  if (auto* chart = dynamic_cast<CalcGraph*>(current)) chart->ForgetDrag();
  SnapshotView(current);
  delete undoGraph_;
  undoGraph_ = nullptr;
}

void PicturePlotGraphModuleWindow::CopySelection() {
  PPCalcGraph* graph = PPGraph();
  QVMainFrame* frame = Frame();
  if (graph == nullptr || frame == nullptr) return;
  frame->SetClipboardContents(graph->Chart().CopySelectionObject());
}

void PicturePlotGraphModuleWindow::ClearCurves() {
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr || objects_.Count() == 0) return;
  // Marked before the bracket opens, the reverse of DeleteSelection, where the bracket comes first
  // and the deleted curve outlives it.
  graph->Chart().DeleteAllCurves();
  ClearSelection();
  // The purge of the bracket removes the marked curves for good: no undo.
  BeginUndoableChange(kPPUndoCurves);
  if (settings_) SaveViewToChartSettings(settings_.Get());
  RedrawGraph();
}

// The bracket empties the window's selection_, but DeleteSelectedCurve works from the chart's own
// selection and so can follow it. ClearSelection must wait until the deletion is done.
void PicturePlotGraphModuleWindow::DeleteSelection() {
  BeginUndoableChange(kPPUndoCurves);
  if (PPCalcGraph* graph = PPGraph()) graph->Chart().DeleteSelectedCurve();
  ClearSelection();
  selection_ = GeometrySelectionRef();
  if (settings_) SaveViewToChartSettings(settings_.Get());
  MakeCurrent();
  RedrawGraph();
}

bool PicturePlotGraphModuleWindow::PasteObject(const PegClipboard* clipboard) {
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr) return false;
  // Made before the bracket, so a clipboard that yields no curve returns false and leaves the undo
  // state untouched.
  std::unique_ptr<CGScaledFunction> curve = MakePastedChartCurve(clipboard, graph->Chart());
  if (curve == nullptr) return false;
  BeginUndoableChange(kPPUndoCurves);
  // release() hands the curve over to the chart; it is no longer freed here.
  graph->Chart().AddObject(curve.release());
  RedrawGraph();
  MakeCurrent();
  return true;
}

void PicturePlotGraphModuleWindow::Paste() {
  // Pasting is refused silently while the owner's work state is 1.
  if (OwnerWorkState() == 1) return;
  PPCalcGraph* graph = PPGraph();
  QVMainFrame* frame = Frame();
  if (graph == nullptr || frame == nullptr || !graph->Chart().CanAcceptObject()) return;
  if (PegClipboard* contents = frame->GetClipboardContents()) PasteObject(contents);
}

bool PicturePlotGraphModuleWindow::SelectToolbarItem(QVDropDownButton* dropDown, uint16_t command) {
  // False tells the caller that this drop-down does not hold the command; its shown item is then
  // unchanged.
  if (dropDown == nullptr || dropDown->IndexOfId(command) < 0) return false;
  dropDown->SelectItemById(command, dropDown == viewButton_);
  return true;
}

// Does nothing while the fade slider is open, so callers that close the slider must do that first
// if they want the state to change. Any state but 0 and 1 counts as 2 and latches the Trace
// button: SetToolState(5) stores 2.
void PicturePlotGraphModuleWindow::SetToolState(int32_t state) {
  if (fadeSlider_ != nullptr) return;
  if (viewButton_ != nullptr) viewButton_->SetShownItemLatched(state == 0);
  PPDataSetLatch(buttons_[kPPDataPlotButton], state == 1);
  PPDataSetLatch(buttons_[kPPDataTraceButton], state != 0 && state != 1);
  toolState_ = state == 0 || state == 1 ? state : 2;
  // The menu can be updated only once the window has both a frame and a menu bar.
  if (Frame() != nullptr && MenuBar() != nullptr) UpdateMenuStates();
}

void PicturePlotGraphModuleWindow::UpdateDispStatCheck() { SetMenuItemChecked(kPPDataCmdDispStat, dispStat_ != 0); }

CalcGraphDataRef& PicturePlotGraphModuleWindow::GetChartData(CalcGraphDataRef& out) {
  // Emptied first, so a caller's old reference cannot pass for an answer when the current graph is
  // no CalcGraph.
  out = CalcGraphDataRef();
  auto* chart = dynamic_cast<CalcGraph*>(CurrentGraph());
  if (chart == nullptr) return out;
  chart->GetData()->GetBaseData(out);
  // Data with no base data beneath it stands for itself.
  if (!out) out = CalcGraphDataRef(chart->GetData());
  return out;
}

void PicturePlotGraphModuleWindow::RebuildScatterGraph() {
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr || geom_ == nullptr) return;
  BeginUndoableChange(kPPUndoRebuilt);
  // The clone is stored after the bracket, which would otherwise delete it, and before the data's
  // settings change.
  undoGraph_ = graph->Chart().Clone();
  // This reference holds the data across SetGraph, where the graph it came from is replaced.
  CalcGraphDataRef data(graph->Chart().GetData());
  data->SetScalePerPoint(false);
  data->SetXFirst(true);
  data->Refresh();
  // Counted after Refresh, so the new settings are taken in: two or more series give the scatter
  // graph, one or none the single-column one. Both use the window's own objects_.
  Graph* rebuilt = data->GetSeriesCount() > 1
                       ? static_cast<Graph*>(new PPScatterCalcGraph(data.Get(), &objects_))
                       : static_cast<Graph*>(new PPSingleColumnScatterCalcGraph(data.Get(), &objects_));
  geom_->SetGraph(rebuilt);
  if (auto* chart = dynamic_cast<CalcGraph*>(rebuilt)) chart->SetLines(false);
  FinishGraphRebuild();
}

void PicturePlotGraphModuleWindow::FinishGraphRebuild() {
  // Fetched anew: by now this is the rebuilt graph, not the one the caller started from.
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr || geom_ == nullptr) return;
  geom_->axesSetting = 2;
  geom_->ApplyAxesSetting();
  CalcGraph& chart = graph->Chart();
  CalcGraphData* data = chart.GetData();
  const auto type = static_cast<uint32_t>(chart.GetChartTypeOf());
  // The custom colours are saved before the defaults overwrite them, both under the same chart
  // type.
  data->SaveCustomColours(type);
  data->AssignDefaultColours(type);
  data->Refresh();
  // Curves of the former graph do not carry over to the rebuilt one.
  chart.DeleteAllCurves();
  ClearSelection();
  MakeCurrent();
  ResetToSelectMode(true);
  UpdateDispStatCheck();
  if (settings_) SaveViewToChartSettings(settings_.Get());
  // The owner has a DispStat setting of its own, and its menu item follows that one, not
  // dispStat_.
  if (owner_ != nullptr) owner_->SetMenuItemChecked(kPPDataCmdOwnerDispStat, owner_->DispStat() != 0);
  RedrawGraph();
}

namespace {

// The series check of a fit: a selected series, a graph of one series, or
// a scatter over sheet areas laid out as its series.
bool PPHasFitSeries(CalcGraph& chart) {
  // A selection of another kind does not fail the check; the tests below may still pass it.
  GeometrySelection* s = chart.GetSelection();
  if (s != nullptr && s->GetKind() == CalcGraphSelection::kKind) return true;
  if (chart.GetSeriesCount() == 1) return true;
  CalcGraphData* data = chart.GetData();
  if (static_cast<int32_t>(data->GetAreaCount()) < SpreadGraphAreaThreshold() || chart.GetChartType() != 4)
    return false;
  // The area mode must agree with the layout: 1 for series in rows, 2 otherwise. Mode 1 with
  // series in columns gives false.
  const uint32_t mode = data->GetAreaMode();
  return mode == (ChartSeriesInRows(data) ? 1u : 2u);
}

}  // namespace

void PicturePlotGraphModuleWindow::RegressionCommand(int32_t model) {
  // The tool state is reset however the fit ends, even when there is no graph.
  FitRegression(model);
  SetToolState(0);
}

void PicturePlotGraphModuleWindow::FitRegression(int32_t model) {
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr) return;
  BeginUndoableChange(kPPUndoCurves);
  graph = PPGraph();
  CalcGraph& chart = graph->Chart();
  if (!PPHasFitSeries(chart)) {
    SetStatusText(shell::MessageTextOr(kPPDataMsgNeedSeries, "Need series selected"));
  } else {
    bool proceed = true;
    if (graph->HasRegression(model)) {
      // The selected curve of the model is replaced; another one stays.
      DeleteSelection();
      // Asked again after the deletion: if a curve of the model is still there, the fit is given
      // up, so the graph never gets a second one here.
      proceed = !graph->HasRegression(model);
    }
    if (proceed) {
      SetStatusText("");
      // Stays 0 while AddRegression runs; RefreshStatusText(true) follows directly after it.
      statusEnabled_ = 0;
      PPCGRegressionFunction* curve = graph->AddRegression(model, dispStat_ != 0, 0);
      RefreshStatusText(true);
      // Three endings: a defined and visible curve is saved and drawn, a defined but invisible one
      // gives error 53, and a null or undefined one gives the Insufficient Data box.
      if (curve != nullptr && curve->IsDefined() && curve->IsVisible()) {
        if (settings_) SaveViewToChartSettings(settings_.Get());
        MakeCurrent();
        RedrawGraph();
        QVString notice;
        GetRegressionNotice(&notice);
        if (!notice.IsEmpty()) SetStatusText(notice.Text());
        else RefreshStatusText(false);
      } else if (curve != nullptr && curve->IsDefined()) {
        QVMainFrame* frame = Frame();
        QVModuleWindow* other = frame != nullptr ? frame->GetOtherWindow(this) : nullptr;
        // A statistics form in the other window is marked for redrawing before the error box comes
        // up.
        if (other != nullptr && other->type_code == kSheetStatFormWindowKind) other->Invalidate();
        shell::ShowErrorBox(kPPDataStatCalculationError, 0);
      } else {
        shell::ShowMessageBox(shell::MessageTextOr(kPPDataMsgErrorTitle, "ERROR!"),
                              shell::MessageTextOr(kPPDataMsgInsufficientData, "Insufficient Data"), kPPDataInsufficientBoxStyle);
      }
    }
  }
  ResetToSelectMode(true);
  UpdateDispStatCheck();
}

// Like a fit, but silent: with no series to work on, or a curve that is undefined or invisible, no
// box or status text appears. Select mode is restored in these cases too, but not when the graph
// or the function is null.
void PicturePlotGraphModuleWindow::AddFormulaCurve(const gfunction* function, uint16_t colour, int32_t number) {
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr || function == nullptr) return;
  BeginUndoableChange(kPPUndoCurves);
  graph = PPGraph();
  if (PPHasFitSeries(graph->Chart())) {
    PPCGRegressionFunction* curve = graph->AddFunctionCurve(dispStat_ != 0, colour, function, number);
    if (curve != nullptr && curve->IsDefined() && curve->IsVisible()) {
      if (settings_) SaveViewToChartSettings(settings_.Get());
      MakeCurrent();
      RedrawGraph();
      // The notice only marks the status bar here; it is not shown.
      QVString notice;
      GetRegressionNotice(&notice);
      if (notice.IsEmpty()) RefreshStatusText(false);
    }
  }
  ResetToSelectMode(true);
  UpdateDispStatCheck();
}

void PicturePlotGraphModuleWindow::EditStyle() {
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr) return;
  CalcGraph& chart = graph->Chart();
  CalcGraphDataRef data(chart.GetData());
  // Read at the start, because it decides both what is coloured and whether Plot mode is put back
  // after the dialog.
  const bool styleOnPlot = buttons_[kPPDataPlotButton] != nullptr && buttons_[kPPDataPlotButton]->IsLatched();
  const std::string need = shell::MessageTextOr(kPPDataMsgNeedSeries, "Need series selected");
  if (!styleOnPlot) {
    // An empty status text counts as nothing selected: it is set to the "Need series selected"
    // text, the next test matches it, and the command ends. Any other text lets it go on.
    if (statusText_.empty()) SetStatusText(need.c_str());
    if (statusText_ == need) return;
  }
  const bool curve = chart.BeginCurveColour();
  int32_t point = 0, series = 0;
  uint16_t colour = 0;
  if (curve) {
    if (GeometrySelection* s = chart.GetSelection()) colour = static_cast<uint16_t>(s->GetObject(0)->attrB);
  } else {
    bool found = false;
    if (styleOnPlot) {
      // With the Plot button latched no selection is needed; the colour is read at point 0 of
      // series 1.
      series = 1;
      found = true;
    } else {
      found = chart.GetSelectedPoint(point, series);
    }
    if (!found) {
      SetStatusText(need.c_str());
      return;
    }
    // Data of another class leaves the dialog starting from colour 0.
    if (auto* colours = dynamic_cast<CachedSpreadGraphData*>(chart.GetData())) colour = colours->GetColour(point, series);
  }
  QVStyleColor chosen;
  chosen.colour = colour;
  auto* dialog = new QVColorSetting(&chosen);
  // A curve hides one control more than a plot, 3308.
  if (curve) dialog->SetExcludedArgs(3310, 3309, 3308);
  else dialog->SetExcludedArgs(3310, 3309);
  if (dialog->ExecuteModal(false, true) == kButtonOk) {
    // Full white, 0xFFFF, is stored as its neighbour 0xFFFE, so 0xFFFF is never set from this
    // dialog.
    if (chosen.colour == kPPDataWhite) chosen.colour = kPPDataNearWhite;
    auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
    // The undo step must be taken before the colour changes. Without a sheet document, or when
    // PushUndo returns false, the chosen colour is dropped.
    if (sheet != nullptr && PushUndo(sheet)) {
      if (curve) {
        graph->SetCurveColour(chosen.colour);
      } else if (owner_ != nullptr) {
        SetPlotColour(chosen.colour);
      }
      RedrawGraph();
    }
  } else if (IsVisible()) {
    // No RedrawGraph runs when the dialog ends without OK, so a visible window asks for its redraw
    // by message.
    Invalidate();
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushReplacing(PegMessage(kMsgRedraw, this));
  }
  if (styleOnPlot && geom_ != nullptr) {
    // Plot mode is set up afresh once the dialog is gone, and the Plot button is latched to match.
    geom_->SetMode(new PicturePlotGraphPlotMode(geom_, this));
    SetToolState(1);
    SetStatusText("");
  }
  // In work state 3 the saved frame is brought level with the counter, so frames counted during
  // the dialog leave no gap between the two.
  if (OwnerWorkState() == 3) savedFrame_ = frameCounter_;
}

// True means the message is used up. Kit messages are matched by type first, then clicks by their
// source id; 1026 to 1028 do the same work as the cut, copy and paste messages.
bool PicturePlotGraphModuleWindow::HandleServiceMessage(const PegMessage& message) {
  // Cut, copy and paste belong to a focused text field first.
  if (RouteEditCommand(message)) return true;
  switch (message.type) {
    case kMsgCut:
      // The copy must come first, as the deletion clears the selection it reads.
      CopySelection();
      DeleteSelection();
      return true;
    case kMsgCopy: CopySelection(); return true;
    case kMsgPaste: Paste(); return true;
    case kPPDataMsgSyncView: SyncViewWindow(); return true;
    default: break;
  }
  if (PegSignalOf(message.type) != kSignalClicked) return false;
  switch (PegSignalSource(message.type)) {
    case 1026:
      CopySelection();
      DeleteSelection();
      return true;
    case 1027: CopySelection(); return true;
    case 1028: Paste(); return true;
    case 1029:
      DeleteSelection();
      RemoveCursor();
      return true;
    case 1905:
      // Without a sheet the command is swallowed with no error box.
      if (owner_ == nullptr) return true;
      // Brought up to date before EditViewWindow, so that editing starts from the view now on the
      // screen.
      SyncViewWindow();
      RemoveCursor();
      SetStatusText("");
      EditViewWindow();
      // While a slider window is open, the mode and tool state are left to it.
      if (SliderWindow() == nullptr) {
        ResetToSelectMode(true);
        SetToolState(0);
      }
      return true;
    case 2255: {
      auto* chart = dynamic_cast<CalcGraph*>(CurrentGraph());
      // A chart already of type 4 is left alone; a rebuild would delete its curves for nothing.
      if (chart != nullptr && chart->GetChartTypeOf() != 4) RebuildScatterGraph();
      return true;
    }
    case 2653: EditStyle(); return true;
    default: return false;
  }
}
