// The program-wide switches the chart data read, set by the applications:
// the area count from which a sheet range counts as split (2 at start and
// whenever a spreadsheet window is made, 1 once a Picture Plot module window
// is made), whether a Picture Plot module window exists (the sheet model's
// answer), and Picture Plot's axes kind "@PPMODE" in "@APLWORK", a 4-byte
// big-endian integer item.
#pragma once

#include <cstdint>

int32_t SpreadGraphAreaThreshold();
void SetSpreadGraphAreaThreshold(int32_t threshold);

bool ChartPicturePlotWindowExists();

// The axes kind; false when the item cannot be read.
bool ReadPicturePlotAxesKind(uint32_t* kind);
int32_t WritePicturePlotAxesKind(uint32_t kind);
