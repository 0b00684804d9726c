// The chart window's charts: the factory of the fourteen chart types, the
// record shown (with its stored curves, column series, bins, view and
// axes), the type changes with their undo copy, Markers and Lines, Row and
// Column Series and single series drawn as a line or as columns.
#include <cstdint>
#include <vector>

#include "apps/spreadsheet/charts/calc_graph_module_window.h"
#include "framework/qv_main_frame.h"
#include "numbers/engine/bcd_records.h"
#include "plot/charts/data/box_whisker_calc_graph_data.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/charts/data/histogram_calc_graph_data.h"
#include "plot/charts/data/pie_calc_graph_data.h"
#include "plot/charts/data/prescaled_spread_graph_data.h"
#include "plot/charts/data/stacked_calc_graph_data.h"
#include "plot/charts/graphs/box_whisker_calc_graph.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/graphs/column_calc_graph.h"
#include "plot/charts/graphs/histogram_calc_graph.h"
#include "plot/charts/graphs/line_calc_graph.h"
#include "plot/charts/graphs/pie_calc_graph.h"
#include "sheet/model/documents/sheet_document.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

// Turns the sheet's chart settings record into a live chart and carries the user's chart changes
// back into it. SetChartState builds from the record through BuildChart, while ChangeChartType
// builds from the data under the chart already shown and ends in FinishTypeChange. Both pass
// curves_ to the new chart as its curve list, so old curves have to go when the chart is replaced.
// User changes share one order: checks that may end the call, BeginOperation before the first
// alteration, the change itself, then MakeCurrent and the redraw.
constexpr uint16_t kFlagHasBins = 0x0004;
constexpr uint16_t kFlagOutliers = 0x0008;
constexpr uint32_t kNeedSeriesText = 1494;
constexpr uint32_t kCantMakeLineText = 1496;
constexpr uint32_t kCantMakeColumnText = 1497;
constexpr uint32_t kColourLinkDisabledText = 2719;
constexpr int32_t kLastRegressionModel = 12;

// The data a change of type starts from: the chart's base data, else its
// own.
CalcGraphData* SourceDataOf(CalcGraph* chart, CalcGraphDataRef& hold) {
  // The returned pointer is raw; the caller's hold carries the reference, so it must outlive every
  // use of the result.
  chart->GetData()->GetBaseData(hold);
  if (!hold) hold.Assign(chart->GetData());
  return hold.Get();
}

// The chart type a type command selects (2252-2254 as 2257, 2260, 2263).
int32_t TypeOfCommand(uint16_t command) {
  // 0 means the id is no type command, which ChangeChartType turns into its false result. No id
  // gives 12, the line and column mix, since that arises only from changing single series.
  // Example: 2253 and 2260 both give 5.
  switch (command) {
    case 2252: case 2257: return 1;
    case 2258: return 2;
    case 2259: return 3;
    case 2255: return 4;
    case 2253: case 2260: return 5;
    case 2254: case 2263: return 6;
    case 2261: return 7;
    case 2262: return 8;
    case 2264: return 9;
    case 2265: return 10;
    case 2256: return 11;
    case 2266: return 13;
    case 2267: return 14;
    default: return 0;
  }
}

}  // namespace

