// What the Graph & Table application installs when the calculator starts:
// its part of the application-data reset of section "Graph" (the sheet
// names, the "Modify" record, no graph functions) and its services in the
// graph window layer's hook table (plot/graphwindow/graph_app_services.h):
// the stored functions, the current sheet, storing a function, the change
// notice, the display text of a token text, the number dialog, the value prompt and
// field, and the graph status bar.
#pragma once

#include <cstdint>

namespace graphtable {

// The application's part of resetting section "Graph": 0 or the store's code.
int32_t ResetGraphTableData();
void InstallGraphTableServices();

// The entry point for "graph functions were defined or changed" (a
// program's Define, a copied regression): the open editors and graph
// windows are told (rebuild: the notebooks are rebuilt too).
void NotifyGraphFunctionsDefined(uint32_t rebuild);
// What a program run or a Main line that changed the graph functions tells
// the windows: the editors rebuild as above, and a graph window that shows
// the functions of the current sheet (or has drawn nothing yet) draws them
// again once the queue runs.
void NotifyProgramChangedGraphs();

}  // namespace graphtable
