// The statistics calculation table: one record per calculation that the
// Statistics application's wizard offers (indexed by its calculation
// number), naming the command handler, the description message, the
// argument and result descriptors the wizard builds its panels from, the
// result offset and whether the calculation offers the choice between list
// data and summary numbers. Generated from data/calc_records.tsv and
// data/calc_entries.tsv.
#pragma once

#include <cstdint>

#include "statistics/commands/stat_commands.h"

// Argument kinds: 1 plain number, 2 number, 3 list name, 4 frequency, 5
// whole number, 6 condition, 7 On/Off, 8 list of a repeated group, 9 tail.
// Argument groups: 0 always, 1 list data only, 2 summary numbers only.
// Result kinds: 1 number, 2 and 3 condition line, 4 hypothesis line, 5 list
// or matrix, 6 text line, 7 separator. Result groups: 0 always, 1 list data
// only, 3 option on only, 5 no place in the result buffer, 6 an echo.
struct StatCalcEntry {
  uint32_t labelMessage;   // used when labelText is null
  const char* labelText;   // calculator text, or null
  uint32_t kind;
  uint32_t group;
  uint32_t helpMessage;
};

struct StatCalcRecord {
  uint32_t argumentCount;
  const StatCalcEntry* arguments;
  uint32_t resultCount;
  const StatCalcEntry* results;
  uint32_t resultOffset;   // 4 or 0, added with 88 to the result buffer's base
  uint32_t modeChoice;     // 1: list data or summary numbers
  StatCommandHandler handler;
  uint32_t description;    // message id
  const char* name;        // the Program keyword
};

inline constexpr uint32_t kStatCalcRecordCount = 57;
extern const StatCalcRecord kStatCalcTable[kStatCalcRecordCount];

// Bytes a result of each kind (0..7) advances the result panel's position.
inline constexpr uint32_t kStatCalcResultSizes[8] = {4, 12, 16, 4, 4, 4, 0, 40};