// Null data gives null, and an unlisted type, 12 included, falls to the line chart of the default
// case. The data flags are only ever switched on here, which suits the newly made data
// SetChartState passes in; data used before by another type needs them reset first, as
// ChangeChartType does.
CalcGraph* CalcGraphModuleWindow::BuildChart(CalcGraphData* data, int32_t type) {
  if (data == nullptr) return nullptr;
  CalcGraphDataRef hold(data);
  if (type == 3 || type == 8 || type == 10) data->SetScalePerPoint(true);
  if (type == 11) data->SetXFirst(true);
  if (type == 4 && data->GetSeriesCount() >= 2) data->SetXFirst(true);
  // Refresh follows the flags, so that the data is read with them in force before a chart is
  // constructed on it.
  data->Refresh();
  gob_list* owner = &curves_;
  switch (type) {
    case 2: return new LineCalcGraph(new StackedCalcGraphData(data), owner);
    case 3: return new LineCalcGraph(new Stacked100CalcGraphData(data), owner);
    case 4:
      if (data->GetSeriesCount() < 2) return new SingleColumnScatterCalcGraph(data, owner);
      return new ScatterCalcGraph(data, owner);
    case 5: return new LineAndColumnCalcGraph(data, owner, 5);
    case 6: return new BarCalcGraph(data, owner);
    case 7: return new StackedColumnCalcGraph(new StackedColumnCalcGraphData(data), owner);
    case 8: return new StackedColumnCalcGraph(new Stacked100ColumnCalcGraphData(data), owner);
    case 9: return new StackedBarCalcGraph(new StackedColumnCalcGraphData(data), owner);
    case 10: return new StackedBarCalcGraph(new Stacked100ColumnCalcGraphData(data), owner);
    case 11: return new PieCalcGraph(new PieCalcGraphData(data), owner);
    case 13: return new BoxWhiskerCalcGraph(new BoxWhiskerCalcGraphData(data), owner);
    case 14: return new HistogramCalcGraph(new HistogramCalcGraphData(data), owner);
    default: return new LineAndColumnCalcGraph(data, owner, 1);
  }
}

void CalcGraphModuleWindow::ShowChart(CalcGraph* chart) {
  if (geom_ != nullptr) geom_->SetGraph(chart);
}

// With freshView the stored curves, column series, bins and view are left alone and the view is
// refitted; without it they are all put back. applyFlagsAlways matters only for a fresh view,
// where it keeps the stored markers and lines instead of the new chart's defaults. A null record
// leaves the present chart standing.
void CalcGraphModuleWindow::SetChartState(const CalcGraphSettingsRef& settings, bool freshView, bool applyFlagsAlways,
                                          bool checkColourLink) {
  if (!settings) return;
  curves_.Clear();
  settings_ = settings;
  CalcGraphSettings& record = *settings_.Get();
  // The data reads the window's sheet; the record itself holds no count on
  // the sheet that holds it.
  SpreadGraphDefinition definition = record.definition;
  // Only the local copy of the definition gets the document; the data is built from that copy, so
  // clearing the record's own source below does not affect it.
  if (definition.source.Document() == nullptr) definition.source.SetDocument(Document());
  record.definition.source.SetDocument(nullptr);
  const int32_t type = static_cast<int32_t>(record.chartType);
  CalcGraphDataRef data(new PrescaledSpreadGraphData(definition));
  CalcGraph* chart = BuildChart(data.Get(), type);
  if (chart == nullptr) return;
  if (!freshView || applyFlagsAlways) {
    chart->SetMarkers((record.flags & kChartMarks) != 0);
    chart->SetLines((record.flags & kChartLines) != 0);
  } else if (type == 4) {
    chart->SetLines(false);
  }
  // The data under the chart: its own for the plain types, the source of
  // the derived data for the others.
  CalcGraphDataRef under;
  if (type == 1 || type == 4 || type == 5 || type == 6) under.Assign(chart->GetData());
  else if (type != 12) chart->GetData()->GetSource(under);
  record.definition.sourceData = under.Get();
  auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
  // Custom colours are restored only if the caller asks and no sheet with Color Link on governs
  // the colours.
  if (checkColourLink && under && (sheet == nullptr || !sheet->ColourLink())) under->RestoreCustomColours(false);
  ShowChart(chart);
  chart->SetShowOutliers((record.flags & kFlagOutliers) != 0);
  if (freshView) {
    // A pie chart (11) starts with axes setting 0, every other type with 2, the same values
    // ChangeChartType hands to FinishTypeChange.
    geom_->axesSetting = type == 11 ? 0 : 2;
    geom_->ApplyAxesSetting();
    viewResetPending_ = 1;
  } else {
    if ((record.flags & kFlagHasBins) == 0) chart->SetBins(record.binStart, record.binWidth);
    // The data and chart are brought up to date before curves and column series are restored,
    // since both steps check stored indices against the chart's series count. The stored view
    // comes last, after the axes setting.
    chart->GetData()->Recalculate();
    chart->Update(true);
    RebuildCurves();
    RestoreColumnSeries();
    geom_->axesSetting = record.viewWord;
    geom_->ApplyAxesSetting();
    // The view's elements are passed in the order 0, 2, 1, 3, so code that fills record.view has
    // to keep to that layout.
    geom_->SetWorldRect(OBCDRect(record.view[0], record.view[2], record.view[1], record.view[3]));
  }
  UpdateMenus();
}

