// Folder apps/statistics: the Statistics application (library
// qv_app_statistics): its registration at table index 3 ("STAT") and the
// list editor's window id 212 in the window factory; the list editor lives
// in listeditor/.
#pragma once

#include <cstdio>

class PegPresentationManager;

constexpr int kStatisticsApplicationIndex = 3;

// Creates the frame with the list editor over the module area and shows it.
void LaunchStatisticsApplication(PegPresentationManager* manager);
// Registers Statistics with the launcher and the list editor with the
// window factory.
void RegisterStatisticsApplication();
// The list editor's dump for `qvprobe screen` (tools/qvprobe/README.md):
// false (nothing written) when the active window is not the list editor.
bool DumpListEditor(std::FILE* out);
