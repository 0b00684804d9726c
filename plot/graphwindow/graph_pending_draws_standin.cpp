// Stand-in for the graph window's draws that other applications supply:
// the statistics graphs (DrawStatGraphs with the Statistics application's
// prepared settings), the table-point and sequence draws. Until they are built each answers 1,
// nothing drawn, so the window takes the failure path of a draw (the draw
// command cleared, the last picture shown again) or of a cancelled dialog.
#include "plot/graphwindow/graph_later_commands.h"
#include "plot/graphwindow/conics/graph_stored_conic.h"

// The Conics application's draw (3098) and ReDraw (3225) are real: the
// stored "ConicsEq" drawn; so are the Built-in graphs.
uint32_t RunPendingGraphDraw(GraphWindow& window, uint16_t command) {
  if (command == 3098 || command == 3225) return DrawStoredConic(window);
  if (command >= 3143 && command <= 3153) return RunBuiltinGraphCommand(window, command);
  return 1;
}
