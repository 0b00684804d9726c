// Decimal constants of the plot framework, made once from their text.
#pragma once

#include "numbers/engine/bcd_records.h"

// The number the decimal text gives (zero for a text that is none).
OBCD PlotDecimal(const char* text);

// 1e-10: the tolerance of the walkers, the clipping and the label tests.
const OBCD& PlotTolerance();
// 0.5.
const OBCD& PlotHalf();
// True for a finite number.
bool PlotIsFinite(const OBCD& x);
