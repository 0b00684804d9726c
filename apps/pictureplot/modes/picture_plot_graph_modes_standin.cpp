// The stand-in modes' releases.
#include "apps/pictureplot/modes/picture_plot_graph_modes_standin.h"

#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/tz_window.h"

// A release without a window or an event does nothing. The event's point is passed on as it comes,
// with no conversion here.
void PicturePlotGraphPlotMode::OnPointerUp(TZEvent* event) {
  if (window_ != nullptr && event != nullptr) window_->PlotPointAt(event->point);
}

void PicturePlotGraphSelectMode::OnPointerUp(TZEvent* event) {
  if (window_ != nullptr && event != nullptr) window_->SelectAtPoint(event->point, true);
}
