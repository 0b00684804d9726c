// Folder apps/diffeq/calculus/dtrace: the D Trace page. This file: its table
// range without windows. The table runs over the multiples of the step
// "iadctipt" that lie in the page's View Window record "iadctvew", from
// "iadctist" to "iadctied", and its cursor starts on the middle row.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/engine/plot_graph_record.h"

struct ViewWindowRecord;

namespace diffcalc {

// The current View Window read into *view and stored as the page's record
// "iadctvew": the store's code.
int32_t StoreTraceViewRecord(ViewWindowRecord* view);
// Ten x dots of the View Window: the step it gives the table.
OBCD TraceStepOfView(const ViewWindowRecord& view);

// The colours of f, f' and f'' in the table and its headers.
inline constexpr uint16_t kTraceCurveColours[3] = {0x633F, 0xF986, 0xF99B};

// The table's functions for a curve set (bit 0 f, bit 1 f', bit 2 f''),
// from "iadcfunc": f numbered 1, f' 2 and f'' 3 (a condition after "|" kept
// outside diff).
std::vector<PlotGraphRecord> TraceFunctionEntries(uint8_t mask);

// The step read ("iadctipt", 0.5 when missing, stored back; a step that is
// not a positive finite number is replaced by 10 times the record's x dot
// and stored back), start the smallest multiple of it not below the
// record's xmin, end the largest not above its xmax; both stored as
// "iadctist" and "iadctied". 0, -1 when the step or the record cannot be
// read, or the mapped code of the first failed store.
int32_t ComputeTraceRange(OBCD* start, OBCD* end, OBCD* step);

// The centred cursor of a range: rows = (end - start) / step truncated + 1,
// the current row the middle one (rounded up), the first shown row that
// row, or 1 for three rows or fewer.
struct TraceRowPlacement {
  int32_t rows = 0;
  int32_t currentRow = 1;
  int32_t firstRow = 1;
};
TraceRowPlacement CentreTraceRows(const OBCD& start, const OBCD& end, const OBCD& step);

// The table's view of its rows: the rows, how many are shown, the first
// shown row, the cursor's row in the window (from 1) and the current row.
struct TraceRowView {
  int32_t rows = 1, shownRows = 1;
  int32_t topRow = 1, cursorRow = 1;
  int32_t currentRow = 1;
};

// The cursor moved by delta rows (a 16-bit number), clamped to the table:
// the rows it moved. A target already shown moves the cursor in the window;
// one within the first window shows the first rows; one before the last
// window starts the window; the last window shows the end.
int32_t MoveTraceRows(TraceRowView& view, int32_t delta);
// The x of a row (from 1): 0, or the read's code.
using TraceRowReader = int32_t (*)(void* context, int32_t row, OBCD* x);
// The row of x among the rows' x values: 0 and *offset, the rows
// MoveTraceRows must move to reach it; -1 for an undefined x; -2 when x is
// no row's x. A window reaching past the last row is put back at row 1
// first.
int32_t FindTraceRow(TraceRowView& view, const OBCD& x, TraceRowReader read, void* context, int16_t* offset);

}  // namespace diffcalc
