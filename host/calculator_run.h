// One run of the calculator: creates the LCD screen, the kit's message queue
// and presentation manager, registers them as the kit's globals, lets the
// launcher create the current application, shows it and enters the
// presentation manager's loop; tears everything down in reverse order.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class PegPresentationManager;

using ApplicationLauncher = void (*)(PegPresentationManager*);

struct HeadlessResult {
  bool watchdog_fired = false;
  int errors = 0;
  int snapshots = 0;
};

// Runs the script against the tree the launcher builds, with a virtual clock
// (waits return at once). Snapshot paths are relative to out_dir.
HeadlessResult RunHeadlessScript(const std::vector<std::string>& lines, const std::string& out_dir,
                                 ApplicationLauncher launcher, std::FILE* report);
