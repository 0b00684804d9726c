// The automatic View Window: the x range from the summary analysis of the
// first selected y= function and the y range from sampling it at every pixel
// column, with the View Window computations the summary builder shares —
// the y range by sampling, the y range between the two graph heights, the
// pixel conversions and the scale marks of a dot size.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/view_window_record.h"

class QVModuleWindow;

namespace graphtable {

// Whether the graph window (the frame's window of kind 204) shows its tall
// graph area; false when there is none.
bool GraphAreaIsTall();

// The first selected y=, y>, y<, y≥ or y≤ function 1 … 20 of the current
// sheet: 0 with its display and token texts and *name its name with number
// and relation (as "y1="), 49 when none is selected, 117 for another type.
int32_t FirstSelectedYFunction(std::string* display, std::string* tokens, std::string* name);

// 10^(e + 1) when the dot's leading digit is at most maxLeading, else
// 10^(e + 2), e the dot's decimal exponent (xscale takes 1, yscale 2).
OBCD ScaleForDot(const OBCD& dot, int maxLeading);
// xmin, xmax, xdot and xscale of the view from the range: 0, or 84 when an
// end fails the View Window range test.
uint32_t SetViewXRange(ViewWindowRecord& view, const OBCD& left, const OBCD& right);

OBCD PixelColumnToX(int32_t column, const ViewWindowRecord& view);
// The row of y in the graph area (tall or short) from its top; the status:
// 0 inside, 256 above, 512 below, 4096 not a finite number.
uint32_t YToPixelRow(const OBCD& y, const ViewWindowRecord& view, bool tall, int32_t* row);
void TrackMinMax(const OBCD& y, uint32_t status, OBCD* min, OBCD* max);
// The parsed function at x; undefined for the codes that only mean "no
// value here", 1 and 0 for truth values. *code 0 or the error's code.
OBCD EvaluateImageAt(const OBCD& x, const uint8_t* image, uint32_t* code);
// ymin, ymax, ydot and yscale from the function (token text) sampled at
// pixel columns 2 … W − 10: 0, 84, or the parse or evaluation code.
uint32_t ComputeYRangeBySampling(const std::string& tokens, ViewWindowRecord& view, bool tall);
// Keeps the y centre and the height of one dot when the graph area changes
// between the short and the tall height.
void RescaleYRangeForGraphHeight(ViewWindowRecord& view, bool log, bool toShort, bool recomputeDot);

// The View Window for the function (display and token texts), stored; the
// state flag cleared. 0, or the code (27 becomes 85); *quiet (may be null)
// is set when the x range failed the range test, which shows no error.
int32_t AutoViewForFunction(const std::string& display, const std::string& tokens, bool tall, bool* quiet);
// As the graph window asks: the function from the window (the given text for
// the differential-calculus windows, kinds 199 and 255, else the first
// selected y= function). 0, or 1 after a failure (its error shown).
int32_t AutoViewFromFunction(QVModuleWindow* window, const char* text);

}  // namespace graphtable
