// CalcGraphModuleWindow's Calc commands: fitting a regression curve to the
// selected or only series, showing a box plot's outliers and the bin
// start and width of a histogram, and the colour of a curve, a series or
// a point (Style).
#include <cstdint>
#include <string>

#include "apps/spreadsheet/charts/bin_width_dialog.h"
#include "apps/spreadsheet/charts/calc_graph_module_window.h"
#include "apps/spreadsheet/charts/sheet_chart_colours.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "plot/charts/data/calc_graph_data.h"
#include "framework/dialogs/qv_style_dialogs.h"
#include "framework/dialogs/qv_style_samples.h"
#include "geometry/objects/geometry_selection.h"
#include "geometry/objects/gobject.h"
#include "plot/charts/data/histogram_calc_graph_data.h"
#include "plot/charts/data/spread_graph_data.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/regression/regression_function.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/sheet_undo.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

// Carries out the chart's menu commands, starting from RunChartCommand, which matches the command
// number and signal and hands over to one method for each kind of work. Fits, outliers and bins
// call BeginOperation before they touch the chart, while a colour change goes through PushUndo on
// the sheet. Fits and bins also store the new view once the chart has changed. StyleCommand reads
// the status text to learn whether something is selected, so that text is state as well as
// display.
constexpr uint32_t kNoRegressionText = 1498;
constexpr uint32_t kCalcNeedSeriesText = 1494;
constexpr uint32_t kInsufficientText = 1499;
constexpr uint32_t kErrorTitle = 340;
constexpr int32_t kStatCalculationError = 53;
constexpr uint16_t kNewCurveColour = 0x633F;
constexpr uint16_t kInsufficientBoxStyle = 0x22;
constexpr uint8_t kCalcSignalTicked = 9;
constexpr uint8_t kCalcSignalUnticked = 10;

// The regression model of each command (0: not a regression command).
int32_t RegressionModel(uint16_t command) {
  switch (command) {
    case 2281: return 1;
    case 2282: return 2;
    case 2283: return 3;
    case 2284: return 4;
    case 2285: return 5;
    case 2286: return 6;
    // The numbers cross over here: 2288 gives 7 and 2287 gives 8, so the model cannot be computed
    // as the command minus 2280.
    case 2288: return 7;
    case 2287: return 8;
    case 2303: return 9;
    case 2304: return 10;
    case 2305: return 11;
    case 2306: return 12;
    default: return 0;
  }
}

// Chart types that take no fitted curve; 13 is also the type whose outliers ApplyShowOutliers can
// switch.
bool NoRegressionType(int32_t type) { return type == 6 || type == 9 || type == 10 || type == 11 || type == 13; }

}  // namespace

// A fit needs to know its series: a selected point names it, and a chart with one series leaves no
// choice. Type 4 also passes without either when its edge rules have the series flag set.
bool CalcGraphModuleWindow::HasRegressionTarget() {
  CalcGraph* chart = Chart();
  if (chart == nullptr) return false;
  int32_t point = 0, series = 0;
  if (chart->GetSelectedPoint(point, series)) return true;
  if (chart->GetSeriesCount() == 1) return true;
  return chart->GetChartType() == 4 && GetChartEdgeRules(chart->GetData()).series;
}

