// The normal distribution with mean mu and standard deviation sigma: the
// density, the probability of an interval and the inverse, on one shared
// record, and the by-value entries of the algebra kernel's normPDf,
// normCDf and invNormCDf.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

constexpr int32_t kStatTailLeft = -1;
constexpr int32_t kStatTailCenter = 0;
constexpr int32_t kStatTailRight = 1;

struct StatNormalRecord {
  uint32_t setup = 0;  // the caller's angle-unit setup byte; no kernel reads it
  int32_t tail = 0;    // inverse: -1 Left, 0 Center, 1 Right
  OBCD x{};            // density argument
  OBCD lower{};        // cumulative bounds (may be infinities)
  OBCD upper{};
  OBCD area{};         // inverse probability
  OBCD sigma{};
  OBCD mu{};
  OBCD density{};      // results
  OBCD p{};
  OBCD x1{};           // Left, Right: the quantile; Center: the upper end
  OBCD x2{};           // Center: the lower end
  OBCD zLow{};
  OBCD zUp{};
};

uint16_t StatNormalPdf(uint32_t unused, StatNormalRecord* r);
uint16_t StatNormalCdf(uint32_t unused, StatNormalRecord* r);
uint16_t StatInvNormalCdf(uint32_t unused, StatNormalRecord* r);

uint16_t StatNormalPdfByValue(OBCD x, OBCD sigma, OBCD mu, OBCD* density);
// zLow and zUp are written only when zLow is not null.
uint16_t StatNormalCdfByValue(OBCD lower, OBCD upper, OBCD sigma, OBCD mu, OBCD* p, OBCD* zLow, OBCD* zUp);
// first gets x1; for Center with second not null, the two get the lower end
// then the upper end.
uint16_t StatInvNormalCdfByValue(int32_t tail, OBCD area, OBCD sigma, OBCD mu, OBCD* first, OBCD* second);
