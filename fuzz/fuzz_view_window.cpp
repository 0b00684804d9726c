// The View Window from any stored values: eleven 12-byte numbers (and two
// logarithmic-axis flags) from the input written into the variables, then
// read, and loaded for plotting in both layouts. Never a crash; the only
// answers are 0 and the View Window codes.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_entries.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

void CheckCode(uint32_t code) {
  switch (code) {
    case 0: case 28: case 48: case 81: case 82: case 83: case 84: return;
    default: std::abort();
  }
}

}  // namespace

int FuzzViewWindow(const uint8_t* data, size_t size) {
  static bool installed = false;
  if (!installed) {
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    McsInitArena();
    shell::RecreateSystemDefaults();
    installed = true;
  }
  uint8_t bytes[kViewWindowFieldCount * 12 + 2] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  for (int i = 0; i < kViewWindowFieldCount; ++i) shell::WriteSystemValue(kViewWindowTokens[i], bytes + 12 * i);
  SetViewWindowXLog(bytes[sizeof bytes - 2] & 1);
  SetViewWindowYLog(bytes[sizeof bytes - 1] & 1);
  ViewWindowRecord record;
  CheckCode(LoadViewWindowVariables(record));
  GraphPlotEngine engine(nullptr);
  CheckCode(engine.LoadViewWindow(record, false));
  CheckCode(engine.LoadViewWindow(record, true));
  return 0;
}
