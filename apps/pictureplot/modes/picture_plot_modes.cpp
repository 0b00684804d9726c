// The graph window's plot mode: a release that no drag took plots a point.
#include "apps/pictureplot/modes/picture_plot_modes.h"

void PicturePlotGraphPlotMode::Release(TZEvent* event) {
  // Every Picture Plot window serves its modes through PicturePlotModeHost.
  if (auto* host = dynamic_cast<PicturePlotModeHost*>(window)) host->PlotPointAt(event->point);
}
