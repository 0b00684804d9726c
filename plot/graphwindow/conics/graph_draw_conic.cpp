// One conic drawn by the graph window (the Conics window and a dropped
// equation without an explicit form).
#include "plot/graphwindow/conics/graph_conic_forms.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/plot_graph_record.h"

namespace {

constexpr int32_t kKeptGraphs = 30;
constexpr uint32_t kConicBreak = 1;

}  // namespace

uint32_t GraphWindow::DrawConicGraph(const char* equation) {
  if (engine_ == nullptr) return 1;
  conicEquation_ = equation != nullptr ? equation : "";
  if (AddConicGraph(equation != nullptr ? equation : "", *engine_) != 0) {
    engine_->ClearDrawnGraphs();
    return 1;
  }
  return DrawAddedConic(true);
}

uint32_t GraphWindow::DrawConicWithValues(const char* equation) {
  if (engine_ == nullptr) return 1;
  const uint32_t code = AddConicGraph(equation != nullptr ? equation : "", *engine_, true);
  if (code == kConicBreak) {
    engine_->ClearDrawnGraphs();
    return 1;
  }
  // Values that make the conic degenerate (or no conic at all) leave the
  // view empty until a later value draws one again.
  return DrawAddedConic(code == 0);
}

uint32_t GraphWindow::DrawAddedConic(bool added) {
  engine_->ClearResultMarks();
  const int32_t last = engine_->GraphCount() - 1;
  if (added)
    if (PlotGraphRecord* record = engine_->MutableGraph(last)) record->colour = kConicColour;
  drawing_ = 1;
  const uint32_t code = engine_->RedrawGraphWindow();
  drawing_ = 0;
  if (code == 0) {
    while (engine_->GraphCount() > kKeptGraphs) engine_->RemoveLastDrawnGraph();
  }
  return code;
}
