/*
 * Looks up the wizard's own texts by index and the arguments and labels of calculation records,
 * with a fallback where a text is missing.
 */
#include "statistics/commands/wizard_text.h"

#include "statistics/core/shell_services.h"

const char* WizardText(int index) {
  if (index < 0 || index >= kWizardTextCount) return nullptr;
  return GetMessageText(kWizardTextMessages[index]);
}

uint32_t StatCalcNthVariableArgument(const StatCalcRecord& record, int n) {
  int seen = 0;
  for (uint32_t i = 0; i < record.argumentCount; ++i) {
    const uint32_t group = record.arguments[i].group;
    if (group != kStatArgAlways && group != kStatArgSummaryOnly) continue;
    // With groups 0, 1, 2 and n = 1, the list-only entry is passed over and position 2 is
    // returned.
    if (seen++ == n) return i;
  }
  return record.argumentCount;
}

const char* StatCalcEntryLabel(const StatCalcEntry& entry) {
  if (entry.labelMessage != 0) {
    // A message without text falls through to the plain label.
    if (const char* text = GetMessageText(entry.labelMessage)) return text;
  }
  return entry.labelText != nullptr ? entry.labelText : "";
}
