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
// Sets the flag and the kernel's graph-refresh flag, so that a Main line
// that made the change tells the graph windows too.
void MarkGraphChanged();
// A graph setting changed (View Window, zoom factors, graph type, sketch
// colour, inequality plot): the kernel's graph-refresh flag, so that the
// graph windows are told after the Main line that ran it. A run of the
// Program application keeps its drawing: the loader's notification after
// the run is for changed functions only.
void MarkGraphSettingsChanged();
// When the flag is set: calls the notifier and clears both flags.
void ProgNotifyGraphChanged();
// The kernel's graph-change notification after a Main line: the windows are
// told once the line is done (through the kit's queue), since the line's
// caller still has to take its result out of the kernel's heap.
void NotifyGraphChangeAfterLine();

}  // namespace prog
