// Opening the statistics graph window on prepared statistics graphs: the
// window factory's entries 3091 and 3093, the list editor's graph command
// and the Statistics application's part of the graph window's services.
#pragma once

#include <cstdint>

#include "system/window_kinds.h"

class QVMainFrame;
class QVModuleWindow;
class QVString;

// The factory of 3091 and 3093: brings the statistics graph window (kind
// 3002) forward, or opens it beside the active window, and hands it the
// command with the records of argument (a StatGraphRecords), which it takes
// over. The records are freed when no window can be had.
QVModuleWindow* OpenStatGraphWindow(uint16_t command, QVMainFrame* frame, bool focus, intptr_t argument);

// Prepares the statistics graphs of the stored setups (errors shown) and
// opens the statistics graph window with them: 3093 when the graph switch
// is on, else 3091. False when the preparation failed or was abandoned.
bool ShowStatGraphs();

// Shows two lists of "system" as a histogram: a settings table whose
// StatGraph1 record names xList and yList (on, histogram, mark 1, half bin
// width 0.5) is handed to the statistics graph window with command 3209,
// which takes it over; the list editor's selection is saved before and put
// back after. Always 0.
int32_t ShowListsInStatGraphWindow(const QVString& xList, const QVString& yList);

// Registers the factory entries and installs the Statistics application's
// hooks of the statistics graph window: the preparation, the graph switch,
// the result lists and variables, the setup dialog and the records' release.
void InstallStatGraphWindowServices();
