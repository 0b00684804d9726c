// The graph window's side of the table link: the x of a traced or solved
// point handed to the table window beside it (which appends it as a row,
// signal 3186), and the link cursor restarted on the table's graph after
// the table changed (command 3009).
#include "plot/graphwindow/cursor/graph_table_link.h"

#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/graph_window_key_rules.h"

namespace {

constexpr uint32_t kCmdTableLink = 3009;

// The last x handed over and the graph window it came from (compared, never
// followed).
TableValueHolder g_tablePoint;
LinkedValueReader g_linkedValueReader = nullptr;

}  // namespace

void NotifyTableOfPoint(GraphPlotEngine& engine, const OBCD& x, uint32_t flags) {
  g_tablePoint.window = engine.Window();
  SendValueToTableWindow(g_tablePoint, x, flags);
}

bool GraphTablePointOf(const PegThing* graphWindow, OBCD* x) {
  if (graphWindow == nullptr || graphWindow != g_tablePoint.window) return false;
  *x = g_tablePoint.value;
  return true;
}

void StartTableLinkCursor(GraphPlotEngine& engine) {
  GraphWindow* window = engine.Window();
  if (window == nullptr || engine.Point() == nullptr) return;
  if (StartGraphCursor(engine, kCmdTableLink, -1, false, true) == 0) window->SetStateCode(kStateCursor);
}

void SetLinkedValueReader(LinkedValueReader reader) { g_linkedValueReader = reader; }

bool ReadLinkedValue(const PegThing* source, OBCD* x) {
  return g_linkedValueReader != nullptr && source != nullptr && g_linkedValueReader(source, x);
}