// Adds the stored regressions to the chart and compacts the record to those that were usable.
// Example: three entries with models 2, 15 and 4 on existing series leave two, models 2 and 4, at
// positions 0 and 1. It does not remove curves first; SetChartState has already emptied curves_.
void CalcGraphModuleWindow::RebuildCurves() {
  CalcGraph* chart = Chart();
  if (chart == nullptr || !settings_) return;
  CalcGraphSettings& record = *settings_.Get();
  const int32_t seriesCount = chart->GetSeriesCount();
  std::vector<ChartRegressionEntry> kept;
  for (int32_t i = 0; i < record.RegressionCount(); ++i) {
    const ChartRegressionEntry entry = record.Regression(i);
    // Entries without a known model or with a series the chart no longer
    // has are dropped from the record.
    if (entry.type < 1 || entry.type > kLastRegressionModel || static_cast<int32_t>(entry.series) >= seriesCount) continue;
    // AddRegression takes no series argument and works on the selection, so the series must be
    // selected first; the selection is dropped again after the loop.
    chart->SelectSeries(static_cast<int32_t>(entry.series));
    chart->AddRegression(static_cast<int32_t>(entry.type), false, static_cast<uint16_t>(entry.colour));
    kept.push_back(entry);
  }
  chart->SetSelection(nullptr);
  // Survivors are written back only after the loop, so the count and entries being read do not
  // shift underneath it.
  record.SetRegressionCount(static_cast<int32_t>(kept.size()));
  for (size_t i = 0; i < kept.size(); ++i) record.SetRegression(static_cast<int32_t>(i), kept[i]);
}

// Redoes the mix of lines and columns from the record's list of column series. Chart types other
// than 1, 5 and 12 return early with their list untouched.
void CalcGraphModuleWindow::RestoreColumnSeries() {
  auto* chart = dynamic_cast<LineAndColumnCalcGraph*>(Chart());
  if (chart == nullptr || !settings_) return;
  CalcGraphSettings& record = *settings_.Get();
  if (record.chartType != 1 && record.chartType != 5 && record.chartType != 12) return;
  const int32_t seriesCount = chart->GetSeriesCount();
  // Every series starts as a line, for type 5 as well, so columns come back only for the indices
  // in the list. Example: three series with the list 0, 2 give column, line, column.
  chart->SetAllLines();
  std::vector<uint32_t> kept;
  for (int32_t i = 0; i < record.SeriesModeCount(); ++i) {
    const uint32_t series = record.SeriesMode(i);
    // Indices the rebuilt chart does not have are dropped from the record.
    if (static_cast<int32_t>(series) >= seriesCount) continue;
    chart->SelectSeries(static_cast<int32_t>(series));
    chart->ShowRegressionSeriesAsColumn();
    kept.push_back(series);
  }
  chart->SetSelection(nullptr);
  chart->Recount();
  record.SetSeriesModeCount(static_cast<int32_t>(kept.size()));
  for (size_t i = 0; i < kept.size(); ++i) record.SetSeriesMode(static_cast<int32_t>(i), kept[i]);
}

