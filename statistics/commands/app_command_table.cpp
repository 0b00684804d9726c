// The table of the Statistics application's Program commands.
#include "statistics/commands/app_command_table.h"

#include <cstring>

namespace {

const StatAppCommandEntry* g_table = nullptr;
uint32_t g_count = 0;

}  // namespace

void StatInstallAppCommands(const StatAppCommandEntry* table, uint32_t count) {
  g_table = table;
  g_count = table != nullptr ? count : 0;
}

const StatAppCommandEntry* StatFindAppCommand(const char* keyword) {
  for (uint32_t i = 0; i < g_count; ++i)
    if (std::strcmp(g_table[i].keyword, keyword) == 0) return &g_table[i];
  return nullptr;
}

uint16_t StatRunAppCommand(uint16_t token, const char* cursor) {
  for (uint32_t i = 0; i < g_count; ++i)
    if (g_table[i].token == token && g_table[i].handler != nullptr) return g_table[i].handler(cursor);
  return 2;
}
