// Depreciation of one year of an asset's life by four methods: straight
// line, fixed percentage, sum of the years' digits and declining balance.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

enum : uint8_t {
  kFinDepreciationSl = 129,
  kFinDepreciationFp = 130,
  kFinDepreciationSyd = 131,
  kFinDepreciationDb = 132,
};

// n useful life in years, I% the rate of FP and DB, PV cost, FV salvage
// value, j the year asked for, YR1 the months of the first year (1..12;
// below 12 the schedule has n + 1 years). out1 the depreciation of year j,
// out2 the depreciable amount left after it, out3 j. Returns 0, or 15 with
// out1..out3 error 27 for values out of range (YR1 outside 1..12, n outside
// 1..255 (254 with a partial first year), negative I%, PV or FV, j outside
// the schedule, PV below FV, an unknown code). Built-in engine.
uint16_t FinDepreciation(uint8_t code, OBCD* out1, OBCD* out2, OBCD* out3, OBCD n, OBCD rate, OBCD pv, OBCD fv,
                         OBCD j, OBCD yr1);