// The common end of a type change. The caller has already called BeginOperation; this shows the
// chart, settles colours and axes, and then stores the result. The chart must be in the window
// before StoreView runs, as the record is filled from the window's state.
void CalcGraphModuleWindow::FinishTypeChange(CalcGraph* chart, bool clear, uint32_t axes) {
  ShowChart(chart);
  geom_->axesSetting = axes;
  geom_->ApplyAxesSetting();
  CalcGraphDataRef hold;
  CalcGraphData* base = SourceDataOf(chart, hold);
  auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
  const uint32_t colourType = static_cast<uint32_t>(chart->GetChartTypeOf());
  // Custom colours are saved before the next step assigns the defaults. With Color Link on they
  // are saved only if the record says 13, and settings_ is read here before StoreView writes to
  // it.
  if (sheet == nullptr || !sheet->ColourLink() || (settings_ && settings_->chartType == 13))
    base->SaveCustomColours(colourType);
  base->AssignDefaultColours(colourType);
  base->Refresh();
  if (clear) chart->DeleteAllCurves();
  viewResetPending_ = 1;
  chart->SetSelection(nullptr);
  MakeCurrent();
  SelectTool();
  UpdateMenus();
  StoreView();
  NotifySheetMenus();
  shell::BusyBegin();
  Redraw();
}

// False means only that the id is not a type command. True also covers the cases where nothing
// changes: no chart, or the type already shown.
bool CalcGraphModuleWindow::ChangeChartType(uint16_t command) {
  const int32_t type = TypeOfCommand(command);
  CalcGraph* chart = Chart();
  if (type == 0) return false;
  if (chart == nullptr) return true;
  if (type == 13) SetStatusText("");
  if (chart->GetChartType() == type) return true;
  const bool lineOrColumnChart = chart->GetChartType() == 12;
  auto* mixed = dynamic_cast<LineAndColumnCalcGraph*>(chart);
  // mode is 0 for plain, 1 for stacked and 2 for stacked to 100 percent. Example: command 2262
  // gives type 8, so mode is 2 and columnType is true.
  const int32_t mode = (type == 2 || type == 7 || type == 9) ? 1 : (type == 3 || type == 8 || type == 10) ? 2 : 0;
  const bool lineType = type >= 1 && type <= 3;
  const bool columnType = type == 5 || type == 7 || type == 8;
  const bool barType = type == 6 || type == 9 || type == 10;
  // A mixed chart reports type 12, so the equality test above never matches it. Its series are
  // counted instead: with three series and no columns, a request for type 1 returns here without
  // an undo step.
  if (lineOrColumnChart && mixed != nullptr && mode == 0) {
    int32_t columns = 0;
    for (int32_t s = 0; s < mixed->GetSeriesCount(); ++s) columns += mixed->IsColumnSeries(s) ? 1 : 0;
    if (lineType && columns == 0) return true;
    if (columnType && columns == mixed->GetSeriesCount()) return true;
  }
  // Begun only after the early returns, and before the source data's flags are altered.
  BeginOperation(kChartUndoChart);
  CalcGraphDataRef hold;
  CalcGraphData* source = SourceDataOf(chart, hold);
  CalcGraph* made = nullptr;
  uint32_t axes = 2;
  if (type == 4) {
    source->SetScalePerPoint(false);
    source->SetXFirst(true);
    source->Refresh();
    made = source->GetSeriesCount() < 2 ? static_cast<CalcGraph*>(new SingleColumnScatterCalcGraph(source, &curves_))
                                         : static_cast<CalcGraph*>(new ScatterCalcGraph(source, &curves_));
    made->SetLines(false);
  } else if (type == 11) {
    source->SetScalePerPoint(false);
    source->SetXFirst(true);
    source->Refresh();
    made = new PieCalcGraph(new PieCalcGraphData(source), &curves_);
    axes = 0;
  } else if (type == 13) {
    made = new BoxWhiskerCalcGraph(new BoxWhiskerCalcGraphData(source), &curves_);
  } else if (type == 14) {
    made = new HistogramCalcGraph(new HistogramCalcGraphData(source), &curves_);
  } else if (lineType || columnType || barType) {
    // The source may still carry flags from a scatter, pie or stacked chart, so both are cleared
    // before the plain chart is built on it.
    source->SetScalePerPoint(false);
    source->SetXFirst(false);
    source->Refresh();
    CalcGraph* plain = barType ? static_cast<CalcGraph*>(new BarCalcGraph(source, &curves_))
                               : static_cast<CalcGraph*>(new LineAndColumnCalcGraph(source, &curves_, lineType ? 1 : 5));
    made = plain;
    // Stacked forms are cloned from a plain chart, which is then deleted. Example: type 9 builds a
    // BarCalcGraph and keeps its CloneStacked result.
    if (mode != 0) {
      made = mode == 1 ? plain->CloneStacked() : plain->CloneStacked100();
      delete plain;
    }
  }
  if (made == nullptr) return true;
  FinishTypeChange(made, true, axes);
  if ((type == 13 || type == 14) && settings_ && settings_->definition.colourLink != 0)
    shell::ShowMessageBox("", shell::MessageTextOr(kColourLinkDisabledText, "Color Link is disabled."),
                          shell::kBoxStyleError);
  return true;
}

