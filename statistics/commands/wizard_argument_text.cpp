#include "statistics/commands/wizard_argument_text.h"

#include "statistics/commands/calc_table.h"
#include "statistics/core/shell_services.h"

namespace {

// The item ids run in the order of their calculation records, 620 below.
constexpr uint16_t kWizardRecordBase = 620;
constexpr uint32_t kGroupAlways = 0;
constexpr uint32_t kGroupSummary = 2;

bool IsWizardCommand(uint16_t id) { return (id >= 637 && id <= 657) || (id >= 673 && id <= 677); }

}  // namespace

const char* StatWizardArgumentText(uint16_t commandId, int index, bool help) {
  if (!IsWizardCommand(commandId) || index < 0) return nullptr;
  const uint32_t record = commandId - kWizardRecordBase;
  if (record >= kStatCalcRecordCount) return nullptr;
  const StatCalcRecord& calc = kStatCalcTable[record];
  int seen = 0;
  for (uint32_t i = 0; i < calc.argumentCount; ++i) {
    const StatCalcEntry& entry = calc.arguments[i];
    if (entry.group != kGroupAlways && entry.group != kGroupSummary) continue;
    if (seen++ != index) continue;
    if (help) return GetMessageText(entry.helpMessage);
    if (entry.labelMessage != 0) {
      if (const char* text = GetMessageText(entry.labelMessage)) return text;
    }
    return entry.labelText != nullptr ? entry.labelText : "";
  }
  return nullptr;
}
