// The graph window's services for the Program's graph commands and the
// statistics distribution windows: finding or making the graph window,
// bringing it in line with changed settings before a drawing (Cls first,
// and 135 so the command draws nothing), the sketch commands on it, the two
// labelled values under a graph, and the graph type flags of the
// graph-type commands.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

class GraphWindow;

// 135: the window was drawn again for changed settings and the command did
// nothing.
constexpr uint32_t kGraphSettingsRedrawn = 135;

// The application frame's graph window (the active window first, else the
// other one) or a new one, with the change flag of window kind 204 cleared,
// its queued messages purged, its function left and its scroll arrows
// updated; null when no frame can hold one.
GraphWindow* GetOrCreateGraphWindow();
// The same for a graph window of the kind (204, 3000 the sequence and 3002
// the statistics graph window).
GraphWindow* GetOrCreateGraphWindowOfKind(uint32_t kind);

// The graph window of GetOrCreateGraphWindow brought up to date for a
// Program drawing: null with *code 135 when the settings had changed (the
// window redrawn) or no window could be made.
GraphWindow* DrawableGraphWindow(uint32_t* code);

// Whether the engine drew with the present settings (the angle unit, the
// logarithmic axes, connect, axes and grid): the fresh axis flags word
// replaces the engine's either way; on a difference the window runs Cls at
// once and the result is 1 when that reported something, else 0 (0 also
// when everything agreed, the queued messages dispatched).
uint32_t RedrawIfSettingsChanged(GraphWindow& window);
// Whether the settings differ from what the engine drew with.
bool GraphSettingsChanged(const GraphWindow& window);

// Two labelled values in value fields 1 and 2 along the bottom of the plot
// (fields 3 and 4, 17 rows higher, for the raised form) while the
// coordinates setting is on; a null label leaves its field out. State 36
// either way. 0.
uint32_t ShowPlotCoordinates(GraphWindow& window, const OBCD& x, const OBCD& y, const char* xLabel,
                             const char* yLabel);
uint32_t ShowPlotCoordinatesRaised(GraphWindow& window, const OBCD& x, const OBCD& y, const char* xLabel,
                                   const char* yLabel);

// The type flags of the graph-type commands 3123 to 3134 (0 for any other).
uint32_t CommandToGraphTypeFlags(uint16_t command);

// The Program's sketch commands on the graph window of GetOrCreateGraphWindow:
// each 135 when the settings had changed (nothing drawn), else what the
// sketch answers (0; a point outside draws nothing; Text 8 outside the
// screen). Line and Circle draw nothing on a logarithmic axis; a Circle's
// radius is |r|.
uint32_t ProgramSketchPlot(const OBCD& x, const OBCD& y, uint16_t colour);
uint32_t ProgramSketchPlotOn(const OBCD& x, const OBCD& y, uint16_t colour);
uint32_t ProgramSketchPlotOff(const OBCD& x, const OBCD& y);
uint32_t ProgramSketchPlotChange(const OBCD& x, const OBCD& y, uint16_t colour);
uint32_t ProgramSketchPixelOn(int32_t column, int32_t row, uint16_t colour);
uint32_t ProgramSketchPixelOff(int32_t column, int32_t row);
uint32_t ProgramSketchPixelChange(int32_t column, int32_t row, uint16_t colour);
uint32_t ProgramLine(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2, uint16_t colour);
uint32_t ProgramVertical(const OBCD& x, uint16_t colour);
uint32_t ProgramHorizontal(const OBCD& y, uint16_t colour);
uint32_t ProgramCircle(const OBCD& x, const OBCD& y, const OBCD& r, uint16_t colour);
uint32_t ProgramDistance(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2);
uint32_t ProgramTextCommand(int32_t column, int32_t row, const char* text, uint16_t colour);

// The Program's DrawShade: the region between the two functions of the
// token list text "{lower,upper}" over [*xMin, *xMax] (null: the view's
// edge) filled in the colour; 135 after a settings redraw, 0 for no text,
// 2 for a text that is no list of two, else the evaluation's code.
uint32_t ProgramDrawShade(const char* listTokens, const OBCD* xMin, const OBCD* xMax, uint16_t colour);

// The statistics distribution windows' two results under the graph: the
// window of the kind found or made, and unless a settings redraw happened
// (135) the two values with their labels (a null label leaves its field
// out) in value fields 1 and 2, or 3 and 4 when raised; state 36. 0.
uint32_t ShowDistributionValues(uint32_t kind, const OBCD& first, const char* firstLabel, const OBCD& second,
                                const char* secondLabel, bool raised);
