// The token-to-handler table of the Program statistics commands.
#include <cstring>

#include "statistics/commands/stat_commands.h"

namespace {

// The keyword text and the handler name both come from one name, so a row cannot pair a keyword
// with another command's handler.
#define QV_STAT_ENTRY(token, name) {token, #name, StatCmd##name},
// The last row is written out because its keyword "InvNorm" differs from the handler's name,
// StatCmdInvNormCD.
const StatCommandEntry kCommands[] = {
    QV_STAT_COMMANDS(QV_STAT_ENTRY){0xE8AB, "InvNorm", StatCmdInvNormCD},
};
#undef QV_STAT_ENTRY

}  // namespace

const StatCommandEntry* StatCommandTable(uint32_t* count) {
  *count = sizeof kCommands / sizeof kCommands[0];
  return kCommands;
}

// The comparison is exact and case-sensitive, and an unknown keyword gives a null pointer.
const StatCommandEntry* StatFindCommand(const char* keyword) {
  for (const StatCommandEntry& entry : kCommands)
    if (std::strcmp(entry.keyword, keyword) == 0) return &entry;
  return nullptr;
}
