// Picture Plot's statistics of the plotted points (command 2640): the sheet
// is plotted, its statistics range computed through the sheet's statistics
// lists, and the results shown in the Statistics application's result
// window beside the sheet; no results show the error box for code 33.
// The statistics display that follows the sheet: a result window of kind
// 246 beside the sheet is computed again at every refresh, or emptied
// while no statistics type is chosen (as in Picture Plot, where the
// regressions do not record theirs). After a statistics error the active
// window's toolbar and status bar are brought up to date as after a
// command.
#include "apps/pictureplot/picture_plot_module_window.h"
#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "guikit/widgets/windows/status_bar.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "sheet/edit/sheet_statistics.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/documents/sheet_document.h"
#include "statistics/commands/app_services.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/window_kinds.h"

namespace {

// Without a calculation chosen, the points' two-variable statistics.
constexpr int32_t kTwoVariable = 2;
constexpr int32_t kLastRegression = 13;
constexpr uint16_t kFirstFollowingWindow = 3227;

// After a statistics error, as after any command: the status text of the
// frame's active window emptied (a notice it showed belongs to the failed
// run) and its toolbar and status bar drawn again from its state.
void RefreshBarsAfterStatisticsError(QVMainFrame* frame) {
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr) return;
  DrawBracket bracket(frame);
  for (PegThing* bar : {active->Toolbar(), static_cast<PegThing*>(active->StatusBar())}) {
    if (bar == nullptr) continue;
    if (auto* status = dynamic_cast<PegStatusBar*>(bar)) status->SetFieldText(1, "");
    bar->Invalidate();
    bar->Draw();
  }
}

}  // namespace

int32_t ComputePicturePlotStatistics(QVSpreadSheetDocument& sheet, const SheetRange& range, int32_t type,
                                     StatCalcSetup* results) {
  shell::BusyBegin();
  if (sheet.NeedsRecalculation()) RecalculateSheet(&sheet);
  const int32_t code = RunSheetStatistics(sheet, range, type, results);
  shell::IdleNotify();
  return code;
}

void PicturePlotModuleWindow::FollowStatistics() {
  QVMainFrame* frame = Frame();
  QVSpreadSheetDocument* sheet = Sheet();
  if (statisticsFollow_ != 1 || frame == nullptr || sheet == nullptr) return;
  QVModuleWindow* active = frame->ActiveWindow();
  QVModuleWindow* other = frame->GetOtherWindow(active);
  if (other == nullptr || other->type_code != kSheetStatFormWindowKind) return;
  // Without a statistics type the window shows no statistics.
  if (statisticsType_ == 0) {
    SheetStatResultServicesTable().clearResultWindow(other);
    return;
  }
  if (active != nullptr && active->type_code == kChartWindowKind) return;
  StatCalcSetup results;
  const int32_t type = statisticsType_ == 1 ? 1 : kTwoVariable;
  const int32_t code = ComputePicturePlotStatistics(*sheet, SheetRangeNormalize(statisticsRange_), type, &results);
  if (code != 0) {
    // The display goes off until it is asked for again.
    shell::ShowErrorBox(code, 0);
    RefreshBarsAfterStatisticsError(frame);
    statisticsFollow_ = 0;
    other->Invalidate();
    other->Draw();
    return;
  }
  SheetStatResultServicesTable().showResults(static_cast<uint16_t>(kFirstFollowingWindow + axesKind_), results);
}

void PicturePlotModuleWindow::PlotStatistics() {
  PlotSheet();
  QVSpreadSheetDocument* sheet = Sheet();
  if (sheet == nullptr) return;
  // The selection taken at the plot; a single cell stands for the points.
  SheetRange range = SheetRangeNormalize(statisticsRange_);
  if (range.row2 < 1 || (range.row1 == range.row2 && range.col1 == range.col2))
    range = SheetRange{1, 1, static_cast<int16_t>(LastFilledRow()), 2, 0, 0};
  const int32_t type = statisticsType_ >= 1 && statisticsType_ <= static_cast<uint32_t>(kLastRegression)
                           ? static_cast<int32_t>(statisticsType_)
                           : kTwoVariable;
  StatCalcSetup results;
  const int32_t code = ComputePicturePlotStatistics(*sheet, range, type, &results);
  DrawBracket bracket(this);
  if (code == 0 && SheetStatResultServicesTable().showResults(kSheetStatResultWindowId, results)) return;
  shell::ShowErrorBox(kSheetStatNoResults, 0);
  RefreshBarsAfterStatisticsError(Frame());
}
