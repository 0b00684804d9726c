// One run of the calculator: registers the LCD screen, creates the kit's
// message queue and presentation manager and registers them as the kit's
// globals, installs the host's pump, lets the launcher create the current
// application, shows it and enters the presentation manager's loop; tears
// everything down in reverse order when the loop ends.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/host_display.h"

class AmbrelScreen;
class PegPresentationManager;

using ApplicationLauncher = void (*)(PegPresentationManager*);

// Installs the services every layer takes from the ones above it (the
// shell's, the framework's, the graph window's, the interpreter's and the
// statistics engine's), as a run does first; the desktop program installs
// them before it reads the state file, so that a fresh calculator gets the
// shell's default records.
void InstallCalculatorServices();

// Runs the calculator once on screen (kept by the caller) with pump feeding
// host events; returns when the presentation manager's loop ends. The
// system shell and the host's Break poll are installed first; a null
// launcher starts the shell's current application (the icon menu at boot).
void RunCalculator(AmbrelScreen* screen, platform::HostPump* pump, ApplicationLauncher launcher);

struct HeadlessResult {
  bool watchdog_fired = false;
  int errors = 0;
  int snapshots = 0;
};

// Runs the script against the tree the launcher builds (null: the shell's
// current application), with a virtual clock
// (waits return at once). Snapshot paths are relative to out_dir. A run
// whose lines hold no snapshot keeps no LCD view: nothing would read it, and
// each presentation would copy the screen into it.
// A point where a script run branches: before line `at` (counted from 0) is
// fed, `tail` is called once and the lines it returns replace the rest;
// tail_snapshots false when those lines hold no "snapshot" line. With again
// set, tail is called once more at the end of every batch it returned (the
// lines are read as the run goes), until it returns none.
struct ScriptBranch {
  size_t at = 0;
  std::function<std::vector<std::string>()> tail;
  bool tail_snapshots = true;
  bool again = false;
};
HeadlessResult RunHeadlessScript(const std::vector<std::string>& lines, const std::string& out_dir,
                                 ApplicationLauncher launcher, std::FILE* report,
                                 const ScriptBranch* branch = nullptr);
// Makes the screen the next RunHeadlessScript of this process runs on (and
// that of each child forked after it): children forked from one process
// then share its cleared frame buffer (about 9 MB) and copy only the pages
// they draw on, instead of each clearing a frame buffer of its own.
// DiscardPreparedHeadlessScreen frees a prepared screen no run took.
void PrepareHeadlessScreen();
void DiscardPreparedHeadlessScreen();
// The same run (no snapshots, the current application) with what the script
// printed (its dumps and reports) as the answer; the run's counts in result.
std::string RunHeadlessScriptText(const std::vector<std::string>& lines, HeadlessResult* result);
