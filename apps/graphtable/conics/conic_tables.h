// The conic kinds' G-Solve masks and the items their bits stand for
// (generated from apps/graphtable/data/conic_kinds.tsv and
// conic_gsolve_items.tsv).
#pragma once

#include <cstdint>

constexpr int32_t kConicKindCount = 18;
constexpr int32_t kConicGSolveItemCount = 13;

struct ConicGSolveItem {
  uint32_t command;  // the menu item's command
  uint32_t message;  // its text's message id
};

// Bit i of a kind's mask enables item i.
extern const uint16_t kConicKindMasks[kConicKindCount];
extern const ConicGSolveItem kConicGSolveItems[kConicGSolveItemCount];