// Changes one of the two flags, unless it already has that value or switching it off would leave
// neither. Example: with lines on and markers off, a request for lines off is refused; the menus
// are still updated, and no undo step begins.
void CalcGraphModuleWindow::SetMarkersOrLines(bool lines, bool on) {
  CalcGraph* chart = Chart();
  if (chart == nullptr) return;
  const uint16_t flags = chart->ChartFlags();
  const bool current = (flags & (lines ? kChartLines : kChartMarks)) != 0;
  const bool other = (flags & (lines ? kChartMarks : kChartLines)) != 0;
  // A line chart always shows markers, lines or both.
  if (current == on || (!on && !other)) {
    UpdateMenus();
    return;
  }
  BeginOperation(kChartUndoChart);
  if (lines) chart->SetLines(on);
  else chart->SetMarkers(on);
  MakeCurrent();
  StoreView();
  UpdateMenus();
  Redraw();
}

void CalcGraphModuleWindow::SetSeriesInRows(bool rows) {
  if (!settings_ || (settings_->definition.seriesInRows != 0) == rows) return;
  BeginOperation(kChartUndoOrientation);
  CalcGraphSettings& record = *settings_.Get();
  record.definition.seriesInRows = rows ? 1 : 0;
  // Both lists refer to series by index, and after the swap an index would mean a different row or
  // column, so they are emptied rather than carried over.
  record.SetRegressionCount(0);
  record.SetSeriesModeCount(0);
  CalcGraph* chart = Chart();
  if (chart != nullptr) {
    chart->DeleteAllCurves();
    auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
    CalcGraphDataRef hold;
    CalcGraphData* base = SourceDataOf(chart, hold);
    // Colours are saved from the old data now, because SetChartState builds new data. It is called
    // with a fresh view but with the flags applied, so markers and lines survive the swap.
    if (sheet == nullptr || !sheet->ColourLink() || record.chartType == 13)
      base->SaveCustomColours(static_cast<uint32_t>(chart->GetChartTypeOf()));
  }
  SetChartState(settings_, true, true, false);
  MakeCurrent();
  Redraw();
}

// Works on the selected series, or on the only one if there is just one. A chart that is not line
// and column, or several series with none selected, gives a status text and no undo step.
void CalcGraphModuleWindow::MakeSeriesLineOrColumn(bool column) {
  CalcGraph* chart = Chart();
  auto* mixed = dynamic_cast<LineAndColumnCalcGraph*>(chart);
  if (mixed == nullptr) {
    SetStatusText(shell::MessageTextOr(column ? kCantMakeColumnText : kCantMakeLineText,
                                       column ? "Can't make column" : "Can't make line"));
    statusTextShown_ = 1;
    return;
  }
  int32_t point = 0, series = 0;
  if (!mixed->GetSelectedPoint(point, series) && mixed->GetSeriesCount() != 1) {
    SetStatusText(shell::MessageTextOr(kNeedSeriesText, "Need series selected"));
    statusTextShown_ = 1;
    return;
  }
  // The calls below act on the selection, so a lone series is selected on the user's behalf.
  if (mixed->GetSeriesCount() == 1 && mixed->GetSelection() == nullptr) mixed->SelectSeries(0);
  BeginOperation(kChartUndoChart);
  if (column) mixed->ShowRegressionSeriesAsColumn();
  else mixed->ShowRegressionSeriesAsLine();
  MakeCurrent();
  StoreView();
  UpdateMenus();
  // One series changed may turn a plain chart into a mixed one or back, so the type button is
  // brought into step as well.
  SyncChartTypeDropDown();
  Redraw();
}
