// The Main application: its creation function at table index 1 and the
// work area's window id 203 in the window factory.
#pragma once

#include <cstdint>
#include <cstdio>

class PegPresentationManager;
class RUNCASModuleWindow;

constexpr int kMainApplicationIndex = 1;

// Creates the frame with the work area over the module area and shows it.
void LaunchMainApplication(PegPresentationManager* manager);
// Registers Main with the launcher and the work area with the window factory.
void RegisterMainApplication();
// Starts the algebra kernel once (arena, heap, output buffer) and makes sure
// the folder "@APLWORK" exists; false when the kernel cannot run.
bool StartMainKernel();

// The work area the frame shows as its active window, or null.
RUNCASModuleWindow* ActiveWorkArea();
// One line per work-area line, "E|R OVERRIDE TEXT", then "answer TEXT"
// (calculator text in UTF-8),
// then "status F2 F3 F4 F5" with the status bar's four field texts;
// false (nothing written) when the active window is not a work area.
bool DumpWorkArea(std::FILE* out);
// The same for a given work area.
bool DumpWorkAreaOf(RUNCASModuleWindow* area, std::FILE* out);
// "history HEX": the bytes of the active work area's history item, or
// "history" alone when the item does not exist; false (nothing written)
// when the active window is not a work area.
bool DumpWorkAreaHistory(std::FILE* out);
