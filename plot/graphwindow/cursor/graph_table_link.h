// What the graph window does for the table window beside it: the table
// graphs drawn from "FResult" (G-Connect, G-Plot, and again after a row
// changed), the link cursor that follows the table's cursor (Link, 3009),
// and the x of a traced point that the table appends as a row (3186).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

class GraphPlotEngine;
class PegThing;

// Draws the table's graphs, connected (1) or as points (0); cursorFlag is
// the table's derivative setting. 0 when drawn.
uint32_t DrawTableGraphs(GraphPlotEngine& engine, int32_t connect, uint8_t cursorFlag);
// The x of a marked or solved point handed to the table window beside the
// graph window (nothing without one): the table appends it as a row.
void NotifyTableOfPoint(GraphPlotEngine& engine, const OBCD& x, uint32_t flags);
// Restarts the link cursor on the table graph (command 3009) while a cursor
// state exists.
void StartTableLinkCursor(GraphPlotEngine& engine);
// The x a graph window left for the table with its traced point: false when
// the source is no graph window or holds none.
bool GraphTablePointOf(const PegThing* graphWindow, OBCD* x);
// The summary table's linked x: the value the window that sent a link
// message shows (false when it is no summary table). The summary table
// installs the reader; without one there is no linked x.
using LinkedValueReader = bool (*)(const PegThing* source, OBCD* x);
void SetLinkedValueReader(LinkedValueReader reader);
bool ReadLinkedValue(const PegThing* source, OBCD* x);
