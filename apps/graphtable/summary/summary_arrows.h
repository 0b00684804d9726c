// The arrow of a summary table's interval column: what f does between two
// points, chosen by the signs of f′ and f″ there (generated from
// apps/graphtable/data/summary_arrows.tsv).
#pragma once

#include <cstdint>
#include <string>

namespace graphtable {

struct SummaryArrow {
  uint32_t code;            // 16 × the f′ sign code + the f″ sign code, or the f′ code alone
  const char* arrow;        // calculator text, "" for none
  const char* constantArrow;  // shown instead when f′ is exactly "0"
  bool emptyAfterRetry;     // no arrow once the sample was moved
};

extern const SummaryArrow kSummaryArrows[];
extern const uint32_t kSummaryArrowCount;

// The arrow text for a sign code (sign codes: 1 negative, 2 positive,
// 3 zero or none); "" for a code the table does not hold.
std::string SummaryArrowText(uint32_t code, bool derivativeIsZero, bool retried);

}  // namespace graphtable
