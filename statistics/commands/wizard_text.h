// The statistics wizard's own texts and the argument lookups its panels and
// the Interactive menu's distribution dialog make in the calculation table.
#pragma once

#include <cstdint>

#include "statistics/commands/calc_table.h"

inline constexpr int kWizardTextCount = 63;
// The message id of each wizard text index; generated from
// data/wizard_texts.tsv.
extern const uint16_t kWizardTextMessages[kWizardTextCount];

// The message text of wizard text index (0 to 62); null for an index
// outside the table.
const char* WizardText(int index);

// Argument groups of the calculation table.
inline constexpr uint32_t kStatArgAlways = 0;
inline constexpr uint32_t kStatArgListOnly = 1;
inline constexpr uint32_t kStatArgSummaryOnly = 2;
inline constexpr uint32_t kStatArgNever = 3;

// The position of the n-th argument (from 0) of group 0 or 2, the
// arguments a summary-numbers input shows; the argument count when there
// are fewer, 0 for a record without arguments.
uint32_t StatCalcNthVariableArgument(const StatCalcRecord& record, int n);

// The label (label message text, else the label text, else "") or the
// help message text of a descriptor.
const char* StatCalcEntryLabel(const StatCalcEntry& entry);
