// The Spreadsheet's chart commands: the selection trimmed to its used cells
// (or, when it holds nothing and the sheet has no chart yet, the grid's
// previous range) becomes a new chart settings record of the type behind a
// chart undo record, and the chart window shows it.
#include "apps/spreadsheet/app/spreadsheet_chart_commands.h"

#include "apps/spreadsheet/app/spreadsheet_file_commands.h"
#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "apps/spreadsheet/charts/calc_graph_module_window.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/charts/chart_settings.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/charts/sheet_graph_undo.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint16_t kChartDropDown = 2633;
// The chart type of "Scatter" (command 2255), which 2640 builds too.
constexpr int32_t kScatterChartType = 4;
constexpr uint64_t kChartHeapCheck = 20480;
constexpr uint32_t kInvalidSelectionText = 1463;
constexpr uint32_t kColourLinkDisabledText = 2719;

// The range cut to the used cells; false when it holds none.
bool UsableRange(QVSpreadSheetDocument* sheet, SheetRange& range) {
  if (range.row2 == 0 && range.col2 == 0) return false;
  range = SheetRangeNormalize(range);
  sheet->CompactRange(&range);
  for (int32_t r = range.row1; r <= range.row2; ++r) {
    for (int32_t c = range.col1; c <= range.col2; ++c) {
      if (sheet->DataCellAt(r, c) != nullptr) return true;
    }
  }
  return false;
}

bool IsBoxOrHistogram(uint32_t type) { return type == 13 || type == 14; }

// A linked sheet's colours do not reach box-and-whisker charts and
// histograms: said when one is new on the screen.
void CheckColourLink(QVSpreadSheetDocument* sheet, uint32_t oldType, uint32_t newType, bool chartWasOpen) {
  if (!sheet->ColourLink() || !IsBoxOrHistogram(newType)) return;
  if (chartWasOpen && oldType == newType) return;
  shell::ShowMessageBox("", shell::MessageTextOr(kColourLinkDisabledText, "Color Link is disabled."),
                        shell::kBoxStyleError);
}

void ChartCommand(SpreadSheetModuleWindow& window, int32_t type) {
  shell::BusyBegin();
  if (!CheckHeapAvailableAndRecover(kChartHeapCheck, 1, 0)) return;
  QVSpreadSheetDocument* sheet = window.Sheet();
  SpreadSheetWindow* grid = window.Grid();
  if (sheet == nullptr || grid == nullptr) return;
  const bool byRows = sheet->SeriesByRows();
  const CalcGraphSettingsRef previous = sheet->ChartSettings();
  const uint32_t oldType = previous ? previous->chartType : 0;
  const bool chartWasOpen = FindChartWindow(window.Frame()) != nullptr;
  SheetRange range = grid->GetSelectionRange();
  SheetRange earlier = grid->GetPreviousRange();
  if (!UsableRange(sheet, range)) {
    // Without a chart the grid's previous range serves, when it holds
    // cells.
    if (previous || !UsableRange(sheet, earlier)) {
      shell::ShowErrorText(kInvalidSelectionText, "Invalid Selection");
      return;
    }
    range = earlier;
    earlier = SheetRange{};
  }
  auto* record = new QVSpreadSheetGraphUndoThing(&window);
  if (window.Frame() != nullptr) record->MakeCurrent();
  else delete record;
  // The record holds no count on the sheet that holds it.
  const SpreadGraphDefinition definition(nullptr, earlier, SheetRange{}, range, byRows ? 1 : 0);
  CalcGraphSettingsRef settings(new CalcGraphSettings(definition));
  settings->definition.colourLink = sheet->ColourLink() ? 1 : 0;
  settings->chartType = static_cast<uint32_t>(type);
  if (previous) settings->flags = previous->flags;
  sheet->SetChartSettings(settings);
  sheet->MarkChanged();
  OpenChartWindow(window, true);
  CheckColourLink(sheet, oldType, settings->chartType, chartWasOpen);
  window.UpdateMenuStates();
}

}  // namespace

int32_t ChartTypeOfSheetCommand(uint16_t command) {
  switch (command) {
    case 2255: return kScatterChartType;
    case 2256: return 11;
    case 2257: return 1;
    case 2258: return 2;
    case 2259: return 3;
    case 2260: return 5;
    case 2261: return 7;
    case 2262: return 8;
    case 2263: return 6;
    case 2264: return 9;
    case 2265: return 10;
    case 2266: return 13;
    case 2267: return 14;
    default: return 0;
  }
}

bool HandleSheetChartCommand(SpreadSheetModuleWindow& window, const PegMessage& message) {
  if (PegSignalOf(message.type) != kSignalClicked) return false;
  const uint16_t command = PegSignalSource(message.type);
  if (command == kChartDropDown) {
    if (message.iData >= 1 && message.iData <= 14 && message.iData != 12) {
      // The drop-down's chart is over the statistics range too.
      if (SpreadSheetWindow* grid = window.Grid()) window.SetStatRange(grid->GetSelectionRange());
      ChartCommand(window, message.iData);
    }
    return true;
  }
  if (command == kSheetCmdScatterResults) {
    // A scatter chart of the selection, then the last calculation's results
    // in the result window beside it.
    ChartCommand(window, kScatterChartType);
    window.DispStat(kSheetStatResultWindowId);
    return true;
  }
  const int32_t type = ChartTypeOfSheetCommand(command);
  if (type == 0) return false;
  ChartCommand(window, type);
  return true;
}

bool OpenChartWindow(SpreadSheetModuleWindow& window, bool fresh) {
  QVMainFrame* frame = window.Frame();
  QVSpreadSheetDocument* sheet = window.Sheet();
  if (frame == nullptr || sheet == nullptr || !sheet->ChartSettings()) return false;
  if (!CheckHeapAvailableAndRecover(kChartHeapCheck, 1, 0)) return false;
  const CalcGraphSettingsRef& settings = sheet->ChartSettings();
  if (CalcGraphModuleWindow* open = FindChartWindow(frame)) {
    open->SetChartState(settings, fresh, false, true);
    open->Redraw();
    if (frame->ActiveWindow() != open) frame->ActivateWindow(open, true);
    return false;
  }
  auto* chart = new CalcGraphModuleWindow(frame->GetSplitRect(&window), frame, sheet);
  chart->SetChartState(settings, fresh, false, true);
  chart->SetDependent(true);
  frame->ShowSecondaryWindow(chart, true);
  frame->ActivateWindow(chart, true);
  // The menu that sent the command gives the focus back to the sheet when
  // it closes: the chart takes it after that.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgChartTakeFocus, chart, chart));
  frame->Invalidate();
  frame->Draw();
  window.UpdateMenuStates();
  return true;
}

void RefreshChartWindow(SpreadSheetModuleWindow& window) {
  if (FindChartWindow(window.Frame()) != nullptr) OpenChartWindow(window, true);
}

void ShowChartAfterUndo(SpreadSheetModuleWindow& window) {
  QVSpreadSheetDocument* sheet = window.Sheet();
  QVMainFrame* frame = window.Frame();
  if (sheet == nullptr || frame == nullptr) return;
  if (!sheet->ChartSettings()) {
    if (CalcGraphModuleWindow* open = FindChartWindow(frame)) frame->CloseModuleWindow(open);
    window.Refresh();
    return;
  }
  OpenChartWindow(window, false);
}
