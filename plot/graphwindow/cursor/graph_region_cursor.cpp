// The cursor of the graphs with bit 19 of the type flags, the web graphs of
// recursion sequences: the trace on one is the web trace, started at the
// first term and stepped through the cobweb by EXE (graph_web_trace.cpp).
#include "guikit/core/peg_message.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"

uint32_t PlaceRegionCursor(GraphPlotEngine& engine) { return engine.StartWebTrace(); }

uint32_t RegionCursorKey(GraphPlotEngine& engine, const PegMessage& message) {
  if (message.type != kMsgKey) return 0;
  return engine.HandleWebTraceKey(static_cast<uint16_t>(message.iData));
}
