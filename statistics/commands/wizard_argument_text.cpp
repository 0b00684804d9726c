/*
 * Turns a command id and an argument index into the label or help text of that argument, by way of
 * the command's record in the calculation table.
 */
#include "statistics/commands/wizard_argument_text.h"

#include "statistics/commands/calc_table.h"
#include "statistics/commands/wizard_text.h"
#include "statistics/core/shell_services.h"

namespace {

// The item ids run in the order of their calculation records, 620 below.
constexpr uint16_t kWizardRecordBase = 620;

bool IsWizardCommand(uint16_t id) { return (id >= 637 && id <= 657) || (id >= 673 && id <= 676); }

}  // namespace

const char* StatWizardArgumentText(uint16_t commandId, int index, bool help) {
  if (!IsWizardCommand(commandId) || index < 0) return nullptr;
  // The id check above must come first, as it keeps the subtraction in range: id 637 gives record
  // 17, id 676 record 56.
  const StatCalcRecord& calc = kStatCalcTable[commandId - kWizardRecordBase];
  const uint32_t position = StatCalcNthVariableArgument(calc, index);
  // The lookup returns the argument count when nothing matches, which would be one past the last
  // entry.
  if (position >= calc.argumentCount) return nullptr;
  const StatCalcEntry& entry = calc.arguments[position];
  return help ? GetMessageText(entry.helpMessage) : StatCalcEntryLabel(entry);
}
