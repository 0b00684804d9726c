// Stand-in for the graph window's sequence draws (the sequence graphs of
// window 3000, the Sequence application's draws): until they are built each
// answers 1, nothing drawn, so the window takes the failure path of a draw
// (the draw command cleared, the last picture shown again). The other
// commands routed here are real.
#include "plot/graphwindow/graph_later_commands.h"
#include "plot/graphwindow/conics/graph_stored_conic.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_table_link.h"
#include "plot/graphwindow/graph_window.h"

// The Conics application's draw (3098) and ReDraw (3225): the stored
// "ConicsEq" drawn; the table window's G-Connect and G-Plot; the Built-in
// graphs.
uint32_t RunPendingGraphDraw(GraphWindow& window, uint16_t command) {
  if (command == 3098 || command == 3225) return DrawStoredConic(window);
  // G-Connect and G-Plot of the table window: the table's functions as
  // table plots.
  if ((command == 3109 || command == 3110) && window.Engine() != nullptr)
    return DrawTableGraphs(*window.Engine(), command == 3109 ? 1 : 0, 0);
  if (command >= 3143 && command <= 3153) return RunBuiltinGraphCommand(window, command);
  return 1;
}
