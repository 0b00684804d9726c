// Stand-in for the graph window's draws that other applications supply:
// the statistics graphs (DrawStatGraphs with the Statistics application's
// prepared settings), the Conics application's ConicsDraw, the table-point
// and sequence draws and the built-in graphs' dialog (BuiltinDialog).
// Until they are built each answers 1, nothing drawn, so the window takes
// the failure path of a draw (the draw command cleared, the last picture
// shown again) or of a cancelled dialog.
#include "plot/graphwindow/graph_later_commands.h"

uint32_t RunPendingGraphDraw(GraphWindow&, uint16_t) { return 1; }
