// The calculator program: opens the calculator window on the desktop.
//
// Usage: veltrane [--portrait | --landscape]
//   --portrait and --landscape choose the window mode (resizable LCD window or
//   landscape LCD window) and keep the choice for the next start.
// Usage: veltrane [--portrait | --landscape] FILE.qxz
//   opens the exported-data file into the calculator: its item is stored and
//   the application that shows it starts with it.
// The calculator starts on the system shell's icon menu; its state file is
// read before the run and written at the end. A state file another
// calculator holds is said in a box, and the program ends with status 3.
#include <cstdio>
#include <cstring>

#include "host/calculator_applications.h"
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
  RegisterCalculatorApplications();
  const DesktopResult result = RunDesktopCalculator(options);
  if (result.status != 0) {
    std::fprintf(stderr, "veltrane: cannot open the calculator window: %s\n", result.error.c_str());
    return 1;
  }
  if (result.state_in_use) {
    std::fprintf(stderr, "veltrane: the state file is in use by another calculator\n");
    return 3;
  }
  return 0;
}
