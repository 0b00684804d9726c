// The x-y graph window's smaller operations: the frame status of plot
// editing, the regression notice, clearing the sheet's data, the G-Solve
// cursor following a new size and the slider window it is given.
#include <cstdint>
#include <string>

#include "algebra/core/output/number_text.h"
#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_graph_analysis.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/draw_bracket.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "plot/charts/graphs/calc_graph.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/charts/chart_settings.h"
#include "sheet/model/ranges/range_visitors.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/objects/qv_string.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

// Small jobs the graph window does for its owner and its analysis. The frame status and the
// clearing both work on the owner's sheet: one reads the time from column 3, the other empties the
// data and then has that column filled again. The remaining methods pass a notice, a resize or a
// slider window along, and do nothing when the object concerned is absent.
constexpr int32_t kClearPoints = 3;
constexpr int16_t kTimeColumn = 3;

}  // namespace

std::string PicturePlotFrameStatusText(const std::string& time, int32_t frame, int32_t frames) {
  const std::string n = std::to_string(frame), total = std::to_string(frames);
  // Each character of the counter takes away two blanks: frame 3 of 12 gives "3/12", four
  // characters, so 55 - 8 = 47 blanks. The length of the time is not counted. A negative result
  // must become 0 before the cast to an unsigned size.
  const int32_t blanks = 55 - 2 * static_cast<int32_t>(total.size() + 1 + n.size());
  return "t=" + time + std::string(blanks > 0 ? static_cast<size_t>(blanks) : 0u, ' ') + n + "/" + total;
}

void PicturePlotGraphModuleWindow::ShowFrameStatus() {
  if (owner_ == nullptr) return;
  // The counter starts at 0 but sheet rows and the shown frame start at 1, so n serves as both.
  const int32_t n = frameCounter_ + 1, frames = owner_->FrameCount();
  QVSpreadSheetDocument* sheet = owner_->Sheet();
  const SheetDataCell* cell = sheet != nullptr ? sheet->DataCellAt(n, kTimeColumn) : nullptr;
  // The earlier status text stays when the row has no numeric time.
  if (cell == nullptr || !cell->IsNumeric() || n > frames) return;
  SetStatusText(PicturePlotFrameStatusText(ObcdFullText(cell->NumericValue()), n, frames).c_str());
}

void PicturePlotGraphModuleWindow::GetRegressionNotice(QVString* out) {
  PPCalcGraph* graph = PPGraph();
  const char* notice = graph != nullptr ? graph->Chart().RegressionNotice() : nullptr;
  // The caller's string is left untouched when there is no notice.
  if (notice == nullptr) return;
  out->Assign(notice);
  noticeShown_ = 1;
}

int32_t PicturePlotGraphModuleWindow::ClearSheetData(int32_t kind) {
  if (owner_ == nullptr) return 0;
  shell::BusyBegin();
  {
    DrawBracket bracket(this);
    QVSpreadSheetDocument* sheet = owner_->Sheet();
    QVSpreadSheetDocument* work = owner_->WorkDocument();
    // When both documents are the same one, the second entry becomes null so that it is not
    // cleared twice.
    for (QVSpreadSheetDocument* doc : {sheet, work != sheet ? work : nullptr}) {
      if (doc == nullptr) continue;
      if (kind == kClearPoints) {
        QVSheetClearVisitor clear(doc);
        // Only columns 1 and 2 are cleared, which leaves the times in column 3 alone.
        clear.Visit(SheetRange{1, 1, static_cast<int16_t>(owner_->RowCount()), 2, 0, 0});
        if (clear.changed) doc->MarkChanged();
      } else {
        doc->Clear();
        doc->SetChartSettings(CalcGraphSettingsRef());
      }
      RecalculateSheet(doc);
    }
    // Set before the redraw, so that drawing no longer counts the cleared rows as plotted.
    owner_->SetPlottedRows(0);
    if (PegPresentationManager* manager = PegGetPresentationManager()) {
      manager->Invalidate();
      manager->Draw();
    }
    Refresh();
  }
  // Runs after both documents are cleared, so the clearing cannot undo it.
  owner_->FillTimeColumn();
  return 0;
}

void PicturePlotGraphModuleWindow::FollowCursorAtResize() {
  if (analysis_ != nullptr) analysis_->FollowResize();
}

// Without an analysis the pointer is neither kept nor freed here.
void PicturePlotGraphModuleWindow::SetSliderWindow(QVFloatSliderWindowMain* sliders) {
  if (analysis_ != nullptr) analysis_->Animation().SetSliderWindow(sliders);
}
