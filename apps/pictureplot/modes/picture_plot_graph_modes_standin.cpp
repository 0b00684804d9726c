// The stand-in plot mode's release.
#include "apps/pictureplot/modes/picture_plot_graph_modes_standin.h"

#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/tz_window.h"

void PicturePlotGraphPlotMode::OnPointerUp(TZEvent* event) {
  if (window_ != nullptr && event != nullptr) window_->PlotPointAt(event->point);
}
