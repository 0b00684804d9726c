// The calculator program: opens the calculator window on the desktop.
//
// Usage: veltrane [--portrait | --landscape]
//   --portrait and --landscape choose the window mode (resizable LCD window or
//   landscape LCD window) and keep the choice for the next start.
// Usage: veltrane [--portrait | --landscape] FILE.qxz
//   opens the exported-data file into the calculator: its item is stored and
//   the application that shows it starts with it.
// The calculator starts on the system shell's icon menu; its state file is
// read before the run and written at the end.
#include <cstdio>
#include <cstring>

#include "apps/diffeq/calculus/diffcalc_application.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "apps/main/main_application.h"
#include "apps/main/notebook/notebook_frame.h"
#include "apps/more/elemora/elemora_application.h"
#include "apps/more/solvaro/solvaro_module.h"
#include "apps/more/financial/financial_application.h"
#include "apps/statistics/statistics_application.h"
#include "apps/statistics/numsolve/numsolve_application.h"
#include "apps/more/bitmapeditor/bitmap_editor_application.h"
#include "apps/program/program_application.h"
#include "apps/program/link/link_main_module.h"
#include "apps/storage/storage_screens.h"
#include "apps/graphtable/conics/conics_application.h"
#include "apps/graphtable/graph3d/graph3d_application.h"
#include "apps/graphtable/sequence/sequence_application.h"
#include "apps/graphtable/graph_table_application.h"
#include "system/application/system_application.h"
#include "host/desktop_host.h"
#include "host/exported_data_open.h"

int main(int argc, char** argv) {
  DesktopOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--portrait") == 0) {
      options.window_mode = 1;
    } else if (std::strcmp(argv[i], "--landscape") == 0) {
      options.window_mode = 2;
    } else if (options.open_file.empty() && IsExportedDataPath(argv[i])) {
      // An exported-data file: its item is opened into the calculator.
      options.open_file = argv[i];
    } else {
      std::fprintf(stderr, "usage: veltrane [--portrait | --landscape]\n");
      return 2;
    }
  }
  // The applications that exist take their places in the launcher's table.
  RegisterMainApplication();
  RegisterWorksheafApplication();
  elemora::RegisterElemoraApplication();
  solvaro::RegisterSolvaroApplication();
  RegisterFinancialApplication();
  RegisterStatisticsApplication();
  RegisterNumSolveApplication();
  geomapp::RegisterGeometryApplication();
  RegisterBitmapEditor();
  RegisterProgramApplication();
  RegisterCommunicationApplication();
  RegisterStorageScreens();
  graphtable::RegisterGraphTableApplication();
  graphtable::Register3DGraphApplication();
  graphtable::RegisterSequenceApplication();
  graphtable::RegisterConicsApplication();
  diffcalc::RegisterDiffCalcApplication();
  RegisterSystemApplication();
  const DesktopResult result = RunDesktopCalculator(options);
  if (result.status != 0) {
    std::fprintf(stderr, "veltrane: cannot open the calculator window: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}
