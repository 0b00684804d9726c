// Picture Plot's statistics of the plotted points (command 2640): the sheet
// is plotted, its statistics range computed through the sheet's statistics
// lists, and the results shown in the Statistics application's result
// window beside the sheet; no results show the error box for code 33.
#include "apps/pictureplot/picture_plot_module_window.h"
#include "framework/draw_bracket.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "sheet/edit/sheet_statistics.h"
#include "sheet/model/cell_evaluation.h"
#include "sheet/model/sheet_document.h"
#include "statistics/commands/app_services.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

// Without a calculation chosen, the points' two-variable statistics.
constexpr int32_t kTwoVariable = 2;
constexpr int32_t kLastRegression = 13;

}  // namespace

void PicturePlotModuleWindow::PlotStatistics() {
  PlotSheet();
  QVSpreadSheetDocument* sheet = Sheet();
  if (sheet == nullptr) return;
  // The selection taken at the plot; a single cell stands for the points.
  SheetRange range = SheetRangeNormalize(statisticsRange);
  if (range.row2 < 1 || (range.row1 == range.row2 && range.col1 == range.col2))
    range = SheetRange{1, 1, static_cast<int16_t>(LastFilledRow()), 2, 0, 0};
  const int32_t type =
      statisticsType >= 1 && statisticsType <= static_cast<uint32_t>(kLastRegression) ? static_cast<int32_t>(statisticsType)
                                                                                     : kTwoVariable;
  shell::BusyBegin();
  if (sheet->NeedsRecalculation()) RecalculateSheet(sheet);
  StatCalcSetup results;
  const int32_t code = RunSheetStatistics(*sheet, range, type, &results);
  shell::IdleNotify();
  DrawBracket bracket(this);
  if (code != 0 || !SheetStatResultServicesTable().showResults(kSheetStatResultWindowId, results))
    shell::ShowErrorBox(kSheetStatNoResults, 0);
}
