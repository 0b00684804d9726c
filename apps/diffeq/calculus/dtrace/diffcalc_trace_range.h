// Folder apps/diffeq/calculus/dtrace: the D Trace page. This file: its table
// range without windows. The table runs over the multiples of the step
// "iadctipt" that lie in the page's View Window record "iadctvew", from
// "iadctist" to "iadctied", and its cursor starts on the middle row.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

namespace diffcalc {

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

}  // namespace diffcalc
