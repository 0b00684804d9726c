// The request to the open statistics graph window to leave its current
// interaction mode, posted so that it runs after the preparation that asks
// for it.
#include "plot/graphwindow/variants/graph_window_leave_mode.h"

#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "plot/graphwindow/variants/graph_window_variants.h"

void GraphWindowLeaveMode() {
  QVMainFrame* frame = GetMainFrame();
  PegMessageQueue* queue = PegGetMessageQueue();
  if (frame == nullptr || queue == nullptr) return;
  for (QVModuleWindow* window : {frame->ActiveWindow(), frame->FirstWindow(), frame->SecondWindow(), frame->BaseWindow()}) {
    if (auto* statistics = dynamic_cast<StatGraphWindow*>(window)) {
      // The graph window's leave-function message: it ends trace, analysis
      // and sketches and keeps the window.
      queue->Push(PegMessage(kMsgWindowClosing, statistics));
      return;
    }
  }
}
