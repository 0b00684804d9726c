// The desktop program's open of an exported-data file (.qxz): given as the
// program's argument, dropped on the window or named by a screen script's
// `open PATH`. The item goes into the running calculator and the
// application that shows it starts with it, or a box tells where it went.
//
// The open is queued to a host object of the kit, so that it runs in the
// calculator's own loop (the box is modal) rather than inside the pump.
#pragma once

#include <string>

// True for a path whose name ends in ".qxz" (either case).
bool IsExportedDataPath(const std::string& path);

void QueueExportedDataOpen(const std::string& path);

// The open itself: nothing at all in the landscape LCD window mode;
// otherwise the remembered origin is forgotten, the file read and imported,
// and only after a successful import is the file remembered as the item's
// origin, the item handed on (or the box shown) and the current application
// restarted in place. True when the item was imported.
bool OpenExportedDataFile(const std::string& path);
