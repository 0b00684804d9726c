// The graph windows as the Program's window commands reach them by their
// kind (204 the graph window, 3000 the sequence and 3002 the statistics
// graph window): on screen or made, their draw command (the mode word), a
// command sent straight to their message handler, a redraw, a zoom, and
// ClrGraph's removal of the drawn graphs and figures and the View Window's
// reset.
#pragma once

#include <cstdint>

class GraphWindow;

// The application frame's graph window of that kind (active first), or null.
GraphWindow* FindShownGraphWindow(uint32_t kind);
// The graph window on screen (any kind); null when none.
GraphWindow* ShownGraphWindow();

// The window's answer to the command as signal 8 of its id (1 when the
// window is not there).
uint32_t SendGraphWindowCommand(uint32_t kind, uint16_t command);
// ReDraw; nothing when the window is not there.
void RedrawGraphWindowOfKind(uint32_t kind);
// A Zoom menu command; 0 or the engine's code (1 without the window).
uint32_t ZoomGraphWindowOfKind(uint32_t kind, uint16_t command);
uint16_t GraphWindowDrawCommand(uint32_t kind);
void SetGraphWindowDrawCommand(uint32_t kind, uint16_t command);
// Prepares the window for a Program drawing: the function left, the
// display areas rebuilt and, with the setup step, the graph brought in line
// with changed settings (Cls). 0, or 1 without the window or when that Cls
// reported a failure.
uint32_t PrepareGraphWindowOfKind(uint32_t kind, bool withSetup);
// The table window's graphs (DrawFTGCon, DrawFTGPlot) and the recursion
// graphs (DrawSeqCon, DrawSeqPlt, DrawSeqEtrCon, DrawSeqEtrPlt) drawn on the
// window: displayKind is the sequence records' axis mode (2 with the entry
// axes, else 1), entry 1 draws the sums. 0 when drawn; the drawing's error
// was shown otherwise (1 without the window).
uint32_t DrawTableGraphOfKind(uint32_t kind, uint8_t connect);
uint32_t DrawRecursionGraphOfKind(uint32_t kind, uint8_t displayKind, uint8_t entry, uint8_t connect);
// The drawn graphs, the sketches and the shade gone from the window.
void RemoveGraphWindowFigures(uint32_t kind);
// The View Window's state flag and logarithmic axes cleared (the engine's
// too) and the Initial View Window loaded.
void ResetGraphWindowViewWindow(uint32_t kind);

// The Program's StoVWin and RclVWin: the View Window variables and their
// x-log, y-log and state flags stored under the name, or read back and
// written to the variables and flags; 0 or the memory's code (nothing
// changed on a failed recall).
uint32_t StoreViewWindowForProgram(const char* folder, const char* name);
uint32_t RecallViewWindowForProgram(const char* folder, const char* name);
