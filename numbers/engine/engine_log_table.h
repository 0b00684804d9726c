// The constants of the built-in logarithm and exponential routines: the
// table of log10(1 + 10^-k) x 10^(k+1) for k = 0 to 29 (23 digits each,
// entries 23 to 29 equal) and log10 e as a work number.
#pragma once

#include "numbers/engine/bcd_records.h"
#include "numbers/engine/engine_kernels.h"

inline constexpr int kLog10StepEntries = 30;
extern const BcdTableEntry kLog10StepTable[kLog10StepEntries];

// Log10E: 0.43429448190325182765113 (exponent word 0x0999).
void BcdWorkSetLog10E(BcdWorkNumber* w);
