// The constants of the built-in trigonometric routines: the table of
// arctangents of 10^-k in grads, the unit factors, and small integers built
// in place as work numbers.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "numbers/engine/engine_kernels.h"

// Entry k (0..23): atan(10^-k) in grads x 10^(k-1), 23 digits; entry 0 is
// 5 (atan 1 = 50 grads), entries 13 to 23 equal 6.3661977236758134307554.
inline constexpr int kAtanGradEntries = 24;
extern const BcdTableEntry kAtanGradTable[kAtanGradEntries];

// w := n (|n| <= 999, negative when n < 0), bytes 0..13 written.
void BcdWorkSetSmallInteger(BcdWorkNumber* w, int n);

// The unit factors, each exactly as the routines use it:
// GradsPerDegree 1.1111111111111111111111 (23 digits),
// GradsPerRadian 63.661977236757997290160 (200 / 3.14159265358980),
// RadiansPerGrad 0.0157079632679490 and RadiansPerDegree 0.0174532925199433
// (15 digits). Bytes 0..13 written.
void BcdWorkSetGradsPerDegree(BcdWorkNumber* w);
void BcdWorkSetGradsPerRadian(BcdWorkNumber* w);
void BcdWorkSetRadiansPerGrad(BcdWorkNumber* w);
void BcdWorkSetRadiansPerDegree(BcdWorkNumber* w);