// The tests run from the chart type, to the target, to a curve of this model already present, and
// only then is a curve added. Each outcome except a null chart ends in SelectTool and UpdateMenus.
void CalcGraphModuleWindow::RegressionCommand(int32_t model) {
  BeginOperation(kChartUndoCurves);
  CalcGraph* chart = Chart();
  if (chart == nullptr) return;
  if (NoRegressionType(chart->GetChartType())) {
    SetStatusText(shell::MessageTextOr(kNoRegressionText, "No regression available"));
  } else if (!HasRegressionTarget()) {
    SetStatusText(shell::MessageTextOr(kCalcNeedSeriesText, "Need series selected"));
  } else if (chart->HasRegression(model)) {
    // A fitted curve of the model is there already: only its text.
    ShowSelectionText();
  } else {
    // The curve has three outcomes: defined and visible is drawn, defined but not visible is a
    // failed calculation, and null or undefined means there was too little data.
    CGRegressionFunction* curve = chart->AddRegression(model, showStatistics_ != 0, kNewCurveColour);
    if (curve != nullptr && curve->IsDefined() && curve->IsVisible()) {
      StoreView();
      MakeCurrent();
      Redraw();
      // A notice from the chart takes the place of the usual selection text.
      if (const char* text = chart->RegressionNotice()) {
        SetStatusText(text);
        statusTextShown_ = 1;
      } else {
        ShowSelectionText();
      }
    } else if (curve != nullptr && curve->IsDefined()) {
      // The statistics run failed ("Stat Calculation"): the result window
      // beside shows nothing of the last run.
      QVModuleWindow* other = Frame() != nullptr ? Frame()->GetOtherWindow(this) : nullptr;
      if (other != nullptr && other->type_code == kSheetStatResultWindowKind)
        SheetStatResultServicesTable().clearResultWindow(other);
      shell::ShowErrorBox(kStatCalculationError, 0);
    } else {
      shell::ShowMessageBox(shell::MessageTextOr(kErrorTitle, "ERROR!"),
                            shell::MessageTextOr(kInsufficientText, "Insufficient Data"), kInsufficientBoxStyle);
    }
  }
  SelectTool();
  UpdateMenus();
}

void CalcGraphModuleWindow::ApplyShowOutliers(bool on) {
  CalcGraph* chart = Chart();
  if (chart == nullptr) return;
  // Nothing changes here, so no operation is begun, but the menus are still brought back in line
  // with the chart.
  if (on == chart->GetShowOutliers()) {
    UpdateMenus();
    return;
  }
  BeginOperation(kChartUndoOutliers);
  // Dropped before the switch, so that no selection is left on an outlier that gets hidden.
  chart->SetSelection(nullptr);
  if (chart->GetChartType() == 13) chart->SetShowOutliers(on);
  shell::BusyBegin();
  MakeCurrent();
  Redraw();
  UpdateMenus();
}

// The dialog writes start and width through the pointers, so the caller must pass copies if it
// wants to keep its values on a cancel.
bool CalcGraphModuleWindow::RunBinWidthDialog(OBCD& start, OBCD& width, OBCD& dataMin, OBCD& dataMax) {
  auto* dialog = new BinWidthDialog(&start, &width, dataMin, dataMax);
  if (dialog->ExecuteModal(false, true) == kButtonOk) return true;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
  if (QVMainFrame* frame = Frame()) {
    frame->Invalidate();
    frame->Draw();
  }
  return false;
}

void CalcGraphModuleWindow::BinWidthCommand() {
  BeginOperation(kChartUndoBins);
  CalcGraph* chart = Chart();
  auto* histogram = chart != nullptr ? dynamic_cast<HistogramCalcGraphData*>(chart->GetData()) : nullptr;
  // Both the chart type and the class of its data must match; otherwise only MakeCurrent below
  // runs.
  if (chart != nullptr && chart->GetChartType() == 14 && histogram != nullptr) {
    OBCD start{}, width{}, low{}, high{};
    chart->GetBins(start, width);
    histogram->GetValueRange(low, high);
    CalcGraphData* data = chart->GetData();
    // The user sees and types unscaled values, so the bins and the data limits are all converted
    // before the dialog opens.
    for (OBCD* v : {&start, &width, &low, &high}) data->UnscaleY(*v);
    OBCD typedStart = start, typedWidth = width;
    if (RunBinWidthDialog(typedStart, typedWidth, low, high)) {
      start = typedStart;
      width = typedWidth;
    }
    // Runs after a cancel too: start and width then still hold the old unscaled values and must be
    // scaled again before SetBins takes them.
    data->ScaleY(start);
    data->ScaleY(width);
    chart->SetBins(start, width);
    // The order matters: the bars are recalculated from the new bins, the zoom then fits them, and
    // StoreView keeps that fitted view.
    data->Recalculate();
    chart->Update(true);
    shell::BusyBegin();
    geom_->ZoomToFit();
    StoreView();
  }
  MakeCurrent();
}

