// Stand-in for the graph window's draws that other applications supply:
// the statistics graphs (DrawStatGraphs with the Statistics application's
// prepared settings), the sequence draws and the built-in graphs' dialog
// (BuiltinDialog). Until they are built each answers 1,
// nothing drawn, so the window takes the failure path of a draw (the draw
// command cleared, the last picture shown again) or of a cancelled dialog.
#include "plot/graphwindow/graph_later_commands.h"
#include "plot/graphwindow/conics/graph_stored_conic.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_table_link.h"
#include "plot/graphwindow/graph_window.h"

// The Conics application's draw (3098) and ReDraw (3225) are real: the
// stored "ConicsEq" drawn.
uint32_t RunPendingGraphDraw(GraphWindow& window, uint16_t command) {
  if (command == 3098 || command == 3225) return DrawStoredConic(window);
  // G-Connect and G-Plot of the table window: the table's functions as
  // table plots.
  if ((command == 3109 || command == 3110) && window.Engine() != nullptr)
    return DrawTableGraphs(*window.Engine(), command == 3109 ? 1 : 0, 0);
  return 1;
}
