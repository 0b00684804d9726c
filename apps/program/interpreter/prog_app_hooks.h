// The interpreter's calls up into the Program application and the graph
// applications. The interpreter declares them here; the application installs
// the real ones when it starts (InstallProgramApplicationHooks), and until
// then the defaults do nothing, so that the interpreter runs alone in tests
// and in the probe.
#pragma once

#include <cstdint>

namespace prog {

// Opens a text program read-only in the Program text window; 0 or an error.
using ProgTextOutFn = uint16_t (*)(const char* folder, const char* name);
// Tells the open graph-function editors that the graph functions changed.
using GraphChangedNotifierFn = void (*)();

// Null restores the default (nothing shown, 0).
void SetProgTextOutHook(ProgTextOutFn hook);
void SetGraphChangedNotifier(GraphChangedNotifierFn notifier);

// Set where a run changes graph functions (Define, the graph-function
// commands); read and cleared by the loader after the run.
bool& GraphChangedFlag();
// When the flag is set: calls the notifier and clears the flag.
void ProgNotifyGraphChanged();

}  // namespace prog
