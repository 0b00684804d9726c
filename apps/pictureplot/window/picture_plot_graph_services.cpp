// The module window's side of the x-y graph window: opening and closing it
// in the split beside the sheet, and posting commands to it.
#include "apps/pictureplot/window/picture_plot_graph_services.h"

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "plot/charts/data/calc_graph_data.h"
#include "sheet/model/documents/sheet_document.h"

namespace {

constexpr uint16_t kCmdDispStatItem = 2302;

PicturePlotGraphModuleWindow* GraphOf(const PicturePlotModuleWindow* owner) {
  return owner != nullptr ? dynamic_cast<PicturePlotGraphModuleWindow*>(owner->XYGraphWindow()) : nullptr;
}

}  // namespace

void OpenPicturePlotGraphWindow(PicturePlotModuleWindow* owner, int32_t kind, uint32_t flags) {
  if (owner == nullptr || kind != 0) return;
  QVMainFrame* frame = owner->Frame();
  if (frame == nullptr || !owner->PlotSettings()) return;
  // The graph goes beside a sheet that has the frame's first place; a
  // sheet beside another window (a notebook's strip) keeps its place.
  if (frame->FirstWindow() != owner) return;
  if (PicturePlotGraphModuleWindow* open = GraphOf(owner)) {
    frame->CloseModuleWindow(open);
    owner->SetXYGraphWindow(nullptr);
  }
  auto* window =
      new PicturePlotGraphModuleWindow(frame, owner, (flags & kOpenWithoutFirstFrame) != 0, frame->GetSplitRect(owner), owner->Sheet());
  owner->SetXYGraphWindow(window);
  owner->SetTXTYWindow(nullptr);
  window->RebuildPlot(owner->PlotSettings(), true, true);
  window->SetDependent(true);
  frame->ShowSecondaryWindow(window, true);
  if ((flags & kOpenFocused) != 0) {
    // Reopened by a command of the graph window, which had the focus.
    frame->ActivateWindow(window, true);
  } else {
    // The sheet beside the graph keeps the focus.
    frame->ActivateWindow(owner, true);
    if (PegPresentationManager* manager = PegGetPresentationManager())
      if (owner->Grid() != nullptr) manager->SetFocus(owner->Grid());
  }
  frame->Invalidate();
  frame->Draw();
}

bool PicturePlotGraphOpen(const PicturePlotModuleWindow* owner) { return GraphOf(owner) != nullptr; }

bool PicturePlotGraphHoldsPoints(const PicturePlotModuleWindow* owner) {
  PicturePlotGraphModuleWindow* window = GraphOf(owner);
  PPCalcGraph* graph = window != nullptr ? window->PPGraph() : nullptr;
  if (graph == nullptr) return false;
  CalcGraph& chart = graph->Chart();
  CalcGraphData* data = chart.GetData();
  for (int32_t s = chart.GetFirstSeries(); s < data->GetSeriesCount(); ++s)
    for (int32_t p = 0; p < data->GetPointCount(); ++p)
      if (chart.IsPointValid(p, s)) return true;
  return false;
}

void RemovePicturePlotGraphCursor(const PicturePlotModuleWindow* owner) {
  if (PicturePlotGraphModuleWindow* window = GraphOf(owner)) window->RemoveCursor();
}

void LeavePicturePlotGraphPlayback(const PicturePlotModuleWindow* owner) {
  PicturePlotGraphModuleWindow* window = GraphOf(owner);
  if (window != nullptr && owner->GraphWorkState() == 1) window->LeaveWorkState();
}

void FitPicturePlotGraphToPicture(PicturePlotModuleWindow* owner) {
  PicturePlotGraphModuleWindow* window = GraphOf(owner);
  if (window == nullptr || !window->LoadPicture(owner->FadeLevel(), true)) return;
  window->SyncViewWindow();
  window->RedrawGraph();
}

void PostPicturePlotGraphCommand(PicturePlotModuleWindow* owner, uint16_t command, int32_t data) {
  PicturePlotGraphModuleWindow* window = GraphOf(owner);
  PegMessageQueue* queue = PegGetMessageQueue();
  if (window == nullptr || queue == nullptr) return;
  // DispStat's data is its signal (ticked, unticked, clicked); any other
  // command is clicked with its data word.
  const bool signalled = command == kCmdDispStatItem && data >= 1 && data <= 15;
  PegMessage message(PegSignalType(command, signalled ? static_cast<uint8_t>(data) : uint8_t{kSignalClicked}), window,
                     owner);
  message.iData = static_cast<uint16_t>(data);
  queue->Push(message);
}

void PicturePlotGraphOwnerPlotDone(const PicturePlotModuleWindow* owner) {
  if (PicturePlotGraphModuleWindow* graph = GraphOf(owner)) graph->OwnerPlotDone();
}
