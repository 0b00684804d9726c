/*
 * Connects the graph window to code that reaches it through hooks: resetting the View Window,
 * loading its values as a plain array, and the distribution drawing.
 */
#include "plot/graphwindow/install_graph_window_services.h"

#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/sketch/stat_dist_drawing.h"
#include "storage/flash/formats/picture_file.h"
#include "system/application_data.h"

namespace {

int LoadViewWindowValues(OBCD values[11]) {
  ViewWindowRecord record;
  const uint32_t code = LoadViewWindowVariables(record);
  // The array holds 11 values, so kViewWindowFieldCount must not exceed that.
  for (int i = 0; i < kViewWindowFieldCount; ++i) values[i] = record.*kViewWindowFields[i];
  return static_cast<int>(code);
}

}  // namespace

void InstallGraphWindowServices() {
  shell::SetViewWindowResetHook(ResetViewWindowToInitial);
  SetLoadViewWindowHook(LoadViewWindowValues);
  InstallStatDistDrawing();
}
