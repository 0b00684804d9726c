// Statistics on lists: mean, median, mode, percentile and the first and
// third quartile, each on a list of values or on values with a parallel
// list of frequencies, exact where the data are exact. The quartiles follow
// the quartile setting (setup byte 34): 0 the medians of the halves, any
// other value the values at ranks ⌈n/4⌉ and ⌈3n/4⌉.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

CasNode* CasMeanCommand(CasNode* node);        // mean (100)
CasNode* CasMedianCommand(CasNode* node);      // median (101)
CasNode* CasModeCommand(CasNode* node);        // mode (178)
CasNode* CasPercentileCommand(CasNode* node);  // percentile (223)
CasNode* CasQ1Command(CasNode* node);          // first quartile (175)
CasNode* CasQ3Command(CasNode* node);          // third quartile (176)

// The setup byte of the quartile setting.
inline constexpr uint32_t kSetupQuartileRule = 34;

// The keys' decimal approximations sorted ascending (minus infinity first,
// plus infinity last, a stable sort), the parallel list permuted alike; the
// key list then holds the approximations. nullptr when sorted, else the
// Undefined node (a key approximates to the unsigned infinity, a result
// word or Undefined) or the error word 16 (a key is no number); the lists
// are then unchanged.
CasNode* CasSortByApprox(CasNode** keys, CasNode** parallel);
// 1 when a frequency of median or the quartiles is invalid: neither 0 nor
// approximating to a real strictly between 1e-10 and 1e10. A valid
// non-integer frequency clears *integers (when given).
int CasIsBadFrequency(const CasNode* f, bool* integers);
