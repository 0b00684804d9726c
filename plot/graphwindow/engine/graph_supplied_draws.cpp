// The draws other applications supply to the graph window: the Conics
// application's draw (3098) and ReDraw (3225) of the stored "ConicsEq", the
// table window's G-Connect (3109) and G-Plot (3110), the Built-in graphs
// (3143 to 3153), the Sequence application's sequence graphs and the
// Statistics application's graphs (3091, 3093).
#include "plot/graphwindow/conics/graph_stored_conic.h"
#include "plot/graphwindow/datagraph/graph_sequence_graphs.h"
#include "plot/graphwindow/datagraph/graph_stat_graphs.h"
#include "plot/graphwindow/graph_later_commands.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/cursor/graph_table_link.h"
#include "plot/graphwindow/graph_window.h"

uint32_t RunPendingGraphDraw(GraphWindow& window, uint16_t command) {
  if (command == 3098 || command == 3225) return DrawStoredConic(window);
  if ((command == 3109 || command == 3110) && window.Engine() != nullptr)
    return DrawTableGraphs(*window.Engine(), command == 3109 ? 1 : 0, 0);
  if (command >= 3143 && command <= 3153) return RunBuiltinGraphCommand(window, command);
  if (IsSequenceGraphCommand(command)) return RunSequenceGraphCommand(window, command);
  if (command == 3091 || command == 3093) return DrawStatGraphRecords(window, command);
  return 1;
}
