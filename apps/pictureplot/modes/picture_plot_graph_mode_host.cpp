// The x-y graph window's side of the pointer modes: picking with the
// status "x,y:(…)", the selection's rectangle, the window's drag services
// (the move written into the sheet as one undoable change) and drops, and
// the trace mode while it traces.
#include <map>
#include <memory>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/modes/picture_plot_modes.h"
#include "plot/charts/graphs/chart_pointer_services.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "guikit/core/kit_clipboard.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/framework/tz_world_window.h"
#include "storage/objects/qv_string.h"

namespace {

constexpr int32_t kGraphPickRadius = 6;

class GraphModeHost : public PicturePlotModeHost {
 public:
  explicit GraphModeHost(PicturePlotGraphModuleWindow* window) : window_(window) {}

  bool PickAt(const QVPoint& point, bool select) override {
    CalcGraph* chart = Chart();
    if (chart == nullptr) return false;
    PicturePlotGeomWindow& area = *window_->Geom();
    const ChartPick pick = PickChartAt(area, *chart, point, select, kGraphPickRadius);
    if (pick.changed) {
      area.Invalidate();
      area.Redraw();
    }
    QVString text;
    text.Format("x,y:(%f,%f)", pick.world.x, pick.world.y);
    window_->SetStatusText(text.Text());
    return pick.onSelection;
  }
  QVRect SelectionPixelRect() override {
    PegRect r;
    window_->GetSelectionScreenRect(r);
    return QVRect(r.left, r.top, r.right, r.bottom);
  }
  void UpdateStatusLabel(bool force) override { window_->RefreshStatusText(force); }
  void ResetSelectMode(bool syncButtons) override { window_->ResetToSelectMode(syncButtons); }
  // The window's drag services: the live status text, and the move
  // written into the sheet as one undoable change.
  void ShowDragStatus(int32_t dx, int32_t dy) override { window_->PreviewDrag(dx, dy); }
  void ApplyDrag(int32_t dx, int32_t dy) override { window_->ApplyDrag(dx, dy); }
  uint16_t DragDirections() override {
    CalcGraph* chart = Chart();
    return chart != nullptr ? static_cast<uint16_t>(chart->GetSelectedPositionMask()) : 0;
  }
  PegClipboard* MakeSelectionClipboard() override {
    CalcGraph* chart = Chart();
    return chart != nullptr ? chart->CopySelectionObject() : nullptr;
  }
  bool CanAcceptDrop() override { return window_->CanAcceptDrop(); }
  void AcceptDrop(const QVPoint& point) override { window_->DropAt(point); }
  void ToggleDropHighlight() override { window_->ToggleDropHighlight(); }
  void ClearStatusText() override { window_->SetStatusText(""); }
  // While the drawing area shows the trace graph the pen goes to the
  // trace.
  TZWMode* TraceMode() override { return window_->TemporaryGraph() ? window_->TraceMode() : nullptr; }
  bool PlotPointAt(const QVPoint& point) override {
    // The window writes the point into the next free row (or the shown
    // frame's row while editing) and moves on.
    window_->PlotPointAt(point);
    return true;
  }

 private:
  CalcGraph* Chart() const {
    PPCalcGraph* graph = window_->Geom() != nullptr ? window_->PPGraph() : nullptr;
    return graph != nullptr ? &graph->Chart() : nullptr;
  }
  PicturePlotGraphModuleWindow* window_;
};

}  // namespace

PicturePlotModeHost* PicturePlotGraphModeHostOf(PicturePlotGraphModuleWindow* window) {
  // One host a window; the hosts hold nothing but the window's address.
  static std::map<PicturePlotGraphModuleWindow*, std::unique_ptr<GraphModeHost>> hosts;
  if (window == nullptr) return nullptr;
  std::unique_ptr<GraphModeHost>& host = hosts[window];
  if (host == nullptr) host = std::make_unique<GraphModeHost>(window);
  return host.get();
}
