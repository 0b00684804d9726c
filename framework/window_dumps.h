// The text forms of the module windows for headless checks: an application
// registers, for its window kind, a function that writes what the window
// shows, one fact a line; the host's `dump` calls the one of the frame's
// active window.
#pragma once

#include <cstdint>
#include <cstdio>

using WindowDumpFn = bool (*)(std::FILE* out);

// Registers (null: removes) the dump of a window kind.
void RegisterWindowDump(uint8_t kind, WindowDumpFn dump);
// Runs the dump of the active window's kind; false when it has none.
bool DumpActiveWindow(std::FILE* out);