// The colour is both input and result; it is written only after OK, so a cancel leaves the
// caller's value alone.
bool CalcGraphModuleWindow::ShowColorDialog(uint16_t& colour) {
  QVStyleColor chosen;
  chosen.colour = colour;
  auto* dialog = new QVColorSetting(&chosen);
  if (dialog->ExecuteModal(false, true) != kButtonOk) {
    if (IsVisible()) Redraw();
    return false;
  }
  colour = chosen.colour;
  return true;
}

void CalcGraphModuleWindow::StyleCommand() {
  CalcGraph* chart = Chart();
  // Kept as a string because it is compared with the status text below: if the prompt is already
  // showing, there is nothing to colour.
  const std::string need = shell::MessageTextOr(kCalcNeedSeriesText, "Need series selected");
  if (chart == nullptr || statusText_.empty()) {
    SetStatusText(need);
    return;
  }
  if (statusText_ == need) return;
  const int32_t type = chart->GetChartType();
  CachedSpreadGraphData* colours = ChartSheetColours(chart->GetData(), true);
  const bool curve = chart->BeginCurveColour();
  int32_t point = 0, series = 0;
  uint16_t colour = 0;
  if (curve) {
    if (GeometrySelection* s = chart->GetSelection()) colour = static_cast<uint16_t>(s->GetObject(0)->attrB);
  } else {
    if (!chart->GetSelectedPoint(point, series)) return;
    // Only types 11 and 4 keep the point index. With point 3 of series 1 selected, they use (3, 1)
    // and the other types use (0, 1).
    if (type != 11 && type != 4) point = 0;
    if (auto* histogram = dynamic_cast<HistogramCalcGraphData*>(chart->GetData()))
      colour = histogram->GetBinColour(0);
    else if (colours != nullptr)
      colour = colours->GetColour(point, series);
  }
  // The dialog overwrites colour, and the undo record needs the value from before.
  const uint16_t previous = colour;
  if (!ShowColorDialog(colour)) return;
  auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
  if (sheet == nullptr) return;
  // A curve's colour lives in the chart record (the snapshot brings it
  // back); an element's colour may live in the chart alone (Color Link off).
  const bool recorded = curve ? PushUndo(sheet) : PushUndo(sheet, ChartColoursOf(sheet), previous, 0, point, series);
  // Without an undo record the chosen colour is not applied.
  if (!recorded) return;
  if (curve)
    chart->SetCurveColour(colour);
  else if (auto* histogram = dynamic_cast<HistogramCalcGraphData*>(chart->GetData()))
    histogram->SetBinColours(colour);  // every bar takes the colour
  else if (colours != nullptr)
    colours->SetPointColour(point, series, colour);
  shell::BusyBegin();
  Redraw();
  // A curve's colour never marks the sheet as changed here; an element's does only while the
  // colour link is on and the type is neither 13 nor 14.
  if (!curve && sheet->ColourLink() && type != 13 && type != 14) sheet->MarkChanged();
}

// The result says whether the command belongs to this group, not whether it did anything: 2293
// with a signal other than a click returns true and changes nothing.
bool CalcGraphModuleWindow::RunChartCommand(uint16_t command, uint8_t signal) {
  if (const int32_t model = RegressionModel(command); model != 0) {
    if (signal == kSignalClicked) RegressionCommand(model);
    return true;
  }
  switch (command) {
    case 2653:
      if (signal == kSignalClicked) StyleCommand();
      return true;
    case 2293:
      if (signal == kSignalClicked) BinWidthCommand();
      return true;
    case 2294:
      if (signal == kCalcSignalTicked || signal == kCalcSignalUnticked) ApplyShowOutliers(signal == kCalcSignalTicked);
      return true;
    default: return false;
  }
}
