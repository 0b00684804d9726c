// The conic kinds' G-Solve masks, the items their bits stand for and the
// conics editor's forms (generated from apps/graphtable/data/conic_kinds.tsv,
// conic_gsolve_items.tsv and conic_forms.tsv).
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

// The forms of the conics editor by form index: the text Insert Conics Form
// puts into the line and the kind Fit into Conics Form hands to conicsForm.
// Index 10 (any equation) has no radio button.
constexpr int32_t kConicFormCount = 11;
constexpr int32_t kConicFormButtons = 10;

struct ConicForm {
  const char* text;
  int32_t kind;
};

extern const ConicForm kConicForms[kConicFormCount];
