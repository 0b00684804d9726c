// The Program application: its creation function at table index 13 (the
// PROGRAM row), the loader's window id 213 and the text window's 226 in the
// window factory, the hooks through which the interpreter reaches its
// windows, and the text form of its windows for the headless screen dump.
#pragma once

#include <cstdio>

class PegPresentationManager;

constexpr int kProgramApplicationIndex = 13;

// Creates the frame with the loader over the module area and shows it.
void LaunchProgramApplication(PegPresentationManager* manager);
// Registers Program with the launcher and its windows with the factory.
void RegisterProgramApplication();
// Installs the interpreter's hooks into the Program windows.
void InstallProgramApplicationHooks();

// When the active module window is the loader: "loader folder=F program=P
// param=T paused=0|1", "folders F1 F2 ...", "programs P1 P2 ..."; when it is
// the text window: "textwindow STATUS" and "| LINE" per line. False
// (nothing written) for another window.
bool DumpProgramWindow(std::FILE* out);
