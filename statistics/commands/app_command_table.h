// The Statistics application's Program commands (the list calculations and
// regressions, DispStat, StatGraph, StatGraphSel, DrawStat, MultiSortA,
// MultiSortD, DispListEditor and DefaultListEditor) as the interpreter
// reaches them: a table by command token that the Statistics application
// installs when the host starts it. The interpreter never sees the
// application; without it every command answers 2 ("Invalid Syntax").
#pragma once

#include <cstdint>

#include "statistics/commands/stat_commands.h"

struct StatAppCommandEntry {
  uint16_t token;
  const char* keyword;
  StatCommandHandler handler;
};

// The installed table (count entries, kept by the caller); null restores
// the default, which has none.
void StatInstallAppCommands(const StatAppCommandEntry* table, uint32_t count);

// The installed entry of a keyword (exact spelling), or null.
const StatAppCommandEntry* StatFindAppCommand(const char* keyword);

// Runs the handler of token on the statement text behind the token; 2 when
// no handler is installed for it.
uint16_t StatRunAppCommand(uint16_t token, const char* cursor);
